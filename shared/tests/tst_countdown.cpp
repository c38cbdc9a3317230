/*
 * Exercises CCountDown against a clock that is moved by hand. For each test, init stops the
 * clock's own ticking and sets it to 1000, so a start with 5 seconds aims at 1005 and
 * IncreaseCurrentTime stands for one second passing. The countdown reacts to the clock and reports
 * through a changed signal with the text and a finished signal, both watched by spies. The texts
 * pass through the translations, so one fixture with languages 2 and 3 serves the whole run. After
 * each test the clock is destroyed and the simulated system time put back.
 */
#include "CCasinoTime.h"
#include "CCountDown.h"
#include "CTranslation.h"
#include "TranslationFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
typedef GlobalDefines G;
// The seconds that the replaced system clock reports. A test may change them before a new clock is
// made; cleanup restores this value.
qint64 g_llSystemNow = 1700000000;
} // namespace

class TestCountDown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsStoppedWithTheZeroText();
    void countsDownTickByTick();
    void forms_data();
    void forms();
    void sameFormTwiceAnnouncesNothing();
    void restartFollowsTheLanguage();
    void endTime_data();
    void endTime();
    void hugeCountdownsDoNotWrap_data();
    void hugeCountdownsDoNotWrap();
    void zeroStartsStop();
    void stopDoesNotFinish();
    void countsUp();
    void restartReplacesTheTarget();
    void clockJumpFinishes();
    void unsetClockHoldsTheCountdown();
    void listenerMayDeleteOnFinish();

private:
    // Looked up on each call instead of being stored, because cleanup destroys the clock and a
    // kept pointer would dangle.
    CCasinoTime* Clock() { return CCasinoTime::GetInstance(); }

    CTranslationFixture m_Fixture;
};

void TestCountDown::initTestCase()
{
    // The first function reads the global when it is called, so a later assignment to
    // g_llSystemNow takes effect without installing the functions again.
    CCasinoTime::SetSystemClock({[] { return g_llSystemNow; }, [] { return 0; }});
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")},
                               {3, QStringLiteral("de"), QStringLiteral("Deutsch")}},
                              {{2, "core", "days", QStringLiteral("days")}, {3, "core", "days", QStringLiteral("Tage")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestCountDown::cleanupTestCase()
{
    m_Fixture.Finish();
    CCasinoTime::SetSystemClock({});
}

void TestCountDown::init()
{
    CSettings::GetInstance()->SetTimezoneIndex30(24, nullptr, false);
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    // Ticking goes off before the time is set. A real second passing in between would otherwise
    // spoil the exact 1000 that the tests calculate from.
    pClock->SetTicking(false);
    pClock->SetTimeUTCServer(1000);
    QCOMPARE(pClock->GetTimeUTC(), 1000u);
}

void TestCountDown::cleanup()
{
    // The guard turns null only when the clock is really gone. Waiting for that lets a deletion on
    // a later turn of the event loop complete before the next test asks for a clock.
    QPointer<CCasinoTime> guard(CCasinoTime::GetInstance());
    CCasinoTime::DestroyInstance();
    QVERIFY(WaitUntil([&] { return guard.isNull(); }, 1000));
    g_llSystemNow = 1700000000;
}

void TestCountDown::startsStoppedWithTheZeroText()
{
    CCountDown countdown;
    QVERIFY(!countdown.IsRunning());
    QCOMPARE(countdown.GetType(), G::CST_Normal);
    QCOMPARE(countdown.GetText().GetTranslatedText(), QStringLiteral("00:00:00"));
    QCOMPARE(countdown.GetLeft(), 0u);
    QCOMPARE(countdown.GetSince(), 0u);
}

void TestCountDown::countsDownTickByTick()
{
    CCountDown countdown;
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));

    // The spies are already attached, so the text announced by the start itself, 00:00:03, is
    // recorded too.
    countdown.Start(3);
    QVERIFY(countdown.IsRunning());
    QCOMPARE(countdown.GetLeft(), 3u);
    QStringList texts;
    // Moves the announced texts into the list and empties the spy, so that afterwards
    // changed.count() tells what came since the last call.
    auto record = [&] {
        for (const QList<QVariant>& args : qAsConst(changed))
            texts << args.at(0).toString();
        changed.clear();
    };
    record();
    // The target is 1003. The ticks to 1001, 1002 and 1003 leave 2, 1 and 0 seconds, and at 1003
    // the countdown shows zero but still runs.
    for (int tick = 0; tick < 3; ++tick) {
        Clock()->IncreaseCurrentTime();
        record();
        QCOMPARE(finished.count(), 0);
    }
    QCOMPARE(texts, (QStringList{"00:00:03", "00:00:02", "00:00:01", "00:00:00"}));
    QVERIFY(countdown.IsRunning());
    QCOMPARE(countdown.GetLeft(), 0u);

    // The finish comes one tick after the zero text, when the clock reads 1004 and has passed the
    // target.
    Clock()->IncreaseCurrentTime();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!countdown.IsRunning());
    QCOMPARE(changed.count(), 0); // the zero text was already shown

    // Once finished, the clock no longer reaches it.
    Clock()->IncreaseCurrentTime();
    QCOMPARE(finished.count(), 1);
}

