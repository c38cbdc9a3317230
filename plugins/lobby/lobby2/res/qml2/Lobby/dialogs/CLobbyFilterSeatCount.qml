import QtQuick 2.3
import "qrc:///res/qml2/components"

// The seat-count pop-up: "All", 10+, 7-10, 3-6, heads-up.
CLobbyFilterPopup {
    id: popup
    objectName: "filterSeatCountPopup"
    background: styles ? styles.sF_FilterPopupSeatCount : null
    width: background && background.width ? background.width : 200
    allBox: filter ? filter.CB_SeatCountIncludeAll : null

    Column {
        Repeater {
            model: popup.filter ? [popup.filter.CB_SeatCount10plus, popup.filter.CB_SeatCount7to10,
                                   popup.filter.CB_SeatCount3to6, popup.filter.CB_SeatCountHeadsUp] : []
            CCheckBox {
                mystyle: popup.styles ? popup.styles.sCB_FilterPopup : null
                mydatamodel: modelData
            }
        }
    }
}
