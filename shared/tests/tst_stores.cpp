/*
 * Checks the program's local SQLite stores by what they leave on disk: table definitions, version
 * rows, upgraded rows, files moved aside and refusals to open. A test first makes a
 * CTestInstallation, then either runs the whole start-up through OpenAllAsTheCoreDoes or prepares
 * files by hand before doing so. The stores are process-wide singletons, so a test that touches a
 * store's file directly does it before the start-up or after TestStores::CloseAll, and then asks
 * for the instance again. Data tables pass a store as a number, which Store turns back into an
 * instance. TestLocalStores::cleanup closes the stores between tests, so no test builds on
 * another's open connections.
 */
#include "CConfigDB.h"
#include "CHandHistoryDB.h"
#include "CLobbyListDB.h"
#include "CPipeWatch.h"
#include "CPlayerInfoDB.h"
#include "CSettingsDB.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslationDB.h"
#include "CUnopenableFile.h"
#include "Pathes.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {
// The values travel through the int columns of the data tables and come back through Store. Their
// order carries no meaning for the start-up, which spells out its own two orders.
enum EStore { ConfigStore, SettingsStore, TranslationStore, HandHistoryStore, LobbyListStore, PlayerInfoStore };

// Asks for the singleton at the time of the call, so tests call it again after
// TestStores::CloseAll instead of keeping an older pointer. Callers dereference the result at
// once, so a new enum value needs a case here too.
CLocalDB* Store(int iStore)
{
    switch (iStore) {
    case ConfigStore: return CConfigDB::GetInstance();
    case SettingsStore: return CSettingsDB::GetInstance();
    case TranslationStore: return CTranslationDB::GetInstance();
    case HandHistoryStore: return CHandHistoryDB::GetInstance();
    case LobbyListStore: return CLobbyListDB::GetInstance();
    case PlayerInfoStore: return CPlayerInfoDB::GetInstance();
    }
    return nullptr;
}

// The core's start-up: the singletons in one order, Init and IsOpen in
// another; what was set aside on the way goes to plSetAside.
bool OpenAllAsTheCoreDoes(QStringList* plSetAside = nullptr)
{
    // The returned pointers are not needed; the calls are here to bring the instances into being
    // in this order before the loop initialises the first of them.
    CConfigDB::GetInstance();
    CSettingsDB::GetInstance();
    CTranslationDB::GetInstance();
    CHandHistoryDB::GetInstance();
    CLobbyListDB::GetInstance();
    CPlayerInfoDB::GetInstance();
    // Settings come before the configuration here, the other way round than above. The loop ends
    // at the first store that fails, so the ones after it are left without their Init; a missing
    // configuration, for instance, stops it at the second store.
    for (int iStore :
         {SettingsStore, ConfigStore, TranslationStore, HandHistoryStore, LobbyListStore, PlayerInfoStore}) {
        QString strAside;
        // IsOpen is asked after InitOrSetAside, and the short circuit skips it when that has
        // failed already. A store that claims success without an open connection counts as a
        // failure as well.
        if (!Store(iStore)->InitOrSetAside(strAside) || !Store(iStore)->IsOpen())
            return false;
        // An empty name means nothing was moved, so an undisturbed start adds nothing and tests
        // can compare the list with an empty one. The list is appended to, not cleared.
        if (plSetAside && !strAside.isEmpty())
            *plSetAside << strAside;
    }
    return true;
}

// As the program names a user: "root (user id 0)", or the bare id.
QString UserText(uid_t uid)
{
    // getpwuid returns null for an id without an entry, which leads to the bare form. Its result
    // may lie in storage that the next call overwrites, so the name is copied into a QString right
    // away.
    const struct passwd* pEntry = getpwuid(uid);
    if (pEntry && pEntry->pw_name)
        return QStringLiteral("%1 (user id %2)").arg(QString::fromLocal8Bit(pEntry->pw_name)).arg(uid);
    return QStringLiteral("user id %1").arg(uid);
}

// Truncate keeps the tail of a longer earlier file from surviving behind the new bytes. A failed
// open or a short write gives false, and the file closes when the QFile goes out of scope.
bool WriteBytes(const QString& strPath, const QByteArray& baBytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(baBytes) == baBytes.size();
}

// A file that cannot be opened yields a marker text, not an empty array, so a missing file cannot
// pass for an empty one in a comparison.
QByteArray ReadBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What the player's editor leaves when it saves text over a store.
const QByteArray baText = QByteArray("settings of the table, written over by an editor\n").repeated(41).left(2048);
// The header SQLite checks, and a page behind it that is noise.
QByteArray DamagedPages(const QString& strPath)
{
    // The file is read whole so that its length stays the same after the damage. Less than 4096
    // bytes gives an empty array, which the caller checks for before it writes anything back.
    QByteArray baFile = ReadBytes(strPath);
    if (baFile.size() < 4096)
        return QByteArray();
    // SQLite's file header takes bytes 0 to 99, so the loop leaves these alone and the file still
    // announces itself as a database. Bytes 100 to 4095, 3996 in number, become noise.
    for (int i = 100; i < 4096; ++i)
        baFile[i] = char(0xa5);
    return baFile;
}

// SQLite keeps the text of a CREATE TABLE with its line breaks and SQL comments, so a comparison
// with this result is sensitive to spacing and wording, not just to columns. A failed query and an
// unknown table both give the marker text.
QString StoredDefinition(CLocalDB* pStore, const QString& strTable)
{
    QSqlQuery query =
        pStore->GetQuery(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {strTable});
    if (!query.exec() || !query.next())
        return QStringLiteral("<missing>");
    return query.value(0).toString();
}

// The names come back sorted, so an expected list has to be in alphabetical order as well.
// Indexes, including those SQLite makes for a primary key, have another type and do not appear. A
// failed query gives an empty list.
QStringList Tables(CLocalDB* pStore)
{
    QStringList lTables;
    QSqlQuery query =
        pStore->GetQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {});
    if (query.exec()) {
        while (query.next())
            lTables << query.value(0).toString();
    }
    return lTables;
}

// Reads the value stored under the key "version" in tbl_dbinfo and returns it as text, which is
// why tests compare with strings such as "2". Without such a row the marker stands in for it.
QString Version(CLocalDB* pStore)
{
    CLocalDB::Row row;
    if (!pStore->SelectOne(row, QStringLiteral("tbl_dbinfo"), {},
                           {{QStringLiteral("DBI_cKey"), QStringLiteral("version")}}))
        return QStringLiteral("<none>");
    return row.value(QStringLiteral("DBI_cValue")).toString();
}

// Builds a store file by hand, as an older client would have left it.
bool WriteFile(const QString& strPath, const QStringList& lStatements)
{
    // The connection name is fixed, so the connection has to be removed again before the next call
    // can use it.
    const QString strName = QStringLiteral("writer");
    bool bOk = true;
    {
        // The inner block ends the lives of the database handle and the query before
        // removeDatabase runs. Qt warns that the connection is still in use, and invalidates the
        // queries on it, if either object outlives that call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), strName);
        db.setDatabaseName(strPath);
        bOk = db.open();
        QSqlQuery query(db);
        // After the first failure the remaining statements are skipped and the result stays false.
        // There is no surrounding transaction, so statements that ran before the failure remain in
        // the file.
        for (const QString& strStatement : lStatements)
            bOk = bOk && query.exec(strStatement);
        db.close();
    }
    QSqlDatabase::removeDatabase(strName);
    return bOk;
}

// Has two uses: the text storedDefinitions expects, and the statement that builds the older files
// by hand. A change of even one space has to match what the stores themselves execute.
const QString strDBInfo =
    QStringLiteral("CREATE TABLE tbl_dbinfo (  DBI_cKey CHAR(30) PRIMARY KEY, -- key of the dbinfo entry\n"
                   "  DBI_cValue CHAR(1024) -- value for the dbinfo entry\n"
                   ")");
