import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/components/CPopup.js" as Popup
import "qrc:///res/qml2/Lobby/themes"

// The frame the filter pop-ups share: a head row with the group's "All"
// box (or other content) and the close button, a separator, the content.
CFrame {
    id: popup

    readonly property var filter: Display.LobbyDataController ? Display.LobbyDataController.CenterModel.pFilterActive
                                                              : null
    readonly property var styles: CLobbyTheme.filter
    property var allBox: null
    property alias head: headContent.data
    default property alias content: body.data

    height: column.height + 20

    Column {
        id: column
        x: 10
        y: 8
        width: popup.width - 20
        spacing: 4

        CFrame {
            id: headRow
            width: parent.width
            height: 30
            background: popup.styles ? popup.styles.sF_FilterPopupHead : null
            CCheckBox {
                objectName: "includeAll"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: !!popup.allBox
                mystyle: popup.styles ? popup.styles.sCB_FilterIncludeAllPopup : null
                mydatamodel: popup.allBox
            }
            Item {
                id: headContent
                anchors.left: parent.left
                anchors.right: closeButton.left
                height: parent.height
            }
            CButton {
                id: closeButton
                objectName: "closePopup"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                mystyle: popup.styles ? popup.styles.sPB_ClosePopup : null
                mydatamodel: popup.filter ? popup.filter.PB_PopopClose : null
                text: ""
                onClicked: Popup.hidePopup()
            }
        }
        CImage {
            width: parent.width
            curstyle: popup.styles ? popup.styles.sI_Separator : null
        }
        Item {
            id: body
            width: parent.width
            height: childrenRect.height
        }
    }
}
