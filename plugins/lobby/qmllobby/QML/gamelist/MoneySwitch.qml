import QtQuick 2.5
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"

// Real money or play money for the lists; the game selection decides.
Item {
    id: money

    property QtObject style: GameListStyleDefaults {}
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property bool realMoney: selection !== null && selection.moneytype === true

    function setMoneytype(value) {
        if (selection && selection.moneytype !== undefined)
            selection.moneytype = value
    }
    function translate() {
        realText.text = TranslationModel.getTranslation("REALMONEY", "CORE")
        playText.text = TranslationModel.getTranslation("PLAYMONEY", "CORE")
    }

    width: 252
    height: 52

    Image { source: Display.graphicsDir + "/lobby/moneyswitch/moneyswitch_bg.png" }

    Text {
        id: realText
        x: 5
        width: 93
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        color: money.realMoney ? money.style.moneyswitch_realmoney_textcolor_selected : money.style.moneyswitch_realmoney_textcolor
        font.pixelSize: money.realMoney ? money.style.moneyswitch_realmoney_textheight_selected : money.style.moneyswitch_realmoney_textheight
        MouseArea { anchors.fill: parent; onClicked: money.setMoneytype(true) }
    }

    MouseArea {
        x: 98
        width: 56
        height: parent.height
        onClicked: money.setMoneytype(!money.realMoney)
    }

    Image {
        y: 20
        x: money.realMoney ? 105 : 128
        source: Display.graphicsDir + "/lobby/moneyswitch/thumb.png"
        Behavior on x { NumberAnimation { duration: 150 } }
    }

    Text {
        id: playText
        x: 154
        width: 93
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        color: !money.realMoney ? money.style.moneyswitch_playmoney_textcolor_selected : money.style.moneyswitch_playmoney_textcolor
        font.pixelSize: !money.realMoney ? money.style.moneyswitch_playmoney_textheight_selected : money.style.moneyswitch_playmoney_textheight
        MouseArea { anchors.fill: parent; onClicked: money.setMoneytype(false) }
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { money.translate() }
    }
    Component.onCompleted: {
        translate()
        Style.loadStyle(money, "GameListStyle.qml")
    }
}
