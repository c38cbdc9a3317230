/*
 * Checks the effects that a picture element gets from short texts such as opacity;0;0.7: which
 * texts give an effect, when normal, show and hide effects come and go, and what they paint. One
 * theme serves every case; a case makes its own view, and Init picks an element of the theme by
 * its alias, with the effects written there. Results are read from the attached effect, the
 * element's phase or the pixels of a grab. Views are declared before their items, so the item is
 * deleted first, except in effectEndsAfterItsView, which turns that order round.
 */
#include "CCustomEffect.h"
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CScenePixmapItem.h"
#include "SceneFixture.h"

#include <QAbstractAnimation>
#include <QGraphicsEffect>
#include <QPointer>
#include <QTest>

using namespace SceneFiles;

class TestSceneEffects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void effectTexts_data();
    void effectTexts();
    void normalEffectStays();
    void showEffectHandsOver();
    void noShowEffectOnTheFirstVisibility();
    void hideEffect();
    void colorize();
    void shadowAtTheScale();
    void directionalAtHalfway_data();
    void directionalAtHalfway();
    void effectEndsAfterItsView();

private:
    std::unique_ptr<CCustomView> View(QSize size = QSize(800, 600)) { return m_Fixture.View(size); }

    CSceneFixture m_Fixture;
};

// One theme for every case: each element is a 200 x 50 picture at
// (100, 100), red on the left half and blue on the right, on a black
// background, with its own effects.
void TestSceneEffects::initTestCase()
{
    const QByteArray halves = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='50'>"
                              "<rect x='0' y='0' width='100' height='50' fill='#ff0000'/>"
                              "<rect x='100' y='0' width='100' height='50' fill='#0000ff'/></svg>";
    QByteArray elements;
    // The second field of an effect text is its time in ms: an effect with 0 stays, 100000
    // outlasts a case, and the short times run out while a test waits. All pictures share one
    // place, which works because only an element that a case has set up with Init is drawn.
    const QList<QPair<QByteArray, QByteArray>> pictures = {
        {"p", ""},
        {"normal", "normaleffect='opacity;0;0.7'"},
        {"handover", "normaleffect='opacity;0;0.7' showeffect='opacity;500;0.3'"},
        {"first", "showeffect='opacity;100000;0.3'"},
        {"hiding", "hideeffect='opacity;200;0.3'"},
        {"tinted", "normaleffect='colorize;0;#7F7F7F;0.55'"},
        {"shadowed", "normaleffect='shadow;0;4;#000000;2;2'"},
        {"ending", "hideeffect='scroll;50;totop' showeffect='opacity;50;0.5'"},
    };
    for (const auto& picture : pictures)
        elements += "<pix alias='" + picture.first + "' x='100' y='100' w='200' h='50' src='halves.svg' " +
                    picture.second + "/>";
    QVERIFY(m_Fixture.Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='800' h='600' background-color='#000000'", elements)},
                             {"halves.svg", halves}}));
}

void TestSceneEffects::cleanupTestCase()
{
    m_Fixture.Finish();
}

// An empty kind means that no effect is made. The rows pin down the grammar: the direction may be
// in capitals but the keyword may not, the number of fields has to match, and inf is refused
// although Qt reads it as a number.
void TestSceneEffects::effectTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::newRow("scroll") << "scroll;300;fromtop" << "CCustomScrollEffect";
    QTest::newRow("direction in capitals") << "scroll;300;FROMTOP" << "CCustomScrollEffect";
    QTest::newRow("keyword in capitals") << "SCROLL;300;fromtop" << "";
    QTest::newRow("hide scroll") << "scroll;300;totop" << "CCustomScrollEffect";
    QTest::newRow("stretch") << "stretch;100;toleft" << "CCustomStretchEffect";
    QTest::newRow("roll") << "roll;100;frombottom" << "CCustomRollEffect";
    QTest::newRow("unknown direction") << "roll;100;sideways" << "";
    QTest::newRow("duration not a number") << "scroll;soon;fromtop" << "";
    QTest::newRow("opacity") << "opacity;0;0.7" << "CCustomOpacityEffect";
    QTest::newRow("blur") << "blur;0;4" << "CCustomBlurEffect";
    QTest::newRow("blur with a fourth field") << "blur;0;4;1" << "";
    QTest::newRow("blur of no size") << "blur;0;inf" << "";
    QTest::newRow("colorize") << "colorize;0;#7F7F7F;0.55" << "CCustomColorizeEffect";
    QTest::newRow("colorize with a bad colour") << "colorize;0;notacolour;0.55" << "";
    QTest::newRow("shadow") << "shadow;0;4;black;2;2" << "CCustomDropShadowEffect";
    QTest::newRow("shadow with a missing field") << "shadow;0;4;black;2" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSceneEffects::effectTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), "p");
    // The effect is never attached to the item, so the test owns it; declared after the item, it
    // is deleted first.
    std::unique_ptr<QGraphicsEffect> pEffect(CCustomEffect::CreateEffect(&item, text));
    QCOMPARE(pEffect ? QString::fromLatin1(pEffect->metaObject()->className()) : QString(), kind);
    // Without an element there is no effect, even for the texts that are valid above.
    QVERIFY(!CCustomEffect::CreateEffect(nullptr, text));
}

