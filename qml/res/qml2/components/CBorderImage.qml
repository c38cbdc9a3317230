import QtQuick 2.3
import CppModels 1.0
import "component:/componentstyles"

// A themed picture stretched around fixed borders.
BorderImage {
    id: image

    property CImageStyle curstyle: CImageStyle {}
    property CModelImage mydatamodel: null

    asynchronous: false
    source: mydatamodel && mydatamodel.src !== "" ? mydatamodel.src : (curstyle ? curstyle.src : "")
    horizontalTileMode: BorderImage.Stretch
    verticalTileMode: BorderImage.Stretch
    border.left: curstyle ? curstyle.borderleft : 0
    border.top: curstyle ? curstyle.bordertop : 0
    border.right: curstyle ? curstyle.borderright : 0
    border.bottom: curstyle ? curstyle.borderbottom : 0
    anchors.leftMargin: curstyle ? curstyle.margin.left : 0
    anchors.rightMargin: curstyle ? curstyle.margin.right : 0
    anchors.topMargin: curstyle ? curstyle.margin.top : 0
    anchors.bottomMargin: curstyle ? curstyle.margin.bottom : 0

    function setMyDataModel() {
        if (!mydatamodel)
            return
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: setMyDataModel()

    Connections {
        target: image.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { image.visible = image.mydatamodel.visible }
        function onSignal_propEnableChanged() { image.enabled = image.mydatamodel.enabled }
    }
}
