/*
 * Drives a table engine with hand-built player packets and compares what comes out: the model's
 * fields, the recorded signals and hooks, and the recorded sends. The tests build their own
 * CTableFixture. SetUpHand first fills the model, then creates a recording engine on it and clears
 * the recorder, so a test starts with an empty record. Move and Request read the model's move id
 * at the moment they build a packet, so a packet has to be built after the one before it was
 * handled. Login name and auto-play setting live in singletons shared by the whole run, and init
 * puts them back before a test starts.
 */
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CRecordingGame.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CUserInfo.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace GameDefines;

// The engine with the seated player: the player packets (moves, move
// requests, states, details, lost seat, move time, waiting list), what the
// buttons and pre-actions send, the turn countdown and the auto-play, as
// packets in and signals and packets out.
class TestPlayerPackets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function and again before each data row, whereas
    // initTestCase and cleanupTestCase run once around the whole set. A setting that a test
    // changes in the shared singletons therefore has to be put back here.
    void init();

    // Qt Test pairs a slot with the slot of the same name plus _data: the data slot fills the
    // table first, then the test runs once per row. Renaming one without the other breaks the
    // pair.
    void prefixesChangeNothing_data();
    void prefixesChangeNothing();
    void seatPastTheTableIsRefused_data();
    void seatPastTheTableIsRefused();
    void moveBooksEveryMove();
    void raiseCapAndBust();
    void standPatAndCardChange();
    void nextSeatMineWaitsForTheRequest();
    void stacksNeverWrap();
    void moveRequestShowsMyButtons();
    void moveRequestAnswersAPreActionAtOnce();
    void moveRequestForAnotherSeatSendsNothing();
    void checkFoldTurnsIntoFoldWhenABetArrives();
    void foldToAnyBetAnswersOncePerRequest();
    void raiseBytesByLimit_data();
    void raiseBytesByLimit();
    void nothingSentWithoutASeat();
    void playerStateResetsAndRequestsOnce();
    void imBackWhileBustedAsksForARebuy();
    void playerDetails();
    void lostSeat();
    void moveTimeAndTimeBank();
    void countdownOfMyTurn();
    void autoPlayWithScriptedNumbers();
    void waitingList();
    void beamSeats();
    void allInBlocksTheChat();
    void engineDeletedByWhatItSends();
    void engineDeletedInsideAQueuedPacket();
    void refusedRaiseKeepsTheButtons();
    void waitForBigBlindBetweenHandsOnly();

private:
    // A hold'em-like table of six seats: I ("me") on seat 2, "other" on 4,
    // both in the hand, betting round 1, seat 4 to act, blinds 10/20.
    void SetUpHand(CTableFixture& table, char limit = 'N');
    // Gives what was sent since the recorder was last cleared, so the expected lists in a test
    // grow with each send until Clear is called.
    QStringList Sent(CTableFixture& table) { return table.Recorder().Lines(CTableRecorder::Sent); }
    QByteArray Move(CTableFixture& table, quint8 seat, quint8 next, MoveType move, quint32 w0 = 0, quint32 w1 = 0);
    QByteArray Request(CTableFixture& table, quint8 seat, QList<QPair<ActionButtonType, quint32>> buttons,
                       quint8 seconds = 0, quint16 timeBank = 0);

    // Created before the first fixture and released after the last test, so the fixtures can rely
    // on it for the whole run.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

namespace {

constexpr quint8 Me = 2;
constexpr quint8 Other = 4;
// The state of a player who takes part in the current hand. Tests add bits to it, such as
// PS_DEAL_ME_OUT or PS_SITTING_OUT, or compare against it to see that a bit was cleared.
const PlayerStates InHand = PS_SEAT | PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND;

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The recorder's line of a sent table packet: tag and payload after it.
QString SentLine(const char* tag, const QByteArray& body)
{
    // The table number 1001 is part of the text, so this helper fits the fixture's default table
    // only. Tests with another table number spell the line out themselves. An empty body leaves no
    // blank after the tag.
    QString line = QStringLiteral("send PKRT 2 1001 TMSG/%1").arg(QLatin1String(tag));
    if (!body.isEmpty())
        line += QLatin1Char(' ') + Hex(body);
    return line;
}

// "PLMV" as the client sends it: game id 0, the move id, my seat 2.
QString SentMove(quint32 moveId, MoveType move, QList<quint32> words = {})
{
    // The move id is the one expected in the answer, one above that of the request: a fresh model
    // has id 0, Request sends 1, and the answer carries 2. That is why so many tests expect
    // SentMove(2, ...).
    Bytes body;
    body.U32(0).U32(moveId).U8(Me).U8(0).U16(quint16(move));
    // Ten amounts are always written. QList::value gives 0 past the end of the list, so a caller
    // names just the leading ones.
    for (int i = 0; i < 10; ++i)
        body.U32(words.value(i));
    body.U8(0);
    return SentLine("PLMV", body);
}

} // namespace

void TestPlayerPackets::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestPlayerPackets::cleanupTestCase()
{
    // Logs the user out again before the environment goes, so the singleton does not keep this
    // run's name.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    m_pEnv.reset();
}

void TestPlayerPackets::init()
{
    // The nickname has to equal the one SetUpHand and playerDetails use, since a buy-in under this
    // name is what makes a seat mine. waitingList logs out in its last step, and the next test
    // needs the login back.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    // Auto-play would answer move requests by itself and add sends that the other tests do not
    // expect.
    CSettings::GetInstance()->SetAutoPlayEnabled(false);
}

// Can be called again on the same fixture. The tests that delete the engine do so to get a new
// engine and an empty recorder, and they must fetch the engine pointer again afterwards.
void TestPlayerPackets::SetUpHand(CTableFixture& table, char limit)
{
    CGameModel* m = table.Model();
    m->SetLimitType(limit);
    m->SetGameState(GS_ROUND_1);
    m->SetSmallBlind(10);
    m->SetBigBlind(20);
    m->SetStakesLow(20);
    m->SetStakesHigh(40);
    // These are the times used when a request names none: a Request with 0 seconds gives an action
    // time of 30, one with 12 seconds gives 12.
    m->SetMoveTime(MTT_ACTION, 30);
    m->SetMoveTime(MTT_POSTING, 10);
    m->SetMoveTime(MTT_SHOWDOWN, 10);
    table.SeatPlayer(Me, QStringLiteral("me"), 1000, InHand);
    table.SeatPlayer(Other, QStringLiteral("other"), 5000, InHand);
    m->SetMyPlayer(Me);
    // The engine comes after the limit, stakes, seats and my seat are in the model, so it starts
    // on a complete table.
    table.CreateRecordingEngine(2);
    table.Engine()->SetCurrentPlayer(Other, 0);
    // Drops what creating the engine and naming the current player recorded, so that tests can
    // compare complete lists from here on.
    table.Recorder().Clear();
}

// Builds a move as the server sends it: game id, move id, seat, next seat, move, ten amounts and a
// closing byte, 53 bytes after the header. The header is 12 bytes, with the table number at offset
// 4 and the tag at offset 8, which is why callers can patch those places. A next seat of 255 means
// that nobody follows.
QByteArray TestPlayerPackets::Move(CTableFixture& table, quint8 seat, quint8 next, MoveType move, quint32 w0,
                                   quint32 w1)
{
    Bytes p = table.Packet("PLMV");
    // The id is the model's plus one, read now. Two packets built before either is handled would
    // carry the same id.
    p.U32(0).U32(table.Model()->GetMoveID() + 1).U8(seat).U8(next).U16(quint16(move)).U32(w0).U32(w1);
    for (int i = 2; i < 10; ++i)
        p.U32(0);
    p.U8(0);
    return p;
}

