#pragma once

#include "TestPacket.h"

#include <QByteArray>
#include <QStringList>

// Builds a table information "TBIN" field by field from its wire layout, for
// the tests, the fake room's scripts and the benchmarks. Every count is a
// parameter, so a test can write one that a table cannot hold while the rest
// of the packet stays whole.
struct STableInformationSpec
{
    quint32 tableId = 1001;
    QByteArray tableName = "Golden Table";
    char limitType = 'N';
    char tableType = 'R';
    char moneyType = 'R';
    QByteArray gameCode = "HOLD";
    quint16 gameState = 13;
    quint8 seatCount = 6;
    quint8 currentPlayer = 2;
    quint8 dealerSeat = 0;
    quint32 smallBlind = 50;
    quint32 bigBlind = 100;
    quint32 gameId = 4711;
    quint32 configBits = 0x80000;
    // One record per entry; an empty nickname is an empty seat.
    QStringList nicknames = {"alice", "", "bob", "carol", "", "dave"};
    // The seats' player states where given; else seated for a nickname and
    // 0 for an empty seat.
    QList<quint16> states;
    quint8 playerCardCount = 2;
    quint8 tableCardCount = 3;
    quint8 potCount = 2;
    quint8 exchangeRounds = 0;
};

QByteArray BuildTableInformation(const STableInformationSpec& spec);

// A short hold'em hand 4711 after it: its start with seats 0 and 3 in the
// hand, two cards dealt to seat 0 when `ownCards` (the player's own hand
// there), and the pot's winner, seat 3.
QList<QByteArray> BuildShortHand(quint32 tableId, bool ownCards);
