import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.1
import CppModels 1.0
import "component:/componentstyles"

// A themed switch between two labels; a press on a label switches to its
// side.
Item {
    id: root

    property CSwitchStyle mystyle: CSwitchStyle {}
    property CModelSwitch mydatamodel: null
    property alias checked: control.checked
    readonly property var curgroup: mystyle ? (control.checked ? mystyle.checked : mystyle.unchecked) : null
    readonly property var labelentry: curgroup ? curgroup.normal : null

    // The labels and the switch side by side at their own sizes: what the
    // row needs, not the room the row is given.
    implicitWidth: row.implicitWidth + row.anchors.leftMargin + row.anchors.rightMargin
    implicitHeight: row.implicitHeight + row.anchors.topMargin + row.anchors.bottomMargin
    anchors.leftMargin: mystyle ? mystyle.margin.left : 0
    anchors.rightMargin: mystyle ? mystyle.margin.right : 0
    anchors.topMargin: mystyle ? mystyle.margin.top : 0
    anchors.bottomMargin: mystyle ? mystyle.margin.bottom : 0

    function entryOf(hovered, pressed) {
        if (!curgroup)
            return null
        return hovered && pressed ? curgroup.pressed : (hovered ? curgroup.hovered : curgroup.normal)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        CText {
            id: leftLabel
            objectName: "switchLeftLabel"
            // Never narrower than its text, however narrow the row.
            Layout.minimumWidth: implicitWidth
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            Layout.fillHeight: true
            mydatamodel: root.mydatamodel ? root.mydatamodel.labelleft : null
            curstyle: root.labelentry ? root.labelentry.leftText : null
            onTextClicked: control.checked = false
        }

        Switch {
            id: control
            objectName: "switchControl"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: root.mystyle && root.mystyle.width ? root.mystyle.width : 40
            Layout.preferredHeight: root.mystyle && root.mystyle.height ? root.mystyle.height : 6
            style: SwitchStyle {
                padding.left: root.mystyle ? root.mystyle.padding.left : 0
                padding.right: root.mystyle ? root.mystyle.padding.right : 0
                padding.top: root.mystyle ? root.mystyle.padding.top : 0
                padding.bottom: root.mystyle ? root.mystyle.padding.bottom : 0
                groove: CFrame {
                    id: groove
                    implicitWidth: root.mystyle && root.mystyle.width ? root.mystyle.width : 40
                    implicitHeight: root.mystyle && root.mystyle.height ? root.mystyle.height : 6
                    width: implicitWidth
                    height: implicitHeight
                    background: { var e = root.entryOf(grooveArea.containsMouse, control.pressed); return e ? e.groove : null }
                    MouseArea { id: grooveArea; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                }
                handle: CFrame {
                    readonly property real grooveWidth: root.mystyle && root.mystyle.width ? root.mystyle.width : 40
                    readonly property real grooveHeight: root.mystyle && root.mystyle.height ? root.mystyle.height : 6
                    implicitWidth: Math.round((grooveWidth - padding.left - padding.right) / 2)
                    implicitHeight: grooveHeight - padding.top - padding.bottom
                    width: implicitWidth
                    height: implicitHeight
                    background: { var e = root.entryOf(handleArea.containsMouse, control.pressed); return e ? e.handle : null }
                    MouseArea { id: handleArea; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                }
            }
            onCheckedChanged: if (root.mydatamodel) root.mydatamodel.checked = checked
        }

        CText {
            id: rightLabel
            objectName: "switchRightLabel"
            // Never narrower than its text, however narrow the row.
            Layout.minimumWidth: implicitWidth
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            Layout.fillHeight: true
            mydatamodel: root.mydatamodel ? root.mydatamodel.labelright : null
            curstyle: root.labelentry ? root.labelentry.rightText : null
            onTextClicked: control.checked = true
        }
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        control.enabled = mydatamodel.enabled
        control.visible = mydatamodel.visible
        control.checked = mydatamodel.checked
    }

    onMydatamodelChanged: setMyDataModel()
    Component.onCompleted: setMyDataModel()

    Connections {
        target: root.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propVisibleChanged() { control.visible = root.mydatamodel.visible }
        function onSignal_propEnableChanged() { control.enabled = root.mydatamodel.enabled }
        function onSignal_propCheckedChanged() { control.checked = root.mydatamodel.checked }
    }
}
