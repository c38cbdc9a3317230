import QtQuick 2.5
import "qrc:/QML/styles"
import "style.js" as Style

// A scroll bar for a flickable: arrows at both ends, a thumb on the track
// that follows the visible part and moves the content when dragged.
Item {
    id: bar

    property Flickable scrollArea: null
    property int orientation: Qt.Vertical
    property QtObject style: GameListStyleDefaults {}
    readonly property bool vertical: orientation === Qt.Vertical
    readonly property int arrowLength: 17
    readonly property real trackLength: (vertical ? height : width) - 2 * arrowLength
    readonly property real visibleRatio: !scrollArea ? 1
        : (vertical ? scrollArea.visibleArea.heightRatio : scrollArea.visibleArea.widthRatio)
    readonly property real visiblePosition: !scrollArea ? 0
        : (vertical ? scrollArea.visibleArea.yPosition : scrollArea.visibleArea.xPosition)
    readonly property real contentLength: !scrollArea ? 0 : (vertical ? scrollArea.contentHeight : scrollArea.contentWidth)
    readonly property real areaLength: !scrollArea ? 0 : (vertical ? scrollArea.height : scrollArea.width)
    readonly property real maxContentPosition: Math.max(0, contentLength - areaLength)
    readonly property real thumbLength: {
        var n = Math.ceil(visibleRatio * (trackLength - 4))
        var p = Math.ceil(visiblePosition * (trackLength - 4))
        if (p > 3)
            return Math.min(n, Math.ceil(trackLength - 3 - p))
        return n + p
    }
    readonly property real thumbPosition: Math.max(2, visiblePosition * trackLength)
    property int step: 20
    // Set while the arrow pressed last repeats: -1 back, 1 forward.
    property int repeatDirection: 0

    function contentPosition() {
        return vertical ? scrollArea.contentY : scrollArea.contentX
    }
    function setContentPosition(value) {
        if (vertical)
            scrollArea.contentY = value
        else
            scrollArea.contentX = value
    }
    function stepBack() {
        if (!scrollArea)
            return
        if (contentPosition() > 0)
            setContentPosition(contentPosition() - step)
        if (contentPosition() <= 0) {
            setContentPosition(0)
            repeatTimer.stop()
        }
    }
    function stepForward() {
        if (!scrollArea)
            return
        if (contentPosition() <= maxContentPosition)
            setContentPosition(contentPosition() + step)
        if (contentPosition() >= maxContentPosition) {
            setContentPosition(maxContentPosition)
            repeatTimer.stop()
        }
    }
    function thumbMoved() {
        if (!scrollArea || !trackArea.drag.active || trackLength <= 4)
            return
        var offset = (vertical ? thumb.y : thumb.x) - arrowLength
        var value = (contentLength / (trackLength - 4)) * (offset - 2)
        setContentPosition(Math.max(0, Math.min(value, maxContentPosition)))
    }

    Timer {
        id: repeatTimer
        interval: 50
        repeat: true
        onTriggered: bar.repeatDirection < 0 ? bar.stepBack() : bar.stepForward()
    }

    Image {
        id: backArrow
        objectName: "backArrow"
        x: 0
        y: 0
        width: bar.vertical ? bar.width : bar.arrowLength
        height: bar.vertical ? bar.arrowLength : bar.height
        source: Display.graphicsDir + "/scrollbar/" + (bar.vertical ? "arrow_up" : "arrow_left")
                + (backMouse.pressed ? "_pushed.png" : ".png")
        MouseArea {
            id: backMouse
            anchors.fill: parent
            onClicked: bar.stepBack()
            onPressed: { bar.repeatDirection = -1; repeatTimer.restart() }
            onReleased: repeatTimer.stop()
        }
    }

    Rectangle {
        id: track
        objectName: "track"
        x: bar.vertical ? 0 : bar.arrowLength
        y: bar.vertical ? bar.arrowLength : 0
        width: bar.vertical ? bar.width : bar.trackLength
        height: bar.vertical ? bar.trackLength : bar.height
        color: bar.style ? bar.style.scrollbar_handle_color : "black"
        opacity: bar.style ? bar.style.scrollbar_handle_opacity : 0.5
    }

    MouseArea {
        id: trackArea
        anchors.fill: track
        drag.target: thumb
        drag.axis: bar.vertical ? Drag.YAxis : Drag.XAxis
        drag.minimumX: bar.vertical ? 2 : bar.arrowLength + 2
        drag.maximumX: bar.vertical ? 2 : bar.arrowLength + Math.ceil(bar.trackLength - bar.thumbLength - 2)
        drag.minimumY: bar.vertical ? bar.arrowLength + 2 : 2
        drag.maximumY: bar.vertical ? bar.arrowLength + Math.ceil(bar.trackLength - bar.thumbLength - 2) : 2
    }

    BorderImage {
        id: thumb
        objectName: "thumb"
        readonly property int borderWidth: bar.style ? bar.style.scrollbar_thumb_border : 1
        border { left: borderWidth; top: borderWidth; right: borderWidth; bottom: borderWidth }
        width: bar.vertical ? bar.width - 4 : bar.thumbLength
        height: bar.vertical ? bar.thumbLength : bar.height - 4
        source: Display.graphicsDir + "/scrollbar/" + (bar.vertical ? "thumb" : "thumbh")
                + (trackArea.drag.active ? "_pushed.png" : ".png")
        onXChanged: if (!bar.vertical) bar.thumbMoved()
        onYChanged: if (bar.vertical) bar.thumbMoved()
    }

    // The thumb follows the content while it is not dragged.
    Binding {
        target: thumb
        property: bar.vertical ? "y" : "x"
        value: bar.arrowLength + bar.thumbPosition
        when: !trackArea.drag.active
    }
    Binding {
        target: thumb
        property: bar.vertical ? "x" : "y"
        value: 2
    }

    Image {
        id: forwardArrow
        objectName: "forwardArrow"
        x: bar.vertical ? 0 : bar.width - bar.arrowLength
        y: bar.vertical ? bar.height - bar.arrowLength : 0
        width: bar.vertical ? bar.width : bar.arrowLength
        height: bar.vertical ? bar.arrowLength : bar.height
        source: Display.graphicsDir + "/scrollbar/" + (bar.vertical ? "arrow_down" : "arrow_right")
                + (forwardMouse.pressed ? "_pushed.png" : ".png")
        MouseArea {
            id: forwardMouse
            anchors.fill: parent
            onClicked: bar.stepForward()
            onPressed: { bar.repeatDirection = 1; repeatTimer.restart() }
            onReleased: repeatTimer.stop()
        }
    }

    Component.onCompleted: Style.loadStyle(bar, "GameListStyle.qml")
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(bar, "GameListStyle.qml") }
    }
}
