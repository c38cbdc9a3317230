/*
 * Drives the hold'em game on a table fixture with three named seats, by feeding it packets or by
 * calling the engine directly. The results are read in two places: the model holds cards, state,
 * marks and texts, while the recorder lists the signals and calls in the order they came. The
 * recorder is cleared between steps so that counts and first entries belong to the latest step;
 * the hand history in the model keeps growing until it is reset. Where the engine's own share is
 * under test, a recording engine with switchable hook results takes the place of the hold'em
 * class.
 */
#include "CGameHoldem.h"
#include "CGameModel.h"
#include "CRecordingGame.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"
#include "CVariantGameTest.h"
#include "CardNotation.h"
#include "DealTestPackets.h"

#include <QTest>

using namespace GameDefines;
using namespace DealTestPackets;
using CardNotation::Card;

// The hold'em game class on the engine: the deals as packets, the player's
// own best hand, the lines of shown cards and of the deal; and the engine's
// dealer lines, move lines and table messages that every game shares.
class TestGameHoldem : public CVariantGameTest
{
    Q_OBJECT

public:
    // The names sit on seats 0, 2 and 4, leaving gaps between them, so that a deal has empty seats
    // to skip.
    TestGameHoldem() : CVariantGameTest(GlobalDefines::GT_HOLDEM, {{0, "alice"}, {2, "bob"}, {4, "carol"}}) {}

private slots:
    void constructorValues();
    void holeCardFlightsGoRoundFromTheFirstSeat();
    void flopAndTurnAndRiver();
    void setHoleCardsWithoutFlights();
    void otherDealsAreNotHoldems_data();
    void otherDealsAreNotHoldems();
    void dealPacketPrefixesChangeNothing();
    void ownBestHand_data();
    void ownBestHand();
    void bestHandSwitchedOff();
    void watchingPlayerGetsNoDealtLine();
    void showLines_data();
    void showLines();
    void wholeHandHistory();
    void engineDealerChat();
    void engineMoveLines();
    void tableMessagesByGameState_data();
    void tableMessagesByGameState();
    void tableMessageEmittedOnEveryCall();

private:
    // Fits only while the hold'em class is the table's engine. Tests that install a recording
    // engine call it through their own pointer, and engineMoveLines creates a hold'em engine again
    // before it comes back to this.
    CGameHoldem* Holdem() const { return Engine<CGameHoldem>(); }
};

void TestGameHoldem::constructorValues()
{
    // The first two values are read from the model and not from the game: creating the engine has
    // to have written them there.
    QCOMPARE(m_pTable->Model()->GetMaxPlayerCards(), quint8(2));
    QCOMPARE(m_pTable->Model()->GetCardDisplayType(), CDT_TWO_CARDS);
    QCOMPARE(Holdem()->GetDefaultCardDisplayType(), CDT_TWO_CARDS);
}

// Six seats, the deal starting at seat 4: the first cards go to 4, 5, 0, 1,
// 2, 3 (no flight for the empty seats 1, 3 and 5), then the second cards in
// the same order, each second flight holding the seat's first card before.
void TestGameHoldem::holeCardFlightsGoRoundFromTheFirstSeat()
{
    CGameModel* m = m_pTable->Model();
    // The own seat has to be known before the deal, since the dealt line, the chat text and the
    // hand's name are all made for that seat while the packet is handled.
    m->SetMyPlayer(2);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 4, 4, {{0, "Ah Kd"}, {2, "8h 8s"}, {4, "#254 #254"}}, 4711)));

    const quint8 Ah = Card("Ah"), s8 = Card("8s");
    // Seat 4's cards are face down (254) and still fly like known ones; only the empty seats are
    // passed over.
    const QStringList flights = {
        Flight(4, "", "#254"),          Flight(0, "", "Ah"),      Flight(2, "", "8h"),
        Flight(4, "#254", "#254 #254"), Flight(0, "Ah", "Ah Kd"), Flight(2, "8h", "8h 8s"),
    };
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToPlayer")), flights);
    QCOMPARE(m_pTable->Recorder().Lines(CTableRecorder::Speech), QStringList{QStringLiteral("speech sound_dealdown")});

    QCOMPARE(m->GetPlayerCard(0, 0), Ah);
    QCOMPARE(m->GetPlayerCard(2, 1), s8);
    QCOMPARE(m->GetPlayerCard(4, 1), quint8(254));
    // 255 is an empty slot, as opposed to 254, a card that is there but face down.
    QCOMPARE(m->GetPlayerCard(1, 0), quint8(255));
    QCOMPARE(m->GetGameState(), GS_ROUND_1);
    QCOMPARE(m->GetMoveID(), quint32(4711));
    QCOMPARE(m->GetCurrentPlayer(), quint8(4));
    // The own pair of eights, read before the flop.
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of eights"));
    // The packet also carries alice's known cards, Ah and Kd, but the history and the chat name
    // the own seat's cards alone.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\nDealt to bob [ 8h, 8s ]\n"));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing down cards. Dealt to [ #scard8##h#, #scard8##s# ]")});
}

