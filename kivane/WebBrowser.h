#pragma once

#include "kivane_global.h"

#include <QString>

// Browser windows known by name. GUI thread only.
namespace WebBrowser
{
// Shows the page in the window of that name, opening the window when there
// is none. Only http and https pages are shown.
KIVANE_EXPORT void OpenWebPage(const QString& url, const QString& windowName);
// Closes that window if it is open.
KIVANE_EXPORT void CloseBrowser(const QString& windowName);
// Closes and destroys every browser window (shutdown).
KIVANE_EXPORT void DestroyInstances();
}
