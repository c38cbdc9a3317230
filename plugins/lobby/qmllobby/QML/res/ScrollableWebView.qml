import QtQuick 2.5

// A web page with scroll bars that show only while the page is larger
// than the view; a hidden bar takes no room.
Item {
    id: scrollable

    property alias url: flick.url
    property alias html: flick.html
    property alias flickable: flick

    signal loadStarted()
    signal loadFinished()
    signal loadFailed()

    anchors.fill: parent

    // Set a turn later than the sizes they follow: a bar that appears
    // narrows the page, which may change its height in turn.
    property bool verticalNeeded: false
    property bool horizontalNeeded: false
    function updateBars() {
        verticalNeeded = flick.contentHeight > flick.height + (horizontalNeeded ? horizontalBar.height : 0)
        horizontalNeeded = flick.contentWidth > flick.width + (verticalNeeded ? verticalBar.width : 0)
    }
    Connections {
        target: flick
        function onContentHeightChanged() { Qt.callLater(scrollable.updateBars) }
        function onContentWidthChanged() { Qt.callLater(scrollable.updateBars) }
    }
    onWidthChanged: Qt.callLater(updateBars)
    onHeightChanged: Qt.callLater(updateBars)

    FlickableWebView {
        id: flick
        objectName: "flickableWebView"
        anchors.left: parent.left
        anchors.top: parent.top
        width: parent.width - (verticalBar.visible ? verticalBar.width : 0)
        height: parent.height - (horizontalBar.visible ? horizontalBar.height : 0)
        onLoadStarted: scrollable.loadStarted()
        onLoadFinished: scrollable.loadFinished()
        onLoadFailed: scrollable.loadFailed()
    }

    ScrollBar {
        id: verticalBar
        objectName: "verticalBar"
        scrollArea: flick
        orientation: Qt.Vertical
        width: 16
        anchors.right: parent.right
        anchors.top: parent.top
        height: flick.height
        visible: scrollable.verticalNeeded
    }

    ScrollBar {
        id: horizontalBar
        objectName: "horizontalBar"
        scrollArea: flick
        orientation: Qt.Horizontal
        height: 16
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: flick.width
        visible: scrollable.horizontalNeeded
    }
}
