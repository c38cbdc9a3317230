/*
 * Keeps the lobby cache in a store with a write-ahead log and copies that log back into the file
 * on a background thread. Committed raises a flag and, the first time, starts the thread; the
 * thread waits for the flag, pauses to gather further commits, then checkpoints over its own
 * connection. The mutex guards both flags and is released during the copy. The thread uses members
 * of this object, so StopCheckpoints must join it before they are destroyed.
 */
#include "CLobbyListDB.h"

#include "Pathes.h"
#include "Singleton.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>

const QString CLobbyListDB::strTableNameTable = QStringLiteral("tbl_tablemaininfo");
const QString CLobbyListDB::strTableNameSNG = QStringLiteral("tbl_sngmaininfo");
const QString CLobbyListDB::strTableNameTourn = QStringLiteral("tbl_tournmaininfo");

// Returns only after the destructor has joined the checkpoint thread, which may have to finish a
// running copy first.
void InstanceDelete(CLobbyListDB* pStore)
{
    delete pStore;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CLobbyListDB, [](CLobbyListDB* p) { InstanceDelete(p); })

CLobbyListDB::CLobbyListDB() : CLocalDB(Pathes::LobbyListDB(), false, false) {}

CLobbyListDB::~CLobbyListDB()
{
    // Destroying a std::thread that is still joinable ends the process, so the join cannot be left
    // to the members' own destruction.
    StopCheckpoints();
}

void CLobbyListDB::StopCheckpoints()
{
    {
        // Under the lock, the flag cannot change between the thread's check of its condition and
        // its falling asleep, which would lose the wake-up.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
    }
    m_Wake.notify_all();
    // Not joinable if no commit ever started the thread or an earlier call has joined it.
    if (m_Checkpointer.joinable())
        m_Checkpointer.join();
}

void CLobbyListDB::Committed()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A thread started after the stop would miss the join.
        if (m_bStop)
            return;
        m_bCommitted = true;
    }
    // The flag is already set, so a new thread passes its first wait without a notification. The
    // mutex does not cover m_Checkpointer: this method and StopCheckpoints must not overlap.
    if (!m_Checkpointer.joinable())
        m_Checkpointer = std::thread([this] { RunCheckpoints(); });
    else
        m_Wake.notify_all();
}

void CLobbyListDB::RunCheckpoints()
{
    // A Qt database connection may be used only in the thread that created it, hence a separate
    // one under its own name.
    const QString name = GetPath() + QStringLiteral("#checkpoints");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(GetPath());
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [this] { return m_bStop || m_bCommitted; });
            if (m_bStop)
                break;
            // Later commits of the same list join this copy.
            m_Wake.wait_for(lock, std::chrono::milliseconds(CheckpointDelayMs), [this] { return m_bStop; });
            // Only a stop ends the delay early: commits at 0, 100 and 400 ms share one copy at
            // about 500 ms. Stopping skips that copy; the commits stay in the log, where SQLite
            // still finds them.
            if (m_bStop)
                break;
            // Cleared before the copy, not after, so that a commit arriving while the lock is
            // released brings another round.
            m_bCommitted = false;
            lock.unlock();
            // Opened for the first copy and then kept. If opening fails, the next attempt waits
            // for the next commit.
            if (db.isOpen() || db.open()) {
                // Copies what no reader still needs, waiting for nobody.
                QSqlQuery query(db);
                query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            }
            lock.lock();
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of the connection left at this point, which is why the
    // block above closes first.
    QSqlDatabase::removeDatabase(name);
}

void CLobbyListDB::ConfigureConnection()
{
    // A cache the server fills again at any time, written in one transaction
    // per reply, a few hundred of them per list: with a write-ahead log a
    // commit waits for no disk, and a crash still leaves a whole store that
    // lacks at most its last replies.
    Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    Exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Replaces SQLite's much lower default, at which commits would soon do the copying themselves.
    // With pages of 4096 bytes, 16384 of them are 64 MB.
    Exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(CommitterCheckpointPages));
}

unsigned int CLobbyListDB::GetMaxVersion()
{
    return 3;
}

bool CLobbyListDB::CreateDBVersion(unsigned int uiVersion)
{
    // The steps add one table each and do not build on one another; GetMaxVersion has to name the
    // last of them.
    switch (uiVersion) {
    case 1: return CreateTableTable();
    case 2: return CreateTableSNG();
    case 3: return CreateTableTourn();
    default: return false;
    }
}

bool CLobbyListDB::CreateTableTable()
{
    // The stored definition is compared with this text character for character.
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableNameTable +
                                 QStringLiteral(" (\n"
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
    return CreateTable(strStatement, strTableNameTable);
}

bool CLobbyListDB::CreateTableSNG()
{
    // Passes through the same CreateTable as the table above, so spaces and line breaks matter
    // here too.
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableNameSNG +
                                 QStringLiteral(" (\n"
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
    return CreateTable(strStatement, strTableNameSNG);
}

bool CLobbyListDB::CreateTableTourn()
{
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableNameTourn +
                                 QStringLiteral(" (\n"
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
    return CreateTable(strStatement, strTableNameTourn);
}
