import QtQuick 2.5

// The user area's colours and text heights: every property a theme's UserAreaStyle.qml may set, with its default.
// A theme's file derives from this one and overrides what it draws otherwise.
QtObject {
    property string login_header_textcolor: "#ffffff"
    property int login_header_textheight: 14
    property string login_edit_textcolor: "#ffffff"
    property int login_edit_textheight: 14
    property string login_checkbox_textcolor: "#ffffff"
    property int login_checkbox_textheight: 11
    property string login_link_textcolor: "#ffffff"
    property int login_link_textheight: 11
    property string login_button_textcolor: "#ffffff"
    property int login_button_textheight: 12
    property string info_name_textcolor: "#ffffff"
    property int info_name_textheight: 24
    property string info_moneyheader_textcolor: "#ffffff"
    property int info_moneyheader_textheight: 12
    property string info_moneyvalue_textcolor: "#ffffff"
    property int info_moneyvalue_textheight: 12
    property string info_pointsheader_textcolor: "#ffffff"
    property int info_pointsheader_textheight: 12
    property string info_pointsvalue_textcolor: "#ffffff"
    property int info_pointsvalue_textheight: 12
    property string info_logoutbutton_textcolor: "#ffffff"
    property int info_logoutbutton_textheight: 12
    property string info_depositbutton_textcolor: "#ffffff"
    property int info_depositbutton_textheight: 12
    property string info_refreshbutton_textcolor: "#ffffff"
    property int info_refreshbutton_textheight: 12
}