// Builds a move request. After the seat come four buttons of 6 bytes each and 20 bytes for the
// slider, the seconds and the time bank, 44 bytes in all. foldToAnyBetAnswersOncePerRequest relies
// on that sum when it sends 44 zero bytes in their place.
QByteArray TestPlayerPackets::Request(CTableFixture& table, quint8 seat,
                                      QList<QPair<ActionButtonType, quint32>> buttons, quint8 seconds,
                                      quint16 timeBank)
{
    Bytes p = table.Packet("RQMV");
    p.U32(0).U32(table.Model()->GetMoveID() + 1).U8(seat);
    // Four buttons are written however few are given: QList::value returns a zeroed pair past the
    // end, which stands for no button.
    for (int i = 0; i < 4; ++i)
        p.U16(quint16(buttons.value(i).first)).U32(buttons.value(i).second);
    p.U8(1).U32(20).U32(1000).U32(0).U8(seconds).U32(0).U16(timeBank);
    return p;
}

// The fixture here serves just to build packets. Its model has move id 0, the same as the fresh
// model the test itself sets up, so the ids in the rows still fit when the packets are handled
// later.
void TestPlayerPackets::prefixesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("packet");
    CTableFixture table;
    QTest::newRow("PLMV raise") << Move(table, Other, Me, MT_RAISE, 80);
    // SIPM has the layout of PLMV, so the row reuses Move and overwrites the four tag bytes at
    // offset 8.
    QTest::newRow("SIPM fold") << QByteArray(Move(table, Other, 255, MT_FOLD).replace(8, 4, "SIPM"));
    QTest::newRow("RQMV") << Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 20}, {ABT_RAISE, 40}}, 0, 60);
    QTest::newRow("PSTS") << QByteArray(table.Packet("PSTS").U8(Other).U16(PS_SEAT | PS_OCCUPIED | PS_SITTING_OUT));
    QTest::newRow("SIPS") << QByteArray(table.Packet("SIPS").U8(255).U16(PS_SEAT));
    QTest::newRow("PLYD") << QByteArray(table.Packet("PLYD")
                                            .Tag("BYIN")
                                            .U8(1)
                                            .Latin1("newcomer", 12)
                                            .Latin1("from far", 40)
                                            .U8(1)
                                            .U16(7)
                                            .U8(0)
                                            .U32(3000)
                                            .U16(PS_SEAT | PS_OCCUPIED | PS_WAITING)
                                            .U32(9)
                                            .U8(3)
                                            .U8(2)
                                            .U32(50));
    // The byte 5 is the length of the voucher text behind it. Prefixes of this packet therefore
    // also end inside a text whose length was already announced.
    QTest::newRow("PLST with voucher") << QByteArray(
        table.Packet("PLST").Tag("TORN").Tag("CLOS").U32(2).U32(500).U32(0).U32(0).U8(5).Raw("WEEK1"));
    QTest::newRow("PMTC") << QByteArray(table.Packet("PMTC").Tag("UTTM").U8(Other).U16(30));
    // This packet has no table message header: the table number directly follows its own tag, so
    // table.Packet cannot build it.
    QTest::newRow("IPWR") << QByteArray(Bytes().Tag("IPWR").U32(1001).U8(4));
}

void TestPlayerPackets::prefixesChangeNothing()
{
    QFETCH(QByteArray, packet);
    CTableFixture table;
    SetUpHand(table);
    // Has to run before the whole packet is handled, because the whole packet may change the model
    // and move its id on. An empty text is the good result.
    QCOMPARE(table.CheckPrefixes(packet), QString());
    // The whole packet, and the packet with bytes appended, are taken.
    QVERIFY(table.Handle(packet + QByteArray("\x01\x02\x03", 3)));
    // A packet that was taken must have left some trace in the recorder. IPWR is excused, because
    // SetUpHand gives me a seat and a waiting list place need not show anything then.
    QVERIFY(!table.Recorder().Records().isEmpty() || packet.startsWith("IPWR"));
}

// Seats 6 to 9 fit the model's arrays but not a table of six: a packet
// naming one changes nothing and is logged once.
void TestPlayerPackets::seatPastTheTableIsRefused_data()
{
    QTest::addColumn<QByteArray>("packet");
    CTableFixture table;
    QTest::newRow("PLMV seat 6") << Move(table, 6, Me, MT_CALL, 20);
    // The acting seat is valid and the next seat alone is out of range, so this row reaches the
    // check of the next seat on its own.
    QTest::newRow("PLMV next seat 7") << Move(table, Other, 7, MT_CHECK);
    QTest::newRow("SIPM seat 9") << QByteArray(Move(table, 9, 255, MT_FOLD).replace(8, 4, "SIPM"));
    QTest::newRow("RQMV seat 6") << Request(table, 6, {{ABT_FOLD, 0}, {ABT_CALL, 20}}, 0, 60);
    QTest::newRow("PSTS seat 6") << QByteArray(table.Packet("PSTS").U8(6).U16(PS_SEAT | PS_OCCUPIED));
    QTest::newRow("PLYD seat 8") << QByteArray(table.Packet("PLYD")
                                                   .Tag("BYIN")
                                                   .U8(8)
                                                   .Latin1("ghost", 12)
                                                   .Latin1("", 40)
                                                   .U8(1)
                                                   .U16(7)
                                                   .U8(0)
                                                   .U32(3000)
                                                   .U16(PS_SEAT | PS_OCCUPIED | PS_WAITING)
                                                   .U32(0)
                                                   .U8(0)
                                                   .U8(0)
                                                   .U32(0));
    QTest::newRow("PMTC seat 6") << QByteArray(table.Packet("PMTC").Tag("UTTM").U8(6).U16(30));
    QTest::newRow("BTMV seat 6") << QByteArray(table.Packet("BTMV").U32(4711).U8(6));
}

void TestPlayerPackets::seatPastTheTableIsRefused()
{
    QFETCH(QByteArray, packet);
    CTableFixture table;
    SetUpHand(table);
    // Guards the rows themselves: on a table with more seats, the seats they name would be valid
    // and the test would prove nothing.
    QCOMPARE(int(table.Model()->GetSeatCount()), 6);
    const QString before = DescribeModel(*table.Model());
    // Qt Test fails the test if a message announced here never comes, so this also checks that the
    // refusal is logged. The optional word covers the row with the wrong next seat.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped: no such (next )?seat$")));
    table.Handle(packet);
    // Comparing the description of the whole model also catches a packet that was stored in part
    // before its seat was refused.
    QCOMPARE(DescribeModel(*table.Model()), before);
    QCOMPARE(table.Recorder().Lines(), QStringList());
}

void TestPlayerPackets::moveBooksEveryMove()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();

    // Seat 4 bets 60 out of 5000: its bet becomes 60, its stack 4940, and 60 enters the list of
    // current bets as the first entry.
    QVERIFY(table.Handle(Move(table, Other, Me, MT_BET, 60)));
    QCOMPARE(m->GetMoveID(), 1u);
    QCOMPARE(m->GetPlayerBet(Other), 60u);
    QCOMPARE(m->GetPlayerMoney(Other), 4940u);
    QCOMPARE(int(m->GetCurrentBetsCount()), 1);
    QCOMPARE(m->GetCurrentBet(0), 60u);
    // SignalLines keeps the order of recording, not the order of the names passed in. The check
    // therefore also fixes that money and bet are announced before the action.
    QCOMPARE(table.Recorder().SignalLines({"PlayerAction", "PlayerMoneyChanged", "UpdatePlayerBet"}),
             QStringList({"PlayerMoneyChanged(4)", "UpdatePlayerBet(4)", "PlayerAction(4, 4, \"Bet\")"}));

    // A move of 200 and above is booked as well.
    table.Recorder().Clear();
    QVERIFY(table.Handle(Move(table, Other, 255, MT_WINNER)));
    QCOMPARE(m->GetMoveID(), 2u);
    QCOMPARE(table.Recorder().SignalLines({"PlayerAction"}), QStringList({"PlayerAction(4, 200, \"Winner\")"}));
    // A raw number is cast to the move type. The move id must still advance, otherwise the ids of
    // the following moves and answers would be off by one.
    QVERIFY(table.Handle(Move(table, Other, 255, MoveType(250))));
    QCOMPARE(m->GetMoveID(), 3u);

    // Not its tag, a seat beyond the table: refused whole.
    const QString before = DescribeModel(*m);
    // The handler is called directly to see its own result. A wrong tag gives false, while the
    // packet with seat 10 below counts as handled and merely leaves the model as it was.
    QVERIFY(!table.Engine()->ProcessPlayerMove(table.Packet("PLMX").U32(0)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no such seat"));
    QVERIFY(table.Handle(Move(table, 10, 255, MT_BET, 5)));
    QCOMPARE(DescribeModel(*m), before);
}

void TestPlayerPackets::raiseCapAndBust()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    // A start value other than 0 is needed, or the drop to 0 at the first raise could not be seen.
    m->SetCurrentBetCap(7);

    // The first current bet: the cap goes to 0.
    QVERIFY(table.Handle(Move(table, Other, Me, MT_RAISE, 40)));
    QCOMPARE(m->GetCurrentBetCap(), 0u);
    QCOMPARE(int(m->GetCurrentBetsCount()), 1);
    // A second raise: old cap plus the difference of the last two bets.
    m->SetCurrentBetCap(100);
    // The amount is added to what the seat has already bet: 40 + 60 = 100. The current bets are
    // then 40 and 100, so the cap becomes 100 + (100 - 40) = 160.
    QVERIFY(table.Handle(Move(table, Other, Me, MT_RAISE, 60)));
    QCOMPARE(m->GetCurrentBet(1), 100u);
    QCOMPARE(m->GetCurrentBetCap(), 160u);

    // All the money in: the seat is busted (all in) after the move.
    QVERIFY(!m->HasPlayerState(Other, PS_BUSTED));
    // 4900 is exactly what is left of 5000 after 40 and 60. The busted state follows from the
    // stack reaching 0, not from the kind of move.
    QVERIFY(table.Handle(Move(table, Other, Me, MT_CALL, 4900)));
    QCOMPARE(m->GetPlayerMoney(Other), 0u);
    QVERIFY(m->HasPlayerState(Other, PS_BUSTED));
}

