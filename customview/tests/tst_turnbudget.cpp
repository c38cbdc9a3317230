#include "SignalHelpers.h"
#include "TurnBudget.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Table windows repainting in one turn of the loop: those beyond the turn's
// budget wait for the next turn, and every window is painted in the end.
class TestTurnBudget : public QObject
{
    Q_OBJECT

private slots:
    void repaintsBeyondTheBudgetWaitForTheNextTurn_data();
    void repaintsBeyondTheBudgetWaitForTheNextTurn();
    void slowRepaintStillComesEveryTurn();
    void unpacedWindowsPaintTogether();
    void aWindowRepaintsAtMostOncePerFrame();
    void windowGoneWhileItsRepaintWaits();
    void wholePiecesTakeATurnEach();
    void outsideALoopNothingWaits();
};

namespace {
void Busy(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
    }
}

// A window whose paint takes a set time and notes the turn it came in.
class CSlowWindow : public QWidget
{
public:
    CSlowWindow(int paintMs, QList<quint64>* turns, QList<qint64>* times = nullptr)
        : m_iPaintMs(paintMs), m_pTurns(turns), m_pTimes(times)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(60, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Busy(m_iPaintMs);
        m_pTurns->append(TurnBudget::Turn());
        if (m_pTimes)
            m_pTimes->append(Clock().elapsed());
    }

public:
    static QElapsedTimer& Clock()
    {
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        return clock;
    }

private:
    int m_iPaintMs;
    QList<quint64>* m_pTurns;
    QList<qint64>* m_pTimes;
};

struct SWindows
{
    QList<quint64> turns;
    QList<qint64> times;
    std::vector<std::unique_ptr<CSlowWindow>> windows;

    SWindows(int count, int paintMs, bool paced)
    {
        for (int i = 0; i < count; ++i) {
            windows.emplace_back(new CSlowWindow(paintMs, &turns, &times));
            if (paced)
                TurnBudget::PaceRepaints(windows.back().get());
            windows.back()->show();
        }
        for (const auto& pWindow : windows)
            QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
        // The first paints of the shown windows are not what is measured.
        QTest::qWait(50);
        turns.clear();
        times.clear();
    }

    void UpdateAll()
    {
        for (const auto& pWindow : windows)
            pWindow->update();
    }

    // The most paints any one turn held.
    int MostInOneTurn() const
    {
        QMap<quint64, int> perTurn;
        for (quint64 turn : turns)
            ++perTurn[turn];
        int most = 0;
        for (int n : perTurn)
            most = qMax(most, n);
        return most;
    }
};
} // namespace

void TestTurnBudget::repaintsBeyondTheBudgetWaitForTheNextTurn_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("paintMs");
    QTest::addColumn<int>("mostPerTurn");

    // A paint may start while the turn is younger than the budget.
    QTest::newRow("24 windows of 5 ms") << 24 << 5 << 2;
    QTest::newRow("6 windows of 3 ms") << 6 << 3 << 3;
    QTest::newRow("4 windows of 12 ms") << 4 << 12 << 1;
}

void TestTurnBudget::repaintsBeyondTheBudgetWaitForTheNextTurn()
{
    QFETCH(int, windows);
    QFETCH(int, paintMs);
    QFETCH(int, mostPerTurn);

    SWindows shown(windows, paintMs, true);
    shown.UpdateAll();
    QVERIFY(RunLoopUntil([&] { return shown.turns.size() >= windows; }));
    QVERIFY2(shown.MostInOneTurn() <= mostPerTurn, qPrintable(QString::number(shown.MostInOneTurn())));
    // Each window once: a request that waited is not painted twice.
    RunLoopUntil([] { return false; }, 30);
    QCOMPARE(shown.turns.size(), windows);
}

void TestTurnBudget::slowRepaintStillComesEveryTurn()
{
    // One window whose paint alone is beyond the budget is never held back.
    SWindows shown(1, 20, true);
    for (int i = 0; i < 3; ++i) {
        shown.UpdateAll();
        QVERIFY(RunLoopUntil([&] { return shown.turns.size() == i + 1; }));
    }
}

void TestTurnBudget::unpacedWindowsPaintTogether()
{
    // The fixture measures what it should: without the pacing all windows
    // of a turn paint in it.
    SWindows shown(6, 3, false);
    shown.UpdateAll();
    QVERIFY(RunLoopUntil([&] { return shown.turns.size() >= 6; }));
    QCOMPARE(shown.MostInOneTurn(), 6);
}

