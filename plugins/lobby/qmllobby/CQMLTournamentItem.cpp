/*
 * Turns tournament records into what a list model asks of a row: role values, sort orders and the
 * filter's answer. Times, player count and status arrive in the constructor and later through
 * Update methods that call Change, while the main information goes through TakeBuyInData, from the
 * cache at construction or from a reply in UpdateMainData. The date and time texts are built from
 * the stored numbers at each read, so a changed time zone needs a notification but no new data.
 */
#include "CQMLTournamentItem.h"

#include "CCasinoTime.h"
#include "CFilterModel.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListIconFiles.h"
#include "QMLListTexts.h"
#include "TournamentListRecords.h"
#include "TournamentMainInfo.h"
#include "TournamentSummary.h"

namespace {

// In the order the row shows them.
const CQMLGameItem::SIcon TrnIcons[] = {
    {TournamentListRecords::BitAdded, "Added", "ICON_ADDED"},
    {TournamentListRecords::BitGuaranteed, "Guaranteed", "ICON_GUARANTEED"},
    {TournamentListRecords::BitRebuyAddon, "RebuyAddon", "ICON_REBUYADDON"},
    {TournamentListRecords::BitSatellite, "Satellite", "ICON_SATELLITE"},
    {TournamentListRecords::BitTurbo, "Turbo", "ICON_TURBO"},
};

// Status 1 to 22; every other status counts 10.
const int TrnStatusOrder[] = {3, 1, 2, 2, 2, 4, 5, 5, 3, 5, 2, 4, 2, 2, 2, 10, 10, 10, 10, 10, 10, 0};

} // namespace

// Looks nothing up in the cache and connects to no clock, unlike the other constructor, since this
// object stands for no tournament.
CQMLTournamentItem::CQMLTournamentItem() : CQMLBuyInItem(0, 0, true) {}

CQMLTournamentItem::CQMLTournamentItem(quint32 id, quint32 mainInfoTimestamp, quint32 startTime,
                                       quint32 registrationStart, quint32 currentPlayers, quint8 status)
    : CQMLBuyInItem(id, mainInfoTimestamp, true), m_ulStartTime(startTime), m_ulRegStartTime(registrationStart),
      m_ulCurrentPlayers(currentPlayers), m_ucStatus(status)
{
    // The number serves as the name first. Set after TakeCached, it would overwrite a name taken
    // from the cached information.
    SetName(QString::number(id));
    _LL_TOURN_MAIN_INFO cached;
    const bool found = TournamentMainInfo::GetTournMainInfo(id, cached);
    TakeCached(found, cached, mainInfoTimestamp, [this](const _LL_TOURN_MAIN_INFO& info) { TakeBuyInData(info); });
    // Without a clock the row still works, but its date and time texts stay empty.
    if (CCasinoTime* pClock = CCasinoTime::GetInstance())
        connect(pClock, &CCasinoTime::signal_TimeZoneChanged, this, &CQMLTournamentItem::slot_TimeZoneChanged);
}

CQMLTournamentItem::~CQMLTournamentItem() = default;

CQMLGameItem::SRoles CQMLTournamentItem::Roles() const
{
    using T = CQMLTournamentItem;
    // Built once and shared by all rows. Each entry ties a role number to its QML name and to the
    // getter that Read calls, so a new role needs both an ERole value and an entry here.
    static const SRole roles[] = {
        {RoleId, "id", &Read<T, &T::GetIdRole>},
        {RoleIcons, "icons", &Read<T, &T::GetIconsRoleInfo>},
        {RoleName, "name", &Read<T, &T::GetNameRoleText>},
        {RoleDate, "date", &Read<T, &T::GetDateRoleText>},
        {RoleTime, "time", &Read<T, &T::GetTimeRoleText>},
        {RoleLimit, "limit", &Read<T, &T::GetLimitRoleTextKey>},
        {RoleGame, "game", &Read<T, &T::GetGameRoleTextKey>},
        {RolePlayers, "players", &Read<T, &T::GetPlayersRoleText>},
        {RoleBuyIn, "buyin", &Read<T, &T::GetBuyInRoleText>},
        {RoleStatus, "status", &Read<T, &T::GetStatusRole>},
        {RoleStatusText, "statustext", &Read<T, &T::GetStatusRoleTextKey>},
        {RoleRegistered, "registered", &Read<T, &T::GetRegisteredRole>},
        {RoleInfoList, "infolist", &Read<T, &T::GetInfoListRole>},
    };
    return RolesOf(roles);
}

QHash<int, CQMLListItem::SortFunction> CQMLTournamentItem::sortFunctions() const
{
    using T = CQMLTournamentItem;
    // The comparators use the stored values, not the shown texts: 9 players sort before 10, while
    // as text "10" would come before "9".
    return {
        {ColName, ItemLess<T>([](const T& a, const T& b) { return a.m_strSortName < b.m_strSortName; })},
        {ColDate, ItemLess<T>([](const T& a, const T& b) { return a.m_ulStartTime < b.m_ulStartTime; })},
        {ColGame, ItemLess<T>(&T::GameLess)},
        {ColPlayers, ItemLess<T>([](const T& a, const T& b) { return a.m_ulCurrentPlayers < b.m_ulCurrentPlayers; })},
        {ColBuyIn, ItemLess<T>([](const T& a, const T& b) { return a.m_mvBuyIn < b.m_mvBuyIn; })},
        // A higher status order first; within one order the earlier start.
        {ColStatus, ItemLess<T>([](const T& a, const T& b) {
             // Status 6 (order 4) comes before status 1 (order 3), and status 22 (order 0) comes
             // last. Statuses 3 and 4 share order 2, so between them the start time decides.
             if (a.GetStatusOrder() != b.GetStatusOrder())
                 return a.GetStatusOrder() > b.GetStatusOrder();
             return a.m_ulStartTime < b.m_ulStartTime;
         })},
    };
}

