/*
 * Runs CLocalDB against real SQLite files in a temporary folder, through a small subclass whose
 * schema steps can be made to fail. The tests cover how values and names reach SQL, what the
 * select and write calls report, how transactions end, how Init creates and upgrades a file, and
 * how statements are reused and released. Each test takes its file path from NewPath, which also
 * notes it so that cleanup can drop the Qt connection registered under that path. A store has to
 * go out of scope before its connection is removed and the file opened anew, which is why several
 * tests put their stores in inner blocks.
 */
#include "CLocalDB.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString strItems = QStringLiteral("tbl_items");

// A store with a scripted schema: step 1 makes tbl_items, step 2 tbl_more;
// a step can be told to fail, or to leave a row that breaks a deferred
// foreign key so that the commit at the end of the upgrade fails.
class CTestStore : public CLocalDB
{
public:
    // The default of 2 allows both steps. With 1 the schema stops after tbl_items, and with 0 Init
    // runs no step at all.
    explicit CTestStore(const QString& strPath, unsigned int uiMax = 2)
        : CLocalDB(strPath, false, false), m_uiMax(uiMax)
    {}

    unsigned int GetMaxVersion() override { return m_uiMax; }
    bool CreateDBVersion(unsigned int uiVersion) override
    {
        // Noted before the step can fail, so the list shows the steps that were attempted, in
        // order, not those that succeeded.
        m_lSteps << uiVersion;
        if (uiVersion == m_uiFailStep)
            return false;
        switch (uiVersion) {
        case 1:
            return CreateTable(QStringLiteral("CREATE TABLE tbl_items (\n  ID INTEGER PRIMARY KEY,\n  NAME TEXT,\n  "
                                              "COUNT INTEGER DEFAULT 0\n)"),
                               strItems);
        case 2:
            if (!CreateTable(QStringLiteral("CREATE TABLE tbl_more (\n  ID INTEGER PRIMARY KEY,\n  ITEM INTEGER "
                                            "REFERENCES tbl_items(ID) DEFERRABLE INITIALLY DEFERRED\n)"),
                             QStringLiteral("tbl_more")))
                return false;
            // No item 999 exists, but the key is deferred, so the insert itself succeeds and the
            // step returns true. The broken reference comes up only at the commit, and only
            // because foreign keys are enforced on the store's connection.
            return !m_bBreakCommit || Insert(QStringLiteral("tbl_more"), {{QStringLiteral("ITEM"), 999}});
        default: return false;
        }
    }

    unsigned int m_uiMax;
    // Steps count from 1, so 0 lets none of them fail. Set this and the flag below before Init,
    // which is what runs the steps.
    unsigned int m_uiFailStep = 0;
    bool m_bBreakCommit = false;
    QList<unsigned int> m_lSteps;
};

// Returns -1 when the query fails, for example because the table is gone, so that a lost table is
// not mistaken for an empty one. The table name is joined into the text because a placeholder can
// stand only for a value.
int CountRows(CLocalDB& db, const QString& strTable)
{
    QSqlQuery query = db.GetQuery(QStringLiteral("SELECT COUNT(*) FROM ") + strTable, {});
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

QString StoredVersion(CLocalDB& db)
{
    QSqlQuery query = db.GetQuery(QStringLiteral("SELECT DBI_cValue FROM tbl_dbinfo WHERE DBI_cKey = ?"),
                                  {QStringLiteral("version")});
    if (!query.exec() || !query.next())
        return QStringLiteral("<none>");
    return query.value(0).toString();
}

// Relies on SelectOne returning false when no row matches. It looks at the name only, so an index
// of that name would count as well.
bool TableExists(CLocalDB& db, const QString& strTable)
{
    CLocalDB::Row row;
    return db.SelectOne(row, QStringLiteral("sqlite_master"), {QStringLiteral("name")},
                        {{QStringLiteral("name"), strTable}});
}
} // namespace

class TestLocalDB : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void valuesRoundTripUnchanged_data();
    void valuesRoundTripUnchanged();
    void hostileValuesOnlyMatchThemselves();
    void namesMustBePlainIdentifiers_data();
    void namesMustBePlainIdentifiers();
    void storedFormOfValues();
    void boundValuesInExecAndGetQuery();
    void selectReportsOnlyItsOwnRows();
    void columnsAndLimit();
    void insertUpdateDeleteEdges();
    void lastInsertId();
    void closedStoreRunsNothing();
    void transactionsReportTheDriver();
    void initCreatesAndUpgrades();
    void initReportsFailures();
    void initHandlesOddVersionRows_data();
    void initHandlesOddVersionRows();
    void createTableReplacesOnlyOtherDefinitions();
    void keptStatements();
    void transactionStoresValuesAlike_data();
    void transactionStoresValuesAlike();
    void statementsInATransaction();
    void noStatementOutlivesItsTransaction();

private:
    QString NewPath();
    QScopedPointer<QTemporaryDir> m_pDir;
    QStringList m_lPaths;
};

// QTest runs this before each test function and again for each data row, so no row sees a file
// left by another.
void TestLocalDB::init()
{
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
}

// Runs after the test function has returned, when its local stores are already destroyed. The
// connections go first and the folder last, so that no connection still has a file open when the
// folder is deleted. A path whose connection a test has already removed does no harm here.
void TestLocalDB::cleanup()
{
    for (const QString& strPath : qAsConst(m_lPaths))
        QSqlDatabase::removeDatabase(strPath);
    m_lPaths.clear();
    m_pDir.reset();
}

