import QtQuick 2.3

QtObject {
    property variant x: null
    property variant y: null
    property variant width: null
    property variant height: null
    property CMargin margin: CMargin {}
    property CPadding padding: CPadding {}
    property CButtonStateGroupStyle unchecked: CButtonStateGroupStyle {}
    property CButtonStateGroupStyle checked: CButtonStateGroupStyle {}
}
