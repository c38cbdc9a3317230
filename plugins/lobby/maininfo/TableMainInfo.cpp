#include "TableMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoCache.h"

using namespace MainInfoColumns;

namespace {
const MainInfoCache::STable& Cache()
{
    static const MainInfoCache::STable cache{CLobbyListDB::strTableNameTable, "TMI_", TableNameWidth, -1};
    return cache;
}

QString Column(const char* name)
{
    return MainInfoCache::Column(Cache(), name);
}
} // namespace

namespace TableMainInfo {

bool GetTableMainInfo(quint32 tableID, _LL_TABLE_MAIN_INFO& info)
{
    return MainInfoCache::Get(Cache(), tableID, info, [](const CLocalDB::Row& row, _LL_TABLE_MAIN_INFO& record) {
        record.ulSmallBlind = ToU32(row.value(Column("iSmallBlind")));
        record.ulStakesLow = ToU32(row.value(Column("iStakesLow")));
        record.ulStakesHigh = ToU32(row.value(Column("iStakesHigh")));
        record.ucMaxPlayers = quint8(ToU32(row.value(Column("iMaxPlayers"))) & 0xFF);
    });
}

quint32 GetTimestamp(quint32 tableID)
{
    return MainInfoCache::SelectTimestamp(Cache(), tableID);
}

bool UpdateTableMainInfo(const _LL_TABLE_MAIN_INFO& info)
{
    return MainInfoCache::Update(Cache(), info,
                                 {{Column("iSmallBlind"), FromU32(info.ulSmallBlind)},
                                  {Column("iStakesLow"), FromU32(info.ulStakesLow)},
                                  {Column("iStakesHigh"), FromU32(info.ulStakesHigh)},
                                  {Column("iMaxPlayers"), FromU32(info.ucMaxPlayers)}});
}

} // namespace TableMainInfo
