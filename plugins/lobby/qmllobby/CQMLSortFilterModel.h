#pragma once

#include "CSortedProxyModel.h"

#include <QPointer>
#include <QTimer>

class CQMLListModel;

// The sorted and filtered view of one QML game list that QML binds to. Rows
// decide their own order and acceptance. One changed row is re-placed alone
// (by binary search), never the whole list; while a full transfer runs its
// rows are appended as they come, and its end re-filters and re-sorts once.
class CQMLSortFilterModel : public CSortedProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int sortColumn READ sortColumn WRITE qmlSetSortColumn NOTIFY sortColumnChanged)
    Q_PROPERTY(int sortOrder READ sortOrder WRITE qmlSetSortOrder NOTIFY sortOrderChanged)

public:
    static constexpr int RowsSettledMs = 100;

    explicit CQMLSortFilterModel(CQMLListModel* pModel, QObject* parent = nullptr);
    ~CQMLSortFilterModel() override;

    int sortColumn() const { return m_iSortColumn; }
    int sortOrder() const { return m_iSortOrder; }

    // False, changing nothing, for a column without a comparator (other than
    // -1, the source order) or an order other than 0 and 1.
    bool setSorting(int column, int order);
    void qmlSetSortColumn(int column);
    void qmlSetSortOrder(int order);
    Q_INVOKABLE void sortBy(int column, int order);

    // Full passes over the rows since construction: how often every row was
    // filtered, how often the list was sorted whole, and comparisons made.
    quint64 FilterCalls() const { return m_ullFilterCalls; }
    quint64 FullSorts() const { return m_ullFullSorts; }
    quint64 Comparisons() const { return m_ullComparisons; }

public slots:
    void slot_FilteringChanged();
    void slot_LoadingListChanged(bool loading);

signals:
    void sortColumnChanged();
    void sortOrderChanged();
    // The shown rows held still for a moment after changing: the page logs
    // them then. Only while the rows' debug category is on.
    void rowsSettled();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool SourceLayoutKeptRows(std::vector<int>* changedRows) const override;
    std::function<bool(int a, int b)> RowOrder(int column, Qt::SortOrder order) const override;

private:
    bool IsValidColumn(int column) const;
    static bool IsValidOrder(int order) { return order == 0 || order == 1; }
    void Resort(int column, int order);

    QPointer<CQMLListModel> m_pListModel;
    int m_iSortColumn = -1;
    int m_iSortOrder = 0;
    mutable quint64 m_ullFilterCalls = 0;
    mutable quint64 m_ullComparisons = 0;
    quint64 m_ullFullSorts = 0;
    QTimer m_timerRowsSettled;
};
