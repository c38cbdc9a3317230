#include "CQMLSNGItem.h"

#include "CFilterModel.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "Pathes.h"
#include "QMLListTexts.h"
#include "SNGMainInfo.h"
#include "TournamentListRecords.h"

namespace {

const CQMLSNGItem* SngOf(const CQMLListItem* p)
{
    return static_cast<const CQMLSNGItem*>(p);
}

} // namespace

CQMLSNGItem::CQMLSNGItem() : CQMLGameItem(0, 0, true) {}

CQMLSNGItem::CQMLSNGItem(quint32 id, quint32 mainInfoTimestamp, quint32 mainInfoId, quint8 currentPlayers,
                         quint8 level, quint8)
    : CQMLGameItem(id, mainInfoTimestamp, true), m_ucCurrentPlayers(currentPlayers), m_ucLevel(level)
{
    SetName(QStringLiteral("%1 / %2 / %3").arg(id).arg(mainInfoId).arg(mainInfoTimestamp));
    _LL_SNG_MAIN_INFO cached;
    if (SNGMainInfo::GetSNGMainInfo(mainInfoId, cached)) {
        TakeMainData(cached);
        m_bMainInfoValid = cached.ulTimestamp == mainInfoTimestamp;
    } else {
        m_bMainInfoValid = false;
    }
}

CQMLSNGItem::~CQMLSNGItem() = default;

void CQMLSNGItem::UpdateMainDataTimestamp(quint32 timestamp, quint32 mainInfoId)
{
    m_ulTimestamp = timestamp;
    if (timestamp != SNGMainInfo::GetTimestamp(mainInfoId))
        m_bMainInfoValid = false;
}

void CQMLSNGItem::TakeMainData(const _LL_SNG_MAIN_INFO& info)
{
    SetName(ListReplyReader::WithoutBreaks(info.strName));
    m_eGameType = Globals::GetGameType(QMLListTexts::GameCode(info.szGameType));
    m_cLimitType = info.cLimit;
    m_mtMoneyType = info.cMoneyType;
    m_mvBuyIn = info.ulBuyIn;
    m_mvFee = info.ulFee;
    m_ucMaxPlayers = info.ucMaxPlayers;
    m_ullConfigBits = info.ullConfigBits;
}

QVariant CQMLSNGItem::data(int role) const
{
    switch (role) {
    case RoleId: return GetIdRole();
    case RoleIcons: return GetIconsRoleInfo();
    case RoleName: return GetNameRoleText();
    case RoleLimit: return GetLimitRoleTextKey();
    case RoleGame: return GetGameRoleTextKey();
    case RolePlayers: return GetPlayersRoleText();
    case RoleBuyIn: return GetBuyInRoleText();
    case RoleLevel: return GetLevelRole();
    case RoleRegistered: return GetRegisteredRole();
    default: return {};
    }
}

QHash<int, QByteArray> CQMLSNGItem::roleNames() const
{
    return {
        {RoleId, "id"},         {RoleIcons, "icons"}, {RoleName, "name"},
        {RoleLimit, "limit"},   {RoleGame, "game"},   {RolePlayers, "players"},
        {RoleBuyIn, "buyin"},   {RoleLevel, "level"}, {RoleRegistered, "registered"},
    };
}

QHash<int, CQMLListItem::SortFunction> CQMLSNGItem::sortFunctions() const
{
    using T = CQMLSNGItem;
    return {
        {ColName, ItemLess<T>([](const T& a, const T& b) { return a.m_strSortName < b.m_strSortName; })},
        {ColGame, ItemLess<T>([](const T& a, const T& b) {
             if (a.m_eGameType != b.m_eGameType)
                 return a.m_eGameType < b.m_eGameType;
             return a.GetLimitOrder() < b.GetLimitOrder();
         })},
        {ColPlayers, ItemLess<T>([](const T& a, const T& b) {
             if (a.m_ucCurrentPlayers != b.m_ucCurrentPlayers)
                 return a.m_ucCurrentPlayers < b.m_ucCurrentPlayers;
             return a.m_ucMaxPlayers < b.m_ucMaxPlayers;
         })},
        {ColMissingPlayers, ItemLess<T>([](const T& a, const T& b) {
             return int(a.m_ucMaxPlayers) - int(a.m_ucCurrentPlayers) <
                    int(b.m_ucMaxPlayers) - int(b.m_ucCurrentPlayers);
         })},
        {ColBuyIn, ItemLess<T>([](const T& a, const T& b) {
             if (a.m_mvBuyIn != b.m_mvBuyIn)
                 return a.m_mvBuyIn < b.m_mvBuyIn;
             return a.m_mvFee < b.m_mvFee;
         })},
        {ColStatus, ItemLess<T>([](const T& a, const T& b) { return a.GetStatus() < b.GetStatus(); })},
    };
}