void TestPlayerPackets::standPatAndCardChange()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    // My cards get the distinct values 10 and 11, so it can be told later which of the two slots
    // was emptied.
    for (quint8 slot = 0; slot < 2; ++slot) {
        m->SetPlayerCard(Other, slot, CGameModel::FaceDownCard);
        m->SetPlayerCard(Me, slot, quint8(10 + slot));
    }

    // The amount is the number of cards changed. With 0 the same move is announced as "Stand Pat"
    // and no cards fly to the dealer, yet the hook still runs with count 0.
    QVERIFY(table.Handle(Move(table, Other, Me, MT_CHANGE_CARDS, 0)));
    QStringList lines = table.Recorder().Lines();
    QCOMPARE(table.Recorder().Count("MoveCardsToDealer"), 0);
    QVERIFY(lines.contains("hook PlayerExchangedCards(4, 0)"));
    QCOMPARE(table.Recorder().SignalLines({"PlayerAction"}), QStringList({"PlayerAction(4, 25, \"Stand Pat\")"}));

    // Another seat changes its first n cards; mine are the selected ones.
    table.Recorder().Clear();
    QVERIFY(table.Handle(Move(table, Other, Me, MT_CHANGE_CARDS, 1)));
    QCOMPARE(m->GetPlayerCard(Other, 0), CGameModel::NoCard);
    QCOMPARE(m->GetPlayerCard(Other, 1), CGameModel::FaceDownCard);
    // The line lists all seven card slots before and after the change: 254 is a face-down card and
    // 255 an empty slot, so exactly the first slot went from 254 to 255.
    QCOMPARE(table.Recorder().SignalLines({"MoveCardsToDealer", "PlayerAction"}),
             QStringList({"MoveCardsToDealer(seat 4: 254 254 255 255 255 255 255 > 255 254 255 255 255 255 255)",
                          "PlayerAction(4, 25, \"Change Cards\")"}));
    QVERIFY(table.Recorder().Lines().contains("hook PlayerExchangedCards(4, 1)"));

    m->SetPlayerCardSelectionEnabled(Me, true);
    // The second card is selected on purpose. If my cards were taken from the front like those of
    // another seat, slot 0 would be emptied and the 10 would be lost.
    m->SetPlayerCardSelected(Me, 1, true);
    table.Engine()->SetCurrentPlayer(Me, 0);
    QVERIFY(table.Handle(Move(table, Me, Other, MT_CHANGE_CARDS, 1)));
    QCOMPARE(m->GetPlayerCard(Me, 0), quint8(10));
    QCOMPARE(m->GetPlayerCard(Me, 1), CGameModel::NoCard);
}

void TestPlayerPackets::nextSeatMineWaitsForTheRequest()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    // The move names me as next, but seat 4 stays the current player. My turn begins with the
    // request, which brings the buttons, and with it the countdown of 30 seconds from the model's
    // action time.
    QVERIFY(table.Handle(Move(table, Other, Me, MT_CALL, 20)));
    QCOMPARE(m->GetCurrentPlayer(), Other);
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}})));
    QCOMPARE(m->GetCurrentPlayer(), Me);
    QCOMPARE(m->GetCurrentPlayerTime(), quint16(30));
    QVERIFY(table.Handle(Move(table, Me, 255, MT_CHECK)));
    // A next seat of 255 leaves the table without a current player instead of keeping the last
    // one.
    QCOMPARE(m->GetCurrentPlayer(), CGameModel::NoSeat);
}

void TestPlayerPackets::stacksNeverWrap()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    // More than the seat holds: the stack ends at 0, not near 4 billion.
    QVERIFY(table.Handle(Move(table, Other, Me, MT_POST_BBSB, 4000, 2000)));
    QCOMPARE(m->GetPlayerMoney(Other), 0u);
    QVERIFY(m->HasPlayerState(Other, PS_BUSTED));
    QCOMPARE(m->GetPot(0), 2000u);
    // The bet itself is booked as sent although the stack holds 1000. The raise of 0x100 that
    // follows would wrap the sum to 0xF0, or 240, so the bet stops at the largest 32-bit value
    // instead.
    QVERIFY(table.Handle(Move(table, Me, Other, MT_BET, 0xFFFFFFF0u)));
    QCOMPARE(m->GetPlayerMoney(Me), 0u);
    QVERIFY(table.Handle(Move(table, Me, Other, MT_RAISE, 0x100u)));
    QCOMPARE(m->GetPlayerBet(Me), 0xFFFFFFFFu);
}

void TestPlayerPackets::moveRequestShowsMyButtons()
{
    CTableFixture table;
    SetUpHand(table);
    // SetUpHand leaves the table in round 1. Round 2 is needed for the afterFirstRound flag
    // checked below.
    table.Model()->SetGameState(GS_ROUND_2);

    // Button 3 "change cards" brings "stand pat" as button 2.
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}, {ABT_CHANGE_CARDS, 0}}, 12, 60)));
    QList<QVariantList> sets = table.Recorder().Arguments("SetActionButtons");
    QCOMPARE(sets.size(), 1);
    ActionButtonsStruct set = sets.constFirst().value(0).value<ActionButtonsStruct>();
    QCOMPARE(int(set.area), int(AAT_ACTION));
    // The request offered a check as button 2, and it was replaced. A change-cards button always
    // needs stand pat beside it for a player who keeps all cards.
    QCOMPARE(int(set.type2), int(ABT_STAND_PAT));
    QCOMPARE(int(set.type3), int(ABT_CHANGE_CARDS));
    QCOMPARE(set.timeBankSeconds, quint16(60));
    QVERIFY(set.afterFirstRound);
    QVERIFY(set.sliderVisible);
    QCOMPARE(set.sliderMax, 1000u);
    QCOMPARE(set.bigBlind, 20u);
    // The request's own 12 seconds win over the model's 30.
    QCOMPARE(table.Model()->GetCurrentPlayerTime(), quint16(12));
    // With no pre-action ticked, a request shows the buttons and waits for a click.
    QVERIFY(Sent(table).isEmpty());

    // No time bank while posting or at the showdown.
    for (GameState state : {GS_POSTING, GS_SHOWDOWN}) {
        table.Model()->SetGameState(state);
        table.Recorder().Clear();
        QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_POST_BB, 20}}, 0, 60)));
        set = table.Recorder().Arguments("SetActionButtons").constFirst().value(0).value<ActionButtonsStruct>();
        QCOMPARE(set.timeBankSeconds, quint16(0));
    }
}

