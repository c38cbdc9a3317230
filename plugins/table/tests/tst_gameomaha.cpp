/*
 * Runs packets and direct calls through the omaha engine of a table fixture and compares what
 * comes out: the model's cards, game state and move number, the recorded display calls, the chat
 * texts and the hand history. Most tests choose the own seat first, because the hand text and the
 * line of dealt cards are written for that seat, then feed packets or set cards in the model by
 * hand. The data-driven ones share the card notation helpers and write marks and hands as short
 * strings. Two tests go further: one swaps in the hi-lo engine, the other plays a whole hand and
 * reads its history from start to end.
 */
#include "CGameModel.h"
#include "CGameOmaha.h"
#include "CTableFixture.h"
#include "CVariantGameTest.h"
#include "CardNotation.h"
#include "DealTestPackets.h"

#include <QTest>

using namespace GameDefines;
using namespace DealTestPackets;
using CardNotation::Card;

// The omaha game class on the engine: four hole cards in four passes, the
// best hand of exactly two hole and three board cards, the lines of the deal
// and of shown cards.
class TestGameOmaha : public CVariantGameTest
{
    Q_OBJECT

public:
    // Seats 0, 2 and 4 are taken, so seat numbers and positions in a list of players differ, and a
    // mix-up of the two shows in the tests.
    TestGameOmaha() : CVariantGameTest(GlobalDefines::GT_OMAHA, {{0, "alice"}, {2, "bob"}, {4, "carol"}}) {}

private slots:
    void holeCardsInFourPasses();
    void setHoleCardsSetsFourPerSeat();
    void boardDealsAsHoldem();
    void otherDealsAreRefused();
    void dealPacketPrefixesChangeNothing();
    // QTest runs a slot ending in _data before the test of the same name and calls that test once
    // for each row, so the columns and the QFETCH names must match.
    void ownBestHand_data();
    void ownBestHand();
    void bestHandOfTwoAndThree_data();
    void bestHandOfTwoAndThree();
    void showLines_data();
    void showLines();
    void hiLoTableNamesTheHighHand();
    void scriptedHandHistory();

private:
    // Looks the engine up at each call instead of keeping a pointer, so it still reaches the right
    // object after a test has created another engine.
    CGameOmaha* Omaha() const { return Engine<CGameOmaha>(); }
};

// Six seats, first seat 4: each pass goes 4, 0, 2 (the empty seats get no
// flight), and a seat's k-th flight holds its first k cards before.
void TestGameOmaha::holeCardsInFourPasses()
{
    CGameModel* m = m_pTable->Model();
    // Must come before the deal: the strength text and the line of dealt cards expected below
    // belong to seat 2, whose cards are known.
    m->SetMyPlayer(2);
    // The two fours are the first seat dealt to and the seat to act next; 4711 is the move number
    // the model has to hold afterwards.
    QVERIFY(m_pTable->Feed(
        Deal(*m_pTable, DT_DOWN_CARDS, 4, 4, {{0, "Ah Kd Qc Js"}, {2, "8h 8s 3c 2d"}, {4, "#254 #254 #254 #254"}}, 4711)));

    QStringList expected;
    // Same order as the seats array, not the order of seat numbers: hands[i] belongs to seats[i].
    const QStringList hands = {QStringLiteral("#254 #254 #254 #254"), QStringLiteral("Ah Kd Qc Js"),
                               QStringLiteral("8h 8s 3c 2d")};
    const int seats[3] = {4, 0, 2};
    // The outer loop is the pass, so twelve flights are expected with the seats interleaved. In
    // pass 2, seat 0 goes from "Ah Kd" to "Ah Kd Qc".
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < 3; ++i) {
            const QStringList cards = hands[i].split(QLatin1Char(' '));
            // In pass 0 the first mid() is empty, so a seat's first flight starts from no cards at
            // all.
            expected << Flight(seats[i], QStringList(cards.mid(0, pass)).join(QLatin1Char(' ')),
                               QStringList(cards.mid(0, pass + 1)).join(QLatin1Char(' ')));
        }
    }
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToPlayer")), expected);
    // Checks the list built above against one flight written out by hand, so that an error in the
    // loop can't hide behind itself.
    QCOMPARE(expected.last(), Flight(2, QStringLiteral("8h 8s 3c"), QStringLiteral("8h 8s 3c 2d")));
    QCOMPARE(m_pTable->Recorder().Lines(CTableRecorder::Speech), QStringList{QStringLiteral("speech sound_dealdown")});

    QCOMPARE(m->GetPlayerCard(0, 3), Card("Js"));
    QCOMPARE(m->GetPlayerCard(2, 2), Card("3c"));
    // Seat 1 is empty and was dealt nothing; 255 is the value of a slot without a card.
    QCOMPARE(m->GetPlayerCard(1, 0), quint8(255));
    QCOMPARE(m->GetGameState(), GS_ROUND_1);
    QCOMPARE(m->GetMoveID(), quint32(4711));
    QCOMPARE(m->GetCurrentPlayer(), quint8(4));
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of eights"));
    QCOMPARE(m->GetHandHistoryText(),
             QStringLiteral("** Dealing down cards **\nDealt to bob [ 8h, 8s, 3c, 2d ]\n"));
    QCOMPARE(ChatTexts(),
             QStringList{QStringLiteral(
                 "2 Dealing down cards. Dealt to [ #scard8##h#, #scard8##s#, #scard3##c#, #scard2##d# ]")});
}

