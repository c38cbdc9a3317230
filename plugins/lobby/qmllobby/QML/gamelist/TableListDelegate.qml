import QtQuick 2.5
import "qrc:/QML/res"
import "TableListDelegate.js" as Row

// A compact table row: icons, name, limit, blinds, players and waiting
// players; the current row grows a second line with the table's figures.
Item {
    id: row

    property Item list: null
    readonly property bool current: ListView.isCurrentItem
    readonly property int tableId: model.id
    readonly property string rowName: model.name
    readonly property string rowBlinds: model.blinds
    readonly property string rowPlayers: model.players
    readonly property string kind: Row.buttonKind(list.beams, Display.UserInfo.bLoginState, model.waitinglist)
    property int translations: 0
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/tablelist/"
    readonly property QtObject style: list.style

    function tr(key, area) { return translations >= 0 ? TranslationModel.getTranslation(key, area) : "" }

    width: 715
    height: current ? 65 : 45
    Behavior on height { NumberAnimation { duration: 200 } }

    Image {
        anchors.fill: parent
        source: row.folder + (row.current ? "table_delegate_bg_sel.png" : "table_delegate_bg.png")
    }

    Item {
        objectName: "rowIcons"
        x: 4
        y: 14
        width: 52
        height: 16
        Repeater {
            model: icons
            Icon {
                x: index * 18
                z: 100 - index
                source: modelData[0]
                text: row.translations >= 0 ? Row.tooltip(modelData[1]) : ""
            }
        }
    }

    Text {
        objectName: "rowName"
        x: 62
        width: 145
        height: 45
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideMiddle
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        text: name
        color: row.style.table_name_textcolor
        font.pixelSize: row.style.table_name_textheight
    }

    Text {
        x: 212
        width: 70
        height: 45
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        text: row.tr(limit, "CORE")
        color: row.style.table_limit_textcolor
        font.pixelSize: row.style.table_limit_textheight
    }

    Row {
        x: 290
        height: 45
        spacing: 12
        Repeater {
            model: [["BLINDS", blinds, "table_blinds"], ["PLAYERS", players, "table_players"],
                    [row.list.beams ? "SEATCOUNT" : "WAITING", waiting, "table_waiting"]]
            Text {
                height: 45
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                renderType: Text.NativeRendering
                text: row.tr(modelData[0], "CORE") + ": " + modelData[1]
                color: row.style[modelData[2] + "_textcolor"]
                font.pixelSize: row.style[modelData[2] + "_textheight"]
            }
        }
    }

    Row {
        x: 62
        y: 35
        height: 25
        spacing: 12
        visible: row.current
        Repeater {
            model: [["AVGPOT", avgpot, "table_avgpot"], ["PLAYERSPERFLOP", playersperflop, "table_plrsflop"],
                    ["HANDSPERHOUR", handsperhour, "table_handshour"]]
            Text {
                height: 25
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                renderType: Text.NativeRendering
                text: row.tr(modelData[0], "CORE") + ": " + modelData[1]
                color: row.style[modelData[2] + "_textcolor"]
                font.pixelSize: row.style[modelData[2] + "_textheight"]
            }
        }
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
                y: 8
                width: 84
                height: 28
                text: row.translations >= 0 ? Row.buttonText(row.kind) : ""
                bgImage: row.folder + Row.buttonImage(row.kind) + "_bg.png"
                bgImageHovered: row.folder + Row.buttonImage(row.kind) + "_bg_hovered.png"
                textcolor: row.style.table_seatme_button_textcolor
                textsize: row.style.table_seatme_button_textheight
                onButtonClicked: Row.press(row.list.selection, row.list.beams, row.kind, row.tableId)
            }
        }
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { row.translations = row.translations + 1 }
    }
}
