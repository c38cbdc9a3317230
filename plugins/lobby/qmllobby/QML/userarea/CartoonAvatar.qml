import QtQuick 2.5

// The player's cartoon avatar, with arrows to the previous and next one
// while logged in.
Item {
    id: cartoon

    property string folder: ""
    property bool loggedIn: false

    Image {
        objectName: "cartoonPicture"
        width: 70
        height: 70
        anchors.centerIn: parent
        sourceSize: Qt.size(70, 70)
        source: "image://PokerLobbyImageProvider/cartoonavatar_" + UserAreaModel.cartoonavatarimage
        cache: false

        MouseArea {
            anchors.fill: parent
            onClicked: UserAreaModel.changeAvatarNext()
        }
    }

    Image {
        objectName: "arrowPrevious"
        x: 12
        y: 45
        visible: cartoon.loggedIn
        source: cartoon.folder + (previousMouse.containsMouse ? "arrow_previous_hovered.png" : "arrow_previous.png")

        MouseArea {
            id: previousMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: UserAreaModel.changeAvatarPrev()
        }
    }

    Image {
        objectName: "arrowNext"
        x: 123
        y: 45
        visible: cartoon.loggedIn
        source: cartoon.folder + (nextMouse.containsMouse ? "arrow_next_hovered.png" : "arrow_next.png")

        MouseArea {
            id: nextMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: UserAreaModel.changeAvatarNext()
        }
    }
}
