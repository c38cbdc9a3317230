import QtQuick 2.3
import "component:/componentstyles"

// The filter bar, its pop-ups and the quick-filter row, on the theme's
// component styles; pictures from the theme's qml2 folder.
QtObject {
    readonly property string pics: typeof Display !== "undefined" && Display ? Display.graphicsDir + "/Lobby/pics/filter/" : ""

    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#26333d"; height: 44 }
    property CImageStyle sI_MainSeparator: CImageStyle { src: (pics ? pics + "separator.png" : ""); height: 2 }
    property CFrameStyle sF_MoneyBG: CFrameStyle { width: 240; height: 44 }
    property CSwitchStyle sSW_Money: CSwitchStyle { width: 40; height: 16 }

    // The buttons that open the pop-ups, as wide as their text.
    property CButtonStyle sPB_FilterOpenGTPopup: CButtonStyle {
        height: 30; margin.right: 8; padding.left: 12; padding.right: 12
        unchecked.normal.background.color: "#2f6f8f"; unchecked.normal.text.color: "#ffffff"
        unchecked.hovered.background.color: "#3b84a8"; unchecked.hovered.text.color: "#ffffff"
    }
    property CButtonStyle sPB_FilterOpenLTPopup: sPB_FilterOpenGTPopup
    property CButtonStyle sPB_FilterOpenSCPopup: sPB_FilterOpenGTPopup
    // The other filters' button has no text: three dots say it opens more.
    property CButtonStyle sPB_FilterOpenOTPopup: CButtonStyle {
        width: 40; height: 30; margin.right: 8
        unchecked.normal.background.color: "#2f6f8f"
        unchecked.normal.background.image: CImageStyle { src: (pics ? pics + "more.png" : ""); width: 20; height: 20; hAlign: Qt.AlignHCenter; vAlign: Qt.AlignVCenter }
        unchecked.hovered.background.color: "#3b84a8"
        unchecked.hovered.background.image: CImageStyle { src: (pics ? pics + "more.png" : ""); width: 20; height: 20; hAlign: Qt.AlignHCenter; vAlign: Qt.AlignVCenter }
    }

    property CFrameStyle sF_FilterPopupGameType: CFrameStyle {
        width: 340; color: "#17212a"; bordercolor: "#4d93b5"; borderwidth: 1; borderradius: 6
    }
    property CFrameStyle sF_FilterPopupLimitType: CFrameStyle {
        width: 200; color: "#17212a"; bordercolor: "#4d93b5"; borderwidth: 1; borderradius: 6
    }
    property CFrameStyle sF_FilterPopupSeatCount: sF_FilterPopupLimitType
    property CFrameStyle sF_FilterPopupOthers: CFrameStyle {
        width: 480; color: "#17212a"; bordercolor: "#4d93b5"; borderwidth: 1; borderradius: 6
    }
    property CFrameStyle sF_FilterPopupGameTypeContent: CFrameStyle {
        margin.left: 10; margin.top: 8; margin.right: 10; margin.bottom: 10
    }
    property CFrameStyle sF_FilterPopupHead: CFrameStyle { height: 30 }
    property CImageStyle sI_Separator: CImageStyle { src: (pics ? pics + "separator.png" : ""); height: 2 }

    property CCheckBoxStyle sCB_FilterPopup: CCheckBoxStyle {
        width: 155; height: 26
        unchecked.normal.text.color: "#e8edf0"; unchecked.hovered.text.color: "#ffffff"
        checked.normal.text.color: "#ffffff"; checked.hovered.text.color: "#ffffff"
    }
    property CCheckBoxStyle sCB_FilterIncludeAllPopup: CCheckBoxStyle {
        width: 120; height: 26
        unchecked.normal.text.color: "#ffffff"; checked.normal.text.color: "#ffffff"
        unchecked.normal.text.weight: Font.Bold; checked.normal.text.weight: Font.Bold
    }
    property CCheckBoxStyle sCB_FilterQuick: CCheckBoxStyle {
        width: 190; height: 26
        unchecked.normal.text.color: "#e8edf0"; checked.normal.text.color: "#ffffff"
    }
    property CButtonStyle sPB_ClosePopup: CButtonStyle {
        width: 24; height: 24; padding.left: 0; padding.right: 0
        unchecked.normal.background.image.src: (pics ? pics + "close.png" : "")
        unchecked.normal.background.color: "transparent"; unchecked.normal.background.borderwidth: 0
        unchecked.hovered.background.image.src: (pics ? pics + "close_hovered.png" : "")
        unchecked.hovered.background.color: "transparent"; unchecked.hovered.background.borderwidth: 0
    }
    property CButtonStyle sPB_StakeRange: CButtonStyle {
        height: 26; margin.right: 4
        unchecked.normal.text.fontsize: 12; checked.normal.text.fontsize: 12
    }
    property CFrameStyle sF_RangesliderBG: CFrameStyle { color: "#1f2a33"; borderradius: 4; height: 100 }
    property CFrameStyle sF_RangesliderBGContent: CFrameStyle {
        margin.left: 10; margin.top: 6; margin.right: 10; margin.bottom: 6
    }
    property CRangeSliderStyle sRSL_StackRange: CRangeSliderStyle { height: 48 }
    property CFrameStyle sF_CheckboxesOthersBG: CFrameStyle { height: 58 }

    property CFrameStyle sF_QuickFilterBG: CFrameStyle { color: "#1f2a33"; height: 34 }
    property CButtonStyle sPB_FilterReset: CButtonStyle { height: 26 }
}
