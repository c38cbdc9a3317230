// The quick lobby's selection area: its sections, the ring games' quick
// chain up to the seat request and the classic list it hands over to, the
// web links of the sections, through the lobby plug-in on an English
// installation, with a quick tree and quick buttons configured.
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CGameListModelFactory.h"
#include "CGameListsController.h"
#include "CGameSelectionController.h"
#include "CGameSelectionViewController.h"
#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CLobbyController.h"
#include "CLobbyViewController.h"
#include "COrWidget.h"
#include "CPokerLobbyInterface.h"
#include "CQuickEntries.h"
#include "CQuickSelectionController.h"
#include "CQuickSelectionViewController.h"
#include "CSettings.h"
#include "CSortListModel.h"
#include "CTableView.h"
#include "CTournamentItem.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"
#include "TrnListPackets.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace LobbyTestSetup;
using QV = CQuickSelectionViewController;
using G = GlobalDefines;

namespace {
// Test clock in seconds, read by the function installed in initTestCase. Moving it on makes
// requested stakes go stale.
qint64 g_llSelectionNow = 1700000000;

// Games: hold'em (fixed limit 10 seats; no limit 2 and 6 seats), omaha
// (pot limit 6 seats).
const char* const QuickTree01 = R"("HOLD":{"NL":[2,6],"FL":[10]})";
// The text "Stakes" sets this limit's stakes type to 1, which is what changes the heading over the
// stakes list from "Blinds" to "Stakes".
const char* const QuickTree02 = R"("OMNM":{"PL":[6,"Stakes"]})";

// Builds a stakes reply of an 11-byte header and nine bytes per entry. Game, limit and seat count
// are IDs, not list rows: hold'em no limit with 6 seats is 1, 1, 6 here but rows 0, 1, 1 in the
// lists.
QByteArray Lqsr(quint16 game, quint8 limit, quint8 seats, quint8 stakesType,
                const QList<std::tuple<quint32, quint32, char>>& entries)
{
    CWireWriter writer;
    writer.WriteTag("LQSR").WriteU16(game).WriteU8(7).WriteU8(limit).WriteU8(seats).WriteU8(stakesType);
    writer.WriteU8(quint8(entries.size()));
    for (const auto& entry : entries)
        writer.WriteU32(std::get<0>(entry)).WriteU32(std::get<1>(entry)).WriteU8(quint8(std::get<2>(entry)));
    return writer.Data();
}

// Wraps a packet as if it had come from the server. The event's name is taken from the packet's
// first four bytes, so the data has to begin with its tag.
CEvent ServerEvent(const QByteArray& data)
{
    CEvent e("LOBB", data.left(4).constData(), 1, 0, data);
    e.origin = EEventOrigin::Server;
    return e;
}

// Which way the sort arrow drawn in a header section points: +1 up, -1
// down, 0 when none is drawn. An arrow is wider at its base: the marked
// pixels' middle lies below the middle of their box for an arrow pointing up.
int DrawnArrow(QHeaderView* header, int section)
{
    const int x = header->sectionViewportPosition(section);
    const int width = header->sectionSize(section);
    // Just the right half of the section is looked at, which keeps most of the caption out of the
    // picture. The fixed format lets the pixels be compared as plain colour values.
    const QImage image = header->viewport()->grab(QRect(x + width / 2, 0, width - width / 2, header->height()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // A section without any size gives no picture, which counts as no arrow.
    if (image.isNull())
        return 0;
    // The section's own colour: the commonest in its right half.
    QHash<QRgb, int> counts;
    // Counts how often each colour occurs. Background covers more of the half than an arrow does,
    // so the commonest colour is taken as the ground whatever style draws the header.
    for (int yy = 0; yy < image.height(); ++yy)
        for (int xx = 0; xx < image.width(); ++xx)
            ++counts[image.pixel(xx, yy)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    // The arrow's pixels: those at least half as far from it as the farthest.
    int farthest = 0;
    // The top and bottom rows and the last column are left out, so that a border or divider drawn
    // there is not measured as part of an arrow.
    for (int yy = 1; yy < image.height() - 1; ++yy)
        for (int xx = 0; xx < image.width() - 1; ++xx)
            farthest = qMax(farthest, qAbs(qGray(image.pixel(xx, yy)) - qGray(ground)));
    // When no pixel differs by at least 16 grey levels, the section counts as plain.
    if (farthest < 16)
        return 0;
    double sumY = 0;
    int marked = 0, top = image.height(), bottom = -1;
    for (int yy = 1; yy < image.height() - 1; ++yy) {
        for (int xx = 0; xx < image.width() - 1; ++xx) {
            const QRgb c = image.pixel(xx, yy);
            const int diff = qAbs(qGray(c) - qGray(ground));
            // Keeps the pixels at least half as far from the ground as the farthest. With a
            // farthest of 100 those from 50 on count, and fainter edge pixels drop out.
            if (2 * diff < farthest)
                continue;
            sumY += yy;
            ++marked;
            top = qMin(top, yy);
            bottom = qMax(bottom, yy);
        }
    }
    // Fewer than four pixels or a box less than three rows high is too little to tell a direction
    // from.
    if (marked < 4 || bottom - top < 2)
        return 0;
    // An arrow pointing up with 1, 3 and 5 pixels in rows 4, 5 and 6 has its pixel average at 49 /
    // 9, about 5.4, below the box middle of 5, so the result is 1. Turned over it averages about
    // 4.6 and gives -1. Image rows count downwards.
    const double middle = (top + bottom) / 2.0;
    return sumY / marked > middle ? 1 : -1;
}

// A missing list gives no rows, so a wrong widget name shows up as a failed comparison and not as
// a crash.
QStringList Rows(QListWidget* list)
{
    QStringList rows;
    for (int i = 0; list && i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}
} // namespace

// Each test builds one selection area on a freshly started lobby and drives it through its real
// widgets. It then checks the lists shown, the packets sent and the signals between the controller
// and its view. The quick tree and the buttons are configured once for all tests.
class TestQuickSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sections();
    void onlyOthersConfigured();
    void headerClicks();
    void chainRequestsStakesOnce();
    void chainFollowsStakesReplies();
    void gameRowNoneClearsBelow();
    void browseTables_data();
    void browseTables();
    void seatMe();
    void webSessions_data();
    void webSessions();
    void newConnectionResendsOpenSection();
    void languageChangeKeepsRows();
    void viewCommands();
    void lobbyTypeTwoUsesIt();
    void tournamentArrowMatchesOrder_data();
    void tournamentArrowMatchesOrder();

private:
    CQuickSelectionController* Make();
    QListWidget* List(const char* name) const;
    QWidget* Widget(const char* name) const;
    // Changes the row through the widget, so the controller hears of it as it would from a player.
    // Choosing the row that is already current reports nothing, which is why tests go to another
    // row and back.
    void Choose(const char* list, int row) { List(list)->setCurrentRow(row); }
    QList<QByteArray> Sent(const char* tag) const;

    CLobbyFixture m_Fixture;
    // Records the events of the lobby started for the current test, and is replaced together with
    // it.
    std::unique_ptr<QSignalSpy> m_pSent;
    // Turns null when the controller is destroyed, so cleanup can delete it without asking whether
    // a test made one.
    QPointer<CQuickSelectionController> m_pSelection;
};

void TestQuickSelection::initTestCase()
{
    CCasinoTime::SetSystemClock({[] { return g_llSelectionNow; }, [] { return 0; }});
    QVERIFY(m_Fixture.Open());
    // These values stay for the whole run. A test that changes them has to put them back before it
    // ends.
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames01"), QString::fromLatin1(QuickTree01)));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames02"), QString::fromLatin1(QuickTree02)));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quicktournaments01"), QStringLiteral("gametype05")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickbeams01"), QStringLiteral("GAMETYPE08")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickothers01"), QStringLiteral("gametype07")));
    // Left empty on purpose: this is the section the tests treat as not configured.
    QVERIFY(TestStores::SetConfig(QStringLiteral("quicksngs01"), QString()));
    // Empties the remaining tree values. The number is padded to two digits, so 3 becomes
    // quickringgames03.
    for (int i = 3; i <= 10; ++i)
        QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames%1").arg(i, 2, 10, QLatin1Char('0')), QString()));
}

