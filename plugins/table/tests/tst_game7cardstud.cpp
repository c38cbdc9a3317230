#include "CGame7CardStud.h"
#include "CGameModel.h"
#include "CTableFixture.h"
#include "CVariantGameTest.h"
#include "CardNotation.h"
#include "DealTestPackets.h"

#include <QTest>

using namespace GameDefines;
using namespace DealTestPackets;
using CardNotation::Card;

// The seven card stud game class on the engine: the streets as deal
// packets, the community card, the best five of seven, the bring-in
// pre-actions and the dealer's street lines.
class TestGame7CardStud : public CVariantGameTest
{
    Q_OBJECT

public:
    TestGame7CardStud() : CVariantGameTest(GlobalDefines::GT_SEVEN_CARD, {{0, "alice"}, {3, "dave"}, {4, "erin"}}) {}

private slots:
    void thirdStreetGoesRoundThreeTimes();
    void streetsTakeEachSeatsFirstByte();
    void communityCardGoesToItsTableSlotOnly();
    void setStudCardsWithoutFlights();
    void refusedDeals_data();
    void refusedDeals();
    void dealPacketPrefixesChangeNothing();
    void ownBestHand_data();
    void ownBestHand();
    void bringInPreActions_data();
    void bringInPreActions();
    void showLineWithCommunityCard();
    void seventhStreetLineOfAnObserver();
    void otherChatTypes();
    void scriptedHandHistory_data();
    void scriptedHandHistory();

private:
    CGame7CardStud* Stud() const { return Engine<CGame7CardStud>(); }
};

// First seat 3 at six seats: slot 0 to seats 3, 4, 0 (the empty seats 5, 1
// and 2 get no flight), then slot 1, then slot 2 in the same order.
void TestGame7CardStud::thirdStreetGoesRoundThreeTimes()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 3, 4,
                                {{0, "Ah Ad 7c"}, {3, "#254 #254 9c"}, {4, "#254 #254 Kd"}}, 31)));
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToPlayer")),
             (QStringList{Flight(3, "", "#254"), Flight(4, "", "#254"), Flight(0, "", "Ah"),
                          Flight(3, "#254", "#254 #254"), Flight(4, "#254", "#254 #254"), Flight(0, "Ah", "Ah Ad"),
                          Flight(3, "#254 #254", "#254 #254 9c"), Flight(4, "#254 #254", "#254 #254 Kd"),
                          Flight(0, "Ah Ad", "Ah Ad 7c")}));
    QCOMPARE(m_pTable->Recorder().Lines(CTableRecorder::Speech), QStringList{QStringLiteral("speech sound_dealdown")});
    QCOMPARE(m->GetPlayerCard(4, 2), Card("Kd"));
    QCOMPARE(m->GetPlayerCard(4, 3), quint8(255));
    QCOMPARE(m->GetGameState(), GS_ROUND_1);
    QCOMPARE(m->GetMoveID(), quint32(31));
    QCOMPARE(m->GetCurrentPlayer(), quint8(4));
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of aces"));
    // Every dealt seat with its cards; a face-down card is never shown.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"
                                                     "Dealt to alice [ Ah, Ad, 7c ]\n"
                                                     "Dealt to dave [ 9c ]\n"
                                                     "Dealt to erin [ Kd ]\n"));
    QCOMPARE(ChatTexts(),
             QStringList{QStringLiteral("2 Dealing down cards.\nDealt to alice [ #scardA##h#, #scardA##d#, #scard7##c# ]"
                                        "\nDealt to dave [ #scard9##c# ]\nDealt to erin [ #scardK##d# ]")});
}

