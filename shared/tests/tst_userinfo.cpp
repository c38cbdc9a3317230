/*
 * Checks the logged-in user's data object and its neighbours against stores that the test writes
 * itself. Value tests build their own CUserInfoDataModel, while login, activity and settings tests
 * work on the CUserInfo singleton, so what one of them leaves there is seen by the next.
 * initTestCase() fills the configuration before it opens the stores and creates the singleton.
 * Logging in binds a CPlayerModel by nickname, and the tests follow that binding through signals,
 * streams and settings changes. Deletions deferred to the event loop need a SpinEventLoop() before
 * their effect can be checked.
 */
#include "CCasinoTime.h"
#include "CConfig.h"
#include "CPlayerLists.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSettingsSync.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "DataModelChecks.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QDataStream>
#include <QImage>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Counts the calls of the stream hook.
class CStreamedModel : public CUserInfoDataModel
{
public:
    // The round trip expects exactly 1 here: 0 would mean that reading skipped the hook, 2 that it
    // ran twice.
    int m_iLoaded = 0;
    void LoadedFromStream() override { ++m_iLoaded; }
};

// Turns the modes into plain numbers, keeping order and repeats, so that they compare with literal
// lists such as {2, 0} and a failed comparison can print them.
QList<int> Modes(const QList<CUserInfo::EAvatarDisplayMode>& modes)
{
    QList<int> result;
    for (CUserInfo::EAvatarDisplayMode mode : modes)
        result << int(mode);
    return result;
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration: initTestCase() first, cleanup() after each test function, cleanupTestCase() last. A
// slot with the suffix _data supplies the rows for the slot of the same name. The order matters:
// singletonLifecycle() requires that nothing before it has created CCasinoTime, and
// settingsMadeLaterAreFollowed() replaces singletons that earlier tests use.
class TestUserInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loginStateSignalsOnlyOnChange();
    void loginAnswersBeforeTheSignal();
    void singletonLifecycle();
    void syncTimerRunsOnlyWhileLoggedIn();

    void propertiesAreTheQmlInterface();
    void setterEmitsOnlyOnChange_data();
    void setterEmitsOnlyOnChange();
    void resetReleasesModelBeforeLoginState();
    void dataStreamRoundTrip();
    void truncatedStreamReportsThroughItsStatus();
    void debugDumpHidesThePasswordHash();
    void loginRebindAndLogout();
    void destroyedModelReadsAsLoggedOut();
    void avatarDisplayModes_data();
    void avatarDisplayModes();
    void configuredModesAndInterval();
    void inactivityAndInput();
    void forcedActivity();
    void waitingListsAndTournaments();
    void avatarSettingsReachTheBoundModel();
    void settingsMadeLaterAreFollowed();

private:
    // Has to outlive the open stores: it is made before OpenAll() and released only after
    // CloseAll().
    std::unique_ptr<CTestInstallation> m_pInstall;
    // Used both for the configuration row and for the check of GetActivityInterval(), so the two
    // cannot drift apart. It also has to stay well below the 5000 ms for which
    // inactivityAndInput() waits.
    static constexpr int ActivityMs = 300;
};

// A failed check in here makes Qt Test skip the test functions, so none of them runs on a
// half-prepared installation.
void TestUserInfo::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    // The statements and the value lists pair up by position: the DELETE has an empty list, and
    // each INSERT takes one key and one value. Clearing the table first leaves just these two
    // rows, 300 for the interval and "custom,noavatar" for the modes, which
    // configuredModesAndInterval() expects back as 300 and {2, 0}.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                             {QStringLiteral("DELETE FROM tbl_config"),
                              QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)"),
                              QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                             {{},
                              {QStringLiteral("activitytimertimeout"), QString::number(ActivityMs)},
                              {QStringLiteral("avatardisplaymode"), QStringLiteral("custom,noavatar")}}));
    QVERIFY(TestStores::OpenAll());
    CUserInfo::GetInstance();
}