void TestPlayerPackets::moveRequestAnswersAPreActionAtOnce()
{
    CTableFixture table;
    SetUpHand(table);
    CGameInterface* engine = table.Engine();

    // Call any and check/fold both answer; button 4 is tested first.
    engine->slot_ActionButtonClicked(AAT_PRE_ACTION, ABT_PRE_CALL_ANY, 0);
    table.Recorder().Clear();
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 20}, {ABT_RAISE, 40}, {ABT_CALL_ALLIN, 1000}})));
    // Button 2 offers a call of 20 and button 4 an all-in call of 1000, and call any would match
    // either. The 1000 in the sent move shows that button 4 was taken.
    QCOMPARE(Sent(table), QStringList({SentMove(2, MT_CALL, {1000})}));
    // The one change of the action bar is the one that empties it, so the player never sees
    // buttons for a turn already answered.
    QCOMPARE(table.Recorder().Arguments("SetActionButtons").size(), 1);
    QCOMPARE(table.Recorder().Arguments("SetActionButtons").constFirst().value(0).value<ActionButtonsStruct>().area,
             AAT_NONE);

    // A call of another amount does not answer: the buttons show.
    engine->slot_ActionButtonClicked(AAT_PRE_ACTION, ABT_PRE_CALL, 20);
    table.Recorder().Clear();
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 40}})));
    QVERIFY(Sent(table).isEmpty());
    QCOMPARE(table.Recorder().Arguments("SetActionButtons").constFirst().value(0).value<ActionButtonsStruct>().area,
             AAT_ACTION);
}

void TestPlayerPackets::moveRequestForAnotherSeatSendsNothing()
{
    CTableFixture table;
    SetUpHand(table);
    // Fold is ticked and the request offers a fold, so the seat number in the request is the sole
    // thing that keeps the engine from answering.
    table.Engine()->slot_ActionButtonClicked(AAT_PRE_ACTION, ABT_PRE_FOLD, 0);
    table.Recorder().Clear();
    QVERIFY(table.Handle(Request(table, Other, {{ABT_FOLD, 0}, {ABT_CALL, 20}})));
    QVERIFY(Sent(table).isEmpty());
    QCOMPARE(table.Recorder().Count("SetActionButtons"), 0);
    QCOMPARE(table.Model()->GetCurrentPlayer(), Other);

    // Observers answer nothing either.
    table.Model()->SetMyPlayer(CGameModel::NoSeat);
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 20}})));
    QVERIFY(Sent(table).isEmpty());
    QCOMPARE(table.Recorder().Count("SetActionButtons"), 0);
}

void TestPlayerPackets::checkFoldTurnsIntoFoldWhenABetArrives()
{
    CTableFixture table;
    SetUpHand(table, 'F');
    table.SeatPlayer(0, QStringLiteral("third"), 3000, InHand);
    CGameInterface* engine = table.Engine();
    // Not offered before the betting round opens them.
    engine->SetPreActionButtons();
    QCOMPARE(table.Recorder().Count("SetActionButtons"), 0);

    // The round starts with seat 4 to act; I tick check/fold.
    QVERIFY(table.Handle(table.Packet("GSCD").U16(GS_ROUND_2).U8(Other)));
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}),
             QStringList({"SetActionButtons(area 3 [201 202 203 206 208 213] [0 0 0 0 20 0] slider 0 0-0 checked 0)"}));
    engine->slot_ActionButtonClicked(AAT_PRE_ACTION, ABT_PRE_CHECK_FOLD, 0);
    table.Recorder().Clear();
    engine->SetPreActionButtons();
    // "checked" counts the boxes from 1: 2 is check/fold, 1 is the fold box and 0 means none is
    // ticked.
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}),
             QStringList({"SetActionButtons(area 3 [201 202 203 206 208 213] [0 0 0 0 20 0] slider 0 0-0 checked 2)"}));

    // Seat 4 bets 20, seat 0 is next: the ticked box is now the fold box.
    table.Recorder().Clear();
    QVERIFY(table.Handle(Move(table, Other, 0, MT_BET, 20)));
    // After the bet a plain check is no longer possible, so the second box is gone and the others
    // offer a call of 20 and a raise to 40. The tick has moved from box 2 to box 1, since folding
    // is what is left of check/fold.
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}),
             QStringList({"SetActionButtons(area 3 [201 0 204 207 211 214] [0 0 20 0 40 0] slider 0 0-0 checked 1)"}));
    // It folds my hand when my turn comes, without showing the buttons.
    table.Recorder().Clear();
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 20}, {ABT_RAISE, 40}})));
    QCOMPARE(Sent(table), QStringList({SentMove(table.Model()->GetMoveID() + 1, MT_FOLD)}));
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}),
             QStringList({"SetActionButtons(area 0 [0 0 0 0 0 0] [0 0 0 0 0 0] slider 0 0-0 checked 0)"}));
}

void TestPlayerPackets::foldToAnyBetAnswersOncePerRequest()
{
    CTableFixture table;
    SetUpHand(table);
    CGameInterface* engine = table.Engine();
    CGameModel* m = table.Model();

    // Not offered in the first betting round.
    engine->slot_FoldAnyBetClicked();
    QCOMPARE(table.Recorder().SignalLines({"FoldAnyBetChanged"}), QStringList({"FoldAnyBetChanged(true, false)"}));
    // The slot takes no argument and toggles. This second click removes the tick again, so the
    // click in round 2 sets it instead of clearing it.
    engine->slot_FoldAnyBetClicked();

    m->SetGameState(GS_ROUND_2);
    engine->slot_FoldAnyBetClicked();
    table.Recorder().Clear();
    // My turn with nothing to call: check, without showing the buttons.
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}, {ABT_BET, 20}})));
    QCOMPARE(Sent(table), QStringList({SentMove(2, MT_CHECK)}));
    // The box is looked at again while the answer is on its way: nothing more.
    QVERIFY(table.Handle(table.Packet("PSTS").U8(Other).U16(InHand)));
    engine->GameStateChanged();
    QCOMPARE(Sent(table).size(), 1);

    // The next request with a bet to call folds, once.
    m->AddCurrentBet(20);
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 20}})));
    QVERIFY(table.Handle(table.Packet("PSTS").U8(Other).U16(InHand)));
    // A send does not advance the model's id. The first request carried 1 and was answered with 2,
    // the second was built from the model's 1, carried 2 and was answered with 3.
    QCOMPARE(Sent(table), QStringList({SentMove(2, MT_CHECK), SentMove(3, MT_FOLD)}));

    // Ticked during my own turn: answers at once, once.
    m->SetMoveID(10);
    // The 44 zero bytes stand for the buttons, slider and times that Request would write, so this
    // request offers no button. The box is still ticked when it arrives, and yet the count of
    // sends stays at 2.
    QVERIFY(table.Handle(table.Packet("RQMV").U32(0).U32(11).U8(Me).Raw(QByteArray(44, '\0'))));
    engine->slot_FoldAnyBetClicked(); // off
    QCOMPARE(Sent(table).size(), 2);
    engine->slot_FoldAnyBetClicked(); // on: folds
    engine->slot_FoldAnyBetClicked();
    // Off and on again within the same turn: the request was already answered by the fold, so the
    // count stays at 3. Without that memory each new tick would fold once more.
    engine->slot_FoldAnyBetClicked();
    QCOMPARE(Sent(table).size(), 3);
    QCOMPARE(Sent(table).constLast(), SentMove(12, MT_FOLD));
}

void TestPlayerPackets::raiseBytesByLimit_data()
{
    QTest::addColumn<char>("limit");
    // The expected amount for a raise to 400 by a seat that has already bet 100: limits N and P
    // send the difference, 400 - 100 = 300, while F sends 400 itself.
    QTest::addColumn<quint32>("word");
    QTest::newRow("no limit sends the raise itself") << 'N' << 300u;
    QTest::newRow("pot limit too") << 'P' << 300u;
    QTest::newRow("fixed limit sends the value") << 'F' << 400u;
}

