import QtQuick 2.5
import "TableInfo.js" as Seats

// The selected cash table's seats: seat number and nickname, and chips.
Item {
    id: tableInfo

    property QtObject style: null
    property string folder: ""
    readonly property int columns: grid.columns
    readonly property int entryCount: grid.children.length

    width: 450
    height: 80

    Grid {
        id: grid
        objectName: "seatGrid"
        anchors.centerIn: parent
        spacing: 0
        columns: 3
    }

    Connections {
        target: InfoAreaModel
        function onPlayerlistChanged() { Seats.rebuild(InfoAreaModel.playerlist) }
    }
    Component.onCompleted: Seats.rebuild(InfoAreaModel.playerlist)
    Component.onDestruction: Seats.clear()
}
