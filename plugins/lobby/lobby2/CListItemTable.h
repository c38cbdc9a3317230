#pragma once

#include "CLobbyListDataModel.h"
#include "CLobbyListModel.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTable.h"
#include "ListTableSupport.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

// A game list as a sortable QML table: a row per item whose main
// information is complete, the list's icons and column titles. List is the
// list model of the kind, Item its item; the table names its rows, icons and
// columns. The handlers are connected by address: a template declares no
// slots.
template <class List, class Item> class CListItemTable : public CModelAbstractTable
{
public:
    // While a load's main information streams in, its completed rows join
    // the table at most this often: every insertion costs the window a
    // frame, and a frame drawn in software took longer than the room takes
    // to answer the next batch.
    static constexpr int StreamedRowsIntervalMs = 250;

    using CModelAbstractTable::CModelAbstractTable;

    void Init(List* model)
    {
        if (!model)
            return;
        UpdateIcons();
        UpdateHeader();
        m_timerStreamed.setSingleShot(true);
        connect(&m_timerStreamed, &QTimer::timeout, this, &CListItemTable::ShowStreamed);
        connect(model, &List::signal_ClearAll, this, &CListItemTable::slot_ClearStreamedAndAll);
        connect(model, &List::signal_NewItem, this, &CListItemTable::slot_NewItem);
        connect(model, &List::signal_RemoveItem, this, &CListItemTable::slot_RemoveItem);
        connect(model, &CLobbyListDataModel::signal_LoadingListChanged, this,
                &CListItemTable::slot_LoadingListChanged);
        connect(model, &CLobbyListModel::signal_MainInfoStreamingChanged, this,
                &CListItemTable::slot_MainInfoStreamingChanged);
        connect(model, &CLobbyListModel::signal_MainInfoReplyTaken, this, &CListItemTable::slot_MainInfoReplyTaken);
        HoldChoice(model->GetLoadingList());
        m_bStreaming = model->IsMainInfoStreaming();
        GetSortedTable()->SetPlacing(!m_bStreaming);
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
        if (!item)
            return;
        if (m_bStreaming)
            m_lStreamed.append(item);
        else
            AppendRow(NewRow(item));
    }

    void slot_RemoveItem(Item* item)
    {
        if (!item)
            return;
        m_lStreamed.removeAll(item);
        ListTableSupport::RemoveAndFree(this, item->GetID());
    }

    void slot_ClearStreamedAndAll()
    {
        m_lStreamed.clear();
        m_timerStreamed.stop();
        slot_ClearAll();
    }

    void slot_LoadingListChanged(bool loading) { ListTableSupport::LoadingListChanged(this, loading); }

    void slot_MainInfoStreamingChanged(bool streaming)
    {
        m_bStreaming = streaming;
        if (!streaming)
            ShowStreamed();
        ListTableSupport::MainInfoStreamingChanged(this, streaming);
    }

    // The first reply's rows show at once; later ones wait for the interval.
    void slot_MainInfoReplyTaken()
    {
        if (m_lStreamed.isEmpty() || m_timerStreamed.isActive())
            return;
        const qint64 since = m_sinceShown.isValid() ? m_sinceShown.elapsed() : m_iStreamedIntervalMs;
        if (since >= m_iStreamedIntervalMs)
            ShowStreamed();
        else
            m_timerStreamed.start(int(m_iStreamedIntervalMs - since));
    }

    // Another interval (a test's); rows already waiting keep their start.
    void SetStreamedRowsInterval(int ms)
    {
        m_iStreamedIntervalMs = qMax(0, ms);
        if (m_timerStreamed.isActive()) {
            const qint64 since = m_sinceShown.isValid() ? m_sinceShown.elapsed() : m_iStreamedIntervalMs;
            m_timerStreamed.start(int(qMax<qint64>(0, m_iStreamedIntervalMs - since)));
        }
    }

    // Items completed and not yet shown (their rows are made when shown).
    int StreamedWaiting() const { return m_lStreamed.size(); }

protected:
    virtual CModelAbstractTableRow* NewRow(Item* item) = 0;

private:
    void ShowStreamed()
    {
        m_timerStreamed.stop();
        if (m_lStreamed.isEmpty())
            return;
        m_sinceShown.start();
        QList<CModelAbstractTableRow*> rows;
        rows.reserve(m_lStreamed.size());
        for (const QPointer<Item>& item : std::exchange(m_lStreamed, {})) {
            // A renewed item may have lost its main information meanwhile;
            // it comes again when that is in.
            if (item && item->GetMainInfoValid())
                rows.append(NewRow(item));
        }
        AppendRows(rows);
    }

    QList<QPointer<Item>> m_lStreamed;
    QTimer m_timerStreamed;
    QElapsedTimer m_sinceShown;
    int m_iStreamedIntervalMs = StreamedRowsIntervalMs;
    bool m_bStreaming = false;
};
