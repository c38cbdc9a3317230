import QtQuick 2.3
import "qrc:///res/qml2/components"

// The game-type pop-up: "All" and the game boxes in two columns.
CLobbyFilterPopup {
    id: popup
    objectName: "filterGameTypePopup"
    background: styles ? styles.sF_FilterPopupGameType : null
    width: background && background.width ? background.width : 340
    allBox: filter ? filter.CB_GameTypeIncludeAll : null

    Grid {
        columns: 2
        Repeater {
            model: popup.filter ? [popup.filter.CB_GameTypeHoldem, popup.filter.CB_GameType7CardStud,
                                   popup.filter.CB_GameTypeOmaha, popup.filter.CB_GameType7CardChoice,
                                   popup.filter.CB_GameTypeOmahaHiLo, popup.filter.CB_GameTypeBadugi,
                                   popup.filter.CB_GameType2To7, popup.filter.CB_GameType5Card] : []
            CCheckBox {
                mystyle: popup.styles ? popup.styles.sCB_FilterPopup : null
                mydatamodel: modelData
            }
        }
    }
}