void TestCountDown::forms_data()
{
    QTest::addColumn<G::CountdownStringType>("form");
    QTest::addColumn<unsigned int>("seconds");
    QTest::addColumn<QString>("text");

    // 3725 is 1 * 3600 + 2 * 60 + 5.
    QTest::newRow("normal") << G::CST_Normal << 3725u << "01:02:05";
    // 172799 is one second short of two days (2 * 86400), the last value that is still written in
    // hours.
    QTest::newRow("normal below two days") << G::CST_Normal << 172799u << "47:59:59";
    // 200000 / 86400 is about 2.3, of which the whole days are shown, with the word taken from the
    // translations.
    QTest::newRow("normal in days") << G::CST_Normal << 200000u << "2 days";
    // 200000 is 55 hours and 2000 seconds. The hours are left out and 2000 seconds are 33 minutes
    // and 20 seconds.
    QTest::newRow("minutes and seconds drop the hours") << G::CST_MinAndSecs << 200000u << "33:20";
    QTest::newRow("seconds") << G::CST_Seconds << 200000u << "200000";
}

void TestCountDown::forms()
{
    QFETCH(G::CountdownStringType, form);
    QFETCH(unsigned int, seconds);
    QFETCH(QString, text);

    CCountDown countdown;
    // The form is set before the spy is attached, so the one announcement counted below belongs to
    // the start alone.
    countdown.SetType(form);
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    countdown.Start(seconds);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), text);
    QCOMPARE(countdown.GetText().GetTranslatedText(), text);
}

void TestCountDown::sameFormTwiceAnnouncesNothing()
{
    CCountDown countdown;
    countdown.Start(3);
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    // The first call turns 00:00:03 into "3" and announces it. The second leaves the text as it
    // is, so nothing is sent.
    countdown.SetType(G::CST_Seconds);
    countdown.SetType(G::CST_Seconds);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("3"));
}

// A countdown started again at the second it shows keeps its text, unless
// the language changed since: then the days read in the new one.
void TestCountDown::restartFollowsTheLanguage()
{
    CCountDown countdown;
    countdown.Start(200000);
    // Attached after the first start, so "2 days" is not counted and only the restarts are
    // watched.
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    countdown.Start(200000);
    QCOMPARE(changed.count(), 0);
    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, true);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), 3);
    countdown.Start(200000);
    // Switched back before the comparisons, because a failing QCOMPARE leaves the function and
    // later tests would run in German. The count of one also shows that switching the language
    // announces nothing by itself; the countdown even keeps "2 Tage" until its next start.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("2 Tage"));
    QCOMPARE(countdown.GetText().GetTranslatedText(), QStringLiteral("2 Tage"));
}

