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
                                      "firstRow", "playersHeader", "ringgameRightDlg", "tableName", "tabPlayers",
                                      "tabWaiting", "tablePicture", "waitingTable", "seat0", "seat1", "seat2",
                                      "seat3", "seat4", "seat5", "seat6", "seat7", "seat8", "seat9", "hideFull",
                                      "hideEmpty", "storeFilter", "filterReset", "filterGameType",
                                      "filterLimitType", "filterSeatCount", "filterOther", "filterGameTypePopup",
                                      "filterLimitTypePopup", "filterSeatCountPopup", "filterOthersPopup",
                                      "trnRightDlg", "trnMain", "trnLoading", "trnStartsValue", "trnInfoName",
                                      "trnCount_playersRegistered", "trnStacksBox", "trnSmallestStack",
                                      "trnAverageStack", "trnLargestStack", "trnRegister", "trnUnRegister",
                                      "trnLogin", "trnGoToSeat", "trnTabInfo", "trnTabPrizes", "trnWebPrizes"]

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

        function plain(text) {
            return String(text).replace(/[|\t\n]/g, " ")
        }

        function reportOnce(key, line) {
            if (last[key] !== line) {
                last[key] = line
                Display.reportItem(line)
            }
        }

        // The selected table's preview, as
        // "preview TABLE seat<TAB>name<TAB>money<TAB>free|taken|...", and
        // its waiting tab's rows, as "waiting TABLE place<TAB>name|...".
        function reportPreview() {
            var controller = Display.LobbyDataController
            var centre = controller ? controller.CenterModel : null
            var preview = centre ? centre.PokerTablePreviewModel : null
            var table = centre ? centre.TableWidgetModel : null
            if (!preview || !table)
                return
            var seats = preview.PTP_PokerPlayers.seatlist.model
            var parts = []
            for (var i = 0; i < seats.length; ++i) {
                var seat = seats[i]
                parts.push([i, plain(seat.playername.text), plain(seat.playermoney.text),
                            seat.pbseat.enabled ? "free" : "taken"].join("\t"))
            }
            reportOnce("preview", "preview " + table.ulID + " " + parts.join("|"))
            var sorted = preview.previewTable ? preview.previewTable.pSortedTable : null
            if (!sorted)
                return
            var rows = []
            for (var r = 0; r < sorted.rowCount(); ++r) {
                var all = sorted.data(sorted.index(r, 0), 5256)
                rows.push([all.position, plain(all.name)].join("\t"))
            }
            reportOnce("waiting", "waiting " + table.ulID + " " + rows.join("|"))
        }

        // The list's header as drawn, as "header MENU [column:x+width
        // 'title'( cut)( arrow x+width clear|over the title)]...".
        function reportHeader() {
            var table = Display.findItems(["listTableView"])["listTableView"]
            if (!table)
                return
            var captions = []
            var walk = function(item) {
                if (!item.visible)
                    return
                if (item.objectName === "headerCaption" && item.text !== "")
                    captions.push(item)
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(table)
            var parts = []
            for (var c = 0; c < captions.length; ++c) {
                var caption = captions[c]
                var cell = caption.parent
                var at = cell.mapToItem(root, 0, 0)
                var part = "[" + (cell.column ? cell.column.headerindex : -1) + ":" + Math.round(at.x) + "+"
                           + Math.round(cell.width) + " '" + plain(caption.text) + "'"
                           + (caption.truncated ? " cut" : "")
                for (var k = 0; k < cell.children.length; ++k) {
                    var arrow = cell.children[k]
                    if (arrow.objectName !== "headerArrow" || !arrow.visible)
                        continue
                    var arrowAt = arrow.mapToItem(root, 0, 0)
                    var captionAt = caption.mapToItem(root, 0, 0)
                    part += " arrow " + Math.round(arrowAt.x) + "+" + Math.round(arrow.width)
                            + (captionAt.x + caption.width <= arrowAt.x + 0.5 ? " clear" : " over the title")
                }
                parts.push(part + "]")
            }
            var y = table.mapToItem(root, 0, 0).y
            reportOnce("header", "header " + Display.LobbyDataController.MenuModel.iActiveMenu + " at "
                       + Math.round(y) + " " + parts.join(" "))
        }

        // The list's shown cells that their columns cut, as "cells MENU
        // shown N widths WIDTH/NEED,... cut [role 'text']...".
        function reportCells() {
            var table = Display.findItems(["listTableView"])["listTableView"]
            if (!table)
                return
            var shown = 0
            var cut = []
            var walk = function(item) {
                if (!item.visible)
                    return
                if (item.objectName === "listCell" && item.text !== "" && item.width > 0) {
                    ++shown
                    if (item.truncated)
                        cut.push("[" + table.view.getColumn(item.column).role + " '" + plain(item.text) + "']")
                }
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(table)
            // What each column needs for its title and cells, and has.
            var needs = table.view.shownNeeds()
            var widths = []
            for (var c = 0; c < table.view.columnCount; ++c)
                widths.push(Math.round(table.view.getColumn(c).width) + "/" + Math.ceil(needs[c] || 0))
            reportOnce("cells", "cells " + Display.LobbyDataController.MenuModel.iActiveMenu + " shown " + shown
                       + " widths " + widths.join(",") + " cut " + cut.join(" "))
        }

        onTriggered: {
            reportHeader()
            reportCells()
            reportRows()
            reportPreview()
            // One walk of the page for every name: the page paints only
            // between two reports.
            var items = Display.findItems(names)
            for (var i = 0; i < names.length; ++i) {
                var item = items[names[i]]
                if (!item)
                    continue
                var at = item.mapToItem(root, 0, 0)
                var shown = item.visible && item.width > 0 && (item.item === undefined || item.item !== null)
                var text = item.text !== undefined ? String(item.text) : ""
                var line = names[i] + " " + (shown ? "shown" : "hidden") + " " + Math.round(at.x) + ","
                           + Math.round(at.y) + "," + Math.round(item.width) + "," + Math.round(item.height)
                           + " '" + text.replace(/\n/g, " ") + "'"
                           + (item.checked !== undefined && (item.checkable === undefined || item.checkable)
                              ? (item.checked ? " checked" : " unchecked") : "")
                if (last[names[i]] !== line) {
                    last[names[i]] = line
                    Display.reportItem(line)
                }
            }
        }
    }
}
