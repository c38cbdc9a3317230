#pragma once

#include <QMetaType>
#include <QtGlobal>

// What quick seating and its fallback dialog exchange: the selection a seat
// request was made for (the ten bytes after the tag of "TQSR", echoed by
// "TQSF" and sent again with "OQER" and "JQWR"), which offers the fallback
// dialog shows and what the player answered.
namespace QuickSelection {

enum QuickActionDlgType : qint32 {
    QADT_OpenNewTable = 0,
    QADT_OpenNewTableOrJoinWL = 1,
    QADT_JoinWL = 2,
};

enum QuickActionDlgButtonType : qint32 {
    QADBT_OpenNewTable = 0,
    QADBT_JoinWL = 1,
    QADBT_Cancel = 2,
};

struct QuickSelectionData
{
    quint16 gameID = 0;
    quint8 moneyTypeID = 0;
    quint8 limitID = 0;
    quint8 seaterID = 0;
    quint8 playerRating = 0;
    quint32 stake = 0;

    bool operator==(const QuickSelectionData& other) const
    {
        return gameID == other.gameID && moneyTypeID == other.moneyTypeID && limitID == other.limitID &&
               seaterID == other.seaterID && playerRating == other.playerRating && stake == other.stake;
    }
};

constexpr int WireSize = 10;

} // namespace QuickSelection

Q_DECLARE_METATYPE(QuickSelection::QuickSelectionData)
Q_DECLARE_METATYPE(QuickSelection::QuickActionDlgType)
Q_DECLARE_METATYPE(QuickSelection::QuickActionDlgButtonType)
