#pragma once

#include "Singleton.h"

#include <QList>
#include <QObject>
#include <QPair>

// The queue of tables whose window is to come to the front, ordered by the
// casino time at which each is due.
class CTablePopupManager : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CTablePopupManager)

public:
    // Takes the table out of the queue and, for a time that is neither 0 nor
    // before the casino time, queues it again for that time. Table id 0 is
    // ignored.
    void UpdateTable(quint32 tableId, quint32 time);

    void Clear() { m_lstQueue.clear(); }
    // (table id, due time) in due order.
    const QList<QPair<quint32, quint32>>& GetQueue() const { return m_lstQueue; }

private:
    CTablePopupManager();

    QList<QPair<quint32, quint32>> m_lstQueue;
};
