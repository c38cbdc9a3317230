/*
 * Counts UTC seconds for the process and turns them into the texts the player reads. Ticks, zone
 * changes and those server reports that correct the count end in UpdateTimeString, which refreshes
 * the cached text and sends the signals. The count stays in UTC, and the zone is added when a text
 * is made. Steady milliseconds measure how much time has passed, while the system clock supplies
 * the time as long as no server time is known. Replacement sources have to be in place before the
 * instance is created, because the constructor already reads them.
 */
#include "CCasinoTime.h"

#include "CSettings.h"
#include "GlobalsTexts.h"
#include "Singleton.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <limits>

KV_DEFINE_SINGLETON(CCasinoTime)

namespace {
// Half hours from GMT that a zone may take: GMT-12:00 to GMT+14:00.
constexpr int MinTimezone = -24;
constexpr int MaxTimezone = 28;
// The user zone that follows the computer's, and the one for "none".
constexpr int AutoTimezone = 29;
// Lies outside the range above, so UpdateTimezone turns it into GMT.
constexpr int NoTimezone = 999;
constexpr qint64 SecondsPerDay = 86400;

CCasinoTime::SSystemClock& SystemClock()
{
    static CCasinoTime::SSystemClock s_Clock;
    return s_Clock;
}

qint64 SystemUtcNow()
{
    const auto& source = SystemClock().utcNow;
    return source ? source() : QDateTime::currentSecsSinceEpoch();
}

int SystemUtcOffset()
{
    const auto& source = SystemClock().utcOffsetSeconds;
    return source ? source() : QDateTime::currentDateTime().offsetFromUtc();
}

std::function<qint64()>& SteadyClock()
{
    static std::function<qint64()> s_Source;
    return s_Source;
}

qint64 SteadyMs()
{
    const auto& source = SteadyClock();
    if (source)
        return source();
    // Starts on the first call, from whichever thread that comes, so a single reading means
    // nothing by itself; only the difference between two readings counts.
    static const QElapsedTimer s_Steady = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return s_Steady.elapsed();
}

QDateTime UtcOf(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}
} // namespace

void CCasinoTime::SetSystemClock(const SSystemClock& clock)
{
    SystemClock() = clock;
}

// A plain assignment without a lock, so it has to happen before another thread asks for the steady
// time.
void CCasinoTime::SetSteadyClock(const std::function<qint64()>& steadyMs)
{
    SteadyClock() = steadyMs;
}

qint64 CCasinoTime::GetSteadyMs()
{
    return SteadyMs();
}

qint64 CCasinoTime::GetSystemTimeUTC()
{
    return SystemUtcNow();
}

int CCasinoTime::GetSystemUtcOffset()
{
    return SystemUtcOffset();
}

CCasinoTime::CCasinoTime() : QObject(nullptr)
{
    CSettings* pSettings = CSettings::GetInstance();
    connect(pSettings, SIGNAL(signal_TimezoneIndex30Changed()), this, SLOT(slot_TimezoneIndex30()));
    m_Timer.setInterval(TickIntervalMs);
    m_Timer.setSingleShot(false);
    connect(&m_Timer, SIGNAL(timeout()), this, SLOT(slot_Timer()));
    // Set before the timer starts: with a base of 0 the first tick would add everything the steady
    // source has counted so far.
    m_llTickedMs = SteadyMs();
    m_Timer.start();

    if (pSettings->m_pSender != this)
        ReadTimezoneSetting();
    UpdateTimezone();
    // A zone of GMT+0 leaves the effective zone as it was, so nothing has
    // aligned the clock yet; start from the computer's time rather than
    // from 1 January 1970.
    if (m_uiTimeUTC == 0)
        CompareTimes();
}

CCasinoTime::~CCasinoTime() = default;

void CCasinoTime::SetTimeUTCServer(unsigned int utcSeconds)
{
    // The steady time is read here, in the caller's thread, so that the wait in the queue is part
    // of what TakeServerTime adds.
    SetTimeUTCServer(utcSeconds, SteadyMs());
}

void CCasinoTime::SetTimeUTCServer(unsigned int utcSeconds, qint64 reportedMs)
{
    if (QThread::currentThread() != thread()) {
        // With this object as its context the queued call runs in the clock's thread, and it is
        // dropped if the clock is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, utcSeconds, reportedMs] { TakeServerTime(utcSeconds, reportedMs); }, Qt::QueuedConnection);
        return;
    }
    TakeServerTime(utcSeconds, reportedMs);
}

