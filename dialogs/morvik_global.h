/*
 * Exports marked classes when building the library and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(MORVIK_LIBRARY)
#define MORVIK_EXPORT Q_DECL_EXPORT
#else
#define MORVIK_EXPORT Q_DECL_IMPORT
#endif
