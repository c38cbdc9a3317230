// The local room a person runs the client against (localroom.py), tested with
// the client's own connection code: the key service, the hello, the
// keep-alive, the login of its one account, the scripted hands it deals on
// every table it lists and the disconnect request.
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CSocketThread.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "LoginPackets.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
// The upper bound of a single wait, not a delay: a wait ends as soon as its condition holds, so a
// generous value costs time only in a failing run.
constexpr int WaitMs = 10000;
// Given to the room as its --tables argument and then expected back as the size of the login
// answer's table list, so both sides follow this one number.
constexpr int Tables = 3;
// The table message's head: "TMSG", the table id, the tag.
constexpr int TagAt = 8;
// Three fields of four bytes make the 12: "TMSG" at 0, the table id at 4 and the inner tag at
// TagAt, 8. The body of a table message starts here.
constexpr int HeadSize = 12;
// The game code in a table information and in a game start.
constexpr int InfoGameAt = HeadSize + 20 + 3;
// Byte 55 of the message. The first four bytes of the body, at HeadSize, hold the little-endian
// number that is later handed to the dealer script.
constexpr int StartGameAt = HeadSize + 4 + 19 + 20;

// Binding to port 0 lets the system pick an unused port. The probe closes on return, so the room
// can bind that number afterwards; 0 means that listening failed, which initTestCase checks.
quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0) ? probe.serverPort() : 0;
}

// Upper-case hex of the MD5 over the Latin-1 bytes, 32 characters: the form in which a password
// goes into the login request.
QString Hash(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

// One connection attempt in a real socket thread, with what it relayed.
struct SAttempt
{
    // Declared first and so destroyed last of the members; the destructor has ended the thread by
    // then.
    std::unique_ptr<CSocketThread> thread;
    QStringList log;
    QList<QByteArray> packets;
    QByteArray session;
    // Receiver of the connections below. It lives in the test's thread, so the lambdas run there
    // and the lists need no lock, but they fill only while the test's event loop turns, as it does
    // during the waits.
    QObject context;

    // An empty held session asks for a new connection; a session kept from an earlier attempt asks
    // to resume that one.
    SAttempt(quint16 port, const QByteArray& key, quint32 clientId, const QByteArray& held = QByteArray())
    {
        thread.reset(new CSocketThread(QStringLiteral("127.0.0.1"), port, key, clientId, held));
        CSocketThread* t = thread.get();
        QObject::connect(t, &CSocketThread::signal_ConnectedToServer, &context, [this] { log << "connected"; });
        QObject::connect(t, &CSocketThread::signal_SocketError, &context,
                         [this](CSocket::ESocketError e) { log << QStringLiteral("error %1").arg(int(e)); });
        QObject::connect(t, &CSocketThread::signal_ReconnectingError, &context,
                         [this](CSocket::ESocketError e) { log << QStringLiteral("reconnecting %1").arg(int(e)); });
        QObject::connect(t, &CSocketThread::signal_ConnectionSessionChanged, &context,
                         [this](const QByteArray& s) { session = s; });
        QObject::connect(t, &CSocketThread::signal_HasPacket, &context,
                         [this](const QByteArray& p) { packets << p; });
        // Started after the connections are made, so that nothing the thread signals early is
        // missed.
        t->start();
    }
    ~SAttempt()
    {
        // The thread has to be finished before the unique_ptr deletes it, because Qt aborts the
        // program when a running QThread is destroyed.
        thread->quit();
        thread->wait();
    }
    // Looks for the entry in the log, so it stays true after the connection has ended again.
    bool Connected() { return WaitUntil([this] { return log.contains(QLatin1String("connected")); }, WaitMs); }
    bool Ended() { return WaitUntil([this] { return thread->isFinished(); }, WaitMs); }
    // The first "LGNI" answer received, read as the mediator reads it.
    LoginPackets::SLoginAnswer LoginAnswer()
    {
        // When no answer comes within WaitMs, this default-constructed value is what the caller
        // gets.
        LoginPackets::SLoginAnswer answer;
        WaitUntil(
            [&] {
                for (const QByteArray& packet : qAsConst(packets)) {
                    // The payload starts 13 bytes into a packet. A login answer thus has "LGIN" at
                    // 0 and "LGNI" at 13, and the reader gets the bytes from "LGNI" on.
                    const QByteArray payload = packet.mid(13);
                    if (packet.startsWith("LGIN") && payload.startsWith("LGNI")) {
                        answer = LoginPackets::ReadLoginAnswer(payload.constData(), payload.size());
                        return true;
                    }
                }
                return false;
            },
            WaitMs);
        return answer;
    }
};
} // namespace

class TestLocalRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void keyService_data();
    void keyService();
    void helloKeepAliveAndLogin_data();
    void helloKeepAliveAndLogin();
    void resumesItsOwnSessionsOnly();
    void disconnectRequestEndsTheConnection();
    void dealsTheScriptedHandsOnEachListedTable_data();
    void dealsTheScriptedHandsOnEachListedTable();

private:
    QByteArray PostKey(const QByteArray& path, const QByteArray& form);
    QByteArray Key();

    std::unique_ptr<CTestInstallation> m_pInstall;
    // One room process serves all the tests of the run, so its sessions outlive a single test
    // function. That is what resumesItsOwnSessionsOnly builds on.
    QProcess m_Room;
    quint16 m_usGamePort = 0;
    quint16 m_usWebPort = 0;
};

// The order matters: the ports are chosen first, then written into the configuration database, and
// the room is started on that same database. The stores and singletons follow once the room
// listens.
void TestLocalRoom::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    m_usGamePort = FreePort();
    m_usWebPort = FreePort();
    QVERIFY(m_usGamePort && m_usWebPort && m_usGamePort != m_usWebPort);
    const QString web = QStringLiteral("http://127.0.0.1:%1").arg(m_usWebPort);
    // Statements and value lists are paired by position: the first gets the game server's host and
    // port, the other two the addresses of the key service.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                             {QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = 'clientip_1'"),
                              QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = "
                                             "'link_encryptionkey_add'"),
                              QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = "
                                             "'link_encryptionkey_update'")},
                             QList<QVariantList>{QVariantList{QStringLiteral("127.0.0.1:%1").arg(m_usGamePort)},
                                                 QVariantList{QString(web + QStringLiteral("/encryptionkey/add"))},
                                                 QVariantList{QString(web + QStringLiteral("/encryptionkey/update"))}}));
    m_Room.setProgram(QStringLiteral(KV_PYTHON3));
    // The account is the one the login tests use. The short times keep the run quick: a keep-alive
    // comes every 300 ms, while a dealing step takes 5 ms and a pause 50 ms, a gap the end of the
    // dealing test relies on.
    m_Room.setArguments({QStringLiteral(KV_LOCALROOM_SCRIPT), QStringLiteral("--config"), Pathes::ConfigDB(),
                         QStringLiteral("--account"), QStringLiteral("ada:s3cret"),
                         QStringLiteral("--keepalive-ms"), QStringLiteral("300"), QStringLiteral("--tables"),
                         QString::number(Tables), QStringLiteral("--step-ms"), QStringLiteral("5"),
                         QStringLiteral("--pause-ms"), QStringLiteral("50")});
    m_Room.start();
    QVERIFY(m_Room.waitForStarted(WaitMs));
    // It says so on its error channel once both ports listen.
    QVERIFY(WaitUntil([this] { return m_Room.readAllStandardError().contains("game server on"); }, WaitMs));
    QVERIFY(TestStores::OpenAll());
    CTranslation::GetInstance();
    CCasinoInfo::GetInstance();
    CCasinoTime::GetInstance();
}

