/*
 * Checks CThemeReloader, a single instance that emits up to four reload signals per timer tick and
 * runs its timer while at least one of its switches is on. The interval is stored in CSettings in
 * milliseconds, while the reloader takes and returns whole seconds. It reads the stored value when
 * it is created, so cases that test a stored value write it before their first GetInstance(). Each
 * case gets a new installation, and cleanup() destroys reloader and settings, so no switch or
 * interval reaches the next case.
 */
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CThemeReloader.h"
#include "SignalHelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

class TestThemeReloader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void quietAfterStart();
    void timerFollowsSwitches();
    void enableAllChangesTheRest();
    void tickOrder_data();
    void tickOrder();
    void ticksWhileRunning();
    void interval();
    void intervalIsKeptInRange_data();
    void intervalIsKeptInRange();
    void storedIntervalIsKeptInRange_data();
    void storedIntervalIsKeptInRange();
    void destroyAndRecreate();

private:
    // Replaced for each case and released last in cleanup(), after the stores opened on it have
    // been closed.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestThemeReloader::init()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(TestStores::OpenAll());
}

void TestThemeReloader::cleanup()
{
    // The reloader uses the settings, so it goes first. Its deletion runs through the event loop,
    // which therefore spins before the stores are closed.
    CThemeReloader::DestroyInstance();
    CSettings::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestThemeReloader::quietAfterStart()
{
    // With an interval of 0 a running timer would fire on each turn of the event loop, so ten
    // quiet turns show that it is off and not just slow.
    CSettings::GetInstance()->SetReloadInterval(0, nullptr, false);
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    QVERIFY(CThemeReloader::IsExisting());
    QSignalSpy css(pReloader, &CThemeReloader::signal_ReloadCss);
    QSignalSpy ui(pReloader, &CThemeReloader::signal_ReloadUi);
    QSignalSpy view(pReloader, &CThemeReloader::signal_ReloadCustomView);
    QSignalSpy qml(pReloader, &CThemeReloader::signal_ReloadQml);
    QVERIFY(!pReloader->IsRunning());
    SpinEventLoop(10);
    QCOMPARE(css.count() + ui.count() + view.count() + qml.count(), 0);
    QCOMPARE(pReloader->GetInterval(), 0);
}

// The timer has to run from the first switch turned on to the last one turned off, in whichever
// order they change.
void TestThemeReloader::timerFollowsSwitches()
{
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    pReloader->SetEnabledCss(true);
    QVERIFY(pReloader->IsRunning());
    pReloader->SetEnabledUi(true);
    pReloader->SetEnabledCss(false);
    QVERIFY(pReloader->IsRunning());
    pReloader->SetEnabledUi(false);
    QVERIFY(!pReloader->IsRunning());

    pReloader->SetEnabledQml(true);
    // Switches are states and not counters: turned on twice, this one goes off with a single call.
    // Otherwise the timer would still run at the end.
    pReloader->SetEnabledQml(true);
    QVERIFY(pReloader->IsRunning());
    pReloader->SetEnabledCustomView(true);
    pReloader->SetEnabledQml(false);
    QVERIFY(pReloader->IsRunning());
    pReloader->SetEnabledCustomView(false);
    QVERIFY(!pReloader->IsRunning());
    // Checking again with every switch off must not start the timer.
    pReloader->CheckTimer();
    QVERIFY(!pReloader->IsRunning());
}

void TestThemeReloader::enableAllChangesTheRest()
{
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    // One switch is on already, so the call below must set the switches and not toggle them.
    pReloader->SetEnabledUi(true);
    pReloader->SetEnabledAll(true);
    QVERIFY(pReloader->IsEnabledCss() && pReloader->IsEnabledUi() && pReloader->IsEnabledCustomView() &&
            pReloader->IsEnabledQml());
    QVERIFY(pReloader->IsRunning());
    pReloader->SetEnabledAll(false);
    QVERIFY(!pReloader->IsEnabledCss() && !pReloader->IsEnabledUi() && !pReloader->IsEnabledCustomView() &&
            !pReloader->IsEnabledQml());
    QVERIFY(!pReloader->IsRunning());
}

void TestThemeReloader::tickOrder_data()
{
    QTest::addColumn<bool>("css");
    QTest::addColumn<bool>("ui");
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("qml");
    QTest::addColumn<QStringList>("emitted");
    // The emitted order, forms before style sheets, differs from the column order of this table.
    QTest::newRow("all") << true << true << true << true << QStringList{"ui", "css", "view", "qml"};
    QTest::newRow("style sheets only") << true << false << false << false << QStringList{"css"};
    QTest::newRow("layouts and qml") << false << false << true << true << QStringList{"view", "qml"};
    QTest::newRow("none") << false << false << false << false << QStringList{};
}

void TestThemeReloader::tickOrder()
{
    QFETCH(bool, css);
    QFETCH(bool, ui);
    QFETCH(bool, view);
    QFETCH(bool, qml);
    QFETCH(QStringList, emitted);

    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    QStringList order;
    // The lambdas write to a local list, so the connections are removed at the end of the case,
    // before that list goes out of scope.
    connect(pReloader, &CThemeReloader::signal_ReloadCss, this, [&order]() { order << "css"; });
    connect(pReloader, &CThemeReloader::signal_ReloadUi, this, [&order]() { order << "ui"; });
    connect(pReloader, &CThemeReloader::signal_ReloadCustomView, this, [&order]() { order << "view"; });
    connect(pReloader, &CThemeReloader::signal_ReloadQml, this, [&order]() { order << "qml"; });
    pReloader->SetEnabledCss(css);
    pReloader->SetEnabledUi(ui);
    pReloader->SetEnabledCustomView(view);
    pReloader->SetEnabledQml(qml);
    // Called directly, so the "none" row can test a tick although its timer never starts.
    pReloader->slot_Timer();
    QCOMPARE(order, emitted);
    disconnect(pReloader, nullptr, this, nullptr);
}

void TestThemeReloader::ticksWhileRunning()
{
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    // An interval of 0 makes the ticks follow one another at once, so the case need not wait for
    // seconds.
    pReloader->SetInterval(0);
    QSignalSpy qml(pReloader, &CThemeReloader::signal_ReloadQml);
    QSignalSpy css(pReloader, &CThemeReloader::signal_ReloadCss);
    pReloader->SetEnabledQml(true);
    QTRY_VERIFY(qml.count() >= 2);
    QCOMPARE(css.count(), 0);
    pReloader->SetEnabledQml(false);
    // Taken after the switch went off: the count must then stand still, which also rules out a
    // tick that was already on its way.
    const int ticks = qml.count();
    SpinEventLoop(10);
    QCOMPARE(qml.count(), ticks);
}

void TestThemeReloader::interval()
{
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    QCOMPARE(pReloader->GetInterval(), 5);

    // The sender is picked up while the signal is being emitted. It must be the reloader itself,
    // so that listeners can tell where the change came from.
    const QObject* pSender = nullptr;
    connect(CSettings::GetInstance(), &CSettings::signal_ReloadIntervalChanged, this,
            [&pSender]() { pSender = CSettings::GetInstance()->m_pSender; });
    const int queued = CSettings::GetInstance()->GetQueuedCount();
    pReloader->SetInterval(3);
    disconnect(CSettings::GetInstance(), nullptr, this, nullptr);
    // 3 seconds are stored as 3000 milliseconds, and the change adds one entry to the save queue.
    QCOMPARE(CSettings::GetInstance()->GetReloadInterval(), 3000);
    QCOMPARE(pSender, pReloader);
    QCOMPARE(CSettings::GetInstance()->GetQueuedCount(), queued + 1);
    QCOMPARE(pReloader->GetInterval(), 3);

    // A change of the setting made elsewhere does not reach the reloader.
    CSettings::GetInstance()->SetReloadInterval(9000, nullptr, false);
    QCOMPARE(pReloader->GetInterval(), 3);
}

// The limit is the largest whole second whose milliseconds fit an int. With 32 bits that is
// 2147483647 / 1000 = 2147483 seconds, stored as 2147483000. The last row asks for 2147483647
// seconds and must end at the same value, not overflow in the multiplication; negative values
// become 0.
void TestThemeReloader::intervalIsKeptInRange_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("largest") << std::numeric_limits<int>::max() / 1000 << std::numeric_limits<int>::max() / 1000 * 1000;
    QTest::newRow("overflowing") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() / 1000 * 1000;
}

