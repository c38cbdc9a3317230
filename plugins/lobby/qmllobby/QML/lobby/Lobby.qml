import QtQuick 2.5
import "qrc:/QML/gamelist"

// The lobby page: five areas that tile the window. The top area, the game
// types, the user area and the information area keep their places here
// until they are built.
Item {
    id: lobby
    x: 0
    y: 0

    // The theme's backdrop under all areas, as large as the window.
    Image {
        objectName: "lobbyBackground"
        width: 990
        height: 660
        source: Display.graphicsDir + "/lobby/lobby_bg.png"
    }

    Item {
        id: topArea
        objectName: "topArea"
        anchors.left: parent.left
        anchors.top: parent.top
        width: 990
        height: 97
    }

    Item {
        id: gametypesArea
        objectName: "gametypesArea"
        anchors.left: parent.left
        anchors.top: topArea.bottom
        width: 240
        height: 443
    }

    Item {
        id: userArea
        objectName: "userArea"
        anchors.left: parent.left
        anchors.top: gametypesArea.bottom
        width: 540
        height: 120
        z: 1
    }

    GameView {
        id: gameView
        objectName: "gameView"
        anchors.left: gametypesArea.right
        anchors.top: topArea.bottom
    }

    Item {
        id: infoArea
        objectName: "infoArea"
        anchors.left: userArea.right
        anchors.top: gameView.bottom
        width: 450
        height: 120
    }
}
