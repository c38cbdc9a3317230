#pragma once

#include "CGameModel.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// Readers of in-game packets whose layout carries counts or many fields:
// each takes a whole wrapped packet ("TMSG", table id, inner tag, payload
// from 12) whose tag the caller has checked, and reads it into a plain record
// or refuses it with one log line, leaving the caller's record as it was. The
// engine applies the record to the table. Longer packets are fine: the
// server may append fields.
namespace GamePackets {

// "GBGN": a hand begins.
constexpr int GameStartSize = 146;
struct SGameStart
{
    quint32 gameId = 0;
    QString tableName; // at most 20 characters
    QByteArray gameCode; // four bytes
    char limit = 0;
    char tableType = 0;
    char moneyType = 0;
    quint32 stakesLow = 0;
    quint32 stakesHigh = 0;
    quint32 smallBlind = 0; // also the ante
    quint32 bigBlind = 0;   // also the bring-in
    quint8 dealer = CGameModel::NoSeat;
    quint8 currentSeat = CGameModel::NoSeat;
    quint8 seatCount = 0; // never 0 in a record read
    quint16 states[CGameModel::MaxSeats] = {};
    quint32 money[CGameModel::MaxSeats] = {};
};
bool ReadGameStart(const QByteArray& packet, SGameStart& out);

// "WCHA" and "CH2P" carry pot records of 48 bytes; a count above the pots a
// table shows is held at that, the further records not read.
constexpr int PotRecordSize = 48;

// "WCHA": each pot's winning chances by seat, in hundredths of a percent.
constexpr int WinningChancesHeadSize = 21;
struct SChancesPot
{
    qint32 chances[CGameModel::MaxSeats] = {};
    quint32 state = 0;
    quint32 amount = 0;
};
struct SWinningChances
{
    quint32 gameId = 0;
    quint32 moveId = 0;
    QVector<SChancesPot> pots; // at most MaxPots
};
bool ReadWinningChances(const QByteArray& packet, SWinningChances& out);

// "CH2P": the bets go into the pots.
constexpr int ChipsIntoPotsHeadSize = 21;
struct SChipsPot
{
    quint32 amount = 0;
    quint32 rake = 0;
    quint32 seats[CGameModel::MaxSeats] = {};
};
struct SChipsIntoPots
{
    quint32 moveId = 0;
    QVector<SChipsPot> pots; // at most MaxPots
};
bool ReadChipsIntoPots(const QByteArray& packet, SChipsIntoPots& out);

// "DGCD": cards dealt to a seat in a game's own way (a draw's new cards).
constexpr int DealGameCardsHeadSize = 24;
struct SDealGameCards
{
    quint32 moveId = 0;
    quint8 dealType = 0;
    quint8 seat = CGameModel::NoSeat;
    quint8 nextSeat = CGameModel::NoSeat;
    QByteArray cards; // as many as the count byte says
};
bool ReadDealGameCards(const QByteArray& packet, SDealGameCards& out);

// "RMVC": cards taken from my hand.
constexpr int RemoveCardsHeadSize = 13;
bool ReadRemoveCards(const QByteArray& packet, QByteArray& cards);

// "PLMV" and "SIPM": a seat's move; what the ten data words mean depends on
// the move.
constexpr int PlayerMoveSize = 65;
constexpr int MoveDataWords = 10; // the data part from offset 24 up to 64
struct SPlayerMove
{
    quint32 moveId = 0;
    quint8 seat = CGameModel::NoSeat;
    quint8 next = CGameModel::NoSeat;
    quint16 move = 0;
    quint32 words[MoveDataWords] = {};
};
bool ReadPlayerMove(const QByteArray& packet, SPlayerMove& out);

// "GSCD": the game's state changes; the seat is the one to act next.
constexpr int GameStateSize = 15;
struct SGameState
{
    quint16 state = 0;
    quint8 seat = CGameModel::NoSeat;
};
bool ReadGameState(const QByteArray& packet, SGameState& out);

// "BTMV": the dealer button moves; game 0 takes it off the table.
constexpr int ButtonMoveSize = 17;
struct SButtonMove
{
    quint32 gameId = 0;
    quint8 seat = CGameModel::NoSeat; // below MaxSeats or NoSeat in a game
};
bool ReadButtonMove(const QByteArray& packet, SButtonMove& out);

// "CUTD": a seat is to cut the deck.
constexpr int DeckCutSize = 14;
struct SDeckCut
{
    quint8 seat = CGameModel::NoSeat;
    quint8 seconds = 0;
};
bool ReadDeckCut(const QByteArray& packet, SDeckCut& out);

// "SDWN": the showdown begins.
constexpr int ShowdownStartSize = 22;
struct SShowdownStart
{
    quint32 moveId = 0;
    quint8 firstSeat = CGameModel::NoSeat;
    quint8 players = 0;
};
bool ReadShowdownStart(const QByteArray& packet, SShowdownStart& out);

// "TLIN": a tournament's level, its stakes now and next, and its clock.
constexpr int TableLevelSize = 96;
constexpr int LevelStakes = 12; // small, big blind, ante, bring-in, low, high; now, then next
struct STableLevel
{
    quint32 tournamentId = 0;
    quint8 level = 0;
    char intervalType = 0;
    quint32 stakes[LevelStakes] = {};
    quint16 enrolled = 0;
    quint16 remainingPlayers = 0;
    quint16 remainingTables = 0;
    quint32 startChips = 0;
    quint32 breakStart = 0;
    quint32 breakEnd = 0;
    quint32 levelEnd = 0;
    quint16 gamesLeft = 0;
};
bool ReadTableLevel(const QByteArray& packet, STableLevel& out);

// "DCDS": cards dealt, up to seven bytes a seat; the games read the same
// record.
constexpr int DealCardsSize = 95;
struct SDealCards
{
    static constexpr int SeatBytes = 7;
    quint32 moveId = 0;
    quint16 type = 0;
    quint8 firstSeat = 0;
    quint8 nextSeat = 0;
    quint8 cards[CGameModel::MaxSeats * SeatBytes] = {};

