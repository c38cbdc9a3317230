#include "TournamentMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoCache.h"

using namespace MainInfoColumns;

namespace {
const MainInfoCache::STable& Cache()
{
    static const MainInfoCache::STable cache{CLobbyListDB::strTableNameTourn, "TRMI_", TournamentNameWidth, -1};
    return cache;
}

QString Column(const char* name)
{
    return MainInfoCache::Column(Cache(), name);
}
} // namespace

namespace TournamentMainInfo {

bool GetTournMainInfo(quint32 tournamentID, _LL_TOURN_MAIN_INFO& info)
{
    return MainInfoCache::Get(Cache(), tournamentID, info, [](const CLocalDB::Row& row, _LL_TOURN_MAIN_INFO& record) {
        record.ulBuyIn = ToU32(row.value(Column("iBuyIn")));
        record.ulFee = ToU32(row.value(Column("iFee")));
        record.ullConfigBits = ToU64(row.value(Column("iConfigBits")));
    });
}

quint32 GetTimestamp(quint32 tournamentID)
{
    return MainInfoCache::SelectTimestamp(Cache(), tournamentID);
}

bool UpdateTournMainInfo(const _LL_TOURN_MAIN_INFO& info)
{
    return MainInfoCache::Update(Cache(), info,
                                 {{Column("iBuyIn"), FromU32(info.ulBuyIn)},
                                  {Column("iFee"), FromU32(info.ulFee)},
                                  {Column("iConfigBits"), FromU64(info.ullConfigBits)}});
}

} // namespace TournamentMainInfo
