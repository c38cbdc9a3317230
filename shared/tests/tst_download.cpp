/*
 * Exercises CDownload and the access manager its transfers share, against a web server run by the
 * test. Typically a test registers an answer for a path, wraps a transfer in SRun, starts it and
 * waits for the finished signal, then compares the status, the data and the requests the server
 * recorded. The record is cleared before each test, so request counts start at zero, while
 * registered answers stay until the path is registered again. Tests for leftover replies look
 * among the manager's children, since Qt makes the manager the parent of its replies.
 */
#include "CDownload.h"
#include "CFakeWeb.h"
#include "CNetworkAccessManager.h"
#include "SignalHelpers.h"
#include "Singleton.h"
#include "WebRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Collects the fields that describe one answer, such as body, status or stall_ms, in the form that
// Route takes. Of two fields with the same key the later one wins.
QJsonObject Answer(std::initializer_list<QPair<QString, QJsonValue>> fields)
{
    QJsonObject object;
    for (const auto& field : fields)
        object.insert(field.first, field.second);
    return object;
}

// A port on which nothing listens.
quint16 DeadPort()
{
    QTcpServer server;
    // No port is given, so the system picks a free one. The server closes when it goes out of
    // scope, and the returned number then refuses connections.
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Runs one transfer to its end and keeps what it reported.
struct SRun
{
    // Declared first because the spies are built from it. Members are destroyed in reverse order,
    // so the spies go before the transfer they watch.
    std::unique_ptr<CDownload> pDownload;
    std::unique_ptr<QSignalSpy> pFinished;
    std::unique_ptr<QSignalSpy> pStarted;
    std::unique_ptr<QSignalSpy> pProgress;

    // Does not start the transfer. The spies are connected first, so nothing sent during or after
    // Start is missed.
    SRun(const QString& url, const QByteArray& form = QByteArray(), bool head = false)
        : pDownload(new CDownload(nullptr, url, form, head)),
          pFinished(new QSignalSpy(pDownload.get(), &CDownload::signal_Finished)),
          pStarted(new QSignalSpy(pDownload.get(), &CDownload::signal_Started)),
          pProgress(new QSignalSpy(pDownload.get(), &CDownload::signal_Progress))
    {}
    bool Wait(int timeoutMs = 10000)
    {
        // Gives true once a finish has been seen, also one that came before the call, and false
        // when the time runs out.
        return WaitUntil([this] { return pFinished->count() > 0; }, timeoutMs);
    }
    // Needs a finished signal to have arrived, as the first element of an empty list must not be
    // read. Status and Data look at the first report even after a restart.
    bool Status() const { return pFinished->constFirst().at(0).toBool(); }
    QByteArray Data() const { return pFinished->constFirst().at(1).toByteArray(); }
};
} // namespace

class TestDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void managerStampsEveryRequest();
    void methodFollowsFormAndHeadFlag_data();
    void methodFollowsFormAndHeadFlag();
    void applicationProxyIsNotUsed();
    void resultArrivesAfterStart();
    void stopWithoutTransferReportsOnce();
    void stopEndsRunningTransfer();
    void silentServerTimesOutSlowServerDoesNot();
    void followsRedirects_data();
    void followsRedirects();
    void refusesUnsafeRedirects_data();
    void refusesUnsafeRedirects();
    void failuresDeliverWhatArrived_data();
    void failuresDeliverWhatArrived();
    void answersPastTheCapFail_data();
    void answersPastTheCapFail();
    void progressReportsAndFinalTick();
    void restartBeginsFromScratch();
    void secondStartDropsTheFirstReply();
    void destroyedTransferReleasesItsReply();
    void certificatesAreChecked();
    void formatBytes_data();
    void formatBytes();
    // Qt Test runs the slots in the order of their declaration. This one destroys the shared
    // access manager, so it stands last.
    void transferDuringShutdownFails();

private:
    CFakeWeb m_Web;
};

void TestDownload::initTestCase()
{
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
}

void TestDownload::init()
{
    m_Web.ClearRequests();
}

