/*
 * Declares the table row for a waiting-list player, with columns numbered from its roles.
 */
#pragma once

#include "CModelAbstractTableRow.h"

#include <QPointer>

class CWaitingListPlayerItem;

// One player of the selected table's waiting list: place, name and the
// note marker.
class CListWaitingRow : public CModelAbstractTableRow
{
    Q_OBJECT

public:
    // The values start just above Qt::UserRole (256). Their order gives the column numbers, so
    // eName is column 259 - 257 = 2.
    enum Roles { eId = 257, ePosition, eName, eNote };

    CListWaitingRow(QObject* parent, CWaitingListPlayerItem* item);
    ~CListWaitingRow() override;

    quint32 id() const override;
    QHash<int, TableModel::SortFunction> sortFunctions() const override;
    QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const override;
    bool acceptRow() override;
    QHash<int, QByteArray> GetRoleNames() const override;

    static int GetEnumToZero(Roles role) { return int(role) - eId; }
    CWaitingListPlayerItem* GetItem() const { return m_pItem.data(); }

private slots:
    void slot_IconChanged(CWaitingListPlayerItem* item);

private:
    void UpdateID();
    void UpdatePosition();
    void UpdateName();
    void UpdateIcons();

    // Not owned by the row; it turns null when the item is deleted.
    QPointer<CWaitingListPlayerItem> m_pItem;
};
