#pragma once

#include <QtGlobal>

// The record that names one game list, little-endian without gaps. The
// first seven bytes go to the server as the list selection; the last stays
// here.
struct ListSelectionStruct
{
    quint8 listType = 0; // 0 none, 1 tables, 2 sit-and-gos, 3 tournaments, 4 beams, 99 a web page
    quint16 gameTypeFlags = 0;
    quint8 moneyTypeFlags = 0;
    quint16 limitTypeFlags = 0;
    quint8 extraFlags = 0;
    quint8 mixedList = 0; // non-zero for the mixed table list
};
