#pragma once

#include "rowane_global.h"

#include <QPointer>
#include <QSortFilterProxyModel>

class CListModel;

// Sorts a list model's rows with their cells' sort functions and hides the
// rows their item or owner rejects. A refill is sorted once, at its end.
class ROWANE_EXPORT CSortListModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    CSortListModel(CListModel* model, QObject* parent);

public slots:
    void slot_LoadingListChanged(bool loading);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QPointer<CListModel> m_pModel;
};
