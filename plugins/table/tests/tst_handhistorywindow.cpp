/*
 * Drives the hand-history window of one table through QtTest and checks what a player would see in
 * it. A test puts made-up hand records into the table's history model, gets the window for the
 * same table id, calls ShowGameID, and then reads back captions, buttons, hand text and the
 * replay's game model. The model and the window are per-table instances shared through that id, so
 * cleanup destroys them after each test function and data row, and the next one starts without
 * hands. Settings are not reset there: a test that changes the replay link or the table theme has
 * to set or restore it itself.
 */
#include "CChatDataModel.h"
#include "CDynamicWidget.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CIcons.h"
#include "CMessageBox.h"
#include "CHandHistoryWindowController.h"
#include "CHandHistoryWindowViewController.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CPokerTableInterface.h"
#include "CStatisticsManager.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "CoreShutdown.h"
#include "HandHistoryRecords.h"
#include "SignalHelpers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace HandHistoryRecords;
using Model = CHandHistoryModel;
using Window = CHandHistoryWindowController;

namespace {
// The key shared by the history model, the window and the live table fixture. It also shows up in
// the expected titles as "(4711)", so changing it means changing those texts.
constexpr quint32 TableID = 4711;

// Fetches the instance anew on each call instead of caching it, because cleanup destroys the
// models between tests and a kept pointer would dangle.
Model* Hands()
{
    return Model::GetInstance(TableID);
}

// Appends one hand to the model. The default seats give one winner and one seat that won nothing,
// and an empty text is replaced by a line naming the hand, so Keep(10) stores "Hand 10" and a line
// break. Hands count as older or newer by the order of these calls.
void Keep(quint32 gameId, const QList<SSeat>& seats = {{"alice", 300}, {"bob", 0}}, const QString& text = QString())
{
    Hands()->AppendHistory(MakeRecord(gameId, TableID, "Twenty Chars Table 1", seats),
                           text.isEmpty() ? QStringLiteral("Hand %1\n").arg(gameId) : text, 0, false);
}

// Looks a widget up by object name below the window's form. The result is null when there is no
// such child, and the form itself is not found this way because findChild searches descendants.
QWidget* Held(Window* window, const char* name)
{
    return window->GetWindowView()->GetDynamicWidget()->findChild<QWidget*>(QLatin1String(name));
}

QString Text(Window* window, const char* name)
{
    auto* label = qobject_cast<QLabel*>(Held(window, name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Packs the paging buttons into four digits in the order first, previous, next, last. With the
// newest of several hands shown the result is "1100": older hands can be reached, newer ones
// cannot. A missing button counts as 0, so "0000" alone does not prove that the buttons exist.
QString Enabled(Window* window)
{
    QString states;
    for (const char* name : {"PB_First", "PB_Prev", "PB_Next", "PB_Last"})
        states += Held(window, name) && Held(window, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}
} // namespace

// The window of a table's held hands: which hand it shows, its paging
// buttons, captions and title, the replay built from the record, the web
// replay link, and a replay that leaves the live table alone.
class TestHandHistoryWindow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls the private slots by name: initTestCase and cleanupTestCase once around the
    // whole run, cleanup after each test function and each data row. A slot ending in _data fills
    // the table for the test of the same name, so the two have to be renamed together.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void showsTheNewest();
    void buttons_data();
    void buttons();
    void newHandWhileTheNewestIsShown();
    void droppedHandShowsTheNewest();
    void replayLink_data();
    void replayLink();
    void winners();
    void title_data();
    void title();
    void replayOfTheRecord();
    void gameWithoutEngine_data();
    void gameWithoutEngine();
    void emptyModel();
    void replayLeavesTheLiveTableAlone();
    void handTextIsPlainText();
    void handTextOpensAtItsTop();
    void recordValuesWhereTheyMean_data();
    void recordValuesWhereTheyMean();
    void styledByTheTheme_data();
    void styledByTheTheme();
    void pagingButtonsShowPictures_data();
    void pagingButtonsShowPictures();
    void defaultSizeIconSizesTheWindow();
    void goesAfterTheCoreReleasedItsServices_data();
    void goesAfterTheCoreReleasedItsServices();

private:
    // Created in initTestCase and released last in cleanupTestCase, after the windows and models
    // that were built while it existed.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestHandHistoryWindow::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // The placeholder stands in the link twice, so that a replacement stopping at the first
    // occurrence would show in the replayLink test.
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_gamehistory"),
                                  QStringLiteral("http://127.0.0.1/hand?id=%GAMEID%&again=%GAMEID%")));
}

void TestHandHistoryWindow::cleanupTestCase()
{
    Window::DestroyInstances();
    Model::DestroyInstances();
    // Objects given to deleteLater are destroyed here by hand, since the event loop that would do
    // it is not running at this point. They have to be gone before the environment is released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pEnv.reset();
}

void TestHandHistoryWindow::cleanup()
{
    // Windows go before the models whose hands they show. The deferred deletions are then flushed
    // so that nothing from this test is still alive when the next one asks for the same table id.
    Window::DestroyInstances();
    Model::DestroyInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHandHistoryWindow::showsTheNewest()
{
    for (quint32 id : {10u, 20u, 30u})
        Keep(id);
    Window* window = Window::GetInstance(TableID);
    // Getting the instance builds the window but does not show it; that is left to ShowGameID.
    QVERIFY(!window->GetWindowView()->GetDynamicWidget()->isVisible());
    // Game id 0 asks for the newest held hand, here 30. Positions count from 1 at the oldest,
    // hence "3 / 3".
    window->ShowGameID(0);
    QCOMPARE(window->GetSelectedGameID(), 30u);
    QCOMPARE(window->GetReplayModel()->GetGameID(), 30u);
    QCOMPARE(Text(window, "LB_HHHand"), QStringLiteral("3 / 3"));
    QCOMPARE(Text(window, "LB_HHGameID"), QStringLiteral("Hand # 30"));
    QCOMPARE(Enabled(window), QStringLiteral("1100"));
}

// Each row gives the number of held hands, the buttons to click in order, and the position and
// button states expected afterwards. The rows that page past an end click a button that is already
// disabled, so the position must stay where it was.
void TestHandHistoryWindow::buttons_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("one hand") << 1 << "" << "1 / 1" << "0000";
    QTest::newRow("oldest") << 3 << "PB_First" << "1 / 3" << "0011";
    QTest::newRow("older") << 3 << "PB_Prev" << "2 / 3" << "1111";
    QTest::newRow("older twice") << 3 << "PB_Prev PB_Prev" << "1 / 3" << "0011";
    QTest::newRow("older past the oldest") << 3 << "PB_Prev PB_Prev PB_Prev" << "1 / 3" << "0011";
    QTest::newRow("oldest, newer") << 3 << "PB_First PB_Next" << "2 / 3" << "1111";
    QTest::newRow("newer past the newest") << 3 << "PB_Next" << "3 / 3" << "1100";
    QTest::newRow("oldest, newest") << 3 << "PB_First PB_Last" << "3 / 3" << "1100";
}

void TestHandHistoryWindow::buttons()
{
    QFETCH(int, held);
    QFETCH(QString, clicks);
    QFETCH(QString, hand);
    QFETCH(QString, enabled);
    // Ids are ten times the position, so the expected game id can be worked out from the caption
    // at the end of the test.
    for (int i = 1; i <= held; ++i)
        Keep(quint32(i * 10));
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    // An empty click list yields no names because empty parts are skipped, so the "one hand" row
    // checks the window just as it opened.
    for (const QString& name : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto* button = qobject_cast<QPushButton*>(Held(window, name.toLatin1().constData()));
        QVERIFY(button);
        // Through the button, as the player clicks it; a disabled one does nothing.
        button->click();
    }
    QCOMPARE(Text(window, "LB_HHHand"), hand);
    QCOMPARE(Enabled(window), enabled);
    // Takes the position out of the caption and turns it back into an id: "2 / 3" gives 2, times
    // 10 is game 20. This ties the caption to the hand that the replay really holds.
    QCOMPARE(window->GetReplayModel()->GetGameID(), quint32(hand.section(QLatin1Char(' '), 0, 0).toInt() * 10));
}

void TestHandHistoryWindow::newHandWhileTheNewestIsShown()
{
    Keep(10);
    Keep(20);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    const CGameModel* replay = window->GetReplayModel();
    QCOMPARE(Enabled(window), QStringLiteral("1100"));
    // The window is open on hand 20 while 30 arrives. The player stays on the hand being read;
    // only the caption and the buttons change, from the last of two to the second of three, which
    // makes the newer buttons usable.
    Keep(30);
    QCOMPARE(window->GetSelectedGameID(), 20u);
    QCOMPARE(window->GetReplayModel(), replay); // not rebuilt
    QCOMPARE(Text(window, "LB_HHHand"), QStringLiteral("2 / 3"));
    QCOMPARE(Enabled(window), QStringLiteral("1111"));
}

void TestHandHistoryWindow::droppedHandShowsTheNewest()
{
    // Fills the model to its limit, so that the next hand pushes out the oldest. The expected
    // captions spell the limit out as 50 and have to follow if MaxGames changes.
    for (quint32 id = 1; id <= quint32(Model::MaxGames); ++id)
        Keep(id);
    Window* window = Window::GetInstance(TableID);
    // Opens the hand that will be dropped next. Once it is gone the window cannot stay on it, so
    // it moves to the newest hand, 51, at position 50 of 50.
    window->ShowGameID(1);
    QCOMPARE(Text(window, "LB_HHHand"), QStringLiteral("1 / 50"));
    Keep(51); // drops hand 1
    QCOMPARE(window->GetSelectedGameID(), 51u);
    QCOMPARE(window->GetReplayModel()->GetGameID(), 51u);
    QCOMPARE(Text(window, "LB_HHHand"), QStringLiteral("50 / 50"));
}

void TestHandHistoryWindow::replayLink_data()
{
    // The second column holds the data of the event expected after the click. An empty value means
    // that no event may be sent and the player gets a message instead. A prefix such as "browser:"
    // or "window[replay]:" is passed on unchanged; just the placeholder is replaced by the game
    // id.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("sent");
    const QString plain = QStringLiteral("http://127.0.0.1/hand?id=%GAMEID%&again=%GAMEID%");
    QTest::newRow("web page") << plain << QByteArray("http://127.0.0.1/hand?id=77&again=77");
    QTest::newRow("browser window") << "window[replay]:https://room.test/hand/%GAMEID%"
                                    << QByteArray("window[replay]:https://room.test/hand/77");
    QTest::newRow("system browser") << "browser:http://room.test/h?g=%GAMEID%" << QByteArray("browser:http://room.test/h?g=77");
    // Links that open nothing: the window says so instead of staying silent.
    QTest::newRow("no web address") << "ftp://room.test/hand/%GAMEID%" << QByteArray();
    QTest::newRow("no host") << "http:///hand/%GAMEID%" << QByteArray();
    QTest::newRow("no address at all") << "%GAMEID%" << QByteArray();
    QTest::newRow("window without a page") << "window[replay]" << QByteArray();
}

void TestHandHistoryWindow::replayLink()
{
    QFETCH(QString, link);
    QFETCH(QByteArray, sent);
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_gamehistory"), link));
    CPokerTableInterface plugin;
    // Connected before the click, so that the event the plug-in sends for the link is recorded.
    CEventRecorder events(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    Keep(77);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    auto* replay = qobject_cast<QPushButton*>(Held(window, "PB_Replay"));
    QVERIFY(replay && replay->isEnabled());
    QCOMPARE(replay->text(), QStringLiteral("Web replay"));
    // Has to be announced before the click that triggers the warning. QtTest also fails the test
    // if the announced message does not come, so this checks the warning as well as hiding it.
    if (sent.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^web replay of game 77 not opened")));
    replay->click();
    // The message box is looked for among the window's children; that ownership is what makes it
    // go away together with the window further down.
    const QList<CMessageBox*> told = window->findChildren<CMessageBox*>();
    // The usual link is put back before the results are compared, because a failed comparison
    // returns from the function at once and would leave this row's link to the tests that follow.
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_gamehistory"),
                                  QStringLiteral("http://127.0.0.1/hand?id=%GAMEID%&again=%GAMEID%")));
    if (sent.isEmpty()) {
        QCOMPARE(events.TagList(), QStringList());
        QCOMPARE(told.size(), 1);
        // The window closes while its message is still up: both go.
        QPointer<CMessageBox> box(told.first());
        Window::DestroyInstance(TableID);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!box);
        return;
    }
    QCOMPARE(told.size(), 0);
    QCOMPARE(events.TagList(), QStringList{QStringLiteral("P2ME/WLNK")});
    QCOMPARE(events.At(0).data, sent);
}