// Plays the three board deals one after another on the same table, since each flight starts from
// the board the deal before it left behind.
void TestGameHoldem::flopAndTurnAndRiver()
{
    CGameModel* m = m_pTable->Model();
    const quint8 Ts = Card("Ts"), d2 = Card("2d"), c3 = Card("3c");

    // Given no move id, the helper's packet carries 78, which is checked below. The turn and the
    // river pass ids of their own, so that a move id left standing would show.
    QVERIFY(m_pTable->Feed(Board(DT_FLOP, "Qs Js Ts")));
    // Seat 255 marks a flight to the board. Each of the three flights holds the whole board before
    // and after, one card longer than the last, and not just the card that moves.
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToTable")),
             (QStringList{Flight(255, "", "Qs"), Flight(255, "Qs", "Qs Js"), Flight(255, "Qs Js", "Qs Js Ts")}));
    QCOMPARE(m->GetTableCard(2), Ts);
    QCOMPARE(m->GetTableCard(3), quint8(255));
    QCOMPARE(m->GetTableCard(4), quint8(255));
    QCOMPARE(m->GetGameState(), GS_ROUND_2);
    QCOMPARE(m->GetMoveID(), quint32(78));

    // Without this the first recorded flight would still be the flop's, and the look at entry 0
    // below would read the wrong one.
    m_pTable->Recorder().Clear();
    QVERIFY(m_pTable->Feed(Board(DT_TURN, "2d", 79)));
    QCOMPARE(m_pTable->Recorder().Arguments(QStringLiteral("MoveCardsToTable")).size(), 1);
    // The first index picks the call, the second its argument.
    QCOMPARE(CTableRecorder::FormatValue(m_pTable->Recorder().Arguments(QStringLiteral("MoveCardsToTable"))[0][0]),
             Flight(255, "Qs Js Ts", "Qs Js Ts 2d"));
    QCOMPARE(m->GetTableCard(3), d2);
    QCOMPARE(m->GetTableCard(4), quint8(255));
    QCOMPARE(m->GetGameState(), GS_ROUND_3);

    m_pTable->Recorder().Clear();
    QVERIFY(m_pTable->Feed(Board(DT_RIVER, "3c", 80)));
    QCOMPARE(CTableRecorder::FormatValue(m_pTable->Recorder().Arguments(QStringLiteral("MoveCardsToTable"))[0][0]),
             Flight(255, "Qs Js Ts 2d", "Qs Js Ts 2d 3c"));
    QCOMPARE(m->GetTableCard(4), c3);
    QCOMPARE(m_pTable->Recorder().Lines(CTableRecorder::Speech), QStringList{QStringLiteral("speech sound_dealriver")});
    QCOMPARE(m->GetGameState(), GS_ROUND_4);
    QCOMPARE(m->GetMoveID(), quint32(80));

    // The history has all three streets because it lives in the model. The chat check below sees
    // the river alone, as the recorder was cleared before it.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing Flop ** [ Qs, Js, Ts ]\n** Dealing Turn ** [ 2d ]\n"
                                                     "** Dealing River ** [ 3c ]\n"));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing the river: #scard3##c#")});
}

