#include "CCssStyle.h"
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CCustomViewData.h"
#include "CCustomViewManager.h"
#include "CSceneAnimation.h"
#include "CSceneContainerItem.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CThemeContainerElement.h"
#include "CThemeReloader.h"
#include "SceneFixture.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace SceneFiles;

namespace {
QByteArray Which(const QByteArray& name)
{
    return "<setting key='which' value='" + name + "'/>";
}

// The element shows a picture of one colour.
void ShowSolid(CScenePixmapItem& item, CCustomView* view, const char* alias, const QColor& colour, QSize size)
{
    item.Init(view, alias);
    QPixmap picture(size);
    picture.fill(colour);
    item.SetPixmap(picture);
}

// A picture that counts how often its size is asked for.
class CCountedPixmapItem : public CScenePixmapItem
{
public:
    QRectF boundingRect() const override
    {
        ++iAsked;
        return CScenePixmapItem::boundingRect();
    }
    mutable int iAsked = 0;
};

// A picture that counts its look-ups and its drawings.
class CRebindCountingItem : public CScenePixmapItem
{
public:
    void AliasChanged() override
    {
        ++iLookups;
        CScenePixmapItem::AliasChanged();
    }
    void UpdateItem() override
    {
        ++iDrawn;
        CScenePixmapItem::UpdateItem();
    }
    int iLookups = 0;
    int iDrawn = 0;
};

// The scene's container refresh once no refresh is due; null when it stays due.
QTimer* SettledRefresh(CCustomScene* scene)
{
    auto* pRefresh = scene->findChild<QTimer*>(QStringLiteral("containerRefresh"));
    if (!pRefresh || !WaitUntil([pRefresh] { return !pRefresh->isActive(); }, 5000))
        return nullptr;
    return pRefresh;
}
} // namespace

class TestCustomView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void builderChoice_data();
    void builderChoice();
    void scaleFactors_data();
    void scaleFactors();
    void resizeIsDebounced();
    void placedViewIsLaidOutAtItsFirstSize();
    void equalFactorsRebuildNothing();
    void viewWithoutName();
    void viewWithoutBuilders();
    void containerItemsByAlias();
    void containerRefreshOncePerTurn();
    void containerRefreshRepaintsOnlyWhatMoved();
    void containerMeasuresAfterChangesOnly();
    void containerMeasuresAfterAChildLeaves();
    void itemFollowsItsEntryBetweenContainers();
    void registryAfterElementsLeave();
    void repaintElsewhereSkipsAGroup();
    void childOutOfItsGroupIsDrawnAndHit_data();
    void childOutOfItsGroupIsDrawnAndHit();
    void backgroundAndStyleOfTheTheme();
    void translucentBackgroundShowsWhatIsBeneath_data();
    void translucentBackgroundShowsWhatIsBeneath();
    void liveReloadOfLayoutAndStyle();
    void themeReloadChoosesAgain();
    void variableElements();
    void viewsShareTheirDocuments();
    void documentChangeRebindsWhatDiffers();

private:
    // The rows of one table share their installation.
    bool Start(const QByteArray& components, const QMap<QString, QByteArray>& files)
    {
        return m_Fixture.IsStarted() || m_Fixture.Start(components, files);
    }

    CSceneFixture m_Fixture;
    QString m_strFunction;
};

void TestCustomView::init()
{
    if (m_strFunction == QLatin1String(QTest::currentTestFunction()))
        return;
    m_strFunction = QLatin1String(QTest::currentTestFunction());
    if (m_Fixture.IsStarted())
        m_Fixture.Finish();
}

void TestCustomView::cleanupTestCase()
{
    if (m_Fixture.IsStarted())
        m_Fixture.Finish();
}

void TestCustomView::builderChoice_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("799x599 below the first") << QSize(799, 599) << "small";
    QTest::newRow("800x500 not below 800") << QSize(800, 500) << "large";
    QTest::newRow("1300x100 above both") << QSize(1300, 100) << "large";
    QTest::newRow("1199x899") << QSize(1199, 899) << "large";
}

void TestCustomView::builderChoice()
{
    QFETCH(QSize, size);
    QFETCH(QString, chosen);
    // Listed largest first: the theme keeps them ordered by limit.
    QVERIFY(Start("<component name='sceneview'>"
                            "<s h='1200' v='900'><customview src='large.xml'/></s>"
                            "<s h='800' v='600'><customview src='small.xml'/></s></component>",
                            {{"small.xml", Layout("w='800' h='600'", "", Which("small"))},
                             {"large.xml", Layout("w='1200' h='900'", "", Which("large"))}}));
    auto pView = m_Fixture.View(size);
    QVERIFY(pView);
    QCOMPARE(pView->GetSetting("which"), chosen);
    QCOMPARE(pView->GetCurrentCustomViewData()->GetSetting("which"), chosen);
}

void TestCustomView::scaleFactors_data()
{
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::newRow("keeping the aspect ratio") << QByteArray("w='1000' h='500' keepaspectratio='yes'") << 0.8 << 0.8;
    QTest::newRow("stretched") << QByteArray("w='1000' h='500'") << 0.8 << 1.2;
    QTest::newRow("width 0") << QByteArray("w='0' h='500'") << 1.0 << 1.0;
    QTest::newRow("height 0 keeping") << QByteArray("w='1000' h='0' keepaspectratio='yes'") << 1.0 << 1.0;
    QTest::newRow("no design size") << QByteArray("") << 1.0 << 1.0;
}

