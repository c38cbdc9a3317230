// The core mediator inside the process: its event table, the login answer
// applied to the session, the account answers and the shutdown, with a
// plug-in standing in for the lobby.
#include "CDynamicWidget.h"
#include "CEventThread.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CSocketManager.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CUserInfo.h"
#include "CWebView.h"
#include "KivaneRecorder.h"
#include "LoginAnswers.h"
#include "SignalHelpers.h"
#include "StartupHold.h"
#include "TestPacket.h"
#include "WindowPaintHold.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace RoomAnswers;

namespace {
// The 32 characters leave one byte over in the 33-byte field of the login packet.
const QString Hash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

CEvent ServerEvent(const char* group, const QByteArray& payload)
{
    // The event's second tag is the first four bytes of its payload, as in "LGNIXXXX" giving
    // "LGNI". The temporary behind constData lives until the end of this statement.
    CEvent e(group, payload.left(4).constData(), 0, 0, payload);
    // The origin decides what the event table allows: a shutdown request with the same tag ends
    // the program when it is local and does nothing when it comes from the server.
    e.origin = EEventOrigin::Server;
    return e;
}

// Picks journal lines by their start and keeps their order, for tests where lines of other kinds
// may stand in between.
QStringList LinesStartingWith(const QString& start)
{
    QStringList lines;
    for (const QString& line : CMediatorFixture::Journal()) {
        if (line.startsWith(start))
            lines << line;
    }
    return lines;
}

// The login dialog's windows on screen.
QList<CDynamicWidget*> Windows(const char* component)
{
    // A closed window can stay among the top-level widgets until it is deleted, so the visibility
    // check is what makes it stop counting.
    QList<CDynamicWidget*> windows;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String(component) && pWindow->isVisible())
            windows << pWindow;
    }
    return windows;
}

QList<CDynamicWidget*> LoginWindows()
{
    return Windows("logindialog");
}
} // namespace

// Drives one mediator, kept by the fixture, either through its methods or by handing it events
// with Feed. What it did is read from the packets in the fixture's sent list, the journal of the
// lobby plug-in, the shared CUserInfo and spies on signal_ShutDown. That state lasts from test to
// test, so init logs out and empties the records, and cleanup closes login and password windows.
class TestMediator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loginRequest_data();
    void loginRequest();
    void successLogsInAndReopensListedTables();
    void credentialsOnlyFromLGS3();
    void reloginAfterLostConnection_data();
    void reloginAfterLostConnection();
    void failures_data();
    void failures();
    void serverTextStaysInItsLogLine();
    void unfinishedLoginsAreAnnounced_data();
    void unfinishedLoginsAreAnnounced();
    void everyPrefixOfASuccessLeavesTheSessionAlone();
    void loginDialogOpensOnce_data();
    void loginDialogOpensOnce();
    void everyPrefixOfARefusalReachesTheLoginDialogWhole();
    void closedLoginWindowDropsItsAnswer_data();
    void closedLoginWindowDropsItsAnswer();
    void answerReadBeforeADropIsNotTaken_data();
    void answerReadBeforeADropIsNotTaken();
    void backEndsWaitForWhatThePlayerWaitsFor_data();
    void backEndsWaitForWhatThePlayerWaitsFor();
    void aWindowHeldForTheLoginWindowPaintsAfterIt_data();
    void aWindowHeldForTheLoginWindowPaintsAfterIt();
    void windowsOfTheStartAreRasterOnly_data();
    void windowsOfTheStartAreRasterOnly();
    void cashierInformation_data();
    void cashierInformation();
    void balanceReports();
    void hourlyReportResetsOnlyOnChange();
    void eventTable_data();
    void eventTable();
    void shutdownWhileNotConnected_data();
    void shutdownWhileNotConnected();
    void connectionAnnouncements();
    void managerRequestsEndTheProgram_data();
    void managerRequestsEndTheProgram();
    void pluginsShutDownAfterTheEventThread();
    void passwordHashStaysSecret();
    void changePasswordDialogTakesTheAnswers();
    void infoDialogListsTheLoadedPlugins();

private:
    // Feeds an answer as the dispatcher hands it over and waits until the
    // event thread has passed on whatever it made.
    void Feed(const CEvent& e);
    void Settle();

    // Made in initTestCase and dropped in cleanupTestCase. Its Mediator() can be null between two
    // tests, after a mediator was stopped and before init starts the next.
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

void TestMediator::initTestCase()
{
    // This prefix is put before the name in the login packet: "player" goes out as "kvplayer".
    m_pFixture.reset(new CMediatorFixture({{QStringLiteral("userprefix"), QStringLiteral("kv")}}));
    QVERIFY(m_pFixture->IsValid());
}

void TestMediator::init()
{
    if (!m_pFixture->Mediator())
        QVERIFY(m_pFixture->StartMediator());
    // An empty name logs the session out. Reset alone is not relied on for that.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CUserInfo::GetInstance()->Reset();
    // Logging out can itself send something to the plug-ins. Settling first brings those lines
    // into the journal before it is cleared; the other way round they would turn up in the test.
    Settle();
    CMediatorFixture::ClearJournal();
    KivaneRecorder::Clear();
    m_pFixture->sent.clear();
}

void TestMediator::cleanup()
{
    for (CDynamicWidget* pWindow : LoginWindows() + Windows("changepwd"))
        pWindow->close();
    // Closed windows are deleted from the event loop, so it gets a turn before the next test
    // counts windows.
    SpinEventLoop();
    // A test that shut the mediator down leaves it for the next to renew.
    if (m_pFixture->Mediator() && m_pFixture->Mediator()->IsShuttingDown())
        m_pFixture->StopMediator();
}

void TestMediator::cleanupTestCase()
{
    m_pFixture.reset();
}

void TestMediator::Settle()
{
    // An event that comes round through the event thread to the stand-in
    // follows everything the core sent before it.
    if (!m_pFixture->Mediator())
        return;
    // A fresh number makes each marker unique, so the wait cannot be met by an earlier one. Round
    // 12 sends the bytes "12", which the journal shows as "event PKRT/DONE 3132".
    static int s_round = 0;
    const QByteArray marker = QByteArray::number(++s_round);
    m_pFixture->Mediator()->SendEvent(CEvent("PKRT", "DONE", 0, 0, marker));
    QVERIFY(CMediatorFixture::WaitForJournal(QStringLiteral("event PKRT/DONE ") + QString::fromLatin1(marker.toHex())));
    QStringList journal = CMediatorFixture::Journal();
    // The marker is taken out again, so tests can compare the whole journal with the lines they
    // expect.
    journal.removeAll(QStringLiteral("event PKRT/DONE ") + QString::fromLatin1(marker.toHex()));
    qApp->setProperty("kvLobbyJournal", journal);
}