void TestSceneEffects::normalEffectStays()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), "normal");
    auto* pEffect = qobject_cast<QGraphicsOpacityEffect*>(item.graphicsEffect());
    QVERIFY(pEffect);
    // The grab below follows from this: 0.7 x 255 is 178.5, so 178 with a tolerance of 1 allows
    // either rounding. The pixel (120, 120) lies in the red half.
    QCOMPARE(pEffect->opacity(), 0.7);
    QCOMPARE(item.GetEffectPhase(), int(CSceneElement::EP_Normal));
    QCoreApplication::processEvents();
    QCOMPARE(item.graphicsEffect(), pEffect);
    // 70 % of red over black.
    QVERIFY(qAbs(pView->grab().toImage().pixelColor(120, 120).red() - 178) <= 1);
}

void TestSceneEffects::showEffectHandsOver()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), "handover");
    // This hide is the element's first change of visibility, so the show after it is the second;
    // on a first one no show effect would run.
    item.hide();
    item.show();
    auto* pShow = qobject_cast<QGraphicsOpacityEffect*>(item.graphicsEffect());
    QVERIFY(pShow);
    QCOMPARE(pShow->opacity(), 0.3);
    QCOMPARE(item.GetEffectPhase(), int(CSceneElement::EP_Show));
    QTRY_COMPARE_WITH_TIMEOUT(item.GetEffectPhase(), int(CSceneElement::EP_Normal), 10000);
    // Asked for anew, since the show effect was deleted when the normal one replaced it and pShow
    // must not be used any more.
    auto* pNormal = qobject_cast<QGraphicsOpacityEffect*>(item.graphicsEffect());
    QVERIFY(pNormal);
    QCOMPARE(pNormal->opacity(), 0.7);
    QVERIFY(item.isVisible());
}

void TestSceneEffects::noShowEffectOnTheFirstVisibility()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    // Hidden before it belongs to a scene: showing it is its first change.
    item.hide();
    item.Init(pView.get(), "first");
    item.show();
    QVERIFY(!item.graphicsEffect());
    item.hide();
    item.show();
    QVERIFY(qobject_cast<QGraphicsOpacityEffect*>(item.graphicsEffect()));
    QCOMPARE(item.GetEffectPhase(), int(CSceneElement::EP_Show));
}

void TestSceneEffects::hideEffect()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), "hiding");
    item.hide();
    // Hidden at once, the effect attached until its time is over.
    QVERIFY(!item.isVisible());
    QVERIFY(item.graphicsEffect());
    QCOMPARE(item.GetEffectPhase(), int(CSceneElement::EP_Hide));
    // The 200 ms run on although the item is hidden; then the effect is taken off and the phase
    // goes back to EP_None.
    QTRY_VERIFY_WITH_TIMEOUT(!item.graphicsEffect(), 10000);
    QCOMPARE(item.GetEffectPhase(), int(CSceneElement::EP_None));
    QVERIFY(!item.isVisible());
}

void TestSceneEffects::colorize()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), "tinted");
    auto* pEffect = qobject_cast<QGraphicsColorizeEffect*>(item.graphicsEffect());
    QVERIFY(pEffect);
    QCOMPARE(pEffect->color(), QColor("#7F7F7F"));
    QCOMPARE(pEffect->strength(), 0.55);
    const QColor tinted = pView->grab().toImage().pixelColor(120, 120);
    QVERIFY(tinted != QColor(Qt::red));
    // Pure red has no green, so any green comes from the grey mixed in.
    QVERIFY(tinted.green() > 0);
}

