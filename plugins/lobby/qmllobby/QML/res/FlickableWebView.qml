import QtQuick 2.5

// A web view in a flickable, as large as the larger of the two.
Flickable {
    id: flick

    property alias url: web.url
    property alias html: web.html
    property alias webView: web

    signal loadStarted()
    signal loadFinished()
    signal loadFailed()

    clip: true
    contentWidth: Math.max(width, web.contentsSize.width)
    contentHeight: Math.max(height, web.contentsSize.height)

    Item {
        width: flick.contentWidth
        height: flick.contentHeight

        WebView2 {
            id: web
            objectName: "webView"
            onLoadStarted: flick.loadStarted()
            onLoadFinished: flick.loadFinished()
            onLoadFailed: flick.loadFailed()
        }
    }
}
