/*
 * Checks the rules that turn a table's state into what the seated player is offered and what his
 * client sends. A typical test fills a CGameModel through a table fixture, calls one free function
 * of PlayerActions and compares the returned struct, packet or text with a value worked out by
 * hand. Slots ending in _data supply the rows for their namesakes, so column names and types must
 * agree with the QFETCH lines there. Button sets are compared as one string built by Slots, and
 * random choices are fed from SScriptedRandom, so the results are repeatable. The test environment
 * is set up before the first test and stays up until the last has run.
 */
#include "CGameModel.h"
#include "CTableFixture.h"
#include "PlayerActions.h"
#include "Tags.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace GameDefines;
using namespace PlayerActions;

// Needed because SPreAction is used as a test data column: addColumn and QFETCH find a type
// through Qt's meta-type system. The macro has to stand outside all namespaces and name the type
// in full.
Q_DECLARE_METATYPE(PlayerActions::SPreAction)

namespace {

// Seats count from 0. The seat number also goes into the packets as a byte, so the expected bytes
// in playerMoveBytes are built from this constant too.
constexpr quint8 Me = 2;
constexpr quint8 Other = 4;
// The state in which pre-actions are offered. Tests add or remove a single flag from it, so a
// changed answer can be put down to that flag alone.
const PlayerStates InHand = PS_SEAT | PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND;

// A six-seat table where I sit on seat 2 and seat 4 acts.
void SeatMeAndOther(CTableFixture& table, quint32 myMoney = 1000)
{
    table.SeatPlayer(Me, QStringLiteral("me"), myMoney, InHand);
    table.SeatPlayer(Other, QStringLiteral("other"), 5000, InHand);
    table.Model()->SetMyPlayer(Me);
    // Another seat has to be acting, or MayOfferPreActions refuses. Tests of my own turn, such as
    // the countdown, set the current player to Me after this call.
    table.Model()->SetCurrentPlayer(Other);
}

// Joins the six type:value pairs into one string, so that a failed QCOMPARE prints both whole sets
// and not just the first slot that differs. An empty set reads "0:0 0:0 0:0 0:0 0:0 0:0". The area
// and checkedIndex are not part of the string; tests that care about them compare them separately.
QString Slots(const ActionButtonsStruct& b)
{
    return QStringLiteral("%1:%2 %3:%4 %5:%6 %7:%8 %9:%10 %11:%12")
        .arg(int(b.type1))
        .arg(b.value1)
        .arg(int(b.type2))
        .arg(b.value2)
        .arg(int(b.type3))
        .arg(b.value3)
        .arg(int(b.type4))
        .arg(b.value4)
        .arg(int(b.type5))
        .arg(b.value5)
        .arg(int(b.type6))
        .arg(b.value6);
}

// Builds the expected side from type and value pairs in slot order. Slots the list doesn't reach
// keep the defaults of ActionButtonsStruct, so a short list also demands that the later slots are
// empty. To leave a gap in the middle, write {ABT_NONE, 0}. Six pairs are the most it takes, as
// the two pointer tables have six entries.
QString Slots(std::initializer_list<std::pair<int, quint32>> list)
{
    ActionButtonsStruct b;
    ActionButtonType* types[] = {&b.type1, &b.type2, &b.type3, &b.type4, &b.type5, &b.type6};
    quint32* values[] = {&b.value1, &b.value2, &b.value3, &b.value4, &b.value5, &b.value6};
    int i = 0;
    for (const auto& slot : list) {
        *types[i] = ActionButtonType(slot.first);
        *values[i] = slot.second;
        ++i;
    }
    // Goes through the other overload, so the expected and the actual set are formatted by the
    // same code.
    return Slots(b);
}

// A random source that answers the given numbers in turn and counts calls.
struct SScriptedRandom
{
    // The answers in the order they are given out. After the last one the list starts again; an
    // empty list answers 0, because the index is then 0 and QList::value returns a default for an
    // index that isn't there.
    QList<quint32> numbers;
    // Counts the numbers drawn, so a test can check not only the result but also whether chance
    // was asked at all.
    int calls = 0;
    RandomSource Source()
    {
        // The lambda holds a pointer to this object, so the struct must outlive any source taken
        // from it. The post-increment counts the draw and moves on to the next answer in one step.
        return [this]() { return numbers.value(calls++ % qMax(1, numbers.size())); };
    }
};

} // namespace

// The seated player's buttons, pre-action boxes and their matching, the
// packets his clicks send, the turn countdown, auto-play and the lost-seat
// box, worked out from a table state.
class TestPlayerActions : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the first test and cleanupTestCase after the last one; neither is
    // counted as a test of its own rules.
    void initTestCase();
    void cleanupTestCase();

    void baseButtons_data();
    void baseButtons();
    void preActionsOnlyWhileAnotherSeatActs();
    void standardPreActions_data();
    void standardPreActions();
    void fixedLimitWithoutStakesOffersNoRaise();
    void chosenPreActionFollowsTheTable_data();
    void chosenPreActionFollowsTheTable();
    void preActionMatching_data();
    void preActionMatching();
    void foldToAnyBet();
    void clickResults_data();
    void clickResults();
    void playerMoveBytes_data();
    void playerMoveBytes();
    void playerMoveRefused();
    void otherRequestBytes();
    void countdownWarningsAndTimeOut();
    void countdownKeepsSixteenBits();
    void autoPlayWeights_data();
    void autoPlayWeights();
    void autoPlayDelay_data();
    void autoPlayDelay();
    void allInPlayer();
    void lostSeatText_data();
    void lostSeatText();
    void lostSeatPacket();

private:
    // Held by pointer so that the environment comes up in initTestCase and goes down in
    // cleanupTestCase, instead of living as long as the test object.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestPlayerActions::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    // A failure here makes QtTest skip the test functions, so none of them runs on an environment
    // that did not come up.
    QVERIFY(m_pEnv->IsValid());
}

void TestPlayerActions::cleanupTestCase()
{
    // Drops the environment while the application object made by QTEST_MAIN still exists, not
    // later when the test object is destroyed.
    m_pEnv.reset();
}

// The first rows seat me and vary my state flags; the rows with seated set to false watch the
// table from outside. Only slot 1 is described, since baseButtons demands that the other five stay
// empty in each row.
void TestPlayerActions::baseButtons_data()
{
    QTest::addColumn<bool>("seated");
    QTest::addColumn<int>("state");
    QTest::addColumn<char>("tableType");
    QTest::addColumn<int>("waitingPlace");
    QTest::addColumn<bool>("fullTable");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("type1");
    QTest::addColumn<quint32>("value1");

    const int seat = PS_SEAT | PS_OCCUPIED;
    QTest::newRow("sitting out") << true << (seat | PS_SITTING_OUT) << 'N' << 0 << false << true << int(AAT_ACTION)
                                 << int(ABT_IM_BACK) << 0u;
    // PS_AWAY counts for more than PS_IN_HAND: the same seat without the away flag, further down
    // as "dealt into the hand", gets no button.
    QTest::newRow("away in the hand") << true << (seat | PS_IN_HAND | PS_AWAY) << 'N' << 0 << false << true
                                      << int(AAT_ACTION) << int(ABT_IM_BACK) << 0u;
    // For this box value1 carries the tick and not an amount: 1 while PS_WAIT_FOR_BB is set, 0 in
    // the next row, where it isn't.
    QTest::newRow("waiting, box ticked") << true << (seat | PS_WAITING | PS_WAIT_FOR_BB) << 'N' << 0 << false << true
                                         << int(AAT_WAIT_FOR_BB) << int(ABT_WAIT_FOR_BB_OPTION) << 1u;
    QTest::newRow("in game, box unticked") << true << (seat | PS_IN_GAME) << 'N' << 0 << false << true
                                           << int(AAT_WAIT_FOR_BB) << int(ABT_WAIT_FOR_BB_OPTION) << 0u;
    QTest::newRow("dealt into the hand") << true << (seat | PS_IN_GAME | PS_IN_HAND) << 'N' << 0 << false << true
                                         << int(AAT_NONE) << int(ABT_NONE) << 0u;
    // Being dealt in takes the box away even though its flag is still set, so the flag alone must
    // not decide whether the box shows.
    QTest::newRow("dealt in, box ticked") << true << (seat | PS_IN_GAME | PS_IN_HAND | PS_WAIT_FOR_BB) << 'N' << 0
                                          << false << true << int(AAT_NONE) << int(ABT_NONE) << 0u;
    QTest::newRow("reserved seat") << true << int(PS_SEAT | PS_RESERVED) << 'N' << 0 << false << true << int(AAT_NONE)
                                   << int(ABT_NONE) << 0u;
    // The table still has a free seat here, so a place on the list is enough for the leave button.
    // Its value is that place, 3.
    QTest::newRow("on the waiting list") << false << 0 << 'N' << 3 << false << true << int(AAT_ACTION)
                                         << int(ABT_LEAVE_WAITINGLIST) << 3u;
    QTest::newRow("full table") << false << 0 << 'N' << 0 << true << true << int(AAT_ACTION)
                                << int(ABT_JOIN_WAITINGLIST) << 0u;
    // Differs from the row before only in the login, which shows that joining the list needs both
    // a full table and a logged-in user.
    QTest::newRow("full table, logged out") << false << 0 << 'N' << 0 << true << false << int(AAT_NONE)
                                            << int(ABT_NONE) << 0u;
    QTest::newRow("free seats") << false << 0 << 'N' << 0 << false << true << int(AAT_NONE) << int(ABT_NONE) << 0u;
    // The table type outranks the rest: with 'T' neither the full table nor waiting place 2 brings
    // up a waiting list button.
    QTest::newRow("full tournament table") << false << 0 << 'T' << 2 << true << true << int(AAT_NONE)
                                           << int(ABT_NONE) << 0u;
    QTest::newRow("full sit-and-go") << false << 0 << 'S' << 0 << true << true << int(AAT_NONE) << int(ABT_NONE)
                                     << 0u;
}