void TestDownload::managerStampsEveryRequest()
{
    QVERIFY(m_Web.Route(QStringLiteral("/agent"), Answer({{"body", "hi"}})));
    QNetworkRequest request(QUrl(m_Web.Url(QStringLiteral("/agent"))));
    // A different agent is set on purpose, to show that the manager replaces it instead of only
    // filling a gap.
    request.setRawHeader("User-Agent", "SomethingElse/1.0");
    QNetworkReply* pReply = CNetworkAccessManager::GetInstance()->get(request);
    QTRY_VERIFY(pReply->isFinished());
    QCOMPARE(pReply->error(), QNetworkReply::NoError);
    // The test did not set this attribute, so finding it on the reply's request shows that the
    // manager added it.
    QCOMPARE(pReply->request().attribute(QNetworkRequest::HttpPipeliningAllowedAttribute).toBool(), true);
    // Replies from get belong to the caller, and Qt asks for deleteLater rather than a direct
    // delete.
    pReply->deleteLater();

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(CFakeWeb::Header(requests.at(0), QStringLiteral("User-Agent")), QStringLiteral("QT-MacOS"));

    QNetworkRequest plain;
    plain.setRawHeader("User-Agent", "x");
    WebRequest::SetUserAgent(&plain);
    QCOMPARE(plain.rawHeader("User-Agent"), QByteArray("QT-MacOS"));
}

void TestDownload::methodFollowsFormAndHeadFlag_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<bool>("head");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("no form: GET") << QByteArray() << false << "GET" << QByteArray("the page");
    // The space in the form is not encoded: the nine bytes are expected at the server exactly as
    // they were given.
    QTest::newRow("form: POST") << QByteArray("a=1&b=x y") << false << "POST" << QByteArray("the page");
    // The head flag wins over the form, which is then not sent at all.
    QTest::newRow("form and head flag: HEAD") << QByteArray("a=1") << true << "HEAD" << QByteArray();
    QTest::newRow("head flag: HEAD") << QByteArray() << true << "HEAD" << QByteArray();
}

void TestDownload::methodFollowsFormAndHeadFlag()
{
    QFETCH(QByteArray, form);
    QFETCH(bool, head);
    QFETCH(QString, method);
    QFETCH(QByteArray, body);

    QVERIFY(m_Web.Route(QStringLiteral("/page"), Answer({{"body", "the page"}})));
    SRun run(m_Web.Url(QStringLiteral("/page")), form, head);
    run.pDownload->Start();
    QVERIFY(run.Wait());
    QCOMPARE(run.Status(), true);
    QCOMPARE(run.Data(), body);

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 1);
    const QJsonValue request = requests.at(0);
    QCOMPARE(request[QStringLiteral("method")].toString(), method);
    QCOMPARE(CFakeWeb::Header(request, QStringLiteral("User-Agent")), QStringLiteral("QT-MacOS"));
    // The form content type is expected with GET and HEAD as well, and so is a Content-Length,
    // which is then 0.
    QCOMPARE(CFakeWeb::Header(request, QStringLiteral("Content-Type")),
             QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray sent = method == QLatin1String("POST") ? form : QByteArray();
    QCOMPARE(CFakeWeb::Header(request, QStringLiteral("Content-Length")), QString::number(sent.size()));
    QCOMPARE(CFakeWeb::Body(request), sent);
}

void TestDownload::applicationProxyIsNotUsed()
{
    QVERIFY(m_Web.Route(QStringLiteral("/direct"), Answer({{"body", "direct"}})));
    const QNetworkProxy previous = QNetworkProxy::applicationProxy();
    // The proxy points at a port where nobody listens, so a transfer that used it would fail.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), DeadPort()));

    QCOMPARE(CNetworkAccessManager::GetInstance()->proxy().type(), QNetworkProxy::NoProxy);
    SRun run(m_Web.Url(QStringLiteral("/direct")));
    run.pDownload->Start();
    const bool done = run.Wait();
    // Put back before the checks, because a failing one leaves the function and the dead proxy
    // would stay set for later tests.
    QNetworkProxy::setApplicationProxy(previous);
    QVERIFY(done);
    QCOMPARE(run.Status(), true);
    QCOMPARE(run.Data(), QByteArray("direct"));
}

