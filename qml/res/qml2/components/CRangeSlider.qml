import QtQuick 2.3
import CppModels 1.0
import "component:/componentstyles"
import "CRangeSlider.js" as Slider

// A range out of an ordered list of steps; the model's min and max values
// are the step indices of the two ends.
Item {
    id: slider

    property CRangeSliderStyle curstyle: CRangeSliderStyle {}
    property CModelRangeSlider mydatamodel: null
    property bool orientationhorizontal: curstyle ? curstyle.orientationhorizontal : true
    property bool showchunk: curstyle ? curstyle.showchunk : true
    property int chunkoffset: curstyle ? curstyle.chunkoffset : 0
    property int thumboffset: curstyle ? curstyle.thumboffset : 0
    property int minindex: 0
    property int maxindex: 0
    property var entries: []
    property bool completed: false
    property alias minactive: minThumb.enabled
    property alias maxactive: maxThumb.enabled

    // For tests and tools: the script's view of the steps.
    function stepPosition(index) { return Slider.positionOf(index) }
    function chunkCount() { return Slider.chunkCount() }
    function dragMin(position, moving) { Slider.minMoved(position, moving) }
    function dragMax(position, moving) { Slider.maxMoved(position, moving) }

    opacity: curstyle ? curstyle.opacity : 1
    anchors.leftMargin: curstyle ? curstyle.margin.left : 0
    anchors.rightMargin: curstyle ? curstyle.margin.right : 0
    anchors.topMargin: curstyle ? curstyle.margin.top : 0
    anchors.bottomMargin: curstyle ? curstyle.margin.bottom : 0
    Binding { target: slider; property: "x"; value: slider.curstyle ? slider.curstyle.x : 0; when: !!slider.curstyle && !!slider.curstyle.x }
    Binding { target: slider; property: "y"; value: slider.curstyle ? slider.curstyle.y : 0; when: !!slider.curstyle && !!slider.curstyle.y }
    Binding { target: slider; property: "width"; value: slider.curstyle ? slider.curstyle.width : 0; when: !!slider.curstyle && !!slider.curstyle.width }
    Binding { target: slider; property: "height"; value: slider.curstyle ? slider.curstyle.height : 0; when: !!slider.curstyle && !!slider.curstyle.height }

    CFrame {
        id: lineBackground
        background: slider.curstyle ? (slider.orientationhorizontal ? slider.curstyle.bg_h : slider.curstyle.bg_v) : null
        width: slider.orientationhorizontal ? slider.width : (background && background.width ? background.width : 6)
        height: slider.orientationhorizontal ? (background && background.height ? background.height : 6) : slider.height
        x: slider.orientationhorizontal ? 0 : (slider.width - width) / 2
        y: slider.orientationhorizontal ? (slider.height - height) / 2 : 0

        CFrame {
            id: line
            objectName: "sliderLine"
            anchors.fill: parent
            background: slider.curstyle ? (slider.orientationhorizontal ? slider.curstyle.area_h : slider.curstyle.area_v) : null
            onWidthChanged: Slider.layout()
            onHeightChanged: Slider.layout()

            CFrame {
                id: selectedArea
                objectName: "selectedArea"
                background: slider.curstyle ? (slider.orientationhorizontal ? slider.curstyle.selectedarea_h : slider.curstyle.selectedarea_v) : null
                readonly property real from: slider.minactive ? (slider.orientationhorizontal ? minThumb.x : minThumb.y) : 0
                readonly property real to: slider.maxactive ? (slider.orientationhorizontal ? maxThumb.x : maxThumb.y)
                                                            : (slider.orientationhorizontal ? line.width : line.height)
                x: slider.orientationhorizontal ? from : (line.width - width) / 2
                y: slider.orientationhorizontal ? (line.height - height) / 2 : from
                width: slider.orientationhorizontal ? Math.max(0, to - from) : (background && background.width ? background.width : line.width)
                height: slider.orientationhorizontal ? line.height : Math.max(0, to - from)
            }

        }
    }

    CThumb {
        id: minThumb
        objectName: "minThumb"
        line: lineBackground
        orientationhorizontal: slider.orientationhorizontal
        curstyle: slider.curstyle ? slider.curstyle.thumb_min : null
        offset: slider.thumboffset
        mydatamodel: slider.mydatamodel ? slider.mydatamodel.min : null
        onSignal_PosChanged: Slider.minMoved(pos, moving)
        onEnabledChanged: Slider.placeThumbs()
    }

    CThumb {
        id: maxThumb
        objectName: "maxThumb"
        line: lineBackground
        orientationhorizontal: slider.orientationhorizontal
        curstyle: slider.curstyle ? slider.curstyle.thumb_max : null
        offset: slider.thumboffset
        mydatamodel: slider.mydatamodel ? slider.mydatamodel.max : null
        onSignal_PosChanged: Slider.maxMoved(pos, moving)
        onEnabledChanged: Slider.placeThumbs()
    }

    function entryText(index) {
        return entries && index >= 0 && index < entries.length ? entries[index].text : ""
    }

    function setMyDataModel() {
        Slider.destroyChunks()
        if (!mydatamodel) {
            minindex = -1
            maxindex = -1
            Slider.layout()
            return
        }
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
        entries = mydatamodel.list.model
        minindex = mydatamodel.min.value
        maxindex = mydatamodel.max.value
        Slider.layout()
        minThumb.text = entryText(minindex)
        maxThumb.text = entryText(maxindex)
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: {
        completed = true
        setMyDataModel()
    }
    onShowchunkChanged: Slider.layout()
    onOrientationhorizontalChanged: Slider.layout()
    onMinindexChanged: {
        minThumb.text = entryText(minindex)
        if (mydatamodel)
            mydatamodel.min.value = minindex
    }
    onMaxindexChanged: {
        maxThumb.text = entryText(maxindex)
        if (mydatamodel)
            mydatamodel.max.value = maxindex
    }

    Connections {
        target: slider.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { slider.visible = slider.mydatamodel.visible }
        function onSignal_propEnableChanged() { slider.enabled = slider.mydatamodel.enabled }
    }
    Connections {
        target: slider.mydatamodel ? slider.mydatamodel.list : null
        ignoreUnknownSignals: true
        function onSignal_propModelChanged() {
            slider.entries = slider.mydatamodel.list.model
            Slider.layout()
        }
    }
    Connections {
        target: slider.mydatamodel ? slider.mydatamodel.min : null
        ignoreUnknownSignals: true
        function onSignal_propValueChanged() {
            slider.minindex = slider.mydatamodel.min.value
            Slider.placeThumbs()
        }
    }
    Connections {
        target: slider.mydatamodel ? slider.mydatamodel.max : null
        ignoreUnknownSignals: true
        function onSignal_propValueChanged() {
            slider.maxindex = slider.mydatamodel.max.value
            Slider.placeThumbs()
        }
    }
}