void TestCustomView::scaleFactors()
{
    QFETCH(QByteArray, root);
    QFETCH(double, fx);
    QFETCH(double, fy);
    QVERIFY(Start(Component("sceneview", "layout.xml"), {}));
    // Each view reads the layout afresh.
    QVERIFY(m_Fixture.WriteFile("layout.xml", Layout(root, "<txt alias='t' x='100' y='100' w='200' h='40'/>")));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    QCOMPARE(pScene->GetScaleFactorX(), fx);
    QCOMPARE(pScene->GetScaleFactorY(), fy);
    QCOMPARE(pScene->sceneRect(), QRectF(0, 0, 800, 600));
    // The exact layout draws at scale 1, whatever the design size.
    QVERIFY(pView->transform().isIdentity());
    QVERIFY(std::isfinite(pView->transform().m11()));
}

void TestCustomView::resizeIsDebounced()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"), {{"layout.xml", Layout("w='800' h='600'", "")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    QCOMPARE(pScene->GetScaleFactorX(), 1.0);
    QSignalSpy resized(pView.get(), &CCustomView::signal_Resized);

    pView->resize(400, 300);
    QCoreApplication::sendPostedEvents();
    // Meanwhile the old layout is only stretched.
    QVERIFY(pView->IsResizeTimerActive());
    QCOMPARE(pScene->GetScaleFactorX(), 1.0);
    QCOMPARE(pView->transform().m11(), 0.5);
    QCOMPARE(pView->transform().m22(), 0.5);
    QCOMPARE(resized.count(), 0);

    // Resizing again restarts the delay.
    pView->resize(400, 200);
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE_WITH_TIMEOUT(resized.count(), 1, 10000);
    QCOMPARE(pScene->GetScaleFactorX(), 0.5);
    QCOMPARE(pScene->GetScaleFactorY(), 200.0 / 600.0);
    QCOMPARE(pScene->sceneRect(), QRectF(0, 0, 400, 200));
    QVERIFY(pView->transform().isIdentity());
}

// A view made before its window's layout gives it a size is built for a new
// widget's default size; the size the layout gives it is laid out exactly at
// once, not after the resize delay, and later resizes wait again.
void TestCustomView::placedViewIsLaidOutAtItsFirstSize()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600'", "<pix alias='mid' x='-20' y='-10' w='40' h='20' "
                                                            "halign='center' valign='center' src='p.svg'/>")},
                   {"p.svg", Svg("#ff0000", 40, 20)}}));
    QWidget window;
    window.resize(1000, 700);
    auto* pLayout = new QHBoxLayout(&window);
    pLayout->setContentsMargins(0, 0, 0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 5000));
    auto* pView = new CCustomView(m_Fixture.Kind(), QStringLiteral("sceneview"));
    CScenePixmapItem picture;
    picture.Init(pView, "mid");
    const QSize before = pView->size();
    QVERIFY(before != window.size());
    QSignalSpy resized(pView, &CCustomView::signal_Resized);

    pLayout->addWidget(pView);
    pView->show();
    QTRY_COMPARE_WITH_TIMEOUT(pView->size(), window.size(), 5000);
    // At once: no resize pass is waited for.
    QVERIFY(!pView->IsResizeTimerActive());
    QVERIFY(!resized.isEmpty());
    QCOMPARE(pView->GetScene()->sceneRect(), QRectF(QPointF(0, 0), QSizeF(window.size())));
    QCOMPARE(pView->GetScene()->GetScaleFactorX(), 1000.0 / 800.0);
    QCOMPARE(pView->GetScene()->GetScaleFactorY(), 700.0 / 600.0);
    // Centred in the window's size, not in the default size's.
    const QPointF centre = picture.GetGraphicsItem()->sceneBoundingRect().center();
    QVERIFY2(qAbs(centre.x() - 500) <= 1 && qAbs(centre.y() - 350) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    QVERIFY(pView->transform().isIdentity());

    // The user's resizes are debounced as before.
    resized.clear();
    window.resize(900, 700);
    QTRY_COMPARE_WITH_TIMEOUT(pView->size(), QSize(900, 700), 5000);
    QVERIFY(pView->IsResizeTimerActive());
    QCOMPARE(resized.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(resized.count(), 1, 5000);
    QCOMPARE(pView->GetScene()->sceneRect(), QRectF(0, 0, 900, 700));
}

void TestCustomView::equalFactorsRebuildNothing()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='800' h='600'", "<txt alias='t' x='10' y='10' w='200' h='40'/>"
                                                                      "<pix alias='p' x='0' y='100' src='p.svg'/>")},
                             {"p.svg", Svg("#ff0000", 40, 20)}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CSceneTextItem text;
    text.Init(pView.get(), "t");
    text.SetText("Hello");
    CScenePixmapItem picture;
    picture.Init(pView.get(), "p");
    pView->grab();
    QVERIFY(!text.IsRecalculationNeeded());
    const qint64 pictureKey = picture.GetShownPixmap().cacheKey();

    CCustomScene* pScene = pView->GetScene();
    pScene->SetSceneRect(QRect(0, 0, 800, 600), 1.0, 1.0);
    QVERIFY(!text.IsRecalculationNeeded());
    QCOMPARE(picture.GetShownPixmap().cacheKey(), pictureKey);

    pScene->SetSceneRect(QRect(0, 0, 800, 600), 0.5, 0.5);
    QVERIFY(text.IsRecalculationNeeded());
    QCOMPARE(picture.GetShownPixmap().size(), QSize(20, 10));
}

void TestCustomView::viewWithoutName()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"), {{"layout.xml", Layout("w='800' h='600'", "")}}));
    CCustomView view(m_Fixture.Kind(), QString());
    QVERIFY(!view.GetManager());
    QVERIFY(!view.GetCssManager());
    QVERIFY(!view.GetCurrentCustomViewData());
    QVERIFY(view.GetSetting("which").isEmpty());
    QVERIFY(view.GetScene());
    view.FitInView();
    view.UpdateSceneGeometry();
    QCOMPARE(view.GetScene()->GetScaleFactorX(), 1.0);
}

