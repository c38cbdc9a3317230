import QtQuick 2.3
import "component:/componentstyles"

// A step mark of a range slider with its label; the label of an active
// end's step is drawn in the active style, bold.
Item {
    id: chunk

    property CChunkStyle curstyle: CChunkStyle {}
    property bool orientationhorizontal: true
    property Item line: null
    property int chunkindex: 0
    property alias text: label.text
    property int offset: curstyle ? curstyle.offset : 0
    property bool textonotherside: curstyle ? curstyle.textonotherside : true
    property bool active: false

    objectName: "chunk"
    z: line ? line.z + 1 : 1
    width: 0
    height: 0

    Binding { target: chunk; property: "y"; when: chunk.orientationhorizontal && chunk.line !== null
              value: chunk.line ? chunk.line.y + chunk.line.height / 2 + chunk.offset : 0 }
    Binding { target: chunk; property: "x"; when: !chunk.orientationhorizontal && chunk.line !== null
              value: chunk.line ? chunk.line.x + chunk.line.width / 2 + chunk.offset : 0 }

    CFrame {
        id: handleFrame
        background: chunk.curstyle ? (chunk.orientationhorizontal ? chunk.curstyle.chunk_h : chunk.curstyle.chunk_v) : null
        width: background && background.width ? background.width : 2
        height: background && background.height ? background.height : 6
        x: -width / 2
        y: -height / 2
    }

    CText {
        id: label
        objectName: "chunkLabel"
        curstyle: chunk.curstyle ? (chunk.active ? chunk.curstyle.text_active : chunk.curstyle.text) : null
        font.bold: chunk.active
        x: chunk.orientationhorizontal ? -width / 2
           : (chunk.textonotherside ? handleFrame.x - width : handleFrame.x + handleFrame.width)
        y: chunk.orientationhorizontal
           ? (chunk.textonotherside ? handleFrame.y - height : handleFrame.y + handleFrame.height)
           : -height / 2
    }
}
