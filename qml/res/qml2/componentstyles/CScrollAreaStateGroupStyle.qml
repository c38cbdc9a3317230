import QtQuick 2.3

QtObject {
    property CScrollAreaStateStyle normal: CScrollAreaStateStyle {}
    property CScrollAreaStateStyle pressed: CScrollAreaStateStyle {}
    property CScrollAreaStateStyle hovered: CScrollAreaStateStyle {}
    property CScrollAreaStateStyle disabled: CScrollAreaStateStyle {}
}
