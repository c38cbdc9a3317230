.pragma library
// The popup layer of a page: one grey layer, each popup file created once
// and kept hidden for reuse, one popup shown at a time beside its anchor.

var background = null
var popups = {}
var display = null
var alignment = 0
var outsideMode = 0
var offsetX = 0
var offsetY = 0

function create(parentObject, displayObject) {
    display = displayObject
    if (background) {
        background.destroy()
        background = null
    }
    popups = {}
    var component = Qt.createComponent("CPopupMaster.qml")
    if (component.status !== 1) { // Component.Ready
        console.warn("FAILED TO CREATE POPUP: " + component.errorString())
        return
    }
    background = component.createObject(parentObject)
}

function show(qmlFile, parent, align, outside, offsetx, offsety) {
    hidePopup()
    if (!background)
        return
    alignment = align
    outsideMode = outside
    offsetX = offsetx
    offsetY = offsety
    var popup = popups[qmlFile]
    if (!popup) {
        var component = Qt.createComponent(qmlFile)
        if (component.status !== 1) {
            console.warn("FAILED TO CREATE POPUP: " + component.errorString())
            return
        }
        popup = component.createObject(background, { "z": 100002 })
        if (!popup) {
            console.warn("FAILED TO CREATE POPUP: " + component.errorString())
            return
        }
        popups[qmlFile] = popup
    }
    popup.visible = true
    background.curparent = parent
    background.curpopup = popup
    updatePos()
}

function updatePos() {
    if (!background || !background.curpopup || !background.curparent || !display)
        return
    var popup = background.curpopup
    var anchor = background.curparent
    var topLeft = popup.mapToItem(null, 0, 0)
    var item = Qt.rect(topLeft.x, topLeft.y, popup.width, popup.height)
    var anchorRect = Qt.rect(0, 0, 0, 0)
    if (anchor) {
        var anchorTopLeft = anchor.mapToItem(null, 0, 0)
        anchorRect = Qt.rect(anchorTopLeft.x, anchorTopLeft.y, anchor.width, anchor.height)
    }
    anchorRect.x += offsetX
    anchorRect.y += offsetY
    var total = Qt.rect(0, 0, background.width, background.height)
    var point = display.calculateScreenPosition(item, anchorRect, total, alignment, outsideMode)
    var local = background.mapFromItem(null, point.x, point.y)
    popup.x = local.x
    popup.y = local.y
    console.log("popup position", item, anchorRect, total, point)
}

function hidePopup() {
    for (var name in popups) {
        if (popups[name])
            popups[name].visible = false
    }
    if (background) {
        background.curpopup = null
        background.curparent = null
    }
}

function destroyBG() {
    if (background && !background.parent) {
        background.destroy()
        background = null
    }
}

function popupCount() {
    var count = 0
    for (var name in popups)
        ++count
    return count
}
