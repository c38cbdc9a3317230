// The main-information caches on the lobby list store of a temporary
// installation: what goes in comes back, stored rows are read as outside
// input, and values never become SQL.
#include "CLobbyListDB.h"
#include "ListReplyReader.h"
#include "LobbyTestSetup.h"
#include "SNGMainInfo.h"
#include "TableMainInfo.h"
#include "TournamentMainInfo.h"

#include <QTest>

#include <algorithm>
#include <random>

#include <cstring>

using namespace LobbyTestSetup;

namespace {
// Builds a complete record with known values, which the round-trip and replace tests later compare
// field by field. Changing a default here, such as 77 for the timestamp or 6 for the seats, breaks
// the literals those tests expect.
_LL_TABLE_MAIN_INFO Table(quint32 id, const QString& name)
{
    _LL_TABLE_MAIN_INFO info;
    info.ulID = id;
    info.ulTimestamp = 77;
    info.strName = name;
    // The field holds four raw bytes, so exactly four are copied and the literal's terminating NUL
    // is left out.
    std::memcpy(info.szGameType, "HOLD", 4);
    info.cLimit = 'N';
    info.cMoneyType = 'R';
    info.ulSmallBlind = 50;
    info.ulStakesLow = 100;
    info.ulStakesHigh = 200;
    info.ucMaxPlayers = 6;
    return info;
}

// Taking the array by reference to exactly four chars lets only a field of that size through. The
// explicit length keeps trailing NULs, so a short type such as 7C comes back as four bytes and not
// two.
QByteArray GameType(const char (&field)[4])
{
    return QByteArray(field, 4);
}

// Counts through a query of its own rather than through the cache classes. A query that gives no
// result row yields -1, which can't be mistaken for the 0 of an empty table.
int Rows(const QString& table)
{
    const QList<QStringList> rows =
        TestStores::Query(CLobbyListDB::GetInstance()->GetPath(), QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

// Writes one column of a cached row as the test's own statement.
bool Poke(const QString& table, const QString& column, const QString& idColumn, quint32 id, const QVariant& value)
{
    // Table and column names are spliced into the statement because SQL can't bind identifiers;
    // the value and the id are bound. Going round the cache's own writer is what lets a test plant
    // values that the writer might cut or change.
    return TestStores::Exec(CLobbyListDB::GetInstance()->GetPath(),
                            {QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, idColumn)},
                            {{value, id}});
}
} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data. initTestCase runs once before them all, cleanup after every single data row, and
// cleanupTestCase once at the end.
class TestMainInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void tableRoundTrip_data();
    void tableRoundTrip();
    void namesLoseTheirBreaks_data();
    void namesLoseTheirBreaks();
    void updateReplacesRow();
    void configBitsKeepAllBits_data();
    void configBitsKeepAllBits();
    void sngNameCutOnStore();
    void idZero();
    void storedRowsAreOutsideInput_data();
    void storedRowsAreOutsideInput();
    void readAheadAnswersInAnyOrder_data();
    void readAheadAnswersInAnyOrder();
    void readAheadPassesOverIdsOutOfRange();

private:
    // Held by the test object, so the installation outlives every test and is released only after
    // cleanupTestCase has closed the stores.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestMainInfo::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
    // without an installation.
    m_pInstall = OpenEnglishInstallation();
    QVERIFY(m_pInstall);
}

// Runs after each data row, so every row starts with empty tables. The tests depend on it: they
// reuse ids such as 3 and 9 and expect exact row counts.
void TestMainInfo::cleanup()
{
    for (const QString& table :
         {CLobbyListDB::strTableNameTable, CLobbyListDB::strTableNameTourn, CLobbyListDB::strTableNameSNG})
        QVERIFY(CLobbyListDB::GetInstance()->Delete(table, {}));
}

void TestMainInfo::cleanupTestCase()
{
    TestStores::CloseAll();
}