// The number is the size of the list before the new path joins it: store0.sqlite, then
// store1.sqlite. Nothing is created on disk; that is left to the store's Init, or to a test that
// writes the file itself.
QString TestLocalDB::NewPath()
{
    const QString strPath = m_pDir->filePath(QStringLiteral("store%1.sqlite").arg(m_lPaths.size()));
    m_lPaths << strPath;
    return strPath;
}

// Value and expected result differ in two rows only: a null comes back as empty text and a bool as
// the word for it.
void TestLocalDB::valuesRoundTripUnchanged_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("quote") << QVariant(QStringLiteral("it's")) << QVariant(QStringLiteral("it's"));
    QTest::newRow("injection") << QVariant(QStringLiteral("x'); DROP TABLE tbl_items; --"))
                               << QVariant(QStringLiteral("x'); DROP TABLE tbl_items; --"));
    QTest::newRow("keywords and double quotes")
        << QVariant(QStringLiteral("\" OR 1=1; DELETE FROM tbl_dbinfo WHERE ''='"))
        << QVariant(QStringLiteral("\" OR 1=1; DELETE FROM tbl_dbinfo WHERE ''='"));
    QTest::newRow("placeholder and comment")
        << QVariant(QStringLiteral("? /* ?1 :a */ -- ;")) << QVariant(QStringLiteral("? /* ?1 :a */ -- ;"));
    QTest::newRow("non-latin") << QVariant(QStringLiteral("Grüße ♠ 牌")) << QVariant(QStringLiteral("Grüße ♠ 牌"));
    QTest::newRow("line feeds") << QVariant(QStringLiteral("a\nb\r\n")) << QVariant(QStringLiteral("a\nb\r\n"));
    QTest::newRow("null is empty text") << QVariant() << QVariant(QLatin1String(""));
    QTest::newRow("bool as its text") << QVariant(true) << QVariant(QStringLiteral("true"));
    // The length has to be given, because the first byte is zero and the array would otherwise end
    // up empty.
    QTest::newRow("bytes stay bytes") << QVariant(QByteArray("\x00\xff\x80'\x01", 5))
                                      << QVariant(QByteArray("\x00\xff\x80'\x01", 5));
}

void TestLocalDB::valuesRoundTripUnchanged()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), value}}));

    CLocalDB::Row row;
    QVERIFY(db.SelectOne(row, strItems, {QStringLiteral("NAME")}, {{QStringLiteral("ID"), 1}}));
    QCOMPARE(row.value(QStringLiteral("NAME")), expected);
    // Tells empty text from a database NULL, which could pass for each other in the comparison
    // above.
    QVERIFY(!row.value(QStringLiteral("NAME")).isNull());

    // The value also works as a condition and is found by itself.
    row.clear();
    // For the null row this works only because it was stored as empty text and is compared as
    // such; in SQL, NAME = NULL matches no row.
    QVERIFY(db.SelectOne(row, strItems, {QStringLiteral("ID")}, {{QStringLiteral("NAME"), value}}));
    QCOMPARE(row.value(QStringLiteral("ID")).toInt(), 1);
    QCOMPARE(CountRows(db, strItems), 1);
    QCOMPARE(StoredVersion(db), QStringLiteral("2"));
}

void TestLocalDB::hostileValuesOnlyMatchThemselves()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    // Joined into a condition between quotes, this text would make it true for every row. The
    // update would then mark both rows instead of row 2, and the delete would empty the table.
    const QString strHostile = QStringLiteral("' OR '1'='1");
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("alice")}}));
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 2}, {QStringLiteral("NAME"), strHostile}}));

    QVERIFY(db.Update(strItems, {{QStringLiteral("COUNT"), 7}}, {{QStringLiteral("NAME"), strHostile}}));
    QList<CLocalDB::Row> rows;
    QVERIFY(db.SelectAll(rows, strItems, {QStringLiteral("ID")}, {{QStringLiteral("COUNT"), 7}}, 0));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("ID")).toInt(), 2);

    QVERIFY(db.Delete(strItems, {{QStringLiteral("NAME"), strHostile}}));
    QCOMPARE(CountRows(db, strItems), 1);
    CLocalDB::Row row;
    QVERIFY(db.SelectOne(row, strItems, {}, {{QStringLiteral("ID"), 1}}));
    QCOMPARE(row.value(QStringLiteral("NAME")).toString(), QStringLiteral("alice"));
}

// Each row spoils either the table or the column and leaves the other good, so a refusal can only
// come from the spoilt one.
void TestLocalDB::namesMustBePlainIdentifiers_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("table with statement")
        << QStringLiteral("tbl_items; DROP TABLE tbl_items") << QStringLiteral("NAME");
    QTest::newRow("quoted table") << QStringLiteral("tbl_items\"") << QStringLiteral("NAME");
    QTest::newRow("empty table") << QString() << QStringLiteral("NAME");
    QTest::newRow("column with quote") << strItems << QStringLiteral("NAME'");
    QTest::newRow("column expression") << strItems << QStringLiteral("NAME) VALUES (1); --");
    QTest::newRow("column starting with digit") << strItems << QStringLiteral("1NAME");
}

