import QtQuick 2.12
import "qrc:/QML/res"
import "TrnListDelegate.js" as Row

// A tournament row: icons, name, start, limit and game, players and
// buy-in, and the status or the register button; the current row grows.
Item {
    id: row

    property Item list: null
    // The list's loader carries the row's model, index and state.
    readonly property var m: parent ? parent.rowModel : null
    readonly property bool current: parent ? parent.isCurrent : false
    readonly property int rowId: m ? m.id : 0
    readonly property string rowName: m ? m.name : ""
    readonly property int status: m ? m.status : 0
    readonly property string kind: Row.buttonKind(status === 2 || status === 22, status === 2,
                                                  Display.UserInfo.bLoginState, m ? m.registered : false)
    property int translations: 0
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/trnlist/"
    readonly property QtObject style: list.style

    function tr(key, area) { return translations >= 0 && key ? TranslationModel.getTranslation(key, area) : "" }

    width: 715
    height: current ? 65 : 45
    Behavior on height { NumberAnimation { duration: 200 } }

    Image {
        anchors.fill: parent
        source: row.folder + (row.current ? "trn_delegate_bg_sel.png" : "trn_delegate_bg.png")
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
        width: 145
        height: 45
        verticalAlignment: Text.AlignVCenter
        // The columns are the layout's: a long text takes a smaller size
        // before it loses letters.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.rowName
        color: row.style.trn_name_textcolor
        font.pixelSize: row.style.trn_name_textheight
    }

    Image {
        x: 217
        y: 14
        width: 17
        height: 17
        source: row.folder + "clock.png"
    }
    Text {
        objectName: "rowDate"
        x: 237
        width: 40
        height: 45
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Between the clock and the time: never wider than its column.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.m ? Row.shortDate(row.m.date) : ""
        color: row.style.trn_date_textcolor
        font.pixelSize: row.style.trn_date_textheight
    }
    Text {
        objectName: "rowTime"
        x: 280
        width: 40
        height: 45
        horizontalAlignment: Text.AlignRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: row.m ? row.m.time : ""
        color: row.style.trn_time_textcolor
        font.pixelSize: row.style.trn_time_textheight
    }
    Text {
        x: 330
        width: 80
        height: 45
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.m ? row.tr(row.m.limit, "CORE") + " " + row.tr(row.m.game, "CORE") : ""
        color: row.style.trn_game_textcolor
        font.pixelSize: row.style.trn_game_textheight
    }
    Image {
        x: 420
        y: 14
        source: row.folder + "players.png"
    }
    Text {
        x: 440
        width: 50
        height: 45
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: row.m ? row.m.players : ""
        color: row.style.trn_players_textcolor
        font.pixelSize: row.style.trn_players_textheight
    }
    Text {
        x: 500
        width: 45
        height: 45
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: row.tr("BUYIN", "CORE") + ":"
        color: row.style.trn_buyin_textcolor
        font.pixelSize: row.style.trn_buyin_textheight
    }
    Text {
        objectName: "rowBuyIn"
        x: 550
        width: 70
        height: 45
        leftPadding: 4
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.m ? row.m.buyin : ""
        color: row.style.trn_buyin_textcolor
        font.pixelSize: row.style.trn_buyin_textheight
    }
    Text {
        objectName: "rowStatus"
        x: 626
        width: 84
        height: 45
        visible: row.kind === ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.m ? row.tr(row.m.statustext, "CORE") : ""
        color: row.style.trn_status_textcolor
        font.pixelSize: row.style.trn_status_textheight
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
        text: row.translations >= 0 ? Row.buttonText(row.kind, row.status === 22) : ""
        // A hidden button (no kind) names no picture: the theme has none.
        bgImage: row.kind !== "" ? row.folder + row.kind + "_button_bg.png" : ""
        bgImageHovered: row.kind !== "" ? row.folder + row.kind + "_button_bg_hovered.png" : ""
        textcolor: row.style["trn_" + (row.kind === "unregister" ? "unregister" : "register") + "_button_textcolor"]
        textsize: row.style["trn_" + (row.kind === "unregister" ? "unregister" : "register") + "_button_textheight"]
        onButtonClicked: row.list.openLobby(row.rowId)
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { row.translations = row.translations + 1 }
    }
}
