// The tournament lobby with the real plug-in object: what it asks the
// server, what each reply changes (and that a reply cut short changes
// nothing), the status rule, the register button, the countdowns and
// frames, the values shown, the tabs, and the view's property dispatch.
#include "CCasinoTime.h"
#include "CDynamicWidget.h"
#include "CListModel.h"
#include "CTableView.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyViewController.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnRegistrationController.h"
#include "CEventAfterLogin.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWebView.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "Singleton.h"
#include "CThemeContainer.h"
#include "Themes.h"
#include "TrnDialogSeam.h"
#include "TrnLobbyFixtures.h"

#include <QAbstractItemModelTester>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace LobbyTestSetup;
using namespace TrnLobbyFixtures;

namespace {
// The four bytes of this id all differ, so the byte order on the wire shows in a payload:
// 0x01020304 must appear as 04 03 02 01, lowest byte first. An id with equal bytes would let a
// swapped order pass.
constexpr quint32 Trn = 0x01020304;
// The casino time at which the tests run. Times in the rows are offsets from it, and it is large
// enough for the subtractions made here to stay above zero in unsigned arithmetic: Now - 2 * 86400
// is still 827200.
constexpr quint32 Now = 1000000;

// The order matters. detailedInfo() pairs the first 53 names by index with its list of expected
// values, so a name inserted or moved here needs the same change there. The last three names have
// no partner in that list; they are compared only through Snapshot(), which reads the whole list.
const QStringList TrnMembers = {
    "TournamentName", "GameType", "LimitType", "MoneyType", "StartTime", "RegStartTime", "RegEndTime",
    "SeatAvailTime", "MinBetweenBreak", "BreakLength", "BuyIn", "Fee", "MaxPlayersValue", "MinPlayersValue",
    "TournType", "EndTime", "LateRegistrationAllowed", "TotalPlayers", "RemainingPlayers", "CurTables", "Status",
    "PrizePool", "Level", "SmallBlind", "Ante", "StakeLow", "NextSmallBlind", "NextAnte", "NextStakeLow",
    "NextBlindsTime", "NextBreakTime", "BreakEnd", "SmallestStack", "LargestStack", "AvgStack", "RebuyAvailable",
    "PrizeAvailable", "AddonEndTime", "RebuyCount", "AddonCount", "Desc", "Registered", "Finished", "StartingStack",
    "AddonCost", "AddonChips", "RebuyCost", "RebuyChips", "TableSeatCount", "Winner", "LateRegLimit",
    "LevelDuration", "Init", "NextCountDownTime", "SelectedPlayerID", "SelectedTableID"};

// Builds the expected text with the program's own formatter, so the tests do not depend on the
// separators in use. antesAndBlinds() checks that the result really differs from the bare digits.
QString TrnChips(quint32 value)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, value, true);
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once for a row. init() and cleanup() enclose each such run, so a
// row starts without a lobby window and with an empty record of sent events. The usual course of a
// test is to open a lobby, feed it replies and compare its members, its widgets or what it sent.
class TestTrnLobby : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opening();
    void infoChange_data();
    void infoChange();
    void statusRule_data();
    void statusRule();
    void detailedInfo();
    void everyPrefixChangesNothing_data();
    void everyPrefixChangesNothing();
    void targets();
    void lastTabClosedEndsCaching_data();
    void lastTabClosedEndsCaching();
    void registerButton_data();
    void registerButton();
    void registerButtonSends_data();
    void registerButtonSends();
    void registrationDialogOfTheAsker();
    void seatRefusedSaysWhy_data();
    void seatRefusedSaysWhy();
    void seatOpensOnceFromTheAsker_data();
    void seatOpensOnceFromTheAsker();
    void dialogsGoWithTheTournament_data();
    void dialogsGoWithTheTournament();
    void dialogsToARecorder();
    void listsAskedOncePerTournament();
    void nameCutShortStillShows();
    void reloadInterval_data();
    void reloadInterval();
    void statusLine_data();
    void statusLine();
    void runningFromAFarStart();
    void countDownString_data();
    void countDownString();
    void frames_data();
    void frames();
    void valuesAfterReset();
    void refreshAfterTheClockIsReleased();
    void entrants_data();
    void entrants();
    void antesAndBlinds();
    void textsSentWholeAndOnce_data();
    void textsSentWholeAndOnce();
    void winnerChangesItsLabelAlone_data();
    void winnerChangesItsLabelAlone();
    void changeShowsAsAFullRefresh_data();
    void changeShowsAsAFullRefresh();
    void title_data();
    void title();
    void playerClicks_data();
    void playerClicks();
    void webSessions();
    void propertyDispatch();
    void themeSwitchKeepsLists();
    void hostsWithoutLayout();

private:
    CTrnLobbyController* Large() const { return CTrnLobbyController::GetLargeInstance(); }
    CTrnLobbyController* Open(quint32 id = Trn);
    // The large window and the lobby's small view on one tournament of that
    // status, the player logged in; the small view.
    CTrnLobbyController* OpenBothViews(quint8 status, bool registered);
    // The reply takes the way of a real one, through the plug-in's event entry, with the target as
    // the tournament it belongs to. Tests that build a small view by hand give the reply to that
    // view's ProcessOwnEvents() instead.
    void Feed(const QByteArray& payload, quint32 target = Trn) { m_Fixture.Lobby()->ReceiveEvent(Reply(payload, target)); }
    QVariantList Snapshot(CTrnLobbyController* lobby) const;
    QString Text(const char* name) const;
    bool Shown(const char* name) const;
    // Every named widget's text, tooltip and visibility, the tabs' captions
    // and the window's title.
    QMap<QString, QString> Shows() const;
    // Filters what the spy has recorded since it was made or last cleared. The counts therefore
    // add up over a test: a second request shows as size 2 unless m_pSent->clear() came in
    // between.
    QList<SSentPacket> Sent(const QByteArray& tag) { return SentPackets(Events(*m_pSent), tag); }

    // Opened once for the whole run in initTestCase() and closed in cleanupTestCase(); in between,
    // init() starts it and cleanup() stops it for each row.
    CLobbyFixture m_Fixture;
    // Held by pointer so that init() can make a new spy after the fixture has started and
    // cleanup() can drop it before the fixture stops.
    std::unique_ptr<QSignalSpy> m_pSent;
};

// Replaces the system clock before the fixture opens, so that what the plug-in sets up there
// already reads the fixed time. The offset of 0 keeps the shown times independent of the zone of
// the machine. Ticking is switched off at the end, so a countdown does not move while a test
// compares it.
void TestTrnLobby::initTestCase()
{
    CCasinoTime::SSystemClock clock;
    clock.utcNow = [] { return qint64(Now); };
    clock.utcOffsetSeconds = [] { return 0; };
    CCasinoTime::SetSystemClock(clock);
    QVERIFY(m_Fixture.Open());
    CCasinoTime::GetInstance()->SetTicking(false);
}

// Sets the server time again for each row, since the clock is shared by the whole run and a test
// may have left it different. The spy is made last, so events sent while the fixture starts are
// not counted.
void TestTrnLobby::init()
{
    m_Fixture.Start();
    CCasinoTime::GetInstance()->SetTimeUTCServer(Now);
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

// The spy goes first, so nothing sent during the teardown is recorded. Message boxes are closed
// before the lobbies and the lobbies before the fixture stops. The last line waits up to ten
// seconds for the large window to be gone, because Open() in the next row would otherwise find the
// old window with its tabs and values.
void TestTrnLobby::cleanup()
{
    m_pSent.reset();
    CloseMessageBoxes();
    CTrnLobbyController::DestroyInstances();
    m_Fixture.Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!Large(), 10000);
}

void TestTrnLobby::cleanupTestCase()
{
    m_Fixture.Close();
}

// There is one large window for all tournaments, so the pointer returned is the same for a second
// id, which only becomes a further tab. It is null if no large window exists, as after id 0 on a
// fresh start.
CTrnLobbyController* TestTrnLobby::Open(quint32 id)
{
    CTrnLobbyController::OpenTournament(id, nullptr);
    return Large();
}

// The login comes before the reply because the register button's mode depends on it. The detailed
// reply is fed once and is meant for both views, which show the same id. The small view is
// returned and the large one is reached through Large(); callers end with ShowTournamentInfo(0),
// since id 0 names no tournament.
CTrnLobbyController* TestTrnLobby::OpenBothViews(quint8 status, bool registered)
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_Fixture.Lobby()->CreateLobby();
    Open();
    CTrnLobbyController::ShowTournamentInfo(Trn);
    SDetailed d;
    d.status = status;
    d.registered = registered;
    Feed(Tdia(d));
    return CTrnLobbyController::GetSmallInstance();
}

// Takes the members named in TrnMembers, the row counts of the three lists and the translated
// title as one list of values. Two snapshots can then be compared with a single ==, so a test can
// show that nothing among them moved.
QVariantList TestTrnLobby::Snapshot(CTrnLobbyController* lobby) const
{
    QVariantList values;
    for (const QString& name : TrnMembers)
        values << lobby->Member(name);
    values << lobby->PlayerList().GetModel()->rowCount() << lobby->TableList().GetModel()->rowCount()
           << lobby->TablePlayerList().GetModel()->rowCount() << lobby->GetWindowTitle().GetTranslatedText();
    return values;
}

QString TestTrnLobby::Text(const char* name) const
{
    QWidget* pWidget = Large()->GetTrnView()->Widget(QLatin1String(name));
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        return pLabel->text();
    if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
        return pButton->text();
    return QStringLiteral("<none>");
}

// Asks isHidden() and not isVisible(): the first tells whether this widget itself was hidden,
// while the second would also be false for a widget on a tab page that is not in front. A widget
// the form does not have counts as not shown.
bool TestTrnLobby::Shown(const char* name) const
{
    QWidget* pWidget = Large()->GetTrnView()->Widget(QLatin1String(name));
    return pWidget && !pWidget->isHidden();
}

// Follows the requests through four openings: id 0, a first tournament, the same one again and a
// second one. The count of "RTDI" goes 0, 1, 1, 2, which shows that a request leaves only when a
// tournament is new to the window.
void TestTrnLobby::opening()
{
    // Id 0 names no tournament: no window, nothing asked.
    QVERIFY(!Open(0));
    QCOMPARE(Sent("RTDI").size(), 0);
    CTrnLobbyController* pLobby = Open();
    QVERIFY(pLobby);
    QList<SSentPacket> asked = Sent("RTDI");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).group, QStringLiteral("TRNL"));
    QCOMPARE(asked.at(0).moduleID, 1);
    QCOMPARE(asked.at(0).targetID, Trn);
    // The length is given because a packet is bytes and not a C string: four for the tag and four
    // for the id, lowest byte first.
    QCOMPARE(asked.at(0).payload, QByteArray("RTDI\x04\x03\x02\x01", 8));
    QVERIFY(pLobby->IsWindowVisible());
    // The same tournament again: shown and raised, nothing asked.
    QCOMPARE(Open(), pLobby);
    QCOMPARE(Sent("RTDI").size(), 1);
    // Another one adds a tab named by its id until its reply names it.
    Open(77);
    QCOMPARE(Sent("RTDI").size(), 2);
    QCOMPARE(pLobby->GetTrnTabs().size(), 2);
    // The tab's text is still the decimal id, since no reply has named the tournament. The
    // detailed reply below carries the default name of SDetailed, which then replaces it.
    QCOMPARE(pLobby->GetTrnTabs().at(1).strName, QStringLiteral("77"));
    SDetailed d;
    Feed(Tdia(d), 77);
    QCOMPARE(pLobby->GetTrnTabs().at(1).strName, QStringLiteral("Sunday Million"));
    // The detailed reply starts the list caching of the large window.
    QCOMPARE(Sent("TLSL").size(), 1);
    QCOMPARE(Sent("TLSL").at(0).payload, QByteArray("TLSL\x4d\x00\x00\x00", 8));
    // The theme's window has the tab bar.
    QTabBar* pTabs = pLobby->GetTrnView()->TrnTabs();
    QVERIFY(pTabs);
    QCOMPARE(pTabs->count(), 2);
    QCOMPARE(pTabs->tabText(1), QStringLiteral("Sunday Million"));
    // The tab added last is the one in front, so its index is 1.
    QCOMPARE(pTabs->currentIndex(), 1);
}

