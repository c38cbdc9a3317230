import QtQuick 2.3
import CppModels 1.0
import "component:/componentstyles"
import "qrc:///res/qml2/scripts/qmlhelper.js" as Helper

// A themed rectangle: colour, border, gradient and up to two picture layers
// from its frame style.
Rectangle {
    id: frame

    property CFrameStyle background: CFrameStyle {}
    property CModelFrame mydatamodel: null

    clip: true
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: background && background.z ? background.z : 0
    opacity: background ? background.opacity : 1
    color: background ? (background.gradientenabled ? "white" : background.color) : "transparent"
    border.color: background ? background.bordercolor : "transparent"
    border.width: background ? background.borderwidth : 0
    radius: background ? background.borderradius : 0
    gradient: background && background.gradientenabled ? frameGradient : null
    anchors.leftMargin: background ? background.margin.left : 0
    anchors.rightMargin: background ? background.margin.right : 0
    anchors.topMargin: background ? background.margin.top : 0
    anchors.bottomMargin: background ? background.margin.bottom : 0

    Binding { target: frame; property: "x"; value: frame.background ? frame.background.x : 0; when: !!frame.background && !!frame.background.x }
    Binding { target: frame; property: "y"; value: frame.background ? frame.background.y : 0; when: !!frame.background && !!frame.background.y }
    Binding { target: frame; property: "width"; value: frame.background ? frame.background.width : 0; when: !!frame.background && !!frame.background.width }
    Binding { target: frame; property: "height"; value: frame.background ? frame.background.height : 0; when: !!frame.background && !!frame.background.height }

    Gradient {
        id: frameGradient
        GradientStop { position: frame.background ? frame.background.gradientPos1 : 0; color: frame.background ? frame.background.gradientColor1 : "transparent" }
        GradientStop { position: frame.background ? frame.background.gradientPos2 : 0; color: frame.background ? frame.background.gradientColor2 : "transparent" }
        GradientStop { position: frame.background ? frame.background.gradientPos3 : 0; color: frame.background ? frame.background.gradientColor3 : "transparent" }
        GradientStop { position: frame.background ? frame.background.gradientPos4 : 0; color: frame.background ? frame.background.gradientColor4 : "transparent" }
    }

    Loader {
        anchors.fill: parent
        active: Helper.shouldLoad_Image(frame.background ? frame.background.borderimage : null)
        sourceComponent: CBorderImage { curstyle: frame.background.borderimage }
    }

    Item {
        anchors.fill: parent
        Loader {
            anchors.fill: parent
            active: Helper.shouldLoad_Image(frame.background ? frame.background.image : null)
            // The loader sizes what it loads to the frame: the picture sits
            // inside so that the style's size and alignment hold (an icon
            // at a frame's side was stretched over the whole frame). A
            // picture without a size still fills the frame.
            sourceComponent: Item {
                CImage {
                    objectName: "frameImage"
                    curstyle: frame.background.image
                    width: parent.width
                    height: parent.height
                }
            }
        }
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: setMyDataModel()

    Connections {
        target: frame.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { frame.visible = frame.mydatamodel.visible }
        function onSignal_propEnableChanged() { frame.enabled = frame.mydatamodel.enabled }
    }
}
