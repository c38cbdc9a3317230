#pragma once

#include "CLocalDB.h"
#include "Singleton.h"

// The user settings, one row per user, area and key.
class ORVELLE_EXPORT CSettingsDB : public CLocalDB
{
public:
    CSettingsDB();
    ~CSettingsDB() override;

    static const QString strTableName; // "tbl_settings"

    unsigned int GetMaxVersion() override;
    bool CreateDBVersion(unsigned int uiVersion) override;

    bool CreateTableSettings();

    KV_DECLARE_SINGLETON(CSettingsDB)
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CSettingsDB* pStore);
