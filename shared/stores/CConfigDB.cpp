/*
 * Opens the configuration store through the base class, and has its singleton destroyed by an
 * immediate delete through InstanceDelete.
 */
#include "CConfigDB.h"

#include "Pathes.h"
#include "Singleton.h"

const QString CConfigDB::strTableName = QStringLiteral("tbl_config");

void InstanceDelete(CConfigDB* pStore)
{
    delete pStore;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CConfigDB, [](CConfigDB* p) { InstanceDelete(p); })

CConfigDB::CConfigDB() : CLocalDB(Pathes::ConfigDB(), true, true) {}

CConfigDB::~CConfigDB() = default;