// Fourth to seventh street: the new card is the first byte of the seat's
// block, whatever stands at the byte of its slot.
void TestGame7CardStud::streetsTakeEachSeatsFirstByte()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 0, 4,
                                {{0, "Ah Ad 7c"}, {3, "#254 #254 9c"}, {4, "#254 #254 Kd"}}, 31)));
    struct SStreet
    {
        DealType type;
        GameState state;
        const char* history;
    };
    const SStreet streets[4] = {
        {DT_FLOP, GS_ROUND_2, "** Dealing 4th Street **\nDealt to alice [ Qs ]\nDealt to dave [ 9d ]\nDealt to erin [ 2h ]\n"},
        {DT_TURN, GS_ROUND_3, "** Dealing 5th Street **\nDealt to alice [ Qd ]\nDealt to dave [ 9h ]\nDealt to erin [ 3h ]\n"},
        {DT_RIVER, GS_ROUND_4, "** Dealing 6th Street **\nDealt to alice [ Qc ]\nDealt to dave [ 9s ]\nDealt to erin [ 4h ]\n"},
        {DT_SEVENTH_STREET, GS_ROUND_5, "** Dealing River **\nDealt to alice [ 2c ]\n"},
    };
    const QStringList mine = {"Qs", "Qd", "Qc", "2c"};
    const QStringList daves = {"9d", "9h", "9s", "#254"};
    const QStringList erins = {"2h", "3h", "4h", "#254"};
    QString before = QStringLiteral("Ah Ad 7c");
    for (int i = 0; i < 4; ++i) {
        m_pTable->Recorder().Clear();
        m->ResetHandHistoryText();
        // The byte at the slot's own place is a decoy.
        const QString decoy = QStringLiteral(" 5s 5s 5s 5s 5s 5s");
        QVERIFY(m_pTable->Feed(Deal(*m_pTable, quint16(streets[i].type), 3, 3,
                                    {{0, mine[i] + decoy}, {3, daves[i] + decoy}, {4, erins[i] + decoy}}, 40 + i)));
        const QStringList flights = Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToPlayer"));
        QCOMPARE(flights.size(), 3);
        QCOMPARE(flights.last(), Flight(0, before, before + QLatin1Char(' ') + mine[i]));
        before += QLatin1Char(' ') + mine[i];
        QCOMPARE(m->GetPlayerCard(0, quint8(3 + i)), Card(mine[i]));
        QCOMPARE(m->GetPlayerCard(3, quint8(3 + i)), CardOf(daves[i]));
        QCOMPARE(m->GetGameState(), streets[i].state);
        QCOMPARE(m->GetMoveID(), quint32(40 + i));
        QCOMPARE(m->GetHandHistoryText(), QString::fromLatin1(streets[i].history));
        QCOMPARE(m_pTable->Recorder().Lines(CTableRecorder::Speech),
                 i == 3 ? QStringList{QStringLiteral("speech sound_dealriver")} : QStringList());
    }
    QCOMPARE(m->GetTableCard(2), quint8(255));
    // Seven cards: aces full of queens, all five marked.
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a full house, queens full of aces"));
    QVERIFY(m->UsePlayerWinningCardDisplay(0));
    QVERIFY(m->IsPlayerCardWinning(0, 0) && m->IsPlayerCardWinning(0, 1) && !m->IsPlayerCardWinning(0, 2));
    QVERIFY(m->IsPlayerCardWinning(0, 3) && m->IsPlayerCardWinning(0, 5) && !m->IsPlayerCardWinning(0, 6));
}

void TestGame7CardStud::communityCardGoesToItsTableSlotOnly()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    SetPlayerCards(0, "Ah Ad 7c Qs Qd Qc");
    const quint8 leftover[5] = {Card("2s"), Card("3s"), 255, Card("4s"), 254};
    for (quint8 i = 0; i < 5; ++i)
        m->SetTableCard(i, leftover[i]);

    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_COMMUNITY_CARD, 0, 3, {{0, "9h 5s 5s"}, {3, "8h"}}, 50)));
    QCOMPARE(m->GetTableCard(2), Card("9h"));
    QCOMPARE(m->GetTableCard(0), leftover[0]);
    QCOMPARE(m->GetTableCard(1), leftover[1]);
    QCOMPARE(m->GetTableCard(3), leftover[3]);
    QCOMPARE(m->GetTableCard(4), leftover[4]);
    QCOMPARE(m->GetPlayerCard(0, 6), quint8(255));
    QCOMPARE(m->GetPlayerCard(3, 0), quint8(255));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MoveCardsToPlayer")), 0);
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToTable")),
             QStringList{Flight(255, "2s 3s -- 4s #254", "2s 3s 9h 4s #254")});
    QCOMPARE(m->GetGameState(), GS_ROUND_5);
    QCOMPARE(m->GetMoveID(), quint32(50));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing River to Community ** [ 9h ]\n"));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("3 Dealing the river to the community: #scard9##h#")});
    // The community card is my seventh: with six of mine it makes seven.
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a full house, queens full of aces"));
    QVERIFY(m->UsePlayerWinningCardDisplay(0));
    QVERIFY(!m->IsTableCardWinning(2));
}

