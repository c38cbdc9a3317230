// The reserved seat dialog through the real plug-in: "SRSV" events in, one
// dialog per offer, the table, game and stakes shown, Take, Think and Leave,
// and what goes to the core: the connect request or "RLWL". The countdown
// runs on a casino clock the test steps.
#include "BuyInRecords.h"
#include "CCasinoTime.h"
#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CPacketLayerWrapper.h"
#include "CPokerTableInterface.h"
#include "CReservedSeatDlgController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CUiViewController.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "TestPacket.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Dialog = CReservedSeatDlgController;
// The same id goes into the offer and is expected back as the target and in the payload of what is
// sent, so an answer addressed to another table would fail the comparison.
constexpr quint32 TableID = 7;
// The steady milliseconds the casino clock's ticks measure.
qint64 g_llSteadyMs = 0;

// Describes one offer, with defaults for a no-limit hold'em table. It is an aggregate and
// SSrsv{90} fills the first member, so seconds has to stay first.
struct SSrsv
{
    quint16 seconds = 20;
    quint8 seat = 0;
    QByteArray name = QByteArray("testtable");
    QByteArray game = QByteArray("HOLD");
    char limit = 'N';
    char money = 'E';
    quint32 lower = 20;
    quint32 upper = 30;
    quint32 small = 10;
};

// Lays an offer out byte for byte as the plug-in receives it. The field order and widths are the
// record's format, and the tests that cut it short depend on its exact length.
QByteArray Record(const SSrsv& o)
{
    // Cutting to 20 first keeps the padding length from going negative. "testtable" has 9
    // characters and gets 11 zero bytes, while a name of 20 characters gets none and so has no
    // terminator.
    QByteArray name = o.name.left(20);
    name.append(QByteArray(20 - name.size(), '\0'));
    // The fields add up to 49 bytes: 4 for the tag, 4 table, 2 seconds, 1 seat, 20 name, 4 game, 1
    // limit, 1 money and three amounts of 4. The game is padded with zeros or cut to 4 bytes, so a
    // test value of another length cannot shift the fields after it.
    return Bytes()
        .Tag("SRSV")
        .U32(TableID)
        .U16(o.seconds)
        .U8(o.seat)
        .Raw(name)
        .Raw(o.game.leftJustified(4, '\0', true))
        .U8(quint8(o.limit))
        .U8(quint8(o.money))
        .U32(o.lower)
        .U32(o.upper)
        .U32(o.small);
}

QString Euros(quint32 cents)
{
    return Globals::MoneyToString('E', cents, true);
}

// What the plug-in hands the core: "LGND" for the login request that comes
// with a need-login packet, a packet as "GROUP module target hex".
QStringList Describe(const QList<QList<QVariant>>& events)
{
    QStringList lines;
    for (const QList<QVariant>& args : events) {
        const CEvent e = args.at(0).value<CEvent>();
        // Events with another tag add just that tag. An "RSRV" event carries packets in its data,
        // and the loop below adds one line for each packet it finds there.
        if (e.Tag2Text() != QLatin1String("RSRV")) {
            lines << e.Tag2Text();
            continue;
        }
        CPacketLayerWrapper packet(e.data);
        while (packet.GetNext())
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(packet.GetGroup())
                         .arg(packet.GetModuleID())
                         .arg(packet.GetTargetID())
                         .arg(QString::fromLatin1(packet.GetPayloadData().toHex()));
    }
    return lines;
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Leave and a countdown that runs out are both expected to send this line, so it is built once.
// The payload repeats the table id that also appears as the target.
const QString LeaveLine = QStringLiteral("GLOB 0 7 ") + Hex(Bytes().Tag("RLWL").U32(TableID));

// The last byte is the seat asked for. 255 asks for none, which is also what the tests expect when
// the offer names a seat from 10 upwards.
QString ConnectLine(quint8 seat)
{
    return QStringLiteral("PKRT 2 7 ") + Hex(Bytes().Tag("RQTC").U32(TableID).U8(1).U8(seat));
}

// The ways a dialog can end in these tests. Leave and RunOut must send the same thing, and
// CloseButton must send nothing.
enum EAnswer { Take, Leave, RunOut, CloseButton };

} // namespace