void TestMediator::Feed(const CEvent& e)
{
    // The slot is called directly, so the mediator has handled the event when it returns; Settle
    // then covers what it passed on through the event thread.
    m_pFixture->Mediator()->slot_ManInTheMiddleEvent(e);
    Settle();
}

void TestMediator::loginRequest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loggedIn");

    QTest::newRow("logged out") << "player" << false;
    QTest::newRow("after a lost connection") << "player" << true;
    QTest::newRow("no name") << "" << false;
}

void TestMediator::loginRequest()
{
    QFETCH(QString, name);
    QFETCH(bool, loggedIn);

    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    // These two values differ from what the rows type, so the row without a name can show that a
    // refused request leaves the stored credentials as they were.
    pUserInfo->SetUsername(QStringLiteral("before"));
    pUserInfo->SetPasswordHashed(QStringLiteral("old"));
    // A session still logged in when the login is sent makes the flag after the hash 1 instead of
    // 0.
    if (loggedIn)
        pUserInfo->SetLoggedIn(QStringLiteral("someone"));
    m_pFixture->Mediator()->RequestLogin(name, Hash);
    Settle();

    if (name.isEmpty()) {
        // An empty name stops the request before anything is stored or sent.
        QVERIFY(m_pFixture->sent.isEmpty());
        QCOMPARE(pUserInfo->GetUsername(), QStringLiteral("before"));
        QCOMPARE(pUserInfo->GetPasswordHashed(), QStringLiteral("old"));
        return;
    }
    QCOMPARE(m_pFixture->sent.size(), 1);
    // The prefixed name sits in a field of 32 bytes and the hash in one of 33, followed by the
    // logged-in flag and a zero byte. Comparing the packets as hex keeps a mismatch readable.
    const QByteArray expected =
        TestPacket("LGIN", 0, 0)
            .Sub(Bytes().Tag("ULLG").Latin1("kvplayer", 32).Latin1(Hash.toLatin1(), 33).U8(loggedIn ? 1 : 0).U8(0))
            .Build();
    QCOMPARE(m_pFixture->sent.at(0).toHex(), expected.toHex());
    // The stored name has no prefix.
    QCOMPARE(pUserInfo->GetUsername(), name);
    QCOMPARE(pUserInfo->GetPasswordHashed(), Hash);
}

void TestMediator::successLogsInAndReopensListedTables()
{
    // The zeros are empty places in the table list. They are skipped without ending the list, so
    // table 9 after the second zero still opens.
    Feed(ServerEvent("LGIN", Success("LGS2", {0, 7, 0, 9}, "nick")));

    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    QVERIFY(pUserInfo->IsLoggedIn());
    QCOMPARE(pUserInfo->GetNickname(), QStringLiteral("nick"));
    QCOMPARE(pUserInfo->GetPlayerStatus(), quint8(3));
    QCOMPARE(pUserInfo->GetPlayerRating(), quint8(42));
    QVERIFY(pUserInfo->GetChatBlocked());
    QVERIFY(pUserInfo->GetHiddenFromBuddyList());
    CPlayerModel* pModel = pUserInfo->GetPlayerModel();
    QVERIFY(pModel);
    QVERIFY(CPlayerModel::IsExisting(QStringLiteral("nick")));
    QCOMPARE(pModel->GetSex(), quint8(1));
    QCOMPARE(pModel->GetVipLevel(), 5u);
    QCOMPARE(pModel->GetCartoonAvatar(), quint16(0xFFFE));
    QCOMPARE(pModel->GetCustomAvatar(), 0x01020304u);
    // Both sides are cut to 16 bits, so a setting that holds the value as 65534 and one that holds
    // it as -2 pass alike.
    QCOMPARE(quint16(CSettings::GetInstance()->GetCartoonAvatar()), quint16(0xFFFE));
    QCOMPARE(CSettings::GetInstance()->GetCustomCurrent(), 0x01020304);
    QVERIFY(m_pFixture->Mediator()->IsHourlyReportRunning());
    QVERIFY(KivaneRecorder::Requests().contains(SKivaneRequest{SKivaneRequest::CloseWindow, "login", QString()}));

    // The whole journal is compared, so the order counts too: the plug-ins hear of the login
    // before the first table opens. The table number leads the data with its lowest byte first, 7
    // becoming 07000000.
    QCOMPARE(CMediatorFixture::Journal(),
             (QStringList{"login state 1", "event PKRT/OPEN 0700000001ff", "event PKRT/OPEN 0900000001ff"}));
}

