// The table designer page against the real table plug-in: a recording core
// keeps every event the plug-in sends and routes the table's own groups back
// to it after the click, as the core does, so the made-up packets reach the
// real table windows, engines and dialogs through the server's readers.
#include "CCasinoTime.h"
#include "CEvent.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryWindowController.h"
#include "CPacketLayerWrapper.h"
#include "CPlayerModel.h"
#include "CPokerTableConfig.h"
#include "CPokerTableDesignerPage.h"
#include "CPokerTableInterface.h"
#include "CPokerTablePreviewWidget.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTrnRebuyDialogController.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "SignalHelpers.h"
#include "TableArrangement.h"
#include "TableInformation.h"
#include "ui_W_PokerTableDesignerPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The ID the expected packets are built with. The recorded preview table has an ID of its own,
// PreviewTableID, so the two can be told apart when a test asks which windows exist.
constexpr quint32 TestTable = CPokerTableDesignerPage::TestTableID;

// Stands in for the core: every event the plug-in sends is kept, and the
// groups the table registers for go back to it in the order sent once the
// click has returned.
class CRecordingCore : public QObject
{
public:
    // The plug-in is borrowed, not owned, and must outlive this object: Deliver calls into it.
    // cleanup() therefore drops the core before the plug-in.
    explicit CRecordingCore(CPluginInterface* plugin) : m_pPlugin(plugin)
    {
        // Recording is all that happens here; routing waits for Deliver, so a test can look at the
        // bytes of a click before a table window has seen them. With this as the context object
        // the connection ends when the core is destroyed.
        connect(plugin, &CPluginInterfaceFunctions::signal_SendEvent, this, [this](CEvent e) { m_lstEvents << e; });
    }

    // The events sent since the last call.
    QList<CEvent> Take()
    {
        // The list is not emptied, only the cursor moves on. Deliver has a cursor of its own, so
        // events already taken for checking can still be routed to the plug-in afterwards.
        const QList<CEvent> events = m_lstEvents.mid(m_iTaken);
        m_iTaken = m_lstEvents.size();
        return events;
    }

    // Hands over what is recorded and not yet delivered. An event of another group, such as "P2ME"
    // or "DESI", is passed over but still counts as delivered, so it is not looked at again.
    void Deliver()
    {
        // The size is read anew each round because ReceiveEvent can make the plug-in send more;
        // those events are appended and go out in the same call.
        while (m_iDelivered < m_lstEvents.size()) {
            // A copy, and the cursor is moved before the call: an event sent from inside
            // ReceiveEvent can make the list reallocate, which would leave a reference dangling.
            const CEvent e = m_lstEvents.at(m_iDelivered++);
            // The length is given explicitly so that exactly four bytes are compared, without
            // counting on a terminating zero after the tag.
            const QByteArray group(e.tag1, 4);
            if (group == "PKRT" || (group == "GLOB" && QByteArray(e.tag2, 4) == "SRSV"))
                m_pPlugin->ReceiveEvent(e);
        }
    }

private:
    CPluginInterface* m_pPlugin;
    QList<CEvent> m_lstEvents;
    // Two independent positions in m_lstEvents: up to m_iTaken the tests have looked, up to
    // m_iDelivered the plug-in has been served. Neither moves the other.
    int m_iTaken = 0;
    int m_iDelivered = 0;
};

// Both tags in one string, for example "PKRT/TMSG", so a failed comparison prints the envelope in
// readable form.
QString Tags(const CEvent& e)
{
    return e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
}

// The server packets inside a "P2ME"/"RSRV" event, as "GROUP target hex".
QStringList ServerPackets(const QList<CEvent>& events)
{
    QStringList out;
    for (const CEvent& e : events) {
        if (Tags(e) != QLatin1String("P2ME/RSRV"))
            continue;
        // One event can carry several packets back to back; GetNext steps through them, and each
        // gives an entry of its own in the result.
        CPacketLayerWrapper packet(e.data);
        while (packet.GetNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(packet.GetGroup())
                       .arg(packet.GetTargetID())
                       .arg(QString::fromLatin1(packet.GetPayloadData().toHex()));
    }
    return out;
}

// The inner packets of the "PKRT"/"TMSG" events.
QList<QByteArray> TableMessages(const QList<CEvent>& events)
{
    QList<QByteArray> out;
    for (const CEvent& e : events)
        if (Tags(e) == QLatin1String("PKRT/TMSG"))
            out << e.data;
    return out;
}

// The twelve bytes a table packet starts with: "TMSG" at 0, the table ID at 4, the inner tag at 8.
// The packet's own fields therefore begin at offset 12, which the offsets used in the tests build
// on.
QByteArray Wrapper(const char* tag)
{
    return CWireWriter().WriteTag("TMSG").WriteU32(TestTable).WriteTag(tag).Data();
}

// The cast matters where char is signed: byte 255 would otherwise come out as -1 and not match an
// expected 255.
quint8 U8At(const QByteArray& data, int offset)
{
    return quint8(data.at(offset));
}

// Offsets count bytes from the start of the whole packet, wrapper included. Reading through
// CWireReader keeps the byte order in one place instead of repeating it in the tests.
quint16 U16At(const QByteArray& data, int offset)
{
    CWireReader reader(data);
    reader.Skip(offset);
    return reader.ReadU16();
}

quint32 U32At(const QByteArray& data, int offset)
{
    CWireReader reader(data);
    reader.Skip(offset);
    return reader.ReadU32();
}

// Answers the next modal box the call opens with OK; its title and text.
QString AnswerBox(const std::function<void()>& call)
{
    // Stays empty when no box comes up, which is how tests check that a click went through without
    // one. If a call opened several boxes in a row, each would be accepted and the last one's text
    // returned.
    QString seen;
    QTimer timer;
    // A modal box blocks call() in an event loop of its own, so the answer has to come from a
    // timer that fires inside that loop. It polls because the box is not up yet when the timer
    // starts.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The text is copied before accept(), since the box may be gone once its loop has
            // ended.
            seen = pBox->windowTitle() + QLatin1Char('|') + pBox->text();
            pBox->accept();
        }
    });
    timer.start();
    call();
    timer.stop();
    return seen;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init() and cleanup()
// around each test, and around each data row. The plug-in, the recording core and the page are
// thus new for every row, while the environment is built once for the whole run.
class TestTableDesignerPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void seatGridFollowsTheSeatCount_data();
    void seatGridFollowsTheSeatCount();
    void showDescribesTheSeats_data();
    void showDescribesTheSeats();
    void seatZeroFollowsTheLogin_data();
    void seatZeroFollowsTheLogin();
    void tournamentTableSendsTheLevelAfterThePicture();
    void autoPlayTimesStayInOrder_data();
    void autoPlayTimesStayInOrder();
    void showWritesItsFixedFieldsAndRandomRanges();
    void everyGameWithADealerReadsBack_data();
    void everyGameWithADealerReadsBack();
    void recordedInformationOpensItsTable();
    void recordingCutShortIsRefusedWhole();

    void fixedPackets_data();
    void fixedPackets();
    void retryBeforeAnyWinningSoundSendsNoCards();
    void namedWinningHandsAndRetry_data();
    void namedWinningHandsAndRetry();
    void randomWinningHandNeverRepeatsACard();
    void winningHandIsPaidByTheEngine();
    void dealCardsRunInOneSequence_data();
    void dealCardsRunInOneSequence();
    void nextPlayerWrapsAndSkips_data();
    void nextPlayerWrapsAndSkips();
    void preActionChecksTheSeats_data();
    void preActionChecksTheSeats();
    void actionTurnsAutoPlayOffFirst();
    void pageGoneWhileItsBoxWaits();
    void jackpotWinsForEverySeatButTheLast();
    void awaySingleSkipsSeatsSittingOut();
    void backAnnouncesTheGame_data();
    void backAnnouncesTheGame();
    void tournamentDialogsOpenTheirForm_data();
    void tournamentDialogsOpenTheirForm();
    void chatLinesNameTheDealer_data();
    void chatLinesNameTheDealer();

    void dealAndFlopRunThroughTheEngine();
    void positioningOnAMissingMonitorUsesThePrimary();
    void closeLeavesTheTestTable();
    void openTableAndReconnectAskTheServer();
    void handHistoryOpensForTheTestTable();
    void previewSheetHoldsSixteenTables();
    void themeButtonsStepTheTableTheme();
    void pagesExistOnlyInDeveloperMode();

private:
    // Needs a living page. A test in which the page is destroyed midway has to hold its own
    // guarded pointer instead.
    Ui_W_PokerTableDesignerPage* Ui() const { return m_pPage->Form(); }
    // Seat count index, then the rows: players ticked, in game, sitting out.
    void SetSeats(int seatIndex, int playerMask, int inGameMask, int sitsOutMask);
    // Clicks "Show" and returns the first table packet that came of it, the table picture.
    QByteArray Show();
    QList<QByteArray> Click(QAbstractButton* button);
    // "Show" into the real test table, worked off by its engine.
    void ShowTable();

    // The order below follows who depends on whom: the core points at the plug-in and the page
    // works with it, so teardown runs from the bottom up.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    std::unique_ptr<CRecordingCore> m_pCore;
    std::unique_ptr<CPokerTableDesignerPage> m_pPage;
};

void TestTableDesignerPage::initTestCase()
{
    // Tests close table windows and sheets while the event loop may be running. Without this,
    // closing the last visible window would ask the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    CEvent::RegisterMetaType();
    // Both clock functions return constants, so no result depends on the time or the machine the
    // test runs on.
    CCasinoTime::SetSystemClock({[] { return qint64(1700000000); }, [] { return 0; }});
    m_pEnv.reset(new CTableTestEnvironment);
    // When this check fails, Qt Test runs none of the test functions, so no test meets a
    // half-built environment.
    QVERIFY(m_pEnv->IsValid());
}

void TestTableDesignerPage::cleanupTestCase()
{
    m_pEnv.reset();
}

void TestTableDesignerPage::init()
{
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    // With ticking off, the time stays at what is set next. The tournament test relies on it: it
    // reads the clock after the click and expects the packet's times to be exactly 20, 40 and 60
    // seconds later.
    pClock->SetTicking(false);
    pClock->SetTimeUTCServer(1000);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // The settings are shared by the whole process and keep what an earlier test wrote. They must
    // be set before the page is built, because the page reads the stored times 1 and 3 into its
    // spin boxes at that moment.
    CSettings::GetInstance()->SetAutoPlayEnabled(false, nullptr, false);
    CSettings::GetInstance()->SetAutoPlayTimeMin(1, nullptr, false);
    CSettings::GetInstance()->SetAutoPlayTimeMax(3, nullptr, false);
    m_pPlugin.reset(new CPokerTableInterface);
    // Connected before the page exists, so events sent while the page is built are recorded as
    // well.
    m_pCore.reset(new CRecordingCore(m_pPlugin.get()));
    m_pPage.reset(new CPokerTableDesignerPage);
    // Any fixed seed would do; it makes the made-up values of a failing test come out the same in
    // the next run.
    m_pPage->SetRandomSeed(4711);
    // Skips what start-up has sent, so the first look of a test starts at its own clicks. Deliver
    // would still route those events.
    m_pCore->Take();
}

