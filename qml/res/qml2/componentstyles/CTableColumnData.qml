import QtQuick 2.3

QtObject {
    property variant align: undefined
    property variant fontweight: undefined
}
