#include "CGame2To7.h"
#include "CGame5Card.h"
#include "CGameBadugi.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"
#include "CVariantGameTest.h"
#include "CardNotation.h"
#include "DealTestPackets.h"
#include "GameCards.h"

#include <QTest>
#include <set>

using namespace GameDefines;
using CardNotation::Card;
using CardNotation::Strength;
using DealTestPackets::CardsOf;

// The draw games: badugi's rating and texts, its deal, exchanges, remaining
// draws and lines, and deuce-to-seven and five card draw on top of it.
class TestGameBadugi : public CVariantGameTest
{
    Q_OBJECT

public:
    TestGameBadugi();

private slots:
    void matchingTable();
    void ratingsOfEveryFourCardHand();
    void rating_data();
    void rating();
    void handText_data();
    void handText();
    void strengthTextNamesTheHighestCard();
    void ownBestHand_data();
    void ownBestHand();
    void downCardFlightsGoRoundFromTheFirstSeat();
    void otherDealsOnlyPassTheTurn();
    void ownSeatToActKeepsTheTurn();
    void dealPacketPrefixesChangeNothing();
    void remainingDraws_data();
    void remainingDraws();
    void drawRoundPreActions();
    void showLines_data();
    void showLines();
    void winsLines_data();
    void winsLines();
    void badugiHand();
    void fiveCardDeal();
    void fiveCardLines_data();
    void fiveCardLines();
    void fiveCardHands_data();
    void fiveCardHands();

private:
    CGameBadugi* Badugi() const { return Engine<CGameBadugi>(); }
    QByteArray Deal(quint16 type, quint8 firstSeat, quint8 nextSeat, const QMap<int, QString>& seatCards) const;
    QByteArray State(GameState state, quint8 seat = 255) const;
    QByteArray Move(quint8 seat, quint8 next, MoveType move, const QVector<quint32>& words = {}) const;
    QByteArray Draw(quint8 seat, quint8 next, const QString& cards) const;
    void SelectMyCards(const QVector<int>& places);
    // Plays a draw hand of the game to the end and returns the dealer
    // messages seen after each step.
    QStringList PlayDrawHand(GlobalDefines::GameType type);
};

namespace {

constexpr quint8 Me = 2;

// The betting of the draw hand every game plays here; the draws write no line.
const char* const kBettingLines = "alice calls [$ 1 USD]\n"
                                  "bob checks\n"
                                  "carol folds\n"
                                  "alice checks\n"
                                  "bob checks\n"
                                  "alice checks\n"
                                  "bob checks\n"
                                  "alice checks\n"
                                  "bob checks\n";

QString Names(const CHandEvaluator::HandStrength& hand, int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << GameCards::strCardShortNames[hand.ucCards[i]] + GameCards::strCardShortSuits[hand.ucCards[i]];
    return names.join(QLatin1Char(' '));
}

// The best badugi by brute force: every subset of distinct suits and
// ranks, the most cards, then the lowest cards from the top down.
quint32 ReferenceBadugi(const quint8* cards, int count = 4)
{
    quint32 best = 0;
    for (int mask = 1; mask < (1 << count); ++mask) {
        int ranks[4];
        int n = 0;
        int suitsSeen = 0;
        int ranksSeen = 0;
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            if (!(mask & (1 << i)))
                continue;
            const int rank = cards[i] % 13;
            const int suit = cards[i] / 13;
            ok = !(suitsSeen & (1 << suit)) && !(ranksSeen & (1 << rank));
            suitsSeen |= 1 << suit;
            ranksSeen |= 1 << rank;
            ranks[n++] = rank;
        }
        if (!ok)
            continue;
        // Highest first.
        for (int i = 1; i < n; ++i) {
            for (int j = i; j > 0 && ranks[j - 1] < ranks[j]; --j)
                std::swap(ranks[j - 1], ranks[j]);
        }
        quint32 value = quint32(10 + n) << 24;
        for (int i = 0; i < n; ++i)
            value |= quint32(12 - ranks[i]) << (16 - 4 * i);
        best = std::max(best, value);
    }
    return best;
}

} // namespace

TestGameBadugi::TestGameBadugi() : CVariantGameTest(GlobalDefines::GT_BADUGI, {{0, "alice"}, {Me, "bob"}, {4, "carol"}})
{}

QByteArray TestGameBadugi::Deal(quint16 type, quint8 firstSeat, quint8 nextSeat,
                                const QMap<int, QString>& seatCards) const
{
    return DealTestPackets::Deal(*m_pTable, type, firstSeat, nextSeat, seatCards, m_pTable->Model()->GetMoveID() + 1);
}

QByteArray TestGameBadugi::State(GameState state, quint8 seat) const
{
    return m_pTable->Packet("GSCD").U16(quint16(state)).U8(seat);
}

QByteArray TestGameBadugi::Move(quint8 seat, quint8 next, MoveType move, const QVector<quint32>& words) const
{
    return DealTestPackets::Move(*m_pTable, seat, next, move, words);
}

