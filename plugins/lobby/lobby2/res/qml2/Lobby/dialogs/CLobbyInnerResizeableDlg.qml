import QtQuick 2.3
import QtQml 2.14
import LobbyEnums 1.0
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The list area: the list table on the left and, while it has content, the
// right panel of fixed width.
CFrame {
    id: area
    objectName: "listArea"
    background: CLobbyTheme.content ? CLobbyTheme.content.sF_MainFrame : null

    readonly property var controller: Display.LobbyDataController
    readonly property int activeMenu: controller ? controller.MenuModel.iActiveMenu : LobbyEnums.MI_News
    readonly property var panelStyle: CLobbyTheme.content ? CLobbyTheme.content.sF_NonresizeableBG : null
    readonly property var trnWidget: controller ? controller.CenterModel.TrnWidgetModel : null
    readonly property bool bTrnPanel: (activeMenu === LobbyEnums.MI_TRNs || activeMenu === LobbyEnums.MI_SNGs)
                                      && !!trnWidget
    // The ring games show the selected table's panel, the tournaments and
    // sit-and-goes the chosen tournament's.
    property bool bPanelShown: activeMenu === LobbyEnums.MI_Ringgames || bTrnPanel
    // Whether the shown list has ended a load since it was chosen: a load
    // that left no row shown has no tournament to wait for.
    readonly property var list: controller ? controller.CenterModel.pListActive : null
    property bool bListLoaded: false
    readonly property bool bListEmpty: bListLoaded && !!list && !list.bLoadingList && table.rowCount === 0
    onListChanged: bListLoaded = false
    Connections {
        target: area.list
        function onSignal_LoadingListChanged(loading) {
            if (!loading)
                area.bListLoaded = true
        }
    }

    CLobbyMainInnerTable {
        id: table
        objectName: "listTable"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: panel.left
        anchors.rightMargin: area.bPanelShown && area.background ? area.background.margin.right : 0
    }

    CFrame {
        id: panel
        objectName: "rightPanel"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        background: area.panelStyle
        visible: area.bPanelShown
        width: area.bPanelShown && area.panelStyle && area.panelStyle.width ? area.panelStyle.width : 0

        Loader {
            objectName: "ringgamePanel"
            anchors.fill: parent
            active: area.activeMenu === LobbyEnums.MI_Ringgames
            source: "CLobbyRinggameRightDlg.qml"
        }

        Loader {
            id: trnPanel
            objectName: "trnPanel"
            anchors.fill: parent
            active: area.bTrnPanel
            source: "CLobbyTrnRightDlg.qml"
        }
        Binding {
            target: trnPanel.item
            property: "bListEmpty"
            value: area.bListEmpty
            when: trnPanel.status === Loader.Ready
            restoreMode: Binding.RestoreNone
        }
        Binding {
            target: trnPanel.item
            property: "pCurModel"
            value: area.trnWidget ? area.trnWidget.pModel : null
            when: trnPanel.status === Loader.Ready
            // The panel it fed is gone when the binding lets go: nothing to
            // give back.
            restoreMode: Binding.RestoreNone
        }
    }
}
