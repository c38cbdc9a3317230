// The core dialogs end to end, as real windows on a virtual screen: what the
// player types in the login dialog reaches the fake room through the mediator
// and a socket thread, and the room's answer comes back into the dialog; the
// network dialog follows the connection manager's attempts on a room that
// stays silent.
#include "CDynamicWidget.h"
#include "CEventThread.h"
#include "CFakeRoom.h"
#include "CFakeWeb.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CSettings.h"
#include "CSocketManager.h"
#include "CSocketThread.h"
#include "CUserInfo.h"
#include "DialogTestSupport.h"
#include "LoginAnswers.h"
#include "RoomConnection.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {
const QByteArray EncryptionKey = QByteArray("dialogs room key ").repeated(4).left(64);
constexpr quint32 ClientID = 6262;
constexpr int WaitMs = 10000;

QJsonObject Cmd(const char* name, QJsonObject args = QJsonObject())
{
    return CFakeRoom::Command(name, args);
}

// The window of the component on screen, or null.
CDynamicWidget* Window(const char* component)
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String(component) && pWindow->isVisible())
            return pWindow;
    }
    return nullptr;
}

// The login window the mediator opens, on screen, and its fields.
struct SLoginWindow
{
    QPointer<CDynamicWidget> window;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QLabel* error = nullptr;
    QPushButton* loginButton = nullptr;
    bool IsComplete() const { return window && user && password && error && loginButton; }
};

SLoginWindow OpenLoginWindow(CManInTheMiddle* pMediator)
{
    SLoginWindow shown;
    pMediator->OpenLoginDialog();
    if (!WaitUntil([] { return Window("logindialog") != nullptr; }, WaitMs))
        return shown;
    shown.window = Window("logindialog");
    if (!QTest::qWaitForWindowExposed(shown.window, WaitMs))
        return SLoginWindow();
    shown.user = shown.window->findChild<QLineEdit*>(QStringLiteral("LE_Username"));
    shown.password = shown.window->findChild<QLineEdit*>(QStringLiteral("LE_Password"));
    shown.error = shown.window->findChild<QLabel*>(QStringLiteral("LB_ErrorText"));
    shown.loginButton = shown.window->findChild<QPushButton*>(QStringLiteral("PB_Login"));
    return shown;
}

// The login request as the room must receive it, built from the wire layout.
QByteArray LoginPacket(const QByteArray& name, const QByteArray& password)
{
    const QByteArray hash = QCryptographicHash::hash(password, QCryptographicHash::Md5).toHex().toUpper();
    return TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("ULLG").Latin1(name, 32).Latin1(hash, 33).U8(0).U8(0)).Build();
}
} // namespace

class TestDialogsRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loginRefusedThenAccepted();
    void passwordChangeDemanded();
    void networkDialogFollowsTheAttempts();
    void connectionLostDuringTheLogin();

private:
    bool Connect();
    // The next packet from the client whose first record has the tag; the
    // ones before it are skipped. Empty when none comes.
    QByteArray NextPacketWith(const char* tag);
    // Clicks into a field and types, the way a player does.
    static void Type(QLineEdit* edit, const QString& text);

    // Events the room in automatic mode logged, of one kind.
    QJsonArray RoomEvents(const char* kind);

    CFakeWeb m_Web;
    std::unique_ptr<CMediatorFixture> m_pFixture;
    std::unique_ptr<CFakeRoom> m_pRoom;
    std::unique_ptr<CSocketThread> m_pThread;
};

