import QtQuick 2.5

// The selected beam, read from the beam model of the data controller.
Item {
    id: beamInfo

    property QtObject style: null
    readonly property QtObject beam: Display.LobbyDataController ? Display.LobbyDataController.BeamWidgetModel : null
    property string stakesText: ""
    property string blindsText: ""
    property string playersText: ""
    property string seatsText: ""

    width: 450
    height: 80

    function translate() {
        stakesText = TranslationModel.getTranslation("STAKES", "CORE")
        blindsText = TranslationModel.getTranslation("BLINDS", "CORE")
        playersText = TranslationModel.getTranslation("PLAYERS", "CORE")
        seatsText = TranslationModel.getTranslation("SEATCOUNT", "CORE")
    }

    // Made only while a beam shows: the web view needs the web engine,
    // which a page without a beam never loads.
    Loader {
        objectName: "beamPage"
        x: 5; y: 5; width: 170; height: 70
        active: beamInfo.visible && !!beamInfo.beam && beamInfo.beam.strUrl !== ""
        source: "qrc:/QML/res/ScrollableWebView.qml"
        onLoaded: item.url = Qt.binding(function() { return beamInfo.beam ? beamInfo.beam.strUrl : "" })
    }

    BeamField { objectName: "beamName"; owner: beamInfo; x: 180; y: 5; width: 100; styleName: "name"; font.bold: true
            text: beamInfo.beam ? beamInfo.beam.strName : "" }
    BeamField { owner: beamInfo; x: 180; y: 30; width: 100; styleName: "limit"; text: beamInfo.beam ? beamInfo.beam.strLimit : "" }
    BeamField { owner: beamInfo; x: 180; y: 55; width: 100; styleName: "game"; text: beamInfo.beam ? beamInfo.beam.strGame : "" }
    BeamField { owner: beamInfo; x: 285; y: 5; width: 80; styleName: "blindsheader"; font.bold: true
            text: beamInfo.beam && beamInfo.beam.bShowStakes ? beamInfo.stakesText : beamInfo.blindsText }
    BeamField { owner: beamInfo; x: 365; y: 5; width: 80; styleName: "blinds"; text: beamInfo.beam ? beamInfo.beam.strBlinds : "" }
    BeamField { owner: beamInfo; x: 285; y: 30; width: 80; styleName: "totalplayersheader"; font.bold: true; text: beamInfo.playersText }
    BeamField { owner: beamInfo; x: 365; y: 30; width: 80; styleName: "totalplayers"
            text: beamInfo.beam ? String(beamInfo.beam.ulTotalPlayers) : "" }
    BeamField { owner: beamInfo; x: 285; y: 55; width: 80; styleName: "seatcountheader"; font.bold: true; text: beamInfo.seatsText }
    BeamField { owner: beamInfo; x: 365; y: 55; width: 80; styleName: "seatcount"
            text: beamInfo.beam ? String(beamInfo.beam.ulTableSeatCount) : "" }

    Connections {
        target: TranslationModel
        function onTranslationChanged() { beamInfo.translate() }
    }
    Component.onCompleted: translate()
}
