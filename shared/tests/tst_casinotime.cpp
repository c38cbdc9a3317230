/*
 * Checks CCasinoTime, the room's clock, by putting the test in charge of the two sources it reads:
 * the computer's time with its zone offset, and a steady count of milliseconds. Both are functions
 * that return global variables, which the tests change and cleanup sets back. MakeClock drops the
 * old clock, stores the time-zone index and only then creates a new clock with its timer off. Time
 * then moves through direct ticks, through the timer's slot or through reports of the server's
 * time. The last tests run a CCountDown against the clock to show that late reports and late ticks
 * do not shorten it.
 */
#include "CCasinoTime.h"
#include "CCountDown.h"
#include "TranslationFixture.h"

#include <QDateTime>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
// The computer's clock as the tests set it.
qint64 g_llSystemNow = 1700000000;
// Seconds by which the computer's zone is ahead of GMT: 19800 is GMT+5:30, and zones west of
// Greenwich are negative.
int g_iSystemOffset = 0;
// The steady milliseconds the ticks measure.
qint64 g_llSteadyMs = 0;

// Turns an ISO text ending in Z into the clock's unit, unsigned seconds since 1970, so that the
// tests can name readable moments.
unsigned int Utc(const char* text)
{
    return static_cast<unsigned int>(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toSecsSinceEpoch());
}
} // namespace

class TestCasinoTime : public QObject
{
    Q_OBJECT

private slots:
    // The language and the two clock sources are set up once for the whole run; MakeClock creates
    // the clock itself afresh.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startsFromTheComputerTime();
    void realignment_data();
    void realignment();
    void sameServerTimeIsIgnored();
    void serverZoneIsKeptButNotShown();
    void timezones_data();
    void timezones();
    void zoneChangeRestartsFromServerTime();
    void ticksAdvanceAndUpdateTexts();
    void timerTicks();
    void ticksCountTheTimeThatPassed_data();
    void ticksCountTheTimeThatPassed();
    void lateTicksLeaveNoLagForTheServerToJump();
    void dateAndTimeTexts_data();
    void dateAndTimeTexts();
    void timeSince_data();
    void timeSince();
    void timeTo_data();
    void timeTo();
    void timeDiffChoosesDirection();
    void timeDiffEmptyWhileUnset();
    void timezoneList();
    void reportsFromAnotherThreadArriveInOrder();
    void lateReportCountsFromItsMoment_data();
    void lateReportCountsFromItsMoment();
    void queuedReportKeepsTheCountdown();
    void countdownStartedBeforeALateTick();

private:
    // A fresh clock with the given time-zone index in the settings.
    CCasinoTime* MakeClock(int timezoneIndex = 24);
    // Does nothing when there is no clock, so it can be called both before making one and after a
    // test.
    void DropClock();

    CTranslationFixture m_Fixture;
};