void TestTableDesignerPage::cleanup()
{
    // The page goes first because its code calls into the plug-in. The pointer may already be null
    // after a test that destroyed the page itself; reset() is harmless then.
    m_pPage.reset();
    // Turned off here as well, since the test that destroys the page behind its box leaves
    // auto-play on.
    CSettings::GetInstance()->SetAutoPlayEnabled(false, nullptr, false);
    // The preview sheet is a window of its own and could outlive a test that failed before closing
    // it. topLevelWidgets() returns a list by value, so deleting a sheet does not disturb the
    // loop.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->objectName() == QLatin1String("tableDesignerPreviews"))
            delete pWidget;
    // Shut down while the core still listens, then drop the core, then the plug-in. The reverse
    // order would leave the core with a dangling pointer.
    m_pPlugin->Shutdown();
    m_pCore.reset();
    m_pPlugin.reset();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Objects released with deleteLater() go when their DeferredDelete event is handled. The
    // events are sent by hand here so that such objects are gone before the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A table window left over would still be found by ID in the next test and bring its old state
    // along, so a leak fails the test that caused it.
    QVERIFY(CTableMainWindowController::TableIDs().isEmpty());
}

// Bit n of a mask is seat n counted from zero, while the form's rows count from one: 0x012 sets
// bits 1 and 4, which are the rows Player2 and Player5.
void TestTableDesignerPage::SetSeats(int seatIndex, int playerMask, int inGameMask, int sitsOutMask)
{
    // An index into the combo, not a number of seats: 0 means two seats and 7 means ten. It comes
    // first so that the refresh after each click below already works with the final seat count.
    Ui()->CO_Seats->setCurrentIndex(seatIndex);
    QCheckBox* players[] = {Ui()->CB_Player1, Ui()->CB_Player2, Ui()->CB_Player3, Ui()->CB_Player4,
                            Ui()->CB_Player5, Ui()->CB_Player6, Ui()->CB_Player7, Ui()->CB_Player8,
                            Ui()->CB_Player9, Ui()->CB_Player10};
    QCheckBox* inGame[] = {Ui()->CB_InGame1, Ui()->CB_InGame2, Ui()->CB_InGame3, Ui()->CB_InGame4,
                           Ui()->CB_InGame5, Ui()->CB_InGame6, Ui()->CB_InGame7, Ui()->CB_InGame8,
                           Ui()->CB_InGame9, Ui()->CB_InGame10};
    QCheckBox* sitsOut[] = {Ui()->CB_SittingOut1, Ui()->CB_SittingOut2, Ui()->CB_SittingOut3, Ui()->CB_SittingOut4,
                            Ui()->CB_SittingOut5, Ui()->CB_SittingOut6, Ui()->CB_SittingOut7, Ui()->CB_SittingOut8,
                            Ui()->CB_SittingOut9, Ui()->CB_SittingOut10};
    // Clicked as a developer would, so the grid refreshes after each.
    // A row's other boxes take clicks only while its player is ticked.
    for (int seat = 0; seat < 10; ++seat) {
        // The player is ticked even if the mask leaves the seat empty, because the row's other
        // boxes would ignore the clicks that follow. The last step unticks it again.
        if (!players[seat]->isChecked())
            players[seat]->click();
        // click() toggles, so it is used only where the box differs from the mask. bool() is
        // needed because the masked value for seat 3 is 8, not 1, and would not equal a ticked
        // box.
        if (inGame[seat]->isChecked() != bool(inGameMask & (1 << seat)))
            inGame[seat]->click();
        if (sitsOut[seat]->isChecked() != bool(sitsOutMask & (1 << seat)))
            sitsOut[seat]->click();
        // Last, after the row's other boxes have their state. A seat can in this way be empty and
        // still have "in game" ticked, as in the row where no seat is enabled.
        if (!(playerMask & (1 << seat)))
            players[seat]->click();
    }
}

QList<QByteArray> TestTableDesignerPage::Click(QAbstractButton* button)
{
    // Forgets what earlier set-up clicks sent, so the result holds packets of this click alone.
    // Events outside "PKRT/TMSG" are dropped from it; a test that needs them uses Take directly.
    m_pCore->Take();
    button->click();
    return TableMessages(m_pCore->Take());
}

QByteArray TestTableDesignerPage::Show()
{
    const QList<QByteArray> sent = Click(Ui()->PB_Show);
    // value(0) gives an empty array when nothing was sent. The parser then refuses it and the test
    // fails in the ordinary way instead of reading past the end of a list.
    return sent.value(0);
}

void TestTableDesignerPage::ShowTable()
{
    // Deliver routes everything still waiting, in order, so packets a test recorded earlier reach
    // the table before this picture does.
    Ui()->PB_Show->click();
    m_pCore->Deliver();
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(TestTable);
    QVERIFY(pWindow->HasTableInformation());
    // The engine works its queue off over time. Looking at the model before the queue is empty
    // could show the state from before the packet, so the helper waits up to ten seconds.
    QVERIFY(WaitUntil([pWindow] { return pWindow->GetGameEngine() && pWindow->GetGameEngine()->GetQueuedPacketCount() == 0; },
                      10000));
    // Whatever the window sent while opening is skipped, so the test that follows counts its own
    // packets only.
    m_pCore->Take();
}

// ---- seat rules -----------------------------------------------------------------

void TestTableDesignerPage::seatGridFollowsTheSeatCount_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("seats");
    // The seat counts in the combo's order. There is no table of three, so from index 1 on the
    // count is the index plus three.
    const int counts[] = {2, 4, 5, 6, 7, 8, 9, 10};
    for (int index = 0; index < 8; ++index)
        QTest::addRow("index %d", index) << index << counts[index];
}

void TestTableDesignerPage::seatGridFollowsTheSeatCount()
{
    QFETCH(int, index);
    QFETCH(int, seats);
    Ui()->CO_Seats->setCurrentIndex(index);
    QCheckBox* players[] = {Ui()->CB_Player1, Ui()->CB_Player2, Ui()->CB_Player3, Ui()->CB_Player4,
                            Ui()->CB_Player5, Ui()->CB_Player6, Ui()->CB_Player7, Ui()->CB_Player8,
                            Ui()->CB_Player9, Ui()->CB_Player10};
    QRadioButton* dealers[] = {Ui()->RB_Dealer1, Ui()->RB_Dealer2, Ui()->RB_Dealer3, Ui()->RB_Dealer4,
                               Ui()->RB_Dealer5, Ui()->RB_Dealer6, Ui()->RB_Dealer7, Ui()->RB_Dealer8,
                               Ui()->RB_Dealer9, Ui()->RB_Dealer10};
    for (int row = 1; row <= 10; ++row) {
        // The same as row <= seats for these counts. With five seats, row 5 shows because 5 > 4,
        // and row 6 is hidden because 5 > 5 fails.
        const bool visible = row <= 2 || seats > row - 1;
        // isHidden() rather than isVisible(): the page itself is not shown in these tests, and a
        // child of a window that is not shown counts as not visible whatever its own flag says.
        QCOMPARE(!players[row - 1]->isHidden(), visible);
        QCOMPARE(!dealers[row - 1]->isHidden(), visible);
    }
    quint8 seatCount = 0;
    quint8 playerCount = 0;
    // Null is passed for the outputs this test has no use for. The form starts with every player
    // ticked, so the player count equals the seat count.
    m_pPage->GetPlayers(nullptr, nullptr, &seatCount, nullptr, &playerCount, nullptr);
    QCOMPARE(int(seatCount), seats);
    QCOMPARE(int(playerCount), seats);

    TableInformation::STable table;
    // The same count must arrive in the packet, with one player record for each seat and none for
    // the hidden rows.
    QVERIFY(TableInformation::Parse(Show(), table));
    QCOMPARE(int(table.ucSeatCount), seats);
    QCOMPARE(table.players.size(), seats);
}

void TestTableDesignerPage::showDescribesTheSeats_data()
{
    // Players, inGame and sitsOut are bit masks with seat 0 in the lowest bit, as SetSeats takes
    // them.
    QTest::addColumn<int>("seatIndex");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("inGame");
    QTest::addColumn<int>("sitsOut");
    QTest::addColumn<bool>("noGame");
    QTest::addColumn<QString>("chips");
    QTest::addColumn<int>("dealerRow"); // clicked, 0-based; -1 leaves the form's choice
    QTest::addColumn<int>("currentRow");
    // Dealer and current are the zero-based seats expected in the packet; 255 means there is none.
    QTest::addColumn<int>("dealer");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("pots");
    // What every amount must be a multiple of. 1 accepts any amount, and 0 demands that all
    // amounts are zero and that no bets are listed.
    QTest::addColumn<int>("factor");

    QTest::newRow("two seats, normal chips") << 0 << 0x3ff << 0x3ff << 0 << false << "normal" << -1 << -1 << 0 << 0
                                             << 14 << 1 << 1;
    // Dealer and current player are both clicked, at rows 2 and 1, and still 255 is expected for
    // both: without a running game the choice in the grid does not count.
    QTest::newRow("no running game") << 2 << 0x3ff << 0x3ff << 0 << true << "normal" << 2 << 1 << 255 << 255 << 24
                                     << 0 << 0;
    QTest::newRow("large chips, two seats") << 0 << 0x3ff << 0x3ff << 0 << false << "large" << 1 << 0 << 1 << 0
                                            << 14 << 1 << 19999;
    // Large chips bring one pot fewer than there are seats, nine for ten here and one for two in
    // the row above. Normal chips stay at three pots in the larger tables listed here.
    QTest::newRow("large chips, ten seats") << 7 << 0x3ff << 0x3ff << 0 << false << "large" << 4 << 6 << 4 << 6
                                            << 14 << 9 << 19999;
    QTest::newRow("no chips") << 1 << 0x3ff << 0x3ff << 0 << false << "none" << -1 << -1 << 0 << 0 << 14 << 0 << 0;
    // "In game" is ticked throughout, yet with no player seated nobody can be dealer. The state,
    // the bets and the three pots are sent all the same; only the cards on the table go away with
    // the dealer.
    QTest::newRow("no seat enabled") << 7 << 0 << 0x3ff << 0 << false << "normal" << -1 << -1 << 255 << 255 << 14
                                     << 3 << 1;
    // 0x3fc seats players 2 to 9 and 0x3f7 takes seat 3 out of the game. Seat 3 was clicked as
    // dealer and cannot be, so the button goes to seat 2, the first one both seated and playing.
    // Seat 5 stays current.
    QTest::newRow("dealer out of the game falls to the first player")
        << 3 << 0x3fc << 0x3f7 << 0 << false << "normal" << 3 << 5 << 2 << 5 << 14 << 3 << 1;
    // 0x2d puts seats 0, 2, 3 and 5 in the game and 0x06 lets 1 and 2 sit out. Seat 2 is both, so
    // its state must be 0x83 with 0x08 added, 0x8b; seat 1 gets 0x0b.
    QTest::newRow("seats sitting out") << 3 << 0x3f << 0x2d << 0x06 << false << "normal" << 2 << 3 << 2 << 3 << 14
                                       << 3 << 1;
}