void TestLocalRoom::cleanupTestCase()
{
    m_Room.terminate();
    QVERIFY(m_Room.waitForFinished(WaitMs));
    // Destroyed in the reverse order of their creation, and before the stores are closed.
    CCasinoTime::DestroyInstance();
    CCasinoInfo::DestroyInstance();
    CTranslation::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

QByteArray TestLocalRoom::PostKey(const QByteArray& path, const QByteArray& form)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_usWebPort) + QLatin1String(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // Declared after the manager so that it is deleted first. The reply is a child of the manager,
    // which would otherwise delete it before the unique_ptr does so again.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, form));
    // The text returned on a timeout has no '-' and does not begin with "ERROR", so it fails each
    // row of keyService.
    if (!WaitUntil([&] { return reply->isFinished(); }, WaitMs))
        return "no answer";
    return reply->readAll();
}

QByteArray TestLocalRoom::Key()
{
    const QByteArray answer = PostKey("/encryptionkey/add", "clientid=7");
    // The answer is the client id, a '-' and the key, so "7-" followed by 64 characters yields
    // those 64. Without a '-', indexOf gives -1 and the whole answer is returned.
    return answer.mid(answer.indexOf('-') + 1);
}

void TestLocalRoom::keyService_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QByteArray>("prefix"); // empty: a new client id

    QTest::newRow("known client id") << QByteArray("/encryptionkey/update") << QByteArray("clientid=31")
                                     << QByteArray("31-");
    // No client id is posted here, so the room has to hand one out.
    QTest::newRow("new machine") << QByteArray("/encryptionkey/add")
                                 << QByteArray("type=1&machinestring=0123456789abcdef0123456789abcdef")
                                 << QByteArray();
    QTest::newRow("nonsense") << QByteArray("/encryptionkey/add") << QByteArray("hello") << QByteArray("ERROR");
}

void TestLocalRoom::keyService()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, form);
    QFETCH(QByteArray, prefix);
    const QByteArray answer = PostKey(path, form);
    // "ERROR" in the column is both the marker for a refused form and the text the answer must
    // begin with; there is no key to look at then.
    if (prefix == "ERROR") {
        QVERIFY(answer.startsWith("ERROR"));
        return;
    }
    const int separator = answer.indexOf('-');
    QVERIFY(separator > 0);
    // The '-' is part of the comparison, so an id such as 310 would not pass for "31-". In the
    // other branch toUInt gives 0 for anything that is not a number, which fails too.
    if (!prefix.isEmpty())
        QCOMPARE(answer.left(separator + 1), prefix);
    else
        QVERIFY(answer.left(separator).toUInt() > 0);
    // The same key for every client: the hello of any of them opens.
    QCOMPARE(answer.mid(separator + 1).size(), 64);
    QCOMPARE(answer.mid(separator + 1), Key());
}

void TestLocalRoom::helloKeepAliveAndLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("the account") << "ada" << "s3cret" << true;
    QTest::newRow("wrong password") << "ada" << "secret" << false;
    QTest::newRow("other name") << "bob" << "s3cret" << false;
    QTest::newRow("name differs in case") << "Ada" << "s3cret" << false;
}

void TestLocalRoom::helloKeepAliveAndLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    // Cleared because the clock is a singleton: the time left by an earlier row would otherwise
    // satisfy the check below without any keep-alive.
    CCasinoTime::GetInstance()->SetTimeUTCServer(0);
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    QCOMPARE(attempt.session.size(), 32);
    // The keep-alives tell the server's time.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(qint64(CCasinoTime::GetInstance()->GetTimeUTCServer()) -
                                  QDateTime::currentSecsSinceEpoch()) < 60,
                             WaitMs);

    emit attempt.thread->signal_SendPacket(LoginPackets::BuildLoginRequest(name, Hash(password), false));
    const LoginPackets::SLoginAnswer answer = attempt.LoginAnswer();
    if (accepted) {
        QCOMPARE(answer.kind, LoginPackets::SLoginAnswer::Success);
        QCOMPARE(answer.nickname, name);
    } else {
        QCOMPARE(answer.kind, LoginPackets::SLoginAnswer::Failure);
        QCOMPARE(answer.reason, QStringLiteral("WRNG"));
    }
    // A refused login must leave the connection up just as an accepted one does, so that the
    // player can try again on it.
    QVERIFY(!attempt.thread->isFinished());
}