void TestHandHistoryWindow::winners()
{
    Model::SHandHistoryGame record =
        MakeRecord(5, TableID, "T", {{"alice", 300}, {"bob", 0}, {"carol", 50}, {"dave", 20}});
    // Carol has won 50 but is marked here, and the expected list leaves her out. Money won is
    // therefore not enough for a winner's badge.
    record.seats[2].badBeated = 1;
    Hands()->AppendHistory(record, QStringLiteral("hand\n"), 0, false);
    Window* window = Window::GetInstance(TableID);
    // The scene already exists before a hand is shown. The spy has to be attached now, since the
    // actions are emitted while ShowGameID sets the hand up.
    QSignalSpy actions(window->GetWindowView()->GetTableDialog(), &CTableDialogController::signal_PlayerAction);
    window->ShowGameID(0);
    QStringList shown;
    // The signal's arguments are read as seat, action number and text. Other actions are skipped,
    // so the list holds just the badge texts with their seats, in the order they were emitted.
    for (const QList<QVariant>& action : qAsConst(actions)) {
        if (action.at(1).toInt() == 200)
            shown << QStringLiteral("%1 %2").arg(action.at(0).toInt()).arg(action.at(2).toString());
    }
    // The badge covers the name: it shows whose seat won, not just that one did.
    QCOMPARE(shown, (QStringList{"0 alice", "3 dave"}));
}

