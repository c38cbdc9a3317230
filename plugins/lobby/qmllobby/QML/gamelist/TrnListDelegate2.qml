import QtQuick 2.12
import "qrc:/QML/res"
import "TrnListDelegate.js" as Row

// A one-line tournament row under the header's columns.
Item {
    id: row

    property Item list: null
    readonly property var m: parent ? parent.rowModel : null
    readonly property bool current: parent ? parent.isCurrent : false
    readonly property int rowIndex: parent ? parent.rowIndex : 0
    readonly property int rowId: m ? m.id : 0
    readonly property string rowName: m ? m.name : ""
    readonly property int status: m ? m.status : 0
    readonly property string kind: Row.buttonKind(status === 2 || status === 22, status === 2,
                                                  Display.UserInfo.bLoginState, m ? m.registered : false)
    property int translations: 0
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/trnlist/"
    readonly property QtObject style: list.style
    readonly property string textcolor: current ? style.liststyle2_row_textcolor_selected
        : (rowIndex % 2 === 0 ? style.liststyle2_row_textcolor_normal : style.liststyle2_row_textcolor_alternate)

    function tr(key, area) { return translations >= 0 && key ? TranslationModel.getTranslation(key, area) : "" }

    width: 715
    height: 22

    Image {
        anchors.fill: parent
        source: row.folder + (row.current ? "trn_delegate2_bg_sel.png"
                              : row.rowIndex % 2 === 0 ? "trn_delegate2_bg.png" : "trn_delegate2_bg2.png")
    }

    Row {
        x: 2
        spacing: 3
        height: 22

        Item {
            width: 56
            height: 22
            Row {
                anchors.centerIn: parent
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
        }
        Repeater {
            model: [[162, "name", false], [50, "date", false], [50, "time", false], [83, "game", true],
                    [73, "players", false], [110, "buyin", false]]
            Text {
                objectName: modelData[1] === "name" ? "rowName" : modelData[1] === "date" ? "rowDate" : ""
                width: modelData[0]
                height: 22
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: !row.m ? "" : modelData[2] ? row.tr(row.m.limit, "CORE") + " " + row.tr(row.m.game, "CORE")
                                  : modelData[1] === "date" ? Row.shortDate(row.m.date) : row.m[modelData[1]]
                color: row.textcolor
                font.pixelSize: row.style.liststyle2_row_textheight
            }
        }
        Item {
            width: 715 - 2 - 56 - 162 - 50 - 50 - 83 - 73 - 110 - 7 * 3
            height: 22
            Text {
                anchors.fill: parent
                visible: row.kind === ""
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.m ? row.tr(row.m.statustext, "CORE") : ""
                color: row.textcolor
                font.pixelSize: row.style.liststyle2_row_textheight
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            row.list.listView.currentIndex = row.rowIndex
            row.list.listView.forceActiveFocus()
        }
        onDoubleClicked: row.list.openLobby(row.rowId)
    }

    Button {
        objectName: "rowButton"
        x: parent.width - 90
        y: 1
        width: 84
        height: 20
        visible: row.kind !== ""
        text: row.translations >= 0 ? Row.buttonText(row.kind, row.status === 22) : ""
        // A hidden button (no kind) names no picture: the theme has none.
        bgImage: row.kind !== "" ? row.folder + row.kind + "_button2_bg.png" : ""
        bgImageHovered: row.kind !== "" ? row.folder + row.kind + "_button2_bg_hovered.png" : ""
        textcolor: row.style["trn_" + (row.kind === "unregister" ? "unregister" : "register") + "_button_textcolor"]
        textsize: 12
        onButtonClicked: row.list.openLobby(row.rowId)
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { row.translations = row.translations + 1 }
    }
}
