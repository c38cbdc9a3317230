// The style loader of the lobby's pages: colours and text sizes come from the
// current theme's styles folder, read afresh at every reload of the page.
// Each page that imports this file has its own copy of the state below.

var createdStyle = null

function applyStyle(parentObject, component, qmlFile) {
    var style = component.createObject(parentObject)
    if (!style) {
        console.log("style " + qmlFile + " not made: " + component.errorString())
        return
    }
    // The old object goes only once the new one exists, so a bad file
    // leaves the page with the style it had.
    if (createdStyle)
        createdStyle.destroy()
    createdStyle = style
    parentObject.style = style
}

function loadStyle(parentObject, qmlFile) {
    var component = Qt.createComponent("style:/" + Display.themeCounter + "/styles/" + qmlFile)
    if (component.status === Component.Error) {
        console.log("style " + qmlFile + ": " + component.errorString())
        return
    }
    if (component.status === Component.Ready) {
        applyStyle(parentObject, component, qmlFile)
        return
    }
    component.statusChanged.connect(function() {
        if (component.status === Component.Ready)
            applyStyle(parentObject, component, qmlFile)
        else if (component.status === Component.Error)
            console.log("style " + qmlFile + ": " + component.errorString())
    })
}
