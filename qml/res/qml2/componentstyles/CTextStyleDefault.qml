import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle background: CFrameStyle {}
    property variant x: null
    property variant y: null
    property variant width: null
    property variant height: null
    property color color: "#000000"
    property real opacity: 1.0
    property int fontsize: 13
    property string fontfamily: typeof Display !== "undefined" && Display ? Display.defaultFontFamily : ""
    property int weight: Font.Normal
    property int hAlign: Text.AlignHCenter
    property int vAlign: Text.AlignVCenter
    property CMargin margin: CMargin {}
    property CMargin margintext: CMargin {}
}
