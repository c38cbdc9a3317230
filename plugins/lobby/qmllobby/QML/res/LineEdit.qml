import QtQuick 2.5

// A one-line text input on a theme picture.
Rectangle {
    id: edit

    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias font: input.font
    property alias textsize: input.font.pixelSize
    property alias textcolor: input.color
    property string bgImage: ""
    property alias input: input
    // The page moves the focus itself on Tab.
    property bool acceptTab: false

    signal focusIn()
    signal focusOut()
    signal keyPressed(int key)
    // The whole key, for a page that tells editing keys from the others.
    signal keyEvent(int key, int modifiers, string text)
    signal enterPressed()
    signal returnPressed()
    signal tabPressed()
    signal textInputChanged()

    x: 250
    y: 10
    width: 200
    height: 25
    color: "transparent"

    Image {
        anchors.left: parent.left
        anchors.top: parent.top
        source: edit.bgImage
    }

    TextInput {
        id: input
        objectName: "lineEditInput"
        x: 5
        width: edit.width - 10
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        focus: true
        selectByMouse: true
        clip: true
        renderType: Text.NativeRendering
        onActiveFocusChanged: activeFocus ? edit.focusIn() : edit.focusOut()
        onTextChanged: edit.textInputChanged()
        Keys.onPressed: {
            edit.keyPressed(event.key)
            edit.keyEvent(event.key, event.modifiers, event.text)
            if (event.key === Qt.Key_Enter)
                edit.enterPressed()
            else if (event.key === Qt.Key_Return)
                edit.returnPressed()
            else if (event.key === Qt.Key_Tab) {
                edit.tabPressed()
                event.accepted = edit.acceptTab
            }
        }
    }
}
