import QtQuick 2.5
import "qrc:/QML/styles"

// The column captions of the one-line list style; a click on the sort
// column turns the order, a click on another column sorts by it.
Image {
    id: header

    property QtObject proxy: null
    property bool beams: false
    property QtObject style: GameListStyleDefaults {}

    source: Display.graphicsDir + "/lobby/gamelists/tablelist/table_heading.png"

    function sortBy(column) {
        if (!proxy)
            return
        if (proxy.sortColumn === column)
            proxy.sortOrder = proxy.sortOrder === Qt.AscendingOrder ? Qt.DescendingOrder : Qt.AscendingOrder
        else
            proxy.sortColumn = column
    }

    Row {
        spacing: 3
        Repeater {
            model: [[0, "TABLENAME", 56 + 75 + 3], [1, "LIMIT", 73], [2, "BLINDS", 81], [3, "PLAYERS", 75],
                    [4, "WAITING", 82], [5, "AVGPOT", 86], [7, "HANDSPERHOUR", 72]]
            HeaderSortEntry {
                width: modelData[2]
                height: header.height
                sortcolumn: modelData[0]
                textKey: modelData[0] === 4 && header.beams ? "SEATCOUNT" : modelData[1]
                selected: header.proxy !== null && header.proxy.sortColumn === modelData[0]
                sortOrder: header.proxy ? header.proxy.sortOrder : 0
                style: header.style
                onSortEntryClicked: header.sortBy(sortcolumn)
            }
        }
    }
}
