// The seat entries of the table page, made anew from the player list.

var entries = []
var entryComponent = null

function clear() {
    for (var i = 0; i < entries.length; ++i) {
        if (entries[i])
            entries[i].destroy()
    }
    entries = []
}

function columnsFor(count) {
    return (count === 2 || count === 4) ? 2 : 3
}

function rebuild(list) {
    clear()
    if (!entryComponent)
        entryComponent = Qt.createComponent("PlayerEntry.qml")
    if (entryComponent.status !== Component.Ready) {
        console.log("player entry: " + entryComponent.errorString())
        return
    }
    grid.columns = columnsFor(list.length)
    for (var i = 0; i < list.length; ++i) {
        var seat = list[i]
        var entry = entryComponent.createObject(grid, {
            "nameText": seat[0] + " " + seat[1],
            "moneyText": seat[2],
            "style": tableInfo.style,
            "folder": tableInfo.folder
        })
        if (entry)
            entries.push(entry)
    }
}
