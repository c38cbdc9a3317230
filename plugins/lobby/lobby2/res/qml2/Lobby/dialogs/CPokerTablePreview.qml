import QtQuick 2.3
import "qrc:///res/qml2/components"

// The table picture of the preview: the sub-theme and the logo over a
// 320 x 240 area, scaled to fit and centred, and one item per seat.
Item {
    id: tablePreview
    objectName: "pokerTablePreview"

    property var previewmodel: null
    readonly property real scaleFactor: Math.min(width / 320, height / 240)

    Item {
        id: area
        objectName: "previewArea"
        width: 320 * tablePreview.scaleFactor
        height: 240 * tablePreview.scaleFactor
        anchors.centerIn: parent
        clip: true

        Image {
            anchors.fill: parent
            fillMode: Image.Stretch
            source: tablePreview.previewmodel ? tablePreview.previewmodel.subtheme.src : ""
        }
        // A logo drawn for the whole preview fills it; a brand's mark stands
        // at its own size in the middle of the table, scaled with it.
        Image {
            objectName: "previewLogo"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, 320) * tablePreview.scaleFactor
            height: Math.min(implicitHeight, 240) * tablePreview.scaleFactor
            fillMode: Image.PreserveAspectFit
            source: tablePreview.previewmodel ? tablePreview.previewmodel.logo.src : ""
        }
        Repeater {
            model: tablePreview.previewmodel ? tablePreview.previewmodel.seatlist.model : []
            CPokerTablePreviewSeat {
                objectName: "seat" + index
                seatmodel: modelData
                // The seat's own properties hide this page's names: the
                // page is named by an id no seat property has.
                preview: tablePreview.previewmodel
                seatindex: index
                scaleFactor: tablePreview.scaleFactor
            }
        }
    }
}