// Shared by storedDefinitions and by the version 1 file of olderFileIsUpgradedAndKeepsRows, so
// that older file holds the same columns the current store defines and its rows can be read with
// them.
const QString strPlayerInfo = QStringLiteral("CREATE TABLE tbl_playerinfo (\n"
                                             "  PIN_cUser CHAR(32), -- the nick of the player which created the info\n"
                                             "  PIN_cPlayer CHAR(32), -- nick of the player to which the info belongs\n"
                                             "  PIN_cNote CHAR(60), -- note about the player\n"
                                             "  PIN_iTagID INTEGER DEFAULT 0, -- foreign key to tag\n"
                                             "  PIN_iPlayerFlags INTEGER DEFAULT 0, -- flags about the player\n"
                                             "  PIN_iRating INTEGER DEFAULT 0, -- player's rating\n"
                                             "  PIN_iCustomAvatar INTEGER DEFAULT 0, -- player's custom avatar id\n"
                                             "  PIN_iLastOnline INTEGER, -- the player's last online time\n"
                                             "  PIN_iTimestamp INTEGER, -- timestamp of last change\n"
                                             "  PRIMARY KEY(PIN_cUser, PIN_cPlayer) -- primary key\n"
                                             ")");
} // namespace

// Qt Test calls the private slots as test functions in the order they are declared. A slot whose
// name ends in _data fills the table for the test of the same name, which then runs once per row;
// cleanup is called by the framework and is no test itself.
class TestLocalStores : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void allStoresOpenInStartUpOrder();
    void storedDefinitions_data();
    void storedDefinitions();
    void versionRows_data();
    void versionRows();
    void olderFileIsUpgradedAndKeepsRows();
    void changedDefinitionOfAPendingStepIsReplaced();
    void handHistoryLookupsUseTheIndex_data();
    void handHistoryLookupsUseTheIndex();
    void shippedDatabasesAreOnlyOpened();
    void missingShippedDatabase_data();
    void missingShippedDatabase();
    void newInstanceAfterDestroyWorksAtOnce();
    void lobbyListCommitLeavesTheLogCopyToItsThread();
    void damagedStoreIsSetAside_data();
    void damagedStoreIsSetAside();
    void setAsideNameIsNeverTaken_data();
    void setAsideNameIsNeverTaken();
    void lockedStoreStaysInPlace();
    void unopenableStoreStaysInPlace_data();
    void unopenableStoreStaysInPlace();
    void pipeIsNeverWaitedOn_data();
    void pipeIsNeverWaitedOn();
};

// Qt Test calls this after each test row, also when a failed check has left the test early, so
// tests need no closing code of their own on failure. The test's local CTestInstallation has
// already been destroyed by then.
void TestLocalStores::cleanup()
{
    TestStores::CloseAll();
}

// The basic case for the others: a new installation starts up, and the files land where Pathes
// says they do.
void TestLocalStores::allStoresOpenInStartUpOrder()
{
    // Made before the first store is asked for, as in the other tests. The checks below show that
    // the stores' files end up in the folders of this object.
    CTestInstallation install;
    QVERIFY(install.IsValid());
    QVERIFY(OpenAllAsTheCoreDoes());
    // These four are the stores the client creates. The configuration and the translations are
    // databases that come with the program and live under Resources, so they are not looked for
    // here.
    for (const char* name : {"settings.sqlite", "playerinfo.sqlite", "lobbylist.sqlite", "handhistory.sqlite"})
        QVERIFY2(QFile::exists(install.Tmp() + QLatin1Char('/') + QLatin1String(name)), name);
    QCOMPARE(CSettingsDB::GetInstance()->GetPath(), Pathes::Tmp() + QStringLiteral("/settings.sqlite"));
    QCOMPARE(CConfigDB::GetInstance()->GetPath(), Pathes::Resources() + QStringLiteral("/config.sqlite"));
    // The connection carries the path as its name, so it can be removed by it.
    QVERIFY(QSqlDatabase::contains(Pathes::LobbyListDB()));
    // A second CLocalDB on the same path opens beside the singleton's connection and needs no Init
    // call to report itself open.
    QVERIFY(CLocalDB(Pathes::LobbyListDB(), false, false).IsOpen());
}

