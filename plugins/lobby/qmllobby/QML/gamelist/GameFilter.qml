import QtQuick 2.5
import "qrc:/QML/styles"

// One filter button of the game's filter row.
Item {
    id: filter

    property int index: -1
    property string textKey: ""
    property bool selected: false
    property QtObject style: GameListStyleDefaults {}
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/"

    signal clicked(int index)

    height: 35

    function translate() { caption.text = TranslationModel.getTranslation(textKey, "LOBBY") }

    BorderImage {
        anchors.fill: parent
        border { left: filter.style.list_filterbutton_border; right: filter.style.list_filterbutton_border
                 top: filter.style.list_filterbutton_border; bottom: filter.style.list_filterbutton_border }
        source: filter.folder + (filter.selected ? "topselection_bg_sel.png"
                                 : mouse.containsMouse ? "topselection_bg_hover.png" : "topselection_bg.png")
    }

    Text {
        id: caption
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: filter.selected ? filter.style.list_filterbutton_textcolor_selected
             : mouse.containsMouse ? filter.style.list_filterbutton_textcolor_hovered : filter.style.list_filterbutton_textcolor
        font.pixelSize: filter.style.list_filterbutton_textheight
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: filter.clicked(filter.index)
    }

    onTextKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { filter.translate() }
    }
}
