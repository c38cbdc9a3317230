import QtQuick 2.3
import "component:/componentstyles"

// The ring-game panel's styles; the panel brings its own.
QtObject {
    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#26333d" }
}