// Each row gives a "TRI2" reply and the members to look at, with their values listed in the same
// order. Some of the members are ones the reply does not carry: their reset values, such as a
// StartTime of 0 or the game "HOLD", show that the reply touched nothing beyond its own part.
void TestTrnLobby::infoChange_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("0x1: the block") << Tri2Block()
                                    << QStringList{"GameType", "LimitType", "MoneyType", "StartTime", "BuyIn", "Fee",
                                                   "MaxPlayersValue", "MinPlayersValue", "Desc"}
                                    << QVariantList{"OMNM", QChar('P'), QChar('R'), 5000u, 1000u, 100u, 100, 8, ""};
    QTest::newRow("0x1080: pool, rebuys, add-ons")
        << Tri2PrizePool(9000, 3, 4) << QStringList{"PrizePool", "RebuyCount", "AddonCount", "StartTime"}
        << QVariantList{9000u, 3, 4, 0u};
    QTest::newRow("0x400000: the description and nothing else")
        << Tri2Description("Deep stacks") << QStringList{"Desc", "PrizePool", "GameType"}
        << QVariantList{"Deep stacks", 0u, "HOLD"};
}

// The change is fed to a lobby that has had no detailed reply, and this alone must mark it as
// initialized. The values are compared as text, so that a QChar, a signed number or an unsigned
// one in the row need not have the exact type the member returns.
void TestTrnLobby::infoChange()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, members);
    QFETCH(QVariantList, values);
    CTrnLobbyController* pLobby = Open();
    QVERIFY(!pLobby->IsInit());
    Feed(payload);
    QVERIFY(pLobby->IsInit());
    for (int i = 0; i < members.size(); ++i)
        QCOMPARE(pLobby->Member(members.at(i)).toString(), values.at(i).toString());
}

// The countdown's target is taken when the status changes, from the time stored at that moment.
// The first row shows the order inside one reply: status 4 is handled while the stored next level
// time is still 0, so the target is 0, and only then is 77777 stored.
void TestTrnLobby::statusRule_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<quint32>("countdown");
    QTest::addColumn<quint32>("nextLevel");
    QTest::newRow("TRI2 0x10040: the status before the next level's time")
        << QList<QByteArray>{Tri2StatusAndNextLevel(4, 77777)} << 0u << 77777u;
    // The second reply repeats status 4, so the target stays 0 although 77777 is stored by then;
    // only the stored time moves on to 88888.
    QTest::newRow("the same status again keeps the target")
        << QList<QByteArray>{Tri2StatusAndNextLevel(4, 77777), Tri2StatusAndNextLevel(4, 88888)} << 0u << 88888u;
    // The status goes from 2 to 4 in the second reply. At that change the stored next level time
    // is the 77777 of the first reply, so this becomes the target; the 88888 is stored afterwards.
    QTest::newRow("a new status takes the stored time")
        << QList<QByteArray>{Tri2StatusAndNextLevel(2, 77777), Tri2StatusAndNextLevel(4, 88888)} << 77777u
        << 88888u;
    SDetailed running;
    running.status = 4;
    // In the detailed reply the status is handled before the next level's time as well, so a
    // running tournament on a fresh lobby gets the target 0 and not its own nextBlindsTime.
    QTest::newRow("TDIA running: the time stored before it") << QList<QByteArray>{Tdia(running)} << 0u
                                                             << running.nextBlindsTime;
    SDetailed seating;
    seating.status = 3;
    // For status 3 the target is the start time, which the same reply has stored before it comes
    // to the status. The target is therefore right from this one reply.
    QTest::newRow("TDIA seating: its own start, stored before the status")
        << QList<QByteArray>{Tdia(seating)} << seating.startTime << seating.nextBlindsTime;
}

// The replies are fed in sequence to one lobby, because the rule depends on what the earlier reply
// left behind. Both the target and the stored next level time are checked: together they tell
// which of the two was written first.
void TestTrnLobby::statusRule()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(quint32, countdown);
    QFETCH(quint32, nextLevel);
    CTrnLobbyController* pLobby = Open();
    for (const QByteArray& reply : replies)
        Feed(reply);
    QCOMPARE(pLobby->GetNextCountDownTime(), countdown);
    QCOMPARE(pLobby->Member(QStringLiteral("NextBlindsTime")).toUInt(), nextLevel);
}

// Checks the whole detailed reply member by member against the values packed by Tdia(), then its
// texts, and last the name's length field.
void TestTrnLobby::detailedInfo()
{
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    Feed(Tdia(d));
    // Position i here belongs to TrnMembers.at(i). The list stops after Init, and the loop runs to
    // this list's size, so the three names behind it are not read.
    const QVariantList expected{"Sunday Million", "7CHL", QChar('F'), QChar('E'), d.startTime, d.regStartTime,
                                d.regEndTime, 3, d.minBetweenBreak, 5, d.buyIn, d.fee, d.maxPlayers, d.minPlayers, 1,
                                d.endTime, true, d.totalPlayers, d.remainingPlayers, 15, d.status, d.prizePool, 4,
                                d.smallBlind, d.ante, d.stakeLow, d.nextSmallBlind, d.nextAnte, d.nextStakeLow,
                                d.nextBlindsTime, d.nextBreakTime, d.breakEnd, 800, 9000, 3000, true, true,
                                d.addonEndTime, 12, 34, QString(), true, false, 3000, 500, 5000, 400, 4000, 9,
                                "Bartholomew1", 6, d.levelDuration, true};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(pLobby->Member(TrnMembers.at(i)).toString() == expected.at(i).toString(),
                 qPrintable(TrnMembers.at(i) + QStringLiteral(": ") + pLobby->Member(TrnMembers.at(i)).toString()));
    // The name, the winner and the header are plain text.
    QCOMPARE(pLobby->GetTournamentName(), QStringLiteral("Sunday Million"));
    // A name with markup in it must come out with its tags as ordinary characters. The label's
    // format is checked as well, because a label left on automatic detection would render such a
    // text as rich text.
    d.name = "<b>x</b>";
    Feed(Tdia(d));
    QCOMPARE(Text("LB_TournamentName"), QStringLiteral("<b>x</b>"));
    auto* pName = qobject_cast<QLabel*>(pLobby->GetTrnView()->Widget(QStringLiteral("LB_TournamentName")));
    QVERIFY(pName);
    QCOMPARE(pName->textFormat(), Qt::PlainText);
    // Length 0: empty, whatever the 25-byte field holds.
    d.name.clear();
    // The length decides and not the bytes: with a length of 0 the name becomes empty, and it also
    // replaces the name left by the reply before.
    d.nameLength = 0;
    Feed(Tdia(d));
    QCOMPARE(pLobby->GetTournamentName(), QString());
}

// The rows hold whole replies; the test itself cuts them to each shorter length. Where a reply has
// optional parts, the row's flags choose which of them are present and so which cuts are tried.
void TestTrnLobby::everyPrefixChangesNothing_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("TRI2 0x1") << Tri2Block();
    QTest::newRow("TRI2 0x1080") << Tri2PrizePool(1, 2, 3);
    QTest::newRow("TRI2 0x400000") << Tri2Description("abc");
    QTest::newRow("TRI2 0x10040") << Tri2StatusAndNextLevel(4, 9);
    // Past its fixed part a "TDIA" is read with the name there is.
    QTest::newRow("TDIA up to its fixed part") << Tdia().left(184);
    QTest::newRow("TPTB") << CWireWriter().WriteTag("TPTB").WriteU32(0).WriteU32(900).Data();
    QTest::newRow("IPIT") << CWireWriter().WriteTag("IPIT").WriteU32(0).WriteU8(1).WriteU32(0).Data();
    QTest::newRow("TTST") << CWireWriter().WriteTag("TTST").WriteU32(0).WriteTag("NOPE").WriteU32(900).Data();
    QTest::newRow("TPLY") << Tply(5, 0xf, QStringLiteral("amy"), 1, 10, 1);
    QTest::newRow("TRTB") << Trtb(900, 0x1f, 1, 2, 3, 4, 1);
}

namespace {
// Kept outside the test because a Qt message handler is a plain function pointer and cannot carry
// a captured local variable.
int g_iTrnWarnings = 0;
// Counts warnings and passes nothing on, so messages of other kinds are swallowed as long as it is
// installed.
void TrnCountWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg)
        ++g_iTrnWarnings;
}
} // namespace

// Starts from a lobby filled by a detailed reply, so a cut reply that reset a value would show
// just as one that set it. Each prefix from 0 bytes to one byte short of the whole is fed, and the
// snapshot is compared after each.
void TestTrnLobby::everyPrefixChangesNothing()
{
    QFETCH(QByteArray, payload);
    CTrnLobbyController* pLobby = Open();
    Feed(Tdia());
    const QVariantList before = Snapshot(pLobby);
    const int sent = m_pSent->count();
    const QtMessageHandler previous = qInstallMessageHandler(TrnCountWarnings);
    int worst = 0;
    // Keeps the length of the first prefix that changed something. The loop stops there, since the
    // snapshot taken before no longer fits, and a failing comparison prints this length.
    int changedAt = -1;
    for (int n = 0; n < payload.size() && changedAt < 0; ++n) {
        g_iTrnWarnings = 0;
        Feed(payload.left(n));
        worst = qMax(worst, g_iTrnWarnings);
        if (Snapshot(pLobby) != before)
            changedAt = n;
    }
    // The old handler goes back before the first check. QCOMPARE returns from the function when it
    // fails, which would leave the counting handler installed for the tests that follow.
    qInstallMessageHandler(previous);
    QCOMPARE(changedAt, -1);
    // At most one line for each reply dropped.
    QVERIFY(worst <= 1);
    // A dropped reply must cause no request either, so the number of events sent is the same as
    // before the loop.
    QCOMPARE(m_pSent->count(), sent);
}

// The large window gets its replies through the plug-in, while the small view, made here by hand
// for tournament 55, is asked directly. The return value of ProcessOwnEvents() tells whether a
// reply was taken: false for the id of the large one, true for its own.
void TestTrnLobby::targets()
{
    CTrnLobbyController* pLarge = Open();
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, 55, true));
    // Each takes its own tournament's replies only.
    Feed(Tri2Description("for the large one"));
    Feed(Tri2Description("for nobody"), 99);
    QCOMPARE(pLarge->GetDescription(), QStringLiteral("for the large one"));
    QVERIFY(!pSmall->ProcessOwnEvents(Reply(Tri2Description("large's"), Trn)));
    QVERIFY(pSmall->ProcessOwnEvents(Reply(Tri2Description("small's"), 55)));
    QCOMPARE(pSmall->GetDescription(), QStringLiteral("small's"));
    QCOMPARE(pLarge->GetDescription(), QStringLiteral("for the large one"));
    // The small view keeps no tabs and asks for no list caching.
    Feed(Tdia(), 55);
    pSmall->ProcessOwnEvents(Reply(Tdia(), 55));
    // The same detailed reply that makes the large window keep a tab and ask for "TLSL" leaves the
    // small view without tabs and sends nothing. The large window has had no detailed reply in
    // this test, so the count must be exactly 0.
    QVERIFY(pSmall->GetTrnTabs().isEmpty());
    QCOMPARE(Sent("TLSL").size(), 0);
}

