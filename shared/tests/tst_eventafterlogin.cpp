/*
 * Checks when CEventAfterLogin lets its event out: once if the user is logged in, and not at all
 * if the wait runs out, a newer event is waiting, the login is cancelled or the user logs out
 * first. Each test creates the object under a local owner, attaches a recorder to signal_Event,
 * then changes the login state and turns the event loop. That state lives in one CUserInfo
 * instance shared by the tests, so cleanup logs out after each one.
 */
#include "CEventAfterLogin.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"

#include <QPointer>
#include <QTest>

// The waiting rules of need-login events, with the 30 s wait shortened.
class TestEventAfterLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loggedInSendsOnceOnALaterTurn();
    void heldUntilLogin();
    void droppedAfterTheWait();
    void newestWaitingEventWins();
    void droppedOnLogout();
    void droppedOnLoginCancel();
    void sentEventEndsItsObject();

private:
    void LogIn() { CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice")); }
    void LogOut() { CUserInfo::GetInstance()->SetLoggedIn(QString()); }

    // Keeps the run quick; droppedAfterTheWait allows ten times this, 3000 ms, before it fails.
    static constexpr int WaitMs = 300;
};

void TestEventAfterLogin::initTestCase()
{
    CEvent::RegisterMetaType();
    CEventAfterLogin::SetWaitTimeout(WaitMs);
}

void TestEventAfterLogin::cleanup()
{
    // The login state outlives a test, and the tests that hold an event back rely on starting
    // logged out. Turning the loop lets pending work finish before the next test.
    LogOut();
    SpinEventLoop();
}

void TestEventAfterLogin::loggedInSendsOnceOnALaterTurn()
{
    LogIn();
    QObject owner;
    auto* pWaiting = new CEventAfterLogin(CEvent("P2ME", "RQCI"), &owner);
    CEventRecorder sent(pWaiting, SIGNAL(signal_Event(CEvent)));
    // The recorder is attached after the constructor, so an event sent from inside the constructor
    // would be missed. Zero here and one after the wait shows that the send comes on a later loop
    // turn.
    QCOMPARE(sent.Count(), 0);
    QVERIFY(WaitUntil([&] { return sent.Count() == 1; }, 2000));
    // A later logout or cancel changes nothing, and nothing is sent twice.
    CUserInfo::GetInstance()->EmitLoginCanceled();
    LogOut();
    LogIn();
    SpinEventLoop(5);
    QCOMPARE(sent.Count(), 1);
    QCOMPARE(sent.At(0).Tag2Text(), QStringLiteral("RQCI"));
}

void TestEventAfterLogin::heldUntilLogin()
{
    QObject owner;
    // The explicit length keeps the three zero bytes; without it QByteArray would stop at the
    // first one and hold a single byte.
    auto* pWaiting = new CEventAfterLogin(CEvent("P2ME", "WLID", 0, 0, QByteArray("\x03\0\0\0", 4)), &owner);
    CEventRecorder sent(pWaiting, SIGNAL(signal_Event(CEvent)));
    SpinEventLoop(5);
    QCOMPARE(sent.Count(), 0);
    LogIn();
    QCOMPARE(sent.Count(), 0); // not within the login-state signal
    QVERIFY(WaitUntil([&] { return sent.Count() == 1; }, 2000));
    QCOMPARE(sent.At(0).data, QByteArray("\x03\0\0\0", 4));
}

void TestEventAfterLogin::droppedAfterTheWait()
{
    QObject owner;
    QPointer<CEventAfterLogin> pWaiting = new CEventAfterLogin(CEvent("P2ME", "RQCI"), &owner);
    CEventRecorder sent(pWaiting, SIGNAL(signal_Event(CEvent)));
    QVERIFY(WaitUntil([&] { return pWaiting.isNull(); }, WaitMs * 10));
    LogIn();
    SpinEventLoop(5);
    QCOMPARE(sent.Count(), 0);
}

void TestEventAfterLogin::newestWaitingEventWins()
{
    QObject ownerA;
    QObject ownerB; // another plug-in
    QPointer<CEventAfterLogin> pA = new CEventAfterLogin(CEvent("P2ME", "AAAA"), &ownerA);
    CEventRecorder sentA(pA, SIGNAL(signal_Event(CEvent)));
    auto* pB = new CEventAfterLogin(CEvent("P2ME", "BBBB"), &ownerB);
    CEventRecorder sentB(pB, SIGNAL(signal_Event(CEvent)));
    // The owners differ: a waiting event gives way even to one created for another owner.
    QVERIFY(WaitUntil([&] { return pA.isNull(); }, 1000));
    LogIn();
    QVERIFY(WaitUntil([&] { return sentB.Count() == 1; }, 2000));
    QCOMPARE(sentA.Count(), 0);
}

void TestEventAfterLogin::droppedOnLogout()
{
    // Logged in, then out again before the event could leave.
    QObject owner;
    QPointer<CEventAfterLogin> pWaiting = new CEventAfterLogin(CEvent("P2ME", "RQCI"), &owner);
    CEventRecorder sent(pWaiting, SIGNAL(signal_Event(CEvent)));
    LogIn();
    // No loop turn lies between login and logout, so a send deferred by the login has not run yet.
    LogOut();
    SpinEventLoop(5);
    QVERIFY(pWaiting.isNull());
    QCOMPARE(sent.Count(), 0);
}

void TestEventAfterLogin::droppedOnLoginCancel()
{
    QObject owner;
    QPointer<CEventAfterLogin> pWaiting = new CEventAfterLogin(CEvent("P2ME", "RQCI"), &owner);
    CEventRecorder sent(pWaiting, SIGNAL(signal_Event(CEvent)));
    CUserInfo::GetInstance()->EmitLoginCanceled(); // the login dialog closed
    SpinEventLoop(3);
    QVERIFY(pWaiting.isNull());
    LogIn();
    SpinEventLoop(5);
    QCOMPARE(sent.Count(), 0);
}

void TestEventAfterLogin::sentEventEndsItsObject()
{
    LogIn();
    QObject owner;
    QPointer<CEventAfterLogin> pWaiting = new CEventAfterLogin(CEvent("P2ME", "RQCI"), &owner);
    CEventRecorder sent(pWaiting, SIGNAL(signal_Event(CEvent)));
    QVERIFY(WaitUntil([&] { return sent.Count() == 1; }, 2000));
    QVERIFY(WaitUntil([&] { return pWaiting.isNull(); }, 2000));
    // A deleted child leaves its owner's list, so nothing piles up under a long-lived owner.
    QVERIFY(owner.children().isEmpty());
}

QTEST_GUILESS_MAIN(TestEventAfterLogin)
#include "tst_eventafterlogin.moc"
