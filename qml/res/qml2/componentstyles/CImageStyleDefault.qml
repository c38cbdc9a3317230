import QtQuick 2.3

QtObject {
    property url src: ""
    property variant x: null
    property variant y: null
    property variant z: null
    property variant width: null
    property variant height: null
    property CMargin margin: CMargin {}
    property int borderleft: 0
    property int bordertop: 0
    property int borderright: 0
    property int borderbottom: 0
    property variant hAlign: null
    property variant vAlign: null
}
