import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

// Classic: a thin grey line, the chosen range in blue, round blue thumbs.
CRangeSliderStyleDefault {
    bg_h.height: 4
    area_h.color: "#c4c4be"
    area_h.borderradius: 2
    selectedarea_h.color: "#2f6fb3"
    thumb_min.thumb_h.width: 14
    thumb_min.thumb_h.height: 14
    thumb_min.thumb_h.color: "#2f6fb3"
    thumb_min.thumb_h.borderradius: 7
    thumb_min.thumb_h.bordercolor: "#ffffff"
    thumb_min.thumb_h.borderwidth: 2
    thumb_min.textonotherside: true
    thumb_max.thumb_h.width: 14
    thumb_max.thumb_h.height: 14
    thumb_max.thumb_h.color: "#2f6fb3"
    thumb_max.thumb_h.borderradius: 7
    thumb_max.thumb_h.bordercolor: "#ffffff"
    thumb_max.thumb_h.borderwidth: 2
    thumb_max.textonotherside: true
    chunk.chunk_h.width: 2
    chunk.chunk_h.height: 8
    chunk.chunk_h.color: "#8c8c84"
    chunk.textonotherside: false
    chunk.offset: 4
    chunk.text.color: "#5c5c55"
    chunk.text_active.color: "#2f6fb3"
    thumb_min.text.color: "#2f6fb3"
    thumb_max.text.color: "#2f6fb3"
    thumb_min.offset: 0
}
