// The whole client against the local room, as a person runs it: the program's
// start-up with the lobby plug-in, the connection, the lobby window and the
// login window it asks for, a refused and an accepted login with the README's
// account, the lobby's texts asked for at the first connection only (the room
// drops the connection once, the client resumes it), and closing the lobby
// window, which asks, then ends the client after asking the room to
// disconnect. Real windows on Xvfb.
#include "CApplication.h"
#include "CDynamicWidget.h"
#include "CManInTheMiddle.h"
#include "CMenuManager.h"
#include "CPluginInterface.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPluginLoader>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
constexpr int WaitMs = 15000;

quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0) ? probe.serverPort() : 0;
}

// Also a window's form that a frame wraps (the lobby's promotion frame).
CDynamicWidget* Window(const char* component)
{
    for (QWidget* pWidget : QApplication::allWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String(component) && pWindow->isVisible())
            return pWindow;
    }
    return nullptr;
}

void Type(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 10000);
    QTest::keyClicks(edit, text);
}
} // namespace

class TestClientRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startConnectLogInAndQuit();
    void quitWithTheLobbyOpen();
    void damagedStoresStillReachTheLogin();

private:
    // What the room has said on its error channel so far.
    QString RoomLog()
    {
        m_strRoomLog += QString::fromLocal8Bit(m_Room.readAllStandardError());
        return m_strRoomLog;
    }

    std::unique_ptr<CTestInstallation> m_pInstall;
    QProcess m_Room;
    QString m_strRoomLog;
};

void TestClientRoom::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QApplication::setQuitOnLastWindowClosed(false);
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    const QString module = QStringLiteral(KV_LOBBY_MODULE);
    QVERIFY(QFile::copy(module, m_pInstall->Plugins() + QLatin1Char('/') + QFileInfo(module).fileName()));
    const quint16 gamePort = FreePort();
    const quint16 webPort = FreePort();
    QVERIFY(gamePort && webPort && gamePort != webPort);
    const QString web = QStringLiteral("http://127.0.0.1:%1/encryptionkey/").arg(webPort);
    const QString update = QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = ?");
    QVERIFY(TestStores::Exec(
        Pathes::ConfigDB(), {update, update, update},
        QList<QVariantList>{QVariantList{QStringLiteral("127.0.0.1:%1").arg(gamePort), QStringLiteral("clientip_1")},
                            QVariantList{QString(web + QStringLiteral("add")), QStringLiteral("link_encryptionkey_add")},
                            QVariantList{QString(web + QStringLiteral("update")),
                                         QStringLiteral("link_encryptionkey_update")}}));
    // The room with its default account, the one the README names.
    m_Room.setProgram(QStringLiteral(KV_PYTHON3));
    // A line on its input drops the connection.
    m_Room.setArguments({QStringLiteral(KV_LOCALROOM_SCRIPT), QStringLiteral("--config"), Pathes::ConfigDB(),
                         QStringLiteral("--drop-on-stdin")});
    m_Room.start();
    QVERIFY(m_Room.waitForStarted(WaitMs));
    QVERIFY(WaitUntil([this] { return RoomLog().contains(QLatin1String("game server on")); }, WaitMs));
}

void TestClientRoom::cleanupTestCase()
{
    m_Room.terminate();
    m_Room.waitForFinished(WaitMs);
    SpinEventLoop();
    TestStores::CloseAll();
}