void TestMediator::credentialsOnlyFromLGS3()
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    m_pFixture->Mediator()->RequestLogin(QStringLiteral("typed"), Hash);
    // An LGS2 answer leaves the typed name and hash in place, while an LGS3 answer brings
    // credentials that replace them.
    Feed(ServerEvent("LGIN", Success("LGS2", {}, "nick")));
    QCOMPARE(pUserInfo->GetUsername(), QStringLiteral("typed"));
    QCOMPARE(pUserInfo->GetPasswordHashed(), Hash);

    // Without logging out, the second success would count as a login after a lost connection,
    // which leaves the session's data alone.
    pUserInfo->SetLoggedIn(QString());
    Feed(ServerEvent("LGIN", Success("LGS3", {}, "nick")));
    QCOMPARE(pUserInfo->GetUsername(), QStringLiteral("account"));
    QCOMPARE(pUserInfo->GetPasswordHashed(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
}

void TestMediator::reloginAfterLostConnection_data()
{
    QTest::addColumn<QByteArray>("nickname");
    QTest::addColumn<bool>("restarts");

    QTest::newRow("same player") << QByteArray("nick") << false;
    QTest::newRow("another player") << QByteArray("other") << true;
}

void TestMediator::reloginAfterLostConnection()
{
    QFETCH(QByteArray, nickname);
    QFETCH(bool, restarts);

    Feed(ServerEvent("LGIN", Success("LGS2", {}, "nick")));
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    // The answer carries a rating of 42. Setting 1 here makes it visible if the second success
    // were applied to the session after all.
    pUserInfo->SetPlayerRating(1);
    CMediatorFixture::ClearJournal();
    QSignalSpy shutdown(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);

    // Table 7 is listed, yet the journal has to stay empty: a repeated login reopens no tables
    // from the mediator's side.
    Feed(ServerEvent("LGIN", Success("LGS2", {7}, nickname)));
    QCOMPARE(pUserInfo->GetNickname(), QStringLiteral("nick"));
    QCOMPARE(pUserInfo->GetPlayerRating(), quint8(1));
    QVERIFY(CMediatorFixture::Journal().isEmpty());
    // A different nickname cannot take over the running session, so the program asks for a restart
    // and keeps the old nickname until then.
    QCOMPARE(shutdown.count(), restarts ? 1 : 0);
    if (restarts)
        QCOMPARE(shutdown.at(0).at(0).toBool(), true);
}

void TestMediator::failures_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("softText");  // the plug-ins' reason; null for a hard failure
    QTest::addColumn<QString>("fatalText"); // the message of a hard failure

    const QString prefix = QStringLiteral("Login failed:\n");
    QTest::newRow("WRNG") << Failure("WRNG") << false << "The user name or the password is wrong."
                          << "";
    QTest::newRow("ALGN") << Failure("ALGN") << false << "This account is already logged in."
                          << "";
    // The same refusal that is soft when logged out ends the program when a session is already
    // open.
    QTest::newRow("WRNG while logged in")
        << Failure("WRNG") << true << QString() << prefix + "The user name or the password is wrong.";
    QTest::newRow("TMLA") << Failure("TMLA") << false << QString()
                          << prefix + "Too many login attempts. Please try again later.";
    QTest::newRow("CBLK") << Failure("CBLK") << false << QString()
                          << prefix + "Your access has been blocked (Login failed). Please contact the support.";
    // The first argument is the length of the text: "#msg# maintenance" has 17 characters. The
    // text is shown as it came, with its marker.
    QTest::newRow("CMSG") << ServerMessage(17, "#msg# maintenance") << false << QString()
                          << prefix + "#msg# maintenance";
    QTest::newRow("CMSG without text") << Failure("CMSG") << false << QString() << prefix + "error message from server";
    QTest::newRow("unknown reason") << Failure("ZZZZ") << false << QString() << prefix + "An unknown error occurred.";
}

void TestMediator::failures()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, loggedIn);
    QFETCH(QString, softText);
    QFETCH(QString, fatalText);

    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("nick"));
    // SetLoggedIn can reach the journal by way of the event thread. Settling before the clear
    // keeps its lines out of the exact comparison below.
    Settle();
    CMediatorFixture::ClearJournal();
    QSignalSpy shutdown(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    Feed(ServerEvent("LGIN", payload));

    // Null, not empty, marks a hard failure, so isNull is the test that tells the two kinds of row
    // apart.
    if (!softText.isNull()) {
        QCOMPARE(CMediatorFixture::Journal(), QStringList{QStringLiteral("login failed ") + softText});
        QVERIFY(CMediatorFixture::MessageBox().isEmpty());
        QVERIFY(!m_pFixture->Mediator()->IsShuttingDown());
        return;
    }
    // No failure notice: the program ends once the message is closed.
    QVERIFY(LinesStartingWith(QStringLiteral("login failed")).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), (QStringList{"Login failed", fatalText}), 5000);
    // The program must not ask to end while the message is still open; the signal is due after OK
    // is pressed, with false for a shutdown without a restart.
    QCOMPARE(shutdown.count(), 0);
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.count(), 1, 5000);
    QCOMPARE(shutdown.at(0).at(0).toBool(), false);
}

void TestMediator::serverTextStaysInItsLogLine()
{
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture a local list. Clearing it drops what an earlier run left.
    static QStringList s_log;
    s_log.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { s_log << message; });
    QSignalSpy shutdown(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    // The line feed and carriage return would start a new log line, and the escape sequence would
    // wipe a line on a terminal. The length passed on covers all of these bytes.
    const QByteArray text = "bye\nkestrova.core: FORGED\r\x1b[2K";
    Feed(ServerEvent("LGIN", ServerMessage(quint16(text.size()), text)));
    // Restored before the checks: a failing check returns from the test and would otherwise leave
    // the handler installed.
    qInstallMessageHandler(previous);

    const QStringList refusal = s_log.filter(QStringLiteral("login refused"));
    QCOMPARE(refusal.size(), 1);
    QVERIFY2(!refusal.at(0).contains(QLatin1Char('\n')) && !refusal.at(0).contains(QLatin1Char('\r')) &&
                 !refusal.at(0).contains(QChar(0x1b)),
             qPrintable(refusal.at(0)));
    // The readable part of the text has to survive, so dropping the server's message altogether
    // would not pass.
    QVERIFY(refusal.at(0).contains(QLatin1String("FORGED")));
    // The refusal carries a server message and is therefore a hard failure; its box is answered
    // here so that it does not stay open into the next test.
    QTRY_VERIFY_WITH_TIMEOUT(!CMediatorFixture::MessageBox().isEmpty(), 5000);
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.count(), 1, 5000);
}

void TestMediator::unfinishedLoginsAreAnnounced_data()
{
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("password change") << PasswordChange(5, "color");
    QTest::newRow("other sub-code") << QByteArray("LGNIXXXX");
    QTest::newRow("success without nickname") << Success("LGS2", {7}, "");
    // Cut at 150 bytes, the answer still names a success but lacks its end. It has to count as a
    // failed login and not as half of a successful one.
    QTest::newRow("short success") << Success("LGS2", {7}, "nick").left(150);
    QTest::newRow("short failure") << Failure("WRNG").left(10);
}

void TestMediator::unfinishedLoginsAreAnnounced()
{
    QFETCH(QByteArray, payload);

    Feed(ServerEvent("LGIN", payload));
    // The line ends in a blank because the reason after it is empty: the plug-ins learn that the
    // login is over, but get no text.
    QCOMPARE(CMediatorFixture::Journal(), QStringList{QStringLiteral("login failed ")});
    QVERIFY(!CUserInfo::GetInstance()->IsLoggedIn());
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());
}

