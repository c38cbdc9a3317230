import QtQuick 2.5

// A line of text that shrinks until it fits the label. Texts from the server
// stand here as plain text.
Rectangle {
    id: labelItem

    property alias text: content.text
    property int textsize: 12
    property string textcolor: "white"
    property int hAlign: Text.AlignLeft
    property int vAlign: Text.AlignVCenter
    property alias font: content.font
    property alias textItem: content

    signal textClicked()

    color: "transparent"

    function fitText() {
        if (width <= 0 || height <= 0)
            return
        content.font.pixelSize = Math.max(1, textsize)
        while (content.font.pixelSize > 1 && (content.contentWidth > width || content.contentHeight > height))
            content.font.pixelSize = content.font.pixelSize - 1
    }

    Text {
        id: content
        objectName: "labelText"
        color: labelItem.textcolor
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        anchors.left: labelItem.hAlign === Text.AlignLeft ? parent.left : undefined
        anchors.right: labelItem.hAlign === Text.AlignRight ? parent.right : undefined
        anchors.horizontalCenter: labelItem.hAlign === Text.AlignHCenter ? parent.horizontalCenter : undefined
        anchors.top: labelItem.vAlign === Text.AlignTop ? parent.top : undefined
        anchors.bottom: labelItem.vAlign === Text.AlignBottom ? parent.bottom : undefined
        anchors.verticalCenter: labelItem.vAlign === Text.AlignVCenter ? parent.verticalCenter : undefined
        onTextChanged: labelItem.fitText()

        MouseArea {
            anchors.fill: parent
            onClicked: labelItem.textClicked()
        }
    }

    onTextsizeChanged: fitText()
    onWidthChanged: fitText()
    onHeightChanged: fitText()
    Component.onCompleted: fitText()
}