// A tournament id of 0 stands for a cash table and leaves the tournament part out of the title. A
// small blind of 0 leaves out the blinds, while 100 is written as 1, so amounts are kept in
// hundredths.
void TestHandHistoryWindow::title_data()
{
    QTest::addColumn<quint32>("tournament");
    QTest::addColumn<quint32>("smallBlind");
    QTest::addColumn<QString>("title");
    QTest::newRow("cash table") << 0u << 100u
                                << "Hand history - Hand # 9 - Twenty Chars Table 1 (4711) - NL Hold'em - Blinds 1/2";
    QTest::newRow("tournament, no small blind") << 321u << 0u
                                                << "Hand history - Hand # 9 - Tournament ID: 321 - "
                                                   "Twenty Chars Table 1 (4711) - NL Hold'em";
}

void TestHandHistoryWindow::title()
{
    QFETCH(quint32, tournament);
    QFETCH(quint32, smallBlind);
    QFETCH(QString, title);
    // The fields not set here come from MakeRecord's defaults; the expected title relies on its
    // table name, table id and game.
    Model::SHandHistoryGame record = MakeRecord(9);
    record.tournamentId = tournament;
    record.smallBlind = smallBlind;
    Hands()->AppendHistory(record, QStringLiteral("hand\n"), 0, false);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    QCOMPARE(window->GetWindowTitle().GetTranslatedText(), title);
}

