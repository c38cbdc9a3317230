import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle row: CFrameStyle {}
    property CTextStyle text: CTextStyle {}
}
