import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The bottom area: the lobby's promotion page on the left, the bad beat
// jackpot and the room's counts on the right. Without a promotion link the
// page has no room of its own: the jackpot and the counts take the width.
CFrame {
    id: bottom
    objectName: "bottomArea"
    background: CLobbyTheme.lobby ? CLobbyTheme.lobby.sF_BottomDLG : null
    height: background && background.height ? background.height : 150

    readonly property var styles: CLobbyTheme.lobby
    readonly property string promoLink: Display.LobbyDataController ? Display.LobbyDataController.strLinkPromoLobby : ""
    readonly property bool showCounts: Display.CasinoInfo ? Display.CasinoInfo.showPlayerAndTableCounts : false

    CFrame {
        id: promo
        objectName: "promo"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: right.left
        visible: bottom.promoLink !== ""
        background: bottom.styles ? bottom.styles.sF_WebviewBG : null

        Loader {
            anchors.fill: parent
            active: bottom.promoLink !== ""
            sourceComponent: CWebView { url: bottom.promoLink }
        }
    }

    CFrame {
        id: right
        objectName: "bottomRight"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: promo.visible ? undefined : parent.left
        width: background && background.width ? background.width : 330
        background: bottom.styles ? bottom.styles.sF_BottomRightDlgBG : null

        CLobbyBadBeatJackpot {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: parent.height - (info.visible ? info.height : 0)
        }

        CFrame {
            id: info
            objectName: "infoBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: bottom.showCounts
            background: bottom.styles ? bottom.styles.sF_InfoBG : null
            height: background && background.height ? background.height : 30

            Row {
                anchors.fill: parent
                CLobbyInfoCount {
                    name: "trns"
                    width: (info.width - 4) / 3
                    height: info.height
                    icon: bottom.styles ? bottom.styles.sI_InfoTrns : null
                    textStyle: bottom.styles ? bottom.styles.sLB_InfoTrns : null
                    count: Display.CasinoInfo ? Display.CasinoInfo.currentTournaments : 0
                }
                CImage {
                    anchors.verticalCenter: parent.verticalCenter
                    curstyle: bottom.styles ? bottom.styles.sI_InfoSeparator : null
                }
                CLobbyInfoCount {
                    name: "players"
                    width: (info.width - 4) / 3
                    height: info.height
                    icon: bottom.styles ? bottom.styles.sI_InfoPlayers : null
                    textStyle: bottom.styles ? bottom.styles.sLB_InfoPlayers : null
                    count: Display.CasinoInfo ? Display.CasinoInfo.currentPlayers : 0
                }
                CImage {
                    anchors.verticalCenter: parent.verticalCenter
                    curstyle: bottom.styles ? bottom.styles.sI_InfoSeparator : null
                }
                CLobbyInfoCount {
                    name: "tables"
                    width: (info.width - 4) / 3
                    height: info.height
                    icon: bottom.styles ? bottom.styles.sI_InfoTables : null
                    textStyle: bottom.styles ? bottom.styles.sLB_InfoTables : null
                    count: Display.CasinoInfo ? Display.CasinoInfo.currentTables : 0
                }
            }
        }
    }
}
