/*
 * Tests the seven card choice rules by feeding deal and move packets to the engine or calling the
 * game class directly, then reading model, recorder, chat and hand history. A hand runs from four
 * down cards through the choice of two cards and their reveal to three more streets, and the last
 * test plays it in one go. Selection, marks, display type and game state all live in the model, so
 * most tests set just the part they need and start in the middle of a hand. Card value 254 is a
 * face-down card and 255 an empty slot.
 */
#include "CGame7CardChoice.h"
#include "CGameModel.h"
#include "CTableFixture.h"
#include "CVariantGameTest.h"
#include "CardNotation.h"
#include "DealTestPackets.h"

#include <QTest>

using namespace GameDefines;
using namespace DealTestPackets;
using CardNotation::Card;

// The seven card choice game class on the engine: four down cards, the
// selection of two of different ranks with its marks, the reveal, the
// streets and lines that differ from stud.
class TestGame7CardChoice : public CVariantGameTest
{
    Q_OBJECT

public:
    // The three named players sit in seats 0, 3 and 4. Seat 0 is the one the tests use as "me",
    // while seats 1, 2 and 5 stay empty.
    TestGame7CardChoice() : CVariantGameTest(GlobalDefines::GT_SEVEN_CARD_CHOICE, {{0, "alice"}, {3, "dave"}, {4, "erin"}}) {}

private slots:
    void firstDealOfFourCards();
    void firstDealLineOfAnObserver();
    void selectionRule();
    void deselectingRemarksTheRemainingRank();
    void otherSeatsCardsCannotBeClicked();
    void neededSelectedCards();
    void revealOfTheSelectedCards();
    void laterStreets();
    void faceDownStreetCardsAreNotListed();
    void dealTypesOfNoCards_data();
    void dealTypesOfNoCards();
    void communityCardClearsTheOtherTableCards();
    void dealPacketPrefixesChangeNothing();
    void unfinishedHandNeedsFourCards();
    void preActions_data();
    void preActions();
    void selectionSetUpFromTableInformation();
    void voidGameMessageAndNoWinningSpeech();
    void scriptedHandHistory();

private:
    CGame7CardChoice* Choice() const { return Engine<CGame7CardChoice>(); }
    // My slots as "S" selected, "M" marked, "-" neither.
    QString MySelection() const;
};

QString TestGame7CardChoice::MySelection() const
{
    QString text;
    // Reads seat 0 only. Selected is asked before marked, so a slot that were both would show as
    // "S".
    for (quint8 slot = 0; slot < 4; ++slot)
        text += m_pTable->Model()->IsPlayerCardSelected(0, slot)
                    ? QLatin1Char('S')
                    : m_pTable->Model()->IsPlayerCardMarked(0, slot) ? QLatin1Char('M') : QLatin1Char('-');
    return text;
}

void TestGame7CardChoice::firstDealOfFourCards()
{
    CGameModel* m = m_pTable->Model();
    // My seat has to be known before the deal: the selection switch, the strength message and the
    // "Dealt to" line all depend on it.
    m->SetMyPlayer(0);
    m->SetPlayerCardSelectionEnabled(4, true); // left from before
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 3, 4,
                                {{0, "Ah As Kh 7c"}, {3, "#254 #254 #254 #254"}, {4, "#254 #254 #254 #254"}}, 31)));
    const QStringList flights = Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToPlayer"));
    // Three seats with four cards each make 12 flights, one card at a time. Seats 3 and 4 are
    // served before seat 0 in a round, so seat 0 has index 2 in the first round and 2 + 3 * 3 = 11
    // in the last.
    QCOMPARE(flights.size(), 12);
    QCOMPARE(flights.at(2), Flight(0, "", "Ah"));
    // A flight holds the seat's cards before and after the move: the fourth card joins the three
    // already there.
    QCOMPARE(flights.at(11), Flight(0, "Ah As Kh", "Ah As Kh 7c"));
    QCOMPARE(m->GetCardDisplayType(), CDT_FOUR_CARDS);
    QVERIFY(m->IsPlayerCardSelectionEnabled(0));
    // Seat 4 was switched on by hand above. The deal has to take back such a leftover, as only my
    // own cards can be chosen.
    QVERIFY(!m->IsPlayerCardSelectionEnabled(4));
    // Only the seats whose switch changed are told.
    QCOMPARE(m_pTable->Recorder().SignalLines({QStringLiteral("UpdatePlayerCardSelectionMode"),
                                               QStringLiteral("CardDisplayTypeChanged")}),
             (QStringList{QStringLiteral("CardDisplayTypeChanged()"), QStringLiteral("UpdatePlayerCardSelectionMode(0)"),
                          QStringLiteral("UpdatePlayerCardSelectionMode(4)")}));
    QCOMPARE(m->GetGameState(), GS_ROUND_1);
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of aces"));
    // Only my own cards are listed.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\nDealt to alice [ Ah, As, Kh, 7c ]\n"));
    // The chat carries cards as placeholders such as #scardA##h#, where the hand history has the
    // plain "Ah".
    QCOMPARE(ChatTexts(),
             QStringList{QStringLiteral(
                 "2 Dealing down cards. Dealt to alice [ #scardA##h#, #scardA##s#, #scardK##h#, #scard7##c# ]")});
}