void TestGameOmaha::setHoleCardsSetsFourPerSeat()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    // Seat 0 is given five cards on purpose; seat 2 gets the usual four.
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_SET_HOLE_CARDS, 0, 2, {{0, "Ah Kd 7c 7d As"}, {2, "7s 2d 3h 4h"}})));
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MoveCardsToPlayer")), 0);
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("UpdatePlayerCards")), 6);
    QCOMPARE(m->GetPlayerCard(0, 3), Card("7d"));
    QCOMPARE(m->GetPlayerCard(0, 4), quint8(255)); // the fifth byte is no omaha card
    QCOMPARE(m->GetPlayerCard(2, 3), Card("4h"));
    QVERIFY(m->GetHandHistoryText().isEmpty());
    QCOMPARE(m->GetGameState(), GS_POSTING);
    // Rated from Ah Kd 7c 7d. Had the fifth card, As, been counted, the text would be a pair of
    // aces.
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a pair of sevens"));
    QCOMPARE(m->GetCurrentPlayer(), quint8(2));
}

void TestGameOmaha::boardDealsAsHoldem()
{
    CGameModel* m = m_pTable->Model();
    // The three streets go through the same model, so each one builds on the board left by the one
    // before; swapping them would change the expected flights.
    QVERIFY(m_pTable->Feed(Board(DT_FLOP, "Qs Js Ts")));
    QVERIFY(m_pTable->Feed(Board(DT_TURN, "2d", 79)));
    QVERIFY(m_pTable->Feed(Board(DT_RIVER, "3c", 80)));
    // Five flights for three packets: the flop's cards fly one at a time, then one each for turn
    // and river. A flight to the table carries 255 where a player's flight has the seat.
    QCOMPARE(Flights(m_pTable->Recorder(), QStringLiteral("MoveCardsToTable")),
             (QStringList{Flight(255, "", "Qs"), Flight(255, "Qs", "Qs Js"), Flight(255, "Qs Js", "Qs Js Ts"),
                          Flight(255, "Qs Js Ts", "Qs Js Ts 2d"), Flight(255, "Qs Js Ts 2d", "Qs Js Ts 2d 3c")}));
    QCOMPARE(m->GetGameState(), GS_ROUND_4);
    // The move number is that of the last packet: 79 came with the turn and was replaced by the
    // river's 80.
    QCOMPARE(m->GetMoveID(), quint32(80));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing Flop ** [ Qs, Js, Ts ]\n** Dealing Turn ** [ 2d ]\n"
                                                     "** Dealing River ** [ 3c ]\n"));
}

