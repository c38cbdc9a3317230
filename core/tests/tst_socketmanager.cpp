// The connection manager against the fake room (automatic mode, several game
// server ports) and the local key service, over loopback: key first, attempts
// over the server list, the error policy, the kept session and the re-login.
#include "CConfig.h"
#include "CEventAfterLogin.h"
#include "CFakeRoom.h"
#include "CFakeWeb.h"
#include "CPacketBridge.h"
#include "CPacketLayerWrapper.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSocketManager.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "LoginPackets.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace {
// RFC 1321: the digest of the empty input, every machine's machine string.
const QByteArray MachineString("d41d8cd98f00b204e9800998ecf8427e");
const QByteArray EncryptionKey = QByteArray("manager test key ").repeated(4).left(64);
constexpr int FirstIssuedId = 900;
constexpr int WaitMs = 15000;
const QString User = QStringLiteral("player1");
const QString Hash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

QJsonObject Cmd(const char* name, QJsonObject args = QJsonObject())
{
    return CFakeRoom::Command(name, args);
}

QJsonObject Step(const char* what, QJsonObject args = QJsonObject())
{
    args.insert(QStringLiteral("do"), QLatin1String(what));
    return args;
}

CSocket::STimings Timings()
{
    CSocket::STimings timings;
    timings.iInitTimeoutMs = 1500;
    timings.iHandshakeAnswerMs = 1000;
    timings.iWatchdogMs = 3000;
    return timings;
}

CSocketManager::SBackoff Backoff()
{
    CSocketManager::SBackoff backoff;
    backoff.iRoundDelayMs = 40;
    backoff.iReconnectDelayMs = 20;
    backoff.iMaxDelayMs = 160;
    return backoff;
}

// Ports where nobody listens: taken from the system, then given back.
QList<quint16> DeadPorts(int n)
{
    QList<quint16> ports;
    QList<std::shared_ptr<QTcpServer>> servers;
    for (int i = 0; i < n; ++i) {
        servers << std::make_shared<QTcpServer>();
        servers.last()->listen(QHostAddress::LocalHost);
        ports << servers.last()->serverPort();
    }
    return ports; // the servers close here
}

CSocketAddresses Servers(const QList<quint16>& ports)
{
    QStringList list;
    for (quint16 port : ports)
        list << QString::number(port);
    return CSocketAddresses(QStringList{QStringLiteral("127.0.0.1:") + list.join(',')});
}

// The ULLG record of a LGIN packet as the room logged its sub-packet.
struct SLogin
{
    QByteArray name;
    QByteArray hash;
    int alreadyLoggedIn = -1;
};

SLogin ReadLogin(const QByteArray& record)
{
    CWireReader reader(record);
    SLogin login;
    reader.Skip(4);
    login.name = reader.ReadBytes(LoginPackets::LoginNameSize);
    login.hash = reader.ReadBytes(LoginPackets::LoginHashSize + 1);
    login.alreadyLoggedIn = reader.ReadU8();
    return reader.IsOk() ? login : SLogin();
}
} // namespace

class TestSocketManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void policyOfEveryCode_data();
    void policyOfEveryCode();
    void keyFirstThenAttempt();
    void keyFailureShowsTheFailedState();
    void exhaustedServerList_data();
    void exhaustedServerList();
    void retryStartsAfresh();
    void failedStateRetriesByItself();
    void lostConnectionResumesTheSession();
    void refusedSessionLogsInAgain();
    void loginOwedUntilAnswered();
    void keyRefusalsFetchANewKey_data();
    void keyRefusalsFetchANewKey();
    void fatalRefusalsStopEverything_data();
    void fatalRefusalsStopEverything();
    void serverShutdownEndsTheProgram();
    void stoppingStartsNothing_data();
    void stoppingStartsNothing();
    void endingWhileTheHelloWaits();
    void corruptFrameEndsTheConnection();
    void soakDropsAtRandomPoints();
    void bridgeCarriesTheConnectionsPackets();

private:
    // A manager over the room's ports (or the ports given).
    CSocketManager* Make(const QList<quint16>& ports = QList<quint16>());
    QJsonArray Events(const QString& kind = QString());
    QJsonArray Hellos() { return Events(QStringLiteral("hello")); }
    // The packets the room received in `group`.
    QJsonArray Packets(const QString& group);
    void StoreClientId(int id);
    void LogIn();
    // Tells the manager of every login answer, as the mediator does; the
    // answers so far.
    std::shared_ptr<int> AnswerLogins(CSocketManager* pManager);

    CFakeWeb m_Web;
    CFakeRoom m_Room;
    QList<quint16> m_lstPorts;
    std::unique_ptr<CTestInstallation> m_pInstall;
    QPointer<CSocketManager> m_pManager;
};