void TestTrnLobby::lastTabClosedEndsCaching_data()
{
    QTest::addColumn<bool>("button");
    QTest::newRow("the tab's close button") << false;
    QTest::newRow("PB_Close") << true;
}

// Closes the second tab and then the first, by the tab's own button or by PB_Close, which works on
// the tab in front. Only the second closing ends the window. The QPointer turns null when the
// lobby is deleted, so the test can wait for that without touching a dead object.
void TestTrnLobby::lastTabClosedEndsCaching()
{
    QFETCH(bool, button);
    QPointer<CTrnLobbyController> pLobby = Open();
    Open(77);
    if (button) {
        pLobby->slot_PushButtonClicked(QStringLiteral("PB_Close"));
    } else {
        // There are tabs 0 and 1 only. A request for index 5 must leave both in place.
        pLobby->slot_TabCloseRequested(5);
        QCOMPARE(pLobby->GetTrnTabs().size(), 2);
        pLobby->slot_TabCloseRequested(1);
    }
    // The remaining tab's tournament is shown again.
    QCOMPARE(pLobby->GetTrnID(), button ? Trn : Trn);
    // One tab is left, so the caching is not ended yet; and as no detailed reply was fed here, it
    // was not started either.
    QCOMPARE(Sent("TLSL").size(), 0);
    if (button)
        pLobby->slot_PushButtonClicked(QStringLiteral("PB_Close"));
    else
        pLobby->slot_TabCloseRequested(0);
    QTRY_VERIFY_WITH_TIMEOUT(!pLobby, 10000);
    const QList<SSentPacket> stop = Sent("TLSL");
    QCOMPARE(stop.size(), 1);
    // The same tag with tournament 0 ends the caching. It must go out exactly once, and the eight
    // bytes need their length because the id is made of zeros.
    QCOMPARE(stop.at(0).payload, QByteArray("TLSL\0\0\0\0", 8));
}

// Each row stands for one rule, and an earlier rule wins over a later one: a tournament with
// status 6 hides the button from a player who is logged out, although rule 2 would offer the
// login. Mode 1 asks for the login, mode 2 registers or unregisters and mode 3 asks for the seat.
void TestTrnLobby::registerButton_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("lateReg");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text"); // a key of TRNLOBBY/CORE or "register"
    // Rows in the order of the rule; an unchanged mode stays at the reset's 1.
    QTest::newRow("1 ended, logged out") << 6 << false << false << false << false << 1 << false << "";
    QTest::newRow("2 logged out") << 4 << false << false << false << false << 1 << true << "LOGIN_LOGIN";
    // Late registration is allowed and the player is logged in, yet with status 1 there is nothing
    // to register for. The mode stays at 1 and the button is hidden; with status 4 in the next row
    // the same flag gives mode 2.
    QTest::newRow("3 late reg, announced") << 1 << true << true << false << false << 1 << false << "";
    QTest::newRow("4 late reg, running") << 4 << true << true << false << false << 2 << true << "register";
    QTest::newRow("5 status above 22") << 23 << true << false << false << false << 1 << false << "";
    // The mode becomes 3 even though the button is hidden. A player who is registered but already
    // finished has no seat to go to, so only the visibility differs from the next row.
    QTest::newRow("6 running, finished") << 4 << true << false << true << true << 3 << false << "";
    QTest::newRow("6 running, still in") << 4 << true << false << true << false << 3 << true << "TRN_BUTTON_GOTOSEAT";
    QTest::newRow("7 registering, registered") << 2 << true << false << true << false << 2 << true
                                               << "TRN_BUTTON_UNREGISTER";
    QTest::newRow("7 registering, not registered") << 2 << true << false << false << false << 2 << true << "register";
    // With status 22 a registered player gets mode 2 but no button, so there is no unregistering
    // then; a player who is not registered can still join.
    QTest::newRow("8 late reg status, registered") << 22 << true << false << true << false << 2 << false << "";
    QTest::newRow("8 late reg status, not registered") << 22 << true << false << false << false << 2 << true
                                                       << "register";
    QTest::newRow("9 announced") << 1 << true << false << false << false << 1 << false << "";
    QTest::newRow("9 unnamed 17") << 17 << true << false << false << false << 1 << false << "";
}

// The login is set before the lobby opens and the five inputs arrive in one detailed reply. The
// mode is compared before the visibility, since a hidden button has a mode too, and the caption
// only when there is a button to read.
void TestTrnLobby::registerButton()
{
    QFETCH(int, status);
    QFETCH(bool, loggedIn);
    QFETCH(bool, lateReg);
    QFETCH(bool, registered);
    QFETCH(bool, finished);
    QFETCH(int, mode);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    d.status = quint8(status);
    d.lateRegistration = lateReg;
    d.registered = registered;
    d.finished = finished;
    Feed(Tdia(d));
    QCOMPARE(pLobby->GetRegisterButtonMode(), mode);
    QCOMPARE(Shown("PB_Register"), visible);
    if (!visible)
        return;
    QString expected;
    // The register caption carries the price. It is put together here from the translated word, a
    // blank, the buy-in, a plus sign and the fee, with both amounts formatted as money of type
    // 'E'. The other captions are plain translations; the login text comes from another group of
    // texts than the rest.
    if (text == QLatin1String("register"))
        expected = Key(QStringLiteral("TRN_BUTTON_REGISTER"), QStringLiteral("TRNLOBBY")) + QLatin1Char(' ') +
                   Globals::MoneyToString('E', d.buyIn, true) + QLatin1Char('+') +
                   Globals::MoneyToString('E', d.fee, true);
    else
        expected = Key(text, text == QLatin1String("LOGIN_LOGIN") ? QStringLiteral("CORE") : QStringLiteral("TRNLOBBY"));
    QCOMPARE(Text("PB_Register"), expected);
}

// One row for each thing the button can send. The modes are reached through the status, the login
// and the registration, not set directly, so a change of the button's rules shows here as well.
void TestTrnLobby::registerButtonSends_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sent"); // the packet's tag, or the event a login asks for
    QTest::newRow("mode 1: the login window") << 4 << false << false << 1 << "P2ME/LGND";
    QTest::newRow("mode 2, not registered: IRFT") << 2 << true << false << 2 << "IRFT";
    QTest::newRow("mode 2, registered: URFT") << 2 << true << true << 2 << "URFT";
    QTest::newRow("mode 3: RTST") << 4 << true << true << 3 << "RTST";
}

void TestTrnLobby::registerButtonSends()
{
    QFETCH(int, status);
    QFETCH(bool, loggedIn);
    QFETCH(bool, registered);
    QFETCH(int, mode);
    QFETCH(QString, sent);
    CEventAfterLogin::SetWaitTimeout(5000);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    d.status = quint8(status);
    d.registered = registered;
    Feed(Tdia(d));
    QCOMPARE(pLobby->GetRegisterButtonMode(), mode);
    // This variable remembers which view asked: 1 for the large window, 0 for the small one. It is
    // set to the other value first, so that the 1 checked at the end can only come from this
    // click.
    gTrnLobbyType = 0;
    // Opening the lobby and the detailed reply have sent packets of their own. Without this the
    // count of 1 below would not hold.
    m_pSent->clear();
    pLobby->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    if (!loggedIn) {
        SpinEventLoop();
        // Compares the complete list of events, so it also proves that a logged-out player's click
        // sends no registration along with the request for the login window.
        QCOMPARE(Tags(Events(*m_pSent)), QStringList{sent});
        return;
    }
    // Every request of the button waits for a login, so it leaves on the
    // next turn of the event loop.
    QVERIFY(WaitUntil([this] { return !SentPackets(Events(*m_pSent)).isEmpty(); }, 5000));
    const QList<SSentPacket> packets = SentPackets(Events(*m_pSent));
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.at(0).group, QStringLiteral("TRNL"));
    QCOMPARE(packets.at(0).targetID, Trn);
    QCOMPARE(packets.at(0).payload, sent.toLatin1() + QByteArray("\x04\x03\x02\x01", 4));
    QCOMPARE(gTrnLobbyType, 1);
}

// Both views show tournament Trn and get the same offer, so the offer alone cannot say where its
// dialog belongs. The view whose button was clicked last decides. The test lets the large window
// ask first and the small view second, and checks after each offer that only the asker holds a
// dialog.
void TestTrnLobby::registrationDialogOfTheAsker()
{
    CTrnLobbyController* pSmall = OpenBothViews(2, false);
    CTrnLobbyController* pLarge = Large();
    QVERIFY(pSmall);
    QCOMPARE(pLarge->GetRegisterButtonMode(), 2);
    QCOMPARE(pSmall->GetRegisterButtonMode(), 2);
    // An offer with its amounts at zero. The pieces add up to the size checked below: 4 for the
    // tag, 4 for the id, 31 zeros, 4 for the number, and 36 more zeros make 79.
    const QByteArray offer = CWireWriter()
                                 .WriteTag("IRTO")
                                 .WriteU32(Trn)
                                 .WriteZeros(25 + 4 + 2)
                                 .WriteU32(0)
                                 .WriteZeros(4 + 4 + 1 + 12 + 1 + 2 + 1 + 1 + 4 + 4 + 2)
                                 .Data();
    QCOMPARE(offer.size(), 79);
    // The large window asks: only its dialog opens.
    pLarge->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("IRFT").size() == 1; }, 5000));
    Feed(offer);
    // A QPointer, because this dialog is deleted later in the test: it goes null by itself, which
    // the test waits for after the small view's dialog has opened.
    QPointer<CTrnRegistrationController> pLargeDialog = pLarge->GetRegistrationDialog();
    QVERIFY(pLargeDialog);
    QVERIFY(pLargeDialog->IsWindowVisible());
    QVERIFY(!pSmall->GetRegistrationDialog());
    // Now the small view asks: its dialog opens, the large one's goes.
    pSmall->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("IRFT").size() == 2; }, 5000));
    QCOMPARE(gTrnLobbyType, 0);
    Feed(offer);
    QVERIFY(pSmall->GetRegistrationDialog());
    // The large window lets go of its dialog at once, while the object itself is deleted later.
    // Hence one check now and one that waits.
    QVERIFY(!pLarge->GetRegistrationDialog());
    QVERIFY(WaitUntil([&pLargeDialog] { return !pLargeDialog; }, 5000));
    // The completion marks both as registered; the button turns to
    // unregistering.
    Feed(CWireWriter().WriteTag("CRTO").WriteU32(Trn).Data());
    QVERIFY(pSmall->Member(QStringLiteral("Registered")).toBool());
    QVERIFY(CUserInfo::GetInstance()->IsInTournament(Trn));
    pSmall->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("URFT").size() == 1; }, 5000));
    CloseMessageBoxes();
    CTrnLobbyController::ShowTournamentInfo(0);
}

// The last column tells whether the register button is still shown after the refusal: "NSTR" takes
// the offer away, the other two answers leave it. The third row is an agreement that names table
// 0, which is no table and so counts as a refusal.
void TestTrnLobby::seatRefusedSaysWhy_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<quint32>("table");
    QTest::addColumn<bool>("seatOffered");
    QTest::newRow("not started") << QByteArray("NSTR") << 0u << false;
    QTest::newRow("out of it") << QByteArray("FNSH") << 0u << true;
    QTest::newRow("okay without a table") << QByteArray("OKAY") << 0u << true;
}

