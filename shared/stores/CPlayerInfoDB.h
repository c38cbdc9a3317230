#pragma once

#include "CLocalDB.h"
#include "Singleton.h"

// What one user noted about other players, and the player tags.
class ORVELLE_EXPORT CPlayerInfoDB : public CLocalDB
{
public:
    CPlayerInfoDB();
    ~CPlayerInfoDB() override;

    static const QString strTableNameInfo; // "tbl_playerinfo"
    static const QString strTableNameTags; // "tbl_playertags"

    unsigned int GetMaxVersion() override;
    bool CreateDBVersion(unsigned int uiVersion) override;

    bool CreateTablePlayerInfo();
    bool CreateTablePlayerTags();

    KV_DECLARE_SINGLETON(CPlayerInfoDB)
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CPlayerInfoDB* pStore);