// Tears down in reverse: the user lets go of its player model, then settings and player models are
// destroyed. The event loop turns while the stores are still open, so that deferred deletions are
// done before the stores close and the installation goes.
void TestUserInfo::cleanupTestCase()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CSettings::DestroyInstance();
    CPlayerModel::DestroyInstances();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

// The singleton survives from test to test, so each one is followed by a logout. This resets only
// the login: the user name, the password hash, waiting lists and tournaments stay, and a test that
// sets them has to clear them itself.
void TestUserInfo::cleanup()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

// Four calls give two signals. The login as bob raises the state, SetLoginState(true) finds it
// already true, the first empty nickname lowers it, and the second finds nothing to change.
void TestUserInfo::loginStateSignalsOnlyOnChange()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    QSignalSpy spy(pInfo, SIGNAL(signal_LoginStateChanged(bool)));
    pInfo->SetLoggedIn(QStringLiteral("bob"));
    pInfo->SetLoginState(true);
    pInfo->SetLoggedIn(QString());
    pInfo->SetLoggedIn(QString());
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
    // A slot on this signal must already be able to ask for the nickname, so the answers are taken
    // inside the lambda and not after SetLoggedIn() has returned.
    auto c = connect(pInfo, &CUserInfoDataModel::signal_LoginStateChanged, this, [&](bool state) {
        if (state) {
            seenLoggedIn = pInfo->IsLoggedIn();
            seenNick = pInfo->GetNickname();
        }
    });
    pInfo->SetLoggedIn(QStringLiteral("carol"));
    // The lambda refers to local variables while the singleton and the test object live on; left
    // connected, the next login would write to a stack frame that is gone.
    disconnect(c);
    QVERIFY(seenLoggedIn);
    QCOMPARE(seenNick, QStringLiteral("carol"));
}

// Needs a process in which nobody has asked for CCasinoTime yet, as the first check demands.
// DestroyInstance() gives up the instance at once but deletes the object later, so for one turn of
// the event loop IsExisting() is false while the old object is still alive. The QPointer shows
// that gap, since it turns null by itself on deletion.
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

// StartSyncTimer() is called twice with only the login between. Logged out, the call leaves the
// timer stopped, and the login state is what makes the second call succeed.
void TestUserInfo::syncTimerRunsOnlyWhileLoggedIn()
{
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    pSync->StartSyncTimer();
    QVERIFY(!pSync->IsSyncTimerActive());
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("dave"));
    pSync->StartSyncTimer();
    QVERIFY(pSync->IsSyncTimerActive());
}

// QML looks properties up by their names at run time, so a renamed one would still compile in C++
// and fail only when a page is used. Comparing the static meta-object with a written list brings
// that forward to the test, and no instance is needed.
void TestUserInfo::propertiesAreTheQmlInterface()
{
    // QML pages bind to these names; properties and signals keep this order.
    const QStringList expected{"strUsername",          "strPasswordHashed", "mtAccountCurrency", "mvRealMoney",
                               "mvPlayMoney",          "mvPointsRM",        "mvPointsPM",        "bCashierInfoUpdate",
                               "bHiddenFromBuddyList", "ucPlayerRating",    "bChatBlocked",      "ucPlayerStatus",
                               "ulLoginTime",          "mvLoginBalance",    "ulLastReportTime",  "mvLastReportBalance",
                               "pPlayerModel",         "bLoginState"};
    DataModelChecks::CheckQmlProperties(CUserInfoDataModel::staticMetaObject, expected);
}