void TestGame7CardStud::setStudCardsWithoutFlights()
{
    CGameModel* m = m_pTable->Model();
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_SET_STUD_CARDS, 0, 3,
                                {{0, "Ah Ad 7c Qs Qd Qc 2c"}, {3, "#254 #254 9c 9d 9h 9s #254"}, {9, "Kh Kh"}}, 60)));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MoveCardsToPlayer")), 0);
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("UpdatePlayerCards")), 6);
    QCOMPARE(m->GetPlayerCard(0, 6), Card("2c"));
    QCOMPARE(m->GetPlayerCard(3, 5), Card("9s"));
    QCOMPARE(m->GetGameState(), GS_POSTING);
    QVERIFY(m->GetHandHistoryText().isEmpty());
    QCOMPARE(m->GetMoveID(), quint32(60));
    QCOMPARE(m->GetCurrentPlayer(), quint8(3));
}

void TestGame7CardStud::refusedDeals_data()
{
    QTest::addColumn<int>("type");
    for (int type : {DT_SET_HOLE_CARDS, DT_DRAW_CARDS, DT_REVEAL_SELECTED})
        QTest::addRow("deal type %d", type) << type;
}

void TestGame7CardStud::refusedDeals()
{
    QFETCH(int, type);
    CGameModel* m = m_pTable->Model();
    const QString before = DescribeModel(*m);
    QVERIFY(!Stud()->ProcessCustomDealCards(Deal(*m_pTable, quint16(type), 0, 3, {{0, "Ah Kd Qc"}}, 999)));
    QCOMPARE(DescribeModel(*m), before);
    QVERIFY(m_pTable->Recorder().Lines().isEmpty());
    QByteArray other = Deal(*m_pTable, DT_FLOP, 0, 3, {{0, "Ah"}});
    other.replace(8, 4, "DCDX");
    QVERIFY(!Stud()->ProcessCustomDealCards(other));
    QCOMPARE(DescribeModel(*m), before);
}

void TestGame7CardStud::dealPacketPrefixesChangeNothing()
{
    m_pTable->Model()->SetMyPlayer(0);
    for (quint16 type : {quint16(DT_DOWN_CARDS), quint16(DT_FLOP), quint16(DT_SEVENTH_STREET),
                         quint16(DT_COMMUNITY_CARD), quint16(DT_SET_STUD_CARDS)}) {
        const QByteArray packet = Deal(*m_pTable, type, 1, 3, {{0, "Ah Kd 7c 2s"}, {3, "8h 8s 3d 4d"}});
        QCOMPARE(m_pTable->CheckPrefixes(packet), QString());
        QVERIFY(m_pTable->Handle(packet + QByteArray(5, '\x07')));
    }
}

void TestGame7CardStud::ownBestHand_data()
{
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("community");
    QTest::addColumn<bool>("inHand");
    QTest::addColumn<QString>("message");
    // Winning marks: my slots 0 to 6, then table card 2.
    QTest::addColumn<QString>("marks");

    QTest::newRow("nothing") << ""
                             << "--" << true << ""
                             << "------- -";
    QTest::newRow("two cards") << "Ah Ad"
                               << "--" << true << ""
                               << "------- -";
    QTest::newRow("three cards: the pair") << "7h Ah Ad"
                                           << "--" << true << "a pair of aces"
                                           << "------- -";
    QTest::newRow("four cards: two pairs") << "7h Ah Ad 7d"
                                           << "--" << true << "two pairs, aces and sevens"
                                           << "------- -";
    QTest::newRow("five cards: rated, not marked") << "7h Ah Ad 7d 7c"
                                                   << "--" << true << "a full house, sevens full of aces"
                                                   << "------- -";
    QTest::newRow("seven cards marked") << "2c 9h Kd 9d 4s 9s Kh"
                                        << "--" << true << "a full house, nines full of kings"
                                        << "-XXX-XX -";
    QTest::newRow("community card plays as the seventh") << "Ah 2c 5h 9h Kh Qd"
                                                         << "Th" << true << "a flush, ace high"
                                                         << "X-XXX-- X";
    QTest::newRow("community card does not play") << "Ah Ad As Kc Kd 2h"
                                                  << "3c" << true << "a full house, aces full of kings"
                                                  << "XXXXX-- -";
    // Of two equal straights, the first found in the pair order: leaving
    // out slots 0 and 1 comes first, so the nine of slot 6 plays.
    QTest::newRow("tie keeps the earlier hand") << "9h 2c 5s 6d 7c 8h 9d"
                                                << "--" << true << "a straight, nine high"
                                                << "--XXXXX -";
    QTest::newRow("folded") << "7h Ah Ad 7d 7c"
                            << "--" << false << ""
                            << "------- -";
    QTest::newRow("face-down cards are never rated") << "#254 #254 Ah Ad 7c"
                                                     << "--" << true << "a pair of aces"
                                                     << "------- -";
}