void TestLocalDB::namesMustBePlainIdentifiers()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("kept")}}));

    QList<CLocalDB::Row> rows;
    CLocalDB::Row row;
    QVERIFY(!db.Insert(table, {{column, QStringLiteral("v")}}));
    QVERIFY(!db.InsertOrReplace(table, {{column, QStringLiteral("v")}}));
    QVERIFY(!db.Update(table, {{column, QStringLiteral("v")}}, {}));
    // The added space spoils the column name in every row, even where the column itself is good.
    // Names in conditions are thus checked each time, apart from the names of the values.
    QVERIFY(!db.Update(strItems, {{QStringLiteral("NAME"), QStringLiteral("v")}}, {{column + QLatin1Char(' '), 1}}));
    QVERIFY(!db.Delete(table, {{column, 1}}));
    QVERIFY(!db.SelectAll(rows, table, {column}, {}, 0));
    QVERIFY(!db.SelectOne(row, strItems, {}, {{column + QLatin1Char(' '), 1}}));
    // The statement alone is valid SQL, so the refusal must come from the table name.
    QVERIFY(!db.CreateTable(QStringLiteral("CREATE TABLE x (a)"), table + QLatin1Char(' ')));
    QVERIFY(rows.isEmpty());

    QCOMPARE(CountRows(db, strItems), 1);
    // No columns and no conditions: all columns of the first row found. The one row must still
    // hold its old text, since the updates above would have changed it to "v".
    QVERIFY(db.SelectOne(row, strItems, {}, {}));
    QCOMPARE(row.value(QStringLiteral("NAME")).toString(), QStringLiteral("kept"));
}

void TestLocalDB::storedFormOfValues()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    // Values go in as text; INTEGER columns still hold numbers, and a number
    // compares equal whether the condition carries it as a number or as text.
    QVERIFY(
        db.Insert(strItems, {{QStringLiteral("ID"), 5}, {QStringLiteral("NAME"), 12}, {QStringLiteral("COUNT"), 3}}));
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 6}, {QStringLiteral("NAME"), QVariant()}}));
    QSqlQuery query = db.GetQuery(
        QStringLiteral("SELECT typeof(ID), typeof(NAME), typeof(COUNT), NAME IS NULL FROM tbl_items ORDER BY ID"), {});
    QVERIFY(query.exec());
    QVERIFY(query.next());
    // SQLite turns the text "5" into a number because the column is declared INTEGER, while the
    // number 12 stays text in the TEXT column NAME.
    QCOMPARE(query.value(0).toString(), QStringLiteral("integer"));
    QCOMPARE(query.value(1).toString(), QStringLiteral("text"));
    QCOMPARE(query.value(2).toString(), QStringLiteral("integer"));
    QVERIFY(query.next());
    // The second row went in with a null value, yet NAME IS NULL is 0: empty text was stored.
    QCOMPARE(query.value(3).toInt(), 0);

    CLocalDB::Row row;
    QVERIFY(db.SelectOne(row, strItems, {QStringLiteral("NAME")}, {{QStringLiteral("COUNT"), QStringLiteral("3")}}));
    QCOMPARE(row.value(QStringLiteral("NAME")).toString(), QStringLiteral("12"));
    QCOMPARE(CLocalDB::Escape(QStringLiteral("it's")), QStringLiteral("it''s"));
    QCOMPARE(CLocalDB::Escape(QVariant()), QString());
}

void TestLocalDB::boundValuesInExecAndGetQuery()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    const QString strValue = QStringLiteral("a'); DROP TABLE tbl_items; --");
    // Exec and GetQuery take SQL text from the caller, and the values fill the ? marks in order.
    // The names in such a text are the caller's own affair; only the values are kept apart from
    // it.
    QVERIFY(db.Exec(QStringLiteral("INSERT OR REPLACE INTO tbl_items (ID, NAME) VALUES (?, ?)"), {9, strValue}));
    QSqlQuery query = db.GetQuery(QStringLiteral("SELECT NAME FROM tbl_items WHERE ID = ?"), {9});
    QVERIFY(query.exec());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), strValue);
    QVERIFY(!db.Exec(QStringLiteral("SELEC nonsense")));
    // ID 9 is taken by the first statement. That one could have replaced a row, but a plain INSERT
    // must fail on the key.
    QVERIFY(!db.Exec(QStringLiteral("INSERT INTO tbl_items (ID) VALUES (?)"), {9}));
}

void TestLocalDB::selectReportsOnlyItsOwnRows()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("one")}}));

    QList<CLocalDB::Row> rows{CLocalDB::Row{{QStringLiteral("earlier"), 1}}};
    // SelectAll returns false both when nothing matches and when the statement fails, so a caller
    // cannot tell an empty result from an error by it. In both cases the list stays as it was.
    QVERIFY(!db.SelectAll(rows, strItems, {}, {{QStringLiteral("ID"), 2}}, 0));
    QCOMPARE(rows.size(), 1);
    QVERIFY(!db.SelectAll(rows, QStringLiteral("tbl_missing"), {}, {}, 0));
    QCOMPARE(rows.size(), 1);
    // Found rows are appended, so the earlier entry stays at index 0 and the new row is at 1.
    // Callers that reuse a list have to clear it first, as columnsAndLimit does.
    QVERIFY(db.SelectAll(rows, strItems, {}, {{QStringLiteral("ID"), 1}}, 0));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).value(QStringLiteral("NAME")).toString(), QStringLiteral("one"));

    CLocalDB::Row row{{QStringLiteral("untouched"), true}};
    QVERIFY(!db.SelectOne(row, strItems, {}, {{QStringLiteral("ID"), 2}}));
    // A miss leaves the caller's row alone, so defaults put there beforehand survive.
    QCOMPARE(row, (CLocalDB::Row{{QStringLiteral("untouched"), true}}));
}