QByteArray TestGameBadugi::Draw(quint8 seat, quint8 next, const QString& cards) const
{
    QByteArray raw;
    for (quint8 card : CardsOf(cards))
        raw.append(char(card));
    return m_pTable->Packet("DGCD")
        .U32(0)
        .U32(m_pTable->Model()->GetMoveID() + 1)
        .U8(DT_DRAW_CARDS)
        .U8(seat)
        .U8(next)
        .U8(quint8(raw.size()))
        .Raw(raw);
}

void TestGameBadugi::SelectMyCards(const QVector<int>& places)
{
    for (int slot : places)
        m_pTable->Model()->SetPlayerCardSelected(Me, quint8(slot), true);
}

void TestGameBadugi::matchingTable()
{
    for (int card = 0; card < 52; ++card) {
        const quint64 mask = CGameBadugi::ulCardsMatching[card];
        QCOMPARE(qPopulationCount(mask), 15U);
        QVERIFY(!(mask & (quint64(1) << card)));
        for (int other = 0; other < 52; ++other) {
            const bool matches = other != card && (other / 13 == card / 13 || other % 13 == card % 13);
            QCOMPARE(bool(mask & (quint64(1) << other)), matches);
        }
    }
}

void TestGameBadugi::ratingsOfEveryFourCardHand()
{
    int perCategory[4] = {};
    std::set<quint32> distinct;
    int hands = 0;
    for (quint8 a = 0; a < 52; ++a) {
        for (quint8 b = a + 1; b < 52; ++b) {
            for (quint8 c = b + 1; c < 52; ++c) {
                for (quint8 d = c + 1; d < 52; ++d) {
                    CHandEvaluator::HandStrength hand;
                    const quint32 value = CGameBadugi::GetBestHand(a, b, c, d, &hand);
                    const quint8 cards[4] = {a, b, c, d};
                    if (value != ReferenceBadugi(cards) || value != hand.ulStrength)
                        QFAIL(qPrintable(QStringLiteral("cards %1 %2 %3 %4 rated %5")
                                             .arg(a)
                                             .arg(b)
                                             .arg(c)
                                             .arg(d)
                                             .arg(value, 0, 16)));
                    // The order the cards come in changes nothing.
                    if (CGameBadugi::GetBestHand(d, b, a, c, nullptr) != value)
                        QFAIL(qPrintable(QStringLiteral("order of %1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d)));
                    // The record's cards make the value.
                    const int n = int(value >> 24) - 10;
                    if (ReferenceBadugi(hand.ucCards, n) != value)
                        QFAIL(qPrintable(QStringLiteral("record of %1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d)));
                    ++perCategory[n - 1];
                    distinct.insert(value);
                    ++hands;
                }
            }
        }
    }
    QCOMPARE(hands, 270725);
    QCOMPARE(perCategory[0], 2873);
    QCOMPARE(perCategory[1], 96252);
    QCOMPARE(perCategory[2], 154440);
    QCOMPARE(perCategory[3], 17160);
    QCOMPARE(int(distinct.size()), 1092);
}

void TestGameBadugi::rating_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("kept"); // the record's cards, highest first

    QTest::newRow("best four-card badugi") << "Ah 2s 3d 4c" << Strength(14, 9, 10, 11, 12, 0) << "4c 3d 2s Ah";
    QTest::newRow("pair of kings") << "Kh Ks 2d 3c" << Strength(13, 0, 10, 11, 0, 0) << "Kh 3c 2d";
    QTest::newRow("ace beats deuce in three cards") << "Ah 2h 3s 4d" << Strength(13, 9, 10, 12, 0, 0) << "4d 3s Ah";
    QTest::newRow("four hearts") << "9h 5h Kh 7h" << Strength(11, 8, 0, 0, 0, 0) << "5h";
    // All of one rank: every pair shares it, the first card stands.
    QTest::newRow("four sevens") << "7s 7h 7c 7d" << Strength(11, 6, 0, 0, 0, 0) << "7s";
    QTest::newRow("two suits") << "2h 5h 3c 9c" << Strength(12, 10, 11, 0, 0, 0) << "3c 2h";
    // Equal three-card sets: the first in the search order stands.
    QTest::newRow("tie keeps the first set") << "Kh 7s 7d 2c" << Strength(13, 0, 6, 11, 0, 0) << "Kh 7d 2c";
    QTest::newRow("face-down card") << "Ah 2s 3d #254" << quint32(0) << "";
    QTest::newRow("no card") << "-- 2s 3d 4c" << quint32(0) << "";
    QTest::newRow("card above the deck") << "Ah 2s 3d #52" << quint32(0) << "";
    QTest::newRow("repeated card") << "Ah 2s Ah 4c" << quint32(0) << "";
    QTest::newRow("one card four times") << "Ah Ah Ah Ah" << quint32(0) << "";
}

void TestGameBadugi::rating()
{
    QFETCH(QString, cards);
    QFETCH(quint32, value);
    QFETCH(QString, kept);
    const QVector<quint8> c = CardsOf(cards);
    CHandEvaluator::HandStrength hand;
    hand.ulStrength = 0;
    QCOMPARE(CGameBadugi::GetBestHand(c[0], c[1], c[2], c[3], &hand), value);
    QCOMPARE(hand.ulStrength, value);
    if (value == 0) {
        // A refused hand leaves the record alone.
        for (quint8 card : hand.ucCards)
            QCOMPARE(card, quint8(255));
        return;
    }
    QCOMPARE(Names(hand, int(value >> 24) - 10), kept);
}

void TestGameBadugi::handText_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<QString>("name"); // the key of "#name#"
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("four cards") << "Ah 2s 3d 4c"
                                << "GAME_BADUGI" << QVariant(QString()) << "Badugi: 4-3-2-A";
    QTest::newRow("three cards") << "Ah 2h 3s 4d"
                                 << "CARDS" << QVariant(3) << "3 cards: 4-3-A";
    QTest::newRow("two cards") << "Th 5h Jc 9c"
                               << "CARDS" << QVariant(2) << "2 cards: 9-5";
    QTest::newRow("one card") << "Qd 5d Kd 7d"
                              << "CARD" << QVariant(1) << "1 card: 5";
}

void TestGameBadugi::handText()
{
    QFETCH(QString, cards);
    QFETCH(QString, name);
    QFETCH(QVariant, count);
    QFETCH(QString, text);
    const QVector<quint8> c = CardsOf(cards);
    CHandEvaluator::HandStrength hand;
    CGameBadugi::GetBestHand(c[0], c[1], c[2], c[3], &hand);
    CTranslationItem item = CGameBadugi::GetBestHandTranslation(&hand);
    QCOMPARE(item.GetTranslationKey(), QStringLiteral("HANDSTRENGTH_BADUGI"));
    QCOMPARE(item.GetTranslationArea(), QStringLiteral("PKRT"));
    QCOMPARE(item.GetPlaceholders().value(QStringLiteral("#count#")), count);
    QCOMPARE(item.GetTranslatedText(), text);
    item.SetText(QStringLiteral("#name#"));
    CTranslationItem expectedName;
    expectedName.SetTranslationKey(name, QStringLiteral("CORE"));
    QCOMPARE(item.GetTranslatedText(), expectedName.GetTranslatedText());

    // No hand, no text.
    CHandEvaluator::HandStrength none;
    QVERIFY(CGameBadugi::GetBestHandTranslation(&none).GetTranslatedText().isEmpty());
    QVERIFY(CGameBadugi::GetBestHandTranslation(nullptr).GetTranslationKey().isEmpty());
    none.ulStrength = Strength(6, 9, 8, 7, 6, 5);
    QVERIFY(CGameBadugi::GetBestHandTranslation(&none).GetTranslationKey().isEmpty());
}

void TestGameBadugi::strengthTextNamesTheHighestCard()
{
    // The translatable strength of a badugi names its highest card, whose
    // slot holds 12 minus the ace-low value.
    const struct
    {
        const char* cards;
        const char* highest;
    } rows[] = {{"Ah 2s 3d 4c", "four"}, {"Kh Ks 2d 3c", "king"}, {"Qd 5d Kd 7d", "five"}, {"Ah Ad Ac As", "ace"}};
    for (const auto& row : rows) {
        const QVector<quint8> c = CardsOf(QLatin1String(row.cards));
        const quint32 value = CGameBadugi::GetBestHand(c[0], c[1], c[2], c[3], nullptr);
        CTranslationItem item = CHandEvaluator::GetHighStrengthTranslation(value);
        QVERIFY(item.GetTranslationKey().endsWith(QLatin1String("CARDBADUGI")));
        item.SetText(QStringLiteral("#card#"));
        QCOMPARE(item.GetTranslatedText(), QLatin1String(row.highest));
    }
}

void TestGameBadugi::ownBestHand_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("cards");
    QTest::addColumn<bool>("inHand");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("marked"); // my winning card places

    QTest::newRow("last round marks the set") << int(GS_ROUND_4) << "Ah 2h 3s 4d" << true << "3 cards: 4-3-A"
                                              << "0 2 3";
    QTest::newRow("earlier rounds mark nothing") << int(GS_ROUND_3) << "Ah 2h 3s 4d" << true << "3 cards: 4-3-A"
                                                 << "";
    QTest::newRow("one card") << int(GS_ROUND_4) << "Kd 5d Qd 7d" << true << "1 card: 5"
                              << "1";
    QTest::newRow("exchange outstanding") << int(GS_DRAW_1) << "Ah -- 3s 4d" << true << ""
                                          << "";
    QTest::newRow("face-down card") << int(GS_ROUND_4) << "Ah #254 3s 4d" << true << ""
                                    << "";
    QTest::newRow("folded") << int(GS_ROUND_4) << "Ah 2s 3d 4c" << false << ""
                            << "";
}

void TestGameBadugi::ownBestHand()
{
    QFETCH(int, state);
    QFETCH(QString, cards);
    QFETCH(bool, inHand);
    QFETCH(QString, message);
    QFETCH(QString, marked);
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(Me);
    m->SetGameState(GameState(state));
    if (!inHand)
        m->SetPlayerState(Me, PS_OCCUPIED);
    const QVector<quint8> c = CardsOf(cards);
    for (int i = 0; i < 4; ++i)
        m->SetPlayerCard(Me, quint8(i), c[i]);
    m->SetPlayerCardIsWinning(Me, 5, true);
    m->SetTableCardIsWinning(2, true);
    Badugi()->PlayerCardsChanged(Me);
    QCOMPARE(m->GetMyHandStrengthMessage(), message);
    QStringList places;
    for (quint8 slot = 0; slot < 7; ++slot) {
        if (m->IsPlayerCardWinning(Me, slot))
            places << QString::number(slot);
    }
    QCOMPARE(places.join(QLatin1Char(' ')), marked);
    QCOMPARE(m->UsePlayerWinningCardDisplay(Me), !marked.isEmpty());
    QVERIFY(!m->IsTableCardWinning(2));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MyHandStrengthMessageChanged")), 1);

    // Another seat's cards are not mine to rate.
    Badugi()->PlayerCardsChanged(0);
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MyHandStrengthMessageChanged")), 1);
}

void TestGameBadugi::downCardFlightsGoRoundFromTheFirstSeat()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(Me);
    m->SetPlayerCard(5, 2, Card("9c")); // left over: the deal writes 255 over it
    QVERIFY(m_pTable->Feed(
        Deal(DT_DOWN_CARDS, 4, 0, {{0, "#254 #254 #254 #254"}, {Me, "Ah 2s 3d 4c"}, {4, "#254 #254 #254 #254"}})));
    const QStringList flights = m_pTable->Recorder().SignalLines({QStringLiteral("MoveCardsToPlayer")});
    QStringList seats;
    for (const QString& flight : flights)
        seats << flight.section(QLatin1String("seat "), 1).section(QLatin1Char(':'), 0, 0);
    QCOMPARE(seats.join(QLatin1Char(' ')), QStringLiteral("4 0 2 4 0 2 4 0 2 4 0 2"));
    // The fourth flight to my seat: three cards before, four after.
    QCOMPARE(flights.at(11), QStringLiteral("MoveCardsToPlayer(seat 2: 0 14 28 255 255 255 255 > 0 14 28 42 255 255 "
                                            "255)"));
    for (quint8 slot = 0; slot < 4; ++slot)
        QCOMPARE(m->GetPlayerCard(5, slot), quint8(255));
    QCOMPARE(m->GetGameState(), GS_ROUND_1);
    QCOMPARE(m->GetCurrentPlayer(), quint8(0));
    QCOMPARE(m->GetDealerMessage(), QStringLiteral("3 draws remaining"));
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("Badugi: 4-3-2-A"));
    QVERIFY(m->IsPlayerCardSelectionEnabled(Me));
    QVERIFY(!m->IsPlayerCardSelectionEnabled(0));
    QCOMPARE(m_pTable->Recorder().Lines(CTableRecorder::Speech), QStringList{QStringLiteral("speech sound_dealdown")});
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\nDealt to [ Ah, 2s, 3d, 4c ]\n"));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing down cards. Dealt to #scardA##h#, #scard2##s#, "
                                                     "#scard3##d#, #scard4##c#")});
}

