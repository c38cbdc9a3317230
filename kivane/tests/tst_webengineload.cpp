#include "CWebView.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace
{
// Nothing listens on 127.0.0.1:1, so pages fail at once and touch no network.
const QString PageA = QStringLiteral("http://127.0.0.1:1/a");

bool InProcess(const char* library)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

bool EngineInProcess()
{
    return InProcess("libQt5WebEngineCore.so.5") || InProcess("libkivaneengine.so");
}

// The page lives in a window of its own; the view holds the container that
// embeds that window.
QWidget* PageOf(const CWebView& view)
{
    for (QWidget* child : view.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->inherits("QWindowContainer"))
            return child;
    return nullptr;
}

QList<QWidget*> EnginePages()
{
    QList<QWidget*> pages;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QWebEngineView"))
            pages.append(widget);
    return pages;
}

// The name of the library this program linked for the browser.
QString LinkedKivane()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&WebBrowser::OpenWebPage), &info) || !info.dli_fname)
        return QString();
    return QFile::decodeName(info.dli_fname);
}
}

// The browser library links no web engine: the engine's library is loaded
// when the first page is made, from the browser library's own folder.
class TestWebEngineLoad : public QObject
{
    Q_OBJECT

private slots:
    void engineLoadsWithTheFirstPage()
    {
        // Nothing that makes no page loads it: a held view, closing
        // windows, a page the windows refuse. Raster-only windows (the
        // start's) stay so until the engine loads.
        QVERIFY(!EngineInProcess());
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
        CWebView::HoldEngine();
        CWebView view;
        view.setUrl(QUrl(PageA));
        QSignalSpy finished(&view, &CWebView::loadFinished);
        WebBrowser::CloseBrowser(QStringLiteral("login"));
        WebBrowser::OpenWebPage(QStringLiteral("javascript:alert(1)"), QStringLiteral("core"));
        WebBrowser::DestroyInstances();
        QVERIFY(!CWebView::IsEngineStarted());
        QVERIFY(!EngineInProcess());
        QVERIFY(!PageOf(view));
        QCOMPARE(view.url(), QUrl(PageA));

        // A view that was never shown makes no page when the hold ends:
        // a hidden page would still send its window through GL.
        CWebView::ReleaseEngine();
        QVERIFY(!CWebView::IsEngineStarted());
        QVERIFY(!EngineInProcess());
        QVERIFY(!PageOf(view));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));

        // A view shown while held waits for the end of the hold.
        CWebView::HoldEngine();
        view.show();
        QVERIFY(!PageOf(view));
        QVERIFY(!EngineInProcess());

        // The first page loads the engine, with the context that pages
        // share with the windows made first; the windows made from then on
        // can hold pages.
        QVERIFY(!QOpenGLContext::globalShareContext());
        CWebView::ReleaseEngine();
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
        QVERIFY(CWebView::IsEngineStarted());
        QVERIFY(EngineInProcess());
        QVERIFY(QOpenGLContext::globalShareContext());
        QVERIFY(PageOf(view));
        QCOMPARE(view.url(), QUrl(PageA));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(finished.at(0).at(0).toBool(), false);

        // Without a hold a view makes its page at its first show, not
        // before, and keeps it when hidden and shown again.
        CWebView later;
        later.setHtml(QStringLiteral("<p>x</p>"), QUrl(PageA));
        QVERIFY(!PageOf(later));
        later.show();
        QWidget* page = PageOf(later);
        QVERIFY(page);
        // No page draws in the window of the form that shows it: that
        // window keeps plain raster flushes.
        QCOMPARE(EnginePages().size(), 2);
        for (QWidget* pPage : EnginePages()) {
            QVERIFY(pPage->window() != later.window());
            QVERIFY(pPage->window() != view.window());
        }
        later.hide();
        later.show();
        QCOMPARE(PageOf(later), page);

        // Browser windows use the same engine.
        WebBrowser::OpenWebPage(PageA, QStringLiteral("core"));
        bool shown = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            shown = shown || (window->objectName() == QLatin1String("core") && window->isVisible());
        QVERIFY(shown);
        WebBrowser::DestroyInstances();
    }

    void withoutTheEngineLibraryNoPageShows()
    {
        if (qEnvironmentVariableIsSet("KV_KIVANE_ALONE")) {
            // The child: its browser library lies in a folder without the
            // engine's library.
            QVERIFY(LinkedKivane().startsWith(qEnvironmentVariable("KV_KIVANE_ALONE")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no web pages: the web engine cannot be loaded"));
            CWebView view;
            view.setUrl(QUrl(PageA));
            QVERIFY(!PageOf(view));
            QCOMPARE(view.url(), QUrl(PageA));
            view.setHtml(QStringLiteral("<p>x</p>"), QUrl(PageA));
            WebBrowser::OpenWebPage(PageA, QStringLiteral("core"));
            WebBrowser::CloseBrowser(QStringLiteral("core"));
            WebBrowser::DestroyInstances();
            QVERIFY(!CWebView::IsEngineStarted());
            QVERIFY(!EngineInProcess());
            for (QWidget* window : QApplication::topLevelWidgets())
                QVERIFY(!window->isVisible());
            // Shown, it has no page to load: its owner hears of a failed
            // load (and hides it, as for a page that does not load), again
            // for each later page, never of a success.
            QSignalSpy finished(&view, &CWebView::loadFinished);
            view.show();
            QTRY_COMPARE(finished.count(), 1);
            view.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/b")));
            QTRY_COMPARE(finished.count(), 2);
            view.setHtml(QStringLiteral("<p>y</p>"));
            QTRY_COMPARE(finished.count(), 3);
            for (const QList<QVariant>& load : finished)
                QCOMPARE(load.at(0).toBool(), false);
            QVERIFY(!PageOf(view));
            QVERIFY(!EngineInProcess());
            return;
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString linked = LinkedKivane();
        QVERIFY(!linked.isEmpty());
        QVERIFY(QFile::exists(QFileInfo(linked).absolutePath() + QStringLiteral("/libkivaneengine.so")));
        const QString alone = QDir(folder.path()).canonicalPath();
        QVERIFY(QFile::copy(linked, alone + QStringLiteral("/libkivane.so")));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KV_KIVANE_ALONE"), alone);
        // Searched before the program's own run path.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), alone);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("withoutTheEngineLibraryNoPageShows")});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
};

QTEST_MAIN(TestWebEngineLoad)
#include "tst_webengineload.moc"
