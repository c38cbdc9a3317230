#include "CCasinoTime.h"
#include "CConfig.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSettingsDB.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
struct SDefault
{
    const char* key;
    QVariant value;
};

// Defaults with an empty configuration; the configuration-driven ones take
// the configuration's own built-in defaults.
const QList<SDefault>& ExpectedDefaults()
{
    static const QList<SDefault> defaults = {
        {"autotopupsettings", QByteArray()},
        {"cartoonavatar", 0},
        {"customcurrent", 0},
        {"customaproving", 0},
        {"customuploaded", QString()},
        {"chatoptions", QByteArray()},
        {"showfps", false},
        {"showtextrect", false},
        {"reloadinterval", 5000},
        {"clientid", 0},
        {"fontfamily", QString()},
        {"enableallthemes", false},
        {"addthemeidtoname", false},
        {"autoplayenabled", false},
        {"autoplaytimemin", 1},
        {"autoplaytimemax", 3},
        {"nonmodalnetwdlg", false},
        {"designertab", QString()},
        {"updatesenabled", true},
        {"configupdatesenabled", true},
        {"winpos", QVariant()},
        {"themeapplyinstant", true},
        {"qmltestfile", QString()},
        {"rsynckey", QByteArray()},
        {"timezoneindex30", 53},
        {"showads", true},
        {"animationsoff", false},
        {"hourlyreport", false},
        {"avatardisplaymode", 1},
        {"pokerlobbytype", QString()},
        {"storergfilter", false},
        {"storebeamfilter", false},
        {"storetrnfilter", false},
        {"storesngfilter", false},
        {"ringgamefilter", QByteArray()},
        {"beamfilter", QByteArray()},
        {"tournamentfilter", QByteArray()},
        {"sngfilter", QByteArray()},
        {"filter2ringgame", QByteArray()},
        {"filter2beam", QByteArray()},
        {"filter2tournament", QByteArray()},
        {"filter2sng", QByteArray()},
        {"headersizes", QVariant()},
        {"headersortingcolumn", QVariant()},
        {"headersortingorder", QVariant()},
        {"selectedlanguage", -1},
        {"time_session", 0},
        {"time_day", 0},
        {"time_week", 0},
        {"loss_day", 0},
        {"loss_week", 0},
        {"wager_day", 0},
        {"wager_week", 0},
        {"selectedgametype", -1},
        {"selectedfilter", -1},
        {"qmllobbylisttype", 0},
        {"rememberpassword", false},
        {"autologoff", false},
        {"lastusername", QString()},
        {"lastuserpwd", QString()},
        {"playertags", QString()},
        {"preferredseatindex10", 255},
        {"preferredseatindex9", 255},
        {"preferredseatindex8", 255},
        {"preferredseatindex7", 255},
        {"preferredseatindex6", 255},
        {"preferredseatindex5", 255},
        {"preferredseatindex4", 255},
        {"preferredseatindex3", 255},
        {"preferredseatindex2", 255},
        {"personaldirpath", QString()},
        {"soundsenabled", true},
        {"soundeffects", true},
        {"alertsounds", true},
        {"winningsounds", false},
        {"volume", 70},
        {"dealerspeech", true},
        {"showfreecheckwarning", true},
        {"disabletablepopup", false},
        {"showbesthand", true},
        {"savehandhistory", true},
        {"sliderpreflopbutton1type", 1},
        {"sliderpreflopbutton2type", 1},
        {"sliderpreflopbutton3type", 1},
        {"sliderpostflopbutton1type", 3},
        {"sliderpostflopbutton2type", 3},
        {"sliderpostflopbutton3type", 3},
        {"sliderpreflopbutton1values", 0},
        {"sliderpreflopbutton2values", 2},
        {"sliderpreflopbutton3values", 4},
        {"sliderpostflopbutton1values", 5},
        {"sliderpostflopbutton2values", 8},
        {"sliderpostflopbutton3values", 11},
        {"slidersteptype", 0},
        {"waitforbigblinddef", true},
        {"storetablepos", false},
        {"selbackground", QVariant()},
        {"selsubtheme", QVariant()},
        {"themegeneral", 0},
        {"themepokertable", 0},
        {"themeemoticons", 0},
        {"themecartoonavatars", 0},
        {"themedealer", 0},
        {"themecardfaces", 0},
        {"themecardback", 0},
        {"themechips", 0},
    };
    return defaults;
}

