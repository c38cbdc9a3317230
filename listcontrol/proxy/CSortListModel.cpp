#include "CSortListModel.h"

#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"

namespace {
CListAbstractItem* RowItemAt(const QModelIndex& index)
{
    if (!index.model())
        return nullptr;
    return CListModel::ItemFromVariant(index.model()->data(index, Qt::UserRole));
}
} // namespace

CSortListModel::CSortListModel(CListModel* model, QObject* parent) : QSortFilterProxyModel(parent), m_pModel(model)
{
    setSourceModel(model);
    setDynamicSortFilter(true);
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &QSortFilterProxyModel::invalidate);
        connect(model, &CListModel::signal_LoadingListChanged, this, &CSortListModel::slot_LoadingListChanged);
    }
}

void CSortListModel::slot_LoadingListChanged(bool loading)
{
    if (loading)
        return;
    int column = sortColumn();
    if (column < 0)
        column = 0;
    setFilterFixedString(QString());
    const bool wasBlocked = blockSignals(true);
    sort(column, sortOrder());
    blockSignals(wasBlocked);
    invalidate();
}

bool CSortListModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    CListAbstractItem* item = RowItemAt(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!item || !item->isVisible())
        return false;
    CListItemInterface* owner = item->GetParent();
    return owner ? owner->Filter() : true;
}

bool CSortListModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    CListAbstractItem* leftItem = RowItemAt(left);
    CListAbstractItem* rightItem = RowItemAt(right);
    if (!leftItem || !rightItem)
        return false;
    return leftItem->LessThan(rightItem, left.column(), sortOrder());
}