void TestQuickSelection::init()
{
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    // The spy is attached to the new lobby after its start, so Sent starts from what the test
    // itself causes.
    m_pSent.reset(new QSignalSpy(&lobby, &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestQuickSelection::cleanup()
{
    // The selection goes first, while the lobby it talks to still runs; then the spy, then the
    // lobby. Deleting a null pointer is fine for tests that made no selection.
    delete m_pSelection.data();
    m_pSent.reset();
    m_Fixture.Stop();
    g_llSelectionNow = 1700000000;
}

void TestQuickSelection::cleanupTestCase()
{
    // Empties the five values that held something; the others were stored empty at the start.
    for (const char* key : {"quickringgames01", "quickringgames02", "quicktournaments01", "quickbeams01",
                            "quickothers01"})
        QVERIFY(TestStores::SetConfig(QLatin1String(key), QString()));
    m_Fixture.Close();
    CCasinoTime::SetSystemClock({});
}

CQuickSelectionController* TestQuickSelection::Make()
{
    // Call it once per test: the controller has no parent, and cleanup deletes the one this
    // pointer holds last.
    m_pSelection = new CQuickSelectionController(nullptr);
    // The window has to be shown, because isVisible is false for every widget inside a hidden
    // window.
    m_pSelection->ShowWindow(true);
    return m_pSelection;
}

QWidget* TestQuickSelection::Widget(const char* name) const
{
    // Names are looked up inside the selection's own window. No selection, no window or an unknown
    // name all give null.
    CDynamicWidget* pWindow = m_pSelection ? m_pSelection->GetQuickSelectionView()->GetDynamicWidget() : nullptr;
    return pWindow ? pWindow->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

QListWidget* TestQuickSelection::List(const char* name) const
{
    return qobject_cast<QListWidget*>(Widget(name));
}

QList<QByteArray> TestQuickSelection::Sent(const char* tag) const
{
    // Returns whole payloads with the tag, in the order sent, so a test can compare both the bytes
    // and the number of requests.
    QList<QByteArray> out;
    for (const SSentPacket& packet : SentPackets(Events(*m_pSent), tag))
        out << packet.payload;
    return out;
}

void TestQuickSelection::sections()
{
    CQuickSelectionController* pSelection = Make();
    // Ring games, tournaments, beams and others are configured; the ring
    // games open first, in the quick display.
    QCOMPARE(pSelection->GetCurrentGameTypeView(), QV::GTV_Ringgames);
    QCOMPARE(pSelection->GetRinggamesViewType(), CQuickSelectionController::VT_Quick);
    // isHidden asks for a widget's own state, isVisible also needs all its parents to be shown.
    // The section frames are checked with the first, the opened contents with the second.
    for (const char* frame : {"F_Ringgames", "F_Tournaments", "F_Beams", "F_Others"})
        QVERIFY2(!Widget(frame)->isHidden(), frame);
    QVERIFY(Widget("F_SNGs")->isHidden());
    QVERIFY(Widget("F_RinggamesView")->isVisible());
    QVERIFY(!Widget("F_TournamentsView")->isVisible());
    QVERIFY(Widget("F_RinggamesQuick")->isVisible());
    QVERIFY(!Widget("F_RinggamesClassic")->isVisible());
    QCOMPARE(Rows(List("LW_RinggamesGameType")), (QStringList{"Hold'em", "Omaha"}));
    // Nothing is chosen yet, so every list below the games and both buttons are disabled. The
    // tournaments' quick button is disabled too, and its classic one hidden.
    for (const char* disabled : {"LW_RinggamesLimitType", "LW_RinggamesSeater", "LW_RinggamesStakes", "PB_SeatMe",
                                 "PB_BrowseTables", "PB_TournamentsQuick"})
        QVERIFY2(!Widget(disabled)->isEnabled(), disabled);
    QVERIFY(Widget("PB_TournamentsClassic")->isHidden());
    QCOMPARE(qobject_cast<QLabel*>(Widget("LB_RinggamesHeaderOpen"))->text(), QStringLiteral("Cash Games"));
    QCOMPARE(qobject_cast<QLabel*>(Widget("LB_RinggamesHeaderClosed"))->text(), QStringLiteral("Cash Games"));
    QCOMPARE(qobject_cast<QPushButton*>(Widget("PB_SeatMe"))->text(), QStringLiteral("Seat Me"));
    // Each of the five sections has its own selection; four have switches.
    QV* pView = pSelection->GetQuickSelectionView();
    for (int v = 0; v < QV::ViewCount; ++v) {
        QVERIFY(pView->GetGameSelection(v));
        QCOMPARE(pView->GetMoneySwitch(v) != nullptr, v < QV::SwitchedViews);
        QCOMPARE(pView->GetFilterSwitch(v) != nullptr, v < QV::SwitchedViews);
    }
    QCOMPARE(pView->GetMoneySwitch(0)->HeaderLabel()->text(), QStringLiteral("Money"));
    // The shipped room is play money only: no money switch shows.
    QVERIFY(CCasinoInfo::GetInstance()->IsPlaymoneyOnly());
    QVERIFY(Widget("F_RinggamesMoneySwitch")->isHidden());
    // Because of this, stakes have to be sent as 'P' to appear in the lists, unless a test
    // switches to real money itself.
    QCOMPARE(pSelection->GetMoneyTypes(QV::GTV_Ringgames), QList<G::MoneyType>{G::MONEYTYPE_PLAY});
}

void TestQuickSelection::onlyOthersConfigured()
{
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames01"), QString()));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames02"), QString()));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quicktournaments01"), QString()));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickbeams01"), QString()));
    // The shared catalogue keeps the tree and buttons it has read. Dropping it makes the next
    // selection read the changed configuration.
    CQuickEntries::DestroyInstance();
    CQuickSelectionController* pSelection = Make();
    // With the other sections unconfigured the area opens the one that is left instead of the ring
    // games.
    QCOMPARE(pSelection->GetCurrentGameTypeView(), QV::GTV_Others);
    QCOMPARE(pSelection->GetQuickSelectionView()->GetCurrentView(), int(QV::GTV_Others));
    QVERIFY(Widget("F_Ringgames")->isHidden());
    QVERIFY(!Widget("F_Others")->isHidden());
    QVERIFY(Widget("F_OthersView")->isVisible());
    // The run's values come back, and the catalogue is dropped once more below, so the following
    // tests do not see the reduced one.
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames01"), QString::fromLatin1(QuickTree01)));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames02"), QString::fromLatin1(QuickTree02)));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quicktournaments01"), QStringLiteral("gametype05")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickbeams01"), QStringLiteral("GAMETYPE08")));
    CQuickEntries::DestroyInstance();
}

