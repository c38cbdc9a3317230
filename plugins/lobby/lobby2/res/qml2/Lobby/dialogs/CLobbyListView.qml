import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/General/themes"

// A game kind's list: its filter bar above a frame with the quick filters
// and the list area.
Column {
    id: listView
    objectName: "lobbyListView"

    CLobbyFilterDlg {
        id: filterBar
        width: parent.width
    }

    CFrame {
        width: parent.width
        height: parent.height - filterBar.height
        background: CGeneralTheme.style ? CGeneralTheme.style.sF_Default : null

        Column {
            anchors.fill: parent
            CLobbyQuickFilterDlg {
                id: quickFilterBar
                width: parent.width
            }
            CLobbyInnerResizeableDlg {
                width: parent.width
                height: parent.height - quickFilterBar.height
            }
        }
    }
}