void TestGameBadugi::otherDealsOnlyPassTheTurn()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(Me);
    m->SetGameState(GS_DRAW_1);
    const QString before = DescribeModel(*m);
    QVERIFY(m_pTable->Feed(Deal(DT_TURN, 0, 4, {{0, "Ah 2s 3d 4c"}, {Me, "Kh Qh Jh Th"}})));
    QCOMPARE(m->GetGameState(), GS_DRAW_1);
    QCOMPARE(m->GetCurrentPlayer(), quint8(4));
    QCOMPARE(m->GetPlayerCard(0, 0), quint8(255));
    QCOMPARE(m->GetPlayerCard(Me, 0), quint8(255));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MoveCardsToPlayer")), 0);
    QVERIFY(m_pTable->Recorder().Lines(CTableRecorder::Speech).isEmpty());
    QVERIFY(m->GetHandHistoryText().isEmpty());
    QVERIFY(before != DescribeModel(*m)); // the move id and the player to act

    // A table without seats deals nothing and divides by nothing.
    m->SetSeatCount(0);
    m_pTable->Recorder().Clear();
    QVERIFY(m_pTable->Feed(Deal(DT_DOWN_CARDS, 7, 4, {{0, "Ah 2s 3d 4c"}})));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MoveCardsToPlayer")), 0);
    QCOMPARE(m->GetPlayerCard(0, 0), quint8(255));
}

