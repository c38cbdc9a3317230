import QtQuick 2.3
import "component:/componentstyles"
import "CPopup.js" as Popup

// The grey layer under an open popup: a press outside closes the popup and
// still reaches what lies below; the wheel scrolls nothing underneath.
Item {
    id: layer

    property var curparent: null
    property var curpopup: null
    property CPopupStyle mystyle: CPopupStyle {}

    objectName: "popupMaster"
    anchors.fill: parent
    visible: curpopup !== null
    z: 100000

    CFrame {
        anchors.fill: parent
        z: 100000
        background: layer.mystyle ? layer.mystyle.bg : null

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onPressed: {
                Popup.hidePopup()
                mouse.accepted = false
            }
            onWheel: wheel.accepted = true
        }
    }

    MouseArea {
        id: blocker
        z: 100001
        x: layer.curpopup ? layer.curpopup.x : 0
        y: layer.curpopup ? layer.curpopup.y : 0
        width: layer.curpopup ? layer.curpopup.width : layer.width
        height: layer.curpopup ? layer.curpopup.height : layer.height
        preventStealing: true
        propagateComposedEvents: false
        onPressed: mouse.accepted = true
        onWheel: wheel.accepted = true
    }

    onCurparentChanged: Popup.updatePos()
    onWidthChanged: Popup.updatePos()
    onHeightChanged: Popup.updatePos()

    Connections {
        target: layer.curparent
        ignoreUnknownSignals: true
        function onXChanged() { Popup.updatePos() }
        function onYChanged() { Popup.updatePos() }
        function onWidthChanged() { Popup.updatePos() }
        function onHeightChanged() { Popup.updatePos() }
    }
}
