#include "TrnLobbyPackets.h"

#include "CWireReader.h"
#include "Tags.h"

namespace TrnLobbyPackets {

QString Utf8Field(CWireReader& reader, int width)
{
    return reader.ReadUtf8(width);
}

QString Latin1Field(CWireReader& reader, int width)
{
    return reader.ReadLatin1(width);
}

quint32 TagOf(const QByteArray& payload)
{
    return payload.size() >= 4 ? KvTagFromBytes(payload.constData()) : 0;
}

bool IsFraming(const QByteArray& payload, const char (&first)[5], const char (&second)[5])
{
    return payload.size() >= 8 && KvTagFromBytes(payload.constData()) == KvTag(first) &&
           KvTagFromBytes(payload.constData() + 4) == KvTag(second);
}

bool SInfoChange::Read(const QByteArray& payload, SInfoChange& out)
{
    CWireReader r(payload);
    out = SInfoChange();
    r.Skip(8);
    out.mask = r.ReadU32();
    if (!r.IsOk())
        return false;
    if (out.Has(IB_Block)) {
        r.Skip(75);
        out.gameType = Utf8Field(r, 4);
        out.limitType = char(r.ReadU8());
        out.moneyType = char(r.ReadU8());
        out.startTime = r.ReadU32();
        out.regStartTime = r.ReadU32();
        out.regEndTime = r.ReadU32();
        out.seatAvailTime = r.ReadU8();
        out.minBetweenBreak = r.ReadU8();
        out.breakLength = r.ReadU8();
        out.buyIn = r.ReadU32();
        out.fee = r.ReadU32();
        out.maxPlayers = r.ReadU16();
        out.minPlayers = r.ReadU16();
        out.tournType = r.ReadU8();
    }
    auto u32 = [&](quint32 bit, quint32& field) {
        if (out.Has(bit))
            field = r.ReadU32();
    };
    auto u16 = [&](quint32 bit, quint16& field) {
        if (out.Has(bit))
            field = r.ReadU16();
    };
    auto u8 = [&](quint32 bit, quint8& field) {
        if (out.Has(bit))
            field = r.ReadU8();
    };
    auto flag = [&](quint32 bit, bool& field) {
        if (out.Has(bit))
            field = r.ReadU8() != 0;
    };
    u32(IB_EndTime, out.endTime);
    flag(IB_LateReg, out.lateRegistration);
    u16(IB_TotalPlayers, out.totalPlayers);
    u16(IB_RemainingPlayers, out.remainingPlayers);
    u16(IB_CurTables, out.curTables);
    u8(IB_Status, out.status);
    u32(IB_PrizePoolAndCounts, out.prizePool);
    u8(IB_Level, out.level);
    u32(IB_SmallBlind, out.smallBlind);
    u32(IB_Ante, out.ante);
    u32(IB_StakeLow, out.stakeLow);
    if (out.Has(IB_Skipped))
        r.Skip(4);
    u32(IB_NextSmallBlind, out.nextSmallBlind);
    u32(IB_NextAnte, out.nextAnte);
    u32(IB_NextStakeLow, out.nextStakeLow);
    u32(IB_NextBlindsTime, out.nextBlindsTime);
    u32(IB_NextBreakTime, out.nextBreakTime);
    u32(IB_BreakEnd, out.breakEnd);
    u32(IB_SmallestStack, out.smallestStack);
    u32(IB_LargestStack, out.largestStack);
    u32(IB_AvgStack, out.avgStack);
    flag(IB_RebuyAvailable, out.rebuyAvailable);
    flag(IB_PrizeAvailable, out.prizeAvailable);
    u32(IB_AddonEndTime, out.addonEndTime);
    u16(IB_PrizePoolAndCounts, out.rebuyCount);
    u16(IB_PrizePoolAndCounts, out.addonCount);
    if (out.Has(IB_Description)) {
        const int length = r.ReadU16();
        out.description = r.ReadUtf8(length);
    }
    return r.IsOk();
}

bool SDetailedInfo::Read(const QByteArray& payload, SDetailedInfo& out)
{
    if (payload.size() < FixedSize)
        return false;
    CWireReader r(payload);
    out = SDetailedInfo();
    // The 25-byte name field gives way to the full name at the end.
    r.Skip(8 + 25);
    out.gameType = Utf8Field(r, 4);
    out.limitType = char(r.ReadU8());
    out.moneyType = char(r.ReadU8());
    out.startTime = r.ReadU32();
    out.endTime = r.ReadU32();
    out.regStartTime = r.ReadU32();
    out.regEndTime = r.ReadU32();
    out.seatAvailTime = r.ReadU8();
    out.minBetweenBreak = r.ReadU8();
    out.breakLength = r.ReadU8();
    out.buyIn = r.ReadU32();
    out.fee = r.ReadU32();
    out.maxPlayers = r.ReadU16();
    out.minPlayers = r.ReadU16();
    out.totalPlayers = r.ReadU16();
    out.remainingPlayers = r.ReadU16();
    out.tournType = r.ReadU8();
    out.lateRegistration = r.ReadU8() != 0;
    out.curTables = r.ReadU16();
    out.status = r.ReadU8();
    out.prizePool = r.ReadU32();
    out.level = r.ReadU8();
    out.smallBlind = r.ReadU32();
    out.ante = r.ReadU32();
    out.stakeLow = r.ReadU32();
    out.nextSmallBlind = r.ReadU32();
    out.nextAnte = r.ReadU32();
    out.nextStakeLow = r.ReadU32();
    out.nextBlindsTime = r.ReadU32();
    out.nextBreakTime = r.ReadU32();
    out.breakEnd = r.ReadU32();
    out.smallestStack = r.ReadU32();
    out.largestStack = r.ReadU32();
    out.avgStack = r.ReadU32();
    out.rebuyAvailable = r.ReadU8() != 0;
    out.prizeAvailable = r.ReadU8() != 0;
    out.addonEndTime = r.ReadU32();
    out.rebuyCount = r.ReadU16();
    out.addonCount = r.ReadU16();
    out.registered = r.ReadU8() != 0;
    out.finished = r.ReadU8() != 0;
    out.startingStack = r.ReadU32();
    out.addonCost = r.ReadU32();
    out.addonChips = r.ReadU32();
    out.rebuyCost = r.ReadU32();
    out.rebuyChips = r.ReadU32();
    out.tableSeatCount = r.ReadU8();
    out.winner = Utf8Field(r, 12);
    out.lateRegLimit = r.ReadU8();
    out.levelDuration = r.ReadU32();
    // The name takes the bytes present: a length that counts more (a
    // missing zero byte, a name cut short) still shows the tournament.
    const int length = r.ReadU16();
    out.name = r.ReadUtf8(qMin(length, r.Remaining()));
    return r.IsOk();
}

bool SPlayerTable::Read(const QByteArray& payload, SPlayerTable& out)
{
    CWireReader r(payload);
    r.Skip(8);
    out.tableID = r.ReadU32();
    return r.IsOk();
}

bool SPlayerInfo::Read(const QByteArray& payload, SPlayerInfo& out)
{
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(12);
    out.chips = r.ReadU32();
    out.rank = r.ReadU32();
    out.nickname = Utf8Field(r, 12);
    return r.IsOk();
}

bool SIsPlayerIn::Read(const QByteArray& payload, SIsPlayerIn& out)
{
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(8);
    out.flag = r.ReadU8();
    return r.IsOk();
}

bool STakeSeat::Read(const QByteArray& payload, STakeSeat& out)
{
    if (payload.size() != Size)
        return false;
    CWireReader r(payload);
    r.Skip(8);
    out.answer = r.ReadBytes(4);
    out.tableID = r.ReadU32();
    return r.IsOk();
}

bool SPlayerChange::Read(const QByteArray& payload, SPlayerChange& out)
{
    CWireReader r(payload);
    out = SPlayerChange();
    r.Skip(4);
    out.playerID = r.ReadU32();
    out.flags = r.ReadU8();
    if (out.flags & PF_Nickname)
        out.nickname = Utf8Field(r, 12);
    if (out.flags & PF_Rank)
        out.rank = r.ReadU16();
    if (out.flags & PF_Chips)
        out.chips = r.ReadU32();
    if (out.flags & PF_Listed)
        out.listed = r.ReadU8();
    // A finished player has no chips, whatever the record says.
    if ((out.flags & PF_Chips) && out.rank != 0)
        out.chips = 0;
    return r.IsOk();
}

bool STopPlayers::Read(const QByteArray& payload, STopPlayers& out)
{
    CWireReader r(payload);
    out = STopPlayers();
    r.Skip(8);
    const int count = r.ReadU8();
    if (!r.IsOk())
        return false;
    const int whole = qMin(count, r.Remaining() / 8);
    out.entries.reserve(whole);
    for (int i = 0; i < whole; ++i) {
        SEntry entry;
        entry.playerID = r.ReadU32();
        entry.chips = r.ReadU32();
        out.entries << entry;
    }
    return r.IsOk();
}

bool STableChange::Read(const QByteArray& payload, STableChange& out)
{
    CWireReader r(payload);
    out = STableChange();
    r.Skip(4);
    out.tournamentID = r.ReadU32();
    out.tableID = r.ReadU32();
    out.flags = r.ReadU16();
    if (out.flags & TF_TableNr)
        out.tableNr = r.ReadU16();
    if (out.flags & TF_Players)
        out.players = r.ReadU8();
    if (out.flags & TF_LargestStack)
        out.largestStack = r.ReadU32();
    if (out.flags & TF_SmallestStack)
        out.smallestStack = r.ReadU32();
    if (out.flags & TF_Listed)
        out.listed = r.ReadU8();
    return r.IsOk();
}

bool STablePlayers::Read(const QByteArray& payload, STablePlayers& out)
{
    CWireReader r(payload);
    out = STablePlayers();
    r.Skip(12);
    out.seatCount = r.ReadU8();
    if (!r.IsOk())
        return false;
    // A record cut short by the payload's end names nobody.
    const int whole = r.Remaining() / RecordSize;
    out.seats.reserve(whole);
    for (int i = 0; i < whole; ++i) {
        SSeat seat;
        seat.seat = r.ReadU8();
        seat.playerID = r.ReadU32();
        seat.nickname = Utf8Field(r, 12);
        seat.chips = r.ReadU32();
        out.seats << seat;
    }
    return r.IsOk();
}

} // namespace TrnLobbyPackets
