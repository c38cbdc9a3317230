#include "CQMLTableItem.h"

#include "CConfig.h"
#include "CFilterModel.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "Pathes.h"
#include "TableMainInfo.h"

namespace {

const CQMLTableItem* QmlTableOf(const CQMLListItem* p)
{
    return static_cast<const CQMLTableItem*>(p);
}

struct SQmlTableIcon
{
    quint64 bit;
    const char* name;
    const char* tooltip;
};

// The icons after the rating, in the order the row shows them.
const SQmlTableIcon QmlTableIcons[] = {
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
    : CQMLGameItem(id, timestamp, false), m_ullConfigBits(configBits), m_ucRating(uchar(configBits & 7)),
      m_ucCurrentPlayers(currentPlayers), m_ucWaitingPlayers(waitingPlayers), m_mvAvgPot(avgPot),
      m_ucPlayersPerFlop(playersPerFlop), m_ucHandsPerHour(handsPerHour)
{
    SetName(QString::number(id));
    _LL_TABLE_MAIN_INFO cached;
    if (TableMainInfo::GetTableMainInfo(id, cached)) {
        TakeMainData(cached);
        m_bMainInfoValid = cached.ulTimestamp == timestamp;
    }
}

CQMLTableItem::~CQMLTableItem() = default;

void CQMLTableItem::TakeMainData(const _LL_TABLE_MAIN_INFO& info)
{
    m_mtMoneyType = info.cMoneyType;
    SetName(ListReplyReader::WithoutBreaks(info.strName));
    m_mvSmallBlind = info.ulSmallBlind;
    m_mvStakeLow = info.ulStakesLow;
    m_mvStakeHigh = info.ulStakesHigh;
    m_cLimitType = info.cLimit;
    m_ucMaxPlayers = info.ucMaxPlayers;
}

QVariant CQMLTableItem::data(int role) const
{
    switch (role) {
    case RoleId: return GetTableIdRole();
    case RoleName: return GetTableNameRoleText();
    case RoleLimit: return GetLimitRoleTextKey();
    case RoleBlinds: return GetBlindsRoleText();
    case RoleIcons: return GetIconsRoleInfo();
    case RolePlayers: return GetPlayersRoleText();
    case RoleWaiting: return GetWaitingPlayersRoleText();
    case RoleAvgPot: return GetAvgPotRoleText();
    case RolePlayersPerFlop: return GetPlayersPerFlopRoleText();
    case RoleHandsPerHour: return GetHandsPerHourRoleText();
    case RoleWaitingList: return GetWaitingListRole();
    default: return {};
    }
}

QHash<int, QByteArray> CQMLTableItem::roleNames() const
{
    return {
        {RoleId, "id"},
        {RoleName, "name"},
        {RoleLimit, "limit"},
        {RoleBlinds, "blinds"},
        {RoleIcons, "icons"},
        {RolePlayers, "players"},
        {RoleWaiting, "waiting"},
        {RoleAvgPot, "avgpot"},
        {RolePlayersPerFlop, "playersperflop"},
        {RoleHandsPerHour, "handsperhour"},
        {RoleWaitingList, "waitinglist"},
    };
}

QHash<int, CQMLListItem::SortFunction> CQMLTableItem::sortFunctions() const
{
    using T = CQMLTableItem;
    return {
        {ColName, ItemLess<T>([](const T& a, const T& b) { return a.m_strSortName < b.m_strSortName; })},
        {ColLimit, ItemLess<T>([](const T& a, const T& b) { return a.GetLimitOrder() < b.GetLimitOrder(); })},
        {ColBlinds, ItemLess<T>([](const T& a, const T& b) {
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
    // Occupied tables above empty ones, in both directions.
    return {{0, [](const CQMLListItem* a, const CQMLListItem* b) {
                 if (!a || !b)
                     return 0;
                 const bool aPlayers = QmlTableOf(a)->m_ucCurrentPlayers > 0;
                 const bool bPlayers = QmlTableOf(b)->m_ucCurrentPlayers > 0;
                 return aPlayers == bPlayers ? 0 : (aPlayers ? 1 : -1);
             }}};
}

bool CQMLTableItem::acceptRow()
{
    if (!m_bMainInfoValid)
        return false;
    CFilterModel* pFilter = CFilterModel::GetInstance();
    if (!pFilter)
        return true;
    return pFilter->CheckRinggame(m_ucCurrentPlayers, m_ucMaxPlayers, m_mvStakeLow,
                                  Globals::GetMoneyType(m_mtMoneyType), quint32(m_ullConfigBits & 0xFFFFFFFFu),
                                  m_cLimitType);
}

void CQMLTableItem::UpdateMainDataTimestamp(quint32 timestamp)
{
    m_ulTimestamp = timestamp;
    if (timestamp != TableMainInfo::GetTimestamp(m_ulID))
        m_bMainInfoValid = false;
}

void CQMLTableItem::UpdateMainData(const _LL_TABLE_MAIN_INFO* pInfo)
{
    if (!pInfo)
        return;
    m_ulTimestamp = pInfo->ulTimestamp;
    TakeMainData(*pInfo);
    m_bMainInfoValid = true;
    NotifyChanged();
}

void CQMLTableItem::UpdateConfigurationBits(quint64 bits)
{
    m_ullConfigBits = bits;
    m_ucRating = uchar(bits & 7);
    NotifyChanged();
}

void CQMLTableItem::UpdateCurrentPlayers(uchar players)
{
    m_ucCurrentPlayers = players;
    NotifyChanged();
}

void CQMLTableItem::UpdateWaitingPlayers(uchar players)
{
    m_ucWaitingPlayers = players;
    NotifyChanged();
}

void CQMLTableItem::UpdateAveragePot(quint32 pot)
{
    m_mvAvgPot = pot;
    NotifyChanged();
}

void CQMLTableItem::UpdatePlayersPerFlop(uchar players)
{
    m_ucPlayersPerFlop = players;
    NotifyChanged();
}

void CQMLTableItem::UpdateHandsPerHour(uchar hands)
{
    m_ucHandsPerHour = hands;
    NotifyChanged();
}

void CQMLTableItem::UpdateTableName(const QString& name)
{
    SetName(ListReplyReader::WithoutBreaks(name));
    NotifyChanged();
}

QString CQMLTableItem::GetBlindsRoleText() const
{
    return Globals::MoneyToString(m_mtMoneyType, m_mvSmallBlind, true) + QLatin1Char('/') +
           Globals::MoneyToString(m_mtMoneyType, m_mvStakeLow, true);
}

QVariantList CQMLTableItem::GetIconsRoleInfo() const
{
    QVariantList icons;
    const auto add = [&icons](const QString& name, const char* tooltip) {
        icons.append(QVariant(QVariantList{GetIconPath(name), QString::fromLatin1(tooltip)}));
    };
    const CConfig* pConfig = CConfig::GetInstance();
    if (m_ucRating != 0 && pConfig && pConfig->GetTableRatingIconShown())
        add(QStringLiteral("Rating%1").arg(int(m_ucRating)), "");
    for (const SQmlTableIcon& icon : QmlTableIcons) {
        if (m_ullConfigBits & icon.bit)
            add(QLatin1String(icon.name), icon.tooltip);
    }
    if (IsBeam())
        add(QStringLiteral("Beam"), "BEAM");
    return icons;
}

QString CQMLTableItem::GetPlayersRoleText() const
{
    return QStringLiteral("%1/%2").arg(int(m_ucCurrentPlayers)).arg(int(m_ucMaxPlayers));
}

QString CQMLTableItem::GetWaitingPlayersRoleText() const
{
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
    if (m_ucCurrentPlayers != m_ucMaxPlayers)
        return -1;
    const CUserInfo* pUser = CUserInfo::GetInstance();
    return pUser ? pUser->GetPositionOnWaitingList(m_ulID) : 0;
}

QString CQMLTableItem::GetIconPath(const QString& name)
{
    static const QHash<QString, QString> paths = {
        {QStringLiteral("Beam"), QStringLiteral("res/icon/beam/beam.png")},
        {QStringLiteral("Rating1"), QStringLiteral("res/icon/rating/rating1.png")},
        {QStringLiteral("Rating2"), QStringLiteral("res/icon/rating/rating2.png")},
        {QStringLiteral("Rating3"), QStringLiteral("res/icon/rating/rating3.png")},
        {QStringLiteral("Rating4"), QStringLiteral("res/icon/rating/rating4.png")},
        {QStringLiteral("Rating5"), QStringLiteral("res/icon/rating/rating5.png")},
        {QStringLiteral("Speed"), QStringLiteral("res/icon/cashgame/speed.png")},
        {QStringLiteral("Cap"), QStringLiteral("res/icon/cashgame/capped.png")},
        {QStringLiteral("NWHA"), QStringLiteral("res/icon/cashgame/nowinhand.png")},
        {QStringLiteral("Short"), QStringLiteral("res/icon/cashgame/shortstack.png")},
        {QStringLiteral("Deep"), QStringLiteral("res/icon/cashgame/deepstack.png")},
        {QStringLiteral("NBB"), QStringLiteral("res/icon/cashgame/bbg.png")},
        {QStringLiteral("BBJP"), QStringLiteral("res/icon/cashgame/bbjp.png")},
        {QStringLiteral("Regular"), QStringLiteral("res/icon/cashgame/regular.png")},
        {QStringLiteral("Timebank"), QStringLiteral("res/icon/cashgame/timebank.png")},
    };
    const QString path = paths.value(name);
    return path.isEmpty() ? QString() : Pathes::ToCommonRes(path, true);
}