void TestGameHoldem::setHoleCardsWithoutFlights()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(2);
    // The last entry names seat 9, beyond the six seats of this table. The packet has to be
    // accepted all the same, with the cards of seats 0 and 2 set as usual.
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_SET_HOLE_CARDS, 0, 0, {{0, "Ah Kd"}, {2, "7c 2d"}, {9, "As As"}})));
    // The cards are put in place through UpdatePlayerCards, with no flight for any of them.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MoveCardsToPlayer")), 0);
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("UpdatePlayerCards")), 6);
    QCOMPARE(m->GetPlayerCard(0, 1), Card("Kd"));
    QCOMPARE(m->GetPlayerCard(2, 0), Card("7c"));
    QCOMPARE(m->GetPlayerCard(3, 0), quint8(255));
    // No voice, no chat, no history, no state of its own, but the move id, the
    // own hand and the seat to act as after every deal.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("AddChatMessage")), 0);
    QVERIFY(m->GetHandHistoryText().isEmpty());
    QCOMPARE(m->GetGameState(), GS_POSTING);
    QCOMPARE(m->GetMoveID(), quint32(77));
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("high card seven"));
    QCOMPARE(m->GetCurrentPlayer(), quint8(0));
}

// One row for each deal type that hold'em has to turn down; the type goes into the row name so
// that a failure tells which one it was.
void TestGameHoldem::otherDealsAreNotHoldems_data()
{
    QTest::addColumn<int>("type");
    for (int type : {DT_SEVENTH_STREET, DT_COMMUNITY_CARD, DT_SET_STUD_CARDS, DT_DRAW_CARDS, DT_REVEAL_SELECTED})
        QTest::addRow("deal type %d", type) << type;
}

void TestGameHoldem::otherDealsAreNotHoldems()
{
    QFETCH(int, type);
    CGameModel* m = m_pTable->Model();
    // The packet names seat 4 to act and move id 999. Starting from seat 2 makes sure that a
    // packet taken by mistake would leave a trace in the model.
    m->SetCurrentPlayer(2);
    const QString before = DescribeModel(*m);
    const QByteArray deal = Deal(*m_pTable, quint16(type), 0, 4, {{0, "Ah Kd"}, {2, "7c 2d"}}, 999);
    // The refusal is checked twice: here by the return value of the game class, then along the
    // table's normal path, where nothing at all may be recorded.
    QVERIFY(!Holdem()->ProcessCustomDealCards(deal));
    m_pTable->Handle(deal);
    QCOMPARE(DescribeModel(*m), before);
    QVERIFY(m_pTable->Recorder().Lines().isEmpty());
    // Called straight, a packet of another tag is no deal either.
    QByteArray other = Deal(*m_pTable, DT_FLOP, 0, 4, {{0, "Ah Kd Qs"}});
    // The four bytes at offset 8 are the packet's tag. The rest stays a flop, a type hold'em does
    // take, so the tag alone is the reason for the refusal.
    other.replace(8, 4, "DCDX");
    QVERIFY(!Holdem()->ProcessCustomDealCards(other));
    QCOMPARE(DescribeModel(*m), before);
}

void TestGameHoldem::dealPacketPrefixesChangeNothing()
{
    m_pTable->Model()->SetMyPlayer(2);
    // The quint16 casts give the list one element type, the one the packet helper is called with.
    for (quint16 type : {quint16(DT_DOWN_CARDS), quint16(DT_FLOP), quint16(DT_TURN), quint16(DT_SET_HOLE_CARDS)}) {
        const QByteArray packet = Deal(*m_pTable, type, 1, 4, {{0, "Ah Kd 7c"}, {2, "8h 8s"}, {4, "Qd Jd"}});
        // The check answers with a text, so that a failure prints what went wrong; an empty one
        // means that no shortened packet got through.
        QCOMPARE(m_pTable->CheckPrefixes(packet), QString());
        // Handed straight to the game class, a short packet is dropped too.
        const QString before = DescribeModel(*m_pTable->Model());
        // One missing byte is enough for a refusal, and it has to come before anything is written
        // to the model.
        QVERIFY(!Holdem()->ProcessCustomDealCards(packet.left(packet.size() - 1)));
        QCOMPARE(DescribeModel(*m_pTable->Model()), before);
        // Surplus bytes at the end do no harm: only a packet that is too short is refused. This
        // call does change the model, which is why the description is taken anew in each round of
        // the loop.
        QVERIFY(m_pTable->Handle(packet + QByteArray(5, '\x07')));
    }
}