void TestQuickSelection::headerClicks()
{
    CQuickSelectionController* pSelection = Make();
    QSignalSpy shown(pSelection, &CQuickSelectionController::signal_ShowView);
    // A press does nothing; the release opens the section.
    QTest::mousePress(Widget("F_TournamentsClosed"), Qt::LeftButton);
    QCOMPARE(shown.count(), 0);
    QTest::mouseRelease(Widget("F_TournamentsClosed"), Qt::LeftButton);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(pSelection->GetCurrentGameTypeView(), QV::GTV_Tournaments);
    QVERIFY(Widget("F_TournamentsView")->isVisible());
    QVERIFY(!Widget("F_RinggamesView")->isVisible());
    // Not configured, or already open: nothing.
    pSelection->slot_GameViewHeaderClicked(QV::GTV_SNGs);
    pSelection->slot_GameViewHeaderClicked(QV::GTV_Tournaments);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(pSelection->GetCurrentGameTypeView(), QV::GTV_Tournaments);
}

void TestQuickSelection::chainRequestsStakesOnce()
{
    CQuickSelectionController* pSelection = Make();
    Choose("LW_RinggamesGameType", 0);
    // Rows follow the sorted tags, FL before NL, not the order in the configured text. Row 1 is
    // therefore no limit throughout these tests.
    QCOMPARE(Rows(List("LW_RinggamesLimitType")), (QStringList{"Fixed Limit", "No Limit"}));
    QVERIFY(List("LW_RinggamesLimitType")->isEnabled());
    Choose("LW_RinggamesLimitType", 1);
    QCOMPARE(Rows(List("LW_RinggamesSeater")), (QStringList{"2", "6"}));
    QVERIFY(Widget("PB_BrowseTables")->isEnabled());
    QCOMPARE(qobject_cast<QLabel*>(Widget("LB_RinggamesStakesHeader"))->text(), QStringLiteral("Blinds"));
    // Choosing a game and a limit asks nothing yet; the request needs the seat count as well.
    QVERIFY(Sent("LLQS").isEmpty());
    Choose("LW_RinggamesSeater", 1);
    // The bytes name game 1, limit 1 and 6 seats, taken from the IDs in the tree and not from the
    // rows.
    QCOMPARE(Sent("LLQS"), QList<QByteArray>{QByteArray("LLQS") + QByteArray::fromHex("010007010600")});
    QCOMPARE(pSelection->GetSeaterIndex(), 1);
    // Away and back within a minute: only the other seat count is asked.
    Choose("LW_RinggamesSeater", 0);
    // The stakes for 6 seats are now exactly 60 seconds old, which is still fresh. The second
    // packet is the one for 2 seats, sent before the clock moved.
    g_llSelectionNow += 60;
    Choose("LW_RinggamesSeater", 1);
    QCOMPARE(Sent("LLQS").size(), 2);
    QCOMPARE(Sent("LLQS").last(), QByteArray("LLQS") + QByteArray::fromHex("010007010200"));
    // Later than that it is asked again.
    Choose("LW_RinggamesSeater", 0);
    // At 61 seconds the stakes for 6 seats are stale, so going back to them sends the third
    // packet.
    g_llSelectionNow += 1;
    Choose("LW_RinggamesSeater", 1);
    QCOMPARE(Sent("LLQS").size(), 3);
    QCOMPARE(Sent("LLQS").last(), QByteArray("LLQS") + QByteArray::fromHex("010007010600"));
    // Omaha's pot limit names stakes, not blinds.
    Choose("LW_RinggamesGameType", 1);
    Choose("LW_RinggamesLimitType", 0);
    QCOMPARE(qobject_cast<QLabel*>(Widget("LB_RinggamesStakesHeader"))->text(), QStringLiteral("Stakes"));
}

