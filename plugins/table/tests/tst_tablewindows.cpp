// The table windows' registry, connection state, packet chain gate, closing
// and the session statistics' bookkeeping.
#include "CCasinoTime.h"
#include "CChatDataModel.h"
#include "CDynamicWidget.h"
#include "CGameModel.h"
#include "CHandHistoryDB.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryReader.h"
#include "CHandHistoryWindowController.h"
#include "CMessageBox.h"
#include "CMessageBoxController.h"
#include "CPlayerBox.h"
#include "CPokerTableInterface.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTableMainWindowViewController.h"
#include "CUserInfo.h"
#include "CoreShutdown.h"
#include "HandHistoryRecords.h"
#include "SignalHelpers.h"
#include "TableInformationPacket.h"

#include "CMessageBox.h"
#include "CMessageBoxController.h"

#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

// Payloads sent by a window, as "GROUP target hex[ needlogin]".
QStringList Sent(const QSignalSpy& spy)
{
    // The signal's second argument (index 1) is left out of the text, so no check built on Sent()
    // depends on it. The last part carries its own leading blank and is empty when the flag is
    // false, so an ordinary packet ends with its hex digits and an equal comparison also proves
    // that no login was asked for.
    QStringList out;
    for (const QList<QVariant>& a : spy)
        out << QStringLiteral("%1 %2 %3%4")
                   .arg(QString::fromLatin1(a.at(0).toByteArray()))
                   .arg(a.at(2).toUInt())
                   .arg(QString::fromLatin1(a.at(3).toByteArray().toHex()))
                   .arg(a.at(4).toBool() ? QStringLiteral(" needlogin") : QString());
    return out;
}

QString Hex(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex());
}

// The table id goes into the packet's header and the body is the same for every id, so tests that
// call this with different ids vary nothing but the addressee.
QByteArray ButtonMove(quint32 tableId)
{
    return CTableFixture::TablePacket(tableId, "BTMV").U32(100).U8(2);
}

} // namespace

// Windows, chats, histories and hand-history windows are reached through static calls by table id
// and can outlive the test function that made them. A new test should therefore destroy what it
// creates, or take an id that no other test uses, as 3001, 3101 or 3301 here; the fixture's
// windows use 1001 unless another id is given.
class TestTableWindows : public QObject
{
    Q_OBJECT

private slots:
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs on an
    // environment that did not come up.
    void initTestCase() { QVERIFY(m_Env.IsValid()); }

    void registryDefersDeletion();
    void connectionQualityFromRoundTrips();
    void chainTakesNothingBeforeTableInformation();
    void closing_data();
    void closing();
    void leaveQuestionNamesItsTableOverItsWindow();
    void takeSeatNeedsLogin();
    void statisticsMoveDeletesTheReplacedModel();
    void closedTableReleasesItsChat();
    void shutdownReleasesEveryChat();
    void shutdownAfterTheCoreReleasedItsServices_data();
    void shutdownAfterTheCoreReleasedItsServices();
    void unreadableTableInformationIsAskedForOnceThenGivenUp();
    void playerRecordsPastTheSeatCountAreDropped();
    void openedTableBringsBackItsRecentHands_data();
    void openedTableBringsBackItsRecentHands();

private:
    // Built with the test object, before initTestCase, and destroyed after the last test function,
    // so one environment spans the whole run.
    CTableTestEnvironment m_Env;
};

void TestTableWindows::registryDefersDeletion()
{
    // The QPointer turns null when the window is deleted, which is how the test tells "out of the
    // registry" from "destroyed".
    QPointer<CTableMainWindowController> pWindow = CTableMainWindowController::GetInstance(3001);
    QCOMPARE(CTableMainWindowController::GetInstance(3001), pWindow.data());
    QVERIFY(CTableMainWindowController::IsExisting(3001));
    CTableMainWindowController::DestroyInstance(4004); // unknown: nothing
    CTableMainWindowController::DestroyInstance(3001);
    // The id is free as soon as DestroyInstance returns, while the object lives on until the event
    // loop deletes it. Code holding a pointer may finish its call, but GetInstance for the same id
    // would by then make a second window.
    QVERIFY(!CTableMainWindowController::IsExisting(3001));
    QVERIFY(pWindow); // still alive inside this call
    // The waiting macro runs the event loop, without which the deferred deletion would not happen.
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, 10000);
}

