import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

// Classic: a white box, blue with a tick when checked.
CCheckBoxStyleDefault {
    unchecked.normal.indicator.src: "style:/0/General/pics/checkbox_off.svg"
    unchecked.hovered.indicator.src: "style:/0/General/pics/checkbox_off.svg"
    unchecked.pressed.indicator.src: "style:/0/General/pics/checkbox_on.svg"
    unchecked.disabled.indicator.src: "style:/0/General/pics/checkbox_off.svg"
    unchecked.disabled.text.color: "#9a9a94"
    checked.normal.indicator.src: "style:/0/General/pics/checkbox_on.svg"
    checked.hovered.indicator.src: "style:/0/General/pics/checkbox_on.svg"
    checked.pressed.indicator.src: "style:/0/General/pics/checkbox_off.svg"
    checked.disabled.indicator.src: "style:/0/General/pics/checkbox_on.svg"
    checked.disabled.text.color: "#9a9a94"
    unchecked.normal.text.margintext.left: 6
    unchecked.hovered.text.margintext.left: 6
    unchecked.pressed.text.margintext.left: 6
    checked.normal.text.margintext.left: 6
    checked.hovered.text.margintext.left: 6
    checked.pressed.text.margintext.left: 6
}
