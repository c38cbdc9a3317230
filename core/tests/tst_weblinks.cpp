// Web links and web sessions of the core mediator, against the recording
// stand-in of the browser library: pages by link id and by link, the session
// answers that may open them, placeholders, window names, the system's
// browser, plug-in requests and posts to the room's web server.
#include "CDownload.h"
#include "CFakeWeb.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CoreRequests.h"
#include "CPendingWebSessions.h"
#include "CUserInfo.h"
#include "CWebHelper.h"
#include "KivaneRecorder.h"
#include "SignalHelpers.h"
#include "TestPacket.h"
#include "WebLinkTargets.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <cstring>
#include <memory>

// Each case asks the mediator for a page through one of its entry points, feeds it the server's
// LGIN answer where one is due, then compares the packets in the fixture's sent list and the
// requests held by KivaneRecorder with the expected ones. One mediator fixture and one local web
// server serve the whole run, so init() puts login, waiting requests and recordings back before
// each row. Settle() stands between an action and a check or a clearing wherever queued work could
// still add to the lists. Qt Test runs the slots in declaration order, and the last one needs its
// place because it removes URL handlers that the earlier ones rely on.
Q_DECLARE_METATYPE(SKivaneRequest)

namespace {
// The expected pages show what happens to each placeholder: session, language and nickname are
// filled, %BONUSCODE% becomes empty, and %POS% stays in the address as it is. The width and height
// in the brackets do not become part of the window name.
const QString LoginLink =
    QStringLiteral("window[login,800,600]:https://room.test/login?s=%SESSION%&l=%LNG%&n=%NICK%&b=%BONUSCODE%&p=%POS%");
// The host is the same as in the configured links, so even a page may ask for a session with this
// link; pageLinks() depends on that.
const QString SessionLink = QStringLiteral("window[cashier]:https://room.test/cashier?s=%SESSION%&n=%NICK%");

// The session has no length field: it is whatever follows the four-byte tag and the four-byte id.
// An answer of exactly eight bytes is therefore whole and carries an empty session.
QByteArray AnswerById(quint32 id, const QByteArray& session)
{
    return Bytes().Tag("WSID").U32(id).Raw(session);
}

// Only the link has a length, in 16 bits, and the session runs from the end of the link to the end
// of the data. The link must be the text that was asked for, with its placeholders still unfilled,
// because the mediator finds the waiting request by it.
QByteArray AnswerByLink(const QByteArray& link, const QByteArray& session)
{
    return Bytes().Tag("WSI2").U16(quint16(link.size())).Raw(link).Raw(session);
}

SKivaneRequest Window(const QString& name, const QString& page)
{
    return {SKivaneRequest::OpenWindow, name, page};
}

// The window field stays empty, which is what a page handed to the system's browser is expected to
// leave in the record.
SKivaneRequest Browser(const QString& url)
{
    return {SKivaneRequest::OpenBrowser, QString(), url};
}

// Keeps every log line while it lives.
class CLogCapture
{
public:
    // The lines of an earlier capture stay readable until the next one starts, so they are cleared
    // here. Debug output is switched on for every category, so that a check for forbidden text
    // also covers messages that are normally filtered out. Captured messages are not passed on to
    // the previous handler.
    CLogCapture()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { s_lines << message; });
    }
    // Empty rules drop the filter set by the constructor; rules that were set before the capture
    // do not come back. Captures must not overlap, since a second one would clear the lines of the
    // first.
    ~CLogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static const QStringList& Lines() { return s_lines; }

private:
    // Static because qInstallMessageHandler() takes a plain function pointer: the lambda can
    // capture nothing and so cannot reach an object.
    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
QStringList CLogCapture::s_lines;
} // namespace

// Qt Test calls a slot named with the suffix _data first and runs the matching test once for each
// row it adds, with init() before every row. A new case belongs above the last pair, which changes
// the state of the whole process.
class TestWebLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void answerByIdOpensThePage_data();
    void answerByIdOpensThePage();
    void answersNeedAPendingRequest_data();
    void answersNeedAPendingRequest();
    void linkWithSessionAsksFirst();
    void linkWithoutSessionOpensAtOnce();
    void windowNames_data();
    void windowNames();
    void links_data();
    void links();
    void placeholderValuesStayInTheirPlace();
    void dialogLinksOpenWithoutSession();
    void pagesAndTheMessageOfTheDay();
    void pageLinks_data();
    void pageLinks();
    void pagesCannotPushOutPendingRequests();
    void finishedLinksAreNeverLogged();
    void everyPrefixOfAnAnswerIsRefused_data();
    void everyPrefixOfAnAnswerIsRefused();
    void pendingRequestsAreBounded();
    void oversizedLinksAndAnswers();
    void pluginRequests_data();
    void pluginRequests();
    void settingsSyncAndWebLoginAskForSessions();
    void postToTheWebServer();
    void webServerAnswerCannotActAsTheClient();
    // Last: it takes the mailto handler away for good.
    void noProgramForALinkIsTold_data();
    void noProgramForALinkIsTold();

private:
    void Feed(const CEvent& e) { m_pFixture->Feed(e); }
    void Settle() { m_pFixture->Settle(); }
    CManInTheMiddle* Mediator() const { return m_pFixture->Mediator(); }

    // Declared before the fixture, so that the fixture, whose configured links point at this
    // server, is destroyed first even if cleanupTestCase() does not run.
    std::unique_ptr<CFakeWeb> m_pWeb;
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

