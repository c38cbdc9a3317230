// The lobby's developer page "TrnLobby" on the real plug-in, with a
// recording core that hands its made-up tournament replies back as the
// core does: the test tournament's id, the detailed information's times by
// status and its fixed bytes, the description change, the registration
// offer, the prizes and the player, table and table-player lists, each
// read back through the tournament lobby's own readers and taken by the
// tournament views the page opened; every prefix of each refused.
#include "CCasinoTime.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CPokerTrnLobbyDesignerPage.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnWidgetModel.h"
#include "CTrnLobbyController.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnRegistrationController.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "CListModel.h"
#include "CLogCapture.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "RecordingCore.h"
#include "SignalHelpers.h"
#include "TrnLobbyPackets.h"
#include "TrnRegistrationPackets.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <cstdlib>
#include <limits>

using namespace LobbyTestSetup;
using namespace TrnLobbyPackets;

namespace {
// Upper limit for waiting until the recording core's queue is empty. The wait ends as soon as that
// happens, so only a hanging run takes the full time.
constexpr int WaitMs = 5000;
// The moment at which the test clock stands still. It is far above the largest offset back used
// here, 4000, so a time worked out from it can't fall to 0, which stands for a time left unset.
constexpr quint32 Now = 1000000;
// The tournament id the page gives with its spin box at 1. The ids run on from there, so value 3
// means 12348.
constexpr quint32 Trn = 12346;
// A time field the status leaves at 0.
constexpr qint64 Z = std::numeric_limits<qint64>::min();

// Turns an offset from the fixed clock into the absolute time expected in a reply: At(-100) is
// 999900 and At(Z) is 0. Z is the smallest qint64 rather than 0, because an offset of 0 would be a
// real time, namely Now itself.
quint32 At(qint64 offset)
{
    return offset == Z ? 0 : quint32(qint64(Now) + offset);
}

// A seed whose first rand() % 100 is at least `least`, so a player list
// has entries on both sides of place 40.
unsigned int SeedForPlayers(int least)
{
    // The search has no upper bound and ends at the first seed that fits. It leaves the generator
    // one draw further on, so a caller has to seed again with the result before the page draws
    // from it.
    for (unsigned int seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 100 >= least)
            return seed;
    }
}
} // namespace

// Drives the developer page by its buttons and checks both ends of the path: the bytes of the
// events the page sent, as the core recorded them, and what the tournament views made of them
// after delivery. The fixture stays open for the whole run, while the lobby, the core and the page
// are made anew for each data row by init() and taken down by cleanup().
class TestTrnLobbyDesignerPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void tournamentID_data();
    void tournamentID();
    void statusTimes_data();
    void statusTimes();
    void detailedInfoBytes_data();
    void detailedInfoBytes();
    void showOpensEveryView();
    void showFillsTheSecondGenerationPanel();
    void registrationOffer_data();
    void registrationOffer();
    void prizes();
    void players_data();
    void players();
    void tables();
    void tablePlayers_data();
    void tablePlayers();
    void everyPrefixRefused_data();
    void everyPrefixRefused();

private:
    // Finds a control of the page by its object name and type, and gives null if there is none.
    // Apart from Click(), the callers use the result unchecked, so renaming a control in the page
    // means changing the name here as well.
    template <typename T> T* Control(const char* name) { return m_pPage->findChild<T*>(QLatin1String(name)); }
    // Presses a button and waits until the replies are delivered, so the views can be checked
    // right after it.
    void Click(const char* name);
    // Checks the named status button, or lets all of them go if the name is empty.
    void CheckStatus(const QString& button);
    // The data of the page's "TRNL" events with this payload tag.
    QList<QByteArray> Sent(const char (&tag)[5]) const;
    // Both views are looked up at each call instead of being kept, since a click can create them
    // and cleanup() destroys them.
    CTrnLobbyController* Large() const { return CTrnLobbyController::GetLargeInstance(); }
    CTrnLobbyController* Small() const { return CTrnLobbyController::GetSmallInstance(); }

    CLobbyFixture m_Fixture;
    // Built on the fixture's lobby, so cleanup() has to release it before the fixture is stopped.
    std::unique_ptr<CRecordingCore> m_pCore;
    // Not owned here: it is taken from the event with which the page was announced, and is valid
    // only between init() and cleanup().
    CPokerTrnLobbyDesignerPage* m_pPage = nullptr;
};

void TestTrnLobbyDesignerPage::initTestCase()
{
    // The variable is set before the fixture opens and removed again in cleanupTestCase(), so it
    // holds for every test in between.
    qputenv("KV_DESIGNER_PAGES", "1");
    CCasinoTime::SSystemClock clock;
    // With the time fixed at Now and no offset from UTC, the times in a reply can be compared
    // exactly instead of within a tolerance.
    clock.utcNow = [] { return qint64(Now); };
    clock.utcOffsetSeconds = [] { return 0; };
    CCasinoTime::SetSystemClock(clock);
    QVERIFY(m_Fixture.Open());
    // Ticking is switched off so that the clock doesn't drive anything on its own while a test
    // counts events.
    CCasinoTime::GetInstance()->SetTicking(false);
}

