// The lobby's web sessions: only answers to requests really sent are taken,
// each once; the finished link gets its placeholders percent-encoded, and
// only web pages reach the lobby's web views. Neither a link nor a session
// shows in the log.
#include "CLobbyDataController.h"
#include "CLobbyPacketController.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;

namespace {
QByteArray Wsi2(const QByteArray& link, const QByteArray& session)
{
    return CWireWriter().WriteTag("WSI2").WriteU16(quint16(link.size())).WriteBytes(link).WriteBytes(session).Data();
}

// The requester id travels in the event and not in the payload, so a test can send the same link
// and session to another requester by changing this one argument.
CEvent Answer(quint32 requester, const QByteArray& data)
{
    CEvent e("LGIN", "WSI2", 1, requester, data);
    e.origin = EEventOrigin::Server;
    return e;
}

// Global because a Qt message handler is a plain function and can't capture anything. It outlives
// a single test, so each test clears it before installing Record.
QStringList g_log;
// Takes messages of every type and passes none on. While it is installed, a message from any other
// code counts in the size checks too, so it is kept in place only around the calls under test.
void Record(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_log << text;
}
} // namespace

// Qt Test runs the private slots, calling a test once for each row of its _data slot, with init()
// and cleanup() around each row. The handler is a singleton and the tests compare absolute pending
// counts, so each row must begin with nothing waiting. answersMatchRequests can end with a request
// still waiting, for example, and everyPrefixDropped then expects exactly one.
class TestWebSessions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void finishedLink_data();
    void finishedLink();
    void answersMatchRequests_data();
    void answersMatchRequests();
    void everyPrefixDropped();
    void pendingRequestsBounded();
    void sameLinkAskedOncePerRequester();
    void sessionFollowsTheLogin_data();
    void sessionFollowsTheLogin();
    void throughThePlugin();
    void emptyLinkAsksNothing();

private:
    CWebSessionHandler* Handler() { return CWebSessionHandler::GetInstance(); }

    CLobbyFixture m_Fixture;
};

void TestWebSessions::initTestCase()
{
    // If this check fails, Qt Test runs none of the test functions.
    QVERIFY(m_Fixture.Open());
}

void TestWebSessions::init()
{
    m_Fixture.Start();
}

void TestWebSessions::cleanup()
{
    // A failed check returns from the test function at once and can leave Record installed, so the
    // default handler is put back here as well, before the fixture stops.
    qInstallMessageHandler(nullptr);
    m_Fixture.Stop();
}