void TestCasinoTime::initTestCase()
{
    // Must be in place before the first clock is made, as a new clock starts from the computer's
    // time. The functions look the globals up at each call, so a later change of a global takes
    // effect without setting them again.
    CCasinoTime::SetSystemClock({[] { return g_llSystemNow; }, [] { return g_iSystemOffset; }});
    CCasinoTime::SetSteadyClock([] { return g_llSteadyMs; });
    // Dates in the tests fall in March and December, hence just these two months. Single and
    // plural units are separate texts, and the timediff patterns hold the #d#, #h# and #min# marks
    // that TimeToString fills in.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "core", "march", QStringLiteral("March")},
                               {2, "core", "december", QStringLiteral("December")},
                               {2, "core", "day", QStringLiteral("day")},
                               {2, "core", "days", QStringLiteral("days")},
                               {2, "core", "hour", QStringLiteral("hour")},
                               {2, "core", "hours", QStringLiteral("hours")},
                               {2, "core", "minute", QStringLiteral("minute")},
                               {2, "core", "minutes", QStringLiteral("minutes")},
                               {2, "core", "timediff_dhm", QStringLiteral("#d#d #h#h #min#m")},
                               {2, "core", "timediff_hm", QStringLiteral("#h#h #min#m")},
                               {2, "core", "timediff_m", QStringLiteral("#min#m")},
                               {2, "core", "autotimezone", QStringLiteral("Automatic")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestCasinoTime::cleanupTestCase()
{
    // The clock goes first, while the texts and the clock sources it uses are still there.
    DropClock();
    m_Fixture.Finish();
    // The functions refer to this test's globals; empty ones take them out again.
    CCasinoTime::SetSystemClock({});
    CCasinoTime::SetSteadyClock({});
}

void TestCasinoTime::cleanup()
{
    // Dropped before the globals change, so the old clock does not live through the reset.
    DropClock();
    g_llSystemNow = 1700000000;
    g_iSystemOffset = 0;
    g_llSteadyMs = 0;
    // timerTicks takes this source out, so it is installed again after every test.
    CCasinoTime::SetSteadyClock([] { return g_llSteadyMs; });
}

CCasinoTime* TestCasinoTime::MakeClock(int timezoneIndex)
{
    // Comes before the setting is changed, so the previous clock is no longer there to react to
    // the new zone.
    DropClock();
    // Stored before the clock exists, so that it starts in this zone instead of changing into it,
    // and no zone signal falls into the test.
    CSettings::GetInstance()->SetTimezoneIndex30(timezoneIndex, nullptr, false);
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    // The tests step the clock themselves.
    pClock->SetTicking(false);
    return pClock;
}

void TestCasinoTime::DropClock()
{
    if (!CCasinoTime::IsExisting())
        return;
    // Turns null by itself once the clock has been deleted, which may be later than the return of
    // DestroyInstance.
    QPointer<CCasinoTime> guard(CCasinoTime::GetInstance());
    CCasinoTime::DestroyInstance();
    QVERIFY(WaitUntil([&] { return guard.isNull(); }, 1000));
}

void TestCasinoTime::startsFromTheComputerTime()
{
    // With no server time yet the clock shows the computer's time, whether
    // or not the zone differs from GMT.
    for (int index : {24, 26}) {
        CCasinoTime* pClock = MakeClock(index);
        QCOMPARE(pClock->GetTimeUTC(), 1700000000u);
        // 0 means that no server time has been reported.
        QCOMPARE(pClock->GetTimeUTCServer(), 0u);
        // The clock's own text must equal the one worked out for the same moment, in GMT and, with
        // index 26, in GMT+1.
        QCOMPARE(pClock->GetTimeString(), pClock->GetTimeString(1700000000u));
        QVERIFY(!pClock->GetTimeString().isEmpty());
    }
}

void TestCasinoTime::realignment_data()
{
    // The second report's time, made while the clock stands at 1000, and the time the clock must
    // show after it.
    QTest::addColumn<unsigned int>("server");
    QTest::addColumn<unsigned int>("expected");

    // A difference of five seconds is still tolerated in either direction, six is not: 1005 and
    // 995 leave the clock at 1000, while 1006 and 994 are taken over.
    QTest::newRow("5 ahead stays") << 1005u << 1000u;
    QTest::newRow("6 ahead jumps") << 1006u << 1006u;
    QTest::newRow("5 behind stays") << 995u << 1000u;
    QTest::newRow("6 behind jumps") << 994u << 994u;
    QTest::newRow("far ahead jumps") << 2000000u << 2000000u;
}

void TestCasinoTime::realignment()
{
    QFETCH(unsigned int, server);
    QFETCH(unsigned int, expected);

    CCasinoTime* pClock = MakeClock();
    // The first report lies far from the computer's time, so the clock jumps to it and gives the
    // test a known starting point.
    pClock->SetTimeUTCServer(1000);
    QCOMPARE(pClock->GetTimeUTC(), 1000u);

    // Created after that first jump, so they count the second report alone.
    QSignalSpy serverSpy(pClock, SIGNAL(signal_ServerTimeChanged()));
    QSignalSpy timeSpy(pClock, SIGNAL(signal_TimeChanged()));
    pClock->SetTimeUTCServer(server);
    QCOMPARE(pClock->GetTimeUTCServer(), server);
    QCOMPARE(pClock->GetTimeUTC(), expected);
    // The server's time is stored and announced even when the clock itself stays where it is.
    QCOMPARE(serverSpy.count(), 1);
    // The texts are refreshed exactly when the clock jumped.
    QCOMPARE(timeSpy.count(), expected == 1000u ? 0 : 1);
    // Catches a text that was left behind by a jump, or changed without one.
    QCOMPARE(pClock->GetTimeString(), pClock->GetTimeString(expected));
}

void TestCasinoTime::sameServerTimeIsIgnored()
{
    CCasinoTime* pClock = MakeClock();
    pClock->SetTimeUTCServer(1000);
    for (int i = 0; i < 10; ++i)
        pClock->IncreaseCurrentTime();
    // Ten direct steps of one second each from 1000.
    QCOMPARE(pClock->GetTimeUTC(), 1010u);

    QSignalSpy serverSpy(pClock, SIGNAL(signal_ServerTimeChanged()));
    QSignalSpy timeSpy(pClock, SIGNAL(signal_TimeChanged()));
    // 10 seconds apart, but the report is not new: no re-alignment at all.
    pClock->SetTimeUTCServer(1000);
    // Judged by its distance of ten seconds the report would set the clock back; being equal to
    // the last one, it is dropped before that comparison.
    QCOMPARE(pClock->GetTimeUTC(), 1010u);
    QCOMPARE(serverSpy.count(), 0);
    QCOMPARE(timeSpy.count(), 0);
}

void TestCasinoTime::serverZoneIsKeptButNotShown()
{
    CCasinoTime* pClock = MakeClock(26);
    // The value the getter gives before the server has named a zone.
    QCOMPARE(pClock->GetTimezoneServer(), 999);
    QSignalSpy zoneSpy(pClock, SIGNAL(signal_TimeZoneChanged()));
    pClock->SetTimezoneServer(-10);
    QCOMPARE(pClock->GetTimezoneServer(), -10);
    // Still the user's choice: index 26 is two half-hour steps past index 24, so GMT+1.
    QCOMPARE(pClock->GetTimezoneString(), QStringLiteral("GMT+1"));
    QCOMPARE(zoneSpy.count(), 0);
}

void TestCasinoTime::timezones_data()
{
    // Indexes 0 to 52 stand for half-hour steps around 24: the offset is (index - 24) * 1800
    // seconds, so 0 gives -43200 and 52 gives 50400. Index 53 follows the computer's zone.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("systemOffset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<int>("offset");

    QTest::newRow("index 0") << 0 << 0 << "GMT-12" << 0 << -43200;
    QTest::newRow("index 23") << 23 << 0 << "GMT-0:30" << 23 << -1800;
    QTest::newRow("index 24") << 24 << 0 << "GMT+0" << 24 << 0;
    QTest::newRow("index 27") << 27 << 0 << "GMT+1:30" << 27 << 5400;
    QTest::newRow("index 52") << 52 << 0 << "GMT+14" << 52 << 50400;
    // 19800 / 1800 = 11 half hours, which is five and a half hours.
    QTest::newRow("auto at +5:30") << 53 << 19800 << "GMT+5:30" << 53 << 19800;
    QTest::newRow("auto at -3:30") << 53 << -12600 << "GMT-3:30" << 53 << -12600;
    // -2700 / 1800 is -1.5, and whole-number division cuts towards zero to -1, so the zone is
    // GMT-0:30.
    QTest::newRow("auto truncates up") << 53 << -2700 << "GMT-0:30" << 53 << -1800;
    QTest::newRow("auto truncates down") << 53 << 1500 << "GMT+0" << 53 << 0;
    // 54000 / 1800 = 30 half hours, past the 28 of GMT+14. The zone falls back to GMT, but the
    // index stays at 53.
    QTest::newRow("auto beyond +14") << 53 << 54000 << "GMT+0" << 53 << 0;
    // An index outside the list becomes 24. The computer's offset of 3600 shows that this is GMT
    // and not the automatic zone.
    QTest::newRow("no zone") << -1 << 3600 << "GMT+0" << 24 << 0;
    QTest::newRow("index beyond the list") << 60 << 3600 << "GMT+0" << 24 << 0;
}

void TestCasinoTime::timezones()
{
    QFETCH(int, index);
    QFETCH(int, systemOffset);
    QFETCH(QString, text);
    QFETCH(int, expectedIndex);
    QFETCH(int, offset);

    // Set before the clock is made, so that an automatic zone is worked out from it.
    g_iSystemOffset = systemOffset;
    CCasinoTime* pClock = MakeClock(index);
    QCOMPARE(pClock->GetTimezoneString(), text);
    QCOMPARE(pClock->GetTimezoneIndex(), expectedIndex);
    QCOMPARE(pClock->GetTimeOffset(), offset);
    // The computer's half hours are reported whatever zone is chosen and without the fallback: the
    // row beyond +14 gives 30 here.
    QCOMPARE(pClock->GetAutoTimezone(), systemOffset / 1800);
    pClock->SetTimeUTCServer(Utc("2024-03-05T12:00:00Z"));
    // The expected text is worked out by Qt: the offset is added to the seconds and the sum is
    // read as if it were UTC.
    QCOMPARE(pClock->GetTimeString(),
             QDateTime::fromSecsSinceEpoch(qint64(Utc("2024-03-05T12:00:00Z")) + offset, Qt::UTC)
                 .toString(QStringLiteral("hh:mm")));
}

void TestCasinoTime::zoneChangeRestartsFromServerTime()
{
    CCasinoTime* pClock = MakeClock(24);
    pClock->SetTimeUTCServer(1000);
    for (int i = 0; i < 20; ++i)
        pClock->IncreaseCurrentTime();
    // Twenty ticks past the last server time, so a restart from that time can be seen.
    QCOMPARE(pClock->GetTimeUTC(), 1020u);

    QSignalSpy zoneSpy(pClock, SIGNAL(signal_TimeZoneChanged()));
    // Any object that is not the clock will do as sender; it plays the part of another place where
    // the setting is changed.
    QObject optionsDialog;
    CSettings::GetInstance()->SetTimezoneIndex30(26, &optionsDialog, false);
    QCOMPARE(zoneSpy.count(), 1);
    // A new zone sets the clock to the last server time again, and the twenty ticks are gone.
    QCOMPARE(pClock->GetTimeUTC(), 1000u);
    QCOMPARE(pClock->GetTimezoneString(), QStringLiteral("GMT+1"));

    // The same zone again, and a change the clock made itself, change nothing.
    pClock->IncreaseCurrentTime();
    CSettings::GetInstance()->SetTimezoneIndex30(26, &optionsDialog, false);
    CSettings::GetInstance()->SetTimezoneIndex30(30, pClock, false);
    // Index 26 is already in use, and index 30 names the clock as its own sender, so neither is
    // taken as a change. The tick before them is kept as well, giving 1001.
    QCOMPARE(zoneSpy.count(), 1);
    QCOMPARE(pClock->GetTimeUTC(), 1001u);
    QCOMPARE(pClock->GetTimezoneString(), QStringLiteral("GMT+1"));

    // Another index that gives the same effective zone: no change either.
    CSettings::GetInstance()->SetTimezoneIndex30(24, &optionsDialog, false);
    CSettings::GetInstance()->SetTimezoneIndex30(-1, &optionsDialog, false);
    // Only index 24 counted, as it ended GMT+1. The -1 after it also stands for GMT, so the
    // effective zone did not move.
    QCOMPARE(zoneSpy.count(), 2);
    QCOMPARE(pClock->GetTimezoneIndex(), 24);
}

void TestCasinoTime::ticksAdvanceAndUpdateTexts()
{
    CCasinoTime* pClock = MakeClock(24);
    // Two seconds before the minute changes: the first tick leads to 10:14:59, the second to
    // 10:15:00.
    pClock->SetTimeUTCServer(Utc("2024-03-05T10:14:58Z"));
    QCOMPARE(pClock->GetTimeString(), QStringLiteral("10:14"));

    QSignalSpy timeSpy(pClock, SIGNAL(signal_TimeChanged()));
    QSignalSpy textSpy(pClock, SIGNAL(signal_TimeStringChanged(QString)));
    pClock->IncreaseCurrentTime();
    QCOMPARE(timeSpy.count(), 1);
    // The text shows hours and minutes, so a tick within the minute is announced as time but not
    // as text.
    QCOMPARE(textSpy.count(), 0);
    pClock->IncreaseCurrentTime();
    QCOMPARE(timeSpy.count(), 2);
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(textSpy.at(0).at(0).toString(), QStringLiteral("10:15"));
    // The property hands out the same text that the signal carried.
    QCOMPARE(pClock->property("currentTime").toString(), QStringLiteral("10:15"));
    QCOMPARE(pClock->GetTimeUTC(), Utc("2024-03-05T10:15:00Z"));
}

void TestCasinoTime::timerTicks()
{
    // The real timer, against the computer's steady clock.
    CCasinoTime::SetSteadyClock({});
    CCasinoTime* pClock = MakeClock();
    // Far from the computer's time, so the check below measures ticks from a small known number.
    pClock->SetTimeUTCServer(5000);
    QSignalSpy timeSpy(pClock, SIGNAL(signal_TimeChanged()));
    pClock->SetTicking(true);
    QVERIFY(pClock->IsTicking());
    // Waits for at least one second to be counted. It asks for 5001 or more, as a slow machine may
    // pass several seconds between two looks.
    QTRY_VERIFY_WITH_TIMEOUT(pClock->GetTimeUTC() >= 5001u, 10000);
    QVERIFY(timeSpy.count() >= 1);
}

void TestCasinoTime::ticksCountTheTimeThatPassed_data()
{
    // The steady milliseconds at each tick, and the clock after it (it
    // starts at 5000, with the steady clock at 0).
    QTest::addColumn<QList<int>>("ticksAt");
    QTest::addColumn<QList<int>>("clock");
    // Exactly one second between ticks, as the plain case to compare the others with.
    QTest::newRow("on time") << QList<int>{1000, 2000, 3000} << QList<int>{5001, 5002, 5003};
    // A tick at 950 ms already counts as a whole second, otherwise the clock would stand still for
    // that tick. The error does not add up: 2850 ms is three seconds.
    QTest::newRow("early, as coarse timers fire") << QList<int>{950, 1900, 2850} << QList<int>{5001, 5002, 5003};
    // 1400 ms counts one second and 400 ms remain. At 2900 ms they help to make it three, and at
    // 3400 ms no further second is due.
    QTest::newRow("late, the rest carried") << QList<int>{1400, 2900, 3400} << QList<int>{5001, 5003, 5003};
    // 4300 ms after the start the clock has gained four seconds, three of them in this one tick.
    QTest::newRow("after a busy loop") << QList<int>{1000, 4300, 5300} << QList<int>{5001, 5004, 5005};
    // A tick 200 ms after the last one brings no second.
    QTest::newRow("twice in a second") << QList<int>{1000, 1200, 2000} << QList<int>{5001, 5001, 5002};
    // A reading lower than the one before takes nothing off the clock, and counting goes on from
    // there.
    QTest::newRow("a source that went back") << QList<int>{1000, 500, 1500} << QList<int>{5001, 5001, 5002};
}

// A late tick brings the seconds that passed, not one: the timer drops the
// ticks a busy event loop missed.
void TestCasinoTime::ticksCountTheTimeThatPassed()
{
    QFETCH(QList<int>, ticksAt);
    QFETCH(QList<int>, clock);
    CCasinoTime* pClock = MakeClock();
    pClock->SetTimeUTCServer(5000);
    QSignalSpy timeSpy(pClock, SIGNAL(signal_TimeChanged()));
    // Kept to tell a tick that moved the clock from one that did not, as the time signal belongs
    // to the former only.
    unsigned int before = pClock->GetTimeUTC();
    int changes = 0;
    for (int i = 0; i < ticksAt.size(); ++i) {
        g_llSteadyMs = ticksAt.at(i);
        // What the tick timer calls.
        QVERIFY(QMetaObject::invokeMethod(pClock, "slot_Timer"));
        // Clock and test share a thread, so the slot has run by the time the call returns.
        QCOMPARE(pClock->GetTimeUTC(), unsigned(clock.at(i)));
        changes += pClock->GetTimeUTC() != before ? 1 : 0;
        before = pClock->GetTimeUTC();
        QCOMPARE(timeSpy.count(), changes);
    }
}

// Late ticks under load: the clock keeps the server's pace, so the
// keep-alives find it within their tolerance and nothing jumps.
void TestCasinoTime::lateTicksLeaveNoLagForTheServerToJump()
{
    // The distance between clock and server is looked at after each of the sixty ticks, so a lag
    // that builds up slowly is caught as well.
    CCasinoTime* pClock = MakeClock();
    pClock->SetTimeUTCServer(5000);
    for (int second = 1; second <= 60; ++second) {
        // Each tick 1.6 s late, so the timer drops the next.
        g_llSteadyMs = second * 2600;
        QVERIFY(QMetaObject::invokeMethod(pClock, "slot_Timer"));
        // Cuts the fraction off: at 2600 ms the server stands at 5002, while the clock may already
        // have rounded to 5003. That is why a difference of one second is allowed below.
        const unsigned int server = 5000 + unsigned(g_llSteadyMs / 1000);
        // A server report comes with every second tick. None of them may move the clock, or the
        // test would only prove that the reports repair it.
        if (second % 2 == 0) {
            QSignalSpy timeSpy(pClock, SIGNAL(signal_TimeChanged()));
            pClock->SetTimeUTCServer(server);
            QCOMPARE(timeSpy.count(), 0);
        }
        // The message names the round, so a failure tells after how many ticks the clock drifted.
        QVERIFY2(qAbs(qint64(pClock->GetTimeUTC()) - qint64(server)) <= 1, qPrintable(QString::number(second)));
    }
}

void TestCasinoTime::dateAndTimeTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<unsigned int>("utc");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("dateTime");

    // A quarter to midnight, so that adding an hour changes the date and taking twelve away does
    // not.
    const unsigned int t = Utc("2024-03-05T23:45:00Z");
    QTest::newRow("gmt") << 24 << t << "23:45"
                         << "05.03.2024"
                         << "March 05"
                         << "March 05 23:45";
    // The day changes in the date and in both translated forms, so these too are built from the
    // shifted time and not from UTC.
    QTest::newRow("gmt+1 crosses midnight") << 26 << t << "00:45"
                                            << "06.03.2024"
                                            << "March 06"
                                            << "March 06 00:45";
    QTest::newRow("gmt-12") << 0 << t << "11:45"
                            << "05.03.2024"
                            << "March 05"
                            << "March 05 11:45";
    // 22:59 in UTC is 23:59 in GMT+1, the last minute of the year: the day, month and year must
    // not run ahead.
    QTest::newRow("new year") << 26 << Utc("2024-12-31T22:59:00Z") << "23:59"
                              << "31.12.2024"
                              << "December 31"
                              << "December 31 23:59";
    // 0 stands for no time, so the texts are empty and do not show 1970.
    QTest::newRow("zero") << 24 << 0u << ""
                          << ""
                          << ""
                          << "";
}

void TestCasinoTime::dateAndTimeTexts()
{
    QFETCH(int, index);
    QFETCH(unsigned int, utc);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, shortDate);
    QFETCH(QString, dateTime);

    CCasinoTime* pClock = MakeClock(index);
    QCOMPARE(pClock->GetTimeString(utc), time);
    QCOMPARE(pClock->GetDateString(utc), date);
    // A moment of 0 cannot be given to the clock as its own time, since there it means no server
    // time.
    if (utc != 0) {
        QCOMPARE(pClock->GetDateStringShort(utc).GetTranslatedText(), shortDate);
        QCOMPARE(pClock->GetDateTimeString(utc).GetTranslatedText(), dateTime);
        // The clock's own forms.
        pClock->SetTimeUTCServer(utc);
        // The forms without an argument speak of the clock's current time, which is now the same
        // moment.
        QCOMPARE(pClock->GetTimeString(), time);
        QCOMPARE(pClock->GetDateString(), date);
        QCOMPARE(pClock->GetDateTimeString().GetTranslatedText(), dateTime);
    }
}