void TestWebLinks::initTestCase()
{
    // The server has to be running before the fixture is built, because its address goes into
    // link_webserver.
    m_pWeb.reset(new CFakeWeb);
    QVERIFY2(m_pWeb->Start(), qPrintable(m_pWeb->LastError()));
    // The cashout and cashier links carry schemes that must never open, so an answered request by
    // id can also end in a refusal. In link_webserver the two tags of a posted packet fill the
    // path: LOBB with RQWB gives /web/LOBB/RQWB, the route that postToTheWebServer() sets up.
    m_pFixture.reset(new CMediatorFixture({
        {QStringLiteral("link_login"), LoginLink},
        {QStringLiteral("link_deposit"), QStringLiteral("browser:https://room.test/deposit?s=%SESSION%")},
        {QStringLiteral("link_cashout"), QStringLiteral("javascript:alert(%SESSION%)")},
        {QStringLiteral("link_cashier"), QStringLiteral("file:///etc/passwd?%SESSION%")},
        {QStringLiteral("link_mailto"), QStringLiteral("mailto:support@room.test?subject=%NICK%")},
        {QStringLiteral("link_website"), QStringLiteral("window:https://room.test/?l=%LNG%")},
        {QStringLiteral("link_messageoftheday"), QStringLiteral("window[motd]:https://room.test/motd?l=%LNG%")},
        {QStringLiteral("link_webserver"), m_pWeb->Url(QStringLiteral("/web/%TAG1%/%TAG2%"))},
    }));
    QVERIFY(m_pFixture->IsValid());
}

void TestWebLinks::init()
{
    // The mediator is started for the first case and then kept; it is started again only if it is
    // gone.
    if (!Mediator())
        QVERIFY(m_pFixture->StartMediator());
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Whatever the logout sets off has to finish before the lists are cleared below, or it would
    // be counted as the work of the next case.
    Settle();
    // An id waits once: what an earlier case left waiting would hide a request.
    Mediator()->ForgetWebSessions();
    CMediatorFixture::ClearJournal();
    KivaneRecorder::Clear();
    m_pFixture->sent.clear();
}

void TestWebLinks::cleanupTestCase()
{
    // The mediator goes while the server it may still be talking to exists.
    m_pFixture.reset();
    m_pWeb.reset();
}

void TestWebLinks::answerByIdOpensThePage_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QString>("page");

    const QString start = QStringLiteral("https://room.test/login?s=");
    QTest::newRow("three-letter session") << "nick"
                                          << QByteArray("a1B") << start + "a1B&l=en&n=nick&b=&p=%POS%";
    // Encoding is what keeps a value inside its own parameter: unencoded, the session x&y=z#w
    // would add a parameter y and cut the rest of the address off as a fragment. It becomes
    // x%26y%3Dz%23w, and the space in the nickname becomes %20.
    QTest::newRow("values are percent-encoded")
        << "J. Doe&co" << QByteArray("x&y=z#w") << start + "x%26y%3Dz%23w&l=en&n=J.%20Doe%26co&b=&p=%POS%";
    // The ten digits and the 22 letters from a to v make up the 32 characters; everything from w
    // on is dropped.
    QTest::newRow("only 32 characters of the session")
        << "nick" << QByteArray("0123456789abcdefghijklmnopqrstuvwxyzABCD")
        << start + "0123456789abcdefghijklmnopqrstuv&l=en&n=nick&b=&p=%POS%";
    // The length is given because the literal holds a zero byte; without it the array would end at
    // abc and the row would test nothing.
    QTest::newRow("session ends at a zero byte")
        << "nick" << QByteArray("abc\0def", 7) << start + "abc&l=en&n=nick&b=&p=%POS%";
    QTest::newRow("nobody logged in") << "" << QByteArray("s") << start + "s&l=en&n=&b=&p=%POS%";
}

void TestWebLinks::answerByIdOpensThePage()
{
    QFETCH(QString, nickname);
    QFETCH(QByteArray, session);
    QFETCH(QString, page);

    if (!nickname.isEmpty())
        CUserInfo::GetInstance()->SetLoggedIn(nickname);
    // Logging in may itself cause packets. They are settled and dropped here, so that the single
    // packet expected below is the session request.
    Settle();
    m_pFixture->sent.clear();
    // Compared again at the end: the answer must take its own request out of the waiting ones and
    // leave the rest alone.
    const int pending = Mediator()->PendingWebSessions();
    Mediator()->RequestWebSession(quint32(WebLinks::Login));
    Settle();
    QCOMPARE(m_pFixture->sent.size(), 1);
    QCOMPARE(m_pFixture->sent.at(0).toHex(), TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWID").U32(4)).Build().toHex());
    // Asking opens nothing yet; the page has to wait for the session.
    QVERIFY(KivaneRecorder::Requests().isEmpty());

    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerById(4, session)));
    QCOMPARE(KivaneRecorder::Requests(), QVector<SKivaneRequest>{Window("login", page)});
    QCOMPARE(Mediator()->PendingWebSessions(), pending);
}

// A row opens a page only if the answer matches a waiting request of its own kind: an answer by id
// needs that id, and an answer by link needs that link text. A request by id cannot be answered by
// link.
void TestWebLinks::answersNeedAPendingRequest_data()
{
    QTest::addColumn<QList<quint32>>("requestedIds");
    QTest::addColumn<QStringList>("requestedLinks");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("opens");

    const QByteArray link = SessionLink.toLatin1();
    QTest::newRow("WSID unrequested") << QList<quint32>{} << QStringList{} << AnswerById(4, "s") << false;
    QTest::newRow("WSID for another id") << QList<quint32>{37} << QStringList{} << AnswerById(4, "s") << false;
    QTest::newRow("WSID requested") << QList<quint32>{4} << QStringList{} << AnswerById(4, "s") << true;
    QTest::newRow("WSI2 unrequested") << QList<quint32>{} << QStringList{} << AnswerByLink(link, "s") << false;
    QTest::newRow("WSI2 for an id request") << QList<quint32>{4} << QStringList{} << AnswerByLink(link, "s") << false;
    QTest::newRow("WSI2 for another link")
        << QList<quint32>{} << QStringList{SessionLink}
        << AnswerByLink("window[x]:https://elsewhere.test/?s=%SESSION%", "s") << false;
    // The length field agrees with the shortened link, so the answer is well formed and fails only
    // because no request waits for those 20 characters.
    QTest::newRow("WSI2 cut short of the link")
        << QList<quint32>{} << QStringList{SessionLink} << AnswerByLink(link.left(20), "s") << false;
    QTest::newRow("WSI2 requested") << QList<quint32>{} << QStringList{SessionLink} << AnswerByLink(link, "s") << true;
    // The link field counts only up to its first zero byte. Its length covers the three extra
    // bytes as well, so the session still starts at the right place.
    QTest::newRow("WSI2 with a zero byte in its link field")
        << QList<quint32>{} << QStringList{SessionLink} << AnswerByLink(link + QByteArray("\0zz", 3), "s") << true;
}