void TestTrnLobbyDesignerPage::init()
{
    m_Fixture.Start();
    // The small view lives in the lobby window's information area.
    m_Fixture.Lobby()->CreateLobby();
    // The core must be there before the designer pages are created, because the page is found only
    // through the "ADDW" event recorded during that creation.
    m_pCore.reset(new CRecordingCore(m_Fixture.Lobby(), m_Fixture.Lobby()->GetModuleID()));
    m_Fixture.Lobby()->CreateDesignerPages();
    m_pPage = nullptr;
    // Looks through the objects of all announced pages for the one of this type. The cast gives
    // null for the others, which are passed over.
    for (const CEvent& e : m_pCore->Events("DESI", "ADDW")) {
        if (auto* pPage = qobject_cast<CPokerTrnLobbyDesignerPage*>(e.object.data()))
            m_pPage = pPage;
    }
    QVERIFY(m_pPage);
    // Drops the events of the start-up, so a test sees only what its own clicks have caused.
    m_pCore->Clear();
}

// Takes things down in the reverse order of their making: the page pointer is dropped first, then
// the tournament views go, then the core, and the lobby they all worked on is stopped last.
void TestTrnLobbyDesignerPage::cleanup()
{
    m_pPage = nullptr;
    CTrnLobbyController::DestroyInstances();
    m_pCore.reset();
    CloseMessageBoxes();
    m_Fixture.Stop();
}

void TestTrnLobbyDesignerPage::cleanupTestCase()
{
    m_Fixture.Close();
    qunsetenv("KV_DESIGNER_PAGES");
}

// Works for any kind of button, as it asks for the common base class. The checks in here leave
// only this helper when they fail; the calling test goes on with its next line, so the first
// failure reported is the one to look at.
void TestTrnLobbyDesignerPage::Click(const char* name)
{
    auto* pButton = Control<QAbstractButton>(name);
    QVERIFY2(pButton, name);
    // Taken before the click, so that a reply delivered from within the handler would show as a
    // difference. The page has to queue its replies as the real core does, and the views get them
    // only from the event loop.
    const int before = m_pCore->Delivered();
    pButton->click();
    // Nothing comes back inside the click handler.
    QCOMPARE(m_pCore->Delivered(), before);
    // Runs the event loop until nothing is queued. After this the replies have reached the lobby,
    // and the tests can read the views without waiting themselves.
    QVERIFY(WaitUntil([this] { return m_pCore->Pending() == 0; }, WaitMs));
}

void TestTrnLobbyDesignerPage::CheckStatus(const QString& button)
{
    if (!button.isEmpty()) {
        // The temporary byte array lives until the end of the statement, so the pointer into it
        // stays valid for the search.
        Control<QRadioButton>(button.toLatin1().constData())->setChecked(true);
        return;
    }
    // None checked: the buttons are exclusive, so each is let go first.
    for (QRadioButton* pButton : m_pPage->findChildren<QRadioButton*>()) {
        pButton->setAutoExclusive(false);
        pButton->setChecked(false);
    }
}

// The array parameter takes a literal of exactly four letters and its closing zero; another length
// doesn't compile. The match is on the first four bytes of the data and not on the event's second
// tag, as the two can differ: the offer and the prizes go out under "XXXX".
QList<QByteArray> TestTrnLobbyDesignerPage::Sent(const char (&tag)[5]) const
{
    QList<QByteArray> out;
    for (const CEvent& e : m_pCore->Events()) {
        // One matching event with a wrong address empties the whole result, which makes the
        // caller's check of the count fail. The id is compared with the page's present one, so the
        // spin box must not be changed between the click and this call.
        if (e.Tag1() == KvTag("TRNL") && e.data.startsWith(QByteArray(tag, 4))) {
            // Each addressed to the test tournament, by tags, with no object.
            if (e.targetID != m_pPage->GetTrnID() || e.moduleID != 0 || e.object)
                return {};
            out << e.data;
        }
    }
    return out;
}

// The id is 12345 plus the value of the spin box, which runs from 1 to 10. The last two rows give
// values outside that range, which the box pulls back to its nearest end: 11 becomes 10 and so
// 12355.
void TestTrnLobbyDesignerPage::tournamentID_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<quint32>("id");
    QTest::newRow("first") << 1 << 12346u;
    QTest::newRow("last") << 10 << 12355u;
    QTest::newRow("above the range: the last") << 11 << 12355u;
    QTest::newRow("below the range: the first") << 0 << 12346u;
}

void TestTrnLobbyDesignerPage::tournamentID()
{
    QFETCH(int, value);
    QFETCH(quint32, id);
    // The value is set before the click, since the page reads its id from the box.
    Control<QSpinBox>("SB_TrnLobbyID")->setValue(value);
    QCOMPARE(m_pPage->GetTrnID(), id);
    Click("PB_TournamentLobby");
    QVERIFY(Large());
    QCOMPARE(Large()->GetTrnID(), id);
    const QList<QByteArray> info = Sent("TDIA");
    QCOMPARE(info.size(), 1);
    // The id follows the four letters of the tag. The expected bytes come from the wire writer, so
    // the test doesn't spell out the byte order itself.
    QCOMPARE(info.first().mid(4, 4), CWireWriter().WriteU32(id).Data());
}

