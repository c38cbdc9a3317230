#include "GamePackets.h"

#include "EngineLog.h"
#include "EnginePackets.h"

namespace GamePackets {

using EnginePackets::PayloadReader;
using EnginePackets::Refuse;

namespace {

// A pot count from a packet, held at what the table can show.
int HeldPotCount(quint8 count, const char* tag)
{
    if (count <= CGameModel::MaxPots)
        return count;
    qCWarning(lcTableEngine) << tag << "pot count" << int(count) << "held at" << CGameModel::MaxPots;
    return CGameModel::MaxPots;
}

} // namespace

bool ReadGameStart(const QByteArray& packet, SGameStart& out)
{
    if (packet.size() < GameStartSize)
        return Refuse("GBGN", packet, "shorter than its fields");
    CWireReader reader = PayloadReader(packet);
    SGameStart read;
    read.gameId = reader.ReadU32();
    reader.Skip(19);
    read.tableName = reader.ReadLatin1(20);
    read.gameCode = reader.ReadBytes(4);
    read.limit = char(reader.ReadU8());
    read.tableType = char(reader.ReadU8());
    read.moneyType = char(reader.ReadU8());
    read.stakesLow = reader.ReadU32();
    read.stakesHigh = reader.ReadU32();
    read.smallBlind = reader.ReadU32();
    read.bigBlind = reader.ReadU32();
    read.dealer = reader.ReadU8();
    reader.Skip(1);
    read.currentSeat = reader.ReadU8();
    read.seatCount = reader.ReadU8();
    reader.Skip(4);
    for (quint16& state : read.states)
        state = reader.ReadU16();
    for (quint32& amount : read.money)
        amount = reader.ReadU32();
    if (!reader.IsOk())
        return Refuse("GBGN", packet, "shorter than its fields");
    if (read.seatCount == 0)
        return Refuse("GBGN", packet, "a table without seats");
    out = read;
    return true;
}

bool ReadWinningChances(const QByteArray& packet, SWinningChances& out)
{
    if (packet.size() < WinningChancesHeadSize)
        return Refuse("WCHA", packet, "shorter than its fields");
    CWireReader reader = PayloadReader(packet);
    SWinningChances read;
    read.gameId = reader.ReadU32();
    read.moveId = reader.ReadU32();
    read.pots.resize(HeldPotCount(reader.ReadU8(), "WCHA"));
    for (SChancesPot& pot : read.pots) {
        for (qint32& chance : pot.chances)
            chance = reader.ReadI32();
        pot.state = reader.ReadU32();
        pot.amount = reader.ReadU32();
    }
    if (!reader.IsOk())
        return Refuse("WCHA", packet, "shorter than its pot records");
    out = read;
    return true;
}

bool ReadChipsIntoPots(const QByteArray& packet, SChipsIntoPots& out)
{
    if (packet.size() < ChipsIntoPotsHeadSize)
        return Refuse("CH2P", packet, "shorter than its fields");
    CWireReader reader = PayloadReader(packet);
    SChipsIntoPots read;
    reader.Skip(4);
    read.moveId = reader.ReadU32();
    read.pots.resize(HeldPotCount(reader.ReadU8(), "CH2P"));
    for (SChipsPot& pot : read.pots) {
        pot.amount = reader.ReadU32();
        pot.rake = reader.ReadU32();
        for (quint32& chips : pot.seats)
            chips = reader.ReadU32();
    }
    if (!reader.IsOk())
        return Refuse("CH2P", packet, "shorter than its pot records");
    out = read;
    return true;
}

bool ReadDealGameCards(const QByteArray& packet, SDealGameCards& out)
{
    if (packet.size() < DealGameCardsHeadSize)
        return Refuse("DGCD", packet, "shorter than its fields");
    CWireReader reader = PayloadReader(packet);
    SDealGameCards read;
    reader.Skip(4);
    read.moveId = reader.ReadU32();
    read.dealType = reader.ReadU8();
    read.seat = reader.ReadU8();
    read.nextSeat = reader.ReadU8();
    const quint8 count = reader.ReadU8();
    read.cards = reader.ReadBytes(count);
    if (!reader.IsOk())
        return Refuse("DGCD", packet, "shorter than its cards");
    out = read;
    return true;
}

bool ReadRemoveCards(const QByteArray& packet, QByteArray& cards)
{
    if (packet.size() < RemoveCardsHeadSize)
        return Refuse("RMVC", packet, "shorter than its fields");
    CWireReader reader = PayloadReader(packet);
    const quint8 count = reader.ReadU8();
    const QByteArray removed = reader.ReadBytes(count);
    if (!reader.IsOk())
        return Refuse("RMVC", packet, "shorter than its cards");
    cards = removed;
    return true;
}

bool ReadPlayerMove(const QByteArray& packet, SPlayerMove& out)
{
    if (packet.size() < PlayerMoveSize)
        return Refuse("PLMV", packet, "shorter than its fields");
    CWireReader reader = PayloadReader(packet);
    reader.Skip(4);
    SPlayerMove read;
    read.moveId = reader.ReadU32();
    read.seat = reader.ReadU8();
    read.next = reader.ReadU8();
    read.move = reader.ReadU16();
    for (quint32& word : read.words)
        word = reader.ReadU32();
    if (!reader.IsOk())
        return Refuse("PLMV", packet, "shorter than its fields");
    out = read;
    return true;
}

} // namespace GamePackets
