/*
 * Runs CSocketKey against a local fake web service and checks which request it posts, which
 * answers it takes and which client id it leaves in the settings. Setup() writes the two service
 * addresses to the config store and opens the stores, StoreClientId() may then plant an id, and
 * after that a test makes its CSocketKey. InitEncryption() starts the request, and the result
 * comes back through signal_GotEncryptionData, which a spy watches. The fake service lives for the
 * whole run, while installation, settings and request log start anew for each test.
 */
#include "CConfig.h"
#include "CDownload.h"
#include "CFakeWeb.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSocketKey.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// RFC 1321: the digest of the empty input, every machine's machine string.
const QByteArray MachineString("d41d8cd98f00b204e9800998ecf8427e");

// Steps of 7 keep all bytes of a key different, so a shifted or shortened key fails a comparison.
// The sum wraps at 256: for 'A' (65) byte 27 is 254 and byte 28 is 5. Keys therefore hold bytes
// outside ASCII and travel to the fake service as hex.
QByteArray KeyBytes(char first)
{
    QByteArray key(CSocketKey::KeySize, '\0');
    for (int i = 0; i < key.size(); ++i)
        key[i] = char(first + i * 7);
    return key;
}
} // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around every test function and every
// data row, so rows don't see each other's settings.
class TestSocketKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void storedClientIdAsksForUpdate();
    void noClientIdAsksForNewOne();
    void storedIdOfNoUseAsksForNewOne_data();
    void storedIdOfNoUseAsksForNewOne();
    void readyKeyAnswersAtOnce();
    void answers_data();
    void answers();
    void transportFailureKeepsTheClientId();
    void refusalMakesNextRequestAnAdd();
    void onlyTheLastRequestCounts();
    void resetDropsRunningRequest();
    void clientIdFollowsTheSetting();

private:
    // Tests give /keyservice to the address they expect to be called and another path to the
    // other, so a request sent to the wrong one shows. The defaults serve tests that never use
    // that address.
    void Setup(const QString& addPath = QStringLiteral("/add"), const QString& updatePath = QStringLiteral("/update"));
    // Needs Setup() first, because it saves to the opened settings store.
    void StoreClientId(int id);
    // The client id as written to the settings store.
    QString StoredClientId();

    // Routes set by one test stay in place for the next ones, so a test that scripts an answer
    // sets its own route first.
    CFakeWeb m_Web;
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestSocketKey::initTestCase()
{
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
    // Several tests draw ids from this one route, so they check for an id of at least 500 and not
    // for an exact number.
    QVERIFY(m_Web
                .Call(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("key")},
                                  {QStringLiteral("path"), QStringLiteral("/keyservice")},
                                  {QStringLiteral("key_hex"), QString::fromLatin1(KeyBytes('A').toHex())},
                                  {QStringLiteral("next_id"), 500}})
                .value(QStringLiteral("event")) == QLatin1String("ok"));
}

void TestSocketKey::init()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    // Leaves the addresses that Setup() inserts as the only rows, and lets its plain INSERT meet
    // no older row with the same key.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), {QStringLiteral("DELETE FROM tbl_config")}));
    // Tests count requests from zero, so those of the test before have to go.
    m_Web.ClearRequests();
}

// Takes things down in the reverse order of their making: the singletons while their stores are
// still open, then the stores, and last the installation that holds the files. Without the
// DestroyInstance() calls the next test would get the settings of this one.
void TestSocketKey::cleanup()
{
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestSocketKey::Setup(const QString& addPath, const QString& updatePath)
{
    // The addresses are written before OpenAll() and before the settings singleton is first asked
    // for, so nothing starts up on an empty config table.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                             {QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)"),
                              QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                             {{QStringLiteral("link_encryptionkey_add"), m_Web.Url(addPath)},
                              {QStringLiteral("link_encryptionkey_update"), m_Web.Url(updatePath)}}));
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance();
}

void TestSocketKey::StoreClientId(int id)
{
    CSettings::GetInstance()->SetClientID(id, nullptr, true);
    CSettings::GetInstance()->slot_SaveSettings(true);
}