void TestCountDown::endTime_data()
{
    QTest::addColumn<unsigned int>("endTime");
    QTest::addColumn<bool>("running");
    QTest::addColumn<unsigned int>("left");

    QTest::newRow("future") << 1010u << true << 10u;
    // An end time equal to the present second already counts as over.
    QTest::newRow("now") << 1000u << false << 0u;
    QTest::newRow("past") << 10u << false << 0u;
}

void TestCountDown::endTime()
{
    QFETCH(unsigned int, endTime);
    QFETCH(bool, running);
    QFETCH(unsigned int, left);

    CCountDown countdown;
    // The countdown is running when StartEndTime is called, so the rows "now" and "past" show that
    // it is stopped, not merely left unstarted. Stopping this way sends no finished signal.
    countdown.Start(50);
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
    countdown.StartEndTime(endTime);
    QCOMPARE(countdown.IsRunning(), running);
    QCOMPARE(countdown.GetLeft(), left);
    QCOMPARE(finished.count(), 0);
}

void TestCountDown::hugeCountdownsDoNotWrap_data()
{
    QTest::addColumn<unsigned int>("seconds");
    QTest::addColumn<unsigned int>("left");

    // The clock reads 1000; the end time is held at the last second there is.
    QTest::newRow("ends on the last second") << 0xFFFFFFFFu - 1000 << 0xFFFFFFFFu - 1000;
    // 1000 + 0xFFFFFFFF - 999 is one more than 32 bits hold and would wrap to 0. With the end held
    // at the last second, as much is left as in the row above.
    QTest::newRow("one past it") << 0xFFFFFFFFu - 999 << 0xFFFFFFFFu - 1000;
    QTest::newRow("largest") << 0xFFFFFFFFu << 0xFFFFFFFFu - 1000;
}

void TestCountDown::hugeCountdownsDoNotWrap()
{
    QFETCH(unsigned int, seconds);
    QFETCH(unsigned int, left);

    CCountDown countdown;
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
    countdown.Start(seconds);
    QVERIFY(countdown.IsRunning());
    QCOMPARE(countdown.GetLeft(), left);
    // The clock moves to 1001, so one second less is left. A wrapped end time would lie behind the
    // clock and finish the countdown here.
    Clock()->IncreaseCurrentTime();
    QVERIFY(countdown.IsRunning());
    QCOMPARE(countdown.GetLeft(), left - 1);
    QCOMPARE(finished.count(), 0);
}

void TestCountDown::zeroStartsStop()
{
    for (int useFromTime = 0; useFromTime < 2; ++useFromTime) {
        CCountDown countdown;
        // Counting up from 990 at 1000 shows ten seconds. Without this the text would already be
        // zero, and the stop would have no change to announce.
        countdown.StartFromTime(990);
        QVERIFY(countdown.IsRunning());
        QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
        QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
        if (useFromTime)
            countdown.StartFromTime(0);
        else
            countdown.Start(0);
        QVERIFY(!countdown.IsRunning());
        QCOMPARE(countdown.GetSince(), 0u);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("00:00:00"));
        Clock()->IncreaseCurrentTime();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(finished.count(), 0);
    }
}

void TestCountDown::stopDoesNotFinish()
{
    CCountDown countdown;
    countdown.Start(5);
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
    countdown.Stop();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("00:00:00"));
    // Ten ticks carry the clock to 1010, past the old target of 1005, where a countdown still
    // listening would have finished.
    for (int i = 0; i < 10; ++i)
        Clock()->IncreaseCurrentTime();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(changed.count(), 1);
}

