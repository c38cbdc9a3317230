import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle bg_h: CFrameStyle {}
    property CFrameStyle bg_v: CFrameStyle {}
    property CFrameStyle area_h: CFrameStyle {}
    property CFrameStyle area_v: CFrameStyle {}
    property CFrameStyle selectedarea_h: CFrameStyle {}
    property CFrameStyle selectedarea_v: CFrameStyle {}
    property CThumbStyle thumb_min: CThumbStyle {}
    property CThumbStyle thumb_max: CThumbStyle {}
    property CChunkStyle chunk: CChunkStyle {}
    property variant x: null
    property variant y: null
    property variant z: null
    property variant width: null
    property variant height: null
    property real opacity: 1.0
    property CMargin margin: CMargin {}
    property bool orientationhorizontal: true
    property int chunkoffset: 0
    property int thumboffset: 0
    property bool showchunk: true
}
