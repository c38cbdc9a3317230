// Loading the configuration from the configuration store of an installation.

#include "CConfig.h"
#include "CConfigDB.h"
#include "CTestInstallation.h"
#include "CTestStores.h"

#include <QMetaProperty>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Reads the values through the meta object, starting at CConfigBase's first property. That skips
// objectName, which QObject contributes, and makes a CConfig and a plain CConfigBase comparable.
// With object.metaObject()->propertyOffset() a subclass that has its own meta object would lose
// the inherited values.
QVariantMap AllValues(const QObject& object)
{
    QVariantMap values;
    const QMetaObject* meta = object.metaObject();
    for (int i = CConfigBase::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i)
        values.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(&object));
    return values;
}

// Gives key and value pairs in the order the query returns them, without sorting and with repeated
// keys kept.
QList<QPair<QString, QString>> RowsOf(const QString& path)
{
    QList<QPair<QString, QString>> rows;
    for (const QStringList& row :
         TestStores::Query(path, QStringLiteral("SELECT COV_cKey, COV_cValue FROM tbl_config")))
        rows << qMakePair(row.value(0), row.value(1));
    return rows;
}

// Looks up the irregular names first and otherwise drops the underscores, so "link_aboutus_terms"
// becomes "linkaboutusterms", while "link_speciallink2" becomes "linkspecial2". An unknown key
// still yields a name, so callers have to check that such a property exists.
QString PropertyForKey(const QString& key)
{
    static const QHash<QString, QString> irregular = {
        {"filterringgamess", "filterringgamessmall"}, {"filtertournamentss", "filtertournamentssmall"},
        {"filtersitandgoss", "filtersitandgossmall"}, {"link_myaccount_hhoverview", "linkmyaccounthandhistoryoverview"},
        {"playerpicture_link", "linkplayerpicture"},  {"link_speciallink", "linkspecial1"},
        {"link_speciallink2", "linkspecial2"},        {"link_speciallink3", "linkspecial3"},
        {"link_speciallink4", "linkspecial4"},
    };
    return irregular.value(key, QString(key).remove(QLatin1Char('_')));
}

} // namespace

// Runs the real start-up path against a temporary installation. A test creates m_pInstallation,
// edits its config.sqlite where needed, then calls Load() and compares the result with a default
// CConfigBase or with fixed values. The configuration and its store are singletons, so cleanup()
// has to tear both down before the next test can load anything afresh.
class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void shippedConfiguration();
    void shippedLinksStayOnThisMachine();
    void emptyTableKeepsDefaults();
    void missingDatabaseKeepsDefaults();
    void storeRowsOverrideDefaults();
    void laterRowWins();
    void loadsOnceAndIsDeletedLater();

private:
    // Opens the configuration store of the current installation and loads the
    // configuration from it, as the start-up does.
    CConfig* Load(bool bExpectStoreOpen = true);
    // Dereferences m_pInstallation, so a test must create its installation first.
    QString ConfigFile() const { return m_pInstallation->Resources() + QStringLiteral("/config.sqlite"); }

    std::unique_ptr<CTestInstallation> m_pInstallation;
};

// Reports a mismatch by returning null, because QVERIFY returns without a value and cannot be used
// in a function that has a result. Callers therefore check the pointer at once.
CConfig* TestConfig::Load(bool bExpectStoreOpen)
{
    // The store has to be opened before the first GetInstance(), since the configuration takes its
    // rows while it is being created.
    const bool bOpen = CConfigDB::GetInstance()->Init();
    if (bOpen != bExpectStoreOpen) {
        qWarning() << "configuration store open:" << bOpen;
        return nullptr;
    }
    return CConfig::GetInstance();
}