void TestThemeReloader::intervalIsKeptInRange()
{
    QFETCH(int, seconds);
    QFETCH(int, milliseconds);
    CThemeReloader::GetInstance()->SetInterval(seconds);
    QCOMPARE(CSettings::GetInstance()->GetReloadInterval(), milliseconds);
    QCOMPARE(CThemeReloader::GetInstance()->GetInterval(), milliseconds / 1000);
}

// Dividing by 1000 drops the remainder: with a 32-bit int the largest stored value, 2147483647, is
// read as 2147483 seconds. A negative value is read as 0.
void TestThemeReloader::storedIntervalIsKeptInRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("seconds");
    QTest::newRow("negative") << -7000 << 0;
    QTest::newRow("in range") << 4000 << 4;
    QTest::newRow("largest") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() / 1000;
}

// The stored setting is held to the range that SetInterval writes.
void TestThemeReloader::storedIntervalIsKeptInRange()
{
    QFETCH(int, stored);
    QFETCH(int, seconds);
    // Written before the reloader exists, because later changes of the setting do not reach it.
    CSettings::GetInstance()->SetReloadInterval(stored, nullptr, false);
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    QCOMPARE(pReloader->GetInterval(), seconds);
    // The timer must also start with an interval that had to be corrected.
    pReloader->SetEnabledCss(true);
    QVERIFY(pReloader->IsRunning());
}

void TestThemeReloader::destroyAndRecreate()
{
    QPointer<CThemeReloader> pOld = CThemeReloader::GetInstance();
    pOld->SetEnabledAll(true);
    // The running reloader ignores this value; the one created below picks it up.
    CSettings::GetInstance()->SetReloadInterval(2500, nullptr, false);

    CThemeReloader::DestroyInstance();
    // The instance counts as gone at once, although the object itself lives until the event loop
    // deletes it.
    QVERIFY(!CThemeReloader::IsExisting());
    // Deleted through the event loop.
    QVERIFY(pOld);
    QTRY_VERIFY(!pOld);

    CThemeReloader* pNew = CThemeReloader::GetInstance();
    // The switches belong to the instance and are not stored, so all four start off again even
    // though the old reloader had them on.
    QVERIFY(!pNew->IsEnabledCss() && !pNew->IsEnabledUi() && !pNew->IsEnabledCustomView() && !pNew->IsEnabledQml());
    QVERIFY(!pNew->IsRunning());
    // 2500 milliseconds are cut to 2 whole seconds, not rounded to 3.
    QCOMPARE(pNew->GetInterval(), 2);
}

QTEST_MAIN(TestThemeReloader)
#include "tst_themereloader.moc"
