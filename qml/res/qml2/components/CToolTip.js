.pragma library
// The one tool tip of a page: areas set its text and position and start its
// timer; it shows after the timer, never with an empty text.

var masterComponent = null
var master = null

function create(parentObject) {
    masterComponent = Qt.createComponent("CToolTipMaster.qml")
    if (masterComponent.status !== 1) { // Component.Ready
        console.warn("FAILED TO CREATE TOOLTIP: " + masterComponent.errorString())
        return
    }
    if (master)
        master.destroy()
    master = masterComponent.createObject(parentObject)
}

function setPos(item, x, y) {
    if (!master || !item)
        return
    var point = item.mapToItem(null, x, y)
    master.x = point.x
    master.y = point.y
}

function setText(text) {
    if (master)
        master.text = text
}

function start() {
    if (!master)
        return
    master.timer.stop()
    master.timer.start()
}

function stop() {
    if (!master)
        return
    master.bShown = false
    master.timer.stop()
}