// A seat the room does not give opens nothing and says why, with the room's
// own word on the tournament; one not started is offered no more.
void TestTrnLobby::seatRefusedSaysWhy()
{
    QFETCH(QByteArray, answer);
    QFETCH(quint32, table);
    QFETCH(bool, seatOffered);
    OpenBothViews(4, true);
    // Sent as the tournament's description, and expected again inside the message box. This ties
    // the text in the box to this tournament and not to some general sentence.
    const QByteArray roomWord = "This room never starts this one.";
    Feed(Tri2Description(roomWord));
    QCOMPARE(Large()->GetRegisterButtonMode(), 3);
    QVERIFY(Shown("PB_Register"));
    Large()->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("RTST").size() == 1; }, 5000));
    m_pSent->clear();
    Feed(CWireWriter().WriteTag("TTST").WriteU32(Trn).WriteTag(answer.constData()).WriteU32(table).Data());
    // Gives events that are still queued the chance to go out, so that a table opened one turn
    // late would be noticed by the loop below.
    SpinEventLoop();
    for (const CEvent& e : Events(*m_pSent))
        QVERIFY(!(e.Tag1Text() == QLatin1String("PKRT") && e.Tag2Text() == QLatin1String("OPEN")));
    const QStringList box = ShownMessageBox();
    QVERIFY(!box.isEmpty());
    QVERIFY2(box.at(1).contains(QString::fromUtf8(roomWord)), qPrintable(box.at(1)));
    // The reason is a text of the installation's language, not its key.
    QVERIFY2(box.at(1).startsWith(QLatin1String("The room ")) || box.at(1).startsWith(QLatin1String("You are ")),
             qPrintable(box.at(1)));
    QCOMPARE(Shown("PB_Register"), seatOffered);
    // More refusals, asked for or not, pile up no boxes.
    for (int i = 0; i < 20; ++i)
        Feed(CWireWriter().WriteTag("TTST").WriteU32(Trn).WriteTag(answer.constData()).WriteU32(table).Data());
    SpinEventLoop();
    QCOMPARE(ShownMessageBoxes(), 1);
    CloseMessageBoxes();
    CTrnLobbyController::ShowTournamentInfo(0);
}

void TestTrnLobby::seatOpensOnceFromTheAsker_data()
{
    QTest::addColumn<bool>("small");
    QTest::newRow("the large window asks") << false;
    QTest::newRow("the small view asks") << true;
}

// The row chooses the view that asks. The answer is fed once for the tournament that both views
// show, and the number of opened tables is then counted over the whole plug-in.
void TestTrnLobby::seatOpensOnceFromTheAsker()
{
    // Both views show the running tournament the player sits in: the
    // room's answer opens its table once, for the view that asked, not a
    // second connection to the same table.
    QFETCH(bool, small);
    CTrnLobbyController* pSmall = OpenBothViews(4, true);
    QVERIFY(pSmall);
    CTrnLobbyController* pAsker = small ? pSmall : Large();
    QCOMPARE(pAsker->GetRegisterButtonMode(), 3);
    pAsker->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("RTST").size() == 1; }, 5000));
    m_pSent->clear();
    Feed(CWireWriter().WriteTag("TTST").WriteU32(Trn).WriteTag("OKAY").WriteU32(902401).Data());
    SpinEventLoop();
    QList<quint32> opened;
    for (const CEvent& e : Events(*m_pSent)) {
        // An opening is recognised by the two tags together; the first four bytes of its data are
        // the table's number. Collecting the numbers in a list makes the final comparison check
        // both the right table and that it was opened once.
        if (e.Tag1Text() == QLatin1String("PKRT") && e.Tag2Text() == QLatin1String("OPEN"))
            opened << CWireReader(e.data).ReadU32();
    }
    QCOMPARE(opened, QList<quint32>{902401});
    CTrnLobbyController::ShowTournamentInfo(0);
}

namespace {
// A free registration offer of a tournament, 79 bytes.
QByteArray FreeOffer(quint32 id)
{
    return CWireWriter()
        .WriteTag("IRTO")
        .WriteU32(id)
        .WriteZeros(25 + 4 + 2)
        .WriteU32(0)
        .WriteZeros(4 + 4 + 1 + 12 + 1 + 2 + 1 + 1 + 4 + 4 + 2)
        .Data();
}

// A prize structure without entries.
QByteArray EmptyPrizes(quint32 id)
{
    return CWireWriter().WriteTag("TPSR").WriteU32(id).WriteU16(1).WriteU32(0).WriteU8('R').WriteU8(0).WriteU16(0)
        .WriteU16(0).WriteU8(0).Data();
}
} // namespace

// Three answers for both views make six rows. Each answer leaves the lobby holding a dialog for
// the first tournament, which is the state the change to the second one must clear.
void TestTrnLobby::dialogsGoWithTheTournament_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<QByteArray>("answer"); // what leaves a hidden dialog of the first tournament
    for (bool small : {false, true}) {
        const char* where = small ? "small view" : "large window";
        QTest::newRow(qPrintable(QStringLiteral("%1, unregistered").arg(QLatin1String(where))))
            << small << CWireWriter().WriteTag("URTO").WriteU32(Trn).Data();
        QTest::newRow(qPrintable(QStringLiteral("%1, unregistration refused").arg(QLatin1String(where))))
            << small << CWireWriter().WriteTag("URTF").WriteU32(Trn).WriteTag("CUNR").Data();
        QTest::newRow(qPrintable(QStringLiteral("%1, registration refused").arg(QLatin1String(where))))
            << small << CWireWriter().WriteTag("IRTF").WriteU32(Trn).WriteTag("FSTS").Data();
    }
}

// A dialog keeps the id it was made for. If the lobby held on to it when another tournament is
// shown, a later confirmation could go out under the old id; the test therefore follows the ids
// from the request through the dialog to the payment.
void TestTrnLobby::dialogsGoWithTheTournament()
{
    // The player's own road: an answer for tournament A, then B chosen in
    // the same lobby, registered for and paid: the payment is B's.
    QFETCH(bool, small);
    QFETCH(QByteArray, answer);
    constexpr quint32 Other = 77;
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_Fixture.Lobby()->CreateLobby();
    // Shows a tournament in the view of the row and returns that view's instance. Used for both
    // tournaments, so the second call can be compared with the first.
    auto show = [small](quint32 id) {
        if (small)
            CTrnLobbyController::ShowTournamentInfo(id);
        else
            CTrnLobbyController::OpenTournament(id, nullptr);
        return small ? CTrnLobbyController::GetSmallInstance() : CTrnLobbyController::GetLargeInstance();
    };
    CTrnLobbyController* pLobby = show(Trn);
    QVERIFY(pLobby);
    SDetailed d;
    d.status = 2;
    // The button must send the request that fits the answer. A refused registration needs a player
    // who is not registered, the two answers to an unregistration need one who is. The wait below
    // accepts either request but only one in total.
    d.registered = !answer.startsWith("IRTF");
    Feed(Tdia(d));
    pLobby->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("URFT").size() + Sent("IRFT").size() == 1; }, 5000));
    Feed(answer);
    QPointer<CTrnRegistrationController> pOld = pLobby->GetRegistrationDialog();
    QVERIFY(pOld);
    QCOMPARE(pOld->GetID(), Trn);
    CloseMessageBoxes();
    Feed(EmptyPrizes(Trn));
    QPointer<CTrnPrizeInfoController> pPrizes = pLobby->GetPrizeInfoDialog();
    QVERIFY(pPrizes);

    // The same controller goes on to show the other tournament, so it has to drop the dialogs by
    // itself. Its two getters are null at once; the objects are deleted afterwards, which the
    // QPointers show.
    QCOMPARE(show(Other), pLobby);
    QVERIFY(!pLobby->GetRegistrationDialog());
    QVERIFY(!pLobby->GetPrizeInfoDialog());
    QTRY_VERIFY_WITH_TIMEOUT(!pOld && !pPrizes, 5000);
    d.registered = false;
    Feed(Tdia(d), Other);
    m_pSent->clear();
    pLobby->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("IRFT").size() == 1; }, 5000));
    QCOMPARE(Sent("IRFT").at(0).targetID, Other);
    Feed(FreeOffer(Other), Other);
    CTrnRegistrationController* pDialog = pLobby->GetRegistrationDialog();
    QVERIFY(pDialog);
    QCOMPARE(pDialog->GetID(), Other);
    QVERIFY(pDialog->IsWindowVisible());
    pDialog->slot_PushButtonClicked(QStringLiteral("PB_Free"));
    QVERIFY(WaitUntil([this] { return Sent("CRFT").size() == 1; }, 5000));
    const SSentPacket paid = Sent("CRFT").at(0);
    // The id is checked twice, as the packet's target and inside its payload, where it follows the
    // four bytes of the tag. Both must name the second tournament.
    QCOMPARE(paid.targetID, Other);
    QCOMPARE(paid.payload.mid(4, 4), CWireWriter().WriteU32(Other).Data());
    // B's completion reaches B's dialog and marks B.
    Feed(CWireWriter().WriteTag("CRTO").WriteU32(Other).Data(), Other);
    QVERIFY(pLobby->Member(QStringLiteral("Registered")).toBool());
    CloseMessageBoxes();
    CTrnLobbyController::ShowTournamentInfo(0);
}

namespace {
// A function with a static list, reached by the recorder and the test alike. It keeps its entries
// between tests, so a test clears it first. The QPointer makes an entry read as null once its
// dialog is gone, instead of pointing at freed memory.
QList<QPair<QPointer<CUiController>, bool>>& RecordedDialogs()
{
    static QList<QPair<QPointer<CUiController>, bool>> s_dialogs;
    return s_dialogs;
}

void RecordDialog(CUiController* dialog, bool visible)
{
    RecordedDialogs() << qMakePair(QPointer<CUiController>(dialog), visible);
}
} // namespace

void TestTrnLobby::dialogsToARecorder()
{
    // With a recorder the dialogs make no window, yet read their replies,
    // fill their texts, decide to show and take the player's choice.
    RecordedDialogs().clear();
    TrnDialogSeam::SetRecorder(&RecordDialog);
    // Set right after the recorder, so the recorder is removed on every way out. A failing QVERIFY
    // returns at once, and later tests would then get no dialog windows.
    const auto restore = qScopeGuard([] { TrnDialogSeam::SetRecorder(nullptr); });
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_Fixture.Lobby()->CreateLobby();
    CTrnLobbyController* pLobby = Open();
    QVERIFY(pLobby);
    SDetailed d;
    d.status = 2;
    d.registered = false;
    Feed(Tdia(d));
    pLobby->slot_PushButtonClicked(QStringLiteral("PB_Register"));
    QVERIFY(WaitUntil([this] { return Sent("IRFT").size() == 1; }, 5000));
    Feed(FreeOffer(Trn));
    CTrnRegistrationController* pDialog = pLobby->GetRegistrationDialog();
    QVERIFY(pDialog);
    // With the recorder in place the dialog exists without a view. Its decision to show itself
    // still arrives, as the true in the recorded pair.
    QVERIFY(!pDialog->GetView());
    QCOMPARE(RecordedDialogs().size(), 1);
    QCOMPARE(RecordedDialogs().at(0).first.data(), pDialog);
    QVERIFY(RecordedDialogs().at(0).second);
    QVERIFY(!pDialog->IsTranslationEmpty(QStringLiteral("PB_Free")));
    QVERIFY(!pDialog->GetWindowTitle().GetTranslatedText().isEmpty());
    m_pSent->clear();
    // The click goes straight to the controller's slot, as there is no button. The payment request
    // must leave just as it does from a real window.
    pDialog->slot_PushButtonClicked(QStringLiteral("PB_Free"));
    QVERIFY(WaitUntil([this] { return Sent("CRFT").size() == 1; }, 5000));

    Feed(EmptyPrizes(Trn));
    CTrnPrizeInfoController* pPrizes = pLobby->GetPrizeInfoDialog();
    QVERIFY(pPrizes);
    QVERIFY(!pPrizes->GetView());
    QCOMPARE(RecordedDialogs().last().first.data(), pPrizes);
    QVERIFY(RecordedDialogs().last().second);
    QVERIFY(!pPrizes->IsTranslationEmpty(QStringLiteral("LB_PrizePoolText")));
}

