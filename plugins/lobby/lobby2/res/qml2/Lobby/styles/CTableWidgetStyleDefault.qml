import QtQuick 2.3
import "component:/componentstyles"

// The ring-game panel's styles: the waiting table and the three buttons.
QtObject {
    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#26333d" }
    property CTableStyle sTB_PokerTablePreview: CTableStyle {}
    property CButtonStyle sPB_JoinLeave: CButtonStyle { height: 30 }
    property CButtonStyle sPB_SeatMe: CButtonStyle { height: 30 }
    property CButtonStyle sPB_OpenTable: CButtonStyle { height: 30 }
}
