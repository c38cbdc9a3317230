import QtQuick 2.3
import LobbyEnums 1.0
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/General/themes"
import "qrc:///res/qml2/Lobby/themes"

// The active list as a table: the centre's active table, with the column
// data of its kind from the content style.
CFrame {
    id: inner
    objectName: "mainInnerTable"
    background: CLobbyTheme.content ? CLobbyTheme.content.sF_MainInnerTableBG : null

    readonly property var controller: Display.LobbyDataController
    readonly property int activeMenu: controller ? controller.MenuModel.iActiveMenu : LobbyEnums.MI_News
    readonly property var content: CLobbyTheme.content
    // The rows the filter lets through.
    readonly property int rowCount: tableView.view.rowCount

    CAbstractTable {
        id: tableView
        objectName: "listTableView"
        anchors.fill: parent
        mystyle: inner.content ? inner.content.sTB_MainInnerTable : null
        mydatamodel: inner.controller ? inner.controller.CenterModel.pTableActive : null
        columndata: !inner.content ? null
                    : inner.activeMenu === LobbyEnums.MI_TRNs ? inner.content.sCD_MainInnerTrn
                    : inner.activeMenu === LobbyEnums.MI_SNGs ? inner.content.sCD_MainInnerSng
                    : inner.content.sCD_MainInnerRinggame
    }

    // Where the first row shows, for a script that drives the page.
    Item {
        readonly property var tableStyle: tableView.view.mystyle
        objectName: "firstRow"
        x: tableView.x + tableView.view.x
        y: tableView.y + tableView.view.y + (tableStyle ? tableStyle.header.height : 28)
        width: tableView.view.width
        height: tableStyle && tableStyle.row1 ? tableStyle.row1.height : 24
        visible: inner.visible && tableView.view.rowCount > 0
    }

    // Where the players column's title shows, for the same script.
    Item {
        objectName: "playersHeader"
        readonly property var tableStyle: tableView.view.mystyle
        property real columnLeft: 0
        property real columnWidth: 0
        function place() {
            var x = 0
            for (var i = 0; i < tableView.view.columnCount; ++i) {
                var column = tableView.view.getColumn(i)
                if (!column || !column.visible)
                    continue
                if (column.role === "players") {
                    columnLeft = x
                    columnWidth = column.width
                    return
                }
                x += column.width
            }
            columnWidth = 0
        }
        x: tableView.x + tableView.view.x + columnLeft
        y: tableView.y + tableView.view.y
        width: columnWidth
        height: tableStyle ? tableStyle.header.height : 28
        visible: inner.visible && columnWidth > 0
        Timer {
            running: Display.bReportItems
            repeat: true
            interval: 250
            onTriggered: parent.place()
        }
    }
}
