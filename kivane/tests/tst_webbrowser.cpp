#include "CWebView.h"
#include "KivaneTestHelpers.h"
#include "WebBrowser.h"

#include <QFrame>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace
{
// Nothing listens on 127.0.0.1:1, so pages fail at once and touch no network.
const QString PageA = QStringLiteral("http://127.0.0.1:1/a");
const QString PageB = QStringLiteral("http://127.0.0.1:1/b");

QUrl ShownPage(const QString& window)
{
    QWidget* shown = ShownWindow(window);
    return shown ? shown->findChild<QWebEngineView*>()->url() : QUrl();
}

// Reaches the protected hook the web engine calls on a certificate error.
struct CCertificateHook : QWebEnginePage
{
    static bool Ask(QWebEnginePage* page, const QWebEngineCertificateError& error)
    {
        auto hook = &CCertificateHook::certificateError;
        return (page->*hook)(error);
    }
};
}

// Named browser windows and the web view of the real library.
class TestWebBrowser : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void cleanup()
    {
        CWebView::DropHold();
        WebBrowser::DestroyInstances();
    }

    void windowsOpenAndCloseByName()
    {
        WebBrowser::OpenWebPage(PageA, QStringLiteral("login"));
        QPointer<QWidget> login = ShownWindow(QStringLiteral("login"));
        QVERIFY(login);
        QCOMPARE(ShownPage(QStringLiteral("login")), QUrl(PageA));

        // The same name shows the next page in the same window.
        WebBrowser::OpenWebPage(PageB, QStringLiteral("login"));
        QCOMPARE(ShownWindow(QStringLiteral("login")), login.data());
        QCOMPARE(ShownPage(QStringLiteral("login")), QUrl(PageB));

        WebBrowser::OpenWebPage(PageA, QStringLiteral("core"));
        QPointer<QWidget> core = ShownWindow(QStringLiteral("core"));
        QVERIFY(core);
        QVERIFY(core != login);

        WebBrowser::CloseBrowser(QStringLiteral("login"));
        QTRY_VERIFY_WITH_TIMEOUT(!login, 10000);
        WebBrowser::CloseBrowser(QStringLiteral("login"));
        WebBrowser::CloseBrowser(QStringLiteral("nosuchwindow"));
        QCoreApplication::processEvents();
        QVERIFY(core);
        QVERIFY(core->isVisible());

        WebBrowser::DestroyInstances();
        QVERIFY(!core);
    }

    void closedWindowIsReplaced_data()
    {
        QTest::addColumn<bool>("byPage");
        QTest::newRow("closed by the player") << false;
        QTest::newRow("closed by its page") << true;
    }

    void closedWindowIsReplaced()
    {
        QFETCH(bool, byPage);
        WebBrowser::OpenWebPage(PageA, QStringLiteral("login"));
        QPointer<QWidget> closed = ShownWindow(QStringLiteral("login"));
        QVERIFY(closed);
        if (byPage)
            emit closed->findChild<QWebEngineView*>()->page()->windowCloseRequested();
        else
            closed->close();

        // Asked again before the closed window is gone: a new window shows it.
        WebBrowser::OpenWebPage(PageB, QStringLiteral("login"));
        QTRY_VERIFY_WITH_TIMEOUT(!closed, 10000);
        QTest::qWait(0);
        QVERIFY(ShownWindow(QStringLiteral("login")));
        QCOMPARE(ShownPage(QStringLiteral("login")), QUrl(PageB));
    }

    void onlyWebPagesShown_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("data") << "data:text/html,<b>x</b>";
        QTest::newRow("no host") << "https://";
        QTest::newRow("no scheme") << "room.example/page";
        QTest::newRow("empty") << "";
    }

    void onlyWebPagesShown()
    {
        QFETCH(QString, url);
        WebBrowser::OpenWebPage(url, QStringLiteral("fulldebugbrowser"));
        QVERIFY(!ShownWindow(QStringLiteral("fulldebugbrowser")));

        // A window already open keeps its page.
        WebBrowser::OpenWebPage(PageA, QStringLiteral("core"));
        WebBrowser::OpenWebPage(url, QStringLiteral("core"));
        QCOMPARE(ShownPage(QStringLiteral("core")), QUrl(PageA));
    }

    void certificateErrorsRefused_data()
    {
        QTest::addColumn<bool>("inWindow");
        QTest::newRow("browser window") << true;
        QTest::newRow("web view") << false;
    }

    void certificateErrorsRefused()
    {
        QFETCH(bool, inWindow);
        CWebView view;
        view.show();
        QWebEngineView* engine = PageOf(view);
        if (inWindow) {
            WebBrowser::OpenWebPage(PageA, QStringLiteral("login"));
            engine = ShownWindow(QStringLiteral("login"))->findChild<QWebEngineView*>();
        }
        QVERIFY(engine);
        // Even an error the engine would let the page override.
        const QWebEngineCertificateError error(QWebEngineCertificateError::CertificateAuthorityInvalid,
                                               QUrl(QStringLiteral("https://room.example/login")), true,
                                               QStringLiteral("self-signed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("certificate of \"room.example\" not accepted"));
        QVERIFY(!CCertificateHook::Ask(engine->page(), error));
    }

    void pagesGetTheClientSettings()
    {
        // Set with the first page, for it and every later one.
        CWebView view;
        view.show();
        QWebEngineView* engine = PageOf(view);
        QVERIFY(engine);
        WebBrowser::OpenWebPage(PageA, QStringLiteral("login"));
        QWebEngineView* window = ShownWindow(QStringLiteral("login"))->findChild<QWebEngineView*>();
        QVERIFY(window);
        for (QWebEngineSettings* settings : {engine->page()->settings(), window->page()->settings()}) {
            for (QWebEngineSettings::WebAttribute attribute :
                 {QWebEngineSettings::JavascriptEnabled, QWebEngineSettings::JavascriptCanAccessClipboard,
                  QWebEngineSettings::JavascriptCanOpenWindows, QWebEngineSettings::PluginsEnabled})
                QVERIFY(settings->testAttribute(attribute));
        }
    }

    void webViewLoadsAndReports()
    {
        CWebView view;
        view.show();
        QSignalSpy finished(&view, &CWebView::loadFinished);

        // Forms set the address through the property.
        QVERIFY(view.setProperty("url", QUrl(PageA)));
        QCOMPARE(view.url(), QUrl(PageA));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(finished.at(0).at(0).toBool(), false);

        view.setHtml(QStringLiteral("<p>announcement</p>"), QUrl(QStringLiteral("http://127.0.0.1:1/")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        QCOMPARE(finished.at(1).at(0).toBool(), true);
    }

    void heldViewsLoadWhatTheyWereAskedAtTheRelease_data()
    {
        QTest::addColumn<bool>("byWindow");
        QTest::newRow("released by the start") << false;
        QTest::newRow("released by a browser window") << true;
    }

    void heldViewsLoadWhatTheyWereAskedAtTheRelease()
    {
        QFETCH(bool, byWindow);
        CWebView::HoldEngine();
        CWebView page;
        CWebView html;
        page.show();
        html.show();
        QSignalSpy pageFinished(&page, &CWebView::loadFinished);
        QSignalSpy htmlFinished(&html, &CWebView::loadFinished);
        QVERIFY(page.setProperty("url", QUrl(PageB)));
        page.setUrl(QUrl(PageA));
        html.setUrl(QUrl(PageB));
        html.setHtml(QStringLiteral("<p>announcement</p>"), QUrl(QStringLiteral("http://127.0.0.1:1/")));
        {
            // A view gone before the release is left alone.
            CWebView gone;
            gone.setUrl(QUrl(PageA));
        }
        QVERIFY(!PageOf(page));
        QVERIFY(!PageOf(html));
        QCOMPARE(page.url(), QUrl(PageA));

        if (byWindow)
            WebBrowser::OpenWebPage(PageB, QStringLiteral("login"));
        else
            CWebView::ReleaseEngine();
        QVERIFY(!CWebView::IsEngineHeld());
        QWebEngineView* engine = PageOf(page);
        QVERIFY(engine);
        QCOMPARE(engine->url(), QUrl(PageA));
        QVERIFY(PageOf(html));
        // The last thing asked is what loads: the HTML, not the address before it.
        QTRY_COMPARE_WITH_TIMEOUT(pageFinished.count(), 1, 20000);
        QCOMPARE(pageFinished.at(0).at(0).toBool(), false);
        QTRY_COMPARE_WITH_TIMEOUT(htmlFinished.count(), 1, 20000);
        QCOMPARE(htmlFinished.at(0).at(0).toBool(), true);

        // Views shown after the release get their page at once.
        CWebView later;
        later.show();
        QVERIFY(PageOf(later));
    }

    void pageFollowsItsViewInAForm()
    {
        // As in the lobby: a view in a frame hidden until its turn comes,
        // made without parent and laid out into the frame.
        QWidget form;
        auto* formLayout = new QVBoxLayout(&form);
        auto* frame = new QFrame(&form);
        formLayout->addWidget(frame);
        frame->hide();
        auto* view = new CWebView();
        (new QVBoxLayout(frame))->addWidget(view);
        view->setHtml(QStringLiteral("<p>announcement</p>"), QUrl());
        form.resize(300, 120);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!PageOf(*view));

        for (const QSize& size : {QSize(300, 120), QSize(260, 90)}) {
            form.resize(size);
            frame->show();
            QWebEngineView* engine = PageOf(*view);
            QVERIFY(engine);
            QWindow* own = engine->window()->windowHandle();
            // The page has the view's place on screen and is seen.
            QTRY_VERIFY(!view->size().isEmpty());
            QTRY_COMPARE(engine->size(), view->size());
            QTRY_VERIFY(own->isVisible());
            QVERIFY(engine->page()->isVisible());
            QCOMPARE(engine->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);

            // Hidden, it draws and runs nothing.
            frame->hide();
            QTRY_VERIFY(!engine->page()->isVisible());
            QCOMPARE(engine->page()->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
            QVERIFY(!own->isVisible());

            // A load asked meanwhile still ends (a view shows or hides on
            // its outcome), and the page freezes again after it.
            QSignalSpy finished(view, &CWebView::loadFinished);
            view->setHtml(QStringLiteral("<p>next</p>"), QUrl());
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
            QCOMPARE(finished.at(0).at(0).toBool(), true);
            QTRY_COMPARE(engine->page()->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
        }
    }

    void droppedHoldMakesNoPage()
    {
        CWebView::HoldEngine();
        CWebView view;
        view.show();
        view.setUrl(QUrl(PageA));
        CWebView::DropHold();
        CWebView::ReleaseEngine();
        QVERIFY(!PageOf(view));
        QCOMPARE(view.url(), QUrl(PageA));
    }
};

QTEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
