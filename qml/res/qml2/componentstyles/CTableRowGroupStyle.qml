import QtQuick 2.3

QtObject {
    property int height: 24
    property int expandingheight: 175
    property int icon_height: 18
    property int icon_width: 18
    property CTableRowStyle normal: CTableRowStyle {}
    property CTableRowStyle selected: CTableRowStyle {}
}
