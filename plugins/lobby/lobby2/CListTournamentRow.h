#pragma once

#include "CListItemTable.h"
#include "CLobbyCenterModel.h"
#include "CModelAbstractTableRow.h"
#include "GlobalsTexts.h"
#include "ListTableSupport.h"

#include <QPointer>

// One row of the sit-and-go or the tournament table: the cells and the
// comparisons both kinds show alike. Self is the row, with the roles
// RoleID, RoleName, RoleIcons, RoleGame, RoleBuyIn, RolePlayers and
// RoleStatus and its own UpdatePlayers(); Data is the item's data model,
// whose signals the slots here follow; Filter the kind's filter, reached
// through the centre model's getter.
template <class Self, class Item, class Data, class Filter,
          CLobbyFilterModel* (CLobbyCenterDataModel::*GetFilter)() const>
class CListTournamentRow : public CModelAbstractTableRow
{
public:
    CListTournamentRow(QObject* parent, Item* item) : CModelAbstractTableRow(parent), m_pItem(item)
    {
        if (!item)
            return;
        connect(item, &Data::signal_BuyInChanged, this, &CListTournamentRow::slot_BuyInChanged);
        connect(item, &Data::signal_ConfigBitsChanged, this, &CListTournamentRow::slot_ConfigBitsChanged);
        connect(item, &Data::signal_CurrentPlayersChanged, this, &CListTournamentRow::slot_CurrentPlayersChanged);
        connect(item, &Data::signal_FeeChanged, this, &CListTournamentRow::slot_FeeChanged);
        connect(item, &Data::signal_GameTypeChanged, this, &CListTournamentRow::slot_GameTypeChanged);
        connect(item, &Data::signal_IconsChanged, this, &CListTournamentRow::slot_IconsChanged);
        connect(item, &Data::signal_LimitTypeChanged, this, &CListTournamentRow::slot_LimitTypeChanged);
        connect(item, &Data::signal_MainInfoValidChanged, this, &CListTournamentRow::slot_MainInfoValidChanged);
        connect(item, &Data::signal_MoneyTypeChanged, this, &CListTournamentRow::slot_MoneyTypeChanged);
        connect(item, &Data::signal_NameChanged, this, &CListTournamentRow::slot_NameChanged);
        connect(item, &Data::signal_StatusChanged, this, &CListTournamentRow::slot_StatusChanged);
        connect(item, &Data::signal_TimestampChanged, this, &CListTournamentRow::slot_TimestampChanged);
    }

    quint32 id() const override { return m_pItem ? m_pItem->GetID() : 0; }
    Item* GetItem() const { return m_pItem.data(); }

    bool acceptRow() override
    {
        if (!m_pItem)
            return true;
        CLobbyCenterModel* pCentre = ListTableSupport::Centre();
        auto* pFilter = pCentre ? qobject_cast<Filter*>((pCentre->*GetFilter)()) : nullptr;
        return !pFilter || pFilter->CheckItem(m_pItem);
    }

    // What the item's changes refresh (the players' cell is the kind's).
    void slot_BuyInChanged() { UpdateBuyIn(); }
    // The voucher bit decides the buy-in text of a free one.
    void slot_ConfigBitsChanged() { UpdateBuyIn(); }
    void slot_CurrentPlayersChanged() { AsRow()->UpdatePlayers(); }
    void slot_FeeChanged() { UpdateBuyIn(); }
    void slot_GameTypeChanged() { UpdateGame(); }
    void slot_IconsChanged() { UpdateIcons(); }
    void slot_LimitTypeChanged() { UpdateGame(); }
    void slot_MainInfoValidChanged() {}
    void slot_MoneyTypeChanged() { UpdateBuyIn(); }
    void slot_NameChanged() { UpdateName(); }
    void slot_StatusChanged() { UpdateStatus(); }
    void slot_TimestampChanged() {}

protected:
    // A comparison of two rows' items; rows without an item are never less.
    template <typename Less> static TableModel::SortFunction ByItem(Less less)
    {
        return [less](CModelAbstractTableRow* left, CModelAbstractTableRow* right) {
            const Item* l = static_cast<Self*>(left)->GetItem();
            const Item* r = static_cast<Self*>(right)->GetItem();
            return l && r && less(*l, *r);
        };
    }

    static int Column(int role) { return role - Self::RoleID; }

    // Name, icons, game, buy-in and status, alike in both kinds.
    static QHash<int, TableModel::SortFunction> SharedSortFunctions()
    {
        using namespace ListTableSupport;
        return {
            {Column(Self::RoleName),
             ByItem([](const Item& l, const Item& r) { return TextLess(l.GetName(), r.GetName()); })},
            {Column(Self::RoleIcons),
             ByItem([](const Item& l, const Item& r) { return IconsLess(l.GetIcons(), r.GetIcons()); })},
            {Column(Self::RoleGame), ByItem([](const Item& l, const Item& r) {
                 return l.GetGameType() != r.GetGameType() ? l.GetGameType() < r.GetGameType()
                                                           : LimitRank(l.GetLimitType()) < LimitRank(r.GetLimitType());
             })},
            {Column(Self::RoleBuyIn), ByItem([](const Item& l, const Item& r) {
                 return l.GetBuyIn() != r.GetBuyIn() ? l.GetBuyIn() < r.GetBuyIn() : l.GetFee() < r.GetFee();
             })},
            {Column(Self::RoleStatus),
             ByItem([](const Item& l, const Item& r) { return l.GetStatus() < r.GetStatus(); })},
        };
    }

    void UpdateID() { SetRoleValue(Self::RoleID, QString::number(m_pItem->GetID())); }
    void UpdateName() { SetRoleValue(Self::RoleName, m_pItem->GetName()); }
    void UpdateIcons() { SetRoleValue(Self::RoleIcons, ListTableSupport::IconCell(m_pItem->GetIcons())); }
    void UpdateGame()
    {
        SetRoleValue(Self::RoleGame, ListTableSupport::LimitAndGame(m_pItem->GetLimitType(), m_pItem->GetGameType()));
    }
    void UpdateBuyIn()
    {
        SetRoleValue(Self::RoleBuyIn, ListTableSupport::BuyIn(m_pItem->GetMoneyType(), m_pItem->GetBuyIn(),
                                                              m_pItem->GetFee(), m_pItem->GetConfigBits()));
    }
    void UpdateStatus()
    {
        SetRoleValue(Self::RoleStatus,
                     ListTableSupport::Translated(Globals::GetTournamentStatusLongKey(m_pItem->GetStatus()),
                                                  QStringLiteral("CORE")));
    }

    QPointer<Item> m_pItem;

private:
    Self* AsRow() { return static_cast<Self*>(this); }
};

// The sit-and-go or tournament list as a sortable QML table: a click shows
// the one clicked in the tournament panel, a double click opens its lobby.
template <class List, class Item, class Row> class CListTournamentTable : public CListItemTable<List, Item>
{
public:
    CListTournamentTable(const QString& name, bool resizing, bool sorting, bool filtering, QObject* parent)
        : CListItemTable<List, Item>(new Row(nullptr, nullptr), name, resizing, sorting, filtering, parent)
    {}

    void RowClicked(quint32 id) override { ListTableSupport::ShowTournament(id); }
    void RowDoubleClicked(quint32 id) override { ListTableSupport::OpenTournament(id); }

protected:
    CModelAbstractTableRow* NewRow(Item* item) override { return new Row(this, item); }
};
