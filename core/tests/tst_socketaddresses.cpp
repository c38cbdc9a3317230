/*
 * Checks how CSocketAddresses turns "host:port,port" strings into endpoints and hands them out
 * through Next(), GetIP() and GetPort(). Most tests pass the strings in directly, call Reset() to
 * fill the queue and then step or drain it, comparing the result with ParseServers() or a literal
 * list. Because the order is shuffled, those comparisons either ignore order or check that later
 * rounds repeat the first. The last test instead puts the values into an SQLite configuration
 * database and has to write them before CConfigDB is initialised, then tear the singletons down.
 */
#include "CConfig.h"
#include "CConfigDB.h"
#include "CSocketAddresses.h"
#include "CTestInstallation.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using Endpoints = QList<CSocketAddresses::SFrontendIP>;
// Lets QTest keep an Endpoints list in a QVariant, which addColumn and QFETCH need for the
// "expected" column.
Q_DECLARE_METATYPE(Endpoints)

namespace {
CSocketAddresses::SFrontendIP E(const char* host, quint16 port)
{
    return {QString::fromLatin1(host), port};
}

// Every endpoint handed out by Next() until it fails.
Endpoints Drain(CSocketAddresses& addresses)
{
    // Starts from the current queue position, so callers run Reset() first to get all rounds. The
    // queue is used up afterwards.
    Endpoints out;
    // The host passes through the local 8-bit encoding and back as Latin-1, so it survives
    // unchanged for ASCII names like those used here.
    while (addresses.Next())
        out.append(E(qPrintable(addresses.GetIP()), addresses.GetPort()));
    return out;
}

// Takes both lists by value, so sorting leaves the caller's order alone. Duplicates count: h:1
// twice does not equal h:1 once.
bool SameElements(Endpoints a, Endpoints b)
{
    const auto less = [](const CSocketAddresses::SFrontendIP& x, const CSocketAddresses::SFrontendIP& y) {
        // Ports break ties between equal hosts. Without that, a:1,a:2 and a:2,a:1 could stay in
        // different orders after sorting and compare unequal.
        return x.strHost != y.strHost ? x.strHost < y.strHost : x.usPort < y.usPort;
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}
} // namespace

namespace QTest {
// QCOMPARE uses this to print both lists when they differ. QTest frees the result with delete[],
// hence the qstrdup copy.
template <> char* toString(const Endpoints& endpoints)
{
    QStringList parts;
    for (const auto& e : endpoints)
        parts << e.strHost + QLatin1Char(':') + QString::number(e.usPort);
    return qstrdup(qPrintable(parts.join(QStringLiteral(", "))));
}
} // namespace QTest

class TestSocketAddresses : public QObject
{
    Q_OBJECT

private slots:
    void parsesConfiguredValues_data();
    void parsesConfiguredValues();
    void roundsRepeatTheShuffledOrder();
    void connectedEndpointIsTriedAgainOnce();
    void countsAttempts();
    void emptyListNeverHandsOut();
    void shuffleReachesEveryOrder();
    void readsTheSixConfiguredValues();
};

void TestSocketAddresses::parsesConfiguredValues_data()
{
    QTest::addColumn<QStringList>("configured");
    QTest::addColumn<Endpoints>("expected");

    QTest::newRow("one host, one port") << QStringList{"game.example:7000"} << Endpoints{E("game.example", 7000)};
    QTest::newRow("two ports") << QStringList{"10.0.0.1:7000,7001"}
                               << Endpoints{E("10.0.0.1", 7000), E("10.0.0.1", 7001)};
    QTest::newRow("empty port pieces dropped")
        << QStringList{"h:,7000,,7001,"} << Endpoints{E("h", 7000), E("h", 7001)};
    QTest::newRow("in configuration order, empty values skipped")
        << QStringList{"", "b:2", "", "a:1", "", "c:3"} << Endpoints{E("b", 2), E("a", 1), E("c", 3)};
    QTest::newRow("host without colon") << QStringList{"game.example"} << Endpoints{};
    QTest::newRow("ports without host") << QStringList{":7000,7001"} << Endpoints{};
    QTest::newRow("two colons") << QStringList{"a:1:2", "h:1,2:3"} << Endpoints{};
    QTest::newRow("doubled colon is one separator") << QStringList{"a::5"} << Endpoints{E("a", 5)};
    // Only the low 16 bits remain: 65537 - 65536 = 1, and 131072 = 2 * 65536 leaves 0. Port 0 is
    // kept as an endpoint.
    QTest::newRow("port cut to 16 bits") << QStringList{"h:65537,65535,131072"}
                                         << Endpoints{E("h", 1), E("h", 65535), E("h", 0)};
    // Trailing letters spoil the whole number, so 12x becomes 0 and not 12, and the entry still
    // counts.
    QTest::newRow("not a number gives port 0")
        << QStringList{"h:http,12x,7"} << Endpoints{E("h", 0), E("h", 0), E("h", 7)};
    QTest::newRow("repeats are kept") << QStringList{"h:1", "h:1,1"} << Endpoints{E("h", 1), E("h", 1), E("h", 1)};
    QTest::newRow("host kept as configured") << QStringList{" Game.Example :7"} << Endpoints{E(" Game.Example ", 7)};
}

void TestSocketAddresses::parsesConfiguredValues()
{
    QFETCH(QStringList, configured);
    QFETCH(Endpoints, expected);

    // Parsing keeps configuration order, so this comparison is exact; only the object shuffles.
    QCOMPARE(CSocketAddresses::ParseServers(configured), expected);

    // The object holds the same endpoints, shuffled, three rounds of them.
    CSocketAddresses addresses(configured);
    QCOMPARE(addresses.GetMaxServers(), 3 * expected.size());
    addresses.Reset();
    const Endpoints handedOut = Drain(addresses);
    QCOMPARE(handedOut.size(), 3 * expected.size());
    QVERIFY(SameElements(handedOut.mid(0, expected.size()), expected));
}

void TestSocketAddresses::roundsRepeatTheShuffledOrder()
{
    const QStringList configured{"a:1,2,3", "b:4,5,6", "c:7"};
    CSocketAddresses addresses(configured);
    QCOMPARE(addresses.GetMaxServers(), 21);
    addresses.Reset();
    const Endpoints all = Drain(addresses);
    QCOMPARE(all.size(), 21);
    // Seven endpoints make one round, so the 21 attempts split at 7 and 14.
    const Endpoints round = all.mid(0, 7);
    QVERIFY(SameElements(round, CSocketAddresses::ParseServers(configured)));
    QCOMPARE(all.mid(7, 7), round);
    QCOMPARE(all.mid(14, 7), round);

    // A fresh start runs the same shuffled order again.
    addresses.Reset();
    QCOMPARE(Drain(addresses), all);
}

void TestSocketAddresses::connectedEndpointIsTriedAgainOnce()
{
    CSocketAddresses addresses({"a:1", "b:2"});
    addresses.Reset();
    QVERIFY(addresses.Next());
    const QString host = addresses.GetIP();
    const quint16 port = addresses.GetPort();
    // Two endpoints in three rounds give 6 attempts, and one has been taken.
    QCOMPARE(addresses.GetLeftServers(), 5);

    addresses.SetConnected();
    QVERIFY(addresses.Next());
    QCOMPARE(addresses.GetIP(), host);
    QCOMPARE(addresses.GetPort(), port);
    // The repeat after SetConnected() is not taken from the queue, so the count stays at 5.
    QCOMPARE(addresses.GetLeftServers(), 5);

    // Only once: the next attempt takes the following entry.
    QVERIFY(addresses.Next());
    // Hosts differ within a round, so the second entry cannot be the first host again.
    QVERIFY(addresses.GetIP() != host);
    QCOMPARE(addresses.GetLeftServers(), 4);

    // With the queue used up, even a lost connection gets no further attempt.
    while (addresses.GetLeftServers() > 0)
        QVERIFY(addresses.Next());
    addresses.SetConnected();
    QVERIFY(!addresses.Next());
}

void TestSocketAddresses::countsAttempts()
{
    CSocketAddresses addresses({"a:1,2", "b:3"});
    QCOMPARE(addresses.GetMaxServers(), 9);
    // The queue stays empty until the first Reset().
    QCOMPARE(addresses.GetLeftServers(), 0);
    QVERIFY(!addresses.Next());

    addresses.Reset();
    QCOMPARE(addresses.GetCurrentServer(), 0);
    QCOMPARE(addresses.GetLeftServers(), 9);
    // Four steps run past the first round of three, showing that the counters carry on across
    // rounds.
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(addresses.Next());
        QCOMPARE(addresses.GetCurrentServer(), k);
        QCOMPARE(addresses.GetLeftServers(), 9 - k);
    }
    addresses.Clear();
    QVERIFY(!addresses.Next());
    // Clear() drops the 5 attempts left, and the current number jumps from 4 to the maximum of 9,
    // as if all had been made.
    QCOMPARE(addresses.GetCurrentServer(), addresses.GetMaxServers());
    QCOMPARE(addresses.GetLeftServers(), 0);
}

