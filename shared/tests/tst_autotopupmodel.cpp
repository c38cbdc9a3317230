/*
 * Tests the automatic top-up rules: the amounts they give, which limits and money types they apply
 * to, their stored form and how they follow the login. Each case runs on a fresh installation from
 * the translation fixture and fetches the model as a singleton. Rules go in through
 * SetAutoTopUp(), whose second argument says whether they are also saved to the settings. From
 * there the cases check the model's answers, its change signal and the stored value.
 */
#include "CAutoTopUpModel.h"
#include "CCasinoTime.h"
#include "SessionLogin.h"
#include "TranslationFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
typedef GlobalDefines G;
typedef CAutoTopUpModel::SAutoTopUp TRules;

// Fills the fixed-limit group only. The other group keeps its defaults, so no-limit and pot-limit
// stay switched off unless a test enables them.
TRules FixedLimitRules(qint32 step, qint32 target, qint32 multiplier = 10)
{
    TRules rules;
    rules.FixedLimit.bEnabled = true;
    rules.FixedLimit.iLowerLimitStep = step;
    rules.FixedLimit.iTarget = target;
    rules.FixedLimit.iMultiplier = multiplier;
    return rules;
}
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row where a
// function has a matching _data slot, so no row sees the rules of the one before.
class TestAutoTopUpModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshModelBeforeLogin();
    void amounts_data();
    void amounts();
    void groupsFollowTheLimit();
    void noTopUpForTheseMoneyTypes_data();
    void noTopUpForTheseMoneyTypes();
    void storedLayout();
    void savedAndUnsaved();
    void loggedOutStoresNothing();
    void foreignChangesReload_data();
    void foreignChangesReload();
    void rulesFollowTheLogin();

private:
    // Fetched anew on each call, as cleanup() destroys the instance and a kept pointer would
    // dangle in the next case.
    CAutoTopUpModel* Model() { return CAutoTopUpModel::GetInstance(); }

    CTranslationFixture m_Fixture;
};

void TestAutoTopUpModel::init()
{
    // One language and no texts are enough here; its id 2 is the one Start() then selects.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
    QVERIFY(m_Fixture.Start(2));
}

// The model goes before the fixture destroys the settings it works with. Logging out comes first,
// while both still exist.
void TestAutoTopUpModel::cleanup()
{
    SessionLogin::LogOut();
    // Without this check Model() would create an instance just to have it destroyed.
    if (CAutoTopUpModel::IsExisting()) {
        QPointer<CAutoTopUpModel> guard(Model());
        CAutoTopUpModel::DestroyInstance();
        // The object may outlive DestroyInstance() for a while, so the test waits until the
        // guarded pointer turns null before going on.
        QVERIFY(WaitUntil([&] { return guard.isNull(); }, 1000));
    }
    m_Fixture.Finish();
}

// With no login and nothing set, both groups are off and all amounts are 0, yet the notification
// is on and the multiplier is 10: the defaults are not all zero.
void TestAutoTopUpModel::freshModelBeforeLogin()
{
    CAutoTopUpModel* pModel = Model();
    QVERIFY(!pModel->IsSaved());
    QVERIFY(!pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_NO_LIMIT));
    QVERIFY(!pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT));
    QVERIFY(pModel->IsNotificationEnabled());
    QCOMPARE(pModel->GetLowerLimitChips(G::MONEYTYPE_DOLLAR, G::LT_NO_LIMIT, 2000), 0u);
    QCOMPARE(pModel->GetTargetChips(G::MONEYTYPE_DOLLAR, G::LT_NO_LIMIT, 2000, 40, 400, 4000), 0u);
    const TRules rules = pModel->GetAutoTopUp();
    QCOMPARE(rules.OtherLimits.iMultiplier, 10);
    QCOMPARE(rules.FixedLimit.iTarget, 0);
    QVERIFY(rules == TRules());
}