void TestGame7CardStud::ownBestHand()
{
    QFETCH(QString, mine);
    QFETCH(QString, community);
    QFETCH(bool, inHand);
    QFETCH(QString, message);
    QFETCH(QString, marks);

    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    m->SetPlayerState(0, inHand ? PS_OCCUPIED | PS_IN_HAND : PS_OCCUPIED);
    SetPlayerCards(0, mine);
    m->SetTableCard(2, Card(community));
    m->SetTableCardIsWinning(2, true); // left from before
    Stud()->PlayerCardsChanged(0);

    QCOMPARE(m->GetMyHandStrengthMessage(), message);
    QString found = QStringLiteral("------- -");
    for (int slot = 0; slot < 7; ++slot)
        found[slot] = m->IsPlayerCardWinning(0, quint8(slot)) ? QLatin1Char('X') : QLatin1Char('-');
    found[8] = m->IsTableCardWinning(2) ? QLatin1Char('X') : QLatin1Char('-');
    QCOMPARE(found, marks);
    QCOMPARE(m->UsePlayerWinningCardDisplay(0), marks.contains(QLatin1Char('X')));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MyHandStrengthMessageChanged")), 1);
}

void TestGame7CardStud::bringInPreActions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("bets");
    QTest::addColumn<quint32>("money");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("buttons");

    // Bring-in 10, stakes 20/40.
    QTest::newRow("bring-in, money to spare") << int(GS_ROUND_1) << "10" << quint32(11) << true
                                              << "201:0 0:0 204:10 207:0 218:20 219:0";
    QTest::newRow("bring-in, money just the bring-in") << int(GS_ROUND_1) << "10" << quint32(10) << true
                                                       << "201:0 0:0 204:10 0:0 0:0 0:0";
    QTest::newRow("no bet yet") << int(GS_ROUND_1) << "" << quint32(500) << true << "0:0 0:0 0:0 0:0 0:0 0:0";
    QTest::newRow("completed") << int(GS_ROUND_1) << "10 20" << quint32(500) << false
                               << "0:0 0:0 0:0 0:0 0:0 0:0";
    QTest::newRow("one bet, not the bring-in") << int(GS_ROUND_1) << "20" << quint32(500) << false
                                               << "0:0 0:0 0:0 0:0 0:0 0:0";
    QTest::newRow("fourth street") << int(GS_ROUND_2) << "10" << quint32(500) << false
                                   << "0:0 0:0 0:0 0:0 0:0 0:0";
}

void TestGame7CardStud::bringInPreActions()
{
    QFETCH(int, state);
    QFETCH(QString, bets);
    QFETCH(quint32, money);
    QFETCH(bool, handled);
    QFETCH(QString, buttons);

    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    m->SetPlayerMoney(0, money);
    m->SetBringIn(10);
    m->SetStakesLow(20);
    m->SetStakesHigh(40);
    m->SetGameState(GameState(state));
    m->SetCurrentBetsCount(0);
    for (const QString& bet : bets.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        m->AddCurrentBet(bet.toUInt());

    ActionButtonsStruct set;
    QCOMPARE(Stud()->SetCustomPreActionButtons(set), handled);
    const QString found = QStringLiteral("%1:%2 %3:%4 %5:%6 %7:%8 %9:%10 %11:%12")
                              .arg(int(set.type1)).arg(set.value1).arg(int(set.type2)).arg(set.value2)
                              .arg(int(set.type3)).arg(set.value3).arg(int(set.type4)).arg(set.value4)
                              .arg(int(set.type5)).arg(set.value5).arg(int(set.type6)).arg(set.value6);
    QCOMPARE(found, buttons);
}

void TestGame7CardStud::showLineWithCommunityCard()
{
    CGameModel* m = m_pTable->Model();
    m->SetTableCard(2, Card("Th"));
    // Six cards of the seat (one still face down) and no seventh of its own.
    quint32 values[7] = {Card("Ah"), Card("2c"), Card("5h"), Card("9h"), Card("Kh"), 254, 255};
    Stud()->CreateDealerMessageForMove(MT_SHOW, 3, values);
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("dave shows [ Ah, 2c, 5h, 9h, Kh, Th ] a flush, ace high\n"));
    QCOMPARE(ChatTexts(),
             QStringList{QStringLiteral("2 dave shows #scardA##h#, #scard2##c#, #scard5##h#, #scard9##h#, "
                                        "#scardK##h#, #scardT##h# (a flush, ace high)")});
    m_pTable->Recorder().Clear();
    QVERIFY(!Stud()->CreateCustomDealerMessageForMove(MT_BRINGIN, 3, values));
    QVERIFY(Stud()->CreateCustomDealerMessageForMove(MoveType(19), 3, values));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("3 ")});
}

