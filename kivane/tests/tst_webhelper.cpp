#include "CWebHelper.h"
#include "KivaneTestHelpers.h"
#include "WebBrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

// The web helper of the real library: which commands it carries out, and
// that everything else opens nothing anywhere.
class TestWebHelper : public QObject
{
    Q_OBJECT

public:
    enum EEffect { None, Link, Browser, Window, Login };
    Q_ENUM(EEffect)

    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void cleanup() { WebBrowser::DestroyInstances(); }

    void oneHelperReachableByName()
    {
        CWebHelper* helper = CWebHelper::GetInstance();
        QVERIFY(helper);
        QCOMPARE(CWebHelper::GetInstance(), helper);

        // QML and the pages' web channel call it through the meta-object.
        QSignalSpy login(helper, &CWebHelper::signal_OpenLogin);
        bool answer = false;
        QVERIFY(QMetaObject::invokeMethod(helper, "call", Q_RETURN_ARG(bool, answer),
                                          Q_ARG(QString, QStringLiteral("openlogin:"))));
        QVERIFY(answer);
        QCOMPARE(login.count(), 1);
    }

    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<EEffect>("effect");
        QTest::addColumn<QString>("target");

        const QString session = QStringLiteral("https://room.example/cashier?s=%SESSION%&l=%LNG%");
        QTest::newRow("link with placeholders") << QString("openlink:" + session) << Link << session;
        QTest::newRow("window link") << "openlink:window[login,640,480]:https://room.example/login" << Link
                                     << "window[login,640,480]:https://room.example/login";
        QTest::newRow("explicit browser link") << "openlink:browser:http://room.example/" << Link
                                               << "browser:http://room.example/";
        QTest::newRow("link to a script") << "openlink:javascript:alert(1)" << None << "";
        QTest::newRow("window link to a script") << "openlink:window[core]:javascript:alert(1)" << None << "";
        QTest::newRow("browser link to a file") << "openlink:browser:file:///etc/passwd" << None << "";
        QTest::newRow("link to a file") << "openlink:file:///etc/passwd" << None << "";
        QTest::newRow("link to mail") << "openlink:mailto:help@room.example" << None << "";
        QTest::newRow("window link without address") << "openlink:window[login]" << None << "";
        QTest::newRow("empty link") << "openlink:" << None << "";

        QTest::newRow("browser") << "openbrowser:https://room.example/jackpot" << Browser
                                 << "https://room.example/jackpot";
        QTest::newRow("browser, upper case") << "openbrowser:HTTP://Room.Example/x" << Browser
                                             << "http://room.example/x";
        QTest::newRow("browser to a script") << "openbrowser:javascript:alert(1)" << None << "";
        QTest::newRow("browser to a file") << "openbrowser:file:///etc/passwd" << None << "";
        QTest::newRow("browser to data") << "openbrowser:data:text/html,<script>alert(1)</script>" << None << "";
        QTest::newRow("browser without host") << "openbrowser:https://" << None << "";
        QTest::newRow("browser, host missing") << "openbrowser:http:room.example" << None << "";
        QTest::newRow("browser to ftp") << "openbrowser:ftp://room.example/file" << None << "";

        QTest::newRow("window") << "openwindow:http://127.0.0.1:1/promo" << Window << "http://127.0.0.1:1/promo";
        QTest::newRow("window to a script") << "openwindow:javascript:alert(1)" << None << "";
        QTest::newRow("window to a file") << "openwindow:file:///etc/passwd" << None << "";
        QTest::newRow("window, empty") << "openwindow:" << None << "";

        QTest::newRow("login") << "openlogin:" << Login << "";
        QTest::newRow("login with a target") << "openlogin:https://room.example/" << None << "";

        QTest::newRow("upper-case command") << "OPENLINK:https://room.example/" << None << "";
        QTest::newRow("space before command") << " openlink:https://room.example/" << None << "";
        QTest::newRow("unknown command") << "openfile:https://room.example/" << None << "";
        QTest::newRow("command without colon") << "openlink" << None << "";
        QTest::newRow("bare address") << "https://room.example/" << None << "";
        QTest::newRow("empty") << "" << None << "";
    }

    void commands()
    {
        QFETCH(QString, command);
        QFETCH(EEffect, effect);
        QFETCH(QString, target);

        CWebHelper* helper = CWebHelper::GetInstance();
        QSignalSpy links(helper, &CWebHelper::signal_OpenWebPage);
        QSignalSpy logins(helper, &CWebHelper::signal_OpenLogin);
        CUrlCatcher browser;

        QCOMPARE(helper->call(command), effect != None);

        QCOMPARE(links.count(), effect == Link ? 1 : 0);
        if (effect == Link)
            QCOMPARE(links.at(0).at(0).toString(), target);
        QCOMPARE(logins.count(), effect == Login ? 1 : 0);
        QCOMPARE(browser.urls, effect == Browser ? QList<QUrl>{QUrl(target)} : QList<QUrl>());

        QWidget* window = ShownWindow(QStringLiteral("core"));
        QCOMPARE(window != nullptr, effect == Window);
        if (window)
            QCOMPARE(window->findChild<QWebEngineView*>()->url(), QUrl(target));
    }
};

QTEST_MAIN(TestWebHelper)
#include "tst_webhelper.moc"
