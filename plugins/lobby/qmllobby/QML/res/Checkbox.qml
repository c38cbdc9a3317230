import QtQuick 2.5

// A check box whose text shrinks until picture, gap and text fit maxwidth.
Rectangle {
    id: box

    property alias text: caption.text
    property alias textcolor: caption.color
    property bool checked: false
    property bool hovered: false
    property bool disabled: false
    property int maxwidth: 100
    property int fontsize: 12

    // Item's own stateChanged() is taken: the box names its change so.
    signal checkStateChanged(bool checked)

    color: "transparent"

    function fitText() {
        caption.font.pixelSize = Math.max(1, fontsize)
        while (caption.font.pixelSize > 1 && picture.width + 5 + caption.contentWidth > maxwidth)
            caption.font.pixelSize = caption.font.pixelSize - 1
        box.height = Math.max(picture.height, caption.contentHeight)
        box.width = picture.width + caption.contentWidth + 5
    }

    Image {
        id: picture
        objectName: "checkboxPicture"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        source: {
            var folder = Display.graphicsDir + "/checkbox/"
            if (box.checked && !box.hovered)
                return folder + "checked.png"
            if (box.checked)
                return folder + "checked_hover.png"
            if (box.hovered)
                return folder + "unchecked_hover.png"
            if (box.disabled)
                return folder + "unchecked_disabled.png"
            return folder + "unchecked.png"
        }
        onStatusChanged: if (status === Image.Ready) box.fitText()
    }

    Text {
        id: caption
        objectName: "checkboxText"
        text: "Checkbox"
        color: "white"
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        anchors.left: picture.right
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        onTextChanged: box.fitText()
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: box.hovered = true
        onExited: box.hovered = false
        // Also while disabled: the page decides what a click on it means.
        onClicked: {
            box.checked = !box.checked
            box.checkStateChanged(box.checked)
        }
    }

    onFontsizeChanged: fitText()
    onMaxwidthChanged: fitText()
    Component.onCompleted: fitText()
}