void TestTableWindows::connectionQualityFromRoundTrips()
{
    CTableFixture table;
    CTableMainWindowController* pWindow = table.Window();
    QSignalSpy sent(pWindow, &CTableMainWindowController::signal_SendToServer);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("DISCONNECTED"));
    pWindow->Connected();
    QVERIFY(pWindow->IsConnected());
    // The expected bytes are the tag, the table id as four little-endian bytes (0x03E9 is 1001)
    // and the request, 4 + 4 + 4 = 12. The length has to be given, because QByteArray would
    // otherwise end the text at the first zero byte of the id.
    QCOMPARE(Sent(sent), QStringList{QStringLiteral("PKRT 1001 ") + Hex(QByteArray("TMSG\xe9\x03\0\0RQTI", 12))});
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONG")); // 5000
    pWindow->AddRoundTripTime(100);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONG")); // 4100
    // The same 100 is given twice and the key changes only the second time, so the quality depends
    // on earlier times as well as on the latest one.
    pWindow->AddRoundTripTime(100);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONVG")); // 500
    pWindow->AddRoundTripTime(5000);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONP")); // 5400
    pWindow->Disconnected();
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("DISCONNECTED"));
    QVERIFY(!pWindow->HasTableInformation());
}

void TestTableWindows::chainTakesNothingBeforeTableInformation()
{
    CTableFixture table;
    table.Model()->SetGameType(GlobalDefines::GT_HOLDEM);
    CTableMainWindowController* pWindow = table.Window();
    // A false result means the window did not take the packet. The very same packet is taken once
    // InstallGame has run, so the difference comes from the table information and not from the
    // packet.
    QVERIFY(!pWindow->ProcessPacket(ButtonMove(1001)));
    QVERIFY(pWindow->InstallGame(table.Model()));
    QVERIFY(pWindow->HasTableInformation());
    QVERIFY(pWindow->ProcessPacket(ButtonMove(1001)));
    // Table id 0 is accepted like the window's own id, while another table's id, 1002, is refused.
    QVERIFY(pWindow->ProcessPacket(ButtonMove(0)));
    QVERIFY(!pWindow->ProcessPacket(ButtonMove(1002)));
    // Six bytes hold the tag and only half of the four-byte table id, so the header is incomplete
    // and the packet must be refused.
    QVERIFY(!pWindow->ProcessPacket(QByteArray("TMSG\xe9\x03", 6)));
    // Asking for the table information again closes the gate.
    pWindow->RequestTableInformation();
    QVERIFY(!pWindow->ProcessPacket(ButtonMove(1001)));
}

void TestTableWindows::closing_data()
{
    // Each row is one state of the window at the moment of closing. "destroyed" means gone from
    // the registry as soon as the close event returns, "asked" is the number of message boxes open
    // then, and "packets" is what was sent. Seat 255 stands for a player without a seat.
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("information");
    QTest::addColumn<quint8>("mySeat");
    QTest::addColumn<bool>("destroyed");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("packets");
    const QString leave = QStringLiteral("PKRT 1001 ") + Hex(QByteArray("RQTD\xe9\x03\0\0PCTB", 12));
    QTest::newRow("unconnected closes at once") << false << true << quint8(255) << true << 0 << QStringList{};
    QTest::newRow("unconfirmed without table information closes at once")
        << false << false << quint8(255) << true << 0 << QStringList{};
    // The room keeps a confirmed client at the table until asked to let go.
    QTest::newRow("confirmed without table information lets go and closes")
        << true << false << quint8(2) << true << 0 << QStringList{leave};
    // Here the leave request goes out but the window stays registered, unlike the row before it,
    // which sends the same bytes and closes without waiting. The only other difference that
    // matters is the table information, as neither row opens a question.
    QTest::newRow("watching asks the server") << true << true << quint8(255) << false << 0 << QStringList{leave};
    QTest::newRow("seated asks the player first") << true << true << quint8(2) << false << 1 << QStringList{};
}

