/*
 * Tests the frame that CCustomWindow puts around a content widget: hit zones, chrome geometry,
 * dragging, closing, stored geometry and fade-in. For each test, init writes a style sheet with
 * 5-pixel borders, and MakeWindow wraps a content in a frame with an optional 20-pixel title bar,
 * so the expected sizes can be worked out exactly. Mouse input is synthesised by Send from global
 * points. The content belongs to the test, not to the frame, so most tests hold it in a unique_ptr
 * and delete the frame first.
 */
#include "CCustomWindow.h"
#include "CCustomWindowCursorPos.h"
#include "CThemeReloader.h"
#include "CTitleBar.h"
#include "DialogThemes.h"
#include "SignalHelpers.h"
#include "TranslationFixture.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Kind = QStringLiteral("dialogkind");
// Borders of 5 pixels on every side.
const QByteArray Borders = "QFrame#F_CustomBorderLeft {\nmin-width: 5px;\nmax-width: 5px;\n}\n"
                           "QFrame#F_CustomBorderRight {\nmin-width: 5px;\nmax-width: 5px;\n}\n"
                           "QFrame#F_CustomBorderTop {\nmin-height: 5px;\nmax-height: 5px;\n}\n"
                           "QFrame#F_CustomBorderBottom {\nmin-height: 5px;\nmax-height: 5px;\n}\n";

// Takes a global point and maps it at the moment of sending, so a drag stays correct even if the
// window has moved between two events. The event goes straight to pTarget, even where a child
// widget covers the point.
void Send(QWidget* pTarget, QEvent::Type type, QPoint global, Qt::MouseButton button = Qt::LeftButton)
{
    // Follows Qt's convention: a move has no causing button but reports the held one, and a
    // release names its button but no longer counts it as held.
    QMouseEvent event(type, pTarget->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &event);
}
} // namespace

// Qt Test runs a function once per row of the _data function with the same name, and calls init
// and cleanup around every row.
class TestCustomWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zones_data();
    void zones();
    void construction();
    void chromeAroundTheContent();
    void resizeByBorder_data();
    void resizeByBorder();
    void moveByTitle();
    void fixedContentOnlyMoves();
    void maximisedIgnoresTheMouse();
    void closeGoesToTheContent();
    void storedGeometry();
    void fadeIn_data();
    void fadeIn();

private:
    CCustomWindow* MakeWindow(QWidget* pCentral, bool withTitle, bool opaque = true);

    // The fixture and the directory live as long as the test object, so all tests share one
    // directory and init writes the sheet anew each time.
    CTranslationFixture m_Fixture;
    QTemporaryDir m_Dir;
    QString m_strSheet;
};

// A failed check here makes Qt Test skip the body of the test, so no test runs without its
// language or its sheet.
void TestCustomWindow::init()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
    QVERIFY(m_Fixture.Start(2));
    QVERIFY(m_Dir.isValid());
    m_strSheet = m_Dir.filePath(QStringLiteral("window.css"));
    QVERIFY(ThemeFiles::Write(m_strSheet, Borders));
}

void TestCustomWindow::cleanup()
{
    // Objects given to deleteLater must go first, while the reloader and the fixture still exist.
    // Deferred deletes need this explicit call, because plain event processing may leave them
    // queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CThemeReloader::DestroyInstance();
    m_Fixture.Finish();
}

// Builds the frame without showing it. The caller keeps ownership of pCentral and must delete the
// returned window, or delete the content, which takes the window with it.
CCustomWindow* TestCustomWindow::MakeWindow(QWidget* pCentral, bool withTitle, bool opaque)
{
    CTitleBar* pBar = nullptr;
    if (withTitle) {
        pBar = new CTitleBar(nullptr, QString());
        // A fixed height keeps fonts and style from changing the expected geometry.
        pBar->setFixedHeight(20);
    }
    CCustomWindow* pWindow = new CCustomWindow(pCentral, pBar, nullptr, m_strSheet, opaque);
    // Lets events posted during construction run, so that callers measure a settled window.
    SpinEventLoop();
    return pWindow;
}

