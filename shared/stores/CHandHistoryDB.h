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

    unsigned int GetMaxVersion() override;
    bool CreateDBVersion(unsigned int uiVersion) override;

    bool CreateTableHandHistory();

    KV_DECLARE_SINGLETON(CHandHistoryDB)
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CHandHistoryDB* pStore);