void TestWebLinks::answersNeedAPendingRequest()
{
    QFETCH(QList<quint32>, requestedIds);
    QFETCH(QStringList, requestedLinks);
    QFETCH(QByteArray, answer);
    QFETCH(bool, opens);

    // Requests other tests left waiting must not count.
    Mediator()->ForgetWebSessions();
    for (quint32 id : requestedIds)
        Mediator()->RequestWebSession(id);
    for (const QString& link : requestedLinks)
        Mediator()->OpenWebLink(link);
    const int pending = Mediator()->PendingWebSessions();
    QCOMPARE(pending, requestedIds.size() + requestedLinks.size());

    {
        // The inner block ends the capture before the checks that follow. A refused answer must
        // leave at least one log line, so that it does not vanish without a trace.
        CLogCapture log;
        Feed(CMediatorFixture::ServerEvent("LGIN", answer));
        if (!opens)
            QVERIFY(!log.Lines().isEmpty());
    }
    QCOMPARE(KivaneRecorder::Requests().size(), opens ? 1 : 0);
    // A refused answer leaves the request waiting for the right one; an accepted answer uses up
    // exactly one request.
    QCOMPARE(Mediator()->PendingWebSessions(), opens ? pending - 1 : pending);
    // An answer is used once: the same answer again opens nothing.
    KivaneRecorder::Clear();
    Feed(CMediatorFixture::ServerEvent("LGIN", answer));
    QVERIFY(KivaneRecorder::Requests().isEmpty());
}

void TestWebLinks::linkWithSessionAsksFirst()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("nick"));
    Settle();
    m_pFixture->sent.clear();
    Mediator()->OpenWebLink(SessionLink);
    Settle();
    const QByteArray link = SessionLink.toLatin1();
    QCOMPARE(m_pFixture->sent.size(), 1);
    // The link travels with its placeholders unfilled. They are filled only when the answer brings
    // the session, here S1, so the nickname does not appear in the request.
    QCOMPARE(m_pFixture->sent.at(0).toHex(),
             TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWI2").U16(quint16(link.size())).Raw(link)).Build().toHex());
    QVERIFY(KivaneRecorder::Requests().isEmpty());

    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerByLink(link, "S1")));
    QCOMPARE(KivaneRecorder::Requests(),
             QVector<SKivaneRequest>{Window("cashier", "https://room.test/cashier?s=S1&n=nick")});
}

void TestWebLinks::linkWithoutSessionOpensAtOnce()
{
    const int pending = Mediator()->PendingWebSessions();
    Mediator()->OpenWebLink(QStringLiteral("window[promo]:https://room.test/promo?l=%LNG%"));
    // An empty link is ignored: it adds no request, no packet and no page to the one the promo
    // link opens.
    Mediator()->OpenWebLink(QString());
    Settle();
    QVERIFY(m_pFixture->sent.isEmpty());
    QCOMPARE(KivaneRecorder::Requests(),
             QVector<SKivaneRequest>{Window("promo", "https://room.test/promo?l=en")});
    QCOMPARE(Mediator()->PendingWebSessions(), pending);
}

// The name is the first field between the brackets that is not empty, so ",second" gives second
// and "news,800,600" gives news. If no field is left, the name is core. Without brackets, the text
// between "window" and the colon is the name.
void TestWebLinks::windowNames_data()
{
    QTest::addColumn<QString>("windowPart");
    QTest::addColumn<QString>("name");

    QTest::newRow("bare window part") << "window:"
                                      << "core";
    QTest::newRow("empty brackets") << "window[]:"
                                    << "core";
    QTest::newRow("name") << "window[login]:"
                          << "login";
    QTest::newRow("name, width and height") << "window[news,800,600]:"
                                            << "news";
    QTest::newRow("empty first field") << "window[,second]:"
                                       << "second";
    QTest::newRow("only empty fields") << "window[,,]:"
                                       << "core";
    QTest::newRow("without brackets") << "windowhelp:"
                                      << "help";
}

void TestWebLinks::windowNames()
{
    QFETCH(QString, windowPart);
    QFETCH(QString, name);

    // The name is checked twice, once from the parser alone and once through OpenLink(), so that a
    // difference between the two shows up.
    QCOMPARE(WebLinkTargets::WindowName(windowPart), name);
    Mediator()->OpenLink(windowPart + QStringLiteral("https://room.test/page"), QString());
    QCOMPARE(KivaneRecorder::Requests(), QVector<SKivaneRequest>{Window(name, "https://room.test/page")});
}

