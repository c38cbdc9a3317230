import QtQuick 2.5
import "qrc:/QML/res"
import "qrc:/QML/styles"

// The ring-game filter: seat counts, the hide switches and the blinds range.
PopupButton {
    id: filter

    property QtObject style: GameListStyleDefaults {}

    textKey: "FILTER"
    imageBase: Display.graphicsDir + "/lobby/gamelists/tablelist/filter_button_bg"
    textcolor: style.tablelist_filterbutton_textcolor
    textsize: style.tablelist_filterbutton_textheight
    popupWidth: 370
    popupHeight: 360
    popupBackground: Display.graphicsDir + "/lobby/gamelists/filter/filter_bg.png"

    Column {
        x: 10
        y: 10
        spacing: 2
        FilterHeader { textKey: "MAXPLAYERS"; textArea: "CORE"; style: filter.style }
        FilterEntry { textKey: "8TO10SEATER"; isOn: FilterModel.RG8to10Seater; style: filter.style
                      onSwitchStateChanged: FilterModel.RG8to10Seater = newstate }
        FilterEntry { textKey: "4TO6SEATER"; isOn: FilterModel.RG4to6Seater; style: filter.style
                      onSwitchStateChanged: FilterModel.RG4to6Seater = newstate }
        FilterEntry { textKey: "SNG_TAB3"; isOn: FilterModel.RGHeadsUp; style: filter.style
                      onSwitchStateChanged: FilterModel.RGHeadsUp = newstate }
        FilterHeader { textKey: "OTHERSHEADER"; style: filter.style }
        FilterEntry { textKey: "HIDEFULLTABLES"; isOn: FilterModel.RGHideFull; style: filter.style
                      onSwitchStateChanged: FilterModel.RGHideFull = newstate }
        FilterEntry { textKey: "HIDEEMPTY"; isOn: FilterModel.RGHideEmpty; style: filter.style
                      onSwitchStateChanged: FilterModel.RGHideEmpty = newstate }
        FilterEntry { textKey: "HIDECAPTABLES"; isOn: FilterModel.RGHideCAP; style: filter.style
                      onSwitchStateChanged: FilterModel.RGHideCAP = newstate }
        FilterEntry { textKey: "HIDENBBTABLES"; isOn: FilterModel.RGHideNBB; style: filter.style
                      onSwitchStateChanged: FilterModel.RGHideNBB = newstate }
        FilterEntry { textKey: "STORE_FILTER"; isOn: FilterModel.RGStore; style: filter.style
                      onSwitchStateChanged: FilterModel.RGStore = newstate }
    }

    Column {
        x: 240
        y: 10
        spacing: 2
        FilterHeader { width: 120; textKey: "BLINDS"; textArea: "CORE"; style: filter.style }
        FilterEntry { width: 120; textKey: "MIN"; textArea: "CORE"; isOn: FilterModel.RGBlindsMin; style: filter.style
                      onSwitchStateChanged: FilterModel.RGBlindsMin = newstate }
        MinMaxSlider {
            objectName: "blindsSlider"
            entries: FilterModel.RGBlindsEntries
            minindex: FilterModel.RGBlindsMinIndex
            maxindex: FilterModel.RGBlindsMaxIndex
            minactive: FilterModel.RGBlindsMin
            maxactive: FilterModel.RGBlindsMax
            activeAreaColorTop: filter.style.minmaxslider_activearea_color_top
            activeAreaColorMid: filter.style.minmaxslider_activearea_color_mid
            activeAreaColorBottom: filter.style.minmaxslider_activearea_color_bottom
            onMinindexChanged: if (FilterModel.RGBlindsMinIndex !== minindex) FilterModel.RGBlindsMinIndex = minindex
            onMaxindexChanged: if (FilterModel.RGBlindsMaxIndex !== maxindex) FilterModel.RGBlindsMaxIndex = maxindex
            onActivateMin: FilterModel.RGBlindsMin = true
            onActivateMax: FilterModel.RGBlindsMax = true
        }
        FilterEntry { width: 120; textKey: "MAX"; textArea: "CORE"; isOn: FilterModel.RGBlindsMax; style: filter.style
                      onSwitchStateChanged: FilterModel.RGBlindsMax = newstate }
    }
}
