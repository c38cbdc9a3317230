import QtQuick 2.3
import "qrc:///res/qml2/components"

// The table picture of the preview: the sub-theme and the logo over a
// 320 x 240 area, scaled to fit and centred, and one item per seat.
Item {
    id: preview
    objectName: "pokerTablePreview"

    property var previewmodel: null
    readonly property real scaleFactor: Math.min(width / 320, height / 240)

    Item {
        id: area
        objectName: "previewArea"
        width: 320 * preview.scaleFactor
        height: 240 * preview.scaleFactor
        anchors.centerIn: parent
        clip: true

        Image {
            anchors.fill: parent
            fillMode: Image.Stretch
            source: preview.previewmodel ? preview.previewmodel.subtheme.src : ""
        }
        Image {
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            source: preview.previewmodel ? preview.previewmodel.logo.src : ""
        }
        Repeater {
            model: preview.previewmodel ? preview.previewmodel.seatlist.model : []
            CPokerTablePreviewSeat {
                objectName: "seat" + index
                seatmodel: modelData
                preview: preview.previewmodel
                seatindex: index
                scale: preview.scaleFactor
            }
        }
    }
}
