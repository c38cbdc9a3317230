#pragma once

// A hand as the server sends it, packet by packet, for the tests that play a
// whole hand through an engine: the game start of three players (seats 0, 2
// and 4 holding 1000, 2000 and 1500), deals, moves, draws, pots and winners,
// each with the next move id.

#include "CCasinoTime.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CTableFixture.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "CardNotation.h"
#include "GameDefines.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTest>

namespace HandScript {

using namespace GameDefines;

// 2023-11-14 22:13:20 UTC, shown at UTC+2.
constexpr qint64 Now = 1700000000;

// The clock, time zone and configuration the hands are written with, and
// "ann" logged in; false when a value could not be stored.
inline bool SetUpHandWorld()
{
    // The names in the header come from the configuration.
    if (!TestStores::SetConfig(QStringLiteral("handhistorynetworkname"), QStringLiteral("Testnet")) ||
        !TestStores::SetConfig(QStringLiteral("productname"), QStringLiteral("Brannoc Poker")))
        return false;
    CCasinoTime::SetSystemClock({[] { return Now; }, [] { return 2 * 3600; }});
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
    return true;
}

inline void TearDownHandWorld()
{
    CCasinoTime::SetSystemClock({});
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

// The hands' table as the table window stores it from the table
// information: "Aldebaran", no limit, real money, stakes 50/100 and blinds
// 25/50, and ann, bob and cy in the game at seats 0, 2 and 4 with 1000, 2000
// and 1500; no hand yet.
inline void SetUpHandTable(CTableFixture& t, const char* gameCode)
{
    CGameModel* m = t.Model();
    m->SetTableName(QStringLiteral("Aldebaran"));
    m->SetGameType(gameCode);
    m->SetLimitType('N');
    m->SetTableType('N');
    m->SetMoneyType('R');
    m->SetStakesLow(50);
    m->SetStakesHigh(100);
    m->SetSmallBlind(25);
    m->SetBigBlind(50);
    m->SetGameState(GS_WAITING_FOR_PLAYERS);
    const PlayerStates seated(PS_OCCUPIED | PS_IN_GAME);
    t.SeatPlayer(0, QStringLiteral("ann"), 1000, seated);
    t.SeatPlayer(2, QStringLiteral("bob"), 2000, seated);
    t.SeatPlayer(4, QStringLiteral("cy"), 1500, seated);
}

// The engine of the table's game, told that the table information is in;
// false when the game has none.
inline bool StartHandEngine(CTableFixture& t)
{
    if (!t.CreateEngine(t.Model()->GetGameType()))
        return false;
    t.Engine()->TableInfoReceived();
    return true;
}

// The hand history against a golden file; a difference is shown as the
// first line that differs, after the whole text written.
inline void CompareWithGolden(const QString& text, const QString& path)
{
    QFile golden(path);
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QString expected = QString::fromUtf8(golden.readAll());
    if (text != expected) {
        qWarning().noquote() << "hand history written:\n" + text;
        const QStringList got = text.split(QLatin1Char('\n'));
        const QStringList want = expected.split(QLatin1Char('\n'));
        for (int i = 0; i < qMax(got.size(), want.size()); ++i)
            QCOMPARE(got.value(i), want.value(i));
    }
    QCOMPARE(text, expected);
}

constexpr quint32 GameID = 4711;

const quint16 InHand = PS_SEAT | PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND;

// "Ah Kd", or "#254" for a card dealt face down.
inline QByteArray Cards(const QString& text)
{
    QByteArray bytes;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes.append(char(part.startsWith(QLatin1Char('#')) ? part.mid(1).toInt() : CardNotation::Card(part)));
    return bytes;
}

class CHandScript
{
public:
    // game: the game code of the game start, "HOLD", "BADU", "2TO7" ...
    CHandScript(CTableFixture& table, const char* game) : t(table), m_Game(game) {}

    // The game's limit letter and the button's seat (255: none) in the game
    // start; no limit and seat 4 unless set.
    void SetLimit(char limit) { m_cLimit = limit; }
    void SetButton(quint8 seat) { m_ucButton = seat; }

    Bytes Packet(const char* tag) const { return t.Packet(tag); }

    QByteArray GameStart() const
    {
        Bytes b = Packet("GBGN");
        b.U32(GameID).Raw(QByteArray(19, '\0')).Latin1("Aldebaran", 20).Raw(m_Game).U8(m_cLimit).U8('N').U8('R');
        b.U32(50).U32(100).U32(25).U32(50).U8(m_ucButton).U8(0).U8(0).U8(6).Raw(QByteArray(4, '\0'));
        for (int seat = 0; seat < 10; ++seat)
            b.U16(seat == 0 || seat == 2 || seat == 4 ? InHand : quint16(PS_SEAT));
        for (int seat = 0; seat < 10; ++seat)
            b.U32(seat == 0 ? 1000 : seat == 2 ? 2000 : seat == 4 ? 1500 : 0);
        return b;
    }

    QByteArray Deal(quint16 type, quint8 next, const QMap<int, QString>& seatCards)
    {
        Bytes b = Packet("DCDS");
        b.U32(GameID).U32(++m_ulMoveID).U16(type).U8(0).U8(next).U8(0);
        for (int seat = 0; seat < 10; ++seat) {
            const QByteArray cards = Cards(seatCards.value(seat)).leftJustified(7, char(255));
            b.Raw(cards);
        }
        return b;
    }

    // The round's bets go into the main pot, which then holds `pot`.
    QByteArray ChipsToPot(quint32 pot)
    {
        Bytes b = Packet("CH2P");
        b.U32(GameID).U32(++m_ulMoveID).U8(1).U32(pot).U32(0);
        for (quint8 seat = 0; seat < 10; ++seat)
            b.U32(t.Model()->GetPlayerBet(seat));
        return b;
    }

    QByteArray State(GameState state, quint8 seat) { return Packet("GSCD").U16(quint16(state)).U8(seat); }

    // The cards that replace a seat's exchanged ones.
    QByteArray Draw(quint8 seat, quint8 next, const QString& cards)
    {
        const QByteArray bytes = Cards(cards);
        Bytes b = Packet("DGCD");
        b.U32(GameID).U32(++m_ulMoveID).U8(DT_DRAW_CARDS).U8(seat).U8(next).U8(quint8(bytes.size())).Raw(bytes);
        return b;
    }

    QByteArray Showdown(quint8 first, quint8 players)
    {
        Bytes b = Packet("SDWN");
        b.U32(GameID).U32(++m_ulMoveID).U8(first).U8(players);
        return b;
    }

    QByteArray PotWinner(quint8 seat, quint32 amount, const QString& hand)
    {
        Bytes b = Packet("PWIN");
        b.U32(GameID).U32(++m_ulMoveID).U8(1);
        b.Tag("WINR").U8(1).U8(seat).U8(0).U32(amount).Raw(Cards(hand).leftJustified(5, char(255))).U8(255);
        return b;
    }

    // A player's move; `next` is the seat to act after it. Word 0 is the
    // amount (the count of a draw); a show carries its cards instead.
    QByteArray Move(quint8 seat, quint8 next, MoveType move, quint32 amount = 0, const QString& shown = QString())
    {
        Bytes b = Packet("PLMV");
        b.U32(GameID).U32(++m_ulMoveID).U8(seat).U8(next).U16(quint16(move));
        const QByteArray cards = Cards(shown);
        for (int word = 0; word < 10; ++word)
            b.U32(move == MT_SHOW ? (word < cards.size() ? quint8(cards.at(word)) : 255u) : word == 0 ? amount : 0u);
        b.U8(0);
        return b;
    }

private:
    CTableFixture& t;
    QByteArray m_Game;
    char m_cLimit = 'N';
    quint8 m_ucButton = 4;
    quint32 m_ulMoveID = 0;
};

} // namespace HandScript