// A row with changes set to false holds the value a new model already has: an empty name, the
// unknown currency, zero play money, login state off. Each of the others differs from the initial
// value and must be signalled. pPlayerModel has no row; its signal is covered by the reset and
// login tests.
void TestUserInfo::setterEmitsOnlyOnChange_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("changes");
    QTest::newRow("user name") << "strUsername" << QVariant(QStringLiteral("Zoe")) << true;
    QTest::newRow("empty user name") << "strUsername" << QVariant(QString()) << false;
    QTest::newRow("hash") << "strPasswordHashed" << QVariant(QStringLiteral("0123456789abcdef0123456789abcdef"))
                          << true;
    QTest::newRow("currency") << "mtAccountCurrency" << QVariant::fromValue(GlobalDefines::MONEYTYPE_EURO) << true;
    QTest::newRow("unknown currency") << "mtAccountCurrency" << QVariant::fromValue(GlobalDefines::MONEYTYPE_UNKNOWN)
                                      << false;
    // The largest unsigned 32-bit value: a setter, getter or property passing through a signed int
    // would not give it back.
    QTest::newRow("real money") << "mvRealMoney" << QVariant(4294967295u) << true;
    QTest::newRow("play money zero") << "mvPlayMoney" << QVariant(0u) << false;
    QTest::newRow("points rm") << "mvPointsRM" << QVariant(12u) << true;
    QTest::newRow("points pm") << "mvPointsPM" << QVariant(13u) << true;
    QTest::newRow("cashier flag") << "bCashierInfoUpdate" << QVariant(true) << true;
    QTest::newRow("hidden") << "bHiddenFromBuddyList" << QVariant(true) << true;
    // Wrapped as quint8 explicitly, because QVariant(255) would hold an int. 255 is the top of the
    // one-byte range.
    QTest::newRow("rating") << "ucPlayerRating" << QVariant::fromValue(quint8(255)) << true;
    QTest::newRow("chat blocked") << "bChatBlocked" << QVariant(true) << true;
    QTest::newRow("status") << "ucPlayerStatus" << QVariant::fromValue(quint8(CUserInfo::PS_Realmoney_Legitimated))
                            << true;
    QTest::newRow("login time") << "ulLoginTime" << QVariant(1700000000u) << true;
    QTest::newRow("login balance") << "mvLoginBalance" << QVariant(500u) << true;
    QTest::newRow("report time") << "ulLastReportTime" << QVariant(1700003600u) << true;
    QTest::newRow("report balance") << "mvLastReportBalance" << QVariant(700u) << true;
    QTest::newRow("login state off") << "bLoginState" << QVariant(false) << false;
}

// Runs once for each row with a fresh model, so no row sees a value set by an earlier one.
void TestUserInfo::setterEmitsOnlyOnChange()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, changes);
    CUserInfoDataModel model;
    DataModelChecks::CheckSetterEmitsOnlyOnChange(&model, property, value, changes);
}

// Slots on the login signal can rely on the player model being gone already, because Reset()
// releases it first. The values are set before the connections are made, so the list records only
// what Reset() itself emits.
void TestUserInfo::resetReleasesModelBeforeLoginState()
{
    CUserInfoDataModel model;
    CPlayerModel* pPlayer = CPlayerModel::GetInstance(QStringLiteral("reset-player"));
    model.SetUsername(QStringLiteral("Zoe"));
    model.SetRealMoney(10);
    model.SetPlayerModel(pPlayer);
    model.SetLoginState(true);

    QStringList order;
    connect(&model, &CUserInfoDataModel::signal_UsernameChanged, this, [&] { order << "username"; });
    connect(&model, &CUserInfoDataModel::signal_RealMoneyChanged, this, [&] { order << "realmoney"; });
    connect(&model, &CUserInfoDataModel::signal_PlayerModelChanged, this,
            [&](CPlayerModel* p) { order << (p ? "model" : "model(null)"); });
    connect(&model, &CUserInfoDataModel::signal_LoginStateChanged, this,
            [&](bool b) { order << (b ? "login(true)" : "login(false)"); });
    model.Reset();
    QCOMPARE(order, QStringList({"username", "realmoney", "model(null)", "login(false)"}));
    QCOMPARE(model.GetAccountCurrency(), GlobalDefines::MONEYTYPE_UNKNOWN);
    QVERIFY(!model.GetPlayerModel());
}

