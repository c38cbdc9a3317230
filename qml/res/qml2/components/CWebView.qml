import QtQuick 2.5
import QtWebEngine 1.2
import QtWebChannel 1.0
import CppModels 1.0

// A web page in a QML page. Pages reach the client through the display's
// web helper on the web channel ("WebHelper"). Certificate errors refuse
// the page; logged addresses leave out their query, which may carry a
// session.
WebEngineView {
    id: web

    property CModelWebView mydatamodel: null
    property string html: ""

    signal loadStarted()
    signal loadFinished()
    signal loadFailed()

    anchors.fill: parent
    clip: true
    settings.javascriptEnabled: true
    settings.javascriptCanAccessClipboard: true
    settings.javascriptCanOpenWindows: true
    settings.pluginsEnabled: true
    profile.httpCacheType: WebEngineProfile.MemoryHttpCache
    webChannel: channel

    WebChannel { id: channel }

    function loggable(address) {
        var text = String(address)
        var cut = text.search(/[?#]/)
        return cut < 0 ? text : text.substring(0, cut)
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
        if (mydatamodel.url !== "")
            url = mydatamodel.url
        if (mydatamodel.html !== "")
            html = mydatamodel.html
    }

    onHtmlChanged: loadHtml(html)

    onCertificateError: {
        Display.javaScriptConsoleMessage(0, "cert error: " + error.description + " " + loggable(error.url), 0, "")
        error.rejectCertificate()
    }

    onJavaScriptConsoleMessage: {
        console.log("WebEngineView - onJavaScriptConsoleMessage: level:", level, message, lineNumber, loggable(sourceID))
        Display.javaScriptConsoleMessage(level, message, lineNumber, loggable(sourceID))
    }

    onLoadingChanged: {
        switch (loadRequest.status) {
        case WebEngineView.LoadStartedStatus:
            console.log("Loading started...")
            web.loadStarted()
            break
        case WebEngineView.LoadFailedStatus:
            console.log("Load failed! Error code: " + loadRequest.errorCode
                        + (loadRequest.errorDomain === WebEngineView.NoErrorDomain ? "" : "")
                        + (loadRequest.errorCode === -3 ? " Load cancelled by user" : ""))
            web.loadFailed()
            break
        case WebEngineView.LoadSucceededStatus:
            console.log("Page loaded!")
            web.loadFinished()
            break
        }
    }

    onRenderProcessTerminated: {
        var how = ["(normal exit)", "(abnormal exit)", "(crashed)", "(killed)"]
        console.log("Render process exited with code " + exitCode + " " + (how[terminationStatus] || ""))
        reloadTimer.start()
    }

    onWindowCloseRequested: console.log("WebEngineView - close request blocked for: " + loggable(url))

    Timer { id: reloadTimer; interval: 0; onTriggered: web.reload() }

    Component.onCompleted: {
        setMyDataModel()
        channel.registerObject("WebHelper", Display.WebHelper)
        if (profile.httpUserAgent.indexOf("[QT - QML]") < 0)
            profile.httpUserAgent = profile.httpUserAgent + " [QT - QML]"
    }

    Connections {
        target: web.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { web.visible = web.mydatamodel.visible }
        function onSignal_propEnableChanged() { web.enabled = web.mydatamodel.enabled }
        function onSignal_propUrlChanged() { web.url = web.mydatamodel.url }
        function onSignal_propHtmlChanged() { web.html = web.mydatamodel.html }
    }
}