// Each row names a store, a table and the exact text SQLite should have kept for it. A deliberate
// change to a store's CREATE statement therefore has to be repeated here to the letter.
void TestLocalStores::storedDefinitions_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("definition");

    // The loop variable is an int, which matches the column. The row name carries the enum's
    // number, so "dbinfo of store 1" is the settings store and "dbinfo of store 5" the player
    // info.
    for (int iStore : {SettingsStore, PlayerInfoStore, LobbyListStore, HandHistoryStore})
        QTest::addRow("dbinfo of store %d", iStore) << iStore << QStringLiteral("tbl_dbinfo") << strDBInfo;

    // The cast to int is needed because QTest checks the type of a value against its column, and
    // an enum is another type. URS_iTimestamp shares a line with URS_iType in the stored text;
    // moving it to a line of its own would fail the comparison.
    QTest::newRow("settings") << int(SettingsStore) << QStringLiteral("tbl_settings")
                              << QStringLiteral("CREATE TABLE tbl_settings (\n"
                                                "  URS_cUser CHAR(32),\n"
                                                "  URS_cArea CHAR(64),\n"
                                                "  URS_cKey CHAR(128),\n"
                                                "  URS_cValue TEXT,\n"
                                                "  URS_iType INTEGER, URS_iTimestamp INTEGER DEFAULT 0,\n"
                                                "  PRIMARY KEY(URS_cUser, URS_cArea, URS_cKey)\n"
                                                ")");
    QTest::newRow("player info") << int(PlayerInfoStore) << QStringLiteral("tbl_playerinfo") << strPlayerInfo;
    // The last column has no comma before its SQL comment. The comment belongs to the stored text
    // and is compared like the rest.
    QTest::newRow("player tags") << int(PlayerInfoStore) << QStringLiteral("tbl_playertags")
                                 << QStringLiteral("CREATE TABLE tbl_playertags (\n"
                                                   "  PTG_iID INTEGER PRIMARY KEY, -- the primary key\n"
                                                   "  PTG_cUser CHAR(32), -- nick of the user which created the tag\n"
                                                   "  PTG_cTagName CHAR(30), -- name of the tag\n"
                                                   "  PTG_cColor CHAR(6), -- color as hex string\n"
                                                   "  PTG_iTimestamp INTEGER -- timestamp of last change\n"
                                                   ")");
    // Unlike the player info and hand history tables, the lobby tables carry no SQL comments, so
    // adding one to explain a column here would break the match.
    QTest::newRow("tables") << int(LobbyListStore) << QStringLiteral("tbl_tablemaininfo")
                            << QStringLiteral("CREATE TABLE tbl_tablemaininfo (\n"
                                              "  TMI_iID INTEGER PRIMARY KEY,\n"
                                              "  TMI_iTimestamp INTEGER,\n"
                                              "  TMI_cName TEXT,\n"
                                              "  TMI_cGameType CHAR(4),\n"
                                              "  TMI_cLimit CHAR(1),\n"
                                              "  TMI_cMoneyType CHAR(1),\n"
                                              "  TMI_iSmallBlind INTEGER,\n"
                                              "  TMI_iStakesLow INTEGER,\n"
                                              "  TMI_iStakesHigh INTEGER,\n"
                                              "  TMI_iMaxPlayers INTEGER\n"
                                              ")");
    QTest::newRow("sit and gos") << int(LobbyListStore) << QStringLiteral("tbl_sngmaininfo")
                                 << QStringLiteral("CREATE TABLE tbl_sngmaininfo (\n"
                                                   "  SMI_iID INTEGER PRIMARY KEY,\n"
                                                   "  SMI_iTimestamp INTEGER,\n"
                                                   "  SMI_cName TEXT,\n"
                                                   "  SMI_cGameType CHAR(4),\n"
                                                   "  SMI_cLimit CHAR(1),\n"
                                                   "  SMI_cMoneyType CHAR(1),\n"
                                                   "  SMI_iBuyIn INTEGER,\n"
                                                   "  SMI_iFee INTEGER,\n"
                                                   "  SMI_iMaxPlayers INTEGER,\n"
                                                   "  SMI_iConfigBits INTEGER\n"
                                                   ")");
    // There is no column for the maximum of players in this table, in contrast to the sit and go
    // table above.
    QTest::newRow("tournaments") << int(LobbyListStore) << QStringLiteral("tbl_tournmaininfo")
                                 << QStringLiteral("CREATE TABLE tbl_tournmaininfo (\n"
                                                   "  TRMI_iID INTEGER PRIMARY KEY,\n"
                                                   "  TRMI_iTimestamp INTEGER,\n"
                                                   "  TRMI_cName TEXT,\n"
                                                   "  TRMI_cGameType CHAR(4),\n"
                                                   "  TRMI_cLimit CHAR(1),\n"
                                                   "  TRMI_cMoneyType CHAR(1),\n"
                                                   "  TRMI_iBuyIn INTEGER,\n"
                                                   "  TRMI_iFee INTEGER,\n"
                                                   "  TRMI_iConfigBits INTEGER\n"
                                                   ")");
    // The spelling inside the SQL comments is part of what SQLite stores, so a correction made
    // here alone would fail the test. The index on this table does not show up in the text, since
    // it has an entry of its own in sqlite_master.
    QTest::newRow("hand history") << int(HandHistoryStore) << QStringLiteral("tbl_pokertablehandhistory")
                                  << QStringLiteral(
                                         "CREATE TABLE tbl_pokertablehandhistory (\n"
                                         "  PHH_iID INTEGER PRIMARY KEY, -- the primary key\n"
                                         "  PHH_cUser CHAR(32), -- nick of the user which created the handhistory\n"
                                         "  PHH_cTableName CHAR(40), -- name of the table\n"
                                         "  PHH_iGameID INTEGER, -- id of the game\n"
                                         "  PHH_iTableID INTEGER, -- id of the table\n"
                                         "  PHH_iTournamentID INTEGER, -- id of the tournament\n"
                                         "  PHH_cGameType CHAR(4), -- table gametype\n"
                                         "  PHH_cMoneyType CHAR(1), -- table moneytype\n"
                                         "  PHH_cLimitType CHAR(1), -- table limittype\n"
                                         "  PHH_cTableType CHAR(1), -- table tabletype\n"
                                         "  PHH_iWonMoney INTEGER, -- won money on table in table currentcy\n"
                                         "  PHH_cPlayers CHAR(400), -- list of players on table seperated with \",\"\n"
                                         "  PHH_iSeatCount INTEGER, -- table seatcount\n"
                                         "  PHH_iCurrPlayer INTEGER, -- current playercount\n"
                                         "  PHH_iStakesLow INTEGER, -- stakes low value\n"
                                         "  PHH_iStakesHigh INTEGER, -- stakes high value\n"
                                         "  PHH_iSmallBlind INTEGER, -- small blind value\n"
                                         "  PHH_iBigBlind INTEGER, -- big blind value\n"
                                         "  PHH_iTimestamp INTEGER, -- server timestamp of creation\n"
                                         "  PHH_iHistoryVersion INTEGER, -- version of the stored history\n"
                                         "  PHH_cHistoryText TEXT, -- handhistory text\n"
                                         "  PHH_cHistoryData TEXT -- handhistory as binary data\n"
                                         ")");
}

// Runs the full start-up on a new installation for each row, so the definitions compared come from
// stores the client has just made, not from upgraded files.
void TestLocalStores::storedDefinitions()
{
    QFETCH(int, store);
    QFETCH(QString, table);
    QFETCH(QString, definition);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    QVERIFY(OpenAllAsTheCoreDoes());
    QCOMPARE(StoredDefinition(Store(store), table), definition);
}

// Covers the stores that keep a version. The configuration and the translations have no
// tbl_dbinfo, as shippedDatabasesAreOnlyOpened shows, and so have no row here.
void TestLocalStores::versionRows_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("settings") << int(SettingsStore) << QStringLiteral("1")
                              << QStringList{QStringLiteral("tbl_dbinfo"), QStringLiteral("tbl_settings")};
    QTest::newRow("player info") << int(PlayerInfoStore) << QStringLiteral("2")
                                 << QStringList{QStringLiteral("tbl_dbinfo"), QStringLiteral("tbl_playerinfo"),
                                                QStringLiteral("tbl_playertags")};
    QTest::newRow("lobby list") << int(LobbyListStore) << QStringLiteral("3")
                                << QStringList{QStringLiteral("tbl_dbinfo"), QStringLiteral("tbl_sngmaininfo"),
                                               QStringLiteral("tbl_tablemaininfo"),
                                               QStringLiteral("tbl_tournmaininfo")};
    // Version 2 of this store adds an index and no table, which is why the list has the same shape
    // as that of a store at version 1.
    QTest::newRow("hand history") << int(HandHistoryStore) << QStringLiteral("2")
                                  << QStringList{QStringLiteral("tbl_dbinfo"),
                                                 QStringLiteral("tbl_pokertablehandhistory")};
}

// Ties the version number to the tables that should exist at that version, so a step that raises
// the number without creating its table is noticed.
void TestLocalStores::versionRows()
{
    QFETCH(int, store);
    QFETCH(QString, version);
    QFETCH(QStringList, tables);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    QVERIFY(OpenAllAsTheCoreDoes());
    CLocalDB* pStore = Store(store);
    QCOMPARE(Version(pStore), version);
    QCOMPARE(Tables(pStore), tables);
    QList<CLocalDB::Row> rows;
    // Without conditions the whole table is read. One row means that an upgrade step replaces the
    // version entry: the lobby list reaches version 3 and still has a single row, not one for each
    // step.
    QVERIFY(pStore->SelectAll(rows, QStringLiteral("tbl_dbinfo"), {}, {}, 0));
    QCOMPARE(rows.size(), 1);
}

// Starts from a player info file at version 1, which has no tags table, and expects the start-up
// to add what is absent without touching the notes.
void TestLocalStores::olderFileIsUpgradedAndKeepsRows()
{
    CTestInstallation install;
    QVERIFY(install.IsValid());
    // The file has to be in place before the stores open, since the version found in it decides
    // which steps are still to run. Here that is '1', so the first step counts as done.
    QVERIFY(WriteFile(Pathes::PlayerInfoDB(),
                      {strDBInfo, QStringLiteral("INSERT INTO tbl_dbinfo VALUES ('version', '1')"), strPlayerInfo,
                       QStringLiteral("INSERT INTO tbl_playerinfo (PIN_cUser, PIN_cPlayer, PIN_cNote, PIN_iRating) "
                                      "VALUES ('me', 'them', 'calls too much', 3)")}));
    QVERIFY(OpenAllAsTheCoreDoes());
    CPlayerInfoDB* pStore = CPlayerInfoDB::GetInstance();
    QCOMPARE(Version(pStore), QStringLiteral("2"));
    // The hand-made file had no tags table, so its presence shows that the pending step ran and
    // that the version was not merely rewritten.
    QVERIFY(Tables(pStore).contains(CPlayerInfoDB::strTableNameTags));
    CLocalDB::Row row;
    QVERIFY(pStore->SelectOne(row, CPlayerInfoDB::strTableNameInfo, {},
                              {{QStringLiteral("PIN_cUser"), QStringLiteral("me")},
                               {QStringLiteral("PIN_cPlayer"), QStringLiteral("them")}}));
    QCOMPARE(row.value(QStringLiteral("PIN_cNote")).toString(), QStringLiteral("calls too much"));
    // The column's default is 0, so a 3 can only come from the row written before the upgrade.
    QCOMPARE(row.value(QStringLiteral("PIN_iRating")).toInt(), 3);
}

