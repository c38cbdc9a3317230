/*
 * Turns raw in-game packets into plain records. A public Read function passes its tag and sizes to
 * ReadRecord, which checks the length, lets the record's Layout overload pull the fields through
 * CFields in wire order, and asks Fault whether the values can be used. The caller's record is
 * assigned as the last step, so a refusal at an earlier step costs nothing but a log line. To add
 * a packet kind, write a record, a Layout, a Fault overload where values need checking, and a Read
 * function.
 */
#include "GamePackets.h"

#include "EngineLog.h"
#include "EnginePackets.h"
#include "RecordFields.h"
#include "Tags.h"

#include <algorithm>

namespace GamePackets {

namespace {

using EnginePackets::Refuse;
using RecordFields::CFields;
using RecordFields::CountedBytes;
using RecordFields::Flag;
using RecordFields::Gap;
using RecordFields::Tag;
using RecordFields::Text;

// A packet kind: its tag for the log, the least size its fixed fields need,
// why one cut short in its counted part is dropped, where its fields begin.
struct SKind
{
    // The Read functions fill this by position in braces, so the order of the members matters and
    // new ones belong at the end, with a default.
    const char* tag;
    int size;
    // Only the kinds with a counted part pass their own text; for the others the size check
    // already covers each field.
    const char* cutShort = "shorter than its fields";
    int start = EnginePackets::WrappedHeaderSize;
};

// A pot count from a packet, held at what the table can show.
int HeldPotCount(quint8 count, const char* tag)
{
    // Bounds the resize that follows in the Layouts, so a count byte of 255 makes no more than
    // MaxPots records.
    if (count <= CGameModel::MaxPots)
        return count;
    qCWarning(lcTableEngine) << tag << "pot count" << int(count) << "held at" << CGameModel::MaxPots;
    return CGameModel::MaxPots;
}

// A seat from the wire that no table has: not below MaxSeats and not the
// marker the layout allows in its place.
bool IsNoTablesSeat(quint8 seat, quint8 allowed)
{
    // With ten seats, 9 passes and 10 does not; 255 passes only where the caller names it as the
    // marker.
    return seat >= CGameModel::MaxSeats && seat != allowed;
}

// The records that are not one of the public ones.
struct SRemovedCards
{
    QByteArray cards;
};
struct SWaitingListPlace
{
    quint8 place = 0;
};

// Each record's fields in wire order, after the wrapper.

void Layout(CFields& f, SGameStart& r)
{
    // From offset 12 the fields add up to GameStartSize: 4+19+20+4+3+16 reach 78, the dealer to
    // the second gap 86, ten states 106, ten money values 146. Change a field or gap and the
    // constant has to follow.
    f(r.gameId, Gap{19}, Text{r.tableName, 20}, RecordFields::Bytes{r.gameCode, 4}, r.limit, r.tableType, r.moneyType,
      r.stakesLow, r.stakesHigh, r.smallBlind, r.bigBlind, r.dealer, Gap{1}, r.currentSeat, r.seatCount, Gap{4},
      r.states, r.money);
}

void Layout(CFields& f, SWinningChances& r)
{
    quint8 count = 0;
    // The count has to be read in a call of its own, since the resize below needs it before the
    // pots can be read.
    f(r.gameId, r.moveId, count);
    r.pots.resize(HeldPotCount(count, "WCHA"));
    // A pot here is 40+4+4 = 48 bytes, so two pots need 21+96 = 117 bytes; a shorter packet leaves
    // the reader not OK and ReadRecord drops it.
    for (SChancesPot& pot : r.pots)
        f(pot.chances, pot.state, pot.amount);
}

void Layout(CFields& f, SChipsIntoPots& r)
{
    quint8 count = 0;
    f(Gap{4}, r.moveId, count);
    r.pots.resize(HeldPotCount(count, "CH2P"));
    for (SChipsPot& pot : r.pots)
        f(pot.amount, pot.rake, pot.seats);
}

void Layout(CFields& f, SDealGameCards& r)
{
    // The count byte of the cards is the last of the 24 head bytes; the cards themselves lie
    // beyond the size check and are caught by the reader's state.
    f(Gap{4}, r.moveId, r.dealType, r.seat, r.nextSeat, CountedBytes{r.cards});
}

void Layout(CFields& f, SRemovedCards& r)
{
    f(CountedBytes{r.cards});
}

void Layout(CFields& f, SPlayerMove& r)
{
    // The ten words end at offset 64, one byte before PlayerMoveSize; that last byte must be
    // present but is not read.
    f(Gap{4}, r.moveId, r.seat, r.next, r.move, r.words);
}

void Layout(CFields& f, SGameState& r)
{
    f(r.state, r.seat);
}

void Layout(CFields& f, SButtonMove& r)
{
    f(r.gameId, r.seat);
}

void Layout(CFields& f, SDeckCut& r)
{
    f(r.seat, r.seconds);
}

void Layout(CFields& f, SShowdownStart& r)
{
    f(Gap{4}, r.moveId, r.firstSeat, r.players);
}

void Layout(CFields& f, STableLevel& r)
{
    // The twelve stakes fill offsets 20 to 68 in one run, current level first, so their order in
    // the record is the order on the wire.
    f(r.tournamentId, r.level, Gap{2}, r.intervalType, r.stakes, r.enrolled, r.remainingPlayers, r.remainingTables,
      Gap{4}, r.startChips, r.breakStart, r.breakEnd, r.levelEnd, r.gamesLeft);
}

void Layout(CFields& f, SDealCards& r)
{
    f(Gap{4}, r.moveId, r.type, r.firstSeat, r.nextSeat, Gap{1}, r.cards);
}

void Layout(CFields& f, SBurnCards& r)
{
    f(Gap{4}, r.moveId, r.count);
    // The count is cut rather than refused, so a burn of 9 is shown as 7 and the move id still
    // reaches the caller.
    r.count = std::min<quint8>(r.count, MaxBurnCards);
}

void Layout(CFields& f, SChipsReturned& r)
{
    f(Gap{8}, r.seat, r.amount, r.bet);
}

void Layout(CFields& f, SMoveRequest& r)
{
    f(Gap{4}, r.moveId, r.seat);
    // Type and value alternate on the wire, six bytes a button, so the two arrays cannot be read
    // one after the other.
    for (int i = 0; i < MoveRequestButtons; ++i)
        f(r.types[i], r.values[i]);
    f(Flag{r.sliderVisible}, r.sliderMin, r.sliderMax, r.sliderExtra, r.seconds, Gap{4}, r.timeBank);
}

void Layout(CFields& f, SPlayerState& r)
{
    f(r.seat, r.state);
}

void Layout(CFields& f, SPlayerDetails& r)
{
    f(Tag{r.reason}, r.seat, Text{r.nickname, 12}, Text{r.info, 40}, r.sex, r.cartoonAvatar, Gap{1}, r.money, r.state,
      r.customAvatar, r.rating, r.vipLevel, r.bounty);
}

void Layout(CFields& f, SMoveTime& r)
{
    f(Tag{r.kind}, r.seat, r.seconds);
}

void Layout(CFields& f, SWaitingListPlace& r)
{
    f(r.place);
}

// Why a record read whole is still refused; nullptr takes it.

template <typename Record> const char* Fault(const Record&)
{
    // Taken for records without an overload of their own. The overloads have to stand above
    // ReadRecord: one declared below it would not be found, and this template would accept the
    // record without a word.
    return nullptr;
}

const char* Fault(const SGameStart& r)
{
    return r.seatCount == 0 ? "a table without seats" : nullptr;
}

// Game 0 takes the button away, whatever its seat byte says.
const char* Fault(const SButtonMove& r)
{
    return r.gameId != 0 && IsNoTablesSeat(r.seat, CGameModel::NoSeat) ? "no such seat" : nullptr;
}

const char* Fault(const SChipsReturned& r)
{
    return r.seat >= CGameModel::MaxSeats ? "no player on that seat" : nullptr;
}

const char* Fault(const SMoveRequest& r)
{
    return r.seat >= CGameModel::MaxSeats ? "no such seat" : nullptr;
}

const char* Fault(const SPlayerState& r)
{
    // MySeatMarker is let through as it is; the caller has to replace it by the player's own seat
    // before using it as an index.
    return IsNoTablesSeat(r.seat, MySeatMarker) ? "no such seat" : nullptr;
}

const char* Fault(const SPlayerDetails& r)
{
    return r.seat >= CGameModel::MaxSeats ? "no such seat" : nullptr;
}

const char* Fault(const SMoveTime& r)
{
    // NoSeat is a valid answer here, so a caller must test for it before indexing by seat.
    if (IsNoTablesSeat(r.seat, CGameModel::NoSeat))
        return "no such seat";
    if (r.kind != KvTag("ADDC") && r.kind != KvTag("UTTM"))
        return "unknown kind";
    return nullptr;
}

// The one reader of every packet kind here: one shorter than its fixed
// fields, or cut short in its counted part, or with a field out of range is
// dropped whole with one log line and leaves `out` as it was.
template <typename Record> bool ReadRecord(const SKind& kind, const QByteArray& packet, Record& out)
{
    // Checked first so that a short fixed part is reported as such; from here on only a counted
    // part can run out.
    if (packet.size() < kind.size)
        return Refuse(kind.tag, packet, "shorter than its fields");
    CWireReader reader(packet);
    reader.Skip(kind.start);
    CFields fields(reader);
    Record read;
    Layout(fields, read);
    // Comes before Fault, because the fields of a packet that ran out are not worth judging.
    if (!reader.IsOk())
        return Refuse(kind.tag, packet, kind.cutShort);
    if (const char* why = Fault(read))
        return Refuse(kind.tag, packet, why);
    // Assigned whole, so the caller never sees a mix of old and new fields.
    out = read;
    return true;
}

} // namespace

bool ReadGameStart(const QByteArray& packet, SGameStart& out)
{
    return ReadRecord({"GBGN", GameStartSize}, packet, out);
}

bool ReadWinningChances(const QByteArray& packet, SWinningChances& out)
{
    return ReadRecord({"WCHA", WinningChancesHeadSize, "shorter than its pot records"}, packet, out);
}

bool ReadChipsIntoPots(const QByteArray& packet, SChipsIntoPots& out)
{
    return ReadRecord({"CH2P", ChipsIntoPotsHeadSize, "shorter than its pot records"}, packet, out);
}

bool ReadDealGameCards(const QByteArray& packet, SDealGameCards& out)
{
    return ReadRecord({"DGCD", DealGameCardsHeadSize, "shorter than its cards"}, packet, out);
}

bool ReadRemoveCards(const QByteArray& packet, QByteArray& cards)
{
    // The cards are read into a wrapper record so that ReadRecord can pick a Layout; the caller's
    // array is set only after success.
    SRemovedCards read;
    if (!ReadRecord({"RMVC", RemoveCardsHeadSize, "shorter than its cards"}, packet, read))
        return false;
    cards = read.cards;
    return true;
}

bool ReadPlayerMove(const QByteArray& packet, SPlayerMove& out)
{
    // A "SIPM" packet has the same layout, and a refused one is logged under this tag too.
    return ReadRecord({"PLMV", PlayerMoveSize}, packet, out);
}

bool ReadGameState(const QByteArray& packet, SGameState& out)
{
    return ReadRecord({"GSCD", GameStateSize}, packet, out);
}

bool ReadButtonMove(const QByteArray& packet, SButtonMove& out)
{
    return ReadRecord({"BTMV", ButtonMoveSize}, packet, out);
}

bool ReadDeckCut(const QByteArray& packet, SDeckCut& out)
{
    return ReadRecord({"CUTD", DeckCutSize}, packet, out);
}

bool ReadShowdownStart(const QByteArray& packet, SShowdownStart& out)
{
    return ReadRecord({"SDWN", ShowdownStartSize}, packet, out);
}

bool ReadTableLevel(const QByteArray& packet, STableLevel& out)
{
    return ReadRecord({"TLIN", TableLevelSize}, packet, out);
}

bool ReadDealCards(const QByteArray& packet, SDealCards& out)
{
    return ReadRecord({"DCDS", DealCardsSize}, packet, out);
}

bool ReadBurnCards(const QByteArray& packet, SBurnCards& out)
{
    return ReadRecord({"BURN", BurnCardsSize}, packet, out);
}

bool ReadChipsReturned(const QByteArray& packet, SChipsReturned& out)
{
    return ReadRecord({"CR2P", ChipsReturnedSize}, packet, out);
}

bool ReadMoveRequest(const QByteArray& packet, SMoveRequest& out)
{
    return ReadRecord({"RQMV", MoveRequestSize}, packet, out);
}

bool ReadPlayerState(const QByteArray& packet, SPlayerState& out)
{
    return ReadRecord({"PSTS", PlayerStateSize}, packet, out);
}

bool ReadPlayerDetails(const QByteArray& packet, SPlayerDetails& out)
{
    return ReadRecord({"PLYD", PlayerDetailsSize}, packet, out);
}

bool ReadMoveTime(const QByteArray& packet, SMoveTime& out)
{
    return ReadRecord({"PMTC", MoveTimeSize}, packet, out);
}

// Not wrapped: tag, table id, then the place.
bool ReadWaitingListPlace(const QByteArray& packet, quint8& place)
{
    SWaitingListPlace read;
    // The fields begin at 8 instead of 12: four bytes of tag and four of table id, with the place
    // as the ninth byte.
    if (!ReadRecord({"IPWR", WaitingListPlaceSize, "shorter than its fields", 8}, packet, read))
        return false;
    place = read.place;
    return true;
}

} // namespace GamePackets
