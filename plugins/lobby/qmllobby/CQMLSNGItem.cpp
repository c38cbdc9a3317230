/*
 * Keeps one sit-and-go row and gives the list its texts, sort rules and filter answer. The
 * constructor offers main information from the cache and UpdateMainData takes a later reply; both
 * end in TakeMainData. Whether the game is waiting, running or finished is not stored but worked
 * out from level and players by GetStatus, on which the status column, the filter and the level
 * role rely.
 */
#include "CQMLSNGItem.h"

#include "CFilterModel.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListIconFiles.h"
#include "QMLListTexts.h"
#include "SNGMainInfo.h"
#include "TournamentListRecords.h"

CQMLSNGItem::CQMLSNGItem() : CQMLBuyInItem(0, 0, true) {}

CQMLSNGItem::CQMLSNGItem(quint32 id, quint32 mainInfoTimestamp, quint32 mainInfoId, quint8 currentPlayers,
                         quint8 level, quint8)
    : CQMLBuyInItem(id, mainInfoTimestamp, true), m_ucCurrentPlayers(currentPlayers), m_ucLevel(level)
{
    // The name starts as a line of numbers: id 7, main information 12 and timestamp 300 give "7 /
    // 12 / 300".
    SetName(QStringLiteral("%1 / %2 / %3").arg(id).arg(mainInfoId).arg(mainInfoTimestamp));
    _LL_SNG_MAIN_INFO cached;
    const bool found = SNGMainInfo::GetSNGMainInfo(mainInfoId, cached);
    TakeCached(found, cached, mainInfoTimestamp, [this](const _LL_SNG_MAIN_INFO& info) { TakeMainData(info); });
}

CQMLSNGItem::~CQMLSNGItem() = default;

void CQMLSNGItem::UpdateMainDataTimestamp(quint32 timestamp, quint32 mainInfoId)
{
    m_ulTimestamp = timestamp;
    // This only clears the flag. With version 40 in the cache and 41 named by the list, the row
    // turns invalid; equal versions leave the flag as it was.
    if (timestamp != SNGMainInfo::GetTimestamp(mainInfoId))
        m_bMainInfoValid = false;
}

void CQMLSNGItem::TakeMainData(const _LL_SNG_MAIN_INFO& info)
{
    TakeBuyInData(info);
    m_ucMaxPlayers = info.ucMaxPlayers;
}

CQMLGameItem::SRoles CQMLSNGItem::Roles() const
{
    using T = CQMLSNGItem;
    // Built once for all rows: an entry points to a getter, not to a row's value.
    static const SRole roles[] = {
        {RoleId, "id", &Read<T, &T::GetIdRole>},
        {RoleIcons, "icons", &Read<T, &T::GetIconsRoleInfo>},
        {RoleName, "name", &Read<T, &T::GetNameRoleText>},
        {RoleLimit, "limit", &Read<T, &T::GetLimitRoleTextKey>},
        {RoleGame, "game", &Read<T, &T::GetGameRoleTextKey>},
        {RolePlayers, "players", &Read<T, &T::GetPlayersRoleText>},
        {RoleBuyIn, "buyin", &Read<T, &T::GetBuyInRoleText>},
        {RoleLevel, "level", &Read<T, &T::GetLevelRole>},
        {RoleRegistered, "registered", &Read<T, &T::GetRegisteredRole>},
    };
    return RolesOf(roles);
}

QHash<int, CQMLListItem::SortFunction> CQMLSNGItem::sortFunctions() const
{
    using T = CQMLSNGItem;
    return {
        {ColName, ItemLess<T>([](const T& a, const T& b) { return a.m_strSortName < b.m_strSortName; })},
        {ColGame, ItemLess<T>(&T::GameLess)},
        {ColPlayers, ItemLess<T>([](const T& a, const T& b) {
             // With equal players the seats decide, so in ascending order 3/6 comes before 3/9.
             if (a.m_ucCurrentPlayers != b.m_ucCurrentPlayers)
                 return a.m_ucCurrentPlayers < b.m_ucCurrentPlayers;
             return a.m_ucMaxPlayers < b.m_ucMaxPlayers;
         })},
        {ColMissingPlayers, ItemLess<T>([](const T& a, const T& b) {
             // The difference is signed: a row with 2 players whose seats are still 0 counts as -2
             // and does not wrap to a large number.
             return int(a.m_ucMaxPlayers) - int(a.m_ucCurrentPlayers) <
                    int(b.m_ucMaxPlayers) - int(b.m_ucCurrentPlayers);
         })},
        {ColBuyIn, ItemLess<T>([](const T& a, const T& b) {
             // The fee only breaks a tie between equal buy-ins.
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
                 // Zero states no preference, and the proxy goes on to the comparator of the
                 // sorted column.
                 if (!a || !b)
                     return 0;
                 const auto& l = *static_cast<const CQMLSNGItem*>(a);
                 const auto& r = *static_cast<const CQMLSNGItem*>(b);
                 if (l.m_ucCurrentPlayers > 0)
                     return (r.m_ucCurrentPlayers == 0 && r.m_ucLevel == 0) ? 1 : 0;
                 return (r.m_ucCurrentPlayers > 0 && r.m_ucLevel == 0) ? -1 : 0;
             }}};
}

bool CQMLSNGItem::AcceptedBy(CFilterModel& filter) const
{
    return filter.CheckSNG(m_eGameType, m_mvBuyIn, GetMoneyType(), m_ucMaxPlayers, uchar(GetStatus()), m_cLimitType);
}

void CQMLSNGItem::UpdateCurrentPlayers(quint32 players)
{
    // Only the low byte is kept, as the member is 8 bits wide: 0x0106 becomes 6.
    Change(m_ucCurrentPlayers, players & 0xFF);
}

void CQMLSNGItem::UpdateLevel(quint8 level)
{
    Change(m_ucLevel, level);
}

void CQMLSNGItem::UpdateMainData(const _LL_SNG_MAIN_INFO* pInfo)
{
    TakeReply(pInfo, [this](const _LL_SNG_MAIN_INFO& info) { TakeMainData(info); });
}

int CQMLSNGItem::GetStatus() const
{
    // Level 0 means waiting however many players have joined. Above it the players decide: level 3
    // with 2 players is running, level 3 with none is finished.
    if (m_ucLevel == 0)
        return StateWaiting;
    return m_ucCurrentPlayers > 0 ? StateRunning : StateFinished;
}

QVariantList CQMLSNGItem::GetIconsRoleInfo() const
{
    static const SIcon turbo[] = {{TournamentListRecords::BitTurbo, "Turbo", "ICON_TURBO"}};
    QVariantList icons;
    AddIcons(icons, turbo, &CQMLSNGItem::GetIconPath);
    return icons;
}

QString CQMLSNGItem::GetPlayersRoleText() const
{
    return QStringLiteral("%1/%2").arg(int(m_ucCurrentPlayers)).arg(int(m_ucMaxPlayers));
}

int CQMLSNGItem::GetLevelRole() const
{
    // A finished game reports 255 in place of its last level: level 7 with no players left gives
    // 255, with 2 players it gives 7.
    return GetStatus() == StateFinished ? LevelFinished : m_ucLevel;
}

QString CQMLSNGItem::GetIconPath(const QString& name)
{
    // A sit-and-go shows the turbo icon alone.
    return name == QLatin1String("Turbo") ? IconUrl(ListIconFiles::Tournament(name)) : QString();
}
