/*
 * Tests the picture item: which picture it shows, how large and where, when it does work again,
 * how it answers the mouse and what it does to a painter. The cases share one theme, and their
 * views are as large as the design, so layout numbers are pixels of the grabbed images. A case
 * gives an item its view and alias with Init, then sets a picture or sends events, and compares
 * the item's rectangle, counted calls, signals or pixels. One case rewrites the layout file while
 * a view is open and puts it back for the cases that follow.
 */
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CSceneObject.h"
#include "CScenePixmapItem.h"
#include "CThemeReloader.h"
#include "SceneFixture.h"

#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSignalSpy>
#include <QTest>

using namespace SceneFiles;

// Lets a QVariant carry the button, which is how QSignalSpy keeps a signal's arguments. It has to
// stand outside any namespace and before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {
// Counts how often the picture is made again.
class CCountingPixmap : public CScenePixmapItem
{
public:
    // Passes the call on, so the picture is really made while being counted.
    void PixmapChanged() override
    {
        ++m_iChanges;
        CScenePixmapItem::PixmapChanged();
    }
    int m_iChanges = 0;
};

// Each call makes a pixmap of its own, so two calls with the same arguments give equal pixels but
// not the same pixmap, a difference samePictureAgain relies on.
QPixmap Solid(QColor colour, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// What of a painter an item may change while it draws.
struct SPainterState
{
    // Takes copies of the values, so an instance made before a drawing step does not follow the
    // painter afterwards.
    explicit SPainterState(const QPainter& painter)
        : pen(painter.pen()), brush(painter.brush()), font(painter.font()), hints(painter.renderHints()),
          transform(painter.worldTransform()), opacity(painter.opacity()), mode(painter.compositionMode()),
          clipping(painter.hasClipping()), clip(painter.clipRegion())
    {
    }
    // Compares exactly, the opacity too: a state put back must hold the very values that were
    // there before, not rounded ones.
    bool operator==(const SPainterState& o) const
    {
        return pen == o.pen && brush == o.brush && font == o.font && hints == o.hints && transform == o.transform &&
               opacity == o.opacity && mode == o.mode && clipping == o.clipping && clip == o.clip;
    }
    QPen pen;
    QBrush brush;
    QFont font;
    QPainter::RenderHints hints;
    QTransform transform;
    double opacity;
    QPainter::CompositionMode mode;
    bool clipping;
    QRegion clip;
};

// A mouse event on the view's viewport, as the window system delivers it.
void SendMouse(CCustomView* view, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The buttons held down after the event: on a press the one pressed, on a release none any
    // more. A move has none either, so it counts as hovering and not as dragging.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, view->viewport()->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    // Delivered at once and not queued, so a case can look at its signals right after the call.
    QApplication::sendEvent(view->viewport(), &event);
}
} // namespace

class TestScenePixmapItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void givenPixmap_data();
    void givenPixmap();
    void pathLoadsOnce();
    void samePictureAgain_data();
    void samePictureAgain();
    void resetShowsTheLayoutPicture();
    void growingElementMovesItsItem();
    void missingPictureOrData();
    void pressAndRelease_data();
    void pressAndRelease();
    void hidingUnderThePointer();
    void opacityProperty();
    void paintLeavesThePainterAsItWas_data();
    void paintLeavesThePainterAsItWas();

private:
    // As large as the design, so both factors are 1 and an element at (10, 10) starts at pixel
    // (10, 10).
    std::unique_ptr<CCustomView> View() { return m_Fixture.View(QSize(800, 600)); }
    // The layout of every case; `grown` gives the element "grow" a size.
    static QByteArray Document(bool grown);

    // Its files are shared too, so a case that writes one has to write the old content back.
    CSceneFixture m_Fixture;
};