void TestHandHistoryWindow::replayOfTheRecord()
{
    Model::SHandHistoryGame record = MakeRecord(12, TableID, "Twenty Chars Table 1", {{"alice", 300}, {"bob", 0}});
    // The game code is four bytes without a terminating zero, so it is copied by length. This one
    // has to lead to the seven card game type checked below.
    std::memcpy(record.gameCode, "7CNM", 4);
    // The index counts from 0, so this is the seventh card of the second seat. It is read back
    // from the replay with the same seat and index.
    record.seats[1].cards[6] = 40;
    Hands()->AppendHistory(record, QStringLiteral("stud hand\n"), 0, false);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(12);
    const CGameModel* m = window->GetReplayModel();
    QVERIFY(m->IsHandHistory());
    QVERIFY(m->GetShowOtherPlayersBigCards());
    QCOMPARE(m->GetGameType(), GlobalDefines::GT_SEVEN_CARD);
    QCOMPARE(m->GetTableName(), QStringLiteral("Twenty Chars Table 1"));
    QCOMPARE(m->GetSeatCount(), quint8(2));
    QCOMPARE(m->GetPlayer(0)->GetNickname(), QStringLiteral("alice"));
    QCOMPARE(m->GetPlayerWonMoney(0), 300u);
    QCOMPARE(m->GetPlayerCard(1, 6), quint8(40));
    // This card and the ante, bring-in and rake below are not set in this test; they are the
    // values MakeRecord fills in and have to change along with it.
    QCOMPARE(m->GetTableCard(3), quint8(39));
    QCOMPARE(m->GetAnte(), 100u);
    QCOMPARE(m->GetBringIn(), 200u);
    QCOMPARE(m->GetRake(), 15u);
    QVERIFY(window->GetReplayEngine());
    // The engine must work on the very model the window hands out, not on a second one, or the
    // checks above would say nothing about what is replayed.
    QVERIFY(window->GetReplayEngine()->GetGameModel() == m);
    auto* text = qobject_cast<QTextBrowser*>(Held(window, "TB_History"));
    QVERIFY(text);
    // The stored text ends in a line break, which must not appear as an empty last line in the
    // box.
    QCOMPARE(text->toPlainText(), QStringLiteral("stud hand"));
}

void TestHandHistoryWindow::gameWithoutEngine_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("no bad beat game") << QByteArray("HNBB");
    // The length is given because the tag contains a zero byte; without it the array would end
    // after "XY" and the copy of four bytes would read past the tag's own characters.
    QTest::newRow("unknown tag") << QByteArray("XY\0Z", 4);
}