void TestMainInfo::tableRoundTrip_data()
{
    QTest::addColumn<QByteArray>("gameType");
    QTest::addColumn<char>("limit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("gameTypeBack");
    QTest::addColumn<QString>("nameBack");
    QTest::addColumn<bool>("inTransaction");
    // Each case alone and inside a transaction, as a reply stores its rows.
    const auto row = [](const char* what, const QByteArray& gameType, char limit, const QString& name,
                        const QByteArray& gameTypeBack, const QString& nameBack) {
        for (bool inTransaction : {false, true}) {
            QTest::newRow(qPrintable(QString::fromLatin1(what) +
                                     (inTransaction ? QStringLiteral(", in a transaction") : QString())))
                << gameType << limit << name << gameTypeBack << nameBack << inTransaction;
        }
    };
    row("four-character game type", QByteArray("OMHL"), 'P', "Aurora", QByteArray("OMHL"), "Aurora");
    // The length of 4 is needed because the expected value ends in NULs, which the constructor
    // without a length would drop.
    row("two-character game type", QByteArray("7C"), 'F', "Bell", QByteArray("7C\0\0", 4), "Bell");
    row("empty limit", QByteArray("HOLD"), char(0), "Cove", QByteArray("HOLD"), "Cove");
    // Spliced into a statement, this name would close the string literal and drop the very table
    // under test. It has to come back character for character.
    row("SQL in the name, stored as typed", QByteArray("HOLD"), 'N', "x'); DROP TABLE tbl_tablemaininfo; --",
        QByteArray("HOLD"), "x'); DROP TABLE tbl_tablemaininfo; --");
    row("Latin-1 name", QByteArray("HOLD"), 'N', QString::fromLatin1("Caf\xe9 \xc6gir"), QByteArray("HOLD"),
        QString::fromLatin1("Caf\xe9 \xc6gir"));
    // 75 characters go in and 60 are expected back. Tournament names of the same length are
    // expected back whole in configBitsKeepAllBits.
    const QString longName(75, QLatin1Char('n'));
    row("table name of 75 reads its field's 60", QByteArray("HOLD"), 'N', longName, QByteArray("HOLD"),
        longName.left(60));
}

void TestMainInfo::tableRoundTrip()
{
    QFETCH(QByteArray, gameType);
    QFETCH(char, limit);
    QFETCH(QString, name);
    QFETCH(QByteArray, gameTypeBack);
    QFETCH(QString, nameBack);
    QFETCH(bool, inTransaction);
    // The id has four different bytes, so a cut or swapped one would not match when read back.
    _LL_TABLE_MAIN_INFO info = Table(0x12345678, name);
    // Clears the HOLD that Table() put there. Without this, the two bytes of 7C would leave the
    // old tail and store 7CLD.
    std::memset(info.szGameType, 0, 4);
    std::memcpy(info.szGameType, gameType.constData(), size_t(gameType.size()));
    info.cLimit = limit;
    // The largest 32-bit value does not fit a signed 32-bit integer, so it comes back right only
    // if the column is handled as unsigned or wider.
    info.ulStakesHigh = 0xFFFFFFFFu;
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    if (inTransaction)
        QVERIFY(pStore->StartTransaction());
    QVERIFY(TableMainInfo::UpdateTableMainInfo(info));
    if (inTransaction)
        QVERIFY(pStore->EndTransaction(true));

    _LL_TABLE_MAIN_INFO back;
    QVERIFY(TableMainInfo::GetTableMainInfo(0x12345678, back));
    QCOMPARE(back.ulID, 0x12345678u);
    QCOMPARE(back.ulTimestamp, 77u);
    QCOMPARE(back.strName, nameBack);
    QCOMPARE(GameType(back.szGameType), gameTypeBack);
    QCOMPARE(back.cLimit, limit);
    QCOMPARE(back.cMoneyType, 'R');
    QCOMPARE(back.ulSmallBlind, 50u);
    QCOMPARE(back.ulStakesLow, 100u);
    QCOMPARE(back.ulStakesHigh, 0xFFFFFFFFu);
    QCOMPARE(back.ucMaxPlayers, quint8(6));
    // The timestamp has a look-up of its own, which must agree with the one in the full record.
    QCOMPARE(TableMainInfo::GetTimestamp(0x12345678), 77u);
    QCOMPARE(Rows(CLobbyListDB::strTableNameTable), 1);
}

// Only tab, carriage return and line feed are dropped, wherever they stand, and nothing is put in
// their place: a CR LF pair inside a word joins its halves. Vertical tab, form feed and other
// control characters stay.
void TestMainInfo::namesLoseTheirBreaks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << "Aurora 6-max" << "Aurora 6-max";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("first") << "\tAurora" << "Aurora";
    QTest::newRow("last") << "Aurora\n" << "Aurora";
    QTest::newRow("line break pair") << "Au\r\nrora" << "Aurora";
    QTest::newRow("only breaks") << "\r\n\t\t" << "";
    QTest::newRow("other control characters stay") << "A\vu\fr\x01" << "A\vu\fr\x01";
    // The second character lies outside the basic plane and takes two UTF-16 units in a QString.
    // Removing the breaks on either side must leave that pair whole.
    QTest::newRow("beside non-Latin text") << QString::fromUtf8("\xe7\x89\x8c\t\xf0\x9f\x82\xa1\n")
                                           << QString::fromUtf8("\xe7\x89\x8c\xf0\x9f\x82\xa1");
}

