import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/General/themes"

// A game kind's list: its filter bar above a frame with the quick filters
// and the list area.
Column {
    id: listView
    objectName: "lobbyListView"

    Item {
        id: filterBar
        objectName: "filterBar"
        width: parent.width
        height: 0
    }

    CFrame {
        width: parent.width
        height: parent.height - filterBar.height
        background: CGeneralTheme.style ? CGeneralTheme.style.sF_Default : null

        Column {
            anchors.fill: parent
            Item {
                id: quickFilterBar
                objectName: "quickFilterBar"
                width: parent.width
                height: 0
            }
            CLobbyInnerResizeableDlg {
                width: parent.width
                height: parent.height - quickFilterBar.height
            }
        }
    }
}
