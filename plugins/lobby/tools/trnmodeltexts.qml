import QtQuick 2.5

// Two tournaments of the second-generation lobby's tournament panel as their
// models give them: one registering, one running. Every box the panel would
// show is named with its flag, then the texts of the labels and buttons the
// panel shows, for the picture scripts/screenshot-qml2-trnmodel takes.
Rectangle {
    id: page
    width: 1280
    height: 800
    color: "#1f2a33"

    readonly property var frames: [
        "bFrameLoading", "bFrameTournCanceled", "bFrameTournOver", "bFrameWinner", "bFrameCountDowns",
        "bFrameStacks", "bFrameBlindLevels", "bFrameTrnInfo", "bFrameTrnName",
        "bFramePlayersRegistered", "bFrameRemainingPlayers", "bFrameRunning", "bFrameStartsIn",
        "bFrameRegisterEnds", "bFrameRegisterStarts", "bFrameNextBreakIn", "bFrameAddonEnds"
    ]
    readonly property var labels: [
        "LB_TrnStartsHeader", "LB_TrnStartsValue", "LB_StartingTime", "LB_RegistrationTime",
        "LB_TournamentStatus", "LB_TournamentLobbyHeader", "LB_Welcome", "LB_Entrants", "LB_EntrantsValue",
        "LB_RegisteredPlayers", "LB_MaxPlayers", "LB_CurrentPlayersValue", "LB_StartsInValue",
        "LB_RegisterEndsValue", "LB_RegisterStartsValue", "LB_RunningValue", "LB_NextBreakHeader",
        "LB_NextBreakValue", "LB_NextBreakInValue", "LB_AddonEndsValue", "LB_NextLevelInValue",
        "LB_NextCountDown", "LB_CurrentLevelValue", "LB_CurrentBlindsValue", "LB_CurrentAntesValue",
        "LB_NextBlindsValue", "LB_NextAntesValue", "LB_SmallestStackValue", "LB_AverageStackValue",
        "LB_LargestStackValue", "LB_GameTypeValue", "LB_LimitTypeValue", "LB_BuyinValue", "LB_SeatCountValue",
        "LB_StartingStackValue", "LB_MinPlayerValue", "LB_AddonCostValue", "LB_RebuyCostValue", "LB_Rebuys",
        "LB_Addons", "LB_LateRegLimitValue", "LB_PrizePoolMoney", "LB_BlindClockValue", "PB_Register",
        "PB_UnRegister", "PB_GoToSeat", "PB_Login"
    ]

    Row {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        Repeater {
            model: [Registering, Running]

            Rectangle {
                readonly property var tournament: modelData
                width: (page.width - 30) / 2
                height: page.height - 20
                color: "#26343f"
                border.color: "#3d5463"

                Column {
                    x: 10
                    y: 8
                    width: parent.width - 20
                    spacing: 1

                    Text {
                        width: parent.width
                        text: tournament ? tournament.strWindowTitle : ""
                        color: "#ffd76a"
                        font.pixelSize: 13
                        font.bold: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                    Text {
                        width: parent.width
                        text: !tournament ? "" : "boxes: " + page.frames.filter(function (f) { return tournament[f]; })
                                                    .map(function (f) { return f.substring(6); }).join(", ")
                        color: "#9fe0a8"
                        font.pixelSize: 11
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                    Repeater {
                        model: page.labels

                        Row {
                            readonly property var control: tournament ? tournament[modelData] : null
                            visible: control ? control.visible : false
                            spacing: 6
                            Text {
                                width: 200
                                text: modelData
                                color: "#8fa6b5"
                                font.pixelSize: 11
                                textFormat: Text.PlainText
                            }
                            Text {
                                width: 390
                                text: control ? control.text : ""
                                color: "#e8edf0"
                                font.pixelSize: 11
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }
        }
    }
}