QByteArray TestScenePixmapItem::Document(bool grown)
{
    // Only w and h differ. With them x is the left edge, without them it is the right edge of the
    // picture, so the item has to move when they appear.
    const QByteArray grow = grown ? "<pix alias='grow' x='300' y='10' w='80' h='40' text-align='right' src='red.svg'/>"
                                  : "<pix alias='grow' x='300' y='10' text-align='right' src='red.svg'/>";
    return Layout("w='800' h='600' background-color='#000000'",
                  "<pix alias='zero' x='10' y='10'/><pix alias='small' x='10' y='10' w='30' h='40'/>"
                  "<pix alias='path' x='10' y='10'/><pix alias='layoutpic' x='10' y='10' src='red.svg'/>"
                  "<pix alias='gone' x='10' y='10' src='missing.svg'/>"
                  "<pix alias='button' x='100' y='100' w='40' h='20' src='red.svg'/>"
                  "<txt alias='label' x='100' y='100' w='80' h='20'/>" +
                      grow);
}

// One theme for every case, an element of its own for each.
void TestScenePixmapItem::initTestCase()
{
    // The blue picture is named by no element; pathLoadsOnce loads it by its path. "missing.svg",
    // which the layout does name, is not supplied on purpose.
    QVERIFY(m_Fixture.Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Document(false)},
                             {"red.svg", Svg("#ff0000", 40, 20)},
                             {"blue.svg", Svg("#0000ff", 40, 20)}}));
}

void TestScenePixmapItem::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestScenePixmapItem::givenPixmap_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QSize>("size");
    // Without a size in the layout the pixmap of 60 x 80 decides; with one, the layout's size wins
    // and the pixmap is fitted into it.
    QTest::newRow("element without size") << "zero" << QSize(60, 80);
    QTest::newRow("element of 30 x 40") << "small" << QSize(30, 40);
}

void TestScenePixmapItem::givenPixmap()
{
    QFETCH(QString, alias);
    QFETCH(QSize, size);
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), alias);
    item.SetPixmap(Solid(Qt::red, QSize(60, 80)));
    QCOMPARE(item.GetSource(), int(CScenePixmapItem::PS_Pixmap));
    QCOMPARE(item.GetBoundingRect(), QRect(QPoint(0, 0), size));
    const QImage shot = pView->grab().toImage();
    // The item starts at 10, so with a width of 30 its last column is 39 = 9 + 30. Column 41 = 11
    // + 30 lies just outside and must still show the background.
    QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(9 + size.width(), 9 + size.height()), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(11 + size.width(), 10), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(10, 11 + size.height()), QColor(Qt::black));

    // An empty pixmap without rectangle shows nothing.
    item.SetPixmap(QPixmap());
    QCOMPARE(pView->grab().toImage().pixelColor(12, 12), QColor(Qt::black));
}

void TestScenePixmapItem::samePictureAgain_data()
{
    QTest::addColumn<QPixmap>("first");
    QTest::addColumn<QPixmap>("second");
    QTest::addColumn<QRect>("secondRect");
    QTest::addColumn<bool>("same");
    // Copies of a QPixmap share their data, so "the same pixmap" differs from the row after it,
    // where only the pixels are equal.
    const QPixmap red = Solid(Qt::red, QSize(60, 80));
    QTest::newRow("the same pixmap") << red << red << QRect() << true;
    QTest::newRow("the same pixels made anew") << red << Solid(Qt::red, QSize(60, 80)) << QRect() << true;
    QTest::newRow("nothing again") << QPixmap() << QPixmap() << QRect() << true;
    QTest::newRow("other pixels") << red << Solid(Qt::green, QSize(60, 80)) << QRect() << false;
    QTest::newRow("other size") << red << Solid(Qt::red, QSize(60, 40)) << QRect() << false;
    // The pixmap alone does not decide: the part shown belongs to the comparison, so the same
    // pixmap with another rectangle counts as a new picture.
    QTest::newRow("a part of it") << red << red << QRect(0, 0, 30, 40) << false;
    QTest::newRow("nothing after a picture") << red << QPixmap() << QRect() << false;
    QTest::newRow("a picture after nothing") << QPixmap() << red << QRect() << false;
}