void TestConfig::cleanup()
{
    // GetInstance() creates a configuration when there is none, so asking IsExisting() first
    // avoids building one just to destroy it.
    if (CConfig::IsExisting()) {
        // DestroyInstance() defers the deletion to the event loop. The QPointer turns null once
        // the object is really gone, and QTRY_VERIFY keeps processing events until then, so the
        // object does not outlive its store.
        QPointer<CConfig> pConfig = CConfig::GetInstance();
        CConfig::DestroyInstance();
        QTRY_VERIFY(pConfig.isNull());
    }
    if (CConfigDB::IsExisting()) {
        // The path is also the name of the database connection. It must be fetched while the
        // instance exists, and the connection is removed after the instance that uses it.
        const QString path = CConfigDB::GetInstance()->GetPath();
        CConfigDB::DestroyInstance();
        QSqlDatabase::removeDatabase(path);
    }
    // Goes last, when the configuration and the connection to its files are gone.
    m_pInstallation.reset();
}

// Checks the shipped rows on their own first, then loads them and compares the complete set of
// values with one computed here from defaults and rows.
void TestConfig::shippedConfiguration()
{
    m_pInstallation.reset(new CTestInstallation());
    QVERIFY(m_pInstallation->IsValid());
    QVERIFY(QFile::exists(ConfigFile()));

    // Every shipped key names a value; a misspelt key would silently do nothing.
    const QList<QPair<QString, QString>> rows = RowsOf(ConfigFile());
    // Without this check an empty table would let the loop below pass without testing a row.
    QVERIFY(!rows.isEmpty());
    for (const auto& row : rows) {
        QVERIFY2(CConfigBase::staticMetaObject.indexOfProperty(qPrintable(PropertyForKey(row.first))) >= 0,
                 qPrintable(row.first));
        QCOMPARE(row.first, row.first.toLower());
    }

    // The shipped files themselves guard against a second start; a test's
    // copy has the guard off, so tests can run side by side.
    bool guarded = false;
    // Reads the staged file, not the installation's copy. The remainder must be above zero:
    // "40000" gives 7232 and counts as guarded, while "32768", "0" and text that is no number give
    // 0 and do not.
    for (const auto& row : RowsOf(CTestInstallation::StageContents() + QStringLiteral("/Resources/config.sqlite"))) {
        if (row.first == QLatin1String("semaphoreport"))
            guarded = row.second.toInt() % 32768 > 0;
    }
    QVERIFY(guarded);

    CConfig* pConfig = Load();
    QVERIFY(pConfig);
    QCOMPARE(pConfig->GetProductname(), QStringLiteral("Kestrova"));
    QCOMPARE(pConfig->GetSemaphorePort(), 0);
    QVERIFY(pConfig->GetClientIP1().startsWith(QLatin1String("127.0.0.1:")));
    QVERIFY(!pConfig->GetLinkEncryptionKeyAdd().isEmpty());
    QVERIFY(!pConfig->GetLinkEncryptionKeyUpdate().isEmpty());
    QVERIFY(pConfig->GetLinkWebserver().contains(QLatin1String("%TAG1%")));
    QVERIFY(pConfig->GetLinkWebserver().contains(QLatin1String("%TAG2%")));
    // Switches to web pages stay off, so the client's own dialogs are used.
    QVERIFY(pConfig->GetLinkLogin().isEmpty());
    QVERIFY(pConfig->GetLinkOptionDlg().isEmpty());

    // Each shipped row reached its value; the rest kept their defaults.
    CConfigBase defaults;
    // Starts from the defaults and overlays the rows, so the final comparison also catches a value
    // that changed without having a row.
    QVariantMap expected = AllValues(defaults);
    for (const auto& row : rows) {
        const QString property = PropertyForKey(row.first);
        // The type of the default decides how the row's text is converted, following the loader's
        // rules: text that is no number becomes 0, and a flag is true for exactly "true", so
        // "True" would give false.
        switch (expected.value(property).userType()) {
        case QMetaType::Int: expected[property] = row.second.toInt(); break;
        case QMetaType::Bool: expected[property] = row.second == QLatin1String("true"); break;
        default: expected[property] = row.second; break;
        }
    }
    QCOMPARE(AllValues(*pConfig), expected);
}

