// Loads a dialog of the current theme through "dialog:/" into one item.
// Not a shared library: each CThemeDialog has its own loader.

var dialog = null
var component = null
var pendingFile = ""
var parentItem = null

function load(parentobj, qmlfile) {
    if (pendingFile !== "") {
        console.error("DUPLICATE LOADING !!!! f1:" + pendingFile + " f2:" + qmlfile)
        return
    }
    parentItem = parentobj
    pendingFile = qmlfile
    console.log("load themedialog '" + parentobj + "' '" + qmlfile + "'")
    component = Qt.createComponent("dialog:/" + Display.themeCounter + "/" + qmlfile)
    if (component.status === Component.Loading)
        component.statusChanged.connect(finishLoading)
    else
        finishLoading()
}

function finishLoading() {
    console.log("Finishing Creation: " + pendingFile)
    if (component.status === Component.Ready) {
        if (dialog) {
            console.log("destroy old themedialog " + pendingFile)
            dialog.destroy()
        }
        dialog = component.createObject(parentItem)
        pendingFile = ""
        return
    }
    if (component.status === Component.Error) {
        console.log("Component is not ready! Error::" + component.errorString())
        return
    }
    console.log("Still loading - " + component.progress)
}

function current() {
    return dialog
}