void TestSocketManager::initTestCase()
{
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
    QVERIFY2(m_Room.Start(), qPrintable(m_Room.LastError()));
    QCOMPARE(CFakeRoom::Event(m_Room.Call(Cmd("key", {{"hex", CFakeRoom::Hex(EncryptionKey)}}))), QString("ok"));
    const QJsonObject autoMode = m_Room.Call(Cmd("auto", {{"ports", 3}, {"keepalive_ms", 300}}));
    for (const QJsonValue& port : autoMode.value("ports").toArray())
        m_lstPorts << quint16(port.toInt());
    QCOMPARE(m_lstPorts.size(), 3);
}

void TestSocketManager::init()
{
    QVERIFY(m_Web
                .Call(QJsonObject{{"cmd", "key"},
                                  {"path", "/key"},
                                  {"key_hex", CFakeRoom::Hex(EncryptionKey)},
                                  {"next_id", FirstIssuedId}})
                .value("event") == QLatin1String("ok"));
    m_Web.ClearRequests();
    m_Room.Call(Cmd("events", {{"clear", true}}));
    m_Room.Call(Cmd("plan", {{"clear", true}}));

    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    const QString insert = QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), {insert, insert},
                             {{QStringLiteral("link_encryptionkey_add"), m_Web.Url(QStringLiteral("/key"))},
                              {QStringLiteral("link_encryptionkey_update"), m_Web.Url(QStringLiteral("/key"))}}));
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestSocketManager::cleanup()
{
    delete m_pManager.data();
    // The room sees the last client go before the next test plans anything.
    QVERIFY(WaitUntil(
        [this] {
            const QJsonArray all = Events();
            int accepted = 0;
            int closed = 0;
            for (const QJsonValue& e : all) {
                accepted += e["ev"] == QLatin1String("accept");
                closed += e["ev"] == QLatin1String("closed");
            }
            return accepted == closed;
        },
        WaitMs));
    m_Room.Call(Cmd("plan", {{"clear", true}}));
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CUserInfo::DestroyInstance();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestSocketManager::cleanupTestCase()
{
    m_Room.Call(Cmd("quit"));
}

CSocketManager* TestSocketManager::Make(const QList<quint16>& ports)
{
    m_pManager = new CSocketManager(Servers(ports.isEmpty() ? m_lstPorts : ports));
    m_pManager->SetTimings(Timings());
    m_pManager->SetBackoff(Backoff());
    return m_pManager;
}

QJsonArray TestSocketManager::Events(const QString& kind)
{
    const QJsonArray all = m_Room.Call(Cmd("events")).value("list").toArray();
    if (kind.isEmpty())
        return all;
    QJsonArray some;
    for (const QJsonValue& e : all)
        if (e["ev"] == kind)
            some << e;
    return some;
}

QJsonArray TestSocketManager::Packets(const QString& group)
{
    QJsonArray some;
    for (const QJsonValue& p : Events(QStringLiteral("packet")))
        if (p["group"] == group)
            some << p;
    return some;
}

void TestSocketManager::StoreClientId(int id)
{
    CSettings::GetInstance()->SetClientID(id, nullptr, true);
}

void TestSocketManager::LogIn()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    pUser->SetUsername(User);
    pUser->SetPasswordHashed(Hash);
    pUser->SetLoggedIn(User);
    QVERIFY(pUser->IsLoggedIn());
}

std::shared_ptr<int> TestSocketManager::AnswerLogins(CSocketManager* pManager)
{
    auto answers = std::make_shared<int>(0);
    connect(pManager, &CSocketManager::signal_HasPacket, pManager, [pManager, answers](const QByteArray& packet) {
        if (packet.startsWith("LGIN")) {
            ++*answers;
            pManager->LoginAnswered();
        }
    });
    return answers;
}

void TestSocketManager::policyOfEveryCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("policy");
    const int next = CSocketManager::PolicyNextAttempt;
    QTest::newRow("0 none") << 0 << next;
    QTest::newRow("1 refused") << 1 << next;
    QTest::newRow("2 wrong version") << 2 << int(CSocketManager::PolicyStopFatal);
    QTest::newRow("3 client blocked") << 3 << int(CSocketManager::PolicyStopFatal);
    QTest::newRow("4 bad client id") << 4 << int(CSocketManager::PolicyNewClientID);
    QTest::newRow("5 check failed") << 5 << int(CSocketManager::PolicyNewKey);
    QTest::newRow("6 bad session") << 6 << int(CSocketManager::PolicyNewSession);
    for (int code = 7; code <= 12; ++code)
        QTest::newRow(qPrintable(QString::number(code))) << code << next;
    QTest::newRow("13 server shutdown") << 13 << int(CSocketManager::PolicyShutDown);
    QTest::newRow("14 other refusal") << 14 << next;
    QTest::newRow("15 unknown") << 15 << next;
}

