import QtQuick 2.3

QtObject {
    property CSwitchStateStyle normal: CSwitchStateStyle {}
    property CSwitchStateStyle pressed: CSwitchStateStyle {}
    property CSwitchStateStyle hovered: CSwitchStateStyle {}
    property CSwitchStateStyle disabled: CSwitchStateStyle {}
}
