import QtQuick 2.12
import QtQml 2.12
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

    // With kestrova.lobby.rows.debug on, each new seat list:
    // "qml infoarea: table <id>: <number> <nick> <chips>|..." for the room
    // checks.
    LoggingCategory {
        id: areaLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }
    function logSeats() {
        var list = InfoAreaModel.playerlist
        var texts = []
        for (var i = 0; i < list.length; ++i)
            texts.push(list[i][0] + " " + list[i][1] + " " + list[i][2])
        console.debug(areaLog, "qml infoarea: table " + InfoAreaModel.selectedTableId + ": " + texts.join("|"))
    }

    Connections {
        target: InfoAreaModel
        function onPlayerlistChanged() {
            Seats.rebuild(InfoAreaModel.playerlist)
            tableInfo.logSeats()
        }
    }
    Component.onCompleted: Seats.rebuild(InfoAreaModel.playerlist)
    Component.onDestruction: Seats.clear()
}