void TestTableWindows::closing()
{
    QFETCH(bool, connected);
    QFETCH(bool, information);
    QFETCH(quint8, mySeat);
    QFETCH(bool, destroyed);
    QFETCH(int, asked);
    QFETCH(QStringList, packets);
    CTableFixture table;
    table.Model()->SetMyPlayer(mySeat);
    CTableMainWindowController* pWindow = table.Window();
    if (connected)
        pWindow->Connected();
    pWindow->SetTableInformationReceived(information);
    // The spy starts after Connected(), which sends a request for the table information of its
    // own; started earlier, it would put that packet at the head of the list in the connected
    // rows.
    QSignalSpy sent(pWindow, &CTableMainWindowController::signal_SendToServer);
    pWindow->WindowCloseEvent();
    // Checked before any event runs, so this is about the registry entry and not about the object,
    // which is deleted later.
    QCOMPARE(CTableMainWindowController::IsExisting(1001), !destroyed);
    const QList<CMessageBox*> questions = pWindow->findChildren<CMessageBox*>();
    QCOMPARE(questions.size(), asked);
    QCOMPARE(Sent(sent), packets);
    if (destroyed) {
        // The window closed itself: the fixture is left without one.
        SpinEventLoop();
        // Once the events have run, the fixture's pointer to its window is null, so nothing below
        // may use pWindow; hence the return.
        QVERIFY(!table.Window());
        return;
    }
    if (!asked)
        return;
    // Closing again, or the scene's leave button, while the question is
    // open asks nothing more.
    pWindow->WindowCloseEvent();
    pWindow->slot_LeaveTable();
    // One box after two more attempts: an open question is reused, whichever way the player tries
    // to leave.
    QCOMPARE(pWindow->findChildren<CMessageBox*>().size(), 1);
    QPointer<CMessageBox> question = questions.first();
    QVERIFY(question->GetController());
    // The button is named to the controller's slot directly, so the test needs neither a visible
    // box nor a mouse.
    question->GetController()->slot_PushButtonClicked(QStringLiteral("PB_MBNo"));
    SpinEventLoop();
    QVERIFY(!question);
    // The spy has been counting since before the first close, so this covers the three attempts
    // and the answer No together.
    QCOMPARE(sent.count(), 0);
    QVERIFY(CTableMainWindowController::IsExisting(1001));
    // Asked again, Yes sends the leave request; the room's "TDOK" closes.
    pWindow->slot_LeaveTable();
    // findChild can only find the new question here, because the first one was shown to be deleted
    // after the answer No.
    question = pWindow->findChild<CMessageBox*>();
    QVERIFY(question && question->GetController());
    question->GetController()->slot_PushButtonClicked(QStringLiteral("PB_MBYes"));
    // Exactly one packet in the whole exchange, and the same bytes as a watching player's close
    // sends: the question only delays the request, it does not change it.
    QCOMPARE(Sent(sent), QStringList{QStringLiteral("PKRT 1001 ") + Hex(QByteArray("RQTD\xe9\x03\0\0PCTB", 12))});
}

// With two tables open, the question of one stands over its own window and
// says which table it is about; its title is a question, not "Quit".
void TestTableWindows::leaveQuestionNamesItsTableOverItsWindow()
{
    CTableFixture table;
    CTableFixture other(1002);
    table.Model()->SetTableName(QStringLiteral("Antares"));
    // Own seat, connection and table information together are the state in which closing asks the
    // player first; with one of them changed there would be no question to look at.
    table.Model()->SetMyPlayer(2);
    CTableMainWindowController* pWindow = table.Window();
    pWindow->Connected();
    pWindow->SetTableInformationReceived(true);
    pWindow->ShowWindow(true);
    other.Window()->ShowWindow(true); // the other table shown last, on top
    pWindow->WindowCloseEvent();
    CMessageBox* pQuestion = pWindow->findChild<CMessageBox*>();
    QVERIFY(pQuestion && pQuestion->GetController() && pQuestion->GetController()->GetView());
    QWidget* pBox = pQuestion->GetController()->GetView()->GetDynamicWidget()->window();
    QVERIFY(pBox->isVisible());
    // The parent decides which window the box stays above. Comparing it with the closing table's
    // top-level window, and then against the other table's, catches a box attached to whichever
    // table was shown last.
    QCOMPARE(pBox->parentWidget(), pWindow->GetTopLevelWindow());
    QVERIFY(pBox->parentWidget() != other.Window()->GetTopLevelWindow());
    // Window modality leaves the other table usable while the question is open; an
    // application-modal box would block it too.
    QCOMPARE(pBox->windowModality(), Qt::WindowModal);
    QCOMPARE(pBox->windowTitle(), QStringLiteral("Are you sure?"));
    QLabel* pText = pBox->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    QVERIFY(pText);
    QCOMPARE(pText->text(), QStringLiteral("Do you really want to leave the table Antares (1001)?"));
    // The question is answered and the event loop run, so that the box is gone before the two
    // fixtures are destroyed at the end of the function.
    pQuestion->GetController()->slot_PushButtonClicked(QStringLiteral("PB_MBNo"));
    SpinEventLoop();
}