void TestDialogsRoom::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
    QCOMPARE(m_Web
                 .Call(QJsonObject{{"cmd", "key"},
                                   {"path", "/key"},
                                   {"key_hex", CFakeRoom::Hex(EncryptionKey)},
                                   {"next_id", int(ClientID)}})
                 .value("event"),
             QJsonValue("ok"));
    m_pRoom.reset(new CFakeRoom);
    QVERIFY2(m_pRoom->Start(), qPrintable(m_pRoom->LastError()));
    QCOMPARE(CFakeRoom::Event(m_pRoom->Call(Cmd("key", {{"hex", CFakeRoom::Hex(EncryptionKey)}}))), QString("ok"));
    // A listener of its own for the mediator's connection manager.
    const QJsonArray ports = m_pRoom->Call(Cmd("auto", {{"ports", 1}, {"keepalive_ms", 300}})).value("ports").toArray();
    QCOMPARE(ports.size(), 1);
    m_pFixture.reset(
        new CMediatorFixture({{QStringLiteral("userprefix"), QStringLiteral("kv")},
                              {QStringLiteral("clientip_1"), QStringLiteral("127.0.0.1:%1").arg(ports.at(0).toInt())},
                              {QStringLiteral("link_encryptionkey_add"), m_Web.Url("/key")},
                              {QStringLiteral("link_encryptionkey_update"), m_Web.Url("/key")}}));
    QVERIFY(m_pFixture->IsValid());
    QVERIFY(Connect());
}

void TestDialogsRoom::cleanupTestCase()
{
    m_pRoom->Call(Cmd("close"));
    if (m_pThread) {
        m_pThread->quit();
        m_pThread->wait();
        m_pThread.reset();
    }
    m_pRoom.reset();
    m_pFixture.reset();
}

bool TestDialogsRoom::Connect()
{
    return ConnectToRoom(*m_pRoom, m_pFixture->Mediator(), EncryptionKey, ClientID, WaitMs, m_pThread);
}

QByteArray TestDialogsRoom::NextPacketWith(const char* tag)
{
    for (;;) {
        const QJsonObject frame = m_pRoom->Call(Cmd("recv", {{"timeout", WaitMs}}));
        if (CFakeRoom::Event(frame) != QLatin1String("frame"))
            return QByteArray();
        const QJsonArray subs = frame.value("subs").toArray();
        if (!subs.isEmpty() && CFakeRoom::FromHex(subs.at(0)).startsWith(tag))
            return CFakeRoom::FromHex(frame.value("packet"));
    }
}

void TestDialogsRoom::Type(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 10000);
    QTest::keyClicks(edit, text);
}

void TestDialogsRoom::loginRefusedThenAccepted()
{
    const SLoginWindow shown = OpenLoginWindow(m_pFixture->Mediator());
    QVERIFY(shown.IsComplete());
    QPointer<CDynamicWidget> pWindow = shown.window;
    QLineEdit* pUser = shown.user;
    QLineEdit* pPassword = shown.password;
    QLabel* pError = shown.error;

    // Typed and sent with Enter; the room refuses.
    Type(pUser, QStringLiteral("player"));
    Type(pPassword, QStringLiteral("s3cret"));
    const int before = m_pFixture->sent.size();
    QTest::keyClick(pPassword, Qt::Key_Return);
    // The packet passes the GUI thread on its way out before the room is
    // waited for, blocking.
    QVERIFY(WaitUntil([&] { return m_pFixture->sent.size() == before + 1; }, WaitMs));
    QJsonObject request = m_pRoom->Call(Cmd("login", {{"answer", "WRNG"}, {"timeout", WaitMs}}));
    QCOMPARE(CFakeRoom::Event(request), QStringLiteral("login"));
    QCOMPARE(CFakeRoom::FromHex(request.value("packet")), LoginPacket("kvplayer", "s3cret"));

    QTRY_COMPARE_WITH_TIMEOUT(pError->text(), QStringLiteral("The user name or the password is wrong."), WaitMs);
    QVERIFY(pError->isVisible());
    // The name stays for the next try; the password goes.
    QCOMPARE(pUser->text(), QStringLiteral("player"));
    QVERIFY(pPassword->text().isEmpty());
    // The dialog shows the reason, so the plug-ins get none of their own.
    QVERIFY(CMediatorFixture::WaitForJournal(QStringLiteral("login failed "), WaitMs));
    QVERIFY(pWindow && pWindow->isVisible());

    // A second try with the Login button gets in; the dialog goes.
    Type(pPassword, QStringLiteral("right one"));
    QTest::mouseClick(shown.loginButton, Qt::LeftButton);
    QVERIFY(WaitUntil([&] { return m_pFixture->sent.size() == before + 2; }, WaitMs));
    request = m_pRoom->Call(Cmd("login", {{"answer", "LGS2"}, {"nickname", "nick"}, {"timeout", WaitMs}}));
    QCOMPARE(CFakeRoom::FromHex(request.value("packet")), LoginPacket("kvplayer", "right one"));
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, WaitMs);
    QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
    // Going, the dialog wrote its settings.
    QCOMPARE(CSettings::GetInstance()->GetLastUserName(), QStringLiteral("player"));
}

