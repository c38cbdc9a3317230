/*
 * Decodes the change records and main-information replies of scheduled tournaments and
 * sit-and-gos. A change record is read field by field as its flag word directs and is handed out
 * only when complete. A reply's tag is looked at first, because it settles the record size, the
 * width of the configuration bits and the treatment of names; the shared list reader then cuts the
 * payload into records and calls back here for each one.
 */
#include "TournamentListRecords.h"

#include "CWireReader.h"
#include "ListReplyReader.h"
#include "Tags.h"

namespace TournamentListRecords {

namespace {
// The head of a main-information record up to its stakes: id, timestamp,
// name, game tag, limit and money type.
void ReadHead(CWireReader& reader, int nameSize, bool withoutBreaks, _LL_MAIN_INFO_HEAD& info, bool latin1 = false)
{
    info.ulID = reader.ReadU32();
    info.ulTimestamp = reader.ReadU32();
    // Up to its zero byte, or the whole field when it has none.
    const QString name = latin1 ? reader.ReadLatin1(nameSize) : reader.ReadUtf8(nameSize);
    // The breaks are removed after the field has been read at its full size, so the reader stands
    // at the game tag whichever way the name is treated.
    info.strName = withoutBreaks ? ListReplyReader::WithoutBreaks(name) : name;
    ListReplyReader::ReadGameType(reader, info.szGameType);
    info.cLimit = char(reader.ReadU8());
    info.cMoneyType = char(reader.ReadU8());
}

// The six bytes between the two widths are the whole difference between the record sizes, 99 and
// 105 for tournaments, 85 and 91 for sit-and-gos.
quint64 ReadBits(CWireReader& reader, bool wide)
{
    return wide ? reader.ReadU64() : reader.ReadU16();
}
} // namespace

// Both tags share one layout here, so the caller does not learn which of them came. *pRecord is
// written only on success.
bool ReadTournamentChange(const QByteArray& payload, _TOURNAMENT_LIST_ITEM_TRN5* pRecord)
{
    CWireReader reader(payload);
    const quint32 tag = reader.ReadTag();
    if (tag != KvTag("TRN5") && tag != KvTag("TRN6"))
        return false;
    _TOURNAMENT_LIST_ITEM_TRN5 record;
    record.ulID = reader.ReadU32();
    record.usFlags = reader.ReadU16();
    const quint16 flags = record.usFlags;
    // The order of these tests is the order on the wire. Flags 0x0101, for example, announce eight
    // bytes after the flag word: the timestamp, then the player count.
    if (flags & TrnTimestamp)
        record.ulTimestamp = reader.ReadU32();
    if (flags & TrnStartTime)
        record.ulStartTime = reader.ReadU32();
    if (flags & TrnRegistrationStart)
        record.ulRegistrationStartTime = reader.ReadU32();
    if (flags & TrnCurrentPlayers)
        record.ulCurrentPlayers = reader.ReadU32();
    if (flags & TrnStatus)
        record.ucStatus = reader.ReadU8();
    if (!reader.IsOk())
        return false;
    *pRecord = record;
    return true;
}

bool ReadSNGChange(const QByteArray& payload, _SNG_LIST_ITEM_SAG5* pRecord)
{
    CWireReader reader(payload);
    const quint32 tag = reader.ReadTag();
    if (tag != KvTag("SAG5") && tag != KvTag("SAG6"))
        return false;
    _SNG_LIST_ITEM_SAG5 record;
    record.ulID = reader.ReadU32();
    record.usFlags = reader.ReadU16();
    const quint16 flags = record.usFlags;
    // One flag covers two fields, and they come first although its bit is the highest of the four.
    // Flags 0x0220 thus mean nine bytes: timestamp, main-information id and one byte of players.
    if (flags & SngMainInfo) {
        record.ulTimestamp = reader.ReadU32();
        record.ulMainInfoID = reader.ReadU32();
    }
    if (flags & SngCurrentPlayers)
        record.ucCurrentPlayers = reader.ReadU8();
    if (flags & SngLevel)
        record.ucLevel = reader.ReadU8();
    if (flags & SngStatus)
        record.ucStatus = reader.ReadU8();
    // Checked once after all the reads; a payload that ended early anywhere above is refused here.
    if (!reader.IsOk())
        return false;
    *pRecord = record;
    return true;
}

bool ReadTournamentReply(const QByteArray& payload, QList<_LL_TOURN_MAIN_INFO>* pRecords, bool* pComplete,
                         EReplyNames names)
{
    // A throwaway reader looks at the tag, and Read then starts again from the front of the
    // payload. Any tag but TRD6 is taken for the older version here, and Read refuses it unless it
    // is TRD5. In that case the caller's list and *pComplete stay untouched.
    const bool wide = CWireReader(payload).ReadTag() == KvTag("TRD6");
    const bool latin1 = !wide && names == EReplyNames::Qml;
    return ListReplyReader::Read(payload, wide ? KvTag("TRD6") : KvTag("TRD5"),
                                 wide ? TournamentRecordSizeV6 : TournamentRecordSizeV5, pRecords, pComplete,
                                 [wide, latin1](CWireReader& reader, _LL_TOURN_MAIN_INFO& info) {
                                     // Breaks are dropped by version alone here, unlike in
                                     // ReadSNGReply, where the lobby counts too.
                                     ReadHead(reader, TournamentNameSize, wide, info, latin1);
                                     info.ulBuyIn = reader.ReadU32();
                                     info.ulFee = reader.ReadU32();
                                     info.ullConfigBits = ReadBits(reader, wide);
                                 });
}

bool ReadSNGReply(const QByteArray& payload, QList<_LL_SNG_MAIN_INFO>* pRecords, bool* pComplete,
                  EReplyNames names)
{
    const bool wide = CWireReader(payload).ReadTag() == KvTag("SGD6");
    const bool qml = names == EReplyNames::Qml;
    // The widget lobby drops the breaks of the older version, the QML lobby
    // those of the newer one.
    const bool withoutBreaks = qml ? wide : !wide;
    // Only the older version read for the QML lobby is Latin-1; the other three combinations are
    // UTF-8.
    const bool latin1 = qml && !wide;
    return ListReplyReader::Read(payload, wide ? KvTag("SGD6") : KvTag("SGD5"),
                                 wide ? SNGRecordSizeV6 : SNGRecordSizeV5, pRecords, pComplete,
                                 [wide, withoutBreaks, latin1](CWireReader& reader, _LL_SNG_MAIN_INFO& info) {
                                     ReadHead(reader, SNGNameSize, withoutBreaks, info, latin1);
                                     info.ulBuyIn = reader.ReadU32();
                                     info.ulFee = reader.ReadU32();
                                     // Sit-and-go records carry this byte between the fee and the
                                     // configuration bits; tournament records have no such field.
                                     info.ucMaxPlayers = reader.ReadU8();
                                     info.ullConfigBits = ReadBits(reader, wide);
                                 });
}

} // namespace TournamentListRecords