void TestTableWindows::takeSeatNeedsLogin()
{
    CTableFixture table;
    QSignalSpy sent(table.Window(), &CTableMainWindowController::signal_SendToServer);
    table.Window()->RequestTakeSeat(4);
    table.Window()->RequestChangeAutoTopUp(7, 9);
    // The seat travels as a single byte, 12 + 1 = 13, and the top-up's two values as four
    // little-endian bytes each, 12 + 8 = 20. Only the seat request carries the login flag; the
    // top-up text ends with its hex digits.
    QCOMPARE(Sent(sent), (QStringList{QStringLiteral("PKRT 1001 ") + Hex(QByteArray("TMSG\xe9\x03\0\0RQTS\x04", 13))
                                          + QStringLiteral(" needlogin"),
                                      QStringLiteral("PKRT 1001 ")
                                          + Hex(QByteArray("TMSG\xe9\x03\0\0ATOP\x07\0\0\0\x09\0\0\0", 20))}));
}

void TestTableWindows::statisticsMoveDeletesTheReplacedModel()
{
    CStatisticsManager* pManager = CStatisticsManager::GetInstance();
    // Asking for a model creates it, so both ids hold one before the move.
    QPointer<CStatisticsModel> pOld = pManager->GetStatisticsModel(5);
    QPointer<CStatisticsModel> pReplaced = pManager->GetStatisticsModel(6);
    // The first argument is the new id and the second the old one: the model known as 5 is
    // afterwards found under 6, and the one that was under 6 is deleted.
    pManager->MoveStatisticsModel(6, 5);
    // No event loop runs between the move and this check, so the replaced model must be deleted
    // inside the call. The same holds for DeleteStatisticsModel below.
    QVERIFY(!pReplaced);
    QCOMPARE(pManager->GetStatisticsModel(6), pOld.data());
    QVERIFY(!pManager->HasStatisticsModel(5));
    pManager->DeleteStatisticsModel(6);
    QVERIFY(!pOld);
    // The manager is a singleton; destroying it keeps this test's models out of the tests that
    // follow.
    CStatisticsManager::DestroyInstance();
}

namespace {
// Makes an item from finished text, with no translation key set.
CTranslationItem Line(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}
} // namespace

