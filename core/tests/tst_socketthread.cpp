// Connection attempts in real socket threads against the fake room server:
// hello, answers and refusals, keep-alive, shutdown, time limits, dropped
// connections and garbled frames. Signals are seen as the connection manager
// sees them, relayed by the thread object into this (the GUI) thread.
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CFakeRoom.h"
#include "CLogCapture.h"
#include "CPacketBridge.h"
#include "CPacketLayerWrapper.h"
#include "CReceiveBudget.h"
#include "CSocketThread.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TestPacket.h"
#include "CWireReader.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkProxy>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {
// The pattern is 18 bytes, so four repeats give 72 and left(64) cuts that to the full key length.
// badKeyConnectsNowhere drops one more byte to get a key that is refused.
const QByteArray EncryptionKey = QByteArray("socket thread key ").repeated(4).left(64);
// This session and NewSession are 32 bytes each. helloOnTheWire relies on that for its 632, and
// the two must differ, or acceptance could not tell a changed session from a kept one.
const QByteArray HeldSession = QByteArray("held session 0123456789abcdefXYZ");
const QByteArray NewSession = QByteArray("new session from GCCO 0123456789");
constexpr quint32 ClientID = 4242;
constexpr int CasinoID = 23;
constexpr int SubSkin = 4;
// An upper bound for waits that normally end much sooner. It has to stay above the timings in
// Fast, or a wait would give up before the client's own timer has fired.
constexpr int WaitMs = 10000;

QJsonObject Cmd(const char* name, QJsonObject args = QJsonObject())
{
    return CFakeRoom::Command(name, args);
}

QString Hex(const QByteArray& bytes)
{
    return CFakeRoom::Hex(bytes);
}

// Short limits so that tests which wait for a timeout stay quick. The answer limit (2500) must
// stay below the init limit (4000): with no answer at all, the first one fires and gives error 12,
// while an answer that leads nowhere runs on to the second and gives error 7.
CSocket::STimings Fast(int watchdogMs = 3000)
{
    CSocket::STimings timings;
    timings.iInitTimeoutMs = 4000;
    timings.iHandshakeAnswerMs = 2500;
    timings.iWatchdogMs = watchdogMs;
    return timings;
}

// One connection attempt: the fake room, the socket thread and what the
// thread relayed, in order ("connected", "error 9", "connecting 2",
// "reconnecting 6", "session <hex>", "packet <group>").
class Attempt
{
public:
    // One room serves every attempt: starting it is slow on a busy machine.
    static CFakeRoom* s_pRoom;

    // Bound when the attempt is constructed, so s_pRoom must be set by then. initTestCase does
    // that, and cleanupTestCase clears it after the last test.
    CFakeRoom& room = *s_pRoom;
    // Null until Launch has run, which is why the destructor tests it: Start can return before
    // that when the room does not take the key.
    std::unique_ptr<CSocketThread> thread;
    // Filled by lambdas that run in this thread, with m_Context as their receiver, so the tests
    // read it without a lock. It only grows while events are processed here.
    QStringList log;
    QList<QByteArray> packets;
    // Counts signal_SocketError alone. The connecting and reconnecting reports that come before it
    // for a refusal are logged but not counted, so a finished attempt is expected to show exactly
    // 1.
    int errors = 0;
    // Set before the start: packets go through it instead of the thread's signal.
    std::shared_ptr<CPacketBridge> bridge;

    ~Attempt()
    {
        // Closing the room's side ends an attempt that still waits.
        room.Call(Cmd("close"));
        // The thread must have stopped before its object is deleted, since destroying a running
        // QThread aborts the program. The wait has no time limit, so a socket thread that does not
        // react to quit would hang the test here.
        if (thread) {
            thread->quit();
            thread->wait();
        }
    }

    // Starts the room and the thread; true once the room has the client.
    bool Start(const QByteArray& session = QByteArray(), const CSocket::STimings& timings = Fast())
    {
        // The room gets the key before the client can connect, because both sides need the same
        // one for the hello.
        if (CFakeRoom::Event(room.Call(Cmd("key", {{"hex", Hex(EncryptionKey)}}))) != "ok")
            return false;
        // Posted rather than called: the room replies only once a client has connected, and that
        // client is started by the next line. The reply is picked up after Launch, and any other
        // command in between would get the replies out of step.
        room.Post(Cmd("accept", {{"timeout", WaitMs}}));
        Launch(QStringLiteral("127.0.0.1"), room.Port(), EncryptionKey, session, timings);
        return CFakeRoom::Event(room.Reply()) == QLatin1String("accepted");
    }

