import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"
import "qrc:///res/qml2/scripts/qmlhelper.js" as Helper

// The bad beat jackpot: its logo over a row of digit boxes. With decimals it
// shows five whole digits, the decimal separator and two decimals; without,
// seven whole digits with two thousands separators.
CFrame {
    id: jackpot
    objectName: "badBeatJackpot"
    background: CLobbyTheme.lobby ? CLobbyTheme.lobby.sF_BadBeatJackpotBG : null

    readonly property var styles: CLobbyTheme.lobby
    // The casino's spinner, paced by the display.
    readonly property var spinner: Display.jackpotSpinner
    readonly property bool showComma: spinner ? spinner.bShowComma : false
    readonly property string link: Display.CasinoInfo ? Display.CasinoInfo.jackpotLink : ""
    // Empty boxes until the room's jackpot has come, in the money it is
    // paid in.
    readonly property bool known: !!Display.CasinoInfo && Display.CasinoInfo.jackpotKnown
    readonly property bool hasCurrency: known && spinner ? spinner.strCurrency !== "" : false
    // A constant list: a list that followed the flags made the Repeater
    // build every box again at each change of them.
    readonly property var boxes: [
        { name: "currency", digit: true, value: "strCurrency", when: "currency" },
        { name: "d7", digit: true, value: "strD7", when: "whole" },
        { name: "ts2", digit: false, value: "strTS", when: "whole" },
        { name: "d6", digit: true, value: "strD6", when: "whole" },
        { name: "d5", digit: true, value: "strD5", when: "always" },
        { name: "d4", digit: true, value: "strD4", when: "always" },
        { name: "ts1", digit: false, value: "strTS", when: "always" },
        { name: "d3", digit: true, value: "strD3", when: "always" },
        { name: "d2", digit: true, value: "strD2", when: "always" },
        { name: "d1", digit: true, value: "strD1", when: "always" },
        { name: "ds", digit: false, value: "strDS", when: "comma" },
        { name: "c1", digit: true, value: "strC1", when: "comma" },
        { name: "c2", digit: true, value: "strC2", when: "comma" }
    ]

    function shown(when) {
        switch (when) {
        case "currency": return hasCurrency
        case "whole": return !showComma
        case "comma": return showComma
        }
        return true
    }

    Column {
        anchors.centerIn: parent
        spacing: 10

        CImage {
            anchors.horizontalCenter: parent.horizontalCenter
            curstyle: jackpot.styles ? jackpot.styles.sI_BadBeatJackpotLogo : null
        }

        Row {
            objectName: "jackpotBoxes"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 1
            Repeater {
                model: jackpot.boxes
                delegate: CFrame {
                    objectName: "box_" + modelData.name
                    visible: jackpot.shown(modelData.when)
                    background: jackpot.styles ? (modelData.digit ? jackpot.styles.sF_BadBeatJackpotDigit : jackpot.styles.sF_BadBeatJackpotSeparator) : null
                    width: background && background.width ? background.width : 20
                    height: background && background.height ? background.height : 30
                    CText {
                        objectName: "text"
                        anchors.fill: parent
                        curstyle: jackpot.styles ? jackpot.styles.sLB_BadBeatJackpotValue : null
                        text: jackpot.known && jackpot.spinner ? jackpot.spinner[modelData.value] : ""
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: jackpot.link !== ""
        cursorShape: jackpot.link !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: Helper.openBrowser(jackpot.link)
    }
}