// Two parts: repeated detailed replies for the tournament shown ask for its lists once, while a
// change of tab makes the next reply ask again. Without the second half a window that asked only
// once in its life would pass.
void TestTrnLobby::listsAskedOncePerTournament()
{
    // The small view's reload brings a "TDIA" to the large window too: the
    // lists of the tournament shown are asked for once.
    m_Fixture.Lobby()->CreateLobby();
    CTrnLobbyController* pLarge = Open();
    CTrnLobbyController::ShowTournamentInfo(Trn);
    CTrnLobbyController* pSmall = CTrnLobbyController::GetSmallInstance();
    QVERIFY(pSmall);
    Feed(Tdia());
    QCOMPARE(Sent("TLSL").size(), 1);
    m_pSent->clear();
    // The reload belongs to the small view, but its answer is for the tournament, so the large
    // window reads it too. The first ask was cleared away above, and the count must stay at 0
    // after two such answers.
    pSmall->slot_Reload();
    QCOMPARE(Sent("RTDI").size(), 1);
    Feed(Tdia());
    Feed(Tdia());
    QCOMPARE(Sent("TLSL").size(), 0);
    // Another tournament's tab and back: each asks once more.
    Open(77);
    Feed(Tdia(), 77);
    Feed(Tdia(), 77);
    // Goes back to the first tab, tournament Trn. Two replies follow each change of tournament,
    // but the list below has two entries in all, first for 77 and then for Trn.
    pLarge->slot_TabWidgetIndexChanged(QStringLiteral("TB_TrnTabs"), 0);
    Feed(Tdia());
    Feed(Tdia());
    const QList<SSentPacket> asked = Sent("TLSL");
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).payload, QByteArray("TLSL\x4d\0\0\0", 8));
    QCOMPARE(asked.at(1).payload, QByteArray("TLSL\x04\x03\x02\x01", 8));
    CTrnLobbyController::ShowTournamentInfo(0);
}

void TestTrnLobby::nameCutShortStillShows()
{
    // A name whose length counts a zero byte that is not there: the lobby
    // leaves "Loading" and asks for the lists all the same.
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    // The length is one more than the bytes of the name that the reply holds. The name is then
    // read as far as it goes, and the reply still counts as complete.
    d.nameLength = d.name.size() + 1;
    Feed(Tdia(d));
    QVERIFY(pLobby->IsInit());
    QCOMPARE(pLobby->GetTournamentName(), QString::fromLatin1(d.name));
    QVERIFY(!Shown("F_Loading"));
    QCOMPARE(Sent("TLSL").size(), 1);
}

// The configuration gives seconds as text and the timer runs in milliseconds. 2147484 seconds
// would be 2147484000 ms, more than the largest int of 2147483647, so the interval is held at a
// day, 86400 * 1000. Zero and negative values start no timer.
void TestTrnLobby::reloadInterval_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("interval"); // 0: no reloads
    QTest::newRow("30 s") << "30" << 30000;
    QTest::newRow("none") << "0" << 0;
    QTest::newRow("beyond the int range in ms: a day") << "2147484" << 86400000;
    QTest::newRow("the largest int: a day") << "2147483647" << 86400000;
    QTest::newRow("negative: none") << "-5" << 0;
}

void TestTrnLobby::reloadInterval()
{
    QFETCH(QString, seconds);
    QFETCH(int, interval);
    QVERIFY(TestStores::SetConfig(QStringLiteral("trnlobbywidgetreload"), seconds));
    m_Fixture.Lobby()->CreateLobby();
    CTrnLobbyController::ShowTournamentInfo(Trn);
    CTrnLobbyController* pSmall = CTrnLobbyController::GetSmallInstance();
    // The timer's state is copied into locals while the small view is still in use. The
    // configuration is then put back to 30 before the first check, because a failing check returns
    // at once and later tests would run with the row's value.
    const bool active = pSmall && pSmall->IsReloadTimerActive();
    const int shown = pSmall ? pSmall->GetReloadInterval() : -1;
    CTrnLobbyController::ShowTournamentInfo(0);
    QVERIFY(TestStores::SetConfig(QStringLiteral("trnlobbywidgetreload"), QStringLiteral("30")));
    QVERIFY(pSmall);
    QCOMPARE(active, interval != 0);
    if (interval != 0)
        QCOMPARE(shown, interval);
}

// The suffix repeats the long text of status 22 behind the status. Rows 2 and 4 get it when the
// flag is set; status 22 does not, as the line would say the same thing twice.
void TestTrnLobby::statusLine_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("lateReg");
    QTest::addColumn<QString>("suffix"); // the late-registration part, empty for none
    QTest::newRow("registering") << 2 << false << "";
    QTest::newRow("registering, late registration allowed") << 2 << true << " - late";
    QTest::newRow("running, late registration allowed") << 4 << true << " - late";
    // The status itself says it: once is enough.
    QTest::newRow("late registration") << 22 << true << "";
    QTest::newRow("late registration, flag clear") << 22 << false << "";
}

// Both texts are looked up through the program's own key function for a status, so the expected
// line follows the installed language. Only the rule for joining them with " - " is spelled out
// here.
void TestTrnLobby::statusLine()
{
    QFETCH(int, status);
    QFETCH(bool, lateReg);
    QFETCH(QString, suffix);
    Open();
    SDetailed d;
    d.status = quint8(status);
    d.lateRegistration = lateReg;
    Feed(Tdia(d));
    const QString late = Key(Globals::GetTournamentStatusLongKey(22), QStringLiteral("CORE"));
    QString expected = Key(Globals::GetTournamentStatusLongKey(status), QStringLiteral("CORE"));
    if (!suffix.isEmpty())
        expected += QStringLiteral(" - ") + late;
    QCOMPARE(Text("LB_TournamentStatus"), expected);
}

void TestTrnLobby::runningFromAFarStart()
{
    // A start 2^31 seconds off the casino clock and no end: the running
    // time is the furthest a countdown shows, not a negated INT_MIN.
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, 55, true));
    SDetailed d;
    d.status = 1;
    // The sum is 2148483648, which still fits an unsigned 32-bit value, but its distance from the
    // clock is 2147483648 and no longer fits an int.
    d.startTime = Now + 0x80000000u;
    d.endTime = 0;
    QVERIFY(pSmall->ProcessOwnEvents(Reply(Tdia(d), 55)));
    auto* pRunning = qobject_cast<QLabel*>(pSmall->GetTrnView()->Widget(QStringLiteral("LB_RunningValue")));
    QVERIFY(pRunning);
    QCOMPARE(pRunning->text(),
             CTrnLobbyController::GetCountDownString(std::numeric_limits<int>::max()).GetTranslatedText());
}

// The hours do not wrap at 24: 90000 seconds are 25 hours. The last two rows mark the border, as
// 172799 seconds are still 47:59:59 and one second more is written as 2 days. Negative values show
// as zero.
void TestTrnLobby::countDownString_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00:00:00";
    QTest::newRow("-5") << -5 << "00:00:00";
    QTest::newRow("59") << 59 << "00:00:59";
    QTest::newRow("3725") << 3725 << "01:02:05";
    QTest::newRow("90000") << 90000 << "25:00:00";
    QTest::newRow("172799") << 172799 << "47:59:59";
    QTest::newRow("172800") << 172800 << "days 2";
}

void TestTrnLobby::countDownString()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    const QString shown = CTrnLobbyController::GetCountDownString(seconds).GetTranslatedText();
    // A row such as "days 2" stands for the number behind the first five characters, followed by
    // the translated word. The rest of the rows hold the text as it is shown.
    if (text.startsWith(QLatin1String("days ")))
        QCOMPARE(shown, text.mid(5) + QLatin1Char(' ') + Key(QStringLiteral("DAYS"), QStringLiteral("CORE")));
    else
        QCOMPARE(shown, text);
}

// The names in a row must stand in the order of the list in frames(), because the visible ones are
// collected in that order and compared as a whole list.
void TestTrnLobby::frames_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("startOffset"); // start time minus now
    QTest::addColumn<QStringList>("shown");
    // Registration ends in 50 minutes while registering, else it ended; the
    // next break is 20 minutes ahead and the add-on period ends later.
    QTest::newRow("registering: three countdowns at most")
        << 2 << 3600 << QStringList{"F_CountDowns", "F_TrnInfo", "F_PlayersRegistered", "F_StartsIn", "F_RegisterEnds"};
    // F_RemainingPlayers, F_Running and F_NextBreakIn fill the three places here, so F_AddonEnds
    // gives way. Without a players' frame, as in the completed row, it does appear.
    QTest::newRow("running") << 4 << -600
                             << QStringList{"F_BlindLevelsOuter", "F_CountDowns", "F_StacksOuter", "F_RemainingPlayers",
                                            "F_Running", "F_NextBreakIn"};
    QTest::newRow("completed") << 6 << -600
                               << QStringList{"F_TournOver", "F_Winner", "F_TrnName", "F_Running", "F_NextBreakIn",
                                              "F_AddonEnds"};
    QTest::newRow("cancelled") << 7 << 3600
                               << QStringList{"F_TournCanceled", "F_TrnInfo", "F_StartsIn", "F_NextBreakIn",
                                              "F_AddonEnds"};
    QTest::newRow("not yet announced: no status frame") << 9 << 3600
                                                        << QStringList{"F_StartsIn", "F_NextBreakIn", "F_AddonEnds"};
    // F_StartsIn outlives the start by a few seconds: at 9 seconds past it is still there, at 10
    // it is gone. F_Running is shown in both rows, so for that short time the two stand together.
    QTest::newRow("announced, start 9 s ago: still shown")
        << 1 << -9 << QStringList{"F_CountDowns", "F_TrnInfo", "F_Running", "F_StartsIn"};
    QTest::newRow("announced, start 10 s ago: gone") << 1 << -10 << QStringList{"F_CountDowns", "F_TrnInfo",
                                                                                "F_Running"};
}

