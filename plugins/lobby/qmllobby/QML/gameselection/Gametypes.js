// The game-type entries of the column: made once from the model's list,
// then placed again on every change of the chosen type.

var EntryHeight = 43
var MinimizedWidth = 47

function build() {
    var selection = gametypes.selection
    if (!selection)
        return
    var types = selection.getGametypes()
    var component = Qt.createComponent("Gametype.qml")
    if (component.status !== Component.Ready) {
        console.warn("game types: " + component.errorString())
        return
    }
    var made = []
    var bottom = 0
    var top = 0
    for (var i = 0; i < types.length; ++i) {
        var type = types[i]
        var entry = component.createObject(gametypes, {
            "index": type[0], "textKey": type[1], "iconBase": type[2], "minimizable": type[3],
            "style": gametypes.style, "objectName": "gametype" + type[0] })
        if (!entry)
            continue
        if (!type[3]) {
            entry.restSlot = ++bottom
            entry.y = gametypes.height - EntryHeight * entry.restSlot
        } else {
            entry.y = EntryHeight * (++top)
        }
        entry.clicked.connect(function(index) { return function() { selection.selectedGametype = index } }(type[0]))
        made.push(entry)
    }
    gametypes.entries = made
    arrange()
}

function arrange() {
    var selection = gametypes.selection
    var entries = gametypes.entries
    if (!selection)
        return
    var chosen = null
    for (var i = 0; i < entries.length; ++i)
        if (entries[i].index === selection.selectedGametype)
            chosen = entries[i]
    if (!chosen)
        return
    var withGames = chosen.hasGames
    var top = 0
    var shrunk = 0
    for (var k = 0; k < entries.length; ++k) {
        var entry = entries[k]
        entry.selected = entry === chosen
        if (entry === chosen) {
            entry.minimized = false
            entry.x = 0
            entry.y = 0
        } else if (!entry.minimizable) {
            entry.minimized = false
            entry.x = 0
            entry.y = gametypes.height - EntryHeight * entry.restSlot
        } else if (withGames) {
            entry.minimized = true
            entry.x = MinimizedWidth * (++shrunk)
            entry.y = gametypes.height - 2 * EntryHeight
        } else {
            entry.minimized = false
            entry.x = 0
            entry.y = EntryHeight * (++top)
        }
    }
    gametypes.homeShown = withGames
}

// Each entry's index, caption key and place on the screen; then the home
// entry's while it shows, and each shown game's.
function placesText() {
    var texts = []
    var place = function(item) {
        var at = item.mapToGlobal(0, 0)
        return " @" + Math.round(at.x) + "," + Math.round(at.y) + "," + Math.round(item.width) + ","
                + Math.round(item.height)
    }
    for (var i = 0; i < gametypes.entries.length; ++i) {
        var entry = gametypes.entries[i]
        texts.push(entry.index + " '" + entry.textKey + "'" + place(entry))
        if (entry.selected && entry.hasGames)
            texts.push(entry.gamesText())
    }
    return texts.join("; ")
}
