#pragma once

// Deal packets and the recorder's flight and chat lines, as the game class
// tests of the table write them.

#include "CGameModel.h"
#include "CTableFixture.h"
#include "CTranslationItem.h"
#include "CardNotation.h"

#include <QMap>
#include <QStringList>
#include <QVector>

namespace DealTestPackets {

// A card as in CardNotation, or "#254" for a card byte given by number.
inline quint8 CardOf(const QString& text)
{
    return text.startsWith(QLatin1Char('#')) ? quint8(text.mid(1).toInt()) : CardNotation::Card(text);
}

inline QVector<quint8> CardsOf(const QString& text)
{
    QVector<quint8> cards;
    for (const QString& card : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        cards << CardOf(card);
    return cards;
}

// A deal packet "DCDS": the type, the first seat, the seat to act, then per
// seat its seven card bytes (a board or community deal's card at seat 0).
inline QByteArray Deal(const CTableFixture& table, quint16 type, quint8 firstSeat, quint8 nextSeat,
                       const QMap<int, QString>& seatCards, quint32 moveId = 77)
{
    Bytes packet = table.Packet("DCDS");
    packet.U32(0).U32(moveId).U16(type).U8(firstSeat).U8(nextSeat).U8(0);
    for (int seat = 0; seat < 10; ++seat) {
        const QVector<quint8> cards = CardsOf(seatCards.value(seat));
        for (int i = 0; i < 7; ++i)
            packet.U8(i < cards.size() ? cards[i] : 255);
    }
    return packet;
}

// Seven card slots as the recorder writes them.
inline QString Slots(const QString& cards)
{
    const QVector<quint8> list = CardsOf(cards);
    QStringList out;
    for (int i = 0; i < 7; ++i)
        out << QString::number(i < list.size() ? list[i] : 255);
    return out.join(QLatin1Char(' '));
}

inline QString Flight(int seat, const QString& before, const QString& after)
{
    return QStringLiteral("seat %1: %2 > %3").arg(seat).arg(Slots(before), Slots(after));
}

// The recorded flights of one signal ("MoveCardsToPlayer", "MoveCardsToTable").
inline QStringList Flights(CTableRecorder& recorder, const QString& signal)
{
    QStringList flights;
    for (const QVariantList& args : recorder.Arguments(signal))
        flights << CTableRecorder::FormatValue(args.at(0));
    return flights;
}

// The chat lines in English, each after its chat type.
inline QStringList ChatTexts(CTableRecorder& recorder)
{
    QStringList texts;
    for (const QVariantList& args : recorder.Arguments(QStringLiteral("AddChatMessage")))
        texts << QString::number(args.at(0).toInt()) + QLatin1Char(' ') +
                     args.at(2).value<CTranslationItem>().GetTranslatedText();
    return texts;
}

} // namespace DealTestPackets

namespace DealTestPackets {

// A player's move "PLMV" after the model's move id, with up to ten data
// words (a shown hand's cards one per word).
inline QByteArray Move(const CTableFixture& table, quint8 seat, quint8 next, GameDefines::MoveType move,
                       const QVector<quint32>& words = {})
{
    Bytes p = table.Packet("PLMV");
    p.U32(0).U32(table.Model()->GetMoveID() + 1).U8(seat).U8(next).U16(quint16(move));
    for (int i = 0; i < 10; ++i)
        p.U32(i < words.size() ? words[i] : 0);
    p.U8(0);
    return p;
}

// Shown cards as move data words.
inline QVector<quint32> Shown(const QString& cards)
{
    QVector<quint32> words;
    for (quint8 card : CardsOf(cards))
        words << card;
    return words;
}

} // namespace DealTestPackets