void TestGameOmaha::otherDealsAreRefused()
{
    CGameModel* m = m_pTable->Model();
    for (int type : {DT_SEVENTH_STREET, DT_COMMUNITY_CARD, DT_SET_STUD_CARDS, DT_DRAW_CARDS, DT_REVEAL_SELECTED}) {
        // Taken anew for each type, so a change is pinned on the deal type that caused it.
        const QString before = DescribeModel(*m);
        // Calls the game class itself instead of feeding the table, so the false is its own
        // answer. The packet is otherwise a well-formed deal with cards, which leaves the type as
        // the reason for the refusal.
        QVERIFY(!Omaha()->ProcessCustomDealCards(Deal(*m_pTable, quint16(type), 0, 4, {{0, "Ah Kd Qc Js"}}, 999)));
        QCOMPARE(DescribeModel(*m), before);
    }
    QVERIFY(m_pTable->Recorder().Lines().isEmpty());
}

void TestGameOmaha::dealPacketPrefixesChangeNothing()
{
    m_pTable->Model()->SetMyPlayer(2);
    for (quint16 type : {quint16(DT_DOWN_CARDS), quint16(DT_FLOP), quint16(DT_RIVER), quint16(DT_SET_HOLE_CARDS)}) {
        const QByteArray packet = Deal(*m_pTable, type, 1, 4, {{0, "Ah Kd 7c 2s"}, {2, "8h 8s 3d 4d"}});
        // An empty string means that no prefix went wrong; otherwise the comparison prints the
        // text that came back.
        QCOMPARE(m_pTable->CheckPrefixes(packet), QString());
        // The whole packet is still handled with five more bytes behind it: extra length is no
        // error, only missing length is.
        QVERIFY(m_pTable->Handle(packet + QByteArray(5, '\x07')));
    }
}

void TestGameOmaha::ownBestHand_data()
{
    QTest::addColumn<QString>("hole");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("message");
    // Winning marks: hole cards 0 to 3, then table cards 0 to 4.
    QTest::addColumn<QString>("marks");

    // With an empty board the hole cards alone are named and nothing is marked: the eights sit in
    // slots 1 and 3, yet the marks stay blank.
    QTest::newRow("pair among the four") << "Kh 8h 3c 8s"
                                         << "" << "a pair of eights"
                                         << "---- -----";
    // Two pairs in the hand aren't named as two pairs, since only two hole cards can play; the
    // kings win over the eights.
    QTest::newRow("the better of two pairs") << "8h 8s Kd Kc"
                                             << "" << "a pair of kings"
                                             << "---- -----";
    QTest::newRow("no pair: the highest card") << "8h Ks 3c 2d"
                                               << "" << "high card king"
                                               << "---- -----";
    // Three eights are already there, but the text stays empty with three or four board cards. It
    // comes back once all five are down.
    QTest::newRow("flop: nothing") << "8h 8s 3c 2d"
                                   << "8d 2c 3s" << ""
                                   << "---- -----";
    QTest::newRow("turn: nothing") << "8h 8s 3c 2d"
                                   << "8d 2c 3s 9c" << ""
                                   << "---- -----";
    // Four hearts on the board and one in the hand: two hole cards must
    // play, so there is no flush, only the ace high of A K Q J 9.
    QTest::newRow("four hearts on the board, one in hand") << "Qh Js 5d 3c"
                                                           << "Ah Kh 7h 2h 9c" << "high card ace"
                                                           << "XX-- XX--X";
    // Qh and 5h play with Ah, Kh and 7h, the three highest hearts of the board. The 2h in table
    // slot 3 is a heart too but isn't among the five, so it stays unmarked.
    QTest::newRow("two hearts in hand make the flush") << "Qh 5h Js 3c"
                                                       << "Ah Kh 7h 2h 9c" << "a flush, ace high"
                                                       << "XX-- XXX--";
    // The board's straight does not play without two hole cards.
    QTest::newRow("board straight does not play") << "Ah Ad 2c 2s"
                                                  << "9c Td Jh Qs Kd" << "a pair of aces"
                                                  << "XX-- --XXX";
    // Either jack makes the straight; the pair (Js, 7c) comes before (Jd, 7c).
    QTest::newRow("tie marks the earlier pair") << "Js Jd 7c 2d"
                                                << "Tc 9h 8s 2c 3h" << "a straight, jack high"
                                                << "X-X- XXX--";
    // A hole card dealt face down is never rated.
    QTest::newRow("face-down hole card") << "8h 8s #254 2d"
                                         << "" << ""
                                         << "---- -----";
}

