/*
 * Exports the marked classes where ROWANE_LIBRARY is defined and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ROWANE_LIBRARY)
#define ROWANE_EXPORT Q_DECL_EXPORT
#else
#define ROWANE_EXPORT Q_DECL_IMPORT
#endif
