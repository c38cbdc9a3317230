// The game entries of a game type: they share 216 pixels, each at most 36
// high, the first ones taking the pixels left over.

var TotalHeight = 216
var MaxHeight = 36

function build() {
    for (var i = 0; i < subgames.entries.length; ++i)
        subgames.entries[i].destroy()
    var made = []
    var selection = subgames.selection
    if (!selection || subgames.gametypeIndex < 0) {
        subgames.entries = made
        return
    }
    var games = selection.getGames(subgames.gametypeIndex)
    if (games.length > 1) {
        var component = Qt.createComponent("Game.qml")
        if (component.status !== Component.Ready) {
            console.warn("games: " + component.errorString())
        } else {
            var each = Math.min(Math.floor(TotalHeight / games.length), MaxHeight)
            var extra = TotalHeight % games.length
            var y = 0
            for (var g = 0; g < games.length; ++g) {
                var height = each + (g < extra ? 1 : 0)
                var entry = component.createObject(subgames, {
                    "y": y, "height": height, "index": games[g][0], "textKey": games[g][1],
                    "iconBase": games[g][2], "style": subgames.style, "objectName": "game" + games[g][0] })
                if (!entry)
                    continue
                y += height
                entry.clicked.connect(function(index) { return function() { selection.selectedGame = index } }(games[g][0]))
                made.push(entry)
            }
        }
    }
    subgames.entries = made
    mark()
}

function mark() {
    var selection = subgames.selection
    var chosen = selection && selection.selectedGametype === subgames.gametypeIndex
    for (var i = 0; i < subgames.entries.length; ++i)
        subgames.entries[i].selected = chosen && subgames.entries[i].index === selection.selectedGame
}
