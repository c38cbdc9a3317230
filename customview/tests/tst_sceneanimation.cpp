/*
 * Drives an animation that flies a card from one element's centre to another's, and checks where
 * the card ends, how often the end is signalled and what may be deleted meanwhile. Prepare builds
 * a fresh view, a card, two places and the animation; its listener writes each end into m_lstEnds,
 * which the cases compare. Flights that a case has to catch midway last 100000 ms, so that they do
 * not end by themselves. The last case counts moves and drawings against the clock. The theme is
 * loaded once, in initTestCase, and shared.
 */
#include "CCustomEffect.h"
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CSceneAnimation.h"
#include "CScenePixmapItem.h"
#include "SceneFixture.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace SceneFiles;

namespace {
// Where the flying item is and whether it shows, each time the flight ends.
struct SEnd
{
    QPointF pos;
    bool visible;
};

// A card that counts its moves.
class CCountedCard : public CScenePixmapItem
{
public:
    // QGraphicsItem tells of position changes only with this flag set, and iMoves is counted from
    // those notices.
    CCountedCard() { setFlag(ItemSendsGeometryChanges); }
    void CustomItemChange(GraphicsItemChange change, const QVariant& value) override
    {
        if (change == ItemPositionHasChanged)
            ++iMoves;
        CScenePixmapItem::CustomItemChange(change, value);
    }
    int iMoves = 0;
};

// A scroll that counts its drawings (its element deletes it at its end).
class CCountedScroll : public CCustomScrollEffect
{
public:
    CCountedScroll(CSceneElement* element, int& drawn)
        : CCustomScrollEffect(element, ED_FromLeft, 400), m_iDrawn(drawn)
    {
    }

protected:
    void draw(QPainter* painter) override
    {
        ++m_iDrawn;
        CCustomScrollEffect::draw(painter);
    }

private:
    // A reference to the test's counter, as the effect is deleted before the count is read.
    int& m_iDrawn;
};
} // namespace

class TestSceneAnimation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void flightBetweenCentres_data();
    void flightBetweenCentres();
    void interruptedFlights_data();
    void interruptedFlights();
    void resizeMidFlight();
    void stopWhileIdle();
    void animationOutlivesItsView();
    void listenerDeletesTheAnimation();
    void deletedElementsAreForgotten();
    void listenerDeletesTheInterruptedAnimation_data();
    void listenerDeletesTheInterruptedAnimation();
    void stepsAtFramePace_data();
    void stepsAtFramePace();

private:
    // A 10 x 10 card and two 20 x 20 places at (100, 100) and (300, 50).
    bool Prepare();

    CSceneFixture m_Fixture;
    std::unique_ptr<CCustomView> m_pView;
    std::unique_ptr<CScenePixmapItem> m_pCard;
    std::unique_ptr<CScenePixmapItem> m_pFrom;
    std::unique_ptr<CScenePixmapItem> m_pTo;
    std::unique_ptr<CSceneMoveAnimation> m_pMove;
    QList<SEnd> m_lstEnds;
};

void TestSceneAnimation::initTestCase()
{
    QVERIFY(m_Fixture.Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='800' h='600'", "<pix alias='card' x='0' y='0' w='10' h='10'/>"
                                                                      "<pix alias='from' x='100' y='100' w='20' h='20'/>"
                                                                      "<pix alias='to' x='300' y='50' w='20' h='20'/>")}}));
}

void TestSceneAnimation::cleanupTestCase()
{
    m_Fixture.Finish();
}

// Returns false if there is no view. The animation comes last, as it is given pointers to the
// three elements; the members own them, and cases may swap or delete them later.
bool TestSceneAnimation::Prepare()
{
    m_pView = m_Fixture.View(QSize(800, 600));
    if (!m_pView)
        return false;
    m_pCard.reset(new CScenePixmapItem);
    m_pCard->Init(m_pView.get(), "card");
    m_pFrom.reset(new CScenePixmapItem);
    m_pFrom->Init(m_pView.get(), "from");
    m_pTo.reset(new CScenePixmapItem);
    m_pTo->Init(m_pView.get(), "to");
    m_pMove.reset(new CSceneMoveAnimation);
    m_pMove->SetElementToAnimate(m_pCard.get());
    m_pMove->SetElementStart(m_pFrom.get());
    m_pMove->SetElementEnd(m_pTo.get());
    m_lstEnds.clear();
    // Reads the card at the moment of the signal, so an entry shows whether the card was already
    // home when listeners were told. m_pCard must be set whenever this runs.
    connect(m_pMove.get(), &CSceneAnimation::signal_Finished, this,
            [this] { m_lstEnds.append({m_pCard->pos(), m_pCard->isVisible()}); });
    return true;
}

