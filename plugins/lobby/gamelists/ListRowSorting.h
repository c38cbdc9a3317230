#pragma once

#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListItemInterface.h"

// What the game lists' sort functions share. A sort function gets its two
// rows as untyped pointers to their CListItemInterface; a missing row goes
// after every row and is never before itself, so each function stays a
// strict weak order.
namespace ListRowSorting {

template <typename Row> const Row& RowOf(void* p)
{
    return *static_cast<const Row*>(static_cast<CListItemInterface*>(p));
}

template <typename Row, typename Less> bool Compare(void* a, void* b, Less less)
{
    if (!a || !b)
        return a && !b;
    return less(RowOf<Row>(a), RowOf<Row>(b));
}

// The icons a row shows in a column: fewer first; equally many by the first
// slot where their names differ.
inline bool LessByShownIcons(const CListItemInterface& l, const CListItemInterface& r, int column)
{
    const CListItemColumnInterface* lc = l.GetModelItem() ? l.GetModelItem()->GetColumn(column) : nullptr;
    const CListItemColumnInterface* rc = r.GetModelItem() ? r.GetModelItem()->GetColumn(column) : nullptr;
    const int ln = lc ? lc->GetShownIcons().size() : 0;
    const int rn = rc ? rc->GetShownIcons().size() : 0;
    if (ln != rn)
        return ln < rn;
    for (int i = 0; i < ln; ++i) {
        const QString& ls = lc->GetShownIcons().at(i).strName;
        const QString& rs = rc->GetShownIcons().at(i).strName;
        if (ls != rs)
            return ls < rs;
    }
    return false;
}

// 1 fixed limit, 2 pot limit, 3 anything else.
inline int LimitOrder(char limit)
{
    if (limit == 'F')
        return 1;
    if (limit == 'P')
        return 2;
    return 3;
}

} // namespace ListRowSorting