void TestQuickSelection::chainFollowsStakesReplies()
{
    CPokerLobbyInterface& lobby = *m_Fixture.Lobby();
    Make();
    Choose("LW_RinggamesGameType", 0);
    Choose("LW_RinggamesLimitType", 1);
    Choose("LW_RinggamesSeater", 1);
    // The list is enabled as soon as a seat count is chosen, while the answer is still on its way.
    QVERIFY(List("LW_RinggamesStakes")->isEnabled());
    QCOMPARE(List("LW_RinggamesStakes")->count(), 0);
    // An answer for another seat count is kept, not shown.
    lobby.ReceiveEvent(ServerEvent(Lqsr(1, 1, 2, 0, {{1, 2, 'P'}})));
    QCOMPARE(List("LW_RinggamesStakes")->count(), 0);
    // Sorted by low stake these are R 5/10, P 50/100 and P 200/400. The real money entry is
    // filtered out, so row 1 is P 200/400.
    lobby.ReceiveEvent(ServerEvent(Lqsr(1, 1, 6, 0, {{200, 400, 'P'}, {50, 100, 'P'}, {5, 10, 'R'}})));
    QCOMPARE(List("LW_RinggamesStakes")->count(), 2); // play money only
    QCOMPARE(List("LW_RinggamesStakes")->currentRow(), -1);
    QVERIFY(!Widget("PB_SeatMe")->isEnabled());
    Choose("LW_RinggamesStakes", 1);
    QVERIFY(Widget("PB_SeatMe")->isEnabled());
    // Keeps the text of the old choice to prove below that the refill has removed it.
    const QString chosen = List("LW_RinggamesStakes")->item(1)->text();

    // New stakes: the list is refilled with nothing chosen.
    lobby.ReceiveEvent(ServerEvent(Lqsr(1, 1, 6, 0, {{100, 200, 'P'}})));
    QCOMPARE(List("LW_RinggamesStakes")->count(), 1);
    QCOMPARE(List("LW_RinggamesStakes")->currentRow(), -1);
    QVERIFY(!Widget("PB_SeatMe")->isEnabled());
    // The controller drops its stakes row together with the list's. Otherwise the old index would
    // point into the new stakes.
    QCOMPARE(m_pSelection->GetStakesIndex(), -1);
    QVERIFY(!Rows(List("LW_RinggamesStakes")).contains(chosen));

    // An empty answer empties the list.
    Choose("LW_RinggamesStakes", 0);
    lobby.ReceiveEvent(ServerEvent(Lqsr(1, 1, 6, 0, {})));
    QCOMPARE(List("LW_RinggamesStakes")->count(), 0);
    QVERIFY(!Widget("PB_SeatMe")->isEnabled());
    // A disabled button ignores clicks, so the slot is called directly to show that the controller
    // refuses as well when no stakes are chosen.
    m_pSelection->slot_PushButtonClicked(QStringLiteral("PB_SeatMe"));
    // Runs pending events, so that a request sent with a delay would still be noticed.
    SpinEventLoop();
    QVERIFY(Sent("TQSR").isEmpty());
}

void TestQuickSelection::gameRowNoneClearsBelow()
{
    CQuickSelectionController* pSelection = Make();
    Choose("LW_RinggamesGameType", 0);
    Choose("LW_RinggamesLimitType", 1);
    Choose("LW_RinggamesSeater", 0);
    // Passes the row a list reports when nothing is selected. It has to clear every choice below
    // the game, not just the limit.
    pSelection->RinggamesGameTypeSelectionChanged(-1);
    QCOMPARE(pSelection->GetLimitIndex(), -1);
    QCOMPARE(pSelection->GetSeaterIndex(), -1);
    QCOMPARE(pSelection->GetStakesIndex(), -1);
    for (const char* list : {"LW_RinggamesLimitType", "LW_RinggamesSeater", "LW_RinggamesStakes"}) {
        QCOMPARE(List(list)->count(), 0);
        QVERIFY(!List(list)->isEnabled());
    }
    QVERIFY(!Widget("PB_BrowseTables")->isEnabled());
    // Another game keeps the old rows below, disabled.
    Choose("LW_RinggamesGameType", 1);
    // Omaha has one limit and one seat count, 6. That makes its rows easy to tell from hold'em's 2
    // and 6 in the checks below.
    Choose("LW_RinggamesLimitType", 0);
    Choose("LW_RinggamesSeater", 0);
    Choose("LW_RinggamesGameType", 0);
    QCOMPARE(List("LW_RinggamesLimitType")->currentRow(), -1);
    // The limit list has been filled for hold'em, but the seat list still shows omaha's 6. It is
    // disabled, so that stale row cannot be chosen.
    QCOMPARE(Rows(List("LW_RinggamesSeater")), QStringList{"6"});
    QVERIFY(!List("LW_RinggamesSeater")->isEnabled());
    QVERIFY(!Widget("PB_SeatMe")->isEnabled());
}

