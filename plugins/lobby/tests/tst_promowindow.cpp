// The promotion frame around a window's content: the web areas' places and
// sizes, the content kept in step both ways, pages loaded once, and closing
// and deleting from either side.
#include "CPromoWindow.h"
#include "CWebView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Counts the close requests that reach it and refuses none.
class CPromoContent : public QWidget
{
public:
    // A count rather than a flag, so that one request handed on twice would show as 2.
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        QWidget::closeEvent(e);
    }
};

const QUrl PageA(QStringLiteral("http://127.0.0.1:29180/promo/a"));
const QUrl PageB(QStringLiteral("http://127.0.0.1:29180/promo/b"));
const QUrl PageC(QStringLiteral("http://127.0.0.1:29180/promo/c"));

// Gives the load count the view keeps in its "kvLoads" property. A null view gives -1, so a
// missing view can't pass for one that has loaded nothing, which gives 0.
int Loads(CWebView* view)
{
    return view ? view->property("kvLoads").toInt() : -1;
}
} // namespace

class TestPromoWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function and each data row, so every
    // row begins with a new content and window.
    void init();
    void cleanup();

    void noPagesNoViews();
    void areas_data();
    void areas();
    void fixedHeightFixesTheWindow();
    void draggingTheWindow_data();
    void draggingTheWindow();
    void contentChangeKeepsTheWindowSize();
    void samePageLoadedOnce();
    void clearedPageRemovesItsView();
    void onlyWebPages_data();
    void onlyWebPages();
    void closingGoesToTheContent();
    void contentGoneTakesTheWindow();
    void windowGoneKeepsTheContent();

private:
    // The content resized as a layout would: the frame follows.
    void ResizeContent(const QSize& size);

    // Both pointers turn null when their object is deleted. The tests use that to see which side
    // is still alive, and cleanup may delete through them whatever a test has already removed.
    QPointer<CPromoContent> m_pContent;
    QPointer<CPromoWindow> m_pWindow;
};

void TestPromoWindow::init()
{
    m_pContent = new CPromoContent;
    m_pContent->resize(800, 600);
    m_pWindow = new CPromoWindow(m_pContent);
    // Shown, so that resizes reach the frame as they happen.
    m_pWindow->show();
}