void CCasinoTime::TakeServerTime(unsigned int utcSeconds, qint64 reportedMs)
{
    // The server's time now, not when it was reported: a late report would
    // set the clock back by its wait and the next timely one forward again,
    // taking those seconds from every running countdown.
    const qint64 waitedMs = SteadyMs() - reportedMs;
    // Zero stands for no server time and must stay zero. A report of 1000 that waited 2600 ms
    // becomes 1003; one that waited 400 ms stays 1000. The sum is formed in 64 bits and capped, so
    // it cannot wrap round to a small time.
    if (utcSeconds != 0 && waitedMs > 0)
        utcSeconds = static_cast<unsigned int>(
            std::min<qint64>(qint64(utcSeconds) + (waitedMs + 500) / 1000, std::numeric_limits<unsigned int>::max()));
    if (m_uiTimeUTCServer == utcSeconds)
        return;
    m_uiTimeUTCServer = utcSeconds;
    CompareTimes();
    emit signal_ServerTimeChanged();
}

void CCasinoTime::SetTimezoneServer(int timezone)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, timezone] { SetTimezoneServer(timezone); }, Qt::QueuedConnection);
        return;
    }
    if (m_iTimezoneServer == timezone)
        return;
    m_iTimezoneServer = timezone;
    UpdateTimezone();
}

void CCasinoTime::ReadTimezoneSetting()
{
    const int index = CSettings::GetInstance()->GetTimezoneIndex30();
    // The setting counts from 0, the zones from -24: index 24 is GMT, 52 is zone 28, and 53 gives
    // 29, the automatic zone. A negative index means that no zone is chosen.
    m_iTimezoneUser = index < 0 ? NoTimezone : index - 24;
}

void CCasinoTime::UpdateTimezone()
{
    int zone = m_iTimezoneUser;
    if (zone == AutoTimezone)
        zone = GetAutoTimezone();
    if (zone < MinTimezone || zone > MaxTimezone)
        zone = 0;
    if (zone == m_iTimezone)
        return;
    m_iTimezone = zone;
    emit signal_TimeZoneChanged();
    // Zero makes CompareTimes set the clock whatever the drift, and with that rebuild the text in
    // the new zone. A clock within the tolerated drift would otherwise show the old zone's text
    // until the next tick.
    m_uiTimeUTC = 0;
    CompareTimes();
}

void CCasinoTime::CompareTimes()
{
    if (m_uiTimeUTCServer == 0) {
        m_uiTimeUTC = static_cast<unsigned int>(SystemUtcNow());
        UpdateTimeString();
        return;
    }
    // With a server time of 1000 the clock is left alone from 995 to 1005 and jumps from 994 or
    // 1006. The 64-bit arithmetic keeps the subtraction from wrapping below zero.
    if (m_uiTimeUTC == 0 || qint64(m_uiTimeUTC) + MaxDriftSeconds < qint64(m_uiTimeUTCServer) ||
        qint64(m_uiTimeUTC) - MaxDriftSeconds > qint64(m_uiTimeUTCServer)) {
        m_uiTimeUTC = m_uiTimeUTCServer;
        UpdateTimeString();
    }
}

void CCasinoTime::UpdateTimeString()
{
    const QString text = GetTimeString(m_uiTimeUTC);
    // The text has no seconds, so an ordinary tick changes it once a minute, while
    // signal_TimeChanged goes out on every call. It is stored before the signal, so that a
    // listener that asks the clock gets the new text.
    if (text != m_strTime) {
        m_strTime = text;
        emit signal_TimeStringChanged(text);
    }
    emit signal_TimeChanged();
}

// Leaves m_llTickedMs alone, so on a ticking clock this second comes on top of the measured ones.
void CCasinoTime::IncreaseCurrentTime()
{
    ++m_uiTimeUTC;
    UpdateTimeString();
}

void CCasinoTime::CatchUp()
{
    // A stopped clock stays where it is. Seconds added here are not counted again by the next
    // tick, because slot_Timer moves its base along with them.
    if (m_Timer.isActive())
        slot_Timer();
}

void CCasinoTime::SetTicking(bool ticking)
{
    if (ticking) {
        // Moves the base to now, so that the time spent stopped is not added by the first tick.
        m_llTickedMs = SteadyMs();
        m_Timer.start();
    } else {
        m_Timer.stop();
    }
}

