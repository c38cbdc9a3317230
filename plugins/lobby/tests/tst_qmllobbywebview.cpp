// The QML lobby's web views against the tests' local web server: the
// user agent, pages that ask to close, the web helper's gate, bad
// certificates, a renderer that keeps ending, and the scroll bars of a page
// exactly the view's size.
#include "CConsole.h"
#include "CFakeWeb.h"
#include "CLogCapture.h"
#include "KivaneRecorder.h"
#include "QmlLobbyPageFixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMetaMethod>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngine>

namespace {
// An upper limit only; the waiting macros go on as soon as their condition holds. It leaves room
// for the engine to start its processes.
constexpr int WebWaitMs = 30000;

// Builds a page of 400 x 300 with one WebView2 named 'web'. The properties go into its braces as
// QML text, so an address must come in quotes and must not contain the same quote itself.
QByteArray Page(const QByteArray& properties)
{
    return "import QtQuick 2.5\nimport \"qrc:/QML/res\"\n"
           "Item { width: 400; height: 300\n WebView2 { objectName: 'web'; " +
           properties + " } }\n";
}

// Looks for the text anywhere in a message, not only at its start. It goes through all messages
// the console holds, so the text has to be one that no earlier test brings about.
bool HasConsoleMessage(const QString& start)
{
    for (const CConsole::SConsoleMessage& message : CConsole::GetMessages()) {
        if (message.text.contains(start))
            return true;
    }
    return false;
}

// The form a route of the test server takes: a body and its headers. The content type makes the
// engine show the body as a page.
QJsonObject HtmlAnswer(const QString& body)
{
    return QJsonObject{{QStringLiteral("body"), body},
                       {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/html")}}}};
}

// A page that calls the web helper through the web channel once loaded.
QString HelperPage(const QString& command)
{
    // The title is the page's way to report back: it is 'helper' until the answer of the call
    // arrives, then 'called true' or 'called false'. The command lands in a quoted script string,
    // so it must not contain a single quote.
    return QStringLiteral("<html><head><title>helper</title>"
                          "<script src=\"/qwebchannel.js\"></script></head><body><script>"
                          "new QWebChannel(qt.webChannelTransport, function(channel) {"
                          " channel.objects.WebHelper.call('%1', function(ok) {"
                          "  document.title = 'called ' + ok; }); });"
                          "</script></body></html>")
        .arg(command);
}
} // namespace

// The tests share one page fixture and one local server. What a page did is read from outside:
// from its title, the server's requests, the log, or the requests the recorder kept.
class TestQmlLobbyWebView : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it makes the application. The attribute for shared contexts has
    // no effect when set later, and the engine's set-up belongs before the application as well.
    static void initMain()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QtWebEngine::initialize();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void userAgentAndClose();
    void helperGate_data();
    void helperGate();
    void badCertificateRefused();
    void endedRendererReloadsAtMostThreeTimesAMinute_data();
    void endedRendererReloadsAtMostThreeTimesAMinute();
    void pageOfTheViewsHeightHasNoScrollBar();

private:
    CQmlLobbyPageFixture m_Fixture;
    // Routes stay for the whole run, so each test uses paths of its own.
    CFakeWeb m_Web;
};

void TestQmlLobbyWebView::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
    // The channel's script, served beside the pages that use it.
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // Qt's web channel library carries this script as a resource. Pages from the server cannot
    // read the program's resources, so its text is served under a web path.
    QVERIFY(channelScript.open(QIODevice::ReadOnly));
    QVERIFY(m_Web.Route(QStringLiteral("/qwebchannel.js"),
                        QJsonObject{{QStringLiteral("body"), QString::fromUtf8(channelScript.readAll())},
                                    {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"),
                                                                             QStringLiteral("application/javascript")}}}}));
    // The title stands before the script, so a title of 'open' shows that the page was read at
    // all, apart from what becomes of its request to close.
    QVERIFY(m_Web.Route(QStringLiteral("/close"),
                        HtmlAnswer(QStringLiteral("<html><head><title>open</title></head><body>"
                                                  "<script>window.close()</script></body></html>"))));
}

// The recorder is shared by the whole program. Without clearing it, a request from one row of
// helperGate would be counted in the next.
void TestQmlLobbyWebView::init()
{
    KivaneRecorder::Clear();
}