void TestDownload::resultArrivesAfterStart()
{
    QVERIFY(m_Web.Route(QStringLiteral("/files/a%20b.txt"), Answer({{"body", "content"}})));
    SRun run(m_Web.Url(QStringLiteral("/files/a%20b.txt")));
    // The name is the path of the URL with its escapes decoded, so %20 reads as a space.
    QCOMPARE(run.pDownload->GetName(), QStringLiteral("/files/a b.txt"));
    QCOMPARE(run.pDownload->GetContentLength(), 0u);
    run.pDownload->Start();
    // Start itself reports nothing. Both signals come later, from the event loop.
    QCOMPARE(run.pStarted->count(), 0);
    QCOMPARE(run.pFinished->count(), 0);
    QVERIFY(run.Wait());
    QCOMPARE(run.pStarted->count(), 1);
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), true);
    QCOMPARE(run.Data(), QByteArray("content"));
    QCOMPARE(run.pDownload->GetContentLength(), 0u); // no reply held any more
}

void TestDownload::stopWithoutTransferReportsOnce()
{
    SRun run(m_Web.Url(QStringLiteral("/never")));
    run.pDownload->Stop();
    // Stop reports the failure before it returns, even though no transfer was ever started.
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), false);
    QCOMPARE(run.Data(), QByteArray());
    // Gives a second, delayed report the chance to arrive before the count is checked again.
    SpinEventLoop(5);
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(m_Web.Requests().size(), 0);
}

void TestDownload::stopEndsRunningTransfer()
{
    // The server stalls for three seconds, which keeps the transfer running while Stop is called.
    QVERIFY(m_Web.Route(QStringLiteral("/stalled"), Answer({{"body", "0123456789"}, {"stall_ms", 3000}})));
    SRun run(m_Web.Url(QStringLiteral("/stalled")));
    run.pDownload->Start();
    // The headers are in: the announced length is known while it runs.
    QVERIFY(WaitUntil([&] { return run.pDownload->GetContentLength() == 10u; }, 5000));
    run.pDownload->Stop();
    // Counted without turning the event loop in between: the report is sent from within Stop, and
    // carries no part of the body.
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), false);
    QCOMPARE(run.Data(), QByteArray());
    QCOMPARE(run.pDownload->GetContentLength(), 0u);
    // Once the aborted reply is gone nothing is left that could finish again.
    CNetworkAccessManager* pManager = CNetworkAccessManager::GetInstance();
    // Replies are found as children of the manager. The wait allows for an aborted one being
    // deleted later.
    QVERIFY(WaitUntil([pManager] { return pManager->findChildren<QNetworkReply*>().isEmpty(); }, 10000));
    SpinEventLoop(3);
    QCOMPARE(run.pFinished->count(), 1);
}

void TestDownload::silentServerTimesOutSlowServerDoesNot()
{
    {
        SRun probe(m_Web.Url(QStringLiteral("/x")));
        // The default is 20 seconds. The tests below shorten it to keep their waiting time down.
        QCOMPARE(probe.pDownload->GetTimeoutInterval(), 20000);
    }
    // Headers, then nothing for longer than the time-out.
    QVERIFY(m_Web.Route(QStringLiteral("/silent"), Answer({{"body", "late body"}, {"stall_ms", 30000}})));
    SRun silent(m_Web.Url(QStringLiteral("/silent")));
    silent.pDownload->SetTimeoutInterval(1200);
    silent.pDownload->Start();
    // The wait of 20 seconds is shorter than the server's stall of 30, so a finish within it can
    // come only from the time-out of 1.2 seconds.
    QVERIFY(silent.Wait(20000));
    QCOMPARE(silent.Status(), false);
    QCOMPARE(silent.Data(), QByteArray());
    QCOMPARE(silent.pFinished->count(), 1);

    // A body dribbling in more often than the time-out takes far longer in
    // total than the time-out, and still completes. The pieces come five
    // times as often as the time-out, so a busy machine does not miss one.
    const QByteArray body(40, 'z');
    QVERIFY(m_Web.Route(QStringLiteral("/slow"),
                        Answer({{"body", QString::fromLatin1(body)}, {"chunks", 10}, {"chunk_delay_ms", 400}})));
    SRun slow(m_Web.Url(QStringLiteral("/slow")));
    // Ten pieces 400 ms apart take about four seconds, twice this limit. The transfer can complete
    // only if the limit applies to the silence between pieces and not to the whole.
    slow.pDownload->SetTimeoutInterval(2000);
    slow.pDownload->Start();
    QVERIFY(slow.Wait(30000));
    QCOMPARE(slow.Status(), true);
    // It came in pieces, each of which restarted the time-out.
    QVERIFY(slow.pProgress->count() >= 2);
    QCOMPARE(slow.Data(), body);
}

