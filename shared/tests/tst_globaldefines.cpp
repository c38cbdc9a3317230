/*
 * Checks that the enumerations of GlobalDefines reach QML, the meta-object system and QDataStream
 * with the expected names and numbers. One registration at the start serves the whole run, since
 * the QML snippets can import the module only after it. The other tests query the static
 * meta-object and the meta-type registry, or write integers to a byte array and read them back
 * through the enumeration readers. Expected values are written as plain numbers or characters, so
 * renumbering an enumerator shows up as a failure.
 */
#include "GlobalDefines.h"

#include <QDataStream>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

class TestGlobalDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enumerationsFromQml_data();
    void enumerationsFromQml();
    void metaObjectOrder();
    void metaTypesByQualifiedName();
    void streamReaders_data();
    void streamReaders();
};

void TestGlobalDefines::initTestCase()
{
    // QtTest calls initTestCase once before the first test, so the import in enumerationsFromQml
    // resolves for each data row.
    GlobalDefines::RegisterQML();
}

void TestGlobalDefines::enumerationsFromQml_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("expected");

    QTest::newRow("screen position") << "GlobalDefines.SPO_Vertical" << 2;
    // The enumerator's value is the character code itself, so QML must see 80 for 'P'.
    QTest::newRow("money type is its character") << "GlobalDefines.MONEYTYPE_PLAY" << int('P');
    QTest::newRow("limit type") << "GlobalDefines.LT_FIXED_LIMIT" << int('F');
    QTest::newRow("table type") << "GlobalDefines.TT_SITANDGO" << int('S');
    QTest::newRow("game type") << "GlobalDefines.GT_5CARD" << 10;
    QTest::newRow("tournament status") << "GlobalDefines.TRNSTATUS_LATE_REG" << 22;
    QTest::newRow("countdown form") << "GlobalDefines.CST_Seconds" << 2;
    // The enumerators are single bits that can be joined: 1 | 2 gives 3.
    QTest::newRow("combined flags") << "GlobalDefines.SPO_Horizontal | GlobalDefines.SPO_Vertical" << 3;
}

void TestGlobalDefines::enumerationsFromQml()
{
    QFETCH(QString, expression);
    QFETCH(int, expected);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The expression is bound to an int property, so the QML engine evaluates it just as
    // application QML would.
    component.setData(
        QStringLiteral("import QtQml 2.0\nimport GlobalDefines 1.0\nQtObject { property int value: %1 }\n")
            .arg(expression)
            .toUtf8(),
        QUrl());
    // create() returns null if the snippet does not compile, for example when an enumerator is
    // unknown. The check below then prints the engine's error instead of dereferencing null.
    std::unique_ptr<QObject> pRoot(component.create());
    QVERIFY2(pRoot, qPrintable(component.errorString()));
    QCOMPARE(pRoot->property("value").toInt(), expected);
}

void TestGlobalDefines::metaObjectOrder()
{
    const QMetaObject& meta = GlobalDefines::staticMetaObject;
    const char* const names[] = {"MoneyType",      "LimitType",           "GameType",
                                 "TableType",      "TableConnectTypes",   "TournamentStatus",
                                 "TournamentType", "CountdownStringType", "ScreenPositionOutside"};
    for (const char* name : names) {
        const int index = meta.indexOfEnumerator(name);
        QVERIFY2(index >= 0, name);
        // Holds for ScreenPositionOutside too: its values are combined elsewhere, but the
        // enumerator itself must be exposed as a plain enumeration.
        QVERIFY(!meta.enumerator(index).isFlag());
    }

    // Declaration order, not sorted by value.
    const QMetaEnum status = meta.enumerator(meta.indexOfEnumerator("TournamentStatus"));
    const QList<QPair<const char*, int>> expected = {
        {"TRNSTATUS_ANNOUNCED", 1},       {"TRNSTATUS_REGISTERING", 2},    {"TRNSTATUS_SEATING", 3},
        {"TRNSTATUS_SEATED", 11},         {"TRNSTATUS_RUNNING", 4},        {"TRNSTATUS_ONBREAK", 5},
        {"TRNSTATUS_STARTINGBREAK", 13},  {"TRNSTATUS_COMPLETED", 6},      {"TRNSTATUS_COMPLETING", 12},
        {"TRNSTATUS_CANCELLED", 7},       {"TRNSTATUS_CANCELLING", 10},    {"TRNSTATUS_ONHOLD", 8},
        {"TRNSTATUS_NOTYETANNOUNCED", 9}, {"TRNSTATUS_STARTINGADDON", 14}, {"TRNSTATUS_ADDONPERIOD", 15},
        {"TRNSTATUS_LATE_REG", 22}};
    // The count is compared first because the loop walks only the expected list; an enumerator
    // added at the end would otherwise go unnoticed.
    QCOMPARE(status.keyCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // QCOMPARE compares C strings by content, not by address.
        QCOMPARE(status.key(i), expected.at(i).first);
        QCOMPARE(status.value(i), expected.at(i).second);
    }
    const QMetaEnum money = meta.enumerator(meta.indexOfEnumerator("MoneyType"));
    // Both directions are checked: the key gives the character code, and the code 'R' gives the
    // key back.
    QCOMPARE(money.keyToValue("MONEYTYPE_UNKNOWN"), int('-'));
    QCOMPARE(money.valueToKey('R'), "MONEYTYPE_DOLLAR");
}

