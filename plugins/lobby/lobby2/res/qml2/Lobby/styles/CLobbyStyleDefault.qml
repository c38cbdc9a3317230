import QtQuick 2.3
import "component:/componentstyles"

// The lobby's logo, bottom area, bad beat jackpot and information bar.
QtObject {
    // Empty once the display is gone (the program quitting).
    readonly property string pics: typeof Display !== "undefined" && Display ? Display.graphicsDir + "/Lobby/pics/" : ""
    property CImageStyle sI_Logo: CImageStyle { width: 290; height: 70; hAlign: Qt.AlignLeft; vAlign: Qt.AlignVCenter }
    property CFrameStyle sF_BadBeatJackpotBG: CFrameStyle { color: "#17212a" }
    property CImageStyle sI_BadBeatJackpotLogo: CImageStyle { src: pics ? pics + "bbj_logo.png" : ""; width: 200; height: 36 }
    property CTextStyle sLB_BadBeatJackpotValue: CTextStyle { color: "#f5b400"; fontsize: 20; weight: Font.Bold }
    property CFrameStyle sF_BadBeatJackpotDigit: CFrameStyle { color: "#0b1116"; bordercolor: "#45555f"; borderwidth: 1; borderradius: 3; width: 20; height: 30 }
    property CFrameStyle sF_BadBeatJackpotSeparator: CFrameStyle { color: "transparent"; width: 10; height: 30 }
    property CFrameStyle sF_InfoBG: CFrameStyle { color: "#26333d"; height: 30 }
    property CTextStyle sLB_InfoPlayers: CTextStyle { color: "#e8edf0"; fontsize: 13; hAlign: Text.AlignLeft }
    property CImageStyle sI_InfoPlayers: CImageStyle { src: pics ? pics + "info_players.png" : ""; width: 18; height: 18 }
    property CTextStyle sLB_InfoTrns: CTextStyle { color: "#e8edf0"; fontsize: 13; hAlign: Text.AlignLeft }
    property CImageStyle sI_InfoTrns: CImageStyle { src: pics ? pics + "info_trns.png" : ""; width: 18; height: 18 }
    property CTextStyle sLB_InfoTables: CTextStyle { color: "#e8edf0"; fontsize: 13; hAlign: Text.AlignLeft }
    property CImageStyle sI_InfoTables: CImageStyle { src: pics ? pics + "info_tables.png" : ""; width: 18; height: 18 }
    property CImageStyle sI_InfoSeparator: CImageStyle { src: pics ? pics + "info_separator.png" : ""; width: 2; height: 22 }
    property CTextStyle sLB_PlayerNameAndMoney: CTextStyle { color: "#e8edf0"; fontsize: 13 }
    property CFrameStyle sF_BottomDLG: CFrameStyle { color: "#1f2a33"; height: 150 }
    property CFrameStyle sF_BottomRightDlgBG: CFrameStyle { color: "#17212a"; width: 330 }
    property CFrameStyle sF_WebviewBG: CFrameStyle { color: "#0b1116" }
}