    // seat below MaxSeats, index below SeatBytes.
    quint8 SeatCard(quint8 seat, int index) const { return cards[seat * SeatBytes + index]; }
};
bool ReadDealCards(const QByteArray& packet, SDealCards& out);

// "BURN": cards go to the burn pile, which shows seven at most.
constexpr int BurnCardsSize = 21;
constexpr int MaxBurnCards = 7;
struct SBurnCards
{
    quint32 moveId = 0;
    quint8 count = 0; // held at MaxBurnCards
};
bool ReadBurnCards(const QByteArray& packet, SBurnCards& out);

// "CR2P": chips of a bet go back to their seat.
constexpr int ChipsReturnedSize = 29;
struct SChipsReturned
{
    quint8 seat = CGameModel::NoSeat; // below MaxSeats
    quint32 amount = 0;
    quint32 bet = 0;
};
bool ReadChipsReturned(const QByteArray& packet, SChipsReturned& out);

// "RQMV": a seat is asked to move, with the four buttons the server offers.
constexpr int MoveRequestSize = 65;
constexpr int MoveRequestButtons = 4;
struct SMoveRequest
{
    quint32 moveId = 0;
    quint8 seat = CGameModel::NoSeat; // below MaxSeats
    quint16 types[MoveRequestButtons] = {};
    quint32 values[MoveRequestButtons] = {};
    bool sliderVisible = false;
    quint32 sliderMin = 0;
    quint32 sliderMax = 0;
    quint32 sliderExtra = 0;
    quint8 seconds = 0;
    quint16 timeBank = 0;
};
bool ReadMoveRequest(const QByteArray& packet, SMoveRequest& out);

// "PSTS" and "SIPS": a seat's state; seat MySeatMarker stands for my own.
constexpr int PlayerStateSize = 15;
constexpr quint8 MySeatMarker = 255;
struct SPlayerState
{
    quint8 seat = CGameModel::NoSeat; // below MaxSeats or MySeatMarker
    quint16 state = 0;
};
bool ReadPlayerState(const QByteArray& packet, SPlayerState& out);

// "PLYD": a seat's player and why the details came (a four-byte reason).
constexpr int PlayerDetailsSize = 89;
struct SPlayerDetails
{
    quint32 reason = 0;
    quint8 seat = CGameModel::NoSeat; // below MaxSeats
    QString nickname; // at most 12 characters
    QString info;     // at most 40 characters
    quint8 sex = 0;
    quint16 cartoonAvatar = 0;
    quint32 money = 0;
    quint16 state = 0;
    quint32 customAvatar = 0;
    quint8 rating = 0;
    quint8 vipLevel = 0;
    quint32 bounty = 0;
};
bool ReadPlayerDetails(const QByteArray& packet, SPlayerDetails& out);

// "PMTC": a seat gets more time to move, after a disconnection ("ADDC") or
// from its time bank ("UTTM"); other kinds are refused.
constexpr int MoveTimeSize = 19;
struct SMoveTime
{
    quint32 kind = 0;
    quint8 seat = CGameModel::NoSeat; // below MaxSeats or NoSeat
    quint16 seconds = 0;
};
bool ReadMoveTime(const QByteArray& packet, SMoveTime& out);

// "IPWR", not wrapped: tag, table id, my place in the waiting list.
constexpr int WaitingListPlaceSize = 9;
bool ReadWaitingListPlace(const QByteArray& packet, quint8& place);

} // namespace GamePackets