    // Builds and starts the thread without involving the room, for tests that expect no
    // connection. All signals are connected before start(), so even an error raised at once, as
    // for a bad key, reaches the log.
    void Launch(const QString& host, quint16 port, const QByteArray& key, const QByteArray& session,
                const CSocket::STimings& timings)
    {
        thread.reset(new CSocketThread(host, port, key, ClientID, session, timings));
        CSocketThread* t = thread.get();
        t->SetPacketBridge(bridge);
        QObject::connect(t, &CSocketThread::signal_ConnectedToServer, &m_Context, [this] { log << "connected"; });
        QObject::connect(t, &CSocketThread::signal_SocketError, &m_Context, [this](CSocket::ESocketError e) {
            log << QStringLiteral("error %1").arg(int(e));
            ++errors;
        });
        QObject::connect(t, &CSocketThread::signal_ConnectingError, &m_Context,
                         [this](CSocket::ESocketError e) { log << QStringLiteral("connecting %1").arg(int(e)); });
        QObject::connect(t, &CSocketThread::signal_ReconnectingError, &m_Context,
                         [this](CSocket::ESocketError e) { log << QStringLiteral("reconnecting %1").arg(int(e)); });
        // An empty session is logged as "session " with nothing behind it. The refusals test looks
        // for exactly that when a resume is turned down.
        QObject::connect(t, &CSocketThread::signal_ConnectionSessionChanged, &m_Context,
                         [this](const QByteArray& s) { log << QStringLiteral("session ") + Hex(s); });
        // The first four bytes of a packet are its group, so a lobby packet is logged as "packet
        // LOBB" while its full bytes go to packets.
        QObject::connect(t, &CSocketThread::signal_HasPacket, &m_Context, [this](const QByteArray& p) {
            log << QStringLiteral("packet ") + QString::fromLatin1(p.left(4));
            packets << p;
        });
        t->start();
    }

    // Start, hello and a framed "GCCO": the attempt stands.
    bool Connect(const CSocket::STimings& timings = Fast())
    {
        if (!Start(QByteArray(), timings) || !room.Call(Cmd("hello")).value("ok").toBool())
            return false;
        room.Call(Cmd("answer", {{"kind", "GCCO"}, {"session", Hex(NewSession)}, {"timezone", -10}}));
        // The session report is relayed before "connected", so once this returns true the log
        // holds "session <hex>" and "connected" in that order. Tests that compare the whole log
        // count on both entries.
        return WaitUntil([this] { return log.contains("connected"); }, WaitMs);
    }

    // Goes through the thread object's signal, and nothing comes back: whether a packet was sent
    // or dropped shows only in what the room receives.
    void Send(const QByteArray& packet) { emit thread->signal_SendPacket(packet); }

    // Waits for both conditions because they are not reached together. The thread may already have
    // finished while its error is still queued for this thread, and a test reading the log at that
    // moment would miss the last entry.
    bool Ended()
    {
        return WaitUntil([this] { return thread->isFinished() && errors > 0; }, WaitMs);
    }

private:
    // Receiver of all connections made in Launch. As the last member it is destroyed first, which
    // cuts the connections before log and packets go, so no late signal can write into them.
    QObject m_Context;
};

CFakeRoom* Attempt::s_pRoom = nullptr;

// Builds a packet with a single sub-packet. The payload follows the header and a two-byte length,
// so twelve payload bytes make the 25-byte packet that keepAliveIsAnswered expects.
QByteArray Packet(const char* group, const QByteArray& payload)
{
    return TestPacket(group, 0, 0).Sub(payload).Build();
}
} // namespace

// Qt Test runs the slots in the order of their declaration, between initTestCase and
// cleanupTestCase. Each test makes its own Attempt, but the room, the stores and the singletons
// for casinos, time and receive budget are shared, so a test must not count on fresh values there.
class TestSocketThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void helloOnTheWire_data();
    void helloOnTheWire();
    void acceptance_data();
    void acceptance();
    void refusals_data();
    void refusals();
    void unfinishedHello_data();
    void unfinishedHello();
    void answerInPieces();
    void bytesBehindTheAnswerAreKept();
    void nothingIsSentBeforeTheHelloIsDone();
    void keepAliveIsAnswered_data();
    void keepAliveIsAnswered();
    void reportsArriveInOrder();
    void serverShutdown();
    void watchdogEndsASilentConnection();
    void garbledFramesStarveTheConnection();
    void floodStopsReadingAtTheBound();
    void ownBacklogIsNoSilence_data();
    void ownBacklogIsNoSilence();
    void sendingLimits();
    void droppedConnections();
    void refusedConnection();
    void badKeyConnectsNowhere();
    void applicationProxyIsNotUsed();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    // Owns the room that Attempt::s_pRoom points to, so the pointer has to be cleared before this
    // is reset.
    std::unique_ptr<CFakeRoom> m_pRoom;
};

void TestSocketThread::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    const QString insert = QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
    // The same statement runs twice, once for each row of values: the casino id and the sub-skin
    // that helloOnTheWire later expects to find in the hello.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), {insert, insert},
                             {{QStringLiteral("casinoid"), QString::number(CasinoID)},
                              {QStringLiteral("subskin"), QString::number(SubSkin)}}));
    QVERIFY(TestStores::OpenAll());
    m_pRoom.reset(new CFakeRoom);
    QVERIFY2(m_pRoom->Start(), qPrintable(m_pRoom->LastError()));
    Attempt::s_pRoom = m_pRoom.get();
}

// Takes things down in reverse: the borrowed pointer before the room it points to, then pending
// events while the stores are still open, and the installation last because the stores have their
// files in it.
void TestSocketThread::cleanupTestCase()
{
    Attempt::s_pRoom = nullptr;
    m_pRoom.reset();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestSocketThread::helloOnTheWire_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::newRow("GCLC without a session") << QByteArray();
    QTest::newRow("GCLR with the held session") << HeldSession;
}

