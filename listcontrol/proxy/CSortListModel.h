#pragma once

#include "rowane_global.h"

#include <QAbstractProxyModel>
#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVector>

class CListAbstractItem;
class CListModel;

// Sorts a list model's rows with their cells' sort functions and hides the
// rows their item or owner rejects. A changed row is filtered and placed
// again alone: it stays where its neighbours allow, else it moves to the
// place a binary search finds, and a row that starts or stops passing the
// filter is one inserted or removed row. A refill goes in unsorted and is
// sorted once, at its end; a change of the filter itself re-filters once per
// turn of the event loop. Rows that compare equal keep the list's order.
//
// Our own proxy rather than QSortFilterProxyModel: that one rebuilds its
// whole row mapping for every changed row, which on lobby-sized lists cost
// far more than the change itself.
class ROWANE_EXPORT CSortListModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    CSortListModel(CListModel* model, QObject* parent);
    ~CSortListModel() override;

    // How often two rows were compared: the benchmarks' measure of a sort.
    quint64 LessThanCount() const { return m_uLessThanCount; }

    int sortColumn() const { return m_iSortColumn; }
    Qt::SortOrder sortOrder() const { return m_eSortOrder; }
    // False while the list loads: rows are then appended as they come.
    bool IsPlacingRows() const { return m_bDynamic; }

    void setSourceModel(QAbstractItemModel* model) override;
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
    void slot_LoadingListChanged(bool loading);
    // The rows' filter changed: every row is asked again, once, when the
    // event loop next turns, however many changes come before.
    void slot_FilterChanged();
    // Every row filtered and sorted again now, in one layout change.
    void invalidate();

protected:
    virtual bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const;
    virtual bool lessThan(const QModelIndex& left, const QModelIndex& right) const;

private:
    CListAbstractItem* RowItemAt(const QModelIndex& index) const;
    bool Accepts(int sourceRow) const;
    bool IsSorting() const;
    // Whether source row a goes before source row b in the shown order.
    bool Before(int a, int b) const;
    // Where source row r goes among the shown rows, leaving out shown row
    // `skip` (the row's own place when it moves).
    int PlaceOf(int sourceRow, int skip) const;
    void Renumber(int from, int to);
    void ShowRow(int sourceRow);
    void HideRow(int proxyRow);
    void PlaceRow(int proxyRow);
    // Sorts the shown rows (after filtering every row, when asked) into new
    // mappings, without signals.
    void Rebuild(bool refilter);
    // Filters (when asked) and sorts every row in one layout change.
    void Relayout(bool refilter, QAbstractItemModel::LayoutChangeHint hint);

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

    QPointer<CListModel> m_pModel;
    QVector<QMetaObject::Connection> m_vConnections;
    // Shown row -> source row, and source row -> shown row (-1: hidden).
    QVector<int> m_vProxyToSource;
    QVector<int> m_vSourceToProxy;
    // Our persistent indexes across a layout change of the source, and the
    // source rows they stood for.
    QModelIndexList m_lLayoutFrom;
    QList<QPersistentModelIndex> m_lLayoutSources;
    int m_iSortColumn = -1;
    Qt::SortOrder m_eSortOrder = Qt::AscendingOrder;
    bool m_bDynamic = true;
    bool m_bFilterPending = false;
    mutable quint64 m_uLessThanCount = 0;
};
