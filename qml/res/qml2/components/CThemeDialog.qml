import QtQuick 2.3
import "themedialogloader.js" as Loader

// A dialog of the current theme, from the compiled-in resources unless the
// theme replaces it.
Item {
    id: holder

    property string src: ""
    readonly property var dialog: dialogObject

    property var dialogObject: null

    clip: true

    function loadDialog() {
        Loader.load(holder, src)
        dialogObject = Loader.current()
    }

    Component.onCompleted: loadDialog()
}
