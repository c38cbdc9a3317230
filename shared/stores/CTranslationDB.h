#pragma once

#include "CLocalDB.h"
#include "Singleton.h"

// The shipped language database: opened, never created or upgraded.
class ORVELLE_EXPORT CTranslationDB : public CLocalDB
{
public:
    CTranslationDB();
    ~CTranslationDB() override;

    static const QString strTableNameAvailLanguages; // "tbl_availablelanguages"
    static const QString strTableNameTranslations;   // "tbl_translations"

    KV_DECLARE_SINGLETON(CTranslationDB)
};

// Deletes the store at once, so its file is free when DestroyInstance() returns.
ORVELLE_EXPORT void InstanceDelete(CTranslationDB* pStore);
