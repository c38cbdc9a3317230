#pragma once

#include "CListModelInterface.h"

#include <QModelIndex>
#include <QStringList>

class CListItemInterface;

// A list owner of a buddy's entry: its model without parent, named after
// the list, with one centred header per column key (area "CORE"). Rows are
// appended in the order they come and never merged.
class CBuddyRowList : public CListModelInterface
{
public:
    CBuddyRowList(const QString& listName, const QStringList& headerKeys);
    ~CBuddyRowList() override;

    void CreateModel() override;
    void Clear();
    int Count() const;

protected:
    void AddRow(unsigned int id, CListItemInterface* row);
    // The row object behind the index's row, or null.
    CListItemInterface* RowAt(const QModelIndex& index) const;

private:
    QStringList m_lstHeaderKeys;
};
