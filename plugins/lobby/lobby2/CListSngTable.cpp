/*
 * Shows each sit-and-go as a row of text cells that follow its item. The row fills its cells once
 * when built, and afterwards the item's change signals rewrite the cells they affect. Most cells
 * and comparisons come from the shared tournament row; the players column, its sorting, the icon
 * and the titles are added here.
 */
#include "CListSngTable.h"

#include "ListTableSupport.h"

CListSngRow::CListSngRow(QObject* parent, CListSngItem* item) : CListSngRowBase(parent, item)
{
    // The table template builds one row without an item, and the Update methods below dereference
    // the item.
    if (!item)
        return;
    using D = CLobbyListSngItemDataModel;
    // The shared base connects the signals common to both kinds; level and maximum players are
    // connected here.
    connect(item, &D::signal_LevelChanged, this, &CListSngRow::slot_LevelChanged);
    connect(item, &D::signal_MaxPlayersChanged, this, &CListSngRow::slot_MaxPlayersChanged);
    // Signals report only later changes, so the present values have to be written once by hand.
    UpdateIcons();
    UpdateID();
    UpdateName();
    UpdateGame();
    UpdatePlayers();
    UpdateBuyIn();
    UpdateStatus();
}

CListSngRow::~CListSngRow() = default;

QHash<int, QByteArray> CListSngRow::GetRoleNames() const
{
    return {{RoleID, "id"},       {RoleName, "name"},       {RoleIcons, "icons"},  {RoleGame, "game"},
            {RoleBuyIn, "buyin"}, {RolePlayers, "players"}, {RoleStatus, "status"}};
}

QHash<int, TableModel::SortFunction> CListSngRow::sortFunctions() const
{
    QHash<int, TableModel::SortFunction> functions = SharedSortFunctions();
    // Compares current players first, then seats: 3/6 sorts before 3/9, and 3/9 before 5/6.
    functions.insert(GetEnumToZero(RolePlayers), ByItem([](const CListSngItem& l, const CListSngItem& r) {
                         return l.GetCurrentPlayers() != r.GetCurrentPlayers()
                                    ? l.GetCurrentPlayers() < r.GetCurrentPlayers()
                                    : l.GetMaxPlayers() < r.GetMaxPlayers();
                     }));
    return functions;
}

QHash<int, TableModel::PrimarySortFunction> CListSngRow::primarySortFunctions() const
{
    // Under the players column, sit-and-goes with players stay above empty
    // ones in both orders.
    return {{GetEnumToZero(RolePlayers), [](CModelAbstractTableRow* left, CModelAbstractTableRow* right) -> qint32 {
                 const CListSngItem* l = static_cast<CListSngRow*>(left)->GetItem();
                 const CListSngItem* r = static_cast<CListSngRow*>(right)->GetItem();
                 // Without both items there is no preference, so the result is 0.
                 if (!l || !r)
                     return 0;
                 const bool leftPlayers = l->GetCurrentPlayers() > 0;
                 const bool rightPlayers = r->GetCurrentPlayers() > 0;
                 // A 4/9 on the left against 0/9 gives 1, the reverse gives -1, and 4/9 against
                 // 2/6 gives 0 because both have players.
                 return leftPlayers == rightPlayers ? 0 : (leftPlayers ? 1 : -1);
             }}};
}

void CListSngRow::UpdatePlayers()
{
    // Both numbers share one cell, such as 3/9, so a change of either rewrites it. Needs a live
    // item.
    SetRoleValue(RolePlayers, QStringLiteral("%1/%2").arg(m_pItem->GetCurrentPlayers()).arg(m_pItem->GetMaxPlayers()));
}

CListSngTable::CListSngTable(QObject* parent, bool resizing, bool sorting, bool filtering)
    : CListSngRows(QStringLiteral("ListSng"), resizing, sorting, filtering, parent)
{}

CListSngTable::~CListSngTable() = default;

void CListSngTable::UpdateIcons()
{
    // The position in this list has to match the bit's position in CListSngItem::slot_UpdateIcons;
    // a further icon goes to the same place in both.
    ListTableSupport::RegisterIcons(this, {{"res/icon/tournament/turbo.png", "ICON_TURBO"}});
}

void CListSngTable::UpdateHeader()
{
    // One entry per role, in the order of CListSngRow::Roles: RolePlayers is 262, and 262 - 257 =
    // 5 is the PLAYERS entry. The id column has no title and a width of -1; the other six widths
    // add up to 100.
    ListTableSupport::SetHeaders(this, {{"", "", -1},
                                        {"TRNREGDLG_TOURNNAME", "CORE", 25},
                                        {"HEADER_ICONS", "LOBBY", 7},
                                        {"GAME", "CORE", 17},
                                        {"BUYIN", "CORE", 16},
                                        {"PLAYERS", "CORE", 12},
                                        {"STATUS", "CORE", 23}});
}
