import QtQuick 2.5
import "qrc:/QML/res"
import "qrc:/QML/styles"

// One filter switch with its caption.
Item {
    id: entry

    property string textKey: ""
    property string textArea: "LOBBY"
    property bool isOn: false
    property QtObject style: GameListStyleDefaults {}

    signal switchStateChanged(bool newstate)

    width: 210
    height: 22

    function translate() { caption.text = TranslationModel.getTranslation(textKey, textArea) }

    MouseArea {
        anchors.fill: parent
        onClicked: entry.switchStateChanged(!entry.isOn)
    }

    Text {
        id: caption
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: entry.style.filterentry_header_textcolor
        font.pixelSize: entry.style.filterentry_header_textheight
    }

    OnOffSwitch {
        id: toggle
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: entry.isOn
        textcolorActive: entry.style.filterentry_onoffactive_textcolor
        textsizeActive: entry.style.filterentry_onoffactive_textheight
        textcolorInactive: entry.style.filterentry_onoffinactive_textcolor
        textsizeInactive: entry.style.filterentry_onoffinactive_textheight
        onSwitchStateChanged: entry.switchStateChanged(newstate)
    }

    onTextKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { entry.translate() }
    }
}
