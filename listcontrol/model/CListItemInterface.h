#pragma once

#include "ListFunctions.h"
#include "rowane_global.h"

#include <QString>

class CListAbstractItem;

// Base of the plug-ins' row owners. An owner lives as long as its row item:
// the item deletes it.
class ROWANE_EXPORT CListItemInterface
{
public:
    explicit CListItemInterface(ListFilterFunction filterFunction = nullptr);
    virtual ~CListItemInterface();

    virtual void TranslationChanged() {}
    virtual void TimeZoneChanged() {}
    virtual QString GetIconPath(QString key) { return QString(); }

    CListAbstractItem* GetModelItem() const { return m_pModelItem; }
    bool Filter();

    // For rows whose cells wait (CListAbstractItem::DeferCells): the sort
    // function and sort key column n's cell will carry, so a list can sort
    // and keep keys without making the cells of rows nobody looks at.
    virtual ListSortFunction CellSortFunction(int column) const { return nullptr; }
    virtual ListSortKeyFunction CellSortKeyFunction(int column) const { return nullptr; }

protected:
    // Adds the cells to the row item, from the row's values as they are
    // now; called once, when a deferred row's cells are first looked at.
    virtual void MakeCells() {}

    ListFilterFunction m_pFilterFunction = nullptr;
    CListAbstractItem* m_pModelItem = nullptr;

private:
    friend class CListAbstractItem;
};