void TestSocketThread::helloOnTheWire()
{
    QFETCH(QByteArray, session);
    Attempt attempt;
    QVERIFY2(attempt.Start(session), qPrintable(attempt.room.LastError()));
    const QJsonObject hello = attempt.room.Call(Cmd("hello"));
    QVERIFY2(hello.value("ok").toBool(), QJsonDocument(hello).toJson().constData());
    QCOMPARE(hello.value("tag").toString(), session.isEmpty() ? QString("GCLC") : QString("GCLR"));
    // The hello with a session is longer by exactly the 32 bytes of HeldSession: 600 + 32 = 632.
    QCOMPARE(hello.value("size").toInt(), session.isEmpty() ? 600 : 632);
    QCOMPARE(hello.value("clientid").toInt(), int(ClientID));
    QCOMPARE(hello.value("version").toInt(), 11245);
    QCOMPARE(hello.value("casinoid").toInt(), CasinoID);
    QCOMPARE(hello.value("subskin").toInt(), SubSkin);
    const QString language = CTranslation::GetInstance()->GetCurrentLanguageShort().left(2);
    // Without this check an empty language on both sides would compare as equal and hide a hello
    // that carries none.
    QVERIFY(!language.isEmpty());
    QCOMPARE(hello.value("language").toString(), language);
    QCOMPARE(CFakeRoom::FromHex(hello.value("session")), session);
}

// A session is reported only when it changes, and then before "connected". Answering with the
// session the client already holds, or with GCRO, which is given none here, must therefore log
// "connected" alone.
void TestSocketThread::acceptance_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("expected");

    const QString newSession = QStringLiteral("session ") + Hex(NewSession);
    QTest::newRow("GCCO in an R4 frame") << QByteArray()
                                         << QJsonObject{{"kind", "GCCO"},
                                                        {"session", Hex(NewSession)},
                                                        {"timezone", -10}}
                                         << QStringList{newSession, "connected"};
    QTest::newRow("GCCO in a CC frame") << QByteArray()
                                        << QJsonObject{{"kind", "GCCO"}, {"session", Hex(NewSession)}, {"frame", "CC"}}
                                        << QStringList{newSession, "connected"};
    QTest::newRow("GCCO with the held session")
        << HeldSession << QJsonObject{{"kind", "GCCO"}, {"session", Hex(HeldSession)}} << QStringList{"connected"};
    QTest::newRow("GCRO resumes") << HeldSession << QJsonObject{{"kind", "GCRO"}} << QStringList{"connected"};
}

void TestSocketThread::acceptance()
{
    QFETCH(QByteArray, session);
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, expected);

    Attempt attempt;
    QVERIFY2(attempt.Start(session), qPrintable(attempt.room.LastError()));
    QVERIFY(attempt.room.Call(Cmd("hello")).value("ok").toBool());
    QCOMPARE(CFakeRoom::Event(attempt.room.Call(Cmd("answer", answer))), QString("sent"));
    QTRY_COMPARE_WITH_TIMEOUT(attempt.log, expected, WaitMs);

    // From now on packets go out in R4 frames, the first with sequence 0.
    const QByteArray packet = Packet("LOBB", Bytes().Tag("LLSL").U32(99));
    attempt.Send(packet);
    const QJsonObject frame = attempt.room.Call(Cmd("recv"));
    QVERIFY(frame.value("ok").toBool());
    QCOMPARE(frame.value("tag").toString(), QString("R4"));
    QCOMPARE(frame.value("seq").toInt(), 0);
    QCOMPARE(CFakeRoom::FromHex(frame.value("packet")), packet);
    // Checked last, after a full round trip, so that an error raised by the first packet sent
    // would be seen as well.
    QCOMPARE(attempt.errors, 0);
}

void TestSocketThread::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("expected");

    // Pairs of the server's code and the number of the resulting ESocketError. FAIL and RCFL share
    // 1, and a code the client does not know, such as WHAT, must end in 14 instead of being
    // ignored.
    const QList<QPair<QString, int>> codes{{"FAIL", 1}, {"RCFL", 1}, {"FVER", 2}, {"FBLK", 3},
                                           {"IDBD", 4}, {"CHKF", 5}, {"BSES", 6}, {"WHAT", 14}};
    for (const auto& code : codes)
        QTest::addRow("GCCF %s", qPrintable(code.first)) << "GCCF"
                                                         << "R4" << code.first << code.second;
    QTest::newRow("GCCF unframed") << "GCCF"
                                   << "raw"
                                   << "FVER" << 2;
    QTest::newRow("GCRF BSES") << "GCRF"
                               << "R4"
                               << "BSES" << 6;
    QTest::newRow("GCRF in a CC frame") << "GCRF"
                                        << "CC"
                                        << "RCFL" << 1;
    QTest::newRow("GCRF unframed") << "GCRF"
                                   << "raw"
                                   << "IDBD" << 4;
    QTest::newRow("GCRF unknown code") << "GCRF"
                                       << "R4"
                                       << "zzzz" << 14;
}

void TestSocketThread::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, frame);
    QFETCH(QString, code);
    QFETCH(int, expected);
    // A GCRF answers an attempt to resume, so the client must start with a held session for it. A
    // GCCF answers a hello without one.
    const bool resume = kind == QLatin1String("GCRF");

    Attempt attempt;
    QVERIFY2(attempt.Start(resume ? HeldSession : QByteArray()), qPrintable(attempt.room.LastError()));
    QVERIFY(attempt.room.Call(Cmd("hello")).value("ok").toBool());
    attempt.room.Call(Cmd("answer", {{"kind", kind}, {"code", code}, {"frame", frame}}));
    QVERIFY(attempt.Ended());

    const QString error = QStringLiteral("error %1").arg(expected);
    // A refused resume first drops the held session, so GCRF with BSES logs "session ",
    // "reconnecting 6", "error 6". A refused first connection has no session to drop: GCCF with
    // FVER logs "connecting 2", "error 2".
    const QStringList expectedLog =
        resume ? QStringList{"session ", QStringLiteral("reconnecting %1").arg(expected), error}
               : QStringList{QStringLiteral("connecting %1").arg(expected), error};
    QCOMPARE(attempt.log, expectedLog);
    // End of file as the next thing the room reads shows two things: the client closed the
    // connection itself, and it sent nothing after the refusal.
    QCOMPARE(CFakeRoom::Event(attempt.room.Call(Cmd("recv", {{"timeout", WaitMs}}))), QString("eof"));
}