// Each row gives the own two cards, the board, whether the seat is still in the hand, and the
// expected name and marks. Marks are expected only where all five board cards are known and the
// seat is in the hand.
void TestGameHoldem::ownBestHand_data()
{
    QTest::addColumn<QString>("hole");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("inHand");
    QTest::addColumn<QString>("message");
    // Winning marks: hole cards 0 and 1, then table cards 0 to 4.
    QTest::addColumn<QString>("marks");

    QTest::newRow("pair in the hand") << "8h 8s"
                                      << "" << true << "a pair of eights"
                                      << "-- -----";
    QTest::newRow("high card in the hand") << "8h Ks"
                                           << "" << true << "high card king"
                                           << "-- -----";
    QTest::newRow("flop named, nothing marked") << "8h Ks"
                                                << "8d 2c 3s" << true << "a pair of eights"
                                                << "-- -----";
    QTest::newRow("turn named, nothing marked") << "8h Ks"
                                                << "8d 2c 3s 8c" << true << "three of a kind, eights"
                                                << "-- -----";
    // The eights are 8h, 8d and 8c, the kings Ks and Kd. That marks both hole cards and the table
    // cards 0, 3 and 4, and leaves out 2c and 3s.
    QTest::newRow("river marks hole and board cards")
        << "8h Ks"
        << "8d 2c 3s 8c Kd" << true << "a full house, eights full of kings"
        << "XX X--XX";
    // The straight takes either nine; the earlier subset leaves out the
    // hole nine, so the board's nine is marked.
    QTest::newRow("tie marks the earlier subset") << "9h 2c"
                                                  << "5s 6d 7c 8h 9d" << true << "a straight, nine high"
                                                  << "-- XXXXX";
    // A card the server sent both in the hand and on the board: the straight
    // holds it once, so one place is marked, the hand's.
    QTest::newRow("repeated card marked once") << "Ah 2c"
                                               << "Ah Kd Qs Jc Th" << true << "a straight, ace high"
                                               << "X- -XXXX";
    // The best five all lie on the board, so neither hole card is marked.
    QTest::newRow("board plays") << "2c 3d"
                                 << "As Ks Qs Js Ts" << true << "a royal flush"
                                 << "-- XXXXX";
    // These cards would make four eights, but a seat that is no longer in the hand gets neither a
    // name nor marks.
    QTest::newRow("folded seat") << "8h 8s"
                                 << "8d 2c 3s 8c Kd" << false << ""
                                 << "-- -----";
    // A face-down card is never rated: four known cards name nothing, five
    // name the hand without marks.
    QTest::newRow("face-down board card, four known") << "8h 8s"
                                                      << "8d #254" << true << ""
                                                      << "-- -----";
    QTest::newRow("face-down board card, five known") << "8h 8s"
                                                      << "8d 2c 3s #254" << true << "three of a kind, eights"
                                                      << "-- -----";
    QTest::newRow("one hole card only") << "8h #254"
                                        << "" << true << ""
                                        << "-- -----";
}

// Writes the cards straight into the model, tells the game about them once, and turns the winning
// marks back into the text form of the rows.
void TestGameHoldem::ownBestHand()
{
    QFETCH(QString, hole);
    QFETCH(QString, board);
    QFETCH(bool, inHand);
    QFETCH(QString, message);
    QFETCH(QString, marks);

    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(2);
    // The seat stays occupied in both cases; the in-hand flag alone makes the difference.
    m->SetPlayerState(2, inHand ? PS_OCCUPIED | PS_IN_HAND : PS_OCCUPIED);
    const QVector<quint8> holeCards = CardsOf(hole);
    m->SetPlayerCard(2, 0, holeCards[0]);
    m->SetPlayerCard(2, 1, holeCards[1]);
    SetBoard(board);
    // Marks left from before are cleared.
    m->SetTableCardIsWinning(0, true);

    Holdem()->PlayerCardsChanged(2);
    QCOMPARE(m->GetMyHandStrengthMessage(), message);
    // Index 2 is the gap between hand and board, so table card 4 lands on 3 + 4 = 7, the last
    // character.
    QString found = QStringLiteral("-- -----");
    for (int slot = 0; slot < 2; ++slot)
        found[slot] = m->IsPlayerCardWinning(2, quint8(slot)) ? QLatin1Char('X') : QLatin1Char('-');
    for (int index = 0; index < 5; ++index)
        found[3 + index] = m->IsTableCardWinning(quint8(index)) ? QLatin1Char('X') : QLatin1Char('-');
    QCOMPARE(found, marks);
    // One mark on the board is enough: when the board plays, no hole card is marked and this is
    // still true.
    QCOMPARE(m->UsePlayerWinningCardDisplay(2), marks.contains(QLatin1Char('X')));
    // One signal for the call, also in the rows whose name comes out empty.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MyHandStrengthMessageChanged")), 1);

    // Another seat's cards change nothing of it.
    m_pTable->Recorder().Clear();
    Holdem()->PlayerCardsChanged(0);
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MyHandStrengthMessageChanged")), 0);
}

