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
        m_qWaiting.enqueue({e, {}});
        PostDrain();
        return;
    }
    m_Sink(e);
}

void CPacedDelivery::RunInOwnTurn(std::function<void()> task)
{
    if (!task)
        return;
    if (!Paces()) {
        DrainAll();
        task();
        return;
    }
    // Even with nothing waiting: this turn is already someone's.
    m_qWaiting.enqueue({CEvent(), std::move(task)});
    PostDrain();
}

bool CPacedDelivery::TurnHasRoom()
{
    if (!m_bTurnOpen) {
        m_bTurnOpen = true;
        m_bTurnFull = false;
        m_Turn.start();
        // Posted now, it runs in the loop's next pass over its queue: the
        // turn ends there.
        QMetaObject::invokeMethod(
            &m_Receiver,
            [this] {
                m_bTurnOpen = false;
                m_bTurnFull = false;
            },
            Qt::QueuedConnection);
        return true;
    }
    return !m_bTurnFull && m_Turn.elapsed() < m_iBudgetMs;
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
        const bool task = bool(m_qWaiting.head().task);
        // A task starts a turn: one that events began already is not its.
        if (Paces() && ((task && m_bTurnOpen) || !TurnHasRoom())) {
            PostDrain();
            return;
        }
        const SWaiting waiting = m_qWaiting.dequeue();
        if (task && Paces())
            m_bTurnFull = true;
        // Posted before the event runs: a loop the event opens (a modal
        // dialog) goes on with the rest.
        if (!m_qWaiting.isEmpty())
            PostDrain();
        Run(waiting);
    }
}

void CPacedDelivery::DrainAll()
{
    while (!m_qWaiting.isEmpty())
        Run(m_qWaiting.dequeue());
}

void CPacedDelivery::Run(const SWaiting& waiting)
{
    if (waiting.task)
        waiting.task();
    else
        m_Sink(waiting.event);
}
