import QtQuick 2.3
import "qrc:///res/qml2/components"

// The others pop-up: the stake presets in the head, the range slider with
// its two bound boxes, then the currencies and the kind's three options.
CLobbyFilterPopup {
    id: popup
    objectName: "filterOthersPopup"
    background: styles ? styles.sF_FilterPopupOthers : null
    width: background && background.width ? background.width : 480

    head: Row {
        height: popup.filter && popup.filter.PB_StakeRange_All.visible ? 30 : 0
        spacing: 4
        Repeater {
            model: popup.filter ? [popup.filter.PB_StakeRange_All, popup.filter.PB_StakeRange_1,
                                   popup.filter.PB_StakeRange_2, popup.filter.PB_StakeRange_3,
                                   popup.filter.PB_StakeRange_4, popup.filter.PB_StakeRange_5] : []
            CButton {
                objectName: "stakeRange" + index
                anchors.verticalCenter: parent.verticalCenter
                mystyle: popup.styles ? popup.styles.sPB_StakeRange : null
                mydatamodel: modelData
            }
        }
    }

    Column {
        width: parent.width
        spacing: 6

        CFrame {
            width: parent.width
            background: popup.styles ? popup.styles.sF_RangesliderBG : null
            height: background && background.height ? background.height : 100
            Grid {
                x: 10
                y: 6
                columns: 2
                width: parent.width - 20
                CCheckBox {
                    objectName: "rangeMin"
                    width: parent.width / 2
                    mystyle: popup.styles ? popup.styles.sCB_FilterPopup : null
                    mydatamodel: popup.filter ? popup.filter.CB_StackRangeMin : null
                }
                CCheckBox {
                    objectName: "rangeMax"
                    width: parent.width / 2
                    mystyle: popup.styles ? popup.styles.sCB_FilterPopup : null
                    mydatamodel: popup.filter ? popup.filter.CB_StackRangeMax : null
                }
            }
            CRangeSlider {
                objectName: "rangeSlider"
                x: 14
                y: 40
                width: parent.width - 28
                height: 48
                curstyle: popup.styles ? popup.styles.sRSL_StackRange : null
                mydatamodel: popup.filter ? popup.filter.RSL_StackRange : null
            }
        }

        Grid {
            objectName: "otherBoxes"
            columns: 3
            width: parent.width
            Repeater {
                model: popup.filter ? [popup.filter.CB_CurrencyEuro, popup.filter.CB_CurrencyDollar,
                                       popup.filter.CB_CurrencyPlay, popup.filter.CB_OthersHideCAPTBs,
                                       popup.filter.CB_OthersHideNBBTBs, popup.filter.CB_OthersOnlyPrivate,
                                       popup.filter.CB_OthersHideFinished, popup.filter.CB_OthersHideRunning,
                                       popup.filter.CB_OthersHideAnnounced] : []
                CCheckBox {
                    width: (popup.width - 20) / 3
                    mystyle: popup.styles ? popup.styles.sCB_FilterPopup : null
                    mydatamodel: modelData
                }
            }
        }
    }
}