void TestGameOmaha::ownBestHand()
{
    QFETCH(QString, hole);
    QFETCH(QString, board);
    QFETCH(QString, message);
    QFETCH(QString, marks);

    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(2);
    // Each row has to name exactly four hole cards, since slots 0 to 3 are read below without a
    // look at the size.
    const QVector<quint8> holeCards = CardsOf(hole);
    for (int i = 0; i < 4; ++i)
        m->SetPlayerCard(2, quint8(i), holeCards[i]);
    SetBoard(board);
    m->SetTableCardIsWinning(3, true); // left from before

    Omaha()->PlayerCardsChanged(2);
    QCOMPARE(m->GetMyHandStrengthMessage(), message);
    // Ten characters with a blank at index 4: hole slots fill 0 to 3, and table cards start at 5,
    // hence the 5 + index below.
    QString found = QStringLiteral("---- -----");
    for (int slot = 0; slot < 4; ++slot)
        found[slot] = m->IsPlayerCardWinning(2, quint8(slot)) ? QLatin1Char('X') : QLatin1Char('-');
    for (int index = 0; index < 5; ++index)
        found[5 + index] = m->IsTableCardWinning(quint8(index)) ? QLatin1Char('X') : QLatin1Char('-');
    QCOMPARE(found, marks);
    // The seat's winning display is on just when the row marks a card, so a hand that is named but
    // not marked leaves it off.
    QCOMPARE(m->UsePlayerWinningCardDisplay(2), marks.contains(QLatin1Char('X')));
    // One notice is recorded for the call, also in the rows where the text is empty.
    QCOMPARE(m_pTable->Recorder().Count(QStringLiteral("MyHandStrengthMessageChanged")), 1);

    // Out of the hand: no text, no marks.
    m->SetPlayerState(2, PS_OCCUPIED);
    // The cards are still in the model; it is the seat's changed state alone that has to clear the
    // text and the marks.
    Omaha()->PlayerCardsChanged(2);
    QVERIFY(m->GetMyHandStrengthMessage().isEmpty());
    QVERIFY(!m->IsTableCardWinning(0) && !m->IsPlayerCardWinning(2, 0));
}

void TestGameOmaha::bestHandOfTwoAndThree_data()
{
    QTest::addColumn<QString>("hole");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("low");
    QTest::addColumn<QString>("best"); // the five cards as rated, two hole cards first
    QTest::addColumn<int>("category");

    // 8 is the category held in the top byte of the strength. The two nines in hand and the two on
    // the board make four, and Kd is the best fifth card the board has.
    QTest::newRow("quads need both hole nines") << "9h 9d 2c 3c"
                                                << "9s 9c Kd 4h 5s" << false << "9h 9d 9s 9c Kd"
                                                << 8;
    // Four kings on the board: three of them play, with two hole cards.
    QTest::newRow("four on the board make trips") << "Ah 7d 6c 5c"
                                                  << "Ks Kd Kc Kh Qs" << false << "Ah 7d Ks Kd Kc" << 4;
    // Ah 2d play with 3c 4h 8s, the three low cards of the board; the category of a low hand is
    // 15.
    QTest::newRow("low of two and three") << "Ah 2d Kc Ks"
                                          << "3c 4h 8s Qd Jd" << true << "Ah 2d 3c 4h 8s" << 15;
    // The board alone has five low cards, 3 4 6 7 8, but only the ace of the hand is low and two
    // hole cards must play, so there is no low hand.
    QTest::newRow("no low with one low hole card") << "Ah Kd Kc Qs"
                                                   << "3c 4h 8s 6d 7d" << true << "" << 0;
    QTest::newRow("hidden cards never rated") << "#254 #254 #254 #254"
                                              << "Ah Ad Ac Kd Qs" << false << "" << 0;
}