// Gives each streamed field a value other than its default, so a field skipped on either side
// shows up in the comparison. The player model is bound in the source on purpose: the target must
// still come out without one.
void TestUserInfo::dataStreamRoundTrip()
{
    CUserInfoDataModel source;
    source.SetUsername(QStringLiteral("Zoë"));
    source.SetPasswordHashed(QStringLiteral("0123456789abcdef0123456789abcdef"));
    source.SetAccountCurrency(GlobalDefines::MONEYTYPE_DOLLAR);
    // Above 2147483647, so a signed 32-bit step on the way would change it.
    source.SetRealMoney(4000000000u);
    source.SetPlayMoney(2);
    source.SetPointsRM(3);
    source.SetPointsPM(4);
    source.SetCashierInfoUpdate(true);
    source.SetHiddenFromBuddyList(true);
    source.SetPlayerRating(200);
    source.SetChatBlocked(true);
    source.SetPlayerStatus(3);
    source.SetLoginTime(1700000000u);
    source.SetLoginBalance(5);
    source.SetLastReportTime(1700003600u);
    source.SetLastReportBalance(6);
    source.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("stream-player")));
    source.SetLoginState(true);

    // The byte order is a property of the stream and is not recorded in the bytes, so writer and
    // reader must be set alike. The size is the same in both runs: 10 + 68 + 36 + 5 + 1 = 120
    // bytes, as a QString is written as a four-byte length and two bytes per UTF-16 unit, and
    // "Zoë" has three of these.
    for (QDataStream::ByteOrder order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(order);
            out << source;
        }
        // Two strings, nine 32-bit and five one-byte fields, the login flag.
        QCOMPARE(bytes.size(), (4 + 2 * 3) + (4 + 2 * 32) + 9 * 4 + 5 + 1);

        CStreamedModel target;
        // Both spied values differ from the target's defaults, so reading through the emitting
        // setters would be counted here. Loading is silent and announces itself through
        // LoadedFromStream() alone.
        QSignalSpy anyChange(&target, &CUserInfoDataModel::signal_LoginStateChanged);
        QSignalSpy nameChange(&target, &CUserInfoDataModel::signal_UsernameChanged);
        QDataStream in(bytes);
        in.setByteOrder(order);
        in >> target;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(target.m_iLoaded, 1);
        QCOMPARE(anyChange.count(), 0);
        QCOMPARE(nameChange.count(), 0);
        const QMetaObject& meta = CUserInfoDataModel::staticMetaObject;
        // Starts at propertyOffset() to leave out what QObject declares, such as objectName.
        // Properties added to the model later are compared without a change here.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            if (QByteArray(property.name()) == "pPlayerModel")
                QVERIFY(!target.GetPlayerModel()); // not part of the record
            else
                QCOMPARE(property.read(&target), property.read(&source));
        }
    }
}

// Cuts the record at each length from 0 to one byte short of the whole, so the end falls inside
// and between the fields. The reader has no other way to report this: the stream's status is what
// a caller must check before using the model.
void TestUserInfo::truncatedStreamReportsThroughItsStatus()
{
    CUserInfoDataModel source;
    source.SetUsername(QStringLiteral("Zoe"));
    source.SetLoginState(true);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << source;
    }
    for (int length = 0; length < bytes.size(); ++length) {
        CUserInfoDataModel target;
        QDataStream in(bytes.left(length));
        in >> target;
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    }
}

// Exercises both ways of dumping, by pointer first and by reference later. Searching for the first
// half of the hash also catches a dump that shortens it instead of leaving it out.
void TestUserInfo::debugDumpHidesThePasswordHash()
{
    CUserInfoDataModel model;
    model.SetUsername(QStringLiteral("Zoe"));
    model.SetPasswordHashed(QStringLiteral("0123456789abcdef0123456789abcdef"));
    model.SetChatBlocked(true);
    QString text;
    QDebug(&text) << &model;
    QVERIFY(text.contains(QStringLiteral("m_strUsername                             :Zoe")));
    QVERIFY(text.contains(QStringLiteral("m_bChatBlocked                            :true")));
    QVERIFY(!text.contains(QStringLiteral("0123456789abcdef")));
    QVERIFY(!text.contains(QStringLiteral("m_strNickname")));

    model.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("dumped")));
    text.clear();
    QDebug(&text) << model;
    QVERIFY(text.contains(QStringLiteral("m_strNickname                        :dumped")));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With a player bound, its lines join those of the user: 31 non-empty lines in all. A field
    // added to either dump changes the sum.
    QCOMPARE(lines.size(), 18 + 13);
}