// Only http, https and mailto links reach the system's browser, and only http and https pages
// reach a window. The same rule holds behind the "browser:" and "window" markers, so a marker
// cannot carry another scheme through.
void TestWebLinks::links_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QVector<SKivaneRequest>>("opened");

    const QVector<SKivaneRequest> none;
    QTest::newRow("browser: marker") << "browser:https://room.test/a?x=1"
                                     << QVector<SKivaneRequest>{Browser("https://room.test/a?x=1")};
    QTest::newRow("bare address") << "https://room.test/a?x=1"
                                  << QVector<SKivaneRequest>{Browser("https://room.test/a?x=1")};
    QTest::newRow("http") << "http://room.test/" << QVector<SKivaneRequest>{Browser("http://room.test/")};
    QTest::newRow("mailto") << "mailto:support@room.test"
                            << QVector<SKivaneRequest>{Browser("mailto:support@room.test")};
    QTest::newRow("window page") << "window[w]:https://room.test/"
                                 << QVector<SKivaneRequest>{Window("w", "https://room.test/")};
    QTest::newRow("empty") << "" << none;
    QTest::newRow("javascript") << "javascript:alert(1)" << none;
    QTest::newRow("browser: javascript") << "browser:javascript:alert(1)" << none;
    // Taking "browser:" out of the middle of the text would leave javascript:alert(1). The marker
    // may count only at the start of a link.
    QTest::newRow("javascript after a removed marker") << "javabrowser:script:alert(1)" << none;
    QTest::newRow("file") << "file:///etc/passwd" << none;
    QTest::newRow("browser: file") << "browser:file:///etc/passwd" << none;
    QTest::newRow("relative path") << "/etc/passwd" << none;
    QTest::newRow("ftp") << "ftp://room.test/file" << none;
    // The scheme is allowed but the host between the slashes is empty, so the link is refused.
    QTest::newRow("http without host") << "http:///etc/passwd" << none;
    QTest::newRow("window with javascript") << "window[w]:javascript:alert(1)" << none;
    QTest::newRow("window with file") << "window[w]:file:///etc/passwd" << none;
    QTest::newRow("window with mailto") << "window[w]:mailto:a@room.test" << none;
    QTest::newRow("window without colon") << "window[w]https://room.test/" << none;
}

void TestWebLinks::links()
{
    QFETCH(QString, link);
    QFETCH(QVector<SKivaneRequest>, opened);

    Mediator()->OpenLink(link, QString());
    QCOMPARE(KivaneRecorder::Requests(), opened);
}

void TestWebLinks::placeholderValuesStayInTheirPlace()
{
    // A value cannot become a placeholder that is filled after it, nor a
    // separator of the address.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("%NICK%"));
    Settle();
    // The session value contains a placeholder and every separator that could break the address.
    // Filling the placeholders one after another over the whole text would put the nickname into
    // the session; the checks below require each value to come back exactly as it was given.
    Mediator()->OpenLink(QStringLiteral("https://room.test/?s=%SESSION%&n=%NICK%"), QStringLiteral("%NICK%?#/&x="));
    QCOMPARE(KivaneRecorder::Requests().size(), 1);
    const QUrl opened(KivaneRecorder::Requests().at(0).target);
    QCOMPARE(opened.host(), QStringLiteral("room.test"));
    QVERIFY(opened.fragment().isEmpty());
    const QUrlQuery query(opened);
    // Two items mean that the & and = in the session were encoded, and the empty fragment above
    // means the same for the #.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("s"), QUrl::FullyDecoded), QStringLiteral("%NICK%?#/&x="));
    QCOMPARE(query.queryItemValue(QStringLiteral("n"), QUrl::FullyDecoded), QStringLiteral("%NICK%"));
    // Worked through: %LNG% takes the value "a b" and becomes a%20b, %BONUSCODE% becomes empty,
    // and %POS% is left standing, which gives a%20b%POS%.
    QCOMPARE(WebLinkTargets::FillPlaceholders(QStringLiteral("%LNG%%BONUSCODE%%POS%"), {"a b", "s", "n"}),
             QStringLiteral("a%20b%POS%"));
}

void TestWebLinks::dialogLinksOpenWithoutSession()
{
    // The empty session is used as it is: this way of opening a link never asks the server, so s=
    // stays empty while the language is filled in. The file link that follows adds nothing to the
    // record.
    CoreRequests::OpenLink(QStringLiteral("https://room.test/forgot?s=%SESSION%&l=%LNG%"), QString());
    CoreRequests::OpenLink(QStringLiteral("file:///etc/passwd"), QString());
    Settle();
    QVERIFY(m_pFixture->sent.isEmpty());
    QCOMPARE(KivaneRecorder::Requests(), QVector<SKivaneRequest>{Browser("https://room.test/forgot?s=&l=en")});
}

void TestWebLinks::pagesAndTheMessageOfTheDay()
{
    // A page asks through the web helper; a link with a session waits for it.
    QVERIFY(CWebHelper::GetInstance()->call(QStringLiteral("openlink:window[help]:https://room.test/help")));
    QVERIFY(CWebHelper::GetInstance()->call(QStringLiteral("openlink:") + SessionLink));
    Mediator()->slot_FirstConnected();
    Settle();
    const QByteArray link = SessionLink.toLatin1();
    // The first connection also asks for the process blacklist.
    QCOMPARE(m_pFixture->sent,
             (QList<QByteArray>{
                 TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWI2").U16(quint16(link.size())).Raw(link)).Build(),
                 TestPacket("GLOB", 0, 0).Sub(Bytes().Tag("RQPC").U8(3)).Build()}));
    // The recorder notes each link as the page handed it over and then what was opened. The link
    // with a session has only the first entry, because its window waits for an answer, while the
    // message of the day needs no session and opens at once.
    const QVector<SKivaneRequest> opened{{SKivaneRequest::OpenLink, QString(), "window[help]:https://room.test/help"},
                                         Window("help", "https://room.test/help"),
                                         {SKivaneRequest::OpenLink, QString(), SessionLink},
                                         Window("motd", "https://room.test/motd?l=en")};
    QCOMPARE(KivaneRecorder::Requests(), opened);
}

