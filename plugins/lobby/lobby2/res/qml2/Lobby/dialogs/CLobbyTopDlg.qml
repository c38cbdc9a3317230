import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"
import "qrc:///res/qml2/scripts/qmlhelper.js" as Helper

// The top bar: the logo, and the login and sign-up buttons for a visitor or
// the player's nickname, buddy list, balances and cashier.
CFrame {
    id: top
    objectName: "topBar"
    background: CLobbyTheme.userinfo ? CLobbyTheme.userinfo.sF_MainFrame : null
    height: background && background.height ? background.height : 80

    readonly property var controller: Display.LobbyDataController
    readonly property var userInfo: controller ? controller.UserInfoModel : null
    readonly property var styles: CLobbyTheme.userinfo
    readonly property var moneySwitch: controller && controller.CenterModel && controller.CenterModel.pFilterActive
                                       ? controller.CenterModel.pFilterActive.SW_FilterMoney : null
    readonly property int gap: styles && styles.sPB_Cashier ? styles.sPB_Cashier.margin.right : 12
    readonly property string websiteLink: Display.Config ? Display.Config.linkwebsite : ""
    // Play money: the money switch of the active filter, read when the page
    // is made and whenever that switch is changed.
    property bool bPlayMoney: false

    // Without a filter to follow, the room's own kind of money.
    function readMoneySwitch() {
        bPlayMoney = moneySwitch ? moneySwitch.checked : (Display.CasinoInfo ? Display.CasinoInfo.playmoneyOnly : false)
    }

    Component.onCompleted: readMoneySwitch()

    Connections {
        target: top.moneySwitch
        ignoreUnknownSignals: true
        function onSignal_CheckedChanged() { top.readMoneySwitch() }
    }

    CImage {
        id: logo
        objectName: "logo"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        fillMode: Image.PreserveAspectFit
        mydatamodel: top.controller ? top.controller.LobbyModel.I_Logo : null
        curstyle: CLobbyTheme.lobby ? CLobbyTheme.lobby.sI_Logo : null

        MouseArea {
            anchors.fill: parent
            enabled: top.websiteLink !== ""
            cursorShape: top.websiteLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: Helper.openLink(top.websiteLink)
        }
    }

    Row {
        id: visitor
        objectName: "visitor"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: top.gap
        visible: !Display.UserInfo.bLoginState

        CButton {
            objectName: "login"
            mydatamodel: top.userInfo ? top.userInfo.PB_Login : null
            mystyle: top.styles ? top.styles.sPB_Login : null
        }
        CButton {
            objectName: "signUp"
            mydatamodel: top.userInfo ? top.userInfo.PB_SignUp : null
            mystyle: top.styles ? top.styles.sPB_SignUp : null
        }
        Item { width: 1; height: 1 }
    }

    Row {
        id: player
        objectName: "player"
        anchors.right: parent.right
        anchors.rightMargin: top.gap
        anchors.verticalCenter: parent.verticalCenter
        spacing: top.gap
        visible: Display.UserInfo.bLoginState

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            CText {
                objectName: "nickname"
                width: top.styles && top.styles.sLB_Nickname ? top.styles.sLB_Nickname.width : 120
                height: top.styles && top.styles.sLB_Nickname ? top.styles.sLB_Nickname.height : 26
                mydatamodel: top.userInfo ? top.userInfo.LB_Nickname : null
                curstyle: top.styles ? top.styles.sLB_Nickname : null
            }
            CButton {
                objectName: "buddyList"
                mydatamodel: top.userInfo ? top.userInfo.PB_BuddyList : null
                mystyle: top.styles ? top.styles.sPB_BuddyList : null
            }
        }

        CImage {
            anchors.verticalCenter: parent.verticalCenter
            curstyle: top.styles ? top.styles.sI_Separator : null
        }

        Grid {
            objectName: "balances"
            anchors.verticalCenter: parent.verticalCenter
            columns: 2
            columnSpacing: top.gap
            rowSpacing: 2

            CText {
                objectName: "moneyHeader"
                width: top.styles && top.styles.sLB_Header ? top.styles.sLB_Header.width : 120
                height: top.styles && top.styles.sLB_Header ? top.styles.sLB_Header.height : 22
                curstyle: top.styles ? top.styles.sLB_Header : null
                mydatamodel: top.userInfo ? (top.bPlayMoney ? top.userInfo.LB_PlayMoneyHeader : top.userInfo.LB_RealMoneyHeader) : null
            }
            CText {
                objectName: "moneyValue"
                width: top.styles && top.styles.sLB_Value ? top.styles.sLB_Value.width : 120
                height: top.styles && top.styles.sLB_Value ? top.styles.sLB_Value.height : 22
                curstyle: top.styles ? top.styles.sLB_Value : null
                mydatamodel: top.userInfo ? (top.bPlayMoney ? top.userInfo.LB_PlayMoneyValue : top.userInfo.LB_RealMoneyValue) : null
            }
            CText {
                objectName: "pointsHeader"
                width: top.styles && top.styles.sLB_Header ? top.styles.sLB_Header.width : 120
                height: top.styles && top.styles.sLB_Header ? top.styles.sLB_Header.height : 22
                curstyle: top.styles ? top.styles.sLB_Header : null
                mydatamodel: top.userInfo ? (top.bPlayMoney ? top.userInfo.LB_PlayPointsHeader : top.userInfo.LB_PokerPointsHeader) : null
            }
            CText {
                objectName: "pointsValue"
                width: top.styles && top.styles.sLB_Value ? top.styles.sLB_Value.width : 120
                height: top.styles && top.styles.sLB_Value ? top.styles.sLB_Value.height : 22
                curstyle: top.styles ? top.styles.sLB_Value : null
                mydatamodel: top.userInfo ? (top.bPlayMoney ? top.userInfo.LB_PlayPointsValue : top.userInfo.LB_PokerPointsValue) : null
            }
        }

        CButton {
            objectName: "cashier"
            anchors.verticalCenter: parent.verticalCenter
            mydatamodel: top.userInfo ? top.userInfo.PB_Cashier : null
            mystyle: top.styles ? top.styles.sPB_Cashier : null
        }
    }
}