void TestDownload::followsRedirects_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("method");

    QTest::newRow("relative GET") << "target" << QByteArray() << "GET";
    QTest::newRow("absolute path POST") << "/redir/target" << QByteArray("k=v&n=1") << "POST";
    QTest::newRow("full URL GET") << "FULL" << QByteArray() << "GET";
}

void TestDownload::followsRedirects()
{
    QFETCH(QString, location);
    QFETCH(QByteArray, form);
    QFETCH(QString, method);
    // The word FULL stands for the complete address of the target, which is put together here from
    // the server's own URL.
    if (location == QLatin1String("FULL"))
        location = m_Web.Url(QStringLiteral("/redir/target"));

    // The redirect has a body of its own, so that bytes wrongly kept from the first answer would
    // show up in the result.
    QVERIFY(m_Web.Route(QStringLiteral("/redir/start"), Answer({{"redirect", location}, {"body", "moved away"}})));
    QVERIFY(m_Web.Route(QStringLiteral("/redir/target"), Answer({{"body", "final"}})));
    SRun run(m_Web.Url(QStringLiteral("/redir/start")), form);
    run.pDownload->Start();
    QVERIFY(run.Wait());
    QCOMPARE(run.Status(), true);
    QCOMPARE(run.Data(), QByteArray("final")); // nothing of the redirect's own body
    // The second request belongs to the same transfer and is not announced as another start.
    QCOMPARE(run.pStarted->count(), 1);
    QCOMPARE(run.pDownload->GetName(), QStringLiteral("/redir/target"));

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), 2);
    for (const QJsonValue& request : requests) {
        // Checked for both requests: a POST stays a POST across the redirect and carries its form
        // again.
        QCOMPARE(request[QStringLiteral("method")].toString(), method);
        QCOMPARE(CFakeWeb::Body(request), form);
    }
    QCOMPARE(requests.at(1)[QStringLiteral("path")].toString(), QStringLiteral("/redir/target"));
}

void TestDownload::refusesUnsafeRedirects_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("requests");

    // The one request is the first, to the server. The redirect target is not opened.
    QTest::newRow("local file") << "file:///etc/hostname" << 1;
    QTest::newRow("other scheme") << "ftp://127.0.0.1/x" << 1;
    // The first request plus MaxRedirects followed ones; the next redirect ends the transfer as a
    // failure.
    QTest::newRow("endless loop") << "/loop" << CDownload::MaxRedirects + 1;
}

void TestDownload::refusesUnsafeRedirects()
{
    QFETCH(QString, location);
    QFETCH(int, requests);

    // Each row's redirect hangs on this same path, so a location of "/loop" leads back to itself
    // without end.
    QVERIFY(m_Web.Route(QStringLiteral("/loop"), Answer({{"redirect", location}})));
    SRun run(m_Web.Url(QStringLiteral("/loop")));
    run.pDownload->Start();
    QVERIFY(run.Wait());
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), false);
    QCOMPARE(run.Data(), QByteArray());
    QCOMPARE(m_Web.Requests().size(), requests);
}

void TestDownload::failuresDeliverWhatArrived_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("data");

    // No answer is registered for this path, so the text comes from the server's own page for
    // unknown paths. The transfer fails but still hands over the page.
    QTest::newRow("404 page") << "/missing" << QByteArray("no such page");
    QTest::newRow("500 page") << "/broken" << QByteArray("server trouble");
    QTest::newRow("connection dropped") << "/drop" << QByteArray();
    QTest::newRow("nobody listening") << "DEAD" << QByteArray();
    QTest::newRow("empty URL") << "" << QByteArray();
    QTest::newRow("not a URL") << "::::" << QByteArray();
}