// The view starts with the loading frame in front of the main one, and the first reply swaps them.
// After that the visible frames are collected and compared with the row.
void TestTrnLobby::frames()
{
    QFETCH(int, status);
    QFETCH(int, startOffset);
    QFETCH(QStringList, shown);
    // The small form holds the frames; its view is the one to look at.
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, 55, true));
    CTrnLobbyViewController* pView = pSmall->GetTrnView();
    QVERIFY(pView->Widget(QStringLiteral("F_Main")));
    // isVisibleTo() asks whether the frame would be seen if the form itself were shown. The answer
    // therefore does not depend on this hand-made view having a window on the screen.
    QVERIFY(!pView->Widget(QStringLiteral("F_Main"))->isVisibleTo(pView->GetDynamicWidget()));
    QVERIFY(pView->Widget(QStringLiteral("F_Loading"))->isVisibleTo(pView->GetDynamicWidget()));
    SDetailed d;
    d.status = quint8(status);
    // Added as a signed 64-bit number, so that a negative offset works: -600 gives 999400.
    d.startTime = quint32(qint64(Now) + startOffset);
    d.endTime = status == 6 ? Now - 1 : 0;
    // The announced rows are about the start alone. Their other times are set to 0, which keeps
    // further countdowns out of the three places.
    const bool announced = status == 1;
    d.regStartTime = announced ? 0 : Now - 2 * 86400;
    d.regEndTime = announced ? 0 : status == 2 ? Now + 3000 : Now - 3000;
    d.nextBreakTime = announced ? 0 : Now + 1200;
    d.addonEndTime = announced ? 0 : Now + 5000;
    pSmall->ProcessOwnEvents(Reply(Tdia(d), 55));
    const QStringList frames{"F_TournCanceled", "F_TournOver", "F_Winner", "F_BlindLevelsOuter", "F_CountDowns",
                             "F_StacksOuter", "F_TrnName", "F_TrnInfo", "F_PlayersRegistered", "F_RemainingPlayers",
                             "F_Running", "F_StartsIn", "F_RegisterEnds", "F_RegisterStarts", "F_NextBreakIn",
                             "F_AddonEnds"};
    QStringList visible;
    for (const QString& name : frames) {
        QWidget* pFrame = pView->Widget(name);
        QVERIFY2(pFrame, qPrintable(name));
        if (!pFrame->isHidden())
            visible << name;
    }
    QCOMPARE(visible, shown);
    QVERIFY(!pView->Widget(QStringLiteral("F_Loading"))->isVisibleTo(pView->GetDynamicWidget()));
}

// No reply is fed, so what shows are the values of the reset: a dash where a number is not known
// yet, an empty text for the times, 0 entrants, and the default game type with its limit. The
// labels around the antes stay hidden until there are antes to show.
void TestTrnLobby::valuesAfterReset()
{
    CTrnLobbyController* pLobby = Open();
    Q_UNUSED(pLobby)
    for (const char* name : {"LB_NextBreakValue", "LB_CurrentBlindsValue"})
        QCOMPARE(Text(name), QStringLiteral("-"));
    QCOMPARE(Text("LB_EntrantsValue"), QStringLiteral("0"));
    QCOMPARE(Text("LB_StartingTime"), QString());
    QCOMPARE(Text("LB_RegistrationTime"), QString());
    QCOMPARE(Text("LB_GameType"), Key(QStringLiteral("NL"), QStringLiteral("CORE")) + QLatin1Char(' ') +
                                      Key(QStringLiteral("GAME_HOLDEM"), QStringLiteral("CORE")));
    // The small form has the rest.
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, 55, true));
    CTrnLobbyViewController* pView = pSmall->GetTrnView();
    auto text = [pView](const char* name) {
        auto* pLabel = qobject_cast<QLabel*>(pView->Widget(QLatin1String(name)));
        return pLabel ? pLabel->text() : QStringLiteral("<none>");
    };
    for (const char* name : {"LB_MinPlayerValue", "LB_BuyinValue", "LB_AddonsValue", "LB_RebuysValue",
                             "LB_NextLevelInValue"})
        QCOMPARE(text(name), QStringLiteral("-"));
    for (const char* name : {"LB_CurrentAntesValue", "LB_AnteHeader", "LB_CurrentBlindsSeperator",
                             "LB_NextAntesValue", "LB_AnteHeader2", "LB_NextBlindsSeperator"})
        QVERIFY2(pView->Widget(QLatin1String(name))->isHidden(), name);
    QCOMPARE(text("LB_WinnerValue"), QStringLiteral("-"));
}

// Both slots are called with the clock gone. The snapshot must stay the same, and the refresh
// timer, which ran before, must have stopped.
void TestTrnLobby::refreshAfterTheClockIsReleased()
{
    // A shutdown releases the clock while a lobby is still open; its refresh
    // and a late tick must then change nothing and stop the refreshes.
    CTrnLobbyController* pLobby = Open();
    QVERIFY(pLobby);
    QVERIFY(pLobby->IsRefreshTimerActive());
    const QVariantList before = Snapshot(pLobby);
    Singletons::BeginShutdown();
    CCasinoTime::DestroyInstance();
    // Calls the slot by its name, which fails at run time and not at compile time if the slot is
    // renamed. That is why the returned flag is kept and checked.
    const bool refreshed = QMetaObject::invokeMethod(pLobby, "slot_RefreshTournamentInfo");
    const bool ticked = QMetaObject::invokeMethod(pLobby, "slot_TimeChanged");
    const bool timerActive = pLobby->IsRefreshTimerActive();
    const QVariantList after = Snapshot(pLobby);
    // The shutdown is ended and a clock made again before the first check, since a failing check
    // would leave the following tests without one. The new clock needs its ticking switched off
    // and its time set, because initTestCase() did this only for the old one.
    Singletons::EndShutdown();
    CCasinoTime::GetInstance()->SetTicking(false);
    CCasinoTime::GetInstance()->SetTimeUTCServer(Now);
    QVERIFY(refreshed);
    QVERIFY(ticked);
    QVERIFY(!timerActive);
    QCOMPARE(after, before);
}

// Below the minimum the text names how many players are needed, from the minimum on it names the
// maximum. With 8 of 8 the minimum is reached, and a minimum of 0 is reached with no players at
// all.
void TestTrnLobby::entrants_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("limit");
    QTest::newRow("5 of a minimum of 8") << 5 << 8 << 100 << "NEED" << 8;
    QTest::newRow("8 of 8, maximum 100") << 8 << 8 << 100 << "MAXIMUM_SHORT" << 100;
    QTest::newRow("minimum 0") << 0 << 0 << 50 << "MAXIMUM_SHORT" << 50;
}

void TestTrnLobby::entrants()
{
    QFETCH(int, total);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, word);
    QFETCH(int, limit);
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    d.status = 2;
    d.totalPlayers = quint16(total);
    d.minPlayers = quint16(minimum);
    d.maxPlayers = quint16(maximum);
    Feed(Tdia(d));
    const QString translated = Key(word, QStringLiteral("TRNLOBBY"));
    // For the first row this reads "5 (", the translated word, and then "8)".
    QCOMPARE(Text("LB_EntrantsValue"), QStringLiteral("%1 (%2 %3)").arg(total).arg(translated).arg(limit));
    Q_UNUSED(pLobby)
}

// The ante equals the big stake of 1500, but the two are written differently: the blinds go
// through the money formatter and the ante stays plain digits. A small blind of 0 shows as a bare
// 0 in front of the slash.
void TestTrnLobby::antesAndBlinds()
{
    Open();
    SDetailed d;
    d.status = 4;
    d.ante = 1500;
    d.smallBlind = 0;
    d.stakeLow = 1500;
    Feed(Tdia(d));
    QCOMPARE(Text("LB_CurrentBlindsValue"), QStringLiteral("0/") + TrnChips(1500));
    QVERIFY(TrnChips(1500) != QStringLiteral("1500"));
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, 55, true));
    pSmall->ProcessOwnEvents(Reply(Tdia(d), 55));
    auto* pAnte = qobject_cast<QLabel*>(pSmall->GetTrnView()->Widget(QStringLiteral("LB_CurrentAntesValue")));
    QVERIFY(pAnte);
    QCOMPARE(pAnte->text(), QStringLiteral("1500"));
    QVERIFY(!pAnte->isHidden());
}

void TestTrnLobby::textsSentWholeAndOnce_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<quint32>("startTime");
    QTest::newRow("announced, starts later") << 1 << Now + 3600;
    QTest::newRow("registering, late registration") << 2 << Now + 600;
    QTest::newRow("running, breaks ahead") << 4 << Now - 600;
    QTest::newRow("finished") << 6 << Now - 7200;
}

// A label's text goes to the window whole, never with a placeholder still
// in it, and a refresh that changes nothing sends each label's text once.
void TestTrnLobby::textsSentWholeAndOnce()
{
    QFETCH(int, status);
    QFETCH(quint32, startTime);
    CTrnLobbyController* pLobby = Open();
    QList<QPair<QString, QString>> sent;
    connect(pLobby, &CUiController::signal_SetProperty, this,
            [&sent](const QString& identifier, const char* name, const QVariant& value) {
                if (qstrcmp(name, "text") == 0)
                    sent << qMakePair(identifier, value.toString());
            });
    SDetailed d;
    d.status = quint8(status);
    d.startTime = startTime;
    d.endTime = status == 6 ? Now - 60 : 0;
    d.ante = 25;
    d.nextAnte = 50;
    Feed(Tdia(d));
    QVERIFY(!sent.isEmpty());
    // Matches letters between two number signs, such as "#RA#". An id written as "(#77)" has
    // digits and no closing sign, so it is not taken for a placeholder.
    const QRegularExpression placeholder(QStringLiteral("#[A-Za-z]+#"));
    auto checkWhole = [&sent, &placeholder] {
        for (const auto& text : qAsConst(sent))
            QVERIFY2(!placeholder.match(text.second).hasMatch(), qPrintable(text.first + QLatin1String(": ") + text.second));
    };
    checkWhole();
    QMap<QString, QString> shown;
    // A later text for the same label replaces an earlier one, so the map ends with what the
    // window shows after the reply.
    for (const auto& text : qAsConst(sent))
        shown[text.first] = text.second;
    sent.clear();
    QVERIFY(QMetaObject::invokeMethod(pLobby, "slot_RefreshTournamentInfo"));
    checkWhole();
    QSet<QString> once;
    for (const auto& text : qAsConst(sent)) {
        QVERIFY2(!once.contains(text.first), qPrintable(text.first + QLatin1String(" sent twice")));
        once.insert(text.first);
        // Nothing changed: what was shown stays.
        if (shown.contains(text.first))
            QCOMPARE(text.second, shown.value(text.first));
    }
}

void TestTrnLobby::winnerChangesItsLabelAlone_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("label"); // what the winner's label then says; null for nothing sent
    // A null label means that nothing may be sent. It is told apart from an empty text by isNull()
    // in the test, so the running rows must use QString() and not "".
    QTest::newRow("finished, a player ranked first") << 6 << Tply(5, 0x7, QStringLiteral("amy"), 1, 900) << "amy";
    // This reply names the player by the id 5 only. The name "amy" has to come from the player
    // list, which the test fills beforehand.
    QTest::newRow("finished, the top players") << 12 << Topp({{5, 900}}) << "amy";
    QTest::newRow("running, a player ranked first") << 4 << Tply(5, 0x7, QStringLiteral("amy"), 1, 900) << QString();
    QTest::newRow("running, the top players") << 4 << Topp({{5, 900}}) << QString();
}

// A new winner goes to the winner's label alone, and only once the
// tournament is over: the rest of the window stays as it was.
void TestTrnLobby::winnerChangesItsLabelAlone()
{
    QFETCH(int, status);
    QFETCH(QByteArray, change);
    QFETCH(QString, label);
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    d.status = quint8(status);
    d.startTime = Now - 7200;
    d.endTime = status == 4 ? 0 : Now - 60;
    Feed(Tdia(d));
    // Puts the player on the list without a first rank, before the listener is connected. What the
    // reply itself sends is therefore not counted.
    Feed(Tply(5, 0x3, QStringLiteral("amy"), 0, 900));
    QList<QPair<QString, QVariant>> sent;
    connect(pLobby, &CUiController::signal_SetProperty, this,
            [&sent](const QString& identifier, const char* name, const QVariant& value) {
                // Records each property under "label.property", not only texts. Comparing the full
                // list at the end shows that no other label, tooltip or visibility went out.
                sent << qMakePair(identifier + QLatin1Char('.') + QLatin1String(name), value);
            });
    Feed(change);
    // The member takes the winner in the running rows too. Only the sending to the label waits for
    // the end of the tournament.
    QCOMPARE(pLobby->Member(QStringLiteral("Winner")).toString(), QStringLiteral("amy"));
    QList<QPair<QString, QVariant>> expected;
    if (!label.isNull())
        expected << qMakePair(QStringLiteral("LB_WinnerValue.text"), QVariant(label));
    QCOMPARE(sent, expected);
}

