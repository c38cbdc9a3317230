#pragma once

#include "CListTrnModel.h"
#include "CListItemTable.h"
#include "CModelAbstractTableRow.h"

#include <QPointer>

// One row of the tournament table.
class CListTrnRow : public CModelAbstractTableRow
{
    Q_OBJECT

public:
    enum Roles { RoleID = 257, RoleDate, RoleName, RoleIcons, RoleGame, RoleBuyIn, RolePlayers, RoleStatus };

    CListTrnRow(QObject* parent, CListTrnItem* item);
    ~CListTrnRow() override;

    quint32 id() const override;
    QHash<int, TableModel::SortFunction> sortFunctions() const override;
    QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const override;
    bool acceptRow() override;
    QHash<int, QByteArray> GetRoleNames() const override;

    static int GetEnumToZero(Roles role) { return role - RoleID; }
    CListTrnItem* GetItem() const { return m_pItem.data(); }

private slots:
    void slot_BuyInChanged();
    void slot_ConfigBitsChanged();
    void slot_CurrentPlayersChanged();
    void slot_FeeChanged();
    void slot_GameTypeChanged();
    void slot_IconsChanged();
    void slot_LimitTypeChanged();
    void slot_MainInfoValidChanged();
    void slot_MoneyTypeChanged();
    void slot_NameChanged();
    void slot_RegStartTimeChanged();
    void slot_StartTimeChanged();
    void slot_StatusChanged();
    void slot_TimestampChanged();

private:
    void UpdateID();
    void UpdateDate();
    void UpdateName();
    void UpdateIcons();
    void UpdateGame();
    void UpdateBuyIn();
    void UpdatePlayers();
    void UpdateStatus();

    QPointer<CListTrnItem> m_pItem;
};

using CListTrnRows = CListItemTable<CListTrnModel, CListTrnItem>;

// The tournament list as a sortable QML table ("ListTrn"); a click shows the
// tournament in the tournament panel, a double click opens its lobby.
class CListTrnTable : public CListTrnRows
{
    Q_OBJECT

public:
    CListTrnTable(QObject* parent, bool resizing, bool sorting, bool filtering);
    ~CListTrnTable() override;

    void RowClicked(quint32 id) override;
    void RowDoubleClicked(quint32 id) override;

    void UpdateIcons() override;
    void UpdateHeader() override;

protected:
    CModelAbstractTableRow* NewRow(CListTrnItem* item) override;
};