void TestGameBadugi::ownSeatToActKeepsTheTurn()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(Me);
    m->SetCurrentPlayer(4);
    QVERIFY(m_pTable->Feed(Deal(DT_DOWN_CARDS, 0, Me, {{Me, "Ah 2s 3d 4c"}})));
    QCOMPARE(m->GetCurrentPlayer(), quint8(4));
    QCOMPARE(m->GetMoveID(), quint32(1));
}

void TestGameBadugi::dealPacketPrefixesChangeNothing()
{
    m_pTable->Model()->SetMyPlayer(Me);
    for (quint16 type : {quint16(DT_DOWN_CARDS), quint16(DT_TURN)}) {
        const QByteArray packet = Deal(type, 1, 4, {{0, "Ah 2s 3d 4c"}, {Me, "Kh 7s 7d 2c"}});
        QCOMPARE(m_pTable->CheckPrefixes(packet), QString());
        const QString before = DescribeModel(*m_pTable->Model());
        QVERIFY(!Badugi()->ProcessCustomDealCards(packet.left(packet.size() - 1)));
        QCOMPARE(DescribeModel(*m_pTable->Model()), before);
        QVERIFY(m_pTable->Handle(packet + QByteArray(5, '\x07')));
    }
    // Another tag is not a deal.
    QByteArray other = Deal(DT_DOWN_CARDS, 0, 4, {{Me, "Ah 2s 3d 4c"}});
    other.replace(8, 4, "DGCD");
    const QString before = DescribeModel(*m_pTable->Model());
    QVERIFY(!Badugi()->ProcessCustomDealCards(other));
    QCOMPARE(DescribeModel(*m_pTable->Model()), before);
}

