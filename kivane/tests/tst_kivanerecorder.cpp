#include "CWebHelper.h"
#include "CWebView.h"
#include "KivaneRecorder.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTest>

using Requests = QVector<SKivaneRequest>;
Q_DECLARE_METATYPE(Requests)

// The recording stand-in that other tests link in place of the browser
// library: it records what was asked and opens nothing.
class TestKivaneRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init() { KivaneRecorder::Clear(); }

    void windowRequestsRecordedInOrder()
    {
        WebBrowser::OpenWebPage(QStringLiteral("https://room.example/login?s=abc"), QStringLiteral("login"));
        WebBrowser::CloseBrowser(QStringLiteral("login"));
        WebBrowser::OpenWebPage(QStringLiteral("file:///etc/passwd"), QStringLiteral("core"));
        WebBrowser::DestroyInstances();

        // Recorded as asked, refusable targets included: tests check what the
        // client asked for.
        const Requests expected{
            {SKivaneRequest::OpenWindow, "login", "https://room.example/login?s=abc"},
            {SKivaneRequest::CloseWindow, "login", ""},
            {SKivaneRequest::OpenWindow, "core", "file:///etc/passwd"},
            {SKivaneRequest::DestroyWindows, "", ""},
        };
        QCOMPARE(KivaneRecorder::Requests().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(KivaneRecorder::Requests().at(i), expected.at(i));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());

        KivaneRecorder::Clear();
        QVERIFY(KivaneRecorder::Requests().isEmpty());
    }

    void helperCommandsRecorded_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<Requests>("expected");

        QTest::newRow("link") << "openlink:window[login]:https://room.example/login" << true
                              << Requests{{SKivaneRequest::OpenLink, "", "window[login]:https://room.example/login"}};
        QTest::newRow("browser") << "openbrowser:https://room.example/jackpot" << true
                                 << Requests{{SKivaneRequest::OpenBrowser, "", "https://room.example/jackpot"}};
        QTest::newRow("window") << "openwindow:https://room.example/promo" << true
                                << Requests{{SKivaneRequest::OpenWindow, "core", "https://room.example/promo"}};
        QTest::newRow("login") << "openlogin:" << true << Requests{{SKivaneRequest::OpenLogin, "", ""}};
        QTest::newRow("refused browser") << "openbrowser:file:///etc/passwd" << false << Requests();
        QTest::newRow("refused link") << "openlink:javascript:alert(1)" << false << Requests();
    }

    void helperCommandsRecorded()
    {
        QFETCH(QString, command);
        QFETCH(bool, answer);
        QFETCH(Requests, expected);

        QCOMPARE(CWebHelper::GetInstance()->call(command), answer);
        QCOMPARE(KivaneRecorder::Requests().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(KivaneRecorder::Requests().at(i), expected.at(i));
    }

    void systemBrowserTakenOver_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("http") << "http://room.example/";
        QTest::newRow("https") << "https://room.example/help";
        QTest::newRow("mail") << "mailto:help@room.example";
    }

    void systemBrowserTakenOver()
    {
        // The client opens links that are not window links itself.
        QFETCH(QString, url);
        QVERIFY(QDesktopServices::openUrl(QUrl(url)));
        QCOMPARE(KivaneRecorder::Requests().size(), 1);
        QCOMPARE(KivaneRecorder::Requests().at(0), (SKivaneRequest{SKivaneRequest::OpenBrowser, "", url}));
    }

    void webViewKeepsItsAddress()
    {
        CWebView view;
        QVERIFY(view.setProperty("url", QUrl(QStringLiteral("https://room.example/prizes"))));
        QCOMPARE(view.url(), QUrl(QStringLiteral("https://room.example/prizes")));
        view.setUrl(QUrl(QStringLiteral("about:blank")));
        QCOMPARE(view.property("url").toUrl(), QUrl(QStringLiteral("about:blank")));
        QVERIFY(KivaneRecorder::Requests().isEmpty());
    }
};

QTEST_MAIN(TestKivaneRecorder)
#include "tst_kivanerecorder.moc"