void TestPlayerActions::baseButtons()
{
    QFETCH(bool, seated);
    QFETCH(int, state);
    QFETCH(char, tableType);
    QFETCH(int, waitingPlace);
    QFETCH(bool, fullTable);
    QFETCH(bool, loggedIn);
    QFETCH(int, area);
    QFETCH(int, type1);
    QFETCH(quint32, value1);

    // Three seats, so that seating the third player is all it takes to make the table full.
    CTableFixture table(CTableFixture::DefaultTableID, 3);
    CGameModel& model = *table.Model();
    model.SetTableType(tableType);
    model.SetWaitingListPosition(quint8(waitingPlace));
    table.SeatPlayer(0, QStringLiteral("a"), 100, PS_SEAT | PS_OCCUPIED | PS_IN_GAME);
    table.SeatPlayer(1, QStringLiteral("b"), 100, PS_SEAT | PS_OCCUPIED | PS_IN_GAME);
    if (fullTable)
        table.SeatPlayer(2, QStringLiteral("c"), 100, PS_SEAT | PS_OCCUPIED | PS_IN_GAME);
    // Seat 1 already has a player; a seated row replaces his state and makes the seat mine. In the
    // other rows my player is not set, so the same seat belongs to somebody else.
    if (seated) {
        model.SetPlayerState(1, PlayerStates(state));
        model.SetMyPlayer(1);
    }

    const ActionButtonsStruct set = BaseButtons(model, loggedIn);
    QCOMPARE(int(set.area), area);
    QCOMPARE(int(set.type1), type1);
    QCOMPARE(set.value1, value1);
    // Cuts the string at the first space, which drops slot 1, checked above, and leaves slots 2 to
    // 6. All five must read 0:0.
    QCOMPARE(Slots(set).mid(Slots(set).indexOf(QLatin1Char(' '))), QStringLiteral(" 0:0 0:0 0:0 0:0 0:0"));
}

// Starts from a state in which pre-actions are offered and breaks one condition at a time. Each
// condition is put back before the next one is tried; otherwise a refusal could come from the
// earlier change and prove nothing.
void TestPlayerActions::preActionsOnlyWhileAnotherSeatActs()
{
    CTableFixture table;
    SeatMeAndOther(table);
    CGameModel& model = *table.Model();
    QVERIFY(MayOfferPreActions(model, true));
    QVERIFY(!MayOfferPreActions(model, false));

    model.SetCurrentPlayer(Me);
    QVERIFY(!MayOfferPreActions(model, true));
    // Nobody acting is a case of its own: "not my turn" is not enough, some other seat must be the
    // one to act.
    model.SetCurrentPlayer(CGameModel::NoSeat);
    QVERIFY(!MayOfferPreActions(model, true));
    model.SetCurrentPlayer(Other);

    for (PlayerState blocking : {PS_BUSTED, PS_SITTING_OUT, PS_AWAY}) {
        model.SetPlayerState(Me, InHand | blocking);
        // Prints the flag in hex on failure, as the three cases share this check and would
        // otherwise look alike.
        QVERIFY2(!MayOfferPreActions(model, true), qPrintable(QString::number(int(blocking), 16)));
    }
    model.SetPlayerState(Me, InHand & ~PlayerStates(PS_IN_HAND));
    QVERIFY(!MayOfferPreActions(model, true));

    // Gives my seat its full state back, so that the refusal below can only come from having no
    // seat.
    model.SetPlayerState(Me, InHand);
    model.SetMyPlayer(CGameModel::NoSeat);
    QVERIFY(!MayOfferPreActions(model, true));
}

