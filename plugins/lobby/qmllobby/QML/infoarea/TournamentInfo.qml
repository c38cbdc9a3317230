import QtQuick 2.5

// The selected tournament: name, number and game, start and registration
// times at the left; registered players and buy-in at the right.
Item {
    id: trnInfo

    property QtObject style: null
    property string folder: ""
    property var info: []
    property string gameText: ""
    property string startText: ""
    property string regText: ""

    width: 450
    height: 80

    function refresh() {
        info = InfoAreaModel.trnInfoStringList
        if (!info || info.length < 8)
            return
        gameText = "#" + info[1] + " | " + TranslationModel.getTranslation(info[2], "CORE") + " "
                   + TranslationModel.getTranslation(info[3], "CORE")
        startText = TranslationModel.getTranslation("TRN_HEADER_STARTS", "CORE") + " " + info[4]
        regText = info[5] === "" ? "" : TranslationModel.getTranslation("TRN_HEADER_REGSTARTS", "CORE") + " " + info[5]
    }

    Item {
        objectName: "trnTexts"
        x: 5
        width: 315
        height: trnInfo.regText === "" ? 45 : 70
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "trnName"
            width: 150; height: 20
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: trnInfo.style ? trnInfo.style.trninfo_name_textcolor : "white"
            font.pixelSize: trnInfo.style ? trnInfo.style.trninfo_name_textheight : 14
            text: trnInfo.info.length > 0 ? trnInfo.info[0] : ""
        }
        Text {
            x: 155; width: 160; height: 20
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: trnInfo.style ? trnInfo.style.trninfo_game_textcolor : "white"
            font.pixelSize: trnInfo.style ? trnInfo.style.trninfo_game_textheight : 10
            text: trnInfo.gameText
        }
        Text {
            y: 25; width: 315; height: 20
            textFormat: Text.PlainText
            color: trnInfo.style ? trnInfo.style.trninfo_starttime_textcolor : "white"
            font.pixelSize: trnInfo.style ? trnInfo.style.trninfo_starttime_textheight : 10
            text: trnInfo.startText
        }
        Text {
            y: 50; width: 315; height: 20
            textFormat: Text.PlainText
            color: trnInfo.style ? trnInfo.style.trninfo_regtime_textcolor : "white"
            font.pixelSize: trnInfo.style ? trnInfo.style.trninfo_regtime_textheight : 10
            text: trnInfo.regText
        }
    }

    Item {
        x: 335
        width: 105
        height: 45
        anchors.verticalCenter: parent.verticalCenter

        Image { y: 2; source: trnInfo.folder + "players.png" }
        Text {
            x: 20; width: 85; height: 20
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            color: trnInfo.style ? trnInfo.style.trninfo_players_textcolor : "white"
            font.pixelSize: trnInfo.style ? trnInfo.style.trninfo_players_textheight : 12
            text: trnInfo.info.length > 6 ? trnInfo.info[6] : ""
        }
        Image { y: 27; source: trnInfo.folder + "cash.png" }
        Text {
            x: 20; y: 25; width: 85; height: 20
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            color: trnInfo.style ? trnInfo.style.trninfo_buyin_textcolor : "white"
            font.pixelSize: trnInfo.style ? trnInfo.style.trninfo_buyin_textheight : 12
            text: trnInfo.info.length > 7 ? trnInfo.info[7] : ""
        }
    }

    Connections {
        target: InfoAreaModel
        function onTrnInfoStringListChanged() { trnInfo.refresh() }
    }
    Connections {
        target: TranslationModel
        function onTranslationChanged() { trnInfo.refresh() }
    }
    Component.onCompleted: refresh()
}