void TestMediator::everyPrefixOfASuccessLeavesTheSessionAlone()
{
    const QByteArray payload = Success("LGS3", {7, 9}, "nick");
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    // One refusal line per prefix is expected; they would drown the output.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.core.warning=false"));
    // The length stops one short of the payload, so the complete answer is not among those tried.
    for (int n = 0; n < payload.size(); ++n) {
        // An exact copy, so a read past its end is reported.
        std::unique_ptr<char[]> buffer(new char[size_t(std::max(n, 1))]);
        // A QByteArray keeps a zero byte behind its data, which would hide a read one byte too
        // far. For a length of 0 the buffer still holds one byte, so the pointer is valid.
        std::memcpy(buffer.get(), payload.constData(), size_t(n));
        m_pFixture->Mediator()->ProcessLoginInfo(buffer.get(), n);
    }
    // Filter rules hold for the whole process; an empty string takes the override back.
    QLoggingCategory::setFilterRules(QString());
    Settle();
    QVERIFY(!pUserInfo->IsLoggedIn());
    // The payload is an LGS3 answer with credentials of its own. These fields staying empty shows
    // that nothing is stored before the answer has been checked as a whole.
    QVERIFY(pUserInfo->GetUsername().isEmpty());
    QVERIFY(pUserInfo->GetPasswordHashed().isEmpty());
    QCOMPARE(pUserInfo->GetPlayerRating(), quint8(0));
    QVERIFY(LinesStartingWith(QStringLiteral("event PKRT/OPEN")).isEmpty());
    // Every prefix that holds the tag and the sub-code is a failed login.
    QCOMPARE(LinesStartingWith(QStringLiteral("login failed")).size(), payload.size() - 4);
}

void TestMediator::loginDialogOpensOnce_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("logged out") << false;
    QTest::newRow("logged in") << true;
}

void TestMediator::loginDialogOpensOnce()
{
    QFETCH(bool, loggedIn);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("nick"));
    m_pFixture->Mediator()->OpenLoginDialog();
    m_pFixture->Mediator()->OpenLoginDialog();
    // The second call must find the first window and not add another; with a session open, neither
    // call opens one.
    QCOMPARE(LoginWindows().size(), loggedIn ? 0 : 1);
    if (loggedIn)
        return;

    // A success closes it on the next turn of the event loop.
    QPointer<CDynamicWidget> pWindow = LoginWindows().constFirst();
    const QByteArray success = Success("LGS2", {}, "nick");
    m_pFixture->Mediator()->ProcessLoginInfo(success.constData(), success.size());
    // The window must outlive the call that closes it, because its own code may still be running
    // at that point. The QPointer turns null once it is deleted.
    QVERIFY(pWindow);
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, 5000);
}

void TestMediator::closedLoginWindowDropsItsAnswer_data()
{
    QTest::addColumn<QByteArray>("late");
    QTest::newRow("success") << Success("LGS2", {7}, "nick");
    QTest::newRow("wrong password") << Failure("WRNG");
}

// The player logs in, then closes the login window before the room answers:
// the late answer logs nobody in and opens no table; a login typed into a new
// window afterwards goes through.
void TestMediator::closedLoginWindowDropsItsAnswer()
{
    QFETCH(QByteArray, late);
    // Types a name and password into the open login window and presses the button. It reports a
    // missing window or field by returning false, since QVERIFY returns without a value and does
    // not fit a lambda that returns bool.
    const auto logIn = [] {
        // value(0) gives a null pointer for an empty list, where constFirst would require an
        // entry.
        CDynamicWidget* pWindow = LoginWindows().value(0);
        if (!pWindow)
            return false;
        QLineEdit* pName = pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Username"));
        QLineEdit* pPassword = pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Password"));
        QPushButton* pLogin = pWindow->findChild<QPushButton*>(QStringLiteral("PB_Login"));
        if (!pName || !pPassword || !pLogin)
            return false;
        pName->setText(QStringLiteral("typed"));
        pPassword->setText(QStringLiteral("secret"));
        pLogin->click();
        return true;
    };
    m_pFixture->Mediator()->OpenLoginDialog();
    QVERIFY(logIn());
    Settle();
    QCOMPARE(m_pFixture->sent.size(), 1);
    LoginWindows().constFirst()->close();
    // Waits until the window is really gone, so the answer fed next finds no login dialog to go
    // to.
    QTRY_VERIFY_WITH_TIMEOUT(LoginWindows().isEmpty(), 5000);
    CMediatorFixture::ClearJournal();

    Feed(ServerEvent("LGIN", late));
    QVERIFY(!CUserInfo::GetInstance()->IsLoggedIn());
    // Even a wrong password comes without its text here, unlike the same answer to a login that is
    // still wanted.
    QCOMPARE(CMediatorFixture::Journal(), QStringList{"login failed "});
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());

    m_pFixture->Mediator()->OpenLoginDialog();
    QVERIFY(logIn());
    Settle();
    // The list of sent packets is not cleared in between, so the second login makes it two.
    // Dropping the late answer must use up the first login alone, or the next success would be
    // lost as well.
    QCOMPARE(m_pFixture->sent.size(), 2);
    Feed(ServerEvent("LGIN", Success("LGS2", {7}, "nick")));
    QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
    QVERIFY(CMediatorFixture::Journal().contains(QStringLiteral("event PKRT/OPEN 0700000001ff")));
}

void TestMediator::answerReadBeforeADropIsNotTaken_data()
{
    QTest::addColumn<QByteArray>("late");
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("success") << Success("LGS2", {7}, "nick") << false;
    QTest::newRow("wrong password") << Failure("WRNG") << false;
    QTest::newRow("success after the window was closed") << Success("LGS2", {7}, "nick") << true;
}