void TestSocketManager::policyOfEveryCode()
{
    QFETCH(int, code);
    QFETCH(int, policy);
    QCOMPARE(int(CSocketManager::PolicyFor(CSocket::ESocketError(code))), policy);
}

void TestSocketManager::keyFirstThenAttempt()
{
    StoreClientId(7);
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("serve")}}}));
    CSocketManager* pManager = Make();
    QSignalSpy dialog(pManager, &CSocketManager::signal_NetworkDialogShown);
    QSignalSpy closed(pManager, &CSocketManager::signal_NetworkDialogClosed);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    QSignalSpy state(pManager, &CSocketManager::signal_ConnectionStateChanged);
    pManager->Start();
    // The dialog shows attempt 1 of 9 while the key is fetched.
    QCOMPARE(dialog.count(), 1);
    QCOMPARE(dialog.at(0).at(0).toInt(), 0);
    QCOMPARE(dialog.at(0).at(1).toInt(), 9);

    QVERIFY(connected.wait(WaitMs));
    QCOMPARE(connected.at(0).at(0).value<quint16>(), quint16(1));
    QCOMPARE(state.count(), 1);
    QCOMPARE(int(pManager->GetConnectionState()), int(EConnectionState::Connected));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(pManager->GetConnectionSession().size(), CSocket::SessionSize);

    // The update request went out first, byte for byte; the hello followed.
    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0)["method"].toString(), QStringLiteral("POST"));
    QCOMPARE(CFakeWeb::Body(requests.at(0)), QByteArray("clientid=7"));
    const QJsonArray hellos = Hellos();
    QCOMPARE(hellos.size(), 1);
    QCOMPARE(hellos.at(0)["tag"].toString(), QStringLiteral("GCLC"));
    QCOMPARE(hellos.at(0)["clientid"].toInt(), 7);
    QVERIFY(hellos.at(0)["ok"].toBool());
}

void TestSocketManager::keyFailureShowsTheFailedState()
{
    QVERIFY(m_Web.Call(QJsonObject{{"cmd", "key"}, {"path", "/key"}, {"error", true}}).value("event") == "ok");
    CSocketManager* pManager = Make();
    QSignalSpy dialog(pManager, &CSocketManager::signal_NetworkDialogShown);
    pManager->Start();
    QVERIFY(WaitUntil([&] { return dialog.count() >= 2; }, WaitMs));
    // Nothing left to try: the dialog's failed state, and no attempt.
    QCOMPARE(dialog.last().at(0).toInt(), dialog.last().at(1).toInt());
    // No key request, attempt or socket left in flight to follow it.
    QVERIFY(pManager->IsIdle());
    QCOMPARE(Events(QStringLiteral("accept")).size(), 0);
    QCOMPARE(dialog.count(), 2);
}

void TestSocketManager::exhaustedServerList_data()
{
    QTest::addColumn<QJsonObject>("step"); // empty: nobody listens
    QTest::newRow("1 refused") << Step("refuse", {{"code", "FAIL"}});
    QTest::newRow("1 refused, RCFL") << Step("refuse", {{"code", "RCFL"}});
    QTest::newRow("7 neither yes nor no") << Step("unknown");
    QTest::newRow("9 nobody listens") << QJsonObject();
    QTest::newRow("9 or 10 closed after the hello") << Step("close");
    QTest::newRow("12 no answer") << Step("silent");
    QTest::newRow("14 other refusal") << Step("refuse", {{"code", "WHAT"}});
}

