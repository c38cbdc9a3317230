import QtQuick 2.5

// One text of the beam page, in the style named after it.
Text {
    property QtObject owner: null
    property string styleName: ""

    textFormat: Text.PlainText
    elide: Text.ElideRight
    height: 20
    color: owner && owner.style ? owner.style["info_beam_" + styleName + "_textcolor"] : "white"
    font.pixelSize: owner && owner.style ? owner.style["info_beam_" + styleName + "_textheight"] : 12
}