// Both types travel through QFETCH columns, which store them in a QVariant. The macro specialises
// a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SSrsv)
Q_DECLARE_METATYPE(EAnswer)

class TestReservedSeatDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fills_data();
    void fills();
    void answers_data();
    void answers();
    void think_data();
    void think();
    void zeroSecondsWaitsWithoutLimit();
    void lateTicksDoNotShortenTheSeat();
    void twoOffersTwoDialogs();
    void burstIsCapped();
    void deletedByAListenerOfItsAnswer_data();
    void deletedByAListenerOfItsAnswer();
    void shortOffersDoNothing();
    void gameTagKeepsItsFourCharacters_data();
    void gameTagKeepsItsFourCharacters();

private:
    // The plug-in's newest dialog after one "SRSV" event.
    Dialog* Offer(const QByteArray& record, const char* group = "GLOB");
    // Returns null when the dialog, its view, its window or a child with that type and name is
    // missing. Callers use the result directly, so the names must match the dialog's form.
    template <typename T> T* Widget(Dialog* dialog, const char* name) const;
    bool Shown(Dialog* dialog) const;
    QStringList Events();
    void Step(int seconds);

    // Members are destroyed in reverse order, so the spy goes before the plug-in it listens to,
    // and the plug-in before the environment it was created in.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    std::unique_ptr<QSignalSpy> m_pEvents;
};

void TestReservedSeatDialog::initTestCase()
{
    // Both clocks are replaced before the environment is built, so whatever it creates already
    // reads the test's time. The steady clock returns g_llSteadyMs, which moves only when a test
    // adds to it.
    CCasinoTime::SetSystemClock({[] { return qint64(1700000000); }, [] { return 0; }});
    CCasinoTime::SetSteadyClock([] { return g_llSteadyMs; });
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // QSignalSpy can record an event argument only if its type is registered, so this has to come
    // before init makes the first spy.
    CEvent::RegisterMetaType();
}

void TestReservedSeatDialog::cleanupTestCase()
{
    CCasinoTime::SetSteadyClock({});
}