void TestLocalDB::columnsAndLimit()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    QVERIFY(db.StartTransaction());
    for (int i = 1; i <= 5; ++i)
        QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), i}, {QStringLiteral("NAME"), QString::number(i * 10)}}));
    QVERIFY(db.EndTransaction(true));

    QList<CLocalDB::Row> rows;
    // An empty column list means all columns, here three, and a limit of 0 means no limit.
    QVERIFY(db.SelectAll(rows, strItems, {}, {}, 0));
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.first().keys().size(), 3);
    rows.clear();
    QVERIFY(db.SelectAll(rows, strItems, {QStringLiteral("NAME")}, {}, 2));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first().keys(), QList<QString>{QStringLiteral("NAME")});
    rows.clear();
    // Several conditions must all hold: ID 3 carries the name 30, so exactly one row fits.
    QVERIFY(db.SelectAll(rows, strItems, {QStringLiteral("ID"), QStringLiteral("NAME")},
                         {{QStringLiteral("ID"), 3}, {QStringLiteral("NAME"), QStringLiteral("30")}}, 0));
    QCOMPARE(rows.size(), 1);
}

void TestLocalDB::insertUpdateDeleteEdges()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    // Without values there is no statement to build, so these calls fail instead of inserting a
    // row of defaults.
    QVERIFY(!db.Insert(strItems, {}));
    QVERIFY(!db.InsertOrReplace(strItems, {}));
    QVERIFY(!db.Insert(QString(), {{QStringLiteral("ID"), 1}}));
    QVERIFY(!db.Update(strItems, {}, {{QStringLiteral("ID"), 1}}));
    QCOMPARE(CountRows(db, strItems), 0);

    // InsertOrUpdate inserts the values only (not the conditions), then updates.
    const CLocalDB::Row key{{QStringLiteral("ID"), 4}};
    QVERIFY(
        db.InsertOrUpdate(strItems, {{QStringLiteral("ID"), 4}, {QStringLiteral("NAME"), QStringLiteral("a")}}, key));
    QVERIFY(db.InsertOrUpdate(strItems, {{QStringLiteral("NAME"), QStringLiteral("b")}}, key));
    // No row has ID 8, so a row is inserted, but from the values alone: SQLite picks its key and
    // the condition's 8 is not used. To create a row under a given key, the key must be among the
    // values too, as in the first call.
    QVERIFY(db.InsertOrUpdate(strItems, {{QStringLiteral("NAME"), QStringLiteral("c")}}, {{QStringLiteral("ID"), 8}}));
    QList<CLocalDB::Row> rows;
    QVERIFY(db.SelectAll(rows, strItems, {QStringLiteral("ID"), QStringLiteral("NAME")}, {}, 0));
    // One row from the first call, none from the second, which found ID 4 and updated it, and one
    // from the third.
    QCOMPARE(rows.size(), 2);
    CLocalDB::Row row;
    QVERIFY(db.SelectOne(row, strItems, {QStringLiteral("NAME")}, key));
    QCOMPARE(row.value(QStringLiteral("NAME")).toString(), QStringLiteral("b"));

    // Replaces the row with ID 4, so the count stays at 2, while the plain insert after it is
    // refused for the same key.
    QVERIFY(db.InsertOrReplace(strItems, {{QStringLiteral("ID"), 4}, {QStringLiteral("NAME"), QStringLiteral("d")}}));
    QVERIFY(!db.Insert(strItems, {{QStringLiteral("ID"), 4}, {QStringLiteral("NAME"), QStringLiteral("dup")}}));
    QCOMPARE(CountRows(db, strItems), 2);
    // Empty conditions mean every row, not none.
    QVERIFY(db.Delete(strItems, {}));
    QCOMPARE(CountRows(db, strItems), 0);
}

void TestLocalDB::lastInsertId()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    QVERIFY(db.Insert(strItems, {{QStringLiteral("NAME"), QStringLiteral("x")}}));
    QVERIFY(db.Insert(strItems, {{QStringLiteral("NAME"), QStringLiteral("y")}}));
    int iID = 0;
    QVERIFY(db.GetLastInsertID(iID));
    // The table was empty and no ID was given, so SQLite numbered the rows 1 and 2.
    QCOMPARE(iID, 2);
}

// Init is never called here, and each call must fail rather than open the file by itself.
void TestLocalDB::closedStoreRunsNothing()
{
    const QString strPath = NewPath();
    CTestStore db(strPath);
    QList<CLocalDB::Row> rows;
    CLocalDB::Row row;
    // Starts at 7, and iID at 0, so that it shows when the failing calls set their results to 0
    // and -1.
    unsigned int uiVersion = 7;
    int iID = 0;
    QVERIFY(!db.IsOpen());
    QVERIFY(!db.SelectAll(rows, strItems, {}, {}, 0));
    QVERIFY(!db.SelectOne(row, strItems, {}, {}));
    QVERIFY(!db.Insert(strItems, {{QStringLiteral("ID"), 1}}));
    QVERIFY(!db.Update(strItems, {{QStringLiteral("ID"), 1}}, {}));
    QVERIFY(!db.Delete(strItems, {}));
    QVERIFY(!db.Exec(QStringLiteral("CREATE TABLE t (a)")));
    QVERIFY(!db.GetDBVersion(uiVersion));
    QCOMPARE(uiVersion, 0u);
    QVERIFY(!db.GetLastInsertID(iID));
    QCOMPARE(iID, -1);
    QVERIFY(!db.StartTransaction());
    QVERIFY(!db.IsTransactionRunning());
    // SQLite creates a missing file when a connection opens it and writes to it; that there is
    // none shows that no call above went that far.
    QVERIFY(!QFile::exists(strPath));
}