QHash<int, CQMLListItem::PrimarySortFunction> CQMLSNGItem::primarySortFunctions() const
{
    // Sit-and-goes filling up (players, not started) above empty ones, in
    // both directions.
    return {{0, [](const CQMLListItem* a, const CQMLListItem* b) {
                 if (!a || !b)
                     return 0;
                 const CQMLSNGItem& l = *SngOf(a);
                 const CQMLSNGItem& r = *SngOf(b);
                 if (l.m_ucCurrentPlayers > 0)
                     return (r.m_ucCurrentPlayers == 0 && r.m_ucLevel == 0) ? 1 : 0;
                 return (r.m_ucCurrentPlayers > 0 && r.m_ucLevel == 0) ? -1 : 0;
             }}};
}

bool CQMLSNGItem::acceptRow()
{
    if (!m_bMainInfoValid)
        return false;
    CFilterModel* pFilter = CFilterModel::GetInstance();
    if (!pFilter)
        return true;
    return pFilter->CheckSNG(m_eGameType, m_mvBuyIn, GetMoneyType(), m_ucMaxPlayers, uchar(GetStatus()),
                             m_cLimitType);
}

void CQMLSNGItem::UpdateCurrentPlayers(quint32 players)
{
    m_ucCurrentPlayers = quint8(players & 0xFF);
    NotifyChanged();
}

void CQMLSNGItem::UpdateLevel(quint8 level)
{
    m_ucLevel = level;
    NotifyChanged();
}

void CQMLSNGItem::UpdateMainData(const _LL_SNG_MAIN_INFO* pInfo)
{
    if (!pInfo)
        return;
    m_ulTimestamp = pInfo->ulTimestamp;
    TakeMainData(*pInfo);
    m_bMainInfoValid = true;
    NotifyChanged();
}

GlobalDefines::MoneyType CQMLSNGItem::GetMoneyType() const
{
    return Globals::GetMoneyType(m_mtMoneyType);
}

int CQMLSNGItem::GetStatus() const
{
    if (m_ucLevel == 0)
        return StateWaiting;
    return m_ucCurrentPlayers > 0 ? StateRunning : StateFinished;
}

QVariantList CQMLSNGItem::GetIconsRoleInfo() const
{
    if (!(m_ullConfigBits & TournamentListRecords::BitTurbo))
        return {};
    return {QVariant(QVariantList{GetIconPath(QStringLiteral("Turbo")), QStringLiteral("ICON_TURBO")})};
}

QString CQMLSNGItem::GetGameRoleTextKey() const
{
    return Globals::GetGameNameKey(m_eGameType);
}

QString CQMLSNGItem::GetPlayersRoleText() const
{
    return QStringLiteral("%1/%2").arg(int(m_ucCurrentPlayers)).arg(int(m_ucMaxPlayers));
}

QString CQMLSNGItem::GetBuyInRoleText() const
{
    return QMLListTexts::BuyInText(m_mtMoneyType, m_mvBuyIn, m_mvFee, m_ullConfigBits);
}

int CQMLSNGItem::GetLevelRole() const
{
    return GetStatus() == StateFinished ? LevelFinished : m_ucLevel;
}

bool CQMLSNGItem::GetRegisteredRole() const
{
    const CUserInfo* pUser = CUserInfo::GetInstance();
    return pUser && pUser->IsLoggedIn() && pUser->IsInTournament(m_ulID);
}

QString CQMLSNGItem::GetIconPath(const QString& name)
{
    if (name != QLatin1String("Turbo"))
        return QString();
    return Pathes::ToCommonRes(QStringLiteral("res/icon/tournament/turbo.png"), true);
}