void TestQuickSelection::browseTables_data()
{
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("seater");
    QTest::addColumn<int>("seats");
    QTest::addColumn<quint32>("stakes");
    // The play money entry is 50/100, so its low stake 50 goes out as 5000, while the low stake 20
    // of the real money entry is passed on unchanged.
    QTest::newRow("play money: times 100") << true << true << 6 << 5000u;
    QTest::newRow("real money as it is") << false << true << 6 << 20u;
    // Without a seat count the filters are still sent, as zeros.
    QTest::newRow("no seat count chosen") << true << false << 0 << 0u;
}

void TestQuickSelection::browseTables()
{
    QFETCH(bool, play);
    QFETCH(bool, seater);
    QFETCH(int, seats);
    QFETCH(quint32, stakes);
    CPokerLobbyInterface& lobby = *m_Fixture.Lobby();
    CQuickSelectionController* pSelection = Make();
    QV* pView = pSelection->GetQuickSelectionView();
    QSignalSpy combinations(pView, &QV::signal_SetCurrentRGGameButtonCombination);
    QSignalSpy maxPlayers(pView, &QV::signal_SetMaxRGPlayers);
    QSignalSpy stakesFilter(pView, &QV::signal_SetStakes);
    // True chooses play money, false real money. It has to come before the stakes, since it
    // decides which of the two entries is listed.
    pSelection->slot_MoneyTypeChanged(QV::GTV_Ringgames, play);
    Choose("LW_RinggamesGameType", 0);
    Choose("LW_RinggamesLimitType", 1);
    if (seater) {
        Choose("LW_RinggamesSeater", 1);
        // One entry of each kind, so row 0 is the only row whichever money is chosen.
        lobby.ReceiveEvent(ServerEvent(Lqsr(1, 1, 6, 1, {{50, 100, 'P'}, {20, 40, 'R'}})));
        Choose("LW_RinggamesStakes", 0);
    }
    // Choosing the game and the limit may already have sent combinations; from here on only the
    // button's own counts.
    combinations.clear();
    qobject_cast<QPushButton*>(Widget("PB_BrowseTables"))->click();
    QCOMPARE(pSelection->GetRinggamesViewType(), CQuickSelectionController::VT_Classic);
    QVERIFY(Widget("F_RinggamesClassic")->isVisible());
    QVERIFY(!Widget("F_RinggamesQuick")->isVisible());
    QCOMPARE(combinations.count(), 1);
    // The pair holds positions, hold'em at 0 and no limit at 1, because the classic buttons are
    // built from the same tree in the same order.
    QCOMPARE(combinations.first(), (QList<QVariant>{0, 1}));
    QCOMPARE(maxPlayers.count(), 1);
    QCOMPARE(maxPlayers.first().first().toInt(), seats);
    QCOMPARE(stakesFilter.count(), 1);
    // Both ends of the stakes range get the same value, so the classic list is narrowed to exactly
    // the chosen stakes.
    QCOMPARE(stakesFilter.first(), (QList<QVariant>{stakes, stakes}));
    // The embedded ring-game selection shows hold'em no limit.
    QCOMPARE(pView->GetGameSelection(QV::GTV_Ringgames)->GetButtons()->GetActiveGameTab(), 0);
    QCOMPARE(pView->GetGameSelection(QV::GTV_Ringgames)->GetButtons()->GetActiveFilter(), 1);
    // Back to the quick display and again to the classic one: the stored
    // pair goes again, the filters stay.
    pSelection->slot_PushButtonClicked(QStringLiteral("PB_RinggamesQuick"));
    pSelection->slot_PushButtonClicked(QStringLiteral("PB_RinggamesClassic"));
    QCOMPARE(combinations.last(), (QList<QVariant>{0, 1}));
    // Only the browse button sets seats and stakes. Going through the display switch leaves the
    // counts at one, so filters the player changed since then would be kept.
    QCOMPARE(stakesFilter.count(), 1);
    QCOMPARE(maxPlayers.count(), 1);
}

void TestQuickSelection::seatMe()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    // The rating becomes the byte 02 in front of the stake in the expected request.
    CUserInfo::GetInstance()->SetPlayerRating(2);
    CPokerLobbyInterface& lobby = *m_Fixture.Lobby();
    Make();
    Choose("LW_RinggamesGameType", 1);
    Choose("LW_RinggamesLimitType", 0);
    Choose("LW_RinggamesSeater", 0);
    // The reply uses omaha's ID 4 and pot limit's ID 2, though both sit in rows 1 and 0. Sorted by
    // low stake, row 1 is 100/200.
    lobby.ReceiveEvent(ServerEvent(Lqsr(4, 2, 6, 1, {{100, 200, 'P'}, {20, 40, 'P'}})));
    Choose("LW_RinggamesStakes", 1);
    qobject_cast<QPushButton*>(Widget("PB_SeatMe"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(Sent("TQSR").size(), 1, 5000);
    // The blanks in the hex text are skipped. The fields are tag, game 4, money byte 01 for play
    // money, limit 2, 6 seats, rating 2 and the stake 0x64, the low 100 because the stakes type is
    // 1.
    QCOMPARE(Sent("TQSR").first(), QByteArray::fromHex("54515352 0400 01 02 06 02 64000000"));
}

void TestQuickSelection::webSessions_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<quint32>("answer");
    QTest::addColumn<bool>("reaches");
    // A section asks with 5 plus its number, so the five sections use 5 to 9. Beams is number 3
    // and asks with 8.
    QTest::newRow("beams asks with 8") << int(QV::GTV_Beams) << 8u << true;
    QTest::newRow("ring games with 5") << int(QV::GTV_Ringgames) << 5u << true;
    QTest::newRow("others with 9") << int(QV::GTV_Others) << 9u << true;
    QTest::newRow("4 is not ours") << int(QV::GTV_Beams) << 4u << false;
    QTest::newRow("10 is not ours") << int(QV::GTV_Beams) << 10u << false;
    // The 6 lies in the valid range but belongs to section 1, while Beams is the one waiting, so
    // nothing may open.
    QTest::newRow("another section's id") << int(QV::GTV_Beams) << 6u << false;
}

