/*
 * Drives the engine of one poker table through a fixture and checks what reaches the model, the
 * dialog controller and the recorder. A packet goes in through AddGamePacket or the window's
 * ProcessPacket, waits in the engine's queue and changes the model when the event loop runs the
 * queue timer, so a test has to wait or spin before it looks for the effect. Signals and engine
 * hooks are recorded in order, and several tests compare those lines. The login name and the
 * receive budget are shared by the whole process, so tests set them or measure from a starting
 * value.
 */
#include "CGame2To7.h"
#include "CGame5Card.h"
#include "CGame7CardChoice.h"
#include "CGame7CardStud.h"
#include "CGameBadugi.h"
#include "CGameFactory.h"
#include "CGameHoldem.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CGameOmaha.h"
#include "CReceiveBudget.h"
#include "CRecordingGame.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace GameDefines;

// The engine frame: the packet queue worked off one packet per timer tick,
// which packets it takes, the reset of a hand, the table information, and
// the factory's game classes.
class TestGameInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void threePacketsOnThreeTicks();
    void packetTakenWhileWorkingWaits();
    void takesOnlyInGamePackets_data();
    void takesOnlyInGamePackets();
    void dispatchOfUnwrappedAnswers();
    void resetGameRedrawsTheTable_data();
    void resetGameRedrawsTheTable();
    void gameFinished();
    void tableInfoFindsMySeat();
    void goesOnWithoutDialogController();
    void factoryMapping_data();
    void factoryMapping();
    void derivedGamesOverwriteTheirBase();
    void windowWithoutEngine();
    void newTableInformationDropsQueuedPackets();
    void queuedPacketsCountInTheReceiveBudget_data();
    void queuedPacketsCountInTheReceiveBudget();

private:
    // Created in initTestCase and released in cleanupTestCase, so every table fixture in the tests
    // lives inside its lifetime.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

namespace {

// The tests read the seat back through GetDealerChipPlayer, so giving each packet its own seat
// tells which packet was handled last.
QByteArray ButtonMove(const CTableFixture& table, quint8 seat)
{
    return table.Packet("BTMV").U32(100).U8(seat);
}

} // namespace

void TestGameInterface::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    // A failure in initTestCase makes Qt Test skip all test functions, so none of them runs with a
    // broken environment.
    QVERIFY(m_pEnv->IsValid());
}

void TestGameInterface::cleanupTestCase()
{
    // The login is process-wide, and a failed check in tableInfoFindsMySeat returns before that
    // test logs out itself.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    m_pEnv.reset();
}

void TestGameInterface::threePacketsOnThreeTicks()
{
    CTableFixture table;
    CGameInterface* pEngine = table.CreateRecordingEngine();
    // The timer is looked up by its object name among the engine's children; renaming it in the
    // engine breaks this test and the next one.
    QTimer* pTimer = pEngine->findChild<QTimer*>(QStringLiteral("packetQueueTimer"));
    QVERIFY(pTimer);
    QVERIFY(pTimer->isSingleShot());
    // With interval 0 and single shot, the timer fires once per start when the event loop gets to
    // it, so other events can run between two packets.
    QCOMPARE(pTimer->interval(), 0);

    // After each tick, the dealer seat the model holds and the queue left.
    QList<QPair<int, int>> ticks;
    // Qt calls slots in the order they were connected. The engine's own slot was connected when
    // the engine was made, so each pair shows the state after that tick's packet.
    connect(pTimer, &QTimer::timeout, this,
            [&]() { ticks << qMakePair(int(table.Model()->GetDealerChipPlayer()), pEngine->GetQueuedPacketCount()); });

    QVERIFY(pEngine->AddGamePacket(ButtonMove(table, 1)));
    // An inactive QTimer has the id -1, so the id is read after the first packet has started it. A
    // restart would give the timer another id.
    const int timerId = pTimer->timerId();
    QVERIFY(pEngine->AddGamePacket(ButtonMove(table, 2)));
    QVERIFY(pEngine->AddGamePacket(ButtonMove(table, 3)));
    // Taken, not handled; the running timer was not started again.
    QCOMPARE(pTimer->timerId(), timerId);
    QCOMPARE(pEngine->GetQueuedPacketCount(), 3);
    // 255 is the model's value for no dealer seat. It still stands because no event loop has run
    // since the packets were added.
    QCOMPARE(table.Model()->GetDealerChipPlayer(), quint8(255));

    QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 3, 10000);
    // Traced: the first tick handles the packet for seat 1 and leaves 2 waiting, the second sets
    // seat 2 and leaves 1, the third sets seat 3 and empties the queue.
    const QList<QPair<int, int>> expected{{1, 2}, {2, 1}, {3, 0}};
    QCOMPARE(ticks, expected);
    QVERIFY(!pTimer->isActive());
    QCOMPARE(table.Recorder().Count(QStringLiteral("DealerChanged")), 3);
}