// Shows that the setting stops the whole step: nothing is worked out anew, and nothing is cleared
// either.
void TestGameHoldem::bestHandSwitchedOff()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(2);
    m->SetPlayerCard(2, 0, Card("8h"));
    m->SetPlayerCard(2, 1, Card("8s"));
    Holdem()->ShowBestHand(2);
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of eights"));
    // Switched off, the text and the marks stay as they were.
    CSettings::GetInstance()->SetShowBestHand(false, nullptr, false);
    // With this card the name would become "high card king", and a working call would also clear
    // the mark set next. Both have to stay as they are.
    m->SetPlayerCard(2, 1, Card("Ks"));
    m->SetTableCardIsWinning(1, true);
    Holdem()->ShowBestHand(2);
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of eights"));
    QVERIFY(m->IsTableCardWinning(1));
    // The one signal is from the first call, made while the setting was still on.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MyHandStrengthMessageChanged")), 1);
}

void TestGameHoldem::watchingPlayerGetsNoDealtLine()
{
    CGameModel* m = m_pTable->Model();
    QCOMPARE(m->GetMyPlayer(), quint8(255));
    // Of the two seat numbers the second is the one to act, which is why seat 2 is the current
    // player below although the deal starts at seat 0.
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 0, 2, {{0, "#254 #254"}, {2, "#254 #254"}})));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"));
    QCOMPARE(ChatTexts(), QStringList{QStringLiteral("2 Dealing down cards.")});
    QVERIFY(m->GetMyHandStrengthMessage().isEmpty());
    QCOMPARE(m->GetCurrentPlayer(), quint8(2));

    // Seated, but with cards dealt face down: no dealt line either.
    m->ResetHandHistoryText();
    m_pTable->Recorder().Clear();
    m->SetMyPlayer(4);
    // An own seat is not enough for the dealt line: its cards have to be known, and here both are
    // 254.
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 0, 2, {{4, "#254 #254"}})));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"));
}

// Rows for the chat and history lines of shown cards. The digit at the start of a chat text is the
// kind of message: 2 for the shown cards, 3 for a player's move.
void TestGameHoldem::showLines_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("history");

    // Two of the board places are still empty. The two shown cards and the three on the board are
    // just enough for a five-card hand.
    QTest::newRow("royal flush shown") << int(MT_SHOW) << 2 << "As Ks"
                                       << "Qs Js Ts -- --"
                                       << "2 bob shows #scardA##s#, #scardK##s# (a royal flush)"
                                       << "bob shows [ As, Ks ] a royal flush\n";
    QTest::newRow("shown shuffled before the river") << int(MT_SHOW_SHUFFLED) << 0 << "7h 2c"
                                                     << "7d Kc 4s 9h --"
                                                     << "2 alice shows #scard7##h#, #scard2##c# (a pair of sevens)"
                                                     << "alice shows [ 7h, 2c ] a pair of sevens\n";
    // A card still face down is neither rated nor shown.
    QTest::newRow("face-down card not shown") << int(MT_SHOW) << 4 << "Ah #254"
                                              << "Ad Kc 4s 9h 2d"
                                              << "2 carol shows #scardA##h# (a pair of aces)"
                                              << "carol shows [ Ah ] a pair of aces\n";
    // Without a seat the name stays empty, and here the rating does too. The empty brackets, the
    // leading space and the space before the line break belong to the expected text.
    QTest::newRow("nobody") << int(MT_SHOW) << 255 << "Ah Ad"
                            << "-- -- -- -- --"
                            << "2 shows #scardA##h#, #scardA##d# ()"
                            << " shows [ Ah, Ad ] \n";
    // The moves without a text: an empty line, no history.
    for (int move : {9, 13, 14, 19, 31, 100, 104, 199, 202, 5000})
        QTest::addRow("move %d", move) << move << 2 << ""
                                       << ""
                                       << "3 "
                                       << "";
}