void TestCasinoTime::timeSince_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("text");

    // 7200 seconds have passed although the date changed, so the whole distance is measured and
    // not the calendar days. Zero minutes are still written out.
    QTest::newRow("over midnight") << "2024-03-05T23:00:00Z"
                                   << "2024-03-06T01:00:00Z"
                                   << "2 hours, 0 minutes";
    // 25 hours, 1 minute and 30 seconds: the odd seconds are cut off, and a one takes the single
    // form of its unit.
    QTest::newRow("one of each") << "2024-03-05T10:00:00Z"
                                 << "2024-03-06T11:01:30Z"
                                 << "1 day, 1 hour, 1 minute";
    // Zero hours are left out, unlike zero minutes.
    QTest::newRow("days and minutes") << "2024-03-01T10:00:00Z"
                                      << "2024-03-04T10:05:00Z"
                                      << "3 days, 5 minutes";
    // 59 seconds are no full minute, and the text says "0 minutes" instead of being empty.
    QTest::newRow("seconds only") << "2024-03-05T10:00:00Z"
                                  << "2024-03-05T10:00:59Z"
                                  << "0 minutes";
    QTest::newRow("just under a day") << "2024-03-05T10:00:00Z"
                                      << "2024-03-06T09:59:00Z"
                                      << "23 hours, 59 minutes";
}