QJsonArray TestDialogsRoom::RoomEvents(const char* kind)
{
    QJsonArray some;
    for (const QJsonValue& e : m_pRoom->Call(Cmd("events")).value("list").toArray()) {
        if (e["ev"] == QLatin1String(kind))
            some << e;
    }
    return some;
}

void TestDialogsRoom::networkDialogFollowsTheAttempts()
{
    // Three rounds over one server: every hello goes unanswered, then the
    // attempts after Retry are served.
    m_pRoom->Call(Cmd("plan", {{"steps", QJsonArray{QJsonObject{{"do", "silent"}}, QJsonObject{{"do", "silent"}},
                                                     QJsonObject{{"do", "silent"}}}}}));
    QPointer<CSocketManager> pManager = m_pFixture->Mediator()->GetSocketManager();
    QVERIFY(pManager);
    CSocket::STimings timings;
    timings.iInitTimeoutMs = 3000;
    timings.iHandshakeAnswerMs = 1500;
    timings.iWatchdogMs = 3000;
    pManager->SetTimings(timings);
    CSocketManager::SBackoff backoff;
    backoff.iRoundDelayMs = 40;
    backoff.iReconnectDelayMs = 20;
    backoff.iMaxDelayMs = 80;
    pManager->SetBackoff(backoff);
    pManager->Start();

    QTRY_VERIFY_WITH_TIMEOUT(Window("networkdialog"), WaitMs);
    QPointer<CDynamicWidget> pWindow = Window("networkdialog");
    QVERIFY(QTest::qWaitForWindowExposed(pWindow, WaitMs));
    QLabel* pAttempts = pWindow->findChild<QLabel*>(QStringLiteral("LB_Attempts"));
    QLabel* pStatus = pWindow->findChild<QLabel*>(QStringLiteral("LB_Connecting"));
    QPushButton* pRetry = pWindow->findChild<QPushButton*>(QStringLiteral("PB_Retry"));
    QVERIFY(pAttempts && pStatus && pRetry);
    // The room holds the first hello and says nothing.
    QVERIFY(WaitUntil([this] { return !RoomEvents("hello").isEmpty(); }, WaitMs));
    QCOMPARE(pAttempts->text(), QStringLiteral("attempt 1 of 3"));
    QCOMPARE(pStatus->text(), QStringLiteral("Connecting to the server..."));
    QVERIFY(!pRetry->isEnabled());

    // All three go unanswered: the failed state, with Retry.
    QTRY_VERIFY_WITH_TIMEOUT(pRetry->isEnabled(), 4 * WaitMs);
    QCOMPARE(RoomEvents("hello").size(), 3);
    QCOMPARE(pStatus->text(), QStringLiteral("Connection failed"));
    QVERIFY(pAttempts->text().isEmpty());

    // Retry starts a new cycle, which the room serves: the dialog goes.
    QTest::mouseClick(pRetry, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, WaitMs);
    QCOMPARE(RoomEvents("hello").size(), 4);
    QCOMPARE(m_pFixture->Mediator()->GetConnectionState(), 1u);
}

