import QtQuick 2.5

// The player's own avatar picture in its frame; a click opens the upload
// page. Avatar 0 is no picture.
Item {
    id: custom

    property string folder: ""
    readonly property bool hasPicture: UserAreaModel.customavatarimage.charAt(0) !== "0"

    Image {
        id: frame
        objectName: "customFrame"
        width: 84
        height: 84
        anchors.centerIn: parent
        source: custom.folder + "customavatarfg.png"

        MouseArea {
            anchors.fill: parent
            onClicked: UserAreaModel.customAvatarClicked()
        }
    }

    Image {
        objectName: "customPicture"
        width: 70
        height: 70
        anchors.centerIn: frame
        sourceSize: Qt.size(70, 70)
        cache: false
        source: custom.hasPicture ? "image://PokerLobbyImageProvider/customavatar_" + UserAreaModel.customavatarimage
                                  : custom.folder + "noavatar.png"
    }
}