void TestSocketAddresses::emptyListNeverHandsOut()
{
    CSocketAddresses addresses({"", "nohost", ":1", "a:b:c", "", ""});
    addresses.Reset();
    QCOMPARE(addresses.GetMaxServers(), 0);
    QCOMPARE(addresses.GetCurrentServer(), 0);
    QVERIFY(!addresses.Next());
    QCOMPARE(addresses.GetIP(), QString());
    QCOMPARE(addresses.GetPort(), quint16(0));
}

void TestSocketAddresses::shuffleReachesEveryOrder()
{
    // Three endpoints have six orders; a few hundred lists reach all of them.
    const QStringList configured{"a:1", "b:2", "c:3"};
    QSet<QString> orders;
    // Stops as soon as all six orders are seen. If they are equally likely, the chance of missing
    // one in 300 tries is about 6 * (5/6)^300, which is negligible.
    for (int i = 0; i < 300 && orders.size() < 6; ++i) {
        CSocketAddresses addresses(configured);
        addresses.Reset();
        QString order;
        // Takes the first round only; later rounds would just repeat it. One-letter hosts make the
        // joined string, such as "bca", unambiguous.
        for (int k = 0; k < 3 && addresses.Next(); ++k)
            order += addresses.GetIP();
        orders.insert(order);
    }
    QCOMPARE(orders.size(), 6);
}