// With fixed limit the rows work out as: call = last bet minus my bet, raise = that call plus the
// bet size of the round, 10 in the early rounds and 20 in rounds 3 and 4. In round 2 with bets 10,
// 20, 30 and 10 of them mine, the call is 30 - 10 = 20 and the raise 20 + 10 = 30. The slots have
// fixed places, so a box that isn't offered leaves a gap and does not move the others up.
void TestPlayerActions::standardPreActions_data()
{
    QTest::addColumn<char>("limit");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<quint32>>("bets"); // current bets of the round
    QTest::addColumn<quint32>("myBet");
    QTest::addColumn<quint32>("myMoney");
    QTest::addColumn<quint32>("pot");
    QTest::addColumn<int>("maxBets");
    QTest::addColumn<QString>("expected");

    // Fixed limit 10/20.
    QTest::newRow("FL first round, no bet") << 'F' << int(GS_ROUND_1) << QList<quint32>{} << 0u << 1000u << 0u << 4
                                            << Slots({{ABT_PRE_FOLD, 0},
                                                      {ABT_PRE_CHECK_FOLD, 0},
                                                      {ABT_PRE_CHECK, 0},
                                                      {ABT_PRE_CHECK_CALL_ANY, 0},
                                                      {ABT_PRE_BET, 10},
                                                      {ABT_PRE_BET_RAISE_ANY, 0}});
    // One bet of 20 stands and the bet size is now 20, so the raise box reads 20 + 20 = 40. The
    // check/fold slot is empty because there is something to call.
    QTest::newRow("FL round 3 uses the big bet") << 'F' << int(GS_ROUND_3) << QList<quint32>{20} << 0u << 1000u << 0u
                                                 << 4
                                                 << Slots({{ABT_PRE_FOLD, 0},
                                                           {ABT_NONE, 0},
                                                           {ABT_PRE_CALL, 20},
                                                           {ABT_PRE_CALL_ANY, 0},
                                                           {ABT_PRE_RAISE, 40},
                                                           {ABT_PRE_RAISE_ANY, 0}});
    // Three of four bets are booked, which leaves room for a single raise. The raise of a fixed
    // amount is still offered, the raise-any box is gone.
    QTest::newRow("FL raise-any needs two bets left")
        << 'F' << int(GS_ROUND_2) << QList<quint32>{10, 20, 30} << 10u << 1000u << 0u << 4
        << Slots({{ABT_PRE_FOLD, 0}, {ABT_NONE, 0}, {ABT_PRE_CALL, 20}, {ABT_PRE_CALL_ANY, 0}, {ABT_PRE_RAISE, 30}});
    QTest::newRow("FL raise becomes all in")
        << 'F' << int(GS_ROUND_1) << QList<quint32>{10} << 0u << 15u << 0u << 4
        << Slots({{ABT_PRE_FOLD, 0}, {ABT_NONE, 0}, {ABT_PRE_CALL, 10}, {ABT_PRE_CALL_ANY, 0}, {ABT_PRE_RAISE_ALLIN, 15}});
    // The bet equals my money exactly, 20 and 20. That already counts as all in, so the comparison
    // has to include equality.
    QTest::newRow("FL bet becomes all in")
        << 'F' << int(GS_ROUND_4) << QList<quint32>{} << 0u << 20u << 0u << 4
        << Slots({{ABT_PRE_FOLD, 0},
                  {ABT_PRE_CHECK_FOLD, 0},
                  {ABT_PRE_CHECK, 0},
                  {ABT_PRE_CHECK_CALL_ANY, 0},
                  {ABT_PRE_BET_ALLIN, 20}});
    QTest::newRow("FL capped: only fold and call") << 'F' << int(GS_ROUND_1) << QList<quint32>{10, 20, 30, 40} << 0u
                                                   << 1000u << 0u << 4
                                                   << Slots({{ABT_PRE_FOLD, 0}, {ABT_NONE, 0}, {ABT_PRE_CALL, 40}});
    // Five bets against a cap of four. A count of bets left must not wrap: 4 - 5 without a sign
    // would look like plenty of room and bring the raise boxes back.
    QTest::newRow("FL booked past the cap: no raise either")
        << 'F' << int(GS_ROUND_1) << QList<quint32>{10, 20, 30, 40, 50} << 0u << 1000u << 0u << 4
        << Slots({{ABT_PRE_FOLD, 0}, {ABT_NONE, 0}, {ABT_PRE_CALL, 50}});
    QTest::newRow("call takes all my money") << 'F' << int(GS_ROUND_1) << QList<quint32>{10} << 0u << 10u << 0u << 4
                                             << Slots({{ABT_PRE_FOLD, 0}, {ABT_NONE, 0}, {ABT_PRE_CALL_ALLIN, 10}});
    // My 20 is above the last bet of 10, so the amount to call is 0 and must not become 10 - 20
    // wrapped round. The check boxes are offered as if nothing were bet, and the raise costs 0 +
    // 10.
    QTest::newRow("my bet above the last bet calls nothing")
        << 'F' << int(GS_ROUND_1) << QList<quint32>{10} << 20u << 1000u << 0u << 4
        << Slots({{ABT_PRE_FOLD, 0},
                  {ABT_PRE_CHECK_FOLD, 0},
                  {ABT_PRE_CHECK, 0},
                  {ABT_PRE_CHECK_CALL_ANY, 0},
                  {ABT_PRE_RAISE, 10},
                  {ABT_PRE_RAISE_ANY, 0}});
    // No limit and pot limit.
    QTest::newRow("NL bet pot before any bet")
        << 'N' << int(GS_ROUND_2) << QList<quint32>{} << 0u << 1000u << 300u << 4
        << Slots({{ABT_PRE_FOLD, 0},
                  {ABT_PRE_CHECK_FOLD, 0},
                  {ABT_PRE_CHECK, 0},
                  {ABT_PRE_CHECK_CALL_ANY, 0},
                  {ABT_PRE_BET_POT, 300}});
    QTest::newRow("PL pot above my money is all in")
        << 'P' << int(GS_ROUND_2) << QList<quint32>{} << 0u << 250u << 300u << 4
        << Slots({{ABT_PRE_FOLD, 0},
                  {ABT_PRE_CHECK_FOLD, 0},
                  {ABT_PRE_CHECK, 0},
                  {ABT_PRE_CHECK_CALL_ANY, 0},
                  {ABT_PRE_BET_ALLIN, 250}});
    // Once a bet stands there is no pot box, although the pot holds 300. Slot 4 is expected to
    // hold ABT_PRE_NONE here, so the row names it instead of ending after the call.
    QTest::newRow("NL no call-any once a bet stands")
        << 'N' << int(GS_ROUND_2) << QList<quint32>{100} << 0u << 1000u << 300u << 4
        << Slots({{ABT_PRE_FOLD, 0}, {ABT_NONE, 0}, {ABT_PRE_CALL, 100}, {ABT_PRE_NONE, 0}});
    // Outside the betting rounds the set has to come back untouched; the posting row below covers
    // the time before the betting, this one the time after it.
    QTest::newRow("showdown: no boxes") << 'N' << int(GS_SHOWDOWN) << QList<quint32>{} << 0u << 1000u << 0u << 4
                                        << Slots({});
    QTest::newRow("posting: no boxes") << 'F' << int(GS_POSTING) << QList<quint32>{} << 0u << 1000u << 0u << 4
                                       << Slots({});
}

void TestPlayerActions::standardPreActions()
{
    QFETCH(char, limit);
    QFETCH(int, state);
    QFETCH(QList<quint32>, bets);
    QFETCH(quint32, myBet);
    QFETCH(quint32, myMoney);
    QFETCH(quint32, pot);
    QFETCH(int, maxBets);
    QFETCH(QString, expected);

    CTableFixture table;
    SeatMeAndOther(table, myMoney);
    CGameModel& model = *table.Model();
    model.SetLimitType(limit);
    model.SetGameState(GameState(state));
    model.SetStakesLow(10);
    model.SetStakesHigh(20);
    model.SetMaxBets(quint8(maxBets));
    for (quint32 bet : bets)
        model.AddCurrentBet(bet);
    model.SetPlayerBet(Me, myBet);
    // The pot rows take their box value from this single pot, for example 300 for the bet-pot box.
    model.SetPotCount(1);
    model.SetPot(0, pot);

    ActionButtonsStruct set;
    // Set beforehand and compared again at the end: AddStandardPreActions fills slots only and
    // leaves the area to its caller, even when it adds nothing.
    set.area = AAT_PRE_ACTION;
    AddStandardPreActions(model, set);
    QCOMPARE(Slots(set), expected);
    QCOMPARE(int(set.area), int(AAT_PRE_ACTION));
}

void TestPlayerActions::fixedLimitWithoutStakesOffersNoRaise()
{
    // A fixed-limit table whose stakes are zero has no bet size: "bet 0"
    // or "raise 0" would be refused by the server.
    CTableFixture table;
    SeatMeAndOther(table, 1000);
    CGameModel& model = *table.Model();
    model.SetLimitType('F');
    model.SetGameState(GS_ROUND_1);
    model.SetMaxBets(4);
    // The empty list is the case that would offer a bet, the list with 10 the one that would offer
    // a raise. Both boxes share slot 5, so the same two checks serve for both.
    for (const QList<quint32>& bets : {QList<quint32>{}, QList<quint32>{10}}) {
        // The model is used for both rounds of the loop, so bets of the previous round have to go
        // first.
        model.ResetCurrentBets();
        for (quint32 bet : bets)
            model.AddCurrentBet(bet);
        ActionButtonsStruct set;
        set.area = AAT_PRE_ACTION;
        AddStandardPreActions(model, set);
        QCOMPARE(set.type5, ABT_NONE);
        QCOMPARE(set.type6, ABT_NONE);
    }
}

// checkedIndex counts slots from 1, with 0 for nothing ticked. A choice with a fixed amount lives
// only as long as that amount is offered; a choice without one may turn into the box that now
// stands for it, and chosenAfter and amountAfter say which.
void TestPlayerActions::chosenPreActionFollowsTheTable_data()
{
    QTest::addColumn<SPreAction>("chosen");
    QTest::addColumn<QList<quint32>>("bets");
    QTest::addColumn<int>("checkedIndex");
    QTest::addColumn<int>("chosenAfter");
    QTest::addColumn<quint32>("amountAfter");

    // Fixed limit 10/20 in the first round, my bet 0, money 1000.
    auto chosen = [](ActionButtonType type, quint32 amount) { return SPreAction{type, amount}; };
    QTest::newRow("check/fold stays while nothing is bet")
        << chosen(ABT_PRE_CHECK_FOLD, 0) << QList<quint32>{} << 2 << int(ABT_PRE_CHECK_FOLD) << 0u;
    // Check/fold is no longer offered once there is 10 to call, so the tick moves from slot 2 to
    // the fold box in slot 1.
    QTest::newRow("check/fold becomes fold when a bet arrives")
        << chosen(ABT_PRE_CHECK_FOLD, 0) << QList<quint32>{10} << 1 << int(ABT_PRE_FOLD) << 0u;
    // The open choice becomes a call of exactly 10 in slot 3. From then on it is bound to that
    // amount, and a further raise would drop it like any other call.
    QTest::newRow("check/call-any becomes the call box")
        << chosen(ABT_PRE_CHECK_CALL_ANY, 0) << QList<quint32>{10} << 3 << int(ABT_PRE_CALL) << 10u;
    // The player agreed to call 10, but the last bet is now 20. Keeping the tick would spend more
    // than he chose, so the choice is cleared.
    QTest::newRow("call of the old amount is dropped")
        << chosen(ABT_PRE_CALL, 10) << QList<quint32>{10, 20} << 0 << int(ABT_PRE_NONE) << 0u;
    QTest::newRow("call of the same amount stays")
        << chosen(ABT_PRE_CALL, 20) << QList<quint32>{10, 20} << 3 << int(ABT_PRE_CALL) << 20u;
    // With one bet standing the raise costs 10 + 10 = 20, and the tick goes to that box in slot 5,
    // not to the raise-any box in slot 6.
    QTest::newRow("bet/raise-any becomes the raise box")
        << chosen(ABT_PRE_BET_RAISE_ANY, 0) << QList<quint32>{10} << 5 << int(ABT_PRE_RAISE) << 20u;
    QTest::newRow("raise-any stays while offered")
        << chosen(ABT_PRE_RAISE_ANY, 0) << QList<quint32>{10} << 6 << int(ABT_PRE_RAISE_ANY) << 0u;
    QTest::newRow("check is dropped when a bet arrives")
        << chosen(ABT_PRE_CHECK, 0) << QList<quint32>{10} << 0 << int(ABT_PRE_NONE) << 0u;
    QTest::newRow("nothing chosen") << chosen(ABT_PRE_NONE, 0) << QList<quint32>{10} << 0 << int(ABT_PRE_NONE) << 0u;
}