// Follows one user through login, change of player and logout. Moving from erin to frank emits
// only the model signal, since the login state stays true throughout. Logging out keeps the login
// name and the hash, which belong to the account and not to the bound player.
void TestUserInfo::loginRebindAndLogout()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    pInfo->SetUsername(QStringLiteral("erin-login"));
    pInfo->SetPasswordHashed(QStringLiteral("ffffffffffffffffffffffffffffffff"));
    QStringList order;
    // Both flags start with the opposite of what is expected, so the test fails if the lambda
    // never runs. IsLoggedIn() already answers true in the model signal while GetLoginState() is
    // still false: the model is bound first, and the flag follows with its own signal. They are
    // checked before frank is bound, when the flag would be true already.
    bool loggedInSeenByModelSignal = false;
    bool stateSeenByModelSignal = true;
    auto c1 = connect(pInfo, &CUserInfoDataModel::signal_PlayerModelChanged, this, [&](CPlayerModel* p) {
        order << (p ? "model:" + p->GetNickname() : QStringLiteral("model:null"));
        if (p) {
            loggedInSeenByModelSignal = pInfo->IsLoggedIn();
            stateSeenByModelSignal = pInfo->GetLoginState();
        }
    });
    auto c2 = connect(pInfo, &CUserInfoDataModel::signal_LoginStateChanged, this,
                      [&](bool b) { order << (b ? "login:true" : "login:false"); });

    pInfo->SetLoggedIn(QString()); // already logged out
    QVERIFY(order.isEmpty());
    pInfo->SetLoggedIn(QStringLiteral("erin"));
    QCOMPARE(order, QStringList({"model:erin", "login:true"}));
    QVERIFY(loggedInSeenByModelSignal);
    QVERIFY(!stateSeenByModelSignal);
    QCOMPARE(pInfo->GetPlayerModel(), CPlayerModel::GetInstance(QStringLiteral("erin")));
    pInfo->SetLoggedIn(QStringLiteral("erin"));
    QCOMPARE(order.size(), 2);
    pInfo->SetLoggedIn(QStringLiteral("frank"));
    QCOMPARE(order, QStringList({"model:erin", "login:true", "model:frank"}));
    QCOMPARE(pInfo->GetNickname(), QStringLiteral("frank"));
    pInfo->SetLoggedIn(QString());
    QCOMPARE(order.mid(3), QStringList({"model:null", "login:false"}));
    QCOMPARE(pInfo->GetUsername(), QStringLiteral("erin-login"));
    QCOMPARE(pInfo->GetPasswordHashed(), QStringLiteral("ffffffffffffffffffffffffffffffff"));
    disconnect(c1);
    disconnect(c2);
    // cleanup() does not touch these two, so they are emptied here for the tests that follow.
    pInfo->SetUsername(QString());
    pInfo->SetPasswordHashed(QString());
}

// The player model can be destroyed while the user is bound to it. The user then reads as logged
// out, with an empty nickname and no model, without anyone having called SetLoggedIn().
void TestUserInfo::destroyedModelReadsAsLoggedOut()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    pInfo->SetLoggedIn(QStringLiteral("gone"));
    QVERIFY(pInfo->IsLoggedIn());
    CPlayerModel::DestroyInstance(QStringLiteral("gone"));
    SpinEventLoop();
    QVERIFY(!pInfo->IsLoggedIn());
    QVERIFY(pInfo->GetNickname().isEmpty());
    QVERIFY(!pInfo->GetPlayerModel());
    // The state flag is separate; logging out settles it without a model signal.
    QSignalSpy modelSpy(pInfo, &CUserInfoDataModel::signal_PlayerModelChanged);
    pInfo->SetLoggedIn(QString());
    QCOMPARE(modelSpy.count(), 0);
    QVERIFY(!pInfo->GetLoginState());
}

