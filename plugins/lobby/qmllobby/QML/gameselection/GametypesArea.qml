import QtQuick 2.12
import "qrc:/QML/res"
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"

// The column left of the content area: the game types, the options entry
// and the cashier bar at the bottom.
Item {
    id: area

    property QtObject style: GameSelectionAreaStyleDefaults {}
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property string folder: Display.graphicsDir + "/lobby/gameselection/"
    readonly property bool loggedIn: Display.UserInfo.bLoginState

    width: 240
    height: 443

    Image {
        anchors.fill: parent
        source: area.folder + "menubg.png"
    }

    Gametypes {
        id: gametypes
        objectName: "gametypes"
        width: 240
        height: options.y
        style: area.style
    }

    Gametype {
        id: options
        objectName: "optionsEntry"
        y: cashier.y - height
        index: -1
        textKey: "MENU_OPTIONS"
        textArea: "CORE"
        iconBase: "options"
        style: area.style
        onClicked: if (area.selection) area.selection.optionsClicked()
    }

    Item {
        id: cashier
        objectName: "cashierBar"
        y: parent.height - height
        width: 240
        height: 56

        Image {
            anchors.fill: parent
            source: area.folder + (!area.loggedIn ? "cashier_bg_disabled.png"
                                   : cashierMouse.containsMouse ? "cashier_bg_hover.png" : "cashier_bg.png")
        }
        Image {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            source: area.folder + "cashier.png"
        }
        Label {
            id: cashierText
            x: 75
            width: 155
            height: 56
            textcolor: !area.loggedIn ? area.style.cashier_textcolor_disabled
                     : cashierMouse.containsMouse ? area.style.cashier_textcolor_hovered : area.style.cashier_textcolor
            textsize: !area.loggedIn ? area.style.cashier_textheight_disabled
                    : cashierMouse.containsMouse ? area.style.cashier_textheight_hovered : area.style.cashier_textheight
        }
        MouseArea {
            id: cashierMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: if (area.selection) area.selection.cashierClicked()
        }
    }

    function translate() { cashierText.text = TranslationModel.getTranslation("CASHIER", "CORE") }
    Connections {
        target: TranslationModel
        function onTranslationChanged() { area.translate() }
    }
    Component.onCompleted: {
        translate()
        Style.loadStyle(area, "GameSelectionAreaStyle.qml")
    }
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(area, "GameSelectionAreaStyle.qml") }
    }
}
