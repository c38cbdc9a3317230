#include "CListRinggameRow.h"

#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CFilterBeamModel.h"
#include "CFilterRinggameModel.h"
#include "CFilterSngModel.h"
#include "CFilterTrnModel.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListTableSupport.h"

namespace {

CListRinggameItem* RinggameItem(CModelAbstractTableRow* row)
{
    return static_cast<CListRinggameRow*>(row)->GetItem();
}

// A comparison of two rows' items; rows without an item are never less.
template <typename Less> TableModel::SortFunction RinggameByItem(Less less)
{
    return [less](CModelAbstractTableRow* left, CModelAbstractTableRow* right) {
        const CListRinggameItem* l = RinggameItem(left);
        const CListRinggameItem* r = RinggameItem(right);
        return l && r && less(*l, *r);
    };
}

} // namespace

CListRinggameRow::CListRinggameRow(QObject* parent, CListRinggameItem* item, bool beam)
    : CModelAbstractTableRow(parent), m_pItem(item), m_bBeam(beam)
{
    if (!item)
        return;
    using D = CLobbyListRinggameItemDataModel;
    connect(item, &D::signal_IconsChanged, this, &CListRinggameRow::slot_IconsChanged);
    connect(item, &D::signal_MoneyTypeChanged, this, &CListRinggameRow::slot_MoneyTypeChanged);
    connect(item, &D::signal_NameChanged, this, &CListRinggameRow::slot_NameChanged);
    connect(item, &D::signal_GameTypeChanged, this, &CListRinggameRow::slot_GameTypeChanged);
    connect(item, &D::signal_SmallBlindChanged, this, &CListRinggameRow::slot_SmallBlindChanged);
    connect(item, &D::signal_StakeLowChanged, this, &CListRinggameRow::slot_StakeLowChanged);
    connect(item, &D::signal_LimitTypeChanged, this, &CListRinggameRow::slot_LimitTypeChanged);
    connect(item, &D::signal_CurrentPlayersChanged, this, &CListRinggameRow::slot_CurrentPlayersChanged);
    connect(item, &D::signal_MaxPlayersChanged, this, &CListRinggameRow::slot_MaxPlayersChanged);
    connect(item, &D::signal_WaitingPlayersChanged, this, &CListRinggameRow::slot_WaitingPlayersChanged);
    connect(item, &D::signal_AvgPotChanged, this, &CListRinggameRow::slot_AvgPotChanged);
    connect(item, &D::signal_PlayersPerFlopChanged, this, &CListRinggameRow::slot_PlayersPerFlopChanged);
    connect(item, &D::signal_HandsPerHourChanged, this, &CListRinggameRow::slot_HandsPerHourChanged);
    UpdateIcons();
    UpdateID();
    UpdateName();
    UpdateLimit();
    UpdateGameType();
    UpdateBlinds();
    UpdatePlayers();
    UpdateWaitingPlayers();
    UpdateAvgPot();
    UpdatePlayersPerFlop();
    UpdateHandsPerHour();
    UpdateWaitingList();
}

CListRinggameRow::~CListRinggameRow() = default;

quint32 CListRinggameRow::id() const
{
    return m_pItem ? m_pItem->GetID() : 0;
}

QHash<int, QByteArray> CListRinggameRow::GetRoleNames() const
{
    return {{RoleID, "id"},
            {RoleName, "name"},
            {RoleIcons, "icons"},
            {RoleGameType, "gametype"},
            {RoleLimit, "limit"},
            {RoleBlinds, "blinds"},
            {RolePlayers, "players"},
            {RoleWaiting, "waiting"},
            {RoleAvgPot, "avgpot"},
            {RolePlayersPerFlop, "playersperflop"},
            {RoleHandsPerHour, "handsperhour"},
            {RoleWaitingList, "waitinglist"}};
}

