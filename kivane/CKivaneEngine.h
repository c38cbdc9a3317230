#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// What the library asks of the web engine. The engine lives in a library of
// its own, libkivaneengine.so beside this one, loaded when the first page is
// made: loading and starting it costs more than the rest of the client's
// start, and no page shows before the login. Both libraries compile this
// header; the engine's library exports KivaneEngineMake(), which gives the
// one engine of the process. GUI thread only.
class CKivaneEngine
{
public:
    virtual ~CKivaneEngine() = default;

    // A page view, a child of `owner` (not yet in its layout), that calls
    // `loadFinished` whenever a load ends.
    virtual QWidget* MakeView(QWidget* owner, std::function<void(bool)> loadFinished) = 0;
    virtual void SetUrl(QWidget* view, const QUrl& url) = 0;
    virtual void SetHtml(QWidget* view, const QString& html, const QUrl& baseUrl) = 0;
    virtual QUrl Url(const QWidget* view) const = 0;

    // The named browser windows (WebBrowser); the page is an http or https one.
    virtual void OpenWebPage(const QUrl& page, const QString& windowName) = 0;
    virtual void CloseBrowser(const QString& windowName) = 0;
    virtual void DestroyInstances() = 0;
};

extern "C" {
using KivaneEngineMakeFunction = CKivaneEngine* (*)();
}
