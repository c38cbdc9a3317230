// The classic lobby's player and waiting-list panel with the real plug-in
// object: the seat rows a "PWLS" gives, the counts and buttons, the table
// preview and what the player's clicks send, and "PWLS" as outside input.
#include "CEventAfterLogin.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "CPlayerModel.h"
#include "CPlayerWaitingListController.h"
#include "CPlayerWaitingListViewController.h"
#include "CPokerTablePreviewWidget.h"
#include "CTableView.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SelectedTableFixture.h"
#include "SignalHelpers.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace LobbyTestSetup;
using namespace SelectedTable;

namespace {
// Upper limit for the polled checks, and also the wait timeout given to CEventAfterLogin.
constexpr int WaitMs = 5000;

// Column `column` of every row, in order.
QStringList Column(CListModel* model, int column)
{
    QStringList cells;
    // data() is asked for its default display role, so icons in a cell do not show up here.
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->data(model->index(row, column)).toString();
    return cells;
}


QString LabelText(CPlayerWaitingListController& panel, const char* name)
{
    QLabel* pLabel = panel.GetPanelView()->GetDynamicWidget()->findChild<QLabel*>(QLatin1String(name));
    return pLabel ? pLabel->text() : QStringLiteral("<none>");
}

// isHidden() reads the button's own flag, so the answer does not depend on the form being on
// screen. A missing button counts as not shown, so a negative check alone does not prove that the
// button exists.
bool ButtonShown(CPlayerWaitingListController& panel, const char* name)
{
    QPushButton* pButton = panel.GetPanelView()->GetDynamicWidget()->findChild<QPushButton*>(QLatin1String(name));
    return pButton && !pButton->isHidden();
}
} // namespace

// Feeds packets to a panel and reads back its models, its form and the events the lobby object
// emits. Qt Test runs init() and cleanup() around every test function and every data row, so each
// gets a new panel and a new spy, while the fixture and the cached tables are set up once for the
// whole run.
class TestPlayerWaitingList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void form();
    void sixSeatTable();
    void countsAndButtons_data();
    void countsAndButtons();
    void otherTableIgnored();
    void mainInformationAfterTheList();
    void waitingListButton_data();
    void waitingListButton();
    void previewSeatSitsDown();
    void refusedJoinShowsOneBox_data();
    void refusedJoinShowsOneBox();
    void notesMarks();
    void everyPrefixChangesNothing();

private:
    // Goes straight to the panel, past the plug-in's routing, and the tests compare right after it
    // without running the event loop.
    void Feed(const QByteArray& data) { m_pPanel->ProcessEvent(Event("PWLS", data)); }
    // Looks at everything recorded since init() or the last clear() of the spy, so a test
    // interested in one click clears it first.
    QList<SSentPacket> Sent(const QByteArray& tag) { return SentPackets(Events(*m_pSent), tag); }

    // Declared first and therefore destroyed last, after the panel and the spy.
    CLobbyFixture m_Fixture;
    std::unique_ptr<CPlayerWaitingListController> m_pPanel;
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestPlayerWaitingList::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    CEventAfterLogin::SetWaitTimeout(WaitMs);
    // Main information for both tables is cached once here, and later tests rely on the seat
    // counts without caching them again. The markup in this name lets sixSeatTable() check that it
    // is shown as plain text.
    Cache(TableA, 6, QStringLiteral("Aurora <b>6</b>"));
    Cache(TableB, 12, QStringLiteral("Bell"));
}

