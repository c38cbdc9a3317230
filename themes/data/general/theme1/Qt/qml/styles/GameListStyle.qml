import QtQuick 2.5
import "qrc:/QML/styles"

// Classic: light one-line rows under dark text, red header marks.
GameListStyleDefaults {
    scrollbar_handle_color: "#17212a"
    list_header_textcolor_selected: "#4d93b5"
    liststyle2_row_textcolor_normal: "#27292a"
    liststyle2_row_textcolor_alternate: "#27292a"
    liststyle2_row_textcolor_selected: "#ffffff"
    table_name_textcolor: "#e8edf0"
    table_name_textheight: 16
}