void TestSceneAnimation::cleanup()
{
    // The animation goes first, while the elements it points to and the card its listener reads
    // still exist; the view goes last, after its elements.
    m_pMove.reset();
    m_pCard.reset();
    m_pFrom.reset();
    m_pTo.reset();
    m_pView.reset();
}

void TestSceneAnimation::flightBetweenCentres_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    // The points are the card's top left corner when the centres match: the first place has its
    // centre at (110, 110), and less half of the card's 10 that is (105, 105); the second has it
    // at (310, 60), which gives (305, 55).
    QTest::newRow("start to end") << int(CSceneMoveAnimation::AT_StartToEnd) << QPointF(105, 105) << QPointF(305, 55);
    QTest::newRow("end to start") << int(CSceneMoveAnimation::AT_EndToStart) << QPointF(305, 55) << QPointF(105, 105);
}

void TestSceneAnimation::flightBetweenCentres()
{
    QFETCH(int, type);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QVERIFY(Prepare());
    m_pMove->SetAnimationType(CSceneMoveAnimation::AnimationType(type));
    m_pMove->SetDuration(200);
    // Hidden beforehand, so that the flight has to show the card itself and hide it again at its
    // end.
    m_pCard->hide();
    m_pMove->slot_Start();
    QVERIFY(m_pMove->IsRunning());
    QVERIFY(m_pCard->isVisible());
    QCOMPARE(m_pMove->GetPositionAnimation()->startValue().toPointF(), start);
    QCOMPARE(m_pMove->GetPositionAnimation()->endValue().toPointF(), end);
    QTRY_COMPARE_WITH_TIMEOUT(m_lstEnds.size(), 1, 5000);
    // Home again, hidden as before.
    QCOMPARE(m_lstEnds.at(0).pos, QPointF(0, 0));
    QCOMPARE(m_lstEnds.at(0).visible, false);
    QVERIFY(!m_pMove->IsRunning());
    SpinEventLoop(5);
    QCOMPARE(m_lstEnds.size(), 1);
}

void TestSceneAnimation::interruptedFlights_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("start element changed") << false;
    QTest::newRow("started again") << true;
}

// Both rows interrupt a flight under way, and the interrupting call itself must signal one end,
// with the card already home. A restart then leaves a second flight running, a changed start
// element leaves the animation idle.
void TestSceneAnimation::interruptedFlights()
{
    QFETCH(bool, restart);
    QVERIFY(Prepare());
    m_pMove->SetDuration(100000);
    m_pMove->slot_Start();
    // Waits until the card has left home, so the later (0, 0) shows a return and not a flight that
    // never moved it.
    QTRY_VERIFY(m_pCard->pos() != QPointF(0, 0));
    QVERIFY(m_lstEnds.isEmpty());
    if (restart) {
        m_pMove->slot_Start();
        QVERIFY(m_pMove->IsRunning());
    } else {
        m_pMove->SetElementStart(m_pTo.get());
        QVERIFY(!m_pMove->IsRunning());
        QCOMPARE(m_pMove->GetPositionAnimation()->startValue().toPointF(), QPointF(305, 55));
    }
    QCOMPARE(m_lstEnds.size(), 1);
    QCOMPARE(m_lstEnds.at(0).pos, QPointF(0, 0));
    QCOMPARE(m_lstEnds.at(0).visible, true);
    SpinEventLoop(5);
    QCOMPARE(m_lstEnds.size(), 1);
    m_pMove->slot_Stop();
    // Stopping the restarted flight gives a second end; in the other row nothing runs, so the
    // count stays at 1.
    QCOMPARE(m_lstEnds.size(), restart ? 2 : 1);
}