void TestGame7CardChoice::firstDealLineOfAnObserver()
{
    // No seat is set as mine, which makes this an observer's table. The deal then adds the bare
    // street line and switches no seat's selection on.
    CGameModel* m = m_pTable->Model();
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 0, 3, {{0, "#254 #254 #254 #254"}, {3, "#254 #254 #254 #254"}})));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing down cards.")});
    for (quint8 seat = 0; seat < 6; ++seat)
        QVERIFY(!m->IsPlayerCardSelectionEnabled(seat));
}

// Ace of hearts selected: the ace of spades is refused and marked; the king
// of hearts is allowed, then the rest is marked and only a selected card
// may still be clicked.
void TestGame7CardChoice::selectionRule()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    SetPlayerCards(0, "Ah As Kh 7c");
    m->SetPlayerCardSelectionEnabled(0, true);

    Choice()->PlayerCardClicked(0, 0);
    // Slot 0 is selected, and slot 1 is marked because it's an ace too. The king and the seven
    // have other ranks and stay free.
    QCOMPARE(MySelection(), QStringLiteral("SM--"));
    QVERIFY(!Choice()->AllowToClickCard(0, 1));
    // The click on the refused ace must leave selection and marks as they were; it also sends no
    // count, as the check at the end shows.
    Choice()->PlayerCardClicked(0, 1);
    QCOMPARE(MySelection(), QStringLiteral("SM--"));

    Choice()->PlayerCardClicked(0, 2);
    // Two cards are chosen now, so the seven is marked as well although its rank is free. The
    // selected slots 0 and 2 can still be clicked, which is how a choice is taken back.
    QCOMPARE(MySelection(), QStringLiteral("SMSM"));
    QCOMPARE(m->GetCurrentSelectedCardsCount(0), 2);
    QVERIFY(!Choice()->AllowToClickCard(0, 3));
    QVERIFY(!Choice()->AllowToClickCard(0, 1));
    QVERIFY(Choice()->AllowToClickCard(0, 0));
    QVERIFY(Choice()->AllowToClickCard(0, 2));

    QList<QVariantList> counts = m_pTable->Recorder().Arguments(QStringLiteral("SelectedCardCountChanged"));
    // Three clicks but only two notices, with counts 1 and 2: the refused click doesn't announce
    // anything.
    QCOMPARE(counts.size(), 2);
    QCOMPARE(counts.at(0).at(0).toInt(), 1);
    QCOMPARE(counts.at(1).at(0).toInt(), 2);
}

void TestGame7CardChoice::deselectingRemarksTheRemainingRank()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    SetPlayerCards(0, "Kh As Ah 7c");
    Choice()->PlayerCardClicked(0, 0);
    Choice()->PlayerCardClicked(0, 1);
    // Both marks have the full selection as a reason, and the ace of hearts also shares its rank
    // with the selected ace of spades.
    QCOMPARE(MySelection(), QStringLiteral("SSMM"));
    // Letting the king go: the ace stays selected, the other ace is marked.
    Choice()->PlayerCardClicked(0, 0);
    // With one card left the marks are worked out again: the seven becomes free, but slot 2 stays
    // marked because slot 1 still holds an ace.
    QCOMPARE(MySelection(), QStringLiteral("-SM-"));
    Choice()->PlayerCardClicked(0, 1);
    // With nothing selected no rank is blocked, so the last mark goes too.
    QCOMPARE(MySelection(), QStringLiteral("----"));
    QCOMPARE(m_pTable->Recorder().Arguments(QStringLiteral("SelectedCardCountChanged")).last().at(0).toInt(), 0);
}