void TestGlobalDefines::metaTypesByQualifiedName()
{
    // Queued connections made by signature text find the types by these names.
    for (const char* name :
         {"GlobalDefines::MoneyType", "GlobalDefines::LimitType", "GlobalDefines::GameType", "GlobalDefines::TableType",
          "GlobalDefines::TableConnectTypes", "GlobalDefines::TournamentStatus", "GlobalDefines::TournamentType",
          "GlobalDefines::CountdownStringType", "GlobalDefines::ScreenPositionOutside"}) {
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    }
    // The id found by text must equal the compile-time id, or a lookup by name would deliver
    // another type.
    QCOMPARE(QMetaType::type("GlobalDefines::MoneyType"), qMetaTypeId<GlobalDefines::MoneyType>());
}

void TestGlobalDefines::streamReaders_data()
{
    QTest::addColumn<int>("byteOrder");
    QTest::addColumn<qint32>("stored");

    // Each value runs in both byte orders, so a reader that ignores the order set on the stream
    // fails one of the two rows.
    for (int order : {int(QDataStream::BigEndian), int(QDataStream::LittleEndian)}) {
        const char* suffix = order == QDataStream::BigEndian ? " big endian" : " little endian";
        QTest::newRow(QByteArray("euro").append(suffix).constData()) << order << qint32('E');
        // The readers must not validate: 5 and -3 have to arrive unchanged in the enumeration
        // variable.
        QTest::newRow(QByteArray("no enumerator, kept").append(suffix).constData()) << order << qint32(5);
        QTest::newRow(QByteArray("negative, kept").append(suffix).constData()) << order << qint32(-3);
    }
}

void TestGlobalDefines::streamReaders()
{
    QFETCH(int, byteOrder);
    QFETCH(qint32, stored);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::ByteOrder(byteOrder));
        // One copy for each of the four readers below, then a 7 as end marker. Five values of four
        // bytes make the 20 bytes checked next.
        for (int i = 0; i < 4; ++i)
            out << stored;
        out << qint32(7);
    }
    QCOMPARE(bytes.size(), 20);

    QDataStream in(bytes);
    in.setByteOrder(QDataStream::ByteOrder(byteOrder));
    // Starts as '-', which is 45 and not among the stored values, so a reader that leaves the
    // variable alone is noticed.
    GlobalDefines::MoneyType money = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::GameType game = GlobalDefines::GT_HOLDEM;
    GlobalDefines::LimitType limit = GlobalDefines::LT_NO_LIMIT;
    GlobalDefines::TableType table = GlobalDefines::TT_NORMAL;
    in >> money >> game >> limit >> table;
    QCOMPARE(int(money), stored);
    QCOMPARE(int(game), stored);
    QCOMPARE(int(limit), stored);
    QCOMPARE(int(table), stored);
    // Each read exactly four bytes.
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 7);
    QCOMPARE(in.status(), QDataStream::Ok);
}

QTEST_MAIN(TestGlobalDefines)
#include "tst_globaldefines.moc"