void TestTrnLobbyDesignerPage::statusTimes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("status");
    // Offsets from now: registration start and end, start, end, next
    // blind level, next break, break end, add-on end.
    QTest::addColumn<QList<qint64>>("times");
    // Shared by the statuses of a tournament that has started: registration and start lie in the
    // past, no end is set, and the next blind level, the break and its end are still to come. With
    // the fixed clock the start is 999900 and the break's end 1000200.
    const QList<qint64> underWay{-300, -200, -100, Z, 50, 100, 200, Z};
    // For Completed and Completing: here the end is set too, 1000 seconds back, and nothing is to
    // come.
    const QList<qint64> over{-4000, -3000, -2000, -1000, Z, Z, Z, Z};
    QTest::newRow("Announced") << "RB_TrnStatusAnnounced" << 1 << QList<qint64>{100, 200, 300, Z, Z, 400, Z, Z};
    QTest::newRow("Registering") << "RB_TrnStatusRegistering" << 2
                                 << QList<qint64>{-100, 100, 200, Z, Z, 300, Z, Z};
    QTest::newRow("Seating") << "RB_TrnStatusSeating" << 3 << underWay;
    QTest::newRow("Running") << "RB_TrnStatusRunning" << 4 << underWay;
    // During a break the next level comes after the time given for the break, 200 against 100, and
    // the field for the break's end stays 0.
    QTest::newRow("OnBreak") << "RB_TrnStatusOnBreak" << 5 << QList<qint64>{-400, -300, -200, Z, 200, 100, Z, Z};
    QTest::newRow("Completed") << "RB_TrnStatusCompleted" << 6 << over;
    QTest::newRow("Cancelled") << "RB_TrnStatusCancelled" << 7 << underWay;
    QTest::newRow("OnHold") << "RB_TrnStatusOnHold" << 8 << underWay;
    QTest::newRow("NotYetAnnounced") << "RB_TrnStatusNotYetAnnounced" << 9 << QList<qint64>{Z, Z, Z, Z, Z, Z, Z, Z};
    QTest::newRow("Cancelling") << "RB_TrnStatusCancelling" << 10 << underWay;
    QTest::newRow("Seated") << "RB_TrnStatusSeated" << 11 << underWay;
    QTest::newRow("Completing") << "RB_TrnStatusCompleting" << 12 << over;
    QTest::newRow("StartingBreak") << "RB_TrnStatusStartingBreak" << 13 << underWay;
    QTest::newRow("StartingAddon") << "RB_TrnStatusStartingAddon" << 14 << underWay;
    // The only row with an end of the add-on period: 200 ahead, so 1000200, with no blind level or
    // break announced.
    QTest::newRow("AddonPeriod") << "RB_TrnStatusAddonPeriod" << 15
                                 << QList<qint64>{-300, -200, -100, Z, Z, Z, Z, 200};
    QTest::newRow("LateReg") << "RB_TrnStatusLateReg" << 22 << underWay;
    // The empty name makes CheckStatus() let go of all the buttons; the page then falls back to
    // status 7.
    QTest::newRow("none checked: Cancelled") << "" << 7 << underWay;
}

void TestTrnLobbyDesignerPage::statusTimes()
{
    QFETCH(QString, button);
    QFETCH(int, status);
    QFETCH(QList<qint64>, times);
    CheckStatus(button);
    // Asks the page before anything is sent, so a wrong choice of status can be told from a wrong
    // reply.
    QCOMPARE(int(m_pPage->GetTournStatus()), status);
    Click("PB_TournamentLobby");
    const QList<QByteArray> sent = Sent("TDIA");
    QCOMPARE(sent.size(), 1);
    SDetailedInfo info;
    QVERIFY(SDetailedInfo::Read(sent.first(), info));
    QCOMPARE(int(info.status), status);
    // The order has to match the columns of "times" described in statusTimes_data(), because the
    // two lists are compared place by place.
    const QList<quint32> read{info.regStartTime,   info.regEndTime,    info.startTime, info.endTime,
                              info.nextBlindsTime, info.nextBreakTime, info.breakEnd,  info.addonEndTime};
    QList<quint32> expected;
    for (qint64 offset : times)
        expected << At(offset);
    QCOMPARE(read, expected);
    // The classic tournament lobby took it whole.
    QVERIFY(Large());
    // The view's members are read by name. Index 2 of the times is the start and index 6 the
    // break's end; a time left unset has to arrive as 0 in the view as well.
    QCOMPARE(Large()->Member(QStringLiteral("Status")).toInt(), status);
    QCOMPARE(Large()->Member(QStringLiteral("StartTime")).toUInt(), At(times.at(2)));
    QCOMPARE(Large()->Member(QStringLiteral("BreakEnd")).toUInt(), At(times.at(6)));
}

void TestTrnLobbyDesignerPage::detailedInfoBytes_data()
{
    QTest::addColumn<bool>("lateReg");
    QTest::addColumn<bool>("registered");
    QTest::newRow("as the form starts") << true << false;
    QTest::newRow("registered, no late registration") << false << true;
}