void TestCustomView::viewWithoutBuilders()
{
    // A name the theme does not list still gets the built-in overlay layout.
    QVERIFY(Start(Component("sceneview", "layout.xml"), {{"layout.xml", Layout("w='800' h='600'", "")}}));
    auto pView = m_Fixture.View(QSize(300, 200), "unlisted");
    QVERIFY(pView);
    QVERIFY(pView->GetCurrentCustomViewData());
    QVERIFY(pView->GetCurrentCustomViewData()->GetTextData("fps.txt"));
    QCOMPARE(pView->GetScene()->GetScaleFactorX(), 1.0);
}

void TestCustomView::containerItemsByAlias()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='800' h='600'", "<container alias='box' x='5' y='6' w='50' h='60'/>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    QVERIFY(!pScene->GetSceneContainerItem(QString()));
    CSceneContainerItem* pBox = pScene->GetSceneContainerItem("box");
    QVERIFY(pBox);
    QCOMPARE(pScene->GetSceneContainerItem("box"), pBox);
    QCOMPARE(pBox->GetBoundingRect(), QRect(0, 0, 50, 60));
    QCOMPARE(pBox->pos(), QPointF(5, 6));
    CSceneContainerItem* pMissing = pScene->GetSceneContainerItem("nowhere");
    QVERIFY(pMissing);
    QVERIFY(!pMissing->GetBaseData());
    QCOMPARE(pMissing->GetBoundingRect(), QRect());
    QCOMPARE(pMissing->pos(), QPointF(0, 0));
}

void TestCustomView::containerRefreshOncePerTurn()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='800' h='600'", "<container alias='outer' x='100' y='100'>"
                                                                      "<container alias='outer.inner' x='10' y='10'>"
                                                                      "<txt alias='outer.inner.t' x='0' y='0' w='50' h='20'/>"
                                                                      "</container></container>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    CSceneTextItem text;
    text.Init(pView.get(), "outer.inner.t");
    text.SetText("x");
    SpinEventLoop();
    CSceneContainerItem* pOuter = pScene->GetSceneContainerItem("outer");
    CSceneContainerItem* pInner = pScene->GetSceneContainerItem("outer.inner");
    QCOMPARE(text.GetParentSceneContainerItem(), pInner);
    QCOMPARE(pInner->GetParentSceneContainerItem(), pOuter);
    QCOMPARE(pInner->boundingRect(), QRectF(0, 0, 50, 20));
    QCOMPARE(pOuter->boundingRect(), QRectF(10, 10, 50, 20));

    QTimer* pRefresh = pScene->findChild<QTimer*>(QStringLiteral("containerRefresh"));
    QVERIFY(pRefresh);
    QSignalSpy refreshes(pRefresh, &QTimer::timeout);
    // The child moves and marks its container, and many requests follow in
    // the same turn: one refresh is due. A measure read before it (a repaint's
    // or the pointer's test) is taken then, inner container first.
    text.ChangePosition(QPoint(30, 40), 0);
    pInner->MarkUpdateBoundingRect();
    for (int i = 0; i < 10; ++i)
        pScene->UpdateSceneContainerItemsBoundingRects();
    QVERIFY(pRefresh->isActive());
    QCOMPARE(pOuter->boundingRect(), QRectF(40, 50, 50, 20));
    QVERIFY(!pInner->IsUpdatePending());
    QCOMPARE(pInner->boundingRect(), QRectF(30, 40, 50, 20));
    QTRY_COMPARE(refreshes.count(), 1);
    QCOMPARE(pInner->boundingRect(), QRectF(30, 40, 50, 20));
    QCOMPARE(pOuter->boundingRect(), QRectF(40, 50, 50, 20));
    SpinEventLoop(5);
    QCOMPARE(refreshes.count(), 1);
}

// A refresh measures every container after any move: one whose size stayed
// asks for no repaint, while a moved picture shows at its new place alone.
void TestCustomView::containerRefreshRepaintsOnlyWhatMoved()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600' background-color='#000000'",
                                         "<container alias='box' x='100' y='100'>"
                                         "<pix alias='box.a' x='0' y='0' w='40' h='20'/>"
                                         "<pix alias='box.b' x='200' y='100' w='40' h='20'/>"
                                         "</container>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    CScenePixmapItem a;
    ShowSolid(a, pView.get(), "box.a", Qt::red, QSize(40, 20));
    CScenePixmapItem b;
    ShowSolid(b, pView.get(), "box.b", Qt::red, QSize(40, 20));
    QTimer* pRefresh = SettledRefresh(pScene);
    QVERIFY(pRefresh);
    SpinEventLoop();
    CSceneContainerItem* pBox = pScene->GetSceneContainerItem("box");
    QCOMPARE(pBox->boundingRect(), QRectF(0, 0, 240, 120));

    QSignalSpy changes(pScene, &QGraphicsScene::changed);
    QSignalSpy refreshes(pRefresh, &QTimer::timeout);
    pBox->MarkUpdateBoundingRect();
    QTRY_COMPARE(refreshes.count(), 1);
    SpinEventLoop();
    QCOMPARE(pBox->boundingRect(), QRectF(0, 0, 240, 120));
    for (const QVariantList& args : changes) {
        for (const QRectF& rect : args.first().value<QList<QRectF>>())
            QVERIFY2(rect.isEmpty(), qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                                                    .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    }

    // Inside the box, a moves right of b: the box grows, and the table shows
    // a where it went and the background where it was.
    changes.clear();
    a.ChangePosition(QPoint(300, 0), 0);
    pBox->MarkUpdateBoundingRect();
    QTRY_COMPARE(refreshes.count(), 2);
    QCOMPARE(pBox->boundingRect(), QRectF(200, 0, 140, 120));
    QTRY_VERIFY(!changes.isEmpty());
    QRegion repainted;
    for (const QVariantList& args : changes) {
        for (const QRectF& rect : args.first().value<QList<QRectF>>())
            repainted += rect.toAlignedRect();
    }
    QVERIFY(repainted.contains(QRect(100, 100, 40, 20)));
    QVERIFY(repainted.contains(QRect(400, 100, 40, 20)));
    const QImage shot = pView->grab().toImage();
    QCOMPARE(shot.pixelColor(120, 110), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(420, 110), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(320, 210), QColor(Qt::red));
}

