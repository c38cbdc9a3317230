import QtQuick 2.5
import "qrc:/QML/styles"

// The compact style's sort choice: five columns in a pop-up.
PopupButton {
    id: sort

    property QtObject proxy: null
    property bool beams: false
    property QtObject style: GameListStyleDefaults {}

    textKey: "SORTBY"
    imageBase: Display.graphicsDir + "/lobby/gamelists/tablelist/sortby_button_bg"
    textcolor: style.tablelist_sortbybutton_textcolor
    textsize: style.tablelist_sortbybutton_textheight
    popupWidth: 177
    popupHeight: 5 * 38

    function sortBy(column) {
        if (!proxy)
            return
        if (proxy.sortColumn === column)
            proxy.sortOrder = proxy.sortOrder === Qt.AscendingOrder ? Qt.DescendingOrder : Qt.AscendingOrder
        else
            proxy.sortColumn = column
    }

    Column {
        Repeater {
            model: [[0, "TABLENAME"], [1, "LIMIT"], [2, "BLINDS"], [3, "PLAYERS"], [4, "WAITING"]]
            SortEntry {
                sortcolumn: modelData[0]
                textKey: modelData[0] === 4 && sort.beams ? "SEATCOUNT" : modelData[1]
                selected: sort.proxy !== null && sort.proxy.sortColumn === modelData[0]
                sortOrder: sort.proxy ? sort.proxy.sortOrder : 0
                style: sort.style
                onSortEntryClicked: sort.sortBy(sortcolumn)
            }
        }
    }
}
