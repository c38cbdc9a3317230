/*
 * Shows one cash-game item as a table row: cell texts, sorting, filtering and change notices. The
 * row registers with its item, which reports changed members as bits; ItemChanged turns these into
 * the roles whose cells need redrawing. Cell then reads the current values from the item, so the
 * row keeps no copy of them except the waiting-list place. The item can go before the row, so
 * reads start with a test of the pointer.
 */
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
#include "ListRowTexts.h"
#include "ListTableSupport.h"

namespace {

CListRinggameItem* RinggameItem(CModelAbstractTableRow* row)
{
    // The cast is unchecked: these functions may only be given rows of this class.
    return static_cast<CListRinggameRow*>(row)->GetItem();
}

// A comparison of two rows' items; rows without an item are never less.
template <typename Less> TableModel::SortFunction RinggameByItem(Less less)
{
    // The comparison is captured by value, because the returned function outlives this call.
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
    item->AddRow(this);
    // Only as the row is built: the place is asked for tables full then.
    if (item->GetCurrentPlayers() == item->GetMaxPlayers())
        m_iWaitingList = int(CUserInfo::GetInstance()->GetPositionOnWaitingList(item->GetID()));
}

CListRinggameRow::~CListRinggameRow()
{
    // Without this the item would keep a pointer to a dead row and call it at the next change; if
    // the item went first there is nothing to sign off from.
    if (m_pItem)
        m_pItem->RemoveRow(this);
}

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
    // The id and the waiting-list place have no entry here, so these two bring no order of their
    // own.
    return {
        {GetEnumToZero(RoleName),
         RinggameByItem([](const I& l, const I& r) { return TextLess(l.GetName(), r.GetName()); })},
        {GetEnumToZero(RoleIcons),
         RinggameByItem([](const I& l, const I& r) { return IconsLess(l.GetIcons(), r.GetIcons()); })},
        // The game names as shown, not the game numbers.
        {GetEnumToZero(RoleGameType),
         [](CModelAbstractTableRow* left, CModelAbstractTableRow* right) {
             // Reads the cell's text through the row, so the order follows the translated name. A
             // row without an item is compared by what the base class returns for the role.
             return TextLess(left->GetRoleValue(RoleGameType).toString(), right->GetRoleValue(RoleGameType).toString());
         }},
        {GetEnumToZero(RoleLimit), RinggameByItem([](const I& l, const I& r) {
             // Compared by rank rather than by the numbers of the limit types.
             return LimitRank(l.GetLimitType()) < LimitRank(r.GetLimitType());
         })},
        {GetEnumToZero(RoleBlinds), RinggameByItem([](const I& l, const I& r) {
             // The low stake decides and the small blind only breaks ties: stakes of 100 and 200
             // are settled at once, two of 200 go on to their blinds.
             return l.GetStakeLow() != r.GetStakeLow() ? l.GetStakeLow() < r.GetStakeLow()
                                                       : l.GetSmallBlind() < r.GetSmallBlind();
         })},
        {GetEnumToZero(RolePlayers), RinggameByItem([](const I& l, const I& r) {
             // Seated players come first, then seats: 2/9 sorts before 3/6, and 3/6 before 3/9.
             return l.GetCurrentPlayers() != r.GetCurrentPlayers() ? l.GetCurrentPlayers() < r.GetCurrentPlayers()
                                                                   : l.GetMaxPlayers() < r.GetMaxPlayers();
         })},
        {GetEnumToZero(RoleWaiting), RinggameByItem([](const I& l, const I& r) {
             // Tables with equally long queues are ordered by the players seated, so the many with
             // nobody waiting still get a sensible order.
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

QHash<int, TableModel::SortKeyFunction> CListRinggameRow::sortKeyFunctions() const
{
    // The texts the sort functions above compare with TextLess.
    using namespace ListTableSupport;
    // These keys have to give the same order as the comparisons of the same columns above; a
    // change to one needs the same change in the other.
    return {{GetEnumToZero(RoleName),
             [](CModelAbstractTableRow* row) {
                 const CListRinggameItem* item = RinggameItem(row);
                 // A row without an item gets an empty key instead of a read through a null
                 // pointer.
                 return item ? TextKey(item->GetName()) : QString();
             }},
            {GetEnumToZero(RoleGameType), [](CModelAbstractTableRow* row) {
                 return TextKey(row->GetRoleValue(RoleGameType).toString());
             }}};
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
                 // Only the difference between some players and none counts. 3/6 against 0/9 gives
                 // 1 and the reverse gives -1, while 2/6 against 5/9 gives 0 and leaves the pair
                 // to the players comparison.
                 return leftPlayers == rightPlayers ? 0 : (leftPlayers ? 1 : -1);
             }}};
}

bool CListRinggameRow::acceptRow()
{
    // A row whose item is gone has nothing to test.
    if (!m_pItem)
        return true;
    // Whatever is missing on the way to the filter lets the row through, so a lobby still being
    // set up or taken down doesn't hide its tables.
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyCenterModel* pCentre = pLobby ? pLobby->GetDataController()->GetCenterModel() : nullptr;
    if (!pCentre)
        return true;
    if (m_bBeam) {
        // The cast gives null for a missing filter as well as for one of another class, and the
        // row is accepted in both cases.
        auto* pFilter = qobject_cast<CFilterBeamModel*>(pCentre->GetFilterBeams());
        return !pFilter || pFilter->CheckItem(m_pItem);
    }
    auto* pFilter = qobject_cast<CFilterRinggameModel*>(pCentre->GetFilterRinggames());
    return !pFilter || pFilter->CheckItem(m_pItem);
}

QVariant CListRinggameRow::data(int role) const
{
    // The range test relies on RoleID being the first and RoleWaitingList the last of the row's
    // roles; one added outside them would go to the base class.
    return role >= RoleID && role <= RoleWaitingList && m_pItem ? Cell(role) : CModelAbstractTableRow::data(role);
}

QVariant CListRinggameRow::GetRoleValue(int role) const
{
    return role >= RoleID && role <= RoleWaitingList && m_pItem ? Cell(role)
                                                                : CModelAbstractTableRow::GetRoleValue(role);
}

QVariant CListRinggameRow::Cell(int role) const
{
    // Dereferenced without a test: data and GetRoleValue have made sure of the item before they
    // call.
    const CListRinggameItem& item = *m_pItem;
    switch (role) {
    case RoleID: return QString::number(item.GetID());
    case RoleName: return item.GetName();
    case RoleIcons: return ListTableSupport::IconCell(item.GetIcons());
    case RoleGameType:
        // Translated at each read, so no text in an old language is kept in the row.
        return ListTableSupport::Translated(Globals::GetGameNameKey(item.GetGameType()), QStringLiteral("CORE"));
    case RoleLimit:
        return ListTableSupport::Translated(Globals::GetLimitKey(item.GetLimitType(), true), QStringLiteral("CORE"));
    case RoleBlinds: return ListRowTexts::BlindsText(item.GetMoneyType(), item.GetSmallBlind(), item.GetStakeLow());
    // Gives 3/6 for three players at a table of six. As both numbers share the cell, a change of
    // either has to refresh it.
    case RolePlayers: return QStringLiteral("%1/%2").arg(item.GetCurrentPlayers()).arg(item.GetMaxPlayers());
    case RoleWaiting: return QString::number(item.GetWaitingPlayers());
    case RoleAvgPot: return Globals::MoneyToString(item.GetMoneyType(), item.GetAvgPot(), true);
    case RolePlayersPerFlop: return QString(QString::number(item.GetPlayersPerFlop()) + QLatin1Char('%'));
    case RoleHandsPerHour: return QString::number(item.GetHandsPerHour());
    // The value from the constructor; it does not follow later changes of the item.
    case RoleWaitingList: return m_iWaitingList;
    }
    return {};
}

void CListRinggameRow::ItemChanged(quint32 members)
{
    // What the cells show; the id, version, bits, status, rating, high
    // stake and completeness are not shown.
    using I = CListRinggameItem;
    // Pairs each member with a cell that reads it. The money type appears twice because both the
    // blinds and the average pot are written in it. A cell that starts to read another member
    // needs a pair here, or it keeps its old text on screen.
    static const struct
    {
        int member;
        int role;
    } shown[] = {{I::MemberIcons, RoleIcons},
                 {I::MemberMoneyType, RoleBlinds},
                 {I::MemberMoneyType, RoleAvgPot},
                 {I::MemberName, RoleName},
                 {I::MemberGameType, RoleGameType},
                 {I::MemberSmallBlind, RoleBlinds},
                 {I::MemberStakeLow, RoleBlinds},
                 {I::MemberLimitType, RoleLimit},
                 {I::MemberCurrentPlayers, RolePlayers},
                 {I::MemberMaxPlayers, RolePlayers},
                 {I::MemberWaitingPlayers, RoleWaiting},
                 {I::MemberAvgPot, RoleAvgPot},
                 {I::MemberPlayersPerFlop, RolePlayersPerFlop},
                 {I::MemberHandsPerHour, RoleHandsPerHour}};
    QVector<int> roles;
    for (const auto& cell : shown) {
        // Several members can share a cell: a new small blind and a new low stake in one record
        // name the blinds role once.
        if ((members & (1u << cell.member)) && !roles.contains(cell.role))
            roles.append(cell.role);
    }
    DataChanged(roles);
}
