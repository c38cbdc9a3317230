/*
 * Gives the table list its headers and creates the model in the constructor, so tables can be
 * added right away.
 */
#include "CTableList.h"

#include "CTableItem.h"

CTableList::CTableList()
    : CBuddyRowList(QStringLiteral("Buddy_TableList"), {QStringLiteral("TABLENAME"), QStringLiteral("GAME"),
                                                         QStringLiteral("BLINDS"), QStringLiteral("PLAYERS")})
{
    CreateModel();
}

void CTableList::AddTable(CTableItem* table)
{
    if (table)
        AddRow(table->GetId(), table);
}

unsigned int CTableList::GetTableID(const QModelIndex& index) const
{
    // Casting a null row gives null, so one test covers both cases.
    auto* row = dynamic_cast<CTableItem*>(RowAt(index));
    return row ? row->GetId() : 0;
}
