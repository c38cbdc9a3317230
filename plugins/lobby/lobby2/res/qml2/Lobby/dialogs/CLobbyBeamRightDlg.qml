import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The beam list's right panel: an empty frame (no page loads it).
CFrame {
    objectName: "beamRightDlg"
    background: CLobbyTheme.content ? CLobbyTheme.content.sF_NonresizeableBG2 : null
}