// Checks the same reply twice: as raw bytes at fixed places, and through the reader. Only the raw
// bytes show that the padding is zero, as the reader gives the text alone.
void TestTrnLobbyDesignerPage::detailedInfoBytes()
{
    QFETCH(bool, lateReg);
    QFETCH(bool, registered);
    Control<QCheckBox>("CB_LateRegAllowed")->setChecked(lateReg);
    Control<QCheckBox>("CB_Registered")->setChecked(registered);
    Click("PB_TournamentLobby");
    const QList<QByteArray> sent = Sent("TDIA");
    QCOMPARE(sent.size(), 1);
    const QByteArray& data = sent.first();
    // 182 bytes come before the length of the name, then 2 for that length and 51 for the name
    // itself, which makes 235.
    QCOMPARE(data.size(), 235);
    // Every byte written: the text fields are zero after their text.
    QCOMPARE(data.mid(8, 25), QByteArray("Test12346") + QByteArray(16, '\0'));
    QCOMPARE(data.mid(165, 12), QByteArray("winner1") + QByteArray(5, '\0'));
    // Both check boxes arrive as a byte of 0 or 1. The two rows set them opposite to each other,
    // so exchanged fields would be noticed.
    QCOMPARE(data.at(75), char(lateReg ? 1 : 0));
    QCOMPARE(data.at(142), char(registered ? 1 : 0));
    // The name is the last field and the only one here whose size is written ahead of it: 25
    // letters, a space and 25 letters give 51.
    QCOMPARE(data.mid(182), CWireWriter().WriteU16(51).Data() + QByteArray(25, 'W') + ' ' + QByteArray(25, 'W'));

    SDetailedInfo info;
    QVERIFY(SDetailedInfo::Read(data, info));
    QCOMPARE(info.gameType, QStringLiteral("HOLD"));
    QCOMPARE(info.limitType, 'N');
    QCOMPARE(info.moneyType, 'E');
    // Listed in the same order as the expected numbers below, whose lines break at other places. A
    // new figure has to go into the same position in both lists.
    const QList<quint32> figures{info.seatAvailTime, info.minBetweenBreak, info.breakLength, info.buyIn,
                                info.fee,           info.maxPlayers,      info.minPlayers,  info.totalPlayers,
                                info.remainingPlayers, info.tournType,    info.curTables,   info.prizePool,
                                info.level,         info.smallBlind,      info.ante,        info.stakeLow,
                                info.nextSmallBlind, info.nextAnte,       info.nextStakeLow, info.smallestStack,
                                info.largestStack,  info.avgStack,        info.rebuyCount,  info.addonCount,
                                info.startingStack, info.addonCost,       info.addonChips,  info.rebuyCost,
                                info.rebuyChips,    info.tableSeatCount,  info.lateRegLimit, info.levelDuration};
    const QList<quint32> expected{30,  5,   60,  500,   100,  100,  10,  50,   37,   1,    6,
                                  6050, 3,  100, 200,   300,  500,  600, 700,  13,   22123, 2000,
                                  22,  10,  1500, 500,  1500, 600,  1000, 6,   0,    2};
    QCOMPARE(figures, expected);
    QCOMPARE(info.lateRegistration, lateReg);
    QCOMPARE(info.registered, registered);
    QVERIFY(info.rebuyAvailable);
    QVERIFY(!info.prizeAvailable);
    QVERIFY(!info.finished);
    QCOMPARE(info.winner, QStringLiteral("winner1"));
    QCOMPARE(info.name, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWWWWWWWWWWWW"));
}

void TestTrnLobbyDesignerPage::showOpensEveryView()
{
    // Value 3 gives 12348. An id other than the one the form starts with shows that both views
    // follow the page's choice.
    Control<QSpinBox>("SB_TrnLobbyID")->setValue(3);
    Click("PB_TournamentLobby");
    // The large window and the small view of the lobby window, both on the
    // test tournament.
    QVERIFY(Large());
    QVERIFY(Small());
    QCOMPARE(Large()->GetTrnID(), 12348u);
    QCOMPARE(Small()->GetTrnID(), 12348u);
    QVERIFY(Large()->GetTrnView());
    // The detailed information, the list reset and the description change,
    // in this order, each with its own tag as the event's tag.
    QStringList tags;
    // Joins the event's second tag and the first eight bytes of its data. For "TDIA" and "TRI2"
    // only four of these are letters, so the checks below compare nine characters, such as
    // "TDIA:TDIA"; for the list reset all eight are text.
    for (const CEvent& e : m_pCore->Events()) {
        if (e.Tag1() == KvTag("TRNL"))
            tags << e.Tag2Text() + QLatin1Char(':') + QString::fromLatin1(e.data.left(8));
    }
    QCOMPARE(tags.size(), 3);
    QCOMPARE(tags.at(0).left(9), QStringLiteral("TDIA:TDIA"));
    QCOMPARE(tags.at(1), QStringLiteral("LDEL:LDELTRI2"));
    QCOMPARE(tags.at(2).left(9), QStringLiteral("TRI2:TRI2"));
    const QList<QByteArray> change = Sent("TRI2");
    QCOMPARE(change.size(), 1);
    QCOMPARE(change.first().size(), 41);
    SInfoChange info;
    QVERIFY(SInfoChange::Read(change.first(), info));
    // The mask names the description alone, so a view has to leave its other values as they are.
    QCOMPARE(info.mask, quint32(IB_Description));
    QCOMPARE(info.description, QStringLiteral("test tournament description"));
    // Both views must hold the description from the change and still have the name from the
    // detailed information before it. The expected name is 51 letters with the one at index 25
    // replaced by a space.
    for (CTrnLobbyController* pView : {Large(), Small()}) {
        QVERIFY(pView->IsInit());
        QCOMPARE(pView->GetDescription(), QStringLiteral("test tournament description"));
        QCOMPARE(pView->GetTournamentName(), QString(51, QLatin1Char('W')).replace(25, 1, QLatin1Char(' ')));
    }
}

// "Show" chooses the test tournament in the second-generation lobby's
// panel too: the panel shows it once the made-up details are read, in the
// chosen status; another id replaces it, and the first model goes.
void TestTrnLobbyDesignerPage::showFillsTheSecondGenerationPanel()
{
    CTrnWidgetModel* pPanel = m_Fixture.Lobby()->GetDataController()->GetCenterModel()->GetTrnWidgetModel();
    CTrnLobbyDataController* pRegistry = m_Fixture.Lobby()->GetTrnDataController();
    // The panel starts without a model, so the one found after the click must come from the click.
    QVERIFY(!pPanel->GetModel());
    Control<QRadioButton>("RB_TrnStatusRunning")->setChecked(true);
    Control<QSpinBox>("SB_TrnLobbyID")->setValue(1);
    Click("PB_TournamentLobby");
    CTrnLobbyModel* pFirst = pPanel->GetModel();
    QVERIFY(pFirst);
    QCOMPARE(pFirst->GetID(), Trn);
    QVERIFY(pFirst->GetInit());
    QCOMPARE(int(pFirst->GetStatus()), int(GlobalDefines::TRNSTATUS_RUNNING));
    // The same start time as in the "Running" row of statusTimes_data(): 999900.
    QCOMPARE(pFirst->GetStartTime(), At(-100));
    QVERIFY(pFirst->GetFrameBlindLevels());

    // Becomes null by itself when the model is deleted, so the test can ask whether it is gone;
    // the plain pointer can't be used for that.
    QPointer<CTrnLobbyModel> first = pFirst;
    Control<QSpinBox>("SB_TrnLobbyID")->setValue(2);
    Click("PB_TournamentLobby");
    QVERIFY(pPanel->GetModel());
    QCOMPARE(pPanel->GetModel()->GetID(), Trn + 1);
    // With nothing pending, the change to the second tournament is complete, and the old model can
    // be expected to be gone from memory and from the registry.
    QVERIFY(!pPanel->GetPendingModel());
    QVERIFY(first.isNull());
    QVERIFY(!pRegistry->IsModel(Trn));
    QVERIFY(pRegistry->IsModel(Trn + 1));

    // "Show" again of the shown id keeps the one model.
    CTrnLobbyModel* pSecond = pPanel->GetModel();
    Click("PB_TournamentLobby");
    QCOMPARE(pPanel->GetModel(), pSecond);
    QVERIFY(!pPanel->GetPendingModel());
}

// Each row names the check boxes to set; the others stay as the form starts, and the test expects
// them to be off.
void TestTrnLobbyDesignerPage::registrationOffer_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("nothing given: no voucher, note at 69") << QStringList();
    QTest::newRow("everything") << QStringList{"CB_CostCash",        "CB_AccountCash",        "CB_CostPoints",
                                               "CB_AccountPoints",   "CB_CostRewardPoints",   "CB_AccountRewardPoints",
                                               "CB_CostVoucher",     "CB_AccountVoucher",     "CB_Password"};
    // Sets the voucher's cost without the account's voucher, so the offer has to name a voucher
    // that can't be used.
    QTest::newRow("voucher alone") << QStringList{"CB_CostVoucher"};
}