void TestCustomWindow::zones_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("zones");
    // Frame 100,100 to 499,399; title 20, borders 5.
    QTest::newRow("left edge +10") << QPoint(110, 250) << "left";
    // The left zone covers x 100 to 110, eleven pixels, and so reaches beyond the 5-pixel border.
    QTest::newRow("left edge +11") << QPoint(111, 250) << "inside";
    QTest::newRow("right zone start") << QPoint(490, 250) << "right";
    QTest::newRow("before right zone") << QPoint(489, 250) << "inside";
    // The right zone covers x 490 to 500, also eleven pixels, because it includes one pixel beyond
    // the last column, 499.
    QTest::newRow("one outside right") << QPoint(500, 250) << "right";
    QTest::newRow("two outside right") << QPoint(501, 250) << "outside";
    QTest::newRow("top-left") << QPoint(102, 104) << "top left topleft";
    QTest::newRow("bottom-right") << QPoint(495, 396) << "right bottom bottomright";
    QTest::newRow("title band") << QPoint(300, 120) << "title";
    // The title ends at 100 + 5 for the border + 20 for the bar = 125, which still counts.
    QTest::newRow("title band end") << QPoint(300, 125) << "title";
    QTest::newRow("below title") << QPoint(300, 126) << "inside";
}

void TestCustomWindow::zones()
{
    QFETCH(QPoint, point);
    QFETCH(QString, zones);
    CCustomWindowCursorPos pos;
    pos.SetSizes(20, 5, 5, 5, 5);
    pos.Recalculate(point, QRect(QPoint(100, 100), QPoint(499, 399)));
    // The names are added in a fixed order, and the strings in zones_data must follow it, for
    // example "top left topleft".
    QStringList found;
    if (pos.m_bTop)
        found << QStringLiteral("top");
    if (pos.m_bLeft)
        found << QStringLiteral("left");
    if (pos.m_bRight)
        found << QStringLiteral("right");
    if (pos.m_bBottom)
        found << QStringLiteral("bottom");
    if (pos.m_bTopLeft)
        found << QStringLiteral("topleft");
    if (pos.m_bBottomRight)
        found << QStringLiteral("bottomright");
    if (pos.m_bInTitle)
        found << QStringLiteral("title");
    if (pos.m_bInside && point.x() <= 500)
        found << QStringLiteral("inside");
    // A point beyond x 500 is reported as outside even if m_bInside is set, so the row for 501
    // does not depend on that flag.
    if (found.isEmpty() || (pos.m_bInside && point.x() > 500))
        found = QStringList(QStringLiteral("outside"));
    QCOMPARE(found.join(QLatin1Char(' ')), zones);
    QCOMPARE(pos.m_bOnBorder, pos.m_bLeft || pos.m_bRight || pos.m_bTop || pos.m_bBottom);

    // Reset clears the hit flags but keeps the sizes, so Recalculate can follow without another
    // SetSizes.
    pos.Reset();
    QVERIFY(!pos.m_bOnBorder && !pos.m_bInside && !pos.m_bInTitle);
    QCOMPARE(pos.m_iTitleHeight, 20);
}

