#pragma once

#include "CHeaderSection.h"
#include "rowane_global.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <limits>
#include <vector>

class CCssStyle;
class CListAbstractItem;
class CListItemColumnInterface;

// A row of a list model: a plain record, so growing the list moves its
// entries as bytes, and a row costs no variant of its own (one is made when a
// caller asks for the row's item).
struct CListModelRow
{
    quint32 uID;
    CListAbstractItem* pItem;
};
Q_DECLARE_TYPEINFO(CListModelRow, Q_PRIMITIVE_TYPE);

// A row's sort key in one column; all zero: none.
struct CListModelSortKey
{
    quint64 uValue = 0;
    bool bKeyed = false;
};
Q_DECLARE_TYPEINFO(CListModelSortKey, Q_PRIMITIVE_TYPE);

// The table model of every widget list. Rows are row items handed in by
// their owners; the model owns them and retires them with deleteLater, so a
// row may be removed from inside one of its own signals. An item retired or
// destroyed elsewhere (its owner deleted, its parent gone) leaves its row
// first, so the model never holds a dead item.
class ROWANE_EXPORT CListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using SItem = CListModelRow;
    using SSortKey = CListModelSortKey;

    CListModel(QObject* parent, const QString& name);
    ~CListModel() override;

    static CListAbstractItem* ItemFromVariant(const QVariant& value);

    void CreateList(const QList<CHeaderSection>& headers);
    bool AddData(unsigned int id, QVariant item);
    bool RemoveData(unsigned int id);
    // The rows of these ids leave together; how many went. Removed one by
    // one, each row would shift every row after it in the model, its sort
    // keys and every proxy: a wave of closing tables cost seconds. Here one
    // layout change puts them, hidden, behind the others and one removal
    // takes them off the end.
    int RemoveDataBatch(const QList<quint32>& ids);
    void ClearList();
    QVariant Find(unsigned int id) const;
    QModelIndex GetIndex(unsigned int id) const;
    QModelIndex GetIndex(int column, const QVariant& value) const;
    quint32 GetIdentifier(QModelIndex index) const;
    CListAbstractItem* GetRow(const QModelIndex& index) const;
    // The item of a row; null outside the list.
    CListAbstractItem* ItemAt(int row) const
    {
        return row >= 0 && row < m_lItems.size() ? m_lItems.at(row).pItem : nullptr;
    }
    // The item of the first row of id; null when there is none.
    CListAbstractItem* FindItem(quint32 id) const { return ItemAt(RowOf(id)); }
    // Whether the row of id is one the list shows: its item is visible and
    // its owner's filter takes it. Views may sort, never hide, such a row.
    bool IsListed(quint32 id) const { return IsListedItem(FindItem(id)); }
    // The id of the first listed row in the model's order; 0 when none.
    quint32 FirstListedID() const;
    CListItemColumnInterface* GetCell(const QModelIndex& index) const;
    // Whether row left goes before row right in the column's ascending
    // order, told by the sort keys kept for them; false when either row has
    // none there, and the caller compares the rows themselves.
    bool SortKeyLess(int left, int right, int column, bool* less) const
    {
        if (column < 0 || size_t(column) >= m_vSortKeys.size())
            return false;
        const QVector<SSortKey>& keys = m_vSortKeys[size_t(column)];
        if (left < 0 || right < 0 || left >= keys.size() || right >= keys.size())
            return false;
        const SSortKey& l = keys.at(left);
        const SSortKey& r = keys.at(right);
        if (!l.bKeyed || !r.bKeyed)
            return false;
        *less = l.uValue < r.uValue;
        return true;
    }
    QList<bool> GetColumnsVisibility() const { return m_vColumnVisibility.toList(); }
    void ShowColumn(int col, bool show);
    bool IsLoadingList() const { return m_bLoading; }
    void SetLoadingList(bool loading);
    void RefreshModel();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

signals:
    void signal_HideColumn(int col);
    void signal_ShowColumn(int col);
    void signal_LoadingListChanged(bool loading);

public slots:
    void slot_TranslationChanged();
    void slot_TimeZoneChanged();
    void slot_CssChanged(CCssStyle* newstyle);

private:
    static bool IsListedItem(CListAbstractItem* item);
    // The first row of id, through the index of ids.
    int RowOf(quint32 id) const;
    // Rows from this one on moved since the index was last right about them.
    void MarkIndexStaleFrom(int row) { m_iIndexStaleFrom = std::min(m_iIndexStaleFrom, row); }
    // Takes rows out of the list (with the removal notification) and hands
    // back their items, no longer connected to this model.
    QList<CListAbstractItem*> TakeRows(int row, int count);
    friend class CListAbstractItem;
    // Whether the item is in a row here, and letting go of it.
    bool Holds(const CListAbstractItem* item) const;
    void Detach(CListAbstractItem* item);
    void RowItemLeaving(CListAbstractItem* item);
    // A row item announced a change; one no longer in the list is passed over.
    void ItemDataChanged(CListAbstractItem* item, quint32 identifier);
    // Takes the row's sort keys from its cells again.
    void StoreSortKeys(int row);

    bool m_bLoading = false;
    int m_iColumnCount = 0;
    QVector<bool> m_vColumnVisibility;
    // A vector: a list allocated each row's entry on its own.
    QVector<SItem> m_lItems;
    // id -> its first row. Appends and removals from the end keep it; a
    // removal further up shifts the rows after it, so the entries from there
    // on are taken again on the next look-up, once for a whole wave. Rebuilt
    // from the first row at every removal, taking the rows of a list one by
    // one from the back cost time in the square of its length.
    mutable QHash<quint32, int> m_hRowOfID;
    mutable int m_iIndexStaleFrom = NoStaleRow;
    static constexpr int NoStaleRow = std::numeric_limits<int>::max();
    // Per column, per row: the row's sort key there, taken when the row comes
    // and whenever it announces a change. A sort of 10,000 rows compares
    // these side by side instead of reaching each row's owner through its
    // item and cell. Empty for a column where no row has a key. Plain
    // records: a growing column is reallocated in place where it can be,
    // not copied key by key (eight columns growing at the same row held a
    // 50,000-row transfer for tens of milliseconds).
    std::vector<QVector<SSortKey>> m_vSortKeys;
    QList<CHeaderSection> m_lHeaders;
    // Not owned; a style retired by its builder reads as none.
    QPointer<CCssStyle> m_pStyle;
    // A row item may sit in one row only, else removing one row would leave
    // the other pointing at a deleted item. Every item here knows this model
    // (Holds), so a retired or destroyed item leaves before it goes.
};
