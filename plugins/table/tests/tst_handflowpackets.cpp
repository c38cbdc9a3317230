/*
 * Feeds scripted packets to a table whose game type, scene and dealer calls are written to a
 * recorder, then compares the model and the recorded lines with what the packet should cause.
 * Builder functions at the top lay out the packets field by field; their defaults describe a valid
 * packet, and a test alters only the fields it is about. Nearly all the tests start from the same
 * table made by SetUpTable, which empties the recorder last so that only the packet's own effects
 * are seen. Whole lists of recorded lines are often compared, which makes the order of calls part
 * of the check. The last test cuts each kind of packet short and requires that nothing changes.
 */
#include "CCasinoTime.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CRecordingGame.h"
#include "CSettings.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "GlobalsTexts.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace GameDefines;

// The packets that carry a hand through its phases, as scripted packets
// through a recording game: what each changes in the model and what it asks
// of the scene, the game type and the dealer, and that no packet cut short
// changes anything.
class TestHandFlowPackets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gameStateChanged_data();
    void gameStateChanged();
    void gameStateCurrentPlayer();
    void gameStateRebuy_data();
    void gameStateRebuy();
    void gameStart();
    void gameStartRedrawsEverySeat();
    void gameStartLevelLine_data();
    void gameStartLevelLine();
    void gameStartClampsSeatCount();
    void gameStartTurnSeatsOfTheTable_data();
    void gameStartTurnSeatsOfTheTable();
    void gameStartWithoutSeatsRefused();
    void gameStartWithAnotherSeatCountRebuildsTheSeats();
    void buttonMove_data();
    void buttonMove();
    void deckCut();
    void showdownStart();
    void winningChances();
    void winningChancesOfAnotherHand();
    void tableLevelInformation_data();
    void tableLevelInformation();
    void dealButtonCards();
    void dealTypesElsewhere_data();
    void dealTypesElsewhere();
    void burnCard_data();
    void burnCard();
    void removeCards();
    void dealGameCards_data();
    void dealGameCards();
    void dealGameCardsIgnoredTypes();
    void chipsIntoPots();
    void chipsIntoPotsClampsPotCount();
    void chipsReturnedToPlayer();
    void shortPacketIsLogged();
    void prefixesChangeNothing_data();
    void prefixesChangeNothing();

private:
    // A six-seat hold'em table with three players, me on seat 2.
    static void SetUpTable(CTableFixture& table);
    // One environment serves the whole class. Qt Test runs initTestCase before the data functions
    // too, so prefixesChangeNothing_data can already build a fixture for its packets.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

namespace {

// The state bits of a player taking part in the current hand. The rebuy and game start tests
// differ from it by a few bits only.
const PlayerStates InHand = PlayerStates(PS_SEAT | PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND);

// A state change is 15 bytes: a 12-byte header, the state in two bytes and the seat in one. Seat
// 255 names nobody.
QByteArray StateChange(const CTableFixture& table, quint16 state, quint8 seat)
{
    return table.Packet("GSCD").U16(state).U8(seat);
}

// Values of a valid game start, a six-seat hold'em cash table with the id that SetUpTable already
// gave the model. Both arrays hold ten entries because the packet has ten places whatever the seat
// count.
struct GameStartFields
{
    quint32 gameId = 4711;
    QByteArray name = "Blue Room";
    const char* code = "HOLD";
    char limit = 'N';
    char tableType = 'N';
    char money = 'R';
    quint32 stakesLow = 10;
    quint32 stakesHigh = 20;
    quint32 smallBlind = 10;
    quint32 bigBlind = 20;
    quint8 dealer = 1;
    quint8 current = 3;
    quint8 seatCount = 6;
    quint16 states[10] = {};
    quint32 money10[10] = {};
};

// Writes the fields in the order they are read, so the sequence here is the layout of the packet.
// Adding or moving a field shifts all that follow it.
QByteArray GameStart(const CTableFixture& table, const GameStartFields& f)
{
    Bytes b = table.Packet("GBGN");
    // The 19 bytes between the id and the name are filled with 0x7f instead of zero, so a reader
    // at a wrong offset picks up visible rubbish and not an empty field. The name takes 20 bytes
    // whether or not it fills them.
    b.U32(f.gameId).Raw(QByteArray(19, '\x7f')).Latin1(f.name, 20).Tag(f.code);
    b.U8(quint8(f.limit)).U8(quint8(f.tableType)).U8(quint8(f.money));
    b.U32(f.stakesLow).U32(f.stakesHigh).U32(f.smallBlind).U32(f.bigBlind);
    b.U8(f.dealer).U8(0).U8(f.current).U8(f.seatCount).U32(0);
    // Ten states come first, then ten amounts of money; they are two runs and not pairs by seat.
    for (quint16 s : f.states)
        b.U16(s);
    for (quint32 m : f.money10)
        b.U32(m);
    return b;
}

// Values of a valid level packet. The times are fixed points far from small numbers, so a mixed-up
// field cannot pass for a neighbouring one.
struct LevelFields
{
    quint32 tournamentId = 900;
    quint8 level = 2;
    char interval = 'S';
    // Six current amounts followed by the same six for the next level: small blind, big blind,
    // ante, bring-in, low and high stakes. tableLevelInformation reads the model back in this
    // order.
    quint32 values[12] = {25, 50, 5, 10, 50, 100, 50, 100, 10, 20, 100, 200};
    quint16 enrolled = 180;
    quint16 remainingPlayers = 77;
    quint16 remainingTables = 9;
    quint32 startChips = 1500;
    quint32 breakStart = 2000000000;
    quint32 breakEnd = 2000000300;
    quint32 levelEnd = 2000000600;
    quint16 gamesLeft = 7;
};

// Writes the level packet in wire order. The two zero fields, after the level and after the table
// count, hold a place so that the fields behind them are found.
QByteArray TableLevel(const CTableFixture& table, const LevelFields& f)
{
    Bytes b = table.Packet("TLIN");
    b.U32(f.tournamentId).U8(f.level).U16(0).U8(quint8(f.interval));
    for (quint32 v : f.values)
        b.U32(v);
    b.U16(f.enrolled).U16(f.remainingPlayers).U16(f.remainingTables).U32(0);
    b.U32(f.startChips).U32(f.breakStart).U32(f.breakEnd).U32(f.levelEnd).U16(f.gamesLeft);
    return b;
}

// cards[s] holds the seven slots of seat s.
QByteArray DealCards(const CTableFixture& table, quint16 type, quint8 first, quint8 next,
                     const QVector<QByteArray>& cards = {})
{
    Bytes b = table.Packet("DCDS");
    // Game id 4711 matches the table of SetUpTable. The 33 stands where a move id goes;
    // dealButtonCards relies on it not being taken over.
    b.U32(4711).U32(33).U16(type).U8(first).U8(next).U8(0);
    for (int s = 0; s < 10; ++s) {
        // A seat missing from the list gets seven bytes of 255, no card. The packet always carries
        // ten seats of seven slots, 70 bytes.
        QByteArray seat = cards.value(s, QByteArray(7, char(255)));
        // Holds each seat at seven bytes so the later seats keep their offsets. Callers should
        // pass full seats, as bytes that QByteArray::resize adds have no defined value.
        seat.resize(7);
        b.Raw(seat);
    }
    return b;
}

// The length byte is taken from the array, so the packet always agrees with the cards that follow
// it. Move id 44 is the value the tests look for afterwards.
QByteArray DealGameCards(const CTableFixture& table, quint8 type, quint8 seat, quint8 next, const QByteArray& cards)
{
    return table.Packet("DGCD").U32(4711).U32(44).U8(type).U8(seat).U8(next).U8(quint8(cards.size())).Raw(cards);
}

// One pot as it lies in the packet: amount, rake, and the chips that each of ten seats put in.
// That makes 12 fields of four bytes, 48 in all.
struct PotRecord
{
    quint32 amount;
    quint32 rake;
    quint32 seats[10];
};

// The optional count replaces the true number of records in the header, which lets a test claim
// three pots and send only two. With -1 the two agree.
QByteArray ChipsToPots(const CTableFixture& table, quint32 moveId, const QList<PotRecord>& pots, int count = -1)
{
    Bytes b = table.Packet("CH2P");
    b.U32(0).U32(moveId).U8(quint8(count < 0 ? pots.size() : count));
    for (const PotRecord& p : pots) {
        b.U32(p.amount).U32(p.rake);
        for (quint32 s : p.seats)
            b.U32(s);
    }
    return b;
}

// Each pot has ten chances, one for each seat, then the round and 1000 plus the pot's index. That
// last number makes the pots distinguishable in the recorded chat lines.
QByteArray WinningChances(const CTableFixture& table, quint32 gameId, const QList<QVector<qint32>>& chances)
{
    Bytes b = table.Packet("WCHA");
    b.U32(gameId).U32(55).U8(quint8(chances.size()));
    int pot = 0;
    for (const QVector<qint32>& seats : chances) {
        for (int s = 0; s < 10; ++s)
            b.U32(quint32(seats.value(s)));
        b.U32(GS_ROUND_2).U32(1000 + quint32(pot++));
    }
    return b;
}

// Takes ints so that 255 can be written in a list without a narrowing error. It is stored as a
// char and comes back as 255 once read as quint8.
QByteArray Cards(std::initializer_list<int> cards)
{
    QByteArray bytes;
    for (int c : cards)
        bytes.append(char(c));
    return bytes;
}

} // namespace