// The numbers stand for the modes: 0 no avatar, 1 cartoon, 2 custom. The rows show that words are
// found in any case and without separators, and that their order and repeats are kept. An empty
// text yields all three modes as 1, 2, 0, whereas a text with no known word yields only 0.
void TestUserInfo::avatarDisplayModes_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QList<int>>("modes");
    QTest::newRow("empty") << "" << QList<int>{1, 2, 0};
    QTest::newRow("custom, cartoon") << "custom,cartoon" << QList<int>{2, 1};
    QTest::newRow("capitals") << "CUSTOM" << QList<int>{2};
    QTest::newRow("mixed case") << "NoAvatar Cartoon" << QList<int>{0, 1};
    QTest::newRow("written together") << "cartooncustom" << QList<int>{1, 2};
    QTest::newRow("all three together") << "NOAVATARcustomCartoon" << QList<int>{0, 2, 1};
    QTest::newRow("repeated") << "cartoon;cartoon" << QList<int>{1, 1};
    QTest::newRow("no known word") << "pictures" << QList<int>{0};
    QTest::newRow("word at the very end") << "x noavatar" << QList<int>{0};
}

void TestUserInfo::avatarDisplayModes()
{
    QFETCH(QString, config);
    QFETCH(QList<int>, modes);
    // Starts with a mode in the list to show that the conversion replaces the content: "pictures"
    // has to give {0}, not {2, 0}.
    QList<CUserInfo::EAvatarDisplayMode> got{CUserInfo::ADM_CustomAvatars};
    CUserInfo::ConvertAvatarDisplayMode(got, config);
    QCOMPARE(Modes(got), modes);
}

void TestUserInfo::configuredModesAndInterval()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    QCOMPARE(Modes(pInfo->GetAvatarDisplayModes()), QList<int>({2, 0}));
    QCOMPARE(pInfo->GetActivityInterval(), ActivityMs);
}

// Setting the activity before the spy exists gives a known active start that is not counted. The
// first signal is then the timer running out after 300 ms without input.
void TestUserInfo::inactivityAndInput()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    pInfo->SetUserActivity(true);
    QSignalSpy spy(pInfo, &CUserInfo::signal_ActivityChanged);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QVERIFY(!pInfo->IsActive());

    // A plain object with no tie to the user information: input counts as activity whichever
    // object receives it.
    QObject target;
    // Releases, wheel and key releases are no activity.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &release);
    QKeyEvent keyRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &keyRelease);
    QCOMPARE(spy.count(), 1);

    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &move);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    // Further input while active must not signal again. sendEvent() delivers directly and no event
    // loop runs in between, so the inactivity timer cannot fire among these calls and disturb the
    // count.
    QCoreApplication::sendEvent(&target, &move);
    QKeyEvent keyPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &keyPress);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
    QCOMPARE(spy.count(), 2);

    // Each press starts the full interval again; the next quiet interval ends it once.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 5000);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
    QCoreApplication::sendEvent(&target, &keyPress);
    QCOMPARE(spy.count(), 4);
    QVERIFY(pInfo->IsActive());
}

// No event loop runs between the calls, so the timer plays no part: each signal counted comes from
// SetUserActivity(), and only when the value differs from the current one.
void TestUserInfo::forcedActivity()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    pInfo->SetUserActivity(true);
    QSignalSpy spy(pInfo, &CUserInfo::signal_ActivityChanged);
    pInfo->SetUserActivity(true);
    QCOMPARE(spy.count(), 0);
    pInfo->SetUserActivity(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    pInfo->SetUserActivity(false);
    QCOMPARE(spy.count(), 1);
    pInfo->SetUserActivity(true);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
}

// Position 0 is the answer for a table the user does not wait at. Adding table 17 again replaces
// the position, 4 by 2, so a single removal is enough.
void TestUserInfo::waitingListsAndTournaments()
{
    CUserInfo* pInfo = CUserInfo::GetInstance();
    QCOMPARE(pInfo->GetPositionOnWaitingList(17), quint8(0));
    pInfo->AddWaitingListTable(17, 4);
    pInfo->AddWaitingListTable(17, 2);
    QCOMPARE(pInfo->GetPositionOnWaitingList(17), quint8(2));
    pInfo->RemoveWaitingListTable(17);
    QCOMPARE(pInfo->GetPositionOnWaitingList(17), quint8(0));

    QVERIFY(!pInfo->IsInTournament(900));
    pInfo->AddTournament(900);
    QVERIFY(pInfo->IsInTournament(900));
    // Logging out does not clear them.
    pInfo->SetLoggedIn(QStringLiteral("hank"));
    pInfo->SetLoggedIn(QString());
    QVERIFY(pInfo->IsInTournament(900));
    pInfo->RemoveTournament(900);
    QVERIFY(!pInfo->IsInTournament(900));
}