// The room drops the connection at the login request: the login ends at
// once and says why, Login waits for the connection to be back, and the
// next login goes through as soon as it is.
void TestDialogsRoom::connectionLostDuringTheLogin()
{
    QPointer<CSocketManager> pManager = m_pFixture->Mediator()->GetSocketManager();
    QVERIFY(pManager);
    // A hello the room leaves unanswered waits until the room drops it.
    CSocket::STimings timings;
    timings.iInitTimeoutMs = WaitMs;
    timings.iHandshakeAnswerMs = 6 * WaitMs;
    timings.iWatchdogMs = WaitMs;
    pManager->SetTimings(timings);
    if (pManager->GetConnectCount() == 0)
        pManager->Start();
    QTRY_COMPARE_WITH_TIMEOUT(m_pFixture->Mediator()->GetConnectionState(), 1u, WaitMs);
    CUserInfo::GetInstance()->SetLoggedIn(QString());

    // The connection now is dropped; the one resuming it drops at the login
    // request, the next stays silent, the one after logs in.
    QVERIFY(m_pRoom->Call(Cmd("plan", {{"clear", true},
                                       {"steps", QJsonArray{QJsonObject{{"do", "serve"}, {"login", "drop"}},
                                                            QJsonObject{{"do", "silent"}},
                                                            QJsonObject{{"do", "serve"}, {"tables", QJsonArray()}}}}}))
                .value("event") == QLatin1String("ok"));
    const quint16 connects = pManager->GetConnectCount();
    QCOMPARE(CFakeRoom::Event(m_pRoom->Call(Cmd("drop"))), QStringLiteral("dropped"));
    QTRY_VERIFY_WITH_TIMEOUT(pManager->GetConnectCount() == connects + 1 &&
                                 m_pFixture->Mediator()->GetConnectionState() == 1u,
                             WaitMs);

    const SLoginWindow login = OpenLoginWindow(m_pFixture->Mediator());
    QVERIFY(login.IsComplete());
    QVERIFY(login.loginButton->isEnabled());
    login.user->clear();
    Type(login.user, QStringLiteral("player"));
    login.password->clear();
    Type(login.password, QStringLiteral("pw"));
    const int hellos = RoomEvents("hello").size();
    // The login requests the core handed to the connection.
    const auto logins = [this] {
        int count = 0;
        for (const QByteArray& packet : qAsConst(m_pFixture->sent))
            count += packet.mid(13, 4) == "ULLG";
        return count;
    };
    const int before = logins();
    QTest::keyClick(login.password, Qt::Key_Return);
    QVERIFY(WaitUntil([&] { return logins() == before + 1; }, WaitMs));

    // Well before the answer's wait of 30 s is over, the dialog says why.
    QTRY_COMPARE_WITH_TIMEOUT(login.error->text(),
                              QStringLiteral("The connection to the room was lost before it answered. Please log in "
                                             "again once the connection is back."),
                              WaitMs);
    QVERIFY(!CUserInfo::GetInstance()->IsLoggedIn());
    // The next attempt's hello waits unanswered: no connection, no login.
    QVERIFY(WaitUntil([&] { return RoomEvents("hello").size() == hellos + 1; }, WaitMs));
    QCOMPARE(m_pFixture->Mediator()->GetConnectionState(), 0u);
    QVERIFY(!login.loginButton->isEnabled());
    QTest::keyClick(login.password, Qt::Key_Return);
    SpinEventLoop();
    QCOMPARE(logins(), before + 1);

    // Connected again: Login takes the next login, which goes through.
    QCOMPARE(CFakeRoom::Event(m_pRoom->Call(Cmd("drop"))), QStringLiteral("dropped"));
    QTRY_VERIFY_WITH_TIMEOUT(login.loginButton->isEnabled(), WaitMs);
    QCOMPARE(m_pFixture->Mediator()->GetConnectionState(), 1u);
    QTest::mouseClick(login.loginButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!login.window, WaitMs);
    QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
    QCOMPARE(CUserInfo::GetInstance()->GetNickname(), QStringLiteral("player"));
}