// When this fails, Qt Test runs none of the tests, so an unusable environment shows up as one
// failure here.
void TestHandFlowPackets::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // No preferred seat: my seat never turns the table here.
    CSettings::GetInstance()->SetPreferredSeatIndex6(-1, nullptr, false);
}

void TestHandFlowPackets::cleanupTestCase()
{
    m_pEnv.reset();
}

// Players sit on seats 0, 2 and 4, leaving 1, 3 and 5 empty for tests that need a free seat. Each
// has a different stack, so money credited to the wrong seat is noticed.
void TestHandFlowPackets::SetUpTable(CTableFixture& table)
{
    table.CreateRecordingEngine();
    CGameModel* m = table.Model();
    table.SeatPlayer(0, QStringLiteral("ann"), 1000, InHand);
    table.SeatPlayer(2, QStringLiteral("me"), 2000, InHand);
    table.SeatPlayer(4, QStringLiteral("bob"), 3000, InHand);
    m->SetMyPlayer(2);
    m->SetGameID(4711);
    m->SetGameState(GS_ROUND_1);
    // Three different times, so the maximum time of the current player tells which phase a packet
    // used: 10 for posting, 20 for action, 5 for showdown.
    m->SetMoveTime(MTT_POSTING, 10);
    m->SetMoveTime(MTT_ACTION, 20);
    m->SetMoveTime(MTT_SHOWDOWN, 5);
    // Must stay last, as seating players and setting the state may leave lines that the tests
    // would take for the packet's.
    table.Recorder().Clear();
}

// One row for each state, telling whether it writes a chat line, resets the table and finishes the
// game. These vary independently: starting break resets in silence, while on hold chats without a
// reset.
void TestHandFlowPackets::gameStateChanged_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("chat"); // -1: no chat line
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("finished");

    QTest::newRow("waiting for players") << int(GS_WAITING_FOR_PLAYERS) << -1 << true << false;
    QTest::newRow("starting break") << int(GS_TOURN_STARTING_BREAK) << -1 << true << false;
    QTest::newRow("starts soon") << int(GS_GAME_STARTS_SOON) << int(CMT_GAME_STARTS_SOON) << true << false;
    QTest::newRow("waiting start") << int(GS_TOURN_WAITING_START) << int(CMT_TOURN_WAITING_START) << false << false;
    QTest::newRow("on break") << int(GS_TOURN_ON_BREAK) << int(CMT_TOURN_ON_BREAK) << true << false;
    QTest::newRow("on hold") << int(GS_TOURN_ON_HOLD) << int(CMT_TOURN_ON_HOLD) << false << false;
    QTest::newRow("waiting for tables") << int(GS_TOURN_WAITING_FOR_TABLES) << int(CMT_TOURN_WAITING_FOR_TABLES) << true
                                        << false;
    QTest::newRow("table breakup") << int(GS_TOURN_TABLE_BREAKUP) << int(CMT_TOURN_TABLE_BREAKUP) << false << false;
    QTest::newRow("in add-on") << int(GS_TOURN_IN_ADDON) << int(CMT_TOURN_IN_ADDON) << true << false;
    QTest::newRow("void game") << int(GS_VOID_GAME) << int(CMT_DEALT_VOID_GAME) << false << false;
    QTest::newRow("game finished") << int(GS_GAME_FINISHED) << -1 << true << true;
    QTest::newRow("round 2") << int(GS_ROUND_2) << -1 << false << false;
    // A state number the program has no name for is still stored and announced, but it triggers
    // nothing else.
    QTest::newRow("unknown 99") << 99 << -1 << false << false;
}

// Builds the expected list of game hooks from the row: chat line first, then the card hooks of a
// reset, then the state change and the table message, which come in each case.
void TestHandFlowPackets::gameStateChanged()
{
    QFETCH(int, state);
    QFETCH(int, chat);
    QFETCH(bool, reset);
    QFETCH(bool, finished);

    CTableFixture table;
    SetUpTable(table);
    // Gives the table one pot, so that a reset is visible as a pot count going from 1 to 0.
    table.Model()->AddToPot(0, 300);
    QVERIFY(table.Feed(StateChange(table, quint16(state), 4)));

    QCOMPARE(int(table.Model()->GetGameState()), state);
    QStringList hooks;
    if (chat >= 0)
        hooks << QStringLiteral("hook DealerChat(%1, 255, 0 0 0 0 0)").arg(chat);
    if (reset) {
        // A reset announces the cards of all six seats, the empty ones included, and redraws nine
        // pots.
        for (int seat = 0; seat < 6; ++seat)
            hooks << QStringLiteral("hook PlayerCardsChanged(%1)").arg(seat);
    }
    hooks << QStringLiteral("hook GameStateChanged()") << QStringLiteral("hook TableMessage(%1)").arg(state);
    QCOMPARE(table.Recorder().Lines(CTableRecorder::Hook), hooks);
    QCOMPARE(table.Recorder().Count(QStringLiteral("UpdatePot")), reset ? 9 : 0);
    QCOMPARE(table.Model()->GetPotCount(), quint8(reset ? 0 : 1));
    QCOMPARE(table.Recorder().Count(QStringLiteral("GameFinished")), finished ? 1 : 0);
    // A reset's chat line comes before it, except while waiting for a rebuy.
    if (chat >= 0 && reset)
        QVERIFY(table.Recorder().Lines().indexOf(hooks.first()) <
                table.Recorder().Lines().indexOf(QStringLiteral("UpdatePot(0)")));
}

// The seat in a state change becomes the current player, with three exceptions tried here: my own
// seat, 255, and a number past the largest table.
void TestHandFlowPackets::gameStateCurrentPlayer()
{
    CTableFixture table;
    SetUpTable(table);
    // My own seat: my turn comes with the move request.
    table.Model()->SetCurrentPlayer(0);
    // The packet is accepted, but the model keeps seat 0 as current. Taking the turn here would
    // start it before the move request arrives.
    QVERIFY(table.Feed(StateChange(table, GS_ROUND_2, 2)));
    QCOMPARE(table.Recorder().Count(QStringLiteral("CurrentPlayerChanged")), 0);
    QCOMPARE(table.Model()->GetCurrentPlayer(), quint8(0));

    // Another seat becomes current with the action time.
    QVERIFY(table.Feed(StateChange(table, GS_ROUND_2, 4)));
    QCOMPARE(table.Recorder().Count(QStringLiteral("CurrentPlayerChanged")), 1);
    QCOMPARE(table.Model()->GetCurrentPlayer(), quint8(4));
    // A betting round uses the action time of 20 set up for the table, both as time left and as
    // maximum.
    QCOMPARE(table.Model()->GetCurrentPlayerTime(), quint16(20));
    QCOMPARE(table.Model()->GetCurrentPlayerMaxTime(), quint8(20));

    // Seat 255 while I have no seat: no current player.
    table.Model()->SetMyPlayer(255);
    table.Recorder().Clear();
    QVERIFY(table.Feed(StateChange(table, GS_ROUND_3, 255)));
    QCOMPARE(table.Recorder().Count(QStringLiteral("CurrentPlayerChanged")), 1);
    QCOMPARE(table.Model()->GetCurrentPlayer(), quint8(255));

    // A seat the table cannot have leaves the current player alone.
    table.Model()->SetCurrentPlayer(4);
    table.Recorder().Clear();
    // The message is part of the check: Qt Test fails a test whose expected warning does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, "current player ignored for seat 12");
    QVERIFY(table.Feed(StateChange(table, GS_ROUND_3, 12)));
    QCOMPARE(table.Model()->GetCurrentPlayer(), quint8(4));
    QCOMPARE(table.Recorder().Count(QStringLiteral("CurrentPlayerChanged")), 0);
}

// Only a busted player at a cash table asks for a rebuy. Both tournament forms have the same
// busted seat and send nothing, so the table type must decide.
void TestHandFlowPackets::gameStateRebuy_data()
{
    QTest::addColumn<char>("tableType");
    QTest::addColumn<bool>("busted");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("cash table, busted") << 'N' << true << QStringList{QStringLiteral("send PKRT 2 1001 TMSG/RQRB")};
    QTest::newRow("cash table, not busted") << 'N' << false << QStringList();
    QTest::newRow("tournament, busted") << 'T' << true << QStringList();
    QTest::newRow("sit and go, busted") << 'S' << true << QStringList();
}

