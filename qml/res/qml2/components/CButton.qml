import QtQuick 2.3
import QtQuick.Controls 1.1
import QtQuick.Controls.Styles 1.1
import CppModels 1.0
import "component:/componentstyles"

// A themed push button. A pressed button, and a checked one, draw the
// checked group of the style.
Button {
    id: button

    property CButtonStyle mystyle: CButtonStyle {}
    property CModelPushButton mydatamodel: null
    readonly property var curgroup: mystyle ? ((pressed || (checkable && checked)) ? mystyle.checked : mystyle.unchecked) : null
    readonly property var curentry: curgroup ? (!enabled ? curgroup.disabled : (hovered ? curgroup.hovered : curgroup.normal)) : null

    clip: true
    anchors.leftMargin: mystyle ? mystyle.margin.left : 0
    anchors.rightMargin: mystyle ? mystyle.margin.right : 0
    anchors.topMargin: mystyle ? mystyle.margin.top : 0
    anchors.bottomMargin: mystyle ? mystyle.margin.bottom : 0

    Binding { target: button; property: "x"; value: button.mystyle ? button.mystyle.x : 0; when: !!button.mystyle && !!button.mystyle.x }
    Binding { target: button; property: "y"; value: button.mystyle ? button.mystyle.y : 0; when: !!button.mystyle && !!button.mystyle.y }
    // The style's size, else the content's, as the button's own size: a
    // page that sizes or anchors the button wins over both.
    implicitWidth: mystyle && mystyle.width ? mystyle.width
                   : (__panel && __panel.implicitWidth > 0 ? __panel.implicitWidth : childrenRect.width)
    implicitHeight: mystyle && mystyle.height ? mystyle.height
                    : (__panel && __panel.implicitHeight > 0 ? __panel.implicitHeight : childrenRect.height)

    style: ButtonStyle {
        padding.left: button.mystyle ? button.mystyle.padding.left : 0
        padding.right: button.mystyle ? button.mystyle.padding.right : 0
        padding.top: button.mystyle ? button.mystyle.padding.top : 0
        padding.bottom: button.mystyle ? button.mystyle.padding.bottom : 0
        background: CFrame {
            objectName: "buttonBackground"
            background: button.curentry ? button.curentry.background : null
        }
        label: CText {
            objectName: "buttonLabel"
            anchors.fill: parent
            curstyle: button.curentry ? button.curentry.text : null
            text: button.text
        }
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        text = mydatamodel.text
        enabled = mydatamodel.enabled
        visible = mydatamodel.visible
        checkable = mydatamodel.checkable
        checked = mydatamodel.checked
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: setMyDataModel()
    onCheckedChanged: if (mydatamodel) mydatamodel.checked = checked
    onClicked: if (mydatamodel) mydatamodel.clicked()

    Connections {
        target: button.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { button.visible = button.mydatamodel.visible }
        function onSignal_propEnableChanged() { button.enabled = button.mydatamodel.enabled }
        function onSignal_propTextChanged() { button.text = button.mydatamodel.text }
        function onSignal_propCheckableChanged() { button.checkable = button.mydatamodel.checkable }
        function onSignal_propCheckedChanged() { button.checked = button.mydatamodel.checked }
    }
}