// A closed table's chat and hand-history window go with its window, unless a
// window of the same table, opened before the old one's deferred deletion,
// still uses them.
void TestTableWindows::closedTableReleasesItsChat()
{
    QPointer<CTableMainWindowController> pFirst = CTableMainWindowController::GetInstance(3101);
    CChatDataModel* pChat = CChatDataModel::GetInstance(3101);
    // The line makes the chat recognisably used; without it, the empty history at the end would
    // prove nothing about a new chat.
    pChat->NewChatMessage(GameDefines::CT_ADMIN_NORMAL, QStringLiteral("op"), Line(QStringLiteral("old line")));
    CHandHistoryWindowController::GetInstance(3101);
    CTableMainWindowController::DestroyInstance(3101);
    // No event has run since DestroyInstance, so the first window still exists while this second
    // one takes over the id. That overlap is the case under test: the first window's deletion must
    // not take the chat from the second.
    QPointer<CTableMainWindowController> pSecond = CTableMainWindowController::GetInstance(3101);
    QVERIFY(pSecond != pFirst);
    QTRY_VERIFY_WITH_TIMEOUT(!pFirst, 10000);
    QVERIFY(CChatDataModel::IsExisting(3101u));
    // The same address, not merely some chat for the id: the second window goes on with the first
    // one's lines.
    QCOMPARE(CChatDataModel::GetInstance(3101), pChat);
    QVERIFY(CHandHistoryWindowController::IsExisting(3101));

    CTableMainWindowController::DestroyInstance(3101);
    QTRY_VERIFY_WITH_TIMEOUT(!pSecond, 10000);
    QVERIFY(!CChatDataModel::IsExisting(3101u));
    QVERIFY(!CHandHistoryWindowController::IsExisting(3101));
    // Opened again, the table starts an empty chat.
    QVERIFY(CChatDataModel::GetInstance(3101)->GetGameHistory().isEmpty());
    // The check above created a chat again, and no window exists that would release it when
    // closing, so it is destroyed by hand.
    CChatDataModel::DestroyInstance(3101u);
}

void TestTableWindows::shutdownReleasesEveryChat()
{
    CPokerTableInterface plugin;
    // Chat 3201 has no window, so closing windows cannot release it; chat 3202 belongs to the
    // window made below. Shutdown has to cover both cases.
    CChatDataModel::GetInstance(3201);
    CChatDataModel::GetInstance(3202);
    CHandHistoryWindowController::GetInstance(3202);
    QPointer<CTableMainWindowController> pWindow = CTableMainWindowController::GetInstance(3202);
    plugin.Shutdown();
    // Checked without running the event loop: when Shutdown returns, the window is deleted and not
    // just scheduled for it.
    QVERIFY(!pWindow);
    QVERIFY(!CChatDataModel::IsExisting(3201u) && !CChatDataModel::IsExisting(3202u));
    QVERIFY(!CHandHistoryWindowController::IsExisting(3202));
}

void TestTableWindows::shutdownAfterTheCoreReleasedItsServices_data()
{
    QTest::addColumn<QStringList>("released");
    // The first row releases the user alone and the second the core's full list, so a failure in
    // the second only points at one of the other services.
    QTest::newRow("the user") << QStringList{QStringLiteral("CUserInfo")};
    QTest::newRow("all the core releases before the plug-ins") << CoreShutdown::ReleasedBeforeThePlugins();
}

// Log out or quit at a table with players and its hand-history window open:
// the plug-in's shutdown takes both down after the core released the user and
// its other services, and neither falls over them nor asks for them again.
void TestTableWindows::shutdownAfterTheCoreReleasedItsServices()
{
    QFETCH(QStringList, released);
    CPokerTableInterface plugin;
    CTableFixture table;
    QPointer<CTableMainWindowController> pWindow = table.Window();
    pWindow->ShowWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(pWindow->GetWindowView()->GetDynamicWidget()->window()));
    // The table as the room sends it: its engine, scene and seated players.
    STableInformationSpec spec;
    spec.tableId = table.TableID();
    // The packet builds the engine and the player boxes, and the two checks after it make sure
    // that they exist. Without them the shutdown would have little to take down and the test could
    // pass for nothing.
    QVERIFY(pWindow->ProcessPacket(BuildTableInformation(spec)));
    QVERIFY(pWindow->GetGameEngine());
    QVERIFY(pWindow->GetTableDialogController()->GetViewController()->GetPlayerBox(0));
    CHandHistoryModel::GetInstance(table.TableID())
        ->AppendHistory(HandHistoryRecords::MakeRecord(20, table.TableID()), QStringLiteral("Hand 20\n"), 0, false);
    QPointer<CHandHistoryWindowController> pHistory = CHandHistoryWindowController::GetInstance(table.TableID());
    // The model holds one hand, so showing it puts game 20 on display and the window has a
    // selected hand when the shutdown comes.
    pHistory->ShowGameID(0);
    QCOMPARE(pHistory->GetSelectedGameID(), 20u);

    CoreShutdown::Begin(released);
    // A failing check returns from the function at once, so the end of the shutdown is tied to the
    // scope. Declared after the fixture and the plug-in, the guard also runs before either of them
    // is destroyed.
    const auto endShutdown = qScopeGuard([] { CoreShutdown::End(); });
    QVERIFY(!CUserInfo::IsExisting());
    // Created between the release and the plug-in's shutdown, so the lines it collects belong to
    // the shutdown; an empty list means that no released service was asked for again.
    CoreShutdown::CReaskedWarnings warnings;
    plugin.Shutdown();
    QVERIFY(!pWindow);
    QVERIFY(!pHistory);
    QCOMPARE(warnings.Lines(), QStringList());
}

