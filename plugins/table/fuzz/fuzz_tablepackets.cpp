// The table's readers of server bytes, each called alone: the input's first
// byte chooses the reader, the rest is the packet, behind the wrapper and tag
// the reader expects (so the search spends its time on the fields). No
// window, model or event loop: thousands of inputs a second.
//
// Readers (first byte modulo their count):
//   0 table information "TBIN"            8 stored hand-history record
//   1 pot winners "PWIN"                    (rest as it is, or padded to
//   2 bad-beat return "NBBR"                its size)
//   3 jackpot hit "JCKH"                  9 a hand begins "GBGN"
//   4 seat offer "TSOK" / rebuy "RBAV"   10 winning chances "WCHA"
//     (second byte's low bit)            11 chips into the pots "CH2P"
//   5 tournament rebuy offer "TRAV"      12 a game's own deal "DGCD"
//   6 reserved seat "SRSV"               13 cards taken from my hand "RMVC"
//   7 play-money answer "MPMG"/"MPMR"    14 a seat's move "PLMV"
//  15 game state "GSCD"                  22 chips back to a seat "CR2P"
//  16 button move "BTMV"                 23 a seat asked to move "RQMV"
//  17 deck cut "CUTD"                    24 a seat's state "PSTS"
//  18 showdown "SDWN"                    25 a seat's player "PLYD"
//  19 tournament level "TLIN"            26 more move time "PMTC"
//  20 cards dealt "DCDS"                 27 waiting-list place "IPWR"
//  21 burnt cards "BURN"
//
// Checked for every record read, besides "no crash": the counts within the
// table's limits and the packet's length, seats below the seat count (or
// none), strings within their field, and a refused packet leaves the
// caller's record as it was.
#include "BuyInRecords.h"
#include "CGameModel.h"
#include "CHandHistoryReader.h"
#include "FuzzReaders.h"
#include "GamePackets.h"
#include "MoneySum.h"
#include "PotPackets.h"
#include "TableInformation.h"
#include "Tags.h"

#include <cstring>
#include <type_traits>

using FuzzReaders::Check;