// The lower limit is buy-in times step divided by 10, for steps 0 to 10; a step outside gives 0.
// The target picks the amount: 0 the table minimum, 1 the buy-in, 2 the big blind times the
// multiplier, 3 the table maximum, and 4 is unknown and gives 0. The two are independent: step 11
// still tops up to 400.
void TestAutoTopUpModel::amounts_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("target");
    QTest::addColumn<unsigned int>("buyIn");
    QTest::addColumn<unsigned int>("lower");
    QTest::addColumn<unsigned int>("topUpTo");

    // big blind 40, table minimum 400, maximum 4000, multiplier 10
    QTest::newRow("half, big bets") << 5 << 2 << 2000u << 1000u << 400u;
    // Step 0 gives a lower limit of 0, but the target is still the table minimum of 400.
    QTest::newRow("out of chips, table minimum") << 0 << 0 << 2000u << 0u << 400u;
    QTest::newRow("step 10 is the buy-in, initial buy-in") << 10 << 1 << 2000u << 2000u << 2000u;
    // 1005 times 3 is 3015, and the division by 10 drops the rest, leaving 301.
    QTest::newRow("rounded down, table maximum") << 3 << 3 << 1005u << 301u << 4000u;
    QTest::newRow("step beyond the list") << 11 << 0 << 2000u << 0u << 400u;
    QTest::newRow("negative step, unknown target") << -1 << 4 << 2000u << 0u << 0u;
    // The product wraps at 32 bits before the division.
    QTest::newRow("wrapping product") << 9 << 1 << 4000000000u << 164026163u << 4000000000u;
}

void TestAutoTopUpModel::amounts()
{
    QFETCH(int, step);
    QFETCH(int, target);
    QFETCH(unsigned int, buyIn);
    QFETCH(unsigned int, lower);
    QFETCH(unsigned int, topUpTo);

    SessionLogin::LogIn(QStringLiteral("ann"));
    CAutoTopUpModel* pModel = Model();
    pModel->SetAutoTopUp(FixedLimitRules(step, target), false);
    QCOMPARE(pModel->GetLowerLimitChips(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT, buyIn), lower);
    QCOMPARE(pModel->GetTargetChips(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT, buyIn, 40, 400, 4000), topUpTo);
    // The rules are not kept per currency: euro tables get the same limit as dollar tables.
    QCOMPARE(pModel->GetLowerLimitChips(G::MONEYTYPE_EURO, G::LT_FIXED_LIMIT, buyIn), lower);
}

// The fixed-limit group serves fixed limit alone, while no-limit and pot-limit share the other
// group. Each half enables one group and checks that the other side gives 0.
void TestAutoTopUpModel::groupsFollowTheLimit()
{
    CAutoTopUpModel* pModel = Model();
    TRules rules = FixedLimitRules(5, 2);
    pModel->SetAutoTopUp(rules, false);
    QVERIFY(pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT));
    for (G::LimitType other : {G::LT_NO_LIMIT, G::LT_POT_LIMIT}) {
        QVERIFY(!pModel->IsEnabled(G::MONEYTYPE_DOLLAR, other));
        QCOMPARE(pModel->GetLowerLimitChips(G::MONEYTYPE_DOLLAR, other, 2000), 0u);
        QCOMPARE(pModel->GetTargetChips(G::MONEYTYPE_DOLLAR, other, 2000, 40, 400, 4000), 0u);
    }

    // The fixed-limit step and target stay set; switching the group off is enough to make its
    // amounts 0.
    rules.FixedLimit.bEnabled = false;
    rules.OtherLimits.bEnabled = true;
    rules.OtherLimits.iLowerLimitStep = 2;
    rules.OtherLimits.iTarget = CAutoTopUpModel::T_BigBlinds;
    rules.OtherLimits.iMultiplier = 100;
    pModel->SetAutoTopUp(rules, false);
    QVERIFY(!pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT));
    QCOMPARE(pModel->GetTargetChips(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT, 2000, 40, 400, 4000), 0u);
    for (G::LimitType other : {G::LT_NO_LIMIT, G::LT_POT_LIMIT}) {
        QVERIFY(pModel->IsEnabled(G::MONEYTYPE_EURO, other));
        // Step 2 of a buy-in of 2000 gives 2000 * 2 / 10 = 400, and 100 big blinds of 40 give
        // 4000.
        QCOMPARE(pModel->GetLowerLimitChips(G::MONEYTYPE_EURO, other, 2000), 400u);
        QCOMPARE(pModel->GetTargetChips(G::MONEYTYPE_EURO, other, 2000, 40, 400, 4000), 4000u);
    }
}