void TestSocketManager::exhaustedServerList()
{
    QFETCH(QJsonObject, step);
    const bool listening = !step.isEmpty();
    const QList<quint16> ports = listening ? m_lstPorts.mid(0, 2) : DeadPorts(2);
    QJsonArray steps;
    for (int i = 0; i < 6; ++i)
        steps << step;
    if (listening)
        m_Room.Call(Cmd("plan", {{"steps", steps}}));

    CSocketManager* pManager = Make(ports);
    QSignalSpy dialog(pManager, &CSocketManager::signal_NetworkDialogShown);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    // Three rounds over two servers, then the failed state.
    QVERIFY(WaitUntil([&] { return !dialog.isEmpty() && dialog.last().at(0).toInt() == 6; }, 4 * WaitMs));
    QCOMPARE(dialog.last().at(1).toInt(), 6);
    // No key request, attempt or socket left in flight to follow it.
    QVERIFY(pManager->IsIdle());
    QCOMPARE(dialog.last().at(0).toInt(), 6);
    QCOMPARE(connected.count(), 0);
    if (listening) {
        const QJsonArray hellos = Hellos();
        QCOMPARE(hellos.size(), 6);
        // Each round goes over both servers in the same order.
        for (int i = 2; i < 6; ++i)
            QCOMPARE(hellos.at(i)["port"].toInt(), hellos.at(i - 2)["port"].toInt());
        QVERIFY(hellos.at(0)["port"] != hellos.at(1)["port"]);
        // Not one attempt more.
        QCOMPARE(Events(QStringLiteral("accept")).size(), 6);
    }
}

void TestSocketManager::retryStartsAfresh()
{
    const QList<quint16> ports = m_lstPorts.mid(0, 1);
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("close"), Step("close"), Step("close"), Step("serve")}}}));
    CSocketManager* pManager = Make(ports);
    QSignalSpy dialog(pManager, &CSocketManager::signal_NetworkDialogShown);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    QVERIFY(WaitUntil([&] { return !dialog.isEmpty() && dialog.last().at(0).toInt() == 3; }, 2 * WaitMs));
    QCOMPARE(connected.count(), 0);

    // Retry: the list is refilled, the key is still good, the next attempt connects.
    pManager->slot_RestartConnectToServer();
    QVERIFY(connected.wait(WaitMs));
    QCOMPARE(m_Web.Requests().size(), 1);
    QCOMPARE(Hellos().size(), 4);
}

// The failed state waits for Retry, and starts a new cycle by itself after a
// pause: a room that was down for a while (restarted) is found again.
void TestSocketManager::failedStateRetriesByItself()
{
    const QList<quint16> ports = m_lstPorts.mid(0, 1);
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("close"), Step("close"), Step("close"), Step("serve")}}}));
    CSocketManager* pManager = Make(ports);
    CSocketManager::SBackoff backoff = Backoff();
    backoff.iRetryCycleMs = 300;
    pManager->SetBackoff(backoff);
    QSignalSpy dialog(pManager, &CSocketManager::signal_NetworkDialogShown);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    QVERIFY(connected.wait(4 * WaitMs));
    // The failed state showed first; then the new cycle by itself.
    int failed = -1;
    for (int i = 0; i < dialog.count() && failed < 0; ++i) {
        if (dialog.at(i).at(0).toInt() == 3 && dialog.at(i).at(1).toInt() == 3)
            failed = i;
    }
    QVERIFY(failed >= 0);
    bool restarted = false;
    for (int i = failed + 1; i < dialog.count() && !restarted; ++i)
        restarted = dialog.at(i).at(0).toInt() == 0;
    QVERIFY(restarted);
    QVERIFY(!pManager->IsRetryPending());
    QCOMPARE(Hellos().size(), 4);
    // The key was still good: fetched once.
    QCOMPARE(m_Web.Requests().size(), 1);
}

void TestSocketManager::lostConnectionResumesTheSession()
{
    CSocketManager* pManager = Make();
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    QList<int> states;
    QObject listener; // goes with this case's locals
    connect(pManager, &CSocketManager::signal_ConnectionStateChanged, &listener,
            [&states, pManager] { states << int(pManager->GetConnectionState()); });
    QSignalSpy packets(pManager, &CSocketManager::signal_HasPacket);
    pManager->Start();
    QVERIFY(connected.wait(WaitMs));
    const QByteArray session = pManager->GetConnectionSession();
    QVERIFY(packets.wait(WaitMs)); // a keep-alive: the connection stands

    QCOMPARE(CFakeRoom::Event(m_Room.Call(Cmd("drop"))), QString("dropped"));
    QVERIFY(WaitUntil([&] { return connected.count() == 2; }, WaitMs));
    QCOMPARE(connected.at(1).at(0).value<quint16>(), quint16(2));
    // Announced when lost, before the next attempt, and once when connected
    // again.
    QCOMPARE(states, (QList<int>{EConnectionState::Connected, EConnectionState::NotConnected,
                                 EConnectionState::Connected}));
    const QJsonArray hellos = Hellos();
    QCOMPARE(hellos.size(), 2);
    QCOMPARE(hellos.at(1)["tag"].toString(), QStringLiteral("GCLR"));
    QCOMPARE(QByteArray::fromHex(hellos.at(1)["session"].toString().toLatin1()), session);
    QCOMPARE(hellos.at(1)["port"], hellos.at(0)["port"]);
    QCOMPARE(pManager->GetConnectionSession(), session);
    // The key was fetched once.
    QCOMPARE(m_Web.Requests().size(), 1);
}

