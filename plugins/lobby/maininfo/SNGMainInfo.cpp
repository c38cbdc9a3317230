/*
 * Keeps the main information of sit-and-gos in their own table of the lobby list store. Reading
 * and writing go through MainInfoCache, which handles the head of the record, while the functions
 * here add the buy-in, fee, seat count and configuration bits. The column names in the reader and
 * in the update must match.
 */
#include "SNGMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoCache.h"

using namespace MainInfoColumns;

namespace {
const MainInfoCache::STable& Cache()
{
    // The table name is held by reference, so it must outlive this static.
    static const MainInfoCache::STable cache{CLobbyListDB::strTableNameSNG, "SMI_", SNGNameWidth, SNGNameWidth};
    return cache;
}

QString Column(const char* name)
{
    return MainInfoCache::Column(Cache(), name);
}
} // namespace

namespace SNGMainInfo {

bool GetSNGMainInfo(quint32 sngID, _LL_SNG_MAIN_INFO& info)
{
    return MainInfoCache::Get(Cache(), sngID, info, [](const CLocalDB::Row& row, _LL_SNG_MAIN_INFO& record) {
        record.ulBuyIn = ToU32(row.value(Column("iBuyIn")));
        record.ulFee = ToU32(row.value(Column("iFee")));
        // Keeps the low byte: a stored 258 reads as 2.
        record.ucMaxPlayers = quint8(ToU32(row.value(Column("iMaxPlayers"))) & 0xFF);
        record.ullConfigBits = ToU64(row.value(Column("iConfigBits")));
    });
}

quint32 GetTimestamp(quint32 sngID)
{
    return MainInfoCache::SelectTimestamp(Cache(), sngID);
}

bool UpdateSNGMainInfo(const _LL_SNG_MAIN_INFO& info)
{
    return MainInfoCache::Update(Cache(), info,
                                 {{"iBuyIn", FromU32(info.ulBuyIn)},
                                  {"iFee", FromU32(info.ulFee)},
                                  {"iMaxPlayers", FromU32(info.ucMaxPlayers)},
                                  {"iConfigBits", FromU64(info.ullConfigBits)}});
}

} // namespace SNGMainInfo