void TestGameBadugi::remainingDraws_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("booked"); // my exchange count for the draw at hand, 255 none
    QTest::addColumn<bool>("inHand");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("selection");

    QTest::newRow("first round") << int(GS_ROUND_1) << 255 << true << "3 draws remaining" << true;
    QTest::newRow("first draw") << int(GS_DRAW_1) << 255 << true << "3 draws remaining" << true;
    QTest::newRow("first draw, two changed") << int(GS_DRAW_1) << 2 << true << "2 draws remaining" << true;
    QTest::newRow("second draw, stood pat") << int(GS_DRAW_2) << 0 << true << "1 draw remaining" << true;
    QTest::newRow("third round") << int(GS_ROUND_3) << 255 << true << "1 draw remaining" << true;
    QTest::newRow("third draw") << int(GS_DRAW_3) << 255 << true << "1 draw remaining" << true;
    QTest::newRow("third draw, done") << int(GS_DRAW_3) << 1 << true << "No draws remaining" << false;
    QTest::newRow("last round") << int(GS_ROUND_4) << 255 << true << "No draws remaining" << false;
    QTest::newRow("fifth round") << int(GS_ROUND_5) << 255 << true << "" << false;
    QTest::newRow("showdown") << int(GS_SHOWDOWN) << 255 << true << "" << false;
    QTest::newRow("folded") << int(GS_DRAW_2) << 255 << false << "2 draws remaining" << false;
}

void TestGameBadugi::remainingDraws()
{
    QFETCH(int, state);
    QFETCH(int, booked);
    QFETCH(bool, inHand);
    QFETCH(QString, message);
    QFETCH(bool, selection);
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(Me);
    m->SetPlayerCardSelectionEnabled(4, true); // never anybody else's
    if (!inHand)
        m->SetPlayerState(Me, PS_OCCUPIED);
    m->SetGameState(GameState(state));
    const int draw = state >= GS_DRAW_1 ? state - GS_DRAW_1 : state - GS_ROUND_1;
    if (draw >= 0 && draw < 3)
        m->SetPlayerExchangeCardCount(Me, quint8(draw), quint8(booked));
    Badugi()->GameStateChanged();
    QCOMPARE(m->GetDealerMessage(), message);
    QCOMPARE(m->IsPlayerCardSelectionEnabled(Me), selection);
    QVERIFY(!m->IsPlayerCardSelectionEnabled(4));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("DealerMessageChanged")), 1);

    // Seats already right get no signal the second time.
    m_pTable->Recorder().Clear();
    Badugi()->UpdateRemainingDraws();
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("UpdatePlayerCardSelectionMode")), 0);

    // Without a seat nothing is raised by a booking, and nobody selects.
    m->SetMyPlayer(255);
    Badugi()->UpdateRemainingDraws();
    for (quint8 seat = 0; seat < 6; ++seat)
        QVERIFY(!m->IsPlayerCardSelectionEnabled(seat));
}

void TestGameBadugi::drawRoundPreActions()
{
    CGameModel* m = m_pTable->Model();
    for (GameState state : {GS_DRAW_1, GS_DRAW_2, GS_DRAW_3}) {
        m->SetGameState(state);
        ActionButtonsStruct set;
        set.type1 = ABT_PRE_FOLD;
        QVERIFY(Badugi()->SetCustomPreActionButtons(set));
        QCOMPARE(set.type1, ABT_PRE_FOLD);
        QCOMPARE(set.type3, ABT_PRE_STAND_PAT);
        QCOMPARE(set.type5, ABT_PRE_CHANGE_CARDS);
        QCOMPARE(set.type2, ABT_NONE);
    }
    for (GameState state : {GS_ROUND_1, GS_ROUND_4, GS_SHOWDOWN}) {
        m->SetGameState(state);
        ActionButtonsStruct set;
        QVERIFY(!Badugi()->SetCustomPreActionButtons(set));
        QCOMPARE(set.type3, ABT_NONE);
    }
    // An exchange outside the hand's rounds is not booked.
    m->SetGameState(GS_SHOWDOWN);
    Badugi()->PlayerExchangedCards(0, 2);
    for (quint8 draw = 0; draw < 3; ++draw)
        QCOMPARE(m->GetPlayerExchangeCardCount(0, draw), quint8(255));
    QCOMPARE(m_pTable->Recorder().SignalLines({QStringLiteral("ExchangeCardCountChanged")}),
             QStringList{QStringLiteral("ExchangeCardCountChanged(0)")});
    m->SetGameState(GS_ROUND_2);
    Badugi()->PlayerExchangedCards(0, 3);
    QCOMPARE(m->GetPlayerExchangeCardCount(0, 1), quint8(3));
}