void TestTableDesignerPage::showDescribesTheSeats()
{
    QFETCH(int, seatIndex);
    QFETCH(int, players);
    QFETCH(int, inGame);
    QFETCH(int, sitsOut);
    QFETCH(bool, noGame);
    QFETCH(QString, chips);
    QFETCH(int, dealerRow);
    QFETCH(int, currentRow);
    QFETCH(int, dealer);
    QFETCH(int, current);
    QFETCH(int, state);
    QFETCH(int, pots);
    QFETCH(int, factor);

    // The seats come before the dealer and current player are clicked, because who may hold either
    // depends on who is seated and in the game.
    SetSeats(seatIndex, players, inGame, sitsOut);
    QRadioButton* dealers[] = {Ui()->RB_Dealer1, Ui()->RB_Dealer2, Ui()->RB_Dealer3, Ui()->RB_Dealer4,
                               Ui()->RB_Dealer5, Ui()->RB_Dealer6, Ui()->RB_Dealer7, Ui()->RB_Dealer8,
                               Ui()->RB_Dealer9, Ui()->RB_Dealer10};
    QRadioButton* currents[] = {Ui()->RB_CurrentPlayer1, Ui()->RB_CurrentPlayer2, Ui()->RB_CurrentPlayer3,
                                Ui()->RB_CurrentPlayer4, Ui()->RB_CurrentPlayer5, Ui()->RB_CurrentPlayer6,
                                Ui()->RB_CurrentPlayer7, Ui()->RB_CurrentPlayer8, Ui()->RB_CurrentPlayer9,
                                Ui()->RB_CurrentPlayer10};
    if (dealerRow >= 0)
        dealers[dealerRow]->click();
    if (currentRow >= 0)
        currents[currentRow]->click();
    if (chips == QLatin1String("large"))
        Ui()->RB_ChipAmountLarge->click();
    else if (chips == QLatin1String("none"))
        Ui()->RB_ChipAmountNo->click();
    if (noGame)
        Ui()->CB_NoRunningGame->click();

    QCOMPARE(int(m_pPage->GetDealer()), dealer);
    QCOMPARE(int(m_pPage->GetCurrentPlayer()), current);
    // The grid shows what the page will send.
    if (dealer != 255)
        QVERIFY(dealers[dealer]->isChecked());
    if (current != 255)
        QVERIFY(currents[current]->isChecked());

    const QByteArray data = Show();
    TableInformation::STable t;
    QVERIFY(TableInformation::Parse(data, t));
    QCOMPARE(t.ulTableID, TestTable);
    QCOMPARE(int(t.ucDealerChipPlayer), dealer);
    QCOMPARE(int(t.ucCurrentPlayer), current);
    QCOMPARE(int(t.usGameState), state);
    QCOMPARE(t.potAmounts.size(), pots);
    // Bets go with the chips and not with the cards: three with normal or large chips, none
    // without chips or without a game.
    QCOMPARE(t.currentBets.size(), factor != 0 ? 3 : 0);
    // The five cards depend on there being a dealer, not on the game state: with no seat enabled
    // the state is still 14 and there are no cards.
    QCOMPARE(t.tableCards.size(), dealer != 255 ? 5 : 0);
    // Zero needs its own branch, since a remainder by zero is undefined.
    auto isMultiple = [factor](quint32 amount) { return factor == 0 ? amount == 0 : amount % quint32(factor) == 0; };
    for (quint32 bet : qAsConst(t.currentBets))
        QVERIFY(isMultiple(bet));
    for (quint32 pot : qAsConst(t.potAmounts))
        QVERIFY(isMultiple(pot));
    const int seatCount = t.ucSeatCount;
    for (int seat = 0; seat < seatCount; ++seat) {
        const TableInformation::SPlayer& p = t.players.at(seat);
        const bool enabled = players & (1 << seat);
        const bool playing = enabled && (inGame & (1 << seat));
        const bool out = enabled && (sitsOut & (1 << seat));
        // An empty seat is 0x01, a seated player 0x03 and one in the game 0x83. Sitting out is a
        // further bit on top, so it combines with either of the last two.
        quint16 word = !enabled ? 0x01 : playing ? 0x83 : 0x03;
        if (out)
            word |= 0x08;
        QCOMPARE(p.usState, word);
        QCOMPARE(p.strNickname, enabled ? CPokerTableDesignerPage::PlayerNick(seat) : QString());
        if (!enabled)
            QCOMPARE(p.ulMoney, 0u);
        // Being in the game is not enough for cards or a bet; there must also be a dealer. In the
        // row without a running game the seats keep 0x83 but hold nothing.
        const bool dealt = playing && dealer != 255;
        QCOMPARE(p.cards, dealt ? QByteArray(2, char(254)) : QByteArray());
        QVERIFY(isMultiple(p.ulBet));
        if (!dealt)
            QCOMPARE(p.ulBet, 0u);
        // Levels repeat after seven seats, so seat 6 has 6 and seat 7 starts at 0 again. Empty
        // seats get zero for the level and for the bounty.
        QCOMPARE(t.aVipLevels[seat], quint8(enabled ? seat % 7 : 0));
        QCOMPARE(t.aBounties[seat], enabled ? 2000u : 0u);
    }
}

void TestTableDesignerPage::seatZeroFollowsTheLogin_data()
{
    QTest::addColumn<QString>("nickname"); // empty: logged out
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QByteArray>("cards");
    QTest::newRow("logged out") << QString() << "player1" << QByteArray(2, char(254));
    // The length is given because the first card is 0, which would otherwise end the literal.
    // Logged in, seat 0 gets real card numbers; logged out, the same seat gets 254 like the
    // others.
    QTest::newRow("logged in") << "alice" << "alice" << QByteArray("\x00\x01", 2);
    // Twelve bytes fill the name field completely, so the thirteenth letter is lost and no zero is
    // left behind the name.
    QTest::newRow("thirteen bytes cut to twelve") << "thirteenchars" << "thirteenchar" << QByteArray("\x00\x01", 2);
}

void TestTableDesignerPage::seatZeroFollowsTheLogin()
{
    QFETCH(QString, nickname);
    QFETCH(QString, recorded);
    QFETCH(QByteArray, cards);
    // The login changes while the page already exists, so the label and the buttons have to follow
    // it without a new page being built.
    CUserInfo::GetInstance()->SetLoggedIn(nickname);
    const bool loggedIn = !nickname.isEmpty();
    QCOMPARE(Ui()->CB_Player1->text(), loggedIn ? nickname : QStringLiteral("player1"));
    QCOMPARE(Ui()->PB_ActionButtons->isHidden(), !loggedIn);
    QCOMPARE(Ui()->PB_PreActionButtons->isHidden(), !loggedIn);

    const QByteArray data = Show();
    TableInformation::STable t;
    QVERIFY(TableInformation::Parse(data, t));
    QCOMPARE(t.players.at(0).strNickname, recorded);
    QCOMPARE(t.players.at(0).cards, cards);
    // The login opens the cards of seat 0 alone; the neighbour's stay hidden in all three rows.
    QCOMPARE(t.players.at(1).cards, QByteArray(2, char(254)));
    // The name field holds twelve bytes and no more, zero-filled.
    const QByteArray field = data.mid(78 + 12 + 10 + 5 + 4, 12);
    // Offset 109 is four bytes into the first player record, which starts at 105. The raw bytes
    // are compared because the parsed name would not show what follows it in the field.
    QCOMPARE(field, recorded.toLatin1().leftJustified(12, '\0'));
}

void TestTableDesignerPage::tournamentTableSendsTheLevelAfterThePicture()
{
    Ui()->CB_IsTournamentTable->click();
    m_pCore->Take();
    Ui()->PB_Show->click();
    const QList<CEvent> events = m_pCore->Take();
    // The order counts: the table picture first and the level second, so the window knows its
    // table when the level arrives.
    QCOMPARE(events.size(), 2);
    QCOMPARE(Tags(events.at(0)), QStringLiteral("PKRT/TMSG"));
    QCOMPARE(events.at(0).data.mid(8, 4), QByteArray("TBIN"));
    const QByteArray level = events.at(1).data;
    QCOMPARE(Tags(events.at(1)), QStringLiteral("PKRT/TMSG"));
    // Read after the click, which is sound only because init() stopped the clock; the packet and
    // this line see the same time.
    const quint32 now = CCasinoTime::GetInstance()->GetTimeUTC();
    // The lengths add up to the 98 checked below: 12 of wrapper, 8 up to the 'S', twelve values of
    // 4 bytes for 48, then 14, 12 for the three times and 4 at the end.
    CWireWriter expected(Wrapper("TLIN"));
    expected.WriteU32(99999).WriteU8(2).WriteZeros(2).WriteU8('S');
    for (quint32 v : {10u, 20u, 5u, 10u, 20u, 40u, 20u, 40u, 10u, 20u, 40u, 20u})
        expected.WriteU32(v);
    expected.WriteU16(1863).WriteU16(349).WriteU16(35).WriteZeros(4).WriteU32(1500);
    expected.WriteU32(now + 20).WriteU32(now + 40).WriteU32(now + 60).WriteU16(999).WriteZeros(2);
    QCOMPARE(level.size(), 98);
    QCOMPARE(level.toHex(), expected.Data().toHex());
    // Both for the test table, which a plain table stays.
    for (const CEvent& e : events)
        QCOMPARE(U32At(e.data, 4), TestTable);
    // The table name takes the bytes 12 to 31, so 33 is the second of the letters behind it. It
    // must be 'N' although the tournament box is ticked.
    QCOMPARE(char(events.at(0).data.at(33)), 'N');
}

void TestTableDesignerPage::autoPlayTimesStayInOrder_data()
{
    QTest::addColumn<int>("firstMin");
    QTest::addColumn<int>("thenMax");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::newRow("in order") << 2 << 4 << 2 << 4;
    // A maximum of 2 set under a minimum of 7 is neither refused nor clamped: the two values
    // change places, giving 2 and 7.
    QTest::newRow("maximum below the minimum") << 7 << 2 << 2 << 7;
    QTest::newRow("equal") << 5 << 5 << 5 << 5;
    QTest::newRow("minimum zero, maximum at its floor") << 0 << 1 << 0 << 1;
}

