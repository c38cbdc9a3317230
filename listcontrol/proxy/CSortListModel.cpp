#include "CSortListModel.h"

#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"

#include <QSignalBlocker>
#include <QTimer>

CListAbstractItem* CSortListModel::RowItemAt(const QModelIndex& index) const
{
    // The list's own rows straight from the list: a sort asks for them in
    // every comparison, and the round trip through a variant cost more than
    // the comparison itself.
    if (m_pModel && index.model() == m_pModel)
        return m_pModel->ItemAt(index.row());
    if (!index.model())
        return nullptr;
    return CListModel::ItemFromVariant(index.model()->data(index, Qt::UserRole));
}

CSortListModel::CSortListModel(CListModel* model, QObject* parent) : QSortFilterProxyModel(parent), m_pModel(model)
{
    setSourceModel(model);
    setDynamicSortFilter(true);
    // A changed row needs no more than the proxy's own dynamic sorting and
    // filtering: it asks that row again and moves it alone.
    if (model) {
        connect(model, &CListModel::signal_LoadingListChanged, this, &CSortListModel::slot_LoadingListChanged);
        if (model->IsLoadingList())
            slot_LoadingListChanged(true);
    }
}

void CSortListModel::slot_FilterChanged()
{
    if (m_bFilterPending)
        return;
    m_bFilterPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bFilterPending = false;
        invalidateFilter();
    });
}

void CSortListModel::slot_LoadingListChanged(bool loading)
{
    if (loading) {
        // Rows of a transfer go in as they come; nothing is placed yet.
        setDynamicSortFilter(false);
        return;
    }
    int column = sortColumn();
    if (column < 0)
        column = 0;
    // One sort of the whole list, which views hear of once.
    QSortFilterProxyModel::sort(column, sortOrder());
    {
        // Already sorted: switching back on moves nothing.
        const QSignalBlocker blocker(this);
        setDynamicSortFilter(true);
    }
    // Rows that changed while the transfer ran are asked again.
    invalidateFilter();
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
    ++m_uLessThanCount;
    CListAbstractItem* leftItem = RowItemAt(left);
    CListAbstractItem* rightItem = RowItemAt(right);
    if (!leftItem || !rightItem)
        return false;
    return leftItem->LessThan(rightItem, left.column(), sortOrder());
}
