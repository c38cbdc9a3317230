// The core mediator end to end: login and account requests go out through a
// real socket thread to the fake room over loopback, and the room's answers
// come back through the event thread to the mediator and the lobby stand-in.
#include "CEventThread.h"
#include "CFakeRoom.h"
#include "CFakeWeb.h"
#include "CLogCapture.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CMenuEntriesHandler.h"
#include "CNetworkDialogController.h"
#include "CPlayerModel.h"
#include "CSecretStore.h"
#include "CSocketManager.h"
#include "CSocketThread.h"
#include "CUserInfo.h"
#include "KivaneRecorder.h"
#include "LoginAnswers.h"
#include "RoomConnection.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QByteArray EncryptionKey = QByteArray("mediator room key ").repeated(4).left(64);
const QString Hash = QStringLiteral("00112233445566778899AABBCCDDEEFF");
constexpr quint32 ClientID = 5151;
constexpr int WaitMs = 10000;
const QString LoginLink = QStringLiteral("window[login]:https://room.test/login?s=%SESSION%&n=%NICK%");

QJsonObject Cmd(const char* name, QJsonObject args = QJsonObject())
{
    return CFakeRoom::Command(name, args);
}
} // namespace

class TestMediatorRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void login_data();
    void login();
    void hardFailureEndsTheProgram_data();
    void hardFailureEndsTheProgram();
    void cashierAndBalance();
    void clientMessageShowsTheMessageBox();
    void webSessionOpensThePage_data();
    void webSessionOpensThePage();
    void refusalEndsTheProgram_data();
    void refusalEndsTheProgram();
    void reconnectionsLogInAndAskTheBalance();
    void shutdownWhileConnected_data();
    void shutdownWhileConnected();

private:
    // One connection as the connection manager makes it: a socket thread
    // whose packets reach the mediator's event thread and back.
    bool Connect();
    QJsonObject Login(const QString& name, QJsonObject answer);
    bool Send(const char* group, const QByteArray& payload);

    std::unique_ptr<CMediatorFixture> m_pFixture;
    std::unique_ptr<CFakeRoom> m_pRoom;
    CFakeWeb m_Web;
    std::unique_ptr<CSocketThread> m_pThread;
};

void TestMediatorRoom::initTestCase()
{
    // The room serves the mediator's own connection manager on a port of its
    // automatic mode, with the key from the local key service.
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
    QCOMPARE(m_Web
                 .Call(QJsonObject{
                     {"cmd", "key"}, {"path", "/key"}, {"key_hex", CFakeRoom::Hex(EncryptionKey)}, {"next_id", 900}})
                 .value("event")
                 .toString(),
             QStringLiteral("ok"));
    m_pRoom.reset(new CFakeRoom);
    QVERIFY2(m_pRoom->Start(), qPrintable(m_pRoom->LastError()));
    QCOMPARE(CFakeRoom::Event(m_pRoom->Call(Cmd("key", {{"hex", CFakeRoom::Hex(EncryptionKey)}}))), QString("ok"));
    const QJsonArray ports = m_pRoom->Call(Cmd("auto", {{"ports", 1}, {"keepalive_ms", 300}})).value("ports").toArray();
    QCOMPARE(ports.size(), 1);

    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    m_pFixture.reset(
        new CMediatorFixture({{QStringLiteral("userprefix"), QStringLiteral("kv")},
                              {QStringLiteral("clientip_1"), QStringLiteral("127.0.0.1:%1").arg(ports.at(0).toInt())},
                              {QStringLiteral("link_encryptionkey_add"), m_Web.Url(QStringLiteral("/key"))},
                              {QStringLiteral("link_encryptionkey_update"), m_Web.Url(QStringLiteral("/key"))},
                              {QStringLiteral("productname"), QStringLiteral("Kestrova Poker")},
                              {QStringLiteral("link_login"), LoginLink}}));
    QVERIFY(m_pFixture->IsValid());
}

void TestMediatorRoom::init()
{
    if (!m_pFixture->Mediator())
        QVERIFY(m_pFixture->StartMediator());
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CUserInfo::GetInstance()->Reset();
    CMediatorFixture::ClearJournal();
    QVERIFY(Connect());
}