void TestGame7CardChoice::otherSeatsCardsCannotBeClicked()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    m->SetPlayerCard(3, 0, Card("Ah"));
    // Selection is switched on for seat 3 on purpose, so that the refusal can only come from the
    // seat not being mine.
    m->SetPlayerCardSelectionEnabled(3, true);
    QVERIFY(!Choice()->AllowToClickCard(3, 0));
    Choice()->PlayerCardClicked(3, 0);
    QVERIFY(!m->IsPlayerCardSelected(3, 0));
    // Without a seat nothing is mine, and a slot beyond the seven is none.
    QVERIFY(!Choice()->AllowToClickCard(0, 9));
    // 255 means no seat. The slot asked about next is the first of seat 0, which was my seat until
    // now.
    m->SetMyPlayer(255);
    QVERIFY(!Choice()->AllowToClickCard(0, 0));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("SelectedCardCountChanged")), 0);
}

void TestGame7CardChoice::neededSelectedCards()
{
    CGameModel* m = m_pTable->Model();
    // Two cards are needed only while the choice is running; in the betting round the count is 0.
    m->SetGameState(GS_CARD_CHOICE);
    QCOMPARE(Choice()->GetNeededSelectedCardsCount(), quint8(2));
    m->SetGameState(GS_ROUND_1);
    QCOMPARE(Choice()->GetNeededSelectedCardsCount(), quint8(0));
}

// Seated but out of the hand, my four cards stay; every seat's selection is
// switched off and announced, mine included; the line lists the seats
// whose slots 2 and 3 hold cards.
void TestGame7CardChoice::revealOfTheSelectedCards()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    m->SetPlayerState(0, PS_OCCUPIED);
    SetPlayerCards(0, "Ah As Kh 7c");
    m->SetPlayerCardSelectionEnabled(0, true);
    m->SetCardDisplayType(CDT_FOUR_CARDS);
    // The packet has only face-down cards for seat 0. They must not replace the known cards in the
    // model, or my own hand would vanish from the table.
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_REVEAL_SELECTED, 0, 3,
                                {{0, "#254 #254 #254 #254"}, {3, "#254 #254 Qd Jd"}, {4, "#254 #254 9c"}}, 70)));
    QCOMPARE(m->GetPlayerCard(0, 0), Card("Ah"));
    QCOMPARE(m->GetPlayerCard(0, 3), Card("7c"));
    QCOMPARE(m->GetPlayerCard(3, 2), Card("Qd"));
    // Seat 4 gets three cards only, so slot 3 stays empty. That's why erin has no "reveals" line,
    // though her slot 2 holds the nine of clubs.
    QCOMPARE(m->GetPlayerCard(4, 3), quint8(255));
    QCOMPARE(m->GetCardDisplayType(), CDT_SEVEN_CARDS);
    // Six notices are one for each seat of the table, whether its switch was on or not. The first
    // deal differs: it tells only the seats that changed.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("UpdatePlayerCardSelectionMode")), 6);
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("UpdatePlayerCards")), 6);
    QVERIFY(!m->IsPlayerCardSelectionEnabled(0));
    // The reveal doesn't move the hand to a new betting round, unlike the streets in
    // laterStreets().
    QCOMPARE(m->GetGameState(), GS_POSTING);
    QCOMPARE(m->GetMoveID(), quint32(70));
    // Slots 2 and 3 are the ones named. For alice these are Kh and 7c, taken from the cards she
    // kept.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Revealing selected cards **\n"
                                                     "alice reveals [ Kh, 7c ]\n"
                                                     "dave reveals [ Qd, Jd ]\n"));
    QCOMPARE(ChatTexts(),
             QStringList{QStringLiteral("2 Revealing the selected cards.\nalice reveals [ #scardK##h#, #scard7##c# ]\n"
                                        "dave reveals [ #scardQ##d#, #scardJ##d# ]")});
}