// A link from a page gets the player's session and nickname only if its host is that of a
// configured link. For another host both are filled with nothing and the page opens at once
// without asking the server; the language is still filled in.
void TestWebLinks::pageLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("asks"); // for a session, instead of opening at once
    QTest::addColumn<QVector<SKivaneRequest>>("opened");

    const QVector<SKivaneRequest> none;
    QTest::newRow("configured host") << SessionLink << true << none;
    // Host names are compared without regard to case.
    QTest::newRow("configured host in capitals") << "https://ROOM.TEST/c?s=%SESSION%" << true << none;
    QTest::newRow("configured host without placeholders")
        << "https://room.test/help" << false << QVector<SKivaneRequest>{Browser("https://room.test/help")};
    QTest::newRow("foreign host") << "window[x]:https://evil.test/?s=%SESSION%&n=%NICK%&l=%LNG%" << false
                                  << QVector<SKivaneRequest>{Window("x", "https://evil.test/?s=&n=&l=en")};
    QTest::newRow("configured host as a prefix") << "https://room.test.evil.test/?s=%SESSION%" << false
                                                 << QVector<SKivaneRequest>{Browser("https://room.test.evil.test/?s=")};
    // Everything before the @ is a user name, so the host that counts is evil.test. The host must
    // come from parsing the address, not from searching its text.
    QTest::newRow("configured host as user name")
        << "browser:https://room.test@evil.test/?s=%SESSION%" << false
        << QVector<SKivaneRequest>{Browser("https://room.test@evil.test/?s=")};
    QTest::newRow("configured host in the query")
        << "https://evil.test/?r=https://room.test/&s=%SESSION%" << false
        << QVector<SKivaneRequest>{Browser("https://evil.test/?r=https://room.test/&s=")};
    // The host is judged as the link is written, with the placeholder in it, and so does not match
    // a configured one. Only the blank value turns it into room.test, and by then no session is
    // asked for.
    QTest::newRow("session in the host") << "https://%SESSION%room.test/x" << false
                                         << QVector<SKivaneRequest>{Browser("https://room.test/x")};
    QTest::newRow("nickname in the host") << "window[x]:https://room.test%NICK%/x" << false
                                          << QVector<SKivaneRequest>{Window("x", "https://room.test/x")};
    QTest::newRow("foreign mail") << "mailto:x@evil.test?s=%SESSION%&n=%NICK%" << false
                                  << QVector<SKivaneRequest>{Browser("mailto:x@evil.test?s=&n=")};
}

void TestWebLinks::pageLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, asks);
    QFETCH(QVector<SKivaneRequest>, opened);

    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("nick"));
    // Starting from no waiting request lets the checks below use plain counts of 0 and 1.
    Mediator()->ForgetWebSessions();
    Settle();
    KivaneRecorder::Clear();
    // What the web helper hands on (it refuses some of these itself).
    Mediator()->slot_WebHelper_OpenWebPage(link);
    Settle();
    QCOMPARE(KivaneRecorder::Requests(), opened);
    QCOMPARE(m_pFixture->sent.size(), asks ? 1 : 0);
    QCOMPARE(Mediator()->PendingWebSessions(), asks ? 1 : 0);
    if (!asks)
        return;
    // The session opens the page with the player's values.
    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerByLink(link.toLatin1(), "sess")));
    QCOMPARE(KivaneRecorder::Requests().size(), 1);
    QVERIFY(KivaneRecorder::Requests().at(0).target.contains(QLatin1String("s=sess")));
}

void TestWebLinks::pagesCannotPushOutPendingRequests()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("nick"));
    Mediator()->ForgetWebSessions();
    Settle();
    // The synchronisation asks for a session only while somebody is logged in, which is why the
    // login comes first.
    Mediator()->slot_StartSettingsSync(WebLinks::SettingsSyncStart);
    Mediator()->RequestWebSession(WebLinks::Login);
    Mediator()->RequestWebSession(WebLinks::Login);
    // The synchronisation and the login page make two: asking for the login page a second time
    // adds nothing, since an id waits once.
    QCOMPARE(Mediator()->PendingWebSessions(), 2);
    // Every address differs, so each of the 100 links is a request of its own. The call to arg()
    // replaces only %1 and leaves %SESSION% as it is.
    for (int i = 0; i < 100; ++i)
        CWebHelper::GetInstance()->call(QStringLiteral("openlink:https://room.test/p%1?s=%SESSION%").arg(i));
    Settle();
    // Links have a limit of their own. When it is reached they displace each other, and the two
    // requests by id keep their places.
    QCOMPARE(Mediator()->PendingWebSessions(), 2 + CPendingWebSessions::MaxPendingLinks);
    KivaneRecorder::Clear();
    // The login page opens once, however often it was asked for.
    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerById(WebLinks::Login, "sess")));
    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerById(WebLinks::Login, "sess")));
    QCOMPARE(KivaneRecorder::Requests().size(), 1);
    QCOMPARE(KivaneRecorder::Requests().at(0).window, QStringLiteral("login"));
    // The synchronisation's request is still waiting after 100 links and two login answers.
    QVERIFY(Mediator()->PendingWebSessionFor(WebLinks::SettingsSyncStart));
}

void TestWebLinks::finishedLinksAreNeverLogged()
{
    const QByteArray secret = "SECRETSESSION7";
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("nick"));
    Settle();
    CLogCapture log;
    // Opened, refused by scheme, answered twice, and asked for by link.
    for (quint32 id : {1u, 2u, 3u, 4u, 24u}) {
        Mediator()->RequestWebSession(id);
        Feed(CMediatorFixture::ServerEvent("LGIN", AnswerById(id, secret)));
    }
    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerById(4, secret)));
    // The scheme is judged only when the link is about to open, so this one first waits for a
    // session like any other and is refused once the answer has come.
    Mediator()->OpenWebLink(QStringLiteral("javascript:%SESSION%"));
    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerByLink("javascript:%SESSION%", secret)));

    // Of the five ids, the two whose configured links are javascript and file open nothing, and
    // neither do the repeated answer and the javascript link.
    QCOMPARE(KivaneRecorder::Requests().size(), 3); // deposit, login and mail
    // This lower bound keeps the loop below from passing merely because nothing was logged.
    QVERIFY(log.Lines().size() >= 4);               // three refusals and the unasked answer
    for (const QString& line : log.Lines())
        QVERIFY2(!line.contains(QLatin1String(secret)) && !line.contains(QLatin1String("room.test")),
                 qPrintable(line));
}

