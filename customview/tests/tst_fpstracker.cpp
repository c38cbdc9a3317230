/*
 * Checks how the tracker turns paint events into a frame rate, and how a view shows that rate. The
 * rate cases drive a tracker by hand: Paint feeds it events, slot_Timer closes the sample and a
 * spy collects the rates it signals, so no real time has to pass. The overlay cases build a view
 * from a small layout through m_Fixture and look at its items and at the pixels of a grab. The
 * last case reads the background picture from the resources.
 */
#include "CCustomView.h"
#include "CCustomViewData.h"
#include "CFPSTracker.h"
#include "CPixmapData.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CTextData.h"
#include "SceneFixture.h"

#include <QFile>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

using namespace SceneFiles;

namespace {
// A tracker whose samples each cover exactly 250 ms.
class CSteadyTracker : public CFPSTracker
{
public:
    // With the timer stopped, a sample ends only when a test calls slot_Timer.
    CSteadyTracker() : CFPSTracker(nullptr) { GetReportTimer()->stop(); }
    void Paint(int frames)
    {
        QWidget target;
        QPaintEvent event(QRect(0, 0, 1, 1));
        for (int i = 0; i < frames; ++i)
            eventFilter(&target, &event);
    }

protected:
    qint64 Elapsed() const override { return 250; }
};

QList<int> Rates(const QSignalSpy& spy)
{
    QList<int> rates;
    for (const QList<QVariant>& args : spy)
        rates << args.at(0).toInt();
    return rates;
}
} // namespace

class TestFPSTracker : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void rateOverFourSamples();
    void idleViewReportsZeroOnce();
    void firstReportCoversOneSample();
    void overlayOfTheView();
    void noOverlayWithTheSettingOff();
    void builtInBackgroundPicture();

private:
    CSceneFixture m_Fixture;
};

void TestFPSTracker::cleanup()
{
    // Runs after every case, also after those that never call Start. The views are locals of the
    // cases, so they are gone by now.
    m_Fixture.Finish();
}

void TestFPSTracker::rateOverFourSamples()
{
    CSteadyTracker tracker;
    QSignalSpy spy(&tracker, &CFPSTracker::signal_FPS);
    for (int frames : {8, 7, 8, 7}) {
        tracker.Paint(frames);
        tracker.slot_Timer();
    }
    // 30 frames in 1000 ms.
    QCOMPARE(Rates(spy).last(), 30);
    // A new tracker has one sample and gains one at a tick, so four ticks would make five; the
    // size stays at 4.
    QCOMPARE(tracker.GetSamples().size(), 4);
    // The oldest sample (8 frames) gives way to one as full: the same rate,
    // reported no more.
    const int reports = spy.count();
    tracker.Paint(8);
    tracker.slot_Timer();
    QCOMPARE(spy.count(), reports);
    QCOMPARE(tracker.GetLastReported(), 30);
}

void TestFPSTracker::idleViewReportsZeroOnce()
{
    CSteadyTracker tracker;
    QSignalSpy spy(&tracker, &CFPSTracker::signal_FPS);
    for (int i = 0; i < 6; ++i)
        tracker.slot_Timer();
    // The first tick reports 0, so a fresh tracker does not count 0 as reported already; the five
    // ticks after it find the rate unchanged and stay silent.
    QCOMPARE(Rates(spy), QList<int>{0});
}

void TestFPSTracker::firstReportCoversOneSample()
{
    CSteadyTracker tracker;
    QSignalSpy spy(&tracker, &CFPSTracker::signal_FPS);
    QCOMPARE(tracker.GetSamples().size(), 1);
    tracker.Paint(5);
    tracker.slot_Timer();
    // 5 frames in 250 ms.
    QCOMPARE(Rates(spy), QList<int>{20});
    QCOMPARE(tracker.GetSamples().size(), 2);
}