// The dividing line is whether any bytes arrive. Silence runs into the answer limit and gives 12.
// An unknown tag, a shortened answer or an incomplete frame ends that wait without completing the
// hello, so the init timer gives 7.
void TestSocketThread::unfinishedHello_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("expected");

    QTest::newRow("no answer") << QJsonObject() << 12;
    QTest::newRow("unknown tag") << QJsonObject{{"kind", "HELO"}} << 7;
    QTest::newRow("acceptance without its session") << QJsonObject{{"kind", "GCCO"}, {"cut", 20}} << 7;
    QTest::newRow("refusal without its code") << QJsonObject{{"kind", "GCCF"}, {"cut", 6}} << 7;
    QTest::newRow("unframed refusal without its code")
        << QJsonObject{{"kind", "GCCF"}, {"frame", "raw"}, {"cut", 6}} << 7;
    QTest::newRow("frame never completed") << QJsonObject{{"kind", "GCCO"}, {"hold", true}} << 7;
}

void TestSocketThread::unfinishedHello()
{
    QFETCH(QJsonObject, answer);
    QFETCH(int, expected);

    Attempt attempt;
    QVERIFY2(attempt.Start(), qPrintable(attempt.room.LastError()));
    QVERIFY(attempt.room.Call(Cmd("hello")).value("ok").toBool());
    // An empty object stands for a room that says nothing. For the held answer only the first 20
    // bytes are released, so the client sees the start of a frame whose end never comes.
    if (!answer.isEmpty()) {
        attempt.room.Call(Cmd("answer", answer));
        if (answer.value("hold").toBool())
            attempt.room.Call(Cmd("flush", {{"bytes", 20}}));
    }
    QVERIFY(attempt.Ended());
    // 7 comes only from the init timer, 12 only from the wait for the answer.
    QCOMPARE(attempt.log, QStringList{QStringLiteral("error %1").arg(expected)});
}

// The first piece has 3 bytes, less than one four-letter tag, so the client has to keep partial
// data between reads. The pauses keep the pieces from arriving together, and they are short
// against the limits in Fast.
void TestSocketThread::answerInPieces()
{
    Attempt attempt;
    QVERIFY2(attempt.Start(), qPrintable(attempt.room.LastError()));
    QVERIFY(attempt.room.Call(Cmd("hello")).value("ok").toBool());
    attempt.room.Call(Cmd("answer", {{"kind", "GCCO"}, {"session", Hex(NewSession)}, {"hold", true}}));
    attempt.room.Call(Cmd("flush", {{"chunks", QJsonArray{3, 10, 20}}, {"delay_ms", 100}}));
    QTRY_COMPARE_WITH_TIMEOUT(attempt.log, (QStringList{"session " + Hex(NewSession), "connected"}), WaitMs);
}

void TestSocketThread::bytesBehindTheAnswerAreKept()
{
    Attempt attempt;
    QVERIFY2(attempt.Start(), qPrintable(attempt.room.LastError()));
    QVERIFY(attempt.room.Call(Cmd("hello")).value("ok").toBool());
    // The answer and the first keep-alive reach the client in one piece.
    attempt.room.Call(Cmd("answer", {{"kind", "GCCO"}, {"session", Hex(NewSession)}, {"hold", true}}));
    attempt.room.Call(Cmd("keepalive", {{"time", 1234}, {"echo", 77}, {"hold", true}}));
    attempt.room.Call(Cmd("flush"));

    QTRY_COMPARE_WITH_TIMEOUT(attempt.log, (QStringList{"session " + Hex(NewSession), "connected", "packet CONN"}),
                              WaitMs);
    const QJsonObject frame = attempt.room.Call(Cmd("recv"));
    QVERIFY(frame.value("ok").toBool());
    // The client returns the room's time and echo values unchanged, here 1234 and 77. That it
    // answers at all shows that the bytes behind the hello's answer went to the normal packet
    // handling and were not lost with the handshake buffer.
    QCOMPARE(frame.value("subs").toArray().first().toString(), Hex(Bytes().Tag("KALV").U32(1234).U32(77)));
}

void TestSocketThread::nothingIsSentBeforeTheHelloIsDone()
{
    Attempt attempt;
    QVERIFY2(attempt.Start(), qPrintable(attempt.room.LastError()));
    QVERIFY(attempt.room.Call(Cmd("hello")).value("ok").toBool());
    // An answer that is neither yes nor no leaves the socket waiting.
    attempt.room.Call(Cmd("answer", {{"kind", "HELO"}}));
    // Sent while the hello is still open. If the client let it through, the recv below would
    // return a frame instead of the end of the connection.
    attempt.Send(Packet("LOBB", Bytes().Tag("LLSL")));
    // Nothing comes until the init timer closes the connection.
    QCOMPARE(CFakeRoom::Event(attempt.room.Call(Cmd("recv", {{"timeout", WaitMs}}))), QString("eof"));
    QVERIFY(attempt.Ended());
    QCOMPARE(attempt.log, QStringList{"error 7"});
}