void TestWebLinks::everyPrefixOfAnAnswerIsRefused_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("minimum"); // the shortest prefix that is a whole answer

    QTest::newRow("WSID") << AnswerById(4, "sess") << 8;
    // Four bytes of tag, two of length and the link itself; a session of no characters after that
    // is still a whole answer.
    QTest::newRow("WSI2") << AnswerByLink(SessionLink.toLatin1(), "sess") << 6 + SessionLink.size();
}

void TestWebLinks::everyPrefixOfAnAnswerIsRefused()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, minimum);

    const bool byId = answer.startsWith("WSID");
    auto ask = [&] {
        if (byId)
            Mediator()->RequestWebSession(4);
        else
            Mediator()->OpenWebLink(SessionLink);
    };
    // The processing methods are called directly instead of through Feed(), so that the test
    // decides the exact buffer and length they see.
    auto answerWith = [&](const char* data, int n) {
        if (byId)
            Mediator()->ProcessWebSessionID(data, n);
        else
            Mediator()->ProcessWebSessionID2(QByteArray(data, n));
    };
    Mediator()->ForgetWebSessions();
    ask();
    // Every prefix is expected to be refused with a warning, so the category is silenced for the
    // loop and the rules are dropped right after it.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.core.warning=false"));
    // For the answer by id this runs over the lengths 0 to 7: at 3 the tag is incomplete, at 6
    // half of the id is missing. The empty prefix still gets a buffer of one byte, so the pointer
    // is valid.
    for (int n = 0; n < minimum; ++n) {
        // An exact copy, so a read past its end is reported.
        std::unique_ptr<char[]> buffer(new char[size_t(std::max(n, 1))]);
        std::memcpy(buffer.get(), answer.constData(), size_t(n));
        answerWith(buffer.get(), n);
    }
    QLoggingCategory::setFilterRules(QString());
    // No prefix opened anything or used up the request.
    QVERIFY(KivaneRecorder::Requests().isEmpty());
    QCOMPARE(Mediator()->PendingWebSessions(), 1);

    // The whole answer opens; one with more session text after it too.
    answerWith(answer.constData(), answer.size());
    // The first answer used up the request, so it has to be made again before the longer answer
    // can open anything.
    ask();
    const QByteArray longer = answer + "more";
    answerWith(longer.constData(), longer.size());
    QCOMPARE(KivaneRecorder::Requests().size(), 2);
    // The & after the value makes the check exact: the session must end there, neither cut short
    // nor followed by other bytes.
    QVERIFY(KivaneRecorder::Requests().at(0).target.contains(QLatin1String("s=sess&")));
    QVERIFY(KivaneRecorder::Requests().at(1).target.contains(QLatin1String("s=sessmore&")));
    QCOMPARE(Mediator()->PendingWebSessions(), 0);
}

void TestWebLinks::pendingRequestsAreBounded()
{
    CPendingWebSessions pending;
    // Each id waits once; ids nobody asks a session for are not kept.
    for (int round = 0; round < 2; ++round) {
        for (quint32 id = 0; id <= 45; ++id)
            pending.AddById(id);
    }
    pending.AddById(0xFFFFFFFFu);
    // 46 different ids are offered twice, and the number kept equals SettingsSyncUpload, which
    // fits the ids from 1 up to it, each held once. Id 0, the ids beyond the range and the largest
    // 32-bit value are not kept.
    QCOMPARE(pending.Count(), int(WebLinks::SettingsSyncUpload));
    QVERIFY(pending.TakeById(4));
    QVERIFY(!pending.TakeById(4));
    QVERIFY(!pending.TakeById(0));
    QVERIFY(!pending.TakeById(40));

    // Links give way only to links.
    pending.AddByLink("a", QStringLiteral("first"));
    pending.AddByLink("a", QStringLiteral("second"));
    // Id 4 has been taken, which leaves one less than before, and the link "a" brings the count
    // back. Adding "a" again did not add a second entry.
    QCOMPARE(pending.Count(), int(WebLinks::SettingsSyncUpload));
    for (int i = 0; i < CPendingWebSessions::MaxPendingLinks + 5; ++i)
        pending.AddByLink(QByteArray::number(i), QString::number(i));
    // With "a", six links more than the limit were offered, so the six oldest are gone: "a" and
    // "0" to "4". That is why "4" can no longer be taken below and "5" can. The count is the ids
    // without 4 plus a full set of links.
    QCOMPARE(pending.Count(), int(WebLinks::SettingsSyncUpload) - 1 + CPendingWebSessions::MaxPendingLinks);
    QString link;
    QVERIFY(!pending.TakeByLink("a", &link));
    QVERIFY(!pending.TakeByLink("4", &link));
    QVERIFY(pending.TakeByLink("5", &link));
    QCOMPARE(link, QStringLiteral("5"));
    // The ids added before all those links are still there.
    QVERIFY(pending.TakeById(WebLinks::SettingsSyncStart));
    QVERIFY(pending.TakeById(WebLinks::SettingsSyncUpload));
}