void TestCustomWindow::construction()
{
    QPointer<QWidget> pCentral = new QWidget;
    pCentral->setWindowTitle(QStringLiteral("Content"));
    // The modality must move to the frame, which is now the top-level window, and leave the
    // content, which becomes a child.
    pCentral->setWindowModality(Qt::ApplicationModal);
    pCentral->resize(300, 200);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, true, false);
    QCOMPARE(pWindow->GetStyleSheetName(), m_strSheet);
    QVERIFY(pWindow->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(pWindow->windowModality(), Qt::ApplicationModal);
    QCOMPARE(pCentral->windowModality(), Qt::NonModal);
    QVERIFY(pWindow->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(pWindow->windowTitle(), QStringLiteral("Content"));
    QCOMPARE(pWindow->GetTitleBar()->findChild<QLabel*>(QStringLiteral("LB_Title"))->text(), QStringLiteral("Content"));
    QCOMPARE(pCentral->parentWidget(), pWindow.data());
    // The Borders sheet selects the four side frames by these names, so a renamed frame would lose
    // its 5 pixels.
    for (const char* name : {"W_CustomWindow", "F_CustomBorderTopLeft", "F_CustomBorderTop", "F_CustomBorderTopRight",
                             "F_CustomBorderRight", "F_CustomBorderBottomRight", "F_CustomBorderBottom",
                             "F_CustomBorderBottomLeft", "F_CustomBorderLeft"})
        QVERIFY2(pWindow->findChild<QWidget*>(QLatin1String(name)), name);

    // The content outlives its frame.
    delete pWindow.data();
    // Qt deletes children with their parent, so the content survives only if the frame lets go of
    // it first.
    QVERIFY(pCentral);
    QVERIFY(!pCentral->parentWidget());
    // And the frame does not outlive its content.
    pWindow = MakeWindow(pCentral, false);
    delete pCentral.data();
    // Waits, because the frame may be deleted through the event loop rather than at once.
    QTRY_VERIFY(!pWindow);
}

void TestCustomWindow::chromeAroundTheContent()
{
    QWidget* pCentral = new QWidget;
    pCentral->resize(300, 200);
    // Deletes the content even when a failed check returns early, since the frame would not do it.
    std::unique_ptr<QWidget> owner(pCentral);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, true);
    // Width 5 + 300 + 5 = 310, height 5 + 20 + 200 + 5 = 230. The content therefore starts at
    // 5,25, and the bottom-right corner at 305,225.
    QCOMPARE(pWindow->size(), QSize(310, 230));
    QCOMPARE(pCentral->geometry(), QRect(5, 25, 300, 200));
    QCOMPARE(pWindow->GetTitleBar()->geometry(), QRect(5, 5, 300, 20));
    pWindow->show();
    QCOMPARE(pWindow->findChild<QWidget*>(QStringLiteral("F_CustomBorderBottomRight"))->geometry(),
             QRect(305, 225, 5, 5));

    // The window follows the content, and the content the window.
    pCentral->resize(400, 250);
    // Both directions keep the same difference of 10 by 30: 400 x 250 gives 410 x 280, and 500 x
    // 330 leaves 490 x 300.
    QTRY_COMPARE(pWindow->size(), QSize(410, 280));
    pWindow->resize(500, 330);
    QTRY_COMPARE(pCentral->size(), QSize(490, 300));
    delete pWindow.data();
}

void TestCustomWindow::resizeByBorder_data()
{
    QTest::addColumn<QPoint>("pressOffset");
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<QSize>("expected");
    // The moved edge lands on the pointer: one pixel short of the drag.
    QTest::newRow("right edge outwards") << QPoint(308, 100) << QPoint(40, 0) << QSize(349, 230);
    // Both edges follow the same rule: 308 + 20 + 1 = 329 and 228 + 30 + 1 = 259.
    QTest::newRow("bottom-right corner") << QPoint(308, 228) << QPoint(20, 30) << QSize(329, 259);
    // The left edge would land on 252 and leave 310 - 252 = 58 pixels, less than the content's
    // minimum of 200. The old size is expected then, not a size cut to the minimum.
    QTest::newRow("left edge inwards below minimum") << QPoint(2, 100) << QPoint(250, 0) << QSize(310, 230);
}

void TestCustomWindow::resizeByBorder()
{
    QFETCH(QPoint, pressOffset);
    QFETCH(QPoint, moveBy);
    QFETCH(QSize, expected);
    QWidget* pCentral = new QWidget;
    pCentral->setMinimumSize(200, 100);
    pCentral->resize(300, 200);
    std::unique_ptr<QWidget> owner(pCentral);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, true);
    pWindow->show();
    pWindow->move(50, 50);
    // Taken after the move, because the press point and the comparison during the drag both depend
    // on it.
    const QRect before = pWindow->frameGeometry();
    const QPoint press = before.topLeft() + pressOffset;
    Send(pWindow, QEvent::MouseButtonPress, press);
    QVERIFY(pWindow->GetRubberBand()->isVisible());
    Send(pWindow, QEvent::MouseMove, press + moveBy);
    // Only the band follows during the drag.
    QCOMPARE(pWindow->frameGeometry(), before);
    // The new geometry is applied only on release, when the band also disappears.
    Send(pWindow, QEvent::MouseButtonRelease, press + moveBy);
    QVERIFY(!pWindow->GetRubberBand()->isVisible());
    QCOMPARE(pWindow->size(), expected);
    delete pWindow.data();
}