// Placing items where they already are has no container measured; a picture
// that grows, and a flight out of the box and home again measured mid-air,
// leave the box fitting what it holds.
void TestCustomView::containerMeasuresAfterChangesOnly()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600'", "<container alias='box' x='100' y='100'>"
                                                            "<pix alias='box.card' x='0' y='0'/>"
                                                            "<pix alias='box.other' x='50' y='0' w='10' h='10'/>"
                                                            "</container>"
                                                            "<pix alias='to' x='600' y='400' w='20' h='20'/>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    CScenePixmapItem card;
    ShowSolid(card, pView.get(), "box.card", Qt::red, QSize(10, 10));
    CScenePixmapItem other;
    ShowSolid(other, pView.get(), "box.other", Qt::red, QSize(10, 10));
    CScenePixmapItem to;
    to.Init(pView.get(), "to");
    QTimer* pRefresh = SettledRefresh(pScene);
    QVERIFY(pRefresh);
    const QPixmap small = card.GetGivenPixmap();
    CSceneContainerItem* pBox = pScene->GetSceneContainerItem("box");
    QCOMPARE(pBox->boundingRect(), QRectF(0, 0, 60, 10));

    QSignalSpy refreshes(pRefresh, &QTimer::timeout);
    for (int i = 0; i < 5; ++i) {
        card.UpdatePosition();
        other.UpdateScaledPositionRect();
        other.SetPixmap(small);
    }
    SpinEventLoop(5);
    QCOMPARE(refreshes.count(), 0);

    QPixmap tall(10, 30);
    tall.fill(Qt::blue);
    card.SetPixmap(tall);
    QTRY_COMPARE(refreshes.count(), 1);
    QCOMPARE(pBox->boundingRect(), QRectF(0, 0, 60, 30));
    card.SetPixmap(small);
    QTRY_COMPARE(pBox->boundingRect(), QRectF(0, 0, 60, 10));

    CSceneMoveAnimation flight;
    flight.SetElementToAnimate(&card);
    flight.SetElementStart(&other);
    flight.SetElementEnd(&to);
    // Slow enough to be measured while it starts off over the other picture.
    flight.SetDuration(100000000);
    QSignalSpy landed(&flight, &CSceneAnimation::signal_Finished);
    flight.slot_Start();
    QVERIFY(card.pos() != QPointF(0, 0));
    pBox->MarkUpdateBoundingRect();
    QTRY_VERIFY(pBox->boundingRect() != QRectF(0, 0, 60, 10));
    flight.slot_Stop();
    QCOMPARE(landed.count(), 1);
    QCOMPARE(card.pos(), QPointF(0, 0));
    QTRY_COMPARE(pBox->boundingRect(), QRectF(0, 0, 60, 10));
}

// A child that leaves (deleted, or taken to another container) takes its
// place out of the box's measure, though nothing in the box moved.
void TestCustomView::containerMeasuresAfterAChildLeaves()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600'", "<container alias='box' x='100' y='100'>"
                                                            "<pix alias='box.a' x='0' y='0' w='10' h='10'/>"
                                                            "<pix alias='box.b' x='50' y='0' w='10' h='10'/>"
                                                            "<pix alias='box.c' x='0' y='40' w='10' h='10'/>"
                                                            "</container>"
                                                            "<container alias='other' x='300' y='100'>"
                                                            "<pix alias='other.a' x='0' y='0' w='10' h='10'/>"
                                                            "<pix alias='other.c' x='0' y='40' w='10' h='10'/>"
                                                            "</container>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    QPixmap small(10, 10);
    small.fill(Qt::red);
    CScenePixmapItem a;
    a.Init(pView.get(), "box.a");
    a.SetPixmap(small);
    auto b = std::make_unique<CScenePixmapItem>();
    b->Init(pView.get(), "box.b");
    b->SetPixmap(small);
    CScenePixmapItem c;
    c.Init(pView.get(), "box.c");
    c.SetPixmap(small);
    CSceneContainerItem* pBox = pScene->GetSceneContainerItem("box");
    QTRY_COMPARE(pBox->boundingRect(), QRectF(0, 0, 60, 50));

    CScenePixmapItem d;
    d.Init(pView.get(), "other.a");
    d.SetPixmap(small);
    CSceneContainerItem* pOther = pScene->GetSceneContainerItem("other");
    QTRY_COMPARE(pOther->boundingRect(), QRectF(0, 0, 10, 10));

    // Taken to the same place in another container, as a seat's picture is
    // when the table turns.
    c.SetAlias("other.c");
    QCOMPARE(c.GetParentSceneContainerItem(), pOther);
    QTRY_COMPARE(pOther->boundingRect(), QRectF(0, 0, 10, 50));
    QTRY_COMPARE(pBox->boundingRect(), QRectF(0, 0, 60, 10));
    b.reset();
    QTRY_COMPARE(pBox->boundingRect(), QRectF(0, 0, 10, 10));
}