// The room's answer to a login was read just before the connection dropped,
// and still waits in the event thread when the drop is told: the login
// window says the connection was lost, and the late answer changes nothing
// of that. The next login's answer is taken.
void TestMediator::answerReadBeforeADropIsNotTaken()
{
    QFETCH(QByteArray, late);
    QFETCH(bool, closedFirst);
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    pMediator->OpenLoginDialog();
    CDynamicWidget* pWindow = LoginWindows().value(0);
    QVERIFY(pWindow);
    QLineEdit* pName = pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Username"));
    QLineEdit* pPassword = pWindow->findChild<QLineEdit*>(QStringLiteral("LE_Password"));
    QPushButton* pLogin = pWindow->findChild<QPushButton*>(QStringLiteral("PB_Login"));
    QLabel* pError = pWindow->findChild<QLabel*>(QStringLiteral("LB_ErrorText"));
    QVERIFY(pName && pPassword && pLogin && pError);
    pName->setText(QStringLiteral("typed"));
    pPassword->setText(QStringLiteral("secret"));
    pLogin->click();
    Settle();
    QCOMPARE(m_pFixture->sent.size(), 1);
    // The window may be deleted after it is closed, so later checks go through this QPointer and
    // not through pWindow.
    QPointer<CDynamicWidget> pShown = pWindow;
    if (closedFirst) {
        pWindow->close();
        QTRY_VERIFY_WITH_TIMEOUT(LoginWindows().isEmpty(), 5000);
    }
    CMediatorFixture::ClearJournal();

    // Read before the drop: queued to the event thread ahead of it.
    emit pMediator->signal_AddEvent(ServerEvent("LGIN", late));
    // Called directly in this thread, so the drop is handled at once, while the answer queued just
    // before still has to travel through the event thread and back.
    pMediator->slot_SocketConnectionStateChanged();
    // The late answer comes back from the event thread in its own time: a
    // round trip of another event does not order it.
    QTRY_COMPARE_WITH_TIMEOUT(LinesStartingWith(QStringLiteral("login failed")), QStringList{"login failed "}, 10000);
    // Another round trip gives a second announcement time to arrive; the list is then compared
    // again to show that there was just one.
    Settle();
    QVERIFY(!CUserInfo::GetInstance()->IsLoggedIn());
    QVERIFY(LinesStartingWith(QStringLiteral("event PKRT/OPEN")).isEmpty());
    QCOMPARE(LinesStartingWith(QStringLiteral("login failed")), QStringList{"login failed "});
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());
    if (!closedFirst) {
        QVERIFY(pShown && pShown->isVisible());
        // The late wrong-password answer must not replace this text, which is why it is read after
        // that answer has come and gone.
        QTRY_COMPARE_WITH_TIMEOUT(pError->text(),
                                  QStringLiteral("The connection to the room was lost before it answered. Please "
                                                 "log in again once the connection is back."),
                                  10000);
    }

    // Back on a connection, the next login goes through.
    pMediator->RequestLogin(QStringLiteral("typed"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    Feed(ServerEvent("LGIN", Success("LGS2", {7}, "nick")));
    // Ignoring the late answer must not carry over: a login requested after the drop counts as a
    // new one.
    QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
    QVERIFY(CMediatorFixture::Journal().contains(QStringLiteral("event PKRT/OPEN 0700000001ff")));
}

void TestMediator::backEndsWaitForWhatThePlayerWaitsFor_data()
{
    QTest::addColumn<bool>("window");
    QTest::newRow("the login window's first paint") << true;
    QTest::newRow("a login without the window") << false;
}

// The start holds the sound back end and the web engine until the player
// sees the login window (or is logged in without it); a sound asked for
// meanwhile plays then.
void TestMediator::backEndsWaitForWhatThePlayerWaitsFor()
{
    QFETCH(bool, window);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sound = folder.filePath(QStringLiteral("start.mp3"));
    QFile file(sound);
    // An empty file is enough, as the test asks for its place in the queue and not for sound.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    for (const char* key : {"soundsenabled", "soundeffects"})
        CSettings::GetInstance()->setProperty(key, true);
    StartupHold::Begin();
    // Asked for after Begin, so the request has to be kept until the hold ends. Before Begin it
    // could start the player straight away.
    CSoundManager::GetInstance()->PlayEffect(sound, false);

    if (window) {
        m_pFixture->Mediator()->OpenLoginDialog();
        QCOMPARE(LoginWindows().size(), 1);
        // Shown, not painted yet.
        QVERIFY(StartupHold::IsHolding());
        QVERIFY(!CSoundPlayer::IsExisting(QLatin1String(CSoundManager::ChannelEffect)));
        // The first paint needs the event loop, which this wait keeps running; the paint is what
        // ends the hold.
        QTRY_VERIFY_WITH_TIMEOUT(!StartupHold::IsHolding(), 10000);
    } else {
        QVERIFY(!CSoundPlayer::IsExisting(QLatin1String(CSoundManager::ChannelEffect)));
        // With no window to wait for, the successful login ends the hold itself, and it has done
        // so by the time Feed returns.
        Feed(ServerEvent("LGIN", Success("LGS2", {}, "nick")));
        QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
        QVERIFY(!StartupHold::IsHolding());
    }
    QVERIFY(!CWebView::IsEngineHeld());
    // The end of the hold brings up the players of all five channels, not just the one the waiting
    // sound needs.
    for (const char* name : {CSoundManager::ChannelSample, CSoundManager::ChannelWarning, CSoundManager::ChannelSpeech,
                             CSoundManager::ChannelEffect, CSoundManager::ChannelWinning})
        QVERIFY2(CSoundPlayer::IsExisting(QLatin1String(name)), name);
    const QStringList list = CSoundPlayer::GetInstance(QLatin1String(CSoundManager::ChannelEffect))->GetQueue();
    QVERIFY(list.size() >= 1);
    // The request made during the hold has to be at the head of the queue on the effect channel.
    QCOMPARE(list.constFirst(), sound);

    // Takes the players down again, because other tests ask whether one exists and expect it not
    // to.
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
}

void TestMediator::aWindowHeldForTheLoginWindowPaintsAfterIt_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("the login window shows") << false;
    QTest::newRow("logged in already") << true;
}

