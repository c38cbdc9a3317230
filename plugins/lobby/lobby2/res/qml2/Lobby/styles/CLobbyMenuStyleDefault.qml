import QtQuick 2.3
import "component:/componentstyles"

// The left menu's buttons, separators, frame and scroll area.
QtObject {
    // Empty once the display is gone (the program quitting).
    readonly property string pics: typeof Display !== "undefined" && Display ? Display.graphicsDir + "/Lobby/pics/" : ""
    property CButtonStyle sPB_News: CButtonStyle { width: 100; height: 44 }
    property CButtonStyle sPB_Ringgames: CButtonStyle { width: 100; height: 44 }
    property CButtonStyle sPB_Beams: CButtonStyle { width: 100; height: 44 }
    property CButtonStyle sPB_TRNs: CButtonStyle { width: 100; height: 44 }
    property CButtonStyle sPB_SNGs: CButtonStyle { width: 100; height: 44 }
    property CButtonStyle sPB_QuickSeating: CButtonStyle { width: 100; height: 44 }
    property CButtonStyle sPB_Others: CButtonStyle { width: 100; height: 44 }
    property CButtonStyle sPB_Options: CButtonStyle { width: 100; height: 44 }
    property CImageStyle sI_Separator: CImageStyle { src: pics ? pics + "menu_separator.png" : ""; width: 100; height: 2 }
    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#17212a"; width: 100 }
    property CScrollAreaStyle sSA_Menu: CScrollAreaStyle {}
}
