pragma Singleton
import QtQuick 2.3
import "qrc:///res/qml2/scripts/styleloader.js" as StyleLoader

// The second-generation lobby's style sets, loaded anew from the theme's
// "qml2" folder at every load of the page; a set the theme lacks is null.
QtObject {
    // A display on its way out has no counter any more: keep the last one.
    property int themeCounter: Display && Display.themeCounter !== undefined ? Display.themeCounter : themeCounter
    property var lobby: null
    property var menu: null
    property var userinfo: null
    property var filter: null
    property var content: null
    property var trnwidget: null
    property var tablewidget: null
    // The counter the sets were loaded for: made with the page, the object
    // hears of its counter and of its completion, and loads once.
    property int loadedCounter: -1

    function loadStyles() {
        if (loadedCounter === themeCounter)
            return
        loadedCounter = themeCounter
        console.log("reload style CLobbyTheme")
        lobby = StyleLoader.load("Lobby/styles/CLobbyStyle.qml")
        menu = StyleLoader.load("Lobby/styles/CLobbyMenuStyle.qml")
        userinfo = StyleLoader.load("Lobby/styles/CLobbyUserInfoStyle.qml")
        filter = StyleLoader.load("Lobby/styles/CLobbyFilterStyle.qml")
        content = StyleLoader.load("Lobby/styles/CLobbyContentStyle.qml")
        trnwidget = StyleLoader.load("Lobby/styles/CTrnWidgetStyle.qml")
        tablewidget = StyleLoader.load("Lobby/styles/CTableWidgetStyle.qml")
        console.log("reload style done CLobbyTheme")
    }

    onThemeCounterChanged: loadStyles()
    Component.onCompleted: loadStyles()
}