void TestMediatorRoom::cleanup()
{
    // What the core still sends (the session request after a login) leaves
    // on this connection, not on the next test's: an event that comes round
    // follows it.
    if (m_pFixture->Mediator() && !m_pFixture->Mediator()->IsShuttingDown()) {
        m_pFixture->Mediator()->SendEvent(CEvent("PKRT", "FLSH"));
        QVERIFY(CMediatorFixture::WaitForJournal(QStringLiteral("event PKRT/FLSH "), WaitMs));
    }
    m_pRoom->Call(Cmd("close"));
    if (m_pThread) {
        m_pThread->quit();
        m_pThread->wait();
        m_pThread.reset();
    }
    if (m_pFixture->Mediator() && m_pFixture->Mediator()->IsShuttingDown())
        m_pFixture->StopMediator();
}

void TestMediatorRoom::cleanupTestCase()
{
    m_pRoom.reset();
    m_pFixture.reset();
}

bool TestMediatorRoom::Connect()
{
    return ConnectToRoom(*m_pRoom, m_pFixture->Mediator(), EncryptionKey, ClientID, WaitMs, m_pThread);
}

QJsonObject TestMediatorRoom::Login(const QString& name, QJsonObject answer)
{
    const int before = m_pFixture->sent.size();
    m_pFixture->Mediator()->RequestLogin(name, Hash);
    // The room's answer is awaited blocking: the packet must have passed the
    // GUI thread on its way to the socket first.
    if (!WaitUntil([&] { return m_pFixture->sent.size() > before; }, WaitMs))
        return QJsonObject();
    answer.insert("timeout", WaitMs);
    return m_pRoom->Call(Cmd("login", answer));
}

bool TestMediatorRoom::Send(const char* group, const QByteArray& payload)
{
    const QJsonObject reply =
        m_pRoom->Call(Cmd("send", {{"packet", CFakeRoom::Hex(TestPacket(group, 0, 0).Sub(payload).Build())}}));
    return CFakeRoom::Event(reply) == QLatin1String("sent");
}

void TestMediatorRoom::login_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("loggedInBefore");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("loggedInAfter");

    QTest::newRow("LGS2 reopens the listed tables")
        << QJsonObject{{"answer", "LGS2"}, {"tables", QJsonArray{0, 7, 0, 9}}, {"nickname", "nick"}, {"vip", 3}}
        << false << QStringList{"login state 1", "event PKRT/OPEN 0700000001ff", "event PKRT/OPEN 0900000001ff"}
        << true;
    QTest::newRow("re-login of the same player")
        << QJsonObject{{"answer", "LGS2"}, {"tables", QJsonArray{7}}, {"nickname", "nick"}} << true << QStringList{}
        << true;
    QTest::newRow("WRNG") << QJsonObject{{"answer", "WRNG"}} << false
                          << QStringList{"login failed The user name or the password is wrong."} << false;
    QTest::newRow("ALGN") << QJsonObject{{"answer", "ALGN"}} << false
                          << QStringList{"login failed This account is already logged in."} << false;
    QTest::newRow("password change") << QJsonObject{{"answer", "PWDC"}, {"question", "pet?"}} << false
                                     << QStringList{"login failed "} << false;
    QTest::newRow("short LGS2") << QJsonObject{{"answer", "LGS2"}, {"tables", QJsonArray{7}}, {"cut", 194}} << false
                                << QStringList{"login failed "} << false;
}

void TestMediatorRoom::login()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, loggedInBefore);
    QFETCH(QStringList, journal);
    QFETCH(bool, loggedInAfter);

    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    if (loggedInBefore) {
        pUserInfo->SetLoggedIn(QStringLiteral("nick"));
        CMediatorFixture::ClearJournal();
    }
    const QJsonObject request = Login(QStringLiteral("player"), answer);
    QCOMPARE(CFakeRoom::Event(request), QStringLiteral("login"));
    QVERIFY2(request.value("ok").toBool(), qPrintable(request.value("problems").toVariant().toStringList().join(", ")));
    QCOMPARE(request.value("packet_size").toInt(), 84);
    QCOMPARE(request.value("name").toString(), QStringLiteral("kvplayer"));
    QCOMPARE(request.value("hash").toString(), Hash);
    QCOMPARE(request.value("logged_in").toInt(), loggedInBefore ? 1 : 0);

    if (journal.isEmpty()) {
        // Nothing is announced: wait for something else to come round.
        m_pFixture->Mediator()->SendEvent(CEvent("PKRT", "DONE"));
        QVERIFY(CMediatorFixture::WaitForJournal(QStringLiteral("event PKRT/DONE ")));
        QCOMPARE(CMediatorFixture::Journal(), QStringList{QStringLiteral("event PKRT/DONE ")});
    } else {
        QVERIFY(CMediatorFixture::WaitForJournal(journal.last(), WaitMs));
        QCOMPARE(CMediatorFixture::Journal(), journal);
    }
    QCOMPARE(pUserInfo->IsLoggedIn(), loggedInAfter);
    if (loggedInAfter) {
        QCOMPARE(pUserInfo->GetNickname(), QStringLiteral("nick"));
        QVERIFY(CPlayerModel::IsExisting(QStringLiteral("nick")));
    }
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());
}

