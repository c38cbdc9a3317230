#include "CListSngTable.h"

#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CLobbyIF.h"
#include "CFilterBeamModel.h"
#include "CFilterRinggameModel.h"
#include "CFilterSngModel.h"
#include "CFilterTrnModel.h"
#include "CModelAbstractSortFilterTable.h"
#include "CPokerLobbyInterface.h"
#include "CTrnLobbyController.h"
#include "GlobalsTexts.h"
#include "ListTableSupport.h"

namespace {

template <typename Less> TableModel::SortFunction SngByItem(Less less)
{
    return [less](CModelAbstractTableRow* left, CModelAbstractTableRow* right) {
        const CListSngItem* l = static_cast<CListSngRow*>(left)->GetItem();
        const CListSngItem* r = static_cast<CListSngRow*>(right)->GetItem();
        return l && r && less(*l, *r);
    };
}

} // namespace

CListSngRow::CListSngRow(QObject* parent, CListSngItem* item) : CModelAbstractTableRow(parent), m_pItem(item)
{
    if (!item)
        return;
    using D = CLobbyListSngItemDataModel;
    connect(item, &D::signal_BuyInChanged, this, &CListSngRow::slot_BuyInChanged);
    connect(item, &D::signal_ConfigBitsChanged, this, &CListSngRow::slot_ConfigBitsChanged);
    connect(item, &D::signal_CurrentPlayersChanged, this, &CListSngRow::slot_CurrentPlayersChanged);
    connect(item, &D::signal_FeeChanged, this, &CListSngRow::slot_FeeChanged);
    connect(item, &D::signal_GameTypeChanged, this, &CListSngRow::slot_GameTypeChanged);
    connect(item, &D::signal_IconsChanged, this, &CListSngRow::slot_IconsChanged);
    connect(item, &D::signal_LevelChanged, this, &CListSngRow::slot_LevelChanged);
    connect(item, &D::signal_LimitTypeChanged, this, &CListSngRow::slot_LimitTypeChanged);
    connect(item, &D::signal_MainInfoValidChanged, this, &CListSngRow::slot_MainInfoValidChanged);
    connect(item, &D::signal_MaxPlayersChanged, this, &CListSngRow::slot_MaxPlayersChanged);
    connect(item, &D::signal_MoneyTypeChanged, this, &CListSngRow::slot_MoneyTypeChanged);
    connect(item, &D::signal_NameChanged, this, &CListSngRow::slot_NameChanged);
    connect(item, &D::signal_StatusChanged, this, &CListSngRow::slot_StatusChanged);
    connect(item, &D::signal_TimestampChanged, this, &CListSngRow::slot_TimestampChanged);
    UpdateIcons();
    UpdateID();
    UpdateName();
    UpdateGame();
    UpdatePlayers();
    UpdateBuyIn();
    UpdateStatus();
}

CListSngRow::~CListSngRow() = default;

quint32 CListSngRow::id() const
{
    return m_pItem ? m_pItem->GetID() : 0;
}

QHash<int, QByteArray> CListSngRow::GetRoleNames() const
{
    return {{RoleID, "id"},       {RoleName, "name"},       {RoleIcons, "icons"},  {RoleGame, "game"},
            {RoleBuyIn, "buyin"}, {RolePlayers, "players"}, {RoleStatus, "status"}};
}

QHash<int, TableModel::SortFunction> CListSngRow::sortFunctions() const
{
    using I = CListSngItem;
    using namespace ListTableSupport;
    return {
        {GetEnumToZero(RoleName), SngByItem([](const I& l, const I& r) { return TextLess(l.GetName(), r.GetName()); })},
        {GetEnumToZero(RoleIcons),
         SngByItem([](const I& l, const I& r) { return IconsLess(l.GetIcons(), r.GetIcons()); })},
        {GetEnumToZero(RoleGame), SngByItem([](const I& l, const I& r) {
             return l.GetGameType() != r.GetGameType() ? l.GetGameType() < r.GetGameType()
                                                       : LimitRank(l.GetLimitType()) < LimitRank(r.GetLimitType());
         })},
        {GetEnumToZero(RoleBuyIn), SngByItem([](const I& l, const I& r) {
             return l.GetBuyIn() != r.GetBuyIn() ? l.GetBuyIn() < r.GetBuyIn() : l.GetFee() < r.GetFee();
         })},
        {GetEnumToZero(RolePlayers), SngByItem([](const I& l, const I& r) {
             return l.GetCurrentPlayers() != r.GetCurrentPlayers() ? l.GetCurrentPlayers() < r.GetCurrentPlayers()
                                                                   : l.GetMaxPlayers() < r.GetMaxPlayers();
         })},
        {GetEnumToZero(RoleStatus), SngByItem([](const I& l, const I& r) { return l.GetStatus() < r.GetStatus(); })},
    };
}

