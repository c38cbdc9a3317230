/*
 * Emits a signal when a period has passed, judging by the clock and using a single-shot timer only
 * to wake up. Start sets the due time, Tick compares it with the clock and arms the timer again,
 * and after Stop a tick does nothing.
 */
#include "CProcessCheckSchedule.h"

#include <QDeadlineTimer>

#include <algorithm>

CProcessCheckSchedule::CProcessCheckSchedule(QObject* parent)
    : QObject(parent), m_Clock([] { return QDeadlineTimer::current().deadline(); })
{
    m_Timer.setSingleShot(true);
    m_Timer.setTimerType(Qt::CoarseTimer);
    connect(&m_Timer, &QTimer::timeout, this, &CProcessCheckSchedule::Tick);
}

CProcessCheckSchedule::~CProcessCheckSchedule() = default;

void CProcessCheckSchedule::SetClock(Clock clock)
{
    if (clock)
        m_Clock = std::move(clock);
}

void CProcessCheckSchedule::Start()
{
    m_bRunning = true;
    m_iNextDue = m_Clock() + PeriodMs;
    Arm();
}

void CProcessCheckSchedule::Stop()
{
    m_bRunning = false;
    m_Timer.stop();
}

void CProcessCheckSchedule::Tick()
{
    if (!m_bRunning)
        return;
    const qint64 now = m_Clock();
    if (now >= m_iNextDue) {
        m_iNextDue = now + PeriodMs;
        Arm();
        // The receiver may stop or restart the schedule.
        emit signal_CheckDue();
        return;
    }
    Arm();
}

void CProcessCheckSchedule::Arm()
{
    // A timer that fires early waits for the rest: due at 900000 with the clock at 899990 gives 10
    // ms. An overdue time gives 0 rather than a negative wait.
    const qint64 wait = std::clamp<qint64>(m_iNextDue - m_Clock(), 0, PeriodMs);
    m_Timer.start(int(wait));
}
