import QtQuick 2.12
import QtQml 2.12
import "qrc:/QML/res"
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"

// The scheduled tournaments (or, with sng, the sit-and-goes): the sorted
// and filtered rows, a header in the one-line style, and the bottom bar
// with the sort and filter pop-ups and the button to the tournament lobby.
Item {
    id: trnList

    property bool sng: false
    property QtObject style: GameListStyleDefaults {}
    readonly property int listStyle: Display.Settings.qmllobbylisttype === 1 ? 1 : 0
    readonly property QtObject proxy: sng ? SngListModel : TrnListModel
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property QtObject infoArea: typeof InfoAreaModel === "undefined" ? null : InfoAreaModel
    readonly property string prefix: sng ? "snglist" : "trnlist"
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/" + prefix + "/"
    property int currentSelectedTrnId: 0
    property alias listView: listView

    function resetCurrent() { listView.currentIndex = -1 }
    function openLobby(id) {
        if (selection && id !== 0)
            selection.openTournamentLobby(id)
    }

    // With kestrova.lobby.rows.debug on, the shown rows after each change:
    // "qml rows trn|sng: <id> '<name>' <players> <buy-in> @x,y,w,h; ..." in
    // screen pixels, for the room checks that read and click them.
    LoggingCategory {
        id: rowsLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }
    function logRows() {
        if (!visible)
            return
        var rows = []
        var children = listView.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            var row = children[i]
            if (!row.visible || row.rowId === undefined || !row.item || row.y + row.height <= listView.contentY
                    || row.y >= listView.contentY + listView.height)
                continue
            var place = row.mapToGlobal(0, 0)
            rows.push({ y: row.y, text: row.rowId + " '" + row.rowModel.name + "' " + row.rowModel.players + " "
                        + row.rowModel.buyin + " @" + Math.round(place.x) + "," + Math.round(place.y) + ","
                        + Math.round(row.width) + "," + Math.round(row.height) })
        }
        rows.sort(function(a, b) { return a.y - b.y })
        var texts = []
        for (var r = 0; r < rows.length; ++r)
            texts.push(rows[r].text)
        console.debug(rowsLog, "qml rows " + (sng ? "sng" : "trn") + ": " + texts.join("; "))
    }
    Timer { id: logTimer; interval: 100; onTriggered: trnList.logRows() }
    Connections {
        target: trnList.proxy
        function onRowsSettled() { trnList.logRows() }
    }
    onVisibleChanged: logTimer.restart()

    onCurrentSelectedTrnIdChanged: if (!sng && infoArea) infoArea.selectedTrnId = currentSelectedTrnId
    onProxyChanged: resetCurrent()

    TrnListHeader {
        id: header
        objectName: trnList.prefix + "Header"
        visible: trnList.listStyle === 1
        height: visible ? 29 : 0
        width: parent.width
        proxy: trnList.proxy
        sng: trnList.sng
        style: trnList.style
    }

    ListView {
        id: listView
        objectName: trnList.prefix + "View"
        anchors.top: header.bottom
        anchors.left: parent.left
        width: 715
        height: parent.height - header.height - 70
        clip: true
        focus: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        model: trnList.proxy
        delegate: Loader {
            id: rowLoader
            property var rowModel: model
            property int rowIndex: index
            readonly property bool isCurrent: ListView.isCurrentItem
            readonly property int rowId: model.id
            width: 715
            sourceComponent: trnList.sng ? (trnList.listStyle === 1 ? sngDelegate2 : sngDelegate1)
                                         : (trnList.listStyle === 1 ? trnDelegate2 : trnDelegate1)
        }
        onModelChanged: currentIndex = -1
        onCurrentIndexChanged: {
            trnList.currentSelectedTrnId = currentItem ? currentItem.rowId : 0
            if (!trnList.sng && trnList.infoArea && currentItem)
                trnList.infoArea.trnInfoStringList = currentItem.rowModel.infolist
        }
        Keys.onDownPressed: if (currentIndex < count - 1) currentIndex = currentIndex + 1
        Keys.onUpPressed: if (currentIndex > 0) currentIndex = currentIndex - 1
    }

    Component { id: trnDelegate1; TrnListDelegate { list: trnList } }
    Component { id: trnDelegate2; TrnListDelegate2 { list: trnList } }
    Component { id: sngDelegate1; SngListDelegate { list: trnList } }
    Component { id: sngDelegate2; SngListDelegate2 { list: trnList } }

    ScrollBar {
        objectName: trnList.prefix + "ScrollBar"
        scrollArea: listView
        anchors.left: listView.right
        anchors.top: listView.top
        width: 16
        height: listView.height
        visible: listView.contentHeight > listView.height
    }

    Item {
        objectName: trnList.prefix + "ButtonBar"
        x: -2
        width: 734
        height: 62
        y: parent.height - 8 - height

        Image {
            y: 10
            source: Display.graphicsDir + "/lobby/gamelists/buttonbar_bg.png"
        }

        TrnListSort {
            objectName: trnList.prefix + "Sort"
            x: 250
            anchors.bottom: parent.bottom
            visible: trnList.listStyle === 0
            proxy: trnList.proxy
            sng: trnList.sng
            style: trnList.style
            textcolor: trnList.style[trnList.prefix + "_sortbybutton_textcolor"]
            textsize: trnList.style[trnList.prefix + "_sortbybutton_textheight"]
        }

        Loader {
            x: 250 + 108 + 4
            anchors.bottom: parent.bottom
            sourceComponent: trnList.sng ? sngFilter : trnFilter
        }
        Component { id: trnFilter; TrnListFilter { objectName: "trnlistFilter"; style: trnList.style } }
        Component { id: sngFilter; SngListFilter { objectName: "snglistFilter"; style: trnList.style } }

        Button {
            id: lobbyButton
            objectName: trnList.prefix + "LobbyButton"
            width: 137
            height: 52
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            disabled: trnList.currentSelectedTrnId === 0
            bgImage: trnList.folder + "gotolobby_button_bg.png"
            bgImageHovered: trnList.folder + "gotolobby_button_bg_hovered.png"
            bgImageDisabled: trnList.folder + "gotolobby_button_bg_disabled.png"
            textcolor: trnList.style[trnList.prefix + "_openlobbybutton_textcolor"]
            textsize: trnList.style[trnList.prefix + "_openlobbybutton_textheight"]
            textcolorDisabled: trnList.style[trnList.prefix + "_openlobbybutton_textcolor_disabled"]
            textsizeDisabled: trnList.style[trnList.prefix + "_openlobbybutton_textheight_disabled"]
            textcolorHovered: trnList.style[trnList.prefix + "_openlobbybutton_textcolor_hovered"]
            textsizeHovered: trnList.style[trnList.prefix + "_openlobbybutton_textheight_hovered"]
            onButtonClicked: trnList.openLobby(trnList.currentSelectedTrnId)
        }
    }

    function translate() { lobbyButton.text = TranslationModel.getTranslation("GOTOLOBBY", "CORE") }
    Connections {
        target: TranslationModel
        function onTranslationChanged() { trnList.translate() }
    }
    Component.onCompleted: {
        translate()
        Style.loadStyle(trnList, "GameListStyle.qml")
    }
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(trnList, "GameListStyle.qml") }
    }
}