void TestSocketThread::keepAliveIsAnswered_data()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("KALV") << "KALV";
    QTest::newRow("SRKA") << "SRKA";
}

void TestSocketThread::keepAliveIsAnswered()
{
    QFETCH(QString, tag);
    Attempt attempt;
    QVERIFY2(attempt.Connect(), qPrintable(attempt.room.LastError()));

    // Differs between the rows: 'K' is 75 and 'S' is 83, giving 1700000198 and 1700000206. The
    // clock is shared, so with equal times the second row could pass on the value the first one
    // left behind.
    const quint32 time = 1700000123u + quint32(tag.at(0).unicode());
    const QJsonObject sent = attempt.room.Call(Cmd("keepalive", {{"tag", tag},
                                                                 {"time", qint64(time)},
                                                                 {"echo", qint64(0xDEADBEEF)},
                                                                 {"players", 321},
                                                                 {"tables", 12},
                                                                 {"money", "E"},
                                                                 {"jackpot", 5000},
                                                                 {"tournaments", 3}}));
    QCOMPARE(CFakeRoom::Event(sent), QString("sent"));

    const QJsonObject frame = attempt.room.Call(Cmd("recv"));
    QVERIFY(frame.value("ok").toBool());
    QCOMPARE(frame.value("group").toString(), QString("CONN"));
    const QByteArray answer = CFakeRoom::FromHex(frame.value("packet"));
    QCOMPARE(answer.size(), 25);
    // The answer is tagged KALV for both rows, so an SRKA from the server is not echoed under its
    // own tag.
    QCOMPARE(answer, Packet("CONN", Bytes().Tag("KALV").U32(time).U32(0xDEADBEEF)));

    // The keep-alive goes on to the rest of the client as well.
    QTRY_COMPARE_WITH_TIMEOUT(attempt.packets.size(), 1, WaitMs);
    // The payload field by field in the order on the wire: tag, time, echo, players, tables, money
    // type, jackpot, tournaments. Tables and tournaments take two bytes, the money type one, and
    // the other numbers four.
    const QByteArray keepAlive =
        Bytes().Raw(tag.toLatin1()).U32(time).U32(0xDEADBEEF).U32(321).U16(12).U8('E').U32(5000).U16(3);
    QCOMPARE(attempt.packets.first(), Packet("CONN", keepAlive));
    // The packet and the figures are relayed separately, so having the packet does not mean the
    // clock is set already. That is why this check waits too.
    QTRY_COMPARE_WITH_TIMEOUT(CCasinoTime::GetInstance()->GetTimeUTCServer(), time, WaitMs);
    const CCasinoInfo* pInfo = CCasinoInfo::GetInstance();
    QCOMPARE(pInfo->GetPokerPlayerCount(), 321u);
    QCOMPARE(pInfo->GetPokerTableCount(), quint16(12));
    QCOMPARE(pInfo->GetPokerTournamentCount(), quint16(3));
    QCOMPARE(pInfo->GetBadBeatJackpotMoneyType(), GlobalDefines::MONEYTYPE_EURO);
    QCOMPARE(pInfo->GetBadBeatJackpotValue(), 5000u);
    QCOMPARE(attempt.errors, 0);
}