// Hands the cards over as a server's move would, as an array of numbers, and compares both lines
// made from it.
void TestGameHoldem::showLines()
{
    QFETCH(int, move);
    QFETCH(int, seat);
    QFETCH(QString, shown);
    QFETCH(QString, board);
    QFETCH(QString, chat);
    QFETCH(QString, history);

    SetBoard(board);
    // Places without a card hold 255, the empty slot. Zero would not do as a filler, because card
    // 0 is the ace of hearts.
    quint32 data[7] = {255, 255, 255, 255, 255, 255, 255};
    const QVector<quint8> shownCards = CardsOf(shown);
    for (int i = 0; i < shownCards.size(); ++i)
        data[i] = shownCards[i];

    Holdem()->CreateDealerMessageForMove(MoveType(move), quint8(seat), data);
    QCOMPARE(ChatTexts(), QStringList{chat});
    QCOMPARE(m_pTable->Model()->GetHandHistoryText(), history);
}

// A whole hand through the engine, as the hand history reads it.
void TestGameHoldem::wholeHandHistory()
{
    CGameModel* m = m_pTable->Model();
    // Alice is the own player, so her cards appear in the history while the other two seats are
    // dealt face down.
    m->SetMyPlayer(0);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 2, 2, {{0, "Ah Kd"}, {2, "#254 #254"}, {4, "#254 #254"}})));
    // A fold needs no amount, so it takes no data.
    Holdem()->CreateDealerMessageForMove(MT_FOLD, 4, nullptr);
    // Amounts count in hundredths: 200 becomes "$ 2 USD", with the decimals left off for a whole
    // sum.
    quint32 call[7] = {200};
    Holdem()->CreateDealerMessageForMove(MT_CALL, 0, call);
    QVERIFY(m_pTable->Feed(Board(DT_FLOP, "Kc 7h 2s")));
    QVERIFY(m_pTable->Feed(Board(DT_TURN, "Ks")));
    QVERIFY(m_pTable->Feed(Board(DT_RIVER, "2d")));
    quint32 shown[7] = {Card("Ah"), Card("Kd")};
    // The five entries not given are zero, which is also the number of Ah, and still the line has
    // to list just the two cards shown.
    Holdem()->CreateDealerMessageForMove(MT_SHOW, 0, shown);
    // The winning cards as the server lists them; the line orders them by rank.
    quint32 wins[9] = {500, 0, 0, Card("2s"), Card("Kd"), Card("2d"), Card("Kc"), Card("Ks"), 255};
    // The amount comes first and the cards start at index 3, with 255 behind the last one. Sorting
    // moves the kings ahead and keeps the order sent within a rank: 2s Kd 2d Kc Ks is written as
    // Kd, Kc, Ks, 2s, 2d.
    Holdem()->CreateDealerChatMessage(CMT_WINS, 0, wins);

    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"
                                                     "Dealt to alice [ Ah, Kd ]\n"
                                                     "carol folds\n"
                                                     "alice calls [$ 2 USD]\n"
                                                     "** Dealing Flop ** [ Kc, 7h, 2s ]\n"
                                                     "** Dealing Turn ** [ Ks ]\n"
                                                     "** Dealing River ** [ 2d ]\n"
                                                     "alice shows [ Ah, Kd ] a full house, kings full of twos\n"
                                                     "alice wins $ 5 USD from main pot with a full house, kings "
                                                     "full of twos [ Kd, Kc, Ks, 2s, 2d ]\n"));
    // Every card of the best hand marked, the ace (the odd card out) not.
    QVERIFY(m->IsPlayerCardWinning(0, 1));
    QVERIFY(!m->IsPlayerCardWinning(0, 0));
    // The board is Kc 7h 2s Ks 2d, so the seven at index 1 is the one table card without a mark.
    QVERIFY(m->IsTableCardWinning(0) && !m->IsTableCardWinning(1) && m->IsTableCardWinning(2));
    QVERIFY(m->IsTableCardWinning(3) && m->IsTableCardWinning(4));
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a full house, kings full of twos"));
}