void TestHandHistoryWindow::gameWithoutEngine()
{
    QFETCH(QByteArray, tag);
    Model::SHandHistoryGame record = MakeRecord(8);
    std::memcpy(record.gameCode, tag.constData(), 4);
    Hands()->AppendHistory(record, QStringLiteral("odd hand\n"), 0, false);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    const CGameModel* m = window->GetReplayModel();
    // A hand whose game has no engine is still held and counted: the replay keeps its id and the
    // caption says "1 / 1", but the table has no seats and carries a message instead of the game.
    QCOMPARE(m->GetTableMessage(), QStringLiteral("This hand is no longer available."));
    QCOMPARE(m->GetSeatCount(), quint8(0));
    QCOMPARE(m->GetGameID(), 8u);
    QCOMPARE(Text(window, "LB_HHHand"), QStringLiteral("1 / 1"));
}

void TestHandHistoryWindow::emptyModel()
{
    // No hand was kept, so id 0 finds nothing to resolve to. The window must still open with a
    // complete replay: a Hold'em model with an engine and a message, an empty position caption,
    // and paging and web replay disabled.
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    QCOMPARE(window->GetSelectedGameID(), 0u);
    QCOMPARE(window->GetReplayModel()->GetTableMessage(), QStringLiteral("This hand is no longer available."));
    QCOMPARE(window->GetReplayModel()->GetGameType(), GlobalDefines::GT_HOLDEM);
    QVERIFY(window->GetReplayEngine());
    QCOMPARE(Text(window, "LB_HHHand"), QString());
    QCOMPARE(Text(window, "LB_HHGameID"), QStringLiteral("Hand # 0"));
    QCOMPARE(Enabled(window), QStringLiteral("0000"));
    QVERIFY(!Held(window, "PB_Replay")->isEnabled());
}

void TestHandHistoryWindow::replayLeavesTheLiveTableAlone()
{
    // A live table with the same id as the history window, which is the case where the two could
    // get into each other's state.
    CTableFixture live(TableID, 2);
    live.SeatPlayer(0, "alice", 5000, GameDefines::PS_OCCUPIED | GameDefines::PS_IN_HAND);
    live.CreateEngine(GlobalDefines::GT_HOLDEM);
    // A text description of the live model, taken before the replay starts and compared after the
    // window is gone. The statistics flag is remembered in the same way, since showing a replay
    // must not create a statistics model for the table.
    const QString before = DescribeModel(*live.Model());
    const bool statistics = CStatisticsManager::GetInstance()->HasStatisticsModel(TableID);
    Keep(3, {{"alice", 300}, {"bob", 0}}, QStringLiteral("<a href=\"http://x\">x</a>\n"));
    QPointer<Window> window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    // Calls the slot directly. With a single hand held the button is disabled, and a click on it
    // would not get through.
    window->slot_PushButtonClicked(QStringLiteral("PB_First"));
    QCOMPARE(CStatisticsManager::GetInstance()->HasStatisticsModel(TableID), statistics);
    QPointer<QObject> replayScene = window->GetWindowView()->GetTableDialog();
    // Closed from inside its own scene's signal.
    emit window->GetWindowView()->GetTableDialog()->signal_LeaveTable();
    // The window is off the list of instances as soon as the signal returns, but the object itself
    // may still exist, because it was closed from a signal of its own scene. Its deletion is
    // therefore waited for separately.
    QVERIFY(!Window::IsExisting(TableID));
    QTRY_VERIFY_WITH_TIMEOUT(!window && !replayScene, 5000);
    QCOMPARE(DescribeModel(*live.Model()), before);
    QVERIFY(live.Window()->GetTableDialogController()->GetGameModel() == live.Model());
}

