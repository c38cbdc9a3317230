#pragma once

#include <QList>
#include <QQueue>
#include <QSet>

// The ids whose main information a list still has to ask for, each once, in
// the order they first came. A whole list's transfer queues thousands of ids,
// and a request takes only 50 of them: repeats are refused as they come
// instead of being looked for in the whole queue before every request.
class CMainInfoQueue
{
public:
    void Enqueue(quint32 id)
    {
        if (m_setQueued.contains(id))
            return;
        m_setQueued.insert(id);
        m_queue.enqueue(id);
    }
    // Up to count ids from the front; they may be queued again afterwards.
    QList<quint32> TakeFront(int count)
    {
        QList<quint32> taken;
        while (count-- > 0 && !m_queue.isEmpty()) {
            const quint32 id = m_queue.dequeue();
            m_setQueued.remove(id);
            taken << id;
        }
        return taken;
    }
    void Clear()
    {
        m_queue.clear();
        m_setQueued.clear();
    }
    bool IsEmpty() const { return m_queue.isEmpty(); }
    int Size() const { return m_queue.size(); }
    const QQueue<quint32>& Ids() const { return m_queue; }

private:
    QQueue<quint32> m_queue;
    QSet<quint32> m_setQueued;
};
