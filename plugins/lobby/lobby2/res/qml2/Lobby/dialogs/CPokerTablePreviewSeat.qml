import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// One seat of the preview: a free seat's button, or a taken seat's box with
// the player's name and money. Names are plain text.
Item {
    id: seat

    property var seatmodel: null
    property var preview: null
    property int seatindex: 0
    // Not Item's own scale, which would scale the seat a second time.
    property real scaleFactor: 1

    x: seatmodel ? seatmodel.x * scaleFactor : 0
    y: seatmodel ? seatmodel.y * scaleFactor : 0
    width: seatmodel ? seatmodel.width * scaleFactor : 0
    height: seatmodel ? seatmodel.height * scaleFactor : 0

    readonly property bool boxShown: !!seatmodel && seatmodel.box.visible

    MouseArea {
        id: area
        objectName: "seatArea"
        z: 1
        anchors.fill: parent
        hoverEnabled: true
        readonly property bool clickable: !seat.boxShown && !!seat.seatmodel && seat.seatmodel.pbseat.enabled
                                          && seat.seatmodel.pbseat.visible
        onClicked: if (clickable) seat.seatmodel.seatClicked(seat.seatindex)

        CToolTip {
            text: seat.seatmodel ? seat.seatmodel.tooltip.text : ""
        }
    }

    Image {
        objectName: "seatButton"
        anchors.fill: parent
        visible: !seat.boxShown && !!seat.seatmodel && seat.seatmodel.pbseat.visible
        fillMode: Image.Stretch
        source: !seat.preview || !seat.seatmodel ? ""
                : !seat.seatmodel.pbseat.enabled ? seat.preview.usedSeat
                : area.pressed ? seat.preview.emptyPreSeat
                : area.containsMouse ? seat.preview.emptyHovSeat : seat.preview.emptySeat
    }

    Image {
        objectName: "seatBox"
        anchors.fill: parent
        visible: seat.boxShown
        fillMode: Image.Stretch
        source: seat.preview ? seat.preview.box : ""

        Text {
            objectName: "seatName"
            width: parent.width
            height: parent.height / 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: CLobbyTheme.lobby && CLobbyTheme.lobby.sLB_PlayerNameAndMoney
                   ? CLobbyTheme.lobby.sLB_PlayerNameAndMoney.color : "#ffffff"
            font.pixelSize: Math.max(1, 10 * seat.scaleFactor)
            text: seat.seatmodel ? seat.seatmodel.playername.text : ""
        }
        Text {
            objectName: "seatMoney"
            y: parent.height / 2
            width: parent.width
            height: parent.height / 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: CLobbyTheme.lobby && CLobbyTheme.lobby.sLB_PlayerNameAndMoney
                   ? CLobbyTheme.lobby.sLB_PlayerNameAndMoney.color : "#ffffff"
            font.pixelSize: Math.max(1, 10 * seat.scaleFactor)
            text: seat.seatmodel ? seat.seatmodel.playermoney.text : ""
        }
    }
}