// An upgrade step that finds its table already there under another definition drops the old one,
// rows included; a step the version marks as done is not repeated.
void TestLocalStores::changedDefinitionOfAPendingStepIsReplaced()
{
    CTestInstallation install;
    QVERIFY(install.IsValid());
    // The table of step 2 exists with another comment; step 1's table is
    // defined exactly: only the former is re-created.
    QVERIFY(WriteFile(Pathes::LobbyListDB(),
                      {strDBInfo, QStringLiteral("INSERT INTO tbl_dbinfo VALUES ('version', '1')"),
                       QStringLiteral("CREATE TABLE tbl_sngmaininfo (SMI_iID INTEGER PRIMARY KEY -- old\n)"),
                       QStringLiteral("INSERT INTO tbl_sngmaininfo VALUES (1)"),
                       QStringLiteral("CREATE TABLE tbl_tablemaininfo (TMI_iID INTEGER PRIMARY KEY)"),
                       QStringLiteral("INSERT INTO tbl_tablemaininfo VALUES (7)")}));
    QVERIFY(OpenAllAsTheCoreDoes());
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    QCOMPARE(Version(pStore), QStringLiteral("3"));
    QList<CLocalDB::Row> rows;
    // SelectAll returns false when it finds no row. The row with id 1 went with the old table; the
    // next check shows that the table itself exists, so the false does not come from a missing
    // table.
    QVERIFY(!pStore->SelectAll(rows, CLobbyListDB::strTableNameSNG, {}, {}, 0));
    // The old table had a single column, so this name can only come from the new definition.
    QVERIFY(StoredDefinition(pStore, CLobbyListDB::strTableNameSNG).contains(QStringLiteral("SMI_iConfigBits")));
    // Step 1 had run already, so its table stays as the file has it.
    QVERIFY(pStore->SelectAll(rows, CLobbyListDB::strTableNameTable, {}, {}, 0));
    // The row is the 7 inserted above. Had the table been made again it would be empty, and
    // SelectAll would have returned false as it did for the sit and go table.
    QCOMPARE(rows.size(), 1);
}

// The index can come about in two ways: together with a new table, or in an upgrade of a table
// that already holds rows. The same checks run for both.
void TestLocalStores::handHistoryLookupsUseTheIndex_data()
{
    QTest::addColumn<bool>("olderFile");
    QTest::newRow("new store") << false;
    QTest::newRow("store of version 1 with rows") << true;
}

// Checks that the index exists with the right columns in the right order, that SQLite picks it for
// the program's two frequent queries, and that creating it leaves existing rows alone.
void TestLocalStores::handHistoryLookupsUseTheIndex()
{
    QFETCH(bool, olderFile);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    const QString strTable = CHandHistoryDB::strTableName;
    if (olderFile) {
        // The table exactly as version 1 defines it, so only the index is new.
        CHandHistoryDB* pMaker = CHandHistoryDB::GetInstance();
        // Opens the store and performs the parts of version 1 by hand. InitOrSetAside would not do
        // here, as it takes the store straight to version 2 and so creates the index too.
        QVERIFY(pMaker->Open());
        QVERIFY(pMaker->CreateDBInfoTable());
        QVERIFY(pMaker->SetDBVersion(1));
        QVERIFY(pMaker->CreateTableHandHistory());
        // The apostrophe in the nick would end a quoted SQL string, so this row also relies on the
        // values being bound as parameters. The same nick is looked up again at the end.
        QVERIFY(pMaker->Exec(QStringLiteral("INSERT INTO ") + strTable +
                             QStringLiteral(" (PHH_cUser, PHH_iGameID, PHH_cHistoryText) VALUES (?, ?, ?)"),
                             {QStringLiteral("o'neil"), 4711, QStringLiteral("a hand")}));
        // The instance used for building is closed, so that the start-up below meets the store as
        // a file from an earlier run.
        TestStores::CloseAll();
        // Makes sure the index is really absent before the upgrade; otherwise finding it later
        // would say nothing about the upgrade step.
        QVERIFY(TestStores::Query(Pathes::HandHistoryDB(), QStringLiteral("SELECT name FROM sqlite_master WHERE name = ?"),
                                  {CHandHistoryDB::strIndexUserGame})
                    .isEmpty());
    }
    QVERIFY(OpenAllAsTheCoreDoes());
    CHandHistoryDB* pStore = CHandHistoryDB::GetInstance();
    QCOMPARE(Version(pStore), QStringLiteral("2"));

    const QString strPath = pStore->GetPath();
    QList<QStringList> columns =
        TestStores::Query(strPath, QStringLiteral("PRAGMA index_info(") + CHandHistoryDB::strIndexUserGame + ")");
    QStringList names;
    // The rows of index_info are the position in the index, the column's number in the table and
    // the column's name, so the name has index 2.
    for (const QStringList& column : qAsConst(columns))
        names << column.value(2);
    // The order matters. With the user first, the entries of one user lie together and are sorted
    // by game id among themselves, which is what the second statement below needs for its ORDER
    // BY. The other order would not give that.
    QCOMPARE(names, (QStringList{QStringLiteral("PHH_cUser"), QStringLiteral("PHH_iGameID")}));

    // The saver's look-up of a row, and the reload of a table's newest hands
    // in game id order, without reading the whole table or sorting it.
    const QList<QPair<QString, QVariantList>> statements = {
        {QStringLiteral("SELECT * FROM \"%1\" WHERE \"PHH_iGameID\"=? AND \"PHH_cUser\"=?").arg(strTable),
         {QStringLiteral("4711"), QStringLiteral("o'neil")}},
        {QStringLiteral("SELECT PHH_iGameID, PHH_cHistoryData FROM %1 WHERE PHH_cUser=? AND PHH_iTimestamp>? AND "
                        "PHH_iTableID = ? ORDER BY PHH_iGameID DESC LIMIT 50")
             .arg(strTable),
         {QStringLiteral("o'neil"), 1800000000, 4711}}};
    // The values are bound as they would be in a real query, but nothing is fetched: EXPLAIN QUERY
    // PLAN reports how SQLite would run the statement.
    for (const auto& statement : statements) {
        QStringList plan;
        for (const QStringList& step :
             TestStores::Query(strPath, QStringLiteral("EXPLAIN QUERY PLAN ") + statement.first, statement.second))
            plan << step.last();
        // Both statements compare PHH_cUser for equality, the leading column of the index, so
        // SQLite can enter the index there. On failure the message shows the plan that was chosen
        // instead.
        QVERIFY2(plan.join(QLatin1Char(' ')).contains(QStringLiteral("USING INDEX ") + CHandHistoryDB::strIndexUserGame),
                 qPrintable(plan.join(QLatin1Char('/'))));
        // SQLite reports a separate sorting pass as a temporary B-tree. With the user fixed,
        // walking the index backwards already yields descending game ids, so LIMIT 50 can stop
        // after 50 matches instead of sorting a user's whole history.
        QVERIFY2(!plan.join(QLatin1Char(' ')).contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(plan.join(QLatin1Char('/'))));
    }

    CLocalDB::Row row;
    const bool found = pStore->SelectOne(
        row, strTable, {QStringLiteral("PHH_cHistoryText")},
        {{QStringLiteral("PHH_cUser"), QStringLiteral("o'neil")}, {QStringLiteral("PHH_iGameID"), 4711}});
    // A new store has no such row and the look-up must fail; in the upgraded store the hand from
    // version 1 must still be there. One comparison covers both rows of the data table.
    QCOMPARE(found, olderFile);
    if (olderFile)
        QCOMPARE(row.value(QStringLiteral("PHH_cHistoryText")).toString(), QStringLiteral("a hand"));
}