void TestSocketManager::refusedSessionLogsInAgain()
{
    LogIn();
    CSocketManager* pManager = Make();
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    QVERIFY(connected.wait(WaitMs));
    const QByteArray first = pManager->GetConnectionSession();

    // The room forgets every session: the resumption is refused.
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("serve", {{"forget", true}})}}}));
    QCOMPARE(CFakeRoom::Event(m_Room.Call(Cmd("drop"))), QString("dropped"));
    QVERIFY(WaitUntil([&] { return connected.count() == 2; }, WaitMs));
    QVERIFY(WaitUntil([&] { return Packets(QStringLiteral("LGIN")).size() >= 1; }, WaitMs));
    QCOMPARE(connected.count(), 2);

    const QJsonArray hellos = Hellos();
    QCOMPARE(hellos.size(), 3);
    QCOMPARE(hellos.at(1)["tag"].toString(), QStringLiteral("GCLR"));
    QCOMPARE(hellos.at(2)["tag"].toString(), QStringLiteral("GCLC"));
    QVERIFY(pManager->GetConnectionSession() != first);
    // A new key was asked for with the kept client id before the new hello.
    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(CFakeWeb::Body(requests.at(1)), QByteArray("clientid=") + QByteArray::number(FirstIssuedId));

    // One login request, marked as coming from a logged-in player.
    const QJsonArray logins = Packets(QStringLiteral("LGIN"));
    QCOMPARE(logins.size(), 1);
    const QJsonArray subs = logins.at(0)["subs"].toArray();
    QCOMPARE(subs.size(), 1);
    const QByteArray record = QByteArray::fromHex(subs.at(0).toString().toLatin1());
    QCOMPARE(record.size(), LoginPackets::LoginRecordSize);
    QCOMPARE(record.left(4), QByteArray("ULLG"));
    const SLogin login = ReadLogin(record);
    QCOMPARE(login.name, User.toLatin1() + QByteArray(LoginPackets::LoginNameSize - User.size(), '\0'));
    QCOMPARE(login.hash, Hash.toLatin1() + '\0');
    QCOMPARE(login.alreadyLoggedIn, 1);
}

void TestSocketManager::loginOwedUntilAnswered()
{
    // The room forgets its sessions (a restart), and the new connection that
    // carries the re-login breaks before the room answers it: the next one
    // resumes that connection's session, which holds no login, so the login
    // goes again. Once answered it is no longer owed.
    LogIn();
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("serve"), Step("serve", {{"forget", true}}),
                                                  Step("serve", {{"login", "drop"}}), Step("serve"), Step("serve")}}}));
    CSocketManager* pManager = Make(m_lstPorts.mid(0, 1));
    const std::shared_ptr<int> answers = AnswerLogins(pManager);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    QVERIFY(connected.wait(WaitMs));
    QCOMPARE(CFakeRoom::Event(m_Room.Call(Cmd("drop"))), QString("dropped"));
    QVERIFY(WaitUntil([&] { return connected.count() == 3; }, WaitMs));
    QVERIFY(WaitUntil([&] { return *answers == 1; }, WaitMs));

    QCOMPARE(CFakeRoom::Event(m_Room.Call(Cmd("drop"))), QString("dropped"));
    QVERIFY(WaitUntil([&] { return connected.count() == 4; }, WaitMs));
    // Whatever the manager sent at the connection is before this.
    emit pManager->signal_SendPacket(CPacketLayerWrapper("DONE", 0, 0).ToByteArray());
    QVERIFY(WaitUntil([&] { return Packets(QStringLiteral("DONE")).size() == 1; }, WaitMs));

    QStringList order;
    for (const QJsonValue& e : Events()) {
        if (e["ev"] == QLatin1String("hello"))
            order << e["tag"].toString();
        else if (e["ev"] == QLatin1String("packet") && e["group"] == QLatin1String("LGIN"))
            order << QStringLiteral("login");
    }
    QCOMPARE(order, (QStringList{"GCLC", "GCLR", "GCLC", "login", "GCLR", "login", "GCLR"}));
    QCOMPARE(*answers, 1);
}

void TestSocketManager::keyRefusalsFetchANewKey_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("secondRequest");
    QTest::addColumn<int>("secondClientId");
    // A bad client id is given up: the add request carries the machine string.
    QTest::newRow("4 bad client id") << "IDBD" << QByteArray("type=1&machinestring=") + MachineString << FirstIssuedId;
    // A failed check keeps the id and asks for a new key only.
    QTest::newRow("5 check failed") << "CHKF" << QByteArray("clientid=7") << 7;
}