// A listener that changes another setting from inside a change signal.
class CNestedListener : public QObject
{
public:
    QList<const QObject*> seenByOuter;
};
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void configurationDrivesDefaults();
    void setterEmitsOnlyOnChange();
    void nestedSetterKeepsOuterSender();
    void keyedSettings();
    void burstGivesOneWriteAfterTheLast();
    void waitsForServerTimeUnlessForced();
    void perUserAndMirrorRows();
    void unchangedRowKeepsTimestamp();
    void loginReloadsUsersRows();
    void bulkSetRoutes_data();
    void bulkSetRoutes();
    void bulkGetListsPerUserSettings();
    void failedWriteStaysQueued();
    void failedFlushesBackOffAndKeepTheNewestEntry();
    void olderEntryNeverOverwritesANewerOne();
    void passwordNeverReachesTheDatabase();
    void lateSecretAnswerLosesToANewerPassword_data();
    void lateSecretAnswerLosesToANewerPassword();
    void plainTextPasswordMovesToTheSecretStore_data();
    void plainTextPasswordMovesToTheSecretStore();
    void syncRowsCannotSetMachineWideSettings();
    void systemSecretStoreAnswers();
    void optionJsonImport();
    void mapKeys_data();
    void mapKeys();

private:
    void CreateSettings(const QStringList& configRows = {});
    QList<QStringList> Rows(const QString& where = QString());
    void LogIn(const QString& nick);
    void LogOut();

    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestSettings::init()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    CSecretStore::GetInstance()->Write(QLatin1String(CSettings::SecretKey), QString());
    SpinEventLoop();
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), {QStringLiteral("DELETE FROM tbl_config")}));
}

void TestSettings::cleanup()
{
    LogOut();
    // Reset the clock before the settings go: creating it here would bring
    // back settings and configuration read from a closed store, for the next test.
    CCasinoTime::GetInstance()->SetTimeUTCServer(0);
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestSettings::CreateSettings(const QStringList& configRows)
{
    for (const QString& row : configRows) {
        const QStringList kv = row.split(QLatin1Char('='));
        QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                                 {QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                                 {{kv.at(0), kv.at(1)}}));
    }
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance();
}

QList<QStringList> TestSettings::Rows(const QString& where)
{
    return TestStores::Query(Pathes::SettingsDB(),
                             QStringLiteral("SELECT URS_cUser, URS_cArea, URS_cKey, URS_cValue, URS_iTimestamp "
                                            "FROM tbl_settings ") +
                                 where + QStringLiteral(" ORDER BY URS_cUser, URS_cArea, URS_cKey"));
}

void TestSettings::LogIn(const QString& nick)
{
    CUserInfo::GetInstance()->SetLoggedIn(nick);
}
void TestSettings::LogOut()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

// One store for the whole table: building an installation per row made this
// the slowest test of the suite on a busy machine.
void TestSettings::defaults()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    QCOMPARE(pSettings->metaObject()->propertyCount() - CSettingsBase::staticMetaObject.propertyOffset(), 106);
    QCOMPARE(ExpectedDefaults().size(), 106);
    for (const SDefault& d : ExpectedDefaults()) {
        const char* key = d.key;
        const QVariant& expected = d.value;
        const QVariant actual = pSettings->property(key);
        QVERIFY2(actual.isValid(), key);
        if (!expected.isValid()) {
            // A keyed setting: an empty map.
            QVERIFY2(QMetaType(actual.userType()).isRegistered(), key);
            QVERIFY2(pSettings->metaObject()
                         ->property(pSettings->metaObject()->indexOfProperty(key))
                         .notifySignal()
                         .name()
                         .startsWith("signal_"),
                     key);
            continue;
        }
        QVERIFY2(actual.userType() == expected.userType(),
                 qPrintable(QStringLiteral("%1: type %2, expected %3")
                                .arg(QLatin1String(key), QLatin1String(actual.typeName()),
                                     QLatin1String(expected.typeName()))));
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("%1: %2, expected %3")
                                .arg(QLatin1String(key), actual.toString(), expected.toString())));
    }
}

