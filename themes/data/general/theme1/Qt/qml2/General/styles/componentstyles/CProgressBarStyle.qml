import QtQuick 2.3
import "qrc:///res/qml2/componentstyles"

// Classic: a white trough with a blue bar; running stripes when the end is
// not known.
CProgressBarStyleDefault {
    background.color: "#ffffff"
    background.bordercolor: "#8c8c84"
    background.borderwidth: 1
    background.borderradius: 3
    progress.color: "#2f6fb3"
    progress.borderradius: 3
    progresstext.color: "#1c1c1a"
    animation.color: "#2f6fb3"
    animation.opacity: 0.6
    animation.width: 36
    animation.margin.top: 2
    animation.margin.bottom: 2
}