void TestPlayerActions::chosenPreActionFollowsTheTable()
{
    QFETCH(SPreAction, chosen);
    QFETCH(QList<quint32>, bets);
    QFETCH(int, checkedIndex);
    QFETCH(int, chosenAfter);
    QFETCH(quint32, amountAfter);

    CTableFixture table;
    SeatMeAndOther(table);
    CGameModel& model = *table.Model();
    model.SetLimitType('F');
    model.SetGameState(GS_ROUND_1);
    model.SetStakesLow(10);
    model.SetStakesHigh(20);
    for (quint32 bet : bets)
        model.AddCurrentBet(bet);

    ActionButtonsStruct set;
    set.area = AAT_PRE_ACTION;
    AddStandardPreActions(model, set);
    // Works in both directions: it ticks a box in the set and may rewrite the chosen pre-action,
    // which is why both are checked afterwards.
    KeepChosenPreAction(set, chosen);
    QCOMPARE(int(set.checkedIndex), checkedIndex);
    QCOMPARE(int(chosen.type), chosenAfter);
    QCOMPARE(chosen.amount, amountAfter);

    // The converted choice is ticked as it stands the next time round.
    if (chosen.type != ABT_PRE_NONE) {
        // Offers the same boxes again and feeds the rewritten choice back in. It must hold still:
        // a check/call-any that became "call 10" finds the call of 10 in slot 3 again. Without
        // this, a redraw of an unchanged table could lose or move the tick. A dropped choice is
        // left out, as there is nothing to tick.
        ActionButtonsStruct again;
        AddStandardPreActions(model, again);
        // Copied first, because the call below may change the choice it is given.
        const SPreAction before = chosen;
        KeepChosenPreAction(again, chosen);
        QCOMPARE(int(again.checkedIndex), checkedIndex);
        QCOMPARE(int(chosen.type), int(before.type));
    }
}

// Pairs a stored pre-action with a button that is offered when my turn comes, and says whether the
// button may be pressed for the player.
void TestPlayerActions::preActionMatching_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<quint32>("storedAmount");
    QTest::addColumn<int>("offered");
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<bool>("foldToAnyBet");
    QTest::addColumn<bool>("match");

    struct Row
    {
        const char* name;
        ActionButtonType stored;
        quint32 storedAmount;
        ActionButtonType offered;
        quint32 amount;
        bool fold;
        bool match;
    };
    // Choices that name an amount need the same amount: a stored call of 20 takes a call of 20,
    // also as all in, but not one of 40. The "any" choices ignore the amount yet differ in the
    // types they take: call-any accepts a call all in, check/call-any doesn't, and bet/raise-any
    // accepts a raise but not a bet. With fold-to-any-bet on, check and fold match without a
    // stored choice, while a call does not.
    const Row rows[] = {
        {"nothing offered", ABT_PRE_FOLD, 0, ABT_NONE, 0, true, false},
        {"fold any bet: check", ABT_PRE_NONE, 0, ABT_CHECK, 0, true, true},
        {"fold any bet: fold", ABT_PRE_NONE, 0, ABT_FOLD, 0, true, true},
        {"fold any bet: not call", ABT_PRE_NONE, 0, ABT_CALL, 10, true, false},
        {"fold: fold", ABT_PRE_FOLD, 0, ABT_FOLD, 0, false, true},
        {"fold: not check", ABT_PRE_FOLD, 0, ABT_CHECK, 0, false, false},
        {"check/fold: check", ABT_PRE_CHECK_FOLD, 0, ABT_CHECK, 0, false, true},
        {"check/fold: fold", ABT_PRE_CHECK_FOLD, 0, ABT_FOLD, 0, false, true},
        {"check: check", ABT_PRE_CHECK, 0, ABT_CHECK, 0, false, true},
        {"check: not fold", ABT_PRE_CHECK, 0, ABT_FOLD, 0, false, false},
        {"call: equal", ABT_PRE_CALL, 20, ABT_CALL, 20, false, true},
        {"call: all in, equal", ABT_PRE_CALL, 20, ABT_CALL_ALLIN, 20, false, true},
        {"call: other amount", ABT_PRE_CALL, 20, ABT_CALL, 40, false, false},
        {"call all in: equal", ABT_PRE_CALL_ALLIN, 15, ABT_CALL_ALLIN, 15, false, true},
        {"check/call any: call", ABT_PRE_CHECK_CALL_ANY, 0, ABT_CALL, 500, false, true},
        {"check/call any: check", ABT_PRE_CHECK_CALL_ANY, 0, ABT_CHECK, 0, false, true},
        {"check/call any: not all in", ABT_PRE_CHECK_CALL_ANY, 0, ABT_CALL_ALLIN, 500, false, false},
        {"call any: all in", ABT_PRE_CALL_ANY, 0, ABT_CALL_ALLIN, 500, false, true},
        {"call any: not check", ABT_PRE_CALL_ANY, 0, ABT_CHECK, 0, false, false},
        {"bet: equal", ABT_PRE_BET, 10, ABT_BET, 10, false, true},
        {"bet: all in, equal", ABT_PRE_BET_ALLIN, 10, ABT_BET_ALLIN, 10, false, true},
        {"bet: other amount", ABT_PRE_BET, 10, ABT_BET, 20, false, false},
        {"bet pot: equal", ABT_PRE_BET_POT, 300, ABT_BET_POT, 300, false, true},
        {"bet pot: not a bet", ABT_PRE_BET_POT, 300, ABT_BET, 300, false, false},
        {"raise: equal", ABT_PRE_RAISE, 40, ABT_RAISE, 40, false, true},
        {"raise: other amount", ABT_PRE_RAISE, 40, ABT_RAISE, 60, false, false},
        {"raise all in: equal", ABT_PRE_RAISE_ALLIN, 55, ABT_RAISE_ALLIN, 55, false, true},
        {"bet/raise any: raise", ABT_PRE_BET_RAISE_ANY, 0, ABT_RAISE, 60, false, true},
        {"bet/raise any: not a bet", ABT_PRE_BET_RAISE_ANY, 0, ABT_BET, 10, false, false},
        {"raise any: all in", ABT_PRE_RAISE_ANY, 0, ABT_RAISE_ALLIN, 60, false, true},
        {"stand pat", ABT_PRE_STAND_PAT, 0, ABT_STAND_PAT, 0, false, true},
        {"change cards", ABT_PRE_CHANGE_CARDS, 0, ABT_CHANGE_CARDS, 0, false, true},
        {"complete: equal", ABT_PRE_COMPLETE, 20, ABT_COMPLETE, 20, false, true},
        {"complete: other amount", ABT_PRE_COMPLETE, 20, ABT_COMPLETE, 30, false, false},
        {"complete/raise any: complete", ABT_PRE_COMPLETE_RAISE_ANY, 0, ABT_COMPLETE, 30, false, true},
        {"complete/raise any: raise", ABT_PRE_COMPLETE_RAISE_ANY, 0, ABT_RAISE, 30, false, true},
        {"none never", ABT_PRE_NONE, 0, ABT_FOLD, 0, false, false},
        {"a server button as choice never", ABT_FOLD, 0, ABT_FOLD, 0, false, false},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << int(r.stored) << r.storedAmount << int(r.offered) << r.amount << r.fold << r.match;
}

