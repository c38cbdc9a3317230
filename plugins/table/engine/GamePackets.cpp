#include "GamePackets.h"

#include "EngineLog.h"
#include "EnginePackets.h"
#include "Tags.h"

#include <algorithm>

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

namespace {

// A seat from the wire that no table has: not below MaxSeats and not the
// marker the layout allows in its place.
bool IsNoTablesSeat(quint8 seat, quint8 allowed)
{
    return seat >= CGameModel::MaxSeats && seat != allowed;
}

} // namespace

bool ReadGameState(const QByteArray& packet, SGameState& out)
{
    CWireReader reader = PayloadReader(packet);
    SGameState read;
    read.state = reader.ReadU16();
    read.seat = reader.ReadU8();
    if (!reader.IsOk() || packet.size() < GameStateSize)
        return Refuse("GSCD", packet, "shorter than its fields");
    out = read;
    return true;
}

bool ReadButtonMove(const QByteArray& packet, SButtonMove& out)
{
    CWireReader reader = PayloadReader(packet);
    SButtonMove read;
    read.gameId = reader.ReadU32();
    read.seat = reader.ReadU8();
    if (!reader.IsOk() || packet.size() < ButtonMoveSize)
        return Refuse("BTMV", packet, "shorter than its fields");
    // Game 0 takes the button away, whatever its seat byte says.
    if (read.gameId != 0 && IsNoTablesSeat(read.seat, CGameModel::NoSeat))
        return Refuse("BTMV", packet, "no such seat");
    out = read;
    return true;
}

bool ReadDeckCut(const QByteArray& packet, SDeckCut& out)
{
    CWireReader reader = PayloadReader(packet);
    SDeckCut read;
    read.seat = reader.ReadU8();
    read.seconds = reader.ReadU8();
    if (!reader.IsOk() || packet.size() < DeckCutSize)
        return Refuse("CUTD", packet, "shorter than its fields");
    out = read;
    return true;
}

bool ReadShowdownStart(const QByteArray& packet, SShowdownStart& out)
{
    CWireReader reader = PayloadReader(packet);
    reader.Skip(4);
    SShowdownStart read;
    read.moveId = reader.ReadU32();
    read.firstSeat = reader.ReadU8();
    read.players = reader.ReadU8();
    if (!reader.IsOk() || packet.size() < ShowdownStartSize)
        return Refuse("SDWN", packet, "shorter than its fields");
    out = read;
    return true;
}

bool ReadTableLevel(const QByteArray& packet, STableLevel& out)
{
    CWireReader reader = PayloadReader(packet);
    STableLevel read;
    read.tournamentId = reader.ReadU32();
    read.level = reader.ReadU8();
    reader.Skip(2);
    read.intervalType = char(reader.ReadU8());
    for (quint32& value : read.stakes)
        value = reader.ReadU32();
    read.enrolled = reader.ReadU16();
    read.remainingPlayers = reader.ReadU16();
    read.remainingTables = reader.ReadU16();
    reader.Skip(4);
    read.startChips = reader.ReadU32();
    read.breakStart = reader.ReadU32();
    read.breakEnd = reader.ReadU32();
    read.levelEnd = reader.ReadU32();
    read.gamesLeft = reader.ReadU16();
    if (!reader.IsOk() || packet.size() < TableLevelSize)
        return Refuse("TLIN", packet, "shorter than its fields");
    out = read;
    return true;
}

bool ReadDealCards(const QByteArray& packet, SDealCards& out)
{
    CWireReader reader = PayloadReader(packet);
    reader.Skip(4);
    SDealCards read;
    read.moveId = reader.ReadU32();
    read.type = reader.ReadU16();
    read.firstSeat = reader.ReadU8();
    read.nextSeat = reader.ReadU8();
    reader.Skip(1);
    for (quint8& card : read.cards)
        card = reader.ReadU8();
    if (!reader.IsOk() || packet.size() < DealCardsSize)
        return Refuse("DCDS", packet, "shorter than its fields");
    out = read;
    return true;
}

bool ReadBurnCards(const QByteArray& packet, SBurnCards& out)
{
    CWireReader reader = PayloadReader(packet);
    reader.Skip(4);
    SBurnCards read;
    read.moveId = reader.ReadU32();
    read.count = std::min<quint8>(reader.ReadU8(), MaxBurnCards);
    if (!reader.IsOk() || packet.size() < BurnCardsSize)
        return Refuse("BURN", packet, "shorter than its fields");
    out = read;
    return true;
}

