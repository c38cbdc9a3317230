#pragma once

#include "CListRinggameModel.h"
#include "CModelAbstractTableRow.h"

#include <QPointer>

// One row of the ring-game or beam table: the cells of one table item,
// rendered again when the item announces a change of what they show.
class CListRinggameRow : public CModelAbstractTableRow
{
    Q_OBJECT

public:
    enum Roles {
        RoleID = 257,
        RoleName,
        RoleIcons,
        RoleGameType,
        RoleLimit,
        RoleBlinds,
        RolePlayers,
        RoleWaiting,
        RoleAvgPot,
        RolePlayersPerFlop,
        RoleHandsPerHour,
        RoleWaitingList
    };

    // A beam row passes or fails by the beam filter, a table's by the
    // ring-game filter.
    CListRinggameRow(QObject* parent, CListRinggameItem* item, bool beam = false);
    ~CListRinggameRow() override;

    quint32 id() const override;
    // From the item: these members changed (a bit per member); the item
    // is going.
    void ItemChanged(quint32 members);
    void ItemGone() { m_pItem = nullptr; }
    QHash<int, TableModel::SortFunction> sortFunctions() const override;
    QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const override;
    QHash<int, TableModel::SortKeyFunction> sortKeyFunctions() const override;
    bool acceptRow() override;
    QHash<int, QByteArray> GetRoleNames() const override;

    static int GetEnumToZero(Roles role) { return role - RoleID; }
    CListRinggameItem* GetItem() const { return m_pItem; }

    // Cells are rendered when read: a room lists thousands of tables and
    // a view shows a screenful.
    QVariant data(int role) const override;
    QVariant GetRoleValue(int role) const override;

private:
    QVariant Cell(int role) const;

    // Cleared by the item as it goes (ItemGone).
    CListRinggameItem* m_pItem = nullptr;
    // The player's waiting-list place when the row was built full, else -1.
    int m_iWaitingList = -1;
    bool m_bBeam = false;
};