void TestGameOmaha::bestHandOfTwoAndThree()
{
    QFETCH(QString, hole);
    QFETCH(QString, board);
    QFETCH(bool, low);
    QFETCH(QString, best);
    QFETCH(int, category);

    const QVector<quint8> h = CardsOf(hole);
    const QVector<quint8> b = CardsOf(board);
    CHandEvaluator::HandStrength out;
    const quint32 result = low ? Omaha()->GetBestLowHand(h[0], h[1], h[2], h[3], b[0], b[1], b[2], b[3], b[4], &out)
                               : Omaha()->GetBestHighHand(h[0], h[1], h[2], h[3], b[0], b[1], b[2], b[3], b[4], &out);
    QCOMPARE(out.ulStrength, result);
    // No hand means strength 0 and a record whose five cards are all blank, so the caller never
    // sees a half-filled one.
    if (best.isEmpty()) {
        QCOMPARE(result, quint32(0));
        QCOMPARE(CardsOf("-- -- -- -- --"), QVector<quint8>(std::begin(out.ucCards), std::end(out.ucCards)));
        return;
    }
    // The strength carries its category in bits 24 to 31: for four of a kind the shift gives 8,
    // whatever the lower bits say of the cards.
    QCOMPARE(int(result >> 24), category);
    QCOMPARE(QVector<quint8>(std::begin(out.ucCards), std::end(out.ucCards)), CardsOf(best));
    const quint8* c = out.ucCards;
    // Rates the five returned cards once more as a plain five-card hand. An equal result proves
    // that the cards in the record are the ones that earned the strength.
    QCOMPARE(result, low ? CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr)
                         : CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true));
}

void TestGameOmaha::showLines_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("history");

    QTest::newRow("royal flush of two hole cards")
        << int(MT_SHOW) << "Ah Kh 7c 2d"
        << "Qh Jh Th 3s 4c"
        << "2 bob shows #scardA##h#, #scardK##h#, #scard7##c#, #scard2##d# (a royal flush)"
        << "bob shows [ Ah, Kh, 7c, 2d ] a royal flush\n";
    // The board has four hearts and the hand only Qh, so no flush counts; the text is the same
    // high card as for the player's own hand with these cards.
    QTest::newRow("one heart in hand is no flush")
        << int(MT_SHOW_SHUFFLED) << "Qh Js 5d 3c"
        << "Ah Kh 7h 2h 9c"
        << "2 bob shows #scardQ##h#, #scardJ##s#, #scard5##d#, #scard3##c# (high card ace)"
        << "bob shows [ Qh, Js, 5d, 3c ] high card ace\n";
    QTest::newRow("face-down card neither rated nor shown")
        << int(MT_SHOW) << "Ah Ad #254 2d"
        << "Ac Kh 7h 2h 9c"
        << "2 bob shows #scardA##h#, #scardA##d#, #scard2##d# (three of a kind, aces)"
        << "bob shows [ Ah, Ad, 2d ] three of a kind, aces\n";
    // A move without text still gives one chat entry, with nothing after its leading number, and
    // adds no line to the history.
    QTest::newRow("move without text") << 13 << ""
                                       << ""
                                       << "3 "
                                       << "";
}

void TestGameOmaha::showLines()
{
    QFETCH(int, move);
    QFETCH(QString, shown);
    QFETCH(QString, board);
    QFETCH(QString, chat);
    QFETCH(QString, history);

    SetBoard(board);
    // 255 fills the words beyond the shown cards, so a row with fewer cards, or none, needs no
    // count.
    quint32 data[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const QVector<quint8> cards = CardsOf(shown);
    for (int i = 0; i < cards.size(); ++i)
        data[i] = cards[i];
    Omaha()->CreateDealerMessageForMove(MoveType(move), 2, data);
    QCOMPARE(ChatTexts(), QStringList{chat});
    QCOMPARE(m_pTable->Model()->GetHandHistoryText(), history);

    // A call is the engine's.
    QVERIFY(!Omaha()->CreateCustomDealerMessageForMove(MT_CALL, 2, data));
}

void TestGameOmaha::hiLoTableNamesTheHighHand()
{
    // Replaces the engine made for the plain game. Later calls of Omaha() reach the hi-lo one,
    // which is a CGameOmaha as well.
    QVERIFY(m_pTable->CreateEngine(GlobalDefines::GT_OMAHA_HILO));
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(2);
    // Ah 2d make a low hand with 3c 4h 8s, and Kc Ks make three kings with Kd. Both exist at once,
    // and the text has to name the high one.
    const QVector<quint8> hole = CardsOf("Ah 2d Kc Ks");
    for (int i = 0; i < 4; ++i)
        m->SetPlayerCard(2, quint8(i), hole[i]);
    SetBoard("3c 4h 8s Kd Jd");
    Omaha()->ShowBestHand(2);
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("three of a kind, kings"));
    quint32 data[10] = {hole[0], hole[1], hole[2], hole[3], 255, 255, 255, 255, 255, 255};
    Omaha()->CreateDealerMessageForMove(MT_SHOW, 2, data);
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("bob shows [ Ah, 2d, Kc, Ks ] three of a kind, kings\n"));
}

