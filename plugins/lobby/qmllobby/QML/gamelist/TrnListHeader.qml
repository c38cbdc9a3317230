import QtQuick 2.12
import "qrc:/QML/styles"

// The column captions of the one-line tournament (or sit-and-go) rows; a
// click on the sort column turns the order, on another column sorts by it.
Image {
    id: header

    property QtObject proxy: null
    property bool sng: false
    property QtObject style: GameListStyleDefaults {}
    // [sort key, caption key, width] per caption.
    readonly property var columns: sng
        ? [[0, "TOURNAMENTNAME", 56 + 165 + 3], [1, "GAME", 100], [2, "PLAYERS", 126], [4, "BUYIN", 140]]
        : [[0, "TOURNAMENTNAME", 56 + 162 + 3], [1, "DATE", 103], [2, "GAME", 83], [3, "PLAYERS", 73],
           [4, "BUYIN", 110], [5, "STATUS", 715 - 2 - 56 - 162 - 50 - 50 - 83 - 73 - 110 - 7 * 3 - 16]]

    source: Display.graphicsDir + "/lobby/gamelists/" + (sng ? "snglist/sng_heading.png" : "trnlist/trn_heading.png")

    function sortBy(column) {
        if (!proxy)
            return
        if (proxy.sortColumn === column)
            proxy.sortOrder = proxy.sortOrder === Qt.AscendingOrder ? Qt.DescendingOrder : Qt.AscendingOrder
        else
            proxy.sortColumn = column
    }

    Row {
        x: 2
        spacing: 3
        Repeater {
            model: header.columns
            HeaderSortEntry {
                width: modelData[2]
                height: header.height
                sortcolumn: modelData[0]
                textKey: modelData[1]
                selected: header.proxy !== null && header.proxy.sortColumn === modelData[0]
                sortOrder: header.proxy ? header.proxy.sortOrder : 0
                style: header.style
                onSortEntryClicked: header.sortBy(sortcolumn)
            }
        }
    }
}