// The start-up must leave the configuration and the translations as they were delivered, and their
// columns must have the names the reading code uses.
void TestLocalStores::shippedDatabasesAreOnlyOpened()
{
    CTestInstallation install;
    QVERIFY(install.IsValid());
    QVERIFY(OpenAllAsTheCoreDoes());
    CConfigDB* pConfig = CConfigDB::GetInstance();
    CTranslationDB* pLanguage = CTranslationDB::GetInstance();
    // No tbl_dbinfo in the list means that the start-up added no version bookkeeping to this
    // database, as it does for the stores the client makes.
    QCOMPARE(Tables(pConfig), QStringList{CConfigDB::strTableName});
    QCOMPARE(Tables(pLanguage),
             (QStringList{CTranslationDB::strTableNameAvailLanguages, CTranslationDB::strTableNameTranslations}));

    // The columns the readers name are there.
    const QList<QPair<QString, QStringList>> lColumns = {
        {CConfigDB::strTableName, {QStringLiteral("COV_cKey"), QStringLiteral("COV_cValue")}},
        {CTranslationDB::strTableNameAvailLanguages,
         {QStringLiteral("AVL_iID"), QStringLiteral("AVL_cShort"), QStringLiteral("AVL_cLong")}},
        {CTranslationDB::strTableNameTranslations,
         {QStringLiteral("TRL_AVL_iID"), QStringLiteral("TRL_cArea"), QStringLiteral("TRL_cKey"),
          QStringLiteral("TRL_cTranslation")}}};
    for (const auto& table : lColumns) {
        // The two pointers have unrelated class types, so one is cast to the common base to give
        // the conditional expression a type. The table name decides which of the two databases is
        // asked.
        CLocalDB* pStore = table.first == CConfigDB::strTableName ? static_cast<CLocalDB*>(pConfig) : pLanguage;
        // SQLite rejects an unknown column when it prepares the statement, so the check works
        // without reading a row. The names are left unquoted because SQLite may take an unknown
        // name in double quotes for a string, which would hide a missing column.
        QVERIFY2(pStore->Exec(QStringLiteral("SELECT ") + table.second.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + table.first),
                 qPrintable(table.first));
    }
    // Pins the literal name, since a delivered file has to match it and missingShippedDatabase
    // writes it out as well.
    QCOMPARE(CConfigDB::strTableName, QStringLiteral("tbl_config"));
}

void TestLocalStores::missingShippedDatabase_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("file");
    QTest::newRow("config") << int(ConfigStore) << QStringLiteral("config.sqlite");
    QTest::newRow("language") << int(TranslationStore) << QStringLiteral("language.sqlite");
}

// By default SQLite creates a file that is not there. For a database that comes with the program
// this would leave an empty file in its place, so the store has to fail without creating anything.
void TestLocalStores::missingShippedDatabase()
{
    QFETCH(int, store);
    QFETCH(QString, file);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    const QString strPath = install.Resources() + QLatin1Char('/') + file;
    // Removed before a store is asked for, so no open connection can hold on to the file.
    QVERIFY(QFile::remove(strPath));

    // The start-up stops at the store in question: at the second one for the configuration, at the
    // third for the translations.
    QVERIFY(!OpenAllAsTheCoreDoes());
    CLocalDB* pStore = Store(store);
    // A repeated attempt must fail like the first, and must not find a file left behind by it.
    QVERIFY(!pStore->Init());
    QVERIFY(!pStore->IsOpen());
    QVERIFY(!QFile::exists(strPath));
    // Connections are registered under the path, so this shows that the failed open did not leave
    // its entry behind.
    QVERIFY(!QSqlDatabase::contains(pStore->GetPath()));
    CLocalDB::Row row;
    // The table name does not matter here, which is why the translation store is asked for
    // tbl_config too: with no connection, the query has to fail. The file is checked again
    // afterwards, because a query could have opened it anew.
    QVERIFY(!pStore->SelectOne(row, QStringLiteral("tbl_config"), {}, {}));
    QVERIFY(!QFile::exists(strPath));
}

// After DestroyInstance the next GetInstance must hand out a store that can be queried without a
// separate Init, with the rows of its predecessor still in the file.
void TestLocalStores::newInstanceAfterDestroyWorksAtOnce()
{
    CTestInstallation install;
    QVERIFY(install.IsValid());
    QVERIFY(OpenAllAsTheCoreDoes());
    QVERIFY(CSettingsDB::IsExisting());
    // The key and the value contain quotes and SQL text, so the row comes back unchanged only if
    // they are passed as data and not pasted into the statement.
    QVERIFY(CSettingsDB::GetInstance()->Insert(
        CSettingsDB::strTableName, {{QStringLiteral("URS_cUser"), QString()},
                                    {QStringLiteral("URS_cArea"), QStringLiteral("client")},
                                    {QStringLiteral("URS_cKey"), QStringLiteral("it's; DROP TABLE tbl_settings")},
                                    {QStringLiteral("URS_cValue"), QStringLiteral("'); --")}}));
    CSettingsDB::DestroyInstance();
    // Has to be asked before the next GetInstance, which would bring a new instance into being.
    QVERIFY(!CSettingsDB::IsExisting());

    CLocalDB::Row row;
    // Searches by the key alone and leaves out URS_cUser, which was written from a null string;
    // comparing with NULL in SQL would match nothing.
    QVERIFY(CSettingsDB::GetInstance()->SelectOne(
        row, CSettingsDB::strTableName, {QStringLiteral("URS_cValue")},
        {{QStringLiteral("URS_cKey"), QStringLiteral("it's; DROP TABLE tbl_settings")}}));
    QCOMPARE(row.value(QStringLiteral("URS_cValue")).toString(), QStringLiteral("'); --"));
}

