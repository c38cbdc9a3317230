import QtQuick 2.12
import QtQml 2.12
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"

// The user area: the avatar with the VIP level at the left, and a card that
// shows the login form and, once logged in, turns over to the player's
// nickname and balances.
Rectangle {
    id: userArea

    property QtObject style: UserAreaStyleDefaults {}
    readonly property bool loggedIn: Display.UserInfo.bLoginState === true
    readonly property string folder: Display.graphicsDir + "/lobby/userarea/"
    readonly property int viplevel: UserAreaModel.viplevel
    readonly property int avatarMode: Display.Settings.avatardisplaymode

    width: 540
    height: 120
    color: "black"

    Rectangle {
        id: avatarBox
        objectName: "avatarBox"
        width: 155
        height: 120
        color: "transparent"
        border.color: "black"
        border.width: 1

        Image {
            anchors.fill: parent
            source: userArea.folder + "avatar_bg.png"
        }

        Image {
            objectName: "vipBackground"
            width: 125
            height: 97
            anchors.centerIn: parent
            visible: userArea.viplevel > 0
            source: visible ? userArea.folder + "viplevel" + userArea.viplevel + "_bg.png" : ""
        }

        CartoonAvatar {
            objectName: "cartoonAvatar"
            anchors.fill: parent
            visible: userArea.avatarMode === 1
            folder: userArea.folder
            loggedIn: userArea.loggedIn
        }

        CustomAvatar {
            objectName: "customAvatar"
            anchors.fill: parent
            visible: userArea.avatarMode === 2
            folder: userArea.folder
        }

        Image {
            objectName: "vipLabel"
            width: 121
            height: 26
            y: 88
            anchors.horizontalCenter: parent.horizontalCenter
            visible: userArea.viplevel > 0
            source: visible ? userArea.folder + "viplevel" + userArea.viplevel + "_label.png" : ""
        }
    }

    Flipable {
        id: card
        objectName: "userCard"
        x: 155
        width: 385
        height: 120

        front: Login {
            objectName: "login"
            anchors.fill: parent
            style: userArea.style
            folder: userArea.folder
            enabled: !userArea.loggedIn
            linksUnderlined: !turn.running
        }
        back: PlayerInfo {
            objectName: "playerInfo"
            anchors.fill: parent
            style: userArea.style
            folder: userArea.folder
            enabled: userArea.loggedIn
        }

        transform: Rotation {
            id: rotation
            origin.x: card.width / 2
            origin.y: card.height / 2
            axis { x: 1; y: 0; z: 0 }
            angle: 0
        }

        states: State {
            name: "loggedIn"
            when: userArea.loggedIn
            PropertyChanges { target: rotation; angle: 180 }
        }

        transitions: Transition {
            NumberAnimation { id: turn; target: rotation; property: "angle"; duration: 500 }
        }
    }

    // With kestrova.lobby.rows.debug on, the area's state after each change:
    // "qml userarea: <in|out> nick '<nick>' money '<amount>' user @x,y,w,h
    // password @x,y,w,h login @x,y,w,h" in screen pixels, for the room
    // checks that type into it; and "qml userarea: play money '<amount>'"
    // whenever the play chips' balance changes.
    LoggingCategory {
        id: areaLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }
    function place(name) {
        var item = userArea.findItem(card, name)
        if (!item)
            return "-"
        var at = item.mapToGlobal(0, 0)
        return "@" + Math.round(at.x) + "," + Math.round(at.y) + "," + Math.round(item.width) + ","
                + Math.round(item.height)
    }
    function findItem(parentItem, name) {
        for (var i = 0; i < parentItem.children.length; ++i) {
            var child = parentItem.children[i]
            if (child.objectName === name)
                return child
            var found = findItem(child, name)
            if (found)
                return found
        }
        return null
    }
    function logState() {
        console.debug(areaLog, "qml userarea: " + (loggedIn ? "in" : "out") + " nick '" + UserAreaModel.nickname
                      + "' money '" + UserAreaModel.realMoneyAmount + "' user " + place("userField")
                      + " password " + place("passwordField") + " login " + place("loginButton"))
    }
    Timer { id: logTimer; interval: 700; onTriggered: userArea.logState() }
    onLoggedInChanged: logTimer.restart()
    Connections {
        target: UserAreaModel
        function onNicknameChanged() { logTimer.restart() }
        function onRealMoneyAmountChanged() { logTimer.restart() }
        // At once: the room checks time the play chips' balance.
        function onPlayMoneyAmountChanged() {
            console.debug(areaLog, "qml userarea: play money '" + UserAreaModel.playMoneyAmount + "'")
        }
    }

    Component.onCompleted: {
        Style.loadStyle(userArea, "UserAreaStyle.qml")
        logTimer.restart()
    }
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(userArea, "UserAreaStyle.qml") }
    }
}