QHash<int, TableModel::SortFunction> CListRinggameRow::sortFunctions() const
{
    using I = CListRinggameItem;
    using namespace ListTableSupport;
    return {
        {GetEnumToZero(RoleName),
         RinggameByItem([](const I& l, const I& r) { return TextLess(l.GetName(), r.GetName()); })},
        {GetEnumToZero(RoleIcons),
         RinggameByItem([](const I& l, const I& r) { return IconsLess(l.GetIcons(), r.GetIcons()); })},
        // The game names as shown, not the game numbers.
        {GetEnumToZero(RoleGameType),
         [](CModelAbstractTableRow* left, CModelAbstractTableRow* right) {
             return TextLess(left->GetRoleValue(RoleGameType).toString(), right->GetRoleValue(RoleGameType).toString());
         }},
        {GetEnumToZero(RoleLimit), RinggameByItem([](const I& l, const I& r) {
             return LimitRank(l.GetLimitType()) < LimitRank(r.GetLimitType());
         })},
        {GetEnumToZero(RoleBlinds), RinggameByItem([](const I& l, const I& r) {
             return l.GetStakeLow() != r.GetStakeLow() ? l.GetStakeLow() < r.GetStakeLow()
                                                       : l.GetSmallBlind() < r.GetSmallBlind();
         })},
        {GetEnumToZero(RolePlayers), RinggameByItem([](const I& l, const I& r) {
             return l.GetCurrentPlayers() != r.GetCurrentPlayers() ? l.GetCurrentPlayers() < r.GetCurrentPlayers()
                                                                   : l.GetMaxPlayers() < r.GetMaxPlayers();
         })},
        {GetEnumToZero(RoleWaiting), RinggameByItem([](const I& l, const I& r) {
             return l.GetWaitingPlayers() != r.GetWaitingPlayers() ? l.GetWaitingPlayers() < r.GetWaitingPlayers()
                                                                   : l.GetCurrentPlayers() < r.GetCurrentPlayers();
         })},
        {GetEnumToZero(RoleAvgPot),
         RinggameByItem([](const I& l, const I& r) { return l.GetAvgPot() < r.GetAvgPot(); })},
        {GetEnumToZero(RolePlayersPerFlop),
         RinggameByItem([](const I& l, const I& r) { return l.GetPlayersPerFlop() < r.GetPlayersPerFlop(); })},
        {GetEnumToZero(RoleHandsPerHour),
         RinggameByItem([](const I& l, const I& r) { return l.GetHandsPerHour() < r.GetHandsPerHour(); })},
    };
}

QHash<int, TableModel::PrimarySortFunction> CListRinggameRow::primarySortFunctions() const
{
    // Under the players column, tables with players stay above empty ones in
    // both orders.
    return {{GetEnumToZero(RolePlayers), [](CModelAbstractTableRow* left, CModelAbstractTableRow* right) -> qint32 {
                 const CListRinggameItem* l = RinggameItem(left);
                 const CListRinggameItem* r = RinggameItem(right);
                 if (!l || !r)
                     return 0;
                 const bool leftPlayers = l->GetCurrentPlayers() > 0;
                 const bool rightPlayers = r->GetCurrentPlayers() > 0;
                 return leftPlayers == rightPlayers ? 0 : (leftPlayers ? 1 : -1);
             }}};
}

bool CListRinggameRow::acceptRow()
{
    // A row whose item is gone has nothing to test.
    if (!m_pItem)
        return true;
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyCenterModel* pCentre = pLobby ? pLobby->GetDataController()->GetCenterModel() : nullptr;
    if (!pCentre)
        return true;
    if (m_bBeam) {
        auto* pFilter = qobject_cast<CFilterBeamModel*>(pCentre->GetFilterBeams());
        return !pFilter || pFilter->CheckItem(m_pItem);
    }
    auto* pFilter = qobject_cast<CFilterRinggameModel*>(pCentre->GetFilterRinggames());
    return !pFilter || pFilter->CheckItem(m_pItem);
}

void CListRinggameRow::UpdateID()
{
    SetRoleValue(RoleID, QString::number(m_pItem->GetID()));
}

