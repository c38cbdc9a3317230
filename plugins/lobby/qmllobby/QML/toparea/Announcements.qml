import QtQuick 2.12
import QtQml 2.12
import "qrc:///res/qml2/scripts/qmlhelper.js" as Helper
import "Announcements.js" as Rotation

// The announcement panel: the jackpot, the announcement page and today's
// announcement text in turn. A view waits outside the panel until it is
// the current one.
Item {
    id: panel

    // -1 until the first switch; 0 jackpot, 1 page, 2 text.
    property int viewtype: -1
    property bool bAnnouncements: true
    readonly property bool jackpotAvailable: CasinoInfoModel.usesJackpot === true
    readonly property bool urlAvailable: AnnouncementModel.announcementUrl !== ""
    readonly property bool htmlAvailable: AnnouncementModel.announcementHtml !== ""
    readonly property int away: 500
    readonly property string folder: Display.graphicsDir + "/lobby/toparea/"

    width: 400
    height: 97
    clip: true

    function place(view) {
        if (view === 0)
            return 0
        if (view === 1)
            return 390 - AnnouncementModel.webwindowWidth
        return 390 - AnnouncementModel.textwindowWidth
    }

    function viewItem(view) {
        return view === 0 ? jackpotView : view === 1 ? urlView : htmlView
    }

    // Whether the view stands in its place and the others away.
    function isShown(view) {
        for (var v = 0; v < 3; ++v) {
            if (viewItem(v).x !== (v === view ? place(v) : away))
                return false
        }
        return true
    }

    // The other views slide out together, then the current one slides in;
    // with no current view all three leave. A switch that keeps every view
    // where it stands starts nothing: a running slide has the whole window
    // drawn anew each frame, moving or not.
    function show(view) {
        if (!slide.running && isShown(view))
            return
        slide.stop()
        var outs = [slideOut1, slideOut2, slideOut3]
        var n = 0
        for (var v = 0; v < 3; ++v) {
            if (v !== view)
                outs[n++].target = viewItem(v)
        }
        for (; n < 3; ++n)
            outs[n].target = idle
        slideIn.target = view >= 0 ? viewItem(view) : idle
        slideIn.to = view >= 0 ? place(view) : 0
        slide.start()
    }

    // With kestrova.lobby.rows.debug on: "qml announcements: view <n>" at
    // each switch, for the room checks.
    LoggingCategory {
        id: panelLog
        name: "kestrova.lobby.rows"
        defaultLogLevel: LoggingCategory.Warning
    }

    function switchView() {
        var next = Rotation.nextView(viewtype, [jackpotAvailable, urlAvailable, htmlAvailable])
        if (next < 0) {
            // The timer runs on: the next interval tries again.
            if (bAnnouncements) {
                bAnnouncements = false
                show(-1)
            }
            return
        }
        switchTimer.stop()
        bAnnouncements = true
        viewtype = next
        console.debug(panelLog, "qml announcements: view " + next)
        show(next)
        switchTimer.start()
    }

    SequentialAnimation {
        id: slide
        objectName: "panelSlide"
        ParallelAnimation {
            NumberAnimation { id: slideOut1; property: "x"; to: panel.away; duration: 300 }
            NumberAnimation { id: slideOut2; property: "x"; to: panel.away; duration: 300 }
            NumberAnimation { id: slideOut3; property: "x"; to: panel.away; duration: 300 }
        }
        NumberAnimation { id: slideIn; property: "x"; duration: 300 }
    }

    // What an animation without a view of its own moves.
    Item { id: idle; visible: false }

    Timer {
        id: switchTimer
        objectName: "switchTimer"
        interval: AnnouncementModel.announcementSwitchTime * 1000
        repeat: true
        onTriggered: panel.switchView()
    }

    Item {
        id: jackpotView
        objectName: "jackpotView"
        x: panel.away
        width: jackpotImage.width
        height: panel.height
        visible: panel.jackpotAvailable

        Image {
            id: jackpotImage
            anchors.verticalCenter: parent.verticalCenter
            source: panel.folder + "jackpot_bg.png"

            Loader {
                id: jackpotDisplay
                objectName: "jackpotDisplay"
                x: 162
                y: 15
                width: 220
                height: 30
                // Compiled into the client program; a page without it shows
                // the picture alone.
                source: "qrc:/QML/Jackpot/JackpotDisplay.qml"
                onLoaded: item.spinnerbgimage = Qt.binding(function() { return panel.folder + "spinner_bg.png" })
            }

            MouseArea {
                anchors.fill: parent
                onClicked: Helper.openBrowser(JPModel.jackpotLink)
            }
        }
    }

    Item {
        id: urlView
        objectName: "urlView"
        x: panel.away
        width: AnnouncementModel.webwindowWidth
        height: AnnouncementModel.webwindowHeight
        anchors.verticalCenter: parent.verticalCenter
        visible: panel.urlAvailable

        // Made once there is something to show: a page without one needs
        // no web engine.
        Loader {
            anchors.fill: parent
            active: panel.urlAvailable
            source: "qrc:/QML/res/ScrollableWebView.qml"
            onLoaded: item.url = Qt.binding(function() { return AnnouncementModel.announcementUrl })
        }
    }

    Item {
        id: htmlView
        objectName: "htmlView"
        x: panel.away
        width: AnnouncementModel.textwindowWidth
        height: AnnouncementModel.textwindowHeight
        anchors.verticalCenter: parent.verticalCenter
        visible: panel.htmlAvailable

        Loader {
            anchors.fill: parent
            active: panel.htmlAvailable
            source: "qrc:/QML/res/ScrollableWebView.qml"
            onLoaded: item.html = Qt.binding(function() { return AnnouncementModel.announcementHtml })
        }
    }

    Component.onCompleted: {
        switchView()
        switchTimer.start()
    }
}
