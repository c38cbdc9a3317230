#pragma once

#include "CBuddyRowList.h"

class CTableItem;

// The tables at which a buddy plays ("Buddy_TableList").
class CTableList : public CBuddyRowList
{
public:
    CTableList();

    void AddTable(CTableItem* table);
    // The table id of the index's row, 0 for an index without a row.
    unsigned int GetTableID(const QModelIndex& index) const;
};