void TestTrnLobbyDesignerPage::registrationOffer()
{
    QFETCH(QStringList, checked);
    auto on = [&](const char* name) { return checked.contains(QLatin1String(name)); };
    for (const QString& name : checked)
        Control<QCheckBox>(name.toLatin1().constData())->setChecked(true);
    // The large window has to be open before the offer is sent, as its dialog is what takes it.
    // The events of this first click are cleared, so the offer is the only one left to count.
    Click("PB_TournamentLobby");
    m_pCore->Clear();
    Click("PB_RegistrationDialog");
    // The offer goes out with "XXXX" as its second tag, so it is picked by that tag and not by
    // Sent().
    const QList<CEvent> events = m_pCore->Events("TRNL", "XXXX");
    QCOMPARE(events.size(), 1);
    const QByteArray data = events.first().data;
    const bool voucher = on("CB_CostVoucher");
    // Without a voucher the offer has 129 bytes, with one 141. The difference is the 12 letters of
    // the voucher's name, which stand before the note.
    QCOMPARE(data.size(), 69 + (voucher ? 12 : 0) + 20 + 4 + 4 + 2 + 30);
    // This byte is the length of the voucher's name. With 0 the note starts right after it at 69,
    // with 12 it starts at 81.
    QCOMPARE(data.at(68), char(voucher ? 12 : 0));
    QCOMPARE(data.mid(69, voucher ? 32 : 20),
             (voucher ? QByteArray("Test Voucher") : QByteArray()) + QByteArray("Test Tournament Note"));
    QCOMPARE(data.mid(8, 25), QByteArray("Test Tournament") + QByteArray(10, '\0'));

    TrnRegistrationPackets::SOffer offer;
    QVERIFY(TrnRegistrationPackets::SOffer::Read(data, offer));
    QCOMPARE(offer.tournamentID, Trn);
    QCOMPARE(offer.name, QStringLiteral("Test Tournament"));
    QCOMPARE(offer.gameType, QStringLiteral("HOLD"));
    QCOMPARE(offer.moneyType, 'R');
    QCOMPARE(offer.accountMoneyType, 'E');
    QCOMPARE(offer.fee, 50u);
    QCOMPARE(offer.exchangeRate, 5000u);
    // A cost or balance whose box is not checked is sent as 0 and not left out, so the fixed
    // fields keep their places.
    QCOMPARE(offer.buyIn, on("CB_CostCash") ? 500u : 0u);
    QCOMPARE(offer.pointsCost, on("CB_CostPoints") ? 500u : 0u);
    QCOMPARE(offer.accountBalance, on("CB_AccountCash") ? 5000u : 0u);
    QCOMPARE(offer.pointsBalance, on("CB_AccountPoints") ? 5000u : 0u);
    QCOMPARE(offer.rewardPointsCost, on("CB_CostRewardPoints") ? 500u : 0u);
    QCOMPARE(offer.rewardPointsBalance, on("CB_AccountRewardPoints") ? 5000u : 0u);
    QCOMPARE(offer.passwordRequired, on("CB_Password"));
    // Two boxes stand behind the voucher: the account's one decides whether it can be used, the
    // cost's one whether it is offered and named.
    QCOMPARE(offer.voucherUsable, on("CB_AccountVoucher"));
    QCOMPARE(offer.voucherOffered, voucher);
    QCOMPARE(offer.voucherName, voucher ? QStringLiteral("Test Voucher") : QString());
    QCOMPARE(offer.note, QStringLiteral("Test Tournament Note"));
    QCOMPARE(offer.fullName, QString(30, QLatin1Char('w')));
    // The large window opened it, so its registration dialog takes it.
    QVERIFY(Large());
    QVERIFY(Large()->GetRegistrationDialog());
}

