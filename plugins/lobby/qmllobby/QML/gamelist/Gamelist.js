// The filter buttons of the chosen game: made anew when the game changes,
// only re-highlighted when the filter changes.

function rebuild() {
    for (var i = 0; i < gamelist.filterButtons.length; ++i)
        gamelist.filterButtons[i].destroy()
    var made = []
    var selection = gamelist.selection
    if (selection && typeof selection.getFilters === "function") {
        var filters = selection.getFilters(selection.selectedGametype, selection.selectedGame)
        var component = Qt.createComponent("GameFilter.qml")
        var width = filters.length > 0 ? 730 / filters.length : 0
        for (var f = 0; f < filters.length; ++f) {
            var button = component.createObject(filterRow, {
                "x": f * width, "width": width, "index": filters[f][0], "textKey": filters[f][1],
                "selected": filters[f][0] === selection.selectedGameFilter })
            if (!button)
                continue
            button.clicked.connect(function(index) { selection.selectedGameFilter = index })
            made.push(button)
        }
    }
    gamelist.filterButtons = made
}

function highlight() {
    var selection = gamelist.selection
    for (var i = 0; i < gamelist.filterButtons.length; ++i)
        gamelist.filterButtons[i].selected = selection && gamelist.filterButtons[i].index === selection.selectedGameFilter
}

// Each filter button's index, caption key and place on the screen.
function placesText() {
    var texts = []
    for (var i = 0; i < gamelist.filterButtons.length; ++i) {
        var button = gamelist.filterButtons[i]
        var at = button.mapToGlobal(0, 0)
        texts.push(button.index + " '" + button.textKey + "' @" + Math.round(at.x) + "," + Math.round(at.y) + ","
                   + Math.round(button.width) + "," + Math.round(button.height))
    }
    return texts.join("; ")
}
