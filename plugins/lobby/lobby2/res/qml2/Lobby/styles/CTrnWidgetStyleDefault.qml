import QtQuick 2.3
import "component:/componentstyles"

// The tournament panel's own boxes, texts and buttons; the frames and tabs
// it shares with the other right panels come from the content style. A box
// is as high as its frame style says; pictures from the theme's qml2 folder.
QtObject {
    readonly property string pics: typeof Display !== "undefined" && Display ? Display.graphicsDir + "/Lobby/pics/trnwidget/" : ""

    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#26333d" }

    property CFrameStyle sF_TournCanceled: CFrameStyle {
        height: 40; color: "#3a2326"
        image: CImageStyle { src: (pics ? pics + "canceled.png" : ""); width: 20; height: 20; hAlign: Qt.AlignLeft; vAlign: Qt.AlignVCenter; margin.left: 8 }
    }
    property CFrameStyle sF_TournOver: CFrameStyle { height: 34; color: "#1f2a33" }
    property CFrameStyle sF_Winner: CFrameStyle {
        height: 96; color: "#1f2a33"
        image: CImageStyle { src: (pics ? pics + "winner.png" : ""); width: 26; height: 26; hAlign: Qt.AlignRight; vAlign: Qt.AlignTop; margin.right: 8; margin.top: 6 }
    }
    property CFrameStyle sF_CountDowns: CFrameStyle { height: 50; color: "#1f2a33" }
    property CFrameStyle sF_StacksOuter: CFrameStyle { height: 54; color: "#1f2a33" }
    property CFrameStyle sF_BlindLevelsOuter: CFrameStyle { height: 90; color: "#1f2a33" }
    property CFrameStyle sF_TrnInfo: CFrameStyle { height: 58; color: "#1f2a33" }
    property CFrameStyle sF_TrnName: CFrameStyle { height: 50; color: "#1f2a33" }
    property CFrameStyle sF_Register: CFrameStyle { height: 44; color: "#1f2a33" }
    property CFrameStyle sF_TrnInfoTable: CFrameStyle { color: "#17212a" }
    property CFrameStyle sF_TrnInfoRowBG1: CFrameStyle { height: 22; color: "#26333d" }
    property CFrameStyle sF_TrnInfoRowBG2: CFrameStyle { height: 22; color: "#1f2a33" }
    property CFrameStyle sF_OpenTrnLobby: CFrameStyle { height: 40; color: "#26333d" }

    property CTextStyle sLB_Loading: CTextStyle { color: "#e8edf0"; fontsize: 14; height: 30 }
    property CTextStyle sLB_TrnStartsHeader: CTextStyle { color: "#8a9aa5"; fontsize: 12; hAlign: Text.AlignLeft; margin.left: 8 }
    property CTextStyle sLB_TrnStartsValue: CTextStyle { color: "#e8edf0"; fontsize: 13; weight: Font.Bold; hAlign: Text.AlignLeft; margin.left: 6 }
    property CTextStyle sLB_TournCanceled: CTextStyle { color: "#ff8a7a"; fontsize: 14; weight: Font.Bold }
    property CTextStyle sLB_TournOver: CTextStyle { color: "#e8edf0"; fontsize: 14; weight: Font.Bold }
    property CTextStyle sLB_WinnerHeader: CTextStyle { color: "#8a9aa5"; fontsize: 12 }
    property CTextStyle sLB_WinnerValue: CTextStyle { color: "#f0c060"; fontsize: 15; weight: Font.Bold }
    property CTextStyle sLB_WinnerTotalTimeHeader: CTextStyle { color: "#8a9aa5"; fontsize: 11 }
    property CTextStyle sLB_WinnerTotalTimeValue: CTextStyle { color: "#e8edf0"; fontsize: 12 }
    property CTextStyle sLB_WinnerMaxPlayers: CTextStyle { color: "#8a9aa5"; fontsize: 11 }
    property CTextStyle sLB_WinnerRegPlayers: CTextStyle { color: "#e8edf0"; fontsize: 12 }
    property CTextStyle sLB_TrnCountdownHeader: CTextStyle { color: "#8a9aa5"; fontsize: 11; vAlign: Text.AlignBottom }
    property CTextStyle sLB_TrnCountdownValue: CTextStyle { color: "#e8edf0"; fontsize: 13; weight: Font.Bold }
    property CTextStyle sLB_StacksHeader: CTextStyle { color: "#e8edf0"; fontsize: 12; weight: Font.Bold; hAlign: Text.AlignLeft }
    property CTextStyle sLB_TrnStackHeader: CTextStyle { color: "#8a9aa5"; fontsize: 11 }
    property CTextStyle sLB_TrnStackValue: CTextStyle { color: "#e8edf0"; fontsize: 12 }
    property CTextStyle sLB_BlindLevelsHeader: CTextStyle { color: "#e8edf0"; fontsize: 12; weight: Font.Bold; hAlign: Text.AlignLeft }
    property CTextStyle sLB_TrnBlindHeader: CTextStyle { color: "#8a9aa5"; fontsize: 11; hAlign: Text.AlignLeft }
    property CTextStyle sLB_TrnBlindValue: CTextStyle { color: "#e8edf0"; fontsize: 12; hAlign: Text.AlignLeft }
    property CTextStyle sLB_TrnInfoName: CTextStyle { color: "#e8edf0"; fontsize: 14; weight: Font.Bold }
    property CTextStyle sLB_TrnInfoPrizePoolHeader: CTextStyle { color: "#8a9aa5"; fontsize: 12; hAlign: Text.AlignRight; margintext.right: 5 }
    property CTextStyle sLB_TrnInfoPrizePoolValue: CTextStyle { color: "#f0c060"; fontsize: 13; weight: Font.Bold; hAlign: Text.AlignLeft; margintext.left: 5 }
    property CTextStyle sLB_TrnNameHeader: CTextStyle { color: "#8a9aa5"; fontsize: 11 }
    property CTextStyle sLB_TrnNameValue: CTextStyle { color: "#e8edf0"; fontsize: 14; weight: Font.Bold }
    property CTextStyle sLB_TrnInfoTableRowHeader: CTextStyle { color: "#8a9aa5"; fontsize: 12; hAlign: Text.AlignLeft; margintext.left: 6 }
    property CTextStyle sLB_TrnInfoTableRowValue: CTextStyle { color: "#e8edf0"; fontsize: 12; hAlign: Text.AlignLeft; margintext.left: 4 }

    property CButtonStyle sPB_Detach: CButtonStyle {
        width: 30; height: 30; padding.left: 0; padding.right: 0
        unchecked.normal.background.image.src: (pics ? pics + "detach.png" : "")
        unchecked.normal.background.color: "transparent"; unchecked.normal.background.borderwidth: 0
        unchecked.hovered.background.image.src: (pics ? pics + "detach_hovered.png" : "")
        unchecked.hovered.background.color: "transparent"; unchecked.hovered.background.borderwidth: 0
        checked.normal.background.image.src: (pics ? pics + "detach_hovered.png" : "")
        checked.normal.background.color: "transparent"; checked.normal.background.borderwidth: 0
    }
    property CButtonStyle sPB_Register: CButtonStyle {
        height: 32
        unchecked.normal.background.color: "#3f7f3a"; unchecked.normal.background.bordercolor: "#5ea257"
        unchecked.normal.background.borderwidth: 1; unchecked.normal.background.borderradius: 4
        unchecked.normal.text.color: "#ffffff"; unchecked.normal.text.weight: Font.Bold
        unchecked.hovered.background.color: "#5ea257"; unchecked.hovered.background.borderradius: 4
        unchecked.hovered.text.color: "#ffffff"; unchecked.hovered.text.weight: Font.Bold
        checked.normal.background.color: "#255a74"; checked.normal.background.borderradius: 4
        checked.normal.text.color: "#ffffff"
        unchecked.disabled.background.color: "#34434e"; unchecked.disabled.background.borderradius: 4
        unchecked.disabled.text.color: "#8a9aa5"
    }
    property CButtonStyle sPB_OpenTrnLobby: CButtonStyle {
        height: 30
        unchecked.normal.background.color: "#2f6f8f"; unchecked.normal.background.bordercolor: "#4d93b5"
        unchecked.normal.background.borderwidth: 1; unchecked.normal.background.borderradius: 4
        unchecked.normal.text.color: "#ffffff"
        unchecked.hovered.background.color: "#3b84a8"; unchecked.hovered.background.borderradius: 4
        unchecked.hovered.text.color: "#ffffff"
        checked.normal.background.color: "#255a74"; checked.normal.background.borderradius: 4
        checked.normal.text.color: "#ffffff"
    }

    property CProgressBarStyle sPGB_Loading: CProgressBarStyle { width: 200; height: 14 }
    property CScrollAreaStyle sSA_TrnInfoTable: CScrollAreaStyle {}
}