void TestDownload::failuresDeliverWhatArrived()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, data);

    QVERIFY(m_Web.Route(QStringLiteral("/broken"), Answer({{"status", 500}, {"body", "server trouble"}})));
    QVERIFY(m_Web.Route(QStringLiteral("/drop"), Answer({{"drop", true}})));
    // Paths get the server's address and DEAD becomes a port without a listener. The empty and the
    // malformed URL match neither case and reach the transfer as they are.
    if (url == QLatin1String("DEAD"))
        url = QStringLiteral("http://127.0.0.1:") + QString::number(DeadPort()) + QStringLiteral("/x");
    else if (url.startsWith(QLatin1Char('/')))
        url = m_Web.Url(url);

    SRun run(url);
    run.pDownload->Start();
    QVERIFY(run.Wait());
    SpinEventLoop(3);
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), false);
    QCOMPARE(run.Data(), data);
}

void TestDownload::answersPastTheCapFail_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("declared");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<bool>("ok");

    // The cap is 1000 bytes.
    QTest::newRow("at the cap") << 200 << 1000 << true << 1 << true;
    QTest::newRow("announced past the cap") << 200 << 1001 << true << 1 << false;
    QTest::newRow("undeclared within the cap") << 200 << 900 << false << 3 << true;
    // Without a declared length the size shows only while the bytes arrive, so the transfer has to
    // count them.
    QTest::newRow("undeclared past the cap") << 200 << 6000 << false << 6 << false;
    // Error pages are otherwise delivered along with the failure. Past the cap nothing is.
    QTest::newRow("error page past the cap") << 500 << 3000 << true << 3 << false;
}

void TestDownload::answersPastTheCapFail()
{
    QFETCH(int, status);
    QFETCH(int, size);
    QFETCH(bool, declared);
    QFETCH(int, chunks);
    QFETCH(bool, ok);

    // Replacing each 97th byte with a digit breaks up the uniform text: position 0 gets '0', 97
    // gets '7' and 194 gets '4'. A lost or swapped piece then changes the comparison.
    QByteArray body(size, 'b');
    for (int i = 0; i < size; i += 97)
        body[i] = char('0' + i % 10);
    QVERIFY(m_Web.Route(QStringLiteral("/big"), Answer({{"status", status},
                                                        {"body", QString::fromLatin1(body)},
                                                        {"no_length", !declared},
                                                        {"chunks", chunks},
                                                        {"chunk_delay_ms", chunks > 1 ? 50 : 0}})));
    SRun run(m_Web.Url(QStringLiteral("/big")));
    // Set before Start, so that it already applies when the headers arrive.
    run.pDownload->SetMaxSize(1000);
    run.pDownload->Start();
    QVERIFY(run.Wait());
    SpinEventLoop(3);
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), ok);
    // An answer past the cap gives empty data, not its first 1000 bytes.
    QCOMPARE(run.Data(), ok ? body : QByteArray());
}

void TestDownload::progressReportsAndFinalTick()
{
    const QByteArray body(3000, 'p');
    // Six pieces 300 ms apart take somewhat under two seconds, long enough for about three ticks
    // before the final report.
    QVERIFY(m_Web.Route(QStringLiteral("/progress"),
                        Answer({{"body", QString::fromLatin1(body)}, {"chunks", 6}, {"chunk_delay_ms", 300}})));
    SRun run(m_Web.Url(QStringLiteral("/progress")));
    run.pDownload->Start();
    QVERIFY(run.Wait());
    QCOMPARE(run.Data(), body);

    // Ticks twice a second while running, plus one final report.
    QVERIFY(run.pProgress->count() >= 3);
    QVERIFY(run.pProgress->count() <= 8);
    long long previous = 0;
    // The byte count may stay the same from one report to the next but must not fall. The third
    // argument is the speed as text.
    for (const QList<QVariant>& tick : qAsConst(*run.pProgress)) {
        QVERIFY(tick.at(0).toLongLong() >= previous);
        previous = tick.at(0).toLongLong();
        QVERIFY(tick.at(2).toString().endsWith(QLatin1String("/s")));
    }
    const QList<QVariant> last = run.pProgress->constLast();
    // The last report gives the received and the total size, equal once the transfer is complete.
    QCOMPARE(last.at(0).toLongLong(), 3000LL);
    QCOMPARE(last.at(1).toLongLong(), 3000LL);
    // No new bytes in the final report after the last tick, or some: either
    // way a plain size text.
    QVERIFY(last.at(2).toString().contains(QRegularExpression(QStringLiteral("^ ?\\d+\\.\\d (bytes|kB|MB)/s$"))));
}