// An item whose entry moves (another seat's place, another layout) lands in
// the new entry's container, at the new entry's place on the scene: from a
// seat into another, out of an inner container to the top, and back.
void TestCustomView::itemFollowsItsEntryBetweenContainers()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600'", "<container alias='outer' x='100' y='100'>"
                                                            "<container alias='outer.seat' x='10' y='20'>"
                                                            "<pix alias='outer.seat.p' x='1' y='2' w='10' h='10'/>"
                                                            "</container></container>"
                                                            "<container alias='other' x='300' y='200'>"
                                                            "<pix alias='other.p' x='3' y='4' w='10' h='10'/>"
                                                            "</container>"
                                                            "<pix alias='free' x='5' y='6' w='10' h='10'/>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    QPixmap small(10, 10);
    small.fill(Qt::red);
    CScenePixmapItem item;
    item.Init(pView.get(), "outer.seat.p");
    item.SetPixmap(small);
    const struct
    {
        const char* alias;
        const char* container;
        QPointF scenePos;
    } steps[] = {{"other.p", "other", {303, 204}},
                 {"free", nullptr, {5, 6}},
                 {"outer.seat.p", "outer.seat", {111, 122}},
                 {"free", nullptr, {5, 6}},
                 {"other.p", "other", {303, 204}}};
    QCOMPARE(item.scenePos(), QPointF(111, 122));
    for (const auto& step : steps) {
        item.SetAlias(step.alias);
        QGraphicsItem* pContainer = step.container ? pScene->GetSceneContainerItem(step.container) : nullptr;
        QVERIFY2(item.parentItem() == pContainer, step.alias);
        QCOMPARE(item.GetParentSceneContainerItem(), pContainer);
        QCOMPARE(item.scenePos(), step.scenePos);
    }
}

// Elements leave the scene's list lazily: what is read or walked is the
// elements still there, in the order they came, each once, also when one
// comes back or a new one follows many that left.
void TestCustomView::registryAfterElementsLeave()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600'", "<pix alias='p' x='1' y='2' w='10' h='10'/>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    struct CCounted : CScenePixmapItem
    {
        void AliasChanged() override
        {
            ++rebinds;
            CScenePixmapItem::AliasChanged();
        }
        int rebinds = 0;
    };
    const QList<CSceneElement*> before = pScene->GetRegisteredItems();
    std::vector<std::unique_ptr<CCounted>> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(std::make_unique<CCounted>());
        items.back()->Init(pView.get(), "p");
    }
    const auto live = [&] {
        QList<CSceneElement*> list = before;
        for (const auto& item : items)
            if (item)
                list << item.get();
        return list;
    };
    QCOMPARE(pScene->GetRegisteredItems(), live());
    items[1].reset();
    items[3].reset();
    QCOMPARE(pScene->GetRegisteredItems(), live());
    // One that leaves and comes back is last, once.
    items[4]->SetView(nullptr);
    items[4]->SetView(pView.get());
    std::rotate(items.begin() + 4, items.begin() + 5, items.end());
    items[0].reset();
    items.push_back(std::make_unique<CCounted>());
    items.back()->Init(pView.get(), "p");
    QCOMPARE(pScene->GetRegisteredItems(), live());
    for (const auto& item : items)
        if (item)
            item->rebinds = 0;
    pScene->UpdateAllElemets();
    for (const auto& item : items)
        if (item)
            QCOMPARE(item->rebinds, 1);
}

// A group spanning the table holds a seat's group and a picture far from
// it, as the player displays do: a repaint at the far picture does not go
// through the seat's children.
void TestCustomView::repaintElsewhereSkipsAGroup()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600' background-color='#000000'",
                                         "<container alias='all' x='0' y='0'>"
                                         "<container alias='all.seat' x='10' y='10'>"
                                         "<pix alias='all.seat.a' x='0' y='0' w='40' h='20'/>"
                                         "<pix alias='all.seat.b' x='0' y='30' w='40' h='20'/>"
                                         "</container>"
                                         "<pix alias='all.far' x='600' y='400' w='20' h='20'/>"
                                         "</container>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    pView->show();
    QVERIFY(QTest::qWaitForWindowExposed(pView.get()));
    CCountedPixmapItem a;
    ShowSolid(a, pView.get(), "all.seat.a", Qt::red, QSize(40, 20));
    CCountedPixmapItem b;
    ShowSolid(b, pView.get(), "all.seat.b", Qt::red, QSize(40, 20));
    CScenePixmapItem far;
    ShowSolid(far, pView.get(), "all.far", Qt::blue, QSize(20, 20));
    QVERIFY(SettledRefresh(pView->GetScene()));
    SpinEventLoop();
    QCOMPARE(pView->grab().toImage().pixelColor(610, 410), QColor(Qt::blue));

    a.iAsked = b.iAsked = 0;
    pView->viewport()->repaint(QRect(605, 405, 10, 10));
    QCOMPARE(a.iAsked, 0);
    QCOMPARE(b.iAsked, 0);
    // A repaint that reaches the seat still draws it.
    pView->viewport()->repaint(QRect(0, 0, 200, 200));
    QVERIFY(a.iAsked > 0);
    const QImage shot = pView->grab().toImage();
    QCOMPARE(shot.pixelColor(30, 20), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(30, 50), QColor(Qt::red));
}

// A child that goes out of its group's last measure (a flight's step, a
// picture that grows, a placing) is drawn at its new place and found there
// by the pointer at once, though the scene's refresh has not run.
void TestCustomView::childOutOfItsGroupIsDrawnAndHit_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("flight step") << "flight";
    QTest::newRow("grown picture") << "grow";
    QTest::newRow("placing") << "place";
}

