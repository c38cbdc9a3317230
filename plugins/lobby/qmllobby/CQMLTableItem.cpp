/*
 * Keeps one table row and turns it into the texts, icons, sort rules and filter answer the list
 * asks for. Counters arrive one by one through the Update methods, while name, stakes and seats
 * are copied in TakeMainData, either from the cache at construction or from a later reply. The
 * main information is looked up by the table's own id. The configuration bits serve three ends:
 * the low three are the rating, others choose icons, and the low half goes to the filter.
 */
#include "CQMLTableItem.h"

#include "CConfig.h"
#include "CFilterModel.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListIconFiles.h"
#include "ListReplyReader.h"
#include "ListRowTexts.h"
#include "TableMainInfo.h"

namespace {

// The icons after the rating, in the order the row shows them.
const CQMLGameItem::SIcon QmlTableIcons[] = {
    {0x000200, "NWHA", "ICON_NOWINHAND"},
    {0x000010, "Speed", "ICON_SPEED"},
    {0x000100, "Cap", "ICON_CAP"},
    {0x000400, "Deep", "ICON_DEEPSTACK"},
    {0x000800, "Short", "ICON_SHORTSTACK"},
    {0x000040, "NBB", "ICON_NOBADBEAT"},
    {0x400000, "BBJP", "ICON_BADBEATJACKPOT"},
};

} // namespace

CQMLTableItem::CQMLTableItem() : CQMLGameItem(0, 0, false) {}

CQMLTableItem::CQMLTableItem(quint32 id, quint32 timestamp, quint64 configBits, uchar currentPlayers,
                             uchar waitingPlayers, quint32 avgPot, uchar playersPerFlop, uchar handsPerHour, uchar)
    : CQMLGameItem(id, timestamp, false), m_ucRating(uchar(configBits & 7)), m_ucCurrentPlayers(currentPlayers),
      m_ucWaitingPlayers(waitingPlayers), m_mvAvgPot(avgPot), m_ucPlayersPerFlop(playersPerFlop),
      m_ucHandsPerHour(handsPerHour)
{
    // The bits are a member of the base class, so they cannot stand in the initializer list above.
    m_ullConfigBits = configBits;
    // The id serves as the name until main information brings the real one.
    SetName(QString::number(id));
    _LL_TABLE_MAIN_INFO cached;
    const bool found = TableMainInfo::GetTableMainInfo(id, cached);
    // The cache entry is handed over together with the timestamp the record names, and the lambda
    // tells TakeCached how this kind of row copies it.
    TakeCached(found, cached, timestamp, [this](const _LL_TABLE_MAIN_INFO& info) { TakeMainData(info); });
}

CQMLTableItem::~CQMLTableItem() = default;

void CQMLTableItem::TakeMainData(const _LL_TABLE_MAIN_INFO& info)
{
    m_mtMoneyType = info.cMoneyType;
    SetName(ListReplyReader::WithoutBreaks(info.strName));
    m_mvSmallBlind = info.ulSmallBlind;
    // The low stake doubles as the big blind: GetBigBlind returns it, and the blinds text and the
    // filter are given it as well.
    m_mvStakeLow = info.ulStakesLow;
    m_mvStakeHigh = info.ulStakesHigh;
    m_cLimitType = info.cLimit;
    m_ucMaxPlayers = info.ucMaxPlayers;
}

CQMLGameItem::SRoles CQMLTableItem::Roles() const
{
    using T = CQMLTableItem;
    // The array is static and holds getters only, so one copy serves every row. A new role needs
    // its number in ERole and an entry here.
    static const SRole roles[] = {
        {RoleId, "id", &Read<T, &T::GetTableIdRole>},
        {RoleName, "name", &Read<T, &T::GetTableNameRoleText>},
        {RoleLimit, "limit", &Read<T, &T::GetLimitRoleTextKey>},
        {RoleBlinds, "blinds", &Read<T, &T::GetBlindsRoleText>},
        {RoleIcons, "icons", &Read<T, &T::GetIconsRoleInfo>},
        {RolePlayers, "players", &Read<T, &T::GetPlayersRoleText>},
        {RoleWaiting, "waiting", &Read<T, &T::GetWaitingPlayersRoleText>},
        {RoleAvgPot, "avgpot", &Read<T, &T::GetAvgPotRoleText>},
        {RolePlayersPerFlop, "playersperflop", &Read<T, &T::GetPlayersPerFlopRoleText>},
        {RoleHandsPerHour, "handsperhour", &Read<T, &T::GetHandsPerHourRoleText>},
        {RoleWaitingList, "waitinglist", &Read<T, &T::GetWaitingListRole>},
    };
    return RolesOf(roles);
}

