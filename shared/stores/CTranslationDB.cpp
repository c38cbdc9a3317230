/*
 * Opens the language database with both CLocalDB flags true, where the settings and player stores
 * pass false, and adds only two table names, no version steps.
 */
#include "CTranslationDB.h"

#include "Pathes.h"
#include "Singleton.h"

const QString CTranslationDB::strTableNameAvailLanguages = QStringLiteral("tbl_availablelanguages");
const QString CTranslationDB::strTableNameTranslations = QStringLiteral("tbl_translations");

void InstanceDelete(CTranslationDB* pStore)
{
    delete pStore;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CTranslationDB, [](CTranslationDB* p) { InstanceDelete(p); })

CTranslationDB::CTranslationDB() : CLocalDB(Pathes::LanguageDB(), true, true) {}

CTranslationDB::~CTranslationDB() = default;