void TestMainInfo::namesLoseTheirBreaks()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(ListReplyReader::WithoutBreaks(name), shown);
}

// Stores id 9 twice with different values. The second store has to overwrite the row, so the count
// stays at 1 and every changed field shows its new value.
void TestMainInfo::updateReplacesRow()
{
    QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(9, QStringLiteral("Old"))));
    _LL_TABLE_MAIN_INFO newer = Table(9, QStringLiteral("New"));
    newer.ulTimestamp = 78;
    newer.cMoneyType = 'P';
    newer.ucMaxPlayers = 10;
    QVERIFY(TableMainInfo::UpdateTableMainInfo(newer));
    QCOMPARE(Rows(CLobbyListDB::strTableNameTable), 1);
    _LL_TABLE_MAIN_INFO back;
    QVERIFY(TableMainInfo::GetTableMainInfo(9, back));
    QCOMPARE(back.strName, QStringLiteral("New"));
    QCOMPARE(back.ulTimestamp, 78u);
    QCOMPARE(back.cMoneyType, 'P');
    QCOMPARE(back.ucMaxPlayers, quint8(10));

    // A missing row leaves the record as it was.
    _LL_TABLE_MAIN_INFO untouched = Table(5, QStringLiteral("Kept"));
    QVERIFY(!TableMainInfo::GetTableMainInfo(10, untouched));
    QCOMPARE(untouched.strName, QStringLiteral("Kept"));
    // An id without a row gives timestamp 0, the same answer as a row whose stored timestamp is 0.
    QCOMPARE(TableMainInfo::GetTimestamp(10), 0u);
}

void TestMainInfo::configBitsKeepAllBits_data()
{
    QTest::addColumn<quint64>("bits");
    // The values sit where narrower types fail. 2^32 + 1 cut to 32 bits gives 1, 2^63 + 1 is
    // beyond a signed 64-bit integer and loses its last bit in a double, and all bits set reads as
    // -1 when signed.
    QTest::newRow("0") << quint64(0);
    QTest::newRow("2^32 + 1") << (quint64(1) << 32) + 1;
    QTest::newRow("2^63 + 1") << (quint64(1) << 63) + 1;
    QTest::newRow("all bits") << ~quint64(0);
}

void TestMainInfo::configBitsKeepAllBits()
{
    QFETCH(quint64, bits);
    _LL_TOURN_MAIN_INFO tournament;
    tournament.ulID = 31;
    // Longer than the 60 characters a table name keeps; the tournament cache must return all 75.
    tournament.strName = QString(75, QLatin1Char('t'));
    tournament.ullConfigBits = bits;
    tournament.ulBuyIn = 1000;
    tournament.ulFee = 100;
    QVERIFY(TournamentMainInfo::UpdateTournMainInfo(tournament));
    _LL_TOURN_MAIN_INFO tournamentBack;
    QVERIFY(TournamentMainInfo::GetTournMainInfo(31, tournamentBack));
    QCOMPARE(tournamentBack.ullConfigBits, bits);
    QCOMPARE(tournamentBack.strName, tournament.strName);
    QCOMPARE(tournamentBack.ulBuyIn, 1000u);
    QCOMPARE(tournamentBack.ulFee, 100u);

    // The same bits go through the second cache, which has its own table and its own conversion.
    _LL_SNG_MAIN_INFO sng;
    sng.ulID = 32;
    sng.ullConfigBits = bits;
    sng.ucMaxPlayers = 9;
    QVERIFY(SNGMainInfo::UpdateSNGMainInfo(sng));
    _LL_SNG_MAIN_INFO sngBack;
    QVERIFY(SNGMainInfo::GetSNGMainInfo(32, sngBack));
    QCOMPARE(sngBack.ullConfigBits, bits);
    QCOMPARE(sngBack.ucMaxPlayers, quint8(9));
}

