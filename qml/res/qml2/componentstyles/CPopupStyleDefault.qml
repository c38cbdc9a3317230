import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle bg: CFrameStyle {}
}