void TestSceneEffects::shadowAtTheScale()
{
    // 800 x 600 shown in 400 x 450: factors 0.5 and 0.75.
    auto pView = View(QSize(400, 450));
    QVERIFY(pView);
    QCOMPARE(pView->GetScene()->GetScaleFactorX(), 0.5);
    QCOMPARE(pView->GetScene()->GetScaleFactorY(), 0.75);
    CScenePixmapItem item;
    item.Init(pView.get(), "shadowed");
    auto* pEffect = qobject_cast<QGraphicsDropShadowEffect*>(item.graphicsEffect());
    QVERIFY(pEffect);
    // The factor 0.5 applies to the blur, 4 to 2, and to both offsets, 2 to 1; the vertical factor
    // 0.75 would give 1.5 downwards.
    QCOMPARE(pEffect->blurRadius(), 2.0);
    QCOMPARE(pEffect->offset(), QPointF(1, 1));
    QCOMPARE(pEffect->color(), QColor(Qt::black));
}

// The item covers 100 to 300 across, so halfway only 100 to 200 is filled and 250 is black in each
// row. Squeezed, 125 shows the picture's 50 (red) and 175 its 150 (blue); scrolled, they show 125
// and 175, both blue; rolled, 25 and 75, both red.
void TestSceneEffects::directionalAtHalfway_data()
{
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QColor>("at125");
    QTest::addColumn<QColor>("at175");
    QTest::addColumn<QColor>("at250");
    const QColor red(Qt::red), blue(Qt::blue), black(Qt::black);
    QTest::newRow("stretch: the whole item squeezed") << "stretch;100000;fromleft" << red << blue << black;
    QTest::newRow("scroll: the right half at the left") << "scroll;100000;fromleft" << blue << blue << black;
    QTest::newRow("roll: the left half in place") << "roll;100000;fromleft" << red << red << black;
    QTest::newRow("roll away to the left") << "roll;100000;toleft" << red << red << black;
}

void TestSceneEffects::directionalAtHalfway()
{
    QFETCH(QString, effect);
    QFETCH(QColor, at125);
    QFETCH(QColor, at175);
    QFETCH(QColor, at250);
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), "p");
    item.SetCustomNormalEffect(effect);
    // The cast has to succeed for scroll and roll too, so both derive from the stretch effect and
    // share its animation and step.
    auto* pEffect = qobject_cast<CCustomStretchEffect*>(item.graphicsEffect());
    QVERIFY(pEffect);
    // Halfway through, the animation held there.
    SpinEventLoop();
    QCOMPARE(item.graphicsEffect(), pEffect);
    QCOMPARE(pEffect->GetAnimation()->state(), QAbstractAnimation::Running);
    // Paused first, or the next tick would overwrite the step; 500 is half of the 1000 at which an
    // effect ends.
    pEffect->GetAnimation()->pause();
    pEffect->SetStep(500);
    const QImage shot = pView->grab().toImage();
    QCOMPARE(shot.pixelColor(125, 125), at125);
    QCOMPARE(shot.pixelColor(175, 125), at175);
    QCOMPARE(shot.pixelColor(250, 125), at250);
    QCOMPARE(shot.pixelColor(125, 98), QColor(Qt::black));
}

void TestSceneEffects::effectEndsAfterItsView()
{
    auto pView = View();
    QVERIFY(pView);
    auto pItem = std::make_unique<CScenePixmapItem>();
    pItem->Init(pView.get(), "ending");
    pItem->hide();
    QPointer<QGraphicsEffect> pEffect = pItem->graphicsEffect();
    QVERIFY(pEffect);
    // The view goes while the hide effect is still attached. The scene must release the element
    // without deleting it, as pItem still owns it.
    pView.reset();
    // The effect goes with the view; its end touches nothing.
    QTRY_VERIFY(!pEffect);
    QCoreApplication::processEvents();
    // processEvents can leave deleteLater requests waiting, so they are carried out here, while
    // the element is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pItem->graphicsEffect());
    // The element has a show effect in the theme but no view any more; showing and deleting it
    // must still work.
    pItem->show();
    pItem.reset();
}

QTEST_MAIN(TestSceneEffects)
#include "tst_sceneeffects.moc"
