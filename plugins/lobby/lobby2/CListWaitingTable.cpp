/*
 * Fills the waiting-list table from a list of players and gives their note markers a picture and a
 * tool tip. The constructor sets up headers and icons, and each LoadData call replaces all rows. A
 * later change of a player's note arrives through the tool tip signal.
 */
#include "CListWaitingTable.h"

#include "CListWaitingRow.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTableHeader.h"
#include "CThemeContainer.h"
#include "CWaitingListPlayerItem.h"
#include "Themes.h"

// The base receives a row without an item, which can still answer for role names and sort
// functions.
CListWaitingTable::CListWaitingTable(QObject* parent, bool resizing, bool sorting, bool filtering)
    : CModelAbstractTable(new CListWaitingRow(nullptr, nullptr), QStringLiteral("PokerPreview"), resizing, sorting,
                          filtering, parent)
{
    UpdateHeader();
    UpdateIcons();
}

CListWaitingTable::~CListWaitingTable() = default;

void CListWaitingTable::UpdateHeader()
{
    const struct
    {
        const char* key;
        int width;
    } columns[] = {{nullptr, -1}, {"PLACE", 18}, {"PLAYER", 72}, {nullptr, 10}};
    const QList<CModelAbstractTableHeader*>& headers = GetHeaders();
    // Both limits are needed: the base decides how many headers there are, and columns has only
    // four entries.
    for (int i = 0; i < headers.size() && i < 4; ++i) {
        CModelAbstractTableHeader* pHeader = headers.at(i);
        if (columns[i].key)
            pHeader->GetTitle()->SetTranslationKey(QLatin1String(columns[i].key), QStringLiteral("CORE"));
        else
            pHeader->GetTitle()->SetText(QString());
        pHeader->SetDefaultWidth(columns[i].width);
    }
}

void CListWaitingTable::UpdateIcons()
{
    const QString path = QStringLiteral("file:///") + Themes::General()->GetThemeDir() +
                         QStringLiteral("/qml2/Lobby/pics/pokerpreview/icon_note.png");
    // All ids share one picture. They are kept apart because a tool tip is set per icon id, so
    // each marker can carry its own note.
    for (int id = 0; id < NoteIcons; ++id)
        RegisterIcon(id, path, QString());
}

void CListWaitingTable::LoadData(QList<QPointer<CWaitingListPlayerItem>> list)
{
    ClearList();
    const int count = qMin(list.size(), int(MaxRows));
    for (int i = 0; i < count; ++i) {
        CWaitingListPlayerItem* pItem = list.at(i).data();
        // The same player may be loaded again, and the unique connection keeps one tool tip change
        // from arriving twice.
        if (pItem)
            connect(pItem, &CWaitingListPlayerItem::signal_ToolTipChanged, this,
                    &CListWaitingTable::slot_ToolTipChanged, Qt::UniqueConnection);
        // A null entry still gets a row, which stays empty.
        AppendRow(new CListWaitingRow(nullptr, pItem));
        // The note may be known already: its marker needs its tool tip now.
        if (pItem && pItem->GetIcon() >= 0)
            SetIconToolTip(pItem->GetIcon(), pItem->GetNotes());
    }
    // Column 1 is the position (ePosition - eId).
    if (CModelAbstractSortFilterTable* pSorted = GetSortedTable())
        pSorted->SetDefaultSortColumn(1);
}

void CListWaitingTable::slot_ToolTipChanged(CWaitingListPlayerItem* item)
{
    if (!item)
        return;
    SetIconToolTip(item->GetIcon(), item->GetNotes());
}