// Adds a packet from a slot that runs inside the handling of another one. Packet 2 is already
// waiting at that moment, so the order must be 1, 2, 4; handling the new packet at once or putting
// it in front would give 1, 4, 2.
void TestGameInterface::packetTakenWhileWorkingWaits()
{
    CTableFixture table;
    CGameInterface* pEngine = table.CreateRecordingEngine();
    QTimer* pTimer = pEngine->findChild<QTimer*>(QStringLiteral("packetQueueTimer"));
    QList<int> dealers;
    bool added = false;
    // The first packet's handling makes the scene emit DealerChanged; a new
    // packet taken from inside it joins the end of the queue.
    connect(table.Dialog(), &CTableDialogController::signal_DealerChanged, this, [&]() {
        dealers << table.Model()->GetDealerChipPlayer();
        // The packet for seat 4 raises the same signal when its turn comes; without the flag each
        // handling would add a further packet and the queue would not run empty.
        if (!added) {
            added = true;
            QVERIFY(pEngine->AddGamePacket(ButtonMove(table, 4)));
        }
    });
    QVERIFY(pEngine->AddGamePacket(ButtonMove(table, 1)));
    QVERIFY(pEngine->AddGamePacket(ButtonMove(table, 2)));
    QTRY_COMPARE_WITH_TIMEOUT(dealers.size(), 3, 10000);
    QCOMPARE(dealers, (QList<int>{1, 2, 4}));
    QVERIFY(!pTimer->isActive());
}

void TestGameInterface::takesOnlyInGamePackets_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<bool>("taken");

    // The wrapper is a four-byte tag and a four-byte table id, so the inner tag starts at offset
    // 8.
    const QByteArray wrapper = Bytes().Tag("TMSG").U32(1001);
    // These packets end right after the inner tag and are still taken: being queued depends on the
    // tag, not on a complete body.
    for (const char* tag :
         {"GSCD", "PSTS", "SIPS", "PLMV", "SIPM", "GBGN", "PLYD", "DCDS", "CH2P", "SDWN", "PWIN", "NBBR",
          "WCHA", "BTMV", "PLST", "RQMV", "RMVC", "DGCD", "CR2P", "TLIN", "PMTC", "JCKH", "BURN", "CUTD"})
        QTest::newRow(tag) << QByteArray(Bytes().Raw(wrapper).Tag(tag)) << true;
    QTest::newRow("table information") << QByteArray(Bytes().Raw(wrapper).Tag("TBIN").U32(5)) << false;
    QTest::newRow("unknown inner tag") << QByteArray(Bytes().Raw(wrapper).Tag("XXXX")) << false;
    // 8 wrapper bytes and 3 tag bytes make 11, one less than the 12 needed to read an inner tag.
    QTest::newRow("inner tag cut short") << QByteArray(Bytes().Raw(wrapper).Raw("GSC")) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("JWLR at 0") << QByteArray(Bytes().Tag("JWLR")) << true;
    QTest::newRow("LWLR at 0 with table id") << QByteArray(Bytes().Tag("LWLR").U32(1001)) << true;
    // This answer needs the byte after the table id, 9 bytes in all. The next row stops after 8
    // and is refused, while LWLR is taken with nothing behind its id.
    QTest::newRow("IPWR at 0") << QByteArray(Bytes().Tag("IPWR").U32(1001).U8(3)) << true;
    QTest::newRow("IPWR without its place") << QByteArray(Bytes().Tag("IPWR").U32(1001)) << false;
    // The unwrapped answers are recognised at offset 0; the same tag behind a wrapper is not an
    // in-game packet.
    QTest::newRow("JWLR at 8") << QByteArray(Bytes().Raw(wrapper).Tag("JWLR")) << false;
    QTest::newRow("JWL") << QByteArray("JWL") << false;
}

