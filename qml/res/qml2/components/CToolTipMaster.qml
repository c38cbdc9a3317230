import QtQuick 2.3
import "component:/componentstyles"

// The shown tool tip: centred above the pointer, kept inside its parent.
Item {
    id: master

    property alias text: label.text
    property alias timer: showTimer
    property bool bShown: false
    property CToolTipStyle curstyle: CToolTipStyle {}

    objectName: "toolTipMaster"
    z: 10000000
    visible: false
    scale: 0

    Timer {
        id: showTimer
        interval: 800
        onTriggered: master.bShown = true
    }

    CText {
        id: label
        objectName: "toolTipLabel"
        curstyle: master.curstyle ? master.curstyle.text : null
        bResizingEnabled: false
        onWidthChanged: master.place()
        onHeightChanged: master.place()
    }

    onXChanged: place()
    onYChanged: place()

    // The label's point is the pointer; it is moved into the parent, the
    // lower limit first.
    function place() {
        var labelX = -label.width / 2
        var labelY = -label.height
        if (parent) {
            var left = x + labelX
            var top = y + labelY
            left = Math.min(Math.max(left, 0), parent.width - label.width)
            top = Math.min(Math.max(top, 0), parent.height - label.height)
            labelX = left - x
            labelY = top - y
        }
        label.x = labelX
        label.y = labelY
    }

    states: State {
        name: "shown"
        when: master.bShown && master.text !== ""
        PropertyChanges { target: master; scale: 1; visible: true }
    }

    transitions: [
        Transition {
            to: "shown"
            SequentialAnimation {
                PropertyAction { target: master; property: "visible"; value: true }
                NumberAnimation { target: master; property: "scale"; duration: 100 }
            }
        },
        Transition {
            from: "shown"
            SequentialAnimation {
                NumberAnimation { target: master; property: "scale"; duration: 100 }
                PropertyAction { target: master; property: "visible"; value: false }
            }
        }
    ]
}
