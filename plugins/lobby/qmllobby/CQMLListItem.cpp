/*
 * Gives rows their defaults (no comparators, accepted by the filter) and passes on their changes.
 */
#include "CQMLListItem.h"

#include "CQMLListModel.h"

QHash<int, CQMLListItem::SortFunction> CQMLListItem::sortFunctions() const
{
    return {};
}

QHash<int, CQMLListItem::PrimarySortFunction> CQMLListItem::primarySortFunctions() const
{
    return {};
}

bool CQMLListItem::acceptRow()
{
    return true;
}

void CQMLListItem::NotifyChanged()
{
    // Checked by hand, as blocking signals does not stop the direct call below.
    if (signalsBlocked())
        return;
    if (m_pListModel)
        m_pListModel->ItemChanged(this);
    emit dataChanged();
}
