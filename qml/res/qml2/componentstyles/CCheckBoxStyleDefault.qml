import QtQuick 2.3

QtObject {
    property variant x: null
    property variant y: null
    property variant width: null
    property variant height: null
    property CMargin margin: CMargin {}
    property CCheckBoxStateGroupStyle unchecked: CCheckBoxStateGroupStyle {}
    property CCheckBoxStateGroupStyle checked: CCheckBoxStateGroupStyle {}
}