void TestWebSessions::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestWebSessions::finishedLink_data()
{
    // The requester decides which form of link is accepted: 14 and 15 need a tournament id and a
    // bar in front of the address, the other requesters here send a bare link.
    QTest::addColumn<QString>("link");
    QTest::addColumn<quint32>("requester");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("expected"); // empty: dropped
    QTest::newRow("no placeholders") << "http://lobby.test/page" << 5u << QByteArray("S1") << QString()
                                     << "http://lobby.test/page";
    // The number filled in is the requester's id, at each place the placeholder stands.
    QTest::newRow("%POS% twice with id 2") << "http://lobby.test/?a=%POS%&b=%POS%" << 2u << QByteArray("S") << QString()
                                           << "http://lobby.test/?a=2&b=2";
    QTest::newRow("a 40-character session cut to 32")
        << "https://lobby.test/?s=%SESSION%" << 12u << QByteArray(40, 'k') << QString()
        << "https://lobby.test/?s=" + QString(32, QLatin1Char('k'));
    // The explicit length 5 matters: without it QByteArray would itself stop at the zero byte and
    // "cd" would never reach the handler.
    QTest::newRow("session ends at a zero byte") << "http://lobby.test/?s=%SESSION%" << 12u
                                                 << QByteArray("ab\0cd", 5) << QString() << "http://lobby.test/?s=ab";
    // Placeholders are matched by case, so only the upper-case one is filled.
    QTest::newRow("%nick% untouched") << "http://lobby.test/?n=%nick%&m=%NICK%" << 13u << QByteArray("S")
                                      << "demo" << "http://lobby.test/?n=%nick%&m=demo";
    QTest::newRow("a nickname a&b c encoded") << "http://lobby.test/?n=%NICK%" << 13u << QByteArray("S") << "a&b c"
                                              << "http://lobby.test/?n=a%26b%20c";
    // Left as it is, the & would begin a second x parameter and the # would turn the link's own
    // "&x=1" into a fragment.
    QTest::newRow("a session cannot end its part") << "http://lobby.test/?s=%SESSION%&x=1" << 13u
                                                   << QByteArray("a&x=2#") << QString()
                                                   << "http://lobby.test/?s=a%26x%3D2%23&x=1";
    QTest::newRow("language") << "http://lobby.test/%LNG%/" << 4u << QByteArray("S") << QString()
                              << "http://lobby.test/en/";
    // The placeholder is removed even when there is nothing to put in, leaving an empty parameter.
    QTest::newRow("logged out: no nickname") << "http://lobby.test/?n=%NICK%" << 13u << QByteArray("S") << QString()
                                             << "http://lobby.test/?n=";
    // The one accepted address here that is neither http nor https.
    QTest::newRow("the empty page") << "about:blank" << 1u << QByteArray("S") << QString() << "about:blank";
    // The id and the bar stay in the finished link; the address check applies to what follows the
    // bar.
    QTest::newRow("a tournament's prizes behind its id")
        << "12346|http://lobby.test/prizes?id=12346&s=%SESSION%" << 14u << QByteArray("S") << QString()
        << "12346|http://lobby.test/prizes?id=12346&s=S";
    QTest::newRow("a tournament's levels behind its id") << "7|https://lobby.test/levels?id=7" << 15u
                                                         << QByteArray("S") << QString()
                                                         << "7|https://lobby.test/levels?id=7";
    QTest::newRow("a tournament's script link dropped") << "7|javascript:alert('%SESSION%')" << 14u
                                                        << QByteArray("S") << QString() << QString();
    QTest::newRow("a tournament link without its id dropped") << "http://lobby.test/?s=%SESSION%" << 15u
                                                              << QByteArray("S") << QString() << QString();
    QTest::newRow("script link dropped") << "javascript:alert('%SESSION%')" << 12u << QByteArray("S") << QString()
                                         << QString();
    QTest::newRow("file link dropped") << "file:///etc/passwd?%SESSION%" << 12u << QByteArray("S") << QString()
                                       << QString();
    // The scheme alone is not enough: filled in, this reads "http:S", which names no host.
    QTest::newRow("http without host dropped") << "http:%SESSION%" << 12u << QByteArray("S") << QString()
                                               << QString();
}

void TestWebSessions::finishedLink()
{
    QFETCH(QString, link);
    QFETCH(quint32, requester);
    QFETCH(QByteArray, session);
    QFETCH(QString, nickname);
    QFETCH(QString, expected);
    // The login comes before the request, because a change of login makes a waiting request out of
    // date (see sessionFollowsTheLogin).
    if (!nickname.isEmpty())
        CUserInfo::GetInstance()->SetLoggedIn(nickname);
    QSignalSpy requests(Handler(), &CWebSessionHandler::signal_RequestWebSession);
    QSignalSpy finished(Handler(), &CWebSessionHandler::signal_ProcessWebSession);
    Handler()->RequestWebSessionForLink(link, requester);
    QCOMPARE(requests.count(), 1);
    g_log.clear();
    qInstallMessageHandler(Record);
    // The answer repeats the link with its placeholders unfilled, as it was asked for, since that
    // is what it is matched by. True is expected for the dropped rows too: it says the message was
    // the handler's to deal with, not that a link came out.
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(requester, Wsi2(link.toLatin1(), session))));
    qInstallMessageHandler(nullptr);
    // A refused link uses up its request just as a finished one does.
    QCOMPARE(Handler()->PendingCount(), 0);
    if (expected.isEmpty()) {
        QCOMPARE(finished.count(), 0);
        QCOMPARE(g_log.size(), 1);
        // The dropped rows all use the session "S" and the search minds case, so the handler's log
        // line must not contain a capital S anywhere.
        QVERIFY(!g_log.first().contains(QLatin1String(session)));
        QVERIFY(!g_log.first().contains(link));
        return;
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), expected);
    QCOMPARE(finished.at(0).at(1).toUInt(), requester);
    // The tournament panel's registry hears a tournament's finished links
    // too and drops those it did not ask for; the handler logs nothing.
    QStringList handlerLines;
    for (const QString& line : qAsConst(g_log)) {
        if (!line.contains(QLatin1String("dropping a tournament link")))
            handlerLines << line;
    }
    QCOMPARE(handlerLines, QStringList());
}

