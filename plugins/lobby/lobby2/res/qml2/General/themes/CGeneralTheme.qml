pragma Singleton
import QtQuick 2.3
import "qrc:///res/qml2/scripts/styleloader.js" as StyleLoader

// The general styles of the second-generation pages, loaded anew from the
// theme's "qml2" folder at every load of the page.
QtObject {
    // A display on its way out has no counter any more: keep the last one.
    property int themeCounter: Display && Display.themeCounter !== undefined ? Display.themeCounter : themeCounter
    property var style: null
    // The counter the set was loaded for: made with the page, the object
    // hears of its counter and of its completion, and loads once.
    property int loadedCounter: -1

    function loadStyles() {
        if (loadedCounter === themeCounter)
            return
        loadedCounter = themeCounter
        console.log("reload style GeneralTheme")
        style = StyleLoader.load("General/styles/CGeneralStyle.qml")
        console.log("reload style done GeneralTheme")
    }

    onThemeCounterChanged: loadStyles()
    Component.onCompleted: loadStyles()
}