void TestReservedSeatDialog::init()
{
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    // With the clock's own ticking off, real time passing during a slow test cannot use up a
    // countdown. Seconds go by only through Step or an explicit timer call.
    pClock->SetTicking(false);
    pClock->SetTimeUTCServer(1000);
    m_pPlugin.reset(new CPokerTableInterface);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    // The spy is attached last, so an event sent directly while the plug-in is created or the user
    // logs in is not taken for an answer.
    m_pEvents.reset(new QSignalSpy(m_pPlugin.get(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestReservedSeatDialog::cleanup()
{
    // The spy is dropped before its sender. Dialogs are then collected with findChildren, which
    // also finds answered ones that still await deletion, and held in QPointers so the check after
    // the plug-in is gone can tell whether one outlived it.
    m_pEvents.reset();
    CTableMainWindowController::DestroyInstances();
    QPointer<CPokerTableInterface> pPlugin = m_pPlugin.get();
    const QList<Dialog*> open = m_pPlugin->findChildren<Dialog*>();
    QList<QPointer<Dialog>> dialogs;
    for (Dialog* pDialog : open)
        dialogs << pDialog;
    m_pPlugin.reset();
    // Deferred deletions do not run by themselves without a return to the event loop, so they are
    // delivered here before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The plug-in takes its dialogs with it.
    for (const QPointer<Dialog>& pDialog : dialogs)
        QVERIFY(pDialog.isNull());
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

Dialog* TestReservedSeatDialog::Offer(const QByteArray& record, const char* group)
{
    // The list is taken before and after the event, and the dialog that was not there before is
    // the new one. The result is null when the offer opened none, which tests use to see a
    // refusal.
    const QList<Dialog*> before = m_pPlugin->GetReservedSeatDialogs();
    m_pPlugin->ReceiveEvent(CEvent(group, "SRSV", 0, 0, record));
    for (Dialog* pDialog : m_pPlugin->GetReservedSeatDialogs()) {
        if (!before.contains(pDialog))
            return pDialog;
    }
    return nullptr;
}

template <typename T> T* TestReservedSeatDialog::Widget(Dialog* dialog, const char* name) const
{
    CUiViewController* pView = dialog ? dialog->GetView() : nullptr;
    CDynamicWidget* pWindow = pView ? pView->GetDynamicWidget() : nullptr;
    return pWindow ? pWindow->findChild<T*>(QLatin1String(name)) : nullptr;
}

bool TestReservedSeatDialog::Shown(Dialog* dialog) const
{
    CUiViewController* pView = dialog ? dialog->GetView() : nullptr;
    // Asks the top-level window, so a dialog put away by Think counts as not shown although it and
    // its widgets still exist.
    return pView && pView->GetDynamicWidget() && pView->GetDynamicWidget()->window()->isVisible();
}

QStringList TestReservedSeatDialog::Events()
{
    // A need-login packet leaves on the next turn of the event loop.
    QCoreApplication::processEvents();
    // Events posted during the previous call are delivered as well, so the list is complete when
    // it is read.
    QCoreApplication::sendPostedEvents();
    // The spy is never cleared within a test, so the result holds everything sent since init. A
    // later comparison has to repeat the lines that were expected earlier.
    return Describe(*m_pEvents);
}

void TestReservedSeatDialog::Step(int seconds)
{
    // Each call moves the casino clock by one second and bypasses the steady clock. An offer of 20
    // seconds shows 17 after three calls.
    for (int i = 0; i < seconds; ++i)
        CCasinoTime::GetInstance()->IncreaseCurrentTime();
}

// ---------------------------------------------------------------------------

void TestReservedSeatDialog::fills_data()
{
    QTest::addColumn<SSrsv>("offer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("stakes");
    // The rows copy this offer and change what they test. Its amounts differ on purpose: blinds
    // pair small with lower, 10 / 20, and stakes pair lower with upper, 20 / 30, so a swapped
    // field shows in the text.
    SSrsv o;
    QTest::newRow("no limit: the blinds, small and big")
        << o << "testtable" << "NL Hold'em" << QStringLiteral("Blinds %1 / %2").arg(Euros(10), Euros(20));
    SSrsv fixed = o;
    fixed.limit = 'F';
    QTest::newRow("fixed limit: the stakes, lower and upper")
        << fixed << "testtable" << "FL Hold'em" << QStringLiteral("Stakes %1 / %2").arg(Euros(20), Euros(30));
    SSrsv pot = o;
    pot.limit = 'P';
    pot.game = "omnm";
    QTest::newRow("pot limit omaha, the tag in lower case")
        << pot << "testtable" << "PL Omaha" << QStringLiteral("Blinds %1 / %2").arg(Euros(10), Euros(20));
    SSrsv odd = o;
    odd.limit = 'X';
    odd.game = "ZZZZ";
    QTest::newRow("unknown letters: no limit text, hold'em, the blinds")
        << odd << "testtable" << "Hold'em" << QStringLiteral("Blinds %1 / %2").arg(Euros(10), Euros(20));
    SSrsv full = o;
    full.name = QByteArray("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("a name without a zero byte: its 20 characters")
        << full << "ABCDEFGHIJKLMNOPQRST" << "NL Hold'em" << QStringLiteral("Blinds %1 / %2").arg(Euros(10), Euros(20));
    SSrsv markup = o;
    // These 16 characters fit the name field whole. They would change if the label read tags, or
    // if the placeholder were replaced inside the name as well as in the dialog's own text.
    markup.name = QByteArray("<b>Big</b> #sec#");
    QTest::newRow("markup and placeholders in the name are plain text")
        << markup << "<b>Big</b> #sec#" << "NL Hold'em" << QStringLiteral("Blinds %1 / %2").arg(Euros(10), Euros(20));
}

void TestReservedSeatDialog::fills()
{
    QFETCH(SSrsv, offer);
    QFETCH(QString, name);
    QFETCH(QString, game);
    QFETCH(QString, stakes);
    Dialog* pDialog = Offer(Record(offer));
    QVERIFY(pDialog);
    // The plug-in is the parent and thereby the owner: deleting it deletes an open dialog, which
    // cleanup relies on.
    QCOMPARE(pDialog->parent(), m_pPlugin.get());
    QVERIFY(Shown(pDialog));
    QCOMPARE(pDialog->GetTableID(), TableID);
    QCOMPARE(Widget<QLabel>(pDialog, "LB_TableName")->text(), name);
    QCOMPARE(Widget<QLabel>(pDialog, "LB_GameType")->text(), game);
    QCOMPARE(Widget<QLabel>(pDialog, "LB_Stakes")->text(), stakes);
    for (const char* label : {"LB_TableName", "LB_GameType", "LB_Stakes", "LB_HeaderText", "LB_Countdown"}) {
        // Names come from the server, so the labels must not interpret tags. Checking the text
        // alone would miss this, since text() returns the markup unchanged in either format.
        QCOMPARE(Widget<QLabel>(pDialog, label)->textFormat(), Qt::PlainText);
        QVERIFY2(!Widget<QLabel>(pDialog, label)->text().contains(QLatin1String("NOT IN TRANSLATION")), label);
    }
    for (const char* button : {"PB_Take", "PB_Think", "PB_Leave"})
        QVERIFY2(!Widget<QPushButton>(pDialog, button)->text().contains(QLatin1String("NOT IN TRANSLATION")), button);
    // The countdown starts at the offer's seconds and counts.
    QVERIFY(Widget<QLabel>(pDialog, "LB_Countdown")->text().contains(QLatin1String("20")));
    Step(3);
    QVERIFY(Widget<QLabel>(pDialog, "LB_Countdown")->text().contains(QLatin1String("17")));
    // Showing an offer and letting three seconds pass must send nothing, because the core hears
    // from the dialog only when it is answered.
    QVERIFY(Events().isEmpty());
}

void TestReservedSeatDialog::answers_data()
{
    QTest::addColumn<quint8>("seat");
    QTest::addColumn<EAnswer>("answer");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("Take seat 0: the connect request") << quint8(0) << Take << QStringList{ConnectLine(0)};
    QTest::newRow("Take seat 9") << quint8(9) << Take << QStringList{ConnectLine(9)};
    QTest::newRow("Take, no seat") << quint8(255) << Take << QStringList{ConnectLine(255)};
    // Seats 0 to 9 are passed on as they are. 10 is the first value beyond them and, like 200,
    // must be turned into 255 and not be sent as it came.
    QTest::newRow("Take, a seat no table has: none asked") << quint8(10) << Take << QStringList{ConnectLine(255)};
    QTest::newRow("Take, seat 200: none asked") << quint8(200) << Take << QStringList{ConnectLine(255)};
    // The need-login flag: the core is asked for the login, then the packet goes.
    QTest::newRow("Leave") << quint8(0) << Leave << QStringList{QStringLiteral("LGND"), LeaveLine};
    QTest::newRow("the countdown runs out") << quint8(0) << RunOut << QStringList{QStringLiteral("LGND"), LeaveLine};
    QTest::newRow("the close button sends nothing") << quint8(0) << CloseButton << QStringList();
}

void TestReservedSeatDialog::answers()
{
    QFETCH(quint8, seat);
    QFETCH(EAnswer, answer);
    QFETCH(QStringList, sent);
    SSrsv offer;
    offer.seat = seat;
    // An answer may delete the dialog, so it is held in a QPointer, which becomes null then and
    // can still be tested.
    QPointer<Dialog> pDialog = Offer(Record(offer));
    QVERIFY(pDialog);
    switch (answer) {
    case Take: QTest::mouseClick(Widget<QPushButton>(pDialog, "PB_Take"), Qt::LeftButton); break;
    case Leave: QTest::mouseClick(Widget<QPushButton>(pDialog, "PB_Leave"), Qt::LeftButton); break;
    case CloseButton: pDialog->GetView()->GetDynamicWidget()->close(); break;
    case RunOut:
        // Twenty steps bring the countdown from 20 to 0, and the offer must still be open at 0.
        // The twenty-first step is the one that gives up the seat.
        Step(20);
        QVERIFY(Events().isEmpty());
        Step(1);
        break;
    }
    QCOMPARE(Events(), sent);
    // Answered, and going (a closed window may take it at once).
    QVERIFY(!pDialog || pDialog->IsAnswered());
    // An answered dialog leaves this list at once, even if the object itself is still waiting to
    // be deleted.
    QVERIFY(m_pPlugin->GetReservedSeatDialogs().isEmpty());
    // Take shows the table's window.
    QCOMPARE(CTableMainWindowController::IsExisting(TableID), answer == Take);
    if (answer == Take)
        QVERIFY(CTableMainWindowController::GetInstance(TableID)->IsWindowVisible());
    // Nothing after the answer answers again.
    Step(60);
    // The handlers are called directly, past the buttons, to show that the dialog itself refuses a
    // second answer. It may already be gone, hence the check.
    if (pDialog) {
        pDialog->ButtonLeaveClicked();
        pDialog->ButtonTakeClicked();
        pDialog->slot_CountDownFinished();
    }
    QCOMPARE(Events(), sent);
    // Deletion after an answer may be deferred, so it is forced here. Without this the dialog
    // could still exist and the next check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pDialog.isNull());
}

void TestReservedSeatDialog::think_data()
{
    QTest::addColumn<int>("pressAfter"); // seconds gone by, of 20
    QTest::addColumn<int>("backAt");     // seconds left when it shows again, -1: Think is disabled
    // The rows agree with a return after 6 seconds, but no later than 4 seconds before the end: 20
    // - 6 is 14, while 8 - 6 would be 2 and becomes 4. At 5 left or fewer, Think is not offered.
    QTest::newRow("at 20 left: back at 14") << 0 << 14;
    QTest::newRow("at 8 left: back at 4") << 12 << 4;
    QTest::newRow("at 6 left: back at 4") << 14 << 4;
    QTest::newRow("at 5 left: disabled") << 15 << -1;
    QTest::newRow("at 1 left: disabled") << 19 << -1;
}

void TestReservedSeatDialog::think()
{
    QFETCH(int, pressAfter);
    QFETCH(int, backAt);
    QPointer<Dialog> pDialog = Offer(Record(SSrsv()));
    QVERIFY(pDialog);
    Step(pressAfter);
    QPushButton* pThink = Widget<QPushButton>(pDialog, "PB_Think");
    QCOMPARE(pThink->isEnabled(), backAt >= 0);
    if (backAt < 0) {
        // Even asked directly, it does not hide a dialog that could not come back.
        pDialog->ButtonThinkClicked();
        QVERIFY(Shown(pDialog));
        // A mark of zero means that no return is pending. It must be zero here because Think was
        // refused, and again later once the dialog is back.
        QCOMPARE(pDialog->GetThinkMark(), 0u);
        return;
    }
    QTest::mouseClick(pThink, Qt::LeftButton);
    QVERIFY(!Shown(pDialog));
    int left = 20 - pressAfter;
    // Checks every second in between, so a dialog that returns too early fails at that second and
    // the message tells how many were left. From 20 down to 14 this takes 6 steps.
    while (left > backAt) {
        QVERIFY2(!Shown(pDialog), qPrintable(QString::number(left)));
        Step(1);
        --left;
    }
    QVERIFY(Shown(pDialog));
    QCOMPARE(pDialog->GetThinkMark(), 0u);
    QVERIFY(Events().isEmpty());
    // The countdown went on all the while.
    Step(backAt + 1);
    // Hidden time counts like any other. In the first row, 6 steps hidden and 15 after the return
    // make 21, the same number that ends a dialog nobody touched.
    QCOMPARE(Events(), (QStringList{QStringLiteral("LGND"), LeaveLine}));
}

void TestReservedSeatDialog::zeroSecondsWaitsWithoutLimit()
{
    SSrsv offer;
    // Zero stands for an offer without a time limit and not for one that has already run out. The
    // 300 steps below must therefore neither answer nor close it.
    offer.seconds = 0;
    QPointer<Dialog> pDialog = Offer(Record(offer));
    QVERIFY(pDialog);
    QVERIFY(Widget<QLabel>(pDialog, "LB_Countdown")->text().contains(QLatin1String("0")));
    // Think brings the dialog back at a certain number of seconds left. Without a limit nothing
    // counts down to that point, so the button has to stay disabled.
    QVERIFY(!Widget<QPushButton>(pDialog, "PB_Think")->isEnabled());
    Step(300);
    QVERIFY(Events().isEmpty());
    QVERIFY(pDialog && !pDialog->IsAnswered());
    QTest::mouseClick(Widget<QPushButton>(pDialog, "PB_Leave"), Qt::LeftButton);
    QCOMPARE(Events(), (QStringList{QStringLiteral("LGND"), LeaveLine}));
}

// A loaded machine delivers the clock's ticks late and the timer drops
// those it missed. The seat the server keeps 90 seconds from now must get
// its 90 seconds, whatever the ticks and the next keep-alive do.
void TestReservedSeatDialog::lateTicksDoNotShortenTheSeat()
{
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    // Counting starts here.
    pClock->SetTicking(true);
    // Ticking goes off again at once, so from here the clock moves only through the lambda below
    // and the server times set by the test.
    pClock->SetTicking(false);
    // Moves the steady clock first, because the slot reads it to learn how much time has passed.
    // The slot is invoked by name. A failed QVERIFY in here leaves only the lambda, so the test
    // goes on but is reported as failed.
    auto tick = [pClock](int ms) {
        g_llSteadyMs += ms;
        // What the clock's timer calls.
        QVERIFY(QMetaObject::invokeMethod(pClock, "slot_Timer"));
    };
    // The server's time is put 1000 seconds ahead of the clock, so the countdown has to follow the
    // corrected time and not the one the clock started with.
    const unsigned int server = pClock->GetTimeUTC() + 1000;
    pClock->SetTimeUTCServer(server);
    // A busy event loop: one tick after 7 seconds.
    tick(7000);
    // If a late tick counted as one second, the clock would stand at server + 1 when the offer
    // arrives. The next keep-alive would then move it on by 6 and leave 84 of the 90 seconds.
    QPointer<Dialog> pDialog = Offer(Record(SSrsv{90}));
    QVERIFY(pDialog);
    QCOMPARE(pDialog->GetCountDown().GetLeft(), 90u);
    // The keep-alive that follows, with the server's time.
    pClock->SetTimeUTCServer(server + 7);
    QCOMPARE(pDialog->GetCountDown().GetLeft(), 90u);
    QVERIFY(Widget<QLabel>(pDialog, "LB_Countdown")->text().contains(QLatin1String("90")));
    for (int second = 1; second < 90; ++second) {
        tick(1000);
        // Every fifth second the server confirms the time the clock should already show: the 7
        // seconds before the offer plus those since. A correction must therefore not move the
        // countdown.
        if (second % 5 == 0)
            pClock->SetTimeUTCServer(server + 7 + unsigned(second));
    }
    QVERIFY(Events().isEmpty());
    QCOMPARE(pDialog->GetCountDown().GetLeft(), 1u);
    // After 89 ticks one second is left. The next tick brings it to 0, and the one after that
    // gives up the seat.
    tick(1000);
    tick(1000);
    QCOMPARE(Events(), (QStringList{QStringLiteral("LGND"), LeaveLine}));
}

void TestReservedSeatDialog::twoOffersTwoDialogs()
{
    QPointer<Dialog> pFirst = Offer(Record(SSrsv()));
    SSrsv later;
    later.seconds = 30;
    QPointer<Dialog> pSecond = Offer(Record(later));
    QVERIFY(pFirst && pSecond && pFirst != pSecond);
    QCOMPARE(m_pPlugin->GetReservedSeatDialogs().size(), 2);
    QTest::mouseClick(Widget<QPushButton>(pFirst, "PB_Take"), Qt::LeftButton);
    // Makes sure the first dialog is really deleted before the second is checked, so anything they
    // wrongly shared would be gone by now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pFirst.isNull());
    QVERIFY(pSecond && Shown(pSecond) && !pSecond->IsAnswered());
    QCOMPARE(Events(), QStringList{ConnectLine(0)});
    // The other keeps its own time.
    Step(31);
    // The second offer had 30 seconds and ends on step 31. The connect request stays at the front
    // because the list covers the whole test.
    QCOMPARE(Events(), (QStringList{ConnectLine(0), QStringLiteral("LGND"), LeaveLine}));
}

void TestReservedSeatDialog::burstIsCapped()
{
    const int cap = CPokerTableInterface::MaxReservedSeatDialogs;
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    for (int i = 0; i < cap + 5; ++i)
        m_pPlugin->ReceiveEvent(CEvent("GLOB", "SRSV", 0, 0, Record(SSrsv())));
    QLoggingCategory::setFilterRules(QString());
    QList<Dialog*> open = m_pPlugin->GetReservedSeatDialogs();
    QCOMPARE(open.size(), cap);
    // Counts the plug-in's children too, so a refused offer cannot leave a dialog behind that is
    // merely missing from the list.
    QCOMPARE(m_pPlugin->findChildren<Dialog*>().size(), cap);
    // An answered one makes room for the next offer.
    QTest::mouseClick(Widget<QPushButton>(open.first(), "PB_Leave"), Qt::LeftButton);
    // No deferred deletion is forced before this offer. The place has to be free as soon as the
    // dialog is answered, not when its object disappears.
    QVERIFY(Offer(Record(SSrsv())));
    QCOMPARE(m_pPlugin->GetReservedSeatDialogs().size(), cap);
}

void TestReservedSeatDialog::deletedByAListenerOfItsAnswer_data()
{
    QTest::addColumn<EAnswer>("answer");
    QTest::addColumn<QStringList>("sent");
    // The close button has no row here: it sends no event, so there is no listener that could
    // delete the dialog.
    QTest::newRow("Take") << Take << QStringList{ConnectLine(0)};
    QTest::newRow("Leave") << Leave << QStringList{QStringLiteral("LGND"), LeaveLine};
    QTest::newRow("the countdown runs out") << RunOut << QStringList{QStringLiteral("LGND"), LeaveLine};
}

// Whoever hears the answer may close every dialog of the plug-in at once:
// the dialog that answered must not go on in freed memory (ASan) nor answer
// twice.
void TestReservedSeatDialog::deletedByAListenerOfItsAnswer()
{
    QFETCH(EAnswer, answer);
    QFETCH(QStringList, sent);
    QPointer<Dialog> pDialog = Offer(Record(SSrsv()));
    QVERIFY(pDialog);
    CPokerTableInterface* pPlugin = m_pPlugin.get();
    // Sender and receiver live in one thread, so the lambda runs inside the emit, while the
    // dialog's own handler is still on the stack. qDeleteAll deletes immediately, unlike
    // deleteLater.
    const QMetaObject::Connection deleting =
        connect(pPlugin, &CPluginInterfaceFunctions::signal_SendEvent, pPlugin, [pPlugin] {
            qDeleteAll(pPlugin->findChildren<Dialog*>());
        });
    switch (answer) {
    case Take: QTest::mouseClick(Widget<QPushButton>(pDialog, "PB_Take"), Qt::LeftButton); break;
    case Leave: QTest::mouseClick(Widget<QPushButton>(pDialog, "PB_Leave"), Qt::LeftButton); break;
    default: Step(21); break;
    }
    // The dialog is already gone before the event loop runs again. For Leave, the "RLWL" packet
    // still has to go out afterwards, so sending it must not depend on the dialog.
    QVERIFY(pDialog.isNull());
    QCOMPARE(Events(), sent);
    disconnect(deleting);
    Step(30);
    QCOMPARE(Events(), sent);
}

void TestReservedSeatDialog::shortOffersDoNothing()
{
    const QByteArray record = Record(SSrsv());
    QCOMPARE(record.size(), 49);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    for (const char* group : {"GLOB", "PKRT"}) {
        // Tries each cut from 0 to 48 bytes, so every field is once the first that is incomplete.
        // The record must be refused as a whole, never shown with partly read values.
        for (int length = 0; length < record.size(); ++length) {
            m_pPlugin->ReceiveEvent(CEvent(group, "SRSV", 0, 0, record.left(length)));
            QVERIFY2(m_pPlugin->findChildren<Dialog*>().isEmpty(), qPrintable(QString::number(length)));
        }
        // The dialog refuses them too, whoever hands them over.
        Dialog direct(nullptr);
        for (int length = 0; length < record.size(); ++length)
            QVERIFY2(!direct.ProcessReservedSeatAvailable(record.left(length)), qPrintable(QString::number(length)));
        // This record has the full length but a wrong tag, so length alone must not be enough.
        // After all the refusals the countdown must not have been started either.
        QVERIFY(!direct.ProcessReservedSeatAvailable(QByteArray("SRSX") + record.mid(4)));
        QVERIFY(!direct.GetCountDown().IsRunning());
    }
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(Events().isEmpty());
    // Whole, in either group, and with bytes after it.
    QVERIFY(Offer(record, "PKRT"));
    // Bytes after the 49th are ignored, so a longer record still opens a dialog.
    QVERIFY(Offer(record + QByteArray("\x01\x02\x03", 3), "GLOB"));
}

// The macro needs only the class declaration, so it can stand before the last two definitions. Qt
// Test runs the slots in the order in which the class declares them.
QTEST_MAIN(TestReservedSeatDialog)
// The game code is read as the offer's four bytes, upper-cased as ASCII: a
// Latin-1 letter whose capital is two letters must not stretch the tag.
void TestReservedSeatDialog::gameTagKeepsItsFourCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("tag");
    QTest::newRow("lower case") << QByteArray("omnm") << QStringLiteral("OMNM");
    QTest::newRow("upper case") << QByteArray("HOLD") << QStringLiteral("HOLD");
    // QString::toUpper would turn each of these letters into "SS" and the tag into 8 characters.
    // Upper-casing ASCII alone leaves all four as they are.
    QTest::newRow("sharp s, whose capital is SS") << QByteArray("\xdf\xdf\xdf\xdf")
                                                  << QString::fromLatin1("\xdf\xdf\xdf\xdf");
    QTest::newRow("a Latin-1 letter kept as it came") << QByteArray("h\xe9ld") << QString::fromLatin1("H\xe9LD");
}

void TestReservedSeatDialog::gameTagKeepsItsFourCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, tag);
    SSrsv o;
    o.game = bytes;
    BuyInRecords::SReservedSeatOffer offer;
    // Reads the record without a dialog, because an unknown tag is shown as hold'em and the label
    // would hide what was actually read.
    QVERIFY(BuyInRecords::Read(Record(o), offer));
    QCOMPARE(offer.gameTag, tag);
    QVERIFY(offer.gameTag.size() <= 4);
}

#include "tst_reservedseatdialog.moc"
