import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The quick filters above the list: hide full and empty tables at the
// left; keeping the filter and the reset at the right.
CFrame {
    id: quickBar
    objectName: "quickFilterDlg"

    readonly property var filter: Display.LobbyDataController ? Display.LobbyDataController.CenterModel.pFilterActive
                                                              : null
    readonly property var styles: CLobbyTheme.filter

    background: styles ? styles.sF_QuickFilterBG : null
    height: !visible ? 0 : background && background.height ? background.height : 34
    visible: !!filter

    Row {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        CCheckBox {
            objectName: "hideFull"
            mystyle: quickBar.styles ? quickBar.styles.sCB_FilterQuick : null
            mydatamodel: quickBar.filter ? quickBar.filter.CB_QuickHideFullTables : null
        }
        CCheckBox {
            objectName: "hideEmpty"
            mystyle: quickBar.styles ? quickBar.styles.sCB_FilterQuick : null
            mydatamodel: quickBar.filter ? quickBar.filter.CB_QuickHideEmptyTables : null
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        CCheckBox {
            objectName: "storeFilter"
            mystyle: quickBar.styles ? quickBar.styles.sCB_FilterQuick : null
            mydatamodel: quickBar.filter ? quickBar.filter.CB_QuickStoreFilterSettings : null
        }
        CButton {
            objectName: "filterReset"
            mystyle: quickBar.styles ? quickBar.styles.sPB_FilterReset : null
            mydatamodel: quickBar.filter ? quickBar.filter.PB_FilterReset : null
        }
    }
}