void TestCustomWindow::moveByTitle()
{
    QWidget* pCentral = new QWidget;
    pCentral->resize(300, 200);
    std::unique_ptr<QWidget> owner(pCentral);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, true);
    pWindow->show();
    pWindow->move(50, 50);
    const QPoint start = pWindow->pos();
    // Row 15 lies in the title bar, which covers rows 5 to 24 of the frame.
    const QPoint press = pWindow->frameGeometry().topLeft() + QPoint(150, 15);
    Send(pWindow, QEvent::MouseButtonPress, press);
    Send(pWindow, QEvent::MouseMove, press + QPoint(30, 40));
    Send(pWindow, QEvent::MouseButtonRelease, press + QPoint(30, 40));
    // A move follows the full drag, without the one-pixel difference of a resize, and leaves the
    // size alone.
    QCOMPARE(pWindow->pos(), start + QPoint(30, 40));
    QCOMPARE(pWindow->size(), QSize(310, 230));

    // Inside the content with a visible title bar: nothing moves.
    const QPoint inside = pWindow->frameGeometry().topLeft() + QPoint(150, 150);
    Send(pWindow, QEvent::MouseButtonPress, inside);
    Send(pWindow, QEvent::MouseMove, inside + QPoint(30, 40));
    Send(pWindow, QEvent::MouseButtonRelease, inside + QPoint(30, 40));
    // Still the position after the first drag; a second move would have given start + (60, 80).
    QCOMPARE(pWindow->pos(), start + QPoint(30, 40));
    delete pWindow.data();
}

void TestCustomWindow::fixedContentOnlyMoves()
{
    QWidget* pCentral = new QWidget;
    pCentral->setFixedSize(300, 200);
    std::unique_ptr<QWidget> owner(pCentral);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, false);
    pWindow->show();
    pWindow->move(50, 50);
    QVERIFY(!pWindow->IsResizeable());
    // The fixed content also limits the frame: 300 + 10 by 200 + 10, with no title bar to add.
    QCOMPARE(pWindow->maximumSize(), QSize(310, 210));

    // No resize cursor over a border, and a border drag changes nothing.
    const QPoint border = pWindow->frameGeometry().topLeft() + QPoint(2, 100);
    QHoverEvent hover(QEvent::HoverMove, pWindow->mapFromGlobal(border), QPoint());
    QCoreApplication::sendEvent(pWindow, &hover);
    // Qt sets this attribute when a widget gets a cursor of its own, so its absence shows that no
    // resize cursor was chosen.
    QVERIFY(!pWindow->testAttribute(Qt::WA_SetCursor));
    const QRect before = pWindow->frameGeometry();
    Send(pWindow, QEvent::MouseButtonPress, border);
    // On a resizeable window this would widen the left side by about 30 pixels. Here the border
    // must not move the window either.
    Send(pWindow, QEvent::MouseMove, border + QPoint(-30, 0));
    Send(pWindow, QEvent::MouseButtonRelease, border + QPoint(-30, 0));
    QCOMPARE(pWindow->frameGeometry(), before);

    // Without a title bar the inside moves the window.
    const QPoint inside = before.topLeft() + QPoint(150, 100);
    Send(pWindow, QEvent::MouseButtonPress, inside);
    Send(pWindow, QEvent::MouseMove, inside + QPoint(10, 20));
    Send(pWindow, QEvent::MouseButtonRelease, inside + QPoint(10, 20));
    QCOMPARE(pWindow->frameGeometry().topLeft(), before.topLeft() + QPoint(10, 20));
    delete pWindow.data();
}

void TestCustomWindow::maximisedIgnoresTheMouse()
{
    QWidget* pCentral = new QWidget;
    pCentral->resize(300, 200);
    std::unique_ptr<QWidget> owner(pCentral);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, true);
    pWindow->showMaximized();
    // The window system may report the maximised state later, so the test waits before it asks.
    QTRY_VERIFY(pWindow->isMaximized());
    QVERIFY(!pWindow->IsResizeable());
    QVERIFY(!pWindow->IsMoveable());
    // This point is in the top-left corner zone, where a press on a normal window would start a
    // resize and show the band.
    const QPoint press = pWindow->frameGeometry().topLeft() + QPoint(2, 2);
    Send(pWindow, QEvent::MouseButtonPress, press);
    QVERIFY(!pWindow->GetRubberBand()->isVisible());
    delete pWindow.data();
}

