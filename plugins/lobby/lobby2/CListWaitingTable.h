#pragma once

#include "CModelAbstractTable.h"

#include <QList>
#include <QPointer>

class CWaitingListPlayerItem;

// The waiting tab of the ring-game panel: the selected table's waiting
// list, at most ten players in the server's order, with a note marker whose
// tool tip is the user's note on that player.
class CListWaitingTable : public CModelAbstractTable
{
    Q_OBJECT

public:
    static constexpr int MaxRows = 10;
    static constexpr int NoteIcons = 10;

    CListWaitingTable(QObject* parent, bool resizing, bool sorting, bool filtering);
    ~CListWaitingTable() override;

    void UpdateHeader();
    void UpdateIcons();
    void LoadData(QList<QPointer<CWaitingListPlayerItem>> list);

public slots:
    void slot_ToolTipChanged(CWaitingListPlayerItem* item);
};
