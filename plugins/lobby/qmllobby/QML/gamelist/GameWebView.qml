import QtQuick 2.12
import "qrc:/QML/res"
import "qrc:/QML/styles"

// One link button's page: a turning wheel and a text while it loads, the
// page once it has.
Item {
    id: gameWebView

    property string url: ""
    property bool loaded: false
    property QtObject style: GameListStyleDefaults {}

    anchors.fill: parent

    ScrollableWebView {
        id: page
        objectName: "gameWebPage"
        visible: gameWebView.loaded
        url: gameWebView.url
        onLoadFinished: gameWebView.loaded = true
        onLoadFailed: gameWebView.loaded = true
    }

    Item {
        anchors.centerIn: parent
        width: 150
        height: 150 + 25
        visible: !gameWebView.loaded
        Image {
            id: wheel
            width: 150
            height: 150
            source: Display.graphicsDir + "/lobby/gamelists/webview/load_wheel.png"
            RotationAnimation on rotation {
                running: wheel.visible
                from: 0
                to: 360
                duration: 1500
                loops: Animation.Infinite
            }
        }
        Text {
            id: loadingText
            y: 150
            anchors.horizontalCenter: parent.horizontalCenter
            width: 115
            height: 25
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: gameWebView.style.loading_textcolor
            font.pixelSize: 20
        }
    }

    function translate() { loadingText.text = TranslationModel.getTranslation("LOADING_WEBPAGE", "CORE") }
    Connections {
        target: TranslationModel
        function onTranslationChanged() { gameWebView.translate() }
    }
    Component.onCompleted: translate()
}
