import QtQuick 2.3
import "component:/componentstyles"
import "qrc:///res/qml2/componentstyles" as Base

// The centre's frames, list tables and the parts the right panels share.
QtObject {
    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#1f2a33"; margin.right: 6 }
    property CFrameStyle sF_MainInnerTableBG: CFrameStyle { color: "#f4f7f9" }
    property CTableStyle sTB_MainInnerTable: CTableStyle {}
    property CTableStyle sTB_MainExpanding: CTableStyle {}
    property Base.CTableColumnData sCD_MainInnerRinggame: Base.CTableColumnData {}
    property Base.CTableColumnData sCD_MainInnerSng: Base.CTableColumnData {}
    property Base.CTableColumnData sCD_MainInnerTrn: Base.CTableColumnData {}
    property CFrameStyle sF_NonresizeableBG: CFrameStyle { color: "#26333d"; width: 280 }
    property CFrameStyle sF_NonresizeableBG2: CFrameStyle { color: "#17212a" }
    property CFrameStyle sF_NonresizeableBG2Inner: CFrameStyle { color: "#1f2a33" }
    property CFrameStyle sF_TableNameBG: CFrameStyle { color: "#34434e"; height: 30 }
    property CFrameStyle sF_NonresizeableTabRow: CFrameStyle { color: "#26333d"; height: 28 }
    property CFrameStyle sF_BoxInner: CFrameStyle { color: "#1f2a33" }
    property CFrameStyle sF_BoxInnerPadding: CFrameStyle { color: "transparent"; margin.left: 4; margin.right: 4; margin.top: 4; margin.bottom: 4 }
    property CTextStyle sLB_TableName: CTextStyle { color: "#e8edf0"; fontsize: 14 }
    property CButtonStyle sPB_NonresizeableTab: CButtonStyle { height: 28 }
}
