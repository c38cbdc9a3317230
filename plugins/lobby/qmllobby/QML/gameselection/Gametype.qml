import QtQuick 2.12
import "qrc:/QML/styles"

// One game type of the column: its icon and caption, shrunk to the icon
// when another type's games are open, and its games while it is chosen.
Item {
    id: gametype

    // -1 for an entry without a game type (the options entry).
    property int index: -1
    property string textKey: ""
    property string textArea: "QLOB"
    property string iconBase: ""
    property bool selected: false
    property bool minimized: false
    property bool minimizable: true
    // Where an entry that never shrinks rests while another is chosen: its
    // place counted up from the bottom of the column.
    property int restSlot: 0
    property QtObject style: GameSelectionAreaStyleDefaults {}
    readonly property bool hovered: mouse.containsMouse
    readonly property string folder: Display.graphicsDir + "/lobby/gameselection/"
    readonly property bool hasGames: subgames.count > 1

    signal clicked()

    width: minimized ? 47 : 240
    height: 43
    z: selected ? 2 : 1

    Behavior on x { NumberAnimation { duration: 300 } }
    Behavior on y { NumberAnimation { duration: 300 } }

    Image {
        width: gametype.minimized ? 47 : 240
        height: 43
        source: gametype.folder + (gametype.selected ? "gametype_bg_sel.png"
                : gametype.hovered ? (gametype.minimized ? "gametype_bg_hover_min.png" : "gametype_bg_hover.png")
                : gametype.minimized ? "gametype_bg_min.png" : "gametype_bg.png")
    }

    Image {
        objectName: "gametypeIcon"
        x: gametype.minimized ? gametype.style.gametype_icon_x_min : gametype.style.gametype_icon_x
        anchors.verticalCenter: parent.verticalCenter
        width: gametype.selected ? 24 : 18
        height: width
        source: gametype.folder + gametype.iconBase
                + (gametype.selected ? "_sel" : gametype.hovered ? (gametype.minimized ? "_min_hover" : "_hover") : "")
                + ".png"
    }

    Text {
        id: caption
        objectName: "gametypeCaption"
        x: gametype.style.gametype_text_x
        width: 240 - x - 4
        height: 43
        visible: !gametype.minimized
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: gametype.selected ? gametype.style.gametype_textcolor_selected
             : gametype.hovered ? gametype.style.gametype_textcolor_hovered : gametype.style.gametype_textcolor
        font.pixelSize: gametype.selected ? gametype.style.gametype_textheight_selected
                      : gametype.hovered ? gametype.style.gametype_textheight_hovered
                                         : gametype.style.gametype_textheight
    }

    MouseArea {
        id: mouse
        width: gametype.minimized ? 47 : 240
        height: 43
        hoverEnabled: true
        onClicked: gametype.clicked()
    }

    Subgames {
        id: subgames
        objectName: "subgames"
        y: 43
        gametypeIndex: gametype.index
        visible: gametype.selected && !gametype.minimized && count > 1
        style: gametype.style
    }

    // The shown games as "game <index> '<caption key>' @x,y,w,h" parts.
    function gamesText() {
        var texts = []
        for (var i = 0; i < subgames.entries.length; ++i) {
            var game = subgames.entries[i]
            var at = game.mapToGlobal(0, 0)
            texts.push("game " + game.index + " '" + game.textKey + "' @" + Math.round(at.x) + "," + Math.round(at.y)
                       + "," + Math.round(game.width) + "," + Math.round(game.height))
        }
        return texts.join("; ")
    }

    function translate() { caption.text = TranslationModel.getTranslation(textKey, textArea) }
    onTextKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { gametype.translate() }
    }
}