// The lobby shown just before the login window is asked for paints once that
// window has painted, or at once when no login window comes.
void TestMediator::aWindowHeldForTheLoginWindowPaintsAfterIt()
{
    QFETCH(bool, loggedIn);
    if (loggedIn) {
        Feed(ServerEvent("LGIN", Success("LGS2", {}, "nick")));
        QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
    }
    StartupHold::Begin();
    // The start's windows are made raster-only: no GL stack for them.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    QWidget lobby;
    lobby.resize(200, 100);
    // Held before show, so no paint can slip in between the two calls.
    WindowPaintHold::Hold(&lobby);
    lobby.show();
    QVERIFY(!lobby.updatesEnabled());

    m_pFixture->Mediator()->OpenLoginDialog();
    if (loggedIn) {
        QVERIFY(LoginWindows().isEmpty());
        // OpenLoginDialog has to release the lobby itself when it opens nothing; no later paint
        // would do it.
        QVERIFY(lobby.updatesEnabled());
        // In this branch no login window paints, so the test ends the hold by hand. In the other
        // branch the paint does it.
        StartupHold::End();
    } else {
        QCOMPARE(LoginWindows().size(), 1);
        QVERIFY(!lobby.updatesEnabled());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
        QTRY_VERIFY_WITH_TIMEOUT(lobby.updatesEnabled(), 10000);
        QVERIFY(!StartupHold::IsHolding());
    }
    // Windows made after the start may hold GL children again.
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    // The end of the hold starts the sound players, so they are cleared away here even though this
    // test plays nothing.
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
}

void TestMediator::windowsOfTheStartAreRasterOnly_data()
{
    QTest::addColumn<bool>("chosenBefore");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("the hold ends") << false << false;
    QTest::newRow("the hold is dropped") << false << true;
    QTest::newRow("raster-only chosen before the start") << true << false;
}

// Widgets' windows made during the start hold are raster-only; the hold's end
// or drop gives back what was there before it.
void TestMediator::windowsOfTheStartAreRasterOnly()
{
    QFETCH(bool, chosenBefore);
    QFETCH(bool, dropped);
    // Sets what was there before the start. The hold must give back this value and not simply
    // switch the attribute off, which the third row would show.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, chosenBefore);
    StartupHold::Begin();
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    if (dropped)
        StartupHold::Drop();
    else
        StartupHold::End();
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets), chosenBefore);
    // A second end changes nothing.
    StartupHold::End();
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets), chosenBefore);
    // Lets anything the end of the hold has queued run before the sound objects are destroyed.
    SpinEventLoop();
    // The attribute belongs to the application, so the row that chose it beforehand would
    // otherwise pass it on to later tests.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
}

// A refusal reaches the open login dialog only whole: no prefix of the answer
// shows a reason, and bytes after it change nothing.
void TestMediator::everyPrefixOfARefusalReachesTheLoginDialogWhole()
{
    m_pFixture->Mediator()->OpenLoginDialog();
    QCOMPARE(LoginWindows().size(), 1);
    QLabel* pError = LoginWindows().constFirst()->findChild<QLabel*>(QStringLiteral("LB_ErrorText"));
    QVERIFY(pError);
    const QByteArray payload = Failure("WRNG");
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.core.warning=false"));
    // The dialog stays open through the whole loop, so a reason shown too early by one prefix is
    // caught at once, with its length as the message.
    for (int n = 0; n < payload.size(); ++n) {
        std::unique_ptr<char[]> buffer(new char[size_t(std::max(n, 1))]);
        std::memcpy(buffer.get(), payload.constData(), size_t(n));
        m_pFixture->Mediator()->ProcessLoginInfo(buffer.get(), n);
        QVERIFY2(pError->text().isEmpty(), qPrintable(QString::number(n)));
    }
    QLoggingCategory::setFilterRules(QString());
    const QByteArray longer = payload + "EXTRA";
    // Five bytes more than the refusal needs: the extra bytes are ignored, and the reason appears
    // as it would without them.
    m_pFixture->Mediator()->ProcessLoginInfo(longer.constData(), longer.size());
    QCOMPARE(pError->text(), QStringLiteral("The user name or the password is wrong."));
    Settle();
    // With the dialog open the plug-ins are told without a text of their own.
    const QStringList failures = LinesStartingWith(QStringLiteral("login failed"));
    // The prefixes give size - 4 lines, none for lengths 0 to 3, and the complete refusal with its
    // extra bytes adds one more.
    QCOMPARE(failures.size(), payload.size() - 4 + 1);
    QCOMPARE(failures.count(QStringLiteral("login failed ")), failures.size());
}

void TestMediator::cashierInformation_data()
{
    // The shared rows have to supply the columns "payload" and "accepted", which the test fetches
    // by name.
    CashierRows();
}

void TestMediator::cashierInformation()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, accepted);

    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    // The value 1 differs from what an accepted answer brings, so a refused payload is recognised
    // by both fields still holding it.
    pUserInfo->SetRealMoney(1);
    pUserInfo->SetPointsPM(1);
    // The event's origin is left at its default, which the mediator takes as a local request. The
    // event table shows that the same tag from the server sends nothing.
    CEvent request("P2ME", "RQCI");
    Feed(request);
    QCOMPARE(m_pFixture->sent.size(), 1);
    QCOMPARE(m_pFixture->sent.at(0).toHex(), TestPacket("CASH", 0, 0).Sub(Bytes().Tag("RQC2")).Build().toHex());

    Feed(ServerEvent("CASH", payload));
    QCOMPARE(pUserInfo->GetRealMoney(), accepted ? 123456u : 1u);
    QCOMPARE(pUserInfo->GetPointsPM(), accepted ? 99u : 1u);
    if (accepted) {
        QCOMPARE(pUserInfo->GetPlayMoney(), 7000u);
        QCOMPARE(pUserInfo->GetPointsRM(), 88u);
        QVERIFY(pUserInfo->GetAccountCurrency() != GlobalDefines::MONEYTYPE_UNKNOWN);
    }
}

void TestMediator::balanceReports()
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    // A report time of 0 marks the next report as the first since the login.
    pUserInfo->SetLastReportTime(0);
    pUserInfo->SetLoginBalance(0);
    const QByteArray report = Bytes().Tag("ABAL").U8(0).U32(5000);
    // The report is 4 + 1 + 4 = 9 bytes long. Eight bytes and ten bytes are both refused and leave
    // the balance alone, so the length has to match exactly.
    QVERIFY(!pMediator->ProcessHourlyReportData(report.left(8)));
    QVERIFY(!pMediator->ProcessHourlyReportData(report + "x"));
    QCOMPARE(pUserInfo->GetLoginBalance(), 0u);

    // The clock's server time may still be 0; the first report is told apart
    // by the report time, so it is set to a known moment after it.
    Feed(ServerEvent("CASH", report));
    // The first report fills the login balance as well as the last balance; with the report time
    // set, the second one moves the last balance from 5000 to 4200 and leaves the login balance.
    QCOMPARE(pUserInfo->GetLoginBalance(), 5000u);
    QCOMPARE(pUserInfo->GetLastReportBalance(), 5000u);
    pUserInfo->SetLastReportTime(1000);
    QVERIFY(pMediator->ProcessHourlyReportData(Bytes().Tag("ABAL").U8(0).U32(4200)));
    QCOMPARE(pUserInfo->GetLoginBalance(), 5000u);
    QCOMPARE(pUserInfo->GetLastReportBalance(), 4200u);
}

