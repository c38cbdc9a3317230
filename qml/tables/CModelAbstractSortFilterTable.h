#pragma once

#include "dervel_global.h"

#include <QPointer>
#include <QSortFilterProxyModel>

class CModelAbstractTable;

// The sorted and filtered view of a CModelAbstractTable that QML binds to.
// Primary sort functions group rows above the column order in both
// directions; the column's sort function orders within.
class DERVEL_EXPORT CModelAbstractSortFilterTable : public QSortFilterProxyModel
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
    void SortBy();
    // The element id of a row in this model's order; -1 when the row type
    // has no role named "id".
    quint32 FindElementID(unsigned int row) const;

signals:
    void signal_propSortColumnChanged();
    void signal_propSortOrderChanged();
    void signal_sortColumnChanged();
    void signal_sortOrderChanged();

public slots:
    void slot_FilteringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private slots:
    void slot_SourceRowChanged();
    void slot_Invalidate();

private:
    QPointer<CModelAbstractTable> m_pTable;
    QString m_strName;
    int m_iSortColumn = 0;
    int m_iSortOrder = 0;
    bool m_bInvalidatePending = false;
};
