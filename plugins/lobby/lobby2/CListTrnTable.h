#pragma once

#include "CFilterTrnModel.h"
#include "CListItemTable.h"
#include "CListTournamentRow.h"
#include "CListTrnModel.h"

// One row of the tournament table.
class CListTrnRow;
using CListTrnRowBase = CListTournamentRow<CListTrnRow, CListTrnItem, CLobbyListTrnItemDataModel, CFilterTrnModel,
                                           &CLobbyCenterDataModel::GetFilterTRNs>;

class CListTrnRow : public CListTrnRowBase
{
    Q_OBJECT

public:
    enum Roles { RoleID = 257, RoleDate, RoleName, RoleIcons, RoleGame, RoleBuyIn, RolePlayers, RoleStatus };

    CListTrnRow(QObject* parent, CListTrnItem* item);
    ~CListTrnRow() override;

    QHash<int, TableModel::SortFunction> sortFunctions() const override;
    QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const override;
    QHash<int, QByteArray> GetRoleNames() const override;

    static int GetEnumToZero(Roles role) { return role - RoleID; }

    void UpdatePlayers();

private:
    void slot_RegStartTimeChanged() {}
    void slot_StartTimeChanged() { UpdateDate(); }

    void UpdateDate();
};

using CListTrnRows = CListTournamentTable<CListTrnModel, CListTrnItem, CListTrnRow>;

// The tournament list as a sortable QML table ("ListTrn"); a click shows the
// tournament in the tournament panel, a double click opens its lobby.
class CListTrnTable : public CListTrnRows
{
    Q_OBJECT

public:
    CListTrnTable(QObject* parent, bool resizing, bool sorting, bool filtering);
    ~CListTrnTable() override;

    void UpdateIcons() override;
    void UpdateHeader() override;
};
