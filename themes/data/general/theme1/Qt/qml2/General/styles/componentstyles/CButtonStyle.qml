import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

CButtonStyleDefault {}
