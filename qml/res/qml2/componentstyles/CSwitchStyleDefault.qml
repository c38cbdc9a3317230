import QtQuick 2.3

QtObject {
    property variant x: null
    property variant y: null
    property int width: 40
    property int height: 6
    property CMargin margin: CMargin {}
    property CPadding padding: CPadding {}
    property CSwitchStateGroupStyle unchecked: CSwitchStateGroupStyle {}
    property CSwitchStateGroupStyle checked: CSwitchStateGroupStyle {}
}
