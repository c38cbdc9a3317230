#include "WebBrowser.h"

#include "CBrowserWindow.h"
#include "CWebView.h"
#include "KivaneTargets.h"

#include <QHash>
#include <QPointer>

namespace
{
QHash<QString, QPointer<CBrowserWindow>>& Windows()
{
    static QHash<QString, QPointer<CBrowserWindow>> windows;
    return windows;
}
}

void WebBrowser::OpenWebPage(const QString& url, const QString& windowName)
{
    const QUrl page = KivaneTargets::WebUrl(url);
    if (page.isEmpty()) {
        qCWarning(lcKivane) << "browser window" << windowName << "shows only http and https pages";
        return;
    }
    // The window starts the web engine anyway: the views waiting for it
    // need wait no longer.
    CWebView::ReleaseEngine();
    QPointer<CBrowserWindow>& window = Windows()[windowName];
    if (!window || window->IsClosed())
        window = new CBrowserWindow(windowName);
    window->Load(page);
    window->show();
    window->raise();
    window->activateWindow();
}

void WebBrowser::CloseBrowser(const QString& windowName)
{
    const QPointer<CBrowserWindow> window = Windows().take(windowName);
    if (window && !window->IsClosed())
        window->close();
}

void WebBrowser::DestroyInstances()
{
    const QList<QPointer<CBrowserWindow>> windows = Windows().values();
    Windows().clear();
    for (const QPointer<CBrowserWindow>& window : windows)
        delete window.data();
}