void TestCasinoTime::timeSince()
{
    QFETCH(QString, then);
    QFETCH(QString, now);
    QFETCH(QString, text);

    // The zone plays no part in the difference.
    CCasinoTime* pClock = MakeClock(40);
    // The server's report sets the present of the clock; the moment asked about lies before it.
    pClock->SetTimeUTCServer(Utc(qPrintable(now)));
    QCOMPARE(pClock->TimeSinceString(Utc(qPrintable(then))).GetTranslatedText(), text);
    // 0 stands for no moment, so there is nothing to say about it.
    QVERIFY(pClock->TimeSinceString(0).GetTranslatedText().isEmpty());
}

void TestCasinoTime::timeTo_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // 25 hours and 3 minutes split into 1 day, 1 hour and 3 minutes. A full day picks the pattern
    // with days, a full hour the one with hours, anything less the one with minutes.
    QTest::newRow("25 h 3 min") << "2024-03-05T10:00:00Z"
                                << "2024-03-06T11:03:00Z"
                                << "TIMEDIFF_DHM"
                                << "1d 1h 3m";
    QTest::newRow("25 h 3 min from late evening") << "2024-03-05T23:00:00Z"
                                                  << "2024-03-07T00:03:00Z"
                                                  << "TIMEDIFF_DHM"
                                                  << "1d 1h 3m";
    // The date changes, but two and a half hours are no day, so the pattern with hours is chosen.
    QTest::newRow("over midnight") << "2024-03-05T23:00:00Z"
                                   << "2024-03-06T01:30:00Z"
                                   << "TIMEDIFF_HM"
                                   << "2h 30m";
    // One second short of an hour: cut to 59 minutes, so it stays with the minutes pattern.
    QTest::newRow("minutes") << "2024-03-05T10:00:00Z"
                             << "2024-03-05T10:59:59Z"
                             << "TIMEDIFF_M"
                             << "59m";
    QTest::newRow("now") << "2024-03-05T10:00:00Z"
                         << "2024-03-05T10:00:00Z"
                         << "TIMEDIFF_M"
                         << "0m";
}