void TestHandHistoryWindow::handTextIsPlainText()
{
    // Bold and image tags must appear as typed characters. Of the two links, the web one stays a
    // link and the file one loses its target, while the caption of each remains in the text.
    Keep(4, {{"alice", 1}}, QStringLiteral("Seat 1: <b>alice</b> <img src=\"/etc/passwd\">\n"
                                           "See <a href=\"https://127.0.0.1/h\">the hand</a> and "
                                           "<a href=\"file:///etc\">that</a>\n"));
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    auto* text = qobject_cast<QTextBrowser*>(Held(window, "TB_History"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("Seat 1: <b>alice</b> <img src=\"/etc/passwd\">\nSee the hand and that"));
    // The plain text cannot show which links survived, so their targets are looked for in the
    // box's HTML.
    const QString html = text->toHtml();
    QVERIFY(html.contains(QStringLiteral("href=\"https://127.0.0.1/h\"")));
    QVERIFY(!html.contains(QStringLiteral("file:///etc")));
}

// A hand is read from its first line: the text opens at its top and stays
// there when the window is shown and resized (the box used to follow the end
// as a chat does).
void TestHandHistoryWindow::handTextOpensAtItsTop()
{
    QString text;
    // Long enough to overflow the box at each of the sizes tried below, the tallest being 800
    // pixels.
    for (int line = 1; line <= 120; ++line)
        text += QStringLiteral("Line %1 of the hand\n").arg(line);
    Keep(5, {{"alice", 1}}, text);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    QWidget* form = window->GetWindowView()->GetDynamicWidget();
    QWidget* top = form->window();
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    auto* box = qobject_cast<QTextBrowser*>(Held(window, "TB_History"));
    QVERIFY(box);
    for (const QSize& size : {QSize(780, 720), QSize(640, 520), QSize(900, 800)}) {
        top->resize(size);
        // Lets the resize and the layout requests it posts take effect, so that the scroll bar is
        // read for the new size.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        // Without something to scroll the value would be 0 anyway and the next check would prove
        // nothing.
        QVERIFY2(box->verticalScrollBar()->maximum() > 0, "the hand is longer than the box");
        QCOMPARE(box->verticalScrollBar()->value(), 0);
    }
    // A new hand shown in the open window opens at its top as well.
    Keep(6, {{"alice", 1}}, text);
    window->ShowGameID(0);
    QCoreApplication::processEvents();
    QCOMPARE(window->GetSelectedGameID(), 6u);
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    top->hide();
}

// What a seat shows below its display comes from the record only where the
// game has it: exchanged cards in the draw games, winning chances above 0
// and at most 100 per cent (the live table keeps no chance of 0 either).
void TestHandHistoryWindow::recordValuesWhereTheyMean_data()
{
    // Chances are in hundredths of a per cent: 4523 is 45.23 per cent, 10000 is the highest
    // accepted value, and 10001 is refused. The two largest raw values would be negative if read
    // as signed numbers. A refused chance is expected as -1.
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("exchanged");
    QTest::addColumn<quint32>("chance");
    QTest::addColumn<QByteArray>("shownExchanged");
    QTest::addColumn<int>("shownChance");
    // Three bytes of 0xFF, one for each draw round, meaning that no count is known. A count of 0
    // is different: in a draw game it is a real value and is shown.
    const QByteArray none("\xff\xff\xff", 3);
    QTest::newRow("hold'em, counts of 0") << QByteArray("HOLD") << QByteArray(3, '\0') << 0u << none << -1;
    QTest::newRow("hold'em, a chance") << QByteArray("HOLD") << QByteArray("\x01\x02\x00", 3) << 4523u << none
                                       << 4523;
    QTest::newRow("stud, counts of 0") << QByteArray("7CNM") << QByteArray(3, '\0') << 0xFFFFFFFFu << none << -1;
    QTest::newRow("badugi, three draws") << QByteArray("BADU") << QByteArray("\x01\x02\x00", 3) << 10000u
                                         << QByteArray("\x01\x02\x00", 3) << 10000;
    QTest::newRow("five card draw, one draw") << QByteArray("5CAR") << QByteArray("\x03\xff\xff", 3) << 1u
                                              << QByteArray("\x03\xff\xff", 3) << 1;
    // Values are judged one by one: the 9 is more than a hand of five can exchange and becomes
    // 0xFF, while the 2 beside it is kept.
    QTest::newRow("2-7, a count past the hand") << QByteArray("2TO7") << QByteArray("\x09\x02\xff", 3) << 10001u
                                                << QByteArray("\xff\x02\xff", 3) << -1;
    QTest::newRow("negative chance") << QByteArray("HOLD") << none << 0x80000000u << none << -1;
}

void TestHandHistoryWindow::recordValuesWhereTheyMean()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, exchanged);
    QFETCH(quint32, chance);
    QFETCH(QByteArray, shownExchanged);
    QFETCH(int, shownChance);
    // Seat 0 holds the values; seat 2 is open with a slot of zeros.
    Model::SHandHistoryGame record = MakeRecord(21, TableID, "Twenty Chars Table 1", {{"alice", 300}, {"bob", 0}});
    // Raises the count to include the third seat, whose slot is zeroed below. Those zeros would
    // pass for exchange counts of 0 in a draw game, so the test checks that an open seat shows
    // neither counts nor chances.
    record.seatCount = 3;
    std::memcpy(record.gameCode, tag.constData(), 4);
    std::memcpy(record.seats[0].exchangeCounts, exchanged.constData(), 3);
    // The index is the pot. The same chance goes into the first two pots to show that each is
    // checked and not just the main one.
    record.seats[0].winningChances[0] = chance;
    record.seats[0].winningChances[1] = chance;
    std::memset(&record.seats[2], 0, sizeof record.seats[2]);
    Hands()->AppendHistory(record, QStringLiteral("hand\n"), 0, false);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(21);
    const CGameModel* m = window->GetReplayModel();
    // The cast to quint8 matters where char is signed: the byte 0xFF would otherwise compare as -1
    // and not as 255. Note the argument order: seat then round for the exchange counts, but pot
    // then seat for the chances.
    for (quint8 round = 0; round < 3; ++round)
        QCOMPARE(m->GetPlayerExchangeCardCount(0, round), quint8(shownExchanged.at(round)));
    QCOMPARE(m->GetWinningChance(0, 0), shownChance);
    QCOMPARE(m->GetWinningChance(1, 0), shownChance);
    for (quint8 pot = 0; pot < CGameModel::MaxPots; ++pot)
        QCOMPARE(m->GetWinningChance(pot, 2), -1);
    for (quint8 round = 0; round < 3; ++round)
        QCOMPARE(m->GetPlayerExchangeCardCount(2, round), CGameModel::NoCard);
}

