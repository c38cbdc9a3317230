#include "CQMLTournamentItem.h"

#include "CCasinoTime.h"
#include "CFilterModel.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "Pathes.h"
#include "QMLListTexts.h"
#include "TournamentListRecords.h"
#include "TournamentMainInfo.h"

namespace {

const CQMLTournamentItem* TrnOf(const CQMLListItem* p)
{
    return static_cast<const CQMLTournamentItem*>(p);
}

struct STrnIcon
{
    quint64 bit;
    const char* name;
    const char* key;
};

// In the order the row shows them.
const STrnIcon TrnIcons[] = {
    {TournamentListRecords::BitAdded, "Added", "ICON_ADDED"},
    {TournamentListRecords::BitGuaranteed, "Guaranteed", "ICON_GUARANTEED"},
    {TournamentListRecords::BitRebuyAddon, "RebuyAddon", "ICON_REBUYADDON"},
    {TournamentListRecords::BitSatellite, "Satellite", "ICON_SATELLITE"},
    {TournamentListRecords::BitTurbo, "Turbo", "ICON_TURBO"},
};

// Status 1 to 22; every other status counts 10.
const int TrnStatusOrder[] = {3, 1, 2, 2, 2, 4, 5, 5, 3, 5, 2, 4, 2, 2, 2, 10, 10, 10, 10, 10, 10, 0};

} // namespace

CQMLTournamentItem::CQMLTournamentItem() : CQMLGameItem(0, 0, true) {}

CQMLTournamentItem::CQMLTournamentItem(quint32 id, quint32 mainInfoTimestamp, quint32 startTime,
                                       quint32 registrationStart, quint32 currentPlayers, quint8 status)
    : CQMLGameItem(id, mainInfoTimestamp, true), m_ulStartTime(startTime), m_ulRegStartTime(registrationStart),
      m_ulCurrentPlayers(currentPlayers), m_ucStatus(status)
{
    SetName(QString::number(id));
    _LL_TOURN_MAIN_INFO cached;
    if (TournamentMainInfo::GetTournMainInfo(id, cached)) {
        TakeMainData(cached);
        m_bMainInfoValid = cached.ulTimestamp == mainInfoTimestamp;
    } else {
        m_bMainInfoValid = false;
    }
    if (CCasinoTime* pClock = CCasinoTime::GetInstance())
        connect(pClock, &CCasinoTime::signal_TimeZoneChanged, this, &CQMLTournamentItem::slot_TimeZoneChanged);
}

CQMLTournamentItem::~CQMLTournamentItem() = default;

void CQMLTournamentItem::TakeMainData(const _LL_TOURN_MAIN_INFO& info)
{
    SetName(ListReplyReader::WithoutBreaks(info.strName));
    m_eGameType = Globals::GetGameType(QMLListTexts::GameCode(info.szGameType));
    m_cLimitType = info.cLimit;
    m_mtMoneyType = info.cMoneyType;
    m_mvBuyIn = info.ulBuyIn;
    m_mvFee = info.ulFee;
    m_ullConfigBits = info.ullConfigBits;
}

QVariant CQMLTournamentItem::data(int role) const
{
    switch (role) {
    case RoleId: return GetIdRole();
    case RoleIcons: return GetIconsRoleInfo();
    case RoleName: return GetNameRoleText();
    case RoleDate: return GetDateRoleText();
    case RoleTime: return GetTimeRoleText();
    case RoleLimit: return GetLimitRoleTextKey();
    case RoleGame: return GetGameRoleTextKey();
    case RolePlayers: return GetPlayersRoleText();
    case RoleBuyIn: return GetBuyInRoleText();
    case RoleStatus: return GetStatusRole();
    case RoleStatusText: return GetStatusRoleTextKey();
    case RoleRegistered: return GetRegisteredRole();
    case RoleInfoList: return GetInfoListRole();
    default: return {};
    }
}

QHash<int, QByteArray> CQMLTournamentItem::roleNames() const
{
    return {
        {RoleId, "id"},
        {RoleIcons, "icons"},
        {RoleName, "name"},
        {RoleDate, "date"},
        {RoleTime, "time"},
        {RoleLimit, "limit"},
        {RoleGame, "game"},
        {RolePlayers, "players"},
        {RoleBuyIn, "buyin"},
        {RoleStatus, "status"},
        {RoleStatusText, "statustext"},
        {RoleRegistered, "registered"},
        {RoleInfoList, "infolist"},
    };
}