void CCasinoTime::slot_Timer()
{
    // A busy event loop delivers ticks late and drops those it missed. Were
    // each tick one second, the clock would fall behind until the next
    // keep-alive jumped it forward, taking those seconds from every running
    // countdown (a reserved seat given up early). So a tick adds the whole
    // seconds that passed, rounded, and keeps the rest for the next one.
    const qint64 now = SteadyMs();
    const qint64 passed = now - m_llTickedMs;
    if (passed < 0) {
        // A steady source that went back: start counting from here.
        m_llTickedMs = now;
        return;
    }
    const qint64 seconds = (passed + 500) / 1000;
    if (seconds == 0)
        return;
    // The base moves by the seconds added and not to now. After 1300 ms the clock gains 1 second
    // and the other 300 ms count towards the next tick.
    m_llTickedMs += seconds * 1000;
    m_uiTimeUTC += static_cast<unsigned int>(seconds);
    UpdateTimeString();
}

void CCasinoTime::slot_TimezoneIndex30()
{
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    ReadTimezoneSetting();
    UpdateTimezone();
}

QString CCasinoTime::WallTime(unsigned int utc, const QString& format) const
{
    // The offset is added to the seconds and the result formatted as if it were UTC, which keeps
    // the computer's own zone out of it. In zone 3 (5400 seconds) 12:00 UTC reads 13:30.
    return UtcOf(qint64(utc) + GetTimeOffset()).toString(format);
}

QString CCasinoTime::GetTimeString(unsigned int utc) const
{
    return utc == 0 ? QString() : WallTime(utc, QStringLiteral("hh:mm"));
}

QString CCasinoTime::GetDateString() const
{
    return GetDateString(m_uiTimeUTC);
}

QString CCasinoTime::GetDateString(unsigned int utc) const
{
    return utc == 0 ? QString() : WallTime(utc, QStringLiteral("dd.MM.yyyy"));
}

// The format starts with "#M#", the month number between two # signs, which
// becomes a placeholder holding the translated month name.
CTranslationItem CCasinoTime::MonthText(unsigned int utc, const QString& format) const
{
    // The month has to come from the same shifted time as the text. Near the end of a month the
    // plain UTC month could differ, and the placeholder would then match nothing. For 7 March the
    // text is "#3# 07" and the placeholder "#3#".
    const int month = UtcOf(qint64(utc) + GetTimeOffset()).date().month();
    CTranslationItem item;
    item.SetText(WallTime(utc, format));
    item.SetPlaceholder(QStringLiteral("#%1#").arg(month), Globals::GetMonthKey(month), QStringLiteral("CORE"));
    return item;
}

CTranslationItem CCasinoTime::GetDateStringShort(unsigned int utc) const
{
    return MonthText(utc, QStringLiteral("#M# dd"));
}

CTranslationItem CCasinoTime::GetDateTimeString() const
{
    return GetDateTimeString(m_uiTimeUTC);
}

CTranslationItem CCasinoTime::GetDateTimeString(unsigned int utc) const
{
    return MonthText(utc, QStringLiteral("#M# dd hh:mm"));
}

CTranslationItem CCasinoTime::GetTimeDiffString(unsigned int utc) const
{
    if (m_uiTimeUTC == 0)
        return CTranslationItem();
    // A moment equal to the clock counts as still to come and gives zero minutes.
    return utc < m_uiTimeUTC ? TimeSinceString(utc) : TimeToString(utc);
}