void TestSceneAnimation::resizeMidFlight()
{
    QVERIFY(Prepare());
    m_pMove->SetDuration(100000);
    m_pMove->slot_Start();
    m_pView->resize(400, 300);
    LayOut(m_pView.get());
    // Both points follow the new scale; the flight goes on.
    QVERIFY(m_pMove->IsRunning());
    // At 400 x 300 the factor is 0.5: the first place is 10 x 10 at (50, 50) with its centre at
    // 55, and half of the 5 wide card is 2.5. The exact 52.5 is expected as the whole pixel 53,
    // and likewise 152.5 and 27.5 as 153 and 28.
    QCOMPARE(m_pMove->GetPositionAnimation()->startValue().toPointF(), QPointF(53, 53));
    QCOMPARE(m_pMove->GetPositionAnimation()->endValue().toPointF(), QPointF(153, 28));
    QVERIFY(m_lstEnds.isEmpty());
}

void TestSceneAnimation::stopWhileIdle()
{
    QVERIFY(Prepare());
    m_pMove->slot_Stop();
    m_pMove->SetDuration(10);
    m_pMove->SetAnimationType(CSceneMoveAnimation::AT_EndToStart);
    QVERIFY(m_lstEnds.isEmpty());
    QCOMPARE(m_pView->GetScene()->GetRegisteredAnimations().size(), 1);
}

void TestSceneAnimation::animationOutlivesItsView()
{
    QVERIFY(Prepare());
    m_pMove->SetDuration(100000);
    m_pMove->slot_Start();
    QPointer<CCustomScene> pScene = m_pView->GetScene();
    // A QGraphicsScene deletes the items it still holds, but the card belongs to m_pCard and is
    // used below, so the scene has to release it first.
    m_pView.reset();
    QVERIFY(!pScene);
    QVERIFY(!m_pMove->GetScene());
    // Nothing of the scene is touched any more.
    m_pMove->Update();
    m_pMove->slot_Start();
    m_pMove->SetElementToAnimate(m_pCard.get());
    m_pMove->slot_Stop();
    m_pCard.reset();
    m_pMove->Update();
    m_pMove.reset();
}

void TestSceneAnimation::deletedElementsAreForgotten()
{
    // Elements deleted mid-flight leave the animation: a new element that
    // the allocator puts at the same address is not driven by it.
    QVERIFY(Prepare());
    // The listener from Prepare reads m_pCard, and reset clears that pointer before it deletes the
    // card, so an end signalled during the deletion would reach a null pointer.
    disconnect(m_pMove.get(), &CSceneAnimation::signal_Finished, this, nullptr);
    m_pMove->SetDuration(100000);
    m_pMove->slot_Start();
    QVERIFY(m_pMove->IsRunning());
    m_pCard.reset();
    m_pFrom.reset();
    m_pTo.reset();
    QCOMPARE(m_pMove->GetElementToAnimateOrginal(), nullptr);
    QCOMPARE(m_pMove->GetElementToAnimate(), nullptr);
    QCOMPARE(m_pMove->GetElementStartOrginal(), nullptr);
    QCOMPARE(m_pMove->GetElementEndOrginal(), nullptr);

    auto pNew = std::make_unique<CScenePixmapItem>();
    pNew->Init(m_pView.get(), "card");
    const QPointF place = pNew->pos();
    m_pMove->Update();
    m_pMove->slot_Start();
    m_pMove->SetPos(QPointF(400, 400));
    QCOMPARE(pNew->pos(), place);
    QVERIFY(!m_pMove->IsRunning());
    pNew.reset();
}

void TestSceneAnimation::listenerDeletesTheAnimation()
{
    QVERIFY(Prepare());
    m_pMove->SetDuration(50);
    // The listener becomes the owner, so cleanup finds m_pMove empty and nothing is deleted twice.
    CSceneMoveAnimation* pMove = m_pMove.release();
    bool bEnded = false;
    connect(pMove, &CSceneAnimation::signal_Finished, this, [pMove, &bEnded] {
        bEnded = true;
        delete pMove;
    });
    pMove->slot_Start();
    QTRY_VERIFY_WITH_TIMEOUT(bEnded, 5000);
    QCOMPARE(m_pView->GetScene()->GetRegisteredAnimations().size(), 0);
}

void TestSceneAnimation::listenerDeletesTheInterruptedAnimation_data()
{
    QTest::addColumn<int>("interruption");
    QTest::newRow("started again") << 0;
    QTest::newRow("start element changed") << 1;
    QTest::newRow("end element changed") << 2;
    QTest::newRow("duration changed") << 3;
    QTest::newRow("type changed") << 4;
}