void TestMediatorRoom::hardFailureEndsTheProgram_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("text");

    QTest::newRow("TMLA") << QJsonObject{{"answer", "TMLA"}}
                          << "Login failed:\nToo many login attempts. Please try again later.";
    QTest::newRow("CMSG") << QJsonObject{{"answer", "CMSG"}, {"text", "closed for maintenance"}}
                          << "Login failed:\nclosed for maintenance";
    QTest::newRow("unknown reason") << QJsonObject{{"answer", "QQQQ"}} << "Login failed:\nAn unknown error occurred.";
}

void TestMediatorRoom::hardFailureEndsTheProgram()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, text);

    QSignalSpy shutdown(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    const QJsonObject request = Login(QStringLiteral("player"), answer);
    QVERIFY(request.value("ok").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), (QStringList{"Login failed", text}), WaitMs);
    QCOMPARE(shutdown.count(), 0);
    // Closing the message ends the program.
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.count(), 1, WaitMs);
    QCOMPARE(shutdown.at(0).at(0).toBool(), false);
    // The plug-ins hear nothing of it.
    QVERIFY(CMediatorFixture::Journal().isEmpty());
    QVERIFY(!CUserInfo::GetInstance()->IsLoggedIn());
}

void TestMediatorRoom::cashierAndBalance()
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    const int before = m_pFixture->sent.size();
    m_pFixture->Mediator()->RequestCashierInformation();
    QVERIFY(WaitUntil([&] { return m_pFixture->sent.size() > before; }, WaitMs));
    const QJsonObject frame = m_pRoom->Call(Cmd("recv", {{"timeout", WaitMs}}));
    QCOMPARE(CFakeRoom::Event(frame), QStringLiteral("frame"));
    QCOMPARE(CFakeRoom::FromHex(frame.value("packet")).size(), 17);
    QCOMPARE(frame.value("group").toString(), QStringLiteral("CASH"));
    QCOMPARE(frame.value("subs").toArray(), QJsonArray{CFakeRoom::Hex("RQC2")});

    const QByteArray cashier = RoomAnswers::Cashier();
    // A record of another length goes first and changes nothing.
    QVERIFY(Send("CASH", cashier + "x"));
    QVERIFY(Send("CASH", cashier.left(37)));
    QVERIFY(Send("CASH", cashier));
    QTRY_COMPARE_WITH_TIMEOUT(pUserInfo->GetRealMoney(), 123456u, WaitMs);
    QCOMPARE(pUserInfo->GetPlayMoney(), 7000u);
    QCOMPARE(pUserInfo->GetPointsRM(), 88u);
    QCOMPARE(pUserInfo->GetPointsPM(), 99u);

    QVERIFY(Send("CASH", Bytes().Tag("ABAL").U8(0).U32(777).U8(0)));
    QVERIFY(Send("CASH", Bytes().Tag("ABAL").U8(0).U32(4321)));
    QTRY_COMPARE_WITH_TIMEOUT(pUserInfo->GetLastReportBalance(), 4321u, WaitMs);
    QCOMPARE(pUserInfo->GetLoginBalance(), 4321u);
}

void TestMediatorRoom::clientMessageShowsTheMessageBox()
{
    const QJsonObject login = Login(QStringLiteral("player"), {{"answer", "LGS2"}, {"nickname", "nick"}});
    QVERIFY(login.value("ok").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(CUserInfo::GetInstance()->IsLoggedIn(), WaitMs);
    CMediatorFixture::ClearJournal();

    // Display type 5: a message box and every open table.
    const QByteArray text = "The room closes at <b>midnight</b> for maintenance.";
    const QByteArray message =
        Bytes().Tag("CMSG").U8(1).U8(5).Raw(QByteArray(5, '\0')).U32(0).U8(quint8(text.size())).Raw(text);
    QVERIFY(Send("GLOB", message));
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(),
                              (QStringList{QStringLiteral("Kestrova Poker"), QString::fromLatin1(text)}), WaitMs);
    QVERIFY(CMediatorFixture::WaitForJournal(
        QStringLiteral("event PKRT/CMSG ") +
            CFakeRoom::Hex(Bytes().Tag("CMSG").U32(0).U8(1).U8(5).U8(quint8(text.size())).Raw(text)),
        WaitMs));
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    QTRY_VERIFY_WITH_TIMEOUT(CMediatorFixture::MessageBox().isEmpty(), WaitMs);
}

