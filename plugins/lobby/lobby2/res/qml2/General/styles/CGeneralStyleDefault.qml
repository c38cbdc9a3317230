import QtQuick 2.3
import "component:/componentstyles"

// The general frames and buttons of the second-generation pages.
QtObject {
    property CFrameStyle sF_Default: CFrameStyle { color: "#1f2a33" }
    property CFrameStyle frame: CFrameStyle { color: "#26333d"; bordercolor: "#45555f"; borderwidth: 1 }
    property CFrameStyle sF_Frame: CFrameStyle { color: "#26333d" }
    property CFrameStyle sF_Frame2: CFrameStyle { color: "#17212a" }
    property CFrameStyle sF_Frame3: CFrameStyle { color: "#34434e" }
    property CButtonStyle sPB_Button: CButtonStyle { height: 28 }
    property CButtonStyle sPB_Button2: CButtonStyle { height: 24 }
    property CButtonStyle sPB_Button3: CButtonStyle { height: 32 }
    property CButtonStyle sPB_Button4: CButtonStyle { height: 20 }
}