void TestPlayerActions::preActionMatching()
{
    QFETCH(int, stored);
    QFETCH(quint32, storedAmount);
    QFETCH(int, offered);
    QFETCH(quint32, amount);
    QFETCH(bool, foldToAnyBet);
    QFETCH(bool, match);

    const SPreAction chosen{ActionButtonType(stored), storedAmount};
    // The two zeros are the card counts that matter for showing cards. No row here offers that
    // button; foldToAnyBet tries the counts out.
    QCOMPARE(MatchesPreAction(ActionButtonType(offered), amount, chosen, foldToAnyBet, 0, 0), match);
}

void TestPlayerActions::foldToAnyBet()
{
    CTableFixture table;
    SeatMeAndOther(table);
    CGameModel& model = *table.Model();

    // Show cards match only with the game type's count of selected cards.
    const SPreAction show{ABT_PRE_SHOW_CARDS, 0};
    // The first count is what the game type asks for, the second how many cards are selected. 0
    // accepts three cards and 255 accepts one, so neither stands for an exact number, whereas 2
    // takes two cards and refuses one.
    QVERIFY(MatchesPreAction(ABT_SHOW_CARDS, 0, show, false, 0, 3));
    QVERIFY(MatchesPreAction(ABT_SHOW_CARDS, 0, show, false, 255, 1));
    QVERIFY(MatchesPreAction(ABT_SHOW_CARDS, 0, show, false, 2, 2));
    QVERIFY(!MatchesPreAction(ABT_SHOW_CARDS, 0, show, false, 2, 1));

    model.SetGameState(GS_ROUND_1);
    QVERIFY2(!IsFoldToAnyBetVisible(model, true), "not in the first betting round");
    for (GameState state : {GS_ROUND_2, GS_ROUND_3, GS_ROUND_4, GS_ROUND_5}) {
        model.SetGameState(state);
        QVERIFY(IsFoldToAnyBetVisible(model, true));
    }
    QVERIFY(!IsFoldToAnyBetVisible(model, false));
    model.SetGameState(GS_SHOWDOWN);
    QVERIFY(!IsFoldToAnyBetVisible(model, true));
    model.SetGameState(GS_ROUND_2);
    model.SetPlayerState(Me, InHand | PS_SITTING_OUT);
    QVERIFY(!IsFoldToAnyBetVisible(model, true));
    // Takes the sitting-out flag off again, so that the answers below are worked out for a player
    // who is in the hand.
    model.SetPlayerState(Me, InHand);

    // The answer depends on the amount to call. Nothing is bet, so it is a check; a bet of 50
    // against my 0 leaves 50 to call and makes it a fold; once my own bet is 50 too, 0 is left and
    // it is a check again.
    QCOMPARE(int(FoldToAnyBetAnswer(model)), int(ABT_CHECK));
    model.AddCurrentBet(50);
    QCOMPARE(int(FoldToAnyBetAnswer(model)), int(ABT_FOLD));
    QCOMPARE(AmountToCall(model), 50u);
    model.SetPlayerBet(Me, 50);
    QCOMPARE(int(FoldToAnyBetAnswer(model)), int(ABT_CHECK));
    QCOMPARE(AmountToCall(model), 0u);
}

// A click either becomes a move for the move packet, with kind CK_MOVE, or a request of another
// kind, whose move is MT_NONE. The all-in and pot buttons shrink to the plain call, bet or raise,
// because the amount already says the rest.
void TestPlayerActions::clickResults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("move");
    QTest::addColumn<quint32>("moveValue");

    // Not to be confused with the "wait for bb box" row: this button is a real move that sits the
    // player out, the box is a request of its own kind that carries its tick as the value.
    QTest::newRow("wait for bb sits out") << int(ABT_WAIT_FOR_BB) << 0u << int(CK_MOVE) << int(MT_SIT_OUT) << 0u;
    QTest::newRow("call all in") << int(ABT_CALL_ALLIN) << 70u << int(CK_MOVE) << int(MT_CALL) << 70u;
    QTest::newRow("bet pot") << int(ABT_BET_POT) << 300u << int(CK_MOVE) << int(MT_BET) << 300u;
    QTest::newRow("raise pot") << int(ABT_RAISE_POT) << 900u << int(CK_MOVE) << int(MT_RAISE) << 900u;
    QTest::newRow("post bb+sb") << int(ABT_POST_BBSB) << 0u << int(CK_MOVE) << int(MT_POST_BBSB) << 0u;
    QTest::newRow("change cards") << int(ABT_CHANGE_CARDS) << 0u << int(CK_MOVE) << int(MT_CHANGE_CARDS) << 1u;
    // Standing pat and changing cards are the same move, told apart by the value: 1 lists the
    // selected cards, 0 lists none. The 7 given here shows that the button's own value is thrown
    // away.
    QTest::newRow("stand pat") << int(ABT_STAND_PAT) << 7u << int(CK_MOVE) << int(MT_CHANGE_CARDS) << 0u;
    QTest::newRow("show cards") << int(ABT_SHOW_CARDS) << 0u << int(CK_MOVE) << int(MT_SHOW_CARDS) << 1u;
    QTest::newRow("deck cut") << int(ABT_DECK_CUT) << 254u << int(CK_MOVE) << int(MT_DECK_CUT) << 254u;
    QTest::newRow("i'm back") << int(ABT_IM_BACK) << 0u << int(CK_IM_BACK) << int(MT_NONE) << 0u;
    QTest::newRow("join list") << int(ABT_JOIN_WAITINGLIST) << 0u << int(CK_JOIN_WAITINGLIST) << int(MT_NONE) << 0u;
    QTest::newRow("leave list") << int(ABT_LEAVE_WAITINGLIST) << 2u << int(CK_LEAVE_WAITINGLIST) << int(MT_NONE)
                                << 2u;
    QTest::newRow("wait for bb box") << int(ABT_WAIT_FOR_BB_OPTION) << 1u << int(CK_WAIT_FOR_BB) << int(MT_NONE)
                                     << 1u;
    QTest::newRow("time bank") << int(ABT_TIMEBANK) << 0u << int(CK_TIMEBANK) << int(MT_NONE) << 0u;
    // The kind still says CK_MOVE, so the kind alone does not prove that there is something to
    // send; the move has to be looked at as well.
    QTest::newRow("a pre-action type sends none") << int(ABT_PRE_CALL) << 20u << int(CK_MOVE) << int(MT_NONE)
                                                  << 20u;
    QTest::newRow("a gameplay option sends none") << int(ABT_AUTO_MUCK) << 1u << int(CK_MOVE) << int(MT_NONE) << 1u;
}

void TestPlayerActions::clickResults()
{
    QFETCH(int, type);
    QFETCH(quint32, value);
    QFETCH(int, kind);
    QFETCH(int, move);
    QFETCH(quint32, moveValue);

    const SClick click = ClickResult(ActionButtonType(type), value);
    QCOMPARE(int(click.kind), kind);
    QCOMPARE(int(click.move), move);
    QCOMPARE(click.value, moveValue);

    // These checks don't depend on the row. They pin down which state flag belongs to which
    // gameplay option, and that a button which is no option, like fold, gives 0.
    QCOMPARE(GameplayOptionBit(ABT_AUTO_MUCK), quint16(PS_AUTO_MUCK));
    QCOMPARE(GameplayOptionBit(ABT_DEAL_ME_OUT), quint16(PS_DEAL_ME_OUT));
    QCOMPARE(GameplayOptionBit(ABT_DEAL_ME_OUT_BB), quint16(PS_SIT_OUT_NEXT_BB));
    QCOMPARE(GameplayOptionBit(ABT_AWAY), quint16(PS_AWAY));
    QCOMPARE(GameplayOptionBit(ABT_FOLD), quint16(0));
}

