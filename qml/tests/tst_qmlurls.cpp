#include "CQMLNetworkAccessFactory.h"
#include "CQMLThemeUrls.h"
#include "CQMLUrlInterceptor.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
bool Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestQmlUrls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resolve_data();
    void resolve();
    void interceptorLeavesComponentStyles();
    void managerReadsThemeFiles();
    void managerPerThread();

private:
    QTemporaryDir m_Theme;
    QString m_strRoot;
};

void TestQmlUrls::initTestCase()
{
    QVERIFY(m_Theme.isValid());
    m_strRoot = m_Theme.path() + QStringLiteral("/t");
    QVERIFY(Write(m_strRoot + QStringLiteral("/qml2/General/styles/componentstyles/qmldir"), "CButtonStyle 1.0 B.qml\n"));
    QVERIFY(Write(m_strRoot + QStringLiteral("/qml2/Lobby/dialogs/CLobby.qml"), "x"));
    QVERIFY(Write(m_strRoot + QStringLiteral("/qml2/x.txt"), "first theme"));
    QVERIFY(Write(m_Theme.path() + QStringLiteral("/u/qml2/x.txt"), "second theme"));
}

// The rules, with the theme folder <D> and the sub-folder "qml2" (or "qml").
void TestQmlUrls::resolve_data()
{
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("expected"); // <D> stands for the theme folder

    const QString same = QStringLiteral("=");
    QTest::newRow("style") << "qml2" << "style:/5/General/styles/CGeneralStyle.qml"
                           << "file://<D>/qml2/General/styles/CGeneralStyle.qml";
    QTest::newRow("style, another counter, same file")
        << "qml2" << "style:/6/General/styles/CGeneralStyle.qml" << "file://<D>/qml2/General/styles/CGeneralStyle.qml";
    QTest::newRow("style of the first lobby") << "qml" << "style:/0/styles" << "file://<D>/qml/styles";
    QTest::newRow("style, deeper folders stay") << "qml2" << "style:/7/a/b.qml" << "file://<D>/qml2/a/b.qml";
    QTest::newRow("style without a rest") << "qml2" << "style:/abc" << same;
    QTest::newRow("style with a host") << "qml2" << "style://5/a.qml" << same;
    QTest::newRow("component qmldir") << "qml2" << "component:/componentstyles/qmldir"
                                      << "file://<D>/qml2/General/styles/componentstyles/qmldir";
    QTest::newRow("component missing") << "qml2" << "component:/componentstyles/CButtonStyle.qml" << same;
    QTest::newRow("component in a theme without styles") << "qml" << "component:/componentstyles/qmldir" << same;
    QTest::newRow("dialog from the theme") << "qml2" << "dialog:/5/Lobby/dialogs/CLobby.qml"
                                           << "file://<D>/qml2//Lobby/dialogs/CLobby.qml";
    QTest::newRow("dialog from the resources")
        << "qml2" << "dialog:/5/Lobby/dialogs/CFilter.qml" << "qrc:///res/qml2/Lobby/dialogs/CFilter.qml";
    QTest::newRow("resource untouched") << "qml2" << "qrc:///res/qml2/components/CButton.qml" << same;
    QTest::newRow("scheme in an http query untouched")
        << "qml2" << "http://127.0.0.1/page?next=style:/5/a.qml" << same;
    QTest::newRow("style leaving the theme") << "qml2" << "style:/5/../../etc/passwd" << same;
    QTest::newRow("style leaving the theme, encoded") << "qml2" << "style:/5/a/%2E%2E/%2e%2e/%2e%2e/x.txt" << same;
    QTest::newRow("component leaving the theme") << "qml2" << "component:/c/../../../../qml2/x.txt" << same;
    QTest::newRow("dialog leaving the theme") << "qml2" << "dialog:/5/../x.txt" << same;
    QTest::newRow("style, dots inside a name stay") << "qml2" << "style:/5/a..b/c.qml" << "file://<D>/qml2/a..b/c.qml";
    QTest::newRow("scheme in a file path untouched") << "qml2" << "file:///x/style:/5/a.qml" << same;
}

void TestQmlUrls::resolve()
{
    QFETCH(QString, subFolder);
    QFETCH(QString, requested);
    QFETCH(QString, expected);
    CQMLThemeUrls urls(subFolder);
    urls.SetThemeDir(m_strRoot);
    const QUrl url(requested);
    const QUrl result = urls.Resolve(url);
    if (expected == QLatin1String("="))
        QCOMPARE(result, url);
    else if (expected.startsWith(QLatin1String("file://")))
        QCOMPARE(result, QUrl::fromLocalFile(expected.mid(7).replace(QLatin1String("<D>"), m_strRoot)));
    else
        QCOMPARE(result, QUrl(expected));
}

void TestQmlUrls::interceptorLeavesComponentStyles()
{
    auto urls = QSharedPointer<CQMLThemeUrls>::create(QStringLiteral("qml2"));
    urls->SetThemeDir(m_strRoot);
    CQMLUrlInterceptor interceptor(urls);
    const QUrl component(QStringLiteral("component:/componentstyles/qmldir"));
    QCOMPARE(interceptor.intercept(component, QQmlAbstractUrlInterceptor::QmldirFile), component);
    QCOMPARE(interceptor.intercept(QUrl(QStringLiteral("style:/1/x.txt")), QQmlAbstractUrlInterceptor::QmlFile),
             QUrl::fromLocalFile(m_strRoot + QStringLiteral("/qml2/x.txt")));
}

// A manager made before a theme change reads the new theme's files at once.
void TestQmlUrls::managerReadsThemeFiles()
{
    CQMLNetworkAccessFactory factory(QStringLiteral("qml2"));
    factory.SetThemeDir(m_strRoot);
    QObject owner;
    QNetworkAccessManager* manager = factory.create(&owner);
    QCOMPARE(manager->parent(), &owner);
    const auto fetch = [manager] {
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(QUrl(QStringLiteral("style:/3/x.txt")))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(5000))
            return QByteArray("timeout");
        return reply->readAll();
    };
    QCOMPARE(fetch(), QByteArray("first theme"));
    factory.SetThemeDir(m_Theme.path() + QStringLiteral("/u"));
    QCOMPARE(fetch(), QByteArray("second theme"));
}

// Each thread of the engine gets a manager of its own, living in it.
void TestQmlUrls::managerPerThread()
{
    CQMLNetworkAccessFactory factory(QStringLiteral("qml2"));
    QObject owner;
    QNetworkAccessManager* first = factory.create(&owner);
    QNetworkAccessManager* second = factory.create(&owner);
    QVERIFY(first != second);

    QNetworkAccessManager* other = nullptr;
    QThread* otherThread = nullptr;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        QObject threadOwner;
        other = factory.create(&threadOwner);
        otherThread = other->thread();
    }));
    thread->start();
    QVERIFY(thread->wait(5000));
    QVERIFY(other != first && other != second);
    QCOMPARE(otherThread, thread.get());
    QCOMPARE(first->thread(), QThread::currentThread());
}

QTEST_GUILESS_MAIN(TestQmlUrls)
#include "tst_qmlurls.moc"
