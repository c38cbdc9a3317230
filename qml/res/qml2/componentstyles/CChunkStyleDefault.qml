import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle chunk_h: CFrameStyle {}
    property CFrameStyle chunk_v: CFrameStyle {}
    property CTextStyle text: CTextStyle {}
    property CTextStyle text_active: CTextStyle {}
    property int offset: 0
    property bool textonotherside: true
}
