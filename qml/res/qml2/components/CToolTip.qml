import QtQuick 2.3
import "CToolTip.js" as ToolTip

// An area that shows its text as the page's tool tip while hovered.
Item {
    id: area

    property string text: ""
    property bool hovered: false

    anchors.fill: parent

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: {
            area.hovered = true
            ToolTip.setText(area.text)
            ToolTip.setPos(area, mouseX, mouseY)
            ToolTip.start()
        }
        onExited: {
            ToolTip.stop()
            area.hovered = false
        }
        onPositionChanged: ToolTip.setPos(area, mouse.x, mouse.y)
    }

    onTextChanged: if (hovered) ToolTip.setText(text)
}
