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

} // namespace GamePackets
