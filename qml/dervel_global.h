/*
 * Marks classes for export while DERVEL_LIBRARY is defined, for import otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(DERVEL_LIBRARY)
#define DERVEL_EXPORT Q_DECL_EXPORT
#else
#define DERVEL_EXPORT Q_DECL_IMPORT
#endif
