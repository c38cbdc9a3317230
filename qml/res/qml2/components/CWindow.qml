import QtQuick 2.3
import "CToolTip.js" as ToolTip
import "CPopup.js" as Popup

// The root item of a page: it makes the page's tool tip and popup layer.
Item {
    id: window

    Component.onCompleted: {
        ToolTip.create(window)
        Popup.create(window, Display)
    }
}