void TestMediatorRoom::webSessionOpensThePage_data()
{
    QTest::addColumn<bool>("byLink");
    QTest::newRow("by link id") << false;
    QTest::newRow("by link") << true;
}

void TestMediatorRoom::webSessionOpensThePage()
{
    QFETCH(bool, byLink);

    const QJsonObject login = Login(QStringLiteral("player"), {{"answer", "LGS2"}, {"nickname", "nick"}});
    QVERIFY2(login.value("ok").toBool(), QJsonDocument(login).toJson().constData());
    QTRY_VERIFY_WITH_TIMEOUT(CUserInfo::GetInstance()->IsLoggedIn(), WaitMs);
    KivaneRecorder::Clear();

    const QByteArray link = LoginLink.toLatin1();
    const QByteArray request =
        byLink ? TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWI2").U16(quint16(link.size())).Raw(link)).Build()
               : TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWID").U32(4)).Build();
    if (byLink)
        m_pFixture->Mediator()->OpenWebLink(LoginLink);
    else
        m_pFixture->Mediator()->RequestWebSession(4);
    // The request passes the GUI thread on its way to the socket before the
    // room is waited for, blocking.
    QVERIFY(WaitUntil([&] { return m_pFixture->sent.contains(request); }, WaitMs));
    QJsonObject args{{"session", "Room Session 1"}, {"timeout", WaitMs}};
    if (byLink)
        args.insert("request", "RWI2");
    else
        args.insert("id", 4);
    const QJsonObject answered = m_pRoom->Call(Cmd("websession", args));
    QVERIFY2(CFakeRoom::Event(answered) == QLatin1String("websession"), QJsonDocument(answered).toJson().constData());
    QCOMPARE(answered.value("request").toString(), byLink ? QStringLiteral("RWI2") : QStringLiteral("RWID"));
    if (byLink)
        QCOMPARE(answered.value("link").toString(), LoginLink);
    const SKivaneRequest page{SKivaneRequest::OpenWindow, QStringLiteral("login"),
                              QStringLiteral("https://room.test/login?s=Room%20Session%201&n=nick")};
    QTRY_COMPARE_WITH_TIMEOUT(KivaneRecorder::Requests(), QVector<SKivaneRequest>{page}, WaitMs);
}

void TestMediatorRoom::refusalEndsTheProgram_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("wrong version") << "FVER"
                                   << "This version of the program is no longer supported. Please install the "
                                      "current one.";
    QTest::newRow("blocked client") << "FBLK"
                                    << "Your access has been blocked: \nThe program will close now.";
}

void TestMediatorRoom::refusalEndsTheProgram()
{
    QFETCH(QString, code);
    QFETCH(QString, text);

    m_pRoom->Call(Cmd("plan", {{"clear", true}, {"steps", QJsonArray{QJsonObject{{"do", "refuse"}, {"code", code}}}}}));
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    QSignalSpy shutdown(pMediator, &CManInTheMiddle::signal_ShutDown);
    pMediator->GetSocketManager()->Start();
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), (QStringList{"Access blocked", text}), WaitMs);
    // No attempt follows: the manager is gone, and the box's answer ends the
    // program at once.
    QTRY_VERIFY_WITH_TIMEOUT(!pMediator->GetSocketManager(), WaitMs);
    QCOMPARE(shutdown.count(), 0);
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.count(), 1, WaitMs);
    QCOMPARE(shutdown.at(0).at(0).toBool(), false);
    QVERIFY(!CMediatorFixture::Journal().contains(QStringLiteral("state 1")));
}

