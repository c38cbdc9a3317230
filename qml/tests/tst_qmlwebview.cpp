/*
 * Shows a web view component from QML and checks what reaches the outside: the page title, the
 * user agent sent, and the console messages collected by CConsole. A CFakeWeb started once for the
 * run serves /page, while the certificate test starts its own TLS server. Tests hand a
 * CModelWebView to the shared QML snippet and then wait on the view's properties, because loading
 * goes on in the event loop. What one test shows is closed in cleanup(), before the next one
 * starts.
 */
#include "CConsole.h"
#include "CFakeWeb.h"
#include "CModelWebView.h"
#include "CustomQml.h"
#include "QmlComponentFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTest>
#include <QtWebEngine>

namespace {
// The name page is resolved from the pairs passed to Show(), and the objectName web is what
// Child() looks for; both have to match the tests.
const QByteArray kPage = "import QtQuick 2.5\nimport CppModels 1.0\nimport \"qrc:///res/qml2/components\"\n"
                         "Item { width: 400; height: 300\n CWebView { objectName: 'web'; mydatamodel: page } }\n";

// Matches the start of the text, so a message with a varying tail, such as a certificate error,
// can be waited for. The whole list is searched and no test here empties it, so the prefix should
// belong to one test.
bool HasConsoleMessage(const QString& start)
{
    for (const CConsole::SConsoleMessage& message : CConsole::GetMessages()) {
        if (message.text.startsWith(start))
            return true;
    }
    return false;
}
} // namespace

class TestQmlWebView : public QObject
{
    Q_OBJECT

public:
    // QTest calls this before it makes the application object; the shared OpenGL contexts can't be
    // switched on after that.
    static void initMain()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QtWebEngine::initialize();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void loadsPages();
    void htmlReloads();
    void consoleForwarded();
    void badCertificateRefused();

private:
    CQmlComponentFixture m_Fixture;
    CFakeWeb m_Web;
};

void TestQmlWebView::initTestCase()
{
    CustomQml::RegisterTypes();
    QVERIFY(m_Fixture.Prepare());
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
    // The title served is what loadsPages() waits for to know that the page has arrived.
    QVERIFY(m_Web.Route(QStringLiteral("/page"),
                        QJsonObject{{QStringLiteral("body"), QStringLiteral("<html><head><title>served</title></head>"
                                                                            "<body>hello</body></html>")},
                                    {QStringLiteral("headers"),
                                     QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/html")}}}}));
}

void TestQmlWebView::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestQmlWebView::cleanup()
{
    m_Fixture.Close();
}

void TestQmlWebView::loadsPages()
{
    CModelWebView model;
    model.SetUrl(m_Web.Url(QStringLiteral("/page?session=secret")));
    QQuickItem* root = m_Fixture.Show(kPage, {{QStringLiteral("page"), &model}});
    QQuickItem* web = Child(root, "web");
    QVERIFY(web);
    QSignalSpy finished(web, SIGNAL(loadFinished()));
    // The title changes when the page has been parsed, so the test turns the event loop until
    // then, for 30 seconds at the longest.
    QTRY_COMPARE_WITH_TIMEOUT(web->property("title").toString(), QStringLiteral("served"), 30000);
    QVERIFY(web->property("profile").value<QObject*>()->property("httpUserAgent").toString().endsWith(
        QLatin1String(" [QT - QML]")));
    // The suffix is checked on the profile and again in the request the server received, since a
    // profile setting alone doesn't show what was sent.
    const QJsonArray requests = m_Web.Requests();
    QVERIFY(!requests.isEmpty());
    QVERIFY(CFakeWeb::Header(requests.last(), QStringLiteral("User-Agent")).contains(QLatin1String("[QT - QML]")));
}

void TestQmlWebView::htmlReloads()
{
    CModelWebView model;
    QQuickItem* root = m_Fixture.Show(kPage, {{QStringLiteral("page"), &model}});
    QQuickItem* web = Child(root, "web");
    QVERIFY(web);
    // The view is already up with an empty model, so each text has to arrive through a change of
    // the model. Different titles keep the second wait from passing on the first page.
    model.SetHtml(QStringLiteral("<html><head><title>one</title></head></html>"));
    QTRY_COMPARE_WITH_TIMEOUT(web->property("title").toString(), QStringLiteral("one"), 30000);
    model.SetHtml(QStringLiteral("<html><head><title>two</title></head></html>"));
    QTRY_COMPARE_WITH_TIMEOUT(web->property("title").toString(), QStringLiteral("two"), 30000);
}

void TestQmlWebView::consoleForwarded()
{
    CModelWebView model;
    model.SetHtml(QStringLiteral("<html><body><script>console.warn('from the page')</script></body></html>"));
    QQuickItem* root = m_Fixture.Show(kPage, {{QStringLiteral("page"), &model}});
    QVERIFY(root);
    QTRY_VERIFY_WITH_TIMEOUT(HasConsoleMessage(QStringLiteral("qml: from the page")), 30000);
    // The wait above matches a prefix; the level is compared for the messages with exactly this
    // text.
    for (const CConsole::SConsoleMessage& message : CConsole::GetMessages()) {
        if (message.text == QLatin1String("qml: from the page"))
            QCOMPARE(message.level, CConsole::ML_Warning);
    }
}

void TestQmlWebView::badCertificateRefused()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("needs the openssl tool");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess make;
    // Self-signed, so no known authority vouches for it, while the address is named as both
    // subject and alternative name. With -nodes the key has no passphrase to ask for.
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                         QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    QVERIFY(make.waitForFinished(30000));
    QCOMPARE(make.exitCode(), 0);
    CFakeWeb tls;
    QVERIFY2(tls.Start(cert, key), qPrintable(tls.LastError()));
    QVERIFY(tls.Route(QStringLiteral("/page"), QJsonObject{{QStringLiteral("body"), QStringLiteral("<title>bad</title>")}}));

    CModelWebView model;
    model.SetUrl(tls.Url(QStringLiteral("/page?session=secret")).replace(QLatin1String("http://"), QLatin1String("https://")));
    QQuickItem* root = m_Fixture.Show(kPage, {{QStringLiteral("page"), &model}});
    QQuickItem* web = Child(root, "web");
    QVERIFY(web);
    QSignalSpy failed(web, SIGNAL(loadFailed()));
    // Both are needed: the message shows that the certificate was noticed, the signal that the
    // load ended in failure.
    QTRY_VERIFY_WITH_TIMEOUT(HasConsoleMessage(QStringLiteral("qml: cert error: ")), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, 30000);
    QVERIFY(web->property("title").toString() != QLatin1String("bad"));
    // The session in the query never reaches the log.
    for (const CConsole::SConsoleMessage& message : CConsole::GetMessages())
        QVERIFY2(!message.text.contains(QLatin1String("secret")), qPrintable(message.text));
}

QTEST_MAIN(TestQmlWebView)
#include "tst_qmlwebview.moc"