void TestWebSessions::answersMatchRequests_data()
{
    QTest::addColumn<quint32>("answerRequester");
    QTest::addColumn<QByteArray>("answerLink");
    // A number and not a bool, because the checks calculate with it: 1 if the answer is accepted,
    // 0 if not.
    QTest::addColumn<int>("taken");
    // The request is always requester 12 with the lobby.test link. The next rows change the
    // requester, then the link, then both, so a match on only one of the two would show.
    QTest::newRow("its own answer") << 12u << QByteArray("http://lobby.test/?s=%SESSION%") << 1;
    QTest::newRow("another requester's id") << 13u << QByteArray("http://lobby.test/?s=%SESSION%") << 0;
    QTest::newRow("another link") << 12u << QByteArray("http://evil.test/?s=%SESSION%") << 0;
    QTest::newRow("never asked") << 99u << QByteArray("http://evil.test/") << 0;
}

void TestWebSessions::answersMatchRequests()
{
    QFETCH(quint32, answerRequester);
    QFETCH(QByteArray, answerLink);
    QFETCH(int, taken);
    QSignalSpy finished(Handler(), &CWebSessionHandler::signal_ProcessWebSession);
    Handler()->RequestWebSessionForLink(QStringLiteral("http://lobby.test/?s=%SESSION%"), 12);
    const QByteArray secret("secret-session");
    g_log.clear();
    qInstallMessageHandler(Record);
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(answerRequester, Wsi2(answerLink, secret))));
    // A second answer to the same request finds it used up.
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(answerRequester, Wsi2(answerLink, secret))));
    qInstallMessageHandler(nullptr);
    QCOMPARE(finished.count(), taken);
    // An answer that doesn't match leaves the request waiting: with taken 0 one is still pending,
    // with taken 1 none is.
    QCOMPARE(Handler()->PendingCount(), 1 - taken);
    // One log line for each answer not taken. Of the two sent, a matching pair logs only the
    // second (2 - 1 = 1), a wrong pair logs both.
    QCOMPARE(g_log.size(), 2 - taken);
    for (const QString& line : qAsConst(g_log)) {
        QVERIFY(!line.contains(QLatin1String(secret)));
        QVERIFY(!line.contains(QLatin1String("lobby.test")));
        QVERIFY(!line.contains(QLatin1String("evil.test")));
    }
}

void TestWebSessions::everyPrefixDropped()
{
    QSignalSpy finished(Handler(), &CWebSessionHandler::signal_ProcessWebSession);
    const QByteArray link("http://lobby.test/?s=%SESSION%");
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 3);
    // 37 bytes: 4 for the tag, 2 for the length, 30 for the link and 1 for the session. The first
    // loop therefore cuts at 4 to 35 bytes, where the tag is whole but the link is not.
    const QByteArray full = Wsi2(link, "S");
    // Shorter than tag and link: dropped, the request still waits.
    for (int n = 4; n < 6 + link.size(); ++n) {
        QVERIFY(Handler()->ProcessWebSessionID2(Answer(3, full.left(n))));
        QCOMPARE(Handler()->PendingCount(), 1);
    }
    // With fewer than 4 bytes the tag itself is incomplete, so the handler doesn't claim the
    // message and returns false.
    for (int n = 0; n < 4; ++n)
        QVERIFY(!Handler()->ProcessWebSessionID2(Answer(3, full.left(n))));
    QCOMPARE(finished.count(), 0);
    // The same request still accepts the whole answer, so none of the short ones used it up.
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(3, full)));
    QCOMPARE(finished.count(), 1);
}