void TestPromoWindow::cleanup()
{
    // The window goes first and leaves its content alive, so the content needs a delete of its
    // own. Either pointer may be null by now, and deleting null does nothing.
    delete m_pWindow.data();
    delete m_pContent.data();
    // Carries out deletions still waiting in the event queue, so that nothing of this test lives
    // on into the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestPromoWindow::ResizeContent(const QSize& size)
{
    m_pContent->resize(size);
}

void TestPromoWindow::noPagesNoViews()
{
    // The content becomes the window's child at the top left. With no areas set, the window is
    // exactly as large as the content.
    QVERIFY(m_pWindow->isWindow());
    QCOMPARE(m_pContent->parentWidget(), m_pWindow.data());
    QCOMPARE(m_pContent->pos(), QPoint(0, 0));
    QCOMPARE(m_pWindow->size(), QSize(800, 600));
    QVERIFY(!m_pWindow->GetBottomView());
    QVERIFY(!m_pWindow->GetRightView());
    QVERIFY(!m_pWindow->GetCornerView());
    // Searches the whole tree of children, so a view that was made but isn't given out by the
    // three getters is found as well.
    QVERIFY(!m_pWindow->findChild<CWebView*>());
}

void TestPromoWindow::areas_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("longer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<QRect>("bottomArea");
    QTest::addColumn<QRect>("rightArea");
    QTest::addColumn<QRect>("cornerArea");
    QTest::addColumn<QSize>("window");
    // Height 90 (and width 160) around 800 x 600.
    QTest::newRow("bottom only") << 0 << false << false << false << QRect(0, 600, 800, 90) << QRect() << QRect()
                                 << QSize(800, 690);
    // The longer bottom runs under the right area: 800 + 160 = 960 wide, while the right area ends
    // with the content at 600.
    QTest::newRow("bottom and right, longer bottom")
        << 160 << true << true << false << QRect(0, 600, 960, 90) << QRect(800, 0, 160, 600) << QRect() << QSize(960, 690);
    // Without the longer bottom the right area takes the lower right space: it is 600 + 90 = 690
    // high and the bottom stays 800 wide.
    QTest::newRow("bottom and right") << 160 << false << true << false << QRect(0, 600, 800, 90) << QRect(800, 0, 160, 690)
                                      << QRect() << QSize(960, 690);
    // The corner's 160 x 90 at (800, 600) lies over the lower end of the right area, which keeps
    // its full height of 690.
    QTest::newRow("all three") << 160 << false << true << true << QRect(0, 600, 800, 90) << QRect(800, 0, 160, 690)
                               << QRect(800, 600, 160, 90) << QSize(960, 690);
}

void TestPromoWindow::areas()
{
    QFETCH(int, width);
    QFETCH(bool, longer);
    QFETCH(bool, right);
    QFETCH(bool, corner);
    QFETCH(QRect, bottomArea);
    QFETCH(QRect, rightArea);
    QFETCH(QRect, cornerArea);
    QFETCH(QSize, window);
    m_pWindow->slot_SetLongerBottom(longer);
    m_pWindow->slot_SetWidth(width);
    m_pWindow->slot_SetHeight(90);
    m_pWindow->slot_SetBottom(PageA);
    if (right)
        m_pWindow->slot_SetRight(PageB);
    if (corner)
        m_pWindow->slot_SetCorner(PageC);
    // A resize of the content lays the frame out around it.
    ResizeContent(QSize(800, 600));
    // The content is already 800 x 600, and a resize to the same size sends no event. The detour
    // over 601 makes the last call a real change.
    ResizeContent(QSize(800, 601));
    ResizeContent(QSize(800, 600));
    QCOMPARE(m_pWindow->size(), window);
    QCOMPARE(m_pContent->geometry(), QRect(0, 0, 800, 600));
    QVERIFY(m_pWindow->GetBottomView());
    QCOMPARE(m_pWindow->GetBottomView()->geometry(), bottomArea);
    QCOMPARE(m_pWindow->GetBottomView()->url(), PageA);
    QCOMPARE(bool(m_pWindow->GetRightView()), right);
    if (right)
        QCOMPARE(m_pWindow->GetRightView()->geometry(), rightArea);
    QCOMPARE(bool(m_pWindow->GetCornerView()), corner);
    if (corner)
        QCOMPARE(m_pWindow->GetCornerView()->geometry(), cornerArea);
    // The hint starts from the content's minimum size, not its present one. With no minimum set
    // and areas of 160 and 90 it is 160 x 90.
    QCOMPARE(m_pWindow->minimumSizeHint(), m_pContent->minimumSize() + QSize(width, 90));
}

void TestPromoWindow::fixedHeightFixesTheWindow()
{
    // A fixed height sets minimum and maximum alike. The window has to take over both with the
    // area's 90 added: 600 + 90 = 690.
    m_pContent->setFixedHeight(600);
    m_pWindow->slot_SetHeight(90);
    m_pWindow->slot_SetBottom(PageA);
    // Stands for the event a layout posts when size limits change. It is delivered right away and
    // for this receiver only, so the test doesn't depend on a running event loop.
    QCoreApplication::postEvent(m_pContent, new QEvent(QEvent::LayoutRequest));
    QCoreApplication::sendPostedEvents(m_pContent, QEvent::LayoutRequest);
    QCOMPARE(m_pWindow->minimumHeight(), 690);
    QCOMPARE(m_pWindow->maximumHeight(), 690);
    QCOMPARE(m_pWindow->height(), 690);
}

void TestPromoWindow::draggingTheWindow_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("window");
    // The content gets what the areas leave over: 1000 - 160 = 840 and 800 - 90 = 710.
    QTest::newRow("content follows") << QSize(0, 0) << QSize(840, 710) << QSize(1000, 800);
    // The 840 x 710 left over is less than the minimum of 900 x 750, so the window grows instead:
    // 900 + 160 = 1060 and 750 + 90 = 840.
    QTest::newRow("content keeps its minimum") << QSize(900, 750) << QSize(900, 750) << QSize(1060, 840);
}

void TestPromoWindow::draggingTheWindow()
{
    QFETCH(QSize, minimum);
    QFETCH(QSize, content);
    QFETCH(QSize, window);
    m_pContent->setMinimumSize(minimum);
    m_pWindow->slot_SetWidth(160);
    m_pWindow->slot_SetHeight(90);
    m_pWindow->resize(1000, 800);
    QCOMPARE(m_pContent->size(), content);
    QCOMPARE(m_pWindow->size(), window);
}

