#include "SessionBus.h"

#include <QDBusConnection>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

// The early session connection: made once, off the GUI thread, and the one
// every later asker in the process gets, so that nobody waits for a second.
class tst_SessionBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectsOnceForEveryAsker();

private:
    QTemporaryDir m_Dir;
    QLocalServer m_Bus;
    int m_iConnections = 0;
};

void tst_SessionBus::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // A bus that takes the connection and hangs up at once: the connection
    // fails without waiting for any time limit.
    const QString path = m_Dir.filePath(QStringLiteral("bus"));
    QVERIFY(m_Bus.listen(path));
    connect(&m_Bus, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* pSocket = m_Bus.nextPendingConnection()) {
            ++m_iConnections;
            pSocket->abort();
            pSocket->deleteLater();
        }
    });
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(path));
}

void tst_SessionBus::connectsOnceForEveryAsker()
{
    QVERIFY(!SessionBus::IsTried());
    SessionBus::ConnectEarly();
    SessionBus::ConnectEarly();
    // Only the worker asks: this thread merely accepts.
    QTRY_VERIFY_WITH_TIMEOUT(SessionBus::IsTried(), 10000);
    QTRY_COMPARE(m_iConnections, 1);

    // What the menu bar and the secret store do in the GUI thread.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(!bus.isConnected());
    QVERIFY(!m_Bus.waitForNewConnection(200));
    QCOMPARE(m_iConnections, 1);
}

QTEST_GUILESS_MAIN(tst_SessionBus)
#include "tst_sessionbus.moc"