void TestUserInfo::avatarSettingsReachTheBoundModel()
{
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    CSettings* pSettings = CSettings::GetInstance();
    SpinEventLoop(); // the connection to the settings is made on a later turn
    CUserInfo* pInfo = CUserInfo::GetInstance();

    // Cached pictures, so the custom avatars need no download.
    for (quint32 id : {7u, 8u}) {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // QImage::save() does not create directories, so the path has to exist before the picture
        // is written.
        QVERIFY(QDir().mkpath(QFileInfo(Pathes::CustomAvatar(id)).absolutePath()));
        QVERIFY(picture.save(Pathes::CustomAvatar(id), "PNG"));
    }

    QObject mediator;
    // The second argument names who makes the change. The mediator is a stranger to the user
    // object, so once a player is bound its changes are followed; a change naming pInfo, further
    // down, is not. The 7 set before the login is not carried over to ivy, whose custom avatar
    // starts at 0.
    pSettings->SetCustomCurrent(7, &mediator, false); // nobody bound: nothing to follow
    pInfo->SetLoggedIn(QStringLiteral("ivy"));
    CPlayerModel* pModel = pInfo->GetPlayerModel();
    QCOMPARE(pModel->GetCustomAvatar(), 0u);

    pSettings->SetCartoonAvatar(3, &mediator, false);
    QCOMPARE(pModel->GetCartoonAvatar(), quint16(3));
    pSettings->SetCustomCurrent(8, &mediator, false);
    QCOMPARE(pModel->GetCustomAvatar(), 8u);
    // The model's own write comes back with the value it holds.
    QCOMPARE(pSettings->GetCustomCurrent(), 8);

    // A change made in the user object's name is its own: ignored.
    pSettings->SetCustomCurrent(7, pInfo, false);
    pSettings->SetCartoonAvatar(5, pInfo, false);
    QCOMPARE(pModel->GetCustomAvatar(), 8u);
    QCOMPARE(pModel->GetCartoonAvatar(), quint16(3));
}

// Starts from nothing: both singletons are given up and the event loop turns once, so the old
// objects are gone before the new user information is made. Pointers to the earlier CUserInfo are
// invalid from here on.
void TestUserInfo::settingsMadeLaterAreFollowed()
{
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CSettings::DestroyInstance();
    CUserInfo::DestroyInstance();
    SpinEventLoop();

    // The user information looks for the settings on its first turn and
    // finds none; the settings made afterwards are followed all the same.
    CUserInfo* pInfo = CUserInfo::GetInstance();
    SpinEventLoop();
    QVERIFY(!CSettings::IsExisting());
    QObject mediator;
    // The first round covers settings made after the user information, the second settings that
    // replace destroyed ones. The avatars differ, so a 4 left in jay's player model from the first
    // round cannot pass for the 6 of the second.
    for (quint16 avatar : {4, 6}) {
        CSettings* pSettings = CSettings::GetInstance();
        SpinEventLoop();
        pInfo->SetLoggedIn(QStringLiteral("jay"));
        pSettings->SetCartoonAvatar(avatar, &mediator, false);
        QCOMPARE(pInfo->GetPlayerModel()->GetCartoonAvatar(), avatar);
        // Settings made anew replace the old ones; those are followed too.
        pInfo->SetLoggedIn(QString());
        CSettings::DestroyInstance();
        SpinEventLoop();
    }
}

// The include below brings in the generated meta-object code. It is needed because the Q_OBJECT
// class is defined in a source file, and without it the slots could be neither linked nor found.
QTEST_MAIN(TestUserInfo)
#include "tst_userinfo.moc"
