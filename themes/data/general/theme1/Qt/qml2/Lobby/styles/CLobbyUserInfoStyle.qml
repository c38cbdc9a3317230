import QtQuick 2.3
import "qrc:///res/qml2/Lobby/styles"

// The theme's set for the second-generation lobby: the compiled-in one.
CLobbyUserInfoStyleDefault {
}
