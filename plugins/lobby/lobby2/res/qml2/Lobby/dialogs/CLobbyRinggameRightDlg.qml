import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The ring-game list's right panel: the selected table's name, its picture
// with the seats or its waiting list, and the table's three buttons.
CFrame {
    id: panel
    objectName: "ringgameRightDlg"

    readonly property var centre: Display.LobbyDataController ? Display.LobbyDataController.CenterModel : null
    readonly property var previewModel: centre ? centre.PokerTablePreviewModel : null
    readonly property var tableModel: centre ? centre.TableWidgetModel : null
    readonly property var players: previewModel ? previewModel.PTP_PokerPlayers : null
    readonly property var content: CLobbyTheme.content

    background: content ? content.sF_NonresizeableBG2 : null

    CFrame {
        id: nameFrame
        width: parent.width
        background: panel.content ? panel.content.sF_TableNameBG : null
        height: background && background.height ? background.height : 30
        CText {
            objectName: "tableName"
            anchors.fill: parent
            curstyle: panel.content ? panel.content.sLB_TableName : null
            text: panel.previewModel && panel.previewModel.LB_TableName ? panel.previewModel.LB_TableName.text : ""
        }
    }

    CFrame {
        id: inner
        anchors.top: nameFrame.bottom
        anchors.bottom: buttons.top
        width: parent.width
        background: panel.content ? panel.content.sF_NonresizeableBG2Inner : null

        CFrame {
            id: tabRow
            objectName: "previewTabRow"
            width: parent.width
            background: panel.content ? panel.content.sF_NonresizeableTabRow : null
            height: background && background.height ? background.height : 28
            Row {
                anchors.fill: parent
                // Exclusive through the buttons' own states, which follow
                // their models both ways: a write from here reaches a model
                // without its change signal, so nothing may bind to the
                // models' states.
                CButton {
                    id: playersTab
                    objectName: "tabPlayers"
                    width: tabRow.width / 2
                    mystyle: panel.content ? panel.content.sPB_NonresizeableTab : null
                    mydatamodel: panel.players ? panel.players.pbPlayers : null
                    onClicked: { playersTab.checked = true; waitingTab.checked = false }
                }
                CButton {
                    id: waitingTab
                    objectName: "tabWaiting"
                    width: tabRow.width / 2
                    mystyle: panel.content ? panel.content.sPB_NonresizeableTab : null
                    mydatamodel: panel.players ? panel.players.pbWaiting : null
                    onClicked: { waitingTab.checked = true; playersTab.checked = false }
                }
            }
        }

        CFrame {
            anchors.top: tabRow.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            background: panel.content ? panel.content.sF_BoxInner : null

            CPokerTablePreview {
                objectName: "tablePicture"
                anchors.fill: parent
                anchors.margins: 4
                visible: !!panel.players && playersTab.checked
                previewmodel: panel.players
            }
            CAbstractTable {
                objectName: "waitingTable"
                anchors.fill: parent
                anchors.margins: 4
                visible: !!panel.players && waitingTab.checked
                headerelidemodeenable: false
                mystyle: CLobbyTheme.tablewidget ? CLobbyTheme.tablewidget.sTB_PokerTablePreview : null
                mydatamodel: panel.previewModel ? panel.previewModel.previewTable : null
            }
        }
    }

    // Open table at the bottom, seat me above it, join or leave on top.
    Column {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 12
        spacing: 4
        CButton {
            objectName: "joinLeave"
            width: parent.width
            mystyle: CLobbyTheme.tablewidget ? CLobbyTheme.tablewidget.sPB_JoinLeave : null
            mydatamodel: panel.tableModel ? panel.tableModel.PB_JoinLeave : null
        }
        CButton {
            objectName: "seatMe"
            width: parent.width
            mystyle: CLobbyTheme.tablewidget ? CLobbyTheme.tablewidget.sPB_SeatMe : null
            mydatamodel: panel.tableModel ? panel.tableModel.PB_SeatMe : null
        }
        CButton {
            objectName: "openTable"
            width: parent.width
            mystyle: CLobbyTheme.tablewidget ? CLobbyTheme.tablewidget.sPB_OpenTable : null
            mydatamodel: panel.tableModel ? panel.tableModel.PB_OpenTable : null
        }
    }
}
