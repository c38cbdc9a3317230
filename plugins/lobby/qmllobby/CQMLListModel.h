#pragma once

#include "CQMLListItem.h"
#include "TRowPlaces.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTimer>

#include <vector>

// The rows of one QML game list, in insertion order, shown to QML through
// the roles of its row kind. A prototype row of that kind, never shown,
// supplies the role names and the comparators. The model owns its rows and
// the prototype.
class CQMLListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CQMLListModel(CQMLListItem* pPrototype, QObject* parent = nullptr);
    ~CQMLListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Sorting is the proxy's.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Above 0: a row that its main information completes is announced at
    // most that many milliseconds later, together with the others completed
    // meanwhile, so a shown list draws once per batch and not once per
    // server reply. 0 (the start): announced at once.
    void SetChangeDelay(int ms);
    int ChangeDelay() const { return m_iChangeDelayMs; }
    // Announces the row's change, now or with the next batch. Only for rows
    // the filter hid until this change: a shown row whose sort key changed
    // must be placed at once, while the others' order holds.
    void ShowLater(const CQMLListItem* pItem);
    // Announces the changes still held back now: up to RowByRowLimit rows
    // one by one, a bigger batch (a list's first fill) as one layout change
    // of the whole list, which a view takes in one pass: one insertion per
    // row cost the page a tenth of a second per thousand rows, and held the
    // main-information round trips up meanwhile.
    void FlushChanges();
    static constexpr int RowByRowLimit = 64;
    // Inside the layout change of a big batch: its rows (source row
    // numbers), the only ones it changed; nothing moved. Null elsewhere, and
    // once a row came or went meanwhile.
    const std::vector<int>* RowsOfLayoutChange() const { return m_bLayoutRows ? &m_vLayoutRows : nullptr; }
    // Whether the row's change is still held back.
    bool IsChangePending(quint32 id) const { return m_setPendingIds.contains(id); }

    bool IsLoadingList() const { return m_bLoadingList; }
    void SetLoadingList(bool loading);

    void setSortFunctions(const QHash<int, CQMLListItem::SortFunction>& functions);
    void setPrimarySortFunctions(const QHash<int, CQMLListItem::PrimarySortFunction>& functions);

    // Takes the row. False, with the row deleted, for a null row or one whose
    // id is already listed: ids are the rows' keys.
    bool appendRow(CQMLListItem* pItem);
    // Removes and releases the row of that id; false when there is none.
    bool removeRow(quint32 id);
    CQMLListItem* find(quint32 id) const;
    QModelIndex indexFromItem(const CQMLListItem* pItem) const;
    // Drops every row at once.
    void clearList();

    // The row at a row number, or null.
    CQMLListItem* itemAt(int row) const;

    bool hasSortFunction(int column) const;
    CQMLListItem::SortFunction sortFunction(int column) const;
    int primarySortFunctionsCount() const;
    bool hasPrimarySortFunctions() const;
    bool hasPrimarySortFunction(int key) const;
    CQMLListItem::PrimarySortFunction primarySortFunction(int key) const;
    // The tables themselves, for the proxy's comparisons without copies.
    const QHash<int, CQMLListItem::SortFunction>& sortFunctionTable() const { return m_hashSortFunctions; }
    const QHash<int, CQMLListItem::PrimarySortFunction>& primarySortFunctionTable() const
    {
        return m_hashPrimarySortFunctions;
    }

signals:
    void signal_LoadingListChanged(bool loading);
    // Held-back changes were announced.
    void signal_ChangesFlushed();

private:
    friend class CQMLListItem;
    int RowOf(const CQMLListItem* pItem) const;
    void ItemChanged(const CQMLListItem* pItem);
    // The rows' texts are language keys: every row changed.
    void TranslationChanged();

    bool m_bLoadingList = false;
    CQMLListItem* m_pPrototypeItem = nullptr;
    QList<CQMLListItem*> m_listItems;
    QHash<int, CQMLListItem::SortFunction> m_hashSortFunctions;
    QHash<int, CQMLListItem::PrimarySortFunction> m_hashPrimarySortFunctions;
    // Row number of each id: a change record finds its row without a scan,
    // and a removal renumbers no other row.
    TRowPlaces<quint32> m_rowPlaces;
    int m_iChangeDelayMs = 0;
    QSet<quint32> m_setPendingIds;
    QTimer m_timerChanges;
    std::vector<int> m_vLayoutRows;
    bool m_bLayoutRows = false;
};