void TestHandFlowPackets::gameStateRebuy()
{
    QFETCH(char, tableType);
    QFETCH(bool, busted);
    QFETCH(QStringList, sent);
    CTableFixture table;
    SetUpTable(table);
    table.Model()->SetTableType(tableType);
    // The state is set on seat 2, my own seat, as the request is sent for me and not for others.
    table.Model()->SetPlayerState(2, busted ? PlayerStates(PS_SEAT | PS_OCCUPIED | PS_BUSTED) : InHand);
    QVERIFY(table.Feed(StateChange(table, GS_WAIT_ALLIN_REBUY, 255)));
    QCOMPARE(table.Recorder().Lines(CTableRecorder::Sent), sent);
    // The chat line follows the reset here.
    const QStringList lines = table.Recorder().Lines();
    QVERIFY(lines.indexOf(QStringLiteral("UpdatePot(8)")) <
            lines.indexOf(QStringLiteral("hook DealerChat(%1, 255, 0 0 0 0 0)").arg(int(CMT_WAIT_ALLIN_REBUY))));
}

// Follows a complete game start through the model, the hand count, the hooks and the signals,
// beginning with traces of an earlier hand that must be gone afterwards.
void TestHandFlowPackets::gameStart()
{
    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    // A leftover board card. It must be 255 afterwards, which shows that the start cleared the old
    // hand.
    m->SetTableCard(0, 5);
    GameStartFields f;
    f.states[2] = quint16(InHand);
    f.states[4] = quint16(PS_SEAT | PS_OCCUPIED | PS_SITTING_OUT);
    f.money10[2] = 1990;
    // Seat 9 lies beyond the six seats of this table, yet its money is stored: the packet's ten
    // amounts are taken whatever the seat count.
    f.money10[9] = 77;
    CStatisticsModel* pStats = CStatisticsManager::GetInstance()->GetStatisticsModel(table.TableID());
    // The count is read before the packet and compared as a difference, because the statistics of
    // a table id may hold hands from earlier tests.
    const quint32 hands = pStats->GetHands();
    // The pause before the hand left its line on the felt.
    m->SetTableMessage(QStringLiteral("WAITING_FOR_PLAYERS"), QStringLiteral("PKRT"));
    QVERIFY(!m->GetTableMessage().isEmpty());
    QVERIFY(table.Feed(GameStart(table, f)));
    // The hand runs: the line goes with the pause.
    QVERIFY(m->GetTableMessage().isEmpty());
    QVERIFY(table.Recorder().Lines(CTableRecorder::Hook).contains(
        QStringLiteral("hook TableMessage(%1)").arg(int(GS_POSTING))));

    // Equal ids are right here: SetUpTable had already given the table 4711, the id in the packet,
    // so the old one moves to previous and the same one takes its place.
    QCOMPARE(m->GetPreviousGameID(), 4711u);
    QCOMPARE(m->GetGameID(), 4711u);
    QCOMPARE(m->GetTableName(), QStringLiteral("Blue Room"));
    QCOMPARE(m->GetGameType(), GlobalDefines::GT_HOLDEM);
    QCOMPARE(m->GetLimitType(), GlobalDefines::LT_NO_LIMIT);
    QCOMPARE(m->GetMoneyType(), GlobalDefines::MONEYTYPE_DOLLAR);
    // One field is both the small blind and the ante, one the big blind and the bring-in.
    QCOMPARE(m->GetSmallBlind(), 10u);
    QCOMPARE(m->GetAnte(), 10u);
    QCOMPARE(m->GetBigBlind(), 20u);
    QCOMPARE(m->GetBringIn(), 20u);
    QCOMPARE(m->GetDealerChipPlayer(), quint8(1));
    QCOMPARE(m->GetGameState(), GS_POSTING);
    // The start time comes from the local clock, so a few seconds of leeway replace an exact
    // value.
    QVERIFY(qAbs(qint64(m->GetLocalHandStartTime()) - QDateTime::currentSecsSinceEpoch()) < 5);
    QCOMPARE(m->GetPlayerState(4), PlayerStates(PS_SEAT | PS_OCCUPIED | PS_SITTING_OUT));
    QCOMPARE(m->GetPlayerMoney(2), 1990u);
    QCOMPARE(m->GetPlayerMoney(9), 77u);
    QCOMPARE(m->GetTableCard(0), quint8(255)); // the hand started afresh
    QCOMPARE(m->GetCurrentPlayer(), quint8(3));
    // The current player gets the posting time of 10, as the hand begins with the blinds and not
    // with a betting round.
    QCOMPARE(m->GetCurrentPlayerMaxTime(), quint8(10));
    QCOMPARE(pStats->GetHands(), hands + 1);

    const QStringList hooks = table.Recorder().Lines(CTableRecorder::Hook);
    QVERIFY(hooks.contains(QStringLiteral("hook DealerChat(%1, 255, 4711 0 0 0 0)").arg(int(CMT_GAME_STARTS))));
    QCOMPARE(table.Recorder().Count(QStringLiteral("GameIDChanged")), 1);
    QCOMPARE(table.Recorder().Count(QStringLiteral("PlayerMoneyChanged")), 10);

    // A table name of all twenty characters is read without a terminator.
    f.name = "ABCDEFGHIJKLMNOPQRST";
    QVERIFY(table.Feed(GameStart(table, f)));
    QCOMPARE(m->GetTableName(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

void TestHandFlowPackets::gameStartRedrawsEverySeat()
{
    CTableFixture table(1001, 6);
    SetUpTable(table);
    GameStartFields f;
    // Fewer seats than the six before, so the redraw shows which loops follow the new seat count
    // and which go over all ten seats.
    f.seatCount = 4;
    QVERIFY(table.Feed(GameStart(table, f)));
    // After the reset's redraw: every seat's money, then the table of seat count 4.
    const QStringList lines = table.Recorder().Lines(CTableRecorder::Signal);
    // The reset ends with the bad-beat marks and the fold-to-any-bet box;
    // the new game state shows the box again.
    const QStringList afterReset = lines.mid(lines.lastIndexOf(QStringLiteral("BadBeatOccurred()")) + 2);
    // The hand's start clears the pause's table message.
    QStringList expected{QStringLiteral("FoldAnyBetChanged(false, false)"), QStringLiteral("TableMessageChanged()")};
    // Money is announced for ten seats, but bets and cards only for the four of the new table.
    for (int seat = 0; seat < 10; ++seat)
        expected << QStringLiteral("PlayerMoneyChanged(%1)").arg(seat);
    expected << QStringLiteral("DealerChanged()");
    for (int seat = 0; seat < 4; ++seat)
        expected << QStringLiteral("UpdatePlayerBet(%1)").arg(seat)
                 << QStringLiteral("UpdatePlayerCards(%1)").arg(seat);
    // Three pots are redrawn for four seats, while the ten-seat start in gameStartClampsSeatCount
    // redraws nine.
    expected << QStringLiteral("UpdateTableCards()") << QStringLiteral("UpdatePot(0)") << QStringLiteral("UpdatePot(1)")
             << QStringLiteral("UpdatePot(2)") << QStringLiteral("CurrentPlayerChanged()")
             << QStringLiteral("GameIDChanged(4711)") << QStringLiteral("FoldAnyBetChanged(false, false)");
    QCOMPARE(afterReset, expected);
}

// The level line carries the level, two amounts, the interval kind as a character code ('G' is 71,
// 'S' is 83) and what is left. For games that is a count, for seconds the time stamp of the
// level's end.
void TestHandFlowPackets::gameStartLevelLine_data()
{
    QTest::addColumn<char>("tableType");
    QTest::addColumn<char>("interval");
    QTest::addColumn<int>("gamesLeft");
    QTest::addColumn<QString>("levelLine"); // empty: none
    QTest::addColumn<int>("storedGames");
    QTest::addColumn<bool>("result");

    // Starting a hand uses up one game of the level: 5 becomes 4, and both the line and the model
    // show the lowered number.
    QTest::newRow("tournament, 5 games left")
        << 'T' << 'G' << 5 << QStringLiteral("hook DealerChat(16, 255, 3 10 20 71 4)") << 4 << true;
    // With 0 left the count stays at 0; being unsigned, it would otherwise wrap to a huge number.
    QTest::newRow("tournament, 0 games left: never below")
        << 'T' << 'G' << 0 << QStringLiteral("hook DealerChat(16, 255, 3 10 20 71 0)") << 0 << true;
    // A level measured in seconds leaves the game count alone, so the 5 is still stored.
    QTest::newRow("sit and go by seconds")
        << 'S' << 'S' << 5 << QStringLiteral("hook DealerChat(16, 255, 3 10 20 83 2000000600)") << 5 << true;
    // No level line, but the hand goes on: header, hand count.
    QTest::newRow("sit and go, kind unknown") << 'S' << '\0' << 5 << QString() << 5 << true;
    QTest::newRow("cash table") << 'N' << 'G' << 5 << QString() << 5 << true;
}

void TestHandFlowPackets::gameStartLevelLine()
{
    QFETCH(char, tableType);
    QFETCH(char, interval);
    QFETCH(int, gamesLeft);
    QFETCH(QString, levelLine);
    QFETCH(int, storedGames);
    QFETCH(bool, result);

    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    m->SetTournamentIntervalType(interval);
    m->SetTournamentGamesInterval(quint16(gamesLeft));
    m->SetTournamentCurrentLevel(3);
    m->SetTournamentLevelEndTimestamp(2000000600);
    GameStartFields f;
    f.tableType = tableType;
    f.money = 'T';
    f.states[2] = quint16(InHand);
    CStatisticsModel* pStats = CStatisticsManager::GetInstance()->GetStatisticsModel(table.TableID());
    pStats->UpdateStats(); // closes the previous row's hand; a new start would drop it
    const quint32 hands = pStats->GetHands();

    // Calls the handler directly, since its return value is part of what the row expects.
    QCOMPARE(table.Engine()->ProcessGameStart(GameStart(table, f)), result);
    const QStringList hooks = table.Recorder().Lines(CTableRecorder::Hook);
    const QStringList levelLines = hooks.filter(QStringLiteral("DealerChat(16,"));
    const QStringList expectedLevel = levelLine.isEmpty() ? QStringList() : QStringList{levelLine};
    QCOMPARE(levelLines, expectedLevel);
    QCOMPARE(int(m->GetTournamentLevelGamesInterval()), storedGames);
    // The game-start line is there in every case; only a refused start skips the hand count.
    QCOMPARE(hooks.filter(QStringLiteral("DealerChat(5, 255, 4711")).size(), 1);
    QCOMPARE(pStats->GetHands(), result ? hands + 1 : hands);
}

// The seat count is held at ten first, and the dealer and current seats are then checked against
// that corrected number, as both warnings name ten seats.
void TestHandFlowPackets::gameStartClampsSeatCount()
{
    CTableFixture table;
    SetUpTable(table);
    GameStartFields f;
    f.seatCount = 200;
    f.dealer = 14;
    f.current = 250;
    QTest::ignoreMessage(QtWarningMsg, "seat count 200 held at 10");
    QTest::ignoreMessage(QtWarningMsg, "GBGN: dealer seat 14 outside the table's 10 seats taken as none");
    QTest::ignoreMessage(QtWarningMsg, "GBGN: current seat 250 outside the table's 10 seats taken as none");
    QVERIFY(table.Feed(GameStart(table, f)));
    QCOMPARE(table.Model()->GetSeatCount(), quint8(10));
    // Nine redraws from the reset and nine more from the new table.
    QCOMPARE(table.Recorder().Count(QStringLiteral("UpdatePot")), 9 + 9);
}

void TestHandFlowPackets::gameStartTurnSeatsOfTheTable_data()
{
    QTest::addColumn<quint8>("seatCount");
    QTest::addColumn<quint8>("dealer");
    QTest::addColumn<quint8>("current");
    QTest::addColumn<quint8>("dealerAfter");
    QTest::addColumn<quint8>("currentAfter");
    // The marker for nobody is itself larger than any seat. It must pass without a warning, which
    // the "nobody" row checks.
    const quint8 none = CGameModel::NoSeat;
    QTest::newRow("last seats of six") << quint8(6) << quint8(5) << quint8(5) << quint8(5) << quint8(5);
    QTest::newRow("nobody") << quint8(6) << none << none << none << none;
    // Seats count from 0, so at a table of six the number 6 is the first one outside and 5 the
    // last inside.
    QTest::newRow("dealer at the seat count") << quint8(6) << quint8(6) << quint8(1) << none << quint8(1);
    QTest::newRow("turn at the seat count") << quint8(6) << quint8(1) << quint8(6) << quint8(1) << none;
    // Found by fuzz_tablechain: a two-seat game whose turn was seat 9.
    QTest::newRow("turn of ten at two seats") << quint8(2) << quint8(0) << quint8(9) << quint8(0) << none;
    // Seats 4 and 5 existed at the old table of six but not at the new one of four. The check must
    // therefore use the packet's seat count, not the model's earlier one.
    QTest::newRow("table shrinks under both") << quint8(4) << quint8(4) << quint8(5) << none << none;
}

// A game start's button and turn are seats of its own table.
void TestHandFlowPackets::gameStartTurnSeatsOfTheTable()
{
    QFETCH(quint8, seatCount);
    QFETCH(quint8, dealer);
    QFETCH(quint8, current);
    QFETCH(quint8, dealerAfter);
    QFETCH(quint8, currentAfter);
    CTableFixture table;
    SetUpTable(table);
    GameStartFields f;
    f.seatCount = seatCount;
    f.dealer = dealer;
    f.current = current;
    // A warning is expected only where the seat is replaced. A seat that is kept must not announce
    // one, so no expectation is set for it.
    if (dealerAfter != dealer)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^GBGN: dealer seat")));
    if (currentAfter != current)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^GBGN: current seat")));
    QVERIFY(table.Feed(GameStart(table, f)));
    QCOMPARE(table.Model()->GetSeatCount(), seatCount);
    QCOMPARE(table.Model()->GetDealerChipPlayer(), dealerAfter);
    QCOMPARE(table.Model()->GetCurrentPlayer(), currentAfter);
}

// Found by fuzz_tablechain: a game start of no seats left the players seated
// at a table of none.
void TestHandFlowPackets::gameStartWithoutSeatsRefused()
{
    CTableFixture table;
    SetUpTable(table);
    // A text of the whole model taken beforehand. Comparing it afterwards catches a change in any
    // field it describes, where single comparisons would cover only the fields named.
    const QString before = DescribeModel(*table.Model());
    GameStartFields f;
    f.seatCount = 0;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("GBGN packet of .* a table without seats")));
    // The refusal must come before the first write to the model, as a start that reset the hand
    // and then gave up would fail the comparison below.
    QVERIFY(!table.Engine()->ProcessGameStart(GameStart(table, f)));
    QCOMPARE(DescribeModel(*table.Model()), before);
}

// The room's seat count in a game start is the table's: the scene follows it.
void TestHandFlowPackets::gameStartWithAnotherSeatCountRebuildsTheSeats()
{
    CTableFixture table(1001, 6);
    SetUpTable(table);
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CTableDialogViewController* scene = table.Dialog()->GetViewController();
    // Counts the player boxes over all possible seats, not just those of the table, so a box left
    // over beyond the new seat count is counted too.
    auto boxes = [scene] {
        int count = 0;
        for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat)
            count += scene->GetPlayerBox(seat) ? 1 : 0;
        return count;
    };
    QCOMPARE(boxes(), 6);
    GameStartFields f;
    // Grows the table, takes it to the limit, shrinks it, then repeats the same count, which must
    // not lose or double a box.
    for (const quint8 count : {quint8(9), quint8(10), quint8(3), quint8(3)}) {
        f.seatCount = count;
        ++f.gameId;
        QVERIFY(table.Feed(GameStart(table, f)));
        QCOMPARE(boxes(), int(count));
        // The count alone could be right with the wrong seats; the box of the highest seat must be
        // there as well.
        QVERIFY(scene->GetPlayerBox(quint8(count - 1)));
    }
}