void TestScenePixmapItem::samePictureAgain()
{
    QFETCH(QPixmap, first);
    QFETCH(QPixmap, second);
    QFETCH(QRect, secondRect);
    QFETCH(bool, same);
    auto pView = View();
    QVERIFY(pView);
    CCountingPixmap item;
    item.Init(pView.get(), "zero");
    item.SetPixmap(first);
    pView->grab();
    // The scene reports its changes from the event loop. Those of the first picture are let
    // through here, before the spy is made, or they would be taken for an effect of the second.
    QCoreApplication::processEvents();
    const int changes = item.m_iChanges;
    QSignalSpy changed(pView->GetScene(), &QGraphicsScene::changed);
    item.SetPixmap(second, secondRect);
    QCOMPARE(item.m_iChanges == changes, same);
    // Needed again for the same reason: without a turn of the event loop the spy would be empty
    // even after a real change.
    QCoreApplication::processEvents();
    QCOMPARE(changed.isEmpty(), same);
    // What shows is the second picture either way.
    const QImage shot = pView->grab().toImage();
    // No picture shows the black background. The others are of one colour, so any pixel of them
    // will do.
    const QColor expected = second.isNull() ? QColor(Qt::black) : second.toImage().pixelColor(0, 0);
    QCOMPARE(shot.pixelColor(12, 12), expected);
}

void TestScenePixmapItem::pathLoadsOnce()
{
    auto pView = View();
    QVERIFY(pView);
    CCountingPixmap item;
    item.Init(pView.get(), "path");
    const QString path = m_Fixture.Dir() + "/blue.svg";
    item.SetPixmapPath(path, 0.5);
    const int changes = item.m_iChanges;
    // Makes sure that the counter moves at all; otherwise the equal count after the second call
    // would prove nothing.
    QVERIFY(changes > 0);
    item.SetPixmapPath(path, 0.5);
    QCOMPARE(item.m_iChanges, changes);
    QCOMPARE(item.GetBoundingRect().size(), QSize(20, 10));
    // The path is the same but the factor is not, so the picture must be made again: 40 x 20
    // instead of 20 x 10.
    item.SetPixmapPath(path, 1.0);
    QVERIFY(item.m_iChanges > changes);
    QCOMPARE(item.GetBoundingRect().size(), QSize(40, 20));
    // At half size the picture would end at column 29 and row 19, so blue at (30, 20) shows that
    // the full size is drawn.
    QCOMPARE(pView->grab().toImage().pixelColor(30, 20), QColor(Qt::blue));
}

void TestScenePixmapItem::resetShowsTheLayoutPicture()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    item.Init(pView.get(), "layoutpic");
    QCOMPARE(pView->grab().toImage().pixelColor(20, 15), QColor(Qt::red));
    item.SetPixmap(Solid(Qt::green, QSize(40, 20)));
    QCOMPARE(pView->grab().toImage().pixelColor(20, 15), QColor(Qt::green));
    // Drops the green pixmap given before. The element's own red picture must come back without
    // another Init.
    item.Reset();
    QCOMPARE(item.GetSource(), int(CScenePixmapItem::PS_Layout));
    QCOMPARE(pView->grab().toImage().pixelColor(20, 15), QColor(Qt::red));
}

void TestScenePixmapItem::growingElementMovesItsItem()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem item;
    // The picture is 40 wide and ends at 300.
    item.Init(pView.get(), "grow");
    // Without width the layout point is the picture's right edge.
    QCOMPARE(item.pos(), QPointF(260, 10));
    QVERIFY(m_Fixture.WriteFile("layout.xml", Document(true)));
    // The checks follow without a turn of the event loop, so the view has to read the document
    // again within this signal.
    emit CThemeReloader::GetInstance()->signal_ReloadCustomView();
    QCOMPARE(item.GetBoundingRect(), QRect(0, 0, 80, 40));
    QCOMPARE(item.pos(), QPointF(300, 10));
    const QImage shot = pView->grab().toImage();
    QCOMPARE(shot.pixelColor(378, 48), QColor(Qt::red));
    // This pixel belonged to the picture at its old place, columns 260 to 299, and must be cleared
    // after the move.
    QCOMPARE(shot.pixelColor(270, 20), QColor(Qt::black));
    // Takes the size away again, which checks the way back as well and leaves the file as the
    // other cases expect it.
    QVERIFY(m_Fixture.WriteFile("layout.xml", Document(false)));
    emit CThemeReloader::GetInstance()->signal_ReloadCustomView();
    QCOMPARE(item.pos(), QPointF(260, 10));
}

