import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/components/CPopup.js" as Popup
import "qrc:///res/qml2/Lobby/themes"

// The filter bar above a list: the money switch at the left, the buttons
// that open the filter pop-ups at the right.
CFrame {
    id: filterBar
    objectName: "filterDlg"

    readonly property var filter: Display.LobbyDataController ? Display.LobbyDataController.CenterModel.pFilterActive
                                                              : null
    readonly property var styles: CLobbyTheme.filter
    readonly property int popupMargin: 10
    // Beside the button vertically (GlobalDefines::SPO_Vertical); the
    // module that names it is the client's, not every host's.
    readonly property int outsideVertical: 2

    background: styles ? styles.sF_MainFrame : null
    // Without a filter (before the centre publishes one) it takes no room.
    height: !visible ? 0 : background && background.height ? background.height : 44
    visible: !!filter

    function openPopup(page, button, frame) {
        var right = frame && frame.margin ? frame.margin.right : 0
        var top = frame && frame.margin ? frame.margin.top : 0
        Popup.show("qrc:///res/qml2/Lobby/dialogs/" + page, button, Qt.AlignRight | Qt.AlignBottom,
                   filterBar.outsideVertical, right - popupMargin, -top + 10)
    }

    CFrame {
        id: moneyFrame
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        background: filterBar.styles ? filterBar.styles.sF_MoneyBG : null
        CSwitch {
            objectName: "moneySwitch"
            anchors.centerIn: parent
            mystyle: filterBar.styles ? filterBar.styles.sSW_Money : null
            mydatamodel: filterBar.filter ? filterBar.filter.SW_FilterMoney : null
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        layoutDirection: Qt.RightToLeft
        spacing: 8

        CButton {
            id: otherButton
            objectName: "filterOther"
            mydatamodel: filterBar.filter ? filterBar.filter.PB_FilterOther : null
            mystyle: filterBar.styles ? filterBar.styles.sPB_FilterOpenOTPopup : null
            onClicked: filterBar.openPopup("CLobbyFilterOthers.qml", otherButton,
                                           filterBar.styles ? filterBar.styles.sF_FilterPopupOthers : null)
        }
        CButton {
            id: seatButton
            objectName: "filterSeatCount"
            mydatamodel: filterBar.filter ? filterBar.filter.PB_FilterSeatCount : null
            mystyle: filterBar.styles ? filterBar.styles.sPB_FilterOpenSCPopup : null
            onClicked: filterBar.openPopup("CLobbyFilterSeatCount.qml", seatButton,
                                           filterBar.styles ? filterBar.styles.sF_FilterPopupSeatCount : null)
        }
        CButton {
            id: limitButton
            objectName: "filterLimitType"
            mydatamodel: filterBar.filter ? filterBar.filter.PB_FilterLimitType : null
            mystyle: filterBar.styles ? filterBar.styles.sPB_FilterOpenLTPopup : null
            onClicked: filterBar.openPopup("CLobbyFilterLimitType.qml", limitButton,
                                           filterBar.styles ? filterBar.styles.sF_FilterPopupLimitType : null)
        }
        CButton {
            id: gameButton
            objectName: "filterGameType"
            mydatamodel: filterBar.filter ? filterBar.filter.PB_FilterGameType : null
            mystyle: filterBar.styles ? filterBar.styles.sPB_FilterOpenGTPopup : null
            onClicked: filterBar.openPopup("CLobbyFilterGameType.qml", gameButton,
                                           filterBar.styles ? filterBar.styles.sF_FilterPopupGameType : null)
        }
    }

    CImage {
        anchors.bottom: parent.bottom
        width: parent.width
        curstyle: filterBar.styles ? filterBar.styles.sI_MainSeparator : null
    }
}
