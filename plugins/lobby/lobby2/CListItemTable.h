#pragma once

#include "CLobbyListDataModel.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTable.h"
#include "ListTableSupport.h"

// A game list as a sortable QML table: a row per item whose main
// information is complete, the list's icons and column titles. List is the
// list model of the kind, Item its item; the table names its rows, icons and
// columns. The handlers are connected by address: a template declares no
// slots.
template <class List, class Item> class CListItemTable : public CModelAbstractTable
{
public:
    using CModelAbstractTable::CModelAbstractTable;

    void Init(List* model)
    {
        if (!model)
            return;
        UpdateIcons();
        UpdateHeader();
        connect(model, &List::signal_ClearAll, this, &CModelAbstractTable::slot_ClearAll);
        connect(model, &List::signal_NewItem, this, &CListItemTable::slot_NewItem);
        connect(model, &List::signal_RemoveItem, this, &CListItemTable::slot_RemoveItem);
        connect(model, &CLobbyListDataModel::signal_LoadingListChanged, this,
                &CListItemTable::slot_LoadingListChanged);
        connect(model, &CLobbyListModel::signal_MainInfoStreamingChanged, this,
                &CListItemTable::slot_MainInfoStreamingChanged);
        HoldChoice(model->GetLoadingList());
        GetSortedTable()->SetPlacing(!model->IsMainInfoStreaming());
        for (Item* item : model->Items()) {
            if (item->GetMainInfoValid())
                AppendRow(NewRow(item));
        }
        GetSortedTable()->SetDefaultSortColumn(1);
        emit signal_SelectFirst();
    }

    virtual void UpdateIcons() = 0;
    virtual void UpdateHeader() = 0;

    void slot_NewItem(Item* item)
    {
        if (item)
            AppendRow(NewRow(item));
    }

    void slot_RemoveItem(Item* item)
    {
        if (item)
            ListTableSupport::RemoveAndFree(this, item->GetID());
    }

    void slot_LoadingListChanged(bool loading) { ListTableSupport::LoadingListChanged(this, loading); }
    void slot_MainInfoStreamingChanged(bool streaming) { ListTableSupport::MainInfoStreamingChanged(this, streaming); }

protected:
    virtual CModelAbstractTableRow* NewRow(Item* item) = 0;
};
