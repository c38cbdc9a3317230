import QtQuick 2.12
import "qrc:/QML/res"
import "qrc:/QML/styles"

// One column of the quick-seating selector: a caption over a card that
// turns from its front to the list as soon as the list has entries.
Item {
    id: column

    property string headerKey: ""
    property string frontImage: ""
    property var entries: []
    property int currentIndex: -1
    // The rows made for the entries, for the room checks' debug lines,
    // which place them through the unturned column.
    property var rowItems: []
    readonly property real listContentY: list.contentY
    property QtObject style: GameListStyleDefaults {}
    readonly property bool filled: entries.length > 0
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/quickview/"

    // The player made a row current.
    signal picked()

    width: 172
    height: 370

    Text {
        id: caption
        width: parent.width
        height: 50
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: column.filled ? column.style.quickview_listheader_textcolor_active
                             : column.style.quickview_listheader_textcolor
        font.pixelSize: column.style.quickview_listheader_textheight
    }

    Flipable {
        id: card
        y: 50
        width: parent.width
        height: parent.height - 50
        front: Image {
            anchors.fill: parent
            source: column.frontImage !== "" ? column.frontImage : column.folder + "listview_bg.png"
        }
        back: Item {
            anchors.fill: parent
            Image {
                anchors.fill: parent
                source: column.folder + "listview_bg.png"
            }
            ListView {
                id: list
                objectName: "quickList"
                anchors.fill: parent
                anchors.margins: 3
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                model: column.entries
                currentIndex: column.currentIndex
                delegate: QuickViewListDelegate {
                    id: rowItem
                    Component.onCompleted: column.rowItems = column.rowItems.concat([rowItem])
                    Component.onDestruction: {
                        var kept = []
                        for (var i = 0; i < column.rowItems.length; ++i)
                            if (column.rowItems[i] !== rowItem)
                                kept.push(column.rowItems[i])
                        column.rowItems = kept
                    }
                    width: list.width - (scroll.visible ? 16 : 0)
                    current: index === column.currentIndex
                    text: modelData
                    style: column.style
                    onClicked: {
                        column.currentIndex = index
                        column.picked()
                    }
                }
            }
            ScrollBar {
                id: scroll
                scrollArea: list
                anchors.right: parent.right
                anchors.top: parent.top
                width: 16
                height: parent.height
                visible: list.contentHeight > list.height
            }
        }
        transform: Rotation {
            origin.x: card.width / 2
            origin.y: card.height / 2
            axis.x: 0
            axis.y: 1
            axis.z: 0
            angle: column.filled ? 180 : 0
            Behavior on angle { NumberAnimation { duration: 500 } }
        }
    }

    function translate() { caption.text = TranslationModel.getTranslation(headerKey, "QLOB") }
    onHeaderKeyChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { column.translate() }
    }
}