void TestSocketManager::keyRefusalsFetchANewKey()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, secondRequest);
    QFETCH(int, secondClientId);
    StoreClientId(7);
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("refuse", {{"code", code}}), Step("serve")}}}));
    CSocketManager* pManager = Make();
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    QVERIFY(connected.wait(WaitMs));

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(CFakeWeb::Body(requests.at(0)), QByteArray("clientid=7"));
    QCOMPARE(CFakeWeb::Body(requests.at(1)), secondRequest);
    const QJsonArray hellos = Hellos();
    QCOMPARE(hellos.size(), 2);
    QCOMPARE(hellos.at(0)["clientid"].toInt(), 7);
    QCOMPARE(hellos.at(1)["clientid"].toInt(), secondClientId);
    QCOMPARE(CSettings::GetInstance()->GetClientID(), secondClientId);
}

void TestSocketManager::fatalRefusalsStopEverything_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("textKey");
    QTest::newRow("2 wrong version") << "FVER"
                                     << "GCP_INVALID_VERSION";
    QTest::newRow("3 client blocked") << "FBLK"
                                      << "CLIENT_BLOCKED_ERROR";
}

void TestSocketManager::fatalRefusalsStopEverything()
{
    QFETCH(QString, code);
    QFETCH(QString, textKey);
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("refuse", {{"code", code}})}}}));
    CSocketManager* pManager = Make();
    QSignalSpy message(pManager, &CSocketManager::signal_RefusalMessage);
    QSignalSpy closed(pManager, &CSocketManager::signal_NetworkDialogClosed);
    QSignalSpy gone(pManager, &QObject::destroyed);
    pManager->Start();
    QVERIFY(message.wait(WaitMs));
    QCOMPARE(message.at(0).at(0).toString(), QStringLiteral("YOUHAVEBEENBLOCKED"));
    QCOMPARE(message.at(0).at(1).toString(), textKey);
    QCOMPARE(closed.count(), 1);
    QVERIFY(gone.wait(WaitMs)); // the manager ends itself, and its attempts with it
    QCOMPARE(Hellos().size(), 1);
}

void TestSocketManager::serverShutdownEndsTheProgram()
{
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("shutdown")}}}));
    CSocketManager* pManager = Make();
    QSignalSpy shutdown(pManager, &CSocketManager::signal_ShutDownApp);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    QVERIFY(shutdown.wait(WaitMs));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(int(pManager->GetConnectionState()), int(EConnectionState::NotConnected));
    // No attempt runs or waits to run: no second hello can follow.
    QVERIFY(WaitUntil([&] { return pManager->IsIdle() && !pManager->IsRetryPending(); }, WaitMs));
    QCOMPARE(Hellos().size(), 1);
}

void TestSocketManager::stoppingStartsNothing_data()
{
    QTest::addColumn<bool>("connected"); // else the room keeps silent after the hello

    QTest::newRow("connected") << true;
    QTest::newRow("hello unanswered") << false;
}

void TestSocketManager::stoppingStartsNothing()
{
    QFETCH(bool, connected);

    // Logged in, and the room forgets the session once it is lost: a new
    // attempt would fetch a key, say hello anew and log the player in again.
    LogIn();
    const QJsonObject first = connected ? Step("serve") : Step("silent");
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{first, Step("serve", {{"forget", true}})}}}));
    CSocketManager* pManager = Make();
    CSocket::STimings timings = Timings();
    timings.iInitTimeoutMs = 180000;
    timings.iHandshakeAnswerMs = 120000;
    pManager->SetTimings(timings);
    QSignalSpy up(pManager, &CSocketManager::signal_ConnectedToServer);
    pManager->Start();
    if (connected)
        QVERIFY(up.wait(WaitMs));
    else
        QVERIFY(WaitUntil([this] { return Hellos().size() == 1; }, WaitMs));

    QSignalSpy state(pManager, &CSocketManager::signal_ConnectionStateChanged);
    QSignalSpy dialog(pManager, &CSocketManager::signal_NetworkDialogShown);
    QSignalSpy closed(pManager, &CSocketManager::signal_NetworkDialogClosed);
    pManager->BeginStopping();
    QCOMPARE(pManager->IsIdle(), !connected); // a connection stays for the disconnect request
    QCOMPARE(closed.count(), connected ? 0 : 1);
    if (connected) {
        // The end of the connection is told at once, and nothing follows it.
        QCOMPARE(CFakeRoom::Event(m_Room.Call(Cmd("drop"))), QString("dropped"));
        QVERIFY(state.wait(WaitMs));
        QCOMPARE(state.count(), 1);
    }
    QCOMPARE(int(pManager->GetConnectionState()), int(EConnectionState::NotConnected));
    QVERIFY(pManager->IsIdle());
    // Retry and a late start do nothing either.
    pManager->slot_RestartConnectToServer();
    pManager->Start();
    SpinEventLoop();
    QVERIFY(pManager->IsIdle());
    QCOMPARE(dialog.count(), 0);
    QCOMPARE(up.count(), connected ? 1 : 0);
    QCOMPARE(Hellos().size(), 1);
    QCOMPARE(Packets(QStringLiteral("LGIN")).size(), 0);
    QCOMPARE(m_Web.Requests().size(), 1);
}

