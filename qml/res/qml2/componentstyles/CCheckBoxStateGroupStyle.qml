import QtQuick 2.3

QtObject {
    property CCheckBoxStateStyle normal: CCheckBoxStateStyle {}
    property CCheckBoxStateStyle pressed: CCheckBoxStateStyle {}
    property CCheckBoxStateStyle hovered: CCheckBoxStateStyle {}
    property CCheckBoxStateStyle disabled: CCheckBoxStateStyle {}
}