void TestQuickSelection::webSessions()
{
    QFETCH(int, view);
    QFETCH(quint32, answer);
    QFETCH(bool, reaches);
    CQuickSelectionController* pSelection = Make();
    QV* pView = pSelection->GetQuickSelectionView();
    // The handler is shared by the whole program, so the test listens there and can also speak for
    // it.
    QSignalSpy requests(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_RequestWebSession);
    QSignalSpy opened(pSelection, &CQuickSelectionController::signal_ProcessWebSessionID);
    const QString link = QStringLiteral("http://127.0.0.1:29180/rules");
    pSelection->slot_OpenGameWebURL(QV::GameTypeView(view), link);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().at(1).toUInt(), quint32(5 + view));
    // Emits the handler's own signal to play the server's answer. The returned address differs
    // from the link asked for, which proves below that the answer's address is the one opened.
    emit CWebSessionHandler::GetInstance()->signal_ProcessWebSession(link + QStringLiteral("?s=1"), answer);
    QCOMPARE(opened.count(), reaches ? 1 : 0);
    if (reaches) {
        QCOMPARE(opened.first().at(0).value<QV::GameTypeView>(), QV::GameTypeView(view));
        QCOMPARE(opened.first().at(1).toString(), link + QStringLiteral("?s=1"));
    }
    // Only once per request.
    emit CWebSessionHandler::GetInstance()->signal_ProcessWebSession(link, answer);
    // The first matching answer uses up the request, so the same ID does not open the page a
    // second time.
    QCOMPARE(opened.count(), reaches ? 1 : 0);
    // The view hands it to that section's selection only.
    QSignalSpy beams(pView, &QV::signal_OpenBeamGameWebURL);
    QSignalSpy tournaments(pView, &QV::signal_OpenTGameWebURL);
    pView->slot_ProcessWebSessionID(QV::GTV_Beams, link);
    pView->slot_ProcessWebSessionID(QV::GameTypeView(7), link);
    // One signal for two calls: section 7 does not exist and is dropped, and the tournaments hear
    // nothing of the beams' address.
    QCOMPARE(beams.count(), 1);
    QCOMPARE(tournaments.count(), 0);
}

void TestQuickSelection::newConnectionResendsOpenSection()
{
    CPokerLobbyInterface& lobby = *m_Fixture.Lobby();
    CQuickSelectionController* pSelection = Make();
    pSelection->slot_GameViewHeaderClicked(QV::GTV_Tournaments);
    // Gives the tournaments a stored pair of button and filter, which is what a new connection has
    // to send again.
    pSelection->slot_GameSelectionChanged(QV::GTV_Tournaments, 0, 0);
    // The spies are made after the section is open, so the counts hold just what the new
    // connection causes.
    QSignalSpy money(pSelection, &CQuickSelectionController::signal_SetEnabledMoneyTypes);
    QSignalSpy sorting(pSelection, &CQuickSelectionController::signal_SetCurrentSortingCombination);
    QSignalSpy combination(pSelection, &CQuickSelectionController::signal_SetCurrentGameButtonCombination);
    lobby.ConnectionEstablished(2);
    QCOMPARE(money.count(), 1);
    // One signal each, all for the open section; the ring games, open at the start, get none.
    QCOMPARE(money.first().at(0).value<QV::GameTypeView>(), QV::GTV_Tournaments);
    QCOMPARE(sorting.count(), 1);
    QCOMPARE(sorting.first().at(0).value<QV::GameTypeView>(), QV::GTV_Tournaments);
    QCOMPARE(sorting.first().at(1).toInt(), 0);
    QCOMPARE(combination.count(), 1);
    QCOMPARE(combination.first().at(0).value<QV::GameTypeView>(), QV::GTV_Tournaments);
}

void TestQuickSelection::languageChangeKeepsRows()
{
    Make();
    Choose("LW_RinggamesGameType", 0);
    Choose("LW_RinggamesLimitType", 1);
    Choose("LW_RinggamesSeater", 1);
    // Both entries are play money, so row 1 is 100/200 and the whole chain down to the stakes has
    // a choice to keep.
    m_Fixture.Lobby()->ReceiveEvent(ServerEvent(Lqsr(1, 1, 6, 0, {{50, 100, 'P'}, {100, 200, 'P'}})));
    Choose("LW_RinggamesStakes", 1);
    QCOMPARE(Sent("LLQS").size(), 1);
    // What a language change does to every window's texts.
    List("LW_RinggamesGameType")->item(0)->setText(QStringLiteral("stale"));
    // Refills the lists from the catalogue, which replaces the stale text. The rows have to be
    // chosen again afterwards, and that runs through the same steps as a player's choice.
    m_pSelection->TranslationChanged();
    QCOMPARE(List("LW_RinggamesGameType")->item(0)->text(), QStringLiteral("Hold'em"));
    QCOMPARE(List("LW_RinggamesGameType")->currentRow(), 0);
    QCOMPARE(List("LW_RinggamesLimitType")->currentRow(), 1);
    QCOMPARE(List("LW_RinggamesSeater")->currentRow(), 1);
    QCOMPARE(List("LW_RinggamesStakes")->currentRow(), 1);
    QVERIFY(Widget("PB_SeatMe")->isEnabled());
    QCOMPARE(Sent("LLQS").size(), 1); // asked within the minute
    // Later than a minute, a redraw asks again.
    g_llSelectionNow += 61;
    // At 61 seconds the chosen seat count is asked for again, because choosing it anew finds its
    // stakes no longer fresh.
    m_pSelection->TranslationChanged();
    QCOMPARE(Sent("LLQS").size(), 2);
    QCOMPARE(m_pSelection->GetSeaterIndex(), 1);
}

