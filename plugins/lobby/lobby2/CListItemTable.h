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
    // Rows that join in one turn at most while more are to come; the rest
    // follow in the next turns. A turn's rows cost a few milliseconds per
    // thousand, and each turn of them draws a frame, whose sync the next
    // turn waits for while the software renderer takes both cores: at 2,000
    // a turn an interval's rows (7,000-8,000 from the local room) drew four
    // frames back to back and held the next reply some 100 ms; the whole
    // interval in one turn took 35-45 ms of CPU.
    static constexpr int StreamedRowsPerTurn = 5000;

    using CModelAbstractTable::CModelAbstractTable;

    ~CListItemTable() override
    {
        if (m_bEnding && m_pList)
            m_pList->SetTableJoining(false);
    }

    void Init(List* model)
    {
        if (!model)
            return;
        UpdateIcons();
        UpdateHeader();
        m_pList = model;
        m_timerStreamed.setSingleShot(true);
        connect(&m_timerStreamed, &QTimer::timeout, this, [this] {
            if (m_bEnding && m_lStreamed.isEmpty())
                EndLoad();
            else
                ShowStreamed(StreamedRowsPerTurn);
        });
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
        // Behind the rows still waiting, in the order they came.
        if (m_bStreaming || m_bEnding)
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
        // A load that was still joining its rows ends on the empty table.
        if (m_bEnding)
            EndLoad();
    }

    void slot_LoadingListChanged(bool loading) { ListTableSupport::LoadingListChanged(this, loading); }

    // The end of a stream: every row still waiting joins now, and the next
    // turn places them all and selects. Rows and sort in the last reply's
    // turn held the loop up some 30 ms at 50,000 rows. Rows joined in
    // several turns instead drew more frames, each of which the turns after
    // them waited for.
    void slot_MainInfoStreamingChanged(bool streaming)
    {
        m_bStreaming = streaming;
        if (streaming) {
            // Another stream before the last one's rows are in: its end
            // places them with its own.
            if (std::exchange(m_bEnding, false) && m_pList)
                m_pList->SetTableJoining(false);
            ListTableSupport::MainInfoStreamingChanged(this, true);
            return;
        }
        if (m_bEnding)
            return;
        m_bEnding = true;
        if (m_pList)
            m_pList->SetTableJoining(true);
        ShowStreamed(m_lStreamed.size());
    }

    // The first reply's rows show at once; later ones wait for the interval.
    // Once the last batch is asked for, what waits joins at once: the load's
    // end then has only that batch's rows to join before its sort.
    void slot_MainInfoReplyTaken()
    {
        if (m_lStreamed.isEmpty())
            return;
        if (m_pList && m_pList->GetMainInfoRequest().isEmpty()) {
            ShowStreamed(StreamedRowsPerTurn);
            return;
        }
        if (m_timerStreamed.isActive())
            return;
        const qint64 since = m_sinceShown.isValid() ? m_sinceShown.elapsed() : m_iStreamedIntervalMs;
        if (since >= m_iStreamedIntervalMs)
            ShowStreamed(StreamedRowsPerTurn);
        else
            m_timerStreamed.start(int(m_iStreamedIntervalMs - since));
    }

    // Another interval (a test's); rows already waiting keep their start.
    void SetStreamedRowsInterval(int ms)
    {
        m_iStreamedIntervalMs = qMax(0, ms);
        // A load's end takes its turns whatever the interval.
        if (m_timerStreamed.isActive() && !m_bEnding) {
            const qint64 since = m_sinceShown.isValid() ? m_sinceShown.elapsed() : m_iStreamedIntervalMs;
            m_timerStreamed.start(int(qMax<qint64>(0, m_iStreamedIntervalMs - since)));
        }
    }

    // Items completed and not yet shown (their rows are made when shown).
    int StreamedWaiting() const { return m_lStreamed.size(); }
    // From a stream's end until its rows are all in and placed.
    bool IsEndingLoad() const { return m_bEnding; }

protected:
    virtual CModelAbstractTableRow* NewRow(Item* item) = 0;

private:
    // The first `most` waiting rows join; the rest in the next turn, and
    // at a load's end the placing in the turn after them (rows that come
    // meanwhile join first).
    void ShowStreamed(int most)
    {
        m_timerStreamed.stop();
        if (m_lStreamed.isEmpty()) {
            if (m_bEnding)
                m_timerStreamed.start(0);
            return;
        }
        m_sinceShown.start();
        const QList<QPointer<Item>> items =
            most >= m_lStreamed.size() ? std::exchange(m_lStreamed, {}) : m_lStreamed.mid(0, most);
        if (!m_lStreamed.isEmpty())
            m_lStreamed.erase(m_lStreamed.begin(), m_lStreamed.begin() + items.size());
        QList<CModelAbstractTableRow*> rows;
        rows.reserve(items.size());
        for (const QPointer<Item>& item : items) {
            // A renewed item may have lost its main information meanwhile;
            // it comes again when that is in.
            if (item && item->GetMainInfoValid())
                rows.append(NewRow(item));
        }
        // A view may take the table down on its rows' arrival.
        const QPointer<CModelAbstractTable> guard(this);
        AppendRows(rows);
        if (guard && (!m_lStreamed.isEmpty() || m_bEnding))
            m_timerStreamed.start(0);
    }

    // Every row of the load is in: they are placed, and the choice found.
    void EndLoad()
    {
        m_timerStreamed.stop();
        m_bEnding = false;
        const QPointer<CModelAbstractTable> guard(this);
        ListTableSupport::MainInfoStreamingChanged(this, false);
        if (guard && m_pList)
            m_pList->SetTableJoining(false);
    }

    QPointer<List> m_pList;
    QList<QPointer<Item>> m_lStreamed;
    QTimer m_timerStreamed;
    QElapsedTimer m_sinceShown;
    int m_iStreamedIntervalMs = StreamedRowsIntervalMs;
    bool m_bStreaming = false;
    bool m_bEnding = false;
};