QHash<int, CQMLListItem::SortFunction> CQMLTableItem::sortFunctions() const
{
    using T = CQMLTableItem;
    return {
        {ColName, ItemLess<T>([](const T& a, const T& b) { return a.m_strSortName < b.m_strSortName; })},
        {ColLimit, ItemLess<T>([](const T& a, const T& b) { return a.GetLimitOrder() < b.GetLimitOrder(); })},
        {ColBlinds, ItemLess<T>([](const T& a, const T& b) {
             // The low stake is compared first. Of two tables with low stake 200 and small blinds
             // 50 and 100, the one with 50 is the lesser.
             if (a.m_mvStakeLow != b.m_mvStakeLow)
                 return a.m_mvStakeLow < b.m_mvStakeLow;
             return a.m_mvSmallBlind < b.m_mvSmallBlind;
         })},
        {ColPlayers, ItemLess<T>([](const T& a, const T& b) {
             if (a.m_ucCurrentPlayers != b.m_ucCurrentPlayers)
                 return a.m_ucCurrentPlayers < b.m_ucCurrentPlayers;
             return a.m_ucMaxPlayers < b.m_ucMaxPlayers;
         })},
        {ColWaiting, ItemLess<T>([](const T& a, const T& b) {
             // Tables with equally long waiting lists are ordered by the players seated: with 2
             // waiting at both, 5 seated sorts below 9.
             if (a.m_ucWaitingPlayers != b.m_ucWaitingPlayers)
                 return a.m_ucWaitingPlayers < b.m_ucWaitingPlayers;
             return a.m_ucCurrentPlayers < b.m_ucCurrentPlayers;
         })},
        {ColAvgPot, ItemLess<T>([](const T& a, const T& b) { return a.m_mvAvgPot < b.m_mvAvgPot; })},
        {ColPlayersPerFlop,
         ItemLess<T>([](const T& a, const T& b) { return a.m_ucPlayersPerFlop < b.m_ucPlayersPerFlop; })},
        {ColHandsPerHour, ItemLess<T>([](const T& a, const T& b) { return a.m_ucHandsPerHour < b.m_ucHandsPerHour; })},
    };
}

QHash<int, CQMLListItem::PrimarySortFunction> CQMLTableItem::primarySortFunctions() const
{
    // Occupied tables above empty ones.
    return FlagFirst<CQMLTableItem>([](const CQMLTableItem& t) { return t.m_ucCurrentPlayers > 0; });
}

bool CQMLTableItem::AcceptedBy(CFilterModel& filter) const
{
    // The filter receives the low 32 of the 64 configuration bits; a flag in the upper half does
    // not reach it.
    return filter.CheckRinggame(m_ucCurrentPlayers, m_ucMaxPlayers, m_mvStakeLow, Globals::GetMoneyType(m_mtMoneyType),
                                quint32(m_ullConfigBits & 0xFFFFFFFFu), m_cLimitType);
}

void CQMLTableItem::UpdateMainDataTimestamp(quint32 timestamp)
{
    m_ulTimestamp = timestamp;
    // A version other than the cached one makes the row invalid. Equal versions do not make it
    // valid again, as the flag is only ever cleared here.
    if (timestamp != TableMainInfo::GetTimestamp(m_ulID))
        m_bMainInfoValid = false;
}

void CQMLTableItem::UpdateMainData(const _LL_TABLE_MAIN_INFO* pInfo)
{
    TakeReply(pInfo, [this](const _LL_TABLE_MAIN_INFO& info) { TakeMainData(info); });
}

