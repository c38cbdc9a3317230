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
    readonly property var spinner: Display.CasinoInfo ? Display.CasinoInfo.jackpotSpinner : null
    readonly property bool showComma: spinner ? spinner.bShowComma : false
    readonly property string link: Display.CasinoInfo ? Display.CasinoInfo.jackpotLink : ""
    readonly property var boxes: [
        { name: "currency", digit: true, value: "strCurrency", shown: spinner && spinner.strCurrency !== "" },
        { name: "d7", digit: true, value: "strD7", shown: !showComma },
        { name: "ts2", digit: false, value: "strTS", shown: !showComma },
        { name: "d6", digit: true, value: "strD6", shown: !showComma },
        { name: "d5", digit: true, value: "strD5", shown: true },
        { name: "d4", digit: true, value: "strD4", shown: true },
        { name: "ts1", digit: false, value: "strTS", shown: true },
        { name: "d3", digit: true, value: "strD3", shown: true },
        { name: "d2", digit: true, value: "strD2", shown: true },
        { name: "d1", digit: true, value: "strD1", shown: true },
        { name: "ds", digit: false, value: "strDS", shown: showComma },
        { name: "c1", digit: true, value: "strC1", shown: showComma },
        { name: "c2", digit: true, value: "strC2", shown: showComma }
    ]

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
                    visible: modelData.shown
                    background: jackpot.styles ? (modelData.digit ? jackpot.styles.sF_BadBeatJackpotDigit : jackpot.styles.sF_BadBeatJackpotSeparator) : null
                    width: background && background.width ? background.width : 20
                    height: background && background.height ? background.height : 30
                    CText {
                        objectName: "text"
                        anchors.fill: parent
                        curstyle: jackpot.styles ? jackpot.styles.sLB_BadBeatJackpotValue : null
                        text: jackpot.spinner ? jackpot.spinner[modelData.value] : ""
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