// Game id 0 takes the button off the table and overrides the seat in the packet: seat 4 with id 0
// ends as 255.
void TestHandFlowPackets::buttonMove_data()
{
    QTest::addColumn<quint32>("gameId");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("dealer");
    QTest::newRow("to seat 4") << 4711u << 4 << 4;
    QTest::newRow("game id 0 removes it") << 0u << 4 << 255;
    QTest::newRow("game id 0, seat 255") << 0u << 255 << 255;
    QTest::newRow("seat 255") << 4711u << 255 << 255;
}

void TestHandFlowPackets::buttonMove()
{
    QFETCH(quint32, gameId);
    QFETCH(int, seat);
    QFETCH(int, dealer);
    CTableFixture table;
    SetUpTable(table);
    // Puts the button on seat 1 first, so removing it is a real change and not a move from nowhere
    // to nowhere.
    table.Model()->SetDealerChipPlayer(1);
    QVERIFY(table.Feed(table.Packet("BTMV").U32(gameId).U8(quint8(seat))));
    QCOMPARE(int(table.Model()->GetDealerChipPlayer()), dealer);
    QCOMPARE(table.Recorder().Lines(), QStringList{QStringLiteral("DealerChanged()")});
}

void TestHandFlowPackets::deckCut()
{
    CTableFixture table;
    SetUpTable(table);
    QVERIFY(table.Feed(table.Packet("CUTD").U8(4).U8(15)));
    // The position 253 is not in the packet, which carries only the seat 4 and the time 15. The
    // handler sets it to show that a cut is being asked for.
    QCOMPARE(table.Model()->GetDeckCutPosition(), quint8(253));
    QCOMPARE(table.Model()->GetCurrentPlayer(), quint8(4));
    QCOMPARE(table.Model()->GetCurrentPlayerTime(), quint16(15));
    // The time comes from the packet and fills both the time left and the maximum; none of the
    // table's own move times is 15.
    QCOMPARE(table.Model()->GetCurrentPlayerMaxTime(), quint8(15));
    QCOMPARE(table.Recorder().Lines(),
             (QStringList{QStringLiteral("hook DealerChat(31, 255, 0 0 0 0 0)"),
                          QStringLiteral("CurrentPlayerChanged()"), QStringLiteral("UpdateDeckCut()")}));
}