void TestLocalDB::transactionsReportTheDriver()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    QVERIFY(!db.EndTransaction(true));

    QVERIFY(db.StartTransaction());
    // The refused second start must not end the first transaction, which the insert and the
    // rollback below still use.
    QVERIFY(!db.StartTransaction()); // no nesting: the driver refuses
    QVERIFY(db.IsTransactionRunning());
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}}));
    QVERIFY(db.EndTransaction(false));
    QCOMPARE(CountRows(db, strItems), 0);

    QVERIFY(db.StartTransaction());
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}}));
    QVERIFY(db.EndTransaction(true));
    QCOMPARE(CountRows(db, strItems), 1);

    // A commit that the driver refuses (a deferred foreign key left broken) is
    // reported, and the transaction is rolled back and over.
    QVERIFY(db.StartTransaction());
    // There is no item 42. As in the store's step 2, the deferred key lets the insert pass and
    // makes the commit fail.
    QVERIFY(db.Insert(QStringLiteral("tbl_more"), {{QStringLiteral("ITEM"), 42}}));
    // SQLite leaves a transaction open when its commit fails on a deferred key. EndTransaction has
    // to roll back itself, or the next StartTransaction would be refused.
    QVERIFY(!db.EndTransaction(true));
    QVERIFY(!db.IsTransactionRunning());
    QCOMPARE(CountRows(db, QStringLiteral("tbl_more")), 0);
    QVERIFY(!db.EndTransaction(true));
    // An empty transaction, to show that the connection is usable after the failed commit.
    QVERIFY(db.StartTransaction());
    QVERIFY(db.EndTransaction(true));
}

void TestLocalDB::initCreatesAndUpgrades()
{
    const QString strPath = NewPath();
    {
        CTestStore db(strPath, 1);
        QVERIFY(db.Init());
        QCOMPARE(db.m_lSteps, (QList<unsigned int>{1}));
        QCOMPARE(StoredVersion(db), QStringLiteral("1"));
        QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("kept")}}));
        // Already open: nothing more is looked at.
        QVERIFY(db.Init());
        QCOMPARE(db.m_lSteps.size(), 1);
    }
    // The store is out of scope by now. Removing the connection makes the next store on the path
    // start from the file alone.
    QSqlDatabase::removeDatabase(strPath);
    {
        CTestStore db(strPath, 2);
        QVERIFY(db.Init());
        // The file says version 1, so only the step above it runs and the row from the first store
        // is kept.
        QCOMPARE(db.m_lSteps, (QList<unsigned int>{2}));
        QCOMPARE(StoredVersion(db), QStringLiteral("2"));
        QCOMPARE(CountRows(db, strItems), 1);
        QVERIFY(TableExists(db, QStringLiteral("tbl_more")));
    }
    QSqlDatabase::removeDatabase(strPath);
    {
        // A file newer than the code is left alone.
        CTestStore db(strPath, 1);
        QVERIFY(db.Init());
        // Version 2 is above the store's maximum of 1: no step runs, and neither the version nor
        // the newer table is touched.
        QVERIFY(db.m_lSteps.isEmpty());
        QCOMPARE(StoredVersion(db), QStringLiteral("2"));
        QVERIFY(TableExists(db, QStringLiteral("tbl_more")));
    }
}

void TestLocalDB::initReportsFailures()
{
    {
        // A failing step rolls the whole upgrade back.
        const QString strPath = NewPath();
        CTestStore db(strPath, 2);
        db.m_uiFailStep = 2;
        QVERIFY(!db.Init());
        QVERIFY(!db.IsTransactionRunning());
        // Version 0 is still readable after the rollback, so that row is not part of what the
        // upgrade's transaction undoes. The steps are: step 1 made tbl_items and succeeded, but it
        // went with the failing step 2.
        QCOMPARE(StoredVersion(db), QStringLiteral("0"));
        QVERIFY(!TableExists(db, strItems));
        QSqlDatabase::removeDatabase(strPath);

        CTestStore retry(strPath, 2);
        QVERIFY(retry.Init());
        // Step 1 runs again although it succeeded the first time, because its table was rolled
        // back.
        QCOMPARE(retry.m_lSteps, (QList<unsigned int>{1, 2}));
        QCOMPARE(StoredVersion(retry), QStringLiteral("2"));
    }
    {
        // A commit that fails at the end of the upgrade fails Init too.
        const QString strPath = NewPath();
        CTestStore db(strPath, 2);
        db.m_bBreakCommit = true;
        // Both steps return true here; it is the commit alone that fails, and Init must not report
        // success on the steps' word.
        QVERIFY(!db.Init());
        QVERIFY(!db.IsTransactionRunning());
        QCOMPARE(StoredVersion(db), QStringLiteral("0"));
        QVERIFY(!TableExists(db, QStringLiteral("tbl_more")));
    }
    {
        // A file that is no database.
        const QString strPath = NewPath();
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes carry no SQLite header. SQLite looks at the header only when it first reads
        // the file, so opening the connection may well succeed and Init has to fail at a later
        // point.
        file.write(QByteArray(4096, 'x'));
        file.close();
        CTestStore db(strPath, 2);
        QVERIFY(!db.Init());
    }
    {
        // A folder that cannot hold the file.
        CTestStore db(m_pDir->filePath(QStringLiteral("missing/store.sqlite")), 1);
        // This path does not come from NewPath, so it is noted by hand for cleanup to remove its
        // connection.
        m_lPaths << db.GetPath();
        QVERIFY(!db.Init());
        QVERIFY(!QFile::exists(db.GetPath()));
    }
}

