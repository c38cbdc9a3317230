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
    QHash<int, TableModel::SortFunction> sortFunctions() const override;
    QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const override;
    bool acceptRow() override;
    QHash<int, QByteArray> GetRoleNames() const override;

    static int GetEnumToZero(Roles role) { return role - RoleID; }
    CListRinggameItem* GetItem() const { return m_pItem.data(); }

private slots:
    void slot_IconsChanged();
    void slot_MoneyTypeChanged();
    void slot_NameChanged();
    void slot_GameTypeChanged();
    void slot_SmallBlindChanged();
    void slot_StakeLowChanged();
    void slot_LimitTypeChanged();
    void slot_CurrentPlayersChanged();
    void slot_MaxPlayersChanged();
    void slot_WaitingPlayersChanged();
    void slot_AvgPotChanged();
    void slot_PlayersPerFlopChanged();
    void slot_HandsPerHourChanged();

private:
    void UpdateID();
    void UpdateName();
    void UpdateIcons();
    void UpdateGameType();
    void UpdateLimit();
    void UpdateBlinds();
    void UpdatePlayers();
    void UpdateWaitingPlayers();
    void UpdateAvgPot();
    void UpdatePlayersPerFlop();
    void UpdateHandsPerHour();
    void UpdateWaitingList();

    QPointer<CListRinggameItem> m_pItem;
    bool m_bBeam = false;
};
