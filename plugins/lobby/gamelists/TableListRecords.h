#pragma once

#include "LobbyListRecords.h"

#include <QByteArray>
#include <QList>

// The ring-game table records of list caching, decoded. Both change records
// hold every field; a field whose flag was clear holds 0.
#pragma pack(push, 1)
struct _TABLE_LIST_ITEM_TDE5
{
    quint32 ulID;
    quint16 usFlags;
    quint32 ulTimestamp;
    quint16 usConfigBits;
    quint8 ucCurrentPlayers;
    quint8 ucWaitingPlayers;
    quint32 ulAveragePot;
    quint8 ucPlayersPerFlop;
    quint8 ucHandsPerHour;
    quint8 ucListState;
};

struct _TABLE_LIST_ITEM_TDE6
{
    quint32 ulID;
    quint16 usFlags;
    quint32 ulTimestamp;
    quint64 ullConfigBits;
    quint8 ucCurrentPlayers;
    quint8 ucWaitingPlayers;
    quint32 ulAveragePot;
    quint8 ucPlayersPerFlop;
    quint8 ucHandsPerHour;
    quint8 ucListState;
};
#pragma pack(pop)
static_assert(sizeof(_TABLE_LIST_ITEM_TDE5) == 21, "the TDE5 record is packed");
static_assert(sizeof(_TABLE_LIST_ITEM_TDE6) == 27, "the TDE6 record is packed");

namespace TableListRecords {

// The fields of a change record, in the order they follow the flag word.
enum EFlag : quint16 {
    FlagTimestamp = 0x4000,
    FlagConfigBits = 0x0004,
    FlagCurrentPlayers = 0x0100,
    FlagWaitingPlayers = 0x0200,
    FlagAveragePot = 0x0400,
    FlagPlayersPerFlop = 0x0800,
    FlagHandsPerHour = 0x1000,
    FlagListState = 0x2000,
};
// All eight fields: only such a record creates a row.
constexpr quint16 FlagsComplete = 0x7F04;

// Bytes of one main-information record in "TD5R", and of its name field.
constexpr int MainInfoRecordSize = 87;
constexpr int MainInfoNameSize = 60;
// Characters of a name the list keeps.
constexpr int ListNameLength = 20;

// Decodes one "TDE5" or "TDE6" payload into the wider record. False for
// another tag, and for a record whose flagged fields run past its end: a
// partial record changes nothing.
bool ReadChangeRecord(const QByteArray& payload, _TABLE_LIST_ITEM_TDE6* pRecord);

// The TDE6 form of a TDE5 record; null when either pointer is null.
_TABLE_LIST_ITEM_TDE6* ConvertV5toV6(const _TABLE_LIST_ITEM_TDE5* pV5, _TABLE_LIST_ITEM_TDE6* pV6);

// How a reply's name bytes are read: the classic list takes them as UTF-8,
// the lists of both QML lobbies as Latin-1.
enum class ENameText { Utf8, Latin1 };

// "TD5R": as many whole records as the count announces and the payload
// holds. Names are cut to 20 characters without tabs and line breaks.
// False for another tag or a payload without its count; *pComplete tells
// whether every announced record was there.
bool ReadMainInfoReply(const QByteArray& payload, QList<_LL_TABLE_MAIN_INFO>* pRecords, bool* pComplete,
                       ENameText nameText = ENameText::Utf8);

// The list's form of a reply's name.
QString ListName(const QString& name);

} // namespace TableListRecords