void CQMLTableItem::UpdateConfigurationBits(quint64 bits)
{
    // The rating is a copy of the low three bits, 0 to 7, and has to follow them on every update.
    // It is set before Change so that both agree when Change runs. Bits 0x13 give rating 3 and
    // leave 0x10, the speed icon's bit, set.
    m_ucRating = uchar(bits & 7);
    Change(m_ullConfigBits, bits);
}

void CQMLTableItem::UpdateCurrentPlayers(uchar players)
{
    Change(m_ucCurrentPlayers, players);
}

void CQMLTableItem::UpdateWaitingPlayers(uchar players)
{
    Change(m_ucWaitingPlayers, players);
}

void CQMLTableItem::UpdateAveragePot(quint32 pot)
{
    Change(m_mvAvgPot, pot);
}

void CQMLTableItem::UpdatePlayersPerFlop(uchar players)
{
    Change(m_ucPlayersPerFlop, players);
}

void CQMLTableItem::UpdateHandsPerHour(uchar hands)
{
    Change(m_ucHandsPerHour, hands);
}

void CQMLTableItem::UpdateTableName(const QString& name)
{
    // Line breaks are handled as in TakeMainData, so a renamed table gets the same form of name as
    // a loaded one. The name does not go through Change, hence the explicit notification, which is
    // sent even for an unchanged name.
    SetName(ListReplyReader::WithoutBreaks(name));
    NotifyChanged();
}

QString CQMLTableItem::GetBlindsRoleText() const
{
    return ListRowTexts::BlindsText(Globals::GetMoneyType(m_mtMoneyType), m_mvSmallBlind, m_mvStakeLow);
}

QVariantList CQMLTableItem::GetIconsRoleInfo() const
{
    QVariantList icons;
    const CConfig* pConfig = CConfig::GetInstance();
    // Rating 0 means no rating icon, and so does a missing configuration or one with the icon
    // switched off. Rating 4 looks up the name "Rating4". This icon is added first and therefore
    // leads the row.
    if (m_ucRating != 0 && pConfig && pConfig->GetTableRatingIconShown())
        AddIcon(icons, GetIconPath(QStringLiteral("Rating%1").arg(int(m_ucRating))), QString::fromLatin1(""));
    AddIcons(icons, QmlTableIcons, &CQMLTableItem::GetIconPath);
    // A beam is recognised by its id, 0x30000000 to 0x3FFFFFFF with both ends included, not by a
    // configuration bit. Its icon comes last.
    if (IsBeam())
        AddIcon(icons, GetIconPath(QStringLiteral("Beam")), QStringLiteral("BEAM"));
    return icons;
}

QString CQMLTableItem::GetPlayersRoleText() const
{
    return QStringLiteral("%1/%2").arg(int(m_ucCurrentPlayers)).arg(int(m_ucMaxPlayers));
}

QString CQMLTableItem::GetWaitingPlayersRoleText() const
{
    // The uchar is promoted to int, so a count of 3 gives the text "3" and not a character.
    return QString::number(m_ucWaitingPlayers);
}

QString CQMLTableItem::GetAvgPotRoleText() const
{
    return Globals::MoneyToString(m_mtMoneyType, m_mvAvgPot, true);
}

QString CQMLTableItem::GetPlayersPerFlopRoleText() const
{
    return QString::number(m_ucPlayersPerFlop) + QLatin1Char('%');
}

QString CQMLTableItem::GetHandsPerHourRoleText() const
{
    return QString::number(m_ucHandsPerHour);
}

int CQMLTableItem::GetWaitingListRole() const
{
    // The waiting list matters only at a full table: 5 of 9 seats gives -1, while 9 of 9 asks for
    // the user's position. Without user information a full table gives 0.
    if (m_ucCurrentPlayers != m_ucMaxPlayers)
        return -1;
    const CUserInfo* pUser = CUserInfo::GetInstance();
    return pUser ? pUser->GetPositionOnWaitingList(m_ulID) : 0;
}

QString CQMLTableItem::GetIconPath(const QString& name)
{
    return IconUrl(ListIconFiles::Table(name));
}