void TestTableDesignerPage::autoPlayTimesStayInOrder()
{
    QFETCH(int, firstMin);
    QFETCH(int, thenMax);
    QFETCH(int, min);
    QFETCH(int, max);
    // The page took the stored pair and its ranges when it was built.
    QCOMPARE(Ui()->SB_AutoPlayMin->value(), 1);
    QCOMPARE(Ui()->SB_AutoPlayMax->value(), 3);
    QCOMPARE(Ui()->SB_AutoPlayMin->minimum(), 0);
    QCOMPARE(Ui()->SB_AutoPlayMax->minimum(), 1);
    QCOMPARE(Ui()->SB_AutoPlayMax->maximum(), 9);
    // Raises the maximum out of the way first. Set directly, a minimum of 7 would already cross
    // the stored maximum of 3, and the test would begin from a pair that had been put in order.
    Ui()->SB_AutoPlayMax->setValue(9);
    Ui()->SB_AutoPlayMin->setValue(firstMin);
    Ui()->SB_AutoPlayMax->setValue(thenMax);
    QCOMPARE(Ui()->SB_AutoPlayMin->value(), min);
    QCOMPARE(Ui()->SB_AutoPlayMax->value(), max);
    CSettings* pSettings = CSettings::GetInstance();
    // The settings must hold the same ordered pair as the form, because the spin boxes alone would
    // not carry it beyond the page.
    QCOMPARE(pSettings->GetAutoPlayTimeMin(), min);
    QCOMPARE(pSettings->GetAutoPlayTimeMax(), max);

    Ui()->CB_AutoPlay->click();
    QVERIFY(pSettings->GetAutoPlayEnabled());
    // Clicked twice, which checks both directions and leaves the stored setting off as it was
    // found.
    Ui()->CB_StoreTablePos->click();
    QVERIFY(pSettings->GetStoreTablePos());
    Ui()->CB_StoreTablePos->click();
    QVERIFY(!pSettings->GetStoreTablePos());
}

// The fixed fields byte for byte; the made-up ones within their ranges, and
// the same again for the same seed.
void TestTableDesignerPage::showWritesItsFixedFieldsAndRandomRanges()
{
    Ui()->CO_Seats->setCurrentIndex(2); // five seats
    Ui()->RB_MT_Dollar->click();
    Ui()->CB_BurnCards->click();
    // The form's rows count from one and the seats in packets from zero, so this makes seat 1 the
    // dealer, and the next line makes seat 3 the current player.
    Ui()->RB_Dealer2->click();
    Ui()->RB_CurrentPlayer4->click();
    // Drawing the values moves the generator on, so the seed has to be set again before the second
    // picture; otherwise the two would differ.
    m_pPage->SetRandomSeed(99);
    const QByteArray data = Show();
    m_pPage->SetRandomSeed(99);
    QCOMPARE(Show(), data);

    // These fields make up the first 78 bytes: 12 of wrapper, 20 of name, 3 letters, 4 of game
    // code, 6 up to the dealer, six 4-byte values and 9 single bytes. None of them may come from
    // the generator.
    CWireWriter head(Wrapper("TBIN"));
    head.WriteLatin1Fixed(QStringLiteral("Testtable"), 20).WriteU8('N').WriteU8('N').WriteU8('R').WriteTag("HOLD");
    head.WriteU16(14).WriteU8(5).WriteU8(3).WriteU8(15).WriteU8(1);
    head.WriteU32(20).WriteU32(40).WriteU32(10).WriteU32(20).WriteU32(123456789).WriteU32(23);
    head.WriteU8(10).WriteU8(30).WriteU8(10).WriteU8(0).WriteU8(50).WriteZeros(3).WriteU8(3);
    QCOMPARE(data.left(78).toHex(), head.Data().toHex());
    // Head, three bets, five table cards, five records with two cards each,
    // three pots and the fixed blocks after them.
    QCOMPARE(data.size(), 78 + 12 + 10 + 5 + 5 * 77 + 5 + 24 + 44 + 14 + 16 + 1 + 8 + 10 + 40);

    TableInformation::STable t;
    QVERIFY(TableInformation::Parse(data, t));
    for (quint32 bet : qAsConst(t.currentBets))
        QVERIFY(bet < 500);
    // Without the cast a byte above 127 could be negative and would pass as smaller than 52.
    for (char card : t.tableCards)
        QVERIFY(quint8(card) < 52);
    QCOMPARE(t.players.size(), 5);
    for (const TableInformation::SPlayer& p : qAsConst(t.players)) {
        QVERIFY(p.ucSex == 1 || p.ucSex == 2);
        QCOMPARE(p.usCartoonAvatar, quint16(0));
        QVERIFY(p.ulMoney < 1234567890u);
        QVERIFY(p.usDefaultCartoonAvatar >= 1 && p.usDefaultCartoonAvatar <= 13);
        QVERIFY(p.ulBet < 500);
        QVERIFY(p.strInfoText.isEmpty());
    }
    QCOMPARE(t.potAmounts.size(), 3);
    // Pots and rakes are parallel lists: entry i of one belongs to entry i of the other.
    for (int i = 0; i < t.potAmounts.size(); ++i) {
        QVERIFY(t.potAmounts.at(i) < 5000);
        QCOMPARE(t.potRakes.at(i), 10u);
    }
    // These blocks hold ten entries whatever the seat count, so seats 5 to 9 are checked too,
    // although this table has five.
    for (int seat = 0; seat < 10; ++seat) {
        QCOMPARE(t.aCustomAvatars[seat], quint32(seat));
        QVERIFY(t.aRatings[seat] < 6);
    }
    // Compared as a whole, so a bit that is set by mistake fails as well. 0x00400000 is the
    // jackpot bit; it is on because its box starts ticked.
    QCOMPARE(t.ulConfigBits, 0x00100100u | 0x00400000u | 0x00080000u);
    QCOMPARE(t.ulBadBeatCutoff, 0u);
    QCOMPARE(t.ulMaxBetCap, 50000u);
    QCOMPARE(t.ulCurrentBetCap, 0u);
    QVERIFY(t.exchangeRounds.isEmpty());
    // The eight bytes before the VIP levels are written, as zeros.
    QCOMPARE(data.mid(data.size() - 50 - 8, 8), QByteArray(8, '\0'));
}

void TestTableDesignerPage::everyGameWithADealerReadsBack_data()
{
    // The index is the position in the form's combo, and type is the number the game model uses.
    // They are not a fixed step apart: index 4 is type 5 and index 5 is type 7.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("handSize");
    QTest::addColumn<int>("boardCards");
    // The number of exchange rounds in the packet. The three draw games have three, the others
    // none.
    QTest::addColumn<int>("stages");
    QTest::newRow("Holdem") << 0 << 1 << QByteArray("HOLD") << 14 << 2 << 5 << 0;
    QTest::newRow("Omaha") << 1 << 2 << QByteArray("OMNM") << 14 << 4 << 5 << 0;
    QTest::newRow("Omaha Hi/Lo") << 2 << 3 << QByteArray("OMHL") << 14 << 4 << 5 << 0;
    // The stud games and "Seven" send state 15 instead of 14, seven cards a hand and no cards on
    // the table.
    QTest::newRow("7 Card Stud") << 3 << 4 << QByteArray("7CNM") << 15 << 7 << 0 << 0;
    QTest::newRow("7 Card Stud Hi/Lo") << 4 << 5 << QByteArray("7CHL") << 15 << 7 << 0 << 0;
    QTest::newRow("Badugi") << 5 << 7 << QByteArray("BADU") << 14 << 4 << 0 << 3;
    QTest::newRow("Seven") << 6 << 8 << QByteArray("7CHO") << 15 << 7 << 0 << 0;
    QTest::newRow("2To7") << 7 << 9 << QByteArray("2TO7") << 14 << 5 << 0 << 3;
    QTest::newRow("5 Card") << 8 << 10 << QByteArray("5CAR") << 14 << 5 << 0 << 3;
}

// Five card draw holds five cards, so its three exchanges lie below five;
// no game leaves a made-up value without a range.
void TestTableDesignerPage::everyGameWithADealerReadsBack()
{
    QFETCH(int, index);
    QFETCH(int, type);
    QFETCH(QByteArray, code);
    QFETCH(int, state);
    QFETCH(int, handSize);
    QFETCH(int, boardCards);
    QFETCH(int, stages);
    Ui()->CO_Seats->setCurrentIndex(7);
    Ui()->CO_GameType->setCurrentIndex(index);
    // Logged in, so that seat 0 carries card numbers that can be checked. Logged out, its hand
    // would be filled with 254.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    QCOMPARE(int(m_pPage->GetHandSize()), handSize);
    // A range that is one too wide shows up only when the draw hits its end, so several seeds are
    // tried.
    for (quint32 seed = 1; seed <= 8; ++seed) {
        m_pPage->SetRandomSeed(seed);
        TableInformation::STable t;
        QVERIFY(TableInformation::Parse(Show(), t));
        QCOMPARE(t.gameCode, code);
        QCOMPARE(int(t.usGameState), state);
        QCOMPARE(t.tableCards.size(), boardCards);
        QCOMPARE(t.players.at(0).cards.size(), handSize);
        // The player's own hand is not random: its cards are 0, 1, 2 and so on up to the hand
        // size.
        for (int card = 0; card < handSize; ++card)
            QCOMPARE(int(t.players.at(0).cards.at(card)), card);
        QCOMPARE(t.exchangeRounds.size(), stages);
        // A player cannot exchange a whole hand or more: for Badugi with four cards the counts are
        // 0 to 3. The seed loop relies on this limit following the game rather than being one
        // number for all.
        for (const QByteArray& round : qAsConst(t.exchangeRounds))
            for (char count : round)
                QVERIFY2(int(quint8(count)) < handSize, qPrintable(QString::number(quint8(count))));
    }
    // And the table takes it: a model and an engine of that game.
    Ui()->CO_Seats->setCurrentIndex(0);
    m_pCore->Take();
    Ui()->PB_Show->click();
    // The eight ten-seat pictures from the loop have not been delivered yet, so they reach the
    // window first, and the two-seat picture comes last on the same window.
    m_pCore->Deliver();
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(TestTable);
    QVERIFY(pWindow->HasTableInformation());
    QCOMPARE(int(pWindow->GetGameModel()->GetGameType()), type);
    QVERIFY(pWindow->GetGameEngine());
}

