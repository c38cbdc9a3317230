#pragma once

#include "CFilterSngModel.h"
#include "CListItemTable.h"
#include "CListSngModel.h"
#include "CListTournamentRow.h"

// One row of the sit-and-go table.
class CListSngRow;
using CListSngRowBase = CListTournamentRow<CListSngRow, CListSngItem, CLobbyListSngItemDataModel, CFilterSngModel,
                                           &CLobbyCenterDataModel::GetFilterSNGs>;

class CListSngRow : public CListSngRowBase
{
    Q_OBJECT

public:
    enum Roles { RoleID = 257, RoleName, RoleIcons, RoleGame, RoleBuyIn, RolePlayers, RoleStatus };

    CListSngRow(QObject* parent, CListSngItem* item);
    ~CListSngRow() override;

    QHash<int, TableModel::SortFunction> sortFunctions() const override;
    QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const override;
    QHash<int, QByteArray> GetRoleNames() const override;

    static int GetEnumToZero(Roles role) { return role - RoleID; }

    void UpdatePlayers();

private:
    void slot_LevelChanged() {}
    void slot_MaxPlayersChanged() { UpdatePlayers(); }
};

using CListSngRows = CListTournamentTable<CListSngModel, CListSngItem, CListSngRow>;

// The sit-and-go list as a sortable QML table ("ListSng"); a click shows the
// sit-and-go in the tournament panel, a double click opens its lobby.
class CListSngTable : public CListSngRows
{
    Q_OBJECT

public:
    CListSngTable(QObject* parent, bool resizing, bool sorting, bool filtering);
    ~CListSngTable() override;

    void UpdateIcons() override;
    void UpdateHeader() override;
};
