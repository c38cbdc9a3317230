// Creates theme style objects through "style:/", with the display's theme
// counter as the throw-away segment, so each theme change asks for a URL
// the engine has not cached. Not a shared library: each importer has its
// own map of the objects it made.

var styles = {}

function load(qmlFile) {
    console.log("load style '" + qmlFile + "'")
    if (styles[qmlFile]) {
        console.log("destroy old object -" + qmlFile)
        styles[qmlFile].destroy()
        delete styles[qmlFile]
    }
    var component = Qt.createComponent("style:/" + Display.themeCounter + "/" + qmlFile)
    if (component.status !== Component.Ready) {
        console.warn("create style failed: " + qmlFile, "errorstring:" + component.errorString(),
                     "status:" + component.status)
        return null
    }
    console.log("create style: " + qmlFile)
    var object = component.createObject(null)
    styles[qmlFile] = object
    console.log("create style done: " + qmlFile)
    return object
}
