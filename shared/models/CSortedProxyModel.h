#pragma once

#include "TSortedRowIndex.h"
#include "orvelle_global.h"

#include <QAbstractProxyModel>
#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QVector>

#include <functional>
#include <vector>

// Sorts and filters the rows of a flat source model, as the subclass's
// lessThan and filterAcceptsRow say. A changed row is filtered and placed
// again alone: it stays where its neighbours allow, else it moves to the
// place a binary search finds, and a row that starts or stops passing the
// filter is one inserted or removed row. While rows are not placed (a list
// loading), new rows are appended and placed all at once later. A change of
// the filter itself re-filters every row in one layout change. Rows that
// compare equal keep the source's order, in both directions.
//
// Our own proxy rather than QSortFilterProxyModel: that one rebuilds its
// whole row mapping for every changed row, which on lobby-sized lists cost
// far more than the change itself. The order lives in a blocked index, so
// that showing, hiding or moving one row does not renumber the whole list.
class ORVELLE_EXPORT CSortedProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit CSortedProxyModel(QObject* parent = nullptr);
    ~CSortedProxyModel() override;

    int sortColumn() const { return m_iSortColumn; }
    Qt::SortOrder sortOrder() const { return m_eSortOrder; }
    // False while rows are appended as they come, unplaced.
    bool IsPlacingRows() const { return m_bPlacing; }

    void setSourceModel(QAbstractItemModel* model) override;
    // Sorts by the column (-1: the source's order) in one layout change.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

public slots:
    // Every row filtered and sorted again now, in one layout change.
    void invalidate();
    // The rows' filter changed: every row is asked again, once, when the
    // event loop next turns, however many changes come before.
    void InvalidateLater();

protected:
    virtual bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const;
    // Called with source indexes of the sort column, the pair swapped for a
    // descending order.
    virtual bool lessThan(const QModelIndex& left, const QModelIndex& right) const = 0;
    // A sort of every row, and a merge of a batch of changed rows, ask once
    // for an order of source rows (true: a goes before b, in the sort's
    // direction) that reads each row's keys once for the whole sort rather
    // than once per comparison. Empty (the default): lessThan for every
    // pair. It must agree with lessThan.
    virtual std::function<bool(int a, int b)> RowOrder(int column, Qt::SortOrder order) const;

    // The sort key without sorting: the next invalidate() or placing uses it.
    void SetSortKey(int column, Qt::SortOrder order);
    // Off: new and changed rows are appended as they come and not placed.
    // Turning it on places nothing by itself; invalidate() does.
    void SetPlacingRows(bool placing);
    // On: while rows are not placed, the order of the rows shown so far is
    // kept aside, new rows merged into it a batch at a time, so that the
    // pass that places them all has little left to sort. The rows shown
    // are the same either way.
    void SetKeepingOrder(bool keep);
    // Filters (when asked) and sorts every row in one layout change.
    void Relayout(bool refilter, QAbstractItemModel::LayoutChangeHint hint);
    // As invalidate(), for a view that rebuilds its rows on a layout change
    // without a sort hint (QML's): the few rows whose filter answer changed
    // are removed and inserted rows first, so that the layout change that
    // sorts carries the vertical sort hint and the view keeps its rows. More
    // than a few such rows: invalidate(), cheaper than a signal each.
    void RefilterThenSort();
    // Asked when the source's layout change begins and ends: true, with the
    // source rows whose data changed, when that change moves no row and
    // touches only those. The proxy then places just them among the others,
    // which keep their order, instead of filtering and sorting every row
    // again, and tells its views as rows removed, rows inserted at the end
    // and a layout change with the vertical sort hint: a view that rebuilds
    // its rows on a layout change without a hint (QML's) keeps them.
    virtual bool SourceLayoutKeptRows(std::vector<int>* changedRows) const;

private:
    bool Accepts(int sourceRow) const;
    bool IsSorting() const;
    // Whether source row a goes before source row b in the shown order.
    bool Before(int a, int b) const;
    // Where source row r goes among the shown rows, leaving out shown row
    // `skip` (the row's own place when it moves).
    int PlaceOf(int sourceRow, int skip) const;
    void ShowRow(int sourceRow);
    void HideRow(int proxyRow);
    void PlaceRow(int proxyRow);
    // Sorts the shown rows (after filtering every row, when asked) into a
    // new index, without signals. `accepted`: the filter's answers for every
    // source row, already asked.
    void Rebuild(bool refilter, const std::vector<char>* accepted = nullptr);
    // The changed rows filtered again and merged into the shown order.
    void PlaceChangedRows(const std::vector<int>& changedRows);
    // The shown rows that are not marked `changed` keep their order; the
    // `placed` rows (in any order) are merged in among them.
    void MergeRows(const std::vector<char>& changed, std::vector<int> placed);
    // Whether a goes before b, equal rows in the source's order.
    std::function<bool(int a, int b)> RowsBefore() const;
    // These source rows (each once) in the shown order: the kept order's
    // rows among them stay as they are, the others are sorted and merged in.
    std::vector<int> OrderedByKept(const std::vector<int>& rows) const;
    // Source rows come or go: the kept order follows their numbers.
    void KeptSourcesInserted(int first, int count);
    void KeptSourcesRemoved(int first, int last);
    // Changed rows leave the kept order until they are merged again.
    void KeptRowsChanged(int first, int last);
    void DropKept();
    // Removes the shown rows at these sorted positions, a run at a time.
    void RemoveShownRuns(const std::vector<int>& positions);
    // Shows these source rows at the end, in one insertion.
    void AppendShown(const std::vector<int>& sourceRows);
    // A kept-rows change of the source, told as rows removed and inserted
    // and a sort with the hint; as one layout change without it when the
    // rows to remove are too scattered for a signal per run.
    void ShowChangedRows(const std::vector<int>& changedRows);
    // Our own layout change around a source's: its start and its end.
    void BeginSourceLayout();
    void EndSourceLayout();
    void Relayout(bool refilter, QAbstractItemModel::LayoutChangeHint hint, const std::vector<char>* accepted);
    // One layout change around `reorder`, which changes the shown order: the
    // persistent indexes follow their source rows.
    void ReorderKeepingIndexes(QAbstractItemModel::LayoutChangeHint hint, const std::function<void()>& reorder);

    void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void SourceHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void SourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void SourceRowsRemoved(const QModelIndex& parent, int first, int last);
    void SourceRowsInserted(const QModelIndex& parent, int first, int last);
    void SourceLayoutAboutToBeChanged();
    void SourceLayoutChanged();
    void SourceAboutToBeReset();
    void SourceReset();
    void SourceGone();

    QVector<QMetaObject::Connection> m_vConnections;
    TSortedRowIndex<> m_Index;
    // Our persistent indexes across a layout change of the source, and the
    // source rows they stood for.
    QModelIndexList m_lLayoutFrom;
    QList<QPersistentModelIndex> m_lLayoutSources;
    int m_iSortColumn = -1;
    Qt::SortOrder m_eSortOrder = Qt::AscendingOrder;
    bool m_bPlacing = true;
    bool m_bInvalidatePending = false;
    // A source layout change that moves no row is under way, not yet told.
    bool m_bKeptLayout = false;
    // The rows' order kept aside while rows are not placed: shown source
    // rows in the order of the sort key it was made with.
    bool m_bKeepOrder = false;
    bool m_bOrderKept = false;
    int m_iKeptColumn = -1;
    Qt::SortOrder m_eKeptOrder = Qt::AscendingOrder;
    std::vector<int> m_vKept;
};