void TestGame7CardChoice::laterStreets()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    SetPlayerCards(0, "Ah As Kh 7c");
    m->SetPlayerCard(3, 2, Card("Qd"));
    m->SetPlayerCard(3, 3, Card("Jd"));
    // A street brings one card for each seat. The second card in alice's list, 5s, appears neither
    // in the flight nor in the history, and Kd lands in slot 4 behind the first four.
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_TURN, 0, 3, {{0, "Kd 5s"}, {3, "Td"}}, 40)));
    QCOMPARE(m->GetGameState(), GS_ROUND_2);
    QCOMPARE(m->GetPlayerCard(0, 4), Card("Kd"));
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToPlayer")).first(),
             Flight(0, "Ah As Kh 7c", "Ah As Kh 7c Kd"));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_RIVER, 0, 3, {{0, "Ks"}, {3, "9d"}}, 41)));
    // DT_TURN is the fifth street and DT_RIVER the sixth. The state goes from GS_ROUND_2 to
    // GS_ROUND_4, so the round number can't be found by counting streets.
    QCOMPARE(m->GetGameState(), GS_ROUND_4);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_SEVENTH_STREET, 0, 3, {{0, "2c"}, {3, "#254"}}, 42)));
    QCOMPARE(m->GetGameState(), GS_ROUND_5);
    // On the river dave's card is face down, so only alice is listed there.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing 5th Street **\nDealt to alice [ Kd ]\nDealt to dave [ Td ]\n"
                                                     "** Dealing 6th Street **\nDealt to alice [ Ks ]\nDealt to dave [ 9d ]\n"
                                                     "** Dealing River **\nDealt to alice [ 2c ]\n"));
    // The seventh-street line goes on after a blank, not a new line.
    QCOMPARE(ChatTexts().last(), QStringLiteral("2 Dealing the river. Dealt to alice [ #scard2##c# ]"));
    // The best five of the seven cards are Kh, Kd and Ks with the two aces. The strength is worked
    // out over all the cards dealt so far.
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a full house, kings full of aces"));
}

// A seat dealt only a face-down card on a street has no line: "Dealt to dave
// [ ]" would name cards nobody sees.
void TestGame7CardChoice::faceDownStreetCardsAreNotListed()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    SetPlayerCards(0, "Ah As Kh 7c");
    m->SetPlayerCard(3, 2, Card("Qd"));
    m->SetPlayerCard(3, 3, Card("Jd"));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_TURN, 0, 3, {{0, "Kd 5s"}, {3, "#254"}}, 40)));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing 5th Street **\nDealt to alice [ Kd ]\n"));
    QVERIFY(!ChatTexts().last().contains(QLatin1String("dave")));
    // An empty card list would leave two blanks between the brackets, which is the text looked for
    // here.
    QVERIFY(!ChatTexts().last().contains(QLatin1String("[  ]")));
}

void TestGame7CardChoice::dealTypesOfNoCards_data()
{
    QTest::addColumn<int>("type");
    for (int type : {DT_FLOP, DT_SET_HOLE_CARDS, DT_DRAW_CARDS})
        QTest::addRow("deal type %d", type) << type;
}

// No cards change, but the move id, the seat to act and the pre-actions
// follow as after every deal.
void TestGame7CardChoice::dealTypesOfNoCards()
{
    QFETCH(int, type);
    CGameModel* m = m_pTable->Model();
    SetPlayerCards(0, "Ah As Kh 7c");
    // Seven cards are sent for a seat that already holds four. If one of these deal types used
    // them, slot 0, slot 4 or the first table card would show it.
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, quint16(type), 0, 3, {{0, "2c 2d 2h 2s 3c 3d 3h"}}, 90)));
    QCOMPARE(m->GetPlayerCard(0, 0), Card("Ah"));
    QCOMPARE(m->GetPlayerCard(0, 4), quint8(255));
    QCOMPARE(m->GetTableCard(0), quint8(255));
    QCOMPARE(m->GetMoveID(), quint32(90));
    QCOMPARE(m->GetCurrentPlayer(), quint8(3));
    // The state stays as it was before the packet, so no betting round begins and no street line
    // is written.
    QCOMPARE(m->GetGameState(), GS_POSTING);
    QVERIFY(m->GetHandHistoryText().isEmpty());
}

