import QtQuick 2.12
import "qrc:/QML/res"
import "SngListDelegate.js" as Row

// A sit-and-go row: icons, name, limit and game, players and buy-in, and
// the state or the register button; the current row grows.
Item {
    id: row

    property Item list: null
    readonly property var m: parent ? parent.rowModel : null
    readonly property bool current: parent ? parent.isCurrent : false
    readonly property int rowId: m ? m.id : 0
    readonly property string rowName: m ? m.name : ""
    readonly property int level: m ? m.level : 0
    readonly property string kind: Row.buttonKind(level === 0, level === 0, Display.UserInfo.bLoginState,
                                                  m ? m.registered : false)
    property int translations: 0
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/snglist/"
    readonly property QtObject style: list.style

    function tr(key, area) { return translations >= 0 && key ? TranslationModel.getTranslation(key, area) : "" }

    width: 715
    height: current ? 65 : 45
    Behavior on height { NumberAnimation { duration: 200 } }

    Image {
        anchors.fill: parent
        source: row.folder + (row.current ? "sng_delegate_bg_sel.png" : "sng_delegate_bg.png")
    }

    Row {
        objectName: "rowIcons"
        x: 4 + Math.max(0, (52 - width) / 2)
        y: 14
        height: 16
        spacing: 2
        Repeater {
            model: row.m ? row.m.icons : []
            Icon {
                width: 16
                height: 16
                z: 100 - index
                source: modelData[0]
                text: row.translations >= 0 ? Row.tooltip(modelData[1]) : ""
            }
        }
    }

    Text {
        objectName: "rowName"
        x: 62
        width: 160
        height: 45
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.rowName
        color: row.style.sng_name_textcolor
        font.pixelSize: row.style.sng_name_textheight
    }
    Text {
        x: 235
        width: 90
        height: 45
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.m ? row.tr(row.m.limit, "CORE") + " " + row.tr(row.m.game, "CORE") : ""
        color: row.style.sng_game_textcolor
        font.pixelSize: row.style.sng_game_textheight
    }
    Text {
        x: 335
        width: 65
        height: 45
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: row.tr("PLAYERS", "CORE") + ":"
        color: row.style.sng_players_textcolor
        font.pixelSize: row.style.sng_players_textheight
    }
    Text {
        objectName: "rowPlayers"
        x: 405
        width: 50
        height: 45
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: row.m ? row.m.players : ""
        color: row.style.sng_players_textcolor
        font.pixelSize: row.style.sng_players_textheight
    }
    Text {
        x: 465
        width: 55
        height: 45
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: row.tr("BUYIN", "CORE") + ":"
        color: row.style.sng_buyin_textcolor
        font.pixelSize: row.style.sng_buyin_textheight
    }
    Text {
        x: 525
        width: 90
        height: 45
        leftPadding: 4
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.m ? row.m.buyin : ""
        color: row.style.sng_buyin_textcolor
        font.pixelSize: row.style.sng_buyin_textheight
    }
    Text {
        objectName: "rowStatus"
        x: 626
        width: 84
        height: 45
        visible: row.kind === ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.translations >= 0 ? Row.sngState(row.level) : ""
        color: row.style.sng_status_textcolor
        font.pixelSize: row.style.sng_status_textheight
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            row.list.listView.currentIndex = row.parent.rowIndex
            row.list.listView.forceActiveFocus()
        }
        onDoubleClicked: row.list.openLobby(row.rowId)
    }

    Button {
        objectName: "rowButton"
        x: 626
        y: 8
        width: 84
        height: 28
        visible: row.kind !== ""
        text: row.translations >= 0 ? Row.buttonText(row.kind, false) : ""
        // A hidden button (no kind) names no picture: the theme has none.
        bgImage: row.kind !== "" ? row.folder + row.kind + "_button_bg.png" : ""
        bgImageHovered: row.kind !== "" ? row.folder + row.kind + "_button_bg_hovered.png" : ""
        textcolor: row.style["sng_" + (row.kind === "unregister" ? "unregister" : "register") + "_button_textcolor"]
        textsize: row.style["sng_" + (row.kind === "unregister" ? "unregister" : "register") + "_button_textheight"]
        onButtonClicked: row.list.openLobby(row.rowId)
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { row.translations = row.translations + 1 }
    }
}