void TestGameInterface::takesOnlyInGamePackets()
{
    QFETCH(QByteArray, packet);
    QFETCH(bool, taken);
    CTableFixture table;
    CGameInterface* pEngine = table.CreateRecordingEngine();
    // Each row gets a new engine and the event loop does not run in between, so the count is
    // exactly 1 for a taken packet and 0 for a refused one.
    QCOMPARE(pEngine->AddGamePacket(packet), taken);
    QCOMPARE(pEngine->GetQueuedPacketCount(), taken ? 1 : 0);
}

// Checks the answer of handling itself, where the test above checks the entry to the queue. Both
// must agree on the tags: an unwrapped JWLR is handled, a wrapped one is refused, and so is table
// information.
void TestGameInterface::dispatchOfUnwrappedAnswers()
{
    CTableFixture table;
    table.CreateRecordingEngine();
    QVERIFY(table.Handle(Bytes().Tag("JWLR")));
    QVERIFY(table.Handle(Bytes().Tag("LWLR")));
    QVERIFY(table.Handle(Bytes().Tag("IPWR").U32(1001).U8(2)));
    QVERIFY(!table.Handle(Bytes().Tag("IPWR").U32(1001)));
    QVERIFY(!table.Handle(table.Packet("JWLR")));
    QVERIFY(!table.Handle(table.Packet("TBIN")));
    QVERIFY(table.Handle(table.Packet("JCKH")));
}

void TestGameInterface::resetGameRedrawsTheTable_data()
{
    QTest::addColumn<int>("seatCount");
    QTest::newRow("three seats") << 3;
    QTest::newRow("ten seats") << 10;
    QTest::newRow("no seats") << 0;
}

