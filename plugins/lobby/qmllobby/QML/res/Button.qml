import QtQuick 2.5

// A push button drawn from theme pictures, its text shrunk until it fits.
Rectangle {
    id: button

    property alias text: label.text
    property alias font: label.font
    property string textcolor: "black"
    property string textcolorDisabled: textcolor
    property string textcolorHovered: textcolor
    property int textsize: 12
    property int textsizeDisabled: textsize
    property int textsizeHovered: textsize
    property int borderwidth: 0
    property string bgImage: ""
    property string bgImageHovered: ""
    property string bgImagePushed: ""
    property string bgImageDisabled: ""
    property bool disabled: false
    property alias buttonText: label
    // The size the text starts from in the current state.
    property int baseTextSize: textsize

    signal buttonClicked()

    color: "transparent"

    function fitText() {
        label.font.pixelSize = Math.max(1, baseTextSize)
        while (label.font.pixelSize > 1 && (label.contentWidth > button.width || label.contentHeight > button.height))
            label.font.pixelSize = label.font.pixelSize - 1
    }

    BorderImage {
        id: background
        anchors.fill: parent
        border { left: button.borderwidth; top: button.borderwidth; right: button.borderwidth; bottom: button.borderwidth }
        source: button.bgImage
    }

    Text {
        id: label
        objectName: "buttonText"
        anchors.centerIn: parent
        color: button.textcolor
        renderType: Text.NativeRendering
        textFormat: Text.PlainText
        onTextChanged: button.fitText()
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            if (!button.disabled)
                button.buttonClicked()
        }
    }

    states: [
        State {
            name: "pushed"
            when: mouse.pressed && button.bgImagePushed !== "" && !button.disabled
            PropertyChanges { target: background; source: button.bgImagePushed }
        },
        State {
            name: "disabled"
            when: button.disabled
            PropertyChanges { target: background; source: button.bgImageDisabled }
            PropertyChanges { target: label; color: button.textcolorDisabled }
            PropertyChanges { target: button; baseTextSize: button.textsizeDisabled }
        },
        State {
            name: "hovered"
            when: mouse.containsMouse && button.bgImageHovered !== ""
            PropertyChanges { target: background; source: button.bgImageHovered }
            PropertyChanges { target: label; color: button.textcolorHovered }
            PropertyChanges { target: button; baseTextSize: button.textsizeHovered }
        }
    ]

    onBaseTextSizeChanged: fitText()
    Component.onCompleted: fitText()
}