void TestClientRoom::startConnectLogInAndQuit()
{
    bool loginShown = false;
    bool lobbyShown = false;
    bool refusedShown = false;
    bool loggedIn = false;
    bool resumed = false;
    bool done = false;
    QTimer driver;
    driver.setSingleShot(true);
    connect(&driver, &QTimer::timeout, [&] {
        // The lobby shows itself with the menu bar and asks for the login
        // window once connected.
        QTRY_VERIFY_WITH_TIMEOUT(Window("logindialog"), WaitMs);
        QPointer<CDynamicWidget> pLobby = Window("lobbymain");
        QVERIFY(pLobby);
        QMenuBar* pBar = CMenuManager::GetInstance()->GetMenuBar();
        QVERIFY(pBar && pBar->isVisible() && pBar->window() == pLobby->window());
        lobbyShown = true;
        QPointer<CDynamicWidget> pWindow = Window("logindialog");
        QVERIFY(QTest::qWaitForWindowExposed(pWindow, WaitMs));
        loginShown = true;
        QLineEdit* pUser = pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Username"));
        QLineEdit* pPassword = pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Password"));
        QLabel* pError = pWindow->findChild<QLabel*>(QStringLiteral("LB_ErrorText"));
        QVERIFY(pUser && pPassword && pError);

        Type(pUser, QStringLiteral("demo"));
        Type(pPassword, QStringLiteral("wrong"));
        QTest::keyClick(pPassword, Qt::Key_Return);
        // The attempt shows first; then the room's refusal replaces it.
        QTRY_COMPARE_WITH_TIMEOUT(pError->text(), QStringLiteral("The user name or the password is wrong."), WaitMs);
        QVERIFY(pError->isVisible());
        refusedShown = !CUserInfo::GetInstance()->IsLoggedIn();
        // The name stays for the next try; only the password is typed again.
        QCOMPARE(pUser->text(), QStringLiteral("demo"));
        QVERIFY(pPassword->text().isEmpty());

        Type(pPassword, QStringLiteral("demo"));
        QTest::keyClick(pPassword, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(CUserInfo::GetInstance()->IsLoggedIn(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!pWindow, WaitMs);
        loggedIn = CUserInfo::GetInstance()->GetNickname() == QLatin1String("demo");
        QLabel* pNickname = pLobby->findChild<QLabel*>(QStringLiteral("LB_Nickname"));
        QVERIFY(pNickname);
        QTRY_COMPARE_WITH_TIMEOUT(pNickname->text(), QStringLiteral("demo"), WaitMs);

        // The lobby asked for its texts at the first connection.
        QTRY_COMPARE_WITH_TIMEOUT(RoomLog().count(QLatin1String("answered RTXT")), 1, WaitMs);
        // The connection breaks and the client resumes it by itself. The
        // lobby hears of the second connection and asks for nothing: what it
        // sends after that news comes in behind whatever it sent on it.
        // The loaded module's one root object.
        QPluginLoader loader(m_pInstall->Plugins() + QLatin1Char('/') + QFileInfo(QStringLiteral(KV_LOBBY_MODULE)).fileName());
        auto* pLobbyPlugin = qobject_cast<CPluginInterface*>(loader.instance());
        QVERIFY(pLobbyPlugin && pLobbyPlugin->GetModuleID() == 1);
        QSignalSpy connection(pLobbyPlugin, SIGNAL(signal_ConnectEstablished()));
        QVERIFY(connection.isValid());
        m_Room.write("\n");
        QTRY_COMPARE_WITH_TIMEOUT(connection.count(), 1, WaitMs);
        pLobbyPlugin->SendToServer("GLOB", 0, 0, "MARK", 4, false);
        QTRY_VERIFY_WITH_TIMEOUT(RoomLog().contains(QLatin1String("no answer for GLOB/MARK")), WaitMs);
        QCOMPARE(RoomLog().count(QLatin1String("answered RTXT")), 1);
        QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
        resumed = RoomLog().contains(QLatin1String("dropping the connection"));

        // The player closes the lobby and confirms: the core asks the room to
        // disconnect, then ends.
        pLobby->close();
        QTRY_VERIFY_WITH_TIMEOUT(Window("messagebox"), WaitMs);
        QPushButton* pYes = Window("messagebox")->findChild<QPushButton*>(QStringLiteral("PB_MBYes"));
        QVERIFY(pYes);
        // Only the room's end of the connection may end the wait: the
        // core's own time limit lies beyond the guard below.
        CManInTheMiddle::GetInstance()->SetDisconnectTimeoutMs(10 * 60000);
        done = true;
        QTest::mouseClick(pYes, Qt::LeftButton);
    });
    driver.start(0);
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&] {
        hung = true;
        QCoreApplication::quit();
    });
    guard.start(180000); // a hang ceiling, far above a run on a busy machine
    {
        CApplication application;
        QCoreApplication::exec();
        QVERIFY(!application.IsRestartRequested());
    }
    QVERIFY(!hung);
    QVERIFY(loginShown);
    QVERIFY(lobbyShown);
    QVERIFY(refusedShown);
    QVERIFY(loggedIn);
    QVERIFY(resumed);
    QVERIFY(done);
    QVERIFY(!CManInTheMiddle::IsExisting());
    QVERIFY(WaitUntil([this] { return RoomLog().contains(QLatin1String("the client asked to disconnect")); },
                      WaitMs));
    const QString log = RoomLog();
    QVERIFY2(log.contains(QLatin1String("hello GCLC from client")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("refused the login of 'demo'")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("demo logged in")), qPrintable(log));
    // The room ends the connection on the disconnect request; the client
    // quits at that, without connecting again or waiting out its time limit:
    // the first hello and the one that resumed the session, no more.
    QCOMPARE(log.count(QLatin1String("hello G")), 2);
    QCOMPARE(log.count(QLatin1String("hello GCLR")), 1);
    QVERIFY2(!log.contains(QLatin1String("refused\n")), qPrintable(log));
}

