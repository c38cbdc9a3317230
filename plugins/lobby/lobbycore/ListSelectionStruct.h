#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace LobbyGameList {
// The list kind, one byte of a list selection.
enum ListType : quint8 {
    LISTTYPE_NONE = 0,
    LISTTYPE_RINGGAMES = 1,
    LISTTYPE_SNGS = 2,
    LISTTYPE_TOURNAMENTS = 3,
    LISTTYPE_BEAMS = 4,
    LISTTYPE_WEBVIEW = 99 // a link shown as a web page ('c'); never sent
};
} // namespace LobbyGameList

// The record that names one game list, little-endian without gaps: copied,
// stored and compared as its eight bytes. The first seven go to the server
// as the list selection; the last stays here.
#pragma pack(push, 1)
struct ListSelectionStruct
{
    quint8 listType = 0; // a LobbyGameList::ListType
    quint16 gameTypeFlags = 0;
    quint8 moneyTypeFlags = 0;
    quint16 limitTypeFlags = 0;
    quint8 extraFlags = 0;
    quint8 mixedList = 0; // non-zero for the mixed table list
};
#pragma pack(pop)
static_assert(sizeof(ListSelectionStruct) == 8, "a list selection is eight packed bytes");

Q_DECLARE_METATYPE(LobbyGameList::ListType)