// Flattens the window into one map with keys like "name.text" or "name.tab0", so two states can be
// compared entry by entry and a difference named. Widgets without a name and those Qt names itself
// with "qt_" are left out, as they are not part of the form's own design. The map is empty if no
// form is loaded.
QMap<QString, QString> TestTrnLobby::Shows() const
{
    QMap<QString, QString> shows;
    QWidget* pForm = Large()->GetTrnView()->GetDynamicWidget()->GetCurrentWidget();
    if (!pForm)
        return shows;
    for (QWidget* pWidget : pForm->findChildren<QWidget*>()) {
        const QString name = pWidget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
            shows[name + QLatin1String(".text")] = pLabel->text();
        if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
            shows[name + QLatin1String(".text")] = pButton->text();
        if (auto* pTabs = qobject_cast<QTabWidget*>(pWidget)) {
            for (int i = 0; i < pTabs->count(); ++i)
                shows[name + QLatin1String(".tab") + QString::number(i)] = pTabs->tabText(i);
        }
        if (auto* pBar = qobject_cast<QTabBar*>(pWidget)) {
            for (int i = 0; i < pBar->count(); ++i)
                shows[name + QLatin1String(".tab") + QString::number(i)] = pBar->tabText(i);
        }
        shows[name + QLatin1String(".toolTip")] = pWidget->toolTip();
        // The widget's own flag again and not whether it is on the screen, so the page in front
        // does not affect the result.
        shows[name + QLatin1String(".hidden")] = pWidget->isHidden() ? QStringLiteral("yes") : QStringLiteral("no");
    }
    shows[QStringLiteral("title")] = Large()->GetWindowTitle().GetTranslatedText();
    return shows;
}

void TestTrnLobby::changeShowsAsAFullRefresh_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    const SDetailed d;
    // Makes a reply that differs from the default one only in what the given function changes. The
    // row then tests that single difference against the first reply.
    auto changed = [&d](auto change) {
        SDetailed other = d;
        change(other);
        return Tdia(other);
    };
    QTest::newRow("the same reply again") << Tdia(d) << Tdia(d);
    QTest::newRow("the prize pool grows") << Tdia(d) << changed([](SDetailed& x) { x.prizePool += 500; });
    QTest::newRow("a player registers") << Tdia(d) << changed([](SDetailed& x) { ++x.totalPlayers; });
    QTest::newRow("the antes end") << Tdia(d) << changed([](SDetailed& x) { x.ante = x.nextAnte = 0; });
    QTest::newRow("the rebuys end") << Tdia(d) << changed([](SDetailed& x) { x.rebuyAvailable = false; });
    QTest::newRow("the player unregisters") << Tdia(d) << changed([](SDetailed& x) { x.registered = false; });
    QTest::newRow("the name changes") << Tdia(d) << changed([](SDetailed& x) { x.name = "Sunday Million II"; });
    QTest::newRow("registration to running") << Tdia(d) << changed([](SDetailed& x) { x.status = 4; });
    QTest::newRow("running to finished") << changed([](SDetailed& x) { x.status = 4; })
                                         << changed([](SDetailed& x) { x.status = 6; });
    QTest::newRow("finished to registration") << changed([](SDetailed& x) { x.status = 6; }) << Tdia(d);
    QTest::newRow("cancelled to registration") << changed([](SDetailed& x) { x.status = 7; }) << Tdia(d);
    QTest::newRow("a prize pool change") << Tdia(d) << Tri2PrizePool(170000, 14, 36);
    QTest::newRow("a status and next level change") << Tdia(d) << Tri2StatusAndNextLevel(4, Now + 300);
}

// After a reply that changes a few values, the window shows exactly what it
// shows once everything is sent to it again (as to a new form): whatever a
// reply does not send again still stands as that reply would have sent it.
void TestTrnLobby::changeShowsAsAFullRefresh()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    CTrnLobbyController* pLobby = Open();
    Feed(first);
    Feed(second);
    const QMap<QString, QString> after = Shows();
    // A guard for the comparison that follows: two empty maps would be equal as well, for instance
    // if the form had not been loaded.
    QVERIFY(after.size() > 100);
    CTrnLobbyViewController* pView = pLobby->GetTrnView();
    // Announces the present form as if it had just been loaded, which makes the controller send
    // all its values again. A value that the shorter update had wrongly left out changes now and
    // shows as a difference.
    emit pView->signal_UiChanged(pView->GetDynamicWidget()->GetCurrentWidget());
    const QMap<QString, QString> refreshed = Shows();
    QCOMPARE(after.keys(), refreshed.keys());
    for (auto it = refreshed.cbegin(); it != refreshed.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(),
                 qPrintable(it.key() + QLatin1String(": ") + after.value(it.key()) + QLatin1String(" against ") +
                            it.value()));
}

// The buy-in and the fee must both be 0 for a freeroll. The last row has a fee of 5 alone and
// still shows the two amounts.
void TestTrnLobby::title_data()
{
    QTest::addColumn<bool>("rebuys");
    QTest::addColumn<quint32>("buyIn");
    QTest::addColumn<quint32>("fee");
    QTest::newRow("with rebuys") << true << 1000u << 100u;
    QTest::newRow("without rebuys") << false << 1000u << 100u;
    QTest::newRow("freeroll") << false << 0u << 0u;
    QTest::newRow("a fee alone") << false << 0u << 5u;
}

void TestTrnLobby::title()
{
    QFETCH(bool, rebuys);
    QFETCH(quint32, buyIn);
    QFETCH(quint32, fee);
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    d.rebuyAvailable = rebuys;
    d.buyIn = buyIn;
    d.fee = fee;
    Feed(Tdia(d));
    const QString money = buyIn == 0 && fee == 0
                              ? Key(QStringLiteral("FREEROLL"), QStringLiteral("TRNLOBBY"))
                              : Key(QStringLiteral("BUYIN"), QStringLiteral("CORE")) + QStringLiteral(": ") +
                                    Globals::MoneyToString('E', buyIn, true) + QLatin1Char('+') +
                                    Globals::MoneyToString('E', fee, true);
    // Without rebuys "+#RA#" goes whole, plus sign and all.
    const QString rebuy = rebuys ? QStringLiteral(" +") + Key(QStringLiteral("REBUYS"), QStringLiteral("CORE")) : QString();
    // The id stands in the title as a decimal number: 0x01020304 is 16909060. The other parts are
    // the limit with the game, the money with the rebuys, and the word for a tournament with its
    // status.
    const QString expected = QStringLiteral("Sunday Million (#%1) | ").arg(Trn) +
                             Key(QStringLiteral("LIMIT_TYPE_FL"), QStringLiteral("CORE")) + QLatin1Char(' ') +
                             Key(QStringLiteral("GAME_7CARD_HILO"), QStringLiteral("CORE")) + QStringLiteral(" | ") +
                             money + rebuy + QStringLiteral(" | ") + Key(QStringLiteral("TOURNAMENT"), QStringLiteral("CORE")) +
                             QLatin1Char(' ') + Key(QStringLiteral("REGISTERING"), QStringLiteral("CORE"));
    QCOMPARE(pLobby->GetWindowTitle().GetTranslatedText(), expected);
    // The plus between buy-in and fee has no blank before it, so a blank and a plus together can
    // come only from the part about the rebuys.
    QCOMPARE(pLobby->GetWindowTitle().GetTranslatedText().contains(QStringLiteral(" +")), rebuys);
}

// Where a player sits can be asked for only while the tournament runs and the player is still in
// it. The second row gives amy a place through the top players while she still has 900 chips,
// which must not count as being out; in the third she has rank 3 and no chips.
void TestTrnLobby::playerClicks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("change"); // after amy is listed with 900 chips
    QTest::addColumn<bool>("asked");
    QTest::newRow("running, still in") << 4 << QByteArray() << true;
    QTest::newRow("running, chip leader ranked by TOPP") << 4 << Topp({{5, 900}}) << true;
    QTest::newRow("running, out") << 4 << Tply(5, 0x6, QString(), 3, 0) << false;
    QTest::newRow("registering") << 2 << QByteArray() << false;
}

void TestTrnLobby::playerClicks()
{
    QFETCH(int, status);
    QFETCH(QByteArray, change);
    QFETCH(bool, asked);
    CTrnLobbyController* pLobby = Open();
    SDetailed d;
    d.status = quint8(status);
    Feed(Tdia(d));
    Feed(Tply(5, 0x3, QStringLiteral("amy"), 0, 900));
    if (!change.isEmpty())
        Feed(change);
    // The change concerns the player already listed, so it must update her row and not add a
    // second one.
    QCOMPARE(pLobby->PlayerList().GetModel()->rowCount(), 1);
    pLobby->slot_TableViewClicked(QStringLiteral("TV_TournamentPlayers"), 5);
    QCOMPARE(Sent("RTPT").size(), asked ? 1 : 0);
    // The button for the player's details shows for any chosen player, whether or not a table is
    // asked for.
    QVERIFY(Shown("PB_PlayerInfo"));
    if (asked)
        QCOMPARE(Sent("RTPT").at(0).payload, QByteArray("RTPT\x04\x03\x02\x01\x05\0\0\0", 12));
    else
        QVERIFY(!Shown("PB_WatchTable"));
}

// Takes the prizes tab through its states: not asked, asked and refused, asked and answered,
// known. The levels tab comes last, to show that the two sessions do not mix. The counts of "RWI2"
// run on through the test: 1, 2, 2, 3.
void TestTrnLobby::webSessions()
{
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, 55, true));
    CTrnLobbyViewController* pView = pSmall->GetTrnView();
    QVERIFY(pView->PrizesView() && pView->LevelsView());
    QCOMPARE(pSmall->GetTrnInfoTabs().size(), 3);
    CWebSessionHandler* pSessions = CWebSessionHandler::GetInstance();
    // The finished link as the handler hands it on; the answer has used up
    // the request there.
    auto answer = [pSessions](const char* url, quint32 id) {
        pSessions->ForgetPending();
        emit pSessions->signal_ProcessWebSession(QLatin1String(url), id);
    };
    const QUrl blank = pView->PrizesView()->url();
    // Nobody asked: nothing is shown.
    answer("https://x.test/p?id=%TOURNID%", CTrnLobbyController::PrizesSession);
    QCOMPARE(pView->PrizesView()->url(), blank);
    // Asked; a page off the web is refused.
    pSmall->slot_TabWidgetIndexChanged(QStringLiteral("TW_TrnInfoTable"), 1);
    QCOMPARE(Sent("RWI2").size(), 1);
    // The target here is the number of the session and not the tournament's id, as it is for the
    // lobby's other requests. The answer comes back with the same number, which tells prizes and
    // levels apart.
    QCOMPARE(Sent("RWI2").at(0).targetID, CTrnLobbyController::PrizesSession);
    answer("javascript:alert(1)", CTrnLobbyController::PrizesSession);
    QCOMPARE(pView->PrizesView()->url(), blank);
    // Asked again and answered: the tournament's page.
    pSmall->slot_TabWidgetIndexChanged(QStringLiteral("TW_TrnInfoTable"), 1);
    answer("https://x.test/p?id=%TOURNID%", CTrnLobbyController::PrizesSession);
    // The placeholder in the link is replaced by the id of this view's tournament, 55. The refusal
    // before did not use up the tab: choosing it again sent a new request.
    QCOMPARE(pView->PrizesView()->url(), QUrl(QStringLiteral("https://x.test/p?id=55")));
    // Known now: no second request; the levels' answer is not the prizes'.
    pSmall->slot_TabWidgetIndexChanged(QStringLiteral("TW_TrnInfoTable"), 1);
    QCOMPARE(Sent("RWI2").size(), 2);
    answer("https://x.test/l", CTrnLobbyController::LevelsSession);
    // The levels tab has not been chosen yet, so an answer for its session finds nobody waiting
    // and the page stays as it was.
    QCOMPARE(pView->LevelsView()->url(), blank);
    // The levels tab asks with its own id; every "%TOURNID%" is filled in.
    pSmall->slot_TabWidgetIndexChanged(QStringLiteral("TW_TrnInfoTable"), 2);
    QCOMPARE(Sent("RWI2").size(), 3);
    QCOMPARE(Sent("RWI2").at(2).targetID, CTrnLobbyController::LevelsSession);
    answer("http://x.test/%TOURNID%/l?t=%TOURNID%", CTrnLobbyController::LevelsSession);
    QCOMPARE(pView->LevelsView()->url(), QUrl(QStringLiteral("http://x.test/55/l?t=55")));
    QCOMPARE(pView->PrizesView()->url(), QUrl(QStringLiteral("https://x.test/p?id=55")));
}