void TestCustomView::childOutOfItsGroupIsDrawnAndHit()
{
    QFETCH(QString, how);
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                  {{"layout.xml", Layout("w='800' h='600' background-color='#000000'",
                                         "<container alias='all' x='0' y='0'>"
                                         "<container alias='all.box' x='100' y='100'>"
                                         "<pix alias='all.box.card' x='0' y='0'/>"
                                         "</container>"
                                         "<pix alias='all.far' x='700' y='500' w='20' h='20'/>"
                                         "</container>")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    pView->show();
    QVERIFY(QTest::qWaitForWindowExposed(pView.get()));
    CCustomScene* pScene = pView->GetScene();
    CScenePixmapItem card;
    ShowSolid(card, pView.get(), "all.box.card", Qt::red, QSize(10, 10));
    CScenePixmapItem far;
    ShowSolid(far, pView.get(), "all.far", Qt::blue, QSize(20, 20));
    QTimer* pRefresh = SettledRefresh(pScene);
    QVERIFY(pRefresh);
    SpinEventLoop();
    QCOMPARE(pView->grab().toImage().pixelColor(105, 105), QColor(Qt::red));

    // Where the card's far corner goes, well outside the box's measure.
    const QPoint corner(505, 405);
    CSceneMoveAnimation flight;
    if (how == "flight") {
        flight.SetElementToAnimate(&card);
        flight.SetPos(QPointF(400, 300));
    } else if (how == "grow") {
        QPixmap big(410, 310);
        big.fill(Qt::red);
        card.SetPixmap(big);
    } else {
        card.ChangePosition(QPoint(400, 300), 0);
        card.UpdatePosition();
        card.ChangePosition(QPoint(400, 300), 0);
    }
    QCOMPARE(pScene->itemAt(QPointF(corner), QTransform()), static_cast<QGraphicsItem*>(&card));
    // Drawn by the next repaint, whether or not the refresh ran before it.
    pView->viewport()->repaint(QRect(corner, QSize(2, 2)));
    QVERIFY(QTest::qWaitForWindowExposed(pView.get()));
    QCOMPARE(pView->grab(QRect(corner, QSize(1, 1))).toImage().pixelColor(0, 0), QColor(Qt::red));
    SpinEventLoop();
    // What the window shows, as its repaints left it (grab() draws anew).
    const QImage shot = pView->screen()->grabWindow(pView->winId()).toImage();
    QCOMPARE(shot.pixelColor(corner), QColor(Qt::red));
    // The old place is repainted, though the box's measure gave it up.
    if (how != "grow")
        QCOMPARE(shot.pixelColor(105, 105), QColor(Qt::black));
}

void TestCustomView::backgroundAndStyleOfTheTheme()
{
    QVERIFY(Start("<component name='sceneview'><any><customview src='layout.xml'/>"
                            "<css src='view.css'/></any></component>",
                            {{"layout.xml", Layout("w='800' h='600' background-color='#123456'", "")},
                             {"view.css", "QGraphicsView { border: none; }\n"}}));
    auto pView = m_Fixture.View(QSize(200, 100));
    QVERIFY(pView);
    QVERIFY(pView->GetCurrentStyle());
    QVERIFY(pView->styleSheet().contains("border: none"));
    const QImage shot = pView->grab().toImage();
    QCOMPARE(shot.pixelColor(10, 10), QColor("#123456"));
    QCOMPARE(shot.pixelColor(190, 90), QColor("#123456"));
}

void TestCustomView::translucentBackgroundShowsWhatIsBeneath_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QColor>("shown");

    // An opaque background covers the port by itself, so nothing is filled
    // under it first; through a translucent one the port's own white shows.
    QTest::newRow("opaque") << QString("opaqueview") << QColor("#123456");
    QTest::newRow("translucent") << QString("clearview") << QColor(255, 127, 127);
}

void TestCustomView::translucentBackgroundShowsWhatIsBeneath()
{
    QFETCH(QString, view);
    QFETCH(QColor, shown);

    QVERIFY(Start(Component("opaqueview", "opaque.xml") + Component("clearview", "clear.xml"),
                  {{"opaque.xml", Layout("w='800' h='600' background-color='#123456'", "")},
                   {"clear.xml", Layout("w='800' h='600' background-color='#80ff0000'", "")}}));
    auto pView = m_Fixture.View(QSize(200, 100), view);
    QVERIFY(pView);
    for (const QImage& shot : {pView->grab().toImage(), pView->viewport()->grab().toImage()}) {
        const QColor pixel = shot.pixelColor(100, 50);
        QVERIFY2(pixel.alpha() == 255 && qAbs(pixel.red() - shown.red()) <= 2 &&
                     qAbs(pixel.green() - shown.green()) <= 2 && qAbs(pixel.blue() - shown.blue()) <= 2,
                 qPrintable(pixel.name(QColor::HexArgb)));
    }
}

void TestCustomView::liveReloadOfLayoutAndStyle()
{
    QVERIFY(Start("<component name='sceneview'><any><customview src='layout.xml'/>"
                            "<css src='view.css'/></any></component>",
                            {{"layout.xml", Layout("w='800' h='600'", "<txt alias='t' x='10' y='20' w='100' h='30'/>")},
                             {"view.css", "QGraphicsView { border: none; }\n"}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CSceneTextItem text;
    text.Init(pView.get(), "t");
    QCOMPARE(text.GetScaledPositionRect(), QRect(10, 20, 100, 30));
    QSignalSpy documents(pView.get(), &CCustomView::signal_CustomViewDataChanged);
    QSignalSpy styles(pView.get(), &CCustomView::signal_CssChanged);

    QVERIFY(m_Fixture.WriteFile("layout.xml", Layout("w='800' h='600' background-color='#00ff00'",
                                                     "<txt alias='t' x='40' y='50' w='100' h='30'/>")));
    QVERIFY(m_Fixture.WriteFile("view.css", "QGraphicsView { margin: 0px; }\n"));
    emit CThemeReloader::GetInstance()->signal_ReloadCustomView();
    emit CThemeReloader::GetInstance()->signal_ReloadCss();
    QCOMPARE(documents.count(), 1);
    QCOMPARE(text.GetOrginalPositionRect(), QRect(40, 50, 100, 30));
    QCOMPARE(styles.count(), 1);
    QVERIFY(pView->styleSheet().contains("margin"));
    LayOut(pView.get());
    QCOMPARE(pView->grab().toImage().pixelColor(700, 500), QColor("#00ff00"));
}

void TestCustomView::themeReloadChoosesAgain()
{
    QVERIFY(Start(Component("sceneview", "one.xml"),
                            {{"one.xml", Layout("w='800' h='600'", "", Which("one"))},
                             {"two.xml", Layout("w='800' h='600'", "", Which("two"))}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    QCOMPARE(pView->GetSetting("which"), QStringLiteral("one"));
    QVERIFY(m_Fixture.WriteFile("config.xml", ThemeFiles::Config(Component("sceneview", "two.xml"))));
    m_Fixture.Kind()->GetElement()->Reload();
    QCOMPARE(pView->GetSetting("which"), QStringLiteral("two"));
}

void TestCustomView::variableElements()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", "<?xml version='1.0'?>\n<viewdata version='1.0' w='800' h='600'>"
                                            "<elements><txt alias='t' x='1' y='1' w='10' h='10'/></elements>"
                                            "<elements id='six'><txt alias='t' x='6' y='6' w='10' h='10'/></elements>"
                                            "</viewdata>"}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CSceneTextItem text;
    text.Init(pView.get(), "t");
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(1, 1));
    pView->SetCustomViewDataVariableElements({"six"});
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(6, 6));
    const QPointer<CCustomViewData> six = pView->GetCurrentCustomViewData();
    pView->SetCustomViewDataVariableElements({});
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(1, 1));
    // A set met before finds its document as it was parsed.
    QSignalSpy documents(pView.get(), &CCustomView::signal_CustomViewDataChanged);
    pView->SetCustomViewDataVariableElements({"six"});
    QCOMPARE(documents.count(), 1);
    QVERIFY(six);
    QCOMPARE(pView->GetCurrentCustomViewData(), six.data());
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(6, 6));
    // A set that differs only in ids the files never ask about reads alike:
    // the document shown stays and nothing is laid out again.
    documents.clear();
    pView->SetCustomViewDataVariableElements({"six", "6x4"});
    QCOMPARE(documents.count(), 0);
    QCOMPARE(pView->GetCurrentCustomViewData(), six.data());
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(6, 6));

    // A reload reaches the current set's document and the kept ones.
    QVERIFY(m_Fixture.WriteFile("layout.xml", "<?xml version='1.0'?>\n<viewdata version='1.0' w='800' h='600'>"
                                              "<elements><txt alias='t' x='2' y='2' w='10' h='10'/></elements>"
                                              "<elements id='six'><txt alias='t' x='7' y='7' w='10' h='10'/>"
                                              "</elements></viewdata>"));
    emit CThemeReloader::GetInstance()->signal_ReloadCustomView();
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(7, 7));
    pView->SetCustomViewDataVariableElements({});
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(2, 2));

    // However many sets a view meets, it keeps a bounded number of them.
    const auto managersAfter = [&](int sets) {
        for (int i = 0; i < sets; ++i)
            pView->SetCustomViewDataVariableElements({QStringLiteral("set%1").arg(i)});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pView->findChildren<CCustomViewManager*>().size();
    };
    const int kept = managersAfter(50);
    QVERIFY2(kept > 1 && kept < 50, qPrintable(QString::number(kept)));
    QCOMPARE(managersAfter(200), kept);
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(2, 2));
    // The current set's manager is never the one retired.
    QVERIFY(pView->GetManager());
    QVERIFY(pView->findChildren<CCustomViewManager*>().contains(pView->GetManager()));
}

