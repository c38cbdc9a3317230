import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle groove: CFrameStyle {}
    property CFrameStyle handle: CFrameStyle {}
    property CTextStyle leftText: CTextStyle {}
    property CTextStyle rightText: CTextStyle {}
}