void TestTrnLobbyDesignerPage::prizes()
{
    Click("PB_TournamentLobby");
    m_pCore->Clear();
    Click("PB_PrizeInfo");
    const QList<CEvent> events = m_pCore->Events("TRNL", "XXXX");
    QCOMPARE(events.size(), 1);
    // The whole reply has 103 bytes: 21 ahead of the entries, 9 for each of the five entries, and
    // 37 for their texts.
    TrnRegistrationPackets::SPrizeStructure prizes;
    QVERIFY(TrnRegistrationPackets::SPrizeStructure::Read(events.first().data, prizes));
    QCOMPARE(prizes.tournamentID, Trn);
    QCOMPARE(prizes.totalPlayers, quint16(15));
    QCOMPARE(prizes.prizePool, 5000u);
    QCOMPARE(prizes.moneyType, 'E');
    QVERIFY(!prizes.showRebuyCounts);
    QCOMPARE(prizes.rebuyCount, quint16(2));
    QCOMPARE(prizes.addonCount, quint16(10));
    QStringList read;
    for (const auto& entry : prizes.entries)
        read << QStringLiteral("%1 %2 %3 %4").arg(entry.firstPlace).arg(entry.lastPlace).arg(entry.amount).arg(entry.text);
    // Entry k, counted from 0, starts at place 1 + 5k and pays 2500 - 500k. The last place of one
    // entry is the first of the next: k = 1 gives 6, 11 and 2000.
    QCOMPARE(read, (QStringList{"1 6 2500 Pos1-6", "6 11 2000 Pos6-11", "11 16 1500 Pos11-16", "16 21 1000 Pos16-21",
                                "21 26 500 Pos21-26"}));
    // Nothing after the last entry.
    QCOMPARE(events.first().data.size(), 21 + 5 * 9 + 6 + 7 + 8 + 8 + 8);
    QVERIFY(Large()->GetPrizeInfoDialog());
}

// The rows combine the three things that shape the list: whether the own player is in it, whether
// the tournament is over, and whether a name is logged in for that player.
void TestTrnLobbyDesignerPage::players_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("nickname");
    QTest::newRow("registered, running, logged out") << true << "RB_TrnStatusRunning" << "";
    QTest::newRow("registered, logged in") << true << "RB_TrnStatusRunning" << "zed";
    QTest::newRow("unregistered: no player 1000") << false << "RB_TrnStatusRunning" << "zed";
    QTest::newRow("completed: every place, no chips") << false << "RB_TrnStatusCompleted" << "";
    QTest::newRow("completing, registered") << true << "RB_TrnStatusCompleting" << "";
}