void TestGame7CardStud::seventhStreetLineOfAnObserver()
{
    CGameModel* m = m_pTable->Model();
    m->SetPlayerCard(3, 6, Card("2c"));
    quint32 values[5] = {};
    Stud()->CreateDealerChatMessage(CMT_DEALING_7TH_STREET, 255, values);
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing River **\n"));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing the river.")});
}

void TestGame7CardStud::otherChatTypes()
{
    quint32 values[5] = {4711};
    // The engine's own lines: no hook answer.
    for (ChatMessageType type : {CMT_WINS, CMT_DEALING_FLOP, CMT_GAME_STARTS, CMT_WINNING_CHANCE, CMT_JACKPOT_HIT})
        QVERIFY(!Stud()->CreateCustomDealerChatMessage(type, 0, values));
    // Beyond the known types: an empty detail line.
    QVERIFY(Stud()->CreateCustomDealerChatMessage(ChatMessageType(44), 0, values));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("3 ")});
    QVERIFY(m_pTable->Model()->GetHandHistoryText().isEmpty());
    QVERIFY(!Stud()->PlayCustomWinningDealerSpeech(0, nullptr, true));
}

void TestGame7CardStud::scriptedHandHistory_data()
{
    QTest::addColumn<int>("gameType");
    QTest::newRow("high") << int(GlobalDefines::GT_SEVEN_CARD);
    QTest::newRow("high-low, the same texts") << int(GlobalDefines::GT_SEVEN_CARD_HILO);
}

// A whole hand through the engine's packets, as the hand history reads it.
void TestGame7CardStud::scriptedHandHistory()
{
    QFETCH(int, gameType);
    QVERIFY(m_pTable->CreateEngine(GlobalDefines::GameType(gameType)));
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 0, 3,
                                {{0, "Kh Ks 7c"}, {3, "#254 #254 2d"}, {4, "#254 #254 Jc"}}, 10)));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 3, 4, MT_BRINGIN, {50})));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 4, 0, MT_FOLD)));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 0, 3, MT_CALL, {50})));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_FLOP, 0, 0, {{0, "Kd"}, {3, "3d"}}, 20)));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_TURN, 0, 0, {{0, "7h"}, {3, "4d"}}, 21)));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_RIVER, 0, 0, {{0, "Ac"}, {3, "9s"}}, 22)));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_COMMUNITY_CARD, 0, 0, {{0, "5d"}}, 23)));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 3, 0, MT_SHOW, Shown("Ad 6d 2d 3d 4d 9s --"))));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 0, 255, MT_SHOW, Shown("Kh Ks 7c Kd 7h Ac --"))));
    quint32 wins[9] = {200, 0, 0, Card("3d"), Card("2d"), Card("4d"), Card("5d"), Card("6d"), 255};
    Stud()->CreateDealerChatMessage(CMT_WINS, 3, wins);

    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"
                                                     "Dealt to alice [ Kh, Ks, 7c ]\n"
                                                     "Dealt to dave [ 2d ]\n"
                                                     "Dealt to erin [ Jc ]\n"
                                                     "dave: posts bring-in [$ 0.50 USD]\n"
                                                     "erin folds\n"
                                                     "alice calls [$ 0.50 USD]\n"
                                                     "** Dealing 4th Street **\n"
                                                     "Dealt to alice [ Kd ]\n"
                                                     "Dealt to dave [ 3d ]\n"
                                                     "** Dealing 5th Street **\n"
                                                     "Dealt to alice [ 7h ]\n"
                                                     "Dealt to dave [ 4d ]\n"
                                                     "** Dealing 6th Street **\n"
                                                     "Dealt to alice [ Ac ]\n"
                                                     "Dealt to dave [ 9s ]\n"
                                                     "** Dealing River to Community ** [ 5d ]\n"
                                                     "dave shows [ Ad, 6d, 2d, 3d, 4d, 9s, 5d ] a straight flush, six high\n"
                                                     "alice shows [ Kh, Ks, 7c, Kd, 7h, Ac, 5d ] a full house, kings full of sevens\n"
                                                     "dave wins $ 2 USD from main pot with a straight flush, six high "
                                                     "[ 6d, 5d, 4d, 3d, 2d ]\n"));
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a full house, kings full of sevens"));
    QVERIFY(!m->IsTableCardWinning(2));
}

QTEST_MAIN(TestGame7CardStud)
#include "tst_game7cardstud.moc"