void TestSocketAddresses::readsTheSixConfiguredValues()
{
    CTestInstallation installation;
    QVERIFY(installation.IsValid());
    const QStringList values{"one.example:7001", "", "two.example:7002,7003", "broken", "three.example:7004", "x:1"};
    {
        // The inner block destroys the database handle and queries before removeDatabase(), which
        // warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(installation.Resources() + QStringLiteral("/config.sqlite"));
        QVERIFY(db.open());
        for (int i = 0; i < values.size(); ++i) {
            QSqlQuery query(db);
            QVERIFY(query.prepare(
                QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")));
            // Keys count from 1, so the values land in clientip_1 to clientip_6.
            query.addBindValue(QStringLiteral("clientip_%1").arg(i + 1));
            query.addBindValue(values.at(i));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    QVERIFY(CConfigDB::GetInstance()->Init());

    CSocketAddresses addresses;
    addresses.Reset();
    const Endpoints expected{E("one.example", 7001), E("two.example", 7002), E("two.example", 7003),
                             E("three.example", 7004), E("x", 1)};
    // The six values yield 1 + 0 + 2 + 0 + 1 + 1 = 5 endpoints, times three rounds.
    QCOMPARE(addresses.GetMaxServers(), 15);
    QVERIFY(SameElements(Drain(addresses).mid(0, 5), expected));

    // QPointer turns null once the object is gone, and QTRY_VERIFY keeps processing events while
    // it waits, so a deferred deletion can finish before the database is taken down.
    QPointer<CConfig> config = CConfig::GetInstance();
    CConfig::DestroyInstance();
    QTRY_VERIFY(config.isNull());
    // Read before the instance is destroyed, because removeDatabase() below needs it as the
    // connection name.
    const QString path = CConfigDB::GetInstance()->GetPath();
    CConfigDB::DestroyInstance();
    QSqlDatabase::removeDatabase(path);
}

QTEST_GUILESS_MAIN(TestSocketAddresses)
#include "tst_socketaddresses.moc"