void TestQmlLobbyWebView::cleanup()
{
    m_Fixture.Hide();
}

void TestQmlLobbyWebView::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestQmlLobbyWebView::userAgentAndClose()
{
    // Captures from before the page is shown, so the loop at the end also covers what is logged
    // while the address is loaded.
    CLogCapture log;
    // The query carries a word that can be searched for in the log afterwards.
    const QByteArray url = m_Web.Url(QStringLiteral("/close?session=secret")).toUtf8();
    QQuickItem* root = m_Fixture.Show(Page("url: '" + url + "'"));
    QQuickItem* web = Item(root, "web");
    QVERIFY(web);
    QTRY_COMPARE_WITH_TIMEOUT(web->property("title").toString(), QStringLiteral("open"), WebWaitMs);
    const QJsonArray requests = m_Web.Requests();
    QVERIFY(!requests.isEmpty());
    // Only the end is compared, since the part before it is the engine's own text and changes with
    // its version.
    QVERIFY(CFakeWeb::Header(requests.last(), QStringLiteral("User-Agent")).endsWith(QLatin1String(" [QT - QML]")));
    // The page asked to close its window: it stays.
    QTRY_VERIFY_WITH_TIMEOUT(log.Count(QStringLiteral("close request refused")) > 0, WebWaitMs);
    // Looked up anew in the page, not taken from the pointer at hand, so the view must still be
    // part of it.
    QVERIFY(Item(root, "web"));
    QVERIFY(web->isVisible());
    // The clipboard stays the player's.
    QObject* settings = web->property("settings").value<QObject*>();
    QCOMPARE(settings->property("javascriptCanAccessClipboard").toBool(), false);
    for (const QString& line : log.Lines())
        QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
}

void TestQmlLobbyWebView::helperGate_data()
{
    // carried is the answer the page's script gets, kind the request that must come out of it. The
    // refused rows differ in their reason: a command that pages may not use, a target that is a
    // local file, and a command that does not exist.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("carried");
    QTest::addColumn<int>("kind"); // SKivaneRequest::EKind, or -1
    QTest::newRow("openlink") << "openlink:https://127.0.0.1/promo" << true << int(SKivaneRequest::OpenLink);
    QTest::newRow("openwindow") << "openwindow:https://127.0.0.1/promo" << true << int(SKivaneRequest::OpenWindow);
    QTest::newRow("openlogin is not a page's") << "openlogin:" << false << -1;
    QTest::newRow("file target") << "openbrowser:file:///etc/passwd" << false << -1;
    QTest::newRow("unknown") << "runprogram:/bin/sh" << false << -1;
}

void TestQmlLobbyWebView::helperGate()
{
    QFETCH(QString, command);
    QFETCH(bool, carried);
    QFETCH(int, kind);
    // Static, so it counts on from row to row: /helper1, /helper2 and so on. A fresh path keeps
    // the page of an earlier row from being shown again.
    static int serial = 0;
    const QString path = QStringLiteral("/helper%1").arg(++serial);
    QVERIFY(m_Web.Route(path, HtmlAnswer(HelperPage(command))));
    const QByteArray url = m_Web.Url(path).toUtf8();
    QQuickItem* root = m_Fixture.Show(Page("url: '" + url + "'"));
    QQuickItem* web = Item(root, "web");
    QVERIFY(web);
    // Waits for either answer. A wrong one then fails at the comparison below at once, with both
    // texts shown, and not after the full waiting time.
    QTRY_VERIFY_WITH_TIMEOUT(web->property("title").toString().startsWith(QLatin1String("called")), WebWaitMs);
    QCOMPARE(web->property("title").toString(), carried ? QStringLiteral("called true") : QStringLiteral("called false"));
    const QVector<SKivaneRequest> requests = KivaneRecorder::Requests();
    // For a refused command the false answer is not enough: nothing may have been passed on
    // either.
    if (kind < 0) {
        QVERIFY2(requests.isEmpty(), requests.isEmpty() ? "" : toString(requests.first()));
        return;
    }
    QCOMPARE(requests.size(), 1);
    QCOMPARE(int(requests.first().kind), kind);
    QCOMPARE(requests.first().target, command.mid(command.indexOf(QLatin1Char(':')) + 1));
}

