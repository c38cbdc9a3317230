// Helpers of the client's QML pages: links through the display's web
// helper, the loading tests of the frame and text controls, a debug dump.

function openBrowser(link) {
    return Display.WebHelper.call("openbrowser:" + link)
}

function openWindow(link) {
    return Display.WebHelper.call("openwindow:" + link)
}

function openLink(link) {
    return Display.WebHelper.call("openlink:" + link)
}

// A picture layer is made only for an image style with a source.
function shouldLoad_Image(val) {
    if (val === undefined || val === null || val === "")
        return false
    return val.src !== undefined && val.src !== null && String(val.src) !== ""
}

function shouldLoad_Frame(val) {
    return !(val === undefined || val === null || val === "")
}

function debugQuickItem(object) {
    var line = new Array(75).join("-")
    var text = "Debbuging ITEM:\n" + line + "\n"
    var names = ["enabled", "opacity", "visible", "x", "y", "z", "height", "width", "implicitHeight", "implicitWidth"]
    for (var i = 0; i < names.length; ++i) {
        var name = names[i]
        while (name.length < 31)
            name += " "
        text += name + ": " + object[names[i]] + "\n"
    }
    console.log(text + line)
}
