import QtQuick 2.3
import "component:/componentstyles"
import "qrc:///res/qml2/componentstyles" as Base

// The centre's frames, list tables and the parts the right panels share.
QtObject {
    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#1f2a33"; margin.right: 6 }
    property CFrameStyle sF_MainInnerTableBG: CFrameStyle { color: "#f4f7f9" }
    // The lists' text a size below the tables' usual one: ten columns share
    // the width beside the right panel. Titles and cells keep a gap from
    // their neighbours'.
    property CTableStyle sTB_MainInnerTable: CTableStyle {
        header.padding.left: 3
        header.padding.right: 3
        header.normal.text.fontsize: 12
        header.hovered.text.fontsize: 12
        header.pressed.text.fontsize: 12
        row1.normal.text.fontsize: 12
        row1.selected.text.fontsize: 12
        row2.normal.text.fontsize: 12
        row2.selected.text.fontsize: 12
    }
    property CTableStyle sTB_MainExpanding: CTableStyle {}
    property Base.CTableColumnData sCD_MainInnerRinggame: Base.CTableColumnData {}
    property Base.CTableColumnData sCD_MainInnerSng: Base.CTableColumnData {}
    property Base.CTableColumnData sCD_MainInnerTrn: Base.CTableColumnData {}
    // 240 wide: the ring-game list beside it needs the room for its games.
    property CFrameStyle sF_NonresizeableBG: CFrameStyle { color: "#26333d"; width: 240 }
    property CFrameStyle sF_NonresizeableBG2: CFrameStyle { color: "#17212a" }
    property CFrameStyle sF_NonresizeableBG2Inner: CFrameStyle { color: "#1f2a33" }
    property CFrameStyle sF_TableNameBG: CFrameStyle { color: "#34434e"; height: 30 }
    property CFrameStyle sF_NonresizeableTabRow: CFrameStyle { color: "#26333d"; height: 28 }
    property CFrameStyle sF_BoxInner: CFrameStyle { color: "#1f2a33" }
    property CFrameStyle sF_BoxInnerPadding: CFrameStyle { color: "transparent"; margin.left: 4; margin.right: 4; margin.top: 4; margin.bottom: 4 }
    property CTextStyle sLB_TableName: CTextStyle { color: "#e8edf0"; fontsize: 14 }
    property CButtonStyle sPB_NonresizeableTab: CButtonStyle { height: 28 }
}
