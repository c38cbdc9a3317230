#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The server's offers to a table's player (buy-in, rebuy, tournament rebuy
// and add-on, reserved seat) and its answers to a play-money request, read
// whole through the wire reader or not at all.
namespace BuyInRecords {

// What my account holds and what it is worth at the table or tournament.
struct SAccountMoney
{
    char accountMoney = 0; // money type letter of the account
    quint32 balance = 0;   // account currency
    char tableMoney = 0;   // money type letter of the table or tournament
    quint32 rate = 0;      // account to table currency, ten-thousandths
};

// The head that seat and rebuy offers share, after "TMSG" and the table id.
struct SCashOfferHead : SAccountMoney
{
    quint32 tableId = 0;
    quint8 seat = 0;
    quint32 minimum = 0; // table currency
    quint32 maximum = 0;
};

// "TSOK" inside "TMSG": a seat offered at a cash table (seat 255: my own;
// a maximum below the minimum: the table is out of reach).
struct STakeSeatOffer : SCashOfferHead
{
    bool passwordRequired = false;
    quint8 tableRating = 0;    // 0: not rated
    quint8 playerRating = 0;   // row of the rating-warning table
    quint32 targetTableMax = 0;
    quint32 targetTableMin = 0;
};
constexpr int TakeSeatOfferSize = 42;

// "RBAV" inside "TMSG": money may be added to my chips on the table.
// The limits are of the whole stack after the rebuy; a maximum of 0: no
// rebuy affordable.
struct SRebuyOffer : SCashOfferHead
{
    quint32 chips = 0; // on the table now
};
constexpr int RebuyOfferSize = 35;

// "TRAV" inside "TMSG": a tournament rebuy, or an add-on (add-on chips not
// 0) with a rebuy beside it (rebuy chips not 0). Eight bytes after the cost
// are not read.
struct STournamentRebuyOffer : SAccountMoney
{
    quint32 tableId = 0;
    quint32 cost = 0;       // of one rebuy or of the add-on, tournament currency
    quint32 rebuyChips = 0;
    quint32 addonChips = 0;
    quint16 seconds = 0;    // to answer; 0: no limit
};
constexpr int TournamentRebuyOfferSize = 44;

// "SRSV", unwrapped: a seat kept for me at a table whose waiting list I am
// on.
struct SReservedSeatOffer
{
    quint32 tableId = 0;
    quint16 seconds = 0;
    quint8 seat = 255;     // 255 (also for a seat no table has): none asked
    QString tableName;     // at most 20 characters
    QString gameTag;       // at most 4, upper-case
    char limit = 0;
    char money = 0;        // of the three amounts
    quint32 lowerStake = 0; // the big blind in no-limit and pot-limit games
    quint32 upperStake = 0;
    quint32 smallBlind = 0;
};
constexpr int ReservedSeatOfferSize = 49;

// "MPMG" (value: the play chips granted) and "MPMR" (value: the reason tag).
struct SPlayMoneyAnswer
{
    quint32 tag = 0;
    quint32 value = 0;
};
constexpr int PlayMoneyAnswerSize = 16;

// False, with one log line, for a record shorter than its layout or of
// another tag; the record is then left as it was.
bool Read(const QByteArray& packet, STakeSeatOffer& offer);
bool Read(const QByteArray& packet, SRebuyOffer& offer);
bool Read(const QByteArray& packet, STournamentRebuyOffer& offer);
bool Read(const QByteArray& packet, SReservedSeatOffer& offer);
bool Read(const QByteArray& packet, SPlayMoneyAnswer& answer);

} // namespace BuyInRecords
