import QtQuick 2.5

// A 16-pixel picture that shows its tooltip once the pointer rests on it.
Rectangle {
    id: icon

    property alias source: picture.source
    property alias text: tip.text
    property int restMs: 800

    width: 16
    height: 16
    color: "transparent"

    Image {
        id: picture
        anchors.left: parent.left
        anchors.top: parent.top
        width: 16
        height: 16

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: restTimer.restart()
            onExited: {
                restTimer.stop()
                tip.bShown = false
            }
        }
    }

    Timer {
        id: restTimer
        interval: icon.restMs
        onTriggered: tip.bShown = true
    }

    Tooltip {
        id: tip
        objectName: "iconTooltip"
        anchors.left: picture.right
        anchors.verticalCenter: picture.verticalCenter
    }
}
