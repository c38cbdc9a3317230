import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CTextStyle text: CTextStyle {}
    property CFrameStyle background: CFrameStyle {}
    property CImageStyle indicator_asc: CImageStyle {}
    property CImageStyle indicator_desc: CImageStyle {}
    property CImageStyle splitter: CImageStyle {}
}