void TestCountDown::countsUp()
{
    CCountDown countdown;
    countdown.SetType(G::CST_Seconds);
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
    countdown.StartFromTime(990);
    // 1000 - 990 is 10. While counting up there is nothing left to run down, so GetLeft stays at
    // 0.
    QCOMPARE(countdown.GetSince(), 10u);
    QCOMPARE(countdown.GetLeft(), 0u);
    for (int i = 0; i < 5; ++i)
        Clock()->IncreaseCurrentTime();
    QCOMPARE(countdown.GetSince(), 15u);
    // One announcement for the start and one for each of the five ticks.
    QCOMPARE(changed.count(), 6);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("15"));
    QVERIFY(countdown.IsRunning());
    QCOMPARE(finished.count(), 0);

    // Counting up from a moment still ahead shows zero until it is reached.
    countdown.StartFromTime(1010);
    // The clock reads 1005 by now, five seconds before the new start. As unsigned numbers 1005 -
    // 1010 would wrap to a huge value, so zero is expected instead.
    QCOMPARE(countdown.GetText().GetTranslatedText(), QStringLiteral("0"));
    QCOMPARE(countdown.GetSince(), 0u);
}

void TestCountDown::restartReplacesTheTarget()
{
    CCountDown countdown;
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
    countdown.Start(100);
    countdown.Start(1);
    QCOMPARE(countdown.GetLeft(), 1u);
    // Drops what the two starts announced, so that only the tick is counted.
    changed.clear();
    Clock()->IncreaseCurrentTime();
    // One connection: one announcement per tick.
    QCOMPARE(changed.count(), 1);
    // The new target is 1001: the first tick reached it and this one passes it. The old target of
    // 1100 plays no part.
    Clock()->IncreaseCurrentTime();
    QCOMPARE(finished.count(), 1);
}

void TestCountDown::clockJumpFinishes()
{
    CCountDown countdown;
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
    countdown.Start(100);
    // The clock leaps over the target of 1100 without stopping on it, so the finish has to depend
    // on the time being past the target, not equal to it. The zero text has to appear although no
    // tick showed it.
    Clock()->SetTimeUTCServer(2000);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!countdown.IsRunning());
    QCOMPARE(countdown.GetText().GetTranslatedText(), QStringLiteral("00:00:00"));
}

void TestCountDown::unsetClockHoldsTheCountdown()
{
    // A fresh clock on a computer whose time reads 0 stays unset.
    cleanup();
    // Set after cleanup, which puts the usual time back, and before GetInstance makes the new
    // clock.
    g_llSystemNow = 0;
    CCasinoTime::GetInstance()->SetTicking(false);
    QCOMPARE(Clock()->GetTimeUTC(), 0u);

    CCountDown countdown;
    QSignalSpy changed(&countdown, SIGNAL(signal_CountDownChanged(QString)));
    QSignalSpy finished(&countdown, SIGNAL(signal_CountDownFinished()));
    countdown.Start(5);
    QVERIFY(countdown.IsRunning());
    // With the clock at 0 there is no time to measure against: the countdown counts as running,
    // yet nothing is left and the text stays as it was.
    QCOMPARE(countdown.GetLeft(), 0u);
    QCOMPARE(countdown.GetText().GetTranslatedText(), QStringLiteral("00:00:00"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(finished.count(), 0);

    // Its target was counted from 0: the first set time ends it.
    Clock()->SetTimeUTCServer(1000);
    QCOMPARE(finished.count(), 1);
}

void TestCountDown::listenerMayDeleteOnFinish()
{
    QPointer<CCountDown> countdown(new CCountDown);
    // The listener deletes the sender while its signal is still being delivered, so the countdown
    // must not touch its own members after emitting it.
    connect(countdown.data(), &CCountDown::signal_CountDownFinished, this, [&] { delete countdown.data(); });
    countdown->Start(1);
    Clock()->IncreaseCurrentTime();
    Clock()->IncreaseCurrentTime();
    QVERIFY(countdown.isNull());
    // One more tick after the deletion: the clock must no longer call the destroyed countdown.
    Clock()->IncreaseCurrentTime();
}

QTEST_GUILESS_MAIN(TestCountDown)
#include "tst_countdown.moc"
