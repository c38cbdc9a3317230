import QtQuick 2.12
import "qrc:/QML/styles"

// The compact style's sort choice for tournaments (or sit-and-goes): six
// keys in a pop-up.
PopupButton {
    id: sort

    property QtObject proxy: null
    property bool sng: false
    property QtObject style: GameListStyleDefaults {}
    readonly property string prefix: sng ? "snglist" : "trnlist"
    // [sort key, caption key, caption shown as it stands]
    readonly property var entries: sng
        ? [[0, "TOURNAMENTNAME", ""], [1, "GAME", ""], [2, "PLAYERS", ""], [3, "", "Missing Players"],
           [4, "BUYIN", ""], [5, "STATUS", ""]]
        : [[0, "TOURNAMENTNAME", ""], [1, "DATE", ""], [2, "GAME", ""], [3, "PLAYERS", ""], [4, "BUYIN", ""],
           [5, "STATUS", ""]]

    textKey: "SORTBY"
    imageBase: Display.graphicsDir + "/lobby/gamelists/" + prefix + "/sortby_button_bg"
    // Colour and size come from the page, as for its other buttons: bound
    // here, to the pop-up's own style, the size looped as the page was made.
    popupWidth: 177
    popupHeight: 6 * 38 - 1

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
            model: sort.entries
            SortEntry {
                sortcolumn: modelData[0]
                textKey: modelData[1]
                fixedText: modelData[2]
                selected: sort.proxy !== null && sort.proxy.sortColumn === modelData[0]
                sortOrder: sort.proxy ? sort.proxy.sortOrder : 0
                style: sort.style
                onSortEntryClicked: sort.sortBy(sortcolumn)
            }
        }
    }
}
