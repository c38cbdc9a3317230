import QtQuick 2.3
import "component:/componentstyles"

// The filter bar's styles; the filter bar brings its own.
QtObject {
    property CFrameStyle sF_MainFrame: CFrameStyle { color: "#26333d" }
}