void TestGameBadugi::showLines_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("history");

    QTest::newRow("four-card badugi") << int(MT_SHOW) << "Ah 2s 3d 4c"
                                      << "2 bob shows #scardA##h#, #scard2##s#, #scard3##d#, #scard4##c# (Badugi: "
                                         "4-3-2-A)"
                                      << "bob shows [ Ah, 2s, 3d, 4c ] a 4 card badugi\n";
    QTest::newRow("shuffled three cards") << int(MT_SHOW_SHUFFLED) << "Ah 2h 3s 4d"
                                          << "2 bob shows #scardA##h#, #scard2##h#, #scard3##s#, #scard4##d# (3 "
                                             "cards: 4-3-A)"
                                          << "bob shows [ Ah, 2h, 3s, 4d ] a 3 card badugi\n";
    // A hidden card is neither rated nor shown.
    QTest::newRow("unknown card") << int(MT_SHOW) << "Ah 2s 3d --"
                                  << "2 bob shows #scardA##h#, #scard2##s#, #scard3##d# ()"
                                  << "bob shows [ Ah, 2s, 3d ] \n";
    QTest::newRow("face-down card") << int(MT_SHOW) << "Ah #254 3d 4c"
                                    << "2 bob shows #scardA##h#, #scard3##d#, #scard4##c# ()"
                                    << "bob shows [ Ah, 3d, 4c ] \n";
    for (int move : {9, 13, 14, 19, 31, 100, 104, 199, 202, 5000})
        QTest::addRow("move %d", move) << move << ""
                                       << "3 "
                                       << "";
}

