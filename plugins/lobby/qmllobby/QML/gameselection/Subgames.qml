import QtQuick 2.12
import "qrc:/QML/styles"
import "Subgames.js" as Games

// The games of a game type, under its entry while it is chosen; a type
// with one game or none shows nothing.
Item {
    id: subgames

    property int gametypeIndex: -1
    property QtObject style: GameSelectionAreaStyleDefaults {}
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    property var entries: []
    readonly property int count: entries.length

    width: 240
    height: 216

    Connections {
        target: subgames.selection
        ignoreUnknownSignals: true
        function onSelectedGameChanged() { Games.mark() }
        function onSelectedGametypeChanged() { Games.mark() }
    }
    onGametypeIndexChanged: Games.build()
    Component.onCompleted: Games.build()
}
