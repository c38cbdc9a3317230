import QtQuick 2.5
import "qrc:/QML/res"

// A bar button with a pop-up above it that grows in on a click and closes
// a second after the pointer has left both.
Item {
    id: popupButton

    property string textKey: ""
    property string textArea: "CORE"
    property string imageBase: ""
    property int popupWidth: 177
    property int popupHeight: 190
    property string popupBackground: ""
    property bool open: false
    property string textcolor: "#ffffff"
    property int textsize: 16
    default property alias content: popupContent.data
    readonly property bool pointerInside: buttonMouse.containsMouse || popupMouse.containsMouse

    width: 108
    height: 52

    Button {
        id: button
        anchors.fill: parent
        bgImage: popupButton.imageBase + (popupButton.open ? "_open.png" : ".png")
        bgImageHovered: popupButton.imageBase + "_hovered.png"
        textcolor: popupButton.textcolor
        textsize: popupButton.textsize
        onButtonClicked: popupButton.open = !popupButton.open
    }
    MouseArea {
        id: buttonMouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    Item {
        id: popup
        objectName: "popup"
        width: popupButton.popupWidth
        height: popupButton.popupHeight
        y: -height
        visible: scale > 0.1
        scale: popupButton.open ? 1 : 0.1
        transformOrigin: Item.Bottom
        Behavior on scale { NumberAnimation { duration: 200 } }
        z: 50

        Image {
            anchors.fill: parent
            source: popupButton.popupBackground
            visible: popupButton.popupBackground !== ""
        }
        MouseArea {
            id: popupMouse
            anchors.fill: parent
            hoverEnabled: true
        }
        Item {
            id: popupContent
            anchors.fill: parent
        }
    }

    Timer {
        id: closeTimer
        interval: 1000
        onTriggered: popupButton.open = false
    }
    onPointerInsideChanged: {
        if (pointerInside)
            closeTimer.stop()
        else if (open)
            closeTimer.restart()
    }

    function translate() { button.text = TranslationModel.getTranslation(textKey, textArea) }
    onTextKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { popupButton.translate() }
    }
}
