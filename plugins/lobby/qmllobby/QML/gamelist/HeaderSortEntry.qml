import QtQuick 2.5
import "qrc:/QML/styles"

// One column caption with its sort arrow.
Item {
    id: entry

    property int sortcolumn: 0
    property string textKey: ""
    property bool selected: false
    property int sortOrder: 0
    property QtObject style: GameListStyleDefaults {}

    signal sortEntryClicked(int sortcolumn)

    function translate() { caption.text = TranslationModel.getTranslation(textKey, "CORE") }

    Text {
        id: caption
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: entry.selected || mouse.containsMouse ? entry.style.list_header_textcolor_selected
                                                     : entry.style.list_header_textcolor
        font.pixelSize: entry.style.list_header_textheight
        font.weight: entry.style.list_header_textweight
    }

    Image {
        id: arrow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        source: Display.graphicsDir + "/lobby/gamelists/sort/sortby_arrows2"
                + (entry.selected ? (entry.sortOrder === Qt.AscendingOrder ? "_asc" : "_desc") : "") + ".png"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: entry.sortEntryClicked(entry.sortcolumn)
    }

    onTextKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { entry.translate() }
    }
}