void TestGameInterface::resetGameRedrawsTheTable()
{
    QFETCH(int, seatCount);
    CTableFixture table(1001, quint8(seatCount));
    CGameInterface* pEngine = table.CreateRecordingEngine();
    CGameModel* m = table.Model();
    // The model is filled with values of a running hand, so that the reset has something to undo.
    // Adding to pot 2 also raises the pot count to 3. The game id is the one value here that has
    // to survive.
    m->SetGameID(12);
    m->AddToPot(2, 500);
    m->SetTableCard(0, 7);
    m->SetCurrentPlayer(0);
    m->SetCardDisplayType(CDT_NONE);
    m->AddHandHistoryText(QStringLiteral("line"));
    // Drops the lines recorded during set-up, since the whole list is compared below.
    table.Recorder().Clear();

    pEngine->ResetGame();

    // The full sequence is compared, so a signal added, dropped or moved in ResetGame fails here.
    // With three seats it is 1 line, 3 times 4 seat lines, 1 for the table cards, 9 pots and 7
    // closing lines, 30 in all; with no seats 18 remain.
    QStringList expected{QStringLiteral("AllInChatBlocked(false)")};
    for (int seat = 0; seat < seatCount; ++seat)
        expected << QStringLiteral("UpdatePlayerCards(%1)").arg(seat) << QStringLiteral("UpdatePlayerBet(%1)").arg(seat)
                 << QStringLiteral("ExchangeCardCountChanged(%1)").arg(seat)
                 << QStringLiteral("hook PlayerCardsChanged(%1)").arg(seat);
    expected << QStringLiteral("UpdateTableCards()");
    // All nine pots are redrawn, not just the three in use before the reset, so no old amount
    // stays on the table.
    for (int pot = 0; pot < 9; ++pot)
        expected << QStringLiteral("UpdatePot(%1)").arg(pot);
    expected << QStringLiteral("CardDisplayTypeChanged()") << QStringLiteral("CurrentPlayerChanged()")
             << QStringLiteral("MyHandStrengthMessageChanged()") << QStringLiteral("DealerMessageChanged()")
             << QStringLiteral("WinningChancesChanged()") << QStringLiteral("BadBeatOccurred()")
             << QStringLiteral("FoldAnyBetChanged(false, false)");
    QCOMPARE(table.Recorder().Lines(), expected);

    QCOMPARE(m->GetPotCount(), quint8(0));
    QCOMPARE(m->GetTableCard(0), quint8(255));
    QCOMPARE(m->GetCurrentPlayer(), quint8(255));
    QCOMPARE(m->GetHandHistoryText(), QString());
    // The display type does not stay at CDT_NONE but goes back to the five-card display that the
    // recording engine uses.
    QCOMPARE(m->GetCardDisplayType(), CDT_FIVE_CARDS);
    QCOMPARE(m->GetGameID(), 12u);
}

void TestGameInterface::gameFinished()
{
    CTableFixture table(1001, 2);
    CGameInterface* pEngine = table.CreateRecordingEngine();
    // The recorder is not cleared first, so the count of nine also says that creating the engine
    // redraws no pot. The GameFinished signal has to come last, when the pots have already been
    // redrawn.
    pEngine->GameFinished();
    QCOMPARE(table.Recorder().Lines().last(), QStringLiteral("GameFinished()"));
    QCOMPARE(table.Recorder().Count(QStringLiteral("UpdatePot")), 9);
}

void TestGameInterface::tableInfoFindsMySeat()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("enginetester"));
    CTableFixture table(1001, 6);
    table.SeatPlayer(1, QStringLiteral("other"), 100, PlayerStates(PS_SEAT | PS_OCCUPIED));
    table.SeatPlayer(3, QStringLiteral("enginetester"), 100, PlayerStates(PS_SEAT | PS_OCCUPIED));
    // This nick differs from the login name just in upper and lower case; my seat must still be 3,
    // the exact match.
    table.SeatPlayer(4, QStringLiteral("EngineTester"), 100, PlayerStates(PS_SEAT | PS_OCCUPIED));
    CGameInterface* pEngine = table.CreateRecordingEngine();
    table.Recorder().Clear();

    pEngine->TableInfoReceived();
    QCOMPARE(table.Model()->GetMyPlayer(), quint8(3));
    QCOMPARE(table.Recorder().Count(QStringLiteral("MyPlayerChanged")), 1);
    // The hooks run in their order: custom set-up first, the cards of every
    // seat, the winning cards, then the game state.
    QCOMPARE(table.Recorder().Lines(CTableRecorder::Hook),
             (QStringList{QStringLiteral("hook TableMessage(0)"), QStringLiteral("hook TableInfoReceivedCustom()"),
                          QStringLiteral("hook PlayerCardsChanged(0)"), QStringLiteral("hook PlayerCardsChanged(1)"),
                          QStringLiteral("hook PlayerCardsChanged(2)"), QStringLiteral("hook PlayerCardsChanged(3)"),
                          QStringLiteral("hook PlayerCardsChanged(4)"), QStringLiteral("hook PlayerCardsChanged(5)"),
                          QStringLiteral("hook UpdateWinningCards()"), QStringLiteral("hook GameStateChanged()")}));

    table.Recorder().Clear();
    // A second run finds the same seat 3, so the change is not announced again.
    pEngine->TableInfoReceived();
    QCOMPARE(table.Recorder().Count(QStringLiteral("MyPlayerChanged")), 0);

    // Logged out, nobody is me.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    pEngine->TableInfoReceived();
    QCOMPARE(table.Model()->GetMyPlayer(), quint8(255));
    QCOMPARE(table.Recorder().Count(QStringLiteral("MyPlayerChanged")), 1);
}