void TestTableDesignerPage::recordedInformationOpensItsTable()
{
    m_pCore->Take();
    Ui()->PB_Preview->click();
    const QList<CEvent> events = m_pCore->Take();
    QCOMPARE(events.size(), 1);
    QCOMPARE(Tags(events.at(0)), QStringLiteral("PKRT/TMSG"));
    const QByteArray recording = events.at(0).data;
    // The page sends its recording unchanged, so the bytes that reach the core are the stored
    // ones.
    QCOMPARE(recording, CPokerTableDesignerPage::GetTableInformationPreview());
    QCOMPARE(recording.left(6), QByteArray("TMSG90"));
    CSettings* pSettings = CSettings::GetInstance();
    // The same click also writes a set of theme choices into the settings, so the preview appears
    // with a known look instead of the one last used.
    QCOMPARE(pSettings->GetThemeDealer(), 228);
    QCOMPARE(pSettings->GetThemeChips(), 224);
    QCOMPARE(pSettings->GetThemeEmoticons(), 222);
    QCOMPARE(pSettings->GetThemeCardFaces(), 201);
    QCOMPARE(pSettings->GetThemeCardBack(), 211);
    QCOMPARE(pSettings->GetThemeCartoonAvatars(), 221);

    m_pCore->Deliver();
    QVERIFY(CTableMainWindowController::IsExisting(CPokerTableDesignerPage::PreviewTableID));
    CTableMainWindowController* pWindow =
        CTableMainWindowController::GetInstance(CPokerTableDesignerPage::PreviewTableID);
    QVERIFY(pWindow->HasTableInformation());
    const CGameModel* pModel = pWindow->GetGameModel();
    QCOMPARE(pModel->GetSeatCount(), quint8(10));
    QCOMPARE(pModel->GetMoneyType(), GlobalDefines::MONEYTYPE_PLAY);
    QCOMPARE(pModel->GetGameType(), GlobalDefines::GT_HOLDEM);
    // Counts taken seats: the recording is a table of ten with eight players, so two seats must
    // stay empty.
    int seated = 0;
    for (quint8 seat = 0; seat < 10; ++seat)
        seated += pModel->IsPlayerSitting(seat) ? 1 : 0;
    QCOMPARE(seated, 8);
    // The packet is routed by the ID inside it; sending it from this page must not open the
    // made-up table as well.
    QVERIFY(!CTableMainWindowController::IsExisting(TestTable));
}

// Checked by the server's reader: only the whole recording is a table.
void TestTableDesignerPage::recordingCutShortIsRefusedWhole()
{
    const QByteArray recording = CPokerTableDesignerPage::GetTableInformationPreview();
    QVERIFY(!recording.isEmpty());
    TableInformation::STable whole;
    QVERIFY(TableInformation::Parse(recording, whole));
    QCOMPARE(whole.ulTableID, CPokerTableDesignerPage::PreviewTableID);
    QCOMPARE(int(whole.ucSeatCount), 10);
    QCOMPARE(whole.cMoneyType, 'P');
    QCOMPARE(whole.gameCode, QByteArray("HOLD"));
    QCOMPARE(whole.tableCards.size(), 4);
    QCOMPARE(whole.potAmounts.size(), 1);
    // Each refused size may log a warning, and the loop tries every one. The category is silenced
    // for that time and the rules are reset before the valid packet is processed.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    // Runs from the empty array up to one byte short of the whole. No field may be treated as
    // optional at the end, and a failure names the size that got through.
    for (int size = 0; size < recording.size(); ++size) {
        TableInformation::STable t;
        QVERIFY2(!TableInformation::Parse(recording.left(size), t), qPrintable(QString::number(size)));
    }
    // A window given a cut recording stays without a table.
    CTableMainWindowController* pWindow =
        CTableMainWindowController::GetInstance(CPokerTableDesignerPage::PreviewTableID);
    // Nothing had opened this window, so GetInstance made it. One missing byte at the very end
    // must leave it as empty as before, with no half-filled table.
    QVERIFY(!pWindow->ProcessPacket(recording.left(recording.size() - 1)));
    QVERIFY(!pWindow->HasTableInformation());
    QLoggingCategory::setFilterRules(QString());
    // The same window then takes the whole recording, which shows that a refused packet leaves
    // nothing behind that blocks a later one.
    QVERIFY(pWindow->ProcessPacket(recording));
    QVERIFY(pWindow->HasTableInformation());
}

// ---- single packets --------------------------------------------------------------

void TestTableDesignerPage::fixedPackets_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QByteArray>("expected");

    // Returns a writer by value with the twelve wrapper bytes already in it, so each row only
    // lists its own fields.
    auto table = [](const char* tag) { return CWireWriter(Wrapper(tag)); };
    // 123456789 is the hand number the made-up table picture carries too, so the burn belongs to
    // the hand that table plays.
    QTest::newRow("burn 1") << "PB_DealBurn1" << "PKRT/TMSG"
                            << table("BURN").WriteU32(123456789).WriteU32(10).WriteU8(1).Data();
    QTest::newRow("burn 3") << "PB_DealBurn3" << "PKRT/TMSG"
                            << table("BURN").WriteU32(123456789).WriteU32(10).WriteU8(3).Data();
    QTest::newRow("deck cut") << "PB_DeckCut" << "PKRT/TMSG" << table("CUTD").WriteU8(0).WriteU8(255).Data();
    // A cut answer travels as a player move, "SIPM", with 24 as the move. Not cutting and running
    // out of time differ in one field alone, 254 against 255.
    QTest::newRow("no cut") << "PB_DeckCut_NoCut" << "PKRT/TMSG"
                            << table("SIPM").WriteU32(1234567892).WriteU32(0).WriteU8(0).WriteU8(1).WriteU16(24)
                                   .WriteU32(254).WriteZeros(37).Data();
    QTest::newRow("cut timeout") << "PB_DeckCut_Timeout" << "PKRT/TMSG"
                                 << table("SIPM").WriteU32(1234567892).WriteU32(0).WriteU8(0).WriteU8(1)
                                        .WriteU16(24).WriteU32(255).WriteZeros(37).Data();
    QTest::newRow("beam away") << "PB_BeamAway" << "PKRT/TMSG" << table("GSCD").WriteU16(43).WriteU8(255).Data();
    QTest::newRow("cash rebuy") << "PB_Rebuy" << "PKRT/TMSG"
                                << table("RBAV").WriteU8(0).WriteU8('E').WriteU32(2000).WriteU8('R').WriteU32(5000)
                                       .WriteU32(100).WriteU32(500).WriteU32(200).Data();
    // The odd one out: no table wrapper in front, and it goes to "GLOB". Deliver lets exactly this
    // pair of tags through besides the table's own group.
    QTest::newRow("reserved seat") << "PB_ReservedSeat" << "GLOB/SRSV"
                                   << CWireWriter().WriteTag("SRSV").WriteU32(TestTable).WriteU16(20).WriteU8(0)
                                          .WriteLatin1Fixed(QStringLiteral("testtable"), 20).WriteTag("HOLD")
                                          .WriteU8('N').WriteU8('E').WriteU32(20).WriteU32(30).WriteU32(10).Data();
    // Four choices follow one another, each a move number and an amount: 13 with 0, 6 with 200, 11
    // with 400 and 21 with 1000. 6 with 200 is also what the page sends when it makes a player
    // raise.
    QTest::newRow("move request") << "PB_ActionButtons" << "PKRT/TMSG"
                                  << table("RQMV").WriteU32(1234567892).WriteU32(0).WriteU8(0).WriteU16(13)
                                         .WriteU32(0).WriteU16(6).WriteU32(200).WriteU16(11).WriteU32(400)
                                         .WriteU16(21).WriteU32(1000).WriteU8(1).WriteU32(100).WriteU32(10000)
                                         .WriteU32(10).WriteU8(20).WriteZeros(4).WriteU16(20).Data();
    // A player move is 65 bytes: the wrapper's 12, then the moving seat at 20, the next seat at
    // 21, the move at 22 and the amount at 24, and 37 zeros to the end. With the form untouched,
    // seat 0 folds and seat 1 is next.
    QTest::newRow("fold") << "PB_PlayerMove" << "PKRT/TMSG"
                           << table("SIPM").WriteU32(1234567892).WriteU32(0).WriteU8(0).WriteU8(1).WriteU16(1)
                                  .WriteU32(0).WriteZeros(37).Data();
}

// Every byte given, the rest zero, and each in the envelope it belongs in.
void TestTableDesignerPage::fixedPackets()
{
    QFETCH(QString, button);
    QFETCH(QString, tags);
    QFETCH(QByteArray, expected);
    // The rows name buttons by object name, which the form generator sets to the member's name. A
    // renamed button gives null here and fails with a clear message.
    auto* pButton = m_pPage->findChild<QPushButton*>(button);
    QVERIFY(pButton);
    m_pCore->Take();
    pButton->click();
    // Take instead of Click, because Click would drop the event that goes to "GLOB" and hide any
    // extra event of another group.
    const QList<CEvent> events = m_pCore->Take();
    QCOMPARE(events.size(), 1);
    QCOMPARE(Tags(events.at(0)), tags);
    QCOMPARE(int(events.at(0).moduleID), 0);
    QCOMPARE(events.at(0).targetID, 0u);
    QVERIFY(!events.at(0).object);
    // Compared as hex so that a failure prints the bytes in readable form.
    QCOMPARE(events.at(0).data.toHex(), expected.toHex());
}

void TestTableDesignerPage::retryBeforeAnyWinningSoundSendsNoCards()
{
    // Row 2, so the packet must name seat 1 and not the default seat.
    Ui()->RB_CurrentPlayer2->click();
    const QList<QByteArray> sent = Click(Ui()->PB_PlayWinningSoundRetry);
    QCOMPARE(sent.size(), 1);
    CWireWriter expected(Wrapper("PWIN"));
    // 1234567892 stands where the hand number goes, because the test table has no hand yet. Once a
    // table is shown the same place carries that table's number, 123456789.
    expected.WriteU32(1234567892).WriteU32(0).WriteU8(1).WriteTag("WINR").WriteU8(1).WriteU8(1).WriteU8(0);
    // Six times 255, no card at all. The last hand is kept behind a static function, so this test
    // is declared ahead of those that play a winning sound.
    expected.WriteU32(1).WriteBytes(QByteArray(6, char(255)));
    QCOMPARE(sent.at(0).toHex(), expected.Data().toHex());
    // It opened the test table's window first.
    QVERIFY(CTableMainWindowController::IsExisting(TestTable));
}

void TestTableDesignerPage::namedWinningHandsAndRetry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("cards");
    // Five cards with an explicit length: the last one is 0, a valid card, and would otherwise be
    // taken for the end of the literal.
    QTest::newRow("High Card") << 1 << QByteArray("\x0b\x2b\x2f\x07\x00", 5);
    QTest::newRow("Straight") << 5 << QByteArray("\x2e\x22\x16\x18\x24", 5);
    QTest::newRow("RoyalFlush") << 10 << QByteArray("\x09\x0a\x0b\x0c\x00", 5);
}

