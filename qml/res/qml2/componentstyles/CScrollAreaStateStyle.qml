import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle increment: CFrameStyle {}
    property CFrameStyle decrement: CFrameStyle {}
    property CFrameStyle handle: CFrameStyle {}
}
