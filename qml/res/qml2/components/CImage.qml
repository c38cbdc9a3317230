import QtQuick 2.3
import CppModels 1.0
import "component:/componentstyles"

// A themed picture: the model's source when it has one, else the style's.
Image {
    id: image

    property CImageStyle curstyle: CImageStyle {}
    property CModelImage mydatamodel: null
    property bool bDebug: false

    asynchronous: false
    source: mydatamodel && mydatamodel.src !== "" ? mydatamodel.src : (curstyle ? curstyle.src : "")
    z: curstyle && curstyle.z ? curstyle.z : 0
    anchors.leftMargin: curstyle ? curstyle.margin.left : 0
    anchors.rightMargin: curstyle ? curstyle.margin.right : 0
    anchors.topMargin: curstyle ? curstyle.margin.top : 0
    anchors.bottomMargin: curstyle ? curstyle.margin.bottom : 0
    anchors.horizontalCenter: curstyle && curstyle.hAlign === Qt.AlignHCenter && parent ? parent.horizontalCenter : undefined
    anchors.left: curstyle && curstyle.hAlign === Qt.AlignLeft && parent ? parent.left : undefined
    anchors.right: curstyle && curstyle.hAlign === Qt.AlignRight && parent ? parent.right : undefined
    anchors.verticalCenter: curstyle && curstyle.vAlign === Qt.AlignVCenter && parent ? parent.verticalCenter : undefined
    anchors.top: curstyle && curstyle.vAlign === Qt.AlignTop && parent ? parent.top : undefined
    anchors.bottom: curstyle && curstyle.vAlign === Qt.AlignBottom && parent ? parent.bottom : undefined

    Binding { target: image; property: "x"; value: image.curstyle ? image.curstyle.x : 0; when: !!image.curstyle && !!image.curstyle.x }
    Binding { target: image; property: "y"; value: image.curstyle ? image.curstyle.y : 0; when: !!image.curstyle && !!image.curstyle.y }
    Binding { target: image; property: "width"; value: image.curstyle ? image.curstyle.width : 0; when: !!image.curstyle && !!image.curstyle.width }
    Binding { target: image; property: "height"; value: image.curstyle ? image.curstyle.height : 0; when: !!image.curstyle && !!image.curstyle.height }

    function debugInfo(why) {
        if (bDebug)
            console.log("CImage", why, source, width, height, sourceSize.width, sourceSize.height, status, asynchronous)
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
    }

    onMydatamodelChanged: { setMyDataModel(); debugInfo("model") }
    onCurstyleChanged: debugInfo("style")
    onSourceChanged: debugInfo("source")
    onWidthChanged: debugInfo("width")
    onHeightChanged: debugInfo("height")
    Component.onCompleted: { setMyDataModel(); debugInfo("completed") }

    Connections {
        target: image.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { image.visible = image.mydatamodel.visible }
        function onSignal_propEnableChanged() { image.enabled = image.mydatamodel.enabled }
    }
}