// Reads the column directly, since a look-up through SNGMainInfo could not tell a name cut when
// stored from one cut when read. Of 75 characters, 60 must be in the table.
void TestMainInfo::sngNameCutOnStore()
{
    _LL_SNG_MAIN_INFO sng;
    sng.ulID = 40;
    sng.ulTimestamp = 3;
    sng.strName = QString(75, QLatin1Char('s'));
    QVERIFY(SNGMainInfo::UpdateSNGMainInfo(sng));
    const QList<QStringList> stored = TestStores::Query(
        CLobbyListDB::GetInstance()->GetPath(), QStringLiteral("SELECT SMI_cName FROM tbl_sngmaininfo WHERE SMI_iID = 40"));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().first().size(), 60);
    QCOMPARE(SNGMainInfo::GetTimestamp(40), 3u);
}

void TestMainInfo::idZero()
{
    // A row under id 0, as a foreign writer could leave it: reads of id 0
    // never look, the timestamp looks it up like any id.
    QVERIFY(TestStores::Exec(CLobbyListDB::GetInstance()->GetPath(),
                             {QStringLiteral("INSERT INTO tbl_tablemaininfo (TMI_iID, TMI_iTimestamp, TMI_cName) "
                                             "VALUES (0, 5, 'zero')")}));
    // The record is filled beforehand to show that a refused read leaves it unchanged.
    _LL_TABLE_MAIN_INFO info = Table(1, QStringLiteral("Kept"));
    QVERIFY(!TableMainInfo::GetTableMainInfo(0, info));
    QCOMPARE(info.strName, QStringLiteral("Kept"));
    QCOMPARE(TableMainInfo::GetTimestamp(0), 5u);
    _LL_TOURN_MAIN_INFO tournament;
    QVERIFY(!TournamentMainInfo::GetTournMainInfo(0, tournament));
    _LL_SNG_MAIN_INFO sng;
    QVERIFY(!SNGMainInfo::GetSNGMainInfo(0, sng));
}

// Each row names a column to overwrite, the raw value to put there, the record field to look at
// and the text that field must give. A value out of range becomes a fixed substitute, except for
// the seat count, which keeps its low bits.
void TestMainInfo::storedRowsAreOutsideInput_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // 300 is 256 + 44, so 44 is left in eight bits.
    QTest::newRow("max players 300 reads its low 8 bits") << "TMI_iMaxPlayers" << QVariant(300) << "max" << "44";
    QTest::newRow("no number reads 0") << "TMI_iSmallBlind" << QVariant("many") << "smallblind" << "0";
    QTest::newRow("negative reads 0") << "TMI_iStakesLow" << QVariant(-5) << "stakeslow" << "0";
    QTest::newRow("above 32 bits reads 0") << "TMI_iStakesLow" << QVariant(qint64(1) << 40) << "stakeslow" << "0";
    QTest::newRow("unknown money type") << "TMI_cMoneyType" << QVariant("Z") << "money" << "-";
    QTest::newRow("two-character money type") << "TMI_cMoneyType" << QVariant("RP") << "money" << "-";
    // The expected text is one NUL character, not an empty string, because the test turns the char
    // field into a string of length one.
    QTest::newRow("empty money type reads NUL") << "TMI_cMoneyType" << QVariant("") << "money" << QString(QChar(0));
    // The two bytes are UTF-8 for a single accented letter, so this is one character that is no
    // known limit. It reads as NUL, while an unknown money type reads as a dash.
    QTest::newRow("unknown limit reads none") << "TMI_cLimit" << QVariant("\xc3\xa9") << "limit" << QString(QChar(0));
    // Five characters can't fit the four-byte field. The whole type is dropped rather than cut to
    // HOLD, so four NULs remain, which the test strips to an empty text.
    QTest::newRow("game type of five") << "TMI_cGameType" << QVariant("HOLDX") << "gametype" << "";
    QTest::newRow("game type with a control character")
        << "TMI_cGameType" << QVariant(QStringLiteral("HO\nD")) << "gametype" << "";
    // Poke goes past the writer, so all 500 characters are in the table and the cut to 60 has to
    // happen on reading.
    QTest::newRow("name of 500 reads 60") << "TMI_cName" << QVariant(QString(500, QLatin1Char('w'))) << "name"
                                          << QString(60, QLatin1Char('w'));
}

