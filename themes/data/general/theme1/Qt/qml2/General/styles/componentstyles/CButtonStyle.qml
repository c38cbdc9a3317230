import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

// Classic: light grey buttons with a dark rim; pressed and checked ones blue.
CButtonStyleDefault {
    padding.left: 8
    padding.right: 8
    unchecked.normal.background.color: "#e4e4de"
    unchecked.normal.background.bordercolor: "#8c8c84"
    unchecked.normal.background.borderwidth: 1
    unchecked.normal.background.borderradius: 3
    unchecked.hovered.background.color: "#efefea"
    unchecked.hovered.background.bordercolor: "#5c5c55"
    unchecked.hovered.background.borderwidth: 1
    unchecked.hovered.background.borderradius: 3
    unchecked.disabled.background.color: "#ececea"
    unchecked.disabled.background.bordercolor: "#c4c4be"
    unchecked.disabled.background.borderwidth: 1
    unchecked.disabled.background.borderradius: 3
    unchecked.disabled.text.color: "#9a9a94"
    checked.normal.background.color: "#2f6fb3"
    checked.normal.background.bordercolor: "#245a93"
    checked.normal.background.borderwidth: 1
    checked.normal.background.borderradius: 3
    checked.normal.text.color: "#ffffff"
    checked.hovered.background.color: "#3a7cc2"
    checked.hovered.background.bordercolor: "#245a93"
    checked.hovered.background.borderwidth: 1
    checked.hovered.background.borderradius: 3
    checked.hovered.text.color: "#ffffff"
    checked.disabled.background.color: "#9db7d3"
    checked.disabled.background.borderradius: 3
    checked.disabled.text.color: "#eeeeee"
}