void TestCasinoTime::timeTo()
{
    QFETCH(QString, now);
    QFETCH(QString, then);
    QFETCH(QString, key);
    QFETCH(QString, text);

    CCasinoTime* pClock = MakeClock(24);
    pClock->SetTimeUTCServer(Utc(qPrintable(now)));
    const CTranslationItem item = pClock->TimeToString(Utc(qPrintable(then)));
    QCOMPARE(item.GetTranslationKey(), key);
    QCOMPARE(item.GetTranslatedText(), text);
    // The three values are there whichever pattern was chosen, even if its text uses just one of
    // them.
    QVERIFY(item.GetPlaceholders().contains(QStringLiteral("#d#")));
    QVERIFY(item.GetPlaceholders().contains(QStringLiteral("#h#")));
    QVERIFY(item.GetPlaceholders().contains(QStringLiteral("#min#")));
    QVERIFY(pClock->TimeToString(0).GetTranslatedText().isEmpty());
}

void TestCasinoTime::timeDiffChoosesDirection()
{
    CCasinoTime* pClock = MakeClock(24);
    const unsigned int now = Utc("2024-03-05T10:00:00Z");
    pClock->SetTimeUTCServer(now);
    // A past moment gets the spelled-out form of TimeSinceString, a future one the pattern of
    // TimeToString, so the same 7200 seconds read differently.
    QCOMPARE(pClock->GetTimeDiffString(now - 7200).GetTranslatedText(), QStringLiteral("2 hours, 0 minutes"));
    QCOMPARE(pClock->GetTimeDiffString(now + 7200).GetTranslatedText(), QStringLiteral("2h 0m"));
    // The present moment is treated as a future one, with the minutes pattern.
    QCOMPARE(pClock->GetTimeDiffString(now).GetTranslationKey(), QStringLiteral("TIMEDIFF_M"));
    // The sign gives the direction: positive is still to come, negative has passed.
    QCOMPARE(pClock->GetSecondsTo(now + 90), 90);
    QCOMPARE(pClock->GetSecondsTo(now - 90), -90);
}

