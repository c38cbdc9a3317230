#pragma once

#include <QByteArray>
#include <QtGlobal>

// The server's buy-in and rebuy offers and its answers to a play-money
// request, read whole through the wire reader or not at all.
namespace BuyInRecords {

// "TSOK" inside "TMSG": a seat offered at a cash table.
struct STakeSeatOffer
{
    quint32 tableId = 0;
    quint8 seat = 0;           // 255: my own seat
    char accountMoney = 0;     // money type letter of the account
    quint32 balance = 0;       // account currency
    char tableMoney = 0;       // money type letter of the table
    quint32 rate = 0;          // account to table currency, ten-thousandths
    quint32 minimum = 0;       // table currency
    quint32 maximum = 0;       // below the minimum: the table is out of reach
    bool passwordRequired = false;
    quint8 tableRating = 0;    // 0: not rated
    quint8 playerRating = 0;   // row of the rating-warning table
    quint32 targetTableMax = 0;
    quint32 targetTableMin = 0;
};
constexpr int TakeSeatOfferSize = 42;

// "RBAV" inside "TMSG": money may be added to my chips on the table.
struct SRebuyOffer
{
    quint32 tableId = 0;
    quint8 seat = 0;
    char accountMoney = 0;
    quint32 balance = 0;
    char tableMoney = 0;
    quint32 rate = 0;
    quint32 minimum = 0; // total stack after the rebuy
    quint32 maximum = 0; // 0: no rebuy affordable
    quint32 chips = 0;   // on the table now
};
constexpr int RebuyOfferSize = 35;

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
bool Read(const QByteArray& packet, SPlayMoneyAnswer& answer);

} // namespace BuyInRecords