void TestGameInterface::goesOnWithoutDialogController()
{
    CTableFixture table(1001, 6);
    CGameInterface* pEngine = table.CreateRecordingEngine();
    // The dialog controller goes away while the engine lives on. The engine must answer nullptr
    // afterwards, not an old pointer, and keep the model up to date without it.
    delete table.Dialog();
    QVERIFY(pEngine->GetTableDialogController() == nullptr);
    QVERIFY(table.Feed(ButtonMove(table, 2)));
    QCOMPARE(table.Model()->GetDealerChipPlayer(), quint8(2));
    pEngine->ResetGame();
    pEngine->TableInfoReceived();
    // The recorded signals come from the dialog controller, so after its deletion neither the
    // packet nor the two engine calls may leave one.
    QVERIFY(table.Recorder().Lines(CTableRecorder::Signal).isEmpty());
}

void TestGameInterface::factoryMapping_data()
{
    // The type is a plain int so that rows can hold values outside the enumeration. An empty class
    // name means that no engine is made.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("gameClass");
    QTest::addColumn<int>("maxCards");
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("bigCards");

    QTest::newRow("hold'em") << 1 << "CGameHoldem" << 2 << int(CDT_TWO_CARDS) << false;
    QTest::newRow("omaha") << 2 << "CGameOmaha" << 4 << int(CDT_FOUR_CARDS) << false;
    QTest::newRow("omaha hi-lo") << 3 << "CGameOmaha" << 4 << int(CDT_FOUR_CARDS) << false;
    QTest::newRow("stud") << 4 << "CGame7CardStud" << 7 << int(CDT_SEVEN_CARDS) << true;
    QTest::newRow("stud hi-lo") << 5 << "CGame7CardStud" << 7 << int(CDT_SEVEN_CARDS) << true;
    // Type 6 lies inside the range 1 to 10 and still has no engine, just like 0, 11 and -1 outside
    // it.
    QTest::newRow("no bad beat") << 6 << "" << 0 << 0 << false;
    QTest::newRow("badugi") << 7 << "CGameBadugi" << 4 << int(CDT_FOUR_CARDS) << false;
    QTest::newRow("choice") << 8 << "CGame7CardChoice" << 7 << int(CDT_SEVEN_CARDS) << true;
    QTest::newRow("2-7") << 9 << "CGame2To7" << 5 << int(CDT_FIVE_CARDS) << false;
    QTest::newRow("five card") << 10 << "CGame5Card" << 5 << int(CDT_FIVE_CARDS) << false;
    QTest::newRow("zero") << 0 << "" << 0 << 0 << false;
    QTest::newRow("eleven") << 11 << "" << 0 << 0 << false;
    QTest::newRow("negative") << -1 << "" << 0 << 0 << false;
}

