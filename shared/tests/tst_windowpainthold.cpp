#include "WindowPaintHold.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

// A window held while the hold lasts shows but does not paint until the hold
// ends; windows the hold must not take paint as ever.
namespace {
class CPaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};
} // namespace

class TestWindowPaintHold : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { WindowPaintHold::End(); }
    void heldWindowPaintsOnlyAfterTheEnd();
    void windowsTheHoldLeaves_data();
    void windowsTheHoldLeaves();
    void windowGoneBeforeTheEnd();
    void workAfterTheHold();
    void workRunNowKeepsTheHold();
    void droppedHoldRunsNoWork();
};

void TestWindowPaintHold::heldWindowPaintsOnlyAfterTheEnd()
{
    WindowPaintHold::Begin();
    CPaintCounter window;
    window.resize(120, 80);
    WindowPaintHold::Hold(&window);
    // Updates asked for while held change nothing either.
    window.show();
    window.update();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Whatever repaint the show and the update posted is delivered now, not
    // waited for a while: a slow machine would pass a wait unseen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(window.paints, 0);
    QVERIFY(WindowPaintHold::IsHolding());

    WindowPaintHold::End();
    QVERIFY(!WindowPaintHold::IsHolding());
    QVERIFY(window.updatesEnabled());
    QTRY_VERIFY(window.paints > 0);
}

void TestWindowPaintHold::windowsTheHoldLeaves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no hold on") << "no hold";
    QTest::newRow("shown already") << "shown";
    QTest::newRow("not a window") << "child";
}

void TestWindowPaintHold::windowsTheHoldLeaves()
{
    QFETCH(QString, kind);
    CPaintCounter window;
    window.resize(120, 80);
    auto* pChild = new CPaintCounter;
    pChild->setParent(&window);
    pChild->resize(40, 40);
    CPaintCounter* pAsked = kind == QLatin1String("child") ? pChild : &window;
    if (kind == QLatin1String("shown")) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints > 0);
    }
    if (kind != QLatin1String("no hold"))
        WindowPaintHold::Begin();
    WindowPaintHold::Hold(pAsked);
    QVERIFY(window.updatesEnabled());
    QVERIFY(pChild->updatesEnabled());

    const int before = pAsked->paints;
    window.show();
    pAsked->update();
    QTRY_VERIFY(pAsked->paints > before);
}

void TestWindowPaintHold::windowGoneBeforeTheEnd()
{
    WindowPaintHold::Begin();
    // Its owner switched its updates off: the end leaves them so.
    CPaintCounter owned;
    owned.setUpdatesEnabled(false);
    WindowPaintHold::Hold(&owned);
    auto pGone = std::make_unique<CPaintCounter>();
    WindowPaintHold::Hold(pGone.get());
    WindowPaintHold::Hold(pGone.get());
    QVERIFY(!pGone->updatesEnabled());
    pGone->show();
    pGone.reset();
    WindowPaintHold::End();
    QVERIFY(!owned.updatesEnabled());
    // A hold that ended holds nothing more.
    CPaintCounter late;
    WindowPaintHold::Hold(&late);
    QVERIFY(late.updatesEnabled());
}

void TestWindowPaintHold::workAfterTheHold()
{
    QObject context;
    QStringList done;
    // No hold on: at once.
    WindowPaintHold::AfterHold(&context, [&] { done << QStringLiteral("at once"); });
    QCOMPARE(done, QStringList{QStringLiteral("at once")});
    done.clear();

    WindowPaintHold::Begin();
    CPaintCounter window;
    window.resize(120, 80);
    WindowPaintHold::Hold(&window);
    bool heldDuringWork = false;
    WindowPaintHold::AfterHold(&context, [&] {
        // Before the held window paints, so that its first paint shows it.
        heldDuringWork = !window.updatesEnabled();
        done << QStringLiteral("first");
        // Asked for from a work at the end: no hold any more, at once.
        WindowPaintHold::AfterHold(&context, [&] { done << QStringLiteral("from the work"); });
    });
    auto pGone = std::make_unique<QObject>();
    WindowPaintHold::AfterHold(pGone.get(), [&] { done << QStringLiteral("gone"); });
    WindowPaintHold::AfterHold(&context, [&] { done << QStringLiteral("second"); });
    pGone.reset();
    WindowPaintHold::AfterHold(nullptr, [&] { done << QStringLiteral("no context"); });
    QVERIFY(done.isEmpty());

    WindowPaintHold::End();
    QCOMPARE(done, (QStringList{QStringLiteral("first"), QStringLiteral("from the work"), QStringLiteral("second")}));
    QVERIFY(heldDuringWork);
    QVERIFY(window.updatesEnabled());
    // Run once: a later end has nothing left.
    done.clear();
    WindowPaintHold::End();
    QVERIFY(done.isEmpty());
}

void TestWindowPaintHold::workRunNowKeepsTheHold()
{
    QObject context;
    int runs = 0;
    WindowPaintHold::Begin();
    CPaintCounter window;
    WindowPaintHold::Hold(&window);
    WindowPaintHold::AfterHold(&context, [&] { ++runs; });
    WindowPaintHold::RunWaitingWork();
    QCOMPARE(runs, 1);
    QVERIFY(WindowPaintHold::IsHolding());
    QVERIFY(!window.updatesEnabled());
    WindowPaintHold::End();
    QCOMPARE(runs, 1);
    QVERIFY(window.updatesEnabled());
}

void TestWindowPaintHold::droppedHoldRunsNoWork()
{
    QObject context;
    int runs = 0;
    WindowPaintHold::Begin();
    CPaintCounter window;
    WindowPaintHold::Hold(&window);
    WindowPaintHold::AfterHold(&context, [&] { ++runs; });
    // Shutdown: what waited is not made any more; the windows paint.
    WindowPaintHold::Drop();
    QVERIFY(!WindowPaintHold::IsHolding());
    QVERIFY(window.updatesEnabled());
    WindowPaintHold::End();
    QCOMPARE(runs, 0);
}

QTEST_MAIN(TestWindowPaintHold)
#include "tst_windowpainthold.moc"
