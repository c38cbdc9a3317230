#include "BuyInRecords.h"

#include "CWireReader.h"
#include "EnginePackets.h"
#include "Tags.h"

namespace BuyInRecords {

namespace {
// The wrapper and inner tag of a table record; false for another tag.
bool ReadHeader(CWireReader& reader, const char* tag, quint32& tableId)
{
    reader.Skip(4);
    tableId = reader.ReadU32();
    return reader.ReadTag() == KvTagFromBytes(tag);
}
} // namespace

bool Read(const QByteArray& packet, STakeSeatOffer& offer)
{
    CWireReader reader(packet);
    STakeSeatOffer read;
    if (!ReadHeader(reader, "TSOK", read.tableId))
        return EnginePackets::Refuse("TSOK", packet, "not a seat offer");
    read.seat = reader.ReadU8();
    read.accountMoney = char(reader.ReadU8());
    read.balance = reader.ReadU32();
    read.tableMoney = char(reader.ReadU8());
    read.rate = reader.ReadU32();
    read.minimum = reader.ReadU32();
    read.maximum = reader.ReadU32();
    read.passwordRequired = reader.ReadU8() != 0;
    read.tableRating = reader.ReadU8();
    read.playerRating = reader.ReadU8();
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
    if (!ReadHeader(reader, "RBAV", read.tableId))
        return EnginePackets::Refuse("RBAV", packet, "not a rebuy offer");
    read.seat = reader.ReadU8();
    read.accountMoney = char(reader.ReadU8());
    read.balance = reader.ReadU32();
    read.tableMoney = char(reader.ReadU8());
    read.rate = reader.ReadU32();
    read.minimum = reader.ReadU32();
    read.maximum = reader.ReadU32();
    read.chips = reader.ReadU32();
    if (!reader.IsOk())
        return EnginePackets::Refuse("RBAV", packet, "shorter than its fields");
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
    if (read.tag != KvTag("MPMG") && read.tag != KvTag("MPMR"))
        return false;
    answer = read;
    return true;
}

} // namespace BuyInRecords