void TestGame7CardChoice::communityCardClearsTheOtherTableCards()
{
    CGameModel* m = m_pTable->Model();
    // All five table slots are filled beforehand, so that the four cleared ones can be told from
    // slots that were empty anyway.
    for (quint8 i = 0; i < 5; ++i)
        m->SetTableCard(i, Card("2s"));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_COMMUNITY_CARD, 0, 3, {{0, "9h"}}, 50)));
    // Seat 255 stands for the table. The two dashes before 9h are empty slots: the card is shown
    // in the middle, at index 2.
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToTable")),
             QStringList{Flight(255, "", "-- -- 9h")});
    for (quint8 i = 0; i < 5; ++i)
        QCOMPARE(m->GetTableCard(i), i == 2 ? Card("9h") : quint8(255));
    // The same state as after the seventh street: here one shared card takes the place of the last
    // card for each player.
    QCOMPARE(m->GetGameState(), GS_ROUND_5);
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing River to Community ** [ 9h ]\n"));
}

void TestGame7CardChoice::dealPacketPrefixesChangeNothing()
{
    m_pTable->Model()->SetMyPlayer(0);
    for (quint16 type : {quint16(DT_DOWN_CARDS), quint16(DT_TURN), quint16(DT_COMMUNITY_CARD),
                         quint16(DT_REVEAL_SELECTED), quint16(DT_DRAW_CARDS)}) {
        const QByteArray packet = Deal(*m_pTable, type, 1, 3, {{0, "Ah Kd 7c 2s"}, {3, "8h 8s 3d 4d"}});
        // Shortened copies of the packet are tried first, and an empty string means that none of
        // them changed anything. The whole packet follows afterwards, so the next deal type starts
        // from the table this one leaves.
        QCOMPARE(m_pTable->CheckPrefixes(packet), QString());
        // Extra bytes at the end don't make the packet fail.
        QVERIFY(m_pTable->Handle(packet + QByteArray(5, '\x07')));
    }
}

void TestGame7CardChoice::unfinishedHandNeedsFourCards()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    // Three cards already hold the pair of aces, so the missing message below is due to their
    // number and not to their value.
    SetPlayerCards(0, "Ah As Kh");
    Choice()->ShowBestHand(0);
    QVERIFY(m->GetMyHandStrengthMessage().isEmpty());
    SetPlayerCards(0, "Ah As Kh 7c");
    Choice()->ShowBestHand(0);
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of aces"));
}

void TestGame7CardChoice::preActions_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("bets");
    QTest::addColumn<quint32>("myBet");
    QTest::addColumn<char>("limit");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("buttons");

    // The last column lists six buttons as type:value, with 0:0 for an unused one. The bets column
    // holds the bets already made in the round, and an empty text means none.
    QTest::newRow("choosing: fold and show cards") << int(GS_CARD_CHOICE) << "" << quint32(0) << 'F' << true
                                                   << "201:0 0:0 0:0 0:0 217:0 0:0";
    // My bet of 10 already matches, so there's nothing to call. The raise goes to 10 + 20 = 30, of
    // which 10 are in, hence the value 20.
    QTest::newRow("first round, my bet stands: no fold") << int(GS_ROUND_1) << "10" << quint32(10) << 'F' << true
                                                         << "0:0 202:0 203:0 206:0 211:20 214:0";
    // With nothing bet yet the call costs 10 and the raise the full 30.
    QTest::newRow("first round, a bet to call") << int(GS_ROUND_1) << "10" << quint32(0) << 'F' << true
                                                << "0:0 0:0 204:10 207:0 211:30 214:0";
    // The call is the same as at fixed limit, but no button carries a fixed raise amount.
    QTest::newRow("first round, pot limit") << int(GS_ROUND_1) << "10" << quint32(0) << 'P' << true
                                            << "0:0 0:0 204:10 200:0 0:0 0:0";
    // With a second bet in the round, as in later rounds, the method returns false and fills in no
    // button.
    QTest::newRow("first round, two bets") << int(GS_ROUND_1) << "10 30" << quint32(0) << 'F' << false
                                           << "0:0 0:0 0:0 0:0 0:0 0:0";
    QTest::newRow("later round") << int(GS_ROUND_2) << "10" << quint32(0) << 'F' << false
                                 << "0:0 0:0 0:0 0:0 0:0 0:0";
}

