#include "TableMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoCache.h"

using namespace MainInfoColumns;

namespace {
const MainInfoCache::STable& TableCache()
{
    static const MainInfoCache::STable cache{CLobbyListDB::strTableNameTable, "TMI_", TableNameWidth, -1};
    return cache;
}

QString TableColumn(const char* name)
{
    return MainInfoCache::Column(TableCache(), name);
}
} // namespace

CTableMainInfoNotifier* CTableMainInfoNotifier::GetInstance()
{
    // As long as the process: panels come and go with their windows.
    static CTableMainInfoNotifier* s_pNotifier = new CTableMainInfoNotifier;
    return s_pNotifier;
}

namespace TableMainInfo {

bool GetTableMainInfo(quint32 tableID, _LL_TABLE_MAIN_INFO& info)
{
    return MainInfoCache::Get(TableCache(), tableID, info, [](const CLocalDB::Row& row, _LL_TABLE_MAIN_INFO& record) {
        record.ulSmallBlind = ToU32(row.value(TableColumn("iSmallBlind")));
        record.ulStakesLow = ToU32(row.value(TableColumn("iStakesLow")));
        record.ulStakesHigh = ToU32(row.value(TableColumn("iStakesHigh")));
        record.ucMaxPlayers = quint8(ToU32(row.value(TableColumn("iMaxPlayers"))) & 0xFF);
    });
}

quint32 GetTimestamp(quint32 tableID)
{
    return MainInfoCache::SelectTimestamp(TableCache(), tableID);
}

bool UpdateTableMainInfo(const _LL_TABLE_MAIN_INFO& info)
{
    const bool stored = MainInfoCache::Update(TableCache(), info,
                                              {{TableColumn("iSmallBlind"), FromU32(info.ulSmallBlind)},
                                               {TableColumn("iStakesLow"), FromU32(info.ulStakesLow)},
                                               {TableColumn("iStakesHigh"), FromU32(info.ulStakesHigh)},
                                               {TableColumn("iMaxPlayers"), FromU32(info.ucMaxPlayers)}});
    if (stored && info.ulID != 0)
        emit CTableMainInfoNotifier::GetInstance()->signal_Stored(info.ulID);
    return stored;
}

} // namespace TableMainInfo
