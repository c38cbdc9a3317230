import QtQuick 2.5
import "qrc:/QML/styles"

// One line of a sort pop-up.
Item {
    id: entry

    property int sortcolumn: 0
    property string textKey: ""
    // A caption shown as it stands, instead of a translated key.
    property string fixedText: ""
    property bool selected: false
    property int sortOrder: 0
    property QtObject style: GameListStyleDefaults {}
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/sort/"

    signal sortEntryClicked(int sortcolumn)

    width: 177
    height: 38

    function translate() {
        caption.text = fixedText !== "" ? fixedText : TranslationModel.getTranslation(textKey, "CORE")
    }

    Image { source: entry.folder + "sortentry_bg.png" }

    Text {
        id: caption
        x: 10
        width: 140
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: entry.selected ? entry.style.sortentry_textcolor_active
             : mouse.containsMouse ? entry.style.sortentry_textcolor_hovered : entry.style.sortentry_textcolor
        font.pixelSize: entry.style.sortentry_textheight
    }

    Image {
        x: 150
        anchors.verticalCenter: parent.verticalCenter
        source: entry.folder + "sortby_arrows"
                + (entry.selected ? (entry.sortOrder === Qt.AscendingOrder ? "_asc" : "_desc") : "") + ".png"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.sortEntryClicked(entry.sortcolumn)
    }

    onTextKeyChanged: translate()
    onFixedTextChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { entry.translate() }
    }
}