void TestCasinoTime::timeDiffEmptyWhileUnset()
{
    // A computer clock at 0 leaves the casino clock unset until the server speaks.
    g_llSystemNow = 0;
    // Made after the computer's time was set to 0, because a clock takes its starting time when it
    // is created.
    CCasinoTime* pClock = MakeClock(24);
    QCOMPARE(pClock->GetTimeUTC(), 0u);
    QVERIFY(pClock->GetTimeString().isEmpty());
    QVERIFY(pClock->GetDateString().isEmpty());
    // There is a target, but no present to measure it from, so the result is empty and not a
    // difference to 1970.
    QVERIFY(pClock->GetTimeDiffString(1000).GetTranslatedText().isEmpty());
    QVERIFY(pClock->GetTimeDiffString(1000).GetTranslationKey().isEmpty());
}

void TestCasinoTime::timezoneList()
{
    CCasinoTime* pClock = MakeClock();
    const QStringList list = pClock->GetTimezoneList();
    // From -12 to +14 hours in half-hour steps makes 26 * 2 + 1 = 53 zones, and the automatic one
    // follows at index 53.
    QCOMPARE(list.size(), 54);
    QCOMPARE(list.first(), QStringLiteral("GMT-12"));
    QCOMPARE(list.at(23), QStringLiteral("GMT-0:30"));
    QCOMPARE(list.at(24), QStringLiteral("GMT+0"));
    QCOMPARE(list.at(52), QStringLiteral("GMT+14"));
    QCOMPARE(list.last(), QStringLiteral("Automatic"));
}