namespace {

// Written into each packet that Wrapped builds, and compared with the id read from "TBIN" and
// "TSOK". It differs from the mark 0xA5A5A5A5, so a record that was filled can be told from one
// left alone.
constexpr quint32 TableID = 1001;

// Builds the table id, four tag bytes and the payload inside an outer "TMSG". The tag must have at
// least four characters, because QByteArray(tag, 4) copies four bytes without looking for an end.
// The callers compare the readers' sizes with the length of this whole packet, wrapper included,
// not with the payload alone.
QByteArray Wrapped(const char* tag, const QByteArray& payload)
{
    return FuzzReaders::Tagged("TMSG", FuzzReaders::U32(TableID) + QByteArray(tag, 4) + payload);
}

// Called after Parse has taken a packet, so each limit here is a promise of the parser to the code
// that uses the record. Most are upper bounds, since a short list is a normal table; the game code
// and the exchange rounds have an exact length.
void CheckTable(const TableInformation::STable& t)
{
    Check(t.ucSeatCount >= 1 && t.ucSeatCount <= CGameModel::MaxSeats, "TBIN: seat count out of range");
    Check(t.currentBets.size() <= CGameModel::MaxCurrentBets, "TBIN: too many current bets");
    Check(t.tableCards.size() <= CGameModel::MaxTableCards, "TBIN: too many table cards");
    Check(t.players.size() <= CGameModel::MaxSeats, "TBIN: too many players");
    Check(t.potAmounts.size() <= CGameModel::MaxPots, "TBIN: too many pots");
    // Pots and rakes are two lists matched by index, so a missing rake would shift or overrun
    // whoever walks them together.
    Check(t.potAmounts.size() == t.potRakes.size(), "TBIN: pots and rakes differ");
    Check(t.exchangeRounds.size() <= CGameModel::MaxDrawRounds, "TBIN: too many exchange rounds");
    // A round's length is held to MaxSeats and not to the packet's own ucSeatCount, so it can be
    // indexed by a seat number even at a smaller table.
    for (const QByteArray& round : t.exchangeRounds)
        Check(round.size() == CGameModel::MaxSeats, "TBIN: exchange round not one count a seat");
    Check(t.gameCode.size() == 4, "TBIN: game code not four bytes");
    Check(t.strTableName.size() <= 20, "TBIN: table name past its field");
    for (const TableInformation::SPlayer& p : t.players) {
        Check(p.cards.size() <= CGameModel::MaxPlayerCards, "TBIN: too many cards of a player");
        Check(p.strNickname.size() <= 12, "TBIN: nickname past its field");
        Check(p.strInfoText.size() <= 40, "TBIN: info text past its field");
    }
}

void ReadTableInformation(const QByteArray& body)
{
    const QByteArray packet = Wrapped("TBIN", body);
    TableInformation::STable t;
    // Name and seat count are marked before the call and the player list starts empty. A parser
    // that fills the record as it goes and then gives up halfway would disturb one of them.
    t.strTableName = QStringLiteral("kept");
    t.ucSeatCount = 77;
    if (TableInformation::Parse(packet, t)) {
        Check(t.ulTableID == TableID, "TBIN: another table id");
        CheckTable(t);
    } else {
        Check(t.strTableName == QLatin1String("kept") && t.ucSeatCount == 77 && t.players.isEmpty(),
              "TBIN: a refused packet changed the record");
    }
}

void ReadPotWinners(const QByteArray& body)
{
    const QByteArray packet = Wrapped("PWIN", body);
    PotPackets::SPotWinners read;
    // The mark is looked at after a refusal alone, so a packet that really carries this id and is
    // taken raises no false alarm. The other readers' marks work the same way.
    read.gameId = 0xA5A5A5A5;
    if (!PotPackets::ReadPotWinners(packet, &read)) {
        Check(read.gameId == 0xA5A5A5A5 && read.winners.isEmpty(), "PWIN: a refused packet changed the record");
        return;
    }
    // The reader also accepts a null record, which asks just whether the packet can be read. Both
    // ways must give the same answer, or a caller that tests first and reads later would be
    // misled.
    Check(PotPackets::ReadPotWinners(packet, nullptr), "PWIN: read once, refused without a record");
    Check(read.winners.size() <= 255, "PWIN: more winners than its count can say");
    // The count in the packet may promise more winners than follow. Head plus records must fit in
    // the bytes present, so no entry in the list can have come from behind the packet's end.
    Check(PotPackets::PotWinnersHeadSize + read.winners.size() * PotPackets::WinnerRecordSize <= packet.size(),
          "PWIN: more winner records than bytes");
}

void ReadBadBeatReturn(const QByteArray& body)
{
    const QByteArray packet = Wrapped("NBBR", body);
    PotPackets::SBadBeatReturn read;
    read.cutoff = 0xA5A5A5A5;
    const bool ok = PotPackets::ReadBadBeatReturn(packet, &read);
    // An equality, so it checks both directions: a packet one byte short must be refused, and one
    // long enough must be taken whatever its fields hold, also with extra bytes at the end.
    Check(ok == (packet.size() >= PotPackets::BadBeatReturnSize), "NBBR: taken or refused against its size");
    // Only the cutoff was marked above; the 255 for the seat is the value a fresh record starts
    // with.
    if (!ok)
        Check(read.cutoff == 0xA5A5A5A5 && read.seat == 255, "NBBR: a refused packet changed the record");
}

void ReadJackpotHit(const QByteArray& body)
{
    const QByteArray packet = Wrapped("JCKH", body);
    PotPackets::SJackpotHit read;
    read.moneyType = 'K';
    if (!PotPackets::ReadJackpotHit(packet, &read)) {
        Check(read.moneyType == 'K' && read.hands.isEmpty() && read.winners.isEmpty(),
              "JCKH: a refused packet changed the record");
        return;
    }
    // A packet whose hit field is not 1 can still be taken, but its remaining bytes must not be
    // read as lists, even if they would look like good entries.
    if (read.hit != 1)
        Check(read.hands.isEmpty() && read.winners.isEmpty(), "JCKH: lists read of a packet without a hit");
    Check(read.hands.size() <= 255 && read.winners.size() <= 255, "JCKH: more entries than a count can say");
    // Hands and winners share one packet, so their sizes are added together. Checked apart, each
    // list could fit while both together ran past the end.
    const int needed = 16 + read.hands.size() * PotPackets::JackpotShownHandSize +
                       read.winners.size() * PotPackets::JackpotWinnerSize;
    // The length rule binds a hit alone. Without one, the check above has already shown both lists
    // empty, and there is nothing to measure.
    Check(read.hit != 1 || needed <= packet.size(), "JCKH: more entries than bytes");
}

// Works for any offer with a tableId, and looks at that one field. The caller must have set it to
// 0xA5A5A5A5 before reading, otherwise a proper refusal is reported as a change.
template <typename Offer> void CheckRefusalKeeps(bool ok, const Offer& offer, const char* what)
{
    if (!ok)
        Check(offer.tableId == 0xA5A5A5A5, what);
}

void ReadCashOffer(const QByteArray& body)
{
    // An even byte gives the seat offer and an odd one the rebuy: 0x02 becomes "TSOK", 0x03
    // becomes "RBAV". The test for an empty body must stand first, since at(0) needs a byte; an
    // empty body goes on as a seat offer with no payload.
    const bool seat = body.isEmpty() || !(quint8(body.at(0)) & 1);
    const QByteArray rest = body.mid(1);
    if (seat) {
        const QByteArray packet = Wrapped("TSOK", rest);
        BuyInRecords::STakeSeatOffer offer;
        offer.tableId = 0xA5A5A5A5;
        const bool ok = BuyInRecords::Read(packet, offer);
        Check(ok == (packet.size() >= BuyInRecords::TakeSeatOfferSize), "TSOK: taken or refused against its size");
        CheckRefusalKeeps(ok, offer, "TSOK: a refused packet changed the record");
        // Goes beyond the size check: the id in the record must be the one the wrapper carried, so
        // a reader that took it from a wrong offset is noticed.
        Check(!ok || offer.tableId == TableID, "TSOK: another table id");
    } else {
        const QByteArray packet = Wrapped("RBAV", rest);
        BuyInRecords::SRebuyOffer offer;
        offer.tableId = 0xA5A5A5A5;
        const bool ok = BuyInRecords::Read(packet, offer);
        Check(ok == (packet.size() >= BuyInRecords::RebuyOfferSize), "RBAV: taken or refused against its size");
        CheckRefusalKeeps(ok, offer, "RBAV: a refused packet changed the record");
    }
}

void ReadTournamentRebuy(const QByteArray& body)
{
    const QByteArray packet = Wrapped("TRAV", body);
    BuyInRecords::STournamentRebuyOffer offer;
    offer.tableId = 0xA5A5A5A5;
    const bool ok = BuyInRecords::Read(packet, offer);
    Check(ok == (packet.size() >= BuyInRecords::TournamentRebuyOfferSize), "TRAV: taken or refused against its size");
    CheckRefusalKeeps(ok, offer, "TRAV: a refused packet changed the record");
}

void ReadReservedSeat(const QByteArray& body)
{
    // Tagged directly, without "TMSG" and the table id that Wrapped adds; the table is named by
    // the packet's own fields. Using Wrapped here would shift each field.
    const QByteArray packet = FuzzReaders::Tagged("SRSV", body);
    BuyInRecords::SReservedSeatOffer offer;
    offer.tableId = 0xA5A5A5A5;
    const bool ok = BuyInRecords::Read(packet, offer);
    Check(ok == (packet.size() >= BuyInRecords::ReservedSeatOfferSize), "SRSV: taken or refused against its size");
    CheckRefusalKeeps(ok, offer, "SRSV: a refused packet changed the record");
    if (ok) {
        // The size alone decides whether the packet is taken, so a seat byte out of range is no
        // ground for refusal. The reader has to hand it on as NoSeat instead.
        Check(offer.seat < CGameModel::MaxSeats || offer.seat == CGameModel::NoSeat, "SRSV: a seat no table has");
        Check(offer.tableName.size() <= 20, "SRSV: table name past its field");
        Check(offer.gameTag.size() <= 4, "SRSV: game tag past its field");
    }
}

void ReadPlayMoneyAnswer(const QByteArray& body)
{
    // The first byte of the body picks the tag, as in ReadCashOffer, and is then cut off. Both
    // tags are read into the same record type, whose tag field tells them apart and is therefore
    // compared with the tag sent.
    const bool granted = body.isEmpty() || !(quint8(body.at(0)) & 1);
    const QByteArray packet = FuzzReaders::Tagged(granted ? "MPMG" : "MPMR", body.mid(1));
    BuyInRecords::SPlayMoneyAnswer answer;
    answer.value = 0xA5A5A5A5;
    const bool ok = BuyInRecords::Read(packet, answer);
    Check(ok == (packet.size() >= BuyInRecords::PlayMoneyAnswerSize), "MPMG: taken or refused against its size");
    if (!ok)
        Check(answer.value == 0xA5A5A5A5 && answer.tag == 0, "MPMG: a refused packet changed the record");
    else
        Check(answer.tag == KvTag(granted ? "MPMG" : "MPMR"), "MPMG: another tag taken");
}

void ReadHandHistory(const QByteArray& body)
{
    // The low bit of the first byte pads the record to its size, so most
    // inputs reach the fields.
    QByteArray bytes = body.mid(1);
    // With its last argument true, leftJustified also cuts a longer input, so the result has
    // exactly RecordSize bytes. Inputs with an even byte keep their own length and so exercise the
    // refusal for a wrong size.
    if (!body.isEmpty() && (quint8(body.at(0)) & 1))
        bytes = bytes.leftJustified(CHandHistoryReader::RecordSize, '\0', true);
    CHandHistoryModel::SHandHistoryGame record;
    // The rule on refusal differs from the packet readers': the record must come back cleared, not
    // kept. Filling it with 0x5A first makes each byte the reader forgot to clear visible.
    std::memset(&record, 0x5A, sizeof record);
    QString error;
    if (!CHandHistoryReader::Read(bytes, record, &error)) {
        CHandHistoryModel::SHandHistoryGame zero;
        // Cleared with memset so that padding between the fields is zero too. The comparison
        // covers the whole object, so the reader must clear it whole and not field by field.
        std::memset(&zero, 0, sizeof zero);
        Check(std::memcmp(&record, &zero, sizeof record) == 0, "history: a refused record not all zero");
        Check(!error.isEmpty(), "history: a refused record without its reason");
        return;
    }
    // The size must match exactly; a longer record is refused here, while the packet readers put
    // up with extra bytes at the end.
    Check(bytes.size() == CHandHistoryReader::RecordSize, "history: a record of another size taken");
    // The field has a fixed width and may be full to its last byte with no closing zero, so the
    // text has to end at the width and not at the first zero found somewhere behind it.
    Check(CHandHistoryReader::TableName(record).size() <= CHandHistoryReader::TableNameWidth,
          "history: table name past its field");
    for (const CHandHistoryModel::SHandHistorySeat& seat : record.seats)
        Check(CHandHistoryReader::Nickname(seat).size() <= CHandHistoryReader::NicknameWidth,
              "history: nickname past its field");
}

void ReadGameStart(const QByteArray& body)
{
    const QByteArray packet = Wrapped("GBGN", body);
    GamePackets::SGameStart start;
    start.gameId = 0xA5A5A5A5;
    if (!GamePackets::ReadGameStart(packet, start)) {
        // The game id carries the mark, while the seat count is 0 in a fresh record.
        Check(start.gameId == 0xA5A5A5A5 && start.seatCount == 0, "GBGN: a refused packet changed the record");
        return;
    }
    // One direction only, unlike the equality used for the offers: a packet of full size may still
    // be refused, for example because it names no seats.
    Check(packet.size() >= GamePackets::GameStartSize, "GBGN: taken under its size");
    Check(start.seatCount != 0, "GBGN: a table without seats taken");
    Check(start.tableName.size() <= 20 && start.gameCode.size() == 4, "GBGN: a text past its field");
}

// The pots of "WCHA" and "CH2P": never more than a table shows, each whole.
void CheckPots(int pots, const QByteArray& packet, int head, const char* what)
{
    // Both checks report the same text, so a failure tells which packet broke the rule but not
    // which of the two limits.
    Check(pots <= CGameModel::MaxPots, what);
    Check(head + pots * GamePackets::PotRecordSize <= packet.size(), what);
}

void ReadWinningChances(const QByteArray& body)
{
    const QByteArray packet = Wrapped("WCHA", body);
    GamePackets::SWinningChances read;
    read.gameId = 0xA5A5A5A5;
    if (!GamePackets::ReadWinningChances(packet, read)) {
        Check(read.gameId == 0xA5A5A5A5 && read.pots.isEmpty(), "WCHA: a refused packet changed the record");
        return;
    }
    // The pots are counted from the list that was filled, not from the count byte in the packet,
    // so the check holds whether the reader refuses or shortens a list that is too long.
    CheckPots(read.pots.size(), packet, GamePackets::WinningChancesHeadSize, "WCHA: pots past the table or the packet");
}

void ReadChipsIntoPots(const QByteArray& body)
{
    const QByteArray packet = Wrapped("CH2P", body);
    GamePackets::SChipsIntoPots read;
    read.moveId = 0xA5A5A5A5;
    if (!GamePackets::ReadChipsIntoPots(packet, read)) {
        Check(read.moveId == 0xA5A5A5A5 && read.pots.isEmpty(), "CH2P: a refused packet changed the record");
        return;
    }
    CheckPots(read.pots.size(), packet, GamePackets::ChipsIntoPotsHeadSize, "CH2P: pots past the table or the packet");
}

void ReadDealGameCards(const QByteArray& body)
{
    const QByteArray packet = Wrapped("DGCD", body);
    GamePackets::SDealGameCards read;
    read.moveId = 0xA5A5A5A5;
    if (!GamePackets::ReadDealGameCards(packet, read)) {
        Check(read.moveId == 0xA5A5A5A5 && read.cards.isEmpty(), "DGCD: a refused packet changed the record");
        return;
    }
    // A card takes one byte, so the number of cards is added to the head without a record size.
    Check(GamePackets::DealGameCardsHeadSize + read.cards.size() <= packet.size(), "DGCD: cards past the packet");
}

void ReadRemoveCards(const QByteArray& body)
{
    const QByteArray packet = Wrapped("RMVC", body);
    // Filled beforehand for two reasons: a refusal must leave it, and a reader that appended
    // instead of replacing would return four bytes too many, which the length check below notices
    // when the cards fill the packet.
    QByteArray cards("kept");
    if (!GamePackets::ReadRemoveCards(packet, cards)) {
        Check(cards == "kept", "RMVC: a refused packet changed the cards");
        return;
    }
    Check(GamePackets::RemoveCardsHeadSize + cards.size() <= packet.size(), "RMVC: cards past the packet");
}

void ReadPlayerMove(const QByteArray& body)
{
    const QByteArray packet = Wrapped("PLMV", body);
    GamePackets::SPlayerMove read;
    read.moveId = 0xA5A5A5A5;
    const bool ok = GamePackets::ReadPlayerMove(packet, read);
    // No field of a move can cause a refusal here, not even an odd seat; whoever uses the record
    // has to cope with its values.
    Check(ok == (packet.size() >= GamePackets::PlayerMoveSize), "PLMV: taken or refused against its size");
    if (!ok)
        Check(read.moveId == 0xA5A5A5A5, "PLMV: a refused packet changed the record");
}

// A fixed-size reader: taken exactly when the packet holds its fields (or,
// with a seat check, refused for a seat no table has), and a refusal leaves
// the record as it was.
template <typename Record>
bool ReadFixed(const char* tag, const QByteArray& body, int size, bool (*read)(const QByteArray&, Record&),
               Record& record, const char* keptWhat)
{
    // The record is copied and compared as raw bytes, which is only meaningful without members
    // that own memory. Records with a QString or a list, such as SPlayerDetails, need a check of
    // their own.
    static_assert(std::is_trivially_copyable<Record>::value, "compared byte for byte");
    const QByteArray packet = Wrapped(tag, body);
    Record before;
    // Copied with memcpy and not by assignment, so that padding bytes are equal as well.
    // Assignment may leave them different, and the comparison after a refusal would then fail for
    // no reason.
    std::memcpy(&before, &record, sizeof record);
    const bool ok = read(packet, record);
    // Only the short side is tested. A packet of full size may be refused for its fields, so a
    // caller must not take a false result as a sign of a short packet.
    if (packet.size() < size)
        Check(!ok, keptWhat);
    if (!ok)
        Check(std::memcmp(&before, &record, sizeof record) == 0, keptWhat);
    // The caller must look at the fields only after true; after false the record still holds the
    // caller's own mark.
    return ok;
}

// The value that stands for no ordinary seat is a parameter because the packets differ: NoSeat for
// "BTMV" and "PMTC", MySeatMarker for "PSTS".
bool SeatOrNone(quint8 seat, quint8 none)
{
    return seat < CGameModel::MaxSeats || seat == none;
}

void ReadGameState(const QByteArray& body)
{
    GamePackets::SGameState read;
    // A mark different from a fresh record's value lets the byte comparison also notice a refusal
    // that resets the record to its defaults. The result of ReadFixed is not needed, as no field
    // has a range to check.
    read.state = 0xA5A5;
    ReadFixed("GSCD", body, GamePackets::GameStateSize, &GamePackets::ReadGameState, read,
              "GSCD: taken short, or a refusal changed the record");
}

void ReadButtonMove(const QByteArray& body)
{
    GamePackets::SButtonMove read;
    read.gameId = 0xA5A5A5A5;
    // With game id 0 the seat is left unchecked, so code that uses the record must look at the id
    // before it trusts the seat as an index.
    if (ReadFixed("BTMV", body, GamePackets::ButtonMoveSize, &GamePackets::ReadButtonMove, read,
                  "BTMV: taken short, or a refusal changed the record"))
        Check(read.gameId == 0 || SeatOrNone(read.seat, CGameModel::NoSeat), "BTMV: a seat no table has");
}

void ReadDeckCut(const QByteArray& body)
{
    GamePackets::SDeckCut read;
    read.seconds = 0xA5;
    ReadFixed("CUTD", body, GamePackets::DeckCutSize, &GamePackets::ReadDeckCut, read,
              "CUTD: taken short, or a refusal changed the record");
}

void ReadShowdownStart(const QByteArray& body)
{
    GamePackets::SShowdownStart read;
    read.moveId = 0xA5A5A5A5;
    ReadFixed("SDWN", body, GamePackets::ShowdownStartSize, &GamePackets::ReadShowdownStart, read,
              "SDWN: taken short, or a refusal changed the record");
}

void ReadTableLevel(const QByteArray& body)
{
    GamePackets::STableLevel read;
    read.tournamentId = 0xA5A5A5A5;
    ReadFixed("TLIN", body, GamePackets::TableLevelSize, &GamePackets::ReadTableLevel, read,
              "TLIN: taken short, or a refusal changed the record");
}

void ReadDealCards(const QByteArray& body)
{
    GamePackets::SDealCards read;
    read.moveId = 0xA5A5A5A5;
    ReadFixed("DCDS", body, GamePackets::DealCardsSize, &GamePackets::ReadDealCards, read,
              "DCDS: taken short, or a refusal changed the record");
}

void ReadBurnCards(const QByteArray& body)
{
    GamePackets::SBurnCards read;
    read.moveId = 0xA5A5A5A5;
    // The count is checked because it can come straight from a byte of the packet, while the cards
    // it speaks of are limited to MaxBurnCards.
    if (ReadFixed("BURN", body, GamePackets::BurnCardsSize, &GamePackets::ReadBurnCards, read,
                  "BURN: taken short, or a refusal changed the record"))
        Check(read.count <= GamePackets::MaxBurnCards, "BURN: more cards than the pile shows");
}

void ReadChipsReturned(const QByteArray& body)
{
    GamePackets::SChipsReturned read;
    read.amount = 0xA5A5A5A5;
    if (!ReadFixed("CR2P", body, GamePackets::ChipsReturnedSize, &GamePackets::ReadChipsReturned, read,
                   "CR2P: taken short, or a refusal changed the record"))
        return;
    // No marker is let through here: chips go back to a real seat, so the number can be used as an
    // index directly.
    Check(read.seat < CGameModel::MaxSeats, "CR2P: a seat no table has");
    // The handler adds the amount to a seat's money: at any money the sum
    // ends at neither part's below.
    const quint32 money = 0xFFFFFFFFu - (read.bet & 0xFFFF);
    // The money lies between 4294901760 and 4294967295, close enough to the top for small amounts
    // to overflow. With bet 5 it is 4294967290; adding 10 in plain 32 bits would give 4, below
    // both parts, and the check would fail.
    const quint32 sum = MoneySum::Add(money, read.amount);
    Check(sum >= money && sum >= read.amount, "CR2P: the money sum wrapped");
}

void ReadMoveRequest(const QByteArray& body)
{
    GamePackets::SMoveRequest read;
    read.moveId = 0xA5A5A5A5;
    // A request to move must name a real seat; neither NoSeat nor MySeatMarker is accepted, in
    // contrast to "PSTS" below.
    if (ReadFixed("RQMV", body, GamePackets::MoveRequestSize, &GamePackets::ReadMoveRequest, read,
                  "RQMV: taken short, or a refusal changed the record"))
        Check(read.seat < CGameModel::MaxSeats, "RQMV: a seat no table has");
}

void ReadPlayerState(const QByteArray& body)
{
    GamePackets::SPlayerState read;
    read.state = 0xA5A5;
    if (ReadFixed("PSTS", body, GamePackets::PlayerStateSize, &GamePackets::ReadPlayerState, read,
                  "PSTS: taken short, or a refusal changed the record"))
        Check(SeatOrNone(read.seat, GamePackets::MySeatMarker), "PSTS: a seat no table has");
}

void ReadPlayerDetails(const QByteArray& body)
{
    const QByteArray packet = Wrapped("PLYD", body);
    GamePackets::SPlayerDetails read;
    read.nickname = QStringLiteral("kept");
    read.money = 0xA5A5A5A5;
    if (!GamePackets::ReadPlayerDetails(packet, read)) {
        // Compared field by field, since the record holds strings and cannot go through ReadFixed.
        // Two fields carry marks and the info text must still be empty.
        Check(read.nickname == QLatin1String("kept") && read.money == 0xA5A5A5A5 && read.info.isEmpty(),
              "PLYD: a refused packet changed the record");
        return;
    }
    Check(packet.size() >= GamePackets::PlayerDetailsSize, "PLYD: taken under its size");
    Check(read.seat < CGameModel::MaxSeats, "PLYD: a seat no table has");
    // The same widths of 12 and 40 that CheckTable demands for a player in "TBIN", so both ways of
    // learning about a player give texts of the same limits.
    Check(read.nickname.size() <= 12 && read.info.size() <= 40, "PLYD: a text past its field");
}

void ReadMoveTime(const QByteArray& body)
{
    GamePackets::SMoveTime read;
    read.kind = 0xA5A5A5A5;
    if (!ReadFixed("PMTC", body, GamePackets::MoveTimeSize, &GamePackets::ReadMoveTime, read,
                   "PMTC: taken short, or a refusal changed the record"))
        return;
    Check(SeatOrNone(read.seat, CGameModel::NoSeat), "PMTC: a seat no table has");
    // The reader must refuse other kinds, so the code behind it can decide between these two
    // without a third case.
    Check(read.kind == KvTag("ADDC") || read.kind == KvTag("UTTM"), "PMTC: an unknown kind taken");
}

void ReadWaitingListPlace(const QByteArray& body)
{
    const QByteArray packet = FuzzReaders::Tagged("IPWR", body);
    quint8 place = 0xA5;
    const bool ok = GamePackets::ReadWaitingListPlace(packet, place);
    // The size alone decides, and the place may have any value, 0xA5 included. That is why the
    // line below looks at the mark only after a refusal.
    Check(ok == (packet.size() >= GamePackets::WaitingListPlaceSize), "IPWR: taken or refused against its size");
    Check(ok || place == 0xA5, "IPWR: a refused packet changed the place");
}

} // namespace