// A commit should cost no more than writing the log. Copying the log into the database file is
// left to a background worker, and the test tells the two apart by the size of the file.
void TestLocalStores::lobbyListCommitLeavesTheLogCopyToItsThread()
{
    CTestInstallation install;
    QVERIFY(install.IsValid());
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    // Brings up this one store without the full start-up, so no other store's work falls into the
    // measurement.
    QVERIFY(pStore->Init());
    // The copies after the tables were made are done.
    QTest::qWait(CLobbyListDB::CheckpointDelayMs * 3);
    const QString path = pStore->GetPath();
    // Taken after the wait, so the growth caused by creating the tables is already included and
    // does not count towards the later differences.
    const qint64 before = QFileInfo(path).size();

    // A reply far past SQLite's own log limit (1000 pages, about 4 MB).
    const int rows = 30000;
    const QString name(200, QLatin1Char('n'));
    // One transaction around the inserts makes for a single commit, whose effect on the file can
    // then be measured.
    QVERIFY(pStore->StartTransaction());
    for (int i = 1; i <= rows; ++i) {
        QVERIFY(pStore->Exec(QStringLiteral("INSERT INTO ") + CLobbyListDB::strTableNameTable +
                                 QStringLiteral(" (TMI_iID, TMI_cName) VALUES (?, ?)"),
                             {i, name}));
    }
    // Started before the commit, so the elapsed time is an upper bound for how long the worker has
    // had since the commit began.
    QElapsedTimer sinceCommit;
    sinceCommit.start();
    QVERIFY(pStore->EndTransaction(true));
    // The commit wrote the log only; the file itself grows in the background.
    const qint64 afterCommit = QFileInfo(path).size();
    // The time is read after the size was taken. If it is still below the worker's delay, no copy
    // can have been under way at that moment, and growth of 1 MiB or more would have to come from
    // the commit itself.
    if (sinceCommit.elapsed() < CLobbyListDB::CheckpointDelayMs) {
        QVERIFY2(afterCommit < before + 1024 * 1024, qPrintable(QString::number(afterCommit)));
    } else {
        // A machine that stalled past the worker's delay may have let it copy already.
        qWarning("commit took %lld ms: the file's size right after it proves nothing",
                 static_cast<long long>(sinceCommit.elapsed()));
    }
    // The names alone are 30000 times 200, or 6,000,000 bytes. The row headers and page overhead
    // take the growth past 6 * 1024 * 1024 = 6,291,456 bytes, so the limit is met only when nearly
    // the whole reply has been copied. The macro polls and keeps events running for up to 20
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > before + 6 * 1024 * 1024, 20000);

    // A new instance reads from what is on disk, so the count shows that no row was lost between
    // the log and the file. The alias n is needed because a Row is looked up by column name.
    CLobbyListDB::DestroyInstance();
    QList<CLocalDB::Row> counted;
    QVERIFY(CLobbyListDB::GetInstance()->Select(
        QStringLiteral("SELECT COUNT(*) AS n FROM ") + CLobbyListDB::strTableNameTable, {}, counted));
    QCOMPARE(counted.size(), 1);
    QCOMPARE(counted.first().value(QStringLiteral("n")).toInt(), rows);
}


// The damage column is a keyword that selects the preparation and the final checks in
// damagedStoreIsSetAside; a new keyword needs a branch in both places.
void TestLocalStores::damagedStoreIsSetAside_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("damage");
    QTest::newRow("settings: text") << int(SettingsStore) << QStringLiteral("text");
    QTest::newRow("player info: text") << int(PlayerInfoStore) << QStringLiteral("text");
    QTest::newRow("lobby list: text") << int(LobbyListStore) << QStringLiteral("text");
    QTest::newRow("hand history: text") << int(HandHistoryStore) << QStringLiteral("text");
    QTest::newRow("settings: a few bytes") << int(SettingsStore) << QStringLiteral("short");
    QTest::newRow("lobby list: text and a write-ahead log") << int(LobbyListStore) << QStringLiteral("wal");
    QTest::newRow("settings: damaged first page") << int(SettingsStore) << QStringLiteral("pages");
    QTest::newRow("hand history: a folder") << int(HandHistoryStore) << QStringLiteral("folder");
    QTest::newRow("settings: a pipe") << int(SettingsStore) << QStringLiteral("pipe");
    QTest::newRow("settings: a link to a device") << int(SettingsStore) << QStringLiteral("device");
    QTest::newRow("lobby list: a link to nowhere") << int(LobbyListStore) << QStringLiteral("nowhere");
    // The odd one out: the store itself is sound and a neighbouring file is in the way, so the
    // expected outcome differs from the rows above.
    QTest::newRow("settings: a pipe for its journal") << int(SettingsStore) << QStringLiteral("pipe journal");
}

// A store the client makes itself that it cannot read never stops the start:
// what is in its place moves aside, unchanged, and the store starts afresh.
void TestLocalStores::damagedStoreIsSetAside()
{
    QFETCH(int, store);
    QFETCH(QString, damage);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    // The path is known before anything is opened. Asking for the instance must not create the
    // file yet, since mkfifo and QFile::link further down fail when something already has that
    // name.
    const QString strPath = Store(store)->GetPath();
    QByteArray baBefore = baText;
    if (damage == QLatin1String("text") || damage == QLatin1String("wal")) {
        QVERIFY(WriteBytes(strPath, baText));
    } else if (damage == QLatin1String("short")) {
        // Five bytes are fewer than the 100 of SQLite's header, so the file is too short to be
        // told by its header.
        baBefore = "no db";
        QVERIFY(WriteBytes(strPath, baBefore));
    } else if (damage == QLatin1String("pages")) {
        // Needs a real store to damage. It is closed before its bytes are read and overwritten, so
        // no connection writes to the file in between.
        QVERIFY(OpenAllAsTheCoreDoes());
        TestStores::CloseAll();
        baBefore = DamagedPages(strPath);
        QVERIFY(!baBefore.isEmpty());
        QVERIFY(WriteBytes(strPath, baBefore));
    } else if (damage == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(strPath));
        QVERIFY(WriteBytes(strPath + QStringLiteral("/inside"), baText));
    } else if (damage == QLatin1String("pipe")) {
        QCOMPARE(mkfifo(QFile::encodeName(strPath).constData(), 0600), 0);
    } else if (damage == QLatin1String("device")) {
        // A reader of this device gets zero bytes without end, so an attempt to read the whole
        // "file" would not finish.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strPath));
    } else if (damage == QLatin1String("nowhere")) {
        // The folder "gone" does not exist, so opening through the link can neither find a file
        // nor create one.
        QVERIFY(QFile::link(install.Tmp() + QStringLiteral("/gone/lobbylist.sqlite"), strPath));
    }
    if (damage == QLatin1String("pipe journal")) {
        // A sound store, and a pipe where SQLite looks for its journal.
        QVERIFY(OpenAllAsTheCoreDoes());
        TestStores::CloseAll();
        baBefore = ReadBytes(strPath);
        QCOMPARE(mkfifo(QFile::encodeName(strPath + QStringLiteral("-journal")).constData(), 0600), 0);
    }
    const QByteArray baLog = "a log of the damaged file";
    if (damage == QLatin1String("wal"))
        QVERIFY(WriteBytes(strPath + QStringLiteral("-wal"), baLog));
    // Worked out before the start-up, while the name is still free. Afterwards the same call would
    // give the next name, with "-2" in it.
    const QString strAside = CLocalDB::SetAsideName(strPath, QDate::currentDate());
    // The date goes between the base name and the suffix: settings.sqlite set aside on 2026-12-17
    // becomes settings.damaged-2026-12-17.sqlite. The suffix stays at the end.
    QCOMPARE(QFileInfo(strAside).fileName(), QFileInfo(strPath).completeBaseName() + QStringLiteral(".damaged-") +
                                                 QDate::currentDate().toString(Qt::ISODate) +
                                                 QStringLiteral(".sqlite"));

    QStringList lSetAside;
    QVERIFY(OpenAllAsTheCoreDoes(&lSetAside));
    if (damage == QLatin1String("pipe journal")) {
        // Only the pipe moves; the store keeps its rows and is no news.
        QCOMPARE(lSetAside, QStringList());
        QCOMPARE(ReadBytes(strPath), baBefore);
        // A side file keeps its own ending behind the set-aside name, so it can still be matched
        // with the store it lay beside.
        QVERIFY(QFileInfo::exists(strAside + QStringLiteral("-journal")));
        QVERIFY(!QFileInfo::exists(strPath + QStringLiteral("-journal")));
        // The remaining checks expect a fresh store and an old one set aside, neither of which
        // exists in this case.
        return;
    }
    // Exactly one name also shows that the other stores were left where they are.
    QCOMPARE(lSetAside, QStringList{strAside});
    // A fresh store at the newest version, in a regular file of its own.
    CLocalDB* pStore = Store(store);
    // Compared with the store's own maximum and not with a fixed number, so a later upgrade step
    // needs no change here.
    QCOMPARE(Version(pStore), QString::number(pStore->GetMaxVersion()));
    // isFile follows links and would accept a link to a regular file, so links are ruled out
    // separately. A store created through the old link would otherwise pass.
    QVERIFY(QFileInfo(strPath).isFile() && !QFileInfo(strPath).isSymLink());
    // What was there is kept as it was.
    const QFileInfo aside(strAside);
    if (damage == QLatin1String("folder")) {
        QCOMPARE(ReadBytes(strAside + QStringLiteral("/inside")), baText);
    } else if (damage == QLatin1String("pipe")) {
        // lstat looks at the entry without opening it. Reading the pipe to compare contents would
        // block, as nobody writes to it.
        struct stat status;
        QCOMPARE(lstat(QFile::encodeName(strAside).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    } else if (damage == QLatin1String("device") || damage == QLatin1String("nowhere")) {
        // The link itself must have been moved, not its target. isSymLink also holds for a link
        // that leads nowhere, for which an existence check would fail.
        QVERIFY(aside.isSymLink());
    } else {
        QCOMPARE(ReadBytes(strAside), baBefore);
    }
    // Nothing of the damaged file's log reaches the fresh store (SQLite may
    // have dropped it while trying the file; what is left goes with it).
    QVERIFY(ReadBytes(strPath + QStringLiteral("-wal")) != baLog);
    QVERIFY(!QFile::exists(strAside + QStringLiteral("-wal")) ||
            ReadBytes(strAside + QStringLiteral("-wal")) == baLog);

    // The next start finds a sound store and moves nothing.
    TestStores::CloseAll();
    // OpenAllAsTheCoreDoes appends to the list, so the name from the first start has to be removed
    // before the second.
    lSetAside.clear();
    QVERIFY(OpenAllAsTheCoreDoes(&lSetAside));
    QCOMPARE(lSetAside, QStringList());
}

// The present column lists files that already exist in the folder. The date is fixed, so the
// expected names do not depend on the day the test runs.
void TestLocalStores::setAsideNameIsNeverTaken_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    const QString strFirst = QStringLiteral("settings.damaged-2026-12-17.sqlite");
    QTest::newRow("the first of the day") << QStringList() << strFirst;
    QTest::newRow("the second of the day")
        << QStringList{strFirst} << QStringLiteral("settings.damaged-2026-12-17-2.sqlite");
    // The log of a store moves along under the new name plus "-wal". A leftover log with that name
    // would collide with it, so the name counts as taken even though no database has it.
    QTest::newRow("a journal alone takes the name")
        << QStringList{strFirst + QStringLiteral("-wal")} << QStringLiteral("settings.damaged-2026-12-17-2.sqlite");
    // The lowest free number is used, not the highest plus one: with the plain name and number 3
    // present, the result is number 2.
    QTest::newRow("a gap is filled")
        << QStringList{strFirst, QStringLiteral("settings.damaged-2026-12-17-3.sqlite")}
        << QStringLiteral("settings.damaged-2026-12-17-2.sqlite");
}