void TestTableDesignerPage::namedWinningHandsAndRetry()
{
    QFETCH(int, index);
    QFETCH(QByteArray, cards);
    Ui()->CO_PlayWinningSound->setCurrentIndex(index);
    const QByteArray played = Click(Ui()->PB_PlayWinningSound).value(0);
    // 12 bytes of wrapper and 20 of fixed fields bring the cards to offset 32, and six card places
    // make 38.
    QCOMPARE(played.size(), 38);
    // The packet has room for six cards and the hand has five, so the sixth place is filled with
    // 255.
    QCOMPARE(played.mid(32), cards + char(255));
    QCOMPARE(CPokerTableDesignerPage::LastWinCards(), cards + char(255));
    // "Retry" sends the same hand whatever the combo shows now.
    Ui()->CO_PlayWinningSound->setCurrentIndex(0);
    // Equal as a whole packet, not just in the cards: the player and the other fields must come
    // out the same too.
    QCOMPARE(Click(Ui()->PB_PlayWinningSoundRetry).value(0), played);
}

void TestTableDesignerPage::randomWinningHandNeverRepeatsACard()
{
    // A repeated card would come up in some draws only, so many seeds are tried, and a failure
    // prints the seed that shows it.
    for (quint32 seed = 0; seed < 300; ++seed) {
        m_pPage->SetRandomSeed(seed);
        // If nothing was sent this is an empty array, and the size check below catches it.
        const QByteArray cards = Click(Ui()->PB_PlayWinningSound).value(0).mid(32);
        QCOMPARE(cards.size(), 6);
        QCOMPARE(quint8(cards.at(5)), quint8(255));
        QSet<int> seen;
        for (int i = 0; i < 5; ++i) {
            const int card = quint8(cards.at(i));
            QVERIFY(card < 52);
            QVERIFY2(!seen.contains(card), qPrintable(QString::number(seed)));
            seen.insert(card);
        }
    }
}

// A winner record of the hand the test table plays: the engine pays it.
void TestTableDesignerPage::winningHandIsPaidByTheEngine()
{
    Ui()->RB_CurrentPlayer2->click();
    // Without a shown table the packet would carry another hand number than the table's. The table
    // has to be there before the winning hand is sent.
    ShowTable();
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(TestTable);
    // The starting point: without it, a value of 1 at the end would not prove that this packet
    // brought it.
    QCOMPARE(pWindow->GetGameModel()->GetPlayerWonMoney(1), 0u);
    Ui()->CO_PlayWinningSound->setCurrentIndex(3); // "Two Pairs"
    const QByteArray played = Click(Ui()->PB_PlayWinningSound).value(0);
    QCOMPARE(U32At(played, 12), 123456789u);
    m_pCore->Deliver();
    // Delivering only puts the packet in the engine's queue; the model changes when the engine has
    // worked it off.
    QVERIFY(WaitUntil([pWindow] { return pWindow->GetGameEngine()->GetQueuedPacketCount() == 0; }, 10000));
    // The packet's amount is 1, paid to seat 1, the current player clicked above.
    QCOMPARE(pWindow->GetGameModel()->GetPlayerWonMoney(1), 1u);
}

void TestTableDesignerPage::dealCardsRunInOneSequence_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("dealType");
    QTest::addColumn<int>("inGame");
    QTest::addColumn<QList<int>>("filled"); // card-area positions, in the order of the sequence
    // Every seat owns seven neighbouring places in the card area, so seat 4 starts at 28. For
    // seats 1, 4 and 9 with seven cards this gives 7 to 13, 28 to 34 and 63 to 69.
    auto groups = [](QList<int> seats, int perSeat) {
        QList<int> positions;
        for (int seat : seats)
            for (int i = 0; i < perSeat; ++i)
                positions << seat * 7 + i;
        return positions;
    };
    // 0x212 has the bits 1, 4 and 9. All seven places of these seats are filled although the
    // form's default game deals two cards.
    QTest::newRow("deal to three players") << "PB_DealToPlayer" << 1 << 0x212 << groups({1, 4, 9}, 7);
    // 0x0c1 has the bits 0, 6 and 7, with one card each at the places 0, 42 and 49. The sequence
    // must run on from seat to seat across these gaps.
    QTest::newRow("one card each") << "PB_1Card" << 20 << 0x0c1 << groups({0, 6, 7}, 1);
    // Table cards use the start of the same area, so place 0 is the first flop card here and not a
    // card of seat 0.
    QTest::newRow("flop") << "PB_DealFlop" << 2 << 0x3ff << QList<int>{0, 1, 2};
    QTest::newRow("turn") << "PB_DealTurn" << 3 << 0x3ff << QList<int>{0};
    QTest::newRow("river") << "PB_DealRiver" << 4 << 0x3ff << QList<int>{0};
}

void TestTableDesignerPage::dealCardsRunInOneSequence()
{
    QFETCH(QString, button);
    QFETCH(int, dealType);
    QFETCH(int, inGame);
    QFETCH(QList<int>, filled);
    SetSeats(7, 0x3ff, inGame, 0);
    // Asked for after the seats are set, since taking seats out of the game can move the current
    // player.
    const quint8 current = m_pPage->GetCurrentPlayer();
    // The first card is random; sixty seeds give it a fair chance to start near 51, where the
    // sequence has to wrap.
    for (quint32 seed = 0; seed < 60; ++seed) {
        m_pPage->SetRandomSeed(seed);
        const QByteArray data = Click(m_pPage->findChild<QPushButton*>(button)).value(0);
        // 25 bytes of head and ten seats of seven places make 95.
        QCOMPARE(data.size(), 95);
        QCOMPARE(data.left(25).toHex(), CWireWriter(Wrapper("DCDS"))
                                            .WriteU32(123456789)
                                            .WriteU32(0)
                                            .WriteU16(quint16(dealType))
                                            .WriteU8(current)
                                            .WriteU8(current)
                                            .WriteU8(0)
                                            .Data()
                                            .toHex());
        const QByteArray area = data.mid(25);
        // Every place not listed must be 255. A card at a seat out of the game would otherwise go
        // unnoticed.
        for (int i = 0; i < area.size(); ++i)
            if (!filled.contains(i))
                QCOMPARE(quint8(area.at(i)), quint8(255));
        for (int i = 0; i < filled.size(); ++i) {
            QVERIFY(quint8(area.at(filled.at(i))) < 52);
            // Each card is one higher than the one before, and 51 is followed by 0. Up to 21 cards
            // in such a run cannot repeat one.
            if (i > 0)
                QCOMPARE(int(quint8(area.at(filled.at(i)))), (quint8(area.at(filled.at(i - 1))) + 1) % 52);
        }
    }
}

void TestTableDesignerPage::nextPlayerWrapsAndSkips_data()
{
    QTest::addColumn<int>("inGame");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("next");
    // 0x201 leaves seats 0 and 9 in the game. After the last seat the search goes on at 0.
    QTest::newRow("wraps from nine to zero") << 0x201 << 9 << 0;
    // 0x124 has the bits 2, 5 and 8, so from seat 2 the search passes 3 and 4 and stops at 5.
    QTest::newRow("skips seats out of the game") << 0x124 << 2 << 5;
    QTest::newRow("wraps and skips") << 0x108 << 8 << 3;
    // A full round comes back to the moving player, who is not his own successor; 255 says that
    // there is no next one.
    QTest::newRow("nobody else in the game") << 0x020 << 5 << 255;
}

void TestTableDesignerPage::nextPlayerWrapsAndSkips()
{
    QFETCH(int, inGame);
    QFETCH(int, currentRow);
    QFETCH(int, next);
    SetSeats(7, 0x3ff, inGame, 0);
    QRadioButton* currents[] = {Ui()->RB_CurrentPlayer1, Ui()->RB_CurrentPlayer2, Ui()->RB_CurrentPlayer3,
                                Ui()->RB_CurrentPlayer4, Ui()->RB_CurrentPlayer5, Ui()->RB_CurrentPlayer6,
                                Ui()->RB_CurrentPlayer7, Ui()->RB_CurrentPlayer8, Ui()->RB_CurrentPlayer9,
                                Ui()->RB_CurrentPlayer10};
    currents[currentRow]->click();
    // The combo's position is not the number on the wire: position 4 is sent as move 6, with an
    // amount of 200.
    Ui()->CO_PlayerMove->setCurrentIndex(4); // "Raise"
    const QByteArray data = Click(Ui()->PB_PlayerMove).value(0);
    QCOMPARE(data.size(), 65);
    QCOMPARE(int(U8At(data, 20)), currentRow);
    QCOMPARE(int(U8At(data, 21)), next);
    QCOMPARE(U16At(data, 22), quint16(6));
    QCOMPARE(U32At(data, 24), 200u);
}

void TestTableDesignerPage::preActionChecksTheSeats_data()
{
    QTest::addColumn<int>("inGame");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("movingSeat"); // -1: nothing sent
    // 0x109 in the last row has the bits 0, 3 and 8. Seat 0 is the player himself, so seat 3 is
    // the first other seat.
    QTest::newRow("seat 0 out of the game") << 0x3fe << "Error|You need to be in game!" << -1;
    QTest::newRow("only seat 0 in the game") << 0x001 << "Error|Set other players to InGame" << -1;
    QTest::newRow("the first other seat bets") << 0x109 << QString() << 3;
}

void TestTableDesignerPage::preActionChecksTheSeats()
{
    QFETCH(int, inGame);
    QFETCH(QString, box);
    QFETCH(int, movingSeat);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    SetSeats(7, 0x3ff, inGame, 0);
    m_pCore->Take();
    // The third row expects an empty string, so an unwanted box fails that row as well.
    QCOMPARE(AnswerBox([this] { Ui()->PB_PreActionButtons->click(); }), box);
    const QList<QByteArray> sent = TableMessages(m_pCore->Take());
    if (movingSeat < 0) {
        // The box ends the click; no packet for a seat that is not playing may follow it.
        QVERIFY(sent.isEmpty());
        return;
    }
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(U8At(sent.at(0), 20)), movingSeat);
    // The other seat makes move 4 with 400 and so leaves seat 0 something to answer.
    QCOMPARE(U16At(sent.at(0), 22), quint16(4));
    QCOMPARE(U32At(sent.at(0), 24), 400u);
}