void TestSocketManager::endingWhileTheHelloWaits()
{
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("silent")}}}));
    CSocketManager* pManager = Make();
    CSocket::STimings timings = Timings();
    // Limits no run reaches: only the stop request can end the wait.
    timings.iInitTimeoutMs = std::numeric_limits<int>::max();
    timings.iHandshakeAnswerMs = std::numeric_limits<int>::max();
    pManager->SetTimings(timings);
    pManager->Start();
    QVERIFY(WaitUntil([this] { return Hellos().size() == 1; }, WaitMs));
    // The socket thread now blocks in the wait for the hello's answer; the
    // end of the program must not wait for that answer's time limit. The
    // deletion blocks this thread, so a watchdog thread ends a hung run.
    std::mutex mutex;
    std::condition_variable ended;
    bool deleted = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::minutes(3), [&] { return deleted; }))
            qFatal("the socket thread still waits for the hello's answer");
    });
    delete pManager;
    {
        std::lock_guard<std::mutex> lock(mutex);
        deleted = true;
    }
    ended.notify_one();
    watchdog.join();
    // The room saw the hello and nothing after it.
    QCOMPARE(Hellos().size(), 1);
}

void TestSocketManager::corruptFrameEndsTheConnection()
{
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("corrupt"), Step("serve")}}}));
    CSocketManager* pManager = Make();
    CSocket::STimings timings = Timings();
    timings.iWatchdogMs = 60000; // only the refused frames can end the first connection
    pManager->SetTimings(timings);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    QSignalSpy packets(pManager, &CSocketManager::signal_HasPacket);
    pManager->Start();
    QVERIFY(connected.wait(WaitMs));
    QVERIFY(WaitUntil([&] { return connected.count() == 2; }, WaitMs));
    QVERIFY(packets.wait(WaitMs)); // the second connection carries keep-alives
    const QJsonArray hellos = Hellos();
    QCOMPARE(hellos.size(), 2);
    QCOMPARE(hellos.at(1)["tag"].toString(), QStringLiteral("GCLR"));
}

void TestSocketManager::bridgeCarriesTheConnectionsPackets()
{
    // With a packet bridge the socket's packets go through it both ways, not
    // through the manager's signals; the manager's own send still arrives,
    // behind what the bridge carried before it.
    m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("serve")}}}));
    CSocketManager* pManager = Make();
    const std::shared_ptr<CPacketBridge> bridge = CPacketBridge::Create();
    QObject dispatcher;
    QList<QByteArray> incoming;
    bridge->Attach(CPacketBridge::DispatcherEnd, &dispatcher, [&incoming](const QByteArray& p) { incoming << p; });
    pManager->SetPacketBridge(bridge);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    QSignalSpy relayed(pManager, &CSocketManager::signal_HasPacket);
    pManager->Start();
    QVERIFY(connected.wait(WaitMs));
    QVERIFY(bridge->IsAttached(CPacketBridge::SocketEnd));
    QVERIFY(WaitUntil([&] { return !incoming.isEmpty(); }, WaitMs)); // a keep-alive
    QVERIFY(incoming.first().startsWith("CONN"));

    for (quint32 i = 1; i <= 3; ++i)
        QVERIFY(bridge->Send(CPacketBridge::SocketEnd, CPacketLayerWrapper("TEST", 0, i).ToByteArray()));
    emit pManager->signal_SendPacket(CPacketLayerWrapper("DONE", 0, 0).ToByteArray());
    QVERIFY(WaitUntil([&] { return Packets(QStringLiteral("DONE")).size() == 1; }, WaitMs));
    QStringList order;
    for (const QJsonValue& p : Events(QStringLiteral("packet")))
        if (p["group"] != QLatin1String("CONN"))
            order << p["group"].toString();
    QCOMPARE(order, (QStringList{"TEST", "TEST", "TEST", "DONE"}));
    QCOMPARE(relayed.count(), 0);

    // The attempt's end takes its socket off the bridge.
    pManager->Stop();
    QVERIFY(!bridge->IsAttached(CPacketBridge::SocketEnd));
    QVERIFY(!bridge->Send(CPacketBridge::SocketEnd, CPacketLayerWrapper("LATE", 0, 0).ToByteArray()));
}

