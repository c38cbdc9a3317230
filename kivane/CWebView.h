#pragma once

#include "kivane_global.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class CWebViewPrivate;

// A web page inside a form. Setting the property "url" loads that address;
// pages whose certificate does not verify are not loaded. The page is made
// when the view is first shown: until then the view keeps what it was asked
// to show. Without the web engine, a shown view's loads end as failed.
class KIVANE_EXPORT CWebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl)

public:
    explicit CWebView(QWidget* parent = nullptr);
    ~CWebView() override;

    // The web engine's start is the slowest step of the client's start.
    // While it is held, a shown web view makes no page: it keeps the address
    // or the HTML it was given and loads it when the hold ends. Opening a
    // browser window ends the hold.
    static void HoldEngine();
    // Ends the hold: the views shown meanwhile make their pages and load.
    static void ReleaseEngine();
    // Ends the hold without making any page (shutdown).
    static void DropHold();
    static bool IsEngineHeld();
    // Loads the web engine now, hold or not: a window whose QML may hold web
    // pages must make its drawing context after the engine made the one the
    // pages share. Nothing happens when it is loaded already.
    static void StartEngine();
    // Whether the engine is loaded (the first page made, a browser window
    // opened or StartEngine()).
    static bool IsEngineStarted();

    QUrl url() const;
    void setUrl(const QUrl& url);
    void setHtml(const QString& html, const QUrl& baseUrl = QUrl());

signals:
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CWebViewPrivate* d;
};