void TestTrnLobbyDesignerPage::players()
{
    QFETCH(bool, registered);
    QFETCH(QString, status);
    QFETCH(QString, nickname);
    // The login comes before the clicks, because the page puts the logged-in name on player 1000
    // when it builds the list.
    if (!nickname.isEmpty())
        CUserInfo::GetInstance()->SetLoggedIn(nickname);
    CheckStatus(status);
    Control<QCheckBox>("CB_Registered")->setChecked(registered);
    Click("PB_TournamentLobby");
    m_pCore->Clear();
    // At least 45 players, so that places below and from 40 on both occur.
    const unsigned int seed = SeedForPlayers(45);
    std::srand(seed);
    // The page's first draw is its number of players. The same draw is made here to learn the
    // number, then the generator is seeded again so that the page gets it too. This holds only
    // while nothing else draws between the second seeding and the page.
    const int count = std::rand() % 100;
    std::srand(seed);
    Click("PB_SendPlayers");

    QList<CEvent> events;
    for (const CEvent& e : m_pCore->Events()) {
        if (e.Tag1() == KvTag("TRNL"))
            events << e;
    }
    QCOMPARE(events.first().data, QByteArray("LDELTPLY"));
    QCOMPARE(events.last().data, QByteArray("LENDTPLY"));
    const QList<QByteArray> entries = Sent("TPLY");
    // The two events fewer are the reset and the end mark around the list; nothing else may stand
    // between them.
    QCOMPARE(entries.size(), events.size() - 2);
    // Without the own player, number 1000 is left out and not replaced, so the list is one shorter
    // and begins with 1001.
    QCOMPARE(entries.size(), registered ? count : count - 1);
    // The shortened word matches the buttons of both Completed and Completing.
    const bool completed = status.contains(QLatin1String("Complet"));
    quint32 expectedID = registered ? 1000 : 1001;
    quint16 position = 0;
    for (const QByteArray& data : entries) {
        QCOMPARE(data.size(), 28);
        SPlayerChange player;
        QVERIFY(SPlayerChange::Read(data, player));
        ++position;
        QCOMPARE(player.playerID, expectedID);
        QCOMPARE(int(player.flags), 15);
        QCOMPARE(int(player.listed), 1);
        const int i = int(expectedID - 1000);
        // The name follows the id and not the position in the list: player 1005 is "ply6" whether
        // or not player 1000 was sent. Player 1000 is "ply1" as long as nobody is logged in.
        QCOMPARE(player.nickname, i == 0 && !nickname.isEmpty() ? nickname : QStringLiteral("ply%1").arg(i + 1));
        const bool placed = completed || i >= 40;
        // The rank counts the entries sent, while the limit of 40 goes by the id. Player 1040 is
        // therefore ranked 41 in a list with the own player and 40 in one without. Players still
        // in the game have rank 0.
        QCOMPARE(player.rank, placed ? position : quint16(0));
        if (placed)
            QCOMPARE(player.chips, 0u);
        else
            QVERIFY(player.chips < 20000);
        ++expectedID;
    }
    // The whole list reached the large window's player list.
    QVERIFY(Large());
    QVERIFY(Large()->PlayerList().HasFullList());
    // The row count shows that each entry was added once; the line after it shows that player 1000
    // is found only if registered.
    QCOMPARE(Large()->PlayerList().GetModel()->rowCount(), entries.size());
    QCOMPARE(Large()->PlayerList().Player(1000) != nullptr, registered);
}

void TestTrnLobbyDesignerPage::tables()
{
    Click("PB_TournamentLobby");
    m_pCore->Clear();
    Click("PB_SendTables");
    const QList<QByteArray> sent = Sent("TRTB");
    QCOMPARE(sent.size(), 10);
    // Ids and numbers run in step: the table at i has the id 100 + i and the number i + 1, so
    // table 105 is number 6.
    for (int i = 0; i < sent.size(); ++i) {
        QCOMPARE(sent.at(i).size(), 26);
        STableChange table;
        QVERIFY(STableChange::Read(sent.at(i), table));
        QCOMPARE(table.tournamentID, Trn);
        QCOMPARE(table.tableID, quint32(100 + i));
        QCOMPARE(int(table.flags), 0x1f);
        QCOMPARE(int(table.tableNr), i + 1);
        // Players and stacks are drawn at random, so only their ranges are checked. The ranges of
        // the stacks keep the smallest from being above the largest.
        QVERIFY(table.players >= 4 && table.players <= 7);
        QVERIFY(table.largestStack >= 10000 && table.largestStack < 11000);
        QVERIFY(table.smallestStack > 9000 && table.smallestStack <= 10000);
        QCOMPARE(int(table.listed), 1);
    }
    QCOMPARE(Large()->TableList().GetModel()->rowCount(), 10);
    QCOMPARE(Large()->TableList().GetTableNr(105), quint16(6));
}

void TestTrnLobbyDesignerPage::tablePlayers_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::newRow("logged out") << "";
    QTest::newRow("logged in: the own name at seat 0") << "zed";
}

void TestTrnLobbyDesignerPage::tablePlayers()
{
    QFETCH(QString, nickname);
    if (!nickname.isEmpty())
        CUserInfo::GetInstance()->SetLoggedIn(nickname);
    Click("PB_TournamentLobby");
    m_pCore->Clear();
    Click("PB_SendTablePlayers");
    const QList<QByteArray> sent = Sent("TTPL");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().size(), 139);
    STablePlayers table;
    QVERIFY(STablePlayers::Read(sent.first(), table));
    QCOMPARE(int(table.seatCount), 8);
    // The seats are collected in the order of the records, so the comparison after the loop checks
    // the order as well as which seats are there.
    QList<int> seats;
    for (const STablePlayers::SSeat& seat : table.seats) {
        seats << seat.seat;
        // Ids and names go by the seat and not by the record: seat 3 is the third record but has
        // player 1003, "ply4".
        QCOMPARE(seat.playerID, 1000u + seat.seat);
        QCOMPARE(seat.nickname,
                 seat.seat == 0 && !nickname.isEmpty() ? nickname : QStringLiteral("ply%1").arg(seat.seat + 1));
        QVERIFY(seat.chips >= 1000 && seat.chips < 21000);
    }
    QCOMPARE(seats, (QList<int>{0, 1, 3, 4, 6, 7}));
    // The table's seats reached the large window; seats 2 and 5 are empty.
    CListModel* pModel = Large()->TablePlayerList().GetModel();
    // The list has a row for each of the table's 8 seats, though the reply holds only six players.
    QCOMPARE(pModel->rowCount(), 8);
    QVERIFY(pModel->GetIndex(1001u).isValid());
    QVERIFY(!pModel->GetIndex(1002u).isValid());
    QVERIFY(!pModel->GetIndex(1005u).isValid());
}