void TestDownload::restartBeginsFromScratch()
{
    QVERIFY(m_Web.Route(QStringLiteral("/again"), Answer({{"body", "one"}})));
    SRun run(m_Web.Url(QStringLiteral("/again")));
    run.pDownload->Start();
    QVERIFY(run.Wait());
    QCOMPARE(run.Data(), QByteArray("one"));

    // Registering the path again replaces its answer for the second run.
    QVERIFY(m_Web.Route(QStringLiteral("/again"), Answer({{"body", "two!"}})));
    run.pDownload->Start();
    QVERIFY(WaitUntil([&] { return run.pFinished->count() == 2; }, 10000));
    // Read from the spy directly, since Status and Data return the first report. Data of "onetwo!"
    // would mean that the buffer was not emptied on restart.
    QCOMPARE(run.pFinished->at(1).at(0).toBool(), true);
    QCOMPARE(run.pFinished->at(1).at(1).toByteArray(), QByteArray("two!"));
    QCOMPARE(run.pStarted->count(), 2);
}

void TestDownload::secondStartDropsTheFirstReply()
{
    QVERIFY(m_Web.Route(QStringLiteral("/slowpage"), Answer({{"body", "page"}, {"delay_ms", 700}})));
    SRun run(m_Web.Url(QStringLiteral("/slowpage")));
    run.pDownload->Start();
    // The answer is held back for 700 ms. Seeing the request at the server proves that the first
    // reply is under way when Start is called again.
    QVERIFY(WaitUntil([&] { return m_Web.Requests().size() == 1; }, 5000));
    run.pDownload->Start();
    QVERIFY(run.Wait());
    // The first reply is gone with its answer: none is left that could finish.
    CNetworkAccessManager* pManager = CNetworkAccessManager::GetInstance();
    QVERIFY(WaitUntil([pManager] { return pManager->findChildren<QNetworkReply*>().isEmpty(); }, 10000));
    SpinEventLoop(3);
    // Two starts give one report: unlike Stop, a new start drops the running reply without
    // reporting a failure for it.
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), true);
    QCOMPARE(run.Data(), QByteArray("page"));
}

void TestDownload::destroyedTransferReleasesItsReply()
{
    QVERIFY(m_Web.Route(QStringLiteral("/held"), Answer({{"body", "x"}, {"stall_ms", 3000}})));
    CNetworkAccessManager* pManager = CNetworkAccessManager::GetInstance();
    auto replies = [pManager] { return pManager->findChildren<QNetworkReply*>().size(); };
    // Lets replies of earlier tests that still await deletion go first, so that the number taken
    // next is steady.
    SpinEventLoop(3);
    const int before = replies();
    {
        SRun run(m_Web.Url(QStringLiteral("/held")));
        run.pDownload->Start();
        // Waits for both the extra reply and its request, so the transfer is really running when
        // the block ends and destroys it.
        QVERIFY(WaitUntil([&] { return replies() == before + 1 && m_Web.Requests().size() == 1; }, 5000));
    }
    // The reply is a child of the manager and would outlive the transfer unless the transfer
    // released it.
    QVERIFY(WaitUntil([&] { return replies() == before; }, 3000));
}