// A version that cannot be read, whether through its text, its row or its table, counts as 0 and
// brings all steps back. A readable 1 brings back step 2 only.
void TestLocalDB::initHandlesOddVersionRows_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<unsigned int>>("steps");
    QTest::newRow("version not a number")
        << QStringLiteral("UPDATE tbl_dbinfo SET DBI_cValue='two'") << QList<unsigned int>{1, 2};
    QTest::newRow("version row missing") << QStringLiteral("DELETE FROM tbl_dbinfo") << QList<unsigned int>{1, 2};
    QTest::newRow("dbinfo table missing") << QStringLiteral("DROP TABLE tbl_dbinfo") << QList<unsigned int>{1, 2};
    QTest::newRow("older version") << QStringLiteral("UPDATE tbl_dbinfo SET DBI_cValue='1'") << QList<unsigned int>{2};
}

void TestLocalDB::initHandlesOddVersionRows()
{
    QFETCH(QString, setup);
    QFETCH(QList<unsigned int>, steps);
    const QString strPath = NewPath();
    {
        CTestStore db(strPath, 2);
        QVERIFY(db.Init());
        QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}}));
        // The spoiling statement goes through the store after a complete Init, so the tables and
        // the row exist while the version no longer says so.
        QVERIFY(db.Exec(setup));
    }
    QSqlDatabase::removeDatabase(strPath);
    CTestStore db(strPath, 2);
    QVERIFY(db.Init());
    // Steps can thus run on a file that already has their tables, so each must be able to run
    // twice without losing rows.
    QCOMPARE(db.m_lSteps, steps);
    QCOMPARE(StoredVersion(db), QStringLiteral("2"));
    // The steps found their tables as they define them and kept the rows.
    QCOMPARE(CountRows(db, strItems), 1);
}

void TestLocalDB::createTableReplacesOnlyOtherDefinitions()
{
    // A maximum of 0 keeps the scripted steps out, so tbl_t is the only table made through
    // CreateTable here.
    CTestStore db(NewPath(), 0);
    QVERIFY(db.Init());
    const QString strDef = QStringLiteral("CREATE TABLE tbl_t (\n  A INTEGER -- a comment\n)");
    QVERIFY(db.CreateTable(strDef, QStringLiteral("tbl_t")));
    QVERIFY(db.Insert(QStringLiteral("tbl_t"), {{QStringLiteral("A"), 1}}));
    // The same text as the one SQLite has stored: the table is left alone and its row stays.
    QVERIFY(db.CreateTable(strDef, QStringLiteral("tbl_t")));
    QCOMPARE(CountRows(db, QStringLiteral("tbl_t")), 1);

    const QString strChanged = QStringLiteral("CREATE TABLE tbl_t (\n  A INTEGER -- a changed comment\n)");
    // Only the comment inside the definition differs, yet the table is made anew and its row is
    // lost. Any edit to a definition's text, even in spacing or comments, therefore costs the data
    // in that table when its step runs again.
    QVERIFY(db.CreateTable(strChanged, QStringLiteral("tbl_t")));
    QCOMPARE(CountRows(db, QStringLiteral("tbl_t")), 0);
    CLocalDB::Row row;
    QVERIFY(db.SelectOne(row, QStringLiteral("sqlite_master"), {QStringLiteral("sql")},
                         {{QStringLiteral("name"), QStringLiteral("tbl_t")}}));
    QCOMPARE(row.value(QStringLiteral("sql")).toString(), strChanged);
    QVERIFY(!db.CreateTable(QStringLiteral("CREATE TABLE broken ("), QStringLiteral("broken")));
}