void TestCasinoTime::reportsFromAnotherThreadArriveInOrder()
{
    CCasinoTime* pClock = MakeClock();
    QList<unsigned int> seen;
    // Reads the stored time while the signal is handled, so a report overwritten before its
    // announcement would show up as a wrong entry.
    connect(pClock, &CCasinoTime::signal_ServerTimeChanged, this, [&] { seen << pClock->GetTimeUTCServer(); });
    QSignalSpy zoneSpy(pClock, SIGNAL(signal_TimeZoneChanged()));

    QThread* pWorker = QThread::create([pClock] {
        // Ten times, from 1000 to 1090. They lie ten seconds apart, more than the tolerated five,
        // so the clock follows each of them.
        for (unsigned int t = 1000; t < 1100; t += 10)
            pClock->SetTimeUTCServer(t);
        pClock->SetTimezoneServer(2);
    });
    pWorker->start();
    // The event loop of this thread does not run during the wait, so the reports stay queued until
    // the QTRY check lets it run.
    QVERIFY(pWorker->wait(5000));
    delete pWorker;
    // Nothing has reached the clock yet: the reports wait for its thread.
    QCOMPARE(pClock->GetTimeUTCServer(), 0u);
    QTRY_COMPARE(seen.size(), 10);
    for (int i = 0; i < seen.size(); ++i)
        QCOMPARE(seen.at(i), 1000u + 10u * unsigned(i));
    QCOMPARE(pClock->GetTimeUTC(), 1090u);
    // The zone was reported after the times, so it arrives behind them.
    QTRY_COMPARE(pClock->GetTimezoneServer(), 2);
    QCOMPARE(zoneSpy.count(), 0);
}

void TestCasinoTime::lateReportCountsFromItsMoment_data()
{
    // How long the report lay waiting before the clock took it; the server time expected is 1000
    // plus that wait in whole seconds.
    QTest::addColumn<qint64>("waitedMs");
    QTest::addColumn<unsigned int>("server");
    QTest::newRow("taken at once") << qint64(0) << 1000u;
    // Waits are rounded to the nearest second: 499 ms add nothing, 500 ms add one.
    QTest::newRow("under half a second") << qint64(499) << 1000u;
    QTest::newRow("half a second") << qint64(500) << 1001u;
    QTest::newRow("40 seconds behind the packets") << qint64(40000) << 1040u;
    // A stamp the steady clock has not reached yet counts as now.
    QTest::newRow("stamped ahead") << qint64(-3000) << 1000u;
}