void TestDownload::certificatesAreChecked()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty() || !QSslSocket::supportsSsl())
        QSKIP("needs the openssl tool and TLS support");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess make;
    make.start(openssl,
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    QVERIFY(make.waitForFinished(30000));
    QCOMPARE(make.exitCode(), 0);

    CFakeWeb tls;
    QVERIFY2(tls.Start(cert, key), qPrintable(tls.LastError()));
    QVERIFY(tls.Route(QStringLiteral("/key"), Answer({{"body", "secret"}})));

    // A self-signed certificate nobody vouches for: no data.
    SRun refused(tls.Url(QStringLiteral("/key")), QByteArray("clientid=1"));
    refused.pDownload->Start();
    QVERIFY(refused.Wait());
    QCOMPARE(refused.Status(), false);
    QCOMPARE(refused.Data(), QByteArray());

    // The same server, once its certificate is trusted, is reached.
    const QSslConfiguration previous = QSslConfiguration::defaultConfiguration();
    // A copy is changed and the original kept, because the default configuration applies to the
    // whole process.
    QSslConfiguration trusting = previous;
    // The certificate signed itself, so adding it to the authorities completes its chain.
    trusting.addCaCertificates(cert);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // Drops cached connections, so that the next transfer has to make a new TLS handshake under
    // the changed configuration.
    CNetworkAccessManager::GetInstance()->clearConnectionCache();
    SRun trusted(tls.Url(QStringLiteral("/key")), QByteArray("clientid=1"));
    trusted.pDownload->Start();
    const bool done = trusted.Wait();
    // Restored before the checks, so that a failing one does not leave the test certificate
    // trusted.
    QSslConfiguration::setDefaultConfiguration(previous);
    QVERIFY(done);
    QCOMPARE(trusted.Status(), true);
    QCOMPARE(trusted.Data(), QByteArray("secret"));
}

void TestDownload::formatBytes_data()
{
    QTest::addColumn<long long>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0LL << "0.0 bytes";
    QTest::newRow("few") << 5LL << "5.0 bytes";
    // The unit changes at 1024, not at 1000.
    QTest::newRow("below a kilobyte") << 1023LL << "1023.0 bytes";
    QTest::newRow("one and a half kB") << 1536LL << "1.5 kB";
    // With two ticks a second, 1000 bytes per tick are 2000 a second; 2000 / 1024 is 1.95, rounded
    // to 2.0.
    QTest::newRow("speed of 1000 bytes per tick") << 2000LL << "2.0 kB";
    // The unit is chosen from the byte count before rounding: 1048575 / 1024 is 1023.999, which
    // prints as 1024.0 and still says kB.
    QTest::newRow("just below a megabyte") << 1048575LL << "1024.0 kB";
    QTest::newRow("one megabyte") << 1048576LL << "1.0 MB";
    // 5 * 1048576 bytes plus half of 1048576.
    QTest::newRow("large") << 5LL * 1048576 + 524288 << "5.5 MB";
}

void TestDownload::formatBytes()
{
    QFETCH(long long, bytes);
    QFETCH(QString, text);
    QCOMPARE(CDownload::FormatBytes(bytes), text);
}

// The last test is defined below this macro, which works because the class has already declared
// it.
QTEST_GUILESS_MAIN(TestDownload)
void TestDownload::transferDuringShutdownFails()
{
    // The shutdown releases the access manager before the plug-ins stop; a
    // transfer they start meanwhile fails instead of using a null manager.
    QVERIFY(m_Web.Route(QStringLiteral("/late"), Answer({{"body", "late"}})));
    // Makes sure a manager exists, so that the shutdown below has one to release.
    CNetworkAccessManager::GetInstance();
    Singletons::BeginShutdown();
    CNetworkAccessManager::DestroyInstance();
    SRun run(m_Web.Url(QStringLiteral("/late")));
    run.pDownload->Start();
    const bool finished = run.Wait(2000);
    // Ended before the checks, since a failing one would leave the function with the shutdown
    // still in force.
    Singletons::EndShutdown();
    QVERIFY(finished);
    QCOMPARE(run.pFinished->count(), 1);
    QCOMPARE(run.Status(), false);
    QCOMPARE(run.Data(), QByteArray());
    // The transfer failed before anything was sent, so the server saw no request.
    QCOMPARE(m_Web.Requests().size(), 0);
    // The next start makes it again.
    QVERIFY(CNetworkAccessManager::GetInstance());
}

#include "tst_download.moc"