void TestGameInterface::factoryMapping()
{
    QFETCH(int, type);
    QFETCH(QString, gameClass);
    QFETCH(int, maxCards);
    QFETCH(int, display);
    QFETCH(bool, bigCards);

    CTableFixture table;
    CGameInterface* pEngine = table.CreateEngine(GlobalDefines::GameType(type));
    if (gameClass.isEmpty()) {
        QVERIFY(pEngine == nullptr);
        // The games set this value when they are constructed; 0 shows that a refused type left the
        // model alone.
        QCOMPARE(table.Model()->GetMaxPlayerCards(), quint8(0));
        return;
    }
    QVERIFY(pEngine);
    // The window is the parent, so Qt deletes the engine with it and the test must not.
    QCOMPARE(pEngine->parent(), table.Window());
    // The most derived class, checked from the leaves up.
    QString made;
    // A cast to a base class succeeds too: a five card game is also a CGame2To7, so asking for
    // that first would give the wrong name. The dynamic_cast is needed because the games share one
    // meta-object, which qobject_cast could not tell apart.
    if (dynamic_cast<CGame5Card*>(pEngine))
        made = QStringLiteral("CGame5Card");
    else if (dynamic_cast<CGame2To7*>(pEngine))
        made = QStringLiteral("CGame2To7");
    else if (dynamic_cast<CGameBadugi*>(pEngine))
        made = QStringLiteral("CGameBadugi");
    else if (dynamic_cast<CGameHoldem*>(pEngine))
        made = QStringLiteral("CGameHoldem");
    else if (dynamic_cast<CGameOmaha*>(pEngine))
        made = QStringLiteral("CGameOmaha");
    else if (dynamic_cast<CGame7CardStud*>(pEngine))
        made = QStringLiteral("CGame7CardStud");
    else if (dynamic_cast<CGame7CardChoice*>(pEngine))
        made = QStringLiteral("CGame7CardChoice");
    QCOMPARE(made, gameClass);
    QVERIFY(dynamic_cast<CGameFactory*>(pEngine));
    // No game class brings a meta-object of its own.
    QCOMPARE(QString::fromLatin1(pEngine->metaObject()->className()), QStringLiteral("CGameInterface"));
    QCOMPARE(int(table.Model()->GetMaxPlayerCards()), maxCards);
    QCOMPARE(int(table.Model()->GetCardDisplayType()), display);
    QCOMPARE(int(pEngine->GetDefaultCardDisplayType()), display);
    QCOMPARE(table.Model()->GetShowOtherPlayersBigCards(), bigCards);
}

void TestGameInterface::derivedGamesOverwriteTheirBase()
{
    // 2-7 runs the badugi constructor first; its own values win.
    CTableFixture table;
    // The badugi constructor stores 4 cards and the four-card display; the 2-7 constructor runs
    // after it and must replace both with five.
    table.CreateEngine(GlobalDefines::GT_2TO7);
    QCOMPARE(table.Model()->GetMaxPlayerCards(), quint8(5));
    QCOMPARE(table.Model()->GetCardDisplayType(), CDT_FIVE_CARDS);

    CGameInterface* pFive = table.CreateEngine(GlobalDefines::GT_5CARD);
    QVERIFY(dynamic_cast<CGame2To7*>(pFive));
    QCOMPARE(table.Model()->GetMaxPlayerCards(), quint8(5));
    QCOMPARE(pFive->GetDefaultCardDisplayType(), CDT_FIVE_CARDS);
}

void TestGameInterface::windowWithoutEngine()
{
    CTableFixture table;
    table.Model()->SetGameType(GlobalDefines::GT_NOBADBEAT);
    CTableMainWindowController* pWindow = table.Window();
    QVERIFY(pWindow->InstallGame(table.Model()) == nullptr);
    QVERIFY(pWindow->GetGameEngine() == nullptr);
    QVERIFY(!pWindow->ProcessPacket(ButtonMove(table, 2)));
    // Gives a packet that was queued in spite of the refusal the chance to run, so the check after
    // it means something.
    SpinEventLoop();
    QCOMPARE(table.Model()->GetDealerChipPlayer(), quint8(255));
    // The table still shows: the dialog controller has its model.
    QCOMPARE(table.Dialog()->GetGameModel(), table.Model());
}

