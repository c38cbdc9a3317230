import QtQuick 2.12
import QtQml 2.12
import "qrc:/QML/res"
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"

// The ring-game tables or the beams: the sorted and filtered rows, a header
// row in the one-line style, and the bottom bar with the open button and,
// in the compact style, the sort and filter pop-ups.
Item {
    id: tableList

    property bool beams: false
    property QtObject style: GameListStyleDefaults {}
    readonly property int listStyle: Display.Settings.qmllobbylisttype === 1 ? 1 : 0
    readonly property QtObject proxy: beams ? BeamListModel : TableListModel
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property QtObject infoArea: typeof InfoAreaModel === "undefined" ? null : InfoAreaModel
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/tablelist/"
    readonly property int currentId: listView.currentItem ? listView.currentItem.tableId : 0
    property alias listView: listView

    function resetCurrent() { listView.currentIndex = -1 }
    function openRow(id) {
        if (!selection)
            return
        if (beams)
            selection.openBeam(id)
        else
            selection.openTable(id)
    }

    // With kestrova.lobby.rows.debug on, the shown rows after each change:
    // "qml rows <list>: <id> '<name>' <blinds> <players> @x,y,w,h; ..." in
    // screen pixels, for the room checks that read and click them.
    LoggingCategory {
        id: rowsLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }
    function logRows() {
        var rows = []
        var children = listView.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            var row = children[i]
            if (!row.visible || row.tableId === undefined || row.y + row.height <= listView.contentY
                    || row.y >= listView.contentY + listView.height)
                continue
            var place = row.mapToGlobal(0, 0)
            rows.push({ y: row.y, text: row.tableId + " '" + row.rowName + "' " + row.rowBlinds + " "
                        + row.rowPlayers + " @" + Math.round(place.x) + "," + Math.round(place.y) + ","
                        + Math.round(row.width) + "," + Math.round(row.height) })
        }
        rows.sort(function(a, b) { return a.y - b.y })
        var texts = []
        for (var r = 0; r < rows.length; ++r)
            texts.push(rows[r].text)
        console.debug(rowsLog, "qml rows " + (beams ? "beam" : "table") + ": " + texts.join("; "))
    }
    Timer { id: logTimer; interval: 100; onTriggered: tableList.logRows() }
    Connections {
        target: tableList.proxy
        function onRowsSettled() { tableList.logRows() }
    }
    onVisibleChanged: logTimer.restart()

    onCurrentIdChanged: if (infoArea) infoArea.selectedTableId = currentId
    onProxyChanged: resetCurrent()

    TableListHeader {
        id: header
        objectName: "tableListHeader"
        visible: tableList.listStyle === 1
        height: visible ? 29 : 0
        width: parent.width
        proxy: tableList.proxy
        beams: tableList.beams
        style: tableList.style
    }

    ListView {
        id: listView
        objectName: "tableListView"
        anchors.top: header.bottom
        anchors.left: parent.left
        width: 715
        height: parent.height - header.height - 70
        clip: true
        focus: true
        currentIndex: -1
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        model: tableList.proxy
        delegate: tableList.listStyle === 1 ? delegate2 : delegate1
        onModelChanged: currentIndex = -1
    }

    Component {
        id: delegate1
        TableListDelegate {
            list: tableList
        }
    }
    Component {
        id: delegate2
        TableListDelegate2 {
            list: tableList
        }
    }

    ScrollBar {
        objectName: "tableListScrollBar"
        scrollArea: listView
        anchors.left: listView.right
        anchors.top: listView.top
        width: 16
        height: listView.height
        visible: listView.contentHeight > listView.height
    }

    Item {
        id: buttonBar
        objectName: "tableListButtonBar"
        x: -2
        width: 734
        height: 62
        y: parent.height - 8 - height

        TableListSort {
            objectName: "tableListSort"
            x: 250
            anchors.bottom: parent.bottom
            visible: tableList.listStyle === 0
            proxy: tableList.proxy
            beams: tableList.beams
            style: tableList.style
        }

        TableListFilter {
            objectName: "tableListFilter"
            x: 250 + 108 + 4
            anchors.bottom: parent.bottom
            visible: !tableList.beams
            style: tableList.style
        }

        Button {
            id: openButton
            objectName: "openTableButton"
            width: 137
            height: 52
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            disabled: tableList.currentId === 0
            bgImage: tableList.folder + "opentable_button_bg.png"
            bgImageHovered: tableList.folder + "opentable_button_bg_hovered.png"
            bgImageDisabled: tableList.folder + "opentable_button_bg_disabled.png"
            textcolor: tableList.style.tablelist_opentablebutton_textcolor
            textsize: tableList.style.tablelist_opentablebutton_textheight
            textcolorDisabled: tableList.style.tablelist_opentablebutton_textcolor_disabled
            textsizeDisabled: tableList.style.tablelist_opentablebutton_textheight_disabled
            textcolorHovered: tableList.style.tablelist_opentablebutton_textcolor_hovered
            textsizeHovered: tableList.style.tablelist_opentablebutton_textheight_hovered
            onButtonClicked: tableList.openRow(tableList.currentId)
        }
    }

    function translate() {
        openButton.text = beams ? TranslationModel.getTranslation("TRN_BUTTON_REGISTER", "TRNLOBBY")
                                : TranslationModel.getTranslation("TRN_BUTTON_VIEWTABLE", "CORE")
    }
    onBeamsChanged: translate()
    Connections {
        target: TranslationModel
        function onTranslationChanged() { tableList.translate() }
    }
    Component.onCompleted: {
        translate()
        Style.loadStyle(tableList, "GameListStyle.qml")
    }
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(tableList, "GameListStyle.qml") }
    }
}
