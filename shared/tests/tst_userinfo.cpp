#include "CCasinoTime.h"
#include "CSettingsSync.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"

#include <QtTest>

class TestUserInfo : public QObject
{
    Q_OBJECT

private slots:
    void loginStateSignalsOnlyOnChange();
    void loginAnswersBeforeTheSignal();
    void avatarDisplayModes_data();
    void avatarDisplayModes();
    void singletonLifecycle();
    void syncTimerRunsOnlyWhileLoggedIn();
};

void TestUserInfo::loginStateSignalsOnlyOnChange()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    QSignalSpy spy(pInfo, SIGNAL(signal_LoginStateChanged(bool)));
    QObject player;
    pInfo->BindPlayer(&player, QStringLiteral("bob"));
    pInfo->SetLoginState(true);
    pInfo->UnbindPlayer();
    pInfo->UnbindPlayer();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    QVERIFY(pInfo->GetNickname().isEmpty());
}

void TestUserInfo::loginAnswersBeforeTheSignal()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    bool seenLoggedIn = false;
    QString seenNick;
    auto c = connect(pInfo, &CUserInfoDataModel::signal_LoginStateChanged, this, [&](bool state) {
        if (state) {
            seenLoggedIn = pInfo->IsLoggedIn();
            seenNick = pInfo->GetNickname();
        }
    });
    auto* pPlayer = new QObject;
    pInfo->BindPlayer(pPlayer, QStringLiteral("carol"));
    QVERIFY(seenLoggedIn);
    QCOMPARE(seenNick, QStringLiteral("carol"));
    // The binding is guarded: a destroyed player model reads as logged out.
    delete pPlayer;
    QVERIFY(!pInfo->IsLoggedIn());
    QVERIFY(pInfo->GetNickname().isEmpty());
    disconnect(c);
    pInfo->UnbindPlayer();
}

void TestUserInfo::avatarDisplayModes_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QList<int>>("modes");
    QTest::newRow("empty") << "" << QList<int>{1, 2, 0};
    QTest::newRow("ordered as written") << "custom,noavatar" << QList<int>{2, 0};
    QTest::newRow("any case") << "NoAvatar CARTOON" << QList<int>{0, 1};
    QTest::newRow("no known word") << "pictures" << QList<int>{0};
    QTest::newRow("repeats once") << "cartoon;cartoon;custom" << QList<int>{1, 2};
}

void TestUserInfo::avatarDisplayModes()
{
    QFETCH(QString, config);
    QFETCH(QList<int>, modes);
    QList<int> got;
    for (CUserInfo::EAvatarDisplayMode m : CUserInfo::ParseAvatarDisplayModes(config))
        got << int(m);
    QCOMPARE(got, modes);
    QVERIFY(!CUserInfo::GetInstance()->GetAvatarDisplayModes().isEmpty());
}

void TestUserInfo::singletonLifecycle()
{
    QVERIFY(!CCasinoTime::IsExisting());
    CCasinoTime* pTime = CCasinoTime::GetInstance();
    QVERIFY(CCasinoTime::IsExisting());
    QCOMPARE(CCasinoTime::GetInstance(), pTime);
    QCOMPARE(pTime->GetTimeUTCServer(), 0u);
    pTime->SetTimeUTCServer(1700000000u);
    QCOMPARE(pTime->GetTimeUTCServer(), 1700000000u);
    QPointer<CCasinoTime> guard(pTime);
    CCasinoTime::DestroyInstance();
    QVERIFY(!CCasinoTime::IsExisting());
    QVERIFY(!guard.isNull()); // deletion is deferred to the event loop
    SpinEventLoop();
    QVERIFY(guard.isNull());
}

void TestUserInfo::syncTimerRunsOnlyWhileLoggedIn()
{
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    pSync->StartSyncTimer();
    QVERIFY(!pSync->IsSyncTimerActive());
    QObject player;
    CUserInfo::GetInstance()->BindPlayer(&player, QStringLiteral("dave"));
    pSync->StartSyncTimer();
    QVERIFY(pSync->IsSyncTimerActive());
    CUserInfo::GetInstance()->UnbindPlayer();
}

QTEST_GUILESS_MAIN(TestUserInfo)
#include "tst_userinfo.moc"
