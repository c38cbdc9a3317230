import QtQuick 2.12
import "qrc:/QML/res"
import "qrc:/QML/res/style.js" as Style
import "qrc:/QML/styles"

// The information area below the game lists: the casino clock, the counts
// and the buddy-list button; with a game selected they shrink to a strip
// along the bottom and the selected table, tournament or beam shows above.
Rectangle {
    id: infoArea

    property QtObject style: InfoAreaStyleDefaults {}
    readonly property string folder: Display.graphicsDir + "/lobby/infoarea/"
    readonly property bool minimized: InfoAreaModel.selectedTableId > 0 || InfoAreaModel.selectedTrnId > 0
    property string playersText: ""
    property string tablesText: ""
    property string buddyText: ""

    width: 450
    height: 120
    color: "black"

    function translate() {
        playersText = TranslationModel.getTranslation("PLAYERS", "CORE")
        tablesText = TranslationModel.getTranslation("TABLES", "CORE")
        buddyText = TranslationModel.getTranslation("BL_HEADER", "CORE")
    }

    Image {
        anchors.fill: parent
        source: infoArea.folder + "infoarea_bg.png"
    }

    Item {
        id: selection
        objectName: "selectionInfo"
        width: 450
        height: 80
        visible: false

        TableInfo {
            objectName: "tableInfo"
            style: infoArea.style
            folder: infoArea.folder
            visible: InfoAreaModel.selectedTableId > 0 && !InfoAreaModel.isBeam
        }
        TournamentInfo {
            objectName: "tournamentInfo"
            style: infoArea.style
            folder: infoArea.folder
            visible: InfoAreaModel.selectedTrnId > 0
        }
        BeamInfo {
            objectName: "beamInfo"
            style: infoArea.style
            visible: InfoAreaModel.selectedTableId > 0 && InfoAreaModel.isBeam
        }
    }

    Image {
        id: counts
        objectName: "counts"
        x: 76
        y: infoArea.height - height
        width: 190
        height: 32
        visible: CasinoInfoModel.showPlayerAndTableCounts
        source: infoArea.folder + "counts_bg.png"

        Text {
            objectName: "countsText"
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: infoArea.style.info_counts_textcolor
            font.pixelSize: infoArea.style.info_counts_textheight
            // Nothing until the room's first counts have come.
            text: !CasinoInfoModel.countsKnown ? ""
                  : CasinoInfoModel.currentPlayers + " " + infoArea.playersText + " - " + CasinoInfoModel.currentTables
                    + " " + infoArea.tablesText
        }
    }

    Text {
        id: clock
        objectName: "clock"
        x: 76
        y: 20
        width: 190
        height: 50
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        textFormat: Text.PlainText
        color: infoArea.minimized ? infoArea.style.info_clock_textcolor_minimized : infoArea.style.info_clock_textcolor
        font.pixelSize: infoArea.minimized ? infoArea.style.info_clock_textheight_minimized
                                           : infoArea.style.info_clock_textheight
        text: CasinoTimeModel.currentTime
    }

    Button {
        id: buddyButton
        objectName: "buddyListButton"
        x: infoArea.width - 10 - 138
        y: 40
        width: 138
        height: 52
        text: infoArea.buddyText
        disabled: Display.UserInfo.bLoginState !== true
        borderwidth: infoArea.style.info_buddylistbutton_border
        textcolor: infoArea.style.info_buddylistbutton_textcolor
        textsize: infoArea.style.info_buddylistbutton_textheight
        textcolorDisabled: infoArea.style.info_buddylistbutton_textcolor_disabled
        textsizeDisabled: infoArea.style.info_buddylistbutton_textheight_disabled
        bgImage: infoArea.folder + "buddylist_button_bg.png"
        bgImageHovered: infoArea.folder + "buddylist_button_bg_hover.png"
        bgImagePushed: infoArea.folder + "buddylist_button_bg_hover.png"
        bgImageDisabled: infoArea.folder + "buddylist_button_bg_disabled.png"
        onButtonClicked: UserAreaModel.openBuddyList()
    }

    states: State {
        name: "minimized"
        when: infoArea.minimized
        PropertyChanges { target: counts; x: 100 }
        PropertyChanges { target: clock; x: 10; y: 88; width: 80; height: 32 }
        PropertyChanges { target: buddyButton; y: 88; height: 32 }
    }

    // Shrinking: the strip first, then the selection; growing: the
    // selection goes first.
    transitions: [
        Transition {
            to: "minimized"
            SequentialAnimation {
                NumberAnimation { targets: [counts, clock, buddyButton]; properties: "x,y,width,height"; duration: 300 }
                PropertyAction { target: selection; property: "visible"; value: true }
            }
        },
        Transition {
            to: ""
            SequentialAnimation {
                PropertyAction { target: selection; property: "visible"; value: false }
                NumberAnimation { targets: [counts, clock, buddyButton]; properties: "x,y,width,height"; duration: 300 }
            }
        }
    ]

    Connections {
        target: TranslationModel
        function onTranslationChanged() { infoArea.translate() }
    }
    Component.onCompleted: {
        translate()
        Style.loadStyle(infoArea, "InfoAreaStyle.qml")
    }
    Connections {
        target: Display
        function onSignal_GraphicsDirChanged() { Style.loadStyle(infoArea, "InfoAreaStyle.qml") }
    }
}
