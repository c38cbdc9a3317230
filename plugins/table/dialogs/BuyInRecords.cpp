/*
 * Decodes the table server's buy-in, rebuy, reserved-seat and play-money records into plain
 * structs. Each Read overload walks one packet front to back with a CWireReader, so the order of
 * the reads is the wire layout and must not change. Fields collect in a local struct that is
 * copied to the caller's only after the checks pass; on an early return the output keeps its old
 * content.
 */
#include "BuyInRecords.h"

#include "CGameModel.h"
#include "CWireReader.h"
#include "EnginePackets.h"
#include "Tags.h"

namespace BuyInRecords {

namespace {
// The wrapper and inner tag of a table record; false for another tag.
bool ReadHeader(CWireReader& reader, const char* tag, quint32& tableId)
{
    // Four bytes of wrapper, then four of table id, so the inner tag starts at byte 8.
    reader.Skip(4);
    // Written even when the tag then fails to match; the callers pass a field of their local
    // struct, so it goes no further.
    tableId = reader.ReadU32();
    return reader.ReadTag() == KvTagFromBytes(tag);
}

void ReadAccountMoney(CWireReader& reader, SAccountMoney& money)
{
    money.accountMoney = char(reader.ReadU8());
    money.balance = reader.ReadU32();
    money.tableMoney = char(reader.ReadU8());
    money.rate = reader.ReadU32();
}

// The head of "TSOK" and "RBAV": seat, money, then the two limits.
bool ReadCashOfferHead(CWireReader& reader, const char* tag, SCashOfferHead& head)
{
    if (!ReadHeader(reader, tag, head.tableId))
        return false;
    head.seat = reader.ReadU8();
    // The head is itself an SAccountMoney, so the shared money block fills it directly.
    ReadAccountMoney(reader, head);
    head.minimum = reader.ReadU32();
    head.maximum = reader.ReadU32();
    return true;
}
} // namespace

bool Read(const QByteArray& packet, STakeSeatOffer& offer)
{
    CWireReader reader(packet);
    STakeSeatOffer read;
    if (!ReadCashOfferHead(reader, "TSOK", read))
        return EnginePackets::Refuse("TSOK", packet, "not a seat offer");
    read.passwordRequired = reader.ReadU8() != 0;
    read.tableRating = reader.ReadU8();
    read.playerRating = reader.ReadU8();
    // Maximum before minimum here, the reverse of the limits in the head.
    read.targetTableMax = reader.ReadU32();
    read.targetTableMin = reader.ReadU32();
    if (!reader.IsOk())
        return EnginePackets::Refuse("TSOK", packet, "shorter than its fields");
    offer = read;
    return true;
}

bool Read(const QByteArray& packet, SRebuyOffer& offer)
{
    CWireReader reader(packet);
    SRebuyOffer read;
    if (!ReadCashOfferHead(reader, "RBAV", read))
        return EnginePackets::Refuse("RBAV", packet, "not a rebuy offer");
    read.chips = reader.ReadU32();
    if (!reader.IsOk())
        return EnginePackets::Refuse("RBAV", packet, "shorter than its fields");
    offer = read;
    return true;
}

bool Read(const QByteArray& packet, STournamentRebuyOffer& offer)
{
    CWireReader reader(packet);
    STournamentRebuyOffer read;
    // A tournament offer carries no seat: the money block follows the tag at once, so the cash
    // head does not fit.
    if (!ReadHeader(reader, "TRAV", read.tableId))
        return EnginePackets::Refuse("TRAV", packet, "not a tournament rebuy offer");
    ReadAccountMoney(reader, read);
    read.cost = reader.ReadU32();
    // These eight bytes are not kept, but without the skip both chip counts and the seconds would
    // be read from the wrong place.
    reader.Skip(8);
    read.rebuyChips = reader.ReadU32();
    read.addonChips = reader.ReadU32();
    read.seconds = reader.ReadU16();
    if (!reader.IsOk())
        return EnginePackets::Refuse("TRAV", packet, "shorter than its fields");
    offer = read;
    return true;
}

bool Read(const QByteArray& packet, SReservedSeatOffer& offer)
{
    CWireReader reader(packet);
    SReservedSeatOffer read;
    // The tag comes first here and the table id after it, so ReadHeader cannot be used.
    if (reader.ReadTag() != KvTag("SRSV"))
        return EnginePackets::Refuse("SRSV", packet, "not a reserved seat");
    read.tableId = reader.ReadU32();
    read.seconds = reader.ReadU16();
    read.seat = reader.ReadU8();
    read.tableName = reader.ReadLatin1(20);
    read.gameTag = reader.ReadLatin1(4);
    // Game codes are ASCII; a Latin-1 letter such as "ß" would upper-case to
    // two characters and the tag outgrow its four.
    for (QChar& c : read.gameTag) {
        // Shifts a to z only: 'h' is 104 - 97 + 65 = 72, 'H'. Digits and other letters stay, and
        // the length never changes.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    read.limit = char(reader.ReadU8());
    read.money = char(reader.ReadU8());
    read.lowerStake = reader.ReadU32();
    read.upperStake = reader.ReadU32();
    read.smallBlind = reader.ReadU32();
    if (!reader.IsOk())
        return EnginePackets::Refuse("SRSV", packet, "shorter than its fields");
    // No table has such a seat: ask for none rather than for a seat the
    // server never offered.
    if (read.seat >= CGameModel::MaxSeats)
        read.seat = CGameModel::NoSeat;
    offer = read;
    return true;
}

bool Read(const QByteArray& packet, SPlayMoneyAnswer& answer)
{
    CWireReader reader(packet);
    SPlayMoneyAnswer read;
    read.tag = reader.ReadTag();
    reader.Skip(8);
    read.value = reader.ReadU32();
    if (!reader.IsOk())
        return EnginePackets::Refuse("MPMG/MPMR", packet, "shorter than its fields");
    // Another tag of sufficient length ends in a plain false, without Refuse; the length check
    // above comes first and refuses short packets whatever their tag.
    if (read.tag != KvTag("MPMG") && read.tag != KvTag("MPMR"))
        return false;
    answer = read;
    return true;
}

} // namespace BuyInRecords
