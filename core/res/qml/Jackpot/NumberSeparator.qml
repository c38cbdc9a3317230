import QtQuick 2.5

// A box with one character centred: the comma, a separator or a letter of
// the currency.
BorderImage {
    id: box

    property alias character: label.text
    property alias fontsize: label.font.pixelSize
    property alias fontcolor: label.color
    property alias fontweight: label.font.weight

    border { left: 1; top: 1; right: 1; bottom: 1 }

    Text {
        id: label
        objectName: "separatorText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
    }
}