void TestMediatorRoom::reconnectionsLogInAndAskTheBalance()
{
    // Logged in, the room restarts (it forgets its sessions) and the
    // connection that carries the re-login breaks before the answer: the
    // next one resumes that connection and logs in again, and once the room
    // answered, a later resumption does not. Every connection asks the
    // cashier, behind the login: a seat the room ended meanwhile gave its
    // chips back.
    const QJsonObject answering{{"do", "serve"}, {"tables", QJsonArray()}};
    QJsonObject forgetting = answering;
    forgetting.insert("forget", true);
    QJsonObject dropping = answering;
    dropping.insert("login", "drop");
    m_pRoom->Call(Cmd("events", {{"clear", true}}));
    m_pRoom->Call(
        Cmd("plan", {{"clear", true}, {"steps", QJsonArray{answering, forgetting, dropping, answering, answering}}}));
    const auto stop = qScopeGuard([this] { m_pFixture->StopMediator(); });
    CUserInfo* pUser = CUserInfo::GetInstance();
    pUser->SetUsername(QStringLiteral("player"));
    pUser->SetPasswordHashed(Hash);
    pUser->SetLoggedIn(QStringLiteral("player"));
    CSocketManager* pManager = m_pFixture->Mediator()->GetSocketManager();
    QVERIFY(pManager);
    QSignalSpy connected(pManager, &CSocketManager::signal_ConnectedToServer);
    const auto order = [this] {
        QStringList seen;
        for (const QJsonValue& e : m_pRoom->Call(Cmd("events")).value("list").toArray()) {
            if (e["ev"] == QLatin1String("hello"))
                seen << e["tag"].toString();
            else if (e["ev"] == QLatin1String("packet") && e["group"] == QLatin1String("LGIN"))
                seen << QStringLiteral("login");
            else if (e["ev"] == QLatin1String("packet") && e["group"] == QLatin1String("CASH"))
                seen << QStringLiteral("cashier");
        }
        return seen;
    };
    pManager->Start();
    QVERIFY(connected.wait(WaitMs));
    QVERIFY(WaitUntil([&] { return order().count(QStringLiteral("cashier")) == 1; }, WaitMs));

    QCOMPARE(CFakeRoom::Event(m_pRoom->Call(Cmd("drop"))), QString("dropped"));
    QVERIFY(WaitUntil([&] { return connected.count() == 3; }, WaitMs));
    QVERIFY(WaitUntil([&] { return order().count(QStringLiteral("cashier")) == 2; }, WaitMs));
    QVERIFY(WaitUntil([&] { return !pManager->IsLoginOwed(); }, WaitMs));
    QCOMPARE(CFakeRoom::Event(m_pRoom->Call(Cmd("drop"))), QString("dropped"));
    QVERIFY(WaitUntil([&] { return connected.count() == 4; }, WaitMs));
    QVERIFY(WaitUntil([&] { return order().count(QStringLiteral("cashier")) == 3; }, WaitMs));
    QCOMPARE(order(),
             (QStringList{"GCLC", "cashier", "GCLR", "GCLC", "login", "GCLR", "login", "cashier", "GCLR", "cashier"}));
    QVERIFY(pUser->IsLoggedIn());
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());
}

void TestMediatorRoom::shutdownWhileConnected_data()
{
    QTest::addColumn<QString>("room"); // what the room does with "RQSD"
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("timesOut"); // the mediator's own time limit ends the wait

    // The room's "SDOK" or its closing the connection ends the wait at once;
    // a room that keeps silent holds the end until the time limit the
    // disconnect may take. The player is logged in, and the room no longer
    // knows the session once it has closed it: a reconnection would log the
    // player in again.
    QTest::newRow("quit, the room answers SDOK") << "sdok"
                                                 << "quit" << false;
    QTest::newRow("quit, the room closes") << "close"
                                           << "quit" << false;
    QTest::newRow("logout, the room closes") << "close"
                                             << "logout" << false;
    QTest::newRow("restart, the room closes") << "close"
                                              << "restart" << false;
    QTest::newRow("quit, the room keeps silent") << "silent"
                                                 << "quit" << true;
}

