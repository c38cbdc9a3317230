import QtQuick 2.5

// A small black box with a line of plain text, grown in and shrunk out.
Rectangle {
    id: tip

    property alias text: label.text
    property bool bShown: false
    readonly property bool wanted: bShown && label.text !== ""

    width: label.contentWidth + 10
    height: label.contentHeight + 5
    radius: 5
    border.width: 1
    border.color: "#a0a0a0"
    color: "black"
    z: 1000
    visible: false
    scale: 0.1

    Text {
        id: label
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 12
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
    }

    NumberAnimation { id: grow; target: tip; property: "scale"; to: 1; duration: 100 }
    SequentialAnimation {
        id: shrink
        NumberAnimation { target: tip; property: "scale"; to: 0.1; duration: 100 }
        PropertyAction { target: tip; property: "visible"; value: false }
    }

    onWantedChanged: {
        if (wanted) {
            shrink.stop()
            visible = true
            grow.restart()
        } else if (visible) {
            grow.stop()
            shrink.restart()
        }
    }
}
