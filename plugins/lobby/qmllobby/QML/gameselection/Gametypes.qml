import QtQuick 2.12
import QtQml 2.12
import "qrc:/QML/styles"
import "Gametypes.js" as Column

// The game types of the column: the chosen one on top with its games, the
// others below it, shrunk to icons while the chosen type shows games.
Item {
    id: gametypes

    property QtObject style: GameSelectionAreaStyleDefaults {}
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property string folder: Display.graphicsDir + "/lobby/gameselection/"
    property var entries: []
    property bool homeShown: false

    Item {
        id: home
        objectName: "homeEntry"
        y: gametypes.height - 86
        width: 47
        height: 43
        visible: gametypes.homeShown
        z: 3
        Image {
            anchors.fill: parent
            source: gametypes.folder + (homeMouse.containsMouse ? "home_bg_hover.png" : "home_bg.png")
        }
        Image {
            x: gametypes.style.gametype_home_icon_x_min
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            source: gametypes.folder + (homeMouse.containsMouse ? "home_min_hover.png" : "home.png")
        }
        MouseArea {
            id: homeMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: if (gametypes.selection) gametypes.selection.selectedGametype = 0
        }
    }

    // With kestrova.lobby.rows.debug on, the entries once they have moved:
    // "qml gametypes: <index> '<caption key>' @x,y,w,h; ..." in screen
    // pixels, for the room checks that click them.
    LoggingCategory {
        id: entriesLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }
    Timer {
        id: logTimer
        interval: 400
        onTriggered: console.debug(entriesLog, "qml gametypes: " + Column.placesText())
    }

    Connections {
        target: gametypes.selection
        ignoreUnknownSignals: true
        function onSelectedGametypeChanged() { Column.arrange(); logTimer.restart() }
    }
    onHeightChanged: Column.arrange()
    Component.onCompleted: {
        Column.build()
        logTimer.restart()
    }
}