// The first two rows press the same button, which sends both replies; the tag picks the one to be
// cut.
void TestTrnLobbyDesignerPage::everyPrefixRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("detailed information") << "PB_TournamentLobby" << QByteArray("TDIA");
    QTest::newRow("description change") << "PB_TournamentLobby" << QByteArray("TRI2");
    QTest::newRow("registration offer") << "PB_RegistrationDialog" << QByteArray("IRTO");
    QTest::newRow("prizes") << "PB_PrizeInfo" << QByteArray("TPSR");
    QTest::newRow("a player") << "PB_SendPlayers" << QByteArray("TPLY");
    QTest::newRow("a table") << "PB_SendTables" << QByteArray("TRTB");
    QTest::newRow("table players") << "PB_SendTablePlayers" << QByteArray("TTPL");
}

// Takes a whole reply from the page, cuts it at each length and hands the pieces to the matching
// reader. For the detailed information the pieces also go through the plug-in.
void TestTrnLobbyDesignerPage::everyPrefixRefused()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, tag);
    // With fewer players drawn the list could be empty. At least 10 leave an entry to test even
    // when the own player is not in it.
    std::srand(SeedForPlayers(10));
    // Clicked directly, as only the recorded data is needed here and not its delivery.
    Control<QAbstractButton>(button.toLatin1().constData())->click();
    QByteArray whole;
    // The last match is kept, so for players and tables it is the last entry. The marks around the
    // player list begin with other letters and are not matched.
    for (const CEvent& e : m_pCore->Events()) {
        if (e.Tag1() == KvTag("TRNL") && e.data.startsWith(tag))
            whole = e.data;
    }
    QVERIFY(!whole.isEmpty());
    // Each cut short is refused by the reader the server's reply goes
    // through; the whole one is read.
    const quint32 kind = KvTagFromBytes(tag.constData());
    // Picks the reader by the tag. Two of the readers accept a reply that ends early, so for these
    // the number of entries read decides whether it counts as whole.
    auto reads = [kind](const QByteArray& data) {
        switch (kind) {
        case KvTag("TDIA"): {
            SDetailedInfo r;
            return SDetailedInfo::Read(data, r);
        }
        case KvTag("TRI2"): {
            SInfoChange r;
            return SInfoChange::Read(data, r);
        }
        case KvTag("IRTO"): {
            TrnRegistrationPackets::SOffer r;
            return TrnRegistrationPackets::SOffer::Read(data, r);
        }
        case KvTag("TPSR"): {
            // Entries cut off are left out, by the reader's rule: all five
            // are there only in the whole reply.
            TrnRegistrationPackets::SPrizeStructure r;
            return TrnRegistrationPackets::SPrizeStructure::Read(data, r) && r.entries.size() == 5;
        }
        case KvTag("TPLY"): {
            SPlayerChange r;
            return SPlayerChange::Read(data, r);
        }
        case KvTag("TRTB"): {
            STableChange r;
            return STableChange::Read(data, r);
        }
        case KvTag("TTPL"): {
            // Only whole seat records are read, by the reader's rule.
            STablePlayers r;
            return STablePlayers::Read(data, r) && r.seats.size() == 6;
        }
        default: return false;
        }
    };
    QVERIFY(reads(whole));
    // A detailed information takes the name's bytes there are: only one cut
    // inside its fixed 184 bytes is short.
    const int shortest = tag == "TDIA" ? 184 : whole.size();
    // Runs from the empty reply up to one byte less than the shortest length that is accepted.
    for (int n = 0; n < shortest; ++n)
        QVERIFY2(!reads(whole.left(n)), qPrintable(QStringLiteral("%1 of %2 bytes").arg(n).arg(whole.size())));
    // Through the plug-in, a detailed information cut short changes
    // nothing in a view that has none yet.
    if (tag == "TDIA") {
        // The uncut replies of the click are still queued. They have to be delivered before the
        // next view opens, or they would arrive in the middle of the check.
        QVERIFY(WaitUntil([this] { return m_pCore->Pending() == 0; }, WaitMs));
        // Opens the large view on another id, for which no details have been sent, so it is not
        // yet initialised.
        CTrnLobbyController::OpenTournament(Trn + 1, nullptr);
        CLogCapture log;
        for (int n = 0; n < shortest; ++n) {
            // Handed straight to the lobby and addressed to the new view's tournament, so the
            // result can be checked after each piece without waiting.
            CEvent cut("TRNL", "TDIA", 0, Trn + 1, whole.left(n));
            m_Fixture.Lobby()->ReceiveEvent(cut);
            QVERIFY(!Large()->IsInit());
        }
        // Each refusal is said once.
        QCOMPARE(log.Count(QStringLiteral("detailed information cut short")), shortest - 8);
    }
}

// Supplies main() with the application object the widgets need. The include after it is required
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestTrnLobbyDesignerPage)
#include "tst_trnlobbydesignerpage.moc"