void TestScenePixmapItem::missingPictureOrData()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapItem missing;
    missing.Init(pView.get(), "gone");
    // The element has an entry but its file does not exist: no picture, and an empty rectangle, so
    // nothing of it can be drawn.
    QVERIFY(missing.GetShownPixmap().isNull());
    QVERIFY(missing.boundingRect().isEmpty());
    // Without data not even a given pixmap is drawn.
    CScenePixmapItem unknown;
    unknown.Init(pView.get(), "unknown");
    unknown.SetPixmap(Solid(Qt::red, QSize(30, 30)));
    // An item that was never placed lies at the scene's origin, where a picture of 30 x 30 would
    // cover this pixel.
    QCOMPARE(pView->grab().toImage().pixelColor(5, 5), QColor(Qt::black));
}

void TestScenePixmapItem::pressAndRelease_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("expected");
    // A press and a release on the item give two signals. A release outside gives none of its own,
    // so only the press is counted.
    QTest::newRow("released inside") << QPoint(120, 110) << 2;
    QTest::newRow("released outside") << QPoint(300, 300) << 1;
}

void TestScenePixmapItem::pressAndRelease()
{
    QFETCH(QPoint, release);
    QFETCH(int, expected);
    auto pView = View();
    QVERIFY(pView);
    // QSignalSpy needs the type known at run time to record an argument of it, so this comes
    // before the spy is made.
    qRegisterMetaType<Qt::MouseButton>();
    CScenePixmapObject button;
    button.Init(pView.get(), "button");
    // Qt hands a press only to an item that accepts the button, and then sends it the release too,
    // wherever the pointer is by then. So it is the item that tells inside from outside.
    button.setAcceptedMouseButtons(Qt::LeftButton);
    QSignalSpy spy(&button, &CScenePixmapObject::signal_MouseButtonPressed);
    SendMouse(pView.get(), QEvent::MouseButtonPress, QPoint(110, 105));
    SendMouse(pView.get(), QEvent::MouseButtonRelease, release);
    QCOMPARE(spy.count(), expected);
    // The signal carries the button, the place on the screen and whether the button went down. The
    // place is expected in global coordinates, hence the mapping.
    QCOMPARE(spy.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(spy.at(0).at(1).toPoint(), pView->viewport()->mapToGlobal(QPoint(110, 105)));
    QCOMPARE(spy.at(0).at(2).toBool(), true);
    if (expected == 2)
        QCOMPARE(spy.at(1).at(2).toBool(), false);

    // A press beside the item is not the item's.
    spy.clear();
    // The element covers columns 100 to 139, so 150 is beside it, in the same row as the press
    // before.
    SendMouse(pView.get(), QEvent::MouseButtonPress, QPoint(150, 105));
    SendMouse(pView.get(), QEvent::MouseButtonRelease, QPoint(150, 105));
    QCOMPARE(spy.count(), 0);
}

void TestScenePixmapItem::hidingUnderThePointer()
{
    auto pView = View();
    QVERIFY(pView);
    CSceneTextObject label;
    label.Init(pView.get(), "label");
    label.SetText("Seat");
    label.setAcceptHoverEvents(true);
    QSignalSpy hover(&label, &CSceneTextObject::signal_HoverEvent);
    // Starts beside the label, so that the second move enters it and gives exactly one signal.
    SendMouse(pView.get(), QEvent::MouseMove, QPoint(20, 20));
    SendMouse(pView.get(), QEvent::MouseMove, QPoint(120, 110));
    QCOMPARE(hover.count(), 1);
    QVERIFY(label.IsHovered());

    // No mouse event tells the item that the pointer is gone, so hiding itself has to end the
    // hovering and report it.
    label.hide();
    QCOMPARE(hover.count(), 2);
    QVERIFY(!label.IsHovered());
    label.show();
    // Showing reports once more, but the label does not count as hovered, although the pointer was
    // last at (120, 110), inside it. A new move has to say so.
    QCOMPARE(hover.count(), 3);
    QVERIFY(!label.IsHovered());
}

void TestScenePixmapItem::opacityProperty()
{
    auto pView = View();
    QVERIFY(pView);
    CScenePixmapObject picture;
    picture.Init(pView.get(), "layoutpic");
    QCOMPARE(picture.property("opacity").toDouble(), 1.0);
    // setProperty() returns true only for a declared property; for an unknown name it would store
    // a dynamic one and return false. So this also proves that "opacity" is declared and reaches
    // the item.
    QVERIFY(picture.setProperty("opacity", 0.5));
    QCOMPARE(picture.opacity(), 0.5);
    picture.setOpacity(0.25);
    QCOMPARE(picture.property("opacity").toDouble(), 0.25);
}

void TestScenePixmapItem::paintLeavesThePainterAsItWas_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("smooth");
    // Each kind of picture is painted with smoothing on and off, as an item that always switched
    // it to one value would pass one of the two rows by chance.
    QTest::newRow("layout picture, smooth painter") << "layoutpic" << false << true;
    QTest::newRow("layout picture, plain painter") << "layoutpic" << false << false;
    QTest::newRow("given picture, smooth painter") << "small" << true << true;
    QTest::newRow("given picture, plain painter") << "small" << true << false;
    // Nothing is drawn here, but leaving early must not leave a change behind either.
    QTest::newRow("missing picture") << "gone" << false << true;
}

