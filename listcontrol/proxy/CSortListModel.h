#pragma once

#include "CSortedProxyModel.h"
#include "rowane_global.h"

#include <QPointer>

class CListAbstractItem;
class CListModel;

// Sorts a list model's rows with their cells' sort functions and hides the
// rows their item or owner rejects; a changed row is placed again alone. A
// refill goes in unsorted and is sorted once, at its end; a change of the
// filter itself re-filters once per turn of the event loop.
class ROWANE_EXPORT CSortListModel : public CSortedProxyModel
{
    Q_OBJECT

public:
    CSortListModel(CListModel* model, QObject* parent);
    ~CSortListModel() override;

    // How often two rows were compared: the benchmarks' measure of a sort.
    quint64 LessThanCount() const { return m_uLessThanCount; }

    void setSourceModel(QAbstractItemModel* model) override;

public slots:
    void slot_LoadingListChanged(bool loading);
    // The rows' filter changed: every row is asked again, once, when the
    // event loop next turns, however many changes come before.
    void slot_FilterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    CListAbstractItem* RowItemAt(const QModelIndex& index) const;

    QPointer<CListModel> m_pModel;
    QMetaObject::Connection m_Loading;
    mutable quint64 m_uLessThanCount = 0;
};