void TestMediator::hourlyReportResetsOnlyOnChange()
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    pMediator->SetEnableHourlyReport(true);
    QVERIFY(!pMediator->IsHourlyReportRunning()); // nobody logged in

    pUserInfo->SetLoggedIn(QStringLiteral("nick"));
    pMediator->SetEnableHourlyReport(true);
    QVERIFY(pMediator->IsHourlyReportRunning());
    // Any value but 0 would do: it shows that switching on a report that already runs does not
    // start its time anew, while switching it off sets the time to 0.
    pUserInfo->SetLastReportTime(77);
    pMediator->SetEnableHourlyReport(true);
    QCOMPARE(pUserInfo->GetLastReportTime(), 77u);
    pMediator->SetEnableHourlyReport(false);
    QVERIFY(!pMediator->IsHourlyReportRunning());
    QCOMPARE(pUserInfo->GetLastReportTime(), 0u);
}

void TestMediator::eventTable_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("fromServer");
    QTest::addColumn<int>("packetsSent");
    QTest::addColumn<bool>("shutsDown");

    QTest::newRow("unknown tag") << "P2ME"
                                 << "ZZZZ" << false << 0 << false;
    QTest::newRow("unknown tag, other group") << "GLOB"
                                              << "XYZW" << true << 0 << false;
    // The pairs of rows with the same tag differ in their origin: shutting down, sending a packet
    // and asking for cashier data are honoured from inside the program and ignored from the
    // server.
    QTest::newRow("shutdown request") << "P2ME"
                                      << "RSHD" << false << 0 << true;
    QTest::newRow("shutdown request from the server") << "GLOB"
                                                      << "RSHD" << true << 0 << false;
    QTest::newRow("send request") << "P2ME"
                                  << "RSRV" << false << 1 << false;
    QTest::newRow("send request from the server") << "P2ME"
                                                  << "RSRV" << true << 0 << false;
    QTest::newRow("cashier request from the server") << "P2ME"
                                                     << "RQCI" << true << 0 << false;
    QTest::newRow("password answer without dialog") << "LGIN"
                                                    << "PWCO" << true << 0 << false;
}

void TestMediator::eventTable()
{
    QFETCH(QString, group);
    QFETCH(QString, tag);
    QFETCH(bool, fromServer);
    QFETCH(int, packetsSent);
    QFETCH(bool, shutsDown);

    CEvent e;
    e.SetTag1(group);
    e.SetTag2(tag);
    // All rows carry the same complete packet, so the one row that sends can check that it goes
    // out byte for byte as it was given.
    e.data = TestPacket("LOBB", 0, 0).Sub(Bytes().Tag("PING")).Build();
    e.origin = fromServer ? EEventOrigin::Server : EEventOrigin::Local;
    QSignalSpy shutdown(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    Feed(e);
    QCOMPARE(m_pFixture->sent.size(), packetsSent);
    if (packetsSent)
        QCOMPARE(m_pFixture->sent.at(0), e.data);
    QCOMPARE(shutdown.count(), shutsDown ? 1 : 0);
    // No row may reach the plug-ins, unknown tags included.
    QVERIFY(CMediatorFixture::Journal().isEmpty());
}

void TestMediator::shutdownWhileNotConnected_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("shutdown") << false;
    QTest::newRow("restart") << true;
}

void TestMediator::shutdownWhileNotConnected()
{
    QFETCH(bool, restart);

    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    QSignalSpy shutdown(pMediator, &CManInTheMiddle::signal_ShutDown);
    if (restart)
        pMediator->RestartSoftware();
    else
        pMediator->ShutDownApp();
    // With no connection there is nothing to wait for, so the signal has to be there as soon as
    // the call returns.
    QCOMPARE(shutdown.count(), 1);
    QCOMPARE(shutdown.at(0).at(0).toBool(), restart);
    // A packet sent by way of the event thread would need time to show up; settling first makes
    // the empty list below mean something.
    Settle();
    QVERIFY(m_pFixture->sent.isEmpty());
}

void TestMediator::connectionAnnouncements()
{
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    pMediator->slot_ConnectedToServer(2);
    pMediator->slot_SocketConnectionStateChanged();
    Settle();
    QCOMPARE(CMediatorFixture::Journal(), (QStringList{"connected 2", "state 0"}));

    // While shutting down a change of the connection ends the program
    // instead of reaching the plug-ins.
    QSignalSpy shutdown(pMediator, &CManInTheMiddle::signal_ShutDown);
    pMediator->ShutDownApp();
    // Cleared after ShutDownApp, so the check below covers the change of connection alone.
    CMediatorFixture::ClearJournal();
    pMediator->slot_SocketConnectionStateChanged();
    Settle();
    QVERIFY(CMediatorFixture::Journal().isEmpty());
    // One signal comes from ShutDownApp, which finds no connection to close, and the second from
    // the change of state after it.
    QCOMPARE(shutdown.count(), 2);
}

void TestMediator::managerRequestsEndTheProgram_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("restart");

    QTest::newRow("Yes restarts") << int(CMessageBox::BUTTON_YES) << true;
    QTest::newRow("No shuts down") << int(CMessageBox::BUTTON_NO) << false;
    // Yes is the one answer among these that restarts; OK is treated like No.
    QTest::newRow("OK shuts down") << int(CMessageBox::BUTTON_OK) << false;
}

void TestMediator::managerRequestsEndTheProgram()
{
    QFETCH(int, button);
    QFETCH(bool, restart);

    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    QVERIFY(pMediator->GetSocketManager());
    QSignalSpy shutdown(pMediator, &CManInTheMiddle::signal_ShutDown);
    pMediator->GetSocketManager()->slot_MBRestartClient(button);
    QCOMPARE(shutdown.count(), 1);
    QCOMPARE(shutdown.at(0).at(0).toBool(), restart);
}

