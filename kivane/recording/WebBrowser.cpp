#include "WebBrowser.h"

#include "CWebView.h"
#include "KivaneRecording.h"

void WebBrowser::OpenWebPage(const QString& url, const QString& windowName)
{
    CWebView::ReleaseEngine();
    KivaneRecording::Record({SKivaneRequest::OpenWindow, windowName, url});
}

void WebBrowser::CloseBrowser(const QString& windowName)
{
    KivaneRecording::Record({SKivaneRequest::CloseWindow, windowName, QString()});
}

void WebBrowser::DestroyInstances()
{
    KivaneRecording::Record({SKivaneRequest::DestroyWindows, QString(), QString()});
}