// Works on the rows alone and creates no configuration. An empty link fails as well, because an
// empty QUrl is not valid, so a link that is meant to be unset must have no row.
void TestConfig::shippedLinksStayOnThisMachine()
{
    m_pInstallation.reset(new CTestInstallation());
    QVERIFY(m_pInstallation->IsValid());
    for (const auto& row : RowsOf(ConfigFile())) {
        if (row.first.startsWith(QLatin1String("clientip_"))) {
            QVERIFY2(row.second.startsWith(QLatin1String("127.0.0.1:")), qPrintable(row.first));
        } else if (row.first.startsWith(QLatin1String("link_")) || row.first == QLatin1String("playerpicture_link")) {
            // A page of the client's own browser windows names its window first.
            QString link = row.second;
            if (link.startsWith(QLatin1String("window[")))
                link.remove(0, link.indexOf(QLatin1String("]:")) + 2);
            const QUrl url(link);
            QVERIFY2(url.isValid(), qPrintable(row.first));
            QCOMPARE(url.scheme(), QStringLiteral("http"));
            // The host excludes the port, so a link may use whichever port it likes.
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        }
    }
}

// The table stays and merely loses its rows, so the store still opens and Load() expects success.
void TestConfig::emptyTableKeepsDefaults()
{
    m_pInstallation.reset(new CTestInstallation());
    QVERIFY(m_pInstallation->IsValid());
    QVERIFY(TestStores::Exec(ConfigFile(), {QStringLiteral("DELETE FROM tbl_config")}));

    CConfig* pConfig = Load();
    QVERIFY(pConfig);
    CConfigBase defaults;
    QCOMPARE(AllValues(*pConfig), AllValues(defaults));
    // Both sides of the comparison above come from the same defaults and would change together.
    // These fixed values notice a changed default.
    QCOMPARE(pConfig->GetPokerLobbyType(), QStringLiteral("qml"));
    QCOMPARE(pConfig->GetHandHistoryNetworkName(), QStringLiteral("Kestrova"));
    QCOMPARE(pConfig->GetPreferredSeat10(), 255);
    QCOMPARE(pConfig->GetDefaultLanguage(), -1);
}

// The installation is created without a configuration file, so opening the store has to fail and
// the configuration must still come up with its defaults.
void TestConfig::missingDatabaseKeepsDefaults()
{
    m_pInstallation.reset(new CTestInstallation(false));
    QVERIFY(m_pInstallation->IsValid());
    QVERIFY(!QFile::exists(ConfigFile()));

    CConfig* pConfig = Load(false);
    QVERIFY(pConfig);
    CConfigBase defaults;
    QCOMPARE(AllValues(*pConfig), AllValues(defaults));
    // SQLite normally creates a missing file when it opens one, so this makes sure the failed
    // attempt left none behind.
    QVERIFY(!QFile::exists(ConfigFile()));
}

void TestConfig::storeRowsOverrideDefaults()
{
    m_pInstallation.reset(new CTestInstallation());
    QVERIFY(m_pInstallation->IsValid());
    const QString insert = QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
    // Several real keys stand beside a near miss: "linkwebsite" and "filterringgamessmall" are
    // property names, not keys, and must not disturb the value set by the proper key.
    const QList<QPair<QString, QString>> rows = {
        {"LINK_WEBSITE", "http://127.0.0.1:1/upper"},
        {"linkwebsite", "not a key"},
        {"CasinoID", "77"},
        {"activitytimertimeout", "abc"},
        {"autologofftimeout", ""},
        {"enablerememberpassword", "True"},
        {"tablerating_icon_shown", "true"},
        {"tableratingiconshown", "false"},
        {"pokerlobbytype", ""},
        {"handhistorynetworkname", "  spaced  "},
        {"filterringgamess", "small ring games"},
        {"filterringgamessmall", "not a key"},
        {"clientip_6", "127.0.0.1:20006,20007"},
    };
    // Start from an empty table: a shipped "link_website" beside the capital
    // one would leave open which of the two applies.
    QStringList statements{QStringLiteral("DELETE FROM tbl_config")};
    // Statements and values run in parallel. The first, empty list belongs to the DELETE, which
    // has no placeholders, and the 13 rows bring both lists to 14 entries.
    QList<QVariantList> values{QVariantList()};
    for (const auto& row : rows) {
        statements << insert;
        values << QVariantList{row.first, row.second};
    }
    QVERIFY(TestStores::Exec(ConfigFile(), statements, values));

    CConfig* pConfig = Load();
    QVERIFY(pConfig);
    QCOMPARE(pConfig->GetLinkWebsite(), QStringLiteral("http://127.0.0.1:1/upper"));
    QCOMPARE(pConfig->GetCasinoID(), 77);
    // A row that is present but holds no number replaces the default with 0 instead of leaving it
    // alone.
    QCOMPARE(pConfig->GetActivityTimerTimeout(), 0);
    QCOMPARE(pConfig->GetAutoLogOffTimeout(), 0);
    QCOMPARE(pConfig->GetEnableRememberPassword(), false);
    QCOMPARE(pConfig->GetTableRatingIconShown(), true);
    QCOMPARE(pConfig->GetPokerLobbyType(), QString());
    QCOMPARE(pConfig->GetHandHistoryNetworkName(), QStringLiteral("  spaced  "));
    QCOMPARE(pConfig->GetFilterRinggamesSmall(), QStringLiteral("small ring games"));
    QCOMPARE(pConfig->GetFilterRinggames(), QString());
    QCOMPARE(pConfig->GetClientIP6(), QStringLiteral("127.0.0.1:20006,20007"));
    // Untouched values keep their defaults.
    QCOMPARE(pConfig->GetSubSkin(), 1);
    QCOMPARE(pConfig->GetOptionAdsPopups(), true);
}

