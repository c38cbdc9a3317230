#pragma once

#include "CLocalDB.h"
#include "Singleton.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// The lobby's cached main information of tables, sit-and-gos and tournaments.
class ORVELLE_EXPORT CLobbyListDB : public CLocalDB
{
public:
    CLobbyListDB();
    ~CLobbyListDB() override;

    static const QString strTableNameTable; // "tbl_tablemaininfo"
    static const QString strTableNameSNG;   // "tbl_sngmaininfo"
    static const QString strTableNameTourn; // "tbl_tournmaininfo"

    unsigned int GetMaxVersion() override;
    bool CreateDBVersion(unsigned int uiVersion) override;

    bool CreateTableTable();
    bool CreateTableSNG();
    bool CreateTableTourn();

    // Pages the log may hold before the committing thread copies it back
    // itself: the background copy is behind or the writes are outside
    // transactions.
    static constexpr int CommitterCheckpointPages = 16384;
    // The background copy waits this long after a commit, so a list's
    // replies share it.
    static constexpr int CheckpointDelayMs = 500;

    KV_DECLARE_SINGLETON(CLobbyListDB)

protected:
    void ConfigureConnection() override;
    void Committed() override;

private:
    void StopCheckpoints();
    void RunCheckpoints();

    // Copying the write-ahead log back into the file syncs the disk twice;
    // done by the commit that filled the log, that blocked the window for
    // up to 90 ms in the middle of a list on a busy disk. A thread of its
    // own copies it, on its own connection, without holding up the writer.
    std::thread m_Checkpointer;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_bCommitted = false;
    bool m_bStop = false;
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CLobbyListDB* pStore);