void TestLocalRoom::resumesItsOwnSessionsOnly()
{
    QByteArray session;
    {
        SAttempt first(m_usGamePort, Key(), 7);
        QVERIFY(first.Connected());
        // The session is copied out before the scope ends, where the destructor closes the first
        // connection. The resuming attempt therefore meets a session that is no longer in use.
        session = first.session;
    }
    SAttempt resumed(m_usGamePort, Key(), 7, session);
    QVERIFY(resumed.Connected());

    // As long as a real session, 32 bytes, but not one the room handed out, so the refusal is
    // about its value and not its length. The error must be the first log entry, which rules out a
    // "connected" before it.
    SAttempt stranger(m_usGamePort, Key(), 7, QByteArray(32, 'x'));
    QVERIFY(stranger.Ended());
    QCOMPARE(stranger.log.value(0), QStringLiteral("reconnecting %1").arg(int(CSocket::SE_BadSession)));
}

void TestLocalRoom::disconnectRequestEndsTheConnection()
{
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    emit attempt.thread->signal_SendPacket(LoginPackets::BuildDisconnectRequest());
    QVERIFY(attempt.Ended());
    QVERIFY(attempt.log.last().startsWith(QLatin1String("error ")));
}

void TestLocalRoom::dealsTheScriptedHandsOnEachListedTable_data()
{
    QTest::addColumn<int>("listed"); // which of the login's tables is opened

    QTest::newRow("the first table") << 0;
    QTest::newRow("the last table") << Tables - 1;
}

