import QtQuick 2.5
import "qrc:/QML/res"
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"

// The content area: the list page or the quick-seating view, and the
// bottom bar with the money switch.
Item {
    id: gameView

    property QtObject style: GameListStyleDefaults {}
    readonly property QtObject selection: typeof GameSelectionModel === "undefined" ? null : GameSelectionModel
    readonly property bool bQuickview: selection !== null && selection.quickRG === true
    readonly property int listtype: selection ? selection.listtype : 0
    readonly property string folder: Display.graphicsDir + "/lobby/gamelists/"

    width: 750
    height: 443

    Image {
        anchors.fill: parent
        source: gameView.folder + "contentarea_bg.png"
        fillMode: Image.TileHorizontally
    }

    Image {
        objectName: "buttonBar"
        x: 8
        y: parent.height - 8 - 62 + 10
        width: 730
        source: gameView.folder + "buttonbar_bg.png"
    }

    Gamelist {
        id: gamelist
        objectName: "gamelist"
        anchors.fill: parent
        visible: gameView.shownView === 1
    }

    QuickView {
        id: quickView
        objectName: "quickView"
        anchors.fill: parent
        visible: gameView.shownView === 2
        style: gameView.style
    }

    // 1 the list page, 2 quick seating; 0 between the two.
    property int shownView: bQuickview ? 2 : 1
    Timer {
        id: viewTimer
        interval: 300
        onTriggered: gameView.shownView = gameView.bQuickview ? 2 : 1
    }
    onBQuickviewChanged: {
        shownView = 0
        viewTimer.restart()
    }

    MoneySwitch {
        objectName: "moneySwitch"
        x: 8
        y: parent.height - 8 - height
        visible: gameView.listtype !== 99 && !CasinoInfoModel.playmoneyOnly
    }

    Button {
        objectName: "upgradeButton"
        x: 8
        y: parent.height - 8 - height
        width: 137
        height: 52
        visible: gameView.listtype !== 99 && CasinoInfoModel.playmoneyOnly && CasinoInfoModel.upgradeAvailable
                 && Display.UserInfo.bLoginState
        bgImage: Display.graphicsDir + "/lobby/moneyswitch/upgradebutton_bg.png"
        bgImageHovered: Display.graphicsDir + "/lobby/moneyswitch/upgradebutton_bg_hovered.png"
        bgImagePushed: Display.graphicsDir + "/lobby/moneyswitch/upgradebutton_bg_pushed.png"
        textcolor: gameView.style.moneyswitch_upgradebutton_textcolor
        textsize: gameView.style.moneyswitch_upgradebutton_textheight
        textcolorHovered: gameView.style.moneyswitch_upgradebutton_textcolor_hovered
        textsizeHovered: gameView.style.moneyswitch_upgradebutton_textheight_hovered
        text: TranslationModel.getTranslation("MENU_MYACCOUNT_UPGRADE", "CORE")
        onButtonClicked: Display.WebHelper.call("openlink:" + Display.Config.linkupgradeaccount)
    }

    Component.onCompleted: Style.loadStyle(gameView, "GameListStyle.qml")
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(gameView, "GameListStyle.qml") }
    }
}