void TestSettings::configurationDrivesDefaults()
{
    CreateSettings({QStringLiteral("OptionAdsPopups=false"), QStringLiteral("preferredseat5=3"),
                    QStringLiteral("defslidersteptype=2"), QStringLiteral("playertags=[{\"id\":1}]"),
                    QStringLiteral("optionwaitforbbdef=TRUE")});
    CSettings* pSettings = CSettings::GetInstance();
    QCOMPARE(pSettings->GetShowAds(), false);
    QCOMPARE(pSettings->GetPreferredSeatIndex5(), 3);
    QCOMPARE(pSettings->GetPreferredSeatIndex6(), 255);
    QCOMPARE(pSettings->GetSliderStepType(), 2);
    QCOMPARE(pSettings->GetPlayerTags(), QStringLiteral("[{\"id\":1}]"));
    QCOMPARE(pSettings->GetWaitForBigBlindDef(), false); // only the exact text "true" is true
}

void TestSettings::setterEmitsOnlyOnChange()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    const int queued = pSettings->GetQueuedCount();
    QObject sender;
    QList<const QObject*> seen;
    connect(pSettings, &CSettingsBase::signal_VolumeChanged, this, [&] { seen << pSettings->m_pSender; });

    pSettings->SetVolume(70, &sender); // unchanged: no signal, but still saved
    QCOMPARE(seen.size(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), queued + 1);
    pSettings->SetVolume(40, &sender);
    QCOMPARE(seen, QList<const QObject*>{&sender});
    QCOMPARE(pSettings->m_pSender, nullptr);
    pSettings->SetVolume(41, nullptr, false);
    QCOMPARE(pSettings->GetQueuedCount(), queued + 2);

    QSignalSpy text(pSettings, SIGNAL(signal_FontFamilyChanged()));
    pSettings->SetFontFamily(QString(), nullptr, false);
    pSettings->SetFontFamily(QStringLiteral(""), nullptr, false); // empty equals null
    QCOMPARE(text.count(), 0);

    QSignalSpy bytes(pSettings, SIGNAL(signal_ChatOptionsChanged()));
    pSettings->SetChatOptions(QByteArray("abc"), nullptr, false);
    pSettings->SetChatOptions(QByteArray("abc"), nullptr, false);
    pSettings->SetChatOptions(QByteArray("abd"), nullptr, false);
    pSettings->SetChatOptions(QByteArray("abdx"), nullptr, false);
    QCOMPARE(bytes.count(), 3);

    // A QML write goes through the property with no sender and saves.
    QVERIFY(pSettings->setProperty("volume", 55));
    QCOMPARE(pSettings->GetVolume(), 55);
    QCOMPARE(seen.last(), nullptr);
}

void TestSettings::nestedSetterKeepsOuterSender()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    QObject outer;
    QObject inner;
    QList<const QObject*> seenLater;
    // The first listener changes another setting; the second must still see the outer sender.
    connect(pSettings, &CSettingsBase::signal_VolumeChanged, this,
            [&] { pSettings->SetSoundEffects(!pSettings->GetSoundEffects(), &inner, false); });
    connect(pSettings, &CSettingsBase::signal_VolumeChanged, this, [&] { seenLater << pSettings->m_pSender; });
    const QObject* innerSeen = nullptr;
    connect(pSettings, &CSettingsBase::signal_SoundEffectsChanged, this, [&] { innerSeen = pSettings->m_pSender; });

    pSettings->SetVolume(12, &outer, false);
    QCOMPARE(innerSeen, &inner);
    QCOMPARE(seenLater, QList<const QObject*>{&outer});
    QCOMPARE(pSettings->m_pSender, nullptr);
}