void TestSocketThread::reportsArriveInOrder()
{
    // The figures reach the casino information and clock in the GUI thread,
    // in the order of the keep-alives and, within one, players, tables,
    // tournaments, server time, jackpot. The hello's time zone goes to the
    // clock as well.
    CCasinoInfo* pInfo = CCasinoInfo::GetInstance();
    CCasinoTime* pTime = CCasinoTime::GetInstance();
    QStringList reports;
    // Receiver of the recording connections. It is declared after reports and so destroyed before
    // it, which ends the connections to the longer-lived singletons while the list they write to
    // still exists.
    QObject context;
    const auto record = [&](const char* name, auto object, auto signal) {
        QObject::connect(object, signal, &context, [&reports, name, object] {
            // Fails if a report is delivered outside the thread its object belongs to. QVERIFY
            // returns only from the lambda here, so the report would then be missing from the list
            // as well.
            QVERIFY(QThread::currentThread() == object->thread());
            reports << QString::fromLatin1(name);
        });
    };
    record("players", pInfo, &CCasinoInfo::signal_CurrentPlayersChanged);
    record("tables", pInfo, &CCasinoInfo::signal_CurrentTablesChanged);
    record("tournaments", pInfo, &CCasinoInfo::signal_CurrentTournamentsChanged);
    record("time", pTime, &CCasinoTime::signal_ServerTimeChanged);
    record("jackpot", pInfo, &CCasinoInfo::signal_BadBeatJackpotChanged);

    // Picks a zone other than the current one, 6 if it is 5 and otherwise 5, so the wait below
    // cannot be satisfied by a value from an earlier test.
    const int zone = pTime->GetTimezoneServer() == 5 ? 6 : 5;
    Attempt attempt;
    QVERIFY2(attempt.Start(), qPrintable(attempt.room.LastError()));
    QVERIFY(attempt.room.Call(Cmd("hello")).value("ok").toBool());
    attempt.room.Call(Cmd("answer", {{"kind", "GCCO"}, {"session", Hex(NewSession)}, {"timezone", zone}}));
    QTRY_VERIFY_WITH_TIMEOUT(attempt.log.contains("connected"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pTime->GetTimezoneServer(), zone, WaitMs);

    // Starts well above the last known count so that every keep-alive brings new figures. With 321
    // players known, the three carry 1321, 1322 and 1323. The remainder by 60000 keeps tables and
    // tournaments inside their 16 bits.
    const quint32 base = pInfo->GetPokerPlayerCount() + 1000;
    for (quint32 i = 0; i < 3; ++i) {
        attempt.room.Call(Cmd("keepalive", {{"time", qint64(base + i)},
                                            {"players", qint64(base + i)},
                                            {"tables", int(base + i) % 60000},
                                            {"tournaments", int(base + i) % 60000},
                                            {"jackpot", qint64(base + i)},
                                            {"hold", true}}));
    }
    attempt.room.Call(Cmd("flush"));
    // The jackpot is the last figure of a keep-alive, so once the third one's value is here
    // everything before it has been delivered. The checks after this line need no waiting for that
    // reason.
    QTRY_COMPARE_WITH_TIMEOUT(pInfo->GetBadBeatJackpotValue(), base + 2, WaitMs);
    QCOMPARE(pInfo->GetPokerPlayerCount(), base + 2);
    QCOMPARE(pTime->GetTimeUTCServer(), base + 2);

    const QStringList one{"players", "tables", "tournaments", "time", "jackpot"};
    QCOMPARE(reports, one + one + one);
}

// A packet sent just before the shutdown must still be delivered, and ahead of the error. The
// shutdown itself shows up only as error 13 and not as a packet.
void TestSocketThread::serverShutdown()
{
    Attempt attempt;
    QVERIFY2(attempt.Connect(), qPrintable(attempt.room.LastError()));
    const QByteArray before = Packet("LOBB", Bytes().Tag("LLSL").U32(1));
    attempt.room.Call(Cmd("send", {{"packet", Hex(before)}}));
    attempt.room.Call(Cmd("shutdown"));
    QVERIFY(attempt.Ended());
    QCOMPARE(attempt.log, (QStringList{"session " + Hex(NewSession), "connected", "packet LOBB", "error 13"}));
    QCOMPARE(attempt.packets, QList<QByteArray>{before});
}

void TestSocketThread::watchdogEndsASilentConnection()
{
    // Long enough that a keep-alive's round trip on a busy machine stays
    // well inside it.
    const int watchdogMs = 3000;
    Attempt attempt;
    QVERIFY2(attempt.Connect(Fast(watchdogMs)), qPrintable(attempt.room.LastError()));

    // Keep-alives keep the connection for longer than one watchdog interval
    // (the clock only decides when to stop sending).
    QDeadlineTimer pastOneInterval(watchdogMs * 3 / 2);
    int answered = 0;
    while (!pastOneInterval.hasExpired()) {
        attempt.room.Call(Cmd("keepalive", {{"time", answered}}));
        QVERIFY(attempt.room.Call(Cmd("recv")).value("ok").toBool());
        ++answered;
    }
    // Delivers anything the socket thread has already reported, so the check for zero errors
    // cannot pass merely because an error is still queued.
    SpinEventLoop();
    QVERIFY(answered >= 2);
    QCOMPARE(attempt.errors, 0);
    QVERIFY(!attempt.thread->isFinished());

    // Then silence: the watchdog ends it.
    QVERIFY(attempt.Ended());
    QCOMPARE(attempt.log.last(), QString("error 8"));
    QCOMPARE(attempt.errors, 1);
}

void TestSocketThread::garbledFramesStarveTheConnection()
{
    Attempt attempt;
    QVERIFY2(attempt.Connect(Fast(2000)), qPrintable(attempt.room.LastError()));

    // Garbage in front of a frame goes with it.
    const QByteArray first = Packet("LOBB", Bytes().Tag("LLSL").U32(1));
    // The length is given because the garbage contains a zero byte, at which a plain C string
    // would end: 2 + 1 + 1 + 7 + 2 = 13. It holds both frame tags, R4 and CC, so finding a tag is
    // not enough for the client to take what follows as a frame.
    attempt.room.Call(Cmd("send", {{"packet", Hex(first)}, {"prefix", Hex(QByteArray("R4\x05\x00garbageCC", 13))}}));
    QTRY_COMPARE_WITH_TIMEOUT(attempt.packets, QList<QByteArray>{first}, WaitMs);

    // A corrupt frame is not taken, and the stream stays behind the server's:
    // nothing later gets through, keep-alives neither, and the watchdog ends it.
    attempt.room.Call(Cmd("send", {{"packet", Hex(first)}, {"checksum_delta", 1}}));
    attempt.room.Call(Cmd("keepalive"));
    QVERIFY(attempt.Ended());
    QCOMPARE(attempt.packets.size(), 1);
    QCOMPARE(attempt.log.last(), QString("error 8"));
    // The room reads the end of the connection and no KALV, which confirms that the keep-alive
    // behind the corrupt frame was never answered.
    QCOMPARE(CFakeRoom::Event(attempt.room.Call(Cmd("recv"))), QString("eof"));
}

void TestSocketThread::floodStopsReadingAtTheBound()
{
    // The dispatcher's end of the bridge lives in a thread that has not
    // started yet, so nothing is taken, as while the client is busy: the
    // socket reads up to the receive budget's bound and then leaves the rest
    // in the network, and the room's writes stall. Once the packets are
    // taken, reading goes on and every packet arrives, in order.
    constexpr int Count = 100000; // 20 MB: more than the network's buffers hold
    constexpr int Size = 200;
    constexpr qint64 LimitBytes = 64 * 1024;
    constexpr int LimitItems = 256;
    CReceiveBudget& budget = CReceiveBudget::Instance();
    // The budget is a single object for the whole process, so the limits set here would also apply
    // to later tests. The last line of this test sets them back.
    budget.SetLimits(LimitBytes, LimitItems);
    budget.ResetPeak();

    QThread consumer;
    QObject sink;
    // Packets for the sink are queued to its thread and stay there until consumer.start(). That
    // holds the budget full for as long as the test needs it.
    sink.moveToThread(&consumer);
    QMutex mutex;
    // Written in the consumer thread and read from this one while it runs, so both sides take the
    // mutex. The loop over the indexes further down goes without it because the consumer has ended
    // by then.
    QList<quint32> seen;
    const auto seenCount = [&] {
        QMutexLocker locker(&mutex);
        return seen.size();
    };
    {
        Attempt attempt;
        attempt.bridge = CPacketBridge::Create();
        attempt.bridge->Attach(CPacketBridge::DispatcherEnd, &sink, [&](const QByteArray& packet) {
            CWireReader reader(packet);
            reader.Skip(CPacketLayerWrapper::HeaderSize + 2 + 4); // header, length, "FLUD"
            const quint32 index = reader.ReadU32();
            QMutexLocker locker(&mutex);
            // A packet too short to hold an index is recorded as 0xFFFFFFFF, which no index below
            // Count can equal, so it fails the order check instead of passing as some number.
            seen << (reader.IsOk() ? index : 0xFFFFFFFFu);
        });
        // No keep-alives come during the flood.
        QVERIFY2(attempt.Connect(Fast(10 * 60 * 1000)), qPrintable(attempt.room.LastError()));
        // Posted because the room replies only when it has written the whole flood, which it
        // cannot do while the client has stopped reading. Reply(0) asks without waiting and must
        // still come back empty once the budget is full.
        attempt.room.Post(Cmd("flood", {{"count", Count}, {"size", Size}}));

        QTRY_VERIFY_WITH_TIMEOUT(budget.IsFull(), WaitMs);
        QCOMPARE(seenCount(), 0);
        QVERIFY2(attempt.room.Reply(0).isEmpty(), "the room wrote the whole flood to a client that stopped reading");

        consumer.start();
        QTRY_COMPARE_WITH_TIMEOUT(seenCount(), Count, 20 * WaitMs);
        QCOMPARE(CFakeRoom::Event(attempt.room.Reply()), QString("flooded"));
        // No packet entries are expected: with a bridge set, packets go to the sink and not
        // through signal_HasPacket.
        QCOMPARE(attempt.log, (QStringList{"session " + Hex(NewSession), "connected"}));
        // Detached while sink and its thread still exist, so the bridge keeps no receiver that is
        // about to go. The attempt then ends with this block, before the consumer is told to quit.
        attempt.bridge->Detach(CPacketBridge::DispatcherEnd, &sink);
    }
    consumer.quit();
    consumer.wait();

    for (int i = 0; i < Count; ++i)
        QCOMPARE(seen.at(i), quint32(i));
    // One read past the bound at most: the socket looks before each read.
    QVERIFY2(budget.PeakBytes() <= LimitBytes + CSocket::ReadChunk, qPrintable(QString::number(budget.PeakBytes())));
    // One read can complete as many packets as fit into a chunk, plus one whose beginning was read
    // earlier. That gives the allowance of ReadChunk / Size + 1 items above the limit of 256.
    QVERIFY2(budget.PeakItems() <= LimitItems + CSocket::ReadChunk / Size + 1,
             qPrintable(QString::number(budget.PeakItems())));
    QCOMPARE(budget.HeldItems(), 0);
    QCOMPARE(budget.HeldBytes(), 0);
    budget.SetLimits(0, 0);
}

void TestSocketThread::ownBacklogIsNoSilence_data()
{
    QTest::addColumn<bool>("keepAliveWaits");
    // The client stopped reading at its bound with the room's keep-alive
    // unread: the silence is its own, and the connection stays.
    QTest::newRow("keep-alive unread at the bound") << true;
    // A full budget and nothing unread: the room itself is silent.
    QTest::newRow("room silent at the bound") << false;
}

void TestSocketThread::ownBacklogIsNoSilence()
{
    QFETCH(bool, keepAliveWaits);
    const int watchdogMs = 1500;
    CReceiveBudget& budget = CReceiveBudget::Instance();
    budget.SetLimits(0, 4);
    // The client's own backlog, as when its tables have not caught up.
    std::vector<CReceiveBudget::Ticket> backlog;
    // Runs on every way out, including a failed check, which returns from the function at once.
    // Otherwise the reduced limit would stay in the shared budget and stall the tests that follow.
    const auto cleanup = qScopeGuard([&] {
        backlog.clear();
        budget.SetLimits(0, 0);
    });
    Attempt attempt;
    QVERIFY2(attempt.Connect(Fast(watchdogMs)), qPrintable(attempt.room.LastError()));
    // Filled only after Connect, since a client with a full budget stops reading. Holding the
    // tickets is what keeps the budget full.
    while (!budget.IsFull())
        backlog.push_back(budget.Take(1));
    if (keepAliveWaits)
        QCOMPARE(CFakeRoom::Event(attempt.room.Call(Cmd("keepalive", {{"time", 7}}))), QString("sent"));

    // Two watchdog intervals, or the end of the attempt.
    QDeadlineTimer twice(2 * watchdogMs);
    QTRY_VERIFY_WITH_TIMEOUT(twice.hasExpired() || attempt.errors > 0, 4 * watchdogMs);
    if (!keepAliveWaits) {
        QVERIFY(attempt.Ended());
        QCOMPARE(attempt.log.last(), QString("error 8"));
        return;
    }
    QCOMPARE(attempt.log, (QStringList{"session " + Hex(NewSession), "connected"}));
    QVERIFY(attempt.packets.isEmpty());

    // Caught up: the keep-alive is read and answered, and the room's own
    // silence from then on still ends the connection.
    backlog.clear();
    QTRY_COMPARE_WITH_TIMEOUT(attempt.packets.size(), 1, WaitMs);
    const QJsonObject answer = attempt.room.Call(Cmd("recv"));
    QCOMPARE(answer.value("group").toString(), QString("CONN"));
    // Skips the header and the two-byte length, then compares eight bytes: the tag and the time 7
    // that the room sent.
    QCOMPARE(CFakeRoom::FromHex(answer.value("packet")).mid(CPacketLayerWrapper::HeaderSize + 2, 8),
             Bytes().Tag("KALV").U32(7).Data());
    QVERIFY(attempt.Ended());
    QCOMPARE(attempt.log.last(), QString("error 8"));
    QCOMPARE(attempt.errors, 1);
}

void TestSocketThread::sendingLimits()
{
    Attempt attempt;
    QVERIFY2(attempt.Connect(), qPrintable(attempt.room.LastError()));

    // The largest packet that can be sent: framing adds 18 bytes, and 8174 + 18 = 8192. One byte
    // more, 8175, is over the limit only with its frame, while 8193 is over it alone, so both ways
    // of being too large are covered.
    const QByteArray largest = QByteArray(8174, 'L');
    attempt.Send(QByteArray(8193, 'x'));
    attempt.Send(QByteArray(8175, 'y'));
    attempt.Send(largest);
    attempt.Send("small");

    QJsonObject frame = attempt.room.Call(Cmd("recv"));
    QVERIFY(frame.value("ok").toBool());
    QCOMPARE(frame.value("size").toInt(), 8192);
    // The two oversized packets were sent first, yet the first frame has sequence 0. Dropped
    // packets use up no number, and the frames the room receives stay in step.
    QCOMPARE(frame.value("seq").toInt(), 0);
    QCOMPARE(CFakeRoom::FromHex(frame.value("packet")), largest);
    frame = attempt.room.Call(Cmd("recv"));
    QCOMPARE(frame.value("seq").toInt(), 1);
    QCOMPARE(CFakeRoom::FromHex(frame.value("packet")), QByteArray("small"));
}

void TestSocketThread::droppedConnections()
{
    const CLogCapture lines;
    Attempt attempt;
    QVERIFY2(attempt.Connect(), qPrintable(attempt.room.LastError()));
    attempt.room.Call(Cmd("close"));
    QVERIFY(attempt.Ended());
    // The remote close is a socket error; the disconnection after it is not
    // reported again.
    QCOMPARE(attempt.log.last(), QString("error 9"));
    // Gives a second report the chance to arrive. Without it the count of 1 could be right only
    // because the disconnection had not been relayed yet.
    SpinEventLoop();
    QCOMPARE(attempt.errors, 1);
    // Every quit ends so: the log does not call it a socket error.
    QCOMPARE(lines.Count(QStringLiteral("socket error")), 0);
    QCOMPARE(lines.Count(QStringLiteral("the server closed the connection")), 1);
}

void TestSocketThread::refusedConnection()
{
    // Listening without a port number makes the system pick a free one. After the close nothing
    // listens there, so a connection to it is refused at once instead of timing out.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    const CLogCapture lines;
    Attempt attempt;
    attempt.Launch(QStringLiteral("127.0.0.1"), port, EncryptionKey, QByteArray(), Fast());
    QVERIFY(attempt.Ended());
    SpinEventLoop();
    QCOMPARE(attempt.log, QStringList{"error 9"});
    QCOMPARE(lines.Count(QStringLiteral("socket error QAbstractSocket::ConnectionRefusedError")), 1);
}

void TestSocketThread::badKeyConnectsNowhere()
{
    Attempt attempt;
    // The address and port are good and the room is listening, so the 63-byte key is the only
    // reason to fail. Launch is used because Start would wait for a client that must never come.
    // The short accept at the end confirms that none did.
    attempt.Launch(QStringLiteral("127.0.0.1"), attempt.room.Port(), EncryptionKey.left(63), QByteArray(), Fast());
    QVERIFY(attempt.Ended());
    QCOMPARE(attempt.log, QStringList{"error 5"});
    QCOMPARE(CFakeRoom::Event(attempt.room.Call(Cmd("accept", {{"timeout", 300}}))), QString("timeout"));
}

void TestSocketThread::applicationProxyIsNotUsed()
{
    const QNetworkProxy previous = QNetworkProxy::applicationProxy();
    // A SOCKS proxy on a local port where none is expected to run: a client that took over the
    // application's proxy could not reach the room through it.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 9));
    Attempt attempt;
    const bool connected = attempt.Connect();
    // Put back before the result is checked, because a failing QVERIFY2 returns at once and would
    // leave the proxy set for the rest of the process.
    QNetworkProxy::setApplicationProxy(previous);
    QVERIFY2(connected, qPrintable(attempt.log.join(", ")));
}

// Runs the tests with a QCoreApplication, which is enough for the event loop that the relayed
// signals need and requires no display.
QTEST_GUILESS_MAIN(TestSocketThread)
#include "tst_socketthread.moc"
