import QtQuick 2.5

// The digits 0 to 9 in a column that scrolls to centre the current one, so
// a changed value spins.
Item {
    id: spinner

    property int digit: 0
    property int fontsize: 15
    property color fontcolor: "white"
    property int fontweight: Font.Bold

    clip: true

    Column {
        id: strip
        width: spinner.width
        y: -spinner.digit * spinner.height
        Behavior on y { NumberAnimation { duration: 400; easing.type: Easing.OutQuad } }

        Repeater {
            model: 10
            Text {
                width: strip.width
                height: spinner.height
                text: index
                color: spinner.fontcolor
                font.pixelSize: spinner.fontsize
                font.weight: spinner.fontweight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
            }
        }
    }
}