namespace {
// Two documents of one layout file, one per set of ids: a seat's container
// and a picture that move, a picture in one of them only, pictures both
// place alike, one neither has.
QByteArray SeatLayout(const QByteArray& nineSeatPicture)
{
    return "<?xml version='1.0'?>\n<viewdata version='1.0' w='800' h='600'>"
           "<elements><pix alias='same' x='1' y='2' w='10' h='10'/></elements>"
           "<elements id='six'><container alias='seat' x='100' y='100' w='200' h='100'>"
           "<pix alias='seat.p' x='5' y='6' w='10' h='10'/></container>"
           "<pix alias='moved' x='20' y='20' w='10' h='10'/>"
           "<pix alias='only6' x='30' y='30' w='10' h='10'/></elements>"
           "<elements id='nine'><container alias='seat' x='300' y='200' w='200' h='100'>"
           "<pix alias='seat.p' " + nineSeatPicture + " w='10' h='10'/></container>"
           "<pix alias='moved' x='40' y='40' w='10' h='10'/></elements>"
           "</viewdata>";
}
} // namespace

// A change of the view's document (a table's seat count) leaves every item
// exactly where a fresh item of the new document is placed; a change between
// two documents met before looks up and draws again only the items whose
// entries differ, and a reload of the files learns anew.
void TestCustomView::documentChangeRebindsWhatDiffers()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"), {{"layout.xml", SeatLayout("x='5' y='6'")}}));
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    pView->SetCustomViewDataVariableElements({"six"});
    const QStringList aliases{"seat.p", "same", "moved", "only6", "none"};
    std::vector<std::unique_ptr<CRebindCountingItem>> items;
    for (const QString& alias : aliases) {
        items.push_back(std::make_unique<CRebindCountingItem>());
        items.back()->Init(pView.get(), alias);
    }
    const auto item = [&](const QString& alias) { return items.at(size_t(aliases.indexOf(alias))).get(); };
    QVERIFY(item("seat.p")->GetBaseData() && item("only6")->GetBaseData() && !item("none")->GetBaseData());
    const auto placedAsFresh = [&](const QString& step) {
        pView->GetScene()->slot_UpdateSceneContainerItemsBoundingRects();
        for (const QString& alias : aliases) {
            CScenePixmapItem fresh;
            fresh.Init(pView.get(), alias);
            pView->GetScene()->slot_UpdateSceneContainerItemsBoundingRects();
            CScenePixmapItem* pUsed = item(alias);
            const QString what = step + QLatin1Char(' ') + alias;
            QVERIFY2(pUsed->GetBaseData() == fresh.GetBaseData(), qPrintable(what));
            QVERIFY2(pUsed->GetOrginalPositionRect() == fresh.GetOrginalPositionRect(), qPrintable(what));
            // An item without entry keeps the place it last had; it draws nothing.
            if (fresh.GetBaseData())
                QVERIFY2(pUsed->GetScaledPositionRect() == fresh.GetScaledPositionRect(), qPrintable(what));
            QVERIFY2(pUsed->parentItem() == fresh.parentItem(), qPrintable(what));
            QVERIFY2(pUsed->scenePos() == fresh.scenePos(), qPrintable(what));
            QVERIFY2(pUsed->zValue() == fresh.zValue(), qPrintable(what));
        }
    };
    placedAsFresh("six");
    if (QTest::currentTestFailed())
        return;
    // The first change between two documents looks every entry up; from the
    // second on, only those of entries that differ.
    const struct
    {
        const char* set;
        bool met;
    } steps[] = {{"nine", false}, {"six", false}, {"nine", true}, {"six", true}, {"nine", true}};
    for (const auto& step : steps) {
        for (const auto& pItem : items)
            pItem->iLookups = pItem->iDrawn = 0;
        pView->SetCustomViewDataVariableElements({QString::fromLatin1(step.set)});
        placedAsFresh(QString::fromLatin1(step.set));
        if (QTest::currentTestFailed())
            return;
        const QString what = QString::fromLatin1(step.set) + (step.met ? " again" : " first");
        for (const QString& alike : {"seat.p", "same"}) {
            QVERIFY2(item(alike)->iLookups == (step.met ? 0 : 1), qPrintable(what + " " + alike));
            QVERIFY2(item(alike)->iDrawn == 0, qPrintable(what + " " + alike));
        }
        for (const QString& differs : {"moved", "only6"}) {
            QVERIFY2(item(differs)->iLookups == 1, qPrintable(what + " " + differs));
            QVERIFY2(item(differs)->iDrawn > 0, qPrintable(what + " " + differs));
        }
        QVERIFY2(item("none")->iDrawn == 0, qPrintable(what));
    }

    // A reload parses both documents anew (the old ones go): the picture in
    // the seat now differs between them, and what was learnt of the old
    // documents is not taken for the new ones.
    QVERIFY(m_Fixture.WriteFile("layout.xml", SeatLayout("x='50' y='60'")));
    emit CThemeReloader::GetInstance()->signal_ReloadCustomView();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    placedAsFresh("reloaded");
    for (const char* set : {"six", "nine", "six", "nine"}) {
        pView->SetCustomViewDataVariableElements({QString::fromLatin1(set)});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        placedAsFresh(QStringLiteral("reloaded ") + QString::fromLatin1(set));
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(item("seat.p")->GetOrginalPositionRect().topLeft(), QPoint(50, 60));
}

