import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/General/themes"
import "qrc:///res/qml2/Lobby/themes"

// The lobby: the top bar over a separator, then the left menu beside the
// centre, which sits over the bottom area.
CFrame {
    id: lobby
    objectName: "lobby"
    anchors.fill: parent
    background: CGeneralTheme.style ? CGeneralTheme.style.sF_Default : null

    Column {
        anchors.fill: parent

        CLobbyTopDlg {
            id: top
            width: parent.width
        }

        CImage {
            id: headerSeparator
            width: parent.width
            height: curstyle && curstyle.height ? curstyle.height : 4
            fillMode: Image.Stretch
            curstyle: CLobbyTheme.userinfo ? CLobbyTheme.userinfo.sI_HeaderSeparator : null
        }

        Row {
            width: parent.width
            height: parent.height - top.height - headerSeparator.height

            CLobbyLeftMenuDlg {
                id: menu
                height: parent.height
                z: 1
            }

            Column {
                width: parent.width - menu.width
                height: parent.height

                CLobbyInnerDlg {
                    width: parent.width
                    height: parent.height - bottom.height
                }

                CLobbyBottomDlg {
                    id: bottom
                    width: parent.width
                }
            }
        }
    }
}
