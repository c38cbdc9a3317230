import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property int size: 19
    property bool showcontrols: true
    property CFrameStyle bg_h: CFrameStyle {}
    property CFrameStyle bg_v: CFrameStyle {}
    property CFrameStyle frame: CFrameStyle {}
    property CFrameStyle corner: CFrameStyle {}
    property CScrollAreaStateGroupStyle vertical: CScrollAreaStateGroupStyle {}
    property CScrollAreaStateGroupStyle horizontal: CScrollAreaStateGroupStyle {}
}
