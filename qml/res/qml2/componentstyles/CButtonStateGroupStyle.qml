import QtQuick 2.3

QtObject {
    property CButtonStateStyle normal: CButtonStateStyle {}
    property CButtonStateStyle hovered: CButtonStateStyle {}
    property CButtonStateStyle pressed: CButtonStateStyle {}
    property CButtonStateStyle disabled: CButtonStateStyle {}
}