// Follows a dealer message through its stages: the game's hook is asked first, and only if it
// declines does the base engine write its own line.
void TestGameHoldem::engineDealerChat()
{
    CGameModel* m = m_pTable->Model();
    quint32 values[5] = {4711};
    Holdem()->CreateDealerChatMessage(CMT_GAME_STARTS, 255, values);
    // All recorded lines are compared, not just the chat, so the message may cause nothing else.
    // The game number goes along as a named value beside the text key.
    QCOMPARE(m_pTable->Recorder().Lines(),
             QStringList{QStringLiteral("AddChatMessage(1, \"\", CHAT_GAMENRSTARTS@PKRT{#gamenr#=4711,#name#=\"\"})")});
    QVERIFY(m->GetHandHistoryText().isEmpty());

    // A type the base makes nothing of, and one a hook takes over.
    m_pTable->Recorder().Clear();
    CRecordingGame* game = m_pTable->CreateRecordingEngine(2);
    // False means that the hook leaves the message to the base engine, which has no line for this
    // type. With true, further down, the hook has dealt with it and the base stays silent, even
    // for a type it could write.
    game->m_bDealerChatResult = false;
    game->CreateDealerChatMessage(CMT_DEALING_FLOP, 255, values);
    game->m_bDealerChatResult = true;
    quint32 chance[5] = {3333};
    game->CreateDealerChatMessage(CMT_WINNING_CHANCE, 2, chance);
    // The hook is called in both cases, whatever it answers, and gets the type, the seat and all
    // five values.
    QCOMPARE(m_pTable->Recorder().Lines(), (QStringList{QStringLiteral("hook DealerChat(2, 255, 4711 0 0 0 0)"),
                                                        QStringLiteral("hook DealerChat(39, 2, 3333 0 0 0 0)")}));
    QVERIFY(m->GetHandHistoryText().isEmpty());
    game->m_bDealerChatResult = false;
    // The same message as before, now declined by the hook, gets its history line: 3333 is in
    // hundredths of a percent and reads 33.33%.
    game->CreateDealerChatMessage(CMT_WINNING_CHANCE, 2, chance);
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("bob has 33.33% winning chance.\n"));

    // Without a dialog controller the history line still comes.
    delete m_pTable->Dialog();
    // The fixture has to see the dialog controller as gone, otherwise the next call would not test
    // the case without one.
    QVERIFY(!m_pTable->Dialog());
    game->CreateDealerChatMessage(CMT_WINNING_CHANCE, 0, chance);
    QCOMPARE(m->GetHandHistoryText(),
             QStringLiteral("bob has 33.33% winning chance.\nalice has 33.33% winning chance.\n"));
}

// Compares the base engine, seen through the recording game, with hold'em for the same moves. Chat
// lines carry a text key with named values, history lines the finished text.
void TestGameHoldem::engineMoveLines()
{
    CGameModel* m = m_pTable->Model();
    CRecordingGame* game = m_pTable->CreateRecordingEngine(2);
    m_pTable->Recorder().Clear();
    game->CreateDealerMessageForMove(MT_FOLD, 2, nullptr);
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("bob folds\n"));
    QCOMPARE(m_pTable->Recorder().Lines(),
             QStringList{QStringLiteral("AddChatMessage(3, \"\", FOLDS@PKRT{#name#=\"bob\"})")});
    // Move 13 makes a chat line without key or text; the deck cut none.
    m_pTable->Recorder().Clear();
    game->CreateDealerMessageForMove(MoveType(13), 2, nullptr);
    game->CreateDealerMessageForMove(MT_DECK_CUT, 2, nullptr);
    QCOMPARE(m_pTable->Recorder().Lines(),
             QStringList{QStringLiteral("AddChatMessage(3, \"\", \"\"{#name#=\"bob\"})")});
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("bob folds\n"));

    // Hold'em leaves the call to the engine and takes move 13 itself.
    m_pTable->CreateEngine(GlobalDefines::GT_HOLDEM);
    m_pTable->Recorder().Clear();
    quint32 call[7] = {150};
    // The same 150 is written in two ways: "$1.50" in the chat and "$ 1.50 USD" in the history.
    Holdem()->CreateDealerMessageForMove(MT_CALL, 2, call);
    Holdem()->CreateDealerMessageForMove(MoveType(13), 2, call);
    QCOMPARE(m_pTable->Recorder().Lines(),
             (QStringList{QStringLiteral("AddChatMessage(3, \"\", CALLS@PKRT{#money#=\"$1.50\",#name#=\"bob\"})"),
                          QStringLiteral("AddChatMessage(3, \"\", \"\"{#name#=\"bob\"})")}));
    // The fold written under the earlier engine is still there, since the history belongs to the
    // model and outlives a change of engine.
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("bob folds\nbob calls [$ 1.50 USD]\n"));
}

