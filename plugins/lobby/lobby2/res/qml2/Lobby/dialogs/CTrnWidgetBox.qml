import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// One box of the tournament panel: as high as its frame style while shown
// and 0 while hidden, so the shown boxes stack without gaps. Its content
// sits inside the two inner frames the right panels share, unless bInner
// is false.
Item {
    id: box

    property bool shown: false
    property var boxstyle: null
    property bool bInner: true
    default property alias content: holder.data
    readonly property var shared: CLobbyTheme.content

    width: parent ? parent.width : 0
    height: shown ? (boxstyle && boxstyle.height ? boxstyle.height : 40) : 0
    visible: shown

    CFrame {
        anchors.fill: parent
        background: box.boxstyle

        CFrame {
            anchors.fill: parent
            background: box.bInner && box.shared ? box.shared.sF_BoxInner : null

            CFrame {
                anchors.fill: parent
                background: box.bInner && box.shared ? box.shared.sF_BoxInnerPadding : null

                Item {
                    id: holder
                    anchors.fill: parent
                }
            }
        }
    }
}
