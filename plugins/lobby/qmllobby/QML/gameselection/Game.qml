import QtQuick 2.12
import "qrc:/QML/styles"

// One game of a game type.
Item {
    id: game

    property int index: -1
    property string textKey: ""
    property string iconBase: ""
    property bool selected: false
    property QtObject style: GameSelectionAreaStyleDefaults {}
    readonly property bool hovered: mouse.containsMouse
    readonly property string folder: Display.graphicsDir + "/lobby/gameselection/"

    signal clicked()

    width: 240
    height: 36

    Image {
        anchors.fill: parent
        source: game.folder + (game.selected ? "game_bg_sel.png" : game.hovered ? "game_bg_hover.png" : "game_bg.png")
    }
    Image {
        objectName: "gameIcon"
        x: game.style.gametype_subicon_x
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        source: game.folder + game.iconBase + (game.selected ? "_sel" : game.hovered ? "_hover" : "") + ".png"
    }
    Text {
        id: caption
        objectName: "gameCaption"
        x: game.style.gametype_subtext_x
        width: 240 - x - 4
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: game.selected ? game.style.subgame_textcolor_selected
             : game.hovered ? game.style.subgame_textcolor_hovered : game.style.subgame_textcolor
        font.pixelSize: game.selected ? game.style.subgame_textheight_selected
                      : game.hovered ? game.style.subgame_textheight_hovered : game.style.subgame_textheight
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: game.clicked()
    }

    function translate() { caption.text = TranslationModel.getTranslation(textKey, "CORE") }
    onTextKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { game.translate() }
    }
}