void TestGame7CardChoice::preActions()
{
    QFETCH(int, state);
    QFETCH(QString, bets);
    QFETCH(quint32, myBet);
    QFETCH(char, limit);
    QFETCH(bool, handled);
    QFETCH(QString, buttons);

    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    m->SetPlayerMoney(0, 500);
    m->SetPlayerBet(0, myBet);
    m->SetLimitType(limit);
    m->SetStakesLow(20);
    m->SetStakesHigh(40);
    m->SetMaxBets(4);
    m->SetGameState(GameState(state));
    // The list of bets is emptied before the row's own bets are added, because their number
    // decides whether the method handles the case.
    m->SetCurrentBetsCount(0);
    // Empty parts are skipped, since splitting an empty text would otherwise yield one part that
    // toUInt() turns into a bet of 0.
    for (const QString& bet : bets.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        m->AddCurrentBet(bet.toUInt());

    ActionButtonsStruct set;
    QCOMPARE(Choice()->SetCustomPreActionButtons(set), handled);
    const QString found = QStringLiteral("%1:%2 %3:%4 %5:%6 %7:%8 %9:%10 %11:%12")
                              .arg(int(set.type1)).arg(set.value1).arg(int(set.type2)).arg(set.value2)
                              .arg(int(set.type3)).arg(set.value3).arg(int(set.type4)).arg(set.value4)
                              .arg(int(set.type5)).arg(set.value5).arg(int(set.type6)).arg(set.value6);
    QCOMPARE(found, buttons);
}

void TestGame7CardChoice::selectionSetUpFromTableInformation()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    m->SetGameState(GS_CARD_CHOICE);
    // A wrong switch on another seat's cards: the table information has to turn it off while
    // turning mine on.
    m->SetPlayerCardSelectionEnabled(3, true);
    // Called directly, as if the table had just been opened in the middle of the choice. The
    // display then has to be built from the game state, since no deal has been seen.
    Choice()->TableInfoReceivedCustom();
    QCOMPARE(m->GetCardDisplayType(), CDT_FOUR_CARDS);
    QVERIFY(m->IsPlayerCardSelectionEnabled(0));
    QVERIFY(!m->IsPlayerCardSelectionEnabled(3));
    QCOMPARE(m_pTable->Recorder().SignalLines({QStringLiteral("UpdatePlayerCardSelectionMode")}),
             (QStringList{QStringLiteral("UpdatePlayerCardSelectionMode(0)"),
                          QStringLiteral("UpdatePlayerCardSelectionMode(3)")}));

    // Out of the hand, or in another state, my selection is off.
    m_pTable->Recorder().Clear();
    // The choice is still running, but my seat is no longer in the hand, and that alone switches
    // my selection off.
    m->SetPlayerState(0, PS_OCCUPIED);
    Choice()->TableInfoReceivedCustom();
    QVERIFY(!m->IsPlayerCardSelectionEnabled(0));
    m->SetPlayerState(0, PS_OCCUPIED | PS_IN_HAND);
    m->SetGameState(GS_ROUND_2);
    // Outside the choice the display type must be left alone, so it's set to seven cards first and
    // checked afterwards.
    m->SetCardDisplayType(CDT_SEVEN_CARDS);
    Choice()->TableInfoReceivedCustom();
    QVERIFY(!m->IsPlayerCardSelectionEnabled(0));
    QCOMPARE(m->GetCardDisplayType(), CDT_SEVEN_CARDS);
    // Of the two calls since Clear() only the first changed a switch. The second found it off
    // already and sends nothing.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("UpdatePlayerCardSelectionMode")), 1);
}

void TestGame7CardChoice::voidGameMessageAndNoWinningSpeech()
{
    Choice()->CreateTableMessageForGameState(GS_VOID_GAME);
    QCOMPARE(m_pTable->Model()->GetTableMessage(), QStringLiteral("This game is void."));
    // A state without a text of its own in this game still gets the usual message.
    Choice()->CreateTableMessageForGameState(GS_WAITING_FOR_PLAYERS);
    QCOMPARE(m_pTable->Model()->GetTableMessage(), QStringLiteral("Waiting for players"));
    quint8 cards[5] = {Card("Ah"), Card("Ad"), Card("As"), Card("Ac"), Card("Kh")};
    // Four aces would be worth a speech. The method returns true and yet nothing is spoken.
    QVERIFY(Choice()->PlayCustomWinningDealerSpeech(0, cards, true));
    QVERIFY(m_pTable->Recorder().Lines(CTableRecorder::Speech).isEmpty());
}