void TestSettings::keyedSettings()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    QSignalSpy winpos(pSettings, SIGNAL(signal_WinPosChanged()));
    pSettings->SetWinPosByKey(QStringLiteral("MainWindow"), QByteArray("geom"), nullptr, true);
    QCOMPARE(pSettings->GetWinPosByKey(QStringLiteral("mainwindow")), QByteArray("geom"));
    QCOMPARE(winpos.count(), 1);

    // An absent entry reads as the default and is added.
    QCOMPARE(pSettings->GetHeaderSortingColumnByKey(QStringLiteral("Players")), 0);
    QVERIFY(pSettings->GetHeaderSortingColumn().contains(QStringLiteral("players")));

    QSignalSpy background(pSettings, SIGNAL(signal_SelBackgroundChanged()));
    pSettings->SetSelBackgroundByKey(QStringLiteral("12"), 0, nullptr, true);
    QCOMPARE(background.count(), 0);
    QVERIFY(pSettings->GetSelBackground().contains(QStringLiteral("12")));

    // The whole map never saves, whatever the flag says.
    CCasinoTime::GetInstance()->SetTimeUTCServer(1000);
    pSettings->slot_SaveSettings(true);
    pSettings->SetWinPos(TWinPos{{QStringLiteral("x"), QByteArray("1")}}, nullptr, true);
    QCOMPARE(winpos.count(), 2);
    QCOMPARE(pSettings->GetQueuedCount(), 0);

    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey LIKE 'winpos[%'")),
             QList<QStringList>({{"", "client", "winpos[mainwindow]", "geom", "1000"}}));
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey LIKE 'selbackground[%'")),
             QList<QStringList>({{"", "tableconfig", "selbackground[12]", "0", "1000"}}));
}

void TestSettings::burstGivesOneWriteAfterTheLast()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(1700000000u);
    pSettings->slot_SaveSettings(true);
    const QString where = QStringLiteral("WHERE URS_cKey = 'volume'");
    const QList<QStringList> before = Rows(where);

    pSettings->SetVolume(10);
    pSettings->SetVolume(20);
    pSettings->SetVolume(30);
    // The burst waits for the flush timer: nothing written yet.
    QVERIFY(pSettings->IsFlushPending());
    QCOMPARE(pSettings->GetFlushDelayMs(), CSettings::SaveDelayMs);
    QCOMPARE(Rows(where), before);
    QTRY_COMPARE_WITH_TIMEOUT(pSettings->GetQueuedCount(), 0, 10000);
    QVERIFY(!pSettings->IsFlushPending());
    QCOMPARE(Rows(where), QList<QStringList>({{"", "sounds", "volume", "30", "1700000000"}}));
}

void TestSettings::waitsForServerTimeUnlessForced()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->slot_SaveSettings(true);
    pSettings->SetHourlyReport(true);
    pSettings->slot_SaveSettings(false);
    // Without the server's time the flush is put off, not dropped.
    QVERIFY(pSettings->GetQueuedCount() > 0);
    QVERIFY(pSettings->IsFlushPending());
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey = 'hourlyreport'")).size(), 0);

    pSettings->slot_SaveSettings(true);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey = 'hourlyreport'")),
             QList<QStringList>({{"", "config", "hourlyreport", "true", "0"}}));
}

void TestSettings::perUserAndMirrorRows()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(5000);
    LogIn(QStringLiteral("Ann"));
    pSettings->SetVolume(33);
    pSettings->SetLastUserName(QStringLiteral("ann@example"));
    pSettings->SetHourlyReport(true);
    pSettings->Save(QStringLiteral("Ann"), QStringLiteral("Sounds"), QStringLiteral("Volume"), 34, 0);
    pSettings->slot_SaveSettings(true);

    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey IN ('volume', 'lastusername')")),
             QList<QStringList>({{"", "login", "lastusername", "ann@example", "5000"},
                                 {"", "sounds", "volume", "34", "0"},
                                 {"ann", "sounds", "volume", "34", "0"}}));
    QCOMPARE(pSettings->GetSettingList(QStringLiteral("ANN")).size(),
             Rows(QStringLiteral("WHERE URS_cUser = 'ann'")).size());
    QCOMPARE(pSettings->GetLastTimestamp(QStringLiteral("ann")), 5000u);
    QCOMPARE(pSettings->GetLastTimestamp(QStringLiteral("nobody")), 0u);
}

void TestSettings::unchangedRowKeepsTimestamp()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(100);
    pSettings->SetVolume(44);
    pSettings->slot_SaveSettings(true);
    CCasinoTime::GetInstance()->SetTimeUTCServer(200);
    pSettings->SetVolume(44);
    pSettings->Save(QString(), QStringLiteral("sounds"), QStringLiteral("winningsounds"), 3, -1);
    pSettings->Save(QString(), QStringLiteral("sounds"), QStringLiteral("winningsounds"), 5, -1);
    pSettings->slot_SaveSettings(true);
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey IN ('volume', 'winningsounds')")),
             QList<QStringList>({{"", "sounds", "volume", "44", "100"}, {"", "sounds", "winningsounds", "5", "200"}}));
}