void TestPlayerPackets::raiseBytesByLimit()
{
    QFETCH(char, limit);
    QFETCH(quint32, word);
    CTableFixture table;
    SetUpHand(table, limit);
    // Four different bytes make a swapped byte order visible. Request writes game id 0, so the
    // value in the answer must come from the model.
    table.Model()->SetGameID(0x0A0B0C0D);
    table.Model()->SetPlayerBet(Me, 100);
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 200}, {ABT_RAISE, 400}})));
    table.Recorder().Clear();
    table.Engine()->slot_ActionButtonClicked(AAT_ACTION, ABT_RAISE, 400);
    // "TMSG", table 1001, "PLMV", game id, move id 2, seat 2, 0, move 6, the word.
    Bytes expected;
    expected.Tag("TMSG").U32(1001).Tag("PLMV").U32(0x0A0B0C0D).U32(2).U8(Me).U8(0).U16(MT_RAISE).U32(word);
    for (int i = 1; i < 10; ++i)
        expected.U32(0);
    expected.U8(0);
    // The raw bytes are compared here, header included, while the other tests compare the
    // recorder's text lines.
    const QList<QByteArray> packets = table.Recorder().SentPackets();
    QCOMPARE(packets.size(), 1);
    QCOMPARE(Hex(packets.constFirst()), Hex(expected));
    // The action bar was hidden first.
    QCOMPARE(table.Recorder().Lines().constFirst(),
             QStringLiteral("SetActionButtons(area 0 [0 0 0 0 0 0] [0 0 0 0 0 0] slider 0 0-0 checked 0)"));

    // A raise to less than my bet is no raise: nothing goes.
    table.Recorder().Clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("below my bet"));
    // 50 is less than the 100 already bet, and the unsigned difference would be a huge amount. The
    // refusal holds in all three rows, also for fixed limit, where no difference is sent.
    table.Engine()->ActionButtonClicked(ABT_COMPLETE, 50);
    QVERIFY(Sent(table).isEmpty());
}

void TestPlayerPackets::nothingSentWithoutASeat()
{
    CTableFixture table;
    SetUpHand(table);
    table.Model()->SetMyPlayer(CGameModel::NoSeat);
    CGameInterface* engine = table.Engine();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no seat"));
    // Called without a seat, each of these ways to send must stay silent, because the packets name
    // my seat and there is none to name.
    engine->ActionButtonClicked(ABT_FOLD, 0);
    engine->slot_GameplayOptionClicked(ABT_AWAY, 1);
    engine->DoImBack();
    engine->DoDealMeOut();
    engine->RequestPlayerChangedState(PS_SEAT | PS_OCCUPIED);
    engine->ActionButtonClicked(ABT_WAIT_FOR_BB_OPTION, 1);
    engine->ActionButtonClicked(ABT_TIMEBANK, 0);
    QVERIFY(Sent(table).isEmpty());

    // Seated, the time bank is asked for.
    table.Model()->SetMyPlayer(Me);
    engine->slot_ActionButtonClicked(AAT_ACTION, ABT_TIMEBANK, 30);
    QCOMPARE(Sent(table), QStringList({SentLine("RQTB", QByteArray())}));
}

void TestPlayerPackets::playerStateResetsAndRequestsOnce()
{
    CTableFixture table;
    SetUpHand(table);
    CGameInterface* engine = table.Engine();
    CGameModel* m = table.Model();

    // Deal me out twice: one request.
    engine->DoDealMeOut();
    // The request carries the complete state with the new bit added to it, not the bit alone.
    const QString dealMeOut = SentLine("PSTS", Bytes().U8(Me).U16(quint16(InHand | PS_DEAL_ME_OUT)));
    QCOMPARE(Sent(table), QStringList({dealMeOut}));
    QVERIFY(table.Handle(table.Packet("PSTS").U8(255).U16(quint16(InHand | PS_DEAL_ME_OUT))));
    QVERIFY(m->HasPlayerState(Me, PS_DEAL_ME_OUT));
    engine->DoDealMeOut();
    engine->slot_GameplayOptionClicked(ABT_DEAL_ME_OUT, 1);
    QCOMPARE(Sent(table), QStringList({dealMeOut}));
    // A gameplay option clears its bit.
    engine->slot_GameplayOptionClicked(ABT_DEAL_ME_OUT, 0);
    QCOMPARE(Sent(table).constLast(), SentLine("PSTS", Bytes().U8(Me).U16(quint16(InHand))));

    // State 1 empties a seat before storing it; mine goes with it.
    table.Recorder().Clear();
    QVERIFY(table.Handle(table.Packet("PSTS").U8(Other).U16(PS_SEAT)));
    QVERIFY(!m->IsPlayerSitting(Other));
    QCOMPARE(int(m->GetPlayerState(Other)), int(PS_SEAT));
    // Emptying another seat must not touch mine. Only when the packet names seat 2 does the engine
    // forget which seat is mine and change the action bar.
    QCOMPARE(m->GetMyPlayer(), Me);
    QVERIFY(table.Handle(table.Packet("PSTS").U8(Me).U16(PS_SEAT)));
    QCOMPARE(m->GetMyPlayer(), CGameModel::NoSeat);
    QVERIFY(!m->IsPlayerSitting(Me));
    QVERIFY(table.Recorder().Lines().contains("PlayerStateChanged(2)"));
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}).size(), 1);

    // Seat 255 with no seat of mine touches nothing.
    const QString before = DescribeModel(*m);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no such seat"));
    QVERIFY(table.Handle(table.Packet("PSTS").U8(255).U16(PS_SEAT | PS_OCCUPIED)));
    QCOMPARE(DescribeModel(*m), before);
}

void TestPlayerPackets::imBackWhileBustedAsksForARebuy()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    m->SetPlayerState(Me, PS_SEAT | PS_OCCUPIED | PS_SITTING_OUT | PS_BUSTED);
    table.Engine()->SetActionButtons();
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}),
             QStringList({"SetActionButtons(area 1 [101 0 0 0 0 0] [0 0 0 0 0 0] slider 0 0-0 checked 0)"}));
    // Without money a return to the game is not possible on a cash table, so the click sends the
    // rebuy request RQRB and no state packet.
    table.Engine()->ActionButtonClicked(ABT_IM_BACK, 0);
    QCOMPARE(Sent(table), QStringList({SentLine("RQRB", QByteArray())}));

    // On a tournament table I'm back asks for the state.
    table.Recorder().Clear();
    m->SetTableType('T');
    table.Engine()->DoImBack();
    // The requested state loses the sitting-out bit but keeps the busted one, since the client
    // clears just what the click is about.
    QCOMPARE(Sent(table), QStringList({SentLine("PSTS", Bytes().U8(Me).U16(PS_SEAT | PS_OCCUPIED | PS_BUSTED))}));
}

