import QtQuick 2.5
import QtQuick.Window 2.2
import "qrc:/QML/gamelist"
import "qrc:/QML/gameselection"
import "qrc:/QML/infoarea"
import "qrc:/QML/toparea"
import "qrc:/QML/userarea"

// The lobby page: five areas that tile the window.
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

    TopArea {
        id: topArea
        objectName: "topArea"
        anchors.left: parent.left
        anchors.top: parent.top
    }

    GametypesArea {
        id: gametypesArea
        objectName: "gametypesArea"
        anchors.left: parent.left
        anchors.top: topArea.bottom
    }

    UserArea {
        id: userArea
        objectName: "userArea"
        anchors.left: parent.left
        anchors.top: gametypesArea.bottom
        z: 1
    }

    GameView {
        id: gameView
        objectName: "gameView"
        anchors.left: gametypesArea.right
        anchors.top: topArea.bottom
    }

    InfoArea {
        id: infoArea
        objectName: "infoArea"
        anchors.left: userArea.right
        anchors.top: gameView.bottom
    }

    // A press outside the user area takes the keyboard from its fields, as a
    // click on a button or a list does in any window: the player has moved
    // on, and a caret left blinking there would redraw the page twice a
    // second. The press goes on to what lies under it.
    MouseArea {
        objectName: "focusTaker"
        anchors.fill: parent
        z: 2
        function inUserArea(item) {
            for (; item; item = item.parent) {
                if (item === userArea)
                    return true
            }
            return false
        }
        onPressed: {
            if (inUserArea(Window.activeFocusItem) && !userArea.contains(mapToItem(userArea, mouse.x, mouse.y)))
                lobby.forceActiveFocus()
            mouse.accepted = false
        }
    }
}
