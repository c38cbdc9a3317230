import QtQuick 2.5

// The game selection's positions, colours and text heights: every property a theme's GameSelectionAreaStyle.qml may set, with its default.
// A theme's file derives from this one and overrides what it draws otherwise.
QtObject {
    property int gametype_icon_x: 12
    property int gametype_icon_x_min: 12
    property int gametype_text_x: 90
    property int gametype_subicon_x: 30
    property int gametype_subtext_x: 85
    property int gametype_home_icon_x_min: 12
    property string gametype_textcolor: "#969595"
    property string gametype_textcolor_selected: "#dedddd"
    property string gametype_textcolor_hovered: "#dedddd"
    property int gametype_textheight: 14
    property int gametype_textheight_selected: 18
    property int gametype_textheight_hovered: 14
    property string subgame_textcolor: "#969595"
    property string subgame_textcolor_selected: "#dedddd"
    property string subgame_textcolor_hovered: "#dedddd"
    property int subgame_textheight: 14
    property int subgame_textheight_selected: 14
    property int subgame_textheight_hovered: 14
    property string cashier_textcolor: "#ffffff"
    property string cashier_textcolor_hovered: "#ffffff"
    property string cashier_textcolor_disabled: "#ffffff"
    property int cashier_textheight: 24
    property int cashier_textheight_hovered: 24
    property int cashier_textheight_disabled: 24
}