// The shipped table theme styles the whole window, the lower half with the
// hand's text and the paging as well as the replay.
void TestHandHistoryWindow::styledByTheTheme_data()
{
    // Pairs a widget's object name with the palette role in which the theme's colour has to show,
    // since backgrounds, text fields, captions and buttons each use a different role.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("window") << QStringLiteral("W_Dialog") << int(QPalette::Window);
    QTest::newRow("lower half") << QStringLiteral("F_AreaBottom") << int(QPalette::Window);
    QTest::newRow("hand's text") << QStringLiteral("TB_History") << int(QPalette::Base);
    QTest::newRow("hand's text, its ink") << QStringLiteral("TB_History") << int(QPalette::Text);
    QTest::newRow("table caption") << QStringLiteral("LB_HHTable") << int(QPalette::WindowText);
    QTest::newRow("game id") << QStringLiteral("LB_HHGameID") << int(QPalette::WindowText);
    QTest::newRow("position") << QStringLiteral("LB_HHHand") << int(QPalette::WindowText);
    QTest::newRow("web replay") << QStringLiteral("PB_Replay") << int(QPalette::Button);
    QTest::newRow("paging") << QStringLiteral("PB_Next") << int(QPalette::Button);
}

void TestHandHistoryWindow::styledByTheTheme()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    // The theme is chosen before the window is created, so the window is built with it.
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    Keep(5);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    QWidget* form = window->GetWindowView()->GetDynamicWidget();
    // One row names the form itself, which findChild would not return because it looks at children
    // only.
    QWidget* widget = form->objectName() == name ? form : form->findChild<QWidget*>(name);
    QVERIFY(widget);
    // Style sheet colours reach the palette when a widget is polished, which normally happens on
    // first show. Forcing it here makes the palette readable at once.
    widget->ensurePolished();
    const auto colour = QPalette::ColorRole(role);
    // Compares with the application's default for this kind of widget. The test asks whether the
    // theme has set a colour, not which one, so a changed shade does not break it.
    QVERIFY2(widget->palette().color(colour) != QApplication::palette(widget).color(colour),
             qPrintable(widget->palette().color(colour).name()));
}

// The four paging buttons show their pictures, bright while they can page
// and grey when they cannot; no text stands in for them.
void TestHandHistoryWindow::pagingButtonsShowPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    // The newest of two hands is shown: older pages, newer does not.
    QTest::newRow("first") << QStringLiteral("PB_First") << true;
    QTest::newRow("previous") << QStringLiteral("PB_Prev") << true;
    QTest::newRow("next") << QStringLiteral("PB_Next") << false;
    QTest::newRow("last") << QStringLiteral("PB_Last") << false;
}

