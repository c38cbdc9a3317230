#pragma once

#include "CLocalDB.h"
#include "Singleton.h"

// The shipped configuration database: opened, never created or upgraded.
class ORVELLE_EXPORT CConfigDB : public CLocalDB
{
public:
    CConfigDB();
    ~CConfigDB() override;

    static const QString strTableName; // "tbl_config"

    KV_DECLARE_SINGLETON(CConfigDB)
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CConfigDB* pStore);