QHash<int, CQMLListItem::SortFunction> CQMLTournamentItem::sortFunctions() const
{
    using T = CQMLTournamentItem;
    return {
        {ColName, ItemLess<T>([](const T& a, const T& b) { return a.m_strSortName < b.m_strSortName; })},
        {ColDate, ItemLess<T>([](const T& a, const T& b) { return a.m_ulStartTime < b.m_ulStartTime; })},
        {ColGame, ItemLess<T>([](const T& a, const T& b) {
             if (a.m_eGameType != b.m_eGameType)
                 return a.m_eGameType < b.m_eGameType;
             return a.GetLimitOrder() < b.GetLimitOrder();
         })},
        {ColPlayers, ItemLess<T>([](const T& a, const T& b) { return a.m_ulCurrentPlayers < b.m_ulCurrentPlayers; })},
        {ColBuyIn, ItemLess<T>([](const T& a, const T& b) { return a.m_mvBuyIn < b.m_mvBuyIn; })},
        // A higher status order first; within one order the earlier start.
        {ColStatus, ItemLess<T>([](const T& a, const T& b) {
             if (a.GetStatusOrder() != b.GetStatusOrder())
                 return a.GetStatusOrder() > b.GetStatusOrder();
             return a.m_ulStartTime < b.m_ulStartTime;
         })},
    };
}

QHash<int, CQMLListItem::PrimarySortFunction> CQMLTournamentItem::primarySortFunctions() const
{
    // Late registration above everything else, in both directions.
    return {{0, [](const CQMLListItem* a, const CQMLListItem* b) {
                 if (!a || !b)
                     return 0;
                 const bool aLate = TrnOf(a)->IsLateRegistration();
                 const bool bLate = TrnOf(b)->IsLateRegistration();
                 return aLate == bLate ? 0 : (aLate ? 1 : -1);
             }}};
}

bool CQMLTournamentItem::acceptRow()
{
    if (!m_bMainInfoValid)
        return false;
    CFilterModel* pFilter = CFilterModel::GetInstance();
    if (!pFilter)
        return true;
    return pFilter->CheckTournament(m_eGameType, m_mvBuyIn, GetMoneyType(), m_ucStatus, m_cLimitType);
}

void CQMLTournamentItem::UpdateStartTime(quint32 time)
{
    m_ulStartTime = time;
    NotifyChanged();
}

void CQMLTournamentItem::UpdateRegistrationStartTime(quint32 time)
{
    m_ulRegStartTime = time;
    NotifyChanged();
}

void CQMLTournamentItem::UpdateCurrentPlayers(quint32 players)
{
    m_ulCurrentPlayers = players;
    NotifyChanged();
}

void CQMLTournamentItem::UpdateStatus(quint8 status)
{
    m_ucStatus = status;
    NotifyChanged();
}

void CQMLTournamentItem::UpdateMainData(const _LL_TOURN_MAIN_INFO* pInfo)
{
    if (!pInfo)
        return;
    m_ulTimestamp = pInfo->ulTimestamp;
    TakeMainData(*pInfo);
    m_bMainInfoValid = true;
    NotifyChanged();
}

void CQMLTournamentItem::UpdateMainDataTimestamp(quint32 timestamp)
{
    m_ulTimestamp = timestamp;
    if (timestamp != TournamentMainInfo::GetTimestamp(m_ulID))
        m_bMainInfoValid = false;
}

GlobalDefines::MoneyType CQMLTournamentItem::GetMoneyType() const
{
    return Globals::GetMoneyType(m_mtMoneyType);
}

