#include "CListTrnTable.h"

#include "CCasinoTime.h"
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

template <typename Less> TableModel::SortFunction TrnByItem(Less less)
{
    return [less](CModelAbstractTableRow* left, CModelAbstractTableRow* right) {
        const CListTrnItem* l = static_cast<CListTrnRow*>(left)->GetItem();
        const CListTrnItem* r = static_cast<CListTrnRow*>(right)->GetItem();
        return l && r && less(*l, *r);
    };
}

} // namespace

CListTrnRow::CListTrnRow(QObject* parent, CListTrnItem* item) : CModelAbstractTableRow(parent), m_pItem(item)
{
    if (!item)
        return;
    using D = CLobbyListTrnItemDataModel;
    connect(item, &D::signal_BuyInChanged, this, &CListTrnRow::slot_BuyInChanged);
    connect(item, &D::signal_ConfigBitsChanged, this, &CListTrnRow::slot_ConfigBitsChanged);
    connect(item, &D::signal_CurrentPlayersChanged, this, &CListTrnRow::slot_CurrentPlayersChanged);
    connect(item, &D::signal_FeeChanged, this, &CListTrnRow::slot_FeeChanged);
    connect(item, &D::signal_GameTypeChanged, this, &CListTrnRow::slot_GameTypeChanged);
    connect(item, &D::signal_IconsChanged, this, &CListTrnRow::slot_IconsChanged);
    connect(item, &D::signal_LimitTypeChanged, this, &CListTrnRow::slot_LimitTypeChanged);
    connect(item, &D::signal_MainInfoValidChanged, this, &CListTrnRow::slot_MainInfoValidChanged);
    connect(item, &D::signal_MoneyTypeChanged, this, &CListTrnRow::slot_MoneyTypeChanged);
    connect(item, &D::signal_NameChanged, this, &CListTrnRow::slot_NameChanged);
    connect(item, &D::signal_RegStartTimeChanged, this, &CListTrnRow::slot_RegStartTimeChanged);
    connect(item, &D::signal_StartTimeChanged, this, &CListTrnRow::slot_StartTimeChanged);
    connect(item, &D::signal_StatusChanged, this, &CListTrnRow::slot_StatusChanged);
    connect(item, &D::signal_TimestampChanged, this, &CListTrnRow::slot_TimestampChanged);
    UpdateID();
    UpdateName();
    UpdateIcons();
    UpdateDate();
    UpdateGame();
    UpdatePlayers();
    UpdateBuyIn();
    UpdateStatus();
}

CListTrnRow::~CListTrnRow() = default;

quint32 CListTrnRow::id() const
{
    return m_pItem ? m_pItem->GetID() : 0;
}

QHash<int, QByteArray> CListTrnRow::GetRoleNames() const
{
    return {{RoleID, "id"},     {RoleDate, "date"},   {RoleName, "name"},       {RoleIcons, "icons"},
            {RoleGame, "game"}, {RoleBuyIn, "buyin"}, {RolePlayers, "players"}, {RoleStatus, "status"}};
}

QHash<int, TableModel::SortFunction> CListTrnRow::sortFunctions() const
{
    using I = CListTrnItem;
    using namespace ListTableSupport;
    return {
        // The start time itself: the order does not follow the shown text.
        {GetEnumToZero(RoleDate),
         TrnByItem([](const I& l, const I& r) { return l.GetStartTime() < r.GetStartTime(); })},
        {GetEnumToZero(RoleName), TrnByItem([](const I& l, const I& r) { return TextLess(l.GetName(), r.GetName()); })},
        {GetEnumToZero(RoleIcons),
         TrnByItem([](const I& l, const I& r) { return IconsLess(l.GetIcons(), r.GetIcons()); })},
        {GetEnumToZero(RoleGame), TrnByItem([](const I& l, const I& r) {
             return l.GetGameType() != r.GetGameType() ? l.GetGameType() < r.GetGameType()
                                                       : LimitRank(l.GetLimitType()) < LimitRank(r.GetLimitType());
         })},
        {GetEnumToZero(RoleBuyIn), TrnByItem([](const I& l, const I& r) {
             return l.GetBuyIn() != r.GetBuyIn() ? l.GetBuyIn() < r.GetBuyIn() : l.GetFee() < r.GetFee();
         })},
        {GetEnumToZero(RolePlayers),
         TrnByItem([](const I& l, const I& r) { return l.GetCurrentPlayers() < r.GetCurrentPlayers(); })},
        {GetEnumToZero(RoleStatus), TrnByItem([](const I& l, const I& r) { return l.GetStatus() < r.GetStatus(); })},
    };
}

QHash<int, TableModel::PrimarySortFunction> CListTrnRow::primarySortFunctions() const
{
    // Under the status column, and always undecided.
    return {{GetEnumToZero(RoleStatus), [](CModelAbstractTableRow*, CModelAbstractTableRow*) -> qint32 { return 0; }}};
}

bool CListTrnRow::acceptRow()
{
    if (!m_pItem)
        return true;
    CLobbyCenterModel* pCentre = ListTableSupport::Centre();
    auto* pFilter = pCentre ? qobject_cast<CFilterTrnModel*>(pCentre->GetFilterTRNs()) : nullptr;
    return !pFilter || pFilter->CheckItem(m_pItem);
}

