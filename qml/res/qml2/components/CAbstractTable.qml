import QtQuick 2.7
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.2
import QtQuick.Window 2.2
import CppModels 1.0
import "component:/componentstyles"
import "CAbstractTable.js" as Table
import "qrc:///res/qml2/scripts/qmlhelper.js" as Helper

// A themed, sortable table on a CModelAbstractTable: the view shows the
// model's proxy; widths and sorting go back to the model, which keeps them
// per table name.
CFrame {
    id: frame

    property alias mystyle: view.mystyle
    property alias columndata: view.columndata
    property alias mydatamodel: view.mydatamodel
    property alias headerelidemodeenable: view.headerelidemodeenable
    property alias scrollstyle: view.scrollstyle
    property alias view: view

    background: view.mystyle ? view.mystyle.scrollarea.frame : null
    anchors.leftMargin: view.mystyle ? view.mystyle.margin.left : 0
    anchors.rightMargin: view.mystyle ? view.mystyle.margin.right : 0
    anchors.topMargin: view.mystyle ? view.mystyle.margin.top : 0
    anchors.bottomMargin: view.mystyle ? view.mystyle.margin.bottom : 0

    TableView {
        id: view
        objectName: "tableView"

        property CTableStyle mystyle: CTableStyle {}
        property var columndata: mystyle ? mystyle.header.columndata : null
        property var mydatamodel: null
        property bool headerelidemodeenable: true
        property var scrollstyle: mystyle ? mystyle.scrollarea : null
        // Each column's least width for its title to read whole beside the
        // sort arrow it shows, as its header cell lays it out.
        property var captionNeeds: []
        // Each column's least width for the widest of its cells made since
        // the list came (a cell's text with its padding).
        property var cellNeeds: []
        property int pagejump: 15
        // A list's first screen of rows is made a few rows a drawn frame (the
        // rest as the frames before them are drawn): made at once it held the
        // lobby's thread for one long turn, and the frame that drew them all
        // held the turn after it. -1: the view makes every row it shows.
        property int firstRowsStep: 6
        property int madeRowsLimit: firstRowsStep
        readonly property real madeRowHeight: mystyle && mystyle.row1 && mystyle.row1.height > 0 ? mystyle.row1.height : 24

        anchors.fill: parent
        anchors.leftMargin: scrollstyle ? scrollstyle.frame.margin.left : 0
        anchors.rightMargin: scrollstyle ? scrollstyle.frame.margin.right : 0
        anchors.topMargin: scrollstyle ? scrollstyle.frame.margin.top : 0
        anchors.bottomMargin: scrollstyle ? scrollstyle.frame.margin.bottom : 0
        frameVisible: false
        focus: true
        alternatingRowColors: true
        model: mydatamodel ? mydatamodel.pSortedTable : null

        function entryOf(group, pressed, hovered) {
            if (!group)
                return null
            return !view.enabled ? group.disabled : (pressed ? group.pressed : (hovered ? group.hovered : group.normal))
        }

        function setMyDataModel() {
            if (!mydatamodel)
                return
            model = mydatamodel.pSortedTable
            sortIndicatorVisible = mydatamodel.sorting
            if (mydatamodel.pSortedTable) {
                sortIndicatorColumn = mydatamodel.pSortedTable.sortColumn
                sortIndicatorOrder = mydatamodel.pSortedTable.sortOrder
            }
        }

        function createHeaderList() {
            Table.createHeaders()
            Table.recalculateColumns(-1)
        }

        function recalculateColumns(changedcol) { Table.recalculateColumns(changedcol) }
        function shownCaptionNeeds() { return Table.captionNeeds() }
        function shownNeeds() { return Table.columnNeeds() }
        function noteCaptionNeed(column, need) {
            if (column < 0 || captionNeeds[column] === need)
                return
            var needs = captionNeeds.slice()
            needs[column] = need
            captionNeeds = needs
            // Once for all the cells that change in one turn, and only for a
            // title that its column cuts: a cell passes through other needs
            // while it is laid out.
            Qt.callLater(fitCutTexts)
        }
        // Only ever widens: a column does not shrink under the pointer as
        // rows scroll away or leave.
        function noteCellNeed(column, need) {
            if (column < 0 || !(need > 0) || (cellNeeds[column] !== undefined && cellNeeds[column] >= need))
                return
            var needs = cellNeeds.slice()
            needs[column] = Math.ceil(need)
            cellNeeds = needs
            Qt.callLater(fitCutTexts)
        }
        function fitCutTexts() {
            var needs = Table.columnNeeds()
            for (var i = 0; i < columnCount && i < needs.length; ++i) {
                if (getColumn(i).width + 0.5 < needs[i]) {
                    Table.recalculateColumns(-1)
                    return
                }
            }
        }
        function restoreDefault() { Table.restoreDefault() }

        function moveToRow(row) {
            // Rows that came in this turn count only once the list has laid
            // them out; until then the selection refuses their places.
            __listView.forceLayout()
            if (rowCount === 0)
                return
            // A chosen row shows with its screen at once.
            if (madeRowsLimit >= 0) {
                madeRowsLimit = -1
                __listView.forceLayout()
            }
            row = Math.max(0, Math.min(rowCount - 1, row))
            selection.clear()
            currentRow = row
            selection.select(row)
            if (mydatamodel)
                mydatamodel.rowClicked(row, false)
            positionViewAtRow(row, ListView.Contain)
        }
        // The chosen element's row again, after rows came, went or moved:
        // the highlight follows the element the panel shows, and nothing is
        // chosen anew.
        function showChosenRow() {
            if (!mydatamodel)
                return
            __listView.forceLayout()
            var row = mydatamodel.chosenRow()
            if (row === currentRow && (row < 0 || (selection.count === 1 && selection.contains(row))))
                return
            selection.clear()
            currentRow = row
            if (row >= 0)
                selection.select(row)
        }
        function restartFirstRowsIfEmpty() {
            if (model && model.rowCount() === 0)
                madeRowsLimit = firstRowsStep
        }
        function makeMoreRows() {
            if (madeRowsLimit < 0)
                return
            madeRowsLimit += firstRowsStep
            if (madeRowsLimit * madeRowHeight >= __listView.height)
                madeRowsLimit = -1
        }
        function moveUp() { moveToRow(currentRow - 1) }
        function moveDown() { moveToRow(currentRow + 1) }
        function movePageUp() { moveToRow(currentRow - pagejump) }
        function movePageDown() { moveToRow(currentRow + pagejump) }
        function moveHome() { moveToRow(0) }
        function moveEnd() { moveToRow(rowCount - 1) }

        // The element under the last press and under the first click of a
        // double click: a sorted list moves its rows as the room's counts
        // change, and the double click opens the row the first click hit,
        // wherever it stands by the second.
        property var pressedId: undefined
        property var firstClickId: undefined
        Connections {
            target: view.__mouseArea
            function onPressed(mouse) {
                view.pressedId = view.mydatamodel
                        ? view.mydatamodel.rowIdAt(view.__listView.indexAt(0, mouse.y + view.__listView.contentY))
                        : undefined
            }
            function onClicked(mouse) { view.firstClickId = view.pressedId }
        }
        function openFirstClicked() {
            var row = firstClickId !== undefined ? mydatamodel.rowOfId(firstClickId) : -1
            if (row < 0)
                return
            if (row !== currentRow)
                moveToRow(row)
            mydatamodel.rowClicked(row, true)
        }

        // A double click activates the row as well as Return does: handling
        // doubleClicked too would open the row (ask the room) twice. Only a
        // double click holds the mouse down.
        onActivated: if (mydatamodel) {
            if (__mouseArea.pressed)
                openFirstClicked()
            else
                mydatamodel.rowClicked(row, true)
        }
        onClicked: if (mydatamodel) {
            var pressedRow = pressedId !== undefined ? mydatamodel.rowOfId(pressedId) : -1
            mydatamodel.rowClicked(pressedRow >= 0 ? pressedRow : row, false)
        }
        onSortIndicatorColumnChanged: if (mydatamodel && mydatamodel.pSortedTable) {
            mydatamodel.pSortedTable.sortColumn = sortIndicatorColumn
            mydatamodel.pSortedTable.sortOrder = sortIndicatorOrder
        }
        onSortIndicatorOrderChanged: if (mydatamodel && mydatamodel.pSortedTable) {
            mydatamodel.pSortedTable.sortColumn = sortIndicatorColumn
            mydatamodel.pSortedTable.sortOrder = sortIndicatorOrder
        }
        onRowCountChanged: if (rowCount === 0) madeRowsLimit = firstRowsStep
        onWidthChanged: Table.recalculateColumns(-1)
        onMydatamodelChanged: {
            Table.reset()
            setMyDataModel()
            createHeaderList()
        }
        onColumndataChanged: {
            Table.reset()
            setMyDataModel()
            createHeaderList()
        }

        // The next rows once the window has drawn the ones before; the timer
        // for a window that draws no frames (hidden, or in a widget).
        Connections {
            target: view.madeRowsLimit >= 0 && view.rowCount > 0 ? view.Window.window : null
            function onFrameSwapped() { view.makeMoreRows() }
        }
        Timer {
            interval: 50
            repeat: true
            running: view.madeRowsLimit >= 0 && view.rowCount > 0
            onTriggered: view.makeMoreRows()
        }
        Connections {
            target: view.viewport
            function onWidthChanged() { Table.recalculateColumns(-1) }
        }
        // A list emptied and filled again before the view lays out never
        // shows it a count of 0: the model says when it is empty.
        Connections {
            target: view.model
            ignoreUnknownSignals: true
            function onRowsRemoved() { view.restartFirstRowsIfEmpty() }
            function onModelReset() { view.restartFirstRowsIfEmpty() }
        }
        Connections {
            target: view.mydatamodel
            ignoreUnknownSignals: true
            function onSignal_propSortingChanged() { view.sortIndicatorVisible = view.mydatamodel.sorting }
            function onSignal_SelectFirst() { view.moveHome() }
            function onSignal_SelectRow(row) { view.moveToRow(row) }
            function onSignal_ChosenRowMoved() { view.showChosenRow() }
        }
        Connections {
            target: view.mydatamodel ? view.mydatamodel.pSortedTable : null
            ignoreUnknownSignals: true
            function onSignal_propSortColumnChanged() { view.sortIndicatorColumn = view.mydatamodel.pSortedTable.sortColumn }
            function onSignal_propSortOrderChanged() { view.sortIndicatorOrder = view.mydatamodel.pSortedTable.sortOrder }
        }

        Keys.onPressed: {
            switch (event.key) {
            case Qt.Key_Up: moveUp(); break
            case Qt.Key_Down: moveDown(); break
            case Qt.Key_PageUp: movePageUp(); break
            case Qt.Key_PageDown: movePageDown(); break
            case Qt.Key_Home: moveHome(); break
            case Qt.Key_End: moveEnd(); break
            default: return
            }
            event.accepted = true
        }

        // A row's background: its style's colour, border and corners as one
        // rectangle; a style with more (a gradient, pictures, a geometry of
        // its own) gets a whole frame. A list's first rows make every shown
        // row at once.
        rowDelegate: Rectangle {
            id: rowFrame
            readonly property var group: view.mystyle ? (styleData.alternate ? view.mystyle.row2 : view.mystyle.row1) : null
            readonly property var entry: group ? (styleData.selected ? group.selected.row : group.normal.row) : null
            readonly property bool plain: !entry || (!entry.gradientenabled && !Helper.shouldLoad_Image(entry.image)
                                                     && !Helper.shouldLoad_Image(entry.borderimage)
                                                     && !entry.x && !entry.y && !entry.z && !entry.width && !entry.height)
            height: group ? group.height : 24
            clip: true
            color: plain && entry ? entry.color : "transparent"
            border.color: plain && entry ? entry.bordercolor : "transparent"
            border.width: plain && entry ? entry.borderwidth : 0
            radius: plain && entry ? entry.borderradius : 0
            opacity: plain && entry ? entry.opacity : 1

            Loader {
                anchors.fill: parent
                active: !rowFrame.plain
                sourceComponent: CFrame { background: rowFrame.entry }
            }
        }

        // A view makes every row it shows at once when a list's first rows
        // come: a cell is one text, and its column's alignment and weight are
        // taken once per column (CAbstractTable.js), not per cell.
        itemDelegate: Text {
            objectName: "listCell"
            readonly property int column: styleData.column
            readonly property var group: view.mystyle ? (styleData.row % 2 ? view.mystyle.row2 : view.mystyle.row1) : null
            readonly property var textStyle: group ? (styleData.selected ? group.selected.text : group.normal.text) : null
            readonly property var padding: view.mystyle ? view.mystyle.header.padding : null
            clip: true
            leftPadding: (padding ? padding.left : 0) + (textStyle ? textStyle.margintext.left : 0)
            rightPadding: (padding ? padding.right : 0) + (textStyle ? textStyle.margintext.right : 0)
            topPadding: padding ? padding.top : 0
            bottomPadding: padding ? padding.bottom : 0
            text: styleData.value !== undefined && styleData.value !== null ? String(styleData.value) : ""
            textFormat: Text.PlainText
            renderType: Text.NativeRendering
            color: textStyle ? textStyle.color : "black"
            font.pixelSize: textStyle ? textStyle.fontsize : 13
            font.family: textStyle ? textStyle.fontfamily : ""
            font.weight: __column && __column.fontweight >= 0 ? __column.fontweight
                                                              : (textStyle ? textStyle.weight : Font.Normal)
            horizontalAlignment: styleData.textAlignment
            verticalAlignment: Text.AlignVCenter
            elide: horizontalAlignment === Text.AlignHCenter ? Text.ElideMiddle
                   : (horizontalAlignment === Text.AlignRight ? Text.ElideLeft : Text.ElideRight)
            // The columns share the row by what their texts need.
            onImplicitWidthChanged: view.noteCellNeed(styleData.column, implicitWidth)
            Component.onCompleted: view.noteCellNeed(styleData.column, implicitWidth)

            // A text its column cuts reads whole in the tool tip.
            Loader {
                anchors.fill: parent
                active: parent.truncated
                sourceComponent: CToolTip { text: parent ? parent.parent.text : "" }
            }
        }

        // The icons' column (see CAbstractTable.js).
        property Component iconCell: Item {
            id: cell
            readonly property var group: view.mystyle ? (styleData.row % 2 ? view.mystyle.row2 : view.mystyle.row1) : null
            clip: true

            Row {
                id: icons
                anchors.centerIn: parent
                // The icons with the padding of a text cell.
                readonly property real need: implicitWidth > 0 ? implicitWidth + (view.mystyle
                    ? view.mystyle.header.padding.left + view.mystyle.header.padding.right : 0) : 0
                onNeedChanged: view.noteCellNeed(styleData.column, need)
                Repeater {
                    model: styleData.value ? styleData.value : []
                    delegate: Image {
                        width: cell.group ? cell.group.icon_width : 18
                        height: cell.group ? cell.group.icon_height : 18
                        source: view.mydatamodel ? view.mydatamodel.getIconPath(modelData) : ""
                        CToolTip {
                            onHoveredChanged: if (hovered) text = view.mydatamodel.getIconToolTip(modelData)
                        }
                    }
                }
            }
        }

        // A hidden column's cells.
        property Component hiddenCell: Item {}

        headerDelegate: CFrame {
            id: headerCell
            readonly property var column: view.getColumn(styleData.column)
            readonly property var entry: view.mystyle ? view.entryOf(view.mystyle.header, styleData.pressed, styleData.containsMouse) : null
            readonly property var padding: view.mystyle ? view.mystyle.header.padding : null
            height: view.mystyle ? view.mystyle.header.height : 28
            background: entry ? entry.background : null

            CImage {
                id: splitter
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                curstyle: headerCell.entry ? headerCell.entry.splitter : null
            }
            CImage {
                id: indicator
                objectName: "headerArrow"
                anchors.right: splitter.left
                anchors.verticalCenter: parent.verticalCenter
                visible: view.sortIndicatorVisible && view.sortIndicatorColumn === styleData.column
                curstyle: headerCell.entry ? (view.sortIndicatorOrder === Qt.DescendingOrder ? headerCell.entry.indicator_desc
                                                                                           : headerCell.entry.indicator_asc) : null
            }
            // What the cell leaves its title, the arrow's room among it.
            readonly property real captionNeed: Math.ceil(caption.implicitWidth) + width - caption.width
            onCaptionNeedChanged: if (width > 0) view.noteCaptionNeed(styleData.column, captionNeed)
            Text {
                id: caption
                objectName: "headerCaption"
                anchors.left: parent.left
                anchors.right: indicator.visible ? indicator.left : splitter.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.leftMargin: headerCell.padding ? headerCell.padding.left : 0
                anchors.rightMargin: headerCell.padding ? headerCell.padding.right : 0
                text: styleData.value !== undefined ? String(styleData.value) : ""
                textFormat: Text.PlainText
                renderType: Text.NativeRendering
                color: headerCell.entry ? headerCell.entry.text.color : "black"
                font.pixelSize: headerCell.entry ? headerCell.entry.text.fontsize : 13
                font.family: headerCell.entry ? headerCell.entry.text.fontfamily : ""
                font.weight: headerCell.entry ? headerCell.entry.text.weight : Font.Normal
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: view.columndata && view.columndata.align && headerCell.column
                                     && view.columndata.align[headerCell.column.headerindex] !== undefined
                                     ? view.columndata.align[headerCell.column.headerindex] : Text.AlignHCenter
                elide: !view.headerelidemodeenable ? Text.ElideNone
                       : (horizontalAlignment === Text.AlignHCenter ? Text.ElideMiddle
                          : (horizontalAlignment === Text.AlignRight ? Text.ElideLeft : Text.ElideRight))
            }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: Table.restoreDefault()
            }
        }

        style: TableViewStyle {
            frame: Item {}
            padding.left: 0
            padding.right: 0
            padding.top: 0
            padding.bottom: 0
            backgroundColor: view.mystyle ? view.mystyle.bgcolor : "transparent"
            handle: CFrame {
                implicitWidth: view.scrollstyle ? view.scrollstyle.size : 19
                implicitHeight: view.scrollstyle ? view.scrollstyle.size : 19
                background: { var g = view.scrollstyle ? (styleData.horizontal ? view.scrollstyle.horizontal : view.scrollstyle.vertical) : null
                              var e = view.entryOf(g, styleData.pressed, styleData.hovered); return e ? e.handle : null }
            }
            incrementControl: CFrame {
                visible: view.scrollstyle ? view.scrollstyle.showcontrols : true
                implicitWidth: visible && view.scrollstyle ? view.scrollstyle.size : 0
                implicitHeight: visible && view.scrollstyle ? view.scrollstyle.size : 0
                background: { var g = view.scrollstyle ? (styleData.horizontal ? view.scrollstyle.horizontal : view.scrollstyle.vertical) : null
                              var e = view.entryOf(g, styleData.pressed, styleData.hovered); return e ? e.increment : null }
            }
            decrementControl: CFrame {
                visible: view.scrollstyle ? view.scrollstyle.showcontrols : true
                implicitWidth: visible && view.scrollstyle ? view.scrollstyle.size : 0
                implicitHeight: visible && view.scrollstyle ? view.scrollstyle.size : 0
                background: { var g = view.scrollstyle ? (styleData.horizontal ? view.scrollstyle.horizontal : view.scrollstyle.vertical) : null
                              var e = view.entryOf(g, styleData.pressed, styleData.hovered); return e ? e.decrement : null }
            }
            scrollBarBackground: CFrame {
                implicitWidth: view.scrollstyle ? view.scrollstyle.size : 19
                implicitHeight: view.scrollstyle ? view.scrollstyle.size : 19
                background: view.scrollstyle ? (styleData.horizontal ? view.scrollstyle.bg_h : view.scrollstyle.bg_v) : null
            }
            corner: CFrame { background: view.scrollstyle ? view.scrollstyle.corner : null }
        }

        Component.onCompleted: {
            // No rows made ahead of the scroll position: the view made them a
            // few per frame after every change, and each of those frames held
            // the lobby's thread while a list's main information streamed in.
            __listView.cacheBuffer = 0
            // Past the limit's rows the list's own fill stops: its end margin
            // takes back the rest of its height.
            __listView.displayMarginEnd = Qt.binding(function() {
                if (madeRowsLimit < 0)
                    return 0
                var header = __listView.headerItem ? __listView.headerItem.height : 0
                return Math.min(0, Math.ceil(madeRowsLimit * madeRowHeight + header - __listView.height))
            })
            setMyDataModel()
            Table.setCompleted()
            createHeaderList()
            Table.restoreDefault()
        }
    }

    // The corner above the vertical scroll bar restores the default widths.
    CFrame {
        objectName: "headerCorner"
        anchors.right: parent.right
        anchors.top: parent.top
        width: view.scrollstyle ? view.scrollstyle.size : 19
        height: view.mystyle ? view.mystyle.header.height : 28
        visible: !!view.scrollstyle && !!view.scrollstyle.vertical && view.__verticalScrollBar !== undefined
                 && view.__verticalScrollBar.visible
        background: view.mystyle ? view.mystyle.scrollareaheader : null
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Table.restoreDefault()
        }
    }
}
