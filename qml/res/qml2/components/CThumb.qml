import QtQuick 2.3
import CppModels 1.0
import "component:/componentstyles"

// A draggable end of a range slider; reports its coordinate along the line
// while it moves and once more when it is let go.
Item {
    id: thumb

    property CThumbStyle curstyle: CThumbStyle {}
    property CModelValueItem mydatamodel: null
    property alias text: label.text
    property alias handle: handleFrame
    property bool orientationhorizontal: true
    property Item line: null
    property int vAlign: curstyle ? curstyle.vAlign : Qt.AlignVCenter
    property int hAlign: curstyle ? curstyle.hAlign : Qt.AlignHCenter
    property int offset: curstyle ? curstyle.offset : 0
    property bool textonotherside: curstyle ? curstyle.textonotherside : false

    signal signal_PosChanged(int pos, bool moving)

    z: line ? line.z + 2 : 2
    width: 0
    height: 0

    Binding { target: thumb; property: "y"; when: thumb.orientationhorizontal && thumb.line !== null
              value: thumb.line ? thumb.line.y + thumb.line.height / 2 + thumb.offset : 0 }
    Binding { target: thumb; property: "x"; when: !thumb.orientationhorizontal && thumb.line !== null
              value: thumb.line ? thumb.line.x + thumb.line.width / 2 + thumb.offset : 0 }

    CFrame {
        id: handleFrame
        objectName: "thumbHandle"
        opacity: thumb.enabled ? 1 : 0.3
        background: thumb.curstyle ? (thumb.orientationhorizontal ? thumb.curstyle.thumb_h : thumb.curstyle.thumb_v) : null
        width: background && background.width ? background.width : 12
        height: background && background.height ? background.height : 12
        x: thumb.orientationhorizontal
           ? (thumb.hAlign === Qt.AlignLeft ? -width - 1 : (thumb.hAlign === Qt.AlignRight ? 0 : -width / 2))
           : -width / 2
        y: thumb.orientationhorizontal
           ? -height / 2
           : (thumb.vAlign === Qt.AlignBottom ? 0 : (thumb.vAlign === Qt.AlignTop ? -height - 1 : -height / 2))

        MouseArea {
            id: dragArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            drag.target: thumb
            drag.axis: thumb.orientationhorizontal ? Drag.XAxis : Drag.YAxis
            drag.minimumX: 0
            drag.maximumX: thumb.line ? thumb.line.width : 0
            drag.minimumY: 0
            drag.maximumY: thumb.line ? thumb.line.height : 0
            onReleased: thumb.signal_PosChanged(thumb.orientationhorizontal ? thumb.x : thumb.y, false)
        }
    }

    onXChanged: if (dragArea.drag.active && orientationhorizontal) signal_PosChanged(x, true)
    onYChanged: if (dragArea.drag.active && !orientationhorizontal) signal_PosChanged(y, true)

    CText {
        id: label
        objectName: "thumbLabel"
        opacity: thumb.enabled ? 1 : 0
        curstyle: thumb.curstyle ? thumb.curstyle.text : null
        x: thumb.orientationhorizontal ? -width / 2
           : (thumb.textonotherside ? handleFrame.x - width : handleFrame.x + handleFrame.width)
        y: thumb.orientationhorizontal
           ? (thumb.textonotherside ? handleFrame.y - height : handleFrame.y + handleFrame.height)
           : -height / 2
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: setMyDataModel()

    Connections {
        target: thumb.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { thumb.visible = thumb.mydatamodel.visible }
        function onSignal_propEnableChanged() { thumb.enabled = thumb.mydatamodel.enabled }
    }
}
