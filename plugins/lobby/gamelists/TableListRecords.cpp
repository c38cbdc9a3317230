/*
 * Decodes ring-game table messages from raw payloads into structs. In a change record the flag
 * word decides which fields follow the id, while a main-information reply is split into fixed-size
 * records that share one layout. Both are read through a CWireReader whose position moves with
 * each read, so the order of the reads is the wire format.
 */
#include "TableListRecords.h"

#include "CWireReader.h"
#include "ListReplyReader.h"
#include "Tags.h"

#include <cstring>

namespace TableListRecords {

// Fills a local record and copies it out only after every read has succeeded, so *pRecord keeps
// its old content on failure.
bool ReadChangeRecord(const QByteArray& payload, _TABLE_LIST_ITEM_TDE6* pRecord)
{
    CWireReader reader(payload);
    const quint32 tag = reader.ReadTag();
    if (tag != KvTag("TDE5") && tag != KvTag("TDE6"))
        return false;
    const bool wide = tag == KvTag("TDE6");
    _TABLE_LIST_ITEM_TDE6 record;
    // The struct has no initialisers of its own; usFlags tells a zero left here from a zero that
    // was sent.
    std::memset(&record, 0, sizeof record);
    record.ulID = reader.ReadU32();
    record.usFlags = reader.ReadU16();
    const quint16 flags = record.usFlags;
    // The fields do not follow in the order of their bit values. With flags 0x0104, three bytes
    // come after the flag word in a TDE5 record (two of configuration bits, one of players) and
    // nine in a TDE6 record.
    if (flags & FlagTimestamp)
        record.ulTimestamp = reader.ReadU32();
    if (flags & FlagConfigBits)
        record.ullConfigBits = wide ? reader.ReadU64() : reader.ReadU16();
    if (flags & FlagCurrentPlayers)
        record.ucCurrentPlayers = reader.ReadU8();
    if (flags & FlagWaitingPlayers)
        record.ucWaitingPlayers = reader.ReadU8();
    if (flags & FlagAveragePot)
        record.ulAveragePot = reader.ReadU32();
    if (flags & FlagPlayersPerFlop)
        record.ucPlayersPerFlop = reader.ReadU8();
    if (flags & FlagHandsPerHour)
        record.ucHandsPerHour = reader.ReadU8();
    if (flags & FlagListState)
        record.ucListState = reader.ReadU8();
    if (!reader.IsOk())
        return false;
    *pRecord = record;
    return true;
}

_TABLE_LIST_ITEM_TDE6* ConvertV5toV6(const _TABLE_LIST_ITEM_TDE5* pV5, _TABLE_LIST_ITEM_TDE6* pV6)
{
    if (!pV5 || !pV6)
        return nullptr;
    pV6->ulID = pV5->ulID;
    pV6->usFlags = pV5->usFlags;
    pV6->ulTimestamp = pV5->ulTimestamp;
    // Widening this field from two bytes to eight moves every later one by six in the packed
    // structs, so the record is copied field by field.
    pV6->ullConfigBits = pV5->usConfigBits;
    pV6->ucCurrentPlayers = pV5->ucCurrentPlayers;
    pV6->ucWaitingPlayers = pV5->ucWaitingPlayers;
    pV6->ulAveragePot = pV5->ulAveragePot;
    pV6->ucPlayersPerFlop = pV5->ucPlayersPerFlop;
    pV6->ucHandsPerHour = pV5->ucHandsPerHour;
    pV6->ucListState = pV5->ucListState;
    return pV6;
}

QString ListName(const QString& name)
{
    // The cut comes before the breaks are removed: a 25-character name with one tab among its
    // first 20 ends up with 19.
    return ListReplyReader::WithoutBreaks(name.left(ListNameLength));
}

bool ReadMainInfoReply(const QByteArray& payload, QList<_LL_TABLE_MAIN_INFO>* pRecords, bool* pComplete,
                       ENameText nameText)
{
    const bool latin1 = nameText == ENameText::Latin1;
    return ListReplyReader::Read(payload, KvTag("TD5R"), MainInfoRecordSize, pRecords, pComplete,
                                 [latin1](CWireReader& reader, _LL_TABLE_MAIN_INFO& info) {
                                     // These reads must add up to MainInfoRecordSize: 4 + 4 + 60 +
                                     // 4 + 1 + 1 + 4 + 4 + 4 + 1 = 87.
                                     info.ulID = reader.ReadU32();
                                     info.ulTimestamp = reader.ReadU32();
                                     // Up to its zero byte, or the whole field when it has none.
                                     info.strName = ListName(latin1 ? reader.ReadLatin1(MainInfoNameSize)
                                                                    : reader.ReadUtf8(MainInfoNameSize));
                                     ListReplyReader::ReadGameType(reader, info.szGameType);
                                     info.cLimit = char(reader.ReadU8());
                                     info.cMoneyType = char(reader.ReadU8());
                                     info.ulSmallBlind = reader.ReadU32();
                                     info.ulStakesLow = reader.ReadU32();
                                     info.ulStakesHigh = reader.ReadU32();
                                     info.ucMaxPlayers = reader.ReadU8();
                                 });
}

} // namespace TableListRecords