void TestHandFlowPackets::showdownStart()
{
    CTableFixture table;
    SetUpTable(table);
    QVERIFY(table.Feed(table.Packet("SDWN").U32(4711).U32(91).U8(4).U8(2)));
    // The move id of the packet is taken over here, unlike in a button card deal or a return of
    // chips.
    QCOMPARE(table.Model()->GetMoveID(), 91u);
    QCOMPARE(table.Model()->GetGameState(), GS_SHOWDOWN);
    QCOMPARE(table.Model()->GetCurrentPlayer(), quint8(4));
    // The packet has no time for the turn, so the showdown time of 5 from the table is used.
    QCOMPARE(table.Model()->GetCurrentPlayerTime(), quint16(5));
    QCOMPARE(table.Recorder().Lines(),
             (QStringList{QStringLiteral("hook GameStateChanged()"), QStringLiteral("FoldAnyBetChanged(false, false)"),
                          QStringLiteral("CurrentPlayerChanged()"), QStringLiteral("AllInChatBlocked(false)")}));
}

// Chances are counted in ten-thousandths of a pot, so 2500 is a quarter and 10000 the whole. The
// first packet tries each kind of value over two pots, the second sends more pots than the table
// holds.
void TestHandFlowPackets::winningChances()
{
    CTableFixture table;
    SetUpTable(table);
    QVector<qint32> pot0(10, 0), pot1(10, 0);
    pot0[0] = 2500;
    pot0[2] = 7500;
    pot0[4] = -1; // none
    pot1[2] = 10000;
    pot1[5] = 10001; // beyond a whole pot: none, and no line
    QTest::ignoreMessage(QtWarningMsg, "SetWinningChance took chance 10001 as none");
    QVERIFY(table.Feed(WinningChances(table, 4711, {pot0, pot1})));

    QCOMPARE(table.Model()->GetMoveID(), 55u);
    QCOMPARE(table.Model()->GetWinningChance(0, 0), 2500);
    QCOMPARE(table.Model()->GetWinningChance(0, 2), 7500);
    QCOMPARE(table.Model()->GetWinningChance(0, 4), -1);
    // The packet had 0 for this seat, and the model holds -1. A zero chance is stored as none and,
    // like the other nones, gets no chat line.
    QCOMPARE(table.Model()->GetWinningChance(1, 0), -1);
    QCOMPARE(table.Model()->GetWinningChance(1, 2), 10000);
    QCOMPARE(table.Model()->GetWinningChance(1, 5), -1);
    // Each pot opens with its own line, followed by one line for each seat with a chance. The
    // tooltips come once after both pots and cover all ten seats, and the scene is told last.
    QCOMPARE(table.Recorder().Lines(), (QStringList{QStringLiteral("hook DealerChat(40, 255, 0 12 1000 0 0)"),
                                                    QStringLiteral("hook DealerChat(39, 0, 2500 0 0 0 0)"),
                                                    QStringLiteral("hook DealerChat(39, 2, 7500 0 0 0 0)"),
                                                    QStringLiteral("hook DealerChat(40, 255, 1 12 1001 0 0)"),
                                                    QStringLiteral("hook DealerChat(39, 2, 10000 0 0 0 0)"),
                                                    QStringLiteral("PlayerToolTipChanged(0)"),
                                                    QStringLiteral("PlayerToolTipChanged(1)"),
                                                    QStringLiteral("PlayerToolTipChanged(2)"),
                                                    QStringLiteral("PlayerToolTipChanged(3)"),
                                                    QStringLiteral("PlayerToolTipChanged(4)"),
                                                    QStringLiteral("PlayerToolTipChanged(5)"),
                                                    QStringLiteral("PlayerToolTipChanged(6)"),
                                                    QStringLiteral("PlayerToolTipChanged(7)"),
                                                    QStringLiteral("PlayerToolTipChanged(8)"),
                                                    QStringLiteral("PlayerToolTipChanged(9)"),
                                                    QStringLiteral("WinningChancesChanged()")}));

    // More pots than the table has: the first nine count.
    table.Recorder().Clear();
    QList<QVector<qint32>> many;
    // Pot i gives each seat 100 + i, so the value shows which record was stored: the ninth pot,
    // index 8, must read 108.
    for (int i = 0; i < 12; ++i)
        many << QVector<qint32>(10, 100 + i);
    QTest::ignoreMessage(QtWarningMsg, "WCHA pot count 12 held at 9");
    QVERIFY(table.Feed(WinningChances(table, 4711, many)));
    QCOMPARE(table.Recorder().Lines(CTableRecorder::Hook).filter(QStringLiteral("DealerChat(40,")).size(), 9);
    QCOMPARE(table.Model()->GetWinningChance(8, 9), 108);
}

void TestHandFlowPackets::winningChancesOfAnotherHand()
{
    CTableFixture table;
    SetUpTable(table);
    QVector<qint32> pot0(10, 0);
    pot0[0] = 2500;
    const QString before = DescribeModel(*table.Model());
    // The id is one below the table's hand. The packet counts as handled, yet even its move id
    // must not reach the model.
    QVERIFY(table.Feed(WinningChances(table, 4710, {pot0})));
    QCOMPARE(DescribeModel(*table.Model()), before);
    QVERIFY(table.Recorder().Lines().isEmpty());
}