bool ReadChipsReturned(const QByteArray& packet, SChipsReturned& out)
{
    CWireReader reader = PayloadReader(packet);
    reader.Skip(8);
    SChipsReturned read;
    read.seat = reader.ReadU8();
    read.amount = reader.ReadU32();
    read.bet = reader.ReadU32();
    if (!reader.IsOk() || packet.size() < ChipsReturnedSize)
        return Refuse("CR2P", packet, "shorter than its fields");
    if (read.seat >= CGameModel::MaxSeats)
        return Refuse("CR2P", packet, "no player on that seat");
    out = read;
    return true;
}

bool ReadMoveRequest(const QByteArray& packet, SMoveRequest& out)
{
    CWireReader reader = PayloadReader(packet);
    reader.Skip(4);
    SMoveRequest read;
    read.moveId = reader.ReadU32();
    read.seat = reader.ReadU8();
    for (int i = 0; i < MoveRequestButtons; ++i) {
        read.types[i] = reader.ReadU16();
        read.values[i] = reader.ReadU32();
    }
    read.sliderVisible = reader.ReadU8() != 0;
    read.sliderMin = reader.ReadU32();
    read.sliderMax = reader.ReadU32();
    read.sliderExtra = reader.ReadU32();
    read.seconds = reader.ReadU8();
    reader.Skip(4);
    read.timeBank = reader.ReadU16();
    if (!reader.IsOk() || packet.size() < MoveRequestSize)
        return Refuse("RQMV", packet, "shorter than its fields");
    if (read.seat >= CGameModel::MaxSeats)
        return Refuse("RQMV", packet, "no such seat");
    out = read;
    return true;
}

bool ReadPlayerState(const QByteArray& packet, SPlayerState& out)
{
    CWireReader reader = PayloadReader(packet);
    SPlayerState read;
    read.seat = reader.ReadU8();
    read.state = reader.ReadU16();
    if (!reader.IsOk() || packet.size() < PlayerStateSize)
        return Refuse("PSTS", packet, "shorter than its fields");
    if (IsNoTablesSeat(read.seat, MySeatMarker))
        return Refuse("PSTS", packet, "no such seat");
    out = read;
    return true;
}

bool ReadPlayerDetails(const QByteArray& packet, SPlayerDetails& out)
{
    CWireReader reader = PayloadReader(packet);
    SPlayerDetails read;
    read.reason = reader.ReadTag();
    read.seat = reader.ReadU8();
    read.nickname = reader.ReadLatin1(12);
    read.info = reader.ReadLatin1(40);
    read.sex = reader.ReadU8();
    read.cartoonAvatar = reader.ReadU16();
    reader.Skip(1);
    read.money = reader.ReadU32();
    read.state = reader.ReadU16();
    read.customAvatar = reader.ReadU32();
    read.rating = reader.ReadU8();
    read.vipLevel = reader.ReadU8();
    read.bounty = reader.ReadU32();
    if (!reader.IsOk() || packet.size() < PlayerDetailsSize)
        return Refuse("PLYD", packet, "shorter than its fields");
    if (read.seat >= CGameModel::MaxSeats)
        return Refuse("PLYD", packet, "no such seat");
    out = read;
    return true;
}

bool ReadMoveTime(const QByteArray& packet, SMoveTime& out)
{
    CWireReader reader = PayloadReader(packet);
    SMoveTime read;
    read.kind = reader.ReadTag();
    read.seat = reader.ReadU8();
    read.seconds = reader.ReadU16();
    if (!reader.IsOk() || packet.size() < MoveTimeSize)
        return Refuse("PMTC", packet, "shorter than its fields");
    if (IsNoTablesSeat(read.seat, CGameModel::NoSeat))
        return Refuse("PMTC", packet, "no such seat");
    if (read.kind != KvTag("ADDC") && read.kind != KvTag("UTTM"))
        return Refuse("PMTC", packet, "unknown kind");
    out = read;
    return true;
}

bool ReadWaitingListPlace(const QByteArray& packet, quint8& place)
{
    CWireReader reader(packet);
    reader.Skip(8);
    const quint8 read = reader.ReadU8();
    if (!reader.IsOk() || packet.size() < WaitingListPlaceSize)
        return Refuse("IPWR", packet, "shorter than its fields");
    place = read;
    return true;
}

} // namespace GamePackets