// The loop ends while the lobby and the login window are open, without the
// program's own shutdown (a run's guard, a quit from outside): the
// application still shuts the plug-ins down and releases the rest in order
// while its windows exist, and leaves nothing for the process's exit.
void TestClientRoom::quitWithTheLobbyOpen()
{
    if (!qEnvironmentVariableIsSet("KV_CLIENTROOM_ALONE"))
        QSKIP("the program starts once a process: this case runs as tst_clientroom_lobbyopen");
    bool shown = false;
    QTimer driver;
    driver.setSingleShot(true);
    connect(&driver, &QTimer::timeout, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(Window("logindialog"), WaitMs);
        QVERIFY(Window("lobbymain"));
        shown = true;
        QCoreApplication::quit();
    });
    driver.start(0);
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::quit(); });
    guard.start(60000);
    {
        CApplication application;
        QCoreApplication::exec();
    }
    QVERIFY(shown);
    QVERIFY(!CManInTheMiddle::IsExisting());
    QVERIFY(!Window("lobbymain"));
}

// The player's settings and hand histories are written over with text: the
// client tells which files it set aside and where, and goes on to the login,
// which works.
void TestClientRoom::damagedStoresStillReachTheLogin()
{
    if (!qEnvironmentVariableIsSet("KV_CLIENTROOM_ALONE"))
        QSKIP("the program starts once a process: this case runs as tst_clientroom_damagedstore");
    const QByteArray text = QByteArray("written over by an editor\n").repeated(80).left(2048);
    for (const char* name : {"settings.sqlite", "handhistory.sqlite"}) {
        QFile file(m_pInstall->Tmp() + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
    }
    QStringList told;
    bool loggedIn = false;
    QTimer driver;
    driver.setSingleShot(true);
    connect(&driver, &QTimer::timeout, [&] {
        // One box a file, each read and closed with OK.
        while (told.size() < 2) {
            QTRY_VERIFY_WITH_TIMEOUT(Window("messagebox"), WaitMs);
            QPointer<CDynamicWidget> pBox = Window("messagebox");
            QLabel* pText = pBox->findChild<QLabel*>(QStringLiteral("LB_MBText"));
            QPushButton* pOK = pBox->findChild<QPushButton*>(QStringLiteral("PB_MBOK"));
            QVERIFY(pText && pOK);
            told << pBox->windowTitle() + QStringLiteral(": ") + pText->text();
            QTest::mouseClick(pOK, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!pBox || !pBox->isVisible(), WaitMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Window("logindialog"), WaitMs);
        QPointer<CDynamicWidget> pWindow = Window("logindialog");
        QVERIFY(QTest::qWaitForWindowExposed(pWindow, WaitMs));
        // The boxes lay over it; a window manager gives the keyboard back
        // to it once they are closed, and Xvfb has none.
        pWindow->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pWindow->window(), WaitMs));
        Type(pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Username")), QStringLiteral("demo"));
        QLineEdit* pPassword = pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Password"));
        Type(pPassword, QStringLiteral("demo"));
        QTest::keyClick(pPassword, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(CUserInfo::GetInstance()->IsLoggedIn(), WaitMs);
        loggedIn = CUserInfo::GetInstance()->GetNickname() == QLatin1String("demo");
        QCoreApplication::quit();
    });
    driver.start(0);
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::quit(); });
    guard.start(180000); // a hang ceiling, far above a run on a busy machine
    {
        CApplication application;
        QCoreApplication::exec();
    }
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    const QString folder = QDir::cleanPath(QFileInfo(Pathes::SettingsDB()).absolutePath());
    told.sort();
    QCOMPARE(told, (QStringList{
                       QStringLiteral("A damaged file was set aside: Your settings could not be read: the program "
                                      "starts with the default ones. The damaged file was kept as "
                                      "settings.damaged-%1.sqlite in %2.")
                           .arg(day, folder),
                       QStringLiteral("A damaged file was set aside: Your stored hand histories could not be read: "
                                      "new hands go into a new file. The damaged file was kept as "
                                      "handhistory.damaged-%1.sqlite in %2.")
                           .arg(day, folder)}));
    QVERIFY(loggedIn);
    for (const char* name : {"settings.damaged-%1.sqlite", "handhistory.damaged-%1.sqlite"}) {
        QFile kept(m_pInstall->Tmp() + QLatin1Char('/') + QString::fromLatin1(name).arg(day));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), text);
    }
}

QTEST_MAIN(TestClientRoom)
#include "tst_clientroom.moc"