void TestTurnBudget::aWindowRepaintsAtMostOncePerFrame()
{
    // A window changed every few milliseconds (a burst of game packets) is
    // painted once a frame, and what changed last is painted in the end.
    SWindows shown(1, 0, true);
    CSlowWindow* pWindow = shown.windows.front().get();
    QElapsedTimer burst;
    burst.start();
    qint64 lastChange = 0;
    int changes = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (burst.elapsed() >= 300) {
            ticker.stop();
            return;
        }
        pWindow->update();
        lastChange = CSlowWindow::Clock().elapsed();
        ++changes;
    });
    ticker.start(2);
    QVERIFY(RunLoopUntil([&] { return !ticker.isActive(); }));
    QVERIFY(RunLoopUntil([&] { return !shown.times.isEmpty() && shown.times.last() >= lastChange; }));
    RunLoopUntil([] { return false; }, 3 * TurnBudget::FrameMs);
    // Changes were taken together (how many fit a frame depends on the
    // machine; the gaps below are what pacing guarantees).
    QVERIFY2(changes > shown.times.size(), qPrintable(QString::number(changes)));
    // Not starved either: it kept painting while it changed.
    QVERIFY2(shown.times.size() >= 3, qPrintable(QString::number(shown.times.size())));
    // A paint's own latency stretches or shrinks a gap by a little.
    for (int i = 1; i < shown.times.size(); ++i)
        QVERIFY2(shown.times.at(i) - shown.times.at(i - 1) >= TurnBudget::FrameMs - 5,
                 qPrintable(QString::number(shown.times.at(i) - shown.times.at(i - 1))));
}

void TestTurnBudget::windowGoneWhileItsRepaintWaits()
{
    // The second change waits for the frame's end; the window ends first.
    auto shown = std::make_unique<SWindows>(2, 0, true);
    for (const auto& pWindow : shown->windows)
        pWindow->update();
    QVERIFY(RunLoopUntil([&] { return shown->times.size() >= 2; }));
    for (const auto& pWindow : shown->windows)
        pWindow->update();
    shown->windows.front().reset();
    // The other window's waiting change is still painted, once.
    QVERIFY(RunLoopUntil([&] { return shown->times.size() >= 3; }));
    RunLoopUntil([] { return false; }, 3 * TurnBudget::FrameMs);
    QCOMPARE(shown->times.size(), 3);
}

void TestTurnBudget::wholePiecesTakeATurnEach()
{
    // Five zero timers fall due in one turn; each piece that may not run
    // now asks again on the next. A small piece after a whole one waits too.
    QList<quint64> wholeTurns;
    QList<quint64> smallTurns;
    std::vector<std::unique_ptr<QTimer>> timers;
    for (int i = 0; i < 6; ++i) {
        timers.emplace_back(new QTimer);
        QTimer* pTimer = timers.back().get();
        pTimer->setSingleShot(true);
        pTimer->setInterval(0);
        const bool whole = i < 5;
        connect(pTimer, &QTimer::timeout, this, [&, pTimer, whole] {
            if (!(whole ? TurnBudget::TakeWhole() : TurnBudget::Take())) {
                pTimer->start();
                return;
            }
            (whole ? wholeTurns : smallTurns) << TurnBudget::Turn();
        });
    }
    for (const auto& pTimer : timers)
        pTimer->start();
    QVERIFY(RunLoopUntil([&] { return wholeTurns.size() == 5 && smallTurns.size() == 1; }));
    for (int i = 1; i < wholeTurns.size(); ++i)
        QVERIFY2(wholeTurns.at(i) > wholeTurns.at(i - 1), qPrintable(QString::number(i)));
    QVERIFY(!wholeTurns.contains(smallTurns.first()));
}

void TestTurnBudget::outsideALoopNothingWaits()
{
    // Start-up code and tests call without a running loop: no later turn
    // is sure to come, so nothing is held back however long this takes.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(TurnBudget::TakeWhole());
        Busy(TurnBudget::BudgetMs + 2);
        QVERIFY(TurnBudget::Take());
    }
}

QTEST_MAIN(TestTurnBudget)
#include "tst_turnbudget.moc"