void TestQuickSelection::viewCommands()
{
    CQuickSelectionController* pSelection = Make();
    QV* pView = pSelection->GetQuickSelectionView();
    QSignalSpy reports(pView, &CUiViewController::signal_ListWidgetSelectionChanged);
    // Row -1 fills the list without choosing, and no selection is reported, so a refill alone does
    // not look like a player's choice.
    pView->slot_SetListWidgetEntries(QStringLiteral("LW_RinggamesSeater"), {"a", "b"}, -1);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(Rows(List("LW_RinggamesSeater")), (QStringList{"a", "b"}));
    // The same entries with a row do report it, once, although the list is refilled on the way.
    pView->slot_SetListWidgetEntries(QStringLiteral("LW_RinggamesSeater"), {"a", "b"}, 1);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first(), (QList<QVariant>{QStringLiteral("LW_RinggamesSeater"), 1}));
    // Switch texts go by "text" only, to every switch of the kind.
    pView->slot_SetProperty(QStringLiteral("OR_MoneyHeader"), "title", QStringLiteral("x"));
    // The property "title" was ignored, so the old text is still there.
    QCOMPARE(pView->GetMoneySwitch(2)->HeaderLabel()->text(), QStringLiteral("Money"));
    pView->slot_SetProperty(QStringLiteral("OR_FilterHide"), "text", QStringLiteral("Away"));
    for (int v = 0; v < QV::SwitchedViews; ++v)
        QCOMPARE(pView->GetFilterSwitch(v)->RightLabel()->text(), QStringLiteral("Away"));
    // No single label has this name. The text goes to the pair of labels ending in Open and
    // Closed, so the heading reads the same in both states.
    pView->slot_SetProperty(QStringLiteral("LB_SNGsHeader"), "text", QStringLiteral("SNG"));
    QCOMPARE(qobject_cast<QLabel*>(Widget("LB_SNGsHeaderOpen"))->text(), QStringLiteral("SNG"));
    QCOMPARE(qobject_cast<QLabel*>(Widget("LB_SNGsHeaderClosed"))->text(), QStringLiteral("SNG"));
    // The filter switch to its right side hides that section's filter.
    QSignalSpy filterWindow(pView, &QV::signal_ShowSNGFilterWindow);
    pView->GetFilterSwitch(QV::GTV_SNGs)->SetValue(true, false);
    QCOMPARE(filterWindow.count(), 1);
    // False tells the section's selection to hide its filter window.
    QCOMPARE(filterWindow.first().first().toBool(), false);
    // Seat counts do not go to the others; unknown sections reach nobody.
    QSignalSpy others(pView, &QV::signal_SetCurrentOGameButtonCombination);
    // The others have no such filter, so the call is dropped. Sections 5 and -1 lie just outside
    // the valid range of 0 to 4.
    pView->slot_SetMaxPlayers(QV::GTV_Others, 6);
    pView->slot_SetCurrentGameButtonCombination(QV::GameTypeView(5), 1, 1);
    pView->slot_SetCurrentGameButtonCombination(QV::GameTypeView(-1), 1, 1);
    QCOMPARE(others.count(), 0);
    // A section outside the five closes all.
    pView->slot_ShowView(QV::GameTypeView(9));
    for (const char* view : {"F_RinggamesView", "F_TournamentsView", "F_SNGsView", "F_BeamsView", "F_OthersView"})
        QVERIFY2(!Widget(view)->isVisible(), view);
    // Each report of an embedded selection reaches the controller once.
    QSignalSpy changes(pView, &QV::signal_GameSelectionChanged);
    // Sends the report from the embedded selection itself. It carries no section, which the view
    // adds on the way up. A count of one also shows that the view is connected once.
    emit pView->GetGameSelection(QV::GTV_Beams)->signal_GameSelectionChanged(0, 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).value<QV::GameTypeView>(), QV::GTV_Beams);
}

void TestQuickSelection::lobbyTypeTwoUsesIt()
{
    // The plug-in registers the area for the quick lobby's window; the
    // classic type keeps the game selection.
    for (const char* type : {"quick", "classic"}) {
        // The lobby from init is stopped so that the type changes while none is running, and the
        // next start then reads it.
        m_Fixture.Stop();
        CSettings::GetInstance()->SetPokerLobbyType(QLatin1String(type), nullptr, false);
        CPokerLobbyInterface& lobby = m_Fixture.Start();
        lobby.CreateLobby();
        auto* pWindow = dynamic_cast<CLobbyController*>(lobby.GetLobbyIF());
        QVERIFY(pWindow);
        auto* pView = qobject_cast<CLobbyViewController*>(pWindow->GetView());
        QVERIFY(pView);
        auto* pQuick = qobject_cast<CQuickSelectionController*>(pView->GetQuickSelection());
        // The cast gives null when the view holds no quick selection, so each type has to show
        // exactly one of the two areas.
        QCOMPARE(pQuick != nullptr, QByteArray(type) == "quick");
        QCOMPARE(pView->GetGameSelection() == nullptr, QByteArray(type) == "quick");
        if (pQuick) {
            QFrame* pHost = pView->GetDynamicWidget()->findChild<QFrame*>(QStringLiteral("F_GameSelection"));
            // Being created is not enough: the quick selection's window has to sit inside the
            // frame that the lobby keeps for the game selection.
            QVERIFY(pHost && pHost->isAncestorOf(pQuick->GetQuickSelectionView()->GetDynamicWidget()));
        }
    }
    // The setting outlives the lobby, so it is emptied again for the tests that follow.
    CSettings::GetInstance()->SetPokerLobbyType(QString(), nullptr, false);
}