void TestGameInterface::newTableInformationDropsQueuedPackets()
{
    CTableFixture table;
    CTableMainWindowController* pWindow = table.Window();
    table.Model()->SetGameType(GlobalDefines::GT_HOLDEM);
    // InstallGame deletes the engine it replaces. The QPointer turns null at that moment, which
    // lets the test see the deletion without touching freed memory.
    QPointer<CGameInterface> pFirst = pWindow->InstallGame(table.Model());
    QVERIFY(pFirst);
    QVERIFY(pWindow->ProcessPacket(ButtonMove(table, 2)));
    QCOMPARE(pFirst->GetQueuedPacketCount(), 1);

    // New table information before the queue ran: a new engine, the old one
    // gone with its packet.
    CGameModel second(table.TableID());
    second.SetSeatCount(6);
    second.SetGameType(GlobalDefines::GT_OMAHA);
    CGameInterface* pSecond = pWindow->InstallGame(&second);
    QVERIFY(pFirst.isNull());
    QVERIFY(dynamic_cast<CGameOmaha*>(pSecond));
    // A timer or packet left over from the first engine would run now and set dealer seat 2 in one
    // of the models; both must still hold 255.
    SpinEventLoop();
    QCOMPARE(table.Model()->GetDealerChipPlayer(), quint8(255));
    QCOMPARE(second.GetDealerChipPlayer(), quint8(255));
    // The second model is a local object, so the window has to let go of it and get the fixture's
    // model back before this function ends.
    pWindow->InstallGame(nullptr);
    pWindow->SetGameModel(table.Model());
}

void TestGameInterface::queuedPacketsCountInTheReceiveBudget_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("worked off tick by tick") << "ticks";
    QTest::newRow("worked off at once") << "at once";
    QTest::newRow("dropped with the engine") << "new engine";
}

void TestGameInterface::queuedPacketsCountInTheReceiveBudget()
{
    // The server's packets waiting in a table's queue count until they are
    // worked off or dropped, so the socket stops reading while a flood of
    // them waits here.
    QFETCH(QString, way);
    CReceiveBudget& budget = CReceiveBudget::Instance();
    // The budget counts for the whole process, so the test compares with these starting values and
    // does not expect zero.
    const int items = budget.HeldItems();
    const qint64 bytes = budget.HeldBytes();

    CTableFixture table;
    CTableMainWindowController* pWindow = table.Window();
    table.Model()->SetGameType(GlobalDefines::GT_HOLDEM);
    QPointer<CGameInterface> pEngine = pWindow->InstallGame(table.Model());
    QVERIFY(pEngine);
    const QList<QByteArray> packets{ButtonMove(table, 1), ButtonMove(table, 2), ButtonMove(table, 3)};
    for (const QByteArray& packet : packets)
        QVERIFY(pEngine->AddGamePacket(packet));
    QCOMPARE(budget.HeldItems(), items + 3);
    // The three packets differ just in the value of the seat byte and are equally long, so three
    // times the first size is the sum.
    QCOMPARE(budget.HeldBytes(), bytes + packets.at(0).size() * 3);

    if (way == "ticks") {
        QTRY_COMPARE_WITH_TIMEOUT(pEngine->GetQueuedPacketCount(), 0, 10000);
        QCOMPARE(table.Model()->GetDealerChipPlayer(), quint8(3));
    } else if (way == "at once") {
        // Works off the whole queue inside this call, without a turn of the event loop.
        QVERIFY(pEngine->ProcessQueuedPackets());
    } else {
        CGameModel second(table.TableID());
        second.SetSeatCount(6);
        second.SetGameType(GlobalDefines::GT_OMAHA);
        pWindow->InstallGame(&second);
        // The engine was deleted with three packets waiting, so its end must give back what they
        // held.
        QVERIFY(pEngine.isNull());
    }
    // All three ways have to return to the starting values. Anything left over would stay counted
    // and bring the socket closer to its stop for good.
    QCOMPARE(budget.HeldItems(), items);
    QCOMPARE(budget.HeldBytes(), bytes);
    pWindow->InstallGame(nullptr);
    pWindow->SetGameModel(table.Model());
}

// The test class is defined in this source file, so the moc output has to be included below it for
// its meta-object to be built.
QTEST_MAIN(TestGameInterface)
#include "tst_gameinterface.moc"