void TestGameBadugi::showLines()
{
    QFETCH(int, move);
    QFETCH(QString, shown);
    QFETCH(QString, chat);
    QFETCH(QString, history);
    quint32 data[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const QVector<quint8> cards = CardsOf(shown);
    for (int i = 0; i < cards.size(); ++i)
        data[i] = cards[i];
    Badugi()->CreateDealerMessageForMove(MoveType(move), Me, data);
    QCOMPARE(ChatTexts(), QStringList{chat});
    QCOMPARE(m_pTable->Model()->GetHandHistoryText(), history);

    // The engine's own moves are left to it.
    for (int own : {0, 3, 8, 10, 12, 15, 18, 22, 25, 30, 101, 103, 200, 201})
        QVERIFY(!Badugi()->CreateCustomDealerMessageForMove(MoveType(own), Me, data));
}

void TestGameBadugi::winsLines_data()
{
    QTest::addColumn<QVector<quint32>>("values");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("history");

    QTest::newRow("main pot") << QVector<quint32>{1250, 0, 0, Card("Ah"), Card("2s"), Card("3d"), Card("4c"), 255, 255}
                              << "1 bob wins $12.50 from the main pot with Badugi: 4-3-2-A [ #scardA##h#, #scard2##s#, "
                                 "#scard3##d#, #scard4##c# ]"
                              << "bob wins $ 12.50 USD from main pot with a 4 card badugi [ Ah, 2s, 3d, 4c ]\n";
    QTest::newRow("side pot, two cards") << QVector<quint32>{300,        1,          0,   Card("Th"), Card("5h"),
                                                             Card("Jc"), Card("9c"), 255, 255}
                                         << "1 bob wins $3 from side pot with 2 cards: 9-5 [ #scardT##h#, #scard5##h#, "
                                            "#scardJ##c#, #scard9##c# ]"
                                         << "bob wins $ 3 USD from side pot with a 2 card badugi [ Th, 5h, Jc, 9c ]\n";
    QTest::newRow("cards unknown") << QVector<quint32>{300, 0, 0, 255, 255, 255, 255, 255, 255}
                                   << "1 bob wins $3 from the main pot"
                                   << "bob wins $ 3 USD from main pot\n";
}

void TestGameBadugi::winsLines()
{
    QFETCH(QVector<quint32>, values);
    QFETCH(QString, chat);
    QFETCH(QString, history);
    Badugi()->CreateDealerChatMessage(CMT_WINS, Me, values.data());
    QCOMPARE(ChatTexts(), QStringList{chat});
    QCOMPARE(m_pTable->Model()->GetHandHistoryText(), history);
}

QStringList TestGameBadugi::PlayDrawHand(GlobalDefines::GameType type)
{
    const bool badugi = type == GlobalDefines::GT_BADUGI;
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(Me);
    if (!m_pTable->CreateEngine(type))
        return {};
    QStringList messages;
    const auto step = [&](const QByteArray& packet) {
        if (!m_pTable->Feed(packet))
            messages << QStringLiteral("refused");
    };
    const auto seen = [&]() {
        messages << m->GetDealerMessage() + (m->IsPlayerCardSelectionEnabled(Me) ? QLatin1String(" +") : QString());
    };
    const QString hidden = badugi ? QStringLiteral("#254 #254 #254 #254") : QStringLiteral("#254 #254 #254 #254 #254");
    step(Deal(DT_DOWN_CARDS, 4, 0, {{0, hidden}, {Me, badugi ? "Kh 7s 7d 2c" : "Kh 7s 7d 2c 3s"}, {4, hidden}}));
    seen();
    step(Move(0, Me, MT_CALL, {100}));
    step(Move(Me, 4, MT_CHECK));
    step(Move(4, 0, MT_FOLD));
    step(State(GS_DRAW_1, 0));
    seen();
    step(Move(0, Me, MT_CHANGE_CARDS, {2}));
    step(Draw(0, Me, "#254 #254"));
    SelectMyCards({0, 2});
    step(Move(Me, 0, MT_CHANGE_CARDS, {2}));
    seen();
    step(Draw(Me, 0, "3h 4d"));
    step(State(GS_ROUND_2, 0));
    seen();
    step(Move(0, Me, MT_CHECK));
    step(Move(Me, 0, MT_CHECK));
    step(State(GS_DRAW_2, 0));
    seen();
    step(Move(0, Me, MT_CHANGE_CARDS, {1}));
    step(Draw(0, Me, "#254"));
    step(Move(Me, 0, MT_CHANGE_CARDS, {0}));
    seen();
    step(State(GS_ROUND_3, 0));
    seen();
    step(Move(0, Me, MT_CHECK));
    step(Move(Me, 0, MT_CHECK));
    step(State(GS_DRAW_3, 0));
    seen();
    step(Move(0, Me, MT_CHANGE_CARDS, {0}));
    step(Move(Me, 0, MT_CHANGE_CARDS, {0}));
    seen();
    step(State(GS_ROUND_4, 0));
    seen();
    step(Move(0, Me, MT_CHECK));
    step(Move(Me, 255, MT_CHECK));
    step(State(GS_SHOWDOWN, 255));
    seen();
    if (badugi) {
        step(Move(0, Me, MT_SHOW, {Card("Ah"), Card("5s"), Card("9d"), Card("Kc")}));
        step(Move(Me, 255, MT_SHOW, {Card("3h"), Card("7s"), Card("4d"), Card("2c")}));
    } else {
        step(Move(0, Me, MT_SHOW, {Card("Ah"), Card("5s"), Card("9d"), Card("Kc"), Card("Qc")}));
        step(Move(Me, 255, MT_SHOW, {Card("3h"), Card("7s"), Card("4d"), Card("2c"), Card("3s")}));
    }
    QVector<quint32> wins{200, 0, 0, Card("3h"), Card("7s"), Card("4d"), Card("2c"), badugi ? 255u : Card("3s"), 255};
    m_pTable->Engine()->CreateDealerChatMessage(CMT_WINS, Me, wins.data());
    return messages;
}

// A badugi hand to the showdown: the draws as the dealer counts them, my hand
// text and marks, and the history lines the hand writes.
void TestGameBadugi::badugiHand()
{
    const QStringList messages = PlayDrawHand(GlobalDefines::GT_BADUGI);
    QCOMPARE(messages,
             QStringList({"3 draws remaining +", "3 draws remaining +", "2 draws remaining +", "2 draws remaining +",
                          "2 draws remaining +", "1 draw remaining +", "1 draw remaining +", "1 draw remaining +",
                          "No draws remaining", "No draws remaining", ""}));
    CGameModel* m = m_pTable->Model();
    QCOMPARE(m->GetPlayerExchangeCardCount(Me, 0), quint8(2));
    QCOMPARE(m->GetPlayerExchangeCardCount(Me, 1), quint8(0));
    QCOMPARE(m->GetPlayerExchangeCardCount(0, 1), quint8(1));
    QCOMPARE(m->GetPlayerExchangeCardCount(4, 0), quint8(255));
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("Badugi: 7-4-3-2"));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"
                                                     "Dealt to [ Kh, 7s, 7d, 2c ]\n") +
                                          kBettingLines +
                                          QStringLiteral("alice shows [ Ah, 5s, 9d, Kc ] a 4 card badugi\n"
                                                         "bob shows [ 3h, 7s, 4d, 2c ] a 4 card badugi\n"
                                                         "bob wins $ 2 USD from main pot with a 4 card badugi "
                                                         "[ 3h, 7s, 4d, 2c ]\n"));
}

