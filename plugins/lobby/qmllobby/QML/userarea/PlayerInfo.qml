import QtQuick 2.5
import "qrc:/QML/res"

// The logged-in player: nickname, the balance and points of the money kind
// the lobby shows, and the log-out, deposit and refresh buttons. The
// server's texts stand here as plain text.
Item {
    id: info

    property QtObject style: null
    property string folder: ""
    readonly property bool realMoney: typeof GameSelectionModel === "undefined" || GameSelectionModel === null
                                      || GameSelectionModel.moneytype !== false
    property string bankrollText: ""
    property string rakePointsText: ""
    property string playMoneyText: ""
    property string playPointsText: ""

    function translate() {
        bankrollText = TranslationModel.getTranslation("BANKROLL", "CORE")
        rakePointsText = TranslationModel.getTranslation("RAKEPOINTS", "CORE")
        playMoneyText = TranslationModel.getTranslation("PLAYMONEY", "CORE")
        playPointsText = TranslationModel.getTranslation("PMPOKERPOINTS", "CORE")
        logoutButton.text = TranslationModel.getTranslation("LOGOUT", "CORE")
        depositButton.text = TranslationModel.getTranslation("DEPOSIT", "CORE")
        refreshButton.text = TranslationModel.getTranslation("REFRESH", "CORE")
    }

    Image {
        anchors.fill: parent
        source: info.folder + "info_bg.png"
    }

    Label {
        objectName: "nickname"
        x: 10
        y: 10
        width: info.width - 20
        height: 35
        text: UserAreaModel.nickname
        textcolor: info.style ? info.style.info_name_textcolor : "white"
        textsize: info.style ? info.style.info_name_textheight : 24
    }

    Image {
        objectName: "moneyRow"
        x: 10
        y: 54
        width: 255
        height: 27
        source: info.folder + "moneylabel_bg.png"

        Label {
            x: 10
            width: parent.width / 2 - 10
            height: parent.height
            text: info.realMoney ? info.bankrollText : info.playMoneyText
            textcolor: info.style ? info.style.info_moneyheader_textcolor : "white"
            textsize: info.style ? info.style.info_moneyheader_textheight : 12
        }
        Label {
            objectName: "moneyValue"
            x: parent.width / 2
            width: parent.width / 2 - 10
            height: parent.height
            hAlign: Text.AlignRight
            text: info.realMoney ? UserAreaModel.realMoneyAmount : UserAreaModel.playMoneyAmount
            textcolor: info.style ? info.style.info_moneyvalue_textcolor : "white"
            textsize: info.style ? info.style.info_moneyvalue_textheight : 12
        }
    }

    Image {
        objectName: "pointsRow"
        x: 10
        y: 84
        width: 255
        height: 27
        visible: UserAreaModel.pokerpointsenabled
        source: info.folder + "moneylabel_bg.png"

        Label {
            x: 10
            width: parent.width / 2 - 10
            height: parent.height
            text: info.realMoney ? info.rakePointsText : info.playPointsText
            textcolor: info.style ? info.style.info_pointsheader_textcolor : "white"
            textsize: info.style ? info.style.info_pointsheader_textheight : 12
        }
        Label {
            objectName: "pointsValue"
            x: parent.width / 2
            width: parent.width / 2 - 10
            height: parent.height
            hAlign: Text.AlignRight
            text: info.realMoney ? UserAreaModel.pokerPointsAmount : UserAreaModel.playPointsAmount
            textcolor: info.style ? info.style.info_pointsvalue_textcolor : "white"
            textsize: info.style ? info.style.info_pointsvalue_textheight : 12
        }
    }

    Button {
        id: logoutButton
        objectName: "logoutButton"
        x: 275
        y: 15
        width: 100
        height: 27
        bgImage: info.folder + "logout_button_bg.png"
        bgImageHovered: info.folder + "logout_button_bg_hover.png"
        textcolor: info.style ? info.style.info_logoutbutton_textcolor : "white"
        textsize: info.style ? info.style.info_logoutbutton_textheight : 12
        onButtonClicked: UserAreaModel.logoutButtonClicked()
    }

    Button {
        id: depositButton
        objectName: "depositButton"
        x: 275
        y: 54
        width: 100
        height: 27
        bgImage: info.folder + "deposit_button_bg.png"
        bgImageHovered: info.folder + "deposit_button_bg_hover.png"
        textcolor: info.style ? info.style.info_depositbutton_textcolor : "white"
        textsize: info.style ? info.style.info_depositbutton_textheight : 12
        onButtonClicked: UserAreaModel.depositButtonClicked()
    }

    Button {
        id: refreshButton
        objectName: "refreshButton"
        x: 275
        y: 84
        width: 100
        height: 27
        bgImage: info.folder + "refresh_button_bg.png"
        bgImageHovered: info.folder + "refresh_button_bg_hover.png"
        textcolor: info.style ? info.style.info_refreshbutton_textcolor : "white"
        textsize: info.style ? info.style.info_refreshbutton_textheight : 12
        onButtonClicked: UserAreaModel.refreshButtonClicked()
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { info.translate() }
    }
    Component.onCompleted: translate()
}