void TestLocalDB::keptStatements()
{
    const QString strPath = NewPath();
    CTestStore db(strPath);
    QVERIFY(db.Init());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), i}, {QStringLiteral("NAME"), QString::number(i * 10)}}));
    // Each call gives the same SQL text with another ID, so the runs after the first can use the
    // kept statement.
    auto nameOf = [&db](int iID) {
        CLocalDB::Row row;
        if (!db.SelectOne(row, strItems, {QStringLiteral("NAME")}, {{QStringLiteral("ID"), iID}}))
            return QStringLiteral("<none>");
        return row.value(QStringLiteral("NAME")).toString();
    };

    // The same statement again takes the new values, not those of the last run.
    QCOMPARE(nameOf(1), QStringLiteral("10"));
    QCOMPARE(nameOf(3), QStringLiteral("30"));
    // A miss between two hits: neither the row of the run before nor the end of the results may
    // carry over to the next run.
    QCOMPARE(nameOf(4), QStringLiteral("<none>"));
    QCOMPARE(nameOf(2), QStringLiteral("20"));

    // No kept statement holds a lock or an old view of the file: another
    // connection's write is seen, and the table can be replaced.
    {
        // A second connection under its own name to the same file. The block ends its handle and
        // query before the connection is removed. The write would be refused if a statement of the
        // store still held a read lock.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(strPath);
        QVERIFY(other.open());
        QSqlQuery write(other);
        QVERIFY(write.exec(QStringLiteral("UPDATE tbl_items SET NAME = 'changed' WHERE ID = 2")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(nameOf(2), QStringLiteral("changed"));
    QVERIFY(db.Exec(QStringLiteral("DROP TABLE tbl_items")));
    // The kept statement now refers to a table that is gone, which must come out as a failed
    // select and not as old data.
    QCOMPARE(nameOf(1), QStringLiteral("<none>"));
    QVERIFY(db.Exec(QStringLiteral("CREATE TABLE tbl_items (ID INTEGER PRIMARY KEY, NAME TEXT)")));
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 1}, {QStringLiteral("NAME"), QStringLiteral("again")}}));
    // The new table has other columns than the first one, and the same SQL text must work on it.
    QCOMPARE(nameOf(1), QStringLiteral("again"));

    // A connection closed behind the store's back: its statements are gone,
    // the store prepares them afresh.
    QSqlDatabase::database(strPath, false).close();
    QCOMPARE(nameOf(1), QStringLiteral("again"));
    QVERIFY(db.Insert(strItems, {{QStringLiteral("ID"), 5}, {QStringLiteral("NAME"), QStringLiteral("five")}}));
    QCOMPARE(CountRows(db, strItems), 2);

    // Many distinct statements: each still runs, and the oldest make room.
    for (int i = 0; i < 200; ++i) {
        QList<CLocalDB::Row> rows;
        QVERIFY(db.Select(QStringLiteral("SELECT NAME, %1 AS N FROM tbl_items WHERE ID = ?").arg(i), {5}, rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("N")).toInt(), i);
    }
    // The first statement of this test, after 200 others: kept or prepared anew, it has to give
    // the same answer.
    QCOMPARE(nameOf(5), QStringLiteral("five"));
    QList<CLocalDB::Row> rows;
    QVERIFY(!db.Select(QStringLiteral("SELECT nothing FROM nowhere"), {}, rows));
    QVERIFY(rows.isEmpty());
}

void TestLocalDB::transactionStoresValuesAlike_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("it's"));
    // The last character lies beyond 16 bits, so it is two units in a QString and four bytes in
    // UTF-8.
    QTest::newRow("non-latin") << QVariant(QStringLiteral("Grüße ♠ 牌 \U0001F0A1"));
    QTest::newRow("embedded zero") << QVariant(QString(QStringLiteral("a\0b")));
    QTest::newRow("line feeds") << QVariant(QStringLiteral("a\nb\r\n"));
    // Empty text, a null variant and a null string are three rows because each may take another
    // path when bound; the same goes for empty and null bytes below.
    QTest::newRow("empty text") << QVariant(QLatin1String(""));
    QTest::newRow("null") << QVariant();
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("number") << QVariant(42);
    // SQLite integers are signed 64 bit numbers, so this value does not fit into one.
    QTest::newRow("past the signed 64 bits") << QVariant(quint64(0xffffffffffffffffULL));
    QTest::newRow("real") << QVariant(2.5);
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff\x80'\x01", 5));
    QTest::newRow("empty bytes") << QVariant(QByteArray(""));
    QTest::newRow("null bytes") << QVariant(QByteArray());
}

// A transaction's statements run on the driver's handle: what they store is
// what the driver stores outside one, to the byte and the type, in a text
// column and in an INTEGER one.
void TestLocalDB::transactionStoresValuesAlike()
{
    QFETCH(QVariant, value);
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    const QString strInsert = QStringLiteral("INSERT INTO tbl_items (ID, NAME, COUNT) VALUES (?, ?, ?)");
    // Row 1 is written outside a transaction and row 2 inside one, with the same text and values,
    // so the two can differ only by the way they were run.
    QVERIFY(db.Exec(strInsert, {1, value, value}));
    QVERIFY(db.StartTransaction());
    QVERIFY(db.Exec(strInsert, {2, value, value}));
    QVERIFY(db.EndTransaction(true));

    // quote() gives the stored value as an SQL literal, with bytes in hex: the five bytes of the
    // "bytes" row read X'00FF802701'. typeof() adds the type, so 42 as a number and as text cannot
    // be confused.
    QSqlQuery query = db.GetQuery(
        QStringLiteral("SELECT typeof(NAME), quote(NAME), typeof(COUNT), quote(COUNT) FROM tbl_items ORDER BY ID"), {});
    QVERIFY(query.exec());
    QVERIFY(query.next());
    const QStringList outside{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                              query.value(3).toString()};
    QVERIFY(query.next());
    const QStringList inside{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toString()};
    QCOMPARE(inside, outside);
    QVERIFY(!query.next());
}

