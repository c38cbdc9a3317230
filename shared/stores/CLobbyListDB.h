#pragma once

#include "CLocalDB.h"
#include "Singleton.h"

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

    KV_DECLARE_SINGLETON(CLobbyListDB)

protected:
    void ConfigureConnection() override;
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CLobbyListDB* pStore);