// Saves first, as a changed id may so far be in memory only, then reads the table itself and not
// CSettings, so the test sees what a later start would find.
QString TestSocketKey::StoredClientId()
{
    CSettings::GetInstance()->slot_SaveSettings(true);
    const QList<QStringList> rows = TestStores::Query(
        Pathes::SettingsDB(),
        QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cUser = '' AND URS_cKey = 'clientid'"));
    // A missing row gives an empty string, which differs from the "0" that a given up id leaves
    // behind.
    return rows.isEmpty() ? QString() : rows.constFirst().constFirst();
}

void TestSocketKey::storedClientIdAsksForUpdate()
{
    Setup(QStringLiteral("/add"), QStringLiteral("/keyservice"));
    StoreClientId(7);
    CSocketKey key;
    QCOMPARE(key.GetClientID(), 7u);
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    // The request runs asynchronously: the call returns with the request running and no signal
    // sent. The spy exists before the call, so it can't miss one.
    QVERIFY(key.IsRunning());
    QCOMPARE(done.count(), 0);
    QVERIFY(done.wait(10000));
    QCOMPARE(done.constFirst().at(0).toBool(), true);
    QVERIFY(!key.IsRunning());
    QCOMPARE(key.GetKey(), KeyBytes('A'));
    QCOMPARE(key.GetClientID(), 7u);

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0)[QStringLiteral("method")].toString(), QStringLiteral("POST"));
    QCOMPARE(requests.at(0)[QStringLiteral("path")].toString(), QStringLiteral("/keyservice"));
    QCOMPARE(CFakeWeb::Body(requests.at(0)), QByteArray("clientid=7"));
    QCOMPARE(CFakeWeb::Header(requests.at(0), QStringLiteral("Content-Type")),
             QStringLiteral("application/x-www-form-urlencoded"));
}

void TestSocketKey::noClientIdAsksForNewOne()
{
    Setup(QStringLiteral("/keyservice"), QStringLiteral("/update"));
    CSocketKey key;
    // 0 stands for "no client id" and makes the next request an add.
    QCOMPARE(key.GetClientID(), 0u);
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.constFirst().at(0).toBool(), true);
    QVERIFY(key.GetClientID() >= 500u);
    QCOMPARE(key.GetKey(), KeyBytes('A'));
    // The new id is also in the store, so a later request can update it instead of adding another.
    QCOMPARE(StoredClientId(), QString::number(key.GetClientID()));

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0)[QStringLiteral("path")].toString(), QStringLiteral("/keyservice"));
    const QByteArray body = CFakeWeb::Body(requests.at(0));
    QCOMPARE(body, QByteArray("type=1&machinestring=") + MachineString);
    // 21 characters of field names and type plus the 32 of the machine string.
    QCOMPARE(body.size(), 53);
}

// Ids that are not positive count as none. A test for "not 0" on the unsigned value would let two
// of them through: -1 becomes 4294967295 and the most negative int becomes 2147483648.
void TestSocketKey::storedIdOfNoUseAsksForNewOne_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("zero") << 0;
    QTest::newRow("minus one") << -1;
    QTest::newRow("most negative") << int(0x80000000u);
}

void TestSocketKey::storedIdOfNoUseAsksForNewOne()
{
    QFETCH(int, stored);
    Setup(QStringLiteral("/keyservice"), QStringLiteral("/update"));
    StoreClientId(stored);
    CSocketKey key;
    QCOMPARE(key.GetClientID(), 0u);
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0)[QStringLiteral("path")].toString(), QStringLiteral("/keyservice"));
    QCOMPARE(CFakeWeb::Body(requests.at(0)), QByteArray("type=1&machinestring=") + MachineString);
}

// The first request is an add and the last one an update, so both addresses lead to the key
// service.
void TestSocketKey::readyKeyAnswersAtOnce()
{
    Setup(QStringLiteral("/keyservice"), QStringLiteral("/keyservice"));
    CSocketKey key;
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    m_Web.ClearRequests();

    key.InitEncryption();
    QCOMPARE(done.count(), 2); // inside the call
    QCOMPARE(done.at(1).at(0).toBool(), true);
    QVERIFY(!key.IsRunning());
    // Transfers are children of the key object. Once none is left, no request can still be under
    // way and the count of 0 below is final.
    QVERIFY(WaitUntil([&] { return key.findChildren<CDownload*>().isEmpty(); }, 10000));
    QCOMPARE(m_Web.Requests().size(), 0);

    // Without the key the stored client id is updated.
    const unsigned int id = key.GetClientID();
    // Drops the key only. The client id stays, which is why the next request is an update and not
    // an add.
    key.ResetEncyptionKey();
    QVERIFY(key.GetKey().isEmpty());
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    QCOMPARE(key.GetClientID(), id);
    QCOMPARE(CFakeWeb::Body(m_Web.Requests().last()), QByteArray("clientid=") + QByteArray::number(id));
}