// Rows vary what decides the announcement (table type, limit, level, old small blind) and what the
// clock counts to (state and the two end times).
void TestHandFlowPackets::tableLevelInformation_data()
{
    QTest::addColumn<char>("tableType");
    QTest::addColumn<char>("limit");
    QTest::addColumn<int>("level");
    QTest::addColumn<quint32>("oldSmallBlind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("speech");
    QTest::addColumn<int>("enrolled");
    // Seconds from now to the level's end and to the break's end, and the
    // seconds the clock then shows.
    QTest::addColumn<int>("levelLeft");
    QTest::addColumn<int>("breakLeft");
    QTest::addColumn<int>("shownLeft");

    QTest::newRow("tournament, blinds up")
        << 'T' << 'N' << 2 << 10u << int(GS_ROUND_1) << QStringList{QStringLiteral("speech sound_increaselimits")}
        << 180 << 605 << 300 << 605;
    QTest::newRow("fixed limit, blinds up")
        << 'T' << 'F' << 3 << 10u << int(GS_ROUND_1) << QStringList{QStringLiteral("speech sound_increaseblinds")}
        << 180 << 605 << 300 << 605;
    // The packet's small blind is 25 in each row, so an old value of 25 means nothing went up and
    // no speech is due.
    QTest::newRow("same small blind") << 'T' << 'N' << 4 << 25u << int(GS_ROUND_1) << QStringList() << 180 << 605 << 300
                                      << 605;
    // The small blind does rise from 10 to 25 here, but the first level is a beginning and not an
    // increase.
    QTest::newRow("level 1") << 'T' << 'N' << 1 << 10u << int(GS_ROUND_1) << QStringList() << 180 << 605 << 300 << 605;
    // On a break the clock counts to the break's end, so 300 seconds are shown and not the 605
    // left of the level.
    QTest::newRow("sit and go on break") << 'S' << 'N' << 2 << 25u << int(GS_TOURN_ON_BREAK) << QStringList() << 0
                                         << 605 << 300 << 300;
    QTest::newRow("cash table in add-on")
        << 'N' << 'N' << 0 << 25u << int(GS_TOURN_IN_ADDON) << QStringList() << 0 << 605 << 300 << 300;
    // The count reads "00:00" as the idle clock did, yet the clock text the
    // level emptied must come back.
    QTest::newRow("level ends on a whole hour")
        << 'T' << 'N' << 4 << 25u << int(GS_ROUND_1) << QStringList() << 180 << 7200 << 300 << 7200;
    // An end that has passed shows 0 and leaves the clock stopped; the unsigned difference would
    // otherwise be an enormous time.
    QTest::newRow("level already over") << 'T' << 'N' << 4 << 25u << int(GS_ROUND_1) << QStringList() << 180 << -5
                                        << 300 << 0;
}

void TestHandFlowPackets::tableLevelInformation()
{
    QFETCH(char, tableType);
    QFETCH(char, limit);
    QFETCH(int, level);
    QFETCH(quint32, oldSmallBlind);
    QFETCH(int, state);
    QFETCH(QStringList, speech);
    QFETCH(int, enrolled);
    QFETCH(int, levelLeft);
    QFETCH(int, breakLeft);
    QFETCH(int, shownLeft);

    // The clock stands still, so the count is exact.
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    pClock->SetTicking(false);
    // The guard restarts the shared clock however the function ends. A failing QCOMPARE returns at
    // once, and without the guard later tests would run with a clock that stands still.
    const auto restartClock = qScopeGuard([pClock] { pClock->SetTicking(true); });
    const quint32 now = pClock->GetTimeUTC();
    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    m->SetTableType(tableType);
    m->SetLimitType(limit);
    m->SetSmallBlind(oldSmallBlind);
    m->SetGameState(quint16(state));
    m->SetTournamentClock(QStringLiteral("10:00"));
    LevelFields f;
    f.level = quint8(level);
    // The sum is made in 64 signed bits because levelLeft can be negative: now - 5 is a moment in
    // the past. Only the result is cut to the packet's 32 bits.
    f.levelEnd = quint32(qint64(now) + levelLeft);
    f.breakEnd = quint32(qint64(now) + breakLeft);
    QVERIFY(table.Feed(TableLevel(table, f)));

    QCOMPARE(table.Recorder().Lines(CTableRecorder::Speech), speech);
    QCOMPARE(m->GetTournamentID(), 900u);
    QCOMPARE(int(m->GetCurrentTournamentLevel()), level);
    QCOMPARE(int(m->GetTournamentCurrentLevel()), level);
    // Same order as the twelve values in the packet, so index i on both sides is the same field
    // and a swapped pair is found.
    const quint32 stakes[] = {m->GetSmallBlind(), m->GetBigBlind(),    m->GetAnte(),           m->GetBringIn(),
                              m->GetStakesLow(),  m->GetStakesHigh(),  m->GetNextSmallBlind(), m->GetNextBigBlind(),
                              m->GetNextAnte(),   m->GetNextBringIn(), m->GetNextStakesLow(),  m->GetNextStakesHigh()};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(stakes[i], f.values[i]);
    // The packet carries 180 players, 77 remaining and 9 tables in each row. Only the rows of
    // table type 'T' keep them; the other types must store 0.
    QCOMPARE(int(m->GetTournamentEnrolledPlayers()), enrolled);
    QCOMPARE(int(m->GetTournamentRemainingPlayers()), enrolled ? 77 : 0);
    QCOMPARE(int(m->GetTournamentRemainingTables()), enrolled ? 9 : 0);
    QCOMPARE(m->GetTournamentBreakStartTimestamp(), 2000000000u);
    QCOMPARE(m->GetTournamentBreakEndTimestamp(), f.breakEnd);
    QCOMPARE(m->GetTournamentLevelEndTimestamp(), f.levelEnd);
    QCOMPARE(m->GetTournamentLevelGamesInterval(), quint16(7));
    QVERIFY(m->IsTournamentLevelTypeSeconds());
    QCOMPARE(m->GetTournamentStartChips(), 1500u);
    const QStringList levelLines =
        table.Recorder().Lines(CTableRecorder::Hook).filter(QStringLiteral("DealerChat(15,"));
    // Level 0, sent to the cash table, gives no chat line, while any other level gives exactly
    // one.
    const QStringList expectedLevel =
        level ? QStringList{QStringLiteral("hook DealerChat(15, 255, %1 0 0 0 0)").arg(level)} : QStringList();
    QCOMPARE(levelLines, expectedLevel);
    // The clock counts to the break's end on a break or add-on, else to the level's.
    const CCountDown* pCountdown = table.Engine()->findChild<CCountDown*>(QStringLiteral("tournamentCountdown"));
    QVERIFY(pCountdown);
    QCOMPARE(pCountdown->IsRunning(), shownLeft > 0);
    QCOMPARE(int(pCountdown->GetLeft()), shownLeft);
    // The old clock text gave way to the new count.
    const QString shown =
        Globals::GetCountDownString(unsigned(shownLeft), GlobalDefines::CST_MinAndSecs).GetTranslatedText();
    // The countdown and the model must show the same text, and the "10:00" set before the packet
    // must be gone.
    QCOMPARE(pCountdown->GetText().GetTranslatedText(), shown);
    QCOMPARE(m->GetTournamentClock(), shown);
}

// Button cards are dealt one to a seat, starting at the packet's first seat and going round: 3, 4,
// 5, 0, then 2, as seat 1 has none. The flights must be recorded in that order.
void TestHandFlowPackets::dealButtonCards()
{
    CTableFixture table;
    SetUpTable(table);
    table.Model()->SetDealerChipPlayer(2);
    QVector<QByteArray> cards(10, QByteArray(7, char(255)));
    cards[3][0] = 12;
    cards[4][0] = 25;
    cards[5][0] = 38;
    cards[0][0] = 51;
    // Card 0 is a real card and has to fly like the others; only 255 means none.
    cards[2][0] = 0;  // seat 1 gets none
    cards[3][1] = 44; // only slot 0 counts
    QVERIFY(table.Feed(DealCards(table, DT_BUTTON_CARDS, 3, 4, cards)));

    const QString none = QStringLiteral("255 255 255 255 255 255 255");
    // The line the recorder writes for a card landing in slot 0 of an empty hand, with the seven
    // slots before and after the move.
    const auto flight = [&](int seat, int card) {
        return QStringLiteral("MoveCardsToPlayer(seat %1: %2 > %3 255 255 255 255 255 255)")
            .arg(seat)
            .arg(none)
            .arg(card);
    };
    QCOMPARE(table.Recorder().Lines(), (QStringList{QStringLiteral("DealerChanged()"), flight(3, 12), flight(4, 25),
                                                    flight(5, 38), flight(0, 51), flight(2, 0)}));
    // The button is taken away before the cards fly, as this deal is what decides where it goes.
    QCOMPARE(table.Model()->GetDealerChipPlayer(), quint8(255));
    QCOMPARE(table.Model()->GetPlayerCard(3, 0), quint8(12));
    QCOMPARE(table.Model()->GetPlayerCard(3, 1), quint8(255));
    QCOMPARE(table.Model()->GetPlayerCard(1, 0), quint8(255));
    // Move id and current player stay.
    QCOMPARE(table.Model()->GetMoveID(), 0u);
    QCOMPARE(table.Model()->GetCurrentPlayer(), quint8(255));

    // A table without seats deals to nobody, and a first seat beyond the
    // table goes round from where it lands.
    table.Recorder().Clear();
    // With no seats there is nothing to go round, and a remainder by the seat count would divide
    // by zero.
    table.Model()->SetSeatCount(0);
    QVERIFY(table.Feed(DealCards(table, DT_BUTTON_CARDS, 3, 4, cards)));
    QVERIFY(table.Recorder().Lines().isEmpty());
    table.Model()->SetSeatCount(6);
    QVERIFY(table.Feed(DealCards(table, DT_BUTTON_CARDS, 250, 4, cards)));
    // A flight is now the first line: the button was already gone, so no dealer signal precedes
    // it.
    QCOMPARE(table.Recorder().Lines().value(0), flight(4, 25)); // 250 % 6 = 4
}

void TestHandFlowPackets::dealTypesElsewhere_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("toGame");
    // These types belong to the particular game and are passed on to its own hook; those in the
    // second list are dropped without a call.
    for (int type : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12})
        QTest::newRow(qPrintable(QStringLiteral("type %1 to the game").arg(type))) << type << true;
    for (int type : {0, 7, 8, 13, 19, 21, 65535})
        QTest::newRow(qPrintable(QStringLiteral("type %1 nowhere").arg(type))) << type << false;
}

void TestHandFlowPackets::dealTypesElsewhere()
{
    QFETCH(int, type);
    QFETCH(bool, toGame);
    CTableFixture table;
    SetUpTable(table);
    CRecordingGame* pGame = static_cast<CRecordingGame*>(table.Engine());
    const QByteArray packet =
        DealCards(table, quint16(type), 0, 4, QVector<QByteArray>(10, Cards({1, 2, 3, 4, 5, 6, 7})));
    const QString before = DescribeModel(*table.Model());
    pGame->m_bCustomDealResult = true;
    // For a type passed on, the handler returns what the game returned, true and then false. A
    // type that goes nowhere returns true both times, which is why the second comparison expects
    // !toGame.
    QCOMPARE(pGame->ProcessDealCards(packet), true);
    pGame->m_bCustomDealResult = false;
    QCOMPARE(pGame->ProcessDealCards(packet), !toGame);
    const QStringList hooks = toGame ? QStringList{QStringLiteral("hook CustomDealCards(%1)").arg(type),
                                                   QStringLiteral("hook CustomDealCards(%1)").arg(type)}
                                     : QStringList();
    QCOMPARE(table.Recorder().Lines(), hooks);
    // The base class writes nothing for these types, not even the move id, and leaves that to the
    // game.
    QCOMPARE(DescribeModel(*table.Model()), before);
}

// The flight shows the burn pile before and after: count - 1 face-down cards (254) become count.
// For the third card that is two before and three after.
void TestHandFlowPackets::burnCard_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("flight"); // empty: none
    QTest::addColumn<int>("stored");
    QTest::newRow("first") << 1 << "seat 255: 255 255 255 255 255 255 255 > 254 255 255 255 255 255 255" << 1;
    QTest::newRow("third") << 3 << "seat 255: 254 254 255 255 255 255 255 > 254 254 254 255 255 255 255" << 3;
    QTest::newRow("seventh") << 7 << "seat 255: 254 254 254 254 254 254 255 > 254 254 254 254 254 254 254" << 7;
    // The pile has seven slots. A count of 9 is held at 7, so the flight equals that of the
    // seventh card.
    QTest::newRow("ninth, held at seven")
        << 9 << "seat 255: 254 254 254 254 254 254 255 > 254 254 254 254 254 254 254" << 7;
    // A count of 0 moves no card, since there is no card before the first to start from. The move
    // id is stored all the same.
    QTest::newRow("none") << 0 << "" << 0;
}