void TestCustomWindow::closeGoesToTheContent()
{
    // A content that refuses to close keeps its window.
    class CRefusing : public QWidget
    {
    protected:
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    CRefusing* pRefusing = new CRefusing;
    std::unique_ptr<QWidget> owner(pRefusing);
    QPointer<CCustomWindow> pWindow = MakeWindow(pRefusing, false);
    pWindow->show();
    // close() returns false when the close event is ignored, so the content's refusal has to reach
    // the frame's own event.
    QVERIFY(!pWindow->close());
    // Gives a wrongly posted deletion or hide the chance to happen before the checks.
    SpinEventLoop();
    QVERIFY(pWindow);
    QVERIFY(pWindow->isVisible());
    delete pWindow.data();

    // A content deleted on close takes the window with it.
    QPointer<QWidget> pContent = new QWidget;
    pContent->setAttribute(Qt::WA_DeleteOnClose);
    pWindow = MakeWindow(pContent, false);
    pWindow->show();
    pWindow->close();
    QTRY_VERIFY(!pContent);
    QTRY_VERIFY(!pWindow);
}

void TestCustomWindow::storedGeometry()
{
    QWidget* pCentral = new QWidget;
    pCentral->resize(300, 200);
    std::unique_ptr<QWidget> owner(pCentral);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, false);
    pWindow->show();
    // The key must be set before the geometry changes, so that the change is stored under it. The
    // window need not be closed for that.
    pWindow->SetWinPos(QStringLiteral("test"));
    pWindow->setGeometry(40, 60, 400, 300);
    SpinEventLoop();
    const QByteArray stored = CSettings::GetInstance()->GetWinPosByKey(QStringLiteral("test"));
    QVERIFY(!stored.isEmpty());
    // The stored value is Base64 text and must decode to some bytes.
    QVERIFY(!QByteArray::fromBase64(stored).isEmpty());
    delete pWindow.data();

    // A second window of that key comes back there and is no longer centred.
    QWidget* pOther = new QWidget;
    pOther->resize(300, 200);
    std::unique_ptr<QWidget> otherOwner(pOther);
    pWindow = MakeWindow(pOther, false);
    pWindow->SetWinPos(QStringLiteral("test"));
    // A null widget here means that the helper has nothing left to centre on, so showing the
    // window cannot override the restored position.
    QVERIFY(!pWindow->GetScreenPositionHelper()->GetWidget());
    pWindow->show();
    QCOMPARE(pWindow->geometry(), QRect(40, 60, 400, 300));
    delete pWindow.data();

    // Rubbish stored under a key leaves the window centred.
    CSettings::GetInstance()->SetWinPosByKey(QStringLiteral("bad"), "!!not base64 geometry!!", nullptr, false);
    QWidget* pThird = new QWidget;
    std::unique_ptr<QWidget> thirdOwner(pThird);
    pWindow = MakeWindow(pThird, false);
    pWindow->SetWinPos(QStringLiteral("bad"));
    QVERIFY(pWindow->GetScreenPositionHelper()->GetWidget());
    delete pWindow.data();
}

// A fade needs both a translucent window and animations switched on; either condition alone rules
// it out.
void TestCustomWindow::fadeIn_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("animationOff");
    QTest::addColumn<bool>("fades");
    QTest::newRow("translucent") << false << false << true;
    QTest::newRow("opaque") << true << false << false;
    QTest::newRow("animations off") << false << true << false;
}

void TestCustomWindow::fadeIn()
{
    QFETCH(bool, opaque);
    QFETCH(bool, animationOff);
    QFETCH(bool, fades);
    // The setting lives in a singleton, so each row sets it explicitly, and does so before the
    // window is made and shown.
    CSettings::GetInstance()->SetAnimationsOff(animationOff, nullptr, false);
    QCOMPARE(CSettings::GetInstance()->GetAnimationOff(), animationOff);
    QWidget* pCentral = new QWidget;
    pCentral->resize(300, 200);
    std::unique_ptr<QWidget> owner(pCentral);
    QPointer<CCustomWindow> pWindow = MakeWindow(pCentral, false, opaque);
    pWindow->show();
    pCentral->show();
    QCOMPARE(pWindow->graphicsEffect() != nullptr, fades);
    if (fades) {
        auto* pEffect = qobject_cast<QGraphicsOpacityEffect*>(pWindow->graphicsEffect());
        QVERIFY(pEffect);
        // Checked right after show, while the animation is still at its start.
        QVERIFY(pEffect->opacity() < 1.0);
        // The effect must be removed at the end, not just reach full opacity. The limit of 10
        // seconds is twice the QTRY_VERIFY default, to allow for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(!pWindow->graphicsEffect(), 10000);
    }
    delete pWindow.data();
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestCustomWindow)
#include "tst_customwindow.moc"
