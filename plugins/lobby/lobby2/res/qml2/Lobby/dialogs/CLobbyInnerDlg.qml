import QtQuick 2.3
import LobbyEnums 1.0
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The centre, chosen by the menu's active entry: the list view of a game
// kind, or the news or others page once its link has its session.
Item {
    id: inner
    objectName: "centre"

    readonly property var controller: Display.LobbyDataController
    readonly property int activeMenu: controller ? controller.MenuModel.iActiveMenu : LobbyEnums.MI_News
    readonly property bool showsList: activeMenu === LobbyEnums.MI_Ringgames || activeMenu === LobbyEnums.MI_Beams
                                      || activeMenu === LobbyEnums.MI_TRNs || activeMenu === LobbyEnums.MI_SNGs

    Loader {
        objectName: "listView"
        anchors.fill: parent
        active: inner.showsList
        source: "CLobbyListView.qml"
    }

    Repeater {
        model: [
            { name: "news", entry: LobbyEnums.MI_News, link: inner.controller ? inner.controller.strLinkNews : "" },
            { name: "others", entry: LobbyEnums.MI_Others, link: inner.controller ? inner.controller.strLinkOthers : "" }
        ]
        delegate: CFrame {
            id: page
            objectName: modelData.name + "Page"
            anchors.fill: parent
            visible: inner.activeMenu === modelData.entry
            background: CLobbyTheme.content ? CLobbyTheme.content.sF_MainFrame : null

            Loader {
                objectName: modelData.name + "Web"
                anchors.fill: parent
                active: page.visible && modelData.link !== ""
                sourceComponent: CWebView { url: page.visible ? modelData.link : "" }
            }
        }
    }
}