QHash<int, CQMLListItem::PrimarySortFunction> CQMLTournamentItem::primarySortFunctions() const
{
    // Late registration above everything else.
    return FlagFirst<CQMLTournamentItem>([](const CQMLTournamentItem& t) { return t.IsLateRegistration(); });
}

bool CQMLTournamentItem::AcceptedBy(CFilterModel& filter) const
{
    // The row only hands over its values and the filter decides. Start time and player count play
    // no part in it.
    return filter.CheckTournament(m_eGameType, m_mvBuyIn, GetMoneyType(), m_ucStatus, m_cLimitType);
}

void CQMLTournamentItem::UpdateStartTime(quint32 time)
{
    Change(m_ulStartTime, time);
}

void CQMLTournamentItem::UpdateRegistrationStartTime(quint32 time)
{
    Change(m_ulRegStartTime, time);
}

void CQMLTournamentItem::UpdateCurrentPlayers(quint32 players)
{
    Change(m_ulCurrentPlayers, players);
}

void CQMLTournamentItem::UpdateStatus(quint8 status)
{
    Change(m_ucStatus, status);
}

void CQMLTournamentItem::UpdateMainData(const _LL_TOURN_MAIN_INFO* pInfo)
{
    TakeReply(pInfo, [this](const _LL_TOURN_MAIN_INFO& info) { TakeBuyInData(info); });
}

void CQMLTournamentItem::UpdateMainDataTimestamp(quint32 timestamp)
{
    // The new stamp is kept in either case. If it differs from the cache's, the information held
    // is out of date and loses its valid flag; a match leaves the flag as it was and does not set
    // it.
    m_ulTimestamp = timestamp;
    if (timestamp != TournamentMainInfo::GetTimestamp(m_ulID))
        m_bMainInfoValid = false;
}

int CQMLTournamentItem::StatusOrder(int status)
{
    // Status 1 reads the first table entry and 22 the last, while 0 and 23 fall outside and give
    // 10. The limit comes from the table's size, so it follows when entries are added.
    if (status < 1 || status > int(sizeof(TrnStatusOrder) / sizeof(TrnStatusOrder[0])))
        return 10;
    return TrnStatusOrder[status - 1];
}

int CQMLTournamentItem::GetStatusOrder() const
{
    return StatusOrder(m_ucStatus);
}

QVariantList CQMLTournamentItem::GetIconsRoleInfo() const
{
    QVariantList icons;
    AddIcons(icons, TrnIcons, &CQMLTournamentItem::GetIconPath);
    return icons;
}

QString CQMLTournamentItem::GetDateRoleText() const
{
    const CCasinoTime* pClock = CCasinoTime::GetInstance();
    return pClock ? pClock->GetDateStringShort(m_ulStartTime).GetTranslatedText() : QString();
}

QString CQMLTournamentItem::GetTimeRoleText() const
{
    const CCasinoTime* pClock = CCasinoTime::GetInstance();
    return pClock ? pClock->GetTimeString(m_ulStartTime) : QString();
}

QString CQMLTournamentItem::GetPlayersRoleText() const
{
    return QString::number(m_ulCurrentPlayers);
}

QString CQMLTournamentItem::GetStatusRoleTextKey() const
{
    return Globals::GetTournamentStatusLongKey(m_ucStatus);
}

QStringList CQMLTournamentItem::GetInfoListRole() const
{
    const CCasinoTime* pClock = CCasinoTime::GetInstance();
    // Gives date and time, a blank and the time difference, or an empty text without a clock.
    const auto when = [pClock](quint32 utc) -> QString {
        if (!pClock)
            return QString();
        return pClock->GetDateTimeString(utc).GetTranslatedText() + QLatin1Char(' ') +
               pClock->GetTimeDiffString(utc).GetTranslatedText();
    };
    // The registration start is told only while it lies ahead; a start equal to the current time
    // counts as begun.
    const bool registrationAhead = pClock && m_ulRegStartTime > pClock->GetTimeUTC();
    // Readers find the eight entries by position, so a registration time that does not apply stays
    // as an empty entry and the player count remains at index 6.
    return {m_strName,
            QString::number(m_ulID),
            GetLimitRoleTextKey(),
            GetGameRoleTextKey(),
            when(m_ulStartTime),
            registrationAhead ? when(m_ulRegStartTime) : QString(),
            QString::number(m_ulCurrentPlayers),
            GetBuyInRoleText()};
}

CTranslationItem CQMLTournamentItem::GetInfoString() const
{
    // Both times go in as raw numbers, without the check for a past registration start that
    // GetInfoListRole makes.
    return TournamentSummary::Make({m_strName, m_ulID, GetLimitRoleTextKey(), GetGameRoleTextKey(), m_ucStatus,
                                    m_ulStartTime, m_ulRegStartTime});
}

QString CQMLTournamentItem::GetIconPath(const QString& name)
{
    return IconUrl(ListIconFiles::Tournament(name));
}

void CQMLTournamentItem::slot_TimeZoneChanged()
{
    // No stored value has changed, only the texts made from them, so no Update method would report
    // it.
    NotifyChanged();
}