void TestQmlLobbyWebView::badCertificateRefused()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("needs the openssl tool");
    // Declared before the server, so it is destroyed after it and the certificate files exist as
    // long as the server runs.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess make;
    // Makes a self-signed certificate. Its name and address match the server and it is valid for
    // two days, so the unknown issuer is what is wrong with it. -nodes leaves the key without a
    // password, which nobody could type in here.
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                         QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
                         QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                         QStringLiteral("subjectAltName=IP:127.0.0.1")});
    QVERIFY(make.waitForFinished(30000));
    // Finishing in time says nothing about success, so the exit code is checked as well.
    QCOMPARE(make.exitCode(), 0);
    CFakeWeb tls;
    QVERIFY2(tls.Start(cert, key), qPrintable(tls.LastError()));
    QVERIFY(tls.Route(QStringLiteral("/page"), HtmlAnswer(QStringLiteral("<title>bad</title>"))));
    // The view has to speak TLS to this server, so an http address is turned into https; one that
    // is https already stays as it is.
    const QByteArray url =
        tls.Url(QStringLiteral("/page")).replace(QLatin1String("http://"), QLatin1String("https://")).toUtf8();
    QQuickItem* root = m_Fixture.Show(Page("url: '" + url + "'"));
    QQuickItem* web = Item(root, "web");
    QVERIFY(web);
    QSignalSpy failed(web, SIGNAL(loadFailed()));
    QTRY_VERIFY_WITH_TIMEOUT(HasConsoleMessage(QStringLiteral("qml: cert error: ")), WebWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, WebWaitMs);
    // The page's title would be 'bad' had it been loaded after the error was reported.
    QVERIFY(web->property("title").toString() != QLatin1String("bad"));
}

// Each row gives the ages of earlier reloads and whether one more is allowed. Fifty, thirty and
// one second make three within the minute, so the next is refused; with 61 in place of 50 only two
// count and it is allowed.
void TestQmlLobbyWebView::endedRendererReloadsAtMostThreeTimesAMinute_data()
{
    // Earlier reloads, in seconds before the renderer ends again.
    QTest::addColumn<QList<int>>("earlier");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("first end") << QList<int>{} << true;
    QTest::newRow("two in the minute") << QList<int>{50, 10} << true;
    QTest::newRow("three in the minute") << QList<int>{50, 30, 1} << false;
    QTest::newRow("one of three a minute ago") << QList<int>{61, 30, 1} << true;
    QTest::newRow("many long ago") << QList<int>{300, 200, 120, 90, 70} << true;
}

// The engine's report that the page's renderer ended is the signal the view
// answers; the test sends it, as no page can be made to crash its renderer
// on purpose. A reload shows as a new load of the page.
void TestQmlLobbyWebView::endedRendererReloadsAtMostThreeTimesAMinute()
{
    QFETCH(QList<int>, earlier);
    QFETCH(bool, reloads);
    QVERIFY(m_Web.Route(QStringLiteral("/renderer"), HtmlAnswer(QStringLiteral("<title>renderer</title>"))));
    QQuickItem* root = m_Fixture.Show(Page("url: '" + m_Web.Url(QStringLiteral("/renderer")).toUtf8() + "'"));
    QQuickItem* web = Item(root, "web");
    QVERIFY(web);
    // Counts the first load too, so after a reload the count must go beyond 1.
    QSignalSpy finished(web, SIGNAL(loadFinished()));
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, WebWaitMs);
    QObject* timer = web->findChild<QObject*>(QStringLiteral("reloadTimer"));
    QVERIFY(timer);

    // Times are milliseconds since 1970, passed as double because that is the number type of the
    // page's script; they are far too large for an int.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVariantList times;
    for (int seconds : earlier)
        times << double(now - seconds * 1000);
    // Overwrites the view's own memory of its reloads, so the test need not wait a minute for them
    // to grow old.
    web->setProperty("reloadTimes", times);

    int ended = -1;
    // Searches the methods by name, inherited ones included, and invokes the signal through the
    // meta object, so its enum parameter need not be known here.
    for (int i = 0; i < web->metaObject()->methodCount(); ++i) {
        if (web->metaObject()->method(i).name() == "renderProcessTerminated")
            ended = i;
    }
    QVERIFY(ended >= 0);
    CLogCapture log;
    QSignalSpy started(web, SIGNAL(loadStarted()));
    const int crashed = 2; // the engine's "crashed" status
    // Called directly, so the handler has finished when invoke returns and its log line can be
    // compared without waiting.
    QVERIFY(web->metaObject()->method(ended).invoke(web, Qt::DirectConnection, QGenericArgument("int", &crashed),
                                                    Q_ARG(int, 11)));
    QCOMPARE(log.Count(QStringLiteral("Render process exited with code 11 (crashed)")), 1);
    if (reloads) {
        // A reload shows twice, as a new start and as a second finish; only then is the title that
        // of the reloaded page.
        QTRY_VERIFY_WITH_TIMEOUT(started.count() > 0, WebWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 1, WebWaitMs);
        QCOMPARE(web->property("title").toString(), QStringLiteral("renderer"));
        QCOMPARE(log.Count(QStringLiteral("not restarted")), 0);
    } else {
        // Decided at once: no reload waits for its turn.
        QCOMPARE(timer->property("running").toBool(), false);
        QCOMPARE(log.Count(QStringLiteral("Render process not restarted: 3 restarts in the last minute")), 1);
        // Checked again after the event loop has run, in case something queued started the timer
        // afterwards.
        SpinEventLoop();
        QCOMPARE(timer->property("running").toBool(), false);
    }
    // The allowance counts this reload, and forgets those older than a minute.
    int recent = reloads ? 1 : 0;
    // With ages 61, 30 and 1 the reload itself and two old ones give 3. With 50, 30 and 1 the
    // refused one is not counted, which gives 3 as well. With five ages all above a minute just
    // the new one remains.
    for (int seconds : earlier)
        recent += seconds < 60 ? 1 : 0;
    QCOMPARE(web->property("reloadTimes").toList().size(), recent);
}

