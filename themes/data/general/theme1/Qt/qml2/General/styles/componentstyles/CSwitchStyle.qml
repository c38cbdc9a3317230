import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

// Classic: a grey groove, blue when on, with a white handle.
CSwitchStyleDefault {
    width: 44
    height: 22
    padding.left: 2
    padding.right: 2
    padding.top: 2
    padding.bottom: 2
    unchecked.normal.groove.color: "#c4c4be"
    unchecked.normal.groove.borderradius: 11
    unchecked.hovered.groove.color: "#b4b4ae"
    unchecked.hovered.groove.borderradius: 11
    unchecked.pressed.groove.color: "#b4b4ae"
    unchecked.pressed.groove.borderradius: 11
    unchecked.normal.handle.color: "#ffffff"
    unchecked.normal.handle.borderradius: 9
    unchecked.hovered.handle.color: "#ffffff"
    unchecked.hovered.handle.borderradius: 9
    unchecked.pressed.handle.color: "#f0f0f0"
    unchecked.pressed.handle.borderradius: 9
    unchecked.normal.leftText.weight: Font.Bold
    checked.normal.groove.color: "#2f6fb3"
    checked.normal.groove.borderradius: 11
    checked.hovered.groove.color: "#3a7cc2"
    checked.hovered.groove.borderradius: 11
    checked.pressed.groove.color: "#3a7cc2"
    checked.pressed.groove.borderradius: 11
    checked.normal.handle.color: "#ffffff"
    checked.normal.handle.borderradius: 9
    checked.hovered.handle.color: "#ffffff"
    checked.hovered.handle.borderradius: 9
    checked.pressed.handle.color: "#f0f0f0"
    checked.pressed.handle.borderradius: 9
    checked.normal.rightText.weight: Font.Bold
}