void TestWebSessions::pendingRequestsBounded()
{
    QSignalSpy finished(Handler(), &CWebSessionHandler::signal_ProcessWebSession);
    // The <= sends one request more than the limit. Each has its own id and link, so none is held
    // back as a repeat and exactly one has to give way.
    for (quint32 i = 0; i <= CWebSessionHandler::MaxPending; ++i)
        Handler()->RequestWebSessionForLink(QStringLiteral("http://lobby.test/%1").arg(i), i);
    QCOMPARE(Handler()->PendingCount(), CWebSessionHandler::MaxPending);
    // The oldest gave way; the newest is kept.
    Handler()->ProcessWebSessionID2(Answer(0, Wsi2("http://lobby.test/0", "S")));
    QCOMPARE(finished.count(), 0);
    // The last id of the loop is MaxPending itself, so the literal 32 names the newest request
    // only while the limit is 32; change them together.
    Handler()->ProcessWebSessionID2(Answer(32, Wsi2("http://lobby.test/32", "S")));
    QCOMPARE(finished.count(), 1);
}

void TestWebSessions::sameLinkAskedOncePerRequester()
{
    QSignalSpy asked(Handler(), &CWebSessionHandler::signal_RequestWebSession);
    QSignalSpy finished(Handler(), &CWebSessionHandler::signal_ProcessWebSession);
    const QByteArray link("http://lobby.test/beam?s=%SESSION%");
    // The requesters that asked for this link, in turn (the lobby window
    // made on a connection asks for its own links too).
    auto askers = [&asked, &link] {
        // Built afresh from the spy on each call, so every comparison below shows the whole
        // history and not just what was added.
        QList<quint32> out;
        for (const QList<QVariant>& arguments : asked) {
            if (arguments.at(0).toString() == QLatin1String(link))
                out << arguments.at(1).toUInt();
        }
        return out;
    };
    // Two views of one requester, one of another.
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 16);
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 16);
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 17);
    // The second request of 16 is held back while the first waits; 17 has a wait of its own
    // although the link is the same.
    QCOMPARE(askers(), (QList<quint32>{16, 17}));
    g_log.clear();
    qInstallMessageHandler(Record);
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(16, Wsi2(link, "S"))));
    qInstallMessageHandler(nullptr);
    // One answer gives one signal for the requester, however many of its views asked.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(1).toUInt(), 16u);
    QVERIFY(g_log.isEmpty());
    // Answered, the link is asked again.
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 16);
    QCOMPARE(askers(), (QList<quint32>{16, 17, 16}));

    // A new connection forgets what waits: the link is asked again there,
    // and an answer from before it matches nothing.
    m_Fixture.Lobby()->ConnectionEstablished(2);
    // Lets work queued by the new connection run before the next request is made.
    SpinEventLoop();
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 17);
    // Requester 17 was still waiting from before the connection. Had that wait survived, this
    // request would be held back as a repeat and the list would end at the second 16.
    QCOMPARE(askers(), (QList<quint32>{16, 17, 16, 17}));
    const int before = finished.count();
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(16, Wsi2(link, "S"))));
    QCOMPARE(finished.count(), before);
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(17, Wsi2(link, "T"))));
    QCOMPARE(finished.count(), before + 1);
    QCOMPARE(finished.last().at(1).toUInt(), 17u);
}

void TestWebSessions::sessionFollowsTheLogin_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // An empty name means logged out. The rows cover leaving a login, gaining one and going
    // straight from one name to another.
    QTest::newRow("logged out before the answer") << "ann" << QString();
    QTest::newRow("logged in while an anonymous request waits") << QString() << "ann";
    QTest::newRow("logged out and in again") << "ann" << "bob";
}