// Stores a good row, spoils one column and reads it back through the cache.
void TestMainInfo::storedRowsAreOutsideInput()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(3, QStringLiteral("Row"))));
    QVERIFY(Poke(CLobbyListDB::strTableNameTable, column, QStringLiteral("TMI_iID"), 3, stored));
    _LL_TABLE_MAIN_INFO back;
    // The read must succeed for every data row: one bad column falls back by itself and does not
    // cost the rest of the record.
    QVERIFY(TableMainInfo::GetTableMainInfo(3, back));
    QString value;
    // Turns the chosen field into text so that one comparison serves all types. A field name not
    // listed here falls through to the table name, so a new data row for another field needs its
    // own branch.
    if (field == QLatin1String("max"))
        value = QString::number(back.ucMaxPlayers);
    else if (field == QLatin1String("smallblind"))
        value = QString::number(back.ulSmallBlind);
    else if (field == QLatin1String("stakeslow"))
        value = QString::number(back.ulStakesLow);
    else if (field == QLatin1String("money"))
        value = QString(QChar::fromLatin1(back.cMoneyType));
    else if (field == QLatin1String("limit"))
        value = QString(QChar::fromLatin1(back.cLimit));
    else if (field == QLatin1String("gametype"))
        value = QString::fromLatin1(GameType(back.szGameType)).remove(QChar(0));
    else
        value = back.strName;
    QCOMPARE(value, expected);
}

// Supplies main(). The moc output is included because the Q_OBJECT class is declared in this
// source file and not in a header. The slots defined further down are still found, as the class
// already declares them.
QTEST_MAIN(TestMainInfo)
#include "tst_maininfo.moc"

void TestMainInfo::readAheadAnswersInAnyOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("ascending, as a transfer comes") << "ascending";
    QTest::newRow("descending: the first look-up reads it all") << "descending";
    QTest::newRow("shuffled") << "shuffled";
}