// The words are the leading ones of the packet's ten number fields; the test expects zero in the
// rest. All rows run with 100 already bet by me, a small blind of 10 and a big blind of 20.
void TestPlayerActions::playerMoveBytes_data()
{
    QTest::addColumn<char>("limit");
    QTest::addColumn<int>("move");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QList<quint32>>("words");

    // The button names the total to raise to, while the packet carries what has to be added: 400 -
    // 100 = 300.
    QTest::newRow("NL raise to 400 with 100 bet sends 300") << 'N' << int(MT_RAISE) << 400u << QList<quint32>{300};
    QTest::newRow("PL raise alt subtracts too") << 'P' << int(MT_RAISE_ALT) << 250u << QList<quint32>{150};
    QTest::newRow("FL raise sends the value") << 'F' << int(MT_RAISE) << 400u << QList<quint32>{400};
    // Completing subtracts my bet under fixed limit too, 300 - 100 = 200, unlike the fixed-limit
    // raise in the row before, which goes out as it is.
    QTest::newRow("FL complete subtracts") << 'F' << int(MT_COMPLETE) << 300u << QList<quint32>{200};
    QTest::newRow("NL raise to my bet adds nothing") << 'N' << int(MT_RAISE_D) << 100u << QList<quint32>{0};
    QTest::newRow("call") << 'N' << int(MT_CALL) << 60u << QList<quint32>{60};
    // The 999 is there to be ignored: the blinds are taken from the table and not from the button.
    // Posting both fills two words, big blind first.
    QTest::newRow("post bb") << 'N' << int(MT_POST_BB) << 999u << QList<quint32>{20};
    QTest::newRow("post sb") << 'N' << int(MT_POST_SB) << 999u << QList<quint32>{10};
    QTest::newRow("post bb+sb") << 'N' << int(MT_POST_BBSB) << 0u << QList<quint32>{20, 10};
    // The first word is the number of cards, then come the cards themselves, 12 and 40 from the
    // selected slots 0 and 2.
    QTest::newRow("change two cards") << 'F' << int(MT_CHANGE_CARDS) << 1u << QList<quint32>{2, 12, 40};
    QTest::newRow("stand pat lists none") << 'F' << int(MT_CHANGE_CARDS) << 0u << QList<quint32>{0};
    QTest::newRow("show cards") << 'F' << int(MT_SHOW_CARDS) << 1u << QList<quint32>{2, 12, 40};
    // Carries the 255 that CountdownTick hands out as timeOutValue when time runs out during a
    // deck cut.
    QTest::newRow("time-out during deck cut") << 'N' << int(MT_NONE) << 255u << QList<quint32>{255};
    QTest::newRow("fold carries nothing") << 'N' << int(MT_FOLD) << 77u << QList<quint32>{0};
}

void TestPlayerActions::playerMoveBytes()
{
    QFETCH(char, limit);
    QFETCH(int, move);
    QFETCH(quint32, value);
    QFETCH(QList<quint32>, words);

    CTableFixture table;
    SeatMeAndOther(table);
    CGameModel& model = *table.Model();
    model.SetLimitType(limit);
    // Four different bytes, so that a swapped byte order shows up in the comparison.
    model.SetGameID(0x01020304);
    // The packet must carry 42, one more than the move the table has seen last.
    model.SetMoveID(41);
    model.SetSmallBlind(10);
    model.SetBigBlind(20);
    model.SetPlayerBet(Me, 100);
    const quint8 cards[] = {12, 30, 40, 51, 7};
    for (quint8 slot = 0; slot < 5; ++slot)
        model.SetPlayerCard(Me, slot, cards[slot]);
    model.SetPlayerCardSelectionEnabled(Me, true);
    // Slots 0 and 2 are not neighbours, so the packet has to go by the selection; taking simply
    // the first two cards would give 12 and 30.
    model.SetPlayerCardSelected(Me, 0, true);
    model.SetPlayerCardSelected(Me, 2, true);

    Bytes expected;
    expected.U32(0).U32(0).Tag("PLMV").U32(0x01020304).U32(42).U8(Me).U8(0).U16(quint16(move));
    // QList::value returns 0 past the end, which fills up the words that a row leaves out. With
    // the header before and the single byte after them the packet comes to 65 bytes.
    for (int i = 0; i < 10; ++i)
        expected.U32(words.value(i));
    expected.U8(0);

    const QByteArray packet = PlayerMovePacket(model, MoveType(move), value);
    QCOMPARE(packet.size(), PlayerMoveSize);
    // Compared as hex, so that a failure shows readable bytes.
    QCOMPARE(packet.toHex(), expected.Data().toHex());
}

void TestPlayerActions::playerMoveRefused()
{
    CTableFixture table;
    SeatMeAndOther(table);
    CGameModel& model = *table.Model();
    model.SetLimitType('N');
    model.SetPlayerBet(Me, 100);

    // Has to be announced before the call, and once for each warning. The test also fails if the
    // warning does not come, so this checks the message as well as the empty packet.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("below my bet"));
    // 99 - 100 has no unsigned result: instead of sending a huge wrapped number, the function
    // returns an empty packet, which callers have to check for.
    QVERIFY(PlayerMovePacket(model, MT_RAISE, 99).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("below my bet"));
    QVERIFY(PlayerMovePacket(model, MT_COMPLETE, 0).isEmpty());
    model.SetLimitType('F');
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("below my bet"));
    QVERIFY(PlayerMovePacket(model, MT_COMPLETE, 50).isEmpty());
    // The same 50 that was refused for completing is fine here, because nothing is subtracted from
    // a fixed-limit raise.
    QVERIFY2(!PlayerMovePacket(model, MT_RAISE, 50).isEmpty(), "a fixed-limit raise names the raise itself");

    model.SetMyPlayer(CGameModel::NoSeat);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no seat"));
    QVERIFY(PlayerMovePacket(model, MT_FOLD, 0).isEmpty());
}

void TestPlayerActions::otherRequestBytes()
{
    // Two zero words, the tag, the seat and 16 bits of state: 15 bytes. The state uses both of its
    // bytes, so one that was cut to eight bits would show.
    QCOMPARE(PlayerStatePacket(3, 0x1043).toHex(), Bytes().U32(0).U32(0).Tag("PSTS").U8(3).U16(0x1043).Data().toHex());
    QCOMPARE(PlayerStatePacket(3, 0).size(), PlayerStateSize);
    QCOMPARE(TableRequestPacket("RQTB").toHex(), Bytes().U32(0).U32(0).Tag("RQTB").Data().toHex());
    QCOMPARE(TableRequestPacket("CRRS").size(), TableRequestSize);
    // Unlike the table packets, this payload starts right at its tag, without the two zero words
    // in front. That leaves 8 bytes.
    QCOMPARE(WaitingListPayload("RJWL", 0xA0B0C0D0).toHex(), Bytes().Tag("RJWL").U32(0xA0B0C0D0).Data().toHex());
    QCOMPARE(WaitingListPayload("IPOW", 1).size(), WaitingListPayloadSize);
}

void TestPlayerActions::countdownWarningsAndTimeOut()
{
    CTableFixture table;
    SeatMeAndOther(table);
    CGameModel& model = *table.Model();
    model.SetGameState(GS_ROUND_2);
    model.SetCurrentPlayer(Me);

    // My own turn counted down from 25 seconds.
    QStringList events;
    // Starts above the first warning, so that the whole sequence is seen, including the quiet
    // seconds in between.
    model.SetCurrentPlayerTime(25);
    // Should end by itself after 25 ticks; the limit of 30 only keeps a tick that doesn't count
    // down from looping for ever.
    for (int i = 0; i < 30 && model.GetCurrentPlayerTime() > 0; ++i) {
        const quint16 before = model.GetCurrentPlayerTime();
        const SCountdownTick tick = CountdownTick(model);
        QCOMPARE(tick.time, quint16(before - 1));
        if (tick.speech)
            events << QStringLiteral("%1:speech %2").arg(before).arg(tick.speech);
        if (tick.sound)
            events << QStringLiteral("%1:sound %2").arg(before).arg(tick.sound);
        if (tick.timeOutMove)
            events << QStringLiteral("%1:timeout %2").arg(before).arg(tick.timeOutValue);
        if (tick.stop)
            events << QStringLiteral("%1:stop").arg(before);
        // The test stores the returned time itself, so the next tick goes on from there.
        model.SetCurrentPlayerTime(tick.time);
    }
    // The number in front is the time before the tick, so the warnings fall when 20, 15, 10 and 5
    // seconds are left. The time-out goes out on the tick from 1 to 0, together with the stop.
    QCOMPARE(events, QStringList({"21:speech 15", "16:sound 10", "11:sound 9", "6:sound 9", "1:timeout 0", "1:stop"}));

    // An awaited deck cut times out with 255.
    model.SetDeckCutPosition(CGameModel::DCP_WAITING);
    model.SetCurrentPlayerTime(1);
    SCountdownTick tick = CountdownTick(model);
    QVERIFY(tick.timeOutMove);
    QCOMPARE(tick.timeOutValue, 255u);

    // Before the betting: no warnings, the time-out still goes.
    model.SetDeckCutPosition(CGameModel::DCP_NONE);
    // At 21 seconds the loop above heard the speech warning; in the posting state the same second
    // stays silent.
    model.SetGameState(GS_POSTING);
    model.SetCurrentPlayerTime(21);
    tick = CountdownTick(model);
    QCOMPARE(tick.speech, 0);
    model.SetCurrentPlayerTime(1);
    QVERIFY(CountdownTick(model).timeOutMove);

    // Another seat's turn: its time runs, nothing is said or sent.
    model.SetGameState(GS_ROUND_2);
    model.SetCurrentPlayer(Other);
    // 16 is a second that sounds a warning on my own turn, so silence here is due to the seat and
    // not to the time.
    model.SetCurrentPlayerTime(16);
    tick = CountdownTick(model);
    QCOMPARE(tick.sound, 0);
    model.SetCurrentPlayerTime(1);
    tick = CountdownTick(model);
    QVERIFY(tick.stop);
    QVERIFY(!tick.timeOutMove);
    QCOMPARE(tick.time, quint16(0));
}

