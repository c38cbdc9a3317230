import QtQuick 2.12
import "qrc:/QML/styles"

// One entry of a quick-seating column.
Item {
    id: entry

    property bool current: false
    property string text: ""
    property QtObject style: GameListStyleDefaults {}

    signal clicked()

    width: 172
    height: 30

    Text {
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: entry.text
        color: entry.current ? entry.style.quickview_listitem_textcolor_selected
                             : entry.style.quickview_listitem_textcolor
        font.pixelSize: entry.current ? entry.style.quickview_listitem_textheight_selected
                                      : entry.style.quickview_listitem_textheight
    }
    MouseArea {
        anchors.fill: parent
        onClicked: entry.clicked()
    }
}