void TestWebLinks::oversizedLinksAndAnswers()
{
    Mediator()->ForgetWebSessions();
    CLogCapture log;
    // Too long for one packet, and too long for the length field.
    for (int size : {32768, 70000})
        Mediator()->OpenWebLink(QStringLiteral("https://room.test/?s=%SESSION%&x=") + QString(size, QLatin1Char('a')));
    Settle();
    QVERIFY(m_pFixture->sent.isEmpty());
    // A link that cannot be sent must not wait either, since no answer could ever come for it.
    QCOMPARE(Mediator()->PendingWebSessions(), 0);
    QVERIFY(log.Lines().size() >= 2);
    for (const QString& line : log.Lines())
        QVERIFY2(!line.contains(QLatin1String("room.test")), qPrintable(line.left(200)));

    // An answer whose length field claims more than it holds.
    Mediator()->OpenWebLink(SessionLink);
    // The length field says 65535 while only the short link follows. The answer must be refused
    // before the link is compared, and the real request goes on waiting.
    Mediator()->ProcessWebSessionID2(Bytes().Tag("WSI2").U16(0xFFFF).Raw(SessionLink.toLatin1()));
    QVERIFY(KivaneRecorder::Requests().isEmpty());
    QCOMPARE(Mediator()->PendingWebSessions(), 1);
}

void TestWebLinks::pluginRequests_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("packetsSent");
    QTest::addColumn<QVector<SKivaneRequest>>("opened");

    const QVector<SKivaneRequest> none;
    // Both texts carry a 16-bit length in front and together must fill the data exactly. One byte
    // less or one byte more, as in the last two rows, makes the whole request invalid.
    auto webw = [](const QByteArray& window, const QByteArray& url) {
        return Bytes().U16(quint16(window.size())).Raw(window).U16(quint16(url.size())).Raw(url).Data();
    };
    // An id goes to the server as a session request, so a packet is sent and no page opens yet.
    // The data has to be exactly four bytes; the next two rows miss that by one.
    QTest::newRow("WLID") << "WLID" << Bytes().U32(37).Data() << 1 << none;
    QTest::newRow("WLID of three bytes") << "WLID" << QByteArray("\x25\0\0", 3) << 0 << none;
    QTest::newRow("WLID of five bytes") << "WLID" << QByteArray("\x25\0\0\0\0", 5) << 0 << none;
    QTest::newRow("WLNK without session") << "WLNK" << QByteArray("https://room.test/a") << 0
                                          << QVector<SKivaneRequest>{Browser("https://room.test/a")};
    // The 25 bytes are 21 for the address, one zero byte and three letters that must not reach the
    // browser.
    QTest::newRow("WLNK ends at a zero byte") << "WLNK" << QByteArray("https://room.test/abc\0def", 25) << 0
                                              << QVector<SKivaneRequest>{Browser("https://room.test/abc")};
    QTest::newRow("WLNK with session") << "WLNK" << SessionLink.toUtf8() << 1 << none;
    // The address of WEBW is opened as it stands: %NICK% is not filled in.
    QTest::newRow("WEBW") << "WEBW" << webw("table", "https://room.test/t?%NICK%") << 0
                          << QVector<SKivaneRequest>{Window("table", "https://room.test/t?%NICK%")};
    QTest::newRow("WEBW without window name")
        << "WEBW" << webw("", "https://room.test/t") << 0
        << QVector<SKivaneRequest>{Window("core", "https://room.test/t")};
    QTest::newRow("WEBW javascript") << "WEBW" << webw("table", "javascript:alert(1)") << 0 << none;
    QTest::newRow("WEBW file") << "WEBW" << webw("table", "file:///etc/passwd") << 0 << none;
    QTest::newRow("WEBW cut short") << "WEBW" << webw("table", "https://room.test/t").chopped(1) << 0 << none;
    QTest::newRow("WEBW running on") << "WEBW" << webw("table", "https://room.test/t") + "x" << 0 << none;
}

void TestWebLinks::pluginRequests()
{
    QFETCH(QString, tag);
    QFETCH(QByteArray, data);
    QFETCH(int, packetsSent);
    QFETCH(QVector<SKivaneRequest>, opened);

    const int pending = Mediator()->PendingWebSessions();
    CEvent e("P2ME", tag.toLatin1().constData(), 0, 0, data);
    Feed(e);
    QCOMPARE(m_pFixture->sent.size(), packetsSent);
    QCOMPARE(KivaneRecorder::Requests(), opened);
    // Every packet in these rows is a session request, so the number of packets is also the number
    // of newly waiting requests.
    QCOMPARE(Mediator()->PendingWebSessions(), pending + packetsSent);
    // The same request claimed by the server does nothing.
    e.origin = EEventOrigin::Server;
    KivaneRecorder::Clear();
    Feed(e);
    QCOMPARE(m_pFixture->sent.size(), packetsSent);
    QVERIFY(KivaneRecorder::Requests().isEmpty());
}

void TestWebLinks::settingsSyncAndWebLoginAskForSessions()
{
    const QByteArray syncStart = TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWID").U32(38)).Build();
    const QByteArray webLogin = TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWID").U32(4)).Build();
    Mediator()->ForgetWebSessions();
    Mediator()->slot_StartSettingsSync(WebLinks::SettingsSyncStart);
    Mediator()->OpenLoginDialog();
    Settle();
    // Logged out: no synchronisation, and the login page wants a session.
    QCOMPARE(m_pFixture->sent, QList<QByteArray>{webLogin});

    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("nick"));
    m_pFixture->sent.clear();
    Mediator()->slot_StartSettingsSync(WebLinks::SettingsSyncStart);
    Mediator()->OpenLoginDialog();
    Settle();
    // The login page's id is still waiting from the first round and is not asked for again, so
    // only the synchronisation's request goes out.
    QCOMPARE(m_pFixture->sent, QList<QByteArray>{syncStart});
    // Its answer goes to the synchronisation, not to a page.
    Feed(CMediatorFixture::ServerEvent("LGIN", AnswerById(38, "sync")));
    QVERIFY(KivaneRecorder::Requests().isEmpty());
    QCOMPARE(Mediator()->PendingWebSessions(), 1); // the login page's request waits on
}

