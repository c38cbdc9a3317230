import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

// Classic: a pale yellow note.
CToolTipStyleDefault {
    text.background.color: "#fffbd6"
    text.background.bordercolor: "#8c8c84"
    text.background.borderwidth: 1
    text.margintext.left: 6
    text.margintext.right: 6
    text.margintext.top: 3
    text.margintext.bottom: 3
}