void TestFPSTracker::overlayOfTheView()
{
    QVERIFY(m_Fixture.Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='800' h='600' background-color='#ffffff'", "")}}));
    // Switched on before the view is made: the checks below expect the tracker and both items as
    // soon as it exists.
    CSettings::GetInstance()->SetShowFps(true, nullptr, false);
    auto pView = m_Fixture.View(QSize(400, 300));
    QVERIFY(pView);
    QVERIFY(pView->GetFpsTracker());
    QVERIFY(pView->GetFpsTextItem());
    QVERIFY(pView->GetFpsBackgroundItem());
    QCOMPARE(pView->GetFpsTracker()->parent(), pView.get());
    QCOMPARE(pView->GetFpsTracker()->GetReportTimer()->interval(), 250);

    // The overlay's elements come with every layout document.
    CTextData* pText = pView->GetCurrentCustomViewData()->GetTextData("fps.txt");
    QVERIFY(pText);
    QCOMPARE(pText->GetColor(), QColor("#ff0000"));
    QCOMPARE(pText->GetOutlineColor(), QColor("#000000"));
    QCOMPARE(pText->GetFont().family(), QStringLiteral("Arial"));
    QCOMPARE(pText->GetZValue(), 10001.0);
    CPixmapData* pBackground = pView->GetCurrentCustomViewData()->GetPixmapData("fps.bg");
    QVERIFY(pBackground);
    QCOMPARE(pBackground->GetPixmapPath(), QStringLiteral(":/res/black.png"));
    QCOMPARE(pBackground->GetRect(), QRect(0, 0, 120, 30));

    pView->slot_FPS(30);
    QCOMPARE(pView->GetFpsTextItem()->GetTranslatedText(), QStringLiteral("FPS: 30"));
    // A black box in the corner, at the scene's scale (0.5), above everything.
    const QImage shot = pView->grab().toImage();
    // The 120 x 30 box shrinks to 60 x 15, so (1, 1) and (58, 13) lie in it, while (62, 5) is to
    // the right of it and (5, 17) below.
    QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(58, 13), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(62, 5), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(5, 17), QColor(Qt::white));

    // Repaints reach the tracker, which reports them.
    QSignalSpy spy(pView->GetFpsTracker(), &CFPSTracker::signal_FPS);
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() > 0, 10000);
    // Only the prefix is compared, as the real rate depends on the machine.
    QVERIFY(pView->GetFpsTextItem()->GetTranslatedText().startsWith("FPS: "));
}

void TestFPSTracker::noOverlayWithTheSettingOff()
{
    QVERIFY(m_Fixture.Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='800' h='600' background-color='#ffffff'", "")}}));
    auto pView = m_Fixture.View(QSize(400, 300));
    QVERIFY(pView);
    QVERIFY(!pView->GetFpsTracker());
    QVERIFY(!pView->GetFpsTextItem());
    QVERIFY(!pView->GetFpsBackgroundItem());
    // Also finds a tracker that the view owns but its getter does not return.
    QVERIFY(!pView->findChild<CFPSTracker*>());
    // Without a text item the call has nothing to write to and must leave the scene empty.
    pView->slot_FPS(30);
    QCOMPARE(pView->GetScene()->GetRegisteredItems().size(), 0);
    QCOMPARE(pView->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
}

void TestFPSTracker::builtInBackgroundPicture()
{
    QFile file(":/res/black.png");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // An eight-byte signature and a four-byte chunk length come first, so the chunk's name starts
    // at 12 and its data at 16. The length 10 is given below because the bytes hold zeros, at
    // which a plain literal would end.
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    // Width 1, height 1, 8 bits, colour type 2 (RGB).
    QCOMPARE(png.mid(16, 10), QByteArray("\0\0\0\x01\0\0\0\x01\x08\x02", 10));
    const QImage image(":/res/black.png");
    QCOMPARE(image.size(), QSize(1, 1));
    QVERIFY(!image.hasAlphaChannel());
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QVERIFY(QFile::exists(":/res/fps.xml"));
}

QTEST_MAIN(TestFPSTracker)
#include "tst_fpstracker.moc"
