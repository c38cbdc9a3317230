#pragma once

#include <QtCore/qglobal.h>

// Both the browser library and its recording stand-in build these headers.
#if defined(KIVANE_LIBRARY)
#define KIVANE_EXPORT Q_DECL_EXPORT
#else
#define KIVANE_EXPORT Q_DECL_IMPORT
#endif