void TestTableDesignerPage::actionTurnsAutoPlayOffFirst()
{
    Ui()->CB_AutoPlay->click();
    QVERIFY(CSettings::GetInstance()->GetAutoPlayEnabled());
    m_pCore->Take();
    QCOMPARE(AnswerBox([this] { Ui()->PB_ActionButtons->click(); }),
             QStringLiteral("Info|Auto Play will be disabled!"));
    // The box on the form and the stored setting must both be off, or auto-play could answer the
    // request in place of the buttons.
    QVERIFY(!Ui()->CB_AutoPlay->isChecked());
    QVERIFY(!CSettings::GetInstance()->GetAutoPlayEnabled());
    const QList<QByteArray> sent = TableMessages(m_pCore->Take());
    // The request goes out in the same click after the box is confirmed; no second click is
    // needed.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).mid(8, 4), QByteArray("RQMV"));
    // Without auto-play no box comes up.
    QCOMPARE(AnswerBox([this] { Ui()->PB_ActionButtons->click(); }), QString());
}

// The designer window replaces the page while its notice waits: the click
// ends there, with nothing sent and nothing of the page touched.
void TestTableDesignerPage::pageGoneWhileItsBoxWaits()
{
    Ui()->CB_AutoPlay->click();
    m_pCore->Take();
    // Becomes null by itself when the page is destroyed, which makes it possible to check below
    // that the page is really gone.
    QPointer<CPokerTableDesignerPage> pPage(m_pPage.get());
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [this]() {
        // Destroys the page from inside the box's own event loop, while the click handler is still
        // on the stack. The handler must notice this when the loop returns and touch no member any
        // more.
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            m_pPage.reset();
    });
    timer.start();
    // Reached through the local pointer, since the fixture's own pointer is null by the time the
    // click returns.
    pPage->Form()->PB_ActionButtons->click();
    timer.stop();
    QVERIFY(!pPage);
    QVERIFY(TableMessages(m_pCore->Take()).isEmpty());
    // Auto-play stays as it was: nothing wrote it after the page went.
    QVERIFY(CSettings::GetInstance()->GetAutoPlayEnabled());
}

void TestTableDesignerPage::jackpotWinsForEverySeatButTheLast()
{
    Ui()->CB_BadBeatJackpot->click(); // off, and the jackpot test turns it on
    SetSeats(7, 0x3ff, 0x3ff, 0);
    // One click sends two packets: a new table picture with the jackpot bit set, then the jackpot
    // itself. A table shown without that bit would not match the win.
    const QList<QByteArray> sent = Click(Ui()->PB_BadBeatJackpot);
    QVERIFY(Ui()->CB_BadBeatJackpot->isChecked());
    QCOMPARE(sent.size(), 2);
    TableInformation::STable t;
    QVERIFY(TableInformation::Parse(sent.at(0), t));
    QVERIFY(t.ulConfigBits & 0x00400000u);
    CWireWriter expected(Wrapper("JCKH"));
    expected.WriteU8(1).WriteU8('P').WriteU8(2);
    // Both six-byte groups contain or could contain zero bytes, so their length is given.
    expected.WriteBytes(QByteArray("\x00\x00\x01\x02\x03\x04", 6)).WriteBytes(QByteArray("\x01\x0d\x0e\x0f\x10\x11", 6));
    expected.WriteU8(9);
    // Ten seats give nine winners, 0 to 8. The amounts tell the seats apart: seat 0 gets 99999 and
    // seat 2 gets 299999.
    for (quint8 seat = 0; seat < 9; ++seat)
        expected.WriteU8(seat).WriteU32(99999 + 100000 * seat);
    QCOMPARE(sent.at(1).toHex(), expected.Data().toHex());
}

void TestTableDesignerPage::awaySingleSkipsSeatsSittingOut()
{
    SetSeats(2, 0x3f7, 0x3ff, 0x012); // five seats; seat 3 empty, 1 and 4 sit out
    const QList<QByteArray> sent = Click(Ui()->PB_BeamAwaySingle);
    QList<int> seats;
    // Each packet empties one seat. The seat is at 16, its twelve-byte name at 17 and the state at
    // 77, where 1 is the word for an empty seat.
    for (const QByteArray& packet : sent) {
        QCOMPARE(packet.size(), 89);
        QCOMPARE(packet.mid(8, 8), QByteArray("PLYDBEMP"));
        QCOMPARE(U16At(packet, 77), quint16(1));
        QCOMPARE(packet.mid(17, 12), CPokerTableDesignerPage::PlayerNick(U8At(packet, 16)).toLatin1().leftJustified(12, '\0'));
        seats << U8At(packet, 16);
    }
    // Of five seats, 3 has no player to remove and 1 and 4 sit out, which leaves 0 and 2, in seat
    // order.
    QCOMPARE(seats, (QList<int>{0, 2}));
}

void TestTableDesignerPage::backAnnouncesTheGame_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("code");
    // The table picture for this game carries "5CAR", while the announcement of a new game carries
    // "HOLD". The two packets choose their codes separately.
    QTest::newRow("5 Card announces hold'em") << 8 << QByteArray("HOLD");
    QTest::newRow("Omaha") << 1 << QByteArray("OMNM");
    QTest::newRow("2To7") << 7 << QByteArray("2TO7");
}

void TestTableDesignerPage::backAnnouncesTheGame()
{
    QFETCH(int, index);
    QFETCH(QByteArray, code);
    Ui()->CO_GameType->setCurrentIndex(index);
    SetSeats(1, 0x00b, 0x009, 0x008); // four seats; seat 2 empty, seat 1 seated only, seat 3 sits out
    Ui()->RB_MT_Play->click();
    const QList<QByteArray> sent = Click(Ui()->PB_BeamBack);
    // Three player packets and one "GBGN". The empty seat 2 gets no packet of its own.
    QCOMPARE(sent.size(), 4);
    // What SetSeats above leads to: seat 0 plays, 1 is only seated, 2 is empty, and 3 plays but
    // sits out, 0x83 with 0x08. The seats from 4 on do not exist at this table and count as empty.
    const quint16 states[] = {0x83, 0x03, 0x01, 0x8b, 1, 1, 1, 1, 1, 1};
    QList<int> detailSeats;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sent.at(i).mid(8, 8), QByteArray("PLYDTEST"));
        detailSeats << U8At(sent.at(i), 16);
        QCOMPARE(U16At(sent.at(i), 77), states[U8At(sent.at(i), 16)]);
    }
    QCOMPARE(detailSeats, (QList<int>{0, 1, 3}));
    const QByteArray begin = sent.at(3);
    QCOMPARE(begin.size(), 146);
    QCOMPARE(begin.mid(8, 4), QByteArray("GBGN"));
    QCOMPARE(U32At(begin, 12), 1234567892u);
    QCOMPARE(begin.mid(16, 19), QByteArray(19, '\0'));
    QCOMPARE(begin.mid(35, 20), QByteArray("Testtable").leftJustified(20, '\0'));
    QCOMPARE(begin.mid(55, 4), code);
    // The last letter is the kind of money, 'P' for the play money clicked above.
    QCOMPARE(begin.mid(59, 3), QByteArray("NNP"));
    QCOMPARE(int(U8At(begin, 78)), int(m_pPage->GetDealer()));
    QCOMPARE(int(U8At(begin, 80)), int(m_pPage->GetCurrentPlayer()));
    QCOMPARE(int(U8At(begin, 81)), 4);
    // Ten seats are written whatever the table's size: the states take 86 to 105 and the money 106
    // to 145, which ends the 146 bytes.
    for (int seat = 0; seat < 10; ++seat) {
        QCOMPARE(U16At(begin, 86 + 2 * seat), states[seat]);
        const quint32 money = U32At(begin, 106 + 4 * seat);
        // An empty seat must not show money left from the random draw.
        if (states[seat] == 1)
            QCOMPARE(money, 0u);
        else
            QVERIFY(money < 1234567890u);
    }
}

void TestTableDesignerPage::tournamentDialogsOpenTheirForm_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<quint32>("rebuyChips");
    QTest::addColumn<quint32>("addonChips");
    QTest::addColumn<int>("form");
    QTest::newRow("rebuy") << "PB_TrnRebuy" << 1000u << 0u << int(CTrnRebuyDialogController::DT_Rebuy);
    QTest::newRow("add-on") << "PB_TrnAddon" << 0u << 2000u << int(CTrnRebuyDialogController::DT_Addon);
    // When both are on offer, the add-on form is the one that opens; the rebuy form is expected
    // only where the add-on chips are zero.
    QTest::newRow("add-on and rebuy") << "PB_TrnAddonRebuy" << 1000u << 2000u
                                      << int(CTrnRebuyDialogController::DT_Addon);
}

void TestTableDesignerPage::tournamentDialogsOpenTheirForm()
{
    QFETCH(QString, button);
    QFETCH(quint32, rebuyChips);
    QFETCH(quint32, addonChips);
    QFETCH(int, form);
    // The dialog belongs to the window of a running table, so the table is shown and its queue
    // worked off first.
    ShowTable();
    const QList<QByteArray> sent = Click(m_pPage->findChild<QPushButton*>(button));
    QCOMPARE(sent.size(), 1);
    CWireWriter expected(Wrapper("TRAV"));
    expected.WriteU8('E').WriteU32(5000).WriteU8('R').WriteU32(5000).WriteU32(500).WriteZeros(8);
    expected.WriteU32(rebuyChips).WriteU32(addonChips).WriteU16(20);
    QCOMPARE(sent.at(0).toHex(), expected.Data().toHex());
    m_pCore->Deliver();
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(TestTable);
    // The packet passes through the engine, so the dialog is not there yet when Deliver returns.
    QVERIFY(WaitUntil([pWindow] { return pWindow->GetTrnRebuyDialog() != nullptr; }, 10000));
    QCOMPARE(int(pWindow->GetTrnRebuyDialog()->GetDialogType()), form);
}

void TestTableDesignerPage::chatLinesNameTheDealer_data()
{
    QTest::addColumn<bool>("noGame");
    QTest::addColumn<int>("dealerRow");
    QTest::addColumn<QString>("sender");
    // Row 2 is clicked as dealer in both rows. Without a running game that choice is void, and the
    // first player's name is used, so that the line still has a sender.
    QTest::newRow("no dealer: the first player") << true << 2 << "player1";
    QTest::newRow("the dealer's seat") << false << 2 << "player3";
}