void TestSocketManager::soakDropsAtRandomPoints()
{
    // The room drops the connection at random points of its session (in the
    // middle of a frame too) and now and then forgets the session. Each time
    // the client ends up connected with a session the room knows and, when
    // the session was lost, logged in again; an event parked for after the
    // login goes out once, behind the re-login.
    LogIn();
    CSocketManager* pManager = Make(m_lstPorts.mid(0, 1));
    CSocket::STimings timings = Timings();
    timings.iWatchdogMs = 5000;
    pManager->SetTimings(timings);
    AnswerLogins(pManager);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);

    // A parked event made whenever a connection stands again, as a plug-in
    // would send one; it must not overtake the re-login.
    int parked = 0;
    QObject context;
    connect(pManager, &CSocketManager::signal_ConnectedToServer, &context, [&](quint16 count) {
        CEvent event;
        event.data = CPacketLayerWrapper("TEST", 0, count).ToByteArray();
        auto* pWaiting = new CEventAfterLogin(event, &context);
        connect(pWaiting, &CEventAfterLogin::signal_Event, pManager,
                [pManager](const CEvent& e) { emit pManager->signal_SendPacket(e.data); });
        ++parked;
    });

    pManager->Start();
    QVERIFY(connected.wait(WaitMs));
    QRandomGenerator random(20260);
    int forgotten = 0;
    for (int drop = 1; drop <= 20; ++drop) {
        const bool forget = random.bounded(3) == 0;
        forgotten += forget;
        m_Room.Call(Cmd("plan", {{"steps", QJsonArray{Step("serve", {{"forget", forget}})}}}));
        QTest::qWait(int(random.bounded(150)));
        QCOMPARE(CFakeRoom::Event(m_Room.Call(Cmd("drop", {{"partial", int(random.bounded(30))}}))),
                 QString("dropped"));
        QVERIFY2(WaitUntil([&] { return connected.count() == drop + 1; }, WaitMs), qPrintable(QString::number(drop)));
        QVERIFY(WaitUntil([&] { return Packets(QStringLiteral("TEST")).size() >= parked; }, WaitMs));
        QCOMPARE(int(pManager->GetConnectionState()), int(EConnectionState::Connected));
    }
    // A last packet behind everything on the same connection: once the room
    // has it, whatever was sent before it has arrived too.
    emit pManager->signal_SendPacket(CPacketLayerWrapper("DONE", 0, 0).ToByteArray());
    QVERIFY(WaitUntil([&] { return Packets(QStringLiteral("DONE")).size() == 1; }, WaitMs));

    // Every resumption carried the session the room had handed out last.
    QString issued;
    int relogins = 0;
    for (const QJsonValue& e : Events()) {
        if (e["ev"] == QLatin1String("issued"))
            issued = e["session"].toString();
        if (e["ev"] != QLatin1String("hello"))
            continue;
        if (e["tag"] == QLatin1String("GCLR"))
            QCOMPARE(e["session"].toString(), issued);
        else
            ++relogins;
    }
    QCOMPARE(relogins - 1, forgotten);
    QCOMPARE(QString::fromLatin1(pManager->GetConnectionSession().toHex()), issued);

    // Per connection: the re-login (when the session was lost) before the
    // parked event, and each exactly once.
    QStringList order;
    for (const QJsonValue& p : Events(QStringLiteral("packet"))) {
        const QString group = p["group"].toString();
        if (group == QLatin1String("LGIN")) {
            const SLogin login = ReadLogin(QByteArray::fromHex(p["subs"].toArray().at(0).toString().toLatin1()));
            QCOMPARE(login.alreadyLoggedIn, 1);
            order << QStringLiteral("login");
        } else if (group == QLatin1String("TEST")) {
            order << QStringLiteral("event");
        }
    }
    QCOMPARE(order.count(QStringLiteral("event")), 21);
    QCOMPARE(order.count(QStringLiteral("login")), forgotten);
    for (int i = 0; i < order.size(); ++i)
        if (order.at(i) == QLatin1String("login"))
            QVERIFY(i + 1 < order.size() && order.at(i + 1) == QLatin1String("event"));
    QCOMPARE(m_Web.Requests().size(), 1 + forgotten);
}

QTEST_GUILESS_MAIN(TestSocketManager)
#include "tst_socketmanager.moc"
