import QtQuick 2.5
import QtWebEngine 1.2
import QtWebChannel 1.0
import CppModels 1.0

// A web page inside the lobby. Pages reach the client only through the
// gate "WebHelper" on the web channel, which passes the web helper's three
// page commands and nothing else. Bad certificates refuse the page; logged
// addresses leave out their query, which may carry a session.
WebEngineView {
    id: web

    property CModelWebView mydatamodel: null
    property string html: ""
    // A renderer that keeps crashing is not reloaded for ever.
    property int maxReloadsPerMinute: 3
    property var reloadTimes: []

    signal loadStarted()
    signal loadFinished()
    signal loadFailed()

    anchors.fill: parent
    clip: true
    settings.javascriptEnabled: true
    settings.javascriptCanAccessClipboard: false
    settings.javascriptCanOpenWindows: true
    settings.pluginsEnabled: true
    profile.httpCacheType: WebEngineProfile.MemoryHttpCache
    webChannel: channel

    WebChannel { id: channel }

    QtObject {
        id: helperGate
        objectName: "webHelperGate"

        function call(command) {
            var text = String(command)
            var allowed = ["openlink:", "openbrowser:", "openwindow:"]
            for (var i = 0; i < allowed.length; ++i) {
                if (text.indexOf(allowed[i]) === 0)
                    return Display.WebHelper.call(text)
            }
            console.log("web page command refused")
            return false
        }
    }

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

    // True when another reload fits into the last minute's allowance.
    function mayReload() {
        var now = Date.now()
        var recent = []
        for (var i = 0; i < reloadTimes.length; ++i) {
            if (now - reloadTimes[i] < 60000)
                recent.push(reloadTimes[i])
        }
        if (recent.length >= maxReloadsPerMinute) {
            reloadTimes = recent
            return false
        }
        recent.push(now)
        reloadTimes = recent
        return true
    }

    onHtmlChanged: loadHtml(html)

    onCertificateError: {
        Display.javaScriptConsoleMessage(0, "cert error: " + error.description + " " + loggable(error.url), 0, "")
        error.rejectCertificate()
    }

    onJavaScriptConsoleMessage: Display.javaScriptConsoleMessage(level, message, lineNumber, loggable(sourceID))

    onLoadingChanged: {
        switch (loadRequest.status) {
        case WebEngineView.LoadStartedStatus:
            web.loadStarted()
            break
        case WebEngineView.LoadFailedStatus:
            if (loadRequest.errorCode === -3)
                console.log("Load cancelled by user: " + loggable(loadRequest.url))
            web.loadFailed()
            break
        case WebEngineView.LoadSucceededStatus:
            web.loadFinished()
            break
        }
    }

    onRenderProcessTerminated: {
        var how = ["(normal exit)", "(abnormal exit)", "(crashed)", "(killed)"]
        console.log("Render process exited with code " + exitCode + " " + (how[terminationStatus] || ""))
        if (mayReload())
            reloadTimer.start()
        else
            console.log("Render process not restarted: " + maxReloadsPerMinute + " restarts in the last minute")
    }

    onWindowCloseRequested: console.log("close request refused for: " + loggable(url))

    Timer { id: reloadTimer; objectName: "reloadTimer"; interval: 0; onTriggered: web.reload() }

    Component.onCompleted: {
        setMyDataModel()
        channel.registerObject("WebHelper", helperGate)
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
