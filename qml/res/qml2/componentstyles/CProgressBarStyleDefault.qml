import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CFrameStyle background: CFrameStyle {}
    property CFrameStyle progress: CFrameStyle {}
    property CTextStyle progresstext: CTextStyle {}
    property CFrameStyle animation: CFrameStyle {}
    property variant x: null
    property variant y: null
    property variant width: null
    property variant height: null
    property real value: 0.5
    property int interval: 1300
    property int animationduration: 1500
    property CMargin margin: CMargin {}
}