void CListRinggameRow::UpdateName()
{
    SetRoleValue(RoleName, m_pItem->GetName());
}

void CListRinggameRow::UpdateIcons()
{
    SetRoleValue(RoleIcons, ListTableSupport::IconCell(m_pItem->GetIcons()));
}

void CListRinggameRow::UpdateGameType()
{
    SetRoleValue(RoleGameType,
                 ListTableSupport::Translated(Globals::GetGameNameKey(m_pItem->GetGameType()), QStringLiteral("CORE")));
}

void CListRinggameRow::UpdateLimit()
{
    SetRoleValue(RoleLimit, ListTableSupport::Translated(Globals::GetLimitKey(m_pItem->GetLimitType(), true),
                                                         QStringLiteral("CORE")));
}

void CListRinggameRow::UpdateBlinds()
{
    const GlobalDefines::MoneyType money = m_pItem->GetMoneyType();
    SetRoleValue(RoleBlinds, QString(Globals::MoneyToString(money, m_pItem->GetSmallBlind(), true) + QLatin1Char('/') +
                                     Globals::MoneyToString(money, m_pItem->GetStakeLow(), true)));
}

void CListRinggameRow::UpdatePlayers()
{
    SetRoleValue(RolePlayers, QStringLiteral("%1/%2").arg(m_pItem->GetCurrentPlayers()).arg(m_pItem->GetMaxPlayers()));
}

void CListRinggameRow::UpdateWaitingPlayers()
{
    SetRoleValue(RoleWaiting, QString::number(m_pItem->GetWaitingPlayers()));
}

void CListRinggameRow::UpdateAvgPot()
{
    SetRoleValue(RoleAvgPot, Globals::MoneyToString(m_pItem->GetMoneyType(), m_pItem->GetAvgPot(), true));
}

void CListRinggameRow::UpdatePlayersPerFlop()
{
    SetRoleValue(RolePlayersPerFlop, QString(QString::number(m_pItem->GetPlayersPerFlop()) + QLatin1Char('%')));
}

void CListRinggameRow::UpdateHandsPerHour()
{
    SetRoleValue(RoleHandsPerHour, QString::number(m_pItem->GetHandsPerHour()));
}

void CListRinggameRow::UpdateWaitingList()
{
    const bool full = m_pItem->GetCurrentPlayers() == m_pItem->GetMaxPlayers();
    SetRoleValue(RoleWaitingList,
                 full ? int(CUserInfo::GetInstance()->GetPositionOnWaitingList(m_pItem->GetID())) : -1);
}

// Each slot re-reads the item, which is there while it can signal.
void CListRinggameRow::slot_IconsChanged()
{
    UpdateIcons();
}

void CListRinggameRow::slot_MoneyTypeChanged()
{
    UpdateBlinds();
    UpdateAvgPot();
}

void CListRinggameRow::slot_NameChanged()
{
    UpdateName();
}

void CListRinggameRow::slot_GameTypeChanged()
{
    UpdateGameType();
}

void CListRinggameRow::slot_SmallBlindChanged()
{
    UpdateBlinds();
}

void CListRinggameRow::slot_StakeLowChanged()
{
    UpdateBlinds();
}

void CListRinggameRow::slot_LimitTypeChanged()
{
    UpdateLimit();
}

void CListRinggameRow::slot_CurrentPlayersChanged()
{
    UpdatePlayers();
}

void CListRinggameRow::slot_MaxPlayersChanged()
{
    UpdatePlayers();
}

void CListRinggameRow::slot_WaitingPlayersChanged()
{
    UpdateWaitingPlayers();
}

void CListRinggameRow::slot_AvgPotChanged()
{
    UpdateAvgPot();
}

void CListRinggameRow::slot_PlayersPerFlopChanged()
{
    UpdatePlayersPerFlop();
}

void CListRinggameRow::slot_HandsPerHourChanged()
{
    UpdateHandsPerHour();
}
