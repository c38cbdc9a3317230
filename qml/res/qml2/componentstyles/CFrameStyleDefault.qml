import QtQuick 2.3
import "component:/componentstyles"

QtObject {
    property CImageStyle image: CImageStyle {}
    property CImageStyle borderimage: CImageStyle {}
    property variant x: null
    property variant y: null
    property variant z: null
    property variant width: null
    property variant height: null
    property color color: "transparent"
    property real opacity: 1.0
    property CMargin margin: CMargin {}
    property color bordercolor: "transparent"
    property int borderwidth: 0
    property real borderradius: 0
    property bool gradientenabled: false
    property real gradientPos1: 1
    property real gradientPos2: 1
    property real gradientPos3: 1
    property real gradientPos4: 1
    property string gradientColor1: "transparent"
    property string gradientColor2: "transparent"
    property string gradientColor3: "transparent"
    property string gradientColor4: "transparent"
}