void CListTrnRow::UpdateID()
{
    SetRoleValue(RoleID, QString::number(m_pItem->GetID()));
}

void CListTrnRow::UpdateDate()
{
    SetRoleValue(RoleDate, CCasinoTime::GetInstance()->GetDateTimeString(m_pItem->GetStartTime()).GetTranslatedText());
}

void CListTrnRow::UpdateName()
{
    SetRoleValue(RoleName, m_pItem->GetName());
}

void CListTrnRow::UpdateIcons()
{
    SetRoleValue(RoleIcons, ListTableSupport::IconCell(m_pItem->GetIcons()));
}

void CListTrnRow::UpdateGame()
{
    SetRoleValue(RoleGame, ListTableSupport::LimitAndGame(m_pItem->GetLimitType(), m_pItem->GetGameType()));
}

void CListTrnRow::UpdateBuyIn()
{
    SetRoleValue(RoleBuyIn, ListTableSupport::BuyIn(m_pItem->GetMoneyType(), m_pItem->GetBuyIn(), m_pItem->GetFee(),
                                                    m_pItem->GetConfigBits()));
}

void CListTrnRow::UpdatePlayers()
{
    SetRoleValue(RolePlayers, QString::number(m_pItem->GetCurrentPlayers()));
}

void CListTrnRow::UpdateStatus()
{
    SetRoleValue(RoleStatus, ListTableSupport::Translated(Globals::GetTournamentStatusLongKey(m_pItem->GetStatus()),
                                                          QStringLiteral("CORE")));
}

void CListTrnRow::slot_BuyInChanged()
{
    UpdateBuyIn();
}

// The voucher bit decides the buy-in text of a free tournament.
void CListTrnRow::slot_ConfigBitsChanged()
{
    UpdateBuyIn();
}

void CListTrnRow::slot_CurrentPlayersChanged()
{
    UpdatePlayers();
}

void CListTrnRow::slot_FeeChanged()
{
    UpdateBuyIn();
}

void CListTrnRow::slot_GameTypeChanged()
{
    UpdateGame();
}

void CListTrnRow::slot_IconsChanged()
{
    UpdateIcons();
}

void CListTrnRow::slot_LimitTypeChanged()
{
    UpdateGame();
}

void CListTrnRow::slot_MainInfoValidChanged() {}

void CListTrnRow::slot_MoneyTypeChanged()
{
    UpdateBuyIn();
}

void CListTrnRow::slot_NameChanged()
{
    UpdateName();
}

void CListTrnRow::slot_RegStartTimeChanged() {}

void CListTrnRow::slot_StartTimeChanged()
{
    UpdateDate();
}

void CListTrnRow::slot_StatusChanged()
{
    UpdateStatus();
}

void CListTrnRow::slot_TimestampChanged() {}

CListTrnTable::CListTrnTable(QObject* parent, bool resizing, bool sorting, bool filtering)
    : CListTrnRows(new CListTrnRow(nullptr, nullptr), QStringLiteral("ListTrn"), resizing, sorting, filtering,
                          parent)
{}

CListTrnTable::~CListTrnTable() = default;

void CListTrnTable::UpdateIcons()
{
    ListTableSupport::RegisterIcons(this, {{"res/icon/tournament/added.png", "ICON_ADDED"},
                                           {"res/icon/tournament/guaranteed.png", "ICON_GUARANTEED"},
                                           {"res/icon/tournament/rebuyaddon.png", "ICON_REBUYADDON"},
                                           {"res/icon/tournament/satellite.png", "ICON_SATELLITE"},
                                           {"res/icon/tournament/turbo.png", "ICON_TURBO"},
                                           {"res/icon/tournament/showpiece.png", "ICON_SHOWPIECE"}});
}

void CListTrnTable::UpdateHeader()
{
    // Widths for the table beside the tournament panel at the lobby's first
    // size: a start ("December 07 06:00"), a game ("FL 7 Card Choice") and a
    // state ("Late registration") read whole.
    ListTableSupport::SetHeaders(this, {{"", "", -1},
                                        {"DATE", "CORE", 19},
                                        {"TOURNAMENTNAME", "CORE", 22},
                                        {"HEADER_ICONS", "LOBBY", 6},
                                        {"GAME", "CORE", 17},
                                        {"BUYIN", "CORE", 11},
                                        {"PLAYERS", "CORE", 8},
                                        {"STATUS", "CORE", 17}});
}

CModelAbstractTableRow* CListTrnTable::NewRow(CListTrnItem* item)
{
    return new CListTrnRow(this, item);
}

void CListTrnTable::RowClicked(quint32 id)
{
    if (CLobbyCenterModel* pCentre = ListTableSupport::Centre())
        pCentre->GetTrnWidgetModel()->SetID(id);
}

void CListTrnTable::RowDoubleClicked(quint32 id)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    CTrnLobbyController::OpenTournament(id, pWindow ? pWindow->GetWidget() : nullptr);
}