// An accepted answer is a decimal id, a minus and exactly 64 key bytes, sent with status 200. Each
// row breaks one of these rules or tries a limit of it.
void TestSocketKey::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<uint>("clientId"); // 42 is the id held before the request
    QTest::addColumn<QByteArray>("key");

    const QByteArray key = KeyBytes('a');
    QByteArray keyWithMinus = key;
    // Only the first minus separates id and key. Splitting at the last one, here the final key
    // byte, would leave no valid id and no key.
    keyWithMinus[10] = '-';
    keyWithMinus[63] = '-';
    // A zero as the first byte would make the key look empty to code that treats it as a C string.
    QByteArray keyWithZero = key;
    keyWithZero[0] = '\0';
    const QByteArray none;

    QTest::newRow("id and key") << 200 << QByteArray("123-") + key << true << 123u << key;
    QTest::newRow("minus inside the key") << 200 << QByteArray("9-") + keyWithMinus << true << 9u << keyWithMinus;
    QTest::newRow("zero bytes in the key") << 200 << QByteArray("9-") + keyWithZero << true << 9u << keyWithZero;
    QTest::newRow("largest id") << 200 << QByteArray("2147483647-") + key << true << 2147483647u << key;
    // Answers that carry no usable id are refused and leave the held id alone.
    QTest::newRow("letters for the id") << 200 << QByteArray("abc-") + key << false << 42u << none;
    // 99999999999 doesn't fit into 32 bits, so it has to be refused and not cut down to some other
    // id.
    QTest::newRow("id too large") << 200 << QByteArray("99999999999-") + key << false << 42u << none;
    QTest::newRow("id 0") << 200 << QByteArray("0-") + key << false << 42u << none;
    QTest::newRow("no id before the minus") << 200 << QByteArray("-") + key << false << 42u << none;
    // The line end makes 65 bytes after the minus; it is not trimmed away.
    QTest::newRow("line end after the key") << 200 << QByteArray("123-") + key + '\n' << false << 42u << none;
    QTest::newRow("key too short") << 200 << QByteArray("123-") + key.left(63) << false << 42u << none;
    // The bytes of KeyBytes('a') include no minus, so this answer has none at all.
    QTest::newRow("no minus") << 200 << QByteArray("123") + key << false << 42u << none;
    QTest::newRow("empty answer") << 200 << QByteArray() << false << 42u << none;
    QTest::newRow("HTTP error") << 500 << QByteArray("123-") + key << false << 42u << none;
    // With an HTTP error the body doesn't count: the same bytes with status 200 clear the id, here
    // 42 stays.
    QTest::newRow("HTTP error saying ERROR") << 500 << QByteArray("ERROR-") + key << false << 42u << none;
    // The service's own refusal makes the id worthless.
    QTest::newRow("ERROR with a key") << 200 << QByteArray("ERROR-") + key << false << 0u << none;
    QTest::newRow("ERROR alone") << 200 << QByteArray("ERROR invalid request") << false << 0u << none;
}

void TestSocketKey::answers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QFETCH(uint, clientId);
    QFETCH(QByteArray, key);

    Setup(QStringLiteral("/scripted"), QStringLiteral("/scripted"));
    StoreClientId(42);
    QVERIFY(m_Web.Route(QStringLiteral("/scripted"),
                        QJsonObject{{QStringLiteral("status"), status},
                                    {QStringLiteral("body_hex"), QString::fromLatin1(answer.toHex())}}));
    CSocketKey socketKey;
    QSignalSpy done(&socketKey, &CSocketKey::signal_GotEncryptionData);
    socketKey.InitEncryption();
    QVERIFY(done.wait(10000));
    // Gives a second signal the chance to arrive before the count is taken.
    SpinEventLoop(3);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.constFirst().at(0).toBool(), accepted);
    QCOMPARE(socketKey.GetKey(), key);
    // The id has to agree in three places: the key object, the settings in memory and the store.
    QCOMPARE(socketKey.GetClientID(), clientId);
    QCOMPARE(CSettings::GetInstance()->GetClientID(), int(clientId));
    QCOMPARE(StoredClientId(), QString::number(clientId));
    QVERIFY(!socketKey.IsRunning());
}

// A lost connection says nothing about the id, unlike the service's ERROR, so 77 must survive both
// in memory and in the store.
void TestSocketKey::transportFailureKeepsTheClientId()
{
    // The update service drops the connection without an answer.
    Setup(QStringLiteral("/keyservice"), QStringLiteral("/drop"));
    QVERIFY(m_Web.Route(QStringLiteral("/drop"), QJsonObject{{QStringLiteral("drop"), true}}));
    StoreClientId(77);

    CSocketKey key;
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.constFirst().at(0).toBool(), false);
    QCOMPARE(key.GetClientID(), 77u);
    QVERIFY(key.GetKey().isEmpty());
    QCOMPARE(StoredClientId(), QStringLiteral("77"));

    // The next request updates the same id again.
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    QCOMPARE(CFakeWeb::Body(m_Web.Requests().last()), QByteArray("clientid=77"));
}

