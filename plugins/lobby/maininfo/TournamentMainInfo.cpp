/*
 * Keeps the main information of tournaments in their own table of the lobby list store.
 * MainInfoCache handles the head of the record, and the functions here add the buy-in, fee and
 * configuration bits. A column added to the update needs its line in the reader as well.
 */
#include "TournamentMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoCache.h"

using namespace MainInfoColumns;

namespace {
const MainInfoCache::STable& TrnCache()
{
    // Names are stored uncut and cut on reading: one of 80 characters stays whole in the store and
    // comes back with 75.
    static const MainInfoCache::STable cache{CLobbyListDB::strTableNameTourn, "TRMI_", TournamentNameWidth, -1};
    return cache;
}

QString TrnColumn(const char* name)
{
    return MainInfoCache::Column(TrnCache(), name);
}
} // namespace

namespace TournamentMainInfo {

bool GetTournMainInfo(quint32 tournamentID, _LL_TOURN_MAIN_INFO& info)
{
    return MainInfoCache::Get(TrnCache(), tournamentID, info, [](const CLocalDB::Row& row, _LL_TOURN_MAIN_INFO& record) {
        record.ulBuyIn = ToU32(row.value(TrnColumn("iBuyIn")));
        record.ulFee = ToU32(row.value(TrnColumn("iFee")));
        record.ullConfigBits = ToU64(row.value(TrnColumn("iConfigBits")));
    });
}

quint32 GetTimestamp(quint32 tournamentID)
{
    return MainInfoCache::SelectTimestamp(TrnCache(), tournamentID);
}

bool UpdateTournMainInfo(const _LL_TOURN_MAIN_INFO& info)
{
    return MainInfoCache::Update(TrnCache(), info,
                                 {{"iBuyIn", FromU32(info.ulBuyIn)},
                                  {"iFee", FromU32(info.ulFee)},
                                  {"iConfigBits", FromU64(info.ullConfigBits)}});
}

} // namespace TournamentMainInfo