void TestPromoWindow::contentChangeKeepsTheWindowSize()
{
    auto* pLayout = new QVBoxLayout(m_pContent);
    auto* pInner = new QWidget;
    pLayout->addWidget(pInner);
    m_pWindow->resize(800, 600);
    // Lets the layout's posted requests run, so that the check below sees the settled size.
    QCoreApplication::processEvents();
    QCOMPARE(m_pWindow->size(), QSize(800, 600));
    // The content asks for more room than the player gave the window.
    pInner->setMinimumSize(1100, 900);
    QCoreApplication::processEvents();
    QCOMPARE(m_pWindow->size(), QSize(800, 600));
    QCOMPARE(m_pContent->size(), QSize(800, 600));
    // The player's own resize still keeps what the content needs.
    m_pWindow->resize(700, 500);
    // At least, not exactly, because the layout's margins come on top of the inner widget's 1100 x
    // 900.
    QVERIFY(m_pWindow->width() >= 1100);
    QVERIFY(m_pWindow->height() >= 900);
}

void TestPromoWindow::samePageLoadedOnce()
{
    m_pWindow->slot_SetHeight(90);
    m_pWindow->slot_SetBottom(PageA);
    // Held across the page changes to prove that the same view object is used again, not a new one
    // that happens to show the right page.
    QPointer<CWebView> pView = m_pWindow->GetBottomView();
    QCOMPARE(Loads(pView), 1);
    m_pWindow->slot_SetBottom(PageA);
    // Laying out the views again must not load their pages again either.
    m_pWindow->UpdateWebViews();
    QCOMPARE(m_pWindow->GetBottomView(), pView.data());
    QCOMPARE(Loads(pView), 1);
    // A different page goes into the existing view and raises its count from 1 to 2.
    m_pWindow->slot_SetBottom(PageB);
    QCOMPARE(m_pWindow->GetBottomView(), pView.data());
    QCOMPARE(Loads(pView), 2);
    QCOMPARE(pView->url(), PageB);
}

void TestPromoWindow::clearedPageRemovesItsView()
{
    m_pWindow->slot_SetRight(PageA);
    QPointer<CWebView> pView = m_pWindow->GetRightView();
    QVERIFY(pView);
    m_pWindow->slot_SetRight(QUrl());
    // The getter is empty at once, but the view object itself goes only with the deferred deletion
    // sent below.
    QVERIFY(!m_pWindow->GetRightView());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pView);
}

// A page with a scheme that isn't let through makes no view at all, so the rows with false expect
// a null getter rather than an empty view.
void TestPromoWindow::onlyWebPages_data()
{
    QTest::addColumn<QUrl>("page");
    QTest::addColumn<bool>("shown");
    QTest::newRow("http") << QUrl(QStringLiteral("http://127.0.0.1/p")) << true;
    QTest::newRow("https") << QUrl(QStringLiteral("https://example.org/p")) << true;
    QTest::newRow("blank page") << QUrl(QStringLiteral("about:blank")) << true;
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
    QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
}

void TestPromoWindow::onlyWebPages()
{
    QFETCH(QUrl, page);
    QFETCH(bool, shown);
    m_pWindow->slot_SetCorner(page);
    QCOMPARE(bool(m_pWindow->GetCornerView()), shown);
    if (shown)
        QCOMPARE(m_pWindow->GetCornerView()->url(), page);
}

void TestPromoWindow::closingGoesToTheContent()
{
    m_pWindow->show();
    // The content accepts the request, yet close() returns false: the window hands the request on
    // and stays open itself.
    QVERIFY(!m_pWindow->close());
    QCOMPARE(m_pContent->closes, 1);
    QVERIFY(m_pWindow);
    QVERIFY(m_pWindow->isVisible());
}

void TestPromoWindow::contentGoneTakesTheWindow()
{
    m_pWindow->slot_SetWidth(160);
    m_pWindow->slot_SetHeight(90);
    // Taken while the content still exists, since the window has nothing else to compare with
    // afterwards.
    const QSize size = m_pWindow->size();
    delete m_pContent.data();
    // Until the event loop takes it, the window keeps its own size.
    QVERIFY(m_pWindow);
    QCOMPARE(m_pWindow->minimumSizeHint(), size);
    m_pWindow->UpdateSize();
    QCOMPARE(m_pWindow->size(), size);
    // Deleting the content only schedules the window's deletion, which is carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_pWindow);
}

// Qt deletes children along with their parent, so the window has to let go of the content before
// it is destroyed.
void TestPromoWindow::windowGoneKeepsTheContent()
{
    delete m_pWindow.data();
    QVERIFY(m_pContent);
    QVERIFY(!m_pContent->parentWidget());
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// after it.
QTEST_MAIN(TestPromoWindow)
#include "tst_promowindow.moc"