void TestPlayerPackets::playerDetails()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    // My seat is given up and emptied first, so that the buy-in below has an open seat 2 to fill
    // and really makes it mine.
    m->SetMyPlayer(CGameModel::NoSeat);
    m->ResetPlayer(Me);
    // Builds the details packet with the fixed widths of its texts, 12 for the nickname and 40 for
    // the info. It takes its header from the 1001 table, so packets for another table need their
    // number patched.
    auto details = [&](const char* reason, quint8 seat, const char* nick, quint16 state) {
        return QByteArray(table.Packet("PLYD")
                              .Tag(reason)
                              .U8(seat)
                              .Latin1(nick, 12)
                              .Latin1("info text", 40)
                              .U8(1)
                              .U16(17)
                              .U8(0)
                              .U32(2500)
                              .U16(state)
                              .U32(0)
                              .U8(4)
                              .U8(2)
                              .U32(75));
    };
    const quint16 seated = PS_SEAT | PS_OCCUPIED | PS_WAITING;

    // "BYIN" with my nickname: my seat, "good luck".
    QVERIFY(table.Handle(details("BYIN", Me, "me", seated)));
    QCOMPARE(m->GetMyPlayer(), Me);
    QCOMPARE(m->GetPlayerMoney(Me), 2500u);
    QCOMPARE(m->GetPlayerBounty(Me), 75u);
    QCOMPARE(m->GetPlayer(Me)->GetInfoText(), QStringLiteral("info text"));
    QCOMPARE(m->GetPlayer(Me)->GetCartoonAvatar(), quint16(17));
    QCOMPARE(table.Recorder().Count("MyPlayerChanged"), 1);
    QVERIFY(table.Recorder().Lines().contains("speech sound_goodluck"));
    QVERIFY(table.Recorder().Lines().contains("hook DealerChat(25, 2, 0 0 0 0 0)"));
    // A newly seated player who waits for the next hand gets the wait-for-big-blind box, the same
    // line that waitForBigBlindBetweenHandsOnly expects between hands.
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}),
             QStringList({"SetActionButtons(area 2 [104 0 0 0 0 0] [0 0 0 0 0 0] slider 0 0-0 checked 0)"}));

    // Another player's buy-in: "new player".
    table.Recorder().Clear();
    QVERIFY(table.Handle(details("BYIN", 0, "guest", seated)));
    QVERIFY(table.Recorder().Lines().contains("speech sound_newplayer"));
    QCOMPARE(table.Recorder().Count("MyPlayerChanged"), 0);

    // "JOIN" on a cash table changes only the state ...
    QVERIFY(table.Handle(details("JOIN", 5, "joiner", PS_SEAT | PS_RESERVED)));
    QVERIFY(!m->IsPlayerSitting(5));
    QCOMPARE(int(m->GetPlayerState(5)), int(PS_SEAT | PS_RESERVED));
    // ... on a tournament table it carries the details.
    m->SetTableType('T');
    QVERIFY(table.Handle(details("JOIN", 5, "joiner", seated)));
    QCOMPARE(m->GetPlayer(5)->GetNickname(), QStringLiteral("joiner"));

    // "LEFT" empties the seat.
    table.Recorder().Clear();
    QVERIFY(table.Handle(details("LEFT", 5, "", PS_SEAT)));
    QVERIFY(!m->IsPlayerSitting(5));
    QVERIFY(table.Recorder().Lines().contains("hook DealerChat(24, 5, 0 0 0 0 0)"));

    // A full table asks whether I am on its waiting list.
    CTableFixture small(1002, 2);
    small.CreateRecordingEngine(2);
    small.Recorder().Clear();
    // The table number sits at offset 4, behind the four header letters, and is replaced so that
    // the packet belongs to table 1002.
    QVERIFY(small.Handle(QByteArray(details("BYIN", 0, "a", seated)).replace(4, 4, Bytes().U32(1002))));
    QVERIFY(small.Recorder().Lines(CTableRecorder::Sent).isEmpty());
    QVERIFY(small.Handle(QByteArray(details("BYIN", 1, "b", seated)).replace(4, 4, Bytes().U32(1002))));
    QCOMPARE(small.Recorder().Lines(CTableRecorder::Sent),
             QStringList({QStringLiteral("send PKRT 2 1002 IPOW %1 needlogin").arg(Hex(Bytes().U32(1002)))}));
}

void TestPlayerPackets::lostSeat()
{
    CTableFixture table;
    SetUpHand(table);
    const QString before = DescribeModel(*table.Model());

    // Winner of the tournament, nothing else: only that line.
    QVERIFY(table.Handle(table.Packet("PLST").Tag("TORN").Tag("NONE").U32(1).U32(0).U32(0).U32(0).U8(0)));
    QList<CTableRecorder::SRecord> boxes;
    // The record's text line does not show the wording, so the boxes are picked out and their two
    // translated texts are read from the arguments.
    for (const CTableRecorder::SRecord& r : table.Recorder().Records()) {
        if (r.kind == CTableRecorder::Box)
            boxes << r;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.constFirst().args.value(1).value<CTranslationItem>().GetTranslatedText(),
             QStringLiteral("You won the tournament!"));
    QVERIFY(boxes.constFirst().args.value(0).value<CTranslationItem>().GetTranslatedText().isEmpty());
    QVERIFY(Sent(table).isEmpty());

    // "CLOS" as follow-up leaves the table after the box.
    table.Recorder().Clear();
    QVERIFY(table.Handle(table.Packet("PLST").Tag("INAC").Tag("CLOS").U32(0).U32(0).U32(0).U32(0).U8(0)));
    // The order matters: the box comes first, then the request to leave the table.
    QCOMPARE(table.Recorder().Lines(),
             QStringList({"box YLYS_INACTIVE@PKRT", "send PKRT 2 1001 RQTD " + Hex(Bytes().U32(1001).Tag("TRCS"))}));

    // An unknown reason shows nothing; the model never changes.
    table.Recorder().Clear();
    QVERIFY(table.Handle(table.Packet("PLST").Tag("RSET").Tag("NONE").U32(0).U32(0).U32(0).U32(0).U8(0)));
    QVERIFY(table.Recorder().Records().isEmpty());
    QCOMPARE(DescribeModel(*table.Model()), before);

    // A voucher longer than the packet: dropped, nothing read beyond it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("PLST packet of 42 bytes dropped"));
    QVERIFY(table.Handle(table.Packet("PLST").Tag("TORN").Tag("NONE").U32(3).U32(0).U32(0).U32(0).U8(250).Raw("ABCDE")));
    QVERIFY(table.Recorder().Records().isEmpty());
}

void TestPlayerPackets::moveTimeAndTimeBank()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    // My turn starts with 20 seconds left, the base for the sums below.
    table.Engine()->SetCurrentPlayer(Me, 20);

    // A time bank of 260 seconds: 280 left, all 16 bits of them.
    QVERIFY(table.Handle(table.Packet("PMTC").Tag("UTTM").U8(Me).U16(260)));
    // 20 + 260 = 280 does not fit into 8 bits, where it would come out as 24.
    QCOMPARE(m->GetCurrentPlayerTime(), quint16(280));
    QVERIFY(table.Recorder().Lines().contains("hook DealerChat(37, 2, 260 0 0 0 0)"));
    QVERIFY(table.Handle(table.Packet("PMTC").Tag("ADDC").U8(Me).U16(10)));
    QCOMPARE(m->GetCurrentPlayerTime(), quint16(290));
    QVERIFY(table.Handle(table.Packet("PMTC").Tag("UTTM").U8(Me).U16(0xFFFF)));
    // 290 + 65535 would wrap to 289 in 16 bits. The time stops at the largest value instead, so a
    // large time bank never shortens the turn.
    QCOMPARE(m->GetCurrentPlayerTime(), quint16(0xFFFF));

    // An unknown kind is refused.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown kind"));
    QVERIFY(!table.Engine()->ProcessPlayerMoveTimeChanged(table.Packet("PMTC").Tag("XXXX").U8(Me).U16(5)));
    QCOMPARE(m->GetCurrentPlayerTime(), quint16(0xFFFF));

    // The table information hands over a running time bank whole.
    m->SetCurrentPlayer(Me);
    m->SetCurrentPlayerTime(280);
    table.Engine()->TableInfoReceived();
    QCOMPARE(m->GetCurrentPlayerTime(), quint16(280));
    table.Recorder().Clear();
    table.Engine()->slot_CurrentPlayerTimer();
    QCOMPARE(m->GetCurrentPlayerTime(), quint16(279));
    QVERIFY(Sent(table).isEmpty());
}

void TestPlayerPackets::countdownOfMyTurn()
{
    CTableFixture table;
    SetUpHand(table);
    CGameInterface* engine = table.Engine();
    // The timer is found by its object name, so renaming it in the engine breaks this test.
    QTimer* timer = engine->findChild<QTimer*>(QStringLiteral("currentPlayerTimer"));
    QVERIFY(timer);
    table.Model()->SetGameState(GS_ROUND_2);
    // 22 seconds is enough to start above the first reminder, which the tick at 21 plays.
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}}, 22)));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    table.Recorder().Clear();

    QStringList seen;
    for (int tick = 0; tick < 22; ++tick) {
        const int before = table.Model()->GetCurrentPlayerTime();
        const int records = table.Recorder().Records().size();
        // The tick is called by hand, so the test need not wait 22 seconds.
        engine->slot_CurrentPlayerTimer();
        for (int i = records; i < table.Recorder().Records().size(); ++i) {
            const CTableRecorder::SRecord& r = table.Recorder().Records().at(i);
            // The time signal comes with every tick and would drown the rest. It is counted
            // separately at the end.
            if (r.name != QLatin1String("CurrentPlayerTimeChanged"))
                seen << QStringLiteral("%1: %2").arg(before).arg(r.line);
        }
    }
    // The numbers are the seconds before the tick, so the sounds belong to 20, 15, 10 and 5
    // seconds left. The last tick goes from 1 to 0 and sends MT_NONE, the time-out move.
    QCOMPARE(seen, QStringList({"21: speech sound_yourturn", "16: sound sound_gentle_reminder",
                                "11: sound sound_forceful_reminder", "6: sound sound_forceful_reminder",
                                "1: " + SentMove(2, MT_NONE)}));
    QVERIFY(!timer->isActive());
    QCOMPARE(table.Model()->GetCurrentPlayerTime(), quint16(0));
    QCOMPARE(table.Recorder().Count("CurrentPlayerTimeChanged"), 22);
}