void TestQuickSelection::tournamentArrowMatchesOrder_data()
{
    QTest::addColumn<bool>("clickDate");
    // The section as it opens, and after the player clicks its date header.
    QTest::newRow("as opened") << false;
    QTest::newRow("date header clicked") << true;
}

void TestQuickSelection::tournamentArrowMatchesOrder()
{
    QFETCH(bool, clickDate);
    using namespace TrnListPackets;
    CQuickSelectionController* pSelection = Make();
    // The section has to be open before the list is looked at, as a closed one draws no header to
    // grab.
    pSelection->slot_GameViewHeaderClicked(QV::GTV_Tournaments);
    QCOMPARE(pSelection->GetCurrentGameTypeView(), QV::GTV_Tournaments);
    // Starts on several days, sent out of order: by their texts ("day.month"
    // or "month/day") the 1st of a month would go before the 20th of the one
    // before it.
    const quint32 day = 24 * 3600;
    const quint32 base = 1700000000; // 14 November 2023
    // These fall on 1 December, 16 November, 14 November, 20 November, 16 November and 24
    // December. Two lie one hour apart, so the day alone would not settle their order, and no two
    // are equal.
    const QList<quint32> starts = {base + 17 * day, base + 2 * day + 3600, base, base + 6 * day, base + 2 * day,
                                   base + 40 * day};
    QList<SInfo> infos;
    CGameListsController* pLists = CGameListsController::GetInstance();
    QVERIFY(pLists);
    for (int i = 0; i < starts.size(); ++i) {
        // The status and start time come in this packet, the name and money in the reply below.
        // The ID, counted from 7001, ties the two together.
        QVERIFY(pLists->ProcessListCachingPacket(TrnChange(Trn(quint32(7001 + i), GlobalDefines::TRNSTATUS_REGISTERING,
                                                                starts.at(i)))));
        infos << Info(quint32(7001 + i), "Cup " + QByteArray::number(i));
        // The money has to be a kind the room offers, or the section's money filter would keep the
        // rows out of the table.
        infos.last().money = CCasinoInfo::GetInstance()->IsPlaymoneyOnly() ? 'P' : 'R';
    }
    QVERIFY(pLists->ProcessListCachingPacket(TrnReply(infos)));
    SpinEventLoop();

    CGameSelectionViewController* pSection =
        pSelection->GetQuickSelectionView()->GetGameSelection(QV::GTV_Tournaments)->GetGameSelectionView();
    CTableView* pTable = pSection->TableView();
    CSortListModel* pProxy = pSection->Proxy();
    QVERIFY(pTable && pProxy);
    // The rows may reach the table after the packets have been handled, so the test waits until
    // all six are there.
    QTRY_COMPARE(pProxy->rowCount(), starts.size());
    QHeaderView* pHeader = pTable->horizontalHeader();
    if (clickDate) {
        const Qt::SortOrder before = pHeader->sortIndicatorOrder();
        // Clicks five pixels inside the date section. It is already the sorted column, so the
        // click turns the order round instead of choosing a new column.
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {},
                          QPoint(pHeader->sectionViewportPosition(CTournamentItem::ColDate) + 5, pHeader->height() / 2));
        QVERIFY(pHeader->sortIndicatorOrder() != before);
    }
    QCOMPARE(pHeader->sortIndicatorSection(), int(CTournamentItem::ColDate));
    QVERIFY(pHeader->isSortIndicatorShown());
    // The rows the view shows, in the direction its arrow names.
    QList<quint32> shown;
    // Reads through the model the table uses, so the rows come in the order shown and not in the
    // order stored.
    for (int r = 0; r < pTable->model()->rowCount(); ++r) {
        const QModelIndex index = pTable->model()->index(r, CTournamentItem::ColDate);
        // The user role holds the item of a single cell. Its parent is the row, and that is the
        // object with the start time.
        auto* pRow = static_cast<CTournamentItem*>(CListModel::ItemFromVariant(index.data(Qt::UserRole))->GetParent());
        shown << pRow->GetStartTime();
    }
    QList<quint32> expected = starts;
    std::sort(expected.begin(), expected.end());
    // The expected order comes from the plain numbers and is turned over for a descending header,
    // so the rows are compared with what the header claims.
    if (pHeader->sortIndicatorOrder() == Qt::DescendingOrder)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(shown, expected);
    // The arrow says so: up over the earliest date first, down over the
    // latest first, as the other lobbies' lists draw it.
    const int arrow = DrawnArrow(pHeader, CTournamentItem::ColDate);
    // Zero is checked by itself, so a missing arrow is told apart from one pointing the wrong way.
    QVERIFY2(arrow != 0, "no sort arrow drawn over the date");
    // The start times all differ, so comparing the first with the last row gives the direction.
    // The arrow is held against the rows themselves, not against the header's setting.
    QCOMPARE(arrow, shown.first() < shown.last() ? 1 : -1);
}

// Builds a test program of its own, which is why the helpers and the clock variable of the other
// test can be repeated here.
QTEST_MAIN(TestQuickSelection)
#include "tst_quickselection.moc"