QHash<int, TableModel::PrimarySortFunction> CListSngRow::primarySortFunctions() const
{
    // Under the players column, sit-and-goes with players stay above empty
    // ones in both orders.
    return {{GetEnumToZero(RolePlayers), [](CModelAbstractTableRow* left, CModelAbstractTableRow* right) -> qint32 {
                 const CListSngItem* l = static_cast<CListSngRow*>(left)->GetItem();
                 const CListSngItem* r = static_cast<CListSngRow*>(right)->GetItem();
                 if (!l || !r)
                     return 0;
                 const bool leftPlayers = l->GetCurrentPlayers() > 0;
                 const bool rightPlayers = r->GetCurrentPlayers() > 0;
                 return leftPlayers == rightPlayers ? 0 : (leftPlayers ? 1 : -1);
             }}};
}

bool CListSngRow::acceptRow()
{
    if (!m_pItem)
        return true;
    CLobbyCenterModel* pCentre = ListTableSupport::Centre();
    auto* pFilter = pCentre ? qobject_cast<CFilterSngModel*>(pCentre->GetFilterSNGs()) : nullptr;
    return !pFilter || pFilter->CheckItem(m_pItem);
}

void CListSngRow::UpdateID()
{
    SetRoleValue(RoleID, QString::number(m_pItem->GetID()));
}

void CListSngRow::UpdateName()
{
    SetRoleValue(RoleName, m_pItem->GetName());
}

void CListSngRow::UpdateIcons()
{
    SetRoleValue(RoleIcons, ListTableSupport::IconCell(m_pItem->GetIcons()));
}

void CListSngRow::UpdateGame()
{
    SetRoleValue(RoleGame, ListTableSupport::LimitAndGame(m_pItem->GetLimitType(), m_pItem->GetGameType()));
}

void CListSngRow::UpdateBuyIn()
{
    SetRoleValue(RoleBuyIn, ListTableSupport::BuyIn(m_pItem->GetMoneyType(), m_pItem->GetBuyIn(), m_pItem->GetFee(),
                                                    m_pItem->GetConfigBits()));
}

void CListSngRow::UpdatePlayers()
{
    SetRoleValue(RolePlayers, QStringLiteral("%1/%2").arg(m_pItem->GetCurrentPlayers()).arg(m_pItem->GetMaxPlayers()));
}

void CListSngRow::UpdateStatus()
{
    SetRoleValue(RoleStatus, ListTableSupport::Translated(Globals::GetTournamentStatusLongKey(m_pItem->GetStatus()),
                                                          QStringLiteral("CORE")));
}

void CListSngRow::slot_BuyInChanged()
{
    UpdateBuyIn();
}

void CListSngRow::slot_ConfigBitsChanged()
{
    UpdateBuyIn();
}

void CListSngRow::slot_CurrentPlayersChanged()
{
    UpdatePlayers();
}

void CListSngRow::slot_FeeChanged()
{
    UpdateBuyIn();
}

void CListSngRow::slot_GameTypeChanged()
{
    UpdateGame();
}

void CListSngRow::slot_IconsChanged()
{
    UpdateIcons();
}

void CListSngRow::slot_LevelChanged() {}

void CListSngRow::slot_LimitTypeChanged()
{
    UpdateGame();
}

void CListSngRow::slot_MainInfoValidChanged() {}

void CListSngRow::slot_MaxPlayersChanged()
{
    UpdatePlayers();
}

void CListSngRow::slot_MoneyTypeChanged()
{
    UpdateBuyIn();
}

void CListSngRow::slot_NameChanged()
{
    UpdateName();
}

void CListSngRow::slot_StatusChanged()
{
    UpdateStatus();
}

void CListSngRow::slot_TimestampChanged() {}

CListSngTable::CListSngTable(QObject* parent, bool resizing, bool sorting, bool filtering)
    : CListSngRows(new CListSngRow(nullptr, nullptr), QStringLiteral("ListSng"), resizing, sorting, filtering,
                          parent)
{}

CListSngTable::~CListSngTable() = default;

void CListSngTable::UpdateIcons()
{
    ListTableSupport::RegisterIcons(this, {{"res/icon/tournament/turbo.png", "ICON_TURBO"}});
}

void CListSngTable::UpdateHeader()
{
    ListTableSupport::SetHeaders(this, {{"", "", -1},
                                        {"TRNREGDLG_TOURNNAME", "CORE", 25},
                                        {"HEADER_ICONS", "LOBBY", 7},
                                        {"GAME", "CORE", 17},
                                        {"BUYIN", "CORE", 16},
                                        {"PLAYERS", "CORE", 12},
                                        {"STATUS", "CORE", 23}});
}

CModelAbstractTableRow* CListSngTable::NewRow(CListSngItem* item)
{
    return new CListSngRow(this, item);
}

void CListSngTable::RowClicked(quint32 id)
{
    if (CLobbyCenterModel* pCentre = ListTableSupport::Centre())
        pCentre->GetTrnWidgetModel()->SetID(id);
}

void CListSngTable::RowDoubleClicked(quint32 id)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    CTrnLobbyController::OpenTournament(id, pWindow ? pWindow->GetWidget() : nullptr);
}