void TestQmlLobbyWebView::pageOfTheViewsHeightHasNoScrollBar()
{
    // Exactly the size of the view. The margin is set to 0 because a browser's default margin
    // would make the page larger than its content.
    QVERIFY(m_Web.Route(QStringLiteral("/exact"),
                        HtmlAnswer(QStringLiteral("<html><head><title>exact</title></head>"
                                                  "<body style=\"margin:0;overflow:hidden\">"
                                                  "<div style=\"width:300px;height:200px\"></div></body></html>"))));
    QVERIFY(m_Web.Route(QStringLiteral("/tall"),
                        HtmlAnswer(QStringLiteral("<html><head><title>tall</title></head>"
                                                  "<body style=\"margin:0\">"
                                                  "<div style=\"width:300px;height:900px\"></div></body></html>"))));
    // The display gets the size of the view too, so that nothing but the page decides whether a
    // bar is needed.
    QQuickItem* root = m_Fixture.Show("import QtQuick 2.5\nimport \"qrc:/QML/res\"\n"
                                      "Item { width: 300; height: 200\n ScrollableWebView { objectName: 'view'; url: '" +
                                      m_Web.Url(QStringLiteral("/exact")).toUtf8() + "' } }\n",
                                      300, 200);
    QVERIFY(root);
    QQuickItem* view = Item(root, "view");
    QQuickItem* flick = Item(root, "flickableWebView");
    QQuickItem* bar = Item(root, "verticalBar");
    QVERIFY(view && flick && bar);
    QTRY_COMPARE_WITH_TIMEOUT(Item(root, "webView")->property("title").toString(), QStringLiteral("exact"), WebWaitMs);
    // The title can be there before the page's size is known. The event loop runs first, so a bar
    // that came up late would be seen.
    SpinEventLoop();
    QCOMPARE(bar->isVisible(), false);
    QCOMPARE(Item(root, "horizontalBar")->isVisible(), false);
    // A hidden bar takes no room.
    QCOMPARE(flick->width(), 300.0);
    QCOMPARE(flick->height(), 200.0);
    // A taller page brings the bar, beside the page.
    view->setProperty("url", m_Web.Url(QStringLiteral("/tall")));
    // The same view gets the tall page, so the bar has to turn up after having been hidden, and
    // not only on a fresh view.
    QTRY_COMPARE_WITH_TIMEOUT(bar->isVisible(), true, WebWaitMs);
    // 300 less the bar's 16 leaves 284 for the page.
    QCOMPARE(flick->width(), 300.0 - 16);
}

QTEST_MAIN(TestQmlLobbyWebView)
#include "tst_qmllobbywebview.moc"
