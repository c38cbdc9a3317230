#include "CQMLListItem.h"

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