// A table information that cannot be read is asked for once more; a second
// one ends the wait with a message and the offer to close.
void TestTableWindows::unreadableTableInformationIsAskedForOnceThenGivenUp()
{
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(3301);
    // pWindow stays a plain pointer and must not be used once the window is deleted; this guard is
    // what shows the deletion at the end.
    QPointer<CTableMainWindowController> pGuard = pWindow;
    pWindow->SetConnectRequested(true);
    pWindow->Connected();
    // Connecting has already asked for the table information once. The spy begins after that, so
    // the one request it sees below is the repeat.
    QSignalSpy sent(pWindow, &CTableMainWindowController::signal_SendToServer);
    QSignalSpy boxes(pWindow, &CTableMainWindowController::signal_ShowMessageBox);
    STableInformationSpec spec;
    spec.tableId = 3301;
    QByteArray bad = BuildTableInformation(spec);
    // One byte short, the packet is valid up to its last field, which is the hardest cut to
    // notice.
    bad.chop(1);
    const QString rqti = QStringLiteral("PKRT 3301 ") + Hex(QByteArray("TMSG\xe5\x0c\0\0RQTI", 12));
    QVERIFY(!pWindow->ProcessPacket(bad));
    QCOMPARE(Sent(sent), QStringList{rqti});
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!pWindow->ProcessPacket(bad));
    // The second failure sends nothing more, so a room that keeps sending unreadable information
    // cannot start an endless exchange; a message box takes the place of the request.
    QCOMPARE(sent.count(), 1);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.at(0).at(1).value<CTranslationItem>().GetTranslatedText(),
             QStringLiteral("The table cannot be shown: its information could not be read. Close the window?"));
    QCOMPARE(pWindow->GetWindowView()->GetDynamicWidget()->windowTitle(), QStringLiteral("The table cannot be shown."));
    // Closing from the box lets the room go.
    pWindow->slot_UnreadableTableAnswered(CMessageBox::BUTTON_YES);
    QCOMPARE(Sent(sent).last(), QStringLiteral("PKRT 3301 ") + Hex(QByteArray("RQTD\xe5\x0c\0\0PCTB", 12)));
    // After the answer Yes the window leaves the registry at once, without waiting for a reply
    // from the room.
    QVERIFY(!CTableMainWindowController::IsExisting(3301));
    QTRY_VERIFY_WITH_TIMEOUT(!pGuard, 10000);
}

// Records past the table's seats name seats it lacks: none becomes a player.
void TestTableWindows::playerRecordsPastTheSeatCountAreDropped()
{
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(3401);
    STableInformationSpec spec;
    spec.tableId = 3401;
    spec.seatCount = 3;
    // The position in the list is the seat, and an empty name is an empty seat. With three seats,
    // "a0" and "a1" sit, seat 2 is free, and the seven "x" names lie past the end.
    spec.nicknames = QStringList{"a0", "a1", "", "x3", "x4", "x5", "x6", "x7", "x8", "x9"};
    QVERIFY(pWindow->ProcessPacket(BuildTableInformation(spec)));
    CGameModel* pModel = pWindow->GetGameModel();
    QVERIFY(pModel);
    // The two real players show that the packet was read and not refused as a whole, which would
    // also leave the later seats empty.
    QVERIFY(pModel->IsPlayerSitting(0) && pModel->IsPlayerSitting(1) && !pModel->IsPlayerSitting(2));
    for (quint8 seat = 3; seat < CGameModel::MaxSeats; ++seat)
        QVERIFY2(!pModel->IsPlayerSitting(seat), qPrintable(QString::number(seat)));
    CTableMainWindowController::DestroyInstance(3401);
    SpinEventLoop();
}