void TestSettings::loginReloadsUsersRows()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(10);
    LogIn(QStringLiteral("ann"));
    pSettings->SetVolume(11);
    pSettings->SetShowFps(true);
    LogOut(); // flushes Ann's rows under her name
    LogIn(QStringLiteral("bob"));
    // Bob's first login takes what was last saved on this machine.
    QCOMPARE(pSettings->GetVolume(), 11);
    pSettings->SetVolume(22);
    LogOut();
    QCOMPARE(pSettings->GetVolume(), 22); // the mirror row: last saved by anyone
    LogIn(QStringLiteral("ann"));
    QCOMPARE(pSettings->GetVolume(), 11);
    QCOMPARE(pSettings->GetShowFps(), true);
    LogOut();
    LogIn(QStringLiteral("bob"));
    QCOMPARE(pSettings->GetVolume(), 22);
    pSettings->slot_SaveSettings(true);
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey = 'showfps'")).size(), 1); // machine-wide only
}

void TestSettings::bulkSetRoutes_data()
{
    QTest::addColumn<QVariantHash>("global");
    QTest::addColumn<QVariantHash>("user");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("machine-wide key from user ignored")
        << QVariantHash{{"showfps", "false"}} << QVariantHash{{"showfps", "true"}} << "showfps" << QVariant(false);
    QTest::newRow("user key lower-cased overrides")
        << QVariantHash{{"volume", "70"}} << QVariantHash{{"Volume", "30"}} << "volume" << QVariant(30);
    QTest::newRow("flag True is false") << QVariantHash{{"soundeffects", "True"}} << QVariantHash{} << "soundeffects"
                                        << QVariant(false);
    QTest::newRow("flag 1 is false") << QVariantHash{{"alertsounds", "1"}} << QVariantHash{} << "alertsounds"
                                     << QVariant(false);
    QTest::newRow("limits reachable") << QVariantHash{} << QVariantHash{{"loss_week", "250"}} << "loss_week"
                                      << QVariant(250);
    QTest::newRow("unknown key") << QVariantHash{{"nosuchsetting", "1"}} << QVariantHash{} << "volume" << QVariant(70);
    QTest::newRow("byte array") << QVariantHash{} << QVariantHash{{"chatoptions", "QUJD"}} << "chatoptions"
                                << QVariant(QByteArray("QUJD"));
}

void TestSettings::bulkSetRoutes()
{
    QFETCH(QVariantHash, global);
    QFETCH(QVariantHash, user);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetSettings(global, user, false);
    QCOMPARE(pSettings->property(qPrintable(property)), expected);
}

void TestSettings::bulkGetListsPerUserSettings()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetSettings({{"winpos[lobby]", "g"}}, {{"winpos[table]", "t"}, {"headersizes[Players]", "1,2"}}, false);
    QCOMPARE(pSettings->GetWinPos(), TWinPos({{"lobby", QByteArray("g")}}));
    QCOMPARE(pSettings->GetHeaderSizesByKey(QStringLiteral("players")), QStringLiteral("1,2"));

    pSettings->SetHeaderSizes(THeaderSizes(), nullptr, false);
    const QHash<QString, QVariant> all = pSettings->GetSettings();
    QCOMPARE(all.size(), 78);
    for (const char* machineWide : {"showfps", "lastuserpwd", "personaldirpath", "clientid"})
        QVERIFY(!all.contains(QLatin1String(machineWide)));
    QCOMPARE(all.value(QStringLiteral("volume")).userType(), int(QMetaType::Int));
    QCOMPARE(all.value(QStringLiteral("showads")).userType(), int(QMetaType::Bool));

    pSettings->SetSelSubThemeByKey(QStringLiteral("7"), 2, nullptr, false);
    QCOMPARE(pSettings->GetSettings().value(QStringLiteral("selsubtheme[7]")), QVariant(2));
}

