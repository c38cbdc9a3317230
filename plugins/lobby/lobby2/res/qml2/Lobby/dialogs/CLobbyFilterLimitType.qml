import QtQuick 2.3
import "qrc:///res/qml2/components"

// The limit pop-up: "All", no limit, pot limit, fixed limit.
CLobbyFilterPopup {
    id: popup
    objectName: "filterLimitTypePopup"
    background: styles ? styles.sF_FilterPopupLimitType : null
    width: background && background.width ? background.width : 200
    allBox: filter ? filter.CB_LimitTypeIncludeAll : null

    Column {
        Repeater {
            model: popup.filter ? [popup.filter.CB_LimitTypeNL, popup.filter.CB_LimitTypePL,
                                   popup.filter.CB_LimitTypeFL] : []
            CCheckBox {
                mystyle: popup.styles ? popup.styles.sCB_FilterPopup : null
                mydatamodel: modelData
            }
        }
    }
}