void TestCasinoTime::lateReportCountsFromItsMoment()
{
    QFETCH(qint64, waitedMs);
    QFETCH(unsigned int, server);

    CCasinoTime* pClock = MakeClock();
    // High enough that the longest wait still gives a stamp above zero: 100000 - 40000 = 60000.
    g_llSteadyMs = 100000;
    // The second argument is the steady time at which the report was made, not the moment of this
    // call.
    pClock->SetTimeUTCServer(1000, g_llSteadyMs - waitedMs);
    QCOMPARE(pClock->GetTimeUTCServer(), server);
    QCOMPARE(pClock->GetTimeUTC(), server);
    // 0 still means no server time.
    pClock->SetTimeUTCServer(0, g_llSteadyMs - waitedMs);
    // The wait must not be added to 0, or a report of no time would turn into one a few seconds
    // after 1970.
    QCOMPARE(pClock->GetTimeUTCServer(), 0u);
}

// A keep-alive reported by the socket's thread waits for the clock's thread
// behind the packets queued before it. Taken as the time of its arrival it
// set the clock back by the wait, and the next keep-alive forward again: a
// countdown running meanwhile lost those seconds (an offer of 90 seconds
// ran out within a few).
void TestCasinoTime::queuedReportKeepsTheCountdown()
{
    CCasinoTime* pClock = MakeClock();
    // The countdown and the checks are measured from here, as the clock starts at the computer's
    // time.
    const unsigned int start = pClock->GetTimeUTC();
    // No stamp is passed: the clock has to note the steady time itself when the worker calls,
    // before the report is queued. The steady time is 0 at that point.
    QThread* pWorker = QThread::create([pClock, start] { pClock->SetTimeUTCServer(start); });
    pWorker->start();
    // Lets the worker finish before the steady time is changed below, so its report surely belongs
    // to the start.
    QVERIFY(pWorker->wait(5000));
    delete pWorker;
    // The clock's thread is busy for 80 seconds, its ticks counting them.
    for (int i = 0; i < 80; ++i) {
        // The steady time moves along with the ticks, so it can later tell how long the report has
        // been waiting.
        g_llSteadyMs += 1000;
        pClock->IncreaseCurrentTime();
    }
    CCountDown countDown;
    QSignalSpy finished(&countDown, &CCountDown::signal_CountDownFinished);
    // Started while the old report is still queued, with the clock at start + 80.
    countDown.Start(90);
    // The event loop now delivers the report. It says start, has waited 80 seconds and so counts
    // as start + 80, exactly where the clock stands.
    QTRY_COMPARE(pClock->GetTimeUTCServer(), start + 80);
    QCOMPARE(pClock->GetTimeUTC(), start + 80);
    QCOMPARE(countDown.GetLeft(), 90u);
    // The next keep-alive, in time, moves nothing either.
    pClock->SetTimeUTCServer(start + 81);
    // One second ahead is within the tolerance, so the clock stays and the countdown loses
    // nothing.
    QCOMPARE(pClock->GetTimeUTC(), start + 80);
    QCOMPARE(countDown.GetLeft(), 90u);
    QCOMPARE(finished.count(), 0);
}

// The event loop was busy for 95 seconds and the tick is overdue: an offer
// of 90 seconds taken up meanwhile starts from the time now, so the late tick
// takes nothing from it.
void TestCasinoTime::countdownStartedBeforeALateTick()
{
    CCasinoTime* pClock = MakeClock();
    // The timer is on, as in normal running, but no event loop runs in this test, so its tick
    // stays overdue.
    pClock->SetTicking(true);
    const unsigned int start = pClock->GetTimeUTC();
    // 95 seconds pass unnoticed, more than the countdown's 90: charged to it later, they would end
    // it at once.
    g_llSteadyMs += 95000;
    CCountDown countDown;
    QSignalSpy finished(&countDown, &CCountDown::signal_CountDownFinished);
    countDown.Start(90);
    // Starting the countdown has already brought the clock up to date, so its 90 seconds are
    // counted from start + 95.
    QCOMPARE(pClock->GetTimeUTC(), start + 95);
    // The overdue tick.
    pClock->CatchUp();
    // The 95 seconds were counted once; the late tick finds none left to add.
    QCOMPARE(pClock->GetTimeUTC(), start + 95);
    QCOMPARE(countDown.GetLeft(), 90u);
    QCOMPARE(finished.count(), 0);
    pClock->SetTicking(false);
}

// A core application is enough here: timers and queued calls need its event loop, but no window
// system.
QTEST_GUILESS_MAIN(TestCasinoTime)
#include "tst_casinotime.moc"
