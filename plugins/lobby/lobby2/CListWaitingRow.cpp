/*
 * Shows one waiting-list player as a table row and supplies the functions that order such rows.
 * The constructor fills the roles from the item; after that only the note marker is refreshed,
 * when the item signals a changed tool tip. The sort functions receive general table rows and
 * reach the player through ItemOf.
 */
#include "CListWaitingRow.h"

#include "CWaitingListPlayerItem.h"

namespace {
// Gives null for a row of another type and also for a row whose item is null or already deleted.
CWaitingListPlayerItem* ItemOf(CModelAbstractTableRow* row)
{
    auto* pRow = qobject_cast<CListWaitingRow*>(row);
    return pRow ? pRow->GetItem() : nullptr;
}

bool SortByPosition(CModelAbstractTableRow* left, CModelAbstractTableRow* right)
{
    CWaitingListPlayerItem* pLeft = ItemOf(left);
    CWaitingListPlayerItem* pRight = ItemOf(right);
    // Rows without an item go last: an item on the left against none on the right gives true, and
    // two missing items give false, which is a tie.
    if (!pLeft || !pRight)
        return pLeft != nullptr;
    return pLeft->GetPos() < pRight->GetPos();
}

bool SortByPlayerName(CModelAbstractTableRow* left, CModelAbstractTableRow* right)
{
    CWaitingListPlayerItem* pLeft = ItemOf(left);
    CWaitingListPlayerItem* pRight = ItemOf(right);
    if (!pLeft || !pRight)
        return pLeft != nullptr;
    // Case is ignored, so "anna" and "Anna" tie.
    return pLeft->GetName().toLower() < pRight->GetName().toLower();
}

qint32 SortByPlayersPrimary(CModelAbstractTableRow* left, CModelAbstractTableRow* right)
{
    return SortByPlayerName(left, right) ? 1 : -1;
}
} // namespace

CListWaitingRow::CListWaitingRow(QObject* parent, CWaitingListPlayerItem* item)
    : CModelAbstractTableRow(parent), m_pItem(item)
{
    if (!item)
        return;
    UpdateID();
    UpdatePosition();
    UpdateName();
    UpdateIcons();
    connect(item, &CWaitingListPlayerItem::signal_ToolTipChanged, this, &CListWaitingRow::slot_IconChanged);
}

CListWaitingRow::~CListWaitingRow() = default;

quint32 CListWaitingRow::id() const
{
    // The table never looks its rows up.
    return 0;
}

QHash<int, TableModel::SortFunction> CListWaitingRow::sortFunctions() const
{
    return {{GetEnumToZero(ePosition), SortByPosition}, {GetEnumToZero(eName), SortByPlayerName}};
}

QHash<int, TableModel::PrimarySortFunction> CListWaitingRow::primarySortFunctions() const
{
    return {{GetEnumToZero(ePosition), SortByPlayersPrimary}};
}

bool CListWaitingRow::acceptRow()
{
    return true;
}

QHash<int, QByteArray> CListWaitingRow::GetRoleNames() const
{
    return {{eId, "id"}, {ePosition, "position"}, {eName, "name"}, {eNote, "note"}};
}

void CListWaitingRow::UpdateID()
{
    SetRoleValue(eId, QString::number(m_pItem->GetPos()));
}

void CListWaitingRow::UpdatePosition()
{
    // Positions count from 0, so the first player is shown as 1, while the ID role keeps the 0.
    SetRoleValue(ePosition, QString::number(int(m_pItem->GetPos()) + 1));
}

void CListWaitingRow::UpdateName()
{
    // Plain text: the view shows it as it came.
    SetRoleValue(eName, m_pItem->GetName());
}

void CListWaitingRow::UpdateIcons()
{
    QVariantList icons;
    // Icon 0 is valid; a negative number means no marker and leaves the list empty.
    if (m_pItem->GetIcon() >= 0)
        icons << m_pItem->GetIcon();
    SetRoleValue(eNote, icons);
}

void CListWaitingRow::slot_IconChanged(CWaitingListPlayerItem* item)
{
    // The second test matters once the item is gone: a null argument would then equal the null
    // m_pItem.
    if (item != m_pItem.data() || !item)
        return;
    UpdateIcons();
    DataChanged();
}
