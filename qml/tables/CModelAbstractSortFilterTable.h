#pragma once

#include "CModelAbstractTableRow.h"
#include "CSortedProxyModel.h"
#include "dervel_global.h"

#include <QPointer>

class CModelAbstractTable;

// The sorted and filtered view of a CModelAbstractTable that QML binds to.
// A column's primary sort function groups its rows in both directions; the
// column's sort function orders within. A changed row is filtered and moved
// alone; a filter change or a new sort key passes over every row once.
class DERVEL_EXPORT CModelAbstractSortFilterTable : public CSortedProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int sortColumn READ GetSortColumn WRITE propSetSortColumn NOTIFY signal_propSortColumnChanged)
    Q_PROPERTY(int sortOrder READ GetSortOrder WRITE propSetSortOrder NOTIFY signal_propSortOrderChanged)

public:
    explicit CModelAbstractSortFilterTable(QObject* parent = nullptr);
    CModelAbstractSortFilterTable(CModelAbstractTable* table, const QString& name, QObject* parent = nullptr);
    ~CModelAbstractSortFilterTable() override;

    int GetSortColumn() const { return m_iSortColumn; }
    int GetSortOrder() const { return m_iSortOrder; }
    void SetSortColumn(int column);
    void SetSortOrder(int order);
    void propSetSortColumn(int column);
    void propSetSortOrder(int order);
    // Taken only while no column was stored (the stored 0 is the default).
    void SetDefaultSortColumn(int column);
    // Sorts and then selects the first row.
    void SortBy();
    // Sorts again with the current state; false when the table does not
    // sort. Selects nothing.
    bool Sort();
    // The place of the row with this element id in this model's order; -1
    // when the row is not shown.
    int RowOfID(quint32 id) const;
    // The element id of a row in this model's order; -1 when the row type
    // has no role named "id".
    quint32 FindElementID(unsigned int row) const;
    // Off: rows that come or change stay where they are put until the next
    // Sort() or filter change; for rows that come in batch after batch.
    void SetPlacing(bool placing) { SetPlacingRows(placing); }

    // Full passes over the rows since construction (a sort of the whole
    // list, a filter of every row) and comparisons made.
    quint64 FullSorts() const { return m_ullFullSorts; }
    quint64 FilterCalls() const { return m_ullFilterCalls; }
    quint64 Comparisons() const { return m_ullComparisons; }

signals:
    void signal_propSortColumnChanged();
    void signal_propSortOrderChanged();
    void signal_sortColumnChanged();
    void signal_sortOrderChanged();

public slots:
    // Every row is asked again, now.
    void slot_FilteringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    std::function<bool(int a, int b)> RowOrder(int column, Qt::SortOrder order) const override;

private:
    QPointer<CModelAbstractTable> m_pTable;
    QString m_strName;
    int m_iSortColumn = 0;
    int m_iSortOrder = 0;
    // The sort column's functions, taken from the table once per column
    // rather than looked up for every comparison.
    struct SFunctions
    {
        int iColumn = -1;
        quint32 uGeneration = 0;
        TableModel::PrimarySortFunction primary;
        TableModel::SortFunction secondary;
        TableModel::SortKeyFunction key;
    };
    const SFunctions& FunctionsOf(int column) const;

    mutable SFunctions m_Functions;
    quint64 m_ullFullSorts = 0;
    mutable quint64 m_ullFilterCalls = 0;
    mutable quint64 m_ullComparisons = 0;
};
