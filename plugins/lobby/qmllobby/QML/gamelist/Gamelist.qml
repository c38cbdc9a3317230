import QtQuick 2.12
import QtQml 2.12
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"
import "Gamelist.js" as Filters

// The list page: the game's filter buttons on top and below them the list
// of the chosen kind, or the chosen link button's page.
Item {
    id: gamelist

    property QtObject style: GameListStyleDefaults {}
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property int listtype: selection ? selection.listtype : 0
    // The kind whose list shows; follows listtype after the switch pause.
    property int shownListtype: 0
    property var filterButtons: []
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/"

    Image {
        x: 8
        width: 734
        height: gamelist.listtype === 99 ? 443 : 375
        source: gamelist.folder + (gamelist.listtype === 99 ? "contentarea_webviewbg.png" : "contentarea_listbg.png")
    }

    Item {
        id: filterRow
        objectName: "filterRow"
        x: 10
        width: 730
        height: gamelist.filterButtons.length > 0 ? 35 : 0
    }

    Item {
        id: listsArea
        objectName: "listsArea"
        x: 10
        y: 40
        width: 730
        height: parent.height - y

        TableList {
            id: tableList
            objectName: "tableList"
            anchors.fill: parent
            visible: gamelist.shownListtype === 1 || gamelist.shownListtype === 4
            beams: gamelist.shownListtype === 4
        }
        SngList {
            id: sngList
            objectName: "sngList"
            anchors.fill: parent
            visible: gamelist.shownListtype === 2
        }
        TrnList {
            id: trnList
            objectName: "trnList"
            anchors.fill: parent
            visible: gamelist.shownListtype === 3
        }
    }

    GameWebViews {
        id: webViews
        objectName: "gameWebViews"
        x: 10
        width: 730
        height: parent.height - 10
        visible: gamelist.shownListtype === 99
    }

    // With kestrova.lobby.rows.debug on, the filter buttons once made:
    // "qml filters: <index> '<caption key>' @x,y,w,h; ..." in screen pixels,
    // for the room checks that click them.
    LoggingCategory {
        id: filtersLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }
    Timer {
        id: filtersLogTimer
        interval: 400
        onTriggered: console.debug(filtersLog, "qml filters: " + Filters.placesText())
    }

    Timer {
        id: switchTimer
        interval: 300
        onTriggered: gamelist.shownListtype = gamelist.listtype
    }

    function resetCurrent() {
        tableList.resetCurrent()
        sngList.resetCurrent()
        trnList.resetCurrent()
    }

    onListtypeChanged: {
        shownListtype = 0
        resetCurrent()
        switchTimer.restart()
    }

    Connections {
        target: gamelist.selection
        ignoreUnknownSignals: true
        function onSelectedGametypeChanged() { Filters.rebuild(); gamelist.resetCurrent(); filtersLogTimer.restart() }
        function onSelectedGameChanged() { Filters.rebuild(); gamelist.resetCurrent(); filtersLogTimer.restart() }
        function onSelectedGameFilterChanged() { Filters.highlight(); gamelist.resetCurrent() }
    }

    Component.onCompleted: {
        shownListtype = listtype
        Filters.rebuild()
        Style.loadStyle(gamelist, "GameListStyle.qml")
    }
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(gamelist, "GameListStyle.qml") }
    }
}