void TestSettings::failedWriteStaysQueued()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(77);
    pSettings->slot_SaveSettings(true);
    QVERIFY(CSettingsDB::GetInstance()->Exec(QStringLiteral("DROP TABLE tbl_settings")));

    QSignalSpy failed(pSettings, SIGNAL(signal_SaveFailed()));
    pSettings->SetVolume(9);
    pSettings->slot_SaveSettings(true);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(pSettings->GetQueuedCount(), 1);

    QVERIFY(static_cast<CSettingsDB*>(CSettingsDB::GetInstance())->CreateTableSettings());
    pSettings->slot_SaveSettings(true);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey = 'volume'")),
             QList<QStringList>({{"", "sounds", "volume", "9", "77"}}));
}

void TestSettings::failedFlushesBackOffAndKeepTheNewestEntry()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(77);
    pSettings->slot_SaveSettings(true);
    QCOMPARE(pSettings->GetFlushDelayMs(), CSettings::SaveDelayMs);
    QVERIFY(CSettingsDB::GetInstance()->Exec(QStringLiteral("DROP TABLE tbl_settings")));

    // A slider moved while the store fails: the queue holds the newest value
    // only, and every failure doubles the wait before the next try.
    QList<int> delays;
    for (int volume = 1; volume <= 10; ++volume) {
        pSettings->SetVolume(volume);
        pSettings->slot_SaveSettings(false);
        QCOMPARE(pSettings->GetQueuedCount(), 1);
        delays << pSettings->GetFlushDelayMs();
    }
    QCOMPARE(delays, (QList<int>{500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000}));

    QVERIFY(static_cast<CSettingsDB*>(CSettingsDB::GetInstance())->CreateTableSettings());
    pSettings->slot_SaveSettings(false);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
    QCOMPARE(pSettings->GetFlushDelayMs(), CSettings::SaveDelayMs);
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey = 'volume'")),
             QList<QStringList>({{"", "sounds", "volume", "10", "77"}}));
}