// libFuzzer calls this once before the first input, so the shared setup is in place when the
// readers run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzReaders::Initialize("fuzz_tablepackets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libFuzzer also tries an empty input, and the choice below needs one byte to read.
    if (size == 0)
        return 0;
    const QByteArray body = FuzzReaders::Body(data, size);
    // Byte 32 gives 4, the cash offers; byte 255 gives 3, the jackpot. The divisor must match the
    // number of cases, and changing it or the order gives saved inputs another reader.
    switch (data[0] % 28) {
    case 0: ReadTableInformation(body); break;
    case 1: ReadPotWinners(body); break;
    case 2: ReadBadBeatReturn(body); break;
    case 3: ReadJackpotHit(body); break;
    case 4: ReadCashOffer(body); break;
    case 5: ReadTournamentRebuy(body); break;
    case 6: ReadReservedSeat(body); break;
    case 7: ReadPlayMoneyAnswer(body); break;
    case 8: ReadHandHistory(body); break;
    case 9: ReadGameStart(body); break;
    case 10: ReadWinningChances(body); break;
    case 11: ReadChipsIntoPots(body); break;
    case 12: ReadDealGameCards(body); break;
    case 13: ReadRemoveCards(body); break;
    case 14: ReadPlayerMove(body); break;
    case 15: ReadGameState(body); break;
    case 16: ReadButtonMove(body); break;
    case 17: ReadDeckCut(body); break;
    case 18: ReadShowdownStart(body); break;
    case 19: ReadTableLevel(body); break;
    case 20: ReadDealCards(body); break;
    case 21: ReadBurnCards(body); break;
    case 22: ReadChipsReturned(body); break;
    case 23: ReadMoveRequest(body); break;
    case 24: ReadPlayerState(body); break;
    case 25: ReadPlayerDetails(body); break;
    case 26: ReadMoveTime(body); break;
    // Stands for 27 alone. If the divisor is raised without a new case, the added values land here
    // unnoticed.
    default: ReadWaitingListPlace(body); break;
    }
    // Zero tells libFuzzer the input was handled normally; broken rules are reported through
    // Check, not through this value.
    return 0;
}
