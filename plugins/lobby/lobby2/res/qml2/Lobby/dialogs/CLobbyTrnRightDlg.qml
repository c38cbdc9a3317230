import QtQuick 2.3
import "qrc:///res/qml2/components"
import "qrc:///res/qml2/Lobby/themes"

// The tournament and sit-and-go lists' right panel: the chosen tournament's
// state, countdowns, stacks, blinds, registration buttons and information
// table. It only shows what the tournament's model prepared and hands the
// clicks back to that model's buttons.
CFrame {
    id: panel
    objectName: "trnRightDlg"

    // The shown tournament's model; null shows the loading view, unless
    // the list has ended its load with no row to choose from.
    property var pCurModel: null
    property bool bListEmpty: false
    readonly property var content: CLobbyTheme.content
    readonly property var trn: CLobbyTheme.trnwidget
    readonly property bool bLoading: pCurModel ? pCurModel.bFrameLoading : !bListEmpty

    background: content ? content.sF_NonresizeableBG2 : null

    function label(name) {
        return pCurModel ? pCurModel[name] : null
    }

    Loader {
        id: view
        objectName: "trnView"
        anchors.fill: parent
        sourceComponent: panel.bLoading ? loadingView : panel.pCurModel ? mainView : null
    }

    Component {
        id: loadingView

        Item {
            objectName: "trnLoading"
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 8
                CText {
                    objectName: "trnLoadingText"
                    width: parent.width
                    height: 30
                    curstyle: panel.trn ? panel.trn.sLB_Loading : null
                    mydatamodel: panel.label("LB_Loading")
                }
                CProgressBar {
                    objectName: "trnLoadingBar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    mystyle: panel.trn ? panel.trn.sPGB_Loading : null
                }
            }
        }
    }

    Component {
        id: mainView

        Item {
            id: main
            objectName: "trnMain"

            // Header: when it starts (or started), and the button that
            // opens the tournament's own lobby window.
            CFrame {
                id: header
                width: parent.width
                background: panel.content ? panel.content.sF_TableNameBG : null
                height: background && background.height ? background.height : 30
                CText {
                    id: startsHeader
                    objectName: "trnStartsHeader"
                    anchors.left: parent.left
                    height: parent.height
                    curstyle: panel.trn ? panel.trn.sLB_TrnStartsHeader : null
                    mydatamodel: panel.label("LB_TrnStartsHeader")
                }
                CText {
                    objectName: "trnStartsValue"
                    anchors.left: startsHeader.right
                    anchors.right: detach.left
                    height: parent.height
                    curstyle: panel.trn ? panel.trn.sLB_TrnStartsValue : null
                    mydatamodel: panel.label("LB_TrnStartsValue")
                }
                CButton {
                    id: detach
                    objectName: "trnDetach"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    mystyle: panel.trn ? panel.trn.sPB_Detach : null
                    mydatamodel: panel.label("PB_Detach")
                }
            }

            CFrame {
                id: inner
                objectName: "trnInner"
                anchors.top: header.bottom
                anchors.bottom: bottomRow.top
                width: parent.width
                background: panel.content ? panel.content.sF_NonresizeableBG2Inner : null

                Column {
                    id: boxes
                    objectName: "trnBoxes"
                    width: parent.width

                    CTrnWidgetBox {
                        objectName: "trnCanceledBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameTournCanceled
                        boxstyle: panel.trn ? panel.trn.sF_TournCanceled : null
                        CText {
                            anchors.fill: parent
                            curstyle: panel.trn ? panel.trn.sLB_TournCanceled : null
                            mydatamodel: panel.label("LB_TournCanceled")
                        }
                    }

                    CTrnWidgetBox {
                        objectName: "trnOverBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameTournOver
                        boxstyle: panel.trn ? panel.trn.sF_TournOver : null
                        CText {
                            anchors.fill: parent
                            curstyle: panel.trn ? panel.trn.sLB_TournOver : null
                            mydatamodel: panel.label("LB_TournOver")
                        }
                    }

                    CTrnWidgetBox {
                        objectName: "trnWinnerBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameWinner
                        boxstyle: panel.trn ? panel.trn.sF_Winner : null
                        Column {
                            anchors.fill: parent
                            CText {
                                width: parent.width
                                height: parent.height / 4
                                curstyle: panel.trn ? panel.trn.sLB_WinnerHeader : null
                                mydatamodel: panel.label("LB_WinnerHeader")
                            }
                            CText {
                                objectName: "trnWinnerValue"
                                width: parent.width
                                height: parent.height / 4
                                curstyle: panel.trn ? panel.trn.sLB_WinnerValue : null
                                mydatamodel: panel.label("LB_WinnerValue")
                            }
                            Grid {
                                width: parent.width
                                height: parent.height / 2
                                columns: 2
                                flow: Grid.TopToBottom
                                rows: 2
                                Repeater {
                                    model: [["LB_WinnerTotalTimeHeader", "sLB_WinnerTotalTimeHeader"],
                                            ["LB_RunningValue", "sLB_WinnerTotalTimeValue"],
                                            ["LB_WinnerMaxPlayers", "sLB_WinnerMaxPlayers"],
                                            ["LB_WinnerRegPlayers", "sLB_WinnerRegPlayers"]]
                                    CText {
                                        width: parent.width / 2
                                        height: parent.height / 2
                                        curstyle: panel.trn ? panel.trn[modelData[1]] : null
                                        mydatamodel: panel.label(modelData[0])
                                    }
                                }
                            }
                        }
                    }

                    CTrnWidgetBox {
                        objectName: "trnCountDownBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameCountDowns
                        boxstyle: panel.trn ? panel.trn.sF_CountDowns : null

                        Row {
                            id: cells
                            objectName: "trnCountDownRow"
                            anchors.fill: parent
                            // Each shown cell takes an equal share of the row.
                            readonly property int shownCells: {
                                var m = panel.pCurModel
                                if (!m)
                                    return 0
                                var flags = [m.bFrameRunning, m.bFrameStartsIn, m.bFrameRegisterStarts,
                                             m.bFrameRegisterEnds, m.bFrameNextBreakIn, m.bFrameAddonEnds,
                                             m.bFrameRemainingPlayers, m.bFramePlayersRegistered]
                                var n = 0
                                for (var i = 0; i < flags.length; ++i)
                                    n += flags[i] ? 1 : 0
                                return n
                            }
                            readonly property real cellWidth: shownCells > 0 ? width / shownCells : width / 3

                            Repeater {
                                model: [{ name: "running", flag: "bFrameRunning", head: "LB_RunningHeader", value: "LB_RunningValue" },
                                        { name: "startsIn", flag: "bFrameStartsIn", head: "LB_StartsInHeader", value: "LB_StartsInValue" },
                                        { name: "registerStarts", flag: "bFrameRegisterStarts", head: "LB_RegisterStartsHeader", value: "LB_RegisterStartsValue" },
                                        { name: "registerEnds", flag: "bFrameRegisterEnds", head: "LB_RegisterEndsHeader", value: "LB_RegisterEndsValue" },
                                        { name: "nextBreakIn", flag: "bFrameNextBreakIn", head: "LB_NextBreakInHeader", value: "LB_NextBreakInValue" },
                                        { name: "addonEnds", flag: "bFrameAddonEnds", head: "LB_AddonEndsHeader", value: "LB_AddonEndsValue" },
                                        { name: "remainingPlayers", flag: "bFrameRemainingPlayers", head: "LB_PlayersRemainingHeader", value: "LB_CurrentPlayersValue", of: "LB_RegisteredPlayers" },
                                        { name: "playersRegistered", flag: "bFramePlayersRegistered", head: "LB_RegisteredPlayersHeader", value: "LB_RegisteredPlayers", of: "LB_MaxPlayers" }]

                                Item {
                                    id: cell
                                    objectName: "trnCell_" + modelData.name
                                    readonly property bool players: modelData.of !== undefined
                                    visible: !!panel.pCurModel && !!panel.pCurModel[modelData.flag]
                                    width: visible ? cells.cellWidth : 0
                                    height: cells.height

                                    CText {
                                        width: parent.width
                                        height: parent.height * 2 / 3
                                        curstyle: panel.trn ? panel.trn.sLB_TrnCountdownHeader : null
                                        mydatamodel: panel.label(modelData.head)
                                    }
                                    CText {
                                        objectName: "trnCellValue"
                                        visible: !cell.players
                                        y: parent.height * 2 / 3
                                        width: parent.width
                                        height: parent.height / 3
                                        curstyle: panel.trn ? panel.trn.sLB_TrnCountdownValue : null
                                        mydatamodel: cell.players ? null : panel.label(modelData.value)
                                    }
                                    // "n / m": three texts side by side, centred.
                                    Row {
                                        objectName: "trnCellPlayers"
                                        visible: cell.players
                                        y: parent.height * 2 / 3
                                        height: parent.height / 3
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        CText {
                                            objectName: "trnCount_" + modelData.name
                                            height: parent.height
                                            curstyle: panel.trn ? panel.trn.sLB_TrnCountdownValue : null
                                            mydatamodel: cell.players ? panel.label(modelData.value) : null
                                        }
                                        CText {
                                            height: parent.height
                                            curstyle: panel.trn ? panel.trn.sLB_TrnCountdownValue : null
                                            text: "/"
                                        }
                                        CText {
                                            height: parent.height
                                            curstyle: panel.trn ? panel.trn.sLB_TrnCountdownValue : null
                                            mydatamodel: cell.players ? panel.label(modelData.of) : null
                                        }
                                    }
                                }
                            }
                        }
                    }

                    CTrnWidgetBox {
                        objectName: "trnStacksBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameStacks
                        boxstyle: panel.trn ? panel.trn.sF_StacksOuter : null
                        CText {
                            id: stacksHeader
                            width: parent.width
                            height: parent.height / 3
                            curstyle: panel.trn ? panel.trn.sLB_StacksHeader : null
                            mydatamodel: panel.label("LB_StacksHeader")
                        }
                        Row {
                            anchors.top: stacksHeader.bottom
                            anchors.bottom: parent.bottom
                            width: parent.width
                            Repeater {
                                model: [["LB_SmallestStackHeader", "LB_SmallestStackValue", "trnSmallestStack"],
                                        ["LB_AverageStackHeader", "LB_AverageStackValue", "trnAverageStack"],
                                        ["LB_LargestStackHeader", "LB_LargestStackValue", "trnLargestStack"]]
                                Item {
                                    width: parent.width / 3
                                    height: parent.height
                                    CText {
                                        width: parent.width
                                        height: parent.height / 2
                                        curstyle: panel.trn ? panel.trn.sLB_TrnStackHeader : null
                                        mydatamodel: panel.label(modelData[0])
                                    }
                                    CText {
                                        objectName: modelData[2]
                                        y: parent.height / 2
                                        width: parent.width
                                        height: parent.height / 2
                                        curstyle: panel.trn ? panel.trn.sLB_TrnStackValue : null
                                        mydatamodel: panel.label(modelData[1])
                                    }
                                }
                            }
                        }
                    }

                    CTrnWidgetBox {
                        objectName: "trnBlindLevelsBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameBlindLevels
                        boxstyle: panel.trn ? panel.trn.sF_BlindLevelsOuter : null
                        CText {
                            id: blindsHeader
                            width: parent.width
                            height: parent.height / 5
                            curstyle: panel.trn ? panel.trn.sLB_BlindLevelsHeader : null
                            mydatamodel: panel.label("LB_BlindLevelsHeader")
                        }
                        Grid {
                            anchors.top: blindsHeader.bottom
                            anchors.bottom: parent.bottom
                            width: parent.width
                            columns: 2
                            rows: 4
                            flow: Grid.TopToBottom
                            readonly property real cellWidth: width / 2
                            readonly property real cellHeight: height / 4
                            Repeater {
                                // Left column, then right; a line is texts side by side.
                                model: [["LB_CurrentLevelHeader"], ["LB_CurrentLevelValue"], ["LB_NextLevelInHeader"],
                                        ["LB_NextLevelInValue"], ["LB_CurrentBlindsHeader"],
                                        ["LB_CurrentBlindsValue", "LB_CurrentBlindsSeperator", "LB_CurrentAntesValue", "LB_AnteHeader"],
                                        ["LB_NextBlindsHeader"],
                                        ["LB_NextBlindsValue", "LB_NextBlindsSeperator", "LB_NextAntesValue", "LB_AnteHeader2"]]
                                Item {
                                    id: line
                                    readonly property bool isHeader: index % 2 === 0
                                    width: parent.cellWidth
                                    height: parent.cellHeight
                                    Row {
                                        height: parent.height
                                        Repeater {
                                            model: modelData
                                            CText {
                                                height: parent.height
                                                curstyle: panel.trn ? (line.isHeader ? panel.trn.sLB_TrnBlindHeader : panel.trn.sLB_TrnBlindValue) : null
                                                mydatamodel: panel.label(modelData)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    CTrnWidgetBox {
                        objectName: "trnInfoBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameTrnInfo
                        boxstyle: panel.trn ? panel.trn.sF_TrnInfo : null
                        CText {
                            objectName: "trnInfoName"
                            width: parent.width
                            height: parent.height / 2
                            curstyle: panel.trn ? panel.trn.sLB_TrnInfoName : null
                            mydatamodel: panel.label("LB_TrnInfoName")
                        }
                        CText {
                            y: parent.height / 2
                            width: parent.width / 2
                            height: parent.height / 2
                            curstyle: panel.trn ? panel.trn.sLB_TrnInfoPrizePoolHeader : null
                            mydatamodel: panel.label("LB_TrnInfoPrizePoolHeader")
                        }
                        CText {
                            x: parent.width / 2
                            y: parent.height / 2
                            width: parent.width / 2
                            height: parent.height / 2
                            curstyle: panel.trn ? panel.trn.sLB_TrnInfoPrizePoolValue : null
                            mydatamodel: panel.label("LB_TrnInfoPrizePoolValue")
                        }
                    }

                    CTrnWidgetBox {
                        objectName: "trnNameBox"
                        shown: !!panel.pCurModel && panel.pCurModel.bFrameTrnName
                        boxstyle: panel.trn ? panel.trn.sF_TrnName : null
                        CText {
                            width: parent.width
                            height: parent.height / 2
                            curstyle: panel.trn ? panel.trn.sLB_TrnNameHeader : null
                            mydatamodel: panel.label("LB_TrnNameHeader")
                        }
                        CText {
                            y: parent.height / 2
                            width: parent.width
                            height: parent.height / 2
                            curstyle: panel.trn ? panel.trn.sLB_TrnNameValue : null
                            mydatamodel: panel.label("LB_TrnNameValue")
                        }
                    }

                    // The four registration buttons share one place; the box
                    // shows while any of them does.
                    CTrnWidgetBox {
                        id: registerBox
                        objectName: "trnRegisterBox"
                        readonly property var m: panel.pCurModel
                        shown: !!m && (m.PB_Register.visible || m.PB_UnRegister.visible || m.PB_Login.visible
                                       || m.PB_GoToSeat.visible)
                        bInner: false
                        boxstyle: panel.trn ? panel.trn.sF_Register : null
                        Repeater {
                            model: ["PB_Register", "PB_UnRegister", "PB_Login", "PB_GoToSeat"]
                            CButton {
                                objectName: "trn" + modelData.substring(3)
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                mystyle: panel.trn ? panel.trn.sPB_Register : null
                                mydatamodel: panel.label(modelData)
                            }
                        }
                    }
                }

                // The information table takes the height left below the boxes.
                CFrame {
                    id: table
                    objectName: "trnInfoTable"
                    anchors.top: boxes.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    background: panel.trn ? panel.trn.sF_TrnInfoTable : null

                    // The three tabs are one exclusive group. Each button
                    // takes its checked state from its model and writes its
                    // changes back, so the chosen tab is the tournament's.
                    CFrame {
                        id: tabRow
                        width: parent.width
                        background: panel.content ? panel.content.sF_NonresizeableTabRow : null
                        height: background && background.height ? background.height : 28

                        function choose(tab) {
                            var tabs = [tabInfo, tabPrizes, tabLevels]
                            for (var i = 0; i < tabs.length; ++i)
                                tabs[i].checked = tabs[i] === tab
                        }

                        Row {
                            anchors.fill: parent
                            CButton {
                                id: tabInfo
                                objectName: "trnTabInfo"
                                width: tabRow.width / 3
                                mystyle: panel.content ? panel.content.sPB_NonresizeableTab : null
                                mydatamodel: panel.label("PB_Info")
                                onClicked: tabRow.choose(tabInfo)
                            }
                            CButton {
                                id: tabPrizes
                                objectName: "trnTabPrizes"
                                width: tabRow.width / 3
                                mystyle: panel.content ? panel.content.sPB_NonresizeableTab : null
                                mydatamodel: panel.label("PB_Prizes")
                                onClicked: tabRow.choose(tabPrizes)
                            }
                            CButton {
                                id: tabLevels
                                objectName: "trnTabLevels"
                                width: tabRow.width / 3
                                mystyle: panel.content ? panel.content.sPB_NonresizeableTab : null
                                mydatamodel: panel.label("PB_Levels")
                                onClicked: tabRow.choose(tabLevels)
                                // Its text is the level label's, which ends in a
                                // colon; a tab beside "Information" and "Prizes"
                                // names its page without one.
                                onTextChanged: {
                                    var bare = text.replace(/\s*:\s*$/, "")
                                    if (bare !== text)
                                        text = bare
                                }
                            }
                        }
                    }

                    Item {
                        id: tabContent
                        anchors.top: tabRow.bottom
                        anchors.bottom: parent.bottom
                        width: parent.width
                        // The information tab wins: the model checks it on a
                        // reset and a login change without unchecking the others.
                        readonly property string chosen: tabInfo.checked ? "Info"
                                                         : tabPrizes.checked ? "Prizes"
                                                         : tabLevels.checked ? "Levels" : "Info"

                        CScrollArea {
                            id: rows
                            objectName: "trnInfoRows"
                            anchors.fill: parent
                            visible: tabContent.chosen === "Info"
                            horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
                            mystyle: panel.trn ? panel.trn.sSA_TrnInfoTable : null
                            Column {
                                width: rows.viewport.width
                                Repeater {
                                    model: [["LB_TournamentStatusHeader", "LB_TournamentStatus"],
                                            ["LB_GameTypeHeader", "LB_GameTypeValue"],
                                            ["LB_LimitTypeHeader", "LB_LimitTypeValue"],
                                            ["LB_SeatCountHeader", "LB_SeatCountValue"],
                                            ["LB_BuyinHeader", "LB_BuyinValue"],
                                            ["LB_StartingStackHeader", "LB_StartingStackValue"],
                                            ["LB_MinPlayerHeader", "LB_MinPlayerValue"],
                                            ["LB_AddonCostHeader", "LB_AddonCostValue"],
                                            ["LB_AddonsHeader", "LB_AddonsValue"],
                                            ["LB_RebuyCostHeader", "LB_RebuyCostValue"],
                                            ["LB_RebuysHeader", "LB_RebuysValue"],
                                            ["LB_LateRegLimitHeader", "LB_LateRegLimitValue"],
                                            ["LB_PrizepoolHeader", "LB_PrizePoolMoney"],
                                            ["LB_BlindClockHeader", "LB_BlindClockValue"]]
                                    CFrame {
                                        objectName: "trnInfoRow"
                                        width: parent.width
                                        background: panel.trn ? (index % 2 === 0 ? panel.trn.sF_TrnInfoRowBG1 : panel.trn.sF_TrnInfoRowBG2) : null
                                        height: background && background.height ? background.height : 22
                                        CText {
                                            objectName: "trnInfoRowHeader"
                                            width: parent.width / 2
                                            height: parent.height
                                            curstyle: panel.trn ? panel.trn.sLB_TrnInfoTableRowHeader : null
                                            mydatamodel: panel.label(modelData[0])
                                        }
                                        CText {
                                            objectName: "trnInfoRowValue"
                                            x: parent.width / 2
                                            width: parent.width / 2
                                            height: parent.height
                                            curstyle: panel.trn ? panel.trn.sLB_TrnInfoTableRowValue : null
                                            mydatamodel: panel.label(modelData[1])
                                        }
                                    }
                                }
                            }
                        }

                        // The web views are made only while their tab is chosen.
                        Repeater {
                            model: [{ name: "Prizes", link: "strUrlPrizes" }, { name: "Levels", link: "strUrlLevels" }]
                            Loader {
                                objectName: "trnWeb" + modelData.name
                                anchors.fill: parent
                                active: tabContent.chosen === modelData.name
                                readonly property string link: panel.pCurModel ? panel.pCurModel[modelData.link] : ""
                                // What a script that drives the page reads.
                                readonly property string text: link
                                sourceComponent: CWebView { url: link }
                            }
                        }
                    }
                }
            }

            CFrame {
                id: bottomRow
                anchors.bottom: parent.bottom
                width: parent.width
                background: panel.trn ? panel.trn.sF_OpenTrnLobby : null
                height: background && background.height ? background.height : 40
                CButton {
                    objectName: "trnOpenTrnLobby"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    mystyle: panel.trn ? panel.trn.sPB_OpenTrnLobby : null
                    mydatamodel: panel.label("PB_OpenTrnLobby")
                }
            }
        }
    }
}