void TestWebSessions::sessionFollowsTheLogin()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    CUserInfo* pUser = CUserInfo::GetInstance();
    // Set before the spies exist, so nothing the first login sets off is counted below.
    pUser->SetLoggedIn(before);
    QSignalSpy asked(Handler(), &CWebSessionHandler::signal_RequestWebSession);
    QSignalSpy finished(Handler(), &CWebSessionHandler::signal_ProcessWebSession);
    const QByteArray link("http://lobby.test/promo?s=%SESSION%");
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 12);
    QCOMPARE(asked.count(), 1);

    pUser->SetLoggedIn(after);
    // Asked again for the new login, once, however often the lobby asks.
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 12);
    // The total covers both the change of login and the explicit call: together they may send one
    // new request, not two.
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.last().at(1).toUInt(), 12u);

    // The answer to the first request carries the old login's session.
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(12, Wsi2(link, "OLD"))));
    // Both answers carry the same requester and link, so only their order tells them apart: the
    // first to arrive is counted against the first request and its session is discarded.
    QCOMPARE(finished.count(), 0);
    QVERIFY(Handler()->ProcessWebSessionID2(Answer(12, Wsi2(link, "NEW"))));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("http://lobby.test/promo?s=NEW"));
    QCOMPARE(Handler()->PendingCount(), 0);

    // Nothing waits now: the next request is sent.
    Handler()->RequestWebSessionForLink(QString::fromLatin1(link), 12);
    QCOMPARE(asked.count(), 3);
    // CUserInfo is shared by the whole process, so the login is taken back for the tests that
    // follow.
    pUser->SetLoggedIn(QString());
}

void TestWebSessions::throughThePlugin()
{
    // The link has to be in the configuration before RequestLinkNews() is called, as the call is
    // given no link.
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_news"), QStringLiteral("http://lobby.test/news?s=%SESSION%")));
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    m_Fixture.Lobby()->GetPacketController()->RequestLinkNews();
    const QList<SSentPacket> packets = SentPackets(Events(sent), "RWI2");
    // Cleared before the first comparison, since a failing QCOMPARE returns at once and would
    // leave the link set for later tests.
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_news"), QString()));
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().group, QStringLiteral("LGIN"));
    QCOMPARE(packets.first().moduleID, 1);
    QCOMPARE(packets.first().targetID, 17u);
    const QByteArray link("http://lobby.test/news?s=%SESSION%");
    // The request has the answer's layout without the session, and the placeholder goes out
    // unfilled: 4 + 2 + 34 = 40 bytes.
    QCOMPARE(packets.first().payload, CWireWriter().WriteTag("RWI2").WriteU16(quint16(link.size())).WriteBytes(link).Data());

    CLobbyDataController* pData = m_Fixture.Lobby()->GetDataController();
    QSignalSpy news(pData, &CLobbyDataController::signal_LinkNewsChanged);
    // The requester 17 is the target id the request went out with. The new link is read straight
    // afterwards with no event loop in between, so the whole way to the data controller has to run
    // inside this call.
    QCOMPARE(m_Fixture.Lobby()->RouteEvent(Answer(17, Wsi2(link, "abc"))), CPokerLobbyInterface::RS_WebSession);
    QCOMPARE(pData->GetLinkNews(), QStringLiteral("http://lobby.test/news?s=abc"));
    QCOMPARE(news.count(), 1);
}

void TestWebSessions::emptyLinkAsksNothing()
{
    // Watches the plugin's outgoing events and not the handler's own signal, so a packet sent by
    // any other route would show as well.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    Handler()->RequestWebSessionForLink(QString(), 12);
    QCOMPARE(Handler()->PendingCount(), 0);
    QCOMPARE(sent.count(), 0);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_MAIN(TestWebSessions)
#include "tst_websessions.moc"
