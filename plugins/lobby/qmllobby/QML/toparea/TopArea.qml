import QtQuick 2.5
import "qrc:///res/qml2/scripts/qmlhelper.js" as Helper

// The band across the top of the lobby: the room's logo, which opens its
// web site, and the announcement panel.
Rectangle {
    id: topArea

    width: 990
    height: 97
    color: "black"

    Image {
        anchors.fill: parent
        source: Display.graphicsDir + "/lobby/toparea/toparea_bg.png"
    }

    Image {
        objectName: "lobbyLogo"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        source: "image://PokerLobbyImageProvider/lobbylogo"

        MouseArea {
            anchors.fill: parent
            onClicked: Helper.openLink(Display.Config.linkwebsite)
        }
    }

    Announcements {
        objectName: "announcements"
        x: 590
        width: 400
        height: parent.height
    }
}