// After the table's information the room deals hold'em, then omaha, ... each
// behind the table information of its game, exactly as the hand dealer
// prints them; leaving the table stops the dealing, the connection goes on.
void TestLocalRoom::dealsTheScriptedHandsOnEachListedTable()
{
    QFETCH(int, listed);
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    emit attempt.thread->signal_SendPacket(LoginPackets::BuildLoginRequest("ada", Hash("s3cret"), false));
    const QVector<quint32> tables = attempt.LoginAnswer().tables;
    QCOMPARE(tables.size(), Tables);
    // The ids run on without gaps from the first: table i has the id of table 0 plus i.
    for (int i = 1; i < Tables; ++i)
        QCOMPARE(tables[i], tables[0] + quint32(i));
    const quint32 table = tables[listed];

    // What came for the table, "TMSG" wrapped or not, and what else.
    auto tableMessages = [&](const char* tag) {
        // A null tag accepts any "PKRT" payload. Otherwise the tag may stand at byte 8, behind
        // "TMSG" and the id, as "TBIN" does, or at the start, as "TCOK" and "TDOK" do.
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt.packets)) {
            const QByteArray payload = packet.mid(13);
            if (packet.startsWith("PKRT") && (!tag || payload.mid(TagAt, 4) == tag || payload.startsWith(tag)))
                found << payload;
        }
        return found;
    };
    auto send = [&](const QByteArray& payload) {
        emit attempt.thread->signal_SendPacket(TestPacket("PKRT", 2, table).Sub(payload).Build());
    };
    send(Bytes().Tag("RQTC").U32(table).U8(1).U8(0xff));
    send(Bytes().Tag("TMSG").U32(table).Tag("RQTI"));

    // The order is the room's dealing order, and the names are also those of the .hand files given
    // to the dealer.
    const QStringList scripts{QStringLiteral("holdem"), QStringLiteral("omaha")};
    // The answer's information, one per hand, and the second hand's start.
    QVERIFY(WaitUntil([&] { return tableMessages("TBIN").size() > scripts.size() && tableMessages("GBGN").size() > 1; },
                      WaitMs));
    // A copy, so the indexes below stay valid while the room goes on sending.
    const QList<QByteArray> messages = tableMessages(nullptr);
    QVERIFY(messages.value(0).startsWith(Bytes().Tag("TCOK").U32(table).Data()));
    const QByteArray answered = messages.value(1);
    QCOMPARE(answered.left(TagAt + 4), Bytes().Tag("TMSG").U32(table).Tag("TBIN").Data());

    // Messages 0 and 1 are the two answers checked above, so the first hand's information is
    // message 2 and its start message 3.
    int at = 2;
    for (const QString& script : scripts) {
        const QByteArray info = messages.value(at++);
        // The index is not moved past the start, since the dealer prints that message as its first
        // line and the loop below compares it again.
        const QByteArray start = messages.value(at);
        QCOMPARE(start.mid(TagAt, 4), QByteArray("GBGN"));
        // The table as answered, but for the hand's game.
        const QByteArray game = start.mid(StartGameAt, 4);
        QCOMPARE(info.mid(InfoGameAt, 4), game);
        QCOMPARE(QByteArray(info).replace(InfoGameAt, 4, answered.mid(InfoGameAt, 4)), answered);

        QProcess dealer;
        // The dealer gets the same table id and the number read from bytes 12 to 15 of the start,
        // so its output can match the room's messages byte for byte.
        dealer.start(QStringLiteral(KV_PYTHON3),
                     {QStringLiteral(KV_FAKEROOM_DIR "/handdealer.py"),
                      QStringLiteral(KV_FAKEROOM_DIR "/hands/%1.hand").arg(script), QString::number(table),
                      QStringLiteral("-"), QString::number(qFromLittleEndian<quint32>(start.constData() + HeadSize))});
        QVERIFY(dealer.waitForFinished(WaitMs));
        QCOMPARE(dealer.exitCode(), 0);
        // One message in hex per line; trimming drops the final newline, which would otherwise add
        // an empty line to compare.
        const QList<QByteArray> lines = dealer.readAllStandardOutput().trimmed().split('\n');
        // The wait above ends with the second hand's start, so the rest of that hand may not have
        // arrived yet and only its first line is compared.
        if (script == scripts.last()) {
            QCOMPARE(start.toHex(), lines.first());
            break;
        }
        for (const QByteArray& line : lines)
            QCOMPARE(messages.value(at++).toHex(), line);
    }

    send(Bytes().Tag("RQTD").U32(table).Tag("USER"));
    QVERIFY(WaitUntil([&] { return !tableMessages("TDOK").isEmpty(); }, WaitMs));
    // Two keep-alives later nothing more came for the table.
    const int dealt = tableMessages(nullptr).size();
    auto keepAlives = [&] {
        return std::count_if(attempt.packets.cbegin(), attempt.packets.cend(),
                             [](const QByteArray& p) { return p.startsWith("CONN") && p.mid(13).startsWith("KALV"); });
    };
    const auto before = keepAlives();
    // Between two new keep-alives lies a whole interval of 300 ms, many times a dealing step or
    // pause, so a dealer still at work would have shown itself.
    QVERIFY(WaitUntil([&] { return keepAlives() >= before + 2; }, WaitMs));
    QCOMPARE(tableMessages(nullptr).size(), dealt);
    QVERIFY(tableMessages(nullptr).last().startsWith("TDOK"));
    // Every table message was the opened table's.
    for (const QByteArray& message : tableMessages(nullptr))
        QCOMPARE(qFromLittleEndian<quint32>(message.constData() + 4), table);
    QVERIFY(!attempt.thread->isFinished());
}

// The test class is defined in this source file, so its generated moc code has to be included here
// as well.
QTEST_MAIN(TestLocalRoom)
#include "tst_localroom.moc"
