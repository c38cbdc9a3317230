import QtQuick 2.12
import "qrc:/QML/res"
import "qrc:/QML/styles"

// The sit-and-go filter: games, seats, the hide switch and the buy-in
// range.
PopupButton {
    id: filter

    property QtObject style: GameListStyleDefaults {}

    textKey: "FILTER"
    imageBase: Display.graphicsDir + "/lobby/gamelists/snglist/filter_button_bg"
    textcolor: style.snglist_filterbutton_textcolor
    textsize: style.snglist_filterbutton_textheight
    popupWidth: 370
    popupHeight: 360
    popupBackground: Display.graphicsDir + "/lobby/gamelists/filter/filter_bg.png"

    FilterHeader { x: 5; y: 5; width: 220; textKey: "GAMETYPE"; textArea: "CORE"; style: filter.style }
    FilterEntry { x: 10; y: 30; textKey: "GAME_HOLDEM"; textArea: "CORE"; isOn: FilterModel.SNGHoldem
                  style: filter.style; onSwitchStateChanged: FilterModel.SNGHoldem = newstate }
    FilterEntry { x: 10; y: 55; textKey: "GAME_OMAHA"; isOn: FilterModel.SNGOmaha; style: filter.style
                  onSwitchStateChanged: FilterModel.SNGOmaha = newstate }
    FilterEntry { x: 10; y: 80; textKey: "GAME_OMAHA_HILO"; isOn: FilterModel.SNGOmahaHL; style: filter.style
                  onSwitchStateChanged: FilterModel.SNGOmahaHL = newstate }
    FilterEntry { x: 10; y: 105; textKey: "GAME_7CARD"; isOn: FilterModel.SNG7Card; style: filter.style
                  onSwitchStateChanged: FilterModel.SNG7Card = newstate }
    FilterEntry { x: 10; y: 130; textKey: "OTHERS"; isOn: FilterModel.SNGOthers; style: filter.style
                  onSwitchStateChanged: FilterModel.SNGOthers = newstate }
    FilterHeader { x: 5; y: 155; width: 220; textKey: "PLAYER"; textArea: "CORE"; style: filter.style }
    FilterEntry { x: 10; y: 180; textKey: "SNG_TAB3"; textArea: "CORE"; isOn: FilterModel.SNGHeadsUp
                  style: filter.style; onSwitchStateChanged: FilterModel.SNGHeadsUp = newstate }
    FilterEntry { x: 10; y: 205; textKey: "4TO6PLAYERS"; isOn: FilterModel.SNG4to6Players; style: filter.style
                  onSwitchStateChanged: FilterModel.SNG4to6Players = newstate }
    FilterEntry { x: 10; y: 230; textKey: "8TO10PLAYERS"; isOn: FilterModel.SNG8to10Players; style: filter.style
                  onSwitchStateChanged: FilterModel.SNG8to10Players = newstate }
    FilterEntry { x: 10; y: 255; textKey: "10PLUSPLAYERS"; isOn: FilterModel.SNG10plusPlayers; style: filter.style
                  onSwitchStateChanged: FilterModel.SNG10plusPlayers = newstate }
    FilterHeader { x: 5; y: 280; width: 220; textKey: "OTHERSHEADER"; style: filter.style }
    FilterEntry { x: 10; y: 305; textKey: "HIDERUNNING"; isOn: FilterModel.SNGHideRunning; style: filter.style
                  onSwitchStateChanged: FilterModel.SNGHideRunning = newstate }
    FilterEntry { x: 10; y: 330; textKey: "STORE_FILTER"; isOn: FilterModel.SNGStore; style: filter.style
                  onSwitchStateChanged: FilterModel.SNGStore = newstate }

    FilterHeader { x: 235; y: 5; width: 130; textKey: "BUYIN"; textArea: "CORE"; style: filter.style }
    FilterEntry { x: 240; y: 30; width: 120; textKey: "MIN"; textArea: "CORE"; isOn: FilterModel.SNGBuyInMin
                  style: filter.style; onSwitchStateChanged: FilterModel.SNGBuyInMin = newstate }
    MinMaxSlider {
        objectName: "buyInSlider"
        x: 240
        y: 60
        entries: FilterModel.SNGBuyInEntries
        minindex: FilterModel.SNGBuyInMinIndex
        maxindex: FilterModel.SNGBuyInMaxIndex
        minactive: FilterModel.SNGBuyInMin
        maxactive: FilterModel.SNGBuyInMax
        activeAreaColorTop: filter.style.minmaxslider_activearea_color_top
        activeAreaColorMid: filter.style.minmaxslider_activearea_color_mid
        activeAreaColorBottom: filter.style.minmaxslider_activearea_color_bottom
        onMinindexChanged: if (FilterModel.SNGBuyInMinIndex !== minindex) FilterModel.SNGBuyInMinIndex = minindex
        onMaxindexChanged: if (FilterModel.SNGBuyInMaxIndex !== maxindex) FilterModel.SNGBuyInMaxIndex = maxindex
        onActivateMin: FilterModel.SNGBuyInMin = true
        onActivateMax: FilterModel.SNGBuyInMax = true
    }
    FilterEntry { x: 240; y: 330; width: 120; textKey: "MAX"; textArea: "CORE"; isOn: FilterModel.SNGBuyInMax
                  style: filter.style; onSwitchStateChanged: FilterModel.SNGBuyInMax = newstate }
}