void TestPlayerActions::countdownKeepsSixteenBits()
{
    CTableFixture table;
    SeatMeAndOther(table);
    CGameModel& model = *table.Model();
    model.SetGameState(GS_ROUND_2);
    model.SetCurrentPlayer(Me);

    // A time bank of 280 seconds counts on from 279, not from 23.
    model.SetCurrentPlayerTime(280);
    SCountdownTick tick = CountdownTick(model);
    QCOMPARE(tick.time, quint16(279));
    QVERIFY(!tick.stop);
    QVERIFY(!tick.timeOutMove);
    QCOMPARE(tick.sound + tick.speech, 0);
    // 277 = 21 + 256: no warning at a time that only looks like 21 in 8 bits.
    model.SetCurrentPlayerTime(277);
    QCOMPARE(CountdownTick(model).speech, 0);
    // 257 = 1 + 256: no time-out either.
    model.SetCurrentPlayerTime(257);
    tick = CountdownTick(model);
    QVERIFY(!tick.timeOutMove);
    QCOMPARE(tick.time, quint16(256));

    // A tick with no time left stops and never wraps.
    model.SetCurrentPlayerTime(0);
    tick = CountdownTick(model);
    QVERIFY(tick.stop);
    // The tick from 1 to 0 has already sent the time-out move. A further tick at 0 must not send
    // it again, nor count down to 65535, which is 0 - 1 in 16 bits.
    QVERIFY(!tick.timeOutMove);
    QCOMPARE(tick.time, quint16(0));
}

// Each offered button has a weight and the heaviest is pressed. Bets and raises get a random
// weight early in the hand and 0 later; move IDs 14 and 15 in the rows mark the two sides of that
// border. The types are listed for buttons 1 to 4, with 0 for a button that isn't there.
void TestPlayerActions::autoPlayWeights_data()
{
    QTest::addColumn<QList<int>>("types"); // buttons 1 to 4
    QTest::addColumn<quint32>("moveId");
    QTest::addColumn<quint32>("random");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<quint32>("chosenValue");

    QTest::newRow("check (50) beats fold (40)")
        << QList<int>{ABT_FOLD, ABT_CHECK, ABT_BET, 0} << 20u << 7u << int(ABT_CHECK) << 2u;
    QTest::newRow("posting a blind (100)") << QList<int>{ABT_SIT_OUT, ABT_POST_BB, 0, 0} << 3u << 9u
                                           << int(ABT_POST_BB) << 2u;
    QTest::newRow("stand pat (80) over change cards (10)")
        << QList<int>{ABT_FOLD, ABT_STAND_PAT, ABT_CHANGE_CARDS, 0} << 20u << 0u << int(ABT_STAND_PAT) << 2u;
    // The random 19 is meant to give the bet a weight of 9, which stays below the 40 of the fold.
    QTest::newRow("early bet with weight 9 loses to fold")
        << QList<int>{ABT_FOLD, 0, ABT_BET, 0} << 14u << 19u << int(ABT_FOLD) << 1u;
    QTest::newRow("early raise beats a zero-weight option")
        << QList<int>{ABT_SIT_OUT, 0, ABT_RAISE, 0} << 2u << 13u << int(ABT_RAISE) << 3u;
    // At move 15 the bet and the raise both weigh 0 whatever the random number is. Button 4 is
    // looked at first and an equal weight doesn't replace it.
    QTest::newRow("late bet weighs 0: button 4 first wins ties")
        << QList<int>{0, 0, ABT_BET, ABT_RAISE_ALLIN} << 15u << 9u << int(ABT_RAISE_ALLIN) << 4u;
    QTest::newRow("equal weights: the higher button wins")
        << QList<int>{ABT_CALL, 0, 0, ABT_CHECK} << 20u << 0u << int(ABT_CHECK) << 4u;
    QTest::newRow("nothing offered") << QList<int>{0, 0, 0, 0} << 20u << 0u << int(ABT_NONE) << 0u;
}

void TestPlayerActions::autoPlayWeights()
{
    QFETCH(QList<int>, types);
    QFETCH(quint32, moveId);
    QFETCH(quint32, random);
    QFETCH(int, chosen);
    QFETCH(quint32, chosenValue);

    ActionButtonsStruct set;
    set.area = AAT_ACTION;
    set.type1 = ActionButtonType(types.at(0));
    set.type2 = ActionButtonType(types.at(1));
    set.type3 = ActionButtonType(types.at(2));
    set.type4 = ActionButtonType(types.at(3));
    // Each value is its button's number, so chosenValue tells which button was pressed even where
    // two types weigh the same.
    set.value1 = 1;
    set.value2 = 2;
    set.value3 = 3;
    set.value4 = 4;

    SScriptedRandom rnd{{random}};
    const SAutoButton choice = ChooseAutoMove(set, moveId, rnd.Source());
    QCOMPARE(int(choice.type), chosen);
    QCOMPARE(choice.value, chosenValue);
    // The bets' random weight is drawn once, and only early in the hand.
    QCOMPARE(rnd.calls, moveId <= 14 ? 1 : 0);

    // The candidates come in the order 4, 3, 2, 1.
    const QList<SAutoButton> candidates = AutoPlayCandidates(set, 5);
    // Since the values are the button numbers, falling values mean the order 4 to 1.
    // ChooseAutoMove relies on it for ties. Lists with fewer than two candidates pass without a
    // comparison.
    for (int i = 1; i < candidates.size(); ++i)
        QVERIFY(candidates.at(i - 1).value > candidates.at(i).value);
}

// Settings are in seconds, random numbers and delays in milliseconds. The delay is the minimum
// plus the random number taken within the distance between the two settings, then held 2 seconds
// short of the time left.
void TestPlayerActions::autoPlayDelay_data()
{
    QTest::addColumn<int>("minSeconds");
    QTest::addColumn<int>("maxSeconds");
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<quint32>("random");
    QTest::addColumn<int>("delay");

    // With equal settings the delay is fixed: 3000 comes back although only 2 seconds are left,
    // and the random number has no effect.
    QTest::newRow("min equals max: no limit") << 3 << 3 << 2 << 12345u << 3000;
    QTest::newRow("random part") << 1 << 3 << 20 << 1500u << 2500;
    // The distance is 2 seconds, so 4500 wraps to 500 and the delay is 1000 + 500.
    QTest::newRow("random part wraps at the range") << 1 << 3 << 20 << 4500u << 1500;
    QTest::newRow("max below min counts the distance") << 3 << 1 << 20 << 100u << 3100;
    // 5000 + 1000 = 6000 would use up the time; 6 seconds less 2 leaves 4000. In the next row 1 -
    // 2 falls below zero and is raised to 0.
    QTest::newRow("kept 2 s short of the time left") << 5 << 10 << 6 << 1000u << 4000;
    QTest::newRow("never negative") << 5 << 10 << 1 << 1000u << 0;
    QTest::newRow("negative settings count as 0") << -4 << -4 << 10 << 0u << 0;
}

void TestPlayerActions::autoPlayDelay()
{
    QFETCH(int, minSeconds);
    QFETCH(int, maxSeconds);
    QFETCH(int, timeLeft);
    QFETCH(quint32, random);
    QFETCH(int, delay);

    SScriptedRandom rnd{{random}};
    QCOMPARE(PlayerActions::AutoPlayDelay(minSeconds, maxSeconds, quint16(timeLeft), rnd.Source()), delay);
}