// Each of the five calls ends the running flight and so runs the listener, which deletes the
// animation while the call is still on the stack. After the signal such a method must not touch
// its members unless it knows that the object still exists.
void TestSceneAnimation::listenerDeletesTheInterruptedAnimation()
{
    QFETCH(int, interruption);
    QVERIFY(Prepare());
    m_pMove->SetDuration(100000);
    m_pMove->slot_Start();
    CSceneMoveAnimation* pMove = m_pMove.release();
    connect(pMove, &CSceneAnimation::signal_Finished, this, [pMove] { delete pMove; });
    QPointer<CSceneMoveAnimation> pGuard(pMove);
    switch (interruption) {
    case 0: pMove->slot_Start(); break;
    case 1: pMove->SetElementStart(m_pTo.get()); break;
    case 2: pMove->SetElementEnd(m_pFrom.get()); break;
    case 3: pMove->SetDuration(10); break;
    default: pMove->SetAnimationType(CSceneMoveAnimation::AT_EndToStart); break;
    }
    // No event loop has run since the call, so an empty guard shows that the signal came directly
    // from it.
    QVERIFY(!pGuard);
    QCOMPARE(m_pCard->pos(), QPointF(0, 0));
    QCOMPARE(m_pView->GetScene()->GetRegisteredAnimations().size(), 0);
}

QTEST_MAIN(TestSceneAnimation)
// A flight or a scroll repaints at most once a frame of SceneFrames::FrameMs
// (Qt's animation timer steps each 16 ms), and ends exactly where it goes.
void TestSceneAnimation::stepsAtFramePace_data()
{
    QTest::addColumn<bool>("flight");
    QTest::newRow("flight") << true;
    QTest::newRow("scroll") << false;
}

void TestSceneAnimation::stepsAtFramePace()
{
    QFETCH(bool, flight);
    constexpr int DurationMs = 400;
    QVERIFY(Prepare());
    m_pView->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pView.get()));
    CCountedCard card;
    card.Init(m_pView.get(), "card");
    QPixmap red(10, 10);
    red.fill(Qt::red);
    card.SetPixmap(red);
    QElapsedTimer clock;
    int steps = 0;
    if (flight) {
        m_pMove->SetElementToAnimate(&card);
        m_pMove->SetDuration(DurationMs);
        QVariantAnimation* pAnimation = m_pMove->GetPositionAnimation();
        QPointF last;
        // The position is read at the last step, because afterwards the card is taken home and no
        // longer shows where the flight ended.
        connect(pAnimation, &QVariantAnimation::valueChanged, this, [&] {
            // The last step lands on the end.
            if (pAnimation->currentTime() == pAnimation->duration())
                last = card.pos();
        });
        card.iMoves = 0;
        clock.start();
        m_pMove->slot_Start();
        QTRY_VERIFY_WITH_TIMEOUT(!m_pMove->IsRunning(), 5000);
        QCOMPARE(last, QPointF(305, 55));
        steps = card.iMoves - 1; // the way home
    } else {
        // Repaints already waiting are drawn before the effect is set; afterwards they would count
        // as its drawings.
        SpinEventLoop();
        int drawn = 0;
        int endStep = -1;
        QPointer<CCountedScroll> pScroll = new CCountedScroll(&card, drawn);
        // The step is read while the effect still lives; 1000 is the full way, and -1 would mean
        // that the end never came.
        connect(pScroll->GetAnimation(), &QAbstractAnimation::finished, this, [&] { endStep = pScroll->GetStep(); });
        card.setGraphicsEffect(pScroll);
        clock.start();
        // Its element takes it off after its end.
        QTRY_VERIFY_WITH_TIMEOUT(!pScroll, 5000);
        QCOMPARE(endStep, 1000);
        steps = drawn;
    }
    // Read after the wait, so it includes the time until the wait noticed the end, which only
    // widens the limit. With a FrameMs of 40, say, 400 ms would allow 13 steps, while a step each
    // 16 ms would make 25.
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(steps >= 2, qPrintable(QString::number(steps)));
    // A frame each FrameMs of the time it took, the first and the last.
    QVERIFY2(steps <= elapsed / SceneFrames::FrameMs + 3,
             qPrintable(QStringLiteral("%1 steps in %2 ms").arg(steps).arg(elapsed)));
}

#include "tst_sceneanimation.moc"
