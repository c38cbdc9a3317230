#include "TableMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoColumns.h"

using namespace MainInfoColumns;

namespace {
const QString ColID = QStringLiteral("TMI_iID");
const QString ColTimestamp = QStringLiteral("TMI_iTimestamp");
const QString ColName = QStringLiteral("TMI_cName");
const QString ColGameType = QStringLiteral("TMI_cGameType");
const QString ColLimit = QStringLiteral("TMI_cLimit");
const QString ColMoneyType = QStringLiteral("TMI_cMoneyType");
const QString ColSmallBlind = QStringLiteral("TMI_iSmallBlind");
const QString ColStakesLow = QStringLiteral("TMI_iStakesLow");
const QString ColStakesHigh = QStringLiteral("TMI_iStakesHigh");
const QString ColMaxPlayers = QStringLiteral("TMI_iMaxPlayers");
} // namespace

namespace TableMainInfo {

bool GetTableMainInfo(quint32 tableID, _LL_TABLE_MAIN_INFO& info)
{
    if (tableID == 0)
        return false;
    CLocalDB::Row row;
    if (!CLobbyListDB::GetInstance()->SelectOne(row, CLobbyListDB::strTableNameTable, {}, IdCondition(ColID, tableID)))
        return false;
    info.ulID = ToU32(row.value(ColID));
    info.ulTimestamp = ToU32(row.value(ColTimestamp));
    info.strName = ToName(row.value(ColName), TableNameWidth);
    ToGameType(row.value(ColGameType), info.szGameType);
    info.cLimit = ToLimit(row.value(ColLimit));
    info.cMoneyType = ToMoneyType(row.value(ColMoneyType));
    info.ulSmallBlind = ToU32(row.value(ColSmallBlind));
    info.ulStakesLow = ToU32(row.value(ColStakesLow));
    info.ulStakesHigh = ToU32(row.value(ColStakesHigh));
    info.ucMaxPlayers = quint8(ToU32(row.value(ColMaxPlayers)) & 0xFF);
    return true;
}

quint32 GetTimestamp(quint32 tableID)
{
    CLocalDB::Row row;
    if (!CLobbyListDB::GetInstance()->SelectOne(row, CLobbyListDB::strTableNameTable, {ColTimestamp},
                                                IdCondition(ColID, tableID)))
        return 0;
    return ToU32(row.value(ColTimestamp));
}

bool UpdateTableMainInfo(const _LL_TABLE_MAIN_INFO& info)
{
    const QHash<QString, QVariant> values = {
        {ColID, FromU32(info.ulID)},
        {ColTimestamp, FromU32(info.ulTimestamp)},
        {ColName, info.strName},
        {ColGameType, FromGameType(info.szGameType)},
        {ColLimit, FromCode(info.cLimit)},
        {ColMoneyType, FromCode(info.cMoneyType)},
        {ColSmallBlind, FromU32(info.ulSmallBlind)},
        {ColStakesLow, FromU32(info.ulStakesLow)},
        {ColStakesHigh, FromU32(info.ulStakesHigh)},
        {ColMaxPlayers, FromU32(info.ucMaxPlayers)},
    };
    return CLobbyListDB::GetInstance()->InsertOrUpdate(CLobbyListDB::strTableNameTable, values,
                                                       IdCondition(ColID, info.ulID));
}

} // namespace TableMainInfo
