/*
 * Exercises the functions that give a configuration value its type and read it in a wanted form.
 * The first table goes from the kind of a QVariant to a type, the second from a type code as
 * stored in a database to a type and its name. The third puts one value through the int, double,
 * bool and string readers, each of which returns success and writes its result to its first
 * argument. Types travel through the tables as plain int.
 */
#include "DBValue.h"

#include <QTest>

using namespace DBValue;

class TestDBValue : public QObject
{
    Q_OBJECT

private slots:
    void types_data();
    void types();
    void typesFromDB_data();
    void typesFromDB();
    void readers_data();
    void readers();
};

void TestDBValue::types_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::newRow("bool") << QVariant(false) << int(DBCT_BOOL);
    QTest::newRow("int") << QVariant(-3) << int(DBCT_INT);
    QTest::newRow("double") << QVariant(0.5) << int(DBCT_DOUBLE);
    // Only bool, int and double have a type of their own. Unsigned and 64-bit numbers count as
    // strings, although they hold numbers.
    QTest::newRow("unsigned") << QVariant(3u) << int(DBCT_STRING);
    QTest::newRow("64-bit") << QVariant(qlonglong(3)) << int(DBCT_STRING);
    QTest::newRow("text") << QVariant(QStringLiteral("1")) << int(DBCT_STRING);
    QTest::newRow("list") << QVariant(QVariantList{1}) << int(DBCT_STRING);
    QTest::newRow("invalid") << QVariant() << int(DBCT_STRING);
}

void TestDBValue::types()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QCOMPARE(int(ToType(value)), type);
}

void TestDBValue::typesFromDB_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // The code may come as text, as a 64-bit number or as an int; the rows mix these forms and
    // expect the same reading.
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << int(DBCT_BOOL) << QStringLiteral("bool");
    QTest::newRow("1") << QVariant(qlonglong(1)) << int(DBCT_INT) << QStringLiteral("int");
    QTest::newRow("2") << QVariant(2) << int(DBCT_DOUBLE) << QStringLiteral("double");
    QTest::newRow("3") << QVariant(QStringLiteral("3")) << int(DBCT_STRING) << QStringLiteral("string");
    // Codes outside 0 to 3, text that is no number and a null value fall back to string.
    QTest::newRow("4") << QVariant(4) << int(DBCT_STRING) << QStringLiteral("string");
    QTest::newRow("negative") << QVariant(-1) << int(DBCT_STRING) << QStringLiteral("string");
    QTest::newRow("text") << QVariant(QStringLiteral("int")) << int(DBCT_STRING) << QStringLiteral("string");
    QTest::newRow("null") << QVariant() << int(DBCT_STRING) << QStringLiteral("string");
}

void TestDBValue::typesFromDB()
{
    QFETCH(QVariant, stored);
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(int(ToTypeFromDB(stored)), type);
    QCOMPARE(ToTypeString(ToTypeFromDB(stored)), name);
    // The cast makes a value that no enumerator has. Such a type has no name, whereas an unknown
    // code from the database becomes string.
    QCOMPARE(ToTypeString(DBConfigType(7)), QString());
}

void TestDBValue::readers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("intOk");
    QTest::addColumn<int>("intValue");
    QTest::addColumn<bool>("doubleOk");
    QTest::addColumn<double>("doubleValue");
    QTest::addColumn<bool>("boolValue");
    QTest::newRow("number text") << QVariant(QStringLiteral("42")) << true << 42 << true << 42.0 << true;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << true << 0 << true << 0.0 << false;
    // Not a whole number, so the int reader fails and leaves 0, not a truncated 2. Reading it as a
    // double succeeds.
    QTest::newRow("decimal") << QVariant(QStringLiteral("2.5")) << false << 0 << true << 2.5 << true;
    QTest::newRow("false any case") << QVariant(QStringLiteral("fAlSe")) << false << 0 << false << 0.0 << false;
    QTest::newRow("off") << QVariant(QStringLiteral("off")) << false << 0 << false << 0.0 << false;
    QTest::newRow("no") << QVariant(QStringLiteral("No")) << false << 0 << false << 0.0 << false;
    // The words for no are compared without trimming, so the leading space turns this into yes.
    QTest::newRow("padded no is yes") << QVariant(QStringLiteral(" no")) << false << 0 << false << 0.0 << true;
    QTest::newRow("empty is yes") << QVariant(QString()) << false << 0 << false << 0.0 << true;
    QTest::newRow("bool false") << QVariant(false) << true << 0 << true << 0.0 << false;
    QTest::newRow("stored integer") << QVariant(qlonglong(-7)) << true << -7 << true << -7.0 << true;
}

void TestDBValue::readers()
{
    QFETCH(QVariant, value);
    QFETCH(bool, intOk);
    QFETCH(int, intValue);
    QFETCH(bool, doubleOk);
    QFETCH(double, doubleValue);
    QFETCH(bool, boolValue);
    // The declared type is not consulted: every reader reads the value itself.
    for (DBConfigType eType : {DBCT_BOOL, DBCT_STRING}) {
        // No row expects -1, so a reader that fails without writing its result is caught: on
        // failure the value must become 0.
        int iValue = -1;
        QCOMPARE(ToInt(iValue, value, eType), intOk);
        QCOMPARE(iValue, intValue);
        double dValue = -1;
        QCOMPARE(ToDouble(dValue, value, eType), doubleOk);
        QCOMPARE(dValue, doubleValue);
        // Starts as the opposite of the expected value, so a reader that leaves it alone cannot
        // pass. Reading a bool succeeds for each row, even for text that is no number.
        bool bValue = !boolValue;
        QVERIFY(ToBool(bValue, value, eType));
        QCOMPARE(bValue, boolValue);
        QString strValue = QStringLiteral("x");
        QVERIFY(ToString(strValue, value, eType));
        QCOMPARE(strValue, value.toString());
    }
}

QTEST_GUILESS_MAIN(TestDBValue)
#include "tst_dbvalue.moc"