void TestPlayerPackets::autoPlayWithScriptedNumbers()
{
    CTableFixture table;
    SetUpHand(table);
    CSettings* settings = CSettings::GetInstance();
    settings->SetAutoPlayEnabled(true);
    // With both limits at 0 the answer needs no long wait. It still comes from a timer, which is
    // why the sends are awaited with QTRY_COMPARE_WITH_TIMEOUT and not checked directly.
    settings->SetAutoPlayTimeMin(0);
    settings->SetAutoPlayTimeMax(0);
    QList<quint32> numbers{9};
    int draws = 0;
    // Replaces the random numbers by a fixed list: the first draw gives 9, and any further draw
    // gives 0 because the list has ended. The counter shows how often the engine drew.
    table.Engine()->SetRandomSource([&]() { return numbers.value(draws++); });

    // Check (50) beats fold (40) and an early bet drawn at 9.
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}, {ABT_BET, 20}})));
    QCOMPARE(draws, 1);
    QTRY_COMPARE_WITH_TIMEOUT(Sent(table).size(), 1, 10000);
    QCOMPARE(Sent(table).constFirst(), SentMove(2, MT_CHECK));

    // A blind to post weighs 100.
    table.Recorder().Clear();
    QVERIFY(table.Handle(Request(table, Me, {{ABT_SIT_OUT, 0}, {ABT_POST_BB, 20}})));
    QTRY_COMPARE_WITH_TIMEOUT(Sent(table).size(), 1, 10000);
    QCOMPARE(Sent(table).constFirst(), SentMove(3, MT_POST_BB, {20}));

    // Switched off before the timer fires: nothing more after this request.
    table.Recorder().Clear();
    // A delay above 0 keeps the answer pending, so auto-play can be switched off before it goes
    // out.
    settings->SetAutoPlayTimeMin(1);
    settings->SetAutoPlayTimeMax(1);
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}})));
    settings->SetAutoPlayEnabled(false);
    table.Engine()->slot_AutoPlayChanged();
    QTimer* timer = table.Engine()->findChild<QTimer*>(QStringLiteral("autoPlayTimer"));
    QVERIFY(!timer->isActive());
    // Calling the time-out by hand shows that the slot checks the setting itself and does not rely
    // on the timer being stopped.
    table.Engine()->slot_AutoPlayTimeout();
    QVERIFY(Sent(table).isEmpty());
}

void TestPlayerPackets::waitingList()
{
    CTableFixture table;
    SetUpHand(table);
    CGameModel* m = table.Model();
    // The waiting list concerns a player without a seat, so the one from SetUpHand is given up.
    m->SetMyPlayer(CGameModel::NoSeat);

    QVERIFY(table.Handle(Bytes().Tag("IPWR").U32(1001).U8(3)));
    QCOMPARE(m->GetWaitingListPosition(), quint8(3));
    // The button to leave the list carries my place, 3, as its amount.
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}),
             QStringList({"SetActionButtons(area 1 [103 0 0 0 0 0] [3 0 0 0 0 0] slider 0 0-0 checked 0)"}));
    // The same place again changes nothing.
    table.Recorder().Clear();
    QVERIFY(table.Handle(Bytes().Tag("IPWR").U32(1001).U8(3)));
    QVERIFY(table.Recorder().Records().isEmpty());

    // Leave, join and the answers that ask again.
    table.Engine()->ActionButtonClicked(ABT_LEAVE_WAITINGLIST, 3);
    table.Engine()->ActionButtonClicked(ABT_JOIN_WAITINGLIST, 0);
    QVERIFY(table.Handle(Bytes().Tag("JWLR")));
    const QString id = Hex(Bytes().U32(1001));
    // Joining and leaving go out under GLOB, the question for my place under PKRT. The third line
    // is the reaction to the "JWLR" answer.
    QCOMPARE(Sent(table), QStringList({"send GLOB 2 1001 RLWL " + id + " needlogin",
                                       "send GLOB 2 1001 RJWL " + id + " needlogin",
                                       "send PKRT 2 1001 IPOW " + id + " needlogin"}));
    // Not asked on tournament tables, nor while logged out.
    table.Recorder().Clear();
    m->SetTableType('S');
    QVERIFY(table.Handle(Bytes().Tag("LWLR")));
    // The table type is set back so that the missing login is the one thing left to stop the next
    // question.
    m->SetTableType('N');
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QVERIFY(table.Handle(Bytes().Tag("LWLR")));
    QVERIFY(Sent(table).isEmpty());
}

void TestPlayerPackets::beamSeats()
{
    const quint32 beamTable = 0x30000007;
    CTableFixture table(beamTable, 6);
    CGameModel* m = table.Model();
    // The table is set up by hand because SetUpHand leaves the game in a full hand with blinds,
    // while here the seats and the state are enough.
    table.SeatPlayer(Me, QStringLiteral("me"), 1000, InHand);
    table.SeatPlayer(Other, QStringLiteral("other"), 1000, InHand);
    m->SetMyPlayer(Me);
    m->SetGameState(GS_ROUND_1);
    CGameInterface* engine = table.CreateRecordingEngine(2);
    table.Recorder().Clear();

    // Seat 4 beamed away: an open seat, I am alone: waiting, and a new table asked for.
    engine->BeamAnimationFinished(Other);
    QVERIFY(!m->IsPlayerSitting(Other));
    QCOMPARE(int(m->GetPlayerState(Other)), int(PS_SEAT));
    QVERIFY(table.Recorder().Lines().contains("PlayerStateChanged(4)"));
    QVERIFY(Sent(table).isEmpty());
    engine->CheckBeamState();
    QCOMPARE(m->GetGameState(), GS_WAITING_FOR_PLAYERS);
    QVERIFY(table.Recorder().Lines().contains("hook TableMessage(1)"));
    // SentLine has the default table number built in, so the line is written out with this table's
    // number.
    QCOMPARE(Sent(table), QStringList({QStringLiteral("send PKRT 2 %1 TMSG/CRRS").arg(beamTable)}));

    // Sitting out, no seat is asked for; my own seat is never reset.
    table.Recorder().Clear();
    m->SetPlayerState(Me, InHand | PS_SITTING_OUT);
    engine->BeamAnimationFinished(255);
    QVERIFY(m->IsPlayerSitting(Me));
    QVERIFY(Sent(table).isEmpty());

    // Not a beam table: no seat request.
    CTableFixture plain;
    SetUpHand(plain);
    plain.Engine()->RequestBeamSeat();
    QVERIFY(Sent(plain).isEmpty());
}

void TestPlayerPackets::allInBlocksTheChat()
{
    CTableFixture table;
    SetUpHand(table);
    QVERIFY(table.Handle(Move(table, Other, Me, MT_BET, 100)));
    QCOMPARE(table.Recorder().Count("AllInChatBlocked"), 0);
    // My stack is exactly 1000, so this call puts me all in and blocks the chat. The bet of 100
    // before it left seat 4 with 4900, and nothing was blocked.
    QVERIFY(table.Handle(Move(table, Me, Other, MT_CALL, 1000)));
    QCOMPARE(table.Recorder().SignalLines({"AllInChatBlocked"}), QStringList({"AllInChatBlocked(true)"}));
    // Once is enough until the hand is reset.
    QVERIFY(table.Handle(Move(table, Other, 255, MT_CALL, 4900)));
    QCOMPARE(table.Recorder().Count("AllInChatBlocked"), 1);
    table.Engine()->ClearAllInPlayer();
    QCOMPARE(table.Recorder().SignalLines({"AllInChatBlocked"}),
             QStringList({"AllInChatBlocked(true)", "AllInChatBlocked(false)"}));
}