CTranslationItem CCasinoTime::TimeSinceString(unsigned int utc) const
{
    CTranslationItem item;
    if (utc == 0)
        return item;
    const QDateTime then = UtcOf(utc);
    const QDateTime now = UtcOf(m_uiTimeUTC);
    qint64 days = then.date().daysTo(now.date());
    qint64 rest = then.addDays(days).secsTo(now);
    // A negative rest means that the last calendar day is not complete. From 22:00 to 01:30 the
    // next day the dates differ by 1 and the rest is -73800 seconds, which becomes 0 days and
    // 12600 seconds: 3 hours 30 minutes.
    if (rest < 0) {
        --days;
        rest += SecondsPerDay;
    }
    const qint64 hours = rest / 3600;
    const qint64 minutes = (rest % 3600) / 60;

    QString text;
    if (days > 0)
        text += QString::number(days) + QStringLiteral(" #d#, ");
    if (hours > 0)
        text += QString::number(hours) + QStringLiteral(" #h#, ");
    text += QString::number(minutes) + QStringLiteral(" #m#");
    item.SetText(text);

    // Just the value 1 takes the singular; zero minutes take the plural.
    if (days == 1)
        item.SetPlaceholder(QStringLiteral("#d#"), QStringLiteral("DAY"), QStringLiteral("CORE"));
    else
        item.SetPlaceholder(QStringLiteral("#d#"), QStringLiteral("DAYS"), QStringLiteral("CORE"));
    if (hours == 1)
        item.SetPlaceholder(QStringLiteral("#h#"), QStringLiteral("HOUR"), QStringLiteral("CORE"));
    else
        item.SetPlaceholder(QStringLiteral("#h#"), QStringLiteral("HOURS"), QStringLiteral("CORE"));
    if (minutes == 1)
        item.SetPlaceholder(QStringLiteral("#m#"), QStringLiteral("MINUTE"), QStringLiteral("CORE"));
    else
        item.SetPlaceholder(QStringLiteral("#m#"), QStringLiteral("MINUTES"), QStringLiteral("CORE"));
    return item;
}

CTranslationItem CCasinoTime::TimeToString(unsigned int utc) const
{
    CTranslationItem item;
    if (utc == 0)
        return item;
    const QDateTime then = UtcOf(utc);
    const QDateTime now = UtcOf(m_uiTimeUTC);
    qint64 days = now.date().daysTo(then.date());
    const qint64 rest = now.addDays(days).secsTo(then);
    if (rest < 0)
        --days;
    // The remainder of a negative number is negative in C++, so a day is added before the second
    // one. A rest of -73800 gives 12600, which is 3 hours 30 minutes, and the day count was
    // lowered above to match.
    const qint64 inDay = ((rest % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    const qint64 hours = inDay / 3600;
    const qint64 minutes = (inDay % 3600) / 60;

    if (days > 0)
        item.SetTranslationKey(QStringLiteral("TIMEDIFF_DHM"), QStringLiteral("CORE"));
    else if (hours >= 1)
        item.SetTranslationKey(QStringLiteral("TIMEDIFF_HM"), QStringLiteral("CORE"));
    else
        item.SetTranslationKey(QStringLiteral("TIMEDIFF_M"), QStringLiteral("CORE"));
    item.SetPlaceholder(QStringLiteral("#d#"), QVariant(days));
    item.SetPlaceholder(QStringLiteral("#h#"), QVariant(hours));
    item.SetPlaceholder(QStringLiteral("#min#"), QVariant(minutes));
    return item;
}

int CCasinoTime::GetSecondsTo(unsigned int utc) const
{
    // The unsigned difference wraps for a past moment and the cast makes it negative: 100 against
    // a clock of 130 gives -30. This holds while the two are less than 2^31 seconds apart.
    return static_cast<int>(utc - m_uiTimeUTC);
}

int CCasinoTime::GetTimeOffset() const
{
    return m_iTimezone * 1800;
}

QString CCasinoTime::GetTimezoneString() const
{
    return Globals::GetTimezoneString(static_cast<short>(m_iTimezone));
}

int CCasinoTime::GetTimezoneIndex() const
{
    // Without a chosen zone this gives 24, the index of GMT, just as if GMT had been picked.
    return m_iTimezoneUser == AutoTimezone ? AutoTimezoneIndex : m_iTimezone + 24;
}

QStringList CCasinoTime::GetTimezoneList() const
{
    QStringList list;
    for (int zone = MinTimezone; zone <= MaxTimezone; ++zone)
        list << Globals::GetTimezoneString(static_cast<short>(zone));
    CTranslationItem automatic;
    automatic.SetTranslationKey(QStringLiteral("AUTOTIMEZONE"), QStringLiteral("CORE"));
    // Follows the 53 fixed zones and so stands at index 53, which AutoTimezoneIndex relies on. A
    // change to the range of zones has to change that constant too.
    list << automatic.GetTranslatedText();
    return list;
}

int CCasinoTime::GetAutoTimezone() const
{
    // The division cuts towards zero, so an offset of 5:45 (20700 seconds) gives 11 half hours,
    // 5:30.
    return SystemUtcOffset() / 1800;
}
