import QtQuick 2.3

QtObject {
    property int height: 28
    property CPadding padding: CPadding {}
    property CTableColumnData columndata: CTableColumnData {}
    property CTableHeaderStyle normal: CTableHeaderStyle {}
    property CTableHeaderStyle hovered: CTableHeaderStyle {}
    property CTableHeaderStyle pressed: CTableHeaderStyle {}
}