void TestPlayerPackets::engineDeletedByWhatItSends()
{
    // Whoever hears a move may replace the table's engine at once; the
    // engine touches nothing of itself afterwards (AddressSanitizer).
    CTableFixture table;
    SetUpHand(table);
    // The QPointer turns null when the engine is deleted, so the test can ask about it afterwards
    // without touching freed memory.
    QPointer<CGameInterface> engine = table.Engine();
    // The signal belongs to the window, which stays while engines come and go. The lambda reads
    // the pointer when it runs, so one connection also deletes the engines assigned later.
    QMetaObject::Connection kill = connect(table.Window(), &CTableMainWindowController::signal_SendToServer, this,
                                           [&]() { delete engine.data(); });
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}})));
    // The engine is deleted inside this very call, so the code after the send still runs in a
    // method of an object that is gone.
    engine->slot_ActionButtonClicked(AAT_ACTION, ABT_CHECK, 0);
    QVERIFY(engine.isNull());
    QCOMPARE(Sent(table).size(), 1);

    // The time-out move of the countdown.
    SetUpHand(table);
    engine = table.Engine();
    // With 1 second on the clock the first tick already runs out and sends the time-out move.
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}}, 1)));
    engine->slot_CurrentPlayerTimer();
    QVERIFY(engine.isNull());
    QCOMPARE(Sent(table).size(), 1);

    // A pre-action answered from the move request.
    SetUpHand(table);
    engine = table.Engine();
    engine->PreActionButtonClicked(ABT_PRE_CHECK_FOLD, 0);
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}})));
    QVERIFY(engine.isNull());
    // From here on the message box has to be what deletes the engine, so the connection to the
    // sends is removed first.
    disconnect(kill);

    // The lost-seat box ends the engine; the table is still left.
    SetUpHand(table);
    engine = table.Engine();
    connect(table.Window(), &CTableMainWindowController::signal_ShowMessageBox, this,
            [&]() { delete engine.data(); });
    QVERIFY(table.Handle(table.Packet("PLST").Tag("INAC").Tag("CLOS").U32(0).U32(0).U32(0).U32(0).U8(0)));
    QVERIFY(engine.isNull());
    // The request to leave the table goes out after the engine is gone, so it must not depend on
    // anything the engine held.
    QCOMPARE(Sent(table), QStringList({"send PKRT 2 1001 RQTD " + Hex(Bytes().U32(1001).Tag("TRCS"))}));
}

void TestPlayerPackets::engineDeletedInsideAQueuedPacket()
{
    // The same through the engine's queue: neither the handler nor the
    // queue's timer touches the engine after the send deleted it
    // (AddressSanitizer).
    CTableFixture table;
    QPointer<CGameInterface> engine;
    QMetaObject::Connection kill = connect(table.Window(), &CTableMainWindowController::signal_SendToServer, this,
                                           [&]() { delete engine.data(); });

    // A pre-action answered from the queued move request, with a packet
    // behind it in the queue.
    SetUpHand(table);
    engine = table.Engine();
    engine->PreActionButtonClicked(ABT_PRE_CHECK_FOLD, 0);
    QVERIFY(engine->AddGamePacket(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CHECK, 0}})));
    // This second packet is still waiting when the engine goes, so a queue that carried on after
    // the first would read freed memory.
    QVERIFY(engine->AddGamePacket(table.Packet("BTMV").U32(1).U8(Other)));
    // The queue is worked off by a timer, so the event loop has to run. Nothing has been handled
    // when AddGamePacket returns.
    QTRY_VERIFY_WITH_TIMEOUT(engine.isNull(), 5000);
    QCOMPARE(Sent(table).size(), 1);

    // Fold to any bet ticked while another seat acts; the deck cut makes me
    // the current player, and the next state change answers the box.
    SetUpHand(table);
    // Fold to any bet is not offered in round 1, so the table moves to round 2 before the box is
    // ticked.
    table.Model()->SetGameState(GS_ROUND_2);
    engine = table.Engine();
    QVERIFY(table.Feed(Request(table, Other, {{ABT_FOLD, 0}, {ABT_CALL, 20}})));
    engine->slot_FoldAnyBetClicked();
    QVERIFY(Sent(table).isEmpty());
    // Makes me the current player without a move request. The box is answered later, by the state
    // change below, which is the path this part is after.
    engine->SetCurrentPlayer(Me, 0);
    QVERIFY(table.Feed(table.Packet("GSCD").U16(GS_ROUND_3).U8(Me)));
    QVERIFY(engine.isNull());
    QCOMPARE(Sent(table).size(), 1);
    disconnect(kill);
}

void TestPlayerPackets::refusedRaiseKeepsTheButtons()
{
    // A raise below my bet is refused before the action bar goes, so the
    // player can still choose.
    CTableFixture table;
    SetUpHand(table);
    table.Model()->SetPlayerBet(Me, 100);
    QVERIFY(table.Handle(Request(table, Me, {{ABT_FOLD, 0}, {ABT_CALL, 20}, {ABT_RAISE, 200}})));
    table.Recorder().Clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("below my bet"));
    // 99 is one below my bet of 100, the closest amount that must be refused.
    table.Engine()->slot_ActionButtonClicked(AAT_ACTION, ABT_RAISE, 99);
    QCOMPARE(table.Recorder().Count(QStringLiteral("SetActionButtons")), 0);
    QVERIFY(Sent(table).isEmpty());

    table.Engine()->slot_ActionButtonClicked(AAT_ACTION, ABT_RAISE, 200);
    // The accepted raise hides the action bar once and sends once. The request was still open
    // after the refusal, so no new one was needed.
    QCOMPARE(table.Recorder().Count(QStringLiteral("SetActionButtons")), 1);
    QCOMPARE(Sent(table).size(), 1);
}

// Folded, the player is out of the hand but the hand goes on: the
// wait-for-big-blind box waits for the hand's end.
void TestPlayerPackets::waitForBigBlindBetweenHandsOnly()
{
    CTableFixture table;
    SetUpHand(table);
    QVERIFY(table.Handle(Move(table, Me, Other, MT_FOLD)));
    QVERIFY(!table.Model()->HasPlayerState(Me, PS_IN_HAND));
    const QString none = QStringLiteral("SetActionButtons(area 0 [0 0 0 0 0 0] [0 0 0 0 0 0] slider 0 0-0 checked 0)");
    const QString waitBox =
        QStringLiteral("SetActionButtons(area 2 [104 0 0 0 0 0] [0 0 0 0 0 0] slider 0 0-0 checked 0)");
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}), QStringList{none});
    table.Recorder().Clear();
    QVERIFY(table.Handle(table.Packet("GSCD").U16(GS_ROUND_2).U8(Other)));
    // Other lines may appear in this round. What must not appear is the wait box, since the hand
    // is still being played.
    QVERIFY(!table.Recorder().SignalLines({"SetActionButtons"}).contains(waitBox));
    table.Recorder().Clear();
    QVERIFY(table.Handle(table.Packet("GSCD").U16(GS_GAME_FINISHED).U8(CGameModel::NoSeat)));
    // value(0) gives an empty text if nothing was recorded, so a missing signal shows up as a
    // failed comparison and not as a crash.
    QCOMPARE(table.Recorder().SignalLines({"SetActionButtons"}).value(0), waitBox);
    // The next hand's blinds take it away again.
    table.Recorder().Clear();
    QVERIFY(table.Handle(table.Packet("GSCD").U16(GS_POSTING).U8(Other)));
    QVERIFY(!table.Recorder().SignalLines({"SetActionButtons"}).contains(waitBox));
}

// Creates the application object and runs the private slots in the order of their declaration. The
// moc file has to be included below because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(TestPlayerPackets)
#include "tst_playerpackets.moc"