// Works on names alone: no store is opened and settings.sqlite itself does not exist here. The
// files present are created first, as SetAsideName looks at the folder to find a free name.
void TestLocalStores::setAsideNameIsNeverTaken()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    for (const QString& strName : qAsConst(present))
        QVERIFY(WriteBytes(install.Tmp() + QLatin1Char('/') + strName, baText));
    QCOMPARE(CLocalDB::SetAsideName(install.Tmp() + QStringLiteral("/settings.sqlite"), QDate(2026, 12, 17)),
             install.Tmp() + QLatin1Char('/') + expected);
}

// Another program holding the store locked is no damage: nothing moves, and
// the store does not open.
void TestLocalStores::lockedStoreStaysInPlace()
{
    CTestInstallation install;
    QVERIFY(install.IsValid());
    // The first start creates a sound store to be locked; it is closed so that the lock below
    // meets no connection of the test's own.
    QVERIFY(OpenAllAsTheCoreDoes());
    TestStores::CloseAll();
    const QString strPath = Pathes::SettingsDB();
    const QByteArray baBefore = ReadBytes(strPath);

    const QString strOther = QStringLiteral("another program");
    {
        // A second connection in the same process plays the other program. The block ends its
        // handle and query before the connection is removed by name.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), strOther);
        other.setDatabaseName(strPath);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // The lock lasts until the ROLLBACK below, so the checks in between run while the store is
        // held.
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // Being busy must not be mistaken for being broken, or a sound store in use elsewhere
        // would be moved away and replaced by an empty one.
        QVERIFY(!CLocalDB::IsDamagedDatabase(strPath));
        QString strAside;
        QVERIFY(!CSettingsDB::GetInstance()->InitOrSetAside(strAside));
        QVERIFY(strAside.isEmpty());
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    QSqlDatabase::removeDatabase(strOther);

    QCOMPARE(ReadBytes(strPath), baBefore);
    // QDir::System makes the listing include pipes and broken links, which AllEntries alone leaves
    // out, so nothing set aside is overlooked whatever its kind.
    QCOMPARE(QDir(install.Tmp()).entryList({QStringLiteral("*damaged*")}, QDir::AllEntries | QDir::System),
             QStringList());
    TestStores::CloseAll();
    // With the lock gone the same file opens again. The instance that failed was closed first, so
    // this is a new attempt.
    QVERIFY(OpenAllAsTheCoreDoes());
}

void TestLocalStores::unopenableStoreStaysInPlace_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<int>("kind");
    // The reason given: "%1" the file or folder whose mode keeps the store
    // shut, "%2" its owner, "%3" its mode, "%4" who the program runs as, "%5"
    // the system's text for a refused permission; empty for no file handles.
    QTest::addColumn<QString>("reason");
    // A template that unopenableStoreStaysInPlace fills in. The numbers need not appear in order:
    // %5, the system's text, comes first in the sentence but is filled last.
    const QString strRefused = QStringLiteral("%5: %1 belongs to %2 with mode %3, and the program runs as %4");
    QTest::newRow("settings: another user's, mode 0600")
        << int(SettingsStore) << int(CUnopenableFile::OtherUsersFile) << strRefused;
    QTest::newRow("hand history: another user's, mode 0600")
        << int(HandHistoryStore) << int(CUnopenableFile::OtherUsersFile) << strRefused;
    // The reason stays empty here because the test looks for the system's text for too many open
    // files instead of comparing a whole sentence.
    QTest::newRow("settings: no file handles left")
        << int(SettingsStore) << int(CUnopenableFile::NoFileHandles) << QString();
    QTest::newRow("player info: no file handles left")
        << int(PlayerInfoStore) << int(CUnopenableFile::NoFileHandles) << QString();
    QTest::newRow("hand history: read-only, mode 0444")
        << int(HandHistoryStore) << int(CUnopenableFile::ReadOnlyFile)
        << QStringLiteral("it can be read but not written: ") + strRefused;
    QTest::newRow("settings: read-only, mode 0444")
        << int(SettingsStore) << int(CUnopenableFile::ReadOnlyFile)
        << QStringLiteral("it can be read but not written: ") + strRefused;
    // For the folder cases %1, %2 and %3 describe the folder, not the store's file, since it is
    // the folder's mode that has to be changed.
    QTest::newRow("hand history: its folder read-only, mode 0555")
        << int(HandHistoryStore) << int(CUnopenableFile::ReadOnlyFolder)
        << QStringLiteral("its folder cannot be written: ") + strRefused;
    QTest::newRow("lobby list: its folder not searchable, mode 0644")
        << int(LobbyListStore) << int(CUnopenableFile::UnsearchableFolder)
        << QStringLiteral("a folder on its path cannot be searched: ") + strRefused;
}

