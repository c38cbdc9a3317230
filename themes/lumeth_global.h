/*
 * Exports the library's classes while it is built, imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(LUMETH_LIBRARY)
#define LUMETH_EXPORT Q_DECL_EXPORT
#else
#define LUMETH_EXPORT Q_DECL_IMPORT
#endif
