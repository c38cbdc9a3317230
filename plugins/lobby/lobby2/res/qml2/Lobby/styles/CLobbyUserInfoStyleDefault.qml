import QtQuick 2.3
import "component:/componentstyles"

// The top bar's user part: buttons, texts, frame and separators.
QtObject {
    // Empty once the display is gone (the program quitting).
    readonly property string pics: typeof Display !== "undefined" && Display ? Display.graphicsDir + "/Lobby/pics/" : ""
    property CButtonStyle sPB_Login: CButtonStyle { width: 110; height: 32; margin.right: 10 }
    property CButtonStyle sPB_SignUp: CButtonStyle { width: 110; height: 32; margin.right: 10 }
    property CButtonStyle sPB_Cashier: CButtonStyle { width: 100; height: 40; margin.right: 12 }
    property CButtonStyle sPB_BuddyList: CButtonStyle { width: 120; height: 24 }
    property CTextStyle sLB_Header: CTextStyle { color: "#8a9aa5"; fontsize: 13; hAlign: Text.AlignLeft; width: 120; height: 22 }
    property CTextStyle sLB_Value: CTextStyle { color: "#e8edf0"; fontsize: 14; hAlign: Text.AlignRight; width: 120; height: 22 }
    property CTextStyle sLB_Nickname: CTextStyle { color: "#e8edf0"; fontsize: 16; weight: Font.Bold; hAlign: Text.AlignLeft; width: 120; height: 26 }
    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#26333d"; height: 80 }
    property CImageStyle sI_Separator: CImageStyle { src: pics ? pics + "userinfo_separator.png" : ""; width: 2; height: 56 }
    property CImageStyle sI_HeaderSeparator: CImageStyle { src: pics ? pics + "header_separator.png" : ""; height: 4 }
}
