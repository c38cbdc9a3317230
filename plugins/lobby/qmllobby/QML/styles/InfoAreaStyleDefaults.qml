import QtQuick 2.5

// The information area's colours and text heights: every property a theme's InfoAreaStyle.qml may set, with its default.
// A theme's file derives from this one and overrides what it draws otherwise.
QtObject {
    property string info_clock_textcolor: "#ffffff"
    property int info_clock_textheight: 36
    property string info_clock_textcolor_minimized: "#ffffff"
    property int info_clock_textheight_minimized: 24
    property string info_counts_textcolor: "#ffffff"
    property int info_counts_textheight: 12
    property int info_buddylistbutton_border: 0
    property string info_buddylistbutton_textcolor: "#ffffff"
    property int info_buddylistbutton_textheight: 16
    property string info_buddylistbutton_textcolor_disabled: "#ffffff"
    property int info_buddylistbutton_textheight_disabled: 16
    property string trninfo_name_textcolor: "#ffffff"
    property int trninfo_name_textheight: 14
    property string trninfo_game_textcolor: "#d0d0d0"
    property int trninfo_game_textheight: 10
    property string trninfo_starttime_textcolor: "#d0d0d0"
    property int trninfo_starttime_textheight: 10
    property string trninfo_regtime_textcolor: "#d0d0d0"
    property int trninfo_regtime_textheight: 10
    property string trninfo_players_textcolor: "#ffffff"
    property int trninfo_players_textheight: 12
    property string trninfo_buyin_textcolor: "#ffffff"
    property int trninfo_buyin_textheight: 12
    property string tableinfo_playername_textcolor: "#ffffff"
    property int tableinfo_playername_textheight: 12
    property string tableinfo_playermoney_textcolor: "#ffffff"
    property int tableinfo_playermoney_textheight: 12
    property string info_beam_name_textcolor: "#ffffff"
    property int info_beam_name_textheight: 14
    property string info_beam_game_textcolor: "#ffffff"
    property int info_beam_game_textheight: 12
    property string info_beam_limit_textcolor: "#ffffff"
    property int info_beam_limit_textheight: 12
    property string info_beam_blindsheader_textcolor: "#ffffff"
    property int info_beam_blindsheader_textheight: 12
    property string info_beam_blinds_textcolor: "#ffffff"
    property int info_beam_blinds_textheight: 12
    property string info_beam_totalplayersheader_textcolor: "#ffffff"
    property int info_beam_totalplayersheader_textheight: 12
    property string info_beam_totalplayers_textcolor: "#ffffff"
    property int info_beam_totalplayers_textheight: 12
    property string info_beam_seatcountheader_textcolor: "#ffffff"
    property int info_beam_seatcountheader_textheight: 12
    property string info_beam_seatcount_textcolor: "#ffffff"
    property int info_beam_seatcount_textheight: 12
}
