#pragma once

#include "CLocalDB.h"
#include "Singleton.h"

// The stored hands, one row per game.
class ORVELLE_EXPORT CHandHistoryDB : public CLocalDB
{
public:
    CHandHistoryDB();
    ~CHandHistoryDB() override;

    static const QString strTableName; // "tbl_pokertablehandhistory"
    // On (PHH_cUser, PHH_iGameID): the saver looks every row up by that pair
    // and the reload selects one user's rows by game id.
    static const QString strIndexUserGame;

    unsigned int GetMaxVersion() override;
    bool CreateDBVersion(unsigned int uiVersion) override;

    bool CreateTableHandHistory();
    bool CreateIndexUserGame();

    KV_DECLARE_SINGLETON(CHandHistoryDB)
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CHandHistoryDB* pStore);