void TestLocalDB::statementsInATransaction()
{
    CTestStore db(NewPath());
    QVERIFY(db.Init());
    auto nameOf = [&db](int iID) {
        CLocalDB::Row row;
        if (!db.SelectOne(row, strItems, {QStringLiteral("NAME")}, {{QStringLiteral("ID"), iID}}))
            return QStringLiteral("<none>");
        return row.value(QStringLiteral("NAME")).toString();
    };
    const QString strUpsert = QStringLiteral("INSERT OR REPLACE INTO tbl_items (ID, NAME) VALUES (?, ?)");

    QVERIFY(db.StartTransaction());
    // One statement again and again, each run with its own values; the
    // transaction's own reads see them.
    for (int i = 1; i <= 3; ++i)
        QVERIFY(db.Exec(strUpsert, {i, QString::number(i * 10)}));
    // Runs the statement again for a key it has already written; the read below must see this
    // value before anything is committed.
    QVERIFY(db.Exec(strUpsert, {2, QStringLiteral("twenty")}));
    QCOMPARE(nameOf(2), QStringLiteral("twenty"));
    // Failures are reported and leave the transaction going: a broken text,
    // a key taken, a text of two statements (the second never runs), a
    // count of values the statement does not take.
    QVERIFY(!db.Exec(QStringLiteral("SELEC nonsense")));
    QVERIFY(!db.Exec(QStringLiteral("INSERT INTO tbl_items (ID, NAME) VALUES (?, ?)"), {1, QStringLiteral("x")}));
    QVERIFY(!db.Exec(QStringLiteral("UPDATE tbl_items SET NAME = 'y' WHERE ID = ?; DELETE FROM tbl_items"), {1}));
    QVERIFY(!db.Exec(QStringLiteral("INSERT INTO tbl_items (ID, NAME) VALUES (?, ?)"), {7}));
    QVERIFY(!db.Exec(QStringLiteral("INSERT INTO tbl_items (ID) VALUES (?)"), {8, 9}));
    // Still three rows: neither 7 nor 8 was inserted, and the DELETE behind the semicolon did not
    // run. Row 1 still being "10" shows that the update before the semicolon left nothing either.
    QCOMPARE(CountRows(db, strItems), 3);
    QCOMPARE(nameOf(1), QStringLiteral("10"));
    // A statement that yields a row runs like any other.
    QVERIFY(db.Exec(QStringLiteral("SELECT NAME FROM tbl_items WHERE ID = ?"), {1}));
    QVERIFY(db.EndTransaction(true));
    QCOMPARE(nameOf(3), QStringLiteral("30"));

    // A rolled back transaction leaves nothing of its statements.
    QVERIFY(db.StartTransaction());
    QVERIFY(db.Exec(strUpsert, {1, QStringLiteral("gone")}));
    QVERIFY(db.Exec(strUpsert, {4, QStringLiteral("gone")}));
    QVERIFY(db.EndTransaction(false));
    // The replaced row has its old text back and the new row 4 is gone.
    QCOMPARE(nameOf(1), QStringLiteral("10"));
    QCOMPARE(nameOf(4), QStringLiteral("<none>"));

    // More distinct statements in one transaction than a store keeps: each
    // still runs.
    QVERIFY(db.StartTransaction());
    for (int i = 0; i < 200; ++i) {
        QVERIFY(db.Exec(QStringLiteral("INSERT OR REPLACE INTO tbl_items (ID, NAME, COUNT) VALUES (?, ?, %1)").arg(i),
                        {100 + i, QStringLiteral("n")}));
    }
    QVERIFY(db.EndTransaction(true));
    // Rows 1 to 3 and the 200 with IDs 100 to 299; row 4 was rolled back above.
    QCOMPARE(CountRows(db, strItems), 203);
}

// The driver closes a connection only when no statement is left on it (it
// reports an error otherwise and keeps the file open): none stays past the
// transaction's end, a rolled back one's or the store's own end.
void TestLocalDB::noStatementOutlivesItsTransaction()
{
    const QString strPath = NewPath();
    const QString strUpsert = QStringLiteral("INSERT OR REPLACE INTO tbl_items (ID, NAME) VALUES (?, ?)");
    // Closes the store's connection through a second handle, without opening it first. True only
    // if it really closed and the driver reported no error, which it would with a statement still
    // left on it.
    const auto closes = [&strPath] {
        QSqlDatabase db = QSqlDatabase::database(strPath, false);
        db.close();
        return !db.isOpen() && db.lastError().type() == QSqlError::NoError;
    };
    {
        CTestStore db(strPath);
        QVERIFY(db.Init());
        // First a commit, then a rollback; both must release the statement. The insert of row 2
        // runs outside a transaction and stays in both passes.
        for (bool bCommit : {true, false}) {
            QVERIFY(db.StartTransaction());
            QVERIFY(db.Exec(strUpsert, {1, QStringLiteral("one")}));
            QVERIFY(db.EndTransaction(bCommit));
            QVERIFY(closes());
            // Reopened by the next call.
            QVERIFY(db.Exec(strUpsert, {2, QStringLiteral("two")}));
        }
        // No EndTransaction follows, so the store is destroyed with row 3 uncommitted, and its
        // statement must be released all the same.
        QVERIFY(db.StartTransaction());
        QVERIFY(db.Exec(strUpsert, {3, QStringLiteral("three")}));
        // The store goes with its transaction open.
    }
    QVERIFY(closes());
    // The next store on the file finds what was committed, and only that.
    CTestStore db(strPath);
    QVERIFY(db.Init());
    QVERIFY(db.StartTransaction());
    QVERIFY(db.Exec(strUpsert, {4, QStringLiteral("four")}));
    QVERIFY(db.EndTransaction(true));
    // Rows 1 and 2 from the loop and row 4 from here. The rollback in the second pass left the
    // committed row 1 in place, and row 3 went with its open transaction.
    QCOMPARE(CountRows(db, strItems), 3);
}

// No GUI is needed, but an application object is, because Qt loads its SQL drivers as plugins.
QTEST_GUILESS_MAIN(TestLocalDB)
#include "tst_localdb.moc"
