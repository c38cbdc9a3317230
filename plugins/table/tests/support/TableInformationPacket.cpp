/*
 * Builds table packets byte by byte for tests: a full table information from a spec, and the few
 * packets of a short hand. The order and width of the appended fields are the format itself, so
 * moving or resizing one shifts everything after it.
 */
#include "TableInformationPacket.h"

#include "GameDefines.h"

QByteArray BuildTableInformation(const STableInformationSpec& s)
{
    Bytes b;
    b.Tag("TMSG").U32(s.tableId).Tag("TBIN");
    b.Latin1(s.tableName.left(20), 20);
    b.U8(quint8(s.limitType)).U8(quint8(s.tableType)).U8(quint8(s.moneyType));
    // Padded with zero bytes or cut, the code always takes four bytes.
    b.Raw(s.gameCode.leftJustified(4, '\0', true));
    b.U16(s.gameState).U8(s.seatCount).U8(s.currentPlayer).U8(15).U8(s.dealerSeat);
    b.U32(s.smallBlind).U32(s.bigBlind).U32(s.smallBlind).U32(s.bigBlind);
    b.U32(s.gameId).U32(99);
    b.U8(5).U8(20).U8(8).U8(0).U8(4).U8(0).U8(0).U8(0);
    b.U8(2).U32(100).U32(200); // current bets
    b.Tag("TCDS").U8(s.tableCardCount);
    for (int i = 0; i < s.tableCardCount; ++i)
        b.U8(quint8(10 + i));
    b.Tag("PLYS").U8(quint8(s.nicknames.size()));
    for (int seat = 0; seat < s.nicknames.size(); ++seat) {
        b.Tag("PLYR").Latin1(s.nicknames.at(seat).toLatin1().left(12), 12);
        b.Latin1("info " + QByteArray::number(seat), 40);
        b.U8(1).U16(quint16(30 + seat)).U8(0);
        // Without a given state a named seat gets 0x0003 and an empty one 0. The numbers follow
        // the seat, so mixed-up seats show: seat 2 gets 3000 here and 20 in the next field.
        b.U32(quint32(1000 * (seat + 1))).U16(s.states.value(seat, s.nicknames.at(seat).isEmpty() ? 0 : 0x0003)).U16(7).U16(0);
        b.U32(quint32(10 * seat)).U8(s.playerCardCount);
        for (int c = 0; c < s.playerCardCount; ++c)
            b.U8(quint8(seat * 2 + c));
    }
    b.Tag("POTS").U8(s.potCount);
    for (int i = 0; i < s.potCount; ++i)
        b.U32(quint32(500 * (i + 1))).U32(quint32(5 * (i + 1)));
    b.Tag("PICS");
    // From here on the seat lists have ten entries each, however many nicknames were given.
    for (int seat = 0; seat < 10; ++seat)
        b.U32(quint32(seat == 0 ? 77 : 0));
    b.Tag("RATS");
    for (int seat = 0; seat < 10; ++seat)
        b.U8(quint8(seat));
    b.U32(s.configBits).U32(0).U32(0).U32(0).U8(s.exchangeRounds);
    // Each round adds ten bytes of its number counted from 1: two rounds give ten 1s, then ten 2s.
    for (int r = 0; r < s.exchangeRounds; ++r)
        for (int seat = 0; seat < 10; ++seat)
            b.U8(quint8(r + 1));
    b.U32(0).U32(0);
    for (int seat = 0; seat < 10; ++seat)
        b.U8(quint8(seat % 4));
    for (int seat = 0; seat < 10; ++seat)
        b.U32(quint32(seat * 25));
    return b;
}

QList<QByteArray> BuildShortHand(quint32 tableId, bool ownCards)
{
    using namespace GameDefines;
    // Starts a new packet at each call with the common twelve-byte head.
    const auto table = [tableId](const char* tag) { return Bytes().Tag("TMSG").U32(tableId).Tag(tag); };
    Bytes start = table("GBGN");
    start.U32(4711).Raw(QByteArray(19, '\0')).Latin1("Aldebaran", 20).Raw("HOLD");
    start.U8('N').U8('N').U8('R').U32(50).U32(100).U32(25).U32(50).U8(3).U8(0).U8(0).U8(6).Raw(QByteArray(4, '\0'));
    for (int seat = 0; seat < 10; ++seat)
        start.U16(seat == 0 || seat == 3 ? quint16(PS_SEAT | PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND) : quint16(0));
    for (int seat = 0; seat < 10; ++seat)
        start.U32(seat == 0 ? 1000 : seat == 3 ? 2000 : 0);
    QList<QByteArray> hand{start};
    if (ownCards) {
        // Seat 0's two cards, seat 3's face down.
        Bytes deal = table("DCDS");
        deal.U32(0).U32(77).U16(DT_DOWN_CARDS).U8(0).U8(3).U8(0);
        // Seventy bytes, seven per seat: seat 0 gets 12, 13 and five times 255, seat 3 gets 254
        // twice and five times 255, the others only 255.
        for (int seat = 0; seat < 10; ++seat)
            for (int card = 0; card < 7; ++card)
                deal.U8(card < 2 && seat == 0 ? quint8(12 + card) : card < 2 && seat == 3 ? 254 : 255);
        hand << deal;
    }
    Bytes winner = table("PWIN");
    winner.U32(4711).U32(99).U8(1).Tag("WINR").U8(1).U8(3).U8(0).U32(300).Raw(QByteArray(6, char(255)));
    return hand << winner;
}
