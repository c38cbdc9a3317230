import QtQuick 2.3
import "qrc:///res/qml2/General/styles"

// The theme's general frames and buttons: the compiled-in set.
CGeneralStyleDefault {
}
