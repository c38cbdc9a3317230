import QtQuick 2.5
import "qrc:/QML/styles"

// A group caption of a filter pop-up.
Rectangle {
    id: header

    property string textKey: ""
    property string textArea: "LOBBY"
    property QtObject style: GameListStyleDefaults {}

    width: 220
    height: 22
    color: style.filter_groupheader_backgroundcolor
    opacity: style.filter_groupheader_opacity

    function translate() { caption.text = TranslationModel.getTranslation(textKey, textArea) }

    Text {
        id: caption
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        color: header.style.filter_groupheader_textcolor
        font.pixelSize: header.style.filter_groupheader_textheight
    }

    onTextKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { header.translate() }
    }
}