void TestMediatorRoom::shutdownWhileConnected()
{
    QFETCH(QString, room);
    QFETCH(QString, how);
    QFETCH(bool, timesOut);

    QJsonObject step{{"do", "serve"}};
    if (room == QLatin1String("sdok"))
        step.insert("rqsd", "shutdown");
    m_pRoom->Call(Cmd("events", {{"clear", true}}));
    m_pRoom->Call(
        Cmd("plan", {{"clear", true}, {"steps", QJsonArray{step, QJsonObject{{"do", "serve"}, {"forget", true}}}}}));
    CUserInfo* pUser = CUserInfo::GetInstance();
    pUser->SetUsername(QStringLiteral("player"));
    pUser->SetPasswordHashed(Hash);
    pUser->SetLoggedIn(QStringLiteral("player"));
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    CSocketManager* pManager = pMediator->GetSocketManager();
    QVERIFY(pManager);
    // The network dialog shows while the manager connects and goes once it
    // is connected.
    QList<bool> dialogShown;
    connect(pManager, &CSocketManager::signal_NetworkDialogShown, this, [&dialogShown, pManager] {
        const QList<CNetworkDialogController*> dialogs = pManager->findChildren<CNetworkDialogController*>();
        dialogShown << (dialogs.size() == 1 && dialogs.first()->GetCurrentAttempt() >= 0);
    });
    pManager->Start();
    QVERIFY(CMediatorFixture::WaitForJournal(QStringLiteral("state 1"), WaitMs));
    QVERIFY(!dialogShown.isEmpty());
    QVERIFY(!dialogShown.contains(false));
    QTRY_VERIFY_WITH_TIMEOUT(pManager->findChildren<CNetworkDialogController*>().isEmpty(), WaitMs);
    // The lobby stand-in also notes the player logged in above.
    QVERIFY(CMediatorFixture::Journal().contains(QStringLiteral("connected 1")));
    QCOMPARE(CMediatorFixture::Journal().count(QStringLiteral("state 1")), 1);
    QCOMPARE(pMediator->GetConnectionState(), 1u);
    dialogShown.clear();

    // The application ends its loop and destroys the mediator inside the
    // signal, as the start-up wires it.
    QEventLoop loop;
    QList<bool> shutdowns;
    connect(pMediator, &CManInTheMiddle::signal_ShutDown, &loop, [&](bool restart) {
        shutdowns << restart;
        CManInTheMiddle::DestroyInstance();
        loop.quit();
    });
    // A ceiling for a hung shutdown.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // The room's part: it ends the session as soon as the request is there.
    auto disconnectRequests = [this] {
        int requests = 0;
        for (const QJsonValue& e : m_pRoom->Call(Cmd("events")).value("list").toArray()) {
            // Keep-alive answers travel in the same group.
            if (e["ev"] == QLatin1String("packet") && e["group"] == QLatin1String("CONN"))
                requests += int(e["subs"].toArray().toVariantList().count(CFakeRoom::Hex("RQSD")));
        }
        return requests;
    };
    QTimer roomSide;
    bool dropped = false;
    connect(&roomSide, &QTimer::timeout, this, [&] {
        if (room == QLatin1String("close") && !dropped && disconnectRequests() > 0)
            dropped = CFakeRoom::Event(m_pRoom->Call(Cmd("drop"))) == QLatin1String("dropped");
    });
    roomSide.start(10);
    // However slow the machine, only a silent room may meet the time limit.
    if (!timesOut)
        pMediator->SetDisconnectTimeoutMs(10 * 60000);
    const CLogCapture log;
    if (how == QLatin1String("logout"))
        pMediator->GetMenuEntriesHandler()->slot_OnMyAccountLogoutClicked();
    else if (how == QLatin1String("restart"))
        pMediator->RestartSoftware();
    else
        pMediator->ShutDownApp();
    // Asked again while the disconnect is pending: still one request.
    pMediator->ShutDownApp();
    QVERIFY(shutdowns.isEmpty());
    loop.exec();
    roomSide.stop();
    QCOMPARE(shutdowns, QList<bool>{how == QLatin1String("restart")});
    // The end came from the room's side, or from the time limit only when
    // the room kept silent.
    QCOMPARE(log.Count(QStringLiteral("ms after the disconnect request; ending without it")), timesOut ? 1 : 0);
    QVERIFY(!CManInTheMiddle::IsExisting());
    QCOMPARE(dropped, room == QLatin1String("close"));
    // No network dialog, and the room saw one connection and no login.
    QVERIFY(dialogShown.isEmpty());
    QCOMPARE(disconnectRequests(), 1);
    int accepted = 0;
    int logins = 0;
    for (const QJsonValue& e : m_pRoom->Call(Cmd("events")).value("list").toArray()) {
        accepted += e["ev"] == QLatin1String("accept");
        if (e["ev"] == QLatin1String("packet") && e["group"] == QLatin1String("LGIN")) {
            for (const QJsonValue& sub : e["subs"].toArray())
                logins += sub.toString().startsWith(CFakeRoom::Hex("ULLG"));
        }
    }
    QCOMPARE(accepted, 1);
    QCOMPARE(logins, 0);
}

QTEST_MAIN(TestMediatorRoom)
#include "tst_mediatorroom.moc"
