#pragma once

#include "CEvent.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>

#include <functional>

// Hands the plug-in's events on in the order they came, a bounded amount of
// work per turn of the event loop. Qt delivers every queued event of a burst
// in one pass: a list of 10,000 tables that piled up while the loop was busy
// held the window up for about 100 ms. Once this turn's routing has taken its
// budget, later events wait here and go on in the next turns; whatever comes
// meanwhile queues behind them. Without a running event loop (a caller that
// hands events in directly) nothing waits: what is queued goes first, then
// the event, at once.
class CPacedDelivery
{
public:
    using Sink = std::function<void(const CEvent&)>;

    static constexpr int DefaultTurnBudgetMs = 20;

    // Deliver() is called in the thread that makes this object; the events
    // that wait go on there, never after this object is gone.
    explicit CPacedDelivery(Sink sink);

    // The routing time a turn may take before events wait; 0: one a turn.
    void SetTurnBudgetMs(int ms) { m_iBudgetMs = ms < 0 ? 0 : ms; }
    void SetPacing(bool on);
    bool IsPacing() const { return m_bPacing; }

    void Deliver(const CEvent& e);
    // Events waiting for a later turn.
    int Waiting() const { return m_qWaiting.size(); }
    // Drops what waits (the plug-in stops taking events).
    void Clear() { m_qWaiting.clear(); }

private:
    // Whether events may wait: pacing is on and an event loop is turning.
    bool Paces() const;
    // Opens this turn's budget on its first use; true while some is left.
    bool TurnHasRoom();
    void PostDrain();
    void Drain();
    void DrainAll();

    // Receives the posted turns' ends and drains.
    QObject m_Receiver;
    Sink m_Sink;
    QQueue<CEvent> m_qWaiting;
    QElapsedTimer m_Turn;
    int m_iBudgetMs = DefaultTurnBudgetMs;
    bool m_bPacing = false;
    bool m_bTurnOpen = false;
    bool m_bDrainPosted = false;
};