void TestMediator::pluginsShutDownAfterTheEventThread()
{
    // StopMediator leaves the thread object to be deleted later, so a plain pointer could not be
    // checked at the end of the test.
    QPointer<CEventThread> thread = m_pFixture->Mediator()->GetEventThread();
    QVERIFY(thread);
    // Written from the event thread as it ends; the GUI thread waits for it
    // meanwhile, so the journal is not written twice at once.
    connect(
        thread.data(), &QThread::finished, thread.data(),
        [] {
            // The direct connection runs this in the ending thread itself. A queued call would
            // wait for the GUI thread's event loop and could add its line after "shutdown", which
            // would spoil the order being tested.
            QStringList journal = CMediatorFixture::Journal();
            journal << QStringLiteral("event thread ended");
            qApp->setProperty("kvLobbyJournal", journal);
        },
        Qt::DirectConnection);
    m_pFixture->StopMediator();
    // Plug-ins may still be handed events while the event thread runs, so they are shut down after
    // it has ended.
    QCOMPARE(CMediatorFixture::Journal(), (QStringList{"event thread ended", "shutdown"}));
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 5000);
}

void TestMediator::passwordHashStaysSecret()
{
    // The digits run the other way from those in the answer, so a failed check shows which of the
    // two hashes got out.
    const QByteArray typed = "FEDCBA9876543210FEDCBA9876543210";
    const QByteArray answered = "0123456789ABCDEF0123456789ABCDEF"; // the hash of the "LGS3" record
    static QStringList s_log;
    s_log.clear();
    // Switches on debug output of every category, so lines that are normally hidden are searched
    // too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { s_log << message; });
    m_pFixture->Mediator()->RequestLogin(QStringLiteral("player"), QString::fromLatin1(typed));
    const QByteArray answer = Success("LGS3", {7}, "nick");
    // Three bytes short, the answer is refused and logged while it already holds most of the
    // record. The complete answer follows, so the dump and the saved settings come from a session
    // that has the hash.
    Feed(ServerEvent("LGIN", answer.left(answer.size() - 3)));
    Feed(ServerEvent("LGIN", answer));
    qDebug() << *CUserInfo::GetInstance();
    // Saved before the files are searched, so that a hash written among the settings would be
    // found.
    CSettings::GetInstance()->slot_SaveSettings(true);
    Settle();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
    QVERIFY(s_log.size() >= 2); // the refusal and the dump at least
    for (const QString& line : qAsConst(s_log)) {
        QVERIFY2(!line.contains(QLatin1String(typed)) && !line.contains(QLatin1String(answered)), qPrintable(line));
    }
    // Hidden files are included, as a hash in one of them would be just as much of a leak.
    QDirIterator files(m_pFixture->Root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(!content.contains(typed) && !content.contains(answered), qPrintable(file.fileName()));
        ++checked;
    }
    // An empty folder would let the loop pass without looking at anything.
    QVERIFY(checked > 0);
}

// One dialog with the first question; the room's answers reach it through
// the event table.
void TestMediator::changePasswordDialogTakesTheAnswers()
{
    // Gives the session a hash to lose, so the check for an empty one after the change has a
    // meaning.
    CUserInfo::GetInstance()->SetPasswordHashed(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    m_pFixture->Mediator()->ShowChangePasswordDialog(QStringLiteral("first question"));
    m_pFixture->Mediator()->ShowChangePasswordDialog(QStringLiteral("second question"));
    QCOMPARE(Windows("changepwd").size(), 1);
    QPointer<CDynamicWidget> pWindow = Windows("changepwd").constFirst();
    QCOMPARE(pWindow->findChild<QTextBrowser*>(QStringLiteral("TB_SecurityQuestion"))->toPlainText(),
             QStringLiteral("first question"));

    Feed(CMediatorFixture::ServerEvent("LGIN", "PWCFQBAD"));
    // MessageBox() is empty until the box is up, and value(0) gives an empty string for that
    // instead of failing.
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox().value(0), QStringLiteral("Change password"), 5000);
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    // A refused change leaves the dialog open, so the player can try again.
    QVERIFY(pWindow);

    Feed(CMediatorFixture::ServerEvent("LGIN", "PWCO"));
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, 5000);
    // The stored hash belongs to the old password, so it is cleared once the change is confirmed.
    QVERIFY(CUserInfo::GetInstance()->GetPasswordHashed().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(
        CMediatorFixture::MessageBox(),
        (QStringList{QStringLiteral("Change password"), QStringLiteral("Your password has been changed.")}), 5000);
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    // A later demand opens a fresh dialog with its own question.
    m_pFixture->Mediator()->ShowChangePasswordDialog(QStringLiteral("second question"));
    QCOMPARE(Windows("changepwd").size(), 1);
    QCOMPARE(Windows("changepwd")
                 .constFirst()
                 ->findChild<QTextBrowser*>(QStringLiteral("TB_SecurityQuestion"))
                 ->toPlainText(),
             QStringLiteral("second question"));
}

// The info dialog asks the mediator's own plug-in manager; asked twice, one
// window shows.
void TestMediator::infoDialogListsTheLoadedPlugins()
{
    m_pFixture->Mediator()->ShowInfoDialog();
    m_pFixture->Mediator()->ShowInfoDialog();
    QCOMPARE(Windows("infodialog").size(), 1);
    QPointer<CDynamicWidget> pWindow = Windows("infodialog").constFirst();
    QGroupBox* pPlugins = pWindow->findChild<QGroupBox*>(QStringLiteral("GB_Plugins"));
    QVERIFY(pPlugins);
    QStringList texts;
    for (QLabel* pLabel : pPlugins->findChildren<QLabel*>())
        texts << pLabel->text();
    // The labels are compared as a complete list, so a further plug-in or a changed order of the
    // two texts would fail as well.
    QCOMPARE(texts, (QStringList{QStringLiteral("LobbyStandIn"), QStringLiteral("11245")}));
    // cleanup closes the login and password windows but not this one, so the test closes it
    // itself.
    pWindow->close();
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, 5000);
}

QTEST_MAIN(TestMediator)
#include "tst_mediator.moc"
