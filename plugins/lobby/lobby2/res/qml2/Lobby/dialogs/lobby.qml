import QtQuick 2.3
import "qrc:///res/qml2/components"

// The second-generation lobby's page: the window root with the lobby dialog,
// which a theme may replace.
CWindow {
    id: root
    objectName: "lobbyRoot"
    visible: true

    CThemeDialog {
        id: dialog
        objectName: "lobbyDialog"
        anchors.fill: parent
        src: "Lobby/dialogs/CLobby.qml"
    }

    // For a script that drives the page: where the named items are and what
    // they show, each time that changes.
    Timer {
        running: Display.bReportItems
        repeat: true
        interval: 250
        property var last: ({})
        readonly property var names: ["lobbyRoot", "menu_ringgames", "menu_news", "menu_others", "login", "signUp",
                                      "nickname", "buddyList", "moneyValue", "pointsValue", "cashier", "newsWeb",
                                      "othersWeb", "menu_beams", "menu_trns", "menu_sngs", "listTableView",
                                      "firstRow", "playersHeader"]

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // The active table's rows in their shown order, as
        // "rows MENU id<TAB>name<TAB>players|...".
        function reportRows() {
            var controller = Display.LobbyDataController
            var table = controller ? controller.CenterModel.pTableActive : null
            var sorted = table ? table.pSortedTable : null
            if (!sorted)
                return
            var rows = []
            for (var r = 0; r < sorted.rowCount(); ++r) {
                var all = sorted.data(sorted.index(r, 0), 5256)
                rows.push([all.id, String(all.name).replace(/[|\t]/g, " "), all.players].join("\t"))
            }
            var line = "rows " + controller.MenuModel.iActiveMenu + " " + rows.join("|")
            if (last["rows"] !== line) {
                last["rows"] = line
                Display.reportItem(line)
            }
        }

        onTriggered: {
            reportRows()
            for (var i = 0; i < names.length; ++i) {
                var item = find(root, names[i])
                if (!item)
                    continue
                var at = item.mapToItem(root, 0, 0)
                var shown = item.visible && item.width > 0 && (item.item === undefined || item.item !== null)
                var text = item.text !== undefined ? String(item.text) : ""
                var line = names[i] + " " + (shown ? "shown" : "hidden") + " " + Math.round(at.x) + ","
                           + Math.round(at.y) + "," + Math.round(item.width) + "," + Math.round(item.height)
                           + " '" + text.replace(/\n/g, " ") + "'"
                if (last[names[i]] !== line) {
                    last[names[i]] = line
                    Display.reportItem(line)
                }
            }
        }
    }
}