void TestAutoTopUpModel::noTopUpForTheseMoneyTypes_data()
{
    QTest::addColumn<G::MoneyType>("money");
    QTest::newRow("play money") << G::MONEYTYPE_PLAY;
    QTest::newRow("points") << G::MONEYTYPE_POINTS;
    QTest::newRow("tournament chips") << G::MONEYTYPE_TOURN;
}

// Both groups are enabled with step 10 and target 1, which would give 2000 for both amounts on a
// dollar table. The zeros therefore come from the money type alone.
void TestAutoTopUpModel::noTopUpForTheseMoneyTypes()
{
    QFETCH(G::MoneyType, money);
    TRules rules = FixedLimitRules(10, 1);
    rules.OtherLimits = rules.FixedLimit;
    Model()->SetAutoTopUp(rules, false);
    for (G::LimitType limit : {G::LT_FIXED_LIMIT, G::LT_NO_LIMIT, G::LT_POT_LIMIT}) {
        QVERIFY(!Model()->IsEnabled(money, limit));
        QCOMPARE(Model()->GetLowerLimitChips(money, limit, 2000), 0u);
        QCOMPARE(Model()->GetTargetChips(money, limit, 2000, 40, 400, 4000), 0u);
    }
}

// The record is nine 32-bit little-endian fields, 36 bytes: enabled, step, target and multiplier
// of the fixed-limit group, the same four of the other group, then the notification flag. Flags
// take four bytes as well, and 300 is 0x12c, stored as 2c 01 00 00. Stored settings rely on this
// order.
void TestAutoTopUpModel::storedLayout()
{
    TRules rules = FixedLimitRules(5, 2, 12);
    rules.OtherLimits.bEnabled = true;
    rules.OtherLimits.iLowerLimitStep = 7;
    rules.OtherLimits.iTarget = 3;
    rules.OtherLimits.iMultiplier = 300;
    rules.bShowNotification = false;
    const QByteArray bytes = rules.ToBytes();
    QCOMPARE(bytes, QByteArray::fromHex("01000000"
                                        "05000000"
                                        "02000000"
                                        "0c000000"
                                        "01000000"
                                        "07000000"
                                        "03000000"
                                        "2c010000"
                                        "00000000"));
    TRules read;
    QVERIFY(read.FromBytes(bytes));
    QVERIFY(read == rules);
    // One byte short of a full record is refused, and the rules read before stay untouched.
    QVERIFY(!read.FromBytes(bytes.left(35)));
    QVERIFY(read == rules);
}

void TestAutoTopUpModel::savedAndUnsaved()
{
    SessionLogin::LogIn(QStringLiteral("ann"));
    CAutoTopUpModel* pModel = Model();
    CSettings* pSettings = CSettings::GetInstance();
    QSignalSpy spy(pModel, SIGNAL(signal_AutoTopUpChanged()));
    const TRules rules = FixedLimitRules(5, 2);

    pModel->SetAutoTopUp(rules, true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(pModel->IsSaved());
    // 36 bytes make 12 groups of three, each four Base64 characters, so 48 without padding.
    QCOMPARE(pSettings->GetAutoTopUpSettings().size(), 48);
    QCOMPARE(QByteArray::fromBase64(pSettings->GetAutoTopUpSettings()), rules.ToBytes());

    // Not saved: the rules hold in memory, the setting is emptied.
    spy.clear();
    // The rules are the same as before, yet the change is announced, as they are no longer saved.
    pModel->SetAutoTopUp(rules, false);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!pModel->IsSaved());
    QVERIFY(pSettings->GetAutoTopUpSettings().isEmpty());
    QVERIFY(pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT));
    // Loading reads the emptied setting, so the rules held in memory give way to the defaults.
    pModel->LoadSettings();
    QVERIFY(pModel->GetAutoTopUp() == TRules());

    // The write reaches the store under the user.
    pModel->SetAutoTopUp(rules, true);
    CCasinoTime::GetInstance()->SetTimeUTCServer(1000);
    // Until this call the store file is not looked at; the query below reads the database itself,
    // not the settings object.
    pSettings->slot_SaveSettings(true);
    const QList<QStringList> rows =
        TestStores::Query(Pathes::SettingsDB(), QStringLiteral("SELECT URS_cUser, URS_cArea, URS_cValue FROM "
                                                               "tbl_settings WHERE URS_cKey = 'autotopupsettings' "
                                                               "ORDER BY URS_cUser"));
    // Two rows carry this key; sorted by user, ann's comes last, and only that one is checked.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.last(), (QStringList{"ann", "autotopup", QString::fromLatin1(rules.ToBytes().toBase64())}));
}

