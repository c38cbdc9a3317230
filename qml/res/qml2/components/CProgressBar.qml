import QtQuick 2.3
import QtQml 2.12
import QtQuick.Controls 1.1
import QtQuick.Controls.Styles 1.1
import CppModels 1.0
import "component:/componentstyles"

// A themed progress bar; with minimum and maximum equal it shows stripes
// that run across it instead of a value. Each stripe goes away after its
// run, so an open bar holds only the stripes in flight.
ProgressBar {
    id: bar

    // A developer's trace of the models the bar takes: quiet unless the
    // category is switched on (QT_LOGGING_RULES="kestrova.qml.progressbar.debug=true").
    LoggingCategory {
        id: progressLog
        name: "kestrova.qml.progressbar"
        defaultLogLevel: LoggingCategory.Warning
    }

    property CProgressBarStyle mystyle: CProgressBarStyle {}
    property CModelProgressBar mydatamodel: CModelProgressBar {}
    readonly property alias stripeCount: stripes.count

    indeterminate: minimumValue === maximumValue
    clip: true
    anchors.leftMargin: mystyle ? mystyle.margin.left : 0
    anchors.rightMargin: mystyle ? mystyle.margin.right : 0
    anchors.topMargin: mystyle ? mystyle.margin.top : 0
    anchors.bottomMargin: mystyle ? mystyle.margin.bottom : 0

    Binding { target: bar; property: "x"; value: bar.mystyle ? bar.mystyle.x : 0; when: !!bar.mystyle && !!bar.mystyle.x }
    Binding { target: bar; property: "y"; value: bar.mystyle ? bar.mystyle.y : 0; when: !!bar.mystyle && !!bar.mystyle.y }
    Binding {
        target: bar; property: "width"
        value: bar.mystyle && bar.mystyle.width ? bar.mystyle.width
               : (bar.implicitWidth > 0 ? bar.implicitWidth : bar.childrenRect.width)
    }
    Binding {
        target: bar; property: "height"
        value: bar.mystyle && bar.mystyle.height ? bar.mystyle.height
               : (bar.implicitHeight > 0 ? bar.implicitHeight : bar.childrenRect.height)
    }

    style: ProgressBarStyle {
        background: CFrame {
            implicitWidth: 200
            implicitHeight: 20
            background: bar.mystyle ? bar.mystyle.background : null
        }
        progress: CFrame {
            objectName: "progressFrame"
            visible: !bar.indeterminate
            background: bar.mystyle ? bar.mystyle.progress : null
        }
    }

    Item {
        id: stripeArea
        objectName: "stripeArea"
        anchors.fill: parent
        anchors.leftMargin: bar.mystyle ? bar.mystyle.animation.margin.left : 0
        anchors.rightMargin: bar.mystyle ? bar.mystyle.animation.margin.right : 0
        anchors.topMargin: bar.mystyle ? bar.mystyle.animation.margin.top : 0
        anchors.bottomMargin: bar.mystyle ? bar.mystyle.animation.margin.bottom : 0
        clip: true
        visible: bar.indeterminate

        Repeater {
            id: stripes
            model: ListModel { id: stripeModel }
            delegate: CFrame {
                id: stripe
                objectName: "stripe"
                background: bar.mystyle ? bar.mystyle.animation : null
                height: stripeArea.height
                width: bar.mystyle && bar.mystyle.animation.width ? bar.mystyle.animation.width : 20
                x: -width
                NumberAnimation on x {
                    from: -stripe.width
                    to: bar.width
                    duration: bar.mystyle ? bar.mystyle.animationduration : 1500
                    running: true
                    onStopped: stripeDone.start()
                }
                // Removed outside the animation's own handler.
                Timer { id: stripeDone; interval: 0; onTriggered: bar.removeStripe(model.stripeId) }
            }
        }
    }

    property int nextStripeId: 0
    function removeStripe(id) {
        for (var i = 0; i < stripeModel.count; ++i) {
            if (stripeModel.get(i).stripeId === id) {
                stripeModel.remove(i)
                return
            }
        }
    }

    Timer {
        objectName: "stripeTimer"
        interval: bar.mystyle ? bar.mystyle.interval : 1300
        repeat: true
        triggeredOnStart: true
        running: bar.indeterminate && bar.visible
        onTriggered: stripeModel.append({ "stripeId": bar.nextStripeId++ })
    }

    CText {
        id: progressText
        objectName: "progressText"
        anchors.fill: parent
        visible: !bar.indeterminate
        curstyle: bar.mystyle ? bar.mystyle.progresstext : null
        mydatamodel: bar.mydatamodel ? bar.mydatamodel.progress : null
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        console.debug(progressLog, "progress text: " + mydatamodel.progress)
        console.debug(progressLog, "progress text2: " + mydatamodel.progress.text)
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
        maximumValue = mydatamodel.maxValue
        minimumValue = mydatamodel.minValue
        value = mydatamodel.value
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: setMyDataModel()

    Connections {
        target: bar.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { bar.visible = bar.mydatamodel.visible }
        function onSignal_propEnableChanged() { bar.enabled = bar.mydatamodel.enabled }
        function onSignal_propValueChanged() { bar.value = bar.mydatamodel.value }
        function onSignal_propMaxValueChanged() { bar.maximumValue = bar.mydatamodel.maxValue }
        function onSignal_propMinValueChanged() { bar.minimumValue = bar.mydatamodel.minValue }
    }
}
