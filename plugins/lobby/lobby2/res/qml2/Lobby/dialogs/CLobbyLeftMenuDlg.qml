import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The left menu: the eight entries of the menu model, each but the last
// followed by a separator that shows with it.
CFrame {
    id: leftMenu
    objectName: "leftMenu"
    background: CLobbyTheme.menu ? CLobbyTheme.menu.sF_MainFrame : null
    width: background && background.width ? background.width : 190

    readonly property var menuModel: Display.LobbyDataController ? Display.LobbyDataController.MenuModel : null
    readonly property var styles: CLobbyTheme.menu
    readonly property var entries: menuModel ? [
        { name: "news", button: menuModel.PB_News, style: styles ? styles.sPB_News : null },
        { name: "ringgames", button: menuModel.PB_Ringgames, style: styles ? styles.sPB_Ringgames : null },
        { name: "beams", button: menuModel.PB_Beams, style: styles ? styles.sPB_Beams : null },
        { name: "trns", button: menuModel.PB_TRNs, style: styles ? styles.sPB_TRNs : null },
        { name: "sngs", button: menuModel.PB_SNGs, style: styles ? styles.sPB_SNGs : null },
        { name: "quickSeating", button: menuModel.PB_QuickSeating, style: styles ? styles.sPB_QuickSeating : null },
        { name: "others", button: menuModel.PB_Others, style: styles ? styles.sPB_Others : null },
        { name: "options", button: menuModel.PB_Options, style: styles ? styles.sPB_Options : null }
    ] : []

    CScrollArea {
        id: area
        anchors.fill: parent
        mystyle: leftMenu.styles ? leftMenu.styles.sSA_Menu : null

        Column {
            width: area.viewport.width
            height: Math.max(implicitHeight, area.viewport.height)

            Repeater {
                model: leftMenu.entries
                delegate: Column {
                    width: parent.width
                    CButton {
                        id: entry
                        objectName: "menu_" + modelData.name
                        mydatamodel: modelData.button
                        mystyle: modelData.style
                    }
                    CImage {
                        visible: entry.visible && index < leftMenu.entries.length - 1
                        curstyle: leftMenu.styles ? leftMenu.styles.sI_Separator : null
                    }
                }
            }
        }
    }
}