// The refused update sets the id to 0, and that alone turns the next InitEncryption() into an add,
// which goes to the other address and succeeds.
void TestSocketKey::refusalMakesNextRequestAnAdd()
{
    Setup(QStringLiteral("/keyservice"), QStringLiteral("/refuse"));
    QVERIFY(m_Web.Route(QStringLiteral("/refuse"), QJsonObject{{QStringLiteral("body"), QStringLiteral("ERROR")}}));
    StoreClientId(77);

    CSocketKey key;
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.constFirst().at(0).toBool(), false);
    QCOMPARE(key.GetClientID(), 0u);
    QCOMPARE(StoredClientId(), QStringLiteral("0"));

    key.InitEncryption();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.at(1).at(0).toBool(), true);
    QCOMPARE(CFakeWeb::Body(m_Web.Requests().last()), QByteArray("type=1&machinestring=") + MachineString);
    QVERIFY(key.GetClientID() >= 500u);
}

void TestSocketKey::onlyTheLastRequestCounts()
{
    Setup(QStringLiteral("/slowkey"), QStringLiteral("/update"));
    QVERIFY(m_Web.Route(QStringLiteral("/slowkey"),
                        QJsonObject{{QStringLiteral("delay_ms"), 800},
                                    {QStringLiteral("body_hex"),
                                     QString::fromLatin1(QByteArray(QByteArray("1-") + KeyBytes('1')).toHex())}}));
    CSocketKey key;
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    // The route may change only after the service has the first request; otherwise both requests
    // could get the second answer.
    QVERIFY(WaitUntil([&] { return m_Web.Requests().size() == 1; }, 5000));

    // The first answer is fixed and on its way; the second request gets another.
    QVERIFY(m_Web.Route(QStringLiteral("/slowkey"),
                        QJsonObject{{QStringLiteral("body_hex"),
                                     QString::fromLatin1(QByteArray(QByteArray("2-") + KeyBytes('2')).toHex())}}));
    // Starts while the first answer is still held back for 800 ms. The newer request replaces the
    // older one, so id 1 and its key must never show up.
    key.InitEncryption();
    QVERIFY(done.wait(10000));
    // The first transfer goes with its reply: nothing is left to answer.
    QVERIFY(WaitUntil([&] { return key.findChildren<CDownload*>().isEmpty(); }, 10000));
    QVERIFY(!key.IsRunning());
    // A late signal from the first request would be delivered here and raise the count to 2.
    SpinEventLoop();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.constFirst().at(0).toBool(), true);
    QCOMPARE(key.GetClientID(), 2u);
    QCOMPARE(key.GetKey(), KeyBytes('2'));
    QVERIFY(key.findChildren<CDownload*>().isEmpty());
}

void TestSocketKey::resetDropsRunningRequest()
{
    Setup(QStringLiteral("/slowkey2"));
    QVERIFY(m_Web.Route(QStringLiteral("/slowkey2"),
                        QJsonObject{{QStringLiteral("delay_ms"), 500},
                                    {QStringLiteral("body_hex"),
                                     QString::fromLatin1(QByteArray(QByteArray("5-") + KeyBytes('5')).toHex())}}));
    CSocketKey key;
    QSignalSpy done(&key, &CSocketKey::signal_GotEncryptionData);
    key.InitEncryption();
    QVERIFY(key.IsRunning());
    // The request has to be at the service before the reset, so that a transfer really under way
    // is dropped.
    QVERIFY(WaitUntil([&] { return m_Web.Requests().size() == 1; }, 5000));
    key.ResetEncyptionKey();
    QVERIFY(!key.IsRunning());
    QVERIFY(WaitUntil([&] { return key.findChildren<CDownload*>().isEmpty(); }, 10000));
    SpinEventLoop();
    // A dropped request ends without any signal, not even one for failure, and id 5 from its
    // answer is not taken over.
    QCOMPARE(done.count(), 0);
    QVERIFY(key.GetKey().isEmpty());
    QCOMPARE(key.GetClientID(), 0u);
}

void TestSocketKey::clientIdFollowsTheSetting()
{
    Setup();
    StoreClientId(31);
    CSocketKey key;
    QCOMPARE(key.GetClientID(), 31u);
    // Made after StoreClientId(), so it counts just the two changes below: to 12 and to 0.
    QSignalSpy changed(CSettings::GetInstance(), &CSettings::signal_ClientIDChanged);
    key.SetClientID(12);
    QCOMPARE(key.GetClientID(), 12u);
    QCOMPARE(CSettings::GetInstance()->GetClientID(), 12);
    QCOMPARE(StoredClientId(), QStringLiteral("12"));
    key.ResetClientID();
    QCOMPARE(key.GetClientID(), 0u);
    QCOMPARE(StoredClientId(), QStringLiteral("0"));
    QCOMPARE(changed.count(), 2);
}

// The test class is declared in a .cpp file, so its moc output has to be included at the end of
// that same file.
QTEST_GUILESS_MAIN(TestSocketKey)
#include "tst_socketkey.moc"
