#include "WebBrowser.h"

#include "CKivaneEngine.h"
#include "CWebView.h"
#include "KivaneEngine.h"
#include "KivaneTargets.h"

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
    if (CKivaneEngine* engine = KivaneEngine::Get())
        engine->OpenWebPage(page, windowName);
}

// No window can be open before the engine is: neither call loads it.
void WebBrowser::CloseBrowser(const QString& windowName)
{
    if (CKivaneEngine* engine = KivaneEngine::Loaded())
        engine->CloseBrowser(windowName);
}

void WebBrowser::DestroyInstances()
{
    if (CKivaneEngine* engine = KivaneEngine::Loaded())
        engine->DestroyInstances();
}
