import QtQuick 2.12
import QtQml 2.12
import "qrc:/QML/res"
import "qrc:/QML/styles"

// The quick-seating selector: game, limit, seat count and stakes, each a
// list whose choice empties the ones right of it, and the seat-me button.
Item {
    id: quickView

    property QtObject style: GameListStyleDefaults {}
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/quickview/"
    // True while the lists are reloaded: their index changes are not the
    // player's.
    property bool reloading: false

    function reload() {
        if (!selection)
            return
        reloading = true
        games.entries = selection.quickRGGames()
        limits.entries = selection.quickRGLimits()
        seats.entries = selection.quickRGSeater()
        blinds.entries = selection.quickRGBlinds()
        games.currentIndex = selection.quickRGGameIndex()
        limits.currentIndex = selection.quickRGLimitIndex()
        seats.currentIndex = selection.quickRGSeaterIndex()
        blinds.currentIndex = selection.quickRGBlindsIndex()
        reloading = false
        logTimer.restart()
    }
    function chosen() {
        if (reloading || !selection)
            return
        selection.setQuickIndexes(games.currentIndex, limits.currentIndex, seats.currentIndex, blinds.currentIndex)
    }

    // With kestrova.lobby.rows.debug on, the columns after each reload:
    // "qml quick: <column> <current>: '<entry>' @x,y,w,h | ...; ..." and the
    // seat-me button, in screen pixels, for the room checks that click them.
    LoggingCategory {
        id: quickLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }
    function columnText(column) {
        var parts = []
        for (var i = 0; i < column.rowItems.length; ++i) {
            var row = column.rowItems[i]
            // The turned card mirrors its content: place the row through
            // the column, whose list starts 3 pixels into the card at 50.
            var at = column.mapToGlobal(3, 53 + row.y - column.listContentY)
            parts.push("'" + row.text + "' @" + Math.round(at.x) + "," + Math.round(at.y) + "," + Math.round(row.width)
                       + "," + Math.round(row.height))
        }
        return column.objectName + " " + column.currentIndex + ": " + parts.join(" | ")
    }
    function logColumns() {
        if (!visible)
            return
        var at = seatMe.mapToGlobal(0, 0)
        // The money switch's play-money caption lies at the bottom left.
        var play = quickView.mapToGlobal(8 + 154, height - 8 - 52)
        console.debug(quickLog, "qml quick: " + [columnText(games), columnText(limits), columnText(seats),
                                                 columnText(blinds)].join("; ") + "; seatme "
                      + (seatMe.disabled ? "off" : "on") + " @" + Math.round(at.x) + "," + Math.round(at.y) + ","
                      + Math.round(seatMe.width) + "," + Math.round(seatMe.height) + "; money "
                      + (selection && selection.moneytype ? "real" : "play") + " playmoney @" + Math.round(play.x)
                      + "," + Math.round(play.y) + ",93,52")
    }
    Timer { id: logTimer; interval: 700; onTriggered: quickView.logColumns() }
    onVisibleChanged: logTimer.restart()
    Connections {
        target: Display.UserInfo
        function onSignal_LoginStateChanged() { logTimer.restart() }
    }

    QuickViewList {
        id: games
        objectName: "quickGames"
        x: 8
        headerKey: "QL_RG_GAMETYPE_HEADER"
        frontImage: ""
        style: quickView.style
        onPicked: quickView.chosen()
    }
    QuickViewList {
        id: limits
        objectName: "quickLimits"
        x: 195
        headerKey: "QL_RG_LIMITTYPE_HEADER"
        frontImage: quickView.folder + "listview_bg_2.png"
        style: quickView.style
        onPicked: quickView.chosen()
    }
    QuickViewList {
        id: seats
        objectName: "quickSeats"
        x: 383
        headerKey: "QL_RG_SEATS_HEADER"
        frontImage: quickView.folder + "listview_bg_3.png"
        style: quickView.style
        onPicked: quickView.chosen()
    }
    QuickViewList {
        id: blinds
        objectName: "quickBlinds"
        x: 570
        headerKey: "QL_RG_BLINDS_HEADER"
        frontImage: quickView.folder + "listview_bg_4.png"
        style: quickView.style
        onPicked: quickView.chosen()
    }

    Button {
        id: seatMe
        objectName: "quickSeatMe"
        width: 137
        height: 52
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        disabled: games.currentIndex < 0 || limits.currentIndex < 0 || seats.currentIndex < 0
                  || blinds.currentIndex < 0 || !Display.UserInfo.bLoginState
        bgImage: quickView.folder + "seatme_button_bg.png"
        bgImageHovered: quickView.folder + "seatme_button_bg_hovered.png"
        bgImageDisabled: quickView.folder + "seatme_button_bg_disabled.png"
        textcolor: quickView.style.quickview_seatmebutton_textcolor
        textsize: quickView.style.quickview_seatmebutton_textheight
        textcolorDisabled: quickView.style.quickview_seatmebutton_textcolor_disabled
        textsizeDisabled: quickView.style.quickview_seatmebutton_textheight_disabled
        onButtonClicked: if (quickView.selection) quickView.selection.takeQuickSeat()
    }

    function translate() { seatMe.text = TranslationModel.getTranslation("QL_SEATME", "QLOB") }
    Connections {
        target: TranslationModel
        function onTranslationChanged() { quickView.translate() }
    }
    Connections {
        target: quickView.selection
        ignoreUnknownSignals: true
        function onQuickUpdateModels() { quickView.reload() }
        function onMoneytypeChanged() { logTimer.restart() }
    }
    Component.onCompleted: {
        translate()
        reload()
    }
}
