import QtQuick 2.3
import CppModels 1.0
import "component:/componentstyles"
import "qrc:///res/qml2/scripts/qmlhelper.js" as Helper

// A themed text that takes the size of its text unless given one, and
// shrinks its font (never below 9 pixels) to fit a size it was given.
// Texts are shown as they stand: a nickname or a server text never turns
// into markup; only the line breaks of translations ("<br/>") break lines.
Item {
    id: root

    property CTextStyle curstyle: CTextStyle {}
    property CModelLabel mydatamodel: null
    property string text: ""
    property alias font: label.font
    property int textsize: curstyle ? curstyle.fontsize : 13
    property color color: curstyle ? curstyle.color : "#000000"
    property int hAlign: curstyle ? curstyle.hAlign : Text.AlignHCenter
    property int vAlign: curstyle ? curstyle.vAlign : Text.AlignVCenter
    property alias wrapMode: label.wrapMode
    property alias contentWidth: label.contentWidth
    property alias contentHeight: label.contentHeight
    property bool bRestoreWidth: false
    property bool bRestoreHeight: false
    property bool bResizing: true
    property bool bResizingEnabled: true
    property bool bDebug: false

    readonly property int minFontSize: 9
    readonly property var textMargin: curstyle ? curstyle.margintext : null

    signal textClicked()

    clip: true
    width: -1
    height: -1
    opacity: curstyle ? curstyle.opacity : 1
    anchors.leftMargin: curstyle ? curstyle.margin.left : 0
    anchors.rightMargin: curstyle ? curstyle.margin.right : 0
    anchors.topMargin: curstyle ? curstyle.margin.top : 0
    anchors.bottomMargin: curstyle ? curstyle.margin.bottom : 0

    Binding { target: root; property: "x"; value: root.curstyle ? root.curstyle.x : 0; when: !!root.curstyle && !!root.curstyle.x }
    Binding { target: root; property: "y"; value: root.curstyle ? root.curstyle.y : 0; when: !!root.curstyle && !!root.curstyle.y }

    Loader {
        anchors.fill: parent
        active: Helper.shouldLoad_Frame(root.curstyle ? root.curstyle.background : null) && label.visible
        sourceComponent: CFrame { background: root.curstyle.background }
    }

    Text {
        id: label
        objectName: "label"
        anchors.fill: parent
        anchors.leftMargin: root.textMargin ? root.textMargin.left : 0
        anchors.rightMargin: root.textMargin ? root.textMargin.right : 0
        anchors.topMargin: root.textMargin ? root.textMargin.top : 0
        anchors.bottomMargin: root.textMargin ? root.textMargin.bottom : 0
        text: root.text.replace(/<br\s*\/?>/gi, "\n")
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        font.family: root.curstyle ? root.curstyle.fontfamily : ""
        font.weight: root.curstyle ? root.curstyle.weight : Font.Normal
        color: root.color
        horizontalAlignment: root.hAlign
        verticalAlignment: root.vAlign
        wrapMode: Text.WordWrap
    }

    MouseArea {
        anchors.fill: label
        onPressed: { root.textClicked(); mouse.accepted = false }
    }

    function marginWidth() { return textMargin ? textMargin.left + textMargin.right : 0 }
    function marginHeight() { return textMargin ? textMargin.top + textMargin.bottom : 0 }

    function restoreSize() {
        if (bRestoreWidth)
            width = curstyle && curstyle.width ? curstyle.width : label.implicitWidth + marginWidth()
        if (bRestoreHeight)
            height = curstyle && curstyle.height ? curstyle.height : label.contentHeight + marginHeight()
    }

    function resizeText(completing) {
        // Measured on the new text: the label's own binding may follow the
        // change only after this handler ran, and a text that grew was cut
        // at its old width.
        label.text = root.text.replace(/<br\s*\/?>/gi, "\n")
        if (completing) {
            if (width === -1) {
                bRestoreWidth = true
                width = 0
            }
            if (height === -1) {
                bRestoreHeight = true
                height = 0
            }
            bResizing = false
        }
        if (bResizing || label.text === "")
            return
        bResizing = true
        label.font.pixelSize = textsize
        restoreSize()
        if (bResizingEnabled && label.font.pixelSize > minFontSize) {
            var availableWidth = width > 0 ? width - marginWidth()
                               : (curstyle && curstyle.width ? curstyle.width - marginWidth() : label.contentWidth)
            var availableHeight = height > 0 ? height - marginHeight()
                                : (curstyle && curstyle.height ? curstyle.height - marginHeight() : label.contentHeight)
            if (availableWidth > 0 && availableHeight > 0) {
                while ((label.contentWidth > availableWidth || label.contentHeight > availableHeight)
                       && label.font.pixelSize > minFontSize)
                    label.font.pixelSize = label.font.pixelSize - 1
            }
        }
        if (label.font.pixelSize < minFontSize)
            label.font.pixelSize = minFontSize
        implicitWidth = label.implicitWidth + marginWidth()
        implicitHeight = label.contentHeight + marginHeight()
        restoreSize()
        if (bDebug)
            console.log("CText", text, width, height, label.font.pixelSize)
        bResizing = false
    }

    function setMyDataModel() {
        if (!mydatamodel)
            return
        text = mydatamodel.text
        label.enabled = mydatamodel.enabled
        label.visible = mydatamodel.visible
    }

    onMydatamodelChanged: setMyDataModel()
    onTextChanged: resizeText(false)
    onWrapModeChanged: resizeText(false)
    onCurstyleChanged: resizeText(false)
    onTextsizeChanged: resizeText(false)
    onWidthChanged: resizeText(false)
    onHeightChanged: resizeText(false)
    Component.onCompleted: {
        setMyDataModel()
        resizeText(true)
    }

    Connections {
        target: root.mydatamodel
        ignoreUnknownSignals: true
        function onSignal_propTextChanged() { root.text = root.mydatamodel.text }
        function onSignal_propVisibleChanged() { label.visible = root.mydatamodel.visible }
        function onSignal_propEnableChanged() { label.enabled = root.mydatamodel.enabled }
    }
}
