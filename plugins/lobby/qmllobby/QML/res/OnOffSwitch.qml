import QtQuick 2.5

// An on-off switch that only asks: the page decides and sets `checked`.
Item {
    id: onoff

    property bool checked: false
    property string textcolorActive: "#ffffff"
    property string textcolorInactive: "#ffffff"
    property int textsizeActive: 11
    property int textsizeInactive: 11

    signal switchStateChanged(bool newstate)

    width: 90
    height: 20

    function translate() {
        offText.text = TranslationModel.getTranslation("TOGGLE_OFF", "CORE")
        onText.text = TranslationModel.getTranslation("TOGGLE_ON", "CORE")
    }

    Text {
        id: offText
        objectName: "offLabel"
        x: 0
        width: 25
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        color: onoff.checked ? onoff.textcolorInactive : onoff.textcolorActive
        font.pixelSize: onoff.checked ? onoff.textsizeInactive : onoff.textsizeActive
        MouseArea { anchors.fill: parent; onClicked: onoff.switchStateChanged(false) }
    }

    Image {
        id: track
        objectName: "switchTrack"
        anchors.centerIn: parent
        source: Display.graphicsDir + "/onoffswitch/switch_bg.png"
        MouseArea { anchors.fill: parent; onClicked: onoff.switchStateChanged(!onoff.checked) }
    }

    Image {
        id: thumb
        objectName: "switchThumb"
        x: onoff.checked ? 47 : 27
        y: 2
        source: Display.graphicsDir + (onoff.checked ? "/onoffswitch/thumb_on.png" : "/onoffswitch/thumb_off.png")
        Behavior on x { NumberAnimation { duration: 150 } }
    }

    Text {
        id: onText
        objectName: "onLabel"
        x: parent.width - 25
        width: 25
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        color: onoff.checked ? onoff.textcolorActive : onoff.textcolorInactive
        font.pixelSize: onoff.checked ? onoff.textsizeActive : onoff.textsizeInactive
        MouseArea { anchors.fill: parent; onClicked: onoff.switchStateChanged(true) }
    }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { onoff.translate() }
    }

    Component.onCompleted: translate()
}
