import QtQuick 2.5

// One digit box: the spinner's background with a one-pixel border and the
// spinning digits on it.
BorderImage {
    id: box

    property alias digit: spinner.digit
    property alias fontsize: spinner.fontsize
    property alias fontcolor: spinner.fontcolor
    property alias fontweight: spinner.fontweight

    border { left: 1; top: 1; right: 1; bottom: 1 }

    Spinner {
        id: spinner
        objectName: "spinner"
        anchors.fill: parent
        anchors.margins: 1
    }
}
