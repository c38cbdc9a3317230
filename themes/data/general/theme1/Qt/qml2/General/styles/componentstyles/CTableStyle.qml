import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

// Classic: a grey header, white and pale rows, the selected row blue.
CTableStyleDefault {
    bgcolor: "#ffffff"
    scrollarea.frame.bordercolor: "#8c8c84"
    scrollarea.frame.borderwidth: 1
    scrollarea.frame.margin.left: 1
    scrollarea.frame.margin.right: 1
    scrollarea.frame.margin.top: 1
    scrollarea.frame.margin.bottom: 1
    scrollarea.showcontrols: false
    scrollarea.size: 12
    scrollarea.bg_v.color: "#ececea"
    scrollarea.vertical.normal.handle.color: "#b4b4ae"
    scrollarea.vertical.hovered.handle.color: "#9a9a94"
    scrollarea.vertical.pressed.handle.color: "#7a7a72"
    scrollarea.bg_h.color: "#ececea"
    scrollarea.horizontal.normal.handle.color: "#b4b4ae"
    scrollarea.horizontal.hovered.handle.color: "#9a9a94"
    scrollarea.horizontal.pressed.handle.color: "#7a7a72"
    scrollareaheader.color: "#dcdcd5"
    header.normal.background.color: "#dcdcd5"
    header.normal.background.bordercolor: "#b4b4ae"
    header.normal.background.borderwidth: 1
    header.normal.text.weight: Font.Bold
    header.hovered.background.color: "#e8e8e2"
    header.hovered.background.bordercolor: "#b4b4ae"
    header.hovered.background.borderwidth: 1
    header.hovered.text.weight: Font.Bold
    header.pressed.background.color: "#c8c8c0"
    header.pressed.background.bordercolor: "#b4b4ae"
    header.pressed.background.borderwidth: 1
    header.pressed.text.weight: Font.Bold
    // The sorted column's arrow points up over the smallest value first, as
    // the widget lists' does.
    header.normal.indicator_asc.src: "style:/0/General/pics/sort_asc.svg"
    header.normal.indicator_asc.margin.right: 4
    header.normal.indicator_desc.src: "style:/0/General/pics/sort_desc.svg"
    header.normal.indicator_desc.margin.right: 4
    header.hovered.indicator_asc.src: "style:/0/General/pics/sort_asc.svg"
    header.hovered.indicator_asc.margin.right: 4
    header.hovered.indicator_desc.src: "style:/0/General/pics/sort_desc.svg"
    header.hovered.indicator_desc.margin.right: 4
    header.pressed.indicator_asc.src: "style:/0/General/pics/sort_asc.svg"
    header.pressed.indicator_asc.margin.right: 4
    header.pressed.indicator_desc.src: "style:/0/General/pics/sort_desc.svg"
    header.pressed.indicator_desc.margin.right: 4
    row1.normal.row.color: "#ffffff"
    row1.selected.row.color: "#2f6fb3"
    row1.selected.text.color: "#ffffff"
    row2.normal.row.color: "#f2f2ee"
    row2.selected.row.color: "#2f6fb3"
    row2.selected.text.color: "#ffffff"
}
