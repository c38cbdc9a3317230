import QtQuick 2.3

QtObject {
    property int left: 0
    property int right: 0
    property int top: 0
    property int bottom: 0
}
