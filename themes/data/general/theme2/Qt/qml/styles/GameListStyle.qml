import QtQuick 2.5
import "qrc:/QML/styles"

// Night: warm light text on black rows, amber marks.
GameListStyleDefaults {
    scrollbar_handle_color: "#0a0a0b"
    list_header_textcolor: "#e9e4d8"
    list_header_textcolor_selected: "#e0a63a"
    liststyle2_row_textcolor_normal: "#e9e4d8"
    liststyle2_row_textcolor_alternate: "#e9e4d8"
    liststyle2_row_textcolor_selected: "#16120a"
    table_name_textcolor: "#e9e4d8"
    table_name_textheight: 16
    table_blinds_textcolor: "#e9e4d8"
    table_players_textcolor: "#e9e4d8"
    table_waiting_textcolor: "#e9e4d8"
    table_seatme_button_textcolor: "#16120a"
}
