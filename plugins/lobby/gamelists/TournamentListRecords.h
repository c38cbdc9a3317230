#pragma once

#include "LobbyListRecords.h"

#include <QByteArray>
#include <QList>

// The scheduled tournaments' and sit-and-gos' records of list caching,
// decoded. A field whose flag was clear holds 0.
struct _TOURNAMENT_LIST_ITEM_TRN5
{
    quint32 ulID = 0;
    quint16 usFlags = 0;
    quint32 ulTimestamp = 0;
    quint32 ulStartTime = 0;
    quint32 ulRegistrationStartTime = 0;
    quint32 ulCurrentPlayers = 0;
    quint8 ucStatus = 0;
};

struct _SNG_LIST_ITEM_SAG5
{
    quint32 ulID = 0;
    quint16 usFlags = 0;
    quint32 ulTimestamp = 0;
    quint32 ulMainInfoID = 0;
    quint8 ucCurrentPlayers = 0;
    quint8 ucLevel = 0;
    quint8 ucStatus = 0;
};

namespace TournamentListRecords {

// The fields of a tournament change record, in the order they follow the
// flag word.
enum ETournamentFlag : quint16 {
    TrnTimestamp = 0x0001,
    TrnStartTime = 0x0010,
    TrnRegistrationStart = 0x0020,
    TrnCurrentPlayers = 0x0100,
    TrnStatus = 0x0200,
};
// All five fields: only such a record creates a row.
constexpr quint16 TrnComplete = 0x0331;

// The fields of a sit-and-go change record, in their order.
enum ESNGFlag : quint16 {
    SngMainInfo = 0x0200, // timestamp, then main-information id
    SngCurrentPlayers = 0x0020,
    SngLevel = 0x0080,
    SngStatus = 0x0100,
};
constexpr quint16 SngComplete = 0x03A0;

// Whether a change record for a listed row names a version (its timestamp)
// of the main information the row holds; every lobby's lists then ask for
// that version when it is not the one they have. A tournament's record
// names one with its timestamp. A sit-and-go keeps the main information it
// was listed with: its record names a version only of that id.
inline bool NamesHeldVersion(const _TOURNAMENT_LIST_ITEM_TRN5& record)
{
    return (record.usFlags & TrnTimestamp) != 0;
}
inline bool NamesHeldVersion(const _SNG_LIST_ITEM_SAG5& record, quint32 listedMainInfoID)
{
    return (record.usFlags & SngMainInfo) && record.ulMainInfoID == listedMainInfoID;
}

// Bytes of one main-information record, and of its name field.
constexpr int TournamentRecordSizeV5 = 99;
constexpr int TournamentRecordSizeV6 = 105;
constexpr int TournamentNameSize = 75;
constexpr int SNGRecordSizeV5 = 85;
constexpr int SNGRecordSizeV6 = 91;
constexpr int SNGNameSize = 60;

// Configuration bits the rows read.
constexpr quint64 BitVoucher = 0x1000;
constexpr quint64 BitSatellite = 0x2000;
constexpr quint64 BitRebuyAddon = 0x4000;
constexpr quint64 BitGuaranteed = 0x8000;
constexpr quint64 BitAdded = 0x10000;
constexpr quint64 BitTurbo = 0x20000;

// "TRN5" or "TRN6"; false for another tag and for a record whose flagged
// fields run past its end: a partial record changes nothing.
bool ReadTournamentChange(const QByteArray& payload, _TOURNAMENT_LIST_ITEM_TRN5* pRecord);
// "SAG5" or "SAG6", alike.
bool ReadSNGChange(const QByteArray& payload, _SNG_LIST_ITEM_SAG5* pRecord);

// How the lobbies read the name of a main-information reply. The widget
// lobby reads both versions as UTF-8; the QML lobby reads the older one as
// Latin-1 and keeps its breaks, and strips them from the newer one.
enum class EReplyNames { Widget, Qml };

// "TRD5" (16 configuration bits, the name as sent) or "TRD6" (64 bits, the
// name without tabs and line breaks): as many whole records as the count
// announces and the payload holds. False for another tag or a payload
// without its count; *pComplete tells whether all announced were there.
bool ReadTournamentReply(const QByteArray& payload, QList<_LL_TOURN_MAIN_INFO>* pRecords, bool* pComplete,
                         EReplyNames names = EReplyNames::Widget);
// "SGD5" (16 bits; the widget lobby drops its breaks) or "SGD6" (64 bits;
// the widget lobby keeps its breaks), alike.
bool ReadSNGReply(const QByteArray& payload, QList<_LL_SNG_MAIN_INFO>* pRecords, bool* pComplete,
                  EReplyNames names = EReplyNames::Widget);

} // namespace TournamentListRecords
