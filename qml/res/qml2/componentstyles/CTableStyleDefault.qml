import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property color bgcolor: "transparent"
    property CMargin margin: CMargin {}
    property CScrollAreaStyle scrollarea: CScrollAreaStyle {}
    property CFrameStyle scrollareaheader: CFrameStyle {}
    property CTableHeaderGroupStyle header: CTableHeaderGroupStyle {}
    property CTableRowGroupStyle row1: CTableRowGroupStyle {}
    property CTableRowGroupStyle row2: CTableRowGroupStyle {}
}
