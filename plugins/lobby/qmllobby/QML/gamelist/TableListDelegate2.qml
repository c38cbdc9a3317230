import QtQuick 2.5
import "qrc:/QML/res"
import "TableListDelegate.js" as Row

// A one-line table row under the header's columns.
Item {
    id: row

    property Item list: null
    readonly property bool current: ListView.isCurrentItem
    readonly property int tableId: model.id
    // Read by the rows' debug log only: aliases store no copy of their own.
    property alias rowName: nameCell.text
    property alias rowBlinds: blindsCell.text
    property alias rowPlayers: playersCell.text
    readonly property string kind: list.beams ? "" : Row.buttonKind(false, Display.UserInfo.bLoginState, model.waitinglist)
    property int translations: 0
    readonly property string folder: list.folder
    readonly property QtObject style: list.style
    readonly property string textcolor: current ? style.liststyle2_row_textcolor_selected
        : (index % 2 === 0 ? style.liststyle2_row_textcolor_normal : style.liststyle2_row_textcolor_alternate)
    readonly property int textsize: style.liststyle2_row_textheight

    function tr(key, area) { return translations >= 0 ? TranslationModel.getTranslation(key, area) : "" }

    width: 715
    height: 22

    Image {
        anchors.fill: parent
        source: row.folder + (row.current ? "table_delegate2_bg_sel.png"
                              : index % 2 === 0 ? "table_delegate2_bg.png" : "table_delegate2_bg2.png")
    }

    Row {
        spacing: 3
        height: 22

        Item {
            width: 56
            height: 22
            Repeater {
                model: icons
                Icon {
                    x: index * 18
                    y: 3
                    z: 100 - index
                    source: modelData[0]
                    text: row.translations >= 0 ? Row.tooltip(modelData[1]) : ""
                }
            }
        }

        // One fixed text per column: a change of one value sets that text
        // alone, where a list of cells made all seven again. Names of one
        // room often share their start ("Kestrova Demo", "Kestrova Demo 2"):
        // cut in the middle, they stay apart.
        Cell { id: nameCell; objectName: "rowName"; width: 75; elide: Text.ElideMiddle; text: model.name; color: row.textcolor; font.pixelSize: row.textsize }
        Cell { width: 73; text: row.tr(model.limit, "CORE"); color: row.textcolor; font.pixelSize: row.textsize }
        Cell { id: blindsCell; width: 81; text: model.blinds; color: row.textcolor; font.pixelSize: row.textsize }
        Cell { id: playersCell; width: 75; text: model.players; color: row.textcolor; font.pixelSize: row.textsize }
        Cell { width: 82; text: model.waiting; color: row.textcolor; font.pixelSize: row.textsize }
        Cell { width: 86; text: model.avgpot; color: row.textcolor; font.pixelSize: row.textsize }
        Cell { width: 72; text: model.handsperhour; color: row.textcolor; font.pixelSize: row.textsize }
    }

    // Drawn as the page's other texts are: the rows were the page's only
    // scaled glyphs, and their cache's first growth held the first screen of
    // a list up by a third of a second on a software renderer.
    component Cell: Text {
        renderType: Text.NativeRendering
        height: 22
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            row.ListView.view.currentIndex = index
            row.ListView.view.forceActiveFocus()
        }
        onDoubleClicked: row.list.openRow(row.tableId)
    }

    // Made only while the row has a button: logged out, every row of a
    // list's first screen would make one to hide it.
    Loader {
        active: row.kind !== ""
        sourceComponent: Component {
            Button {
                objectName: "rowButton"
                x: 626
                y: 1
                width: 84
                height: 20
                text: row.translations >= 0 ? Row.buttonText(row.kind) : ""
                bgImage: row.folder + Row.buttonImage(row.kind) + "2_bg.png"
                bgImageHovered: row.folder + Row.buttonImage(row.kind) + "2_bg_hovered.png"
                textcolor: row.style.table_seatme_button_textcolor
                textsize: row.style.table_seatme_button_textheight
                onButtonClicked: Row.press(row.list.selection, false, row.kind, row.tableId)
            }
        }
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { row.translations = row.translations + 1 }
    }
}