// The view keeps no painter state for its items (a full restore around each
// one re-applied all of it): an item that left a change behind would draw
// the items after it with it.
void TestScenePixmapItem::paintLeavesThePainterAsItWas()
{
    QFETCH(QString, alias);
    QFETCH(bool, given);
    QFETCH(bool, smooth);
    auto pView = View();
    QVERIFY(pView);
    // The case matters only while this flag is set; with Qt saving the state around each item,
    // changes would not reach the next one.
    QVERIFY(pView->optimizationFlags() & QGraphicsView::DontSavePainterState);
    CScenePixmapItem item;
    item.Init(pView.get(), alias);
    if (given)
        item.SetPixmap(Solid(Qt::blue, QSize(30, 40)));

    QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // Values unlike a new painter's defaults, so an item that resets the state instead of putting
    // it back is caught too.
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::yellow);
    painter.setFont(QFont(QStringLiteral("Arial"), 17));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.setRenderHint(QPainter::Antialiasing, !smooth);
    painter.translate(20, 30);
    painter.scale(1.5, 1.5);
    painter.setOpacity(0.75);
    painter.setClipRect(QRect(0, 0, 100, 100));
    const SPainterState before(painter);
    QStyleOptionGraphicsItem option;
    // An option made by hand starts with an empty exposed rectangle, which an item may take to
    // mean that nothing has to be drawn.
    option.exposedRect = item.boundingRect();
    item.paint(&painter, &option, nullptr);
    QVERIFY(SPainterState(painter) == before);
    // Pixel (40, 50) lies in the picture: less the shift of (20, 30) and divided by 1.5 it is
    // about (13, 13) in the item, within both the 40 x 20 and the 30 x 40 picture.
    painter.end();
    // The picture was drawn (where there is one), unsmoothed and scaled.
    if (alias != QLatin1String("gone"))
        QVERIFY(canvas.pixelColor(40, 50) != QColor(Qt::black));
}

QTEST_MAIN(TestScenePixmapItem)
#include "tst_scenepixmapitem.moc"