// Without a login the model still takes the rules and counts them as saved, but neither it nor the
// settings announce a change.
void TestAutoTopUpModel::loggedOutStoresNothing()
{
    CAutoTopUpModel* pModel = Model();
    CSettings* pSettings = CSettings::GetInstance();
    QSignalSpy spy(pModel, SIGNAL(signal_AutoTopUpChanged()));
    QSignalSpy settingSpy(pSettings, SIGNAL(signal_AutoTopUpSettingsChanged()));
    // Compared with the count before the call, since the queue need not be empty at this point.
    const int queued = pSettings->GetQueuedCount();
    pModel->SetAutoTopUp(FixedLimitRules(5, 2), true);
    QVERIFY(pModel->IsSaved());
    QVERIFY(pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(settingSpy.count(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), queued);
}

// Values are given as the setting holds them, in Base64. Bytes after the 36th are ignored, while
// an empty value or a record cut to 20 bytes leaves the rules unsaved and at their defaults.
void TestAutoTopUpModel::foreignChangesReload_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("stored rules") << FixedLimitRules(5, 2).ToBytes().toBase64() << true << true;
    QTest::newRow("longer record, first 36 bytes")
        << QByteArray(FixedLimitRules(5, 2).ToBytes() + "tail").toBase64() << true << true;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("too short: defaults") << FixedLimitRules(5, 2).ToBytes().left(20).toBase64() << false << false;
}

void TestAutoTopUpModel::foreignChangesReload()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, saved);
    QFETCH(bool, enabled);

    SessionLogin::LogIn(QStringLiteral("ann"));
    CAutoTopUpModel* pModel = Model();
    // These rules differ from those in each row and enable both groups, so the checks below show
    // that the whole record was replaced and nothing was merged.
    TRules kept = FixedLimitRules(1, 1);
    kept.OtherLimits.bEnabled = true;
    pModel->SetAutoTopUp(kept, true);
    // Created after the model's own change, so the spy counts only the one made through the
    // settings.
    QSignalSpy spy(pModel, SIGNAL(signal_AutoTopUpChanged()));
    // The value is set with an object other than the model, as a change from elsewhere would be.
    QObject synchronisation;
    CSettings::GetInstance()->SetAutoTopUpSettings(value, &synchronisation, false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(pModel->IsSaved(), saved);
    QCOMPARE(pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT), enabled);
    QVERIFY(!pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_NO_LIMIT));
}

// Logging out drops the rules from the model, and the next login of the same user brings back the
// saved ones.
void TestAutoTopUpModel::rulesFollowTheLogin()
{
    CAutoTopUpModel* pModel = Model();
    CCasinoTime::GetInstance()->SetTimeUTCServer(1000);
    SessionLogin::LogIn(QStringLiteral("ann"));
    pModel->SetAutoTopUp(FixedLimitRules(5, 2), true);
    SessionLogin::LogOut();
    QVERIFY(!pModel->IsSaved());
    QVERIFY(!pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT));

    SessionLogin::LogIn(QStringLiteral("ann"));
    QVERIFY(pModel->IsSaved());
    QVERIFY(pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_FIXED_LIMIT));

    // Rules kept only in memory do not outlive the login they were set in.
    TRules memoryOnly;
    memoryOnly.OtherLimits.bEnabled = true;
    // Passing false also empties ann's setting, so these rules exist only in the model.
    pModel->SetAutoTopUp(memoryOnly, false);
    SessionLogin::LogOut();
    // A different user logs in, which shows that neither the memory-only rules nor those ann saved
    // earlier carry over.
    SessionLogin::LogIn(QStringLiteral("bob"));
    QVERIFY(!pModel->IsEnabled(G::MONEYTYPE_DOLLAR, G::LT_NO_LIMIT));
}

// Runs with a core application and no GUI, which still gives cleanup() an event loop for its wait.
QTEST_GUILESS_MAIN(TestAutoTopUpModel)
#include "tst_autotopupmodel.moc"