// A whole hand through the engine's packets, as the hand history reads it.
void TestGameOmaha::scriptedHandHistory()
{
    CGameModel* m = m_pTable->Model();
    m->SetMyPlayer(0);
    QVERIFY(m_pTable->Feed(Deal(*m_pTable, DT_DOWN_CARDS, 2, 2,
                                {{0, "Ah Kd Qh 2c"}, {2, "#254 #254 #254 #254"}, {4, "#254 #254 #254 #254"}}, 10)));
    // Bob's call carries 200 and the history reads $ 2, so amounts travel in hundredths. The two
    // seats are the one moving and the one to act next.
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 2, 4, MT_CALL, {200})));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 4, 0, MT_FOLD)));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 0, 2, MT_CHECK)));
    QVERIFY(m_pTable->Feed(Board(DT_FLOP, "Kc 7h 2s", 20)));
    QVERIFY(m_pTable->Feed(Board(DT_TURN, "Ks", 21)));
    QVERIFY(m_pTable->Feed(Board(DT_RIVER, "Jh", 22)));
    // The 3d 3s of the hand play with Kc Ks Jh of the board: two pairs, kings and threes.
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 2, 0, MT_SHOW, Shown("Th 9h 3d 3s"))));
    QVERIFY(m_pTable->Feed(Move(*m_pTable, 0, 255, MT_SHOW, Shown("Ah Kd Qh 2c"))));
    // 500 is the amount in hundredths, and the five cards of the winning hand follow from word 3.
    // They are sent with the hole cards first, but the history prints them by rank: kings, then
    // deuces.
    quint32 wins[9] = {500, 0, 0, Card("Kd"), Card("2c"), Card("Kc"), Card("Ks"), Card("2s"), 255};
    Omaha()->CreateDealerChatMessage(CMT_WINS, 0, wins);

    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("** Dealing down cards **\n"
                                                     "Dealt to alice [ Ah, Kd, Qh, 2c ]\n"
                                                     "bob calls [$ 2 USD]\n"
                                                     "carol folds\n"
                                                     "alice checks\n"
                                                     "** Dealing Flop ** [ Kc, 7h, 2s ]\n"
                                                     "** Dealing Turn ** [ Ks ]\n"
                                                     "** Dealing River ** [ Jh ]\n"
                                                     "bob shows [ Th, 9h, 3d, 3s ] two pairs, kings and threes\n"
                                                     "alice shows [ Ah, Kd, Qh, 2c ] a full house, kings full of twos\n"
                                                     "alice wins $ 5 USD from main pot with a full house, kings "
                                                     "full of twos [ Kd, Kc, Ks, 2c, 2s ]\n"));
    // The king and the deuce of the hand with three board cards; the ace
    // (which would make the hold'em hand no better) stays unmarked.
    QCOMPARE(m->GetMyHandStrengthMessage(), QStringLiteral("a full house, kings full of twos"));
    QVERIFY(!m->IsPlayerCardWinning(0, 0) && m->IsPlayerCardWinning(0, 1));
    QVERIFY(!m->IsPlayerCardWinning(0, 2) && m->IsPlayerCardWinning(0, 3));
    // Table slots are 0 Kc, 1 7h, 2 2s, 3 Ks and 4 Jh; the full house uses 0, 2 and 3.
    QVERIFY(m->IsTableCardWinning(0) && !m->IsTableCardWinning(1) && m->IsTableCardWinning(2));
    QVERIFY(m->IsTableCardWinning(3) && !m->IsTableCardWinning(4));
}

// The Q_OBJECT class is declared in this source file, so its moc code has to be included here,
// below the class.
QTEST_MAIN(TestGameOmaha)
#include "tst_gameomaha.moc"