void TestHandFlowPackets::burnCard()
{
    QFETCH(int, count);
    QFETCH(QString, flight);
    QFETCH(int, stored);
    CTableFixture table;
    SetUpTable(table);
    QVERIFY(table.Feed(table.Packet("BURN").U32(4711).U32(61).U8(quint8(count))));
    QCOMPARE(table.Model()->GetMoveID(), 61u);
    QCOMPARE(int(table.Model()->GetBurnCardCount()), stored);
    const QStringList flights =
        flight.isEmpty() ? QStringList() : QStringList{QStringLiteral("MoveCardsToBurn(%1)").arg(flight)};
    QCOMPARE(table.Recorder().Lines(), flights);
}

void TestHandFlowPackets::removeCards()
{
    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    const QByteArray hand = Cards({10, 11, 12, 13, 14});
    for (int slot = 0; slot < 5; ++slot)
        m->SetPlayerCard(2, quint8(slot), quint8(hand[slot]));
    m->SetPlayerCard(4, 0, 10); // another seat's cards stay
    // The cards come in another order than the hand has them, and 40 is not in the hand at all.
    // Cards are found by value, and one that is not held is passed over.
    QVERIFY(table.Feed(table.Packet("RMVC").U8(3).Raw(Cards({14, 10, 40}))));
    QCOMPARE(m->GetPlayerCard(2, 0), quint8(255));
    // The remaining cards keep their slots; the hand is not closed up, so the gaps stay at 0 and
    // 4.
    QCOMPARE(m->GetPlayerCard(2, 1), quint8(11));
    QCOMPARE(m->GetPlayerCard(2, 3), quint8(13));
    QCOMPARE(m->GetPlayerCard(2, 4), quint8(255));
    QCOMPARE(m->GetPlayerCard(4, 0), quint8(10));
    QCOMPARE(table.Recorder().Lines(), QStringList{QStringLiteral("hook PlayerCardsChanged(2)")});

    // Without a seat of mine nothing happens.
    m->SetMyPlayer(255);
    table.Recorder().Clear();
    const QString before = DescribeModel(*m);
    QVERIFY(table.Feed(table.Packet("RMVC").U8(1).Raw(Cards({11}))));
    QCOMPARE(DescribeModel(*m), before);
    QVERIFY(table.Recorder().Lines().isEmpty());
}

// Drawn cards go into the free slots of the hand from left to right, so 30 lands in slot 1 and 31
// in slot 3 of 20 -- 22 -- 24.
void TestHandFlowPackets::dealGameCards_data()
{
    QTest::addColumn<QByteArray>("newCards");
    QTest::addColumn<QString>("after");
    QTest::newRow("two into slots 1 and 3") << Cards({30, 31}) << "20 30 22 31 24 255 255";
    // Slots 5 and 6 are free as well but lie outside the five-card hand, so the third card has
    // nowhere to go and is dropped.
    QTest::newRow("third one dropped") << Cards({30, 31, 32}) << "20 30 22 31 24 255 255";
    QTest::newRow("none") << QByteArray() << "20 255 22 255 24 255 255";
}

void TestHandFlowPackets::dealGameCards()
{
    QFETCH(QByteArray, newCards);
    QFETCH(QString, after);
    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    const QByteArray hand = Cards({20, 255, 22, 255, 24});
    for (int slot = 0; slot < 5; ++slot)
        m->SetPlayerCard(2, quint8(slot), quint8(hand[slot]));
    QVERIFY(table.Feed(DealGameCards(table, DT_DRAW_CARDS, 2, 4, newCards)));

    QStringList cardSlots;
    for (quint8 slot = 0; slot < 7; ++slot)
        cardSlots << QString::number(m->GetPlayerCard(2, slot));
    QCOMPARE(cardSlots.join(QLatin1Char(' ')), after);
    QCOMPARE(m->GetMoveID(), 44u);
    QCOMPARE(m->GetCurrentPlayer(), quint8(4));
    // The flight carries the hand before and after the draw. The game hears of the new cards
    // before they fly, and the turn passes to seat 4 last.
    QCOMPARE(table.Recorder().Lines(),
             (QStringList{QStringLiteral("hook PlayerCardsChanged(2)"),
                          QStringLiteral("MoveCardsToPlayer(seat 2: 20 255 22 255 24 255 255 > %1)").arg(after),
                          QStringLiteral("CurrentPlayerChanged()")}));
}

void TestHandFlowPackets::dealGameCardsIgnoredTypes()
{
    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    const QString before = DescribeModel(*m);
    for (int type : {1, 2, 3, 4, 5, 6, 8, 10, 12, 20})
        QVERIFY(!table.Engine()->ProcessDealGameCards(DealGameCards(table, quint8(type), 2, 4, Cards({30}))));
    QCOMPARE(DescribeModel(*m), before);
    QVERIFY(table.Recorder().Lines().isEmpty());

    // Type 9 sets only the move id and the current player.
    QVERIFY(table.Feed(DealGameCards(table, DT_SET_HOLE_CARDS, 2, 4, Cards({30}))));
    QCOMPARE(m->GetMoveID(), 44u);
    QCOMPARE(m->GetCurrentPlayer(), quint8(4));
    QCOMPARE(m->GetPlayerCard(2, 0), quint8(255));
    QCOMPARE(table.Recorder().Lines(), QStringList{QStringLiteral("CurrentPlayerChanged()")});

    // A draw for a seat the table lacks is dropped whole: past ten, and
    // (found by fuzz_tablechain) past this table's six.
    const QString beforeDraw = DescribeModel(*m);
    // 6 is the first seat past this table, 9 the last a packet can name at a full table, and 10 is
    // beyond any table. A check against ten seats alone would let the first two through.
    for (quint8 seat : {quint8(6), quint8(9), quint8(10)}) {
        // The 25 bytes are the 12-byte header, two ids of four, then type, seat, next seat, count
        // and one card.
        QTest::ignoreMessage(QtWarningMsg, "DGCD packet of 25 bytes dropped: no seat to receive the cards");
        QVERIFY(!table.Engine()->ProcessDealGameCards(DealGameCards(table, DT_DRAW_CARDS, seat, 4, Cards({30}))));
        QCOMPARE(DescribeModel(*m), beforeDraw);
    }
}

// A pot record takes effect only when the pot grew, that is when the old pot is below the new
// amount plus its rake. Three records try a pot that stays, one that grows and one that stays
// empty.
void TestHandFlowPackets::chipsIntoPots()
{
    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    m->SetPlayerBet(0, 40);
    m->SetPlayerBet(2, 40);
    m->SetPlayerBet(4, 20);
    m->SetPotCount(1);
    m->SetPot(0, 300);
    m->SetRake(2);
    m->AddCurrentBet(20);
    m->AddCurrentBet(40);

    PotRecord same{295, 5, {}};               // 300 is not below 295 + 5: stays
    PotRecord side{40, 0, {20, 0, 20, 0, 0}}; // grew from 0
    PotRecord empty{0, 0, {}};                // stays empty, not counted
    same.seats[4] = 99;                       // not taken: the pot did not grow
    QVERIFY(table.Feed(ChipsToPots(table, 77, {same, side, empty})));

    QCOMPARE(m->GetPot(0), 300u);
    QCOMPARE(m->GetPot(1), 40u);
    QCOMPARE(m->GetPotCount(), quint8(2));
    // The 2 already taken plus 5 from the first record. The rake is added even though that pot
    // itself did not grow.
    QCOMPARE(m->GetRake(), 7u);
    // The bets have gone into the pots, so they are cleared, along with the list of current bets.
    QCOMPARE(m->GetPlayerBet(0), 0u);
    QCOMPARE(m->GetPlayerBet(2), 0u);
    QCOMPARE(m->GetCurrentBetsCount(), quint8(0));
    QCOMPARE(m->GetMoveID(), 77u);
    // The movement shows the table before: money and bets of the seated
    // players, the pots, and the chips of the pots that grew.
    QCOMPARE(table.Recorder().Lines(),
             QStringList{QStringLiteral("ChipsToPot(rake 0 pots [300 0 0 0 0 0 0 0 0] money [1000 0 2000 0 3000 0 0 0 "
                                        "0 0] bets [40 0 40 0 20 0 0 0 0 0] amounts [0>1:20 2>1:20])")});

    // Sums beyond 32 bits still mean the pot grew.
    table.Recorder().Clear();
    // 0x10 + 0xFFFFFFF8 wraps to 8 in 32 bits, which is below the old pot of 300 and would look
    // like no growth. Added in 64 bits the sum is above it, and the pot is set to 0x10.
    PotRecord huge{0x10, 0xFFFFFFF8u, {}};
    huge.seats[0] = 1;
    QVERIFY(table.Feed(ChipsToPots(table, 78, {huge})));
    QCOMPARE(m->GetPot(0), 0x10u);

    // Rake sums never wrap: two of 2^31 are no rake at all otherwise.
    PotRecord raked{0x20, 0x80000000u, {}};
    QVERIFY(table.Feed(ChipsToPots(table, 79, {raked})));
    QVERIFY(table.Feed(ChipsToPots(table, 80, {PotRecord{0x30, 0x80000000u, {}}})));
    // The huge record had already brought the rake to 7 + 0xFFFFFFF8 = 0xFFFFFFFF, the largest
    // value. Further rakes must leave it there and not start again from a small number.
    QCOMPARE(m->GetRake(), 0xFFFFFFFFu);
}

