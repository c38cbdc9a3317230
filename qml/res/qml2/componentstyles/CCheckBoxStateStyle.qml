import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle background: CFrameStyle {}
    property CImageStyle indicator: CImageStyle {}
    property CTextStyle text: CTextStyle {}
}