void TestTableWindows::openedTableBringsBackItsRecentHands_data()
{
    // "hands" has three kinds of value: above zero, a history with that many hands; 0, a history
    // without hands; -1, no history at all.
    QTest::addColumn<QString>("nick");
    QTest::addColumn<int>("hands");
    QTest::newRow("the player who played them") << QStringLiteral("alice") << 2;
    QTest::newRow("another player") << QStringLiteral("bob") << 0;
    QTest::newRow("nobody logged in") << QString() << -1;
}

// A restarted client: the hands of the last ten minutes at this table are
// there as soon as the table's information is, before another hand ends.
void TestTableWindows::openedTableBringsBackItsRecentHands()
{
    QFETCH(QString, nick);
    QFETCH(int, hands);
    constexpr quint32 Now = 1800000000;
    CCasinoTime* clock = CCasinoTime::GetInstance();
    // The clock is stopped before it is set, so "now" stays put and the stored hands are 120
    // seconds old, well inside the ten minutes, however long the test takes.
    clock->SetTicking(false);
    clock->SetTimeUTCServer(Now);
    CHandHistoryDB* store = CHandHistoryDB::GetInstance();
    // The guard also runs when a check fails and returns early, so the stored rows, the logged-in
    // name and the histories do not reach the next row of data.
    const auto restore = qScopeGuard([store] {
        CHandHistoryModel::DestroyInstances();
        CUserInfo::GetInstance()->SetLoggedIn(QString());
        store->Exec(QStringLiteral("DELETE FROM ") + CHandHistoryDB::strTableName);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // Both hands are stored under alice in every row; only the name that logs in changes, so the
    // counts show that hands are picked by player.
    for (quint32 game : {71u, 72u}) {
        const QString data = QString::fromLatin1(
            CHandHistoryReader::ToBytes(HandHistoryRecords::MakeRecord(game, CTableFixture::DefaultTableID)).toBase64());
        QVERIFY(store->Insert(CHandHistoryDB::strTableName,
                              {{QStringLiteral("PHH_cUser"), QStringLiteral("alice")},
                               {QStringLiteral("PHH_iGameID"), game},
                               {QStringLiteral("PHH_iTableID"), CTableFixture::DefaultTableID},
                               {QStringLiteral("PHH_iTimestamp"), Now - 120},
                               {QStringLiteral("PHH_iHistoryVersion"), QStringLiteral("1")},
                               {QStringLiteral("PHH_cHistoryText"), QStringLiteral("hand\n")},
                               {QStringLiteral("PHH_cHistoryData"), data}}));
    }
    CUserInfo::GetInstance()->SetLoggedIn(nick);
    // The window alone: the fixture's recorder would make the history first.
    const quint32 tableId = CTableFixture::DefaultTableID;
    // The window only borrows this model, which lives on the stack of this function.
    CGameModel model(tableId);
    model.SetSeatCount(6);
    model.SetGameType(GlobalDefines::GT_HOLDEM);
    QPointer<CTableMainWindowController> window = CTableMainWindowController::GetInstance(tableId);
    window->SetGameModel(&model);
    // Neither the window nor its model makes a history; InstallGame does. This check keeps the
    // ones after it from passing on a history that was there already.
    QVERIFY(!CHandHistoryModel::IsExisting(tableId));
    QVERIFY(window->InstallGame(&model));
    QCOMPARE(CHandHistoryModel::IsExisting(tableId), hands >= 0);
    QCOMPARE(CHandHistoryModel::HasGames(tableId), hands > 0);
    if (hands >= 0)
        QCOMPARE(CHandHistoryModel::GetInstance(tableId)->GetCount(), hands);
    // The borrowed model is taken back, and the window deleted by the two calls that follow, while
    // the model still exists.
    window->SetGameModel(nullptr);
    CTableMainWindowController::DestroyInstance(tableId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTableWindows)
#include "tst_tablewindows.moc"
