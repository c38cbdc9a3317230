#pragma once

#include "CTranslationItem.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// The casino clock, one per process. It keeps UTC seconds, advances them once
// a second and re-aligns them to the game server's time when the two drift
// more than 5 seconds apart. Every time and date text shown to the player is
// made here, in the player's chosen time zone (half hours from GMT).
class ORVELLE_EXPORT CCasinoTime : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentTime READ GetTimeString NOTIFY signal_TimeChanged)
    KV_DECLARE_SINGLETON(CCasinoTime)

public:
    // The computer's clock as the casino clock sees it. Tests put a fixed
    // moment and zone in place before the clock is created; a source left
    // empty falls back to the computer's own.
    struct SSystemClock
    {
        std::function<qint64()> utcNow;        // UTC seconds
        std::function<int()> utcOffsetSeconds; // local time minus UTC
    };
    static void SetSystemClock(const SSystemClock& clock);
    // The steady milliseconds the ticks measure the time that passed by;
    // empty: the computer's monotonic clock.
    static void SetSteadyClock(const std::function<qint64()>& steadyMs);
    // The computer's clock and its offset from UTC, as the sources above
    // give them: for what is stamped with the computer's own time.
    static qint64 GetSystemTimeUTC();
    // The steady milliseconds above, from any thread.
    static qint64 GetSteadyMs();
    static int GetSystemUtcOffset();

    static constexpr int TickIntervalMs = 1000;
    // Drift tolerated before the clock jumps to the server's time.
    static constexpr unsigned int MaxDriftSeconds = 5;
    // Time-zone index of the setting that stands for the computer's zone.
    static constexpr int AutoTimezoneIndex = 53;

    ~CCasinoTime() override;

    unsigned int GetTimeUTC() const { return m_uiTimeUTC; }
    unsigned int GetTimeUTCServer() const { return m_uiTimeUTCServer; }

    // Reported by the socket worker from its own thread: such a call is
    // queued to the clock's thread, so the reports take effect there, in
    // the order they were made. A server time counts from the moment of the
    // report, however long it waited for the clock's thread.
    void SetTimeUTCServer(unsigned int utcSeconds);
    // The same, reported at the steady time reportedMs (GetSteadyMs()).
    void SetTimeUTCServer(unsigned int utcSeconds, qint64 reportedMs);
    void SetTimezoneServer(int timezone);
    int GetTimezoneServer() const { return m_iTimezoneServer; }

    QString GetTimeString() const { return m_strTime; }
    QString GetTimeString(unsigned int utc) const;
    QString GetDateString() const;
    QString GetDateString(unsigned int utc) const;
    CTranslationItem GetDateStringShort(unsigned int utc) const;
    CTranslationItem GetDateTimeString() const;
    CTranslationItem GetDateTimeString(unsigned int utc) const;
    CTranslationItem GetTimeDiffString(unsigned int utc) const;
    CTranslationItem TimeSinceString(unsigned int utc) const;
    CTranslationItem TimeToString(unsigned int utc) const;
    int GetSecondsTo(unsigned int utc) const;
    int GetTimeOffset() const;
    QString GetTimezoneString() const;
    int GetTimezoneIndex() const;
    QStringList GetTimezoneList() const;
    int GetAutoTimezone() const;

    void IncreaseCurrentTime();
    // Brings a ticking clock up to now, as its next tick would: a busy event
    // loop runs the tick late, and what starts meanwhile (a countdown) must
    // not count from a second long gone.
    void CatchUp();

    // Stops or restarts the one-second tick, so tests can step the clock
    // with IncreaseCurrentTime() alone (one second a call; a tick advances
    // by the seconds that passed since the last one).
    void SetTicking(bool ticking);
    bool IsTicking() const { return m_Timer.isActive(); }

signals:
    void signal_TimeChanged();
    void signal_TimeStringChanged(QString text);
    void signal_ServerTimeChanged();
    void signal_TimeZoneChanged();

private slots:
    void slot_TimezoneIndex30();
    void slot_Timer();

private:
    CCasinoTime();

    // A server time reported at the steady clock's reportedMs.
    void TakeServerTime(unsigned int utcSeconds, qint64 reportedMs);
    void ReadTimezoneSetting();
    void UpdateTimezone();
    void CompareTimes();
    void UpdateTimeString();
    QString WallTime(unsigned int utc, const QString& format) const;
    CTranslationItem MonthText(unsigned int utc, const QString& format) const;

    unsigned int m_uiTimeUTCServer = 0;
    unsigned int m_uiTimeUTC = 0;
    int m_iTimezoneServer = 999;
    int m_iTimezoneUser = 999;
    int m_iTimezone = 0;
    QTimer m_Timer;
    QString m_strTime;
    // The steady clock's milliseconds up to which the ticks have advanced
    // the clock.
    qint64 m_llTickedMs = 0;
};
