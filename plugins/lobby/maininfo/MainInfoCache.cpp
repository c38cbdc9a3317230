#include "MainInfoCache.h"

#include "CLobbyListDB.h"

namespace MainInfoCache {

QString Column(const STable& cache, const char* name)
{
    return QLatin1String(cache.prefix) + QLatin1String(name);
}

bool SelectRow(const STable& cache, quint32 id, CLocalDB::Row& row)
{
    if (id == 0)
        return false;
    return CLobbyListDB::GetInstance()->SelectOne(row, cache.table, {},
                                                  MainInfoColumns::IdCondition(Column(cache, "iID"), id));
}

quint32 SelectTimestamp(const STable& cache, quint32 id)
{
    CLocalDB::Row row;
    const QString timestamp = Column(cache, "iTimestamp");
    if (!CLobbyListDB::GetInstance()->SelectOne(row, cache.table, {timestamp},
                                                MainInfoColumns::IdCondition(Column(cache, "iID"), id)))
        return 0;
    return MainInfoColumns::ToU32(row.value(timestamp));
}

bool Store(const STable& cache, quint32 id, const QHash<QString, QVariant>& values)
{
    return CLobbyListDB::GetInstance()->InsertOrUpdate(cache.table, values,
                                                       MainInfoColumns::IdCondition(Column(cache, "iID"), id));
}

void ReadHead(const STable& cache, const CLocalDB::Row& row, _LL_MAIN_INFO_HEAD& info)
{
    using namespace MainInfoColumns;
    info.ulID = ToU32(row.value(Column(cache, "iID")));
    info.ulTimestamp = ToU32(row.value(Column(cache, "iTimestamp")));
    info.strName = ToName(row.value(Column(cache, "cName")), cache.readWidth);
    ToGameType(row.value(Column(cache, "cGameType")), info.szGameType);
    info.cLimit = ToLimit(row.value(Column(cache, "cLimit")));
    info.cMoneyType = ToMoneyType(row.value(Column(cache, "cMoneyType")));
}

bool Update(const STable& cache, const _LL_MAIN_INFO_HEAD& info, QHash<QString, QVariant> values)
{
    using namespace MainInfoColumns;
    values.insert(Column(cache, "iID"), FromU32(info.ulID));
    values.insert(Column(cache, "iTimestamp"), FromU32(info.ulTimestamp));
    values.insert(Column(cache, "cName"), info.strName.left(cache.storeWidth));
    values.insert(Column(cache, "cGameType"), FromGameType(info.szGameType));
    values.insert(Column(cache, "cLimit"), FromCode(info.cLimit));
    values.insert(Column(cache, "cMoneyType"), FromCode(info.cMoneyType));
    return Store(cache, info.ulID, values);
}

} // namespace MainInfoCache
