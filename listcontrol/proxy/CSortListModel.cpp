#include "CSortListModel.h"

#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"

CSortListModel::CSortListModel(CListModel* model, QObject* parent) : CSortedProxyModel(parent)
{
    setSourceModel(model);
}

CSortListModel::~CSortListModel()
{
    disconnect(m_Loading);
}

void CSortListModel::setSourceModel(QAbstractItemModel* model)
{
    disconnect(m_Loading);
    m_pModel = qobject_cast<CListModel*>(model);
    if (m_pModel)
        m_Loading = connect(m_pModel, &CListModel::signal_LoadingListChanged, this,
                            &CSortListModel::slot_LoadingListChanged);
    SetPlacingRows(!(m_pModel && m_pModel->IsLoadingList()));
    CSortedProxyModel::setSourceModel(model);
}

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
    // The list's own rows by the keys it keeps beside them, when both have
    // one: the same answer without visiting either row.
    bool less = false;
    if (m_pModel && left.model() == m_pModel && right.model() == m_pModel &&
        m_pModel->SortKeyLess(left.row(), right.row(), left.column(), &less))
        return less;
    CListAbstractItem* leftItem = RowItemAt(left);
    CListAbstractItem* rightItem = RowItemAt(right);
    if (!leftItem || !rightItem)
        return false;
    return leftItem->LessThan(rightItem, left.column(), sortOrder());
}

void CSortListModel::slot_FilterChanged()
{
    InvalidateLater();
}

void CSortListModel::slot_LoadingListChanged(bool loading)
{
    // Rows of a transfer go in as they come; nothing is placed yet.
    SetPlacingRows(!loading);
    if (loading)
        return;
    if (sortColumn() < 0)
        SetSortKey(0, sortOrder());
    // One sort of the whole list, which views hear of once; rows that
    // changed while the transfer ran are asked again.
    Relayout(true, QAbstractItemModel::NoLayoutChangeHint);
}
