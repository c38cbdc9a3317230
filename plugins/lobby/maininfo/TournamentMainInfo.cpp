#include "TournamentMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoColumns.h"

using namespace MainInfoColumns;

namespace {
const QString ColID = QStringLiteral("TRMI_iID");
const QString ColTimestamp = QStringLiteral("TRMI_iTimestamp");
const QString ColName = QStringLiteral("TRMI_cName");
const QString ColGameType = QStringLiteral("TRMI_cGameType");
const QString ColLimit = QStringLiteral("TRMI_cLimit");
const QString ColMoneyType = QStringLiteral("TRMI_cMoneyType");
const QString ColBuyIn = QStringLiteral("TRMI_iBuyIn");
const QString ColFee = QStringLiteral("TRMI_iFee");
const QString ColConfigBits = QStringLiteral("TRMI_iConfigBits");
} // namespace

namespace TournamentMainInfo {

bool GetTournMainInfo(quint32 tournamentID, _LL_TOURN_MAIN_INFO& info)
{
    if (tournamentID == 0)
        return false;
    CLocalDB::Row row;
    if (!CLobbyListDB::GetInstance()->SelectOne(row, CLobbyListDB::strTableNameTourn, {},
                                                IdCondition(ColID, tournamentID)))
        return false;
    info.ulID = ToU32(row.value(ColID));
    info.ulTimestamp = ToU32(row.value(ColTimestamp));
    info.strName = ToName(row.value(ColName), TournamentNameWidth);
    ToGameType(row.value(ColGameType), info.szGameType);
    info.cLimit = ToLimit(row.value(ColLimit));
    info.cMoneyType = ToMoneyType(row.value(ColMoneyType));
    info.ulBuyIn = ToU32(row.value(ColBuyIn));
    info.ulFee = ToU32(row.value(ColFee));
    info.ullConfigBits = ToU64(row.value(ColConfigBits));
    return true;
}

quint32 GetTimestamp(quint32 tournamentID)
{
    CLocalDB::Row row;
    if (!CLobbyListDB::GetInstance()->SelectOne(row, CLobbyListDB::strTableNameTourn, {ColTimestamp},
                                                IdCondition(ColID, tournamentID)))
        return 0;
    return ToU32(row.value(ColTimestamp));
}

bool UpdateTournMainInfo(const _LL_TOURN_MAIN_INFO& info)
{
    const QHash<QString, QVariant> values = {
        {ColID, FromU32(info.ulID)},
        {ColTimestamp, FromU32(info.ulTimestamp)},
        {ColName, info.strName},
        {ColGameType, FromGameType(info.szGameType)},
        {ColLimit, FromCode(info.cLimit)},
        {ColMoneyType, FromCode(info.cMoneyType)},
        {ColBuyIn, FromU32(info.ulBuyIn)},
        {ColFee, FromU32(info.ulFee)},
        {ColConfigBits, FromU64(info.ullConfigBits)},
    };
    return CLobbyListDB::GetInstance()->InsertOrUpdate(CLobbyListDB::strTableNameTourn, values,
                                                       IdCondition(ColID, info.ulID));
}

} // namespace TournamentMainInfo
