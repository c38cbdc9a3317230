/*
 * Fills the configuration once, on construction: the store's key and value columns are gathered
 * into one hash, which goes to SetConfigs() even when it is empty.
 */
#include "CConfig.h"

#include "CConfigDB.h"
#include "Singleton.h"

void InstanceDelete(CConfig* pConfig)
{
    if (pConfig)
        pConfig->deleteLater();
}

KV_DEFINE_SINGLETON_WITH_DELETER(CConfig, [](CConfig* p) { InstanceDelete(p); })

CConfig::CConfig()
{
    Init();
}

CConfig::~CConfig() = default;

void CConfig::Init()
{
    const QString strKey = QStringLiteral("COV_cKey");
    const QString strValue = QStringLiteral("COV_cValue");

    // An unreadable or empty store leaves every value at its default.
    QList<QHash<QString, QVariant>> lRows;
    QHash<QString, QVariant> hValues;
    if (CConfigDB::GetInstance()->SelectAll(lRows, CConfigDB::strTableName, {strKey, strValue}, {}, 0)) {
        // When a key occurs in several rows, the last one read wins.
        for (const QHash<QString, QVariant>& row : qAsConst(lRows))
            hValues.insert(row.value(strKey).toString(), row.value(strValue));
    }
    SetConfigs(hValues);
}
