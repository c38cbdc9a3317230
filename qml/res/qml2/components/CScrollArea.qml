import QtQuick 2.3
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.1
import "component:/componentstyles"

// A themed scroll view.
ScrollView {
    id: area

    property CScrollAreaStyle mystyle: CScrollAreaStyle {}
    property alias scrollstyle: area.mystyle

    function entryOf(group, control) {
        if (!group)
            return null
        return !control.enabled ? group.disabled : (control.pressed ? group.pressed : (control.hovered ? group.hovered : group.normal))
    }

    style: ScrollViewStyle {
        padding.left: area.mystyle ? area.mystyle.frame.margin.left : 0
        padding.right: area.mystyle ? area.mystyle.frame.margin.right : 0
        padding.top: area.mystyle ? area.mystyle.frame.margin.top : 0
        padding.bottom: area.mystyle ? area.mystyle.frame.margin.bottom : 0
        handle: CFrame {
            implicitWidth: area.mystyle ? area.mystyle.size : 19
            implicitHeight: area.mystyle ? area.mystyle.size : 19
            background: { var g = area.mystyle ? (styleData.horizontal ? area.mystyle.horizontal : area.mystyle.vertical) : null
                          var e = area.entryOf(g, { enabled: area.enabled, pressed: styleData.pressed, hovered: styleData.hovered })
                          return e ? e.handle : null }
        }
        incrementControl: CFrame {
            implicitWidth: area.mystyle ? area.mystyle.size : 19
            implicitHeight: area.mystyle ? area.mystyle.size : 19
            background: { var g = area.mystyle ? (styleData.horizontal ? area.mystyle.horizontal : area.mystyle.vertical) : null
                          var e = area.entryOf(g, { enabled: area.enabled, pressed: styleData.pressed, hovered: styleData.hovered })
                          return e ? e.increment : null }
        }
        decrementControl: CFrame {
            implicitWidth: area.mystyle ? area.mystyle.size : 19
            implicitHeight: area.mystyle ? area.mystyle.size : 19
            background: { var g = area.mystyle ? (styleData.horizontal ? area.mystyle.horizontal : area.mystyle.vertical) : null
                          var e = area.entryOf(g, { enabled: area.enabled, pressed: styleData.pressed, hovered: styleData.hovered })
                          return e ? e.decrement : null }
        }
        scrollBarBackground: CFrame {
            implicitWidth: area.mystyle ? area.mystyle.size : 19
            implicitHeight: area.mystyle ? area.mystyle.size : 19
            background: area.mystyle ? (styleData.horizontal ? area.mystyle.bg_h : area.mystyle.bg_v) : null
        }
        corner: CFrame { background: area.mystyle ? area.mystyle.corner : null }
        frame: CFrame {
            visible: area.frameVisible
            background: area.mystyle ? area.mystyle.frame : null
        }
    }
}
