#pragma once

// The two hands the hand-history pictures replay (kvhandhistorydemo): a
// hold'em and a seven card stud showdown at play-money tables, with the
// record as the engine writes it (a folded player's hidden cards unknown)
// and the end of the text in the engine's words. They
// must be hands that can happen: tst_handhistorywriter checks every
// showdown line and the pot's winner against the hand evaluator.
#include "CHandHistoryModel.h"

#include <QList>
#include <QString>

#include <cstring>

namespace SampleHands {

constexpr quint32 TableID = 4711;

struct SSeat
{
    const char* name;
    quint32 money; // after the hand
    quint32 won;
    bool showdown; // still in the hand at the end
    quint8 cards[7];
};

struct SHand
{
    CHandHistoryModel::SHandHistoryGame record;
    QString text;
};

inline CHandHistoryModel::SHandHistoryGame Record(bool stud, const QList<SSeat>& seats)
{
    CHandHistoryModel::SHandHistoryGame r = CHandHistoryModel::EmptyGame();
    r.tableId = TableID;
    const char* name = stud ? "Stud Harbour" : "Holdem Harbour";
    std::memcpy(r.tableName, name, std::strlen(name));
    r.limitType = stud ? 'F' : 'N';
    r.tableType = 'R';
    r.moneyType = 'P';
    std::memcpy(r.gameCode, stud ? "7CNM" : "HOLD", 4);
    r.seatCount = 6;
    r.dealerSeat = stud ? 255 : 2;
    r.stakesLow = stud ? 200 : 100;
    r.stakesHigh = stud ? 400 : 200;
    r.smallBlind = stud ? 20 : 50;
    r.bigBlind = stud ? 50 : 100;
    r.gameId = stud ? 2202417 : 2202416;
    r.rake = 60;
    const quint8 board[5] = {13, 23, 38, 1, 9}; // As Js Kd 2h Th
    for (int i = 0; i < 5; ++i)
        r.tableCards[i] = stud ? 255 : board[i];
    // Open seats as the engine writes them: no cards, no draws, no chances.
    for (int seat = 0; seat < 6; ++seat) {
        std::memset(r.seats[seat].cards, 255, 7);
        std::memset(r.seats[seat].exchangeCounts, 255, 3);
        for (quint32& chance : r.seats[seat].winningChances)
            chance = 0xFFFFFFFF;
    }
    for (int seat = 0; seat < seats.size(); ++seat) {
        CHandHistoryModel::SHandHistorySeat& s = r.seats[seat];
        std::memcpy(s.nickname, seats[seat].name, std::strlen(seats[seat].name));
        s.money = seats[seat].money;
        s.wonMoney = seats[seat].won;
        s.playerState = quint16(0x0003 | (seats[seat].showdown ? 0x0080 : 0));
        std::memcpy(s.cards, seats[seat].cards, 7);
    }
    return r;
}

inline SHand Holdem()
{
    // Marigold's three aces beat Rowan's aces and kings.
    const SHand hand{Record(false, {{"Rowan", 10400, 0, true, {0, 12, 255, 255, 255, 255, 255}},
                                    {"Marigold", 11100, 2450, true, {26, 39, 255, 255, 255, 255, 255}},
                                    {"Bartholomew", 8650, 0, true, {14, 36, 255, 255, 255, 255, 255}},
                                    {"Caroline", 6100, 0, false, {255, 255, 255, 255, 255, 255, 255}}}),
                     QStringLiteral("***** Hand history for game #2202416 *****\n"
                                    "Table Holdem Harbour\n"
                                    "Dealt to Rowan [ Ah, Kh ]\n"
                                    "** Dealing Flop ** [ As, Js, Kd ]\n"
                                    "Caroline folds\n"
                                    "** Dealing Turn ** [ 2h ]\n"
                                    "** Dealing River ** [ Th ]\n"
                                    "Rowan shows [ Ah, Kh ] two pairs, aces and kings\n"
                                    "Marigold shows [ Ad, Ac ] three of a kind, aces\n"
                                    "Bartholomew shows [ 2s, Jd ] two pairs, jacks and twos\n"
                                    "Marigold wins 2,450 from main pot\n")};
    return hand;
}

inline SHand Stud()
{
    // Marigold's four kings beat Rowan's sixes and twos.
    const SHand hand{Record(true, {{"Rowan", 9400, 0, true, {0, 14, 27, 41, 5, 18, 34}},
                                   {"Marigold", 12650, 3150, true, {12, 25, 38, 51, 11, 24, 37}},
                                   {"Caroline", 6800, 0, false, {255, 255, 30, 44, 255, 255, 255}}}),
                     QStringLiteral("***** Hand history for game #2202417 *****\n"
                                    "Table Stud Harbour\n"
                                    "** Dealing 4th Street **\n"
                                    "Caroline folds\n"
                                    "** Dealing River **\n"
                                    "Rowan shows [ Ah, 2s, 2d, 3c, 6h, 6s, 9d ] two pairs, sixes and twos\n"
                                    "Marigold shows [ Kh, Ks, Kd, Kc, Qh, Qs, Qd ] four of a kind, kings\n"
                                    "Marigold wins 3,150 from main pot\n")};
    return hand;
}

} // namespace SampleHands
