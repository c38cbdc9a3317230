/*
 * Exports marked symbols when ORVELLE_LIBRARY is defined, otherwise imports them.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ORVELLE_LIBRARY)
#define ORVELLE_EXPORT Q_DECL_EXPORT
#else
#define ORVELLE_EXPORT Q_DECL_IMPORT
#endif