int CQMLTournamentItem::StatusOrder(int status)
{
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
    for (const STrnIcon& icon : TrnIcons) {
        if (m_ullConfigBits & icon.bit)
            icons.append(QVariant(QVariantList{GetIconPath(QLatin1String(icon.name)), QLatin1String(icon.key)}));
    }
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

QString CQMLTournamentItem::GetGameRoleTextKey() const
{
    return Globals::GetGameNameKey(m_eGameType);
}

QString CQMLTournamentItem::GetPlayersRoleText() const
{
    return QString::number(m_ulCurrentPlayers);
}

QString CQMLTournamentItem::GetBuyInRoleText() const
{
    return QMLListTexts::BuyInText(m_mtMoneyType, m_mvBuyIn, m_mvFee, m_ullConfigBits);
}

QString CQMLTournamentItem::GetStatusRoleTextKey() const
{
    return Globals::GetTournamentStatusLongKey(m_ucStatus);
}

bool CQMLTournamentItem::GetRegisteredRole() const
{
    const CUserInfo* pUser = CUserInfo::GetInstance();
    return pUser && pUser->IsLoggedIn() && pUser->IsInTournament(m_ulID);
}

QStringList CQMLTournamentItem::GetInfoListRole() const
{
    const CCasinoTime* pClock = CCasinoTime::GetInstance();
    const auto when = [pClock](quint32 utc) -> QString {
        if (!pClock)
            return QString();
        return pClock->GetDateTimeString(utc).GetTranslatedText() + QLatin1Char(' ') +
               pClock->GetTimeDiffString(utc).GetTranslatedText();
    };
    const bool registrationAhead = pClock && m_ulRegStartTime > pClock->GetTimeUTC();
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
    const QString head = QStringLiteral("<span class='header'>#tn# (##tid#)</span>");
    CTranslationItem info;
    if (m_ucStatus == GlobalDefines::TRNSTATUS_REGISTERING) {
        info.SetText(head + QStringLiteral("<br><span class='game'>#L# #G#</span><br/><br/>"
                                           "<span class='text'>#starts#<br>#stt#<br/>#stin#</span>"));
    } else if (m_ucStatus == GlobalDefines::TRNSTATUS_ANNOUNCED) {
        info.SetText(head + QStringLiteral("<br/><span class='game'>#L# #G#</span><br/><br/>"
                                           "<span class='text'>#starts#<br>#stt#<br/>#stin#<br/><br/>"
                                           "#regstart#<br/>#rstt#<br/>#rstin#</span>"));
    } else {
        info.SetText(head + QStringLiteral("<br><span class='game'>#L# #G#</span>"));
    }
    // The server's name must not bring markup of its own into the summary.
    info.SetOutsidePlaceholder(QStringLiteral("#tn#"), m_strName);
    info.SetPlaceholder(QStringLiteral("#tid#"), m_ulID);
    info.SetPlaceholder(QStringLiteral("#L#"), GetLimitRoleTextKey(), QStringLiteral("CORE"));
    info.SetPlaceholder(QStringLiteral("#G#"), GetGameRoleTextKey(), QStringLiteral("CORE"));
    info.SetPlaceholder(QStringLiteral("#starts#"), QStringLiteral("TRN_HEADER_STARTS"), QStringLiteral("CORE"));
    info.SetPlaceholder(QStringLiteral("#regstart#"), QStringLiteral("TRN_HEADER_REGSTARTS"), QStringLiteral("CORE"));
    if (const CCasinoTime* pClock = CCasinoTime::GetInstance()) {
        info.SetPlaceholder(QStringLiteral("#stt#"), pClock->GetDateTimeString(m_ulStartTime));
        info.SetPlaceholder(QStringLiteral("#stin#"), pClock->GetTimeDiffString(m_ulStartTime));
        info.SetPlaceholder(QStringLiteral("#rstt#"), pClock->GetDateTimeString(m_ulRegStartTime));
        info.SetPlaceholder(QStringLiteral("#rstin#"), pClock->GetTimeDiffString(m_ulRegStartTime));
    }
    return info;
}

QString CQMLTournamentItem::GetIconPath(const QString& name)
{
    static const QHash<QString, QString> paths = {
        {QStringLiteral("Added"), QStringLiteral("res/icon/tournament/added.png")},
        {QStringLiteral("Guaranteed"), QStringLiteral("res/icon/tournament/guaranteed.png")},
        {QStringLiteral("RebuyAddon"), QStringLiteral("res/icon/tournament/rebuyaddon.png")},
        {QStringLiteral("Satellite"), QStringLiteral("res/icon/tournament/satellite.png")},
        {QStringLiteral("Turbo"), QStringLiteral("res/icon/tournament/turbo.png")},
        {QStringLiteral("ShowPiece"), QStringLiteral("res/icon/tournament/showpiece.png")},
    };
    const QString path = paths.value(name);
    return path.isEmpty() ? QString() : Pathes::ToCommonRes(path, true);
}

void CQMLTournamentItem::slot_TimeZoneChanged()
{
    NotifyChanged();
}
