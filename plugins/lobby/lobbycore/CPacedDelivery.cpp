#include "CPacedDelivery.h"

#include <QMetaObject>
#include <QThread>

#include <utility>

CPacedDelivery::CPacedDelivery(Sink sink) : m_Sink(std::move(sink)) {}

void CPacedDelivery::SetPacing(bool on)
{
    m_bPacing = on;
    if (!on)
        DrainAll();
}

bool CPacedDelivery::Paces() const
{
    // A caller outside any event loop expects its event taken before it
    // returns; only a loop's own delivery can wait for the loop's next turn.
    return m_bPacing && QThread::currentThread()->loopLevel() > 0;
}

void CPacedDelivery::Deliver(const CEvent& e)
{
    if (!Paces()) {
        DrainAll();
        m_Sink(e);
        return;
    }
    if (!m_qWaiting.isEmpty() || !TurnHasRoom()) {
        m_qWaiting.enqueue(e);
        PostDrain();
        return;
    }
    m_Sink(e);
}

bool CPacedDelivery::TurnHasRoom()
{
    if (!m_bTurnOpen) {
        m_bTurnOpen = true;
        m_Turn.start();
        // Posted now, it runs in the loop's next pass over its queue: the
        // turn ends there.
        QMetaObject::invokeMethod(
            &m_Receiver, [this] { m_bTurnOpen = false; }, Qt::QueuedConnection);
        return true;
    }
    return m_Turn.elapsed() < m_iBudgetMs;
}

void CPacedDelivery::PostDrain()
{
    if (m_bDrainPosted)
        return;
    m_bDrainPosted = true;
    QMetaObject::invokeMethod(
        &m_Receiver, [this] { Drain(); }, Qt::QueuedConnection);
}

void CPacedDelivery::Drain()
{
    m_bDrainPosted = false;
    while (!m_qWaiting.isEmpty()) {
        if (Paces() && !TurnHasRoom()) {
            PostDrain();
            return;
        }
        const CEvent e = m_qWaiting.dequeue();
        // Posted before the event runs: a loop the event opens (a modal
        // dialog) goes on with the rest.
        if (!m_qWaiting.isEmpty())
            PostDrain();
        m_Sink(e);
    }
}

void CPacedDelivery::DrainAll()
{
    while (!m_qWaiting.isEmpty())
        m_Sink(m_qWaiting.dequeue());
}