// A whole hand through the engine's packets, as the hand history reads it.
void TestGame7CardChoice::scriptedHandHistory()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 0, 3,
                                {{0, "Ah As Kh 7c"}, {3, "#254 #254 #254 #254"}, {4, "#254 #254 #254 #254"}}, 10)));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 4, 0, MT_FOLD)));
    // The state is set by hand here, as the packets fed so far only lead to the first betting
    // round.
    m->SetGameState(GS_CARD_CHOICE);
    // Kh and 7c are picked, which are of different ranks. They sit in slots 2 and 3, the ones the
    // reveal names.
    Choice()->PlayerCardClicked(0, 2);
    Choice()->PlayerCardClicked(0, 3);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_REVEAL_SELECTED, 0, 3,
                                {{0, "Ah As Kh 7c"}, {3, "#254 #254 Qd Jd"}}, 11)));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 3, 0, MT_BET, {100})));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 0, 3, MT_CALL, {100})));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_TURN, 0, 3, {{0, "Kd"}, {3, "Td"}}, 20)));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_RIVER, 0, 3, {{0, "Ks"}, {3, "9d"}}, 21)));
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_SEVENTH_STREET, 0, 3, {{0, "2c"}, {3, "#254"}}, 22)));
    // Shown cards are in slot order: 8d and 3s were never revealed, Qd and Jd were chosen, Td and
    // 9d came on the streets, and 4h is the last down card.
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 3, 0, MT_SHOW, Shown("8d 3s Qd Jd Td 9d 4h"))));
    // 255 as the next seat means that nobody is left to act.
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 0, 255, MT_SHOW, Shown("Ah As Kh 7c Kd Ks 2c"))));
    // The first value is the amount in cents, so 400 gives "$ 4 USD". Five cards follow from index
    // 3 on, and they are printed in this order at the end of the winner's line.
    quint32 wins[9] = {400, 0, 0, Card("Qd"), Card("Jd"), Card("Td"), Card("9d"), Card("8d"), 255};
    Choice()->CreateDealerChatMessage(CMT_WINS, 3, wins);

    // Comparing the whole text also fixes the order of the lines and shows that no step writes one
    // twice or adds an extra one.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"
                                                     "Dealt to alice [ Ah, As, Kh, 7c ]\n"
                                                     "erin folds\n"
                                                     "** Revealing selected cards **\n"
                                                     "alice reveals [ Kh, 7c ]\n"
                                                     "dave reveals [ Qd, Jd ]\n"
                                                     "dave: bets [$ 1 USD]\n"
                                                     "alice calls [$ 1 USD]\n"
                                                     "** Dealing 5th Street **\n"
                                                     "Dealt to alice [ Kd ]\n"
                                                     "Dealt to dave [ Td ]\n"
                                                     "** Dealing 6th Street **\n"
                                                     "Dealt to alice [ Ks ]\n"
                                                     "Dealt to dave [ 9d ]\n"
                                                     "** Dealing River **\n"
                                                     "Dealt to alice [ 2c ]\n"
                                                     "dave shows [ 8d, 3s, Qd, Jd, Td, 9d, 4h ] a straight flush, queen high\n"
                                                     "alice shows [ Ah, As, Kh, 7c, Kd, Ks, 2c ] a full house, kings full of aces\n"
                                                     "dave wins $ 4 USD from main pot with a straight flush, queen high "
                                                     "[ Qd, Jd, Td, 9d, 8d ]\n"));
    // The win was announced in the chat only, in line with PlayCustomWinningDealerSpeech() keeping
    // silent.
    QVERIFY(m_pTable->Recorder().Lines(CTableRecorder::Speech).filter(QStringLiteral("winning")).isEmpty());
}

QTEST_MAIN(TestGame7CardChoice)
#include "tst_game7cardchoice.moc"
