import QtQuick 2.12

// The web pages of the link buttons: one view per address, made on its
// first showing and kept, so going back to a page keeps its place; a login
// change drops them all, as their sessions are gone.
Item {
    id: webViews

    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property string url: selection ? selection.currentGameUrl : ""
    property var views: ({})

    function show() {
        for (var key in views)
            views[key].visible = key === url
        if (url === "" || views[url] !== undefined)
            return
        var component = Qt.createComponent("GameWebView.qml")
        if (component.status !== Component.Ready) {
            console.warn("game web view: " + component.errorString())
            return
        }
        var view = component.createObject(webViews, { "url": url })
        if (view)
            views[url] = view
    }
    function dropAll() {
        for (var key in views)
            views[key].destroy()
        views = {}
    }

    onUrlChanged: show()
    Connections {
        target: Display.UserInfo
        function onSignal_LoginStateChanged() { webViews.dropAll(); webViews.show() }
    }
}
