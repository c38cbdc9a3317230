import QtQuick 2.5
import "MinMaxSlider.js" as Logic

// A vertical range slider over a list of entries: the minimum thumb above,
// the maximum thumb below, each snapped to a step when released. With
// fewer than two entries it shows its track and does nothing.
Item {
    id: slider

    property var entries: []
    property int minindex: 0
    property int maxindex: 0
    property int steps: 0
    property bool minactive: true
    property bool maxactive: true
    property string activeAreaColorTop: "#570505"
    property string activeAreaColorMid: "#990000"
    property string activeAreaColorBottom: "#570505"
    // Set up by the script.
    property int stepDistance: 0
    property var positions: []
    property bool ready: false
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/filter/slider/"

    signal activateMin()
    signal activateMax()

    // The thumbs are released here by the page's tests and by the mouse.
    function releaseMin(y) { Logic.releaseMin(y, true) }
    function releaseMax(y) { Logic.releaseMax(y, true) }

    width: 120
    height: 260

    Image {
        id: track
        objectName: "sliderTrack"
        width: 7
        height: 239
        anchors.horizontalCenter: parent.horizontalCenter
        y: minThumb.height
        source: slider.folder + "slider_bg.png"
        fillMode: Image.Stretch
    }

    Repeater {
        objectName: "sliderChunks"
        model: slider.positions.length
        Image {
            objectName: "sliderChunk"
            anchors.horizontalCenter: parent.horizontalCenter
            y: slider.positions[index]
            source: slider.folder + "chunk.png"
        }
    }

    Rectangle {
        objectName: "sliderActiveArea"
        width: 7
        anchors.horizontalCenter: parent.horizontalCenter
        y: slider.minactive ? minThumb.y + minThumb.height : track.y
        height: Math.max(0, (slider.maxactive ? maxThumb.y : track.y + track.height) - y)
        gradient: Gradient {
            GradientStop { position: 0.0; color: slider.activeAreaColorTop }
            GradientStop { position: 0.5; color: slider.activeAreaColorMid }
            GradientStop { position: 1.0; color: slider.activeAreaColorBottom }
        }
    }

    Image {
        id: minThumb
        objectName: "minThumb"
        z: 2
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: slider.minactive ? 1 : 0.3
        source: slider.folder + "thumb_min.png"
        onYChanged: if (minMouse.drag.active) Logic.dragMin()
        MouseArea {
            id: minMouse
            anchors.fill: parent
            drag.target: slider.minactive && slider.ready ? minThumb : undefined
            drag.axis: Drag.YAxis
            drag.minimumY: 0
            drag.maximumY: track.height
            onClicked: if (!slider.minactive) slider.activateMin()
            onReleased: if (slider.minactive) slider.releaseMin(minThumb.y)
        }
    }

    Image {
        id: maxThumb
        objectName: "maxThumb"
        z: 2
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: slider.maxactive ? 1 : 0.3
        source: slider.folder + "thumb_max.png"
        onYChanged: if (maxMouse.drag.active) Logic.dragMax()
        MouseArea {
            id: maxMouse
            anchors.fill: parent
            drag.target: slider.maxactive && slider.ready ? maxThumb : undefined
            drag.axis: Drag.YAxis
            drag.minimumY: track.y
            drag.maximumY: track.y + track.height
            onClicked: if (!slider.maxactive) slider.activateMax()
            onReleased: if (slider.maxactive) slider.releaseMax(maxThumb.y)
        }
    }

    Text {
        id: minLabel
        objectName: "minLabel"
        width: 50
        height: 20
        anchors.right: minThumb.left
        anchors.bottom: minThumb.bottom
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        visible: slider.minactive && slider.ready
        color: "white"
        textFormat: Text.PlainText
    }

    Text {
        id: maxLabel
        objectName: "maxLabel"
        width: 50
        height: 20
        anchors.left: maxThumb.right
        anchors.top: maxThumb.top
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        visible: slider.maxactive && slider.ready
        color: "white"
        textFormat: Text.PlainText
    }

    Component.onCompleted: Logic.setUp()
}