void TestWebLinks::postToTheWebServer()
{
    const QByteArray answer = TestPacket("PKRT", 1, 77)
                                  .Sub(Bytes().Tag("WANS").U32(5))
                                  .Sub(Bytes().Tag("SKIP").U32(6))
                                  .Build();
    // The answer is handed to the server as hex because a binary packet cannot be written as JSON
    // text.
    QVERIFY(m_pWeb->Route(QStringLiteral("/web/LOBB/RQWB"), {{"body_hex", QString::fromLatin1(answer.toHex())}}));
    m_pWeb->ClearRequests();
    const QByteArray request = TestPacket("LOBB", 1, 9).Sub(Bytes().Tag("RQWB").U32(42)).Build();
    Feed(CEvent("P2ME", "RWEB", 0, 0, request));

    // The post and its answer pass through a real local connection, so the event arrives some time
    // after Feed() has returned.
    QVERIFY(WaitUntil([] { return CMediatorFixture::Journal().size() >= 1; }, 10000));
    Settle();
    // Only the first sub-packet of the answer becomes an event.
    QCOMPARE(CMediatorFixture::Journal(), QStringList{QStringLiteral("event PKRT/WANS ") +
                                                      QString::fromLatin1(Bytes().Tag("WANS").U32(5).Data().toHex())});
    const QJsonArray requests = m_pWeb->Requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).toObject().value("method").toString(), QStringLiteral("POST"));
    // The packet inside the RWEB event is posted byte for byte, without a wrapper.
    QCOMPARE(CFakeWeb::Body(requests.at(0)), request);
    // A download is a child of the mediator while it runs; none may be left behind once its answer
    // has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(Mediator()->findChildren<CDownload*>().size(), 0, 5000);

    // A request without a complete sub-packet is not posted.
    m_pWeb->ClearRequests();
    // Without its last byte the RQWB sub-packet is shorter than its header says, so the packet has
    // no complete sub-packet.
    Feed(CEvent("P2ME", "RWEB", 0, 0, request.left(request.size() - 1)));
    QCOMPARE(m_pWeb->Requests().size(), 0);
}

void TestWebLinks::webServerAnswerCannotActAsTheClient()
{
    // An answer that claims to be the client's own shutdown or send request.
    const QByteArray forged = TestPacket("P2ME", 0, 0).Sub(Bytes().Tag("RSHD")).Build();
    const QByteArray send = TestPacket("SERV", 0, 0).Sub(Bytes().Tag("SEND").U32(1)).Build();
    QVERIFY(m_pWeb->Route(QStringLiteral("/web/LOBB/SHUT"), {{"body_hex", QString::fromLatin1(forged.toHex())}}));
    QVERIFY(m_pWeb->Route(QStringLiteral("/web/LOBB/SEND"), {{"body_hex", QString::fromLatin1(send.toHex())}}));
    QSignalSpy shutdown(Mediator(), &CManInTheMiddle::signal_ShutDown);
    Feed(CEvent("P2ME", "RWEB", 0, 0, TestPacket("LOBB", 0, 0).Sub(Bytes().Tag("SHUT")).Build()));
    Feed(CEvent("P2ME", "RWEB", 0, 0, TestPacket("LOBB", 0, 0).Sub(Bytes().Tag("SEND")).Build()));
    // Once both downloads are gone, both answers have been handled, and Settle() then delivers
    // whatever they queued. Checking earlier could pass simply because no answer had arrived yet.
    QTRY_COMPARE_WITH_TIMEOUT(Mediator()->findChildren<CDownload*>().size(), 0, 10000);
    Settle();
    QCOMPARE(shutdown.count(), 0);
    // The SERV/SEND answer must not make the client send a packet, just as the P2ME/RSHD answer
    // must not shut it down.
    QVERIFY(m_pFixture->sent.isEmpty());
    QVERIFY(!Mediator()->IsShuttingDown());
}

// No program opens the link (no browser on the machine): a web page opens in
// the client's own window instead, and the player is told either way, with
// the page's address but not its query, which may hold a session.
void TestWebLinks::noProgramForALinkIsTold_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("box");
    QTest::addColumn<QVector<SKivaneRequest>>("opened");

    // A mail address cannot be shown in a window, so the message box is all that happens. Its text
    // ends before the question mark.
    QTest::newRow("mail") << QStringLiteral("mailto:support@room.test?subject=%NICK%&session=%SESSION%")
                          << QStringList{"Error", "No web browser could be started to show the page. Please open it "
                                                  "yourself: mailto:support@room.test"}
                          << QVector<SKivaneRequest>{};
    // The window gets the full address, with the empty s= and the fragment, while the message
    // shows it without either.
    QTest::newRow("web page") << QStringLiteral("browser:http://127.0.0.1:29180/help/livesupport?s=%SESSION%#top")
                              << QStringList{"No web browser", "No web browser was found on this computer, so the page "
                                                               "opens in a window of the client instead: "
                                                               "http://127.0.0.1:29180/help/livesupport"}
                              << QVector<SKivaneRequest>{
                                     Window("browser", "http://127.0.0.1:29180/help/livesupport?s=#top")};
}

void TestWebLinks::noProgramForALinkIsTold()
{
    QFETCH(QString, link);
    QFETCH(QStringList, box);
    QFETCH(QVector<SKivaneRequest>, opened);
    // This removes the handlers set inside the process for these schemes, so that links go to the
    // system's own programs. They are not put back, and so no case that expects a recorded browser
    // request can run afterwards.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    KivaneRecorder::Clear();
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());
    CoreRequests::OpenLink(link, QString());
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), box, 5000);
    QCOMPARE(KivaneRecorder::Requests(), opened);
    // The box has to be closed and gone before the next row, which starts by checking that none is
    // open.
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    QTRY_VERIFY_WITH_TIMEOUT(CMediatorFixture::MessageBox().isEmpty(), 5000);
}

// The test class is defined in a .cpp file, so the code that moc generates for it has to be
// included at the end, after the class.
QTEST_MAIN(TestWebLinks)
#include "tst_weblinks.moc"