// All in means having no money while still in the hand. Players are added one by one, so each
// check tests just the one seated before it.
void TestPlayerActions::allInPlayer()
{
    CTableFixture table(CTableFixture::DefaultTableID, 4);
    CGameModel& model = *table.Model();
    table.SeatPlayer(0, QStringLiteral("a"), 100, InHand);
    table.SeatPlayer(1, QStringLiteral("b"), 0, PS_SEAT | PS_OCCUPIED | PS_IN_GAME); // busted, out of the hand
    QVERIFY(!HasAllInPlayer(model));
    table.SeatPlayer(5, QStringLiteral("c"), 0, InHand); // beyond the seat count
    QVERIFY(!HasAllInPlayer(model));
    // Seat 3 is the last of the four seats, so a search that stopped one seat early would miss it.
    table.SeatPlayer(3, QStringLiteral("d"), 0, InHand);
    QVERIFY(HasAllInPlayer(model));
}

// A text opens with congratulations only if something was won: money, a seat or a voucher. The
// place alone gives a single line, even for the winner.
void TestPlayerActions::lostSeatText_data()
{
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<quint32>("place");
    QTest::addColumn<quint32>("money");
    QTest::addColumn<quint32>("moneyIndex");
    QTest::addColumn<quint32>("seatTournament");
    QTest::addColumn<QString>("voucher");
    QTest::addColumn<bool>("haveSeat");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("inactive") << QByteArray("INAC") << 0u << 0u << 0u << 0u << QString() << true << true
                              << "You lost your seat because you were inactive.";
    // Having a seat changes the text for a closing table: a mere watcher is told about the closing
    // but not about a lost seat.
    QTest::newRow("closing, seated") << QByteArray("CLOS") << 0u << 0u << 0u << 0u << QString() << true << true
                                     << "This table is closing. You lost your seat.";
    QTest::newRow("closing, watching") << QByteArray("CLOS") << 0u << 0u << 0u << 0u << QString() << false << true
                                       << "This table is closing.";
    QTest::newRow("reset shows nothing") << QByteArray("RSET") << 0u << 0u << 0u << 0u << QString() << true << false
                                         << QString();
    QTest::newRow("unknown shows nothing") << QByteArray("ABCD") << 0u << 0u << 0u << 0u << QString() << true
                                           << false << QString();
    QTest::newRow("winner, nothing else: one line")
        << QByteArray("TORN") << 1u << 0u << 0u << 0u << QString() << true << true << "You won the tournament!";
    QTest::newRow("place 7, nothing won") << QByteArray("SOUT") << 7u << 0u << 0u << 0u << QString() << true << true
                                          << "You finished the tournament in place 7.";
    // A moneyIndex of 1 stands for play money, shown as a whole number, 1,500. With 0 the amount
    // is in cents, so 12345 becomes $123.45.
    QTest::newRow("play money") << QByteArray("TORN") << 2u << 1500u << 1u << 0u << QString() << true << true
                                << "Congratulations!\nYou finished the tournament in place 2.\nYou won 1,500 in play "
                                   "money.";
    QTest::newRow("real money and a seat")
        << QByteArray("TORN") << 1u << 12345u << 0u << 77u << QString() << true << true
        << "Congratulations!\nYou won the tournament!\nYou won $123.45.You also won a seat in tournament 77.";
    QTest::newRow("only a seat") << QByteArray("SOUT") << 3u << 0u << 0u << 9u << QString() << true << true
                                 << "Congratulations!\nYou finished the tournament in place 3.\nYou won a seat in "
                                    "tournament 9.";
    // A tournament number, 9, is given as well, but with a voucher the text names the voucher and
    // leaves the seat out.
    QTest::newRow("a voucher") << QByteArray("TORN") << 4u << 0u << 0u << 9u << QStringLiteral("FREEROLL") << true
                               << true
                               << "Congratulations!\nYou finished the tournament in place 4.\nYou won the voucher "
                                  "\"FREEROLL\".";
}

void TestPlayerActions::lostSeatText()
{
    QFETCH(QByteArray, reason);
    QFETCH(quint32, place);
    QFETCH(quint32, money);
    QFETCH(quint32, moneyIndex);
    QFETCH(quint32, seatTournament);
    QFETCH(QString, voucher);
    QFETCH(bool, haveSeat);
    QFETCH(bool, shown);
    QFETCH(QString, text);

    SLostSeat lost;
    lost.reason = KvTagFromBytes(reason.constData());
    lost.place = place;
    lost.money = money;
    lost.moneyIndex = moneyIndex;
    lost.wonSeatTournament = seatTournament;
    lost.hasVoucher = !voucher.isEmpty();
    lost.voucher = voucher;
    CTranslationItem item;
    QCOMPARE(LostSeatText(lost, haveSeat, item), shown);
    // Also compared when nothing is to be shown; the item must then still be empty.
    QCOMPARE(item.GetTranslatedText(), text);
}

// Reads one valid packet and then cut, lengthened and altered copies of it. A packet that is
// refused must leave the caller's variables as they were.
void TestPlayerActions::lostSeatPacket()
{
    const Bytes head = CTableFixture::TablePacket(CTableFixture::DefaultTableID, "PLST");
    // After the table header come the reason, the follow-up tag, the place and the money, two more
    // numbers, and the voucher as a length byte followed by that many characters.
    const QByteArray valid =
        Bytes(head).Tag("TORN").Tag("CLOS").U32(2).U32(500).U32(0).U32(0).U8(5).Raw("WEEK1").Data();
    SLostSeat lost;
    quint32 followUp = 0;
    for (int n = 0; n < LostSeatMinSize; ++n) {
        // A marker that is not in the packet, whose place is 2. If it survives, the refused read
        // wrote nothing; it is set anew for each length.
        lost.place = 99;
        QVERIFY2(!ReadLostSeat(valid.left(n), lost, followUp), qPrintable(QString::number(n)));
        QCOMPARE(lost.place, 99u);
        QCOMPARE(followUp, 0u);
    }
    QVERIFY(ReadLostSeat(valid, lost, followUp));
    QCOMPARE(lost.reason, KvTag("TORN"));
    QCOMPARE(followUp, KvTag("CLOS"));
    QCOMPARE(lost.place, 2u);
    QCOMPARE(lost.money, 500u);
    QVERIFY(lost.hasVoucher);
    QCOMPARE(lost.voucher, QStringLiteral("WEEK1"));

    // The text ends at its length or at a zero byte; it never runs on into
    // what follows, and a packet that ends inside it is cut short.
    QVERIFY(ReadLostSeat(valid + QByteArray("TRAILING"), lost, followUp));
    QCOMPARE(lost.voucher, QStringLiteral("WEEK1"));
    // These packets are long enough for the fixed part but hold fewer than the five characters
    // their length byte promises.
    for (int n = LostSeatMinSize; n < valid.size(); ++n) {
        lost.voucher = QStringLiteral("kept");
        QVERIFY2(!ReadLostSeat(valid.left(n), lost, followUp), qPrintable(QString::number(n)));
        QCOMPARE(lost.voucher, QStringLiteral("kept"));
    }
    // Replaces the length byte, the last of the fixed part, with 200. The size is passed to
    // QByteArray because the text contains a zero byte, where it would otherwise end. That zero
    // ends the voucher after "AB", so the missing rest of the 200 does no harm.
    const QByteArray promised = valid.left(LostSeatMinSize - 1) + char(200) + QByteArray("AB\0CD", 5);
    QVERIFY(ReadLostSeat(promised, lost, followUp));
    QCOMPARE(lost.voucher, QStringLiteral("AB"));
    // The same promise without a zero byte: the text runs into the end of the packet, and the read
    // is refused.
    QVERIFY(!ReadLostSeat(valid.left(LostSeatMinSize - 1) + char(200) + QByteArray("ABCD"), lost, followUp));
    // A length of 0 means no voucher. The "AB" from the earlier read must be cleared, so that a
    // reused struct doesn't carry an old voucher along.
    QVERIFY(ReadLostSeat(valid.left(LostSeatMinSize - 1) + char(0), lost, followUp));
    QVERIFY(!lost.hasVoucher);
    QVERIFY(lost.voucher.isEmpty());
}

// Creates the application object and runs the slots. The moc output is included after it because a
// class with Q_OBJECT that is defined in a .cpp file needs its meta-object code in the same file.
QTEST_MAIN(TestPlayerActions)
#include "tst_playeractions.moc"
