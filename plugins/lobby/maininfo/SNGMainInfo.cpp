#include "SNGMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoColumns.h"

using namespace MainInfoColumns;

namespace {
const QString ColID = QStringLiteral("SMI_iID");
const QString ColTimestamp = QStringLiteral("SMI_iTimestamp");
const QString ColName = QStringLiteral("SMI_cName");
const QString ColGameType = QStringLiteral("SMI_cGameType");
const QString ColLimit = QStringLiteral("SMI_cLimit");
const QString ColMoneyType = QStringLiteral("SMI_cMoneyType");
const QString ColBuyIn = QStringLiteral("SMI_iBuyIn");
const QString ColFee = QStringLiteral("SMI_iFee");
const QString ColMaxPlayers = QStringLiteral("SMI_iMaxPlayers");
const QString ColConfigBits = QStringLiteral("SMI_iConfigBits");
} // namespace

namespace SNGMainInfo {

bool GetSNGMainInfo(quint32 sngID, _LL_SNG_MAIN_INFO& info)
{
    if (sngID == 0)
        return false;
    CLocalDB::Row row;
    if (!CLobbyListDB::GetInstance()->SelectOne(row, CLobbyListDB::strTableNameSNG, {}, IdCondition(ColID, sngID)))
        return false;
    info.ulID = ToU32(row.value(ColID));
    info.ulTimestamp = ToU32(row.value(ColTimestamp));
    info.strName = ToName(row.value(ColName), SNGNameWidth);
    ToGameType(row.value(ColGameType), info.szGameType);
    info.cLimit = ToLimit(row.value(ColLimit));
    info.cMoneyType = ToMoneyType(row.value(ColMoneyType));
    info.ulBuyIn = ToU32(row.value(ColBuyIn));
    info.ulFee = ToU32(row.value(ColFee));
    info.ucMaxPlayers = quint8(ToU32(row.value(ColMaxPlayers)) & 0xFF);
    info.ullConfigBits = ToU64(row.value(ColConfigBits));
    return true;
}

quint32 GetTimestamp(quint32 sngID)
{
    CLocalDB::Row row;
    if (!CLobbyListDB::GetInstance()->SelectOne(row, CLobbyListDB::strTableNameSNG, {ColTimestamp},
                                                IdCondition(ColID, sngID)))
        return 0;
    return ToU32(row.value(ColTimestamp));
}

bool UpdateSNGMainInfo(const _LL_SNG_MAIN_INFO& info)
{
    const QHash<QString, QVariant> values = {
        {ColID, FromU32(info.ulID)},
        {ColTimestamp, FromU32(info.ulTimestamp)},
        {ColName, info.strName.left(SNGNameWidth)},
        {ColGameType, FromGameType(info.szGameType)},
        {ColLimit, FromCode(info.cLimit)},
        {ColMoneyType, FromCode(info.cMoneyType)},
        {ColBuyIn, FromU32(info.ulBuyIn)},
        {ColFee, FromU32(info.ulFee)},
        {ColMaxPlayers, FromU32(info.ucMaxPlayers)},
        {ColConfigBits, FromU64(info.ullConfigBits)},
    };
    return CLobbyListDB::GetInstance()->InsertOrUpdate(CLobbyListDB::strTableNameSNG, values,
                                                       IdCondition(ColID, info.ulID));
}

} // namespace SNGMainInfo