void TestPlayerWaitingList::init()
{
    m_Fixture.Start();
    m_pPanel.reset(new CPlayerWaitingListController(nullptr));
    // Created after the panel, so nothing emitted while the panel is being constructed is
    // recorded. What a test sends by selecting a table is.
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestPlayerWaitingList::cleanup()
{
    // Takes things down in the reverse order of init(): spy and panel go before the fixture stops.
    // Open message boxes are closed too, or they would be counted by the next row of
    // refusedJoinShowsOneBox().
    m_pSent.reset();
    m_pPanel.reset();
    CloseMessageBoxes();
    m_Fixture.Stop();
}

void TestPlayerWaitingList::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestPlayerWaitingList::form()
{
    CPlayerWaitingListViewController* pView = m_pPanel->GetPanelView();
    QWidget* pForm = pView->GetDynamicWidget();
    // The theme's form: both lists in their containers, the preview tab.
    QVERIFY(pView->GetPlayerView());
    QCOMPARE(pView->GetPlayerView()->objectName(), QStringLiteral("TV_PlayerList"));
    QCOMPARE(pView->GetPlayerView()->parentWidget(), pForm->findChild<QWidget*>(QStringLiteral("W_PlayerList")));
    QVERIFY(pView->GetWaitingView());
    // The views must show the very models the panel hands out, since the other tests check those
    // models and not the views.
    QCOMPARE(pView->GetPlayerView()->model(), m_pPanel->GetPlayerModel());
    QCOMPARE(pView->GetWaitingView()->model(), m_pPanel->GetWaitingModel());
    QVERIFY(pView->GetPreview());
    QCOMPARE(pView->GetPreview()->parentWidget(), pForm->findChild<QWidget*>(QStringLiteral("F_Table")));
    auto* pTabs = pForm->findChild<QTabWidget*>(QStringLiteral("TW_ListsTab"));
    QVERIFY(pTabs);
    QCOMPARE(pTabs->tabText(2), QStringLiteral("Table"));
    // No table yet: both buttons hidden.
    QVERIFY(!ButtonShown(*m_pPanel, "PB_Open"));
    QVERIFY(!ButtonShown(*m_pPanel, "PB_WaitingList"));
    // The testers watch the models from here to the end of the function and report a broken row
    // signal or index as a test failure. They have to exist before the feeds below, which fill the
    // waiting list with two rows and empty it again.
    QAbstractItemModelTester players(m_pPanel->GetPlayerModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester waiting(m_pPanel->GetWaitingModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_pPanel->SetCurrentSelectedTable(TableA);
    Feed(Pwls(TableA, {{1, "alice", 100}}, {"w1", "w2"}));
    Feed(Pwls(TableA, {}, {}));
}

void TestPlayerWaitingList::sixSeatTable()
{
    m_pPanel->SetCurrentSelectedTable(TableA);
    // Selecting asks the selected table's model for the list.
    QCOMPARE(Sent("RPWL").size(), 1);
    // Seats count from 0 in the packet and from 1 in the first column: alice in seat 1 stands in
    // row 1, which is numbered "2". Amounts are in hundredths, so 123456 is shown as $1,234.56.
    Feed(Pwls(TableA, {{1, "alice", 123456}, {4, "<i>bob</i>", 200}}, {"carol"}));
    CListModel* pPlayers = m_pPanel->GetPlayerModel();
    QCOMPARE(pPlayers->rowCount(), 6);
    QCOMPARE(Column(pPlayers, 0), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // Free seats keep their row with an empty name, so a row index is also the seat index.
    QCOMPARE(Column(pPlayers, 1), (QStringList{"", "alice", "", "", "<i>bob</i>", ""}));
    QCOMPARE(Column(pPlayers, 3).at(1), QStringLiteral("$1,234.56"));
    QCOMPARE(Column(m_pPanel->GetWaitingModel(), 1), QStringList{"carol"});
    QCOMPARE(Column(m_pPanel->GetWaitingModel(), 0), QStringList{"1"});
    // The table name is the server's text, shown as it is.
    QCOMPARE(LabelText(*m_pPanel, "LB_Tablename"), QStringLiteral("Aurora <b>6</b>"));
    QCOMPARE(m_pPanel->GetPanelView()->GetDynamicWidget()->findChild<QLabel*>(QStringLiteral("LB_Tablename"))->textFormat(),
             Qt::PlainText);
    QVERIFY(ButtonShown(*m_pPanel, "PB_Open"));
    // The preview shows the same six seats.
    CPokerTablePreviewWidget* pPreview = m_pPanel->GetPanelView()->GetPreview();
    QCOMPARE(pPreview->SeatCount(), 6);
    // The names in the preview count from 1: PB_Seat1 is the free seat 0 and can be clicked,
    // F_Seat2 is alice's seat 1, and LB_SeatNickname5 belongs to bob in seat 4.
    QVERIFY(pPreview->findChild<QPushButton*>(QStringLiteral("PB_Seat1"))->isEnabled());
    QVERIFY(!pPreview->findChild<QWidget*>(QStringLiteral("F_Seat2"))->isHidden());
    QCOMPARE(pPreview->findChild<QLabel*>(QStringLiteral("LB_SeatNickname5"))->text(), QStringLiteral("<i>bob</i>"));
}

void TestPlayerWaitingList::countsAndButtons_data()
{
    QTest::addColumn<quint32>("table");
    QTest::addColumn<int>("players");
    QTest::addColumn<quint8>("myPos");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("button");
    QTest::addColumn<QString>("waiting");
    // "Waiting: 1" counts the single name that each row feeds; the player's own position, when
    // there is one, follows in brackets.
    QTest::newRow("empty six-seat table") << TableA << 0 << quint8(0) << true << 6 << false << false << "Waiting: 1";
    QTest::newRow("full, logged in") << TableA << 6 << quint8(0) << true << 6 << true << true << "Waiting: 1";
    // A full table is not enough for the button: the player must be logged in as well.
    QTest::newRow("full, logged out") << TableA << 6 << quint8(0) << false << 6 << true << false << "Waiting: 1";
    QTest::newRow("full, third on the list") << TableA << 6 << quint8(3) << true << 6 << true << true << "Waiting: 1 (3)";
    // Five of six seats are taken, so the button is hidden even though the player still holds
    // second place on the list.
    QTest::newRow("a seat free again, still on the list")
        << TableA << 5 << quint8(2) << true << 6 << false << false << "Waiting: 1 (2)";
    // An uncached table has no seat count: 0 of 0 is not full.
    QTest::newRow("uncached, nobody") << Uncached << 0 << quint8(0) << true << 0 << false << false << "Waiting: 1";
    // The table was cached with twelve seats, but the panel shows ten rows, so ten players already
    // fill it.
    QTest::newRow("twelve seats held at ten") << TableB << 10 << quint8(0) << true << 10 << true << true
                                              << "Waiting: 1";
}

void TestPlayerWaitingList::countsAndButtons()
{
    QFETCH(quint32, table);
    QFETCH(int, players);
    QFETCH(quint8, myPos);
    QFETCH(bool, loggedIn);
    QFETCH(int, rows);
    QFETCH(bool, full);
    QFETCH(bool, button);
    QFETCH(QString, waiting);
    // Rows without a login depend on the player being logged out when the test starts.
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_pPanel->SetCurrentSelectedTable(table);
    QList<SSeat> seated;
    // Fills the seats from 0 upwards without gaps, as p0, p1 and so on.
    for (int i = 0; i < players; ++i)
        seated << SSeat{quint8(i), QByteArray("p") + QByteArray::number(i), 5};
    // Position 0 stands for not being on the waiting list.
    Feed(Pwls(table, seated, {"w"}, myPos));
    QCOMPARE(m_pPanel->GetPlayerModel()->rowCount(), rows);
    QCOMPARE(m_pPanel->IsTableFull(), full);
    QCOMPARE(m_pPanel->IsOnWaitingList(), myPos != 0);
    QCOMPARE(ButtonShown(*m_pPanel, "PB_WaitingList"), button);
    QCOMPARE(LabelText(*m_pPanel, "LB_Waiting"), waiting);
    auto* pButton = m_pPanel->GetPanelView()->GetDynamicWidget()->findChild<QPushButton*>(QStringLiteral("PB_WaitingList"));
    // The caption follows the player's position alone and is checked even where the button is
    // hidden: five players with position 2 must still give "Leave".
    QCOMPARE(pButton->text(), myPos != 0 ? QStringLiteral("Leave") : QStringLiteral("Join"));
}

void TestPlayerWaitingList::otherTableIgnored()
{
    m_pPanel->SetCurrentSelectedTable(TableA);
    Feed(Pwls(TableA, {{0, "alice", 1}}, {}));
    // A list for a table that is not selected must touch neither model, although it is well
    // formed.
    Feed(Pwls(TableB, {{0, "zoe", 1}, {1, "yan", 1}}, {"x"}));
    QCOMPARE(Column(m_pPanel->GetPlayerModel(), 1).at(0), QStringLiteral("alice"));
    QCOMPARE(m_pPanel->GetWaitingModel()->rowCount(), 0);
    // Another table picked: the old one's list no longer counts.
    m_pPanel->SetCurrentSelectedTable(TableB);
    // Table B is selected but has had no list yet, so a name in the waiting model could only come
    // from this outdated packet.
    Feed(Pwls(TableA, {}, {"late"}));
    QCOMPARE(m_pPanel->GetWaitingModel()->rowCount(), 0);
}

void TestPlayerWaitingList::mainInformationAfterTheList()
{
    // The first row of a list is selected before its main information is
    // asked for: the players come first, the table's name and seats later.
    constexpr quint32 Late = 0x0400;
    // Logged in from the start, so the button stays hidden further down only because the seat
    // count is unknown.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_pPanel->SetCurrentSelectedTable(Late);
    QList<SSeat> seated;
    for (quint8 i = 0; i < 6; ++i)
        seated << SSeat{i, QByteArray("late") + QByteArray::number(i), 2000000};
    // Six players are known now, but no seat count: the table cannot count as full yet.
    Feed(Pwls(Late, seated, {}));
    QCOMPARE(LabelText(*m_pPanel, "LB_Tablename"), QString());
    QVERIFY(!ButtonShown(*m_pPanel, "PB_WaitingList"));
    // Caching the main information must refresh the panel by itself; no second list is fed before
    // the checks that follow.
    Cache(Late, 6, QStringLiteral("Latecomer"));
    QCOMPARE(LabelText(*m_pPanel, "LB_Tablename"), QStringLiteral("Latecomer"));
    // Only the end is compared, which leaves the wording in front of the numbers free.
    QVERIFY(LabelText(*m_pPanel, "LB_Players").endsWith(QLatin1String("6/6")));
    QVERIFY(m_pPanel->IsTableFull());
    QVERIFY(ButtonShown(*m_pPanel, "PB_WaitingList"));
    QCOMPARE(Column(m_pPanel->GetPlayerModel(), 3).at(0), Globals::MoneyToString('R', 2000000, true));
    // Another table's main information redraws nothing here.
    Feed(Pwls(Late, seated.mid(0, 2), {}));
    Cache(TableB, 12, QStringLiteral("Bell"));
    // Had the other table's twelve seats been applied here, there would be ten rows instead of
    // six.
    QCOMPARE(m_pPanel->GetPlayerModel()->rowCount(), 6);
}

void TestPlayerWaitingList::waitingListButton_data()
{
    QTest::addColumn<quint8>("myPos");
    QTest::addColumn<QByteArray>("request");
    // The same button serves both requests, and the position in the last list decides: 0 asks to
    // join, anything else to leave.
    QTest::newRow("join") << quint8(0) << QByteArray("RJWL");
    QTest::newRow("leave") << quint8(1) << QByteArray("RLWL");
}

void TestPlayerWaitingList::waitingListButton()
{
    QFETCH(quint8, myPos);
    QFETCH(QByteArray, request);
    m_pPanel->SetCurrentSelectedTable(TableA);
    Feed(Pwls(TableA, {}, {}, myPos));
    // Drops what selecting the table has sent, so the exact comparison of tags below sees only the
    // results of the click.
    m_pSent->clear();
    // The slot is called by button name because the button itself is hidden here: the table is
    // empty, so it is not full.
    m_pPanel->slot_PushButtonClicked(QStringLiteral("PB_WaitingList"));
    // Sent with the need-login flag: logged out, the login comes first.
    SpinEventLoop();
    // The whole list is compared: the login request is out, and the join or leave request must not
    // be among the events yet.
    QCOMPARE(Tags(Events(*m_pSent)), QStringList{QStringLiteral("P2ME/LGND")});
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    // Logging in releases the held request. It has to arrive once, within the time limit.
    QTRY_COMPARE_WITH_TIMEOUT(Sent(request).size(), 1, WaitMs);
    const SSentPacket packet = Sent(request).first();
    QCOMPARE(packet.group, QStringLiteral("GLOB"));
    QCOMPARE(packet.targetID, TableA);
    // The payload repeats the request tag and the table number, although the packet already
    // carries the table as its target.
    QCOMPARE(packet.payload, CWireWriter().WriteTag(request.constData()).WriteU32(TableA).Data());
}

void TestPlayerWaitingList::previewSeatSitsDown()
{
    m_pPanel->SetCurrentSelectedTable(TableA);
    Feed(Pwls(TableA, {{0, "alice", 1}}, {}));
    CPokerTablePreviewWidget* pPreview = m_pPanel->GetPanelView()->GetPreview();
    QVERIFY(pPreview);
    m_pSent->clear();
    // PB_Seat3 is seat 2 counted from 0, the number expected at the end of the payload below.
    // Alice sits in seat 0, so the clicked seat is free.
    QTest::mouseClick(pPreview->findChild<QPushButton*>(QStringLiteral("PB_Seat3")), Qt::LeftButton);
    SpinEventLoop();
    // The click was made while logged out; the table may open only after this login.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    QTRY_VERIFY_WITH_TIMEOUT(Tags(Events(*m_pSent)).contains(QStringLiteral("PKRT/OPEN")), WaitMs);
    CEvent open;
    // Other events are recorded as well, such as those for the login, so the one for the table is
    // picked out by its first tag.
    for (const CEvent& e : Events(*m_pSent)) {
        if (e.Tag1Text() == QLatin1String("PKRT"))
            open = e;
    }
    // The table, connect type 4 (take a seat) and the seat clicked.
    QCOMPARE(open.data, CWireWriter().WriteU32(TableA).WriteU8(4).WriteU8(2).Data());
    // Counted separately, because the loop above keeps the last match and would hide a second
    // opening.
    QCOMPARE(Tags(Events(*m_pSent)).count(QStringLiteral("PKRT/OPEN")), 1);
}

void TestPlayerWaitingList::refusedJoinShowsOneBox_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text"); // of the one box; empty for none
    QTest::newRow("join refused") << Reply("JWLR", TableA, "FULL") << "Waiting List Error: FULL";
    QTest::newRow("leave refused") << Reply("LWLR", TableA, "NOWL") << "Waiting List Error: NOWL";
    // The code ends at its first zero byte.
    QTest::newRow("a short code") << CWireWriter().WriteTag("JWLR").WriteU32(TableA).WriteBytes(QByteArray("AB\0\0", 4)).Data()
                                  << "Waiting List Error: AB";
    QTest::newRow("markup stays text") << Reply("JWLR", TableA, "<b>x") << "Waiting List Error: <b>x";
    // The number after TableA belongs to a table that is not selected, so its refusal must stay
    // silent.
    QTest::newRow("another table's refusal") << Reply("JWLR", TableA + 1, "FULL") << "";
    // OKAY arrives under the same tag as a refusal, so the code in the reply has to decide whether
    // a box appears.
    QTest::newRow("joined") << Reply("JWLR", TableA, "OKAY") << "";
}

void TestPlayerWaitingList::refusedJoinShowsOneBox()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_pPanel->SetCurrentSelectedTable(TableA);
    Feed(Pwls(TableA, {}, {}));
    // The plug-in's routing hands it to the selected table's model, the
    // lobby window hands it to the panel.
    const CEvent refused = Event(reply.left(4).constData(), reply);
    // Both routes are taken on purpose: one refusal delivered twice must still end in a single
    // box.
    m_Fixture.Lobby()->ReceiveEvent(refused);
    m_pPanel->ProcessEvent(refused);
    SpinEventLoop();
    QCOMPARE(ShownMessageBoxes(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty())
        QCOMPARE(ShownMessageBox().value(1), text);
    // The panel's lists stay as they were.
    QCOMPARE(m_pPanel->GetPlayerModel()->rowCount(), 6);
}

void TestPlayerWaitingList::notesMarks()
{
    // Notes belong to the player model found by nickname, not to the panel. The extra spaces, the
    // markup and the length each test one step in making the tooltip.
    CPlayerModel::GetInstance(QStringLiteral("noted"))->SetNotes(QStringLiteral("  calls   every <b>river</b> bet, always "));
    m_pPanel->SetCurrentSelectedTable(TableA);
    // The waiting list names the two players in the opposite order, so the mark belongs in row 0
    // of the players but in row 1 of the waiting list.
    Feed(Pwls(TableA, {{0, "noted", 1}, {1, "plain", 1}}, {"plain", "noted"}));
    CListModel* pPlayers = m_pPanel->GetPlayerModel();
    CListItemColumnInterface* pCell = pPlayers->GetCell(pPlayers->index(0, 2));
    QVERIFY(pCell);
    QCOMPARE(pCell->GetIcons().size(), 1);
    // The spaces are collapsed and twenty characters kept, "calls every <b>river". They are
    // counted before escaping, so the longer entities do not shorten the text and none is cut in
    // half.
    QCOMPARE(pCell->GetIcons().first().toolTip.GetTranslatedText(),
             QStringLiteral("calls every &lt;b&gt;river..."));
    QVERIFY(!pCell->GetIconPixmap().isNull());
    QCOMPARE(pPlayers->GetCell(pPlayers->index(1, 2))->GetIcons().size(), 0);
    // In the waiting list the mark is an icon too, never markup in the cell.
    CListModel* pWaiting = m_pPanel->GetWaitingModel();
    // The notes column has no text in either row; the mark is found only through the cell's icons.
    QCOMPARE(Column(pWaiting, 2), (QStringList{"", ""}));
    QCOMPARE(pWaiting->GetCell(pWaiting->index(1, 2))->GetIcons().size(), 1);
    QCOMPARE(pWaiting->GetCell(pWaiting->index(0, 2))->GetIcons().size(), 0);
    // The model is shared by nickname and outlives the panel, so the notes are taken back here.
    CPlayerModel::GetInstance(QStringLiteral("noted"))->SetNotes(QString());
}

void TestPlayerWaitingList::everyPrefixChangesNothing()
{
    m_pPanel->SetCurrentSelectedTable(TableA);
    Feed(Pwls(TableA, {{2, "first", 1}}, {"one"}));
    // Differs from the list before it in players, waiting names and own position, so applying any
    // one of these parts would show.
    const QByteArray next = Pwls(TableA, {{0, "a", 1}, {1, "b", 2}, {5, "c", 3}}, {"x", "y"}, 2);
    // Runs from the empty packet up to one byte short of the whole. A prefix may hold all the
    // players and break off in the waiting list, and even then nothing may be taken over.
    for (int n = 0; n < next.size(); ++n) {
        Feed(next.left(n));
        QCOMPARE(Column(m_pPanel->GetPlayerModel(), 1), (QStringList{"", "", "first", "", "", ""}));
        QCOMPARE(Column(m_pPanel->GetWaitingModel(), 1), QStringList{"one"});
        QVERIFY(!m_pPanel->IsOnWaitingList());
    }
    // Bytes after a complete list do not make it invalid.
    Feed(next + "tail");
    // The new list replaces the old one entirely: "first" is gone from seat 2.
    QCOMPARE(Column(m_pPanel->GetPlayerModel(), 1), (QStringList{"a", "b", "", "", "", "c"}));
    QVERIFY(m_pPanel->IsOnWaitingList());
}

QTEST_MAIN(TestPlayerWaitingList)
#include "tst_playerwaitinglist.moc"
