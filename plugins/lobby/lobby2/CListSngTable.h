#pragma once

#include "CListSngModel.h"
#include "CListItemTable.h"
#include "CModelAbstractTableRow.h"

#include <QPointer>

// One row of the sit-and-go table.
class CListSngRow : public CModelAbstractTableRow
{
    Q_OBJECT

public:
    enum Roles { RoleID = 257, RoleName, RoleIcons, RoleGame, RoleBuyIn, RolePlayers, RoleStatus };

    CListSngRow(QObject* parent, CListSngItem* item);
    ~CListSngRow() override;

    quint32 id() const override;
    QHash<int, TableModel::SortFunction> sortFunctions() const override;
    QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const override;
    bool acceptRow() override;
    QHash<int, QByteArray> GetRoleNames() const override;

    static int GetEnumToZero(Roles role) { return role - RoleID; }
    CListSngItem* GetItem() const { return m_pItem.data(); }

private slots:
    void slot_BuyInChanged();
    void slot_ConfigBitsChanged();
    void slot_CurrentPlayersChanged();
    void slot_FeeChanged();
    void slot_GameTypeChanged();
    void slot_IconsChanged();
    void slot_LevelChanged();
    void slot_LimitTypeChanged();
    void slot_MainInfoValidChanged();
    void slot_MaxPlayersChanged();
    void slot_MoneyTypeChanged();
    void slot_NameChanged();
    void slot_StatusChanged();
    void slot_TimestampChanged();

private:
    void UpdateID();
    void UpdateName();
    void UpdateIcons();
    void UpdateGame();
    void UpdateBuyIn();
    void UpdatePlayers();
    void UpdateStatus();

    QPointer<CListSngItem> m_pItem;
};

using CListSngRows = CListItemTable<CListSngModel, CListSngItem>;

// The sit-and-go list as a sortable QML table ("ListSng"); a click shows the
// sit-and-go in the tournament panel, a double click opens its lobby.
class CListSngTable : public CListSngRows
{
    Q_OBJECT

public:
    CListSngTable(QObject* parent, bool resizing, bool sorting, bool filtering);
    ~CListSngTable() override;

    void RowClicked(quint32 id) override;
    void RowDoubleClicked(quint32 id) override;

    void UpdateIcons() override;
    void UpdateHeader() override;

protected:
    CModelAbstractTableRow* NewRow(CListSngItem* item) override;
};