// The first five states have a text of their own; the others have to end with an empty message.
void TestGameHoldem::tableMessagesByGameState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");

    QTest::newRow("waiting for players") << int(GS_WAITING_FOR_PLAYERS) << "Waiting for players";
    QTest::newRow("starts soon") << int(GS_GAME_STARTS_SOON) << "The game starts in a few seconds.";
    QTest::newRow("on break") << int(GS_TOURN_ON_BREAK) << "The tournament is on a break.";
    QTest::newRow("starting break") << int(GS_TOURN_STARTING_BREAK) << "The tournament is starting a break.";
    QTest::newRow("final table") << int(GS_FINAL_TABLE) << "Welcome to the final table!";
    QTest::newRow("posting") << int(GS_POSTING) << "";
    QTest::newRow("round 1") << int(GS_ROUND_1) << "";
    QTest::newRow("showdown") << int(GS_SHOWDOWN) << "";
    QTest::newRow("void game on hold'em") << int(GS_VOID_GAME) << "";
    QTest::newRow("card choice") << int(GS_CARD_CHOICE) << "";
}

void TestGameHoldem::tableMessagesByGameState()
{
    QFETCH(int, state);
    QFETCH(QString, message);
    // Without an old text in place, the rows that expect an empty message would pass even if
    // nothing were cleared.
    m_pTable->Model()->SetTableMessage(QStringLiteral("left over"));
    Holdem()->CreateTableMessageForGameState(GameState(state));
    QCOMPARE(m_pTable->Model()->GetTableMessage(), message);
    // The signal is sent for an empty message too, so that a display can take the old text away.
    QCOMPARE(m_pTable->Recorder().Lines(), QStringList{QStringLiteral("TableMessageChanged()")});
}

void TestGameHoldem::tableMessageEmittedOnEveryCall()
{
    CGameModel* m = m_pTable->Model();
    // Through the game-state packet: the message follows the state, and a
    // state of a running hand clears it again.
    QVERIFY(m_pTable->Feed(m_pTable->Packet("GSCD").U16(GS_WAITING_FOR_PLAYERS).U8(255)));
    QCOMPARE(m->GetTableMessage(), QStringLiteral("Waiting for players"));
    QVERIFY(m_pTable->Feed(m_pTable->Packet("GSCD").U16(GS_POSTING).U8(255)));
    QVERIFY(m->GetTableMessage().isEmpty());
    // One signal for each of the two packets.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("TableMessageChanged")), 2);

    m_pTable->Recorder().Clear();
    Holdem()->CreateTableMessageForGameState(GS_TOURN_ON_BREAK);
    // The same state again leaves the text as it is, yet it is announced a second time: no
    // comparison with the old message holds the signal back.
    Holdem()->CreateTableMessageForGameState(GS_TOURN_ON_BREAK);
    QCOMPARE(m->GetTableMessage(), QStringLiteral("The tournament is on a break."));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("TableMessageChanged")), 2);

    // A hook's message stands, and is announced too.
    CRecordingGame* game = m_pTable->CreateRecordingEngine(2);
    m_pTable->Recorder().Clear();
    game->CreateTableMessageForGameState(GS_TOURN_ON_HOLD);
    QCOMPARE(m->GetTableMessage(), QStringLiteral("The tournament is on hold."));
    // The order matters: the hook runs before the signal, so whoever reacts to the signal already
    // reads the hook's text.
    QCOMPARE(m_pTable->Recorder().Lines(),
             (QStringList{QStringLiteral("hook TableMessage(25)"), QStringLiteral("TableMessageChanged()")}));
}

// Unlike QTEST_APPLESS_MAIN, this sets up an application object before the tests run.
QTEST_MAIN(TestGameHoldem)
#include "tst_gameholdem.moc"
