import QtQuick 2.3
import "qrc:///res/qml2/components"

// One third of the information bar: an icon and a count of the room.
Item {
    id: third

    property string name: ""
    property var icon: null
    property var textStyle: null
    property int count: 0
    // No figure until the room's first has come.
    property bool known: !!Display.CasinoInfo && Display.CasinoInfo.countsKnown

    Row {
        anchors.centerIn: parent
        spacing: 6
        CImage {
            anchors.verticalCenter: parent.verticalCenter
            curstyle: third.icon
        }
        CText {
            objectName: "count_" + third.name
            anchors.verticalCenter: parent.verticalCenter
            curstyle: third.textStyle
            text: third.known ? String(third.count) : ""
        }
    }
}
