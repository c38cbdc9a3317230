#pragma once

#include "CEvent.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// Records every CEvent a plug-in object (or anything with an event signal)
// emits, in order, with helpers to read their tags.
class CEventRecorder : public QObject
{
    Q_OBJECT

public:
    // Connects to `signal` of `sender` (a SIGNAL() signature carrying CEvent).
    CEventRecorder(const QObject* sender, const char* signal);

    const QList<CEvent>& Events() const { return m_lstEvents; }
    int Count() const { return m_lstEvents.size(); }
    const CEvent& At(int i) const { return m_lstEvents.at(i); }
    // "TAG1/TAG2" of every recorded event, in order.
    QStringList TagList() const;
    void Clear() { m_lstEvents.clear(); }

public slots:
    void slot_Record(CEvent e);

private:
    QList<CEvent> m_lstEvents;
};

// Runs the event loop until `predicate` holds or `timeoutMs` pass.
template <typename Predicate> bool WaitUntil(Predicate predicate, int timeoutMs);

// Turns the event loop `n` times (posted events and zero timers run).
void SpinEventLoop(int n = 3);

// Runs an event loop of its own, as the client does, until `done` holds or
// `timeoutMs` pass; work paced over the loop's turns waits only inside a
// running loop, not in WaitUntil's processEvents().
bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000);

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

template <typename Predicate> bool WaitUntil(Predicate predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}