// Checks that look-ups give the same answers while a CReadAhead is alive, whatever order the ids
// come in and even when rows are stored meanwhile.
void TestMainInfo::readAheadAnswersInAnyOrder()
{
    QFETCH(QString, order);
    // Odd ids cached, more rows than one step of the read reads; even ids
    // and those past the last are not cached.
    constexpr quint32 Last = 9001;
    CLobbyListDB* store = CLobbyListDB::GetInstance();
    // One transaction covers all 4501 inserts, which saves a commit for each row.
    QVERIFY(store->StartTransaction());
    for (quint32 id = 1; id <= Last; id += 2)
        QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(id, QStringLiteral("T%1").arg(id))));
    QVERIFY(store->EndTransaction(true));
    // Runs from 0 to 9004, so it also asks for id 0, for every gap between cached rows and for
    // three ids past the last.
    QList<quint32> ids;
    for (quint32 id = 0; id <= Last + 3; ++id)
        ids << id;
    if (order == QLatin1String("descending"))
        std::reverse(ids.begin(), ids.end());
    // The fixed seed makes the shuffled order repeat from run to run, so a failure can be
    // reproduced.
    if (order == QLatin1String("shuffled"))
        std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
    {
        // Nothing is called on this object. Its lifetime alone sets the span, so the look-ups
        // below need no change to use it, and the closing brace ends it.
        TableMainInfo::CReadAhead readAhead;
        // Stored while held, before the read came to it or after.
        QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(8001, QStringLiteral("Fresh"))));
        // 8001 overwrites a cached row and 8002 fills a gap. The read-ahead must neither return
        // the old T8001 nor report 8002 as missing.
        QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(8002, QStringLiteral("New"))));
        int found = 0;
        for (quint32 id : qAsConst(ids)) {
            // A fresh record for each id, so nothing left from the previous look-up can pass for
            // an answer.
            _LL_TABLE_MAIN_INFO info;
            const bool cached = TableMainInfo::GetTableMainInfo(id, info);
            const bool expected = (id % 2 == 1 && id <= Last) || id == 8002;
            QVERIFY2(cached == expected, qPrintable(QString::number(id)));
            if (!cached)
                continue;
            ++found;
            const QString name = id == 8001 ? QStringLiteral("Fresh")
                                 : id == 8002 ? QStringLiteral("New")
                                              : QStringLiteral("T%1").arg(id);
            QCOMPARE(info.strName, name);
            QCOMPARE(info.ulID, id);
            QCOMPARE(info.ucMaxPlayers, quint8(6));
        }
        // Odd ids up to 9001 make 9002 / 2 = 4501 rows, and 8002 adds one, so 4502 must be found.
        QCOMPARE(found, int(Last + 1) / 2 + 1);
        // Id 3 has already been looked up as T3. Storing it again must replace what the read-ahead
        // answers, not only the row in the table.
        QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(3, QStringLiteral("Three"))));
        _LL_TABLE_MAIN_INFO three;
        QVERIFY(TableMainInfo::GetTableMainInfo(3, three));
        QCOMPARE(three.strName, QStringLiteral("Three"));
    }
    // Released, the store answers again.
    QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(4, QStringLiteral("Four"))));
    // Id 4 had no row during the read-ahead, so a leftover answer from it would be a miss.
    _LL_TABLE_MAIN_INFO four;
    QVERIFY(TableMainInfo::GetTableMainInfo(4, four));
    QCOMPARE(four.strName, QStringLiteral("Four"));
}

void TestMainInfo::readAheadPassesOverIdsOutOfRange()
{
    // Rows written by someone else, with ids no table has: the read steps
    // over them and still finds the tables around them.
    QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(7, QStringLiteral("Seven"))));
    QVERIFY(TableMainInfo::UpdateTableMainInfo(Table(9, QStringLiteral("Nine"))));
    // One id lies below the 32-bit unsigned range and one above it, so in id order the foreign
    // rows stand on both sides of 7 and 9.
    QVERIFY(TestStores::Exec(CLobbyListDB::GetInstance()->GetPath(),
                             {QStringLiteral("INSERT INTO tbl_tablemaininfo (TMI_iID, TMI_cName) VALUES (?, ?)"),
                              QStringLiteral("INSERT INTO tbl_tablemaininfo (TMI_iID, TMI_cName) VALUES (?, ?)")},
                             {{qint64(-5), QStringLiteral("Below")}, {qint64(5000000000), QStringLiteral("Above")}}));
    TableMainInfo::CReadAhead readAhead;
    _LL_TABLE_MAIN_INFO info;
    // Asking for the highest possible id first makes the read go past all the valid rows. 9 and
    // then 7 must still be found afterwards, although they were passed and are asked for in
    // descending order.
    QVERIFY(!TableMainInfo::GetTableMainInfo(0xFFFFFFFFu, info));
    QVERIFY(TableMainInfo::GetTableMainInfo(9, info));
    QCOMPARE(info.strName, QStringLiteral("Nine"));
    QVERIFY(TableMainInfo::GetTableMainInfo(7, info));
    QCOMPARE(info.strName, QStringLiteral("Seven"));
    QVERIFY(!TableMainInfo::GetTableMainInfo(8, info));
    // 5000000000 - 4294967296 = 705032704. If the read cut the foreign id to 32 bits instead of
    // skipping the row, a table called Above would turn up under this id.
    QVERIFY(!TableMainInfo::GetTableMainInfo(705032704, info)); // 5000000000 cut to 32 bits
}