void TestGameBadugi::fiveCardDeal()
{
    for (GlobalDefines::GameType type : {GlobalDefines::GT_2TO7, GlobalDefines::GT_5CARD}) {
        CGameModel* m = m_pTable->Model();
        QVERIFY(m_pTable->CreateEngine(type));
        QCOMPARE(m->GetMaxPlayerCards(), quint8(5));
        QCOMPARE(m->GetCardDisplayType(), CDT_FIVE_CARDS);
        m->SetMyPlayer(Me);
        m->ResetHandHistoryText();
        m_pTable->Recorder().Clear();
        // Seat 0 holds four cards only: four flights and 255 in its fifth place.
        QVERIFY(m_pTable->Feed(
            Deal(DT_DOWN_CARDS, 0, 0, {{0, "Ah 2s 3d 4c"}, {Me, "Kh 7s 7d 2c 3s"}, {4, "8h 8s 8d 8c 9h"}})));
        QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MoveCardsToPlayer")), 14);
        QCOMPARE(m->GetPlayerCard(0, 4), quint8(255));
        QCOMPARE(m->GetPlayerCard(Me, 4), Card("3s"));
        QCOMPARE(m->GetDealerMessage(), QStringLiteral("3 draws remaining"));
        QVERIFY(m->GetMyHandStrengthMessage().isEmpty());
        QCOMPARE(m->GetHandHistoryText(),
                 QStringLiteral("** Dealing down cards **\nDealt to [ Kh, 7s, 7d, 2c, 3s ]\n"));
        QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing down cards. Dealt to #scardK##h#, #scard7##s#, "
                                                         "#scard7##d#, #scard2##c#, #scard3##s#")});

        // My fifth card unknown: the plain line.
        m->ResetHandHistoryText();
        m_pTable->Recorder().Clear();
        QVERIFY(m_pTable->Feed(Deal(DT_DOWN_CARDS, 0, 0, {{Me, "Kh 7s 7d 2c"}})));
        QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"));
        QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing down cards.")});
    }
}

void TestGameBadugi::fiveCardLines_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("2-7") << int(GlobalDefines::GT_2TO7);
    QTest::newRow("five card draw") << int(GlobalDefines::GT_5CARD);
}

void TestGameBadugi::fiveCardLines()
{
    QFETCH(int, type);
    QVERIFY(m_pTable->CreateEngine(GlobalDefines::GameType(type)));
    CGameInterface* engine = m_pTable->Engine();
    m_pTable->Recorder().Clear();
    quint32 shown[10] = {Card("7h"), Card("5s"), Card("4d"), Card("3c"), Card("2h"), 255, 255, 255, 255, 255};
    engine->CreateDealerMessageForMove(MT_SHOW, Me, shown);
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 bob shows #scard7##h#, #scard5##s#, #scard4##d#, #scard3##c#, "
                                                     "#scard2##h# ()")});
    QCOMPARE(m_pTable->Model()->GetHandHistoryText(), QStringLiteral("bob shows [ 7h, 5s, 4d, 3c, 2h ] \n"));
    // Five card draw's wins line is the engine's; deuce-to-seven names its
    // lowball winner itself.
    quint32 wins[9] = {200, 0, 0, Card("7h"), Card("5s"), Card("4d"), Card("3c"), Card("2h"), 255};
    const bool lowball = type == GlobalDefines::GT_2TO7;
    QCOMPARE(engine->CreateCustomDealerChatMessage(CMT_WINS, Me, wins), lowball);
    if (lowball)
        QVERIFY(m_pTable->Model()->GetHandHistoryText().contains(
            QStringLiteral("from main pot with 7, 5, 4, 3, 2 [ 7h, 5s, 4d, 3c, 2h ]\n")));
    QVERIFY(!engine->CreateCustomDealerChatMessage(CMT_DEALING_FLOP, Me, wins));
    QVERIFY(!engine->CreateCustomDealerMessageForMove(MT_CALL, Me, wins));
    QVERIFY(engine->CreateCustomDealerMessageForMove(MoveType(13), Me, wins));
}

void TestGameBadugi::fiveCardHands_data()
{
    fiveCardLines_data();
}

// A deuce-to-seven and a five card draw hand to the showdown.
void TestGameBadugi::fiveCardHands()
{
    QFETCH(int, type);
    const QStringList messages = PlayDrawHand(GlobalDefines::GameType(type));
    QCOMPARE(messages,
             QStringList({"3 draws remaining +", "3 draws remaining +", "2 draws remaining +", "2 draws remaining +",
                          "2 draws remaining +", "1 draw remaining +", "1 draw remaining +", "1 draw remaining +",
                          "No draws remaining", "No draws remaining", ""}));
    CGameModel* m = m_pTable->Model();
    QVERIFY(m->GetMyHandStrengthMessage().isEmpty());
    QCOMPARE(m->GetPlayerCard(Me, 0), Card("3h"));
    QCOMPARE(m->GetPlayerCard(Me, 2), Card("4d"));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"
                                                     "Dealt to [ Kh, 7s, 7d, 2c, 3s ]\n") +
                                          kBettingLines +
                                          QStringLiteral("alice shows [ Ah, 5s, 9d, Kc, Qc ] \n"
                                                         "bob shows [ 3h, 7s, 4d, 2c, 3s ] \n"
                                                         "bob wins $ 2 USD from main pot with a pair of threes "
                                                         "[ 7s, 4d, 3h, 3s, 2c ]\n"));
}

QTEST_MAIN(TestGameBadugi)
#include "tst_gamebadugi.moc"