// A whole store the client merely cannot open or write is no damage: it
// stays where it is, as it was, the store does not open, and the reason
// names what the player can mend. Once he has, it opens with its rows.
void TestLocalStores::unopenableStoreStaysInPlace()
{
    QFETCH(int, store);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    QVERIFY(OpenAllAsTheCoreDoes());
    CLocalDB* pStore = Store(store);
    const QString strPath = pStore->GetPath();
    // A table the program knows nothing of is added, so the same check works for any of the
    // stores. The doubled quote is SQL's way to write one quote in a string, so the value is "the
    // player's".
    QVERIFY(pStore->Exec(QStringLiteral("CREATE TABLE kept (v TEXT)")));
    QVERIFY(pStore->Exec(QStringLiteral("INSERT INTO kept VALUES ('the player''s')")));
    TestStores::CloseAll();
    const QByteArray baBefore = ReadBytes(strPath);
    const QFileInfo before(strPath);

    // Starts with a marker so that the later comparison with an empty string shows that
    // InitOrSetAside cleared it. bOpened starts as true for the same reason: the untouched value
    // would fail.
    QString strAside = QStringLiteral("<not asked>");
    bool bOpened = true;
    QString strReason;
    {
        // The obstacle lasts until Restore. Results are gathered here and judged after the block,
        // because reading the file and listing the folder would themselves fail while the obstacle
        // stands.
        CUnopenableFile unopenable(strPath, CUnopenableFile::EKind(kind));
        QVERIFY(unopenable.IsValid());
        bOpened = Store(store)->InitOrSetAside(strAside);
        // Asked while the obstacle is still in place, since the reason is worked out from the path
        // and the state of things at the time of the call.
        strReason = CLocalDB::OpenFailureReason(strPath);
        // The owner as the player met it.
        struct stat status;
        // Has to come before Restore, which may change the owner or mode back. Target is the file
        // or the folder whose mode is at fault.
        QCOMPARE(::stat(QFile::encodeName(unopenable.Target()).constData(), &status), 0);
        unopenable.Restore();
        // Each call of arg fills the lowest numbers left: first %1 and %2 together, then %3, then
        // %4 and %5. The mode is written in base 8 with at least four digits padded by zeros, so
        // octal 600 reads "0600". An empty reason has no places to fill and stays empty.
        reason = reason.arg(QDir::cleanPath(unopenable.Target()), UserText(status.st_uid))
                     .arg(unopenable.Mode(), 4, 8, QLatin1Char('0'))
                     .arg(UserText(geteuid()), qt_error_string(EACCES));
    }
    QVERIFY(!bOpened);
    QCOMPARE(strAside, QString());
    // With no handles left the system's text for EMFILE must occur in the reason, whatever the
    // words around it; in the other cases the sentence is compared as a whole.
    if (kind == CUnopenableFile::NoFileHandles)
        QVERIFY2(strReason.contains(qt_error_string(EMFILE)), qPrintable(strReason));
    else
        QCOMPARE(strReason, reason);
    QCOMPARE(QDir(install.Tmp()).entryList({QStringLiteral("*damaged*")}, QDir::AllEntries | QDir::System),
             QStringList());
    QCOMPARE(ReadBytes(strPath), baBefore);
    QCOMPARE(QFileInfo(strPath).lastModified(), before.lastModified());

    // Drops the instance that failed to open, so the start below tries again now that the obstacle
    // is gone.
    TestStores::CloseAll();
    QVERIFY(OpenAllAsTheCoreDoes());
    QList<CLocalDB::Row> rows;
    QVERIFY(Store(store)->Select(QStringLiteral("SELECT v FROM kept"), {}, rows));
    QCOMPARE(rows.size(), 1);
    // The row written before the failure is still there, so the store is the old one and not an
    // empty replacement.
    QCOMPARE(rows.first().value(QStringLiteral("v")).toString(), QStringLiteral("the player's"));
}

// An empty side puts the pipe in the store's own place; otherwise side is the ending of the
// journal. The client's own stores need a read-only folder here, since in a writable one the pipe
// is simply moved, as damagedStoreIsSetAside shows. The shipped databases are not set aside even
// in a writable folder.
void TestLocalStores::pipeIsNeverWaitedOn_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("settings: in its place, its folder read-only")
        << int(SettingsStore) << QString() << true << QStringLiteral("it is a pipe, not a file");
    QTest::newRow("hand history: for its journal, its folder read-only")
        << int(HandHistoryStore) << QStringLiteral("-journal") << true
        << QStringLiteral("%1 beside it is a pipe, not a file");
    QTest::newRow("configuration: in its place")
        << int(ConfigStore) << QString() << false << QStringLiteral("it is a pipe, not a file");
    QTest::newRow("language: for its journal")
        << int(TranslationStore) << QStringLiteral("-journal") << false
        << QStringLiteral("%1 beside it is a pipe, not a file");
}

// A pipe where the start looks for a store or its journal would keep it
// waiting for a writer for ever. Where it cannot be set aside (a folder the
// player cannot write, a file shipped with the program), the store does not
// open, the reason names the pipe, and nothing waits on it.
void TestLocalStores::pipeIsNeverWaitedOn()
{
    QFETCH(int, store);
    QFETCH(QString, side);
    QFETCH(bool, folderReadOnly);
    QFETCH(QString, reason);
    CTestInstallation install;
    QVERIFY(install.IsValid());
    // Gives the journal rows a sound store for the pipe to lie beside. The stores are closed again
    // before the files are changed.
    QVERIFY(OpenAllAsTheCoreDoes());
    TestStores::CloseAll();
    const QString strPath = Store(store)->GetPath();
    const QString strPipe = strPath + side;
    // A pipe cannot be made under a name in use, so the store has to go first. In the journal rows
    // the store stays and the name beside it is free.
    if (side.isEmpty())
        QVERIFY(QFile::remove(strPath));
    QCOMPARE(mkfifo(QFile::encodeName(strPipe).constData(), 0600), 0);

    bool bOpened = true;
    QString strAside = QStringLiteral("<not asked>");
    QString strReason;
    bool bWaited = false;
    {
        // Created after the pipe, because nothing can be added to the folder once it is read-only.
        // Declared before the watch, so the watch ends first and the folder is restored last.
        std::unique_ptr<CUnopenableFile> pFolder;
        if (folderReadOnly) {
            pFolder.reset(new CUnopenableFile(strPath, CUnopenableFile::ReadOnlyFolder));
            QVERIFY(pFolder->IsValid());
        }
        // Far above what the open takes on a busy machine.
        CPipeWatch watch(strPipe, 10000);
        // Both this call and the question for the reason run under the watch, so neither of them
        // may open the pipe and wait.
        bOpened = Store(store)->InitOrSetAside(strAside);
        strReason = CLocalDB::OpenFailureReason(strPath);
        // Taken while the watch is alive. If the pipe had to be released, one of the two calls
        // above was stuck on it.
        bWaited = watch.Released();
    }
    // Checked first, because a start that hung on the pipe makes the results below meaningless.
    QVERIFY2(!bWaited, "the start waited on the pipe");
    QVERIFY(!bOpened);
    QCOMPARE(strAside, QString());
    // Reasons with %1 get the path of the pipe; those for a pipe in the store's own place have no
    // place to fill and stay as they are.
    QCOMPARE(strReason, reason.arg(QDir::cleanPath(strPipe)));
    struct stat status;
    // Shows that the entry is still there and still a pipe, neither moved nor replaced by a new
    // store. lstat does not open it, so the check cannot block either.
    QCOMPARE(lstat(QFile::encodeName(strPipe).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

// Runs the tests with a QCoreApplication, which gives qWait and the polling macro their event loop
// without a display. The moc output is included below because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestLocalStores)
#include "tst_stores.moc"