void TestTableDesignerPage::chatLinesNameTheDealer()
{
    QFETCH(bool, noGame);
    QFETCH(int, dealerRow);
    QFETCH(QString, sender);
    Ui()->CO_Seats->setCurrentIndex(3);
    QRadioButton* dealers[] = {Ui()->RB_Dealer1, Ui()->RB_Dealer2, Ui()->RB_Dealer3};
    dealers[dealerRow]->click();
    if (noGame)
        Ui()->CB_NoRunningGame->click();
    const QList<QByteArray> sent = Click(Ui()->PB_Chat);
    // The position in this list is also the type number at the end of the packet, so the order of
    // the texts must stay.
    const QStringList texts = {"type 0", "type 1", "observer", "adminnormal", "adminwarning"};
    QCOMPARE(sent.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray text = texts.at(i).toUtf8();
        // The text carries its length in bytes in front, which is why it is converted to UTF-8
        // before it is counted. The sender has a fixed field of twelve bytes instead.
        CWireWriter expected(Wrapper("TCHT"));
        expected.WriteU16(quint16(text.size())).WriteBytes(text).WriteZeros(4);
        expected.WriteLatin1Fixed(sender, 12).WriteU16(quint16(i));
        QCOMPARE(sent.at(i).toHex(), expected.Data().toHex());
    }
}

// ---- through the engine, and the page's tools ---------------------------------------

void TestTableDesignerPage::dealAndFlopRunThroughTheEngine()
{
    SetSeats(2, 0x1f, 0x1f, 0);
    Ui()->RB_Dealer2->click();
    // The flop is sent only after the picture has been worked off, so the engine has a hand to lay
    // the cards into.
    ShowTable();
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(TestTable);
    QVERIFY(pWindow->IsWindowVisible());
    CGameModel* pModel = pWindow->GetGameModel();
    QCOMPARE(pModel->GetTableID(), TestTable);
    QCOMPARE(pModel->GetSeatCount(), quint8(5));
    QCOMPARE(pModel->GetPlayer(2)->GetNickname(), QStringLiteral("player3"));

    // A seed of its own fixes the flop regardless of how many values the picture before it has
    // drawn.
    m_pPage->SetRandomSeed(7);
    const QByteArray flop = Click(Ui()->PB_DealFlop).value(0);
    m_pCore->Deliver();
    pModel = pWindow->GetGameModel();
    QVERIFY(WaitUntil([pWindow] { return pWindow->GetGameEngine()->GetQueuedPacketCount() == 0; }, 10000));
    // The card area starts at 25, and its first three places are the flop. The model must hold the
    // very cards that were sent.
    for (quint8 i = 0; i < 3; ++i)
        QCOMPARE(pModel->GetTableCard(i), quint8(flop.at(25 + i)));
}

void TestTableDesignerPage::positioningOnAMissingMonitorUsesThePrimary()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The boxes for a second and third monitor show only where the machine has them, so the test
    // holds on any number of screens.
    QCOMPARE(Ui()->SB_Monitor2->isHidden(), screens.size() < 2);
    QCOMPARE(Ui()->SB_Monitor3->isHidden(), screens.size() < 3);
    // Monitors count from zero, so the number of screens is the first index that does not exist.
    const int missing = screens.size();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    m_pPage->OpenPositioningTables(3, missing);
    // Each monitor has its own block of fifty IDs, starting at one. With one screen the missing
    // monitor is 1 and its tables are 51, 52 and 53.
    const quint32 base = quint32(missing) * 50;
    for (quint32 i = 0; i < 3; ++i) {
        QVERIFY(CTableMainWindowController::IsExisting(base + 1 + i));
        QWidget* pWindow = TableArrangement::TableWindow(base + 1 + i);
        QVERIFY(pWindow);
        QVERIFY(pWindow->isVisible());
        // The windows are stepped by ten pixels each way from the corner of the primary screen's
        // free area, not stacked on one point.
        QCOMPARE(pWindow->pos(), area.topLeft() + QPoint(10 * int(i), 10 * int(i)));
    }
    // Fewer tables close the rest of that monitor's.
    m_pPage->OpenPositioningTables(1, missing);
    // The lowest ID stays; the two above it are closed.
    QVERIFY(CTableMainWindowController::IsExisting(base + 1));
    QVERIFY(!CTableMainWindowController::IsExisting(base + 2));
    QVERIFY(!CTableMainWindowController::IsExisting(base + 3));

    Ui()->SB_Monitor1->setValue(2);
    Ui()->PB_TPTile->click();
    // Two in all and not three: arranging the tables of the existing monitors also closes the one
    // still open for the missing monitor.
    QCOMPARE(CTableMainWindowController::TableIDs().size(), 2);
    QVERIFY(CTableMainWindowController::IsExisting(1));
    QVERIFY(CTableMainWindowController::IsExisting(2));
}

void TestTableDesignerPage::closeLeavesTheTestTable()
{
    ShowTable();
    Ui()->SB_Monitor1->setValue(4);
    Ui()->PB_TPCascade->click();
    // Four positioning tables and the test table. Closing must tell them apart by ID and leave the
    // latter.
    QCOMPARE(CTableMainWindowController::TableIDs().size(), 5);
    Ui()->PB_TPClose->click();
    QCOMPARE(CTableMainWindowController::TableIDs(), QList<quint32>{TestTable});
}

void TestTableDesignerPage::openTableAndReconnectAskTheServer()
{
    Ui()->SB_OpenTable->setValue(4711);
    m_pCore->Take();
    Ui()->PB_OpenTable->click();
    // The request names the table twice, as the packet's target and in its data. It goes to the
    // server in a "P2ME/RSRV" event, not to the table's own group.
    const QString request =
        QStringLiteral("PKRT 4711 ") +
        QString::fromLatin1(CWireWriter().WriteTag("RQTC").WriteU32(4711).WriteU8(1).WriteU8(255).Data().toHex());
    QCOMPARE(ServerPackets(m_pCore->Take()), QStringList{request});
    QVERIFY(CTableMainWindowController::IsExisting(4711));

    // Reconnecting asks again for the table that is open, with the same bytes as the first
    // request.
    Ui()->PB_DoReconnect->click();
    QCOMPARE(ServerPackets(m_pCore->Take()), QStringList{request});
}

void TestTableDesignerPage::handHistoryOpensForTheTestTable()
{
    QVERIFY(!CHandHistoryWindowController::IsExisting(TestTable));
    Ui()->PB_OpenHandHistoryTable->click();
    QVERIFY(CHandHistoryWindowController::IsExisting(TestTable));
    QVERIFY(CHandHistoryWindowController::GetInstance(TestTable)->IsWindowVisible());
    // Closed here by hand, because cleanup() looks only for leftover table windows and would miss
    // this one.
    CHandHistoryWindowController::DestroyInstances();
}

void TestTableDesignerPage::previewSheetHoldsSixteenTables()
{
    Ui()->PB_ShowPreview->click();
    QWidget* pSheet = nullptr;
    // The page hands out no pointer to the sheet, so it is found by the object name, the same one
    // cleanup() uses.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->objectName() == QLatin1String("tableDesignerPreviews"))
            pSheet = pWidget;
    QVERIFY(pSheet);
    QVERIFY(pSheet->isVisible());
    auto* pGrid = qobject_cast<QGridLayout*>(pSheet->layout());
    QVERIFY(pGrid);
    QCOMPARE(pGrid->spacing(), 0);
    QCOMPARE(pGrid->count(), 16);
    // Every seat count comes twice, from ten down to two, and fills the four by four grid row by
    // row: cell 5 is row 1, column 1, with eight seats.
    const int seats[] = {10, 10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 2, 2};
    for (int cell = 0; cell < 16; ++cell) {
        auto* pPreview = qobject_cast<CPokerTablePreviewWidget*>(pGrid->itemAtPosition(cell / 4, cell % 4)->widget());
        QVERIFY(pPreview);
        QCOMPARE(pPreview->SeatCount(), seats[cell]);
    }
    QPointer<QWidget> pGuard(pSheet);
    pSheet->close();
    // Closing only schedules the deletion. The guard would still be set without the events being
    // sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pGuard);
}

void TestTableDesignerPage::themeButtonsStepTheTableTheme()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    QSignalSpy reloaded(pConfig, &CPokerTableConfig::signal_TableConfigChanged);
    Ui()->PB_ReloadTableConfig->click();
    // Exactly one signal for a reload, so a table listening to it rebuilds once.
    QCOMPARE(reloaded.count(), 1);
    // The count is the divisor in the next comparison and must not be zero.
    QVERIFY(pConfig->GetBackgroundCount() >= 1);
    const int background = pConfig->GetSelectedBackground();
    Ui()->PB_NextBg->click();
    // After the last background the first one follows. With a single background the index stays
    // where it is.
    QCOMPARE(pConfig->GetSelectedBackground(), (background + 1) % pConfig->GetBackgroundCount());
    const int subTheme = pConfig->GetSelectedSubTheme();
    Ui()->PB_NextSubTheme->click();
    QCOMPARE(pConfig->GetSelectedSubTheme(), (subTheme + 1) % pConfig->GetSubThemeCount());
}

// Made-up packets belong to a developer's machine: without developer mode
// no page is built at all.
void TestTableDesignerPage::pagesExistOnlyInDeveloperMode()
{
    // The variable may be set in the shell the tests are started from, so it is removed before the
    // first check.
    qunsetenv("KV_DESIGNER_PAGES");
    m_pCore->Take();
    m_pPlugin->CreateDesignerPages();
    QVERIFY(m_pCore->Take().isEmpty());
    int pages = 0;
    // A page without a parent is a top-level widget even while hidden, so one built in secret
    // would be counted here.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        pages += qobject_cast<CPokerTableDesignerPage*>(pWidget) ? 1 : 0;
    QCOMPARE(pages, 1); // the fixture's own

    qputenv("KV_DESIGNER_PAGES", "1");
    m_pPlugin->CreateDesignerPages();
    // Removed again before any check can end the test, so the setting does not leak into what runs
    // later.
    qunsetenv("KV_DESIGNER_PAGES");
    const QList<CEvent> events = m_pCore->Take();
    QCOMPARE(events.size(), 1);
    QCOMPARE(Tags(events.at(0)), QStringLiteral("DESI/ADDW"));
    QString name;
    QVERIFY(CPluginInterfaceFunctions::ReadDesignerPageName(events.at(0).data, name));
    QCOMPARE(name, QStringLiteral("PokerTable"));
    // The event carries the page itself, while its name travels in the data. The pointer is
    // guarded, because the page is destroyed further down.
    QPointer<CPokerTableDesignerPage> pPage = qobject_cast<CPokerTableDesignerPage*>(events.at(0).object.data());
    QVERIFY(pPage);
    // Without a parent nobody else deletes the page, which leaves that to the plug-in.
    QVERIFY(!pPage->parent());
    QCOMPARE(pPage->Form()->PB_Show->text(), QStringLiteral("Show"));
    // It calls into the plug-in's module, so it goes with the plug-in.
    m_pPlugin->Shutdown();
    // cleanup() shuts the same plug-in down a second time after this test, so Shutdown has to bear
    // being called twice.
    QVERIFY(!pPage);
}

// Supplies main() with an application object that can show widgets. The include below it is needed
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestTableDesignerPage)
#include "tst_tabledesignerpage.moc"