void TestHandHistoryWindow::pagingButtonsShowPictures()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    Keep(5);
    Keep(6);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    auto* button = window->GetWindowView()->GetDynamicWidget()->findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->isEnabled(), enabled);
    QVERIFY(button->text().isEmpty());
    // A fixed size gives 48 by 36, or 1728, pixels at a device ratio of 1, so the minimum counts
    // below do not depend on the layout. A higher ratio only adds pixels.
    button->resize(48, 36);
    const QImage image = button->grab().toImage();
    // The symbol's ink on the button's face: light on green while enabled,
    // grey on grey when not.
    const QColor ink = enabled ? QColor(0xf4, 0xf4, 0xf4) : QColor(0x6a, 0x6a, 0x6a);
    const QColor face = enabled ? QColor(0x2f, 0x5a, 0x45) : QColor(0x2b, 0x2b, 0x2b);
    // Two colours match when each channel differs by less than 12, so a light channel of 244
    // accepts 233 to 255. Even the grey ink and the grey face are 63 apart, so a pixel cannot
    // count as both, and blended edge pixels may count as neither.
    const auto near = [](const QColor& one, const QColor& other) {
        return qAbs(one.red() - other.red()) < 12 && qAbs(one.green() - other.green()) < 12 &&
               qAbs(one.blue() - other.blue()) < 12;
    };
    int inked = 0;
    int faced = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            inked += near(pixel, ink) ? 1 : 0;
            faced += near(pixel, face) ? 1 : 0;
        }
    }
    // Enough ink shows that a picture was drawn, and enough face that the button has the colour of
    // its state. On failure the message gives both counts.
    QVERIFY2(inked >= 40 && faced >= 200, qPrintable(QStringLiteral("%1 inked, %2 face").arg(inked).arg(faced)));
}

// The replay's default-size icon gives the hand-history window the theme's
// size, and leaves the live table's window as it is.
void TestHandHistoryWindow::defaultSizeIconSizesTheWindow()
{
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    Keep(7);
    Window* window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    CDynamicWidget* widget = window->GetWindowView()->GetDynamicWidget();
    // ShowGameID has put the window on the screen; the wait lets its first layout finish before
    // sizes are compared.
    QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
    const QSize standard = widget->GetDefaultSize();
    QVERIFY(standard.isValid());
    // Halved first, and checked, so that the return to the standard size can come only from the
    // icon.
    widget->resize(standard / 2);
    QCOMPARE(widget->size(), standard / 2);
    CTableDialogController* scene = window->GetWindowView()->GetTableDialog();
    QVERIFY(scene);
    const QList<CIcons*> icons = scene->findChildren<CIcons*>();
    // Exactly one set of icons belongs to the replay's scene, so the first is the right one to
    // use. The cascade icon is hidden in a replay.
    QCOMPARE(icons.size(), 1);
    QVERIFY(icons.first()->OriginalSizeIcon().GetBaseData());
    QVERIFY(!icons.first()->CascadeIcon().isVisible());
    // Calls the click handler directly with the left button, without depending on where the icon
    // lies in the scene.
    icons.first()->slot_OriginalSizeClicked(Qt::LeftButton, QPoint(), false);
    QCOMPARE(widget->size(), standard);
    // The click must act on this window and must not bring a live table window into being for the
    // same id.
    QVERIFY(!CTableMainWindowController::IsExisting(TableID));
}

void TestHandHistoryWindow::goesAfterTheCoreReleasedItsServices_data()
{
    // Names the services taken away before the window goes. The first row isolates the user; the
    // second takes the core's own list, so a service added there is covered without a change here.
    QTest::addColumn<QStringList>("released");
    QTest::newRow("the user") << QStringList{QStringLiteral("CUserInfo")};
    QTest::newRow("all the core releases before the plug-ins") << CoreShutdown::ReleasedBeforeThePlugins();
}

// Log out or quit with a hand shown: the core has released the user and its
// other services when the plug-in's shutdown takes the window down. The
// window neither falls over them nor asks for them again.
void TestHandHistoryWindow::goesAfterTheCoreReleasedItsServices()
{
    QFETCH(QStringList, released);
    Keep(10);
    Keep(20, {{"alice", 300}, {"bob", 0}, {"carol", 120}});
    // A guarded pointer, which turns null when the window is really deleted and not merely taken
    // off the list of instances.
    QPointer<Window> window = Window::GetInstance(TableID);
    window->ShowGameID(0);
    QVERIFY(window->GetReplayModel());
    QVERIFY(QTest::qWaitForWindowExposed(window->GetWindowView()->GetDynamicWidget()->window()));

    CoreShutdown::Begin(released);
    // Ends the simulated shutdown on every way out, including the early return of a failed check;
    // otherwise the shutdown state would last into whatever runs next.
    const auto endShutdown = qScopeGuard([] { CoreShutdown::End(); });
    QVERIFY(!CUserInfo::IsExisting());
    // Set up after the services were released and before the window is destroyed, so that it
    // catches requests made during the teardown. An empty list at the end means no released
    // service was asked for again.
    CoreShutdown::CReaskedWarnings warnings;
    // As the plug-in's shutdown does it.
    Window::DestroyInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QVERIFY(!Window::IsExisting(TableID));
    QCOMPARE(warnings.Lines(), QStringList());
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included here, after the class is complete.
QTEST_MAIN(TestHandHistoryWindow)
#include "tst_handhistorywindow.moc"