// The room answers a login with a demand for a new password: the dialog
// opens with the room's question, sends what the player types and shows the
// room's yes.
void TestDialogsRoom::passwordChangeDemanded()
{
    const QByteArray oldHash = QCryptographicHash::hash("right one", QCryptographicHash::Md5).toHex().toUpper();
    const int before = m_pFixture->sent.size();
    // Whether the core handed a packet with this first record to the
    // connection since the test began; it passes the GUI thread before the
    // room is waited for, blocking.
    const auto sentWith = [&](const char* tag) {
        for (int i = before; i < m_pFixture->sent.size(); ++i) {
            if (m_pFixture->sent.at(i).mid(13, 4) == tag)
                return true;
        }
        return false;
    };
    m_pFixture->Mediator()->RequestLogin(QStringLiteral("player"), QString::fromLatin1(oldHash));
    QVERIFY(WaitUntil([&] { return sentWith("ULLG"); }, WaitMs));
    // The settings synchronisation of the earlier login may still be asking.
    QVERIFY(!NextPacketWith("ULLG").isEmpty());
    const QString question = QStringLiteral("Your <b>first</b> pet?");
    const QByteArray answer = RoomAnswers::PasswordChange(quint16(question.toUtf8().size()), question.toUtf8());
    m_pRoom->Call(Cmd("send", {{"group", "LGIN"}, {"subs", QJsonArray{CFakeRoom::Hex(answer)}}}));

    QTRY_VERIFY_WITH_TIMEOUT(Window("changepwd"), WaitMs);
    QPointer<CDynamicWidget> pWindow = Window("changepwd");
    QVERIFY(QTest::qWaitForWindowExposed(pWindow, WaitMs));
    QCOMPARE(pWindow->findChild<QTextBrowser*>(QStringLiteral("TB_SecurityQuestion"))->toPlainText(), question);
    Type(pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Answer")), QStringLiteral("Rex"));
    Type(pWindow->findChild<QLineEdit*>(QStringLiteral("LE_NewPassword")), QStringLiteral("n3w pass"));
    Type(pWindow->findChild<QLineEdit*>(QStringLiteral("LE_ConfirmPassword")), QStringLiteral("n3w pass"));
    QTest::mouseClick(pWindow->findChild<QPushButton*>(QStringLiteral("PB_ChangePassword")), Qt::LeftButton);
    QVERIFY(WaitUntil([&] { return sentWith("PWLG"); }, WaitMs));

    const QByteArray newHash = QCryptographicHash::hash("n3w pass", QCryptographicHash::Md5).toHex().toUpper();
    QCOMPARE(
        NextPacketWith("PWLG"),
        TestPacket("LGIN", 0, 0)
            .Sub(Bytes().Tag("PWLG").Latin1("player", 32).Latin1(oldHash, 32).Latin1(newHash, 32).U16(3).Raw("Rex"))
            .Build());

    m_pRoom->Call(Cmd("send", {{"group", "LGIN"}, {"subs", QJsonArray{CFakeRoom::Hex("PWCO")}}}));
    QTRY_COMPARE_WITH_TIMEOUT(
        DialogTestSupport::ShownMessageBox(),
        (QStringList{QStringLiteral("Change password"), QStringLiteral("Your password has been changed.")}), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, WaitMs);
    QVERIFY(CUserInfo::GetInstance()->GetPasswordHashed().isEmpty());
    QVERIFY(DialogTestSupport::PressMessageBoxOK());
}

QTEST_MAIN(TestDialogsRoom)
#include "tst_dialogsroom.moc"
