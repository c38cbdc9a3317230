import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle thumb_h: CFrameStyle {}
    property CFrameStyle thumb_v: CFrameStyle {}
    property CTextStyle text: CTextStyle {}
    property int offset: 0
    property bool textonotherside: false
    property int vAlign: Qt.AlignVCenter
    property int hAlign: Qt.AlignHCenter
}