void TestHandFlowPackets::chipsIntoPotsClampsPotCount()
{
    CTableFixture table(1001, 10);
    SetUpTable(table);
    QList<PotRecord> pots;
    // Twelve pots of 100 to 111. Nine are kept, so the last one stored is 108 at index 8.
    for (quint32 i = 0; i < 12; ++i)
        pots << PotRecord{100 + i, 0, {}};
    QTest::ignoreMessage(QtWarningMsg, "CH2P pot count 12 held at 9");
    QVERIFY(table.Feed(ChipsToPots(table, 80, pots)));
    QCOMPARE(table.Model()->GetPotCount(), quint8(9));
    QCOMPARE(table.Model()->GetPot(8), 108u);

    // A count the records do not fill is refused whole.
    const QString before = DescribeModel(*table.Model());
    QTest::ignoreMessage(QtWarningMsg, "CH2P packet of 117 bytes dropped: shorter than its pot records");
    // The header claims three pots but two follow: 21 bytes up to the count and 2 * 48 make 117,
    // where three records need 165. The size is checked against the count before any pot is
    // written.
    QVERIFY(!table.Engine()->ProcessChipsIntoPots(ChipsToPots(table, 81, pots.mid(0, 2), 3)));
    QCOMPARE(DescribeModel(*table.Model()), before);
}

void TestHandFlowPackets::chipsReturnedToPlayer()
{
    CTableFixture table;
    SetUpTable(table);
    CGameModel* m = table.Model();
    CStatisticsModel* pStats = CStatisticsManager::GetInstance()->GetStatisticsModel(table.TableID());
    // Gives my hand a bet of 500 to take from, so that chips returned to me lower it by a visible
    // amount.
    pStats->AddBet(500);
    const quint64 handBet = pStats->GetHandBet();

    m->SetPlayerBet(4, 300);
    // The first amount goes back to the player and the second is the bet that stays: 300 becomes
    // 100 and the stack 3000 + 200. The 9 in the packet is not stored as the move id.
    QVERIFY(table.Feed(table.Packet("CR2P").U32(4711).U32(9).U8(4).U32(200).U32(100)));
    QCOMPARE(m->GetPlayerBet(4), 100u);
    QCOMPARE(m->GetPlayerMoney(4), 3200u);
    QCOMPARE(m->GetMoveID(), 0u);
    QCOMPARE(pStats->GetHandBet(), handBet); // not my seat
    QCOMPARE(table.Recorder().Lines(),
             (QStringList{QStringLiteral("UpdatePlayerBet(4)"), QStringLiteral("PlayerMoneyChanged(4)")}));

    QVERIFY(table.Feed(table.Packet("CR2P").U32(4711).U32(9).U8(2).U32(150).U32(0)));
    QCOMPARE(m->GetPlayerMoney(2), 2150u);
    // Chips returned to my own seat were never really bet, so the statistics give back the 150.
    // The return to seat 4 above left them alone.
    QCOMPARE(pStats->GetHandBet(), handBet - 150);

    // A stack never wraps past the top.
    QVERIFY(table.Feed(table.Packet("CR2P").U32(4711).U32(9).U8(4).U32(0xFFFFFFFFu).U32(0)));
    QCOMPARE(m->GetPlayerMoney(4), 0xFFFFFFFFu);

    // No chips go to a seat without a player, nor to one the table lacks.
    const QString before = DescribeModel(*m);
    // Seat 1 exists but is empty, seat 8 lies past this table of six, and seat 10 is past any
    // table. All three get the same answer and leave the model alone.
    for (quint8 seat : {quint8(1), quint8(8), quint8(10)}) {
        QTest::ignoreMessage(QtWarningMsg, "CR2P packet of 29 bytes dropped: no player on that seat");
        QVERIFY(!table.Engine()->ProcessChipsReturnedToPlayer(table.Packet("CR2P").U32(0).U32(0).U8(seat).U32(1).U32(1)));
    }
    QCOMPARE(DescribeModel(*m), before);
}

void TestHandFlowPackets::shortPacketIsLogged()
{
    CTableFixture table;
    SetUpTable(table);
    const QString before = DescribeModel(*table.Model());
    QTest::ignoreMessage(QtWarningMsg, "GSCD packet of 14 bytes dropped: shorter than its fields");
    // One byte short: the seat is missing, so 14 bytes arrive where 15 are needed. The state is
    // complete and readable, but must not be applied by itself.
    QVERIFY(table.Handle(table.Packet("GSCD").U16(GS_ROUND_2)));
    QCOMPARE(DescribeModel(*table.Model()), before);
    QVERIFY(table.Recorder().Lines().isEmpty());
}

// Each row must have a visible effect on the prepared table, or the last check of
// prefixesChangeNothing would fail on it. A new packet type belongs here with values that differ
// from that table.
void TestHandFlowPackets::prefixesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("packet");
    // The complete packets, each one that changes the table of SetUpTable.
    CTableFixture table;
    GameStartFields start;
    start.states[2] = quint16(InHand);
    QVector<qint32> chances(10, 0);
    chances[2] = 5000;
    PotRecord pot{500, 5, {100, 0, 100}};
    QVector<QByteArray> buttonCards(10, QByteArray(7, char(255)));
    buttonCards[0][0] = 5;

    QTest::newRow("GSCD") << QByteArray(StateChange(table, GS_ROUND_2, 4));
    QTest::newRow("GBGN") << GameStart(table, start);
    QTest::newRow("BTMV") << QByteArray(table.Packet("BTMV").U32(4711).U8(4));
    QTest::newRow("CUTD") << QByteArray(table.Packet("CUTD").U8(4).U8(15));
    QTest::newRow("SDWN") << QByteArray(table.Packet("SDWN").U32(4711).U32(91).U8(4).U8(2));
    QTest::newRow("WCHA") << WinningChances(table, 4711, {chances, chances});
    QTest::newRow("TLIN") << TableLevel(table, LevelFields());
    QTest::newRow("DCDS button cards") << DealCards(table, DT_BUTTON_CARDS, 0, 4, buttonCards);
    // A flop goes to the game's hook and leaves the model as it was, so its effect shows only
    // among the recorded lines.
    QTest::newRow("DCDS for the game") << DealCards(table, DT_FLOP, 0, 4, buttonCards);
    QTest::newRow("BURN") << QByteArray(table.Packet("BURN").U32(4711).U32(61).U8(2));
    // 21 and 40 are the two cards that prefixesChangeNothing puts in my hand, so the complete
    // packet has something to remove.
    QTest::newRow("RMVC") << QByteArray(table.Packet("RMVC").U8(2).Raw(Cards({21, 40})));
    QTest::newRow("DGCD") << DealGameCards(table, DT_DRAW_CARDS, 2, 4, Cards({30, 31}));
    QTest::newRow("CH2P") << ChipsToPots(table, 77, {pot, pot});
    QTest::newRow("CR2P") << QByteArray(table.Packet("CR2P").U32(4711).U32(9).U8(4).U32(200).U32(100));
}

void TestHandFlowPackets::prefixesChangeNothing()
{
    QFETCH(QByteArray, packet);
    CTableFixture table;
    SetUpTable(table);
    // Cards and a button for the packets that take such things away; at the plain table of
    // SetUpTable there would be nothing for them to change.
    table.Model()->SetPlayerCard(2, 0, 21);
    table.Model()->SetPlayerCard(2, 1, 40);
    table.Model()->SetDealerChipPlayer(1);
    const QString before = DescribeModel(*table.Model());

    // An empty text means that no shortened form of the packet had an effect. The model is
    // compared once more with its state before the first of them.
    QCOMPARE(table.CheckPrefixes(packet), QString());
    QCOMPARE(DescribeModel(*table.Model()), before);

    // The complete packet, with fields the server may have appended, is taken.
    QVERIFY(table.Handle(packet + QByteArray("\x01\x02\x03", 3)));
    // Either sign will do, as some packets change the model and others only reach the game or the
    // scene.
    QVERIFY(DescribeModel(*table.Model()) != before || !table.Recorder().Lines().isEmpty());
}

// Creates a full application object around the tests, which the scene test needs because a QWidget
// cannot exist without one.
QTEST_MAIN(TestHandFlowPackets)
#include "tst_handflowpackets.moc"