// Twenty tables of one theme hold one parse of each layout, not twenty.
void TestCustomView::viewsShareTheirDocuments()
{
    QVERIFY(Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", "<?xml version='1.0'?>\n<viewdata version='1.0' w='800' h='600'>"
                                            "<elements><txt alias='t' x='1' y='1' w='10' h='10'/></elements>"
                                            "<elements id='six'><txt alias='t' x='6' y='6' w='10' h='10'/></elements>"
                                            "</viewdata>"}}));
    auto pFirst = m_Fixture.View(QSize(800, 600));
    auto pSecond = m_Fixture.View(QSize(800, 600));
    QVERIFY(pFirst && pSecond);
    QVERIFY(pFirst->GetCurrentCustomViewData());
    QCOMPARE(pSecond->GetCurrentCustomViewData(), pFirst->GetCurrentCustomViewData());
    pFirst->SetCustomViewDataVariableElements({"six"});
    QVERIFY(pFirst->GetCurrentCustomViewData() != pSecond->GetCurrentCustomViewData());
    pSecond->SetCustomViewDataVariableElements({"six"});
    QCOMPARE(pSecond->GetCurrentCustomViewData(), pFirst->GetCurrentCustomViewData());

    // A live reload gives both the new parse, still one.
    CSceneTextItem text;
    text.Init(pSecond.get(), "t");
    QVERIFY(m_Fixture.WriteFile("layout.xml", "<?xml version='1.0'?>\n<viewdata version='1.0' w='800' h='600'>"
                                              "<elements id='six'><txt alias='t' x='7' y='7' w='10' h='10'/>"
                                              "</elements></viewdata>"));
    emit CThemeReloader::GetInstance()->signal_ReloadCustomView();
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(7, 7));
    QCOMPARE(pSecond->GetCurrentCustomViewData(), pFirst->GetCurrentCustomViewData());

    // The first table closes while the second shows the shared parse.
    const QPointer<CCustomViewData> pShared = pSecond->GetCurrentCustomViewData();
    pFirst.reset();
    SpinEventLoop();
    QVERIFY(pShared);
    QCOMPARE(text.GetOrginalPositionRect().topLeft(), QPoint(7, 7));
}

QTEST_MAIN(TestCustomView)
#include "tst_customview.moc"
