/*
 * Supplies the schema of the settings store, which is a single table created by version step 1.
 * CreateDBVersion() passes that step to CreateTableSettings(), and the singleton is deleted
 * through InstanceDelete().
 */
#include "CSettingsDB.h"

#include "Pathes.h"
#include "Singleton.h"

const QString CSettingsDB::strTableName = QStringLiteral("tbl_settings");

void InstanceDelete(CSettingsDB* pStore)
{
    delete pStore;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CSettingsDB, [](CSettingsDB* p) { InstanceDelete(p); })

CSettingsDB::CSettingsDB() : CLocalDB(Pathes::SettingsDB(), false, false) {}

CSettingsDB::~CSettingsDB() = default;

unsigned int CSettingsDB::GetMaxVersion()
{
    return 1;
}

// A further version needs a case here and a higher GetMaxVersion(); until then 0, 2 and above give
// false.
bool CSettingsDB::CreateDBVersion(unsigned int uiVersion)
{
    switch (uiVersion) {
    case 1: return CreateTableSettings();
    default: return false;
    }
}

// The three-column key lets the same key name occur in several areas and for several users. Even
// the two columns sharing one line must stay so, as the layout is part of the compared text.
bool CSettingsDB::CreateTableSettings()
{
    // The stored definition is compared with this text character for character.
    const QString strStatement = QStringLiteral("CREATE TABLE ") + strTableName +
                                 QStringLiteral(" (\n"
                                                "  URS_cUser CHAR(32),\n"
                                                "  URS_cArea CHAR(64),\n"
                                                "  URS_cKey CHAR(128),\n"
                                                "  URS_cValue TEXT,\n"
                                                "  URS_iType INTEGER, URS_iTimestamp INTEGER DEFAULT 0,\n"
                                                "  PRIMARY KEY(URS_cUser, URS_cArea, URS_cKey)\n"
                                                ")");
    return CreateTable(strStatement, strTableName);
}
