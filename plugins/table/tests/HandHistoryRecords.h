/*
 * Builds a filled hand-history record from an id, a table name and a list of seats, and compares
 * two such records. MakeRecord starts from the model's empty game, sets the table data and the
 * board, then fills one seat record per given seat. SameRecord compares the bytes the reader's
 * ToBytes gives for both, so a test needs no comparison field by field.
 */
#pragma once

// Hand records for the hand-history tests: a hold'em hand at a two-seat
// table with a full-width table name, seats named as given.
#include "CHandHistoryModel.h"
#include "CHandHistoryReader.h"

#include <QByteArray>
#include <QStringList>

#include <cstring>

namespace HandHistoryRecords {

struct SSeat
{
    QByteArray name;
    quint32 won = 0;
};

inline CHandHistoryModel::SHandHistoryGame MakeRecord(quint32 gameId, quint32 tableId = 4711,
                                                      const QByteArray& tableName = "Twenty Chars Table 1",
                                                      const QList<SSeat>& seats = {{"alice", 300}, {"bob", 0}})
{
    CHandHistoryModel::SHandHistoryGame r = CHandHistoryModel::EmptyGame();
    r.tableId = tableId;
    std::memcpy(r.tableName, tableName.constData(), size_t(qMin(tableName.size(), 20)));
    r.limitType = 'N';
    r.tableType = 'R';
    r.moneyType = 'D';
    std::memcpy(r.gameCode, "HOLD", 4);
    // A list with one seat or none still gives a two-seat record.
    r.seatCount = quint8(qMax(2, seats.size()));
    r.dealerSeat = 1;
    r.stakesLow = 200;
    r.stakesHigh = 400;
    r.smallBlind = 100;
    r.bigBlind = 200;
    r.gameId = gameId;
    r.rake = 15;
    const quint8 board[5] = {0, 13, 26, 39, 255};
    std::memcpy(r.tableCards, board, 5);
    for (int i = 0; i < seats.size() && i < CHandHistoryModel::SeatRecordCount; ++i) {
        CHandHistoryModel::SHandHistorySeat& s = r.seats[i];
        std::memcpy(s.nickname, seats[i].name.constData(), size_t(qMin(seats[i].name.size(), 20)));
        s.money = 1000 + quint32(i);
        s.wonMoney = seats[i].won;
        s.playerState = 0x0081;
        std::memset(s.cards, 255, sizeof s.cards);
        // Seat 0 holds 1 and 2, seat 1 holds 3 and 4; with up to six seats no card repeats one of
        // the board.
        s.cards[0] = quint8(2 * i + 1);
        s.cards[1] = quint8(2 * i + 2);
        for (quint32& chance : s.winningChances)
            chance = 0xFFFFFFFF;
    }
    // Runs only when fewer than two seats were given: the seats added to reach two get no cards.
    for (int i = seats.size(); i < r.seatCount; ++i)
        std::memset(r.seats[i].cards, 255, sizeof r.seats[i].cards);
    return r;
}

inline bool SameRecord(const CHandHistoryModel::SHandHistoryGame& a, const CHandHistoryModel::SHandHistoryGame& b)
{
    return CHandHistoryReader::ToBytes(a) == CHandHistoryReader::ToBytes(b);
}

} // namespace HandHistoryRecords