void TestConfig::laterRowWins()
{
    // The shipped table keys its rows; a hand-made one may repeat a key.
    m_pInstallation.reset(new CTestInstallation());
    QVERIFY(m_pInstallation->IsValid());
    QVERIFY(TestStores::Exec(ConfigFile(), {QStringLiteral("DROP TABLE tbl_config"),
                                            QStringLiteral("CREATE TABLE tbl_config (COV_cKey TEXT, COV_cValue TEXT)"),
                                            QStringLiteral("INSERT INTO tbl_config VALUES ('subskin', '5')"),
                                            QStringLiteral("INSERT INTO tbl_config VALUES ('subskin', '6')")}));
    CConfig* pConfig = Load();
    QVERIFY(pConfig);
    // The default is 1, so 6 shows both that the rows were applied and that the second one came
    // last.
    QCOMPARE(pConfig->GetSubSkin(), 6);
}

// Follows one configuration through its life: 11 is loaded, the store changes to 12 behind its
// back, and 12 shows up after the instance has been destroyed and created again.
void TestConfig::loadsOnceAndIsDeletedLater()
{
    m_pInstallation.reset(new CTestInstallation());
    QVERIFY(m_pInstallation->IsValid());
    // The shipped table keys its rows, so OR REPLACE overwrites the existing casinoid and leaves
    // one row for it.
    const QString update = QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
    QVERIFY(TestStores::Exec(ConfigFile(), {update}, {{QStringLiteral("casinoid"), QStringLiteral("11")}}));

    QVERIFY(!CConfig::IsExisting());
    QPointer<CConfig> pFirst = Load();
    QVERIFY(pFirst);
    QVERIFY(CConfig::IsExisting());
    QCOMPARE(pFirst->GetCasinoID(), 11);

    // A changed row takes effect at the next start only.
    QVERIFY(TestStores::Exec(ConfigFile(), {update}, {{QStringLiteral("casinoid"), QStringLiteral("12")}}));
    QCOMPARE(CConfig::GetInstance(), pFirst.data());
    QCOMPARE(CConfig::GetInstance()->GetCasinoID(), 11);

    CConfig::DestroyInstance();
    QVERIFY(!CConfig::IsExisting());
    QVERIFY(!pFirst.isNull()); // deletion waits for the event loop
    QTRY_VERIFY(pFirst.isNull());

    // Calls GetInstance() directly because the store opened by Load() is still there;
    // DestroyInstance() above ended the configuration alone.
    CConfig* pSecond = CConfig::GetInstance();
    QVERIFY(pSecond);
    QCOMPARE(pSecond->GetCasinoID(), 12);
}

// Provides a QCoreApplication without a GUI, and with it the event loop that the deferred deletion
// needs.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
