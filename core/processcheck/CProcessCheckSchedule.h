#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// When the next check of the running programs is due: one period after the
// schedule was (re)started, then every period. The clock is injectable, so a
// test can step through hours; the timer only wakes the schedule up.
class CProcessCheckSchedule : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 PeriodMs = 900000;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit CProcessCheckSchedule(QObject* parent = nullptr);
    ~CProcessCheckSchedule() override;

    void SetClock(Clock clock);
    // (Re)starts the period from now.
    void Start();
    void Stop();
    bool IsRunning() const { return m_bRunning; }
    qint64 NextDue() const { return m_iNextDue; }
    // Announces a check when it is due. However long the process slept, one
    // check is announced and the next is one period later.
    void Tick();

signals:
    void signal_CheckDue();

private:
    void Arm();

    Clock m_Clock;
    QTimer m_Timer;
    qint64 m_iNextDue = 0;
    bool m_bRunning = false;
};