// Sets properties directly on the view, without the controller, and looks at the widgets. The
// spies make sure that a change made by the program does not come back as if the player had
// clicked a tab.
void TestTrnLobby::propertyDispatch()
{
    CTrnLobbyController* pLobby = Open();
    CTrnLobbyViewController* pView = pLobby->GetTrnView();
    QSignalSpy tabs(pView, &CUiViewController::signal_TabWidgetIndexChanged);
    // Both status labels.
    pView->slot_SetProperty(QStringLiteral("LB_TournamentStatus"), "text", QStringLiteral("one"));
    QCOMPARE(Text("LB_TournamentStatus"), QStringLiteral("one"));
    auto* pSecond = pView->GetDynamicWidget()->findChild<QLabel*>(QStringLiteral("LB_TournamentStatus2"));
    QVERIFY(pSecond);
    QCOMPARE(pSecond->text(), QStringLiteral("one"));
    pView->slot_SetProperty(QStringLiteral("LB_TournamentStatus2"), "text", QStringLiteral("two"));
    QCOMPARE(pSecond->text(), QStringLiteral("one"));
    // Case matters.
    pView->slot_SetProperty(QStringLiteral("lb_tournamentstatus"), "text", QStringLiteral("three"));
    QCOMPARE(Text("LB_TournamentStatus"), QStringLiteral("one"));
    // A page title, not its visibility.
    auto* pPlayerTabs = pView->GetDynamicWidget()->findChild<QTabWidget*>(QStringLiteral("TW_PlayerListTab"));
    QVERIFY(pPlayerTabs);
    pView->slot_SetProperty(QStringLiteral("TAB_TablePlayers"), "title", QStringLiteral("Table 7"));
    QCOMPARE(pPlayerTabs->tabText(1), QStringLiteral("Table 7"));
    pView->slot_SetProperty(QStringLiteral("TAB_TablePlayers"), "visible", false);
    QVERIFY(!pPlayerTabs->widget(1)->isHidden() || pPlayerTabs->currentIndex() != 1);
    // The tab bar: rebuilt and selected with its signals blocked.
    QTabBar* pBar = pView->TrnTabs();
    if (pBar) {
        // The captions come before the index, as index 2 exists only once there are three tabs.
        // The lists that follow are shorter, longer and empty in turn, and the bar must match the
        // last one without leftovers.
        pView->slot_SetProperty(QStringLiteral("TB_TrnTabs"), "tabs", QStringList{"a", "b", "c"});
        pView->slot_SetProperty(QStringLiteral("TB_TrnTabs"), "currentIndex", 2);
        QCOMPARE(pBar->count(), 3);
        QCOMPARE(pBar->currentIndex(), 2);
        // Fewer, renamed and more captions: the bar holds exactly the last ones.
        pView->slot_SetProperty(QStringLiteral("TB_TrnTabs"), "tabs", QStringList{"a", "x"});
        QCOMPARE(pBar->count(), 2);
        QCOMPARE(pBar->tabText(0), QStringLiteral("a"));
        QCOMPARE(pBar->tabText(1), QStringLiteral("x"));
        pView->slot_SetProperty(QStringLiteral("TB_TrnTabs"), "tabs", QStringList{"y", "x", "z", "w"});
        QCOMPARE(pBar->count(), 4);
        QCOMPARE(pBar->tabText(0), QStringLiteral("y"));
        QCOMPARE(pBar->tabText(3), QStringLiteral("w"));
        pView->slot_SetProperty(QStringLiteral("TB_TrnTabs"), "tabs", QStringList());
        QCOMPARE(pBar->count(), 0);
        // The bar's signals are blocked during a change and must be free again afterwards, or the
        // player's own clicks would no longer arrive.
        QVERIFY(!pBar->signalsBlocked());
    }
    QCOMPARE(tabs.count(), 0);
    // The information tabs of the small form: an index out of range changes nothing.
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, 55, true));
    QTabWidget* pInfo = pSmall->GetTrnView()->TrnInfoTable();
    QVERIFY(pInfo);
    const int pages = pInfo->count();
    QSignalSpy smallTabs(pSmall->GetTrnView(), &CUiViewController::signal_TabWidgetIndexChanged);
    pSmall->GetTrnView()->slot_SetProperty(QStringLiteral("TW_TrnInfoTable"), "removetab", 7);
    QCOMPARE(pInfo->count(), pages);
    pSmall->GetTrnView()->slot_SetProperty(QStringLiteral("TW_TrnInfoTable"), "currentIndex", 0);
    QCOMPARE(smallTabs.count(), 0);
    QVERIFY(!pInfo->signalsBlocked());
}

// A change of theme builds a new form, and the lists have to move over with their rows, their
// sorting and their selection. The test sets these up first, then switches and compares.
void TestTrnLobby::themeSwitchKeepsLists()
{
    CTrnLobbyController* pLobby = Open();
    // The two framing replies mark the beginning and the end of a complete player list, with five
    // players between them. The chips run from 100 to 500, so that p5 comes first when sorted
    // downwards.
    Feed(Framing("LDEL", "TPLY"));
    for (quint32 id = 1; id <= 5; ++id)
        Feed(Tply(id, 0x3, QStringLiteral("p%1").arg(id), 0, id * 100));
    Feed(Framing("LEND", "TPLY"));
    Feed(Trtb(900, 0x3, 4, 6, 0, 0));
    Feed(Trtb(901, 0x3, 2, 6, 0, 0));
    CTrnLobbyViewController* pView = pLobby->GetTrnView();
    CTableView* pPlayers = pView->PlayersView();
    QVERIFY(pPlayers);
    // Watches the model for the rest of the test and reports a broken sequence of its signals as a
    // test failure, also while the theme is switched.
    QAbstractItemModelTester tester(pPlayers->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    pView->slot_SetSortingColumn(QStringLiteral("TV_TournamentPlayers"), 1, Qt::DescendingOrder);
    pPlayers->selectRow(3);
    // Row 3 is a row of the sorted view. The name is read from the model now, since the test only
    // asks that the same player is still selected after the switch.
    const QString selected = pPlayers->model()->index(3, 0).data().toString();
    // The player's table is chosen through the sorted table list.
    Feed(CWireWriter().WriteTag("TPTB").WriteU32(0).WriteU32(900).Data());
    CTableView* pTables = pView->TablesView();
    QVERIFY(pTables && pTables->selectionModel());
    // The first column of the selected row reads 4, which belongs to table 900; table 901 has 2
    // there. It shows that the table was found by its id and not by its place in the list.
    QCOMPARE(pTables->selectionModel()->selectedRows(0).value(0).data().toString(), QStringLiteral("4"));
    // The arrow over the tables says which way they are sorted.
    QCOMPARE(pTables->model()->rowCount(), 2);
    const int firstTable = pTables->model()->index(0, 0).data().toInt();
    const int lastTable = pTables->model()->index(1, 0).data().toInt();
    QVERIFY(firstTable != lastTable);
    QCOMPARE(pTables->horizontalHeader()->sortIndicatorSection(), 0);
    // The direction is worked out from the two rows actually shown, so the check holds for either
    // order as long as the arrow agrees with it.
    QCOMPARE(pTables->horizontalHeader()->sortIndicatorOrder(),
             firstTable < lastTable ? Qt::AscendingOrder : Qt::DescendingOrder);
    QWidget* pForm = pPlayers->parentWidget();
    Themes::General()->slot_ChangeTheme();
    // The new form does not come at once, so the test waits until the list has another parent. The
    // view must then still use the very same list object.
    QTRY_VERIFY_WITH_TIMEOUT(pPlayers->parentWidget() != pForm || pView->PlayersView() != pPlayers, 10000);
    QCOMPARE(pView->PlayersView(), pPlayers);
    QCOMPARE(pPlayers->model()->rowCount(), 5);
    QCOMPARE(pPlayers->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(pPlayers->model()->index(0, 0).data().toString(), QStringLiteral("p5"));
    QCOMPARE(pPlayers->selectionModel()->selectedRows(0).value(0).data().toString(), selected);
}

namespace {
// The view's form hook, open for a hand-made form.
class CTrnOpenView : public CTrnLobbyViewController
{
public:
    CTrnOpenView() : CTrnLobbyViewController(nullptr, false) {}
    using CTrnLobbyViewController::SetWidget;
};
} // namespace

void TestTrnLobby::hostsWithoutLayout()
{
    // A theme's form whose containers have no layout of their own.
    QWidget form;
    // Four of the containers the view looks for, without a layout, plus the frame for the tabs
    // below. The one for the levels is left out on purpose, so its view must remain null while the
    // others are made.
    for (const char* name : {"W_TournamentPlayers", "W_TournamentTables", "W_TournamentTablePlayers", "TAB_Prizes"}) {
        auto* pHost = new QWidget(&form);
        pHost->setObjectName(QLatin1String(name));
    }
    auto* pTabs = new QFrame(&form);
    pTabs->setObjectName(QStringLiteral("F_TrnTabs"));
    CTrnOpenView view;
    view.SetWidget(&form);
    for (CTableView* pList : {view.PlayersView(), view.TablesView(), view.TablePlayersView()}) {
        QVERIFY(pList);
        // A widget without a layout would not place a child put into it, so the view has to give
        // the container one.
        QVERIFY(pList->parentWidget() && pList->parentWidget()->layout());
    }
    QVERIFY(view.PrizesView() && view.PrizesView()->parentWidget() == form.findChild<QWidget*>(QStringLiteral("TAB_Prizes")));
    QVERIFY(!view.LevelsView());
    QVERIFY(view.TrnTabs());
    QCOMPARE(view.TrnTabs()->parentWidget(), pTabs);
    // A form without the containers lets the lists go.
    QWidget bare;
    view.SetWidget(&bare);
    QVERIFY(!view.PlayersView() && !view.TrnTabs() && !view.PrizesView());
    // The view was declared before this second form and so outlives it. Taking the form away first
    // means the view does not hold a widget that has already been destroyed.
    view.SetWidget(nullptr);
}

// Starts the run with an application object that can show widgets. The include behind it is needed
// because the test class with its Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(TestTrnLobby)
#include "tst_trnlobby.moc"
