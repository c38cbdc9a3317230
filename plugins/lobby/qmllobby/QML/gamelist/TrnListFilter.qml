import QtQuick 2.12
import "qrc:/QML/res"
import "qrc:/QML/styles"

// The tournament filter: games, the hide switches and the buy-in range.
PopupButton {
    id: filter

    property QtObject style: GameListStyleDefaults {}

    textKey: "FILTER"
    imageBase: Display.graphicsDir + "/lobby/gamelists/trnlist/filter_button_bg"
    textcolor: style.trnlist_filterbutton_textcolor
    textsize: style.trnlist_filterbutton_textheight
    popupWidth: 370
    popupHeight: 360
    popupBackground: Display.graphicsDir + "/lobby/gamelists/filter/filter_bg.png"

    FilterHeader { x: 5; y: 5; width: 220; textKey: "GAMETYPE"; textArea: "CORE"; style: filter.style }
    FilterEntry { x: 10; y: 30; textKey: "GAME_HOLDEM"; textArea: "CORE"; isOn: FilterModel.TRNHoldem
                  style: filter.style; onSwitchStateChanged: FilterModel.TRNHoldem = newstate }
    FilterEntry { x: 10; y: 55; textKey: "GAME_OMAHA"; isOn: FilterModel.TRNOmaha; style: filter.style
                  onSwitchStateChanged: FilterModel.TRNOmaha = newstate }
    FilterEntry { x: 10; y: 80; textKey: "GAME_OMAHA_HILO"; isOn: FilterModel.TRNOmahaHL; style: filter.style
                  onSwitchStateChanged: FilterModel.TRNOmahaHL = newstate }
    FilterEntry { x: 10; y: 105; textKey: "GAME_7CARD"; isOn: FilterModel.TRN7Card; style: filter.style
                  onSwitchStateChanged: FilterModel.TRN7Card = newstate }
    FilterEntry { x: 10; y: 130; textKey: "OTHERS"; isOn: FilterModel.TRNOthers; style: filter.style
                  onSwitchStateChanged: FilterModel.TRNOthers = newstate }
    FilterHeader { x: 5; y: 155; width: 220; textKey: "OTHERSHEADER"; style: filter.style }
    FilterEntry { x: 10; y: 180; textKey: "HIDEANNOUN"; isOn: FilterModel.TRNHideAnnounced; style: filter.style
                  onSwitchStateChanged: FilterModel.TRNHideAnnounced = newstate }
    FilterEntry { x: 10; y: 205; textKey: "HIDEFINISHED"; isOn: FilterModel.TRNHideFinished; style: filter.style
                  onSwitchStateChanged: FilterModel.TRNHideFinished = newstate }
    FilterEntry { x: 10; y: 330; textKey: "STORE_FILTER"; isOn: FilterModel.TRNStore; style: filter.style
                  onSwitchStateChanged: FilterModel.TRNStore = newstate }

    FilterHeader { x: 235; y: 5; width: 130; textKey: "BUYIN"; textArea: "CORE"; style: filter.style }
    FilterEntry { x: 240; y: 30; width: 120; textKey: "MIN"; textArea: "CORE"; isOn: FilterModel.TRNBuyInMin
                  style: filter.style; onSwitchStateChanged: FilterModel.TRNBuyInMin = newstate }
    MinMaxSlider {
        objectName: "buyInSlider"
        x: 240
        y: 60
        entries: FilterModel.TRNBuyInEntries
        minindex: FilterModel.TRNBuyInMinIndex
        maxindex: FilterModel.TRNBuyInMaxIndex
        minactive: FilterModel.TRNBuyInMin
        maxactive: FilterModel.TRNBuyInMax
        activeAreaColorTop: filter.style.minmaxslider_activearea_color_top
        activeAreaColorMid: filter.style.minmaxslider_activearea_color_mid
        activeAreaColorBottom: filter.style.minmaxslider_activearea_color_bottom
        onMinindexChanged: if (FilterModel.TRNBuyInMinIndex !== minindex) FilterModel.TRNBuyInMinIndex = minindex
        onMaxindexChanged: if (FilterModel.TRNBuyInMaxIndex !== maxindex) FilterModel.TRNBuyInMaxIndex = maxindex
        onActivateMin: FilterModel.TRNBuyInMin = true
        onActivateMax: FilterModel.TRNBuyInMax = true
    }
    FilterEntry { x: 240; y: 330; width: 120; textKey: "MAX"; textArea: "CORE"; isOn: FilterModel.TRNBuyInMax
                  style: filter.style; onSwitchStateChanged: FilterModel.TRNBuyInMax = newstate }
}
