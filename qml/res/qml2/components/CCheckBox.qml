import QtQuick 2.3
import QtQuick.Controls 1.1
import QtQuick.Controls.Styles 1.1
import CppModels 1.0
import "component:/componentstyles"

// A themed check box. Every change of its state, also one that came from
// the model, is reported as a click.
CheckBox {
    id: checkbox

    property CCheckBoxStyle mystyle: CCheckBoxStyle {}
    property CModelCheckBox mydatamodel: null
    readonly property var curgroup: mystyle ? (checked ? mystyle.checked : mystyle.unchecked) : null
    readonly property var curentry: curgroup ? (!enabled ? curgroup.disabled
                                                : (hovered && pressed ? curgroup.pressed
                                                   : (hovered ? curgroup.hovered : curgroup.normal))) : null

    clip: true
    anchors.leftMargin: mystyle ? mystyle.margin.left : 0
    anchors.rightMargin: mystyle ? mystyle.margin.right : 0
    anchors.topMargin: mystyle ? mystyle.margin.top : 0
    anchors.bottomMargin: mystyle ? mystyle.margin.bottom : 0

    Binding { target: checkbox; property: "x"; value: checkbox.mystyle ? checkbox.mystyle.x : 0; when: !!checkbox.mystyle && !!checkbox.mystyle.x }
    Binding { target: checkbox; property: "y"; value: checkbox.mystyle ? checkbox.mystyle.y : 0; when: !!checkbox.mystyle && !!checkbox.mystyle.y }
    Binding {
        target: checkbox; property: "width"
        value: checkbox.mystyle && checkbox.mystyle.width ? checkbox.mystyle.width
               : (checkbox.implicitWidth > 0 ? checkbox.implicitWidth : checkbox.childrenRect.width)
    }
    Binding {
        target: checkbox; property: "height"
        value: checkbox.mystyle && checkbox.mystyle.height ? checkbox.mystyle.height
               : (checkbox.implicitHeight > 0 ? checkbox.implicitHeight : checkbox.childrenRect.height)
    }

    style: CheckBoxStyle {
        indicator: Item {
            implicitWidth: indicatorImage.width
            implicitHeight: indicatorImage.height
            CImage {
                id: indicatorImage
                objectName: "checkboxIndicator"
                anchors.top: parent.top
                curstyle: checkbox.curentry ? checkbox.curentry.indicator : null
            }
        }
        label: CText {
            objectName: "checkboxLabel"
            curstyle: checkbox.curentry ? checkbox.curentry.text : null
            text: checkbox.text
        }
        background: CFrame {
            objectName: "checkboxBackground"
            background: checkbox.curentry ? checkbox.curentry.background : null
        }
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        text = mydatamodel.text
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
        checked = mydatamodel.checked
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: setMyDataModel()
    onCheckedChanged: {
        if (!mydatamodel)
            return
        mydatamodel.checked = checked
        mydatamodel.clicked()
    }

    Connections {
        target: checkbox.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { checkbox.visible = checkbox.mydatamodel.visible }
        function onSignal_propEnableChanged() { checkbox.enabled = checkbox.mydatamodel.enabled }
        function onSignal_propTextChanged() { checkbox.text = checkbox.mydatamodel.text }
        function onSignal_propCheckedChanged() { checkbox.checked = checkbox.mydatamodel.checked }
    }
}