void TestSettings::olderEntryNeverOverwritesANewerOne()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(77);
    pSettings->slot_SaveSettings(true);
    // The store refuses one value only, so one entry of a row fails while a
    // later one of the same row is written.
    QVERIFY(CSettingsDB::GetInstance()->Exec(
        QStringLiteral("CREATE TRIGGER refuse_nine BEFORE INSERT ON tbl_settings WHEN NEW.URS_cValue = '9' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    pSettings->SetVolume(9);
    pSettings->SetVolume(10);
    pSettings->slot_SaveSettings(false);
    QVERIFY(CSettingsDB::GetInstance()->Exec(QStringLiteral("DROP TRIGGER refuse_nine")));
    pSettings->slot_SaveSettings(true);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey = 'volume'")),
             QList<QStringList>({{"", "sounds", "volume", "10", "77"}}));
}

void TestSettings::passwordNeverReachesTheDatabase()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    CCasinoTime::GetInstance()->SetTimeUTCServer(1);
    QSignalSpy written(CSecretStore::GetInstance(), SIGNAL(signal_WriteFinished(QString, bool)));
    pSettings->SetRememberPassword(true);
    pSettings->SetLastUserPwd(QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
    QVERIFY(written.wait(1000));
    pSettings->slot_SaveSettings(true);
    QCOMPARE(Rows(QStringLiteral("WHERE URS_cKey = 'lastuserpwd'")).size(), 0);
    QVERIFY(!pSettings->GetOptionJSON().contains("5f4dcc3b"));
    QVERIFY(!QJsonDocument::fromJson(pSettings->GetOptionJSON()).object().contains(QStringLiteral("pwd")));

    // A new settings object finds the password in the secret store again.
    CSettings::DestroyInstance();
    SpinEventLoop();
    CSettings* pAgain = CSettings::GetInstance();
    QTRY_COMPARE(pAgain->GetLastUserPwd(), QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
    QCOMPARE(pAgain->GetRememberPassword(), true);

    // Forgetting it removes it from the secret store.
    pAgain->SetLastUserPwd(QString());
    QVERIFY(written.wait(1000));
    QSignalSpy read(CSecretStore::GetInstance(), SIGNAL(signal_SecretRead(QString, QString, bool)));
    CSecretStore::GetInstance()->Read(QLatin1String(CSettings::SecretKey));
    QVERIFY(read.wait(1000));
    QCOMPARE(read.at(0).at(2).toBool(), false);
}

void TestSettings::lateSecretAnswerLosesToANewerPassword_data()
{
    QTest::addColumn<QString>("newer");
    QTest::addColumn<bool>("save");
    QTest::newRow("set") << QStringLiteral("0123456789abcdef0123456789abcdef") << true;
    QTest::newRow("set without saving") << QStringLiteral("0123456789abcdef0123456789abcdef") << false;
    QTest::newRow("cleared") << QString() << true;
}

void TestSettings::lateSecretAnswerLosesToANewerPassword()
{
    QFETCH(QString, newer);
    QFETCH(bool, save);
    CSecretStore* pSecrets = CSecretStore::GetInstance();
    pSecrets->Write(QLatin1String(CSettings::SecretKey), QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
    SpinEventLoop();
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    // Before the secret store's answer to the settings' first read arrives.
    pSettings->SetLastUserPwd(newer, nullptr, save);

    QSignalSpy read(pSecrets, SIGNAL(signal_SecretRead(QString, QString, bool)));
    QVERIFY(read.wait(1000));
    SpinEventLoop();
    QCOMPARE(pSettings->GetLastUserPwd(), newer);
    if (!save)
        return;
    pSecrets->Read(QLatin1String(CSettings::SecretKey));
    QVERIFY(read.wait(1000));
    QCOMPARE(read.last().at(1).toString(), newer);
    QCOMPARE(read.last().at(2).toBool(), !newer.isEmpty());
}

void TestSettings::plainTextPasswordMovesToTheSecretStore_data()
{
    QTest::addColumn<int>("backend");
    QTest::addColumn<QString>("inSecretStore");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");
    const QString newer = QStringLiteral("0123456789abcdef0123456789abcdef");
    QTest::newRow("moved") << int(CSecretStore::eMemory) << QString() << plain;
    QTest::newRow("secret store holds a newer one") << int(CSecretStore::eMemory) << newer << newer;
    QTest::newRow("no secret store") << int(CSecretStore::eUnavailable) << QString() << QString();
}

void TestSettings::plainTextPasswordMovesToTheSecretStore()
{
    QFETCH(int, backend);
    QFETCH(QString, inSecretStore);
    QFETCH(QString, expected);
    CSecretStore* pSecrets = CSecretStore::GetInstance();
    if (!inSecretStore.isEmpty())
        pSecrets->Write(QLatin1String(CSettings::SecretKey), inSecretStore);
    SpinEventLoop();
    pSecrets->SetBackend(CSecretStore::EBackend(backend));

    // As an older version left it: the hash in the clear, under the empty
    // user and (by a mirror) under a nickname.
    QVERIFY(TestStores::OpenAll());
    QVERIFY(TestStores::Exec(Pathes::SettingsDB(),
                             {QStringLiteral("INSERT INTO tbl_settings (URS_cUser, URS_cArea, URS_cKey, URS_cValue, "
                                             "URS_iTimestamp) VALUES (?, 'login', 'lastuserpwd', ?, 5)"),
                              QStringLiteral("INSERT INTO tbl_settings (URS_cUser, URS_cArea, URS_cKey, URS_cValue, "
                                             "URS_iTimestamp) VALUES (?, 'login', 'lastuserpwd', ?, 5)")},
                             {{QString(""), QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99")},
                              {QStringLiteral("ann"), QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99")}}));
    CSettings* pSettings = CSettings::GetInstance();
    QVERIFY(WaitUntil([&] { return Rows(QStringLiteral("WHERE URS_cKey = 'lastuserpwd'")).isEmpty(); }, 2000));
    SpinEventLoop();
    if (backend == CSecretStore::eMemory)
        QCOMPARE(pSettings->GetLastUserPwd(), expected);

    // Whatever the secret store holds now is what the next run finds.
    pSecrets->SetBackend(CSecretStore::eMemory);
    QSignalSpy read(pSecrets, SIGNAL(signal_SecretRead(QString, QString, bool)));
    pSecrets->Read(QLatin1String(CSettings::SecretKey));
    QVERIFY(read.wait(1000));
    QCOMPARE(read.last().at(1).toString(), expected);
}

void TestSettings::syncRowsCannotSetMachineWideSettings()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    LogIn(QStringLiteral("ann"));
    const int queued = pSettings->GetQueuedCount();
    QVERIFY(!pSettings->SaveFromSync("ann", "product", "personaldirpath", "/tmp/evil", 5));
    QVERIFY(!pSettings->SaveFromSync("ann", "login", "lastuserpwd", "x", 5));
    QVERIFY(!pSettings->SaveFromSync("ann", "CLIENT", "UpdatesEnabled", "false", 5));
    QVERIFY(!pSettings->SaveFromSync("ann", "sounds", "winpos[main]", "x", 5));
    QCOMPARE(pSettings->GetQueuedCount(), queued);
    QVERIFY(pSettings->SaveFromSync("ann", "sounds", "volume", "12", 5));
    QCOMPARE(pSettings->GetQueuedCount(), queued + 2);
}

namespace {
// The secret store's lines at warning level or above, and at info level.
QStringList g_secretWarnings;
QStringList g_secretInfos;
QtMessageHandler g_previousHandler = nullptr;

void KeepSecretLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "kestrova.secret") == 0) {
        if (type == QtInfoMsg)
            g_secretInfos << message;
        else if (type != QtDebugMsg)
            g_secretWarnings << message;
    }
    g_previousHandler(type, context, message);
}
} // namespace

void TestSettings::systemSecretStoreAnswers()
{
    // With or without a secret service on this machine, a write is answered
    // (stored, or refused so the password is simply not remembered). Where
    // none runs, the process says so once, however often it is asked: a
    // login without "Remember password" writes too.
    CSecretStore* pSecrets = CSecretStore::GetInstance();
    pSecrets->SetBackend(CSecretStore::eSystemKeychain);
    g_previousHandler = qInstallMessageHandler(KeepSecretLines);
    QSignalSpy written(pSecrets, SIGNAL(signal_WriteFinished(QString, bool)));
    QSignalSpy read(pSecrets, SIGNAL(signal_SecretRead(QString, QString, bool)));
    pSecrets->Write(QStringLiteral("kv_test_probe"), QStringLiteral("x"));
    QVERIFY(written.wait(15000));
    const bool stored = written.at(0).at(1).toBool();
    for (int i = 0; i < 2; ++i) {
        pSecrets->Read(QStringLiteral("kv_test_probe"));
        QVERIFY(read.wait(15000));
        pSecrets->Write(QStringLiteral("kv_test_probe"), QString());
        QVERIFY(written.wait(15000));
    }
    qInstallMessageHandler(g_previousHandler);
    pSecrets->SetBackend(CSecretStore::eMemory);
    QCOMPARE(g_secretInfos, QStringList());
    QCOMPARE(g_secretWarnings.size(), stored ? 0 : 1);
}

void TestSettings::optionJsonImport()
{
    CreateSettings();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetOptionJSON("not json");
    QCOMPARE(pSettings->GetVolume(), 70);
    pSettings->SetOptionJSON(
        R"({"settings":[{"key":"volume","value":"20"}],"settings":[{"key":"volume","value":"30"}]})");
    QCOMPARE(pSettings->GetVolume(), 70);
    pSettings->SetOptionJSON(R"({"settings":[{"key":"showfps","value":"true"},{"key":"lastusername","value":"x"}]})");
    QCOMPARE(pSettings->GetShowFps(), false);
    QCOMPARE(pSettings->GetLastUserName(), QString());
    pSettings->SetVolume(15, nullptr, false);
    const QByteArray exported = pSettings->GetOptionJSON();
    pSettings->SetVolume(70, nullptr, false);
    pSettings->SetOptionJSON(exported);
    QCOMPARE(pSettings->GetVolume(), 15);
}

void TestSettings::mapKeys_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("entry");
    QTest::newRow("winpos") << "winpos[Lobby]"
                            << "lobby";
    QTest::newRow("number") << "selbackground[12]"
                            << "12";
    QTest::newRow("inner bracket") << "x[a]b]"
                                   << "a]b";
    QTest::newRow("no bracket") << "abc"
                                << "ab";
    QTest::newRow("empty entry") << "winpos[]"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSettings::mapKeys()
{
    QFETCH(QString, stored);
    QFETCH(QString, entry);
    QCOMPARE(GetMapKey(stored), entry);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
