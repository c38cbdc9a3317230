/*
 * Tests how text, picture, widget and container items take their place, size and data from a
 * layout, and what becomes of them when the view, the scene or the document changes. A shared
 * fixture starts with one small theme before the first case and is finished after the last. Apart
 * from the table of alignments, which calls a plain function, a case asks the fixture for a view,
 * hands that view and an alias to an item through Init, and then compares positions, data or
 * pixels of a grabbed image. The view's size divided by the design of 1600 x 1200 gives the scale
 * factors, so the expected numbers can be worked out from the layout text in initTestCase.
 */
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CCustomViewData.h"
#include "CSceneContainerItem.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSceneWidgetItem.h"
#include "CTranslation.h"
#include "SceneFixture.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <memory>

using namespace SceneFiles;

namespace {
// A picture centred on its container and one in the container's far
// corner, named after the container.
QByteArray Centred(const QByteArray& container)
{
    // The offsets are half and all of the picture's size. Counted from the container's centre, -20
    // and -10 put the middle of a 40 x 20 picture on that centre; counted from its right and
    // bottom edge, -40 and -20 make the two far corners meet. Changing w or h without x and y
    // breaks both.
    return "<pix alias='" + container + ".mid' x='-20' y='-10' w='40' h='20' halign='center' valign='center' "
           "src='red.svg'/><pix alias='" + container + ".corner' x='-40' y='-20' w='40' h='20' halign='right' "
           "valign='bottom' src='red.svg'/>";
}

// `depth` containers as large as the design, each in the one before, named
// `stem` and their depth; `inner` goes into the last.
QByteArray Nested(const QByteArray& stem, int depth, const QByteArray& inner)
{
    // Opening and closing tags grow in step, so the text stays well formed at any depth, and a
    // depth of 0 gives `inner` alone. Levels count from 1, so the innermost of 24 is "deep24", the
    // name its pictures must carry.
    QByteArray open;
    QByteArray close;
    for (int level = 1; level <= depth; ++level) {
        open += "<container alias='" + stem + QByteArray::number(level) + "' x='0' y='0' w='1600' h='1200'>";
        close += "</container>";
    }
    return open + inner + close;
}

// The container's area on the scene: its place, and its layout size times
// the scene's factors.
QRectF ContainerArea(CSceneContainerItem* container)
{
    // scenePos() already includes the places of the containers around this one, so only the size
    // is left to scale. Flooring matches whole-pixel sizes: 1600 at a factor of 0.6 gives 960. A
    // container without size gives an empty area whose centre and far corner are both its place.
    const CCustomScene* pScene = container->GetScene();
    const QSize design = container->GetOrginalPositionRect().size();
    return QRectF(container->scenePos(), QSizeF(std::floor(pScene->GetScaleFactorX() * design.width()),
                                                std::floor(pScene->GetScaleFactorY() * design.height())));
}

// Within a pixel, what halving and flooring integers may take.
bool Near(QPointF a, QPointF b)
{
    // The limit holds for each axis on its own and includes 1, so (10, 10) and (11, 9) are near
    // while (10, 10) and (11.5, 10) are not.
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

QString Text(const QRectF& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Counts the look-ups of its alias.
class CCountingText : public CSceneTextItem
{
public:
    // Passes the call on to the base class, so the item still finds its data while being counted.
    // Init and the setters both lead here, which is why a case sets the counter back before the
    // step it measures.
    void AliasChanged() override
    {
        ++m_iLookups;
        CSceneTextItem::AliasChanged();
    }
    int m_iLookups = 0;
};

// Splits at the first '=' only: "metype=" gives an empty value, "x]=1" the name "x]", and a value
// may itself hold a '='. The last of two pairs with the same name wins.
QHash<QString, QString> Params(const QStringList& pairs)
{
    QHash<QString, QString> params;
    for (const QString& pair : pairs)
        params.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return params;
}

// A widget painted in one colour, whose natural size is `hint`.
class CSolidWidget : public QWidget
{
public:
    // A plain QWidget does not fill its background by itself as a child, so without
    // autoFillBackground the palette's colour would not be there for the pixel checks.
    explicit CSolidWidget(QSize hint) : m_Hint(hint)
    {
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor("#00ff00"));
        setPalette(palette);
    }
    // A bare QWidget without a layout has no valid size hint; this one lets a case choose the
    // natural size, 0 x 0 included.
    QSize sizeHint() const override { return m_Hint; }

private:
    QSize m_Hint;
};
} // namespace

// Qt Test runs the private slots as cases in the order of their declaration, with initTestCase
// first and cleanupTestCase last. A slot ending in _data is no case: it fills the table whose rows
// the slot of the same name is run with, and the columns must match the names and types that
// QFETCH asks for.
class TestSceneElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void aliasTemplates_data();
    void aliasTemplates();
    void parametersResolveOnce();
    void scaledRect();
    void alignedRect_data();
    void alignedRect();
    void centredContainerAndPicture();
    void containersAtEveryScale_data();
    void containersAtEveryScale();
    void childrenFollowANewDocument();
    void extremeFactors_data();
    void extremeFactors();
    void widgetItems_data();
    void widgetItems();
    void widgetWithoutArea();
    void teardown_data();
    void teardown();
    void itemsJoinTheSceneWithTheirEntry();

private:
    // A view of 800 x 600 on the 1600 x 1200 design: factors 0.5.
    std::unique_ptr<CCustomView> HalfView() { return m_Fixture.View(QSize(800, 600)); }

    // Shared by the cases, while views and items are locals of each case. Items declared after
    // their view are destroyed before it, which the teardown case varies on purpose.
    CSceneFixture m_Fixture;
};

// One theme for every case, an element of its own for each.
void TestSceneElements::initTestCase()
{
    // Both widgets get the same numbers and style, so the only difference between "wscaled" and
    // "wplain" is scalecontent.
    const QByteArray widget = "x='100' y='100' w='200' h='40' stylesheet='QLabel { color: red; }'";
    // If this fails, Qt Test runs none of the cases. Some entries are incomplete on purpose: "box"
    // and "point" have no size, "natural" has a width of 0, "bare" has neither width nor height.
    // The variable elements "narrow" change the size of "full.inner" only once a case asks for
    // them.
    QVERIFY(m_Fixture.Start(
        Component("sceneview", "layout.xml"),
        {{"layout.xml",
          Layout("w='1600' h='1200' background-color='#000000'",
                 "<txt alias='container.card.player1.table.card1' x='2' y='4' w='10' h='10'/>"
                 "<txt alias='a.x.y' x='2' y='4' w='10' h='10'/>"
                 "<txt alias='t' x='100' y='50' w='200' h='40'/>"
                 "<container alias='box' halign='center' valign='center'><pix alias='box.p' x='0' y='21' "
                 "vertical-align='middle' text-align='center' src='red.svg'/></container>"
                 "<widget alias='wscaled' " + widget + " scalecontent='yes'/>"
                 "<widget alias='wplain' " + widget + " scalecontent='no'/>"
                 "<widget alias='natural' x='10' y='10' w='0' h='40'/>"
                 "<widget alias='bare' x='10' y='100' scalecontent='yes'/>"
                 "<container alias='tbox' x='10' y='10'><txt alias='tbox.t' x='0' y='0' w='100' h='20'/>"
                 "<pix alias='tbox.p' x='0' y='30' src='red.svg'/></container>"
                 "<widget alias='tw' x='0' y='100' w='100' h='20'/>"
                 "<txt alias='far' x='1000000' y='-1000000' w='1000000' h='1000000'/>"
                 "<container alias='full' x='0' y='0' w='1600' h='1200'>"
                 "<container alias='full.inner' x='0' y='0' w='1600' h='1200'>" + Centred("full.inner") +
                     "</container></container>"
                 "<container alias='point' halign='center' valign='center'>" + Centred("point") + "</container>" +
                     Nested("deep", 24, Centred("deep24")),
                 "<elements id='narrow'><container alias='full'><container alias='full.inner' w='800' h='600'/>"
                 "</container></elements>")},
         {"red.svg", Svg("#ff0000", 40, 20)}}));
}

void TestSceneElements::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestSceneElements::aliasTemplates_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("resolved");
    // Each placeholder turns into a dot and its value, and an empty value adds nothing, not even
    // the dot: "container.card" + ".player1" + "" + ".table.card1".
    QTest::newRow("card of a seat") << "container.card[plyindex][metype][cardindex]"
                                    << QStringList{"plyindex=player1", "metype=", "cardindex=table.card1"}
                                    << "container.card.player1.table.card1";
    // At the start of the alias no dot is put before the value, so the result is "2.x" and not
    // ".2.x".
    QTest::newRow("leading parameter") << "[pos].x" << QStringList{"pos=2"} << "2.x";
    QTest::newRow("own seat") << "[plyindex][metype].playername" << QStringList{"plyindex=player3", "metype=me"}
                              << "player3.me.playername";
    // A placeholder without a parameter keeps its brackets, so the alias matches no entry until
    // the parameter is set.
    QTest::newRow("unset parameter stays") << "a[b]" << QStringList{} << "a[b]";
    // Placeholders are filled key after key, as they ever were, once a name
    // or a value holds a bracket.
    QTest::newRow("bracket in a name") << "a[x]]" << QStringList{"x]=1"} << "a.1";
}

void TestSceneElements::aliasTemplates()
{
    QFETCH(QString, alias);
    QFETCH(QStringList, params);
    QFETCH(QString, resolved);
    auto pView = HalfView();
    QVERIFY(pView);
    CSceneTextItem text;
    // The parameters are set before Init here, so they have to be kept until the alias arrives.
    // The next case goes the other way round.
    text.SetAliasParams(Params(params));
    text.Init(pView.get(), alias);
    QCOMPARE(text.GetAlias(), resolved);
    // Of the resolved names in the table only the first has an entry in the layout, so the data
    // must be found in that row and be null in the others.
    QCOMPARE(text.GetBaseData() != nullptr, resolved == QLatin1String("container.card.player1.table.card1"));
}

void TestSceneElements::parametersResolveOnce()
{
    auto pView = HalfView();
    QVERIFY(pView);
    CCountingText text;
    text.Init(pView.get(), "[p][q][r]");
    text.SetAliasParams(Params({"p=a", "q=b", "r=c"}));
    QCOMPARE(text.GetAlias(), QStringLiteral("a.b.c"));
    // Drops the look-ups made by Init and by the first set of parameters; from here on only the
    // effect of a change is counted.
    text.m_iLookups = 0;

    // The value is the one already set, so the alias stays the same and no look-up may follow.
    text.SetAliasParam("p", "a");
    QCOMPARE(text.m_iLookups, 0);
    // Two of the three values change, yet one look-up is expected: the set is taken as a whole,
    // and no half-changed alias such as "a.x.c" is looked up in between.
    text.SetAliasParams(Params({"p=a", "q=x", "r=y"}));
    QCOMPARE(text.m_iLookups, 1);
    QCOMPARE(text.GetAlias(), QStringLiteral("a.x.y"));
    QVERIFY(text.GetBaseData());
    // An empty set removes nothing. The parameters given before stay, so the alias is unchanged
    // and the count remains 1.
    text.SetAliasParams({});
    QCOMPARE(text.m_iLookups, 1);
    QCOMPARE(text.GetAliasParam("q"), QStringLiteral("x"));
    QVERIFY(text.GetAliasParam("none").isEmpty());
}

void TestSceneElements::scaledRect()
{
    auto pView = m_Fixture.View(QSize(800, 600));
    QVERIFY(pView);
    CSceneTextItem text;
    text.Init(pView.get(), "t");
    QCOMPARE(text.GetOrginalPositionRect(), QRect(100, 50, 200, 40));
    // The two factors differ, so a mix-up of width and height would show. The top is 50 * 0.75 =
    // 37.5 and is cut to 37, the height 40 * 0.75 = 30, while x and width are halved to 50 and
    // 100.
    pView->GetScene()->SetSceneRect(QRect(0, 0, 800, 600), 0.5, 0.75);
    QCOMPARE(text.GetScaledPositionRect(), QRect(50, 37, 100, 30));
    QCOMPARE(text.pos(), QPointF(50, 37));

    // Far layout numbers times a huge factor stay where x + w fits an int.
    CSceneTextItem far;
    far.Init(pView.get(), "far");
    pView->GetScene()->SetSceneRect(QRect(0, 0, 800, 600), 4000.0, 4000.0);
    const QRect farRect = far.GetScaledPositionRect();
    // 1000000 * 4000 is 4000000000, more than an int holds. The expected limit is 2^28 on either
    // side of zero, so that x + w is 2^29 at most and edges can still be added up without
    // overflow.
    QCOMPARE(farRect, QRect(1 << 28, -(1 << 28), 1 << 28, 1 << 28));
}

void TestSceneElements::alignedRect_data()
{
    // The scaled rectangle is the element's place and size from the layout, the bounding one the
    // size of what is drawn. The parent is 1000 x 600 in each row, given in the case itself.
    QTest::addColumn<QRect>("bounding");
    QTest::addColumn<QRect>("scaled");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("parentAlignment");
    QTest::addColumn<QPoint>("topLeft");
    const int topLeft = Qt::AlignLeft | Qt::AlignTop;
    const QRect b80(0, 0, 80, 10);
    // Without a width the layout point is an edge or the middle of the content, not its left end.
    // Aligned right, the content ends at 300 and starts at 300 - 80 = 220; centred it starts at
    // 300 - 40 = 260.
    QTest::newRow("no width, right") << b80 << QRect(300, 5, 0, 10) << int(Qt::AlignRight | Qt::AlignTop) << topLeft
                                     << QPoint(220, 5);
    QTest::newRow("no width, centre") << b80 << QRect(300, 5, 0, 10) << int(Qt::AlignHCenter | Qt::AlignTop)
                                      << topLeft << QPoint(260, 5);
    // An odd size is halved as an integer: 7 / 2 is 3, so the left end is 297. The height of 31
    // further down gives 15 and a top of 85 in the same way.
    QTest::newRow("no width, centre of 7") << QRect(0, 0, 7, 10) << QRect(300, 5, 0, 10)
                                           << int(Qt::AlignHCenter | Qt::AlignTop) << topLeft << QPoint(297, 5);
    // Once the element has a width and a height, its own alignment no longer moves the rectangle,
    // and the layout point is the top left corner again.
    QTest::newRow("width given, own alignment ignored")
        << b80 << QRect(300, 5, 50, 10) << int(Qt::AlignRight | Qt::AlignBottom) << topLeft << QPoint(300, 5);
    QTest::newRow("no height, bottom") << QRect(0, 0, 10, 30) << QRect(0, 100, 10, 0)
                                       << int(Qt::AlignLeft | Qt::AlignBottom) << topLeft << QPoint(0, 70);
    QTest::newRow("no height, middle of 31") << QRect(0, 0, 10, 31) << QRect(0, 100, 10, 0)
                                             << int(Qt::AlignLeft | Qt::AlignVCenter) << topLeft << QPoint(0, 85);
    // The parent's alignment moves the origin the layout point counts from: its right edge gives
    // 1000 + 300 = 1300, its centre 500 + 300 = 800 and 300 + 5 = 305.
    QTest::newRow("parent right") << b80 << QRect(300, 5, 50, 10) << topLeft << int(Qt::AlignRight | Qt::AlignTop)
                                  << QPoint(1300, 5);
    QTest::newRow("parent centre") << b80 << QRect(300, 5, 50, 10) << topLeft
                                   << int(Qt::AlignHCenter | Qt::AlignVCenter) << QPoint(800, 305);
    // Both alignments add up: 1000 - 10 = 990 is the right end of the content, which is 80 wide
    // and so starts at 910. The height is given, so the vertical place is just 600 - 20 = 580.
    QTest::newRow("parent bottom, own right") << b80 << QRect(-10, -20, 0, 10) << int(Qt::AlignRight | Qt::AlignTop)
                                              << int(Qt::AlignRight | Qt::AlignBottom) << QPoint(910, 580);
}

void TestSceneElements::alignedRect()
{
    QFETCH(QRect, bounding);
    QFETCH(QRect, scaled);
    QFETCH(int, alignment);
    QFETCH(int, parentAlignment);
    QFETCH(QPoint, topLeft);
    const QRect result = CSceneElement::GetAlignedRect(bounding, scaled, Qt::Alignment(alignment), QRect(0, 0, 1000, 600),
                                                       Qt::Alignment(parentAlignment));
    QCOMPARE(result.topLeft(), topLeft);
    // Only the place is worked out; the size must stay that of the content, even where the
    // element's size differs, as with 50 against 80.
    QCOMPARE(result.size(), bounding.size());
}

void TestSceneElements::centredContainerAndPicture()
{
    // At scale 1: the design's own size.
    auto pView = m_Fixture.View(QSize(1600, 1200));
    QVERIFY(pView);
    CScenePixmapItem picture;
    picture.Init(pView.get(), "box.p");
    CSceneContainerItem* pBox = pView->GetScene()->GetSceneContainerItem("box");
    QCOMPARE(picture.GetParentSceneContainerItem(), pBox);
    QCOMPARE(pBox->pos(), QPointF(800, 600));
    // The entry of "box.p" has no size, so its point (0, 21) is the middle of the 40 x 20 picture:
    // 0 - 20 = -20 and 21 - 10 = 11. The position is relative to the container, which lies at
    // (800, 600).
    QCOMPARE(picture.pos(), QPointF(-20, 11));
    QCOMPARE(picture.sceneBoundingRect(), QRectF(780, 611, 40, 20));
    const QImage shot = pView->grab().toImage();
    // The picture covers columns 780 to 819 and rows 611 to 630. The probes are its middle, a
    // pixel just inside the top left corner, and two just outside on the left and below.
    QCOMPARE(shot.pixelColor(800, 621), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(781, 612), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(778, 621), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(800, 632), QColor(Qt::black));
}

void TestSceneElements::containersAtEveryScale_data()
{
    QTest::addColumn<QString>("container");
    // Where the container lies, in parts of the viewport's width and height.
    QTest::addColumn<QRectF>("share");
    QTest::addColumn<QSize>("viewSize");
    // Each size divided by the design gives the factors: 960 / 1600 = 0.6, 2240 / 1600 = 1.4. The
    // last one gives 0.625625 and 0.2775, so most scaled numbers are not whole and rounding errors
    // could add up through nested containers.
    const QList<QPair<const char*, QSize>> sizes{{"design size", QSize(1600, 1200)},
                                                 {"0.6", QSize(960, 720)},
                                                 {"1.4", QSize(2240, 1680)},
                                                 {"0.6 wide, 1.4 high", QSize(960, 1680)},
                                                 {"odd sizes", QSize(1001, 333)}};
    const QList<std::tuple<const char*, const char*, QRectF>> containers{
        {"full size in full size", "full.inner", QRectF(0, 0, 1, 1)},
        {"a point at the centre", "point", QRectF(0.5, 0.5, 0, 0)},
        {"24 deep", "deep24", QRectF(0, 0, 1, 1)}};
    // Crosses each container with each view size, so a new size or container needs one entry above
    // and no further rows.
    for (const auto& [name, alias, share] : containers) {
        for (const auto& [scale, size] : sizes)
            QTest::addRow("%s, %s", name, scale) << QString(alias) << share << size;
    }
}

// A picture centred on its container and one in the container's far corner
// stay there at any scale, however the container is nested.
void TestSceneElements::containersAtEveryScale()
{
    QFETCH(QString, container);
    QFETCH(QRectF, share);
    QFETCH(QSize, viewSize);
    auto pView = m_Fixture.View(viewSize);
    QVERIFY(pView);
    CScenePixmapItem mid;
    mid.Init(pView.get(), container + ".mid");
    CScenePixmapItem corner;
    corner.Init(pView.get(), container + ".corner");
    CSceneContainerItem* pContainer = pView->GetScene()->GetSceneContainerItem(container);
    // The scene hands out a container item even for a name the layout does not have, so a wrong
    // name shows only in its missing data.
    QVERIFY(pContainer->GetBaseData());

    const QRectF area = ContainerArea(pContainer);
    // The share is taken of the viewport and not of the design, so this is worked out without the
    // scale factors. At 1001 x 333 the point is expected at (500.5, 166.5) and may be a pixel off.
    const QRectF expected(share.x() * viewSize.width(), share.y() * viewSize.height(),
                          share.width() * viewSize.width(), share.height() * viewSize.height());
    // Less what the flooring of the scaled numbers takes.
    QVERIFY2(Near(area.topLeft(), expected.topLeft()) && Near(area.bottomRight(), expected.bottomRight()),
             qPrintable(Text(area) + " in place of " + Text(expected)));
    // An empty rectangle still has a centre and a corner, so without this a picture that was never
    // loaded could pass the comparison after it.
    QVERIFY(!mid.sceneBoundingRect().isEmpty());
    QVERIFY2(Near(mid.sceneBoundingRect().center(), area.center()),
             qPrintable(Text(mid.sceneBoundingRect()) + " not centred on " + Text(area)));
    QVERIFY(!corner.sceneBoundingRect().isEmpty());
    QVERIFY2(Near(corner.sceneBoundingRect().bottomRight(), area.bottomRight()),
             qPrintable(Text(corner.sceneBoundingRect()) + " not in the corner of " + Text(area)));
}

void TestSceneElements::childrenFollowANewDocument()
{
    auto pView = m_Fixture.View(QSize(960, 720));
    QVERIFY(pView);
    CScenePixmapItem mid;
    mid.Init(pView.get(), "full.inner.mid");
    CSceneContainerItem* pInner = pView->GetScene()->GetSceneContainerItem("full.inner");
    // Kept by value before the document changes; at a factor of 0.6 it is 960 x 720.
    const QSize before = ContainerArea(pInner).size().toSize();
    // The new document is read element by element, the picture before its
    // container; it is placed against the container's new size all the same,
    // without waiting for the next layout pass.
    pView->SetCustomViewDataVariableElements({"narrow"});
    QCOMPARE(pInner->GetOrginalPositionRect().size(), QSize(800, 600));
    // Asked for again, as the area depends on the new layout size: 800 x 600 at 0.6 is 480 x 360.
    // No event loop turns between the change and these checks, so a picture that moved only with a
    // later pass would fail.
    const QRectF area = ContainerArea(pInner);
    QVERIFY(area.width() < before.width());
    QVERIFY2(Near(mid.sceneBoundingRect().center(), area.center()),
             qPrintable(Text(mid.sceneBoundingRect()) + " not centred on " + Text(area)));
}

void TestSceneElements::extremeFactors_data()
{
    QTest::addColumn<double>("factor");
    // At 0 nothing has a size, and at a millionth even the design's 1600 floors to 0. At the
    // largest factor 1600 turns into more than 26 thousand million, far beyond an int.
    QTest::newRow("0, an empty viewport") << 0.0;
    QTest::newRow("a millionth") << 1e-6;
    // A design of 1 x 1 in the largest widget.
    QTest::newRow("the largest") << 16777215.0;
}

void TestSceneElements::extremeFactors()
{
    QFETCH(double, factor);
    auto pView = m_Fixture.View(QSize(960, 720));
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    // Items cannot be copied and a QList needs elements that can, hence the shared pointers. The
    // list is declared after the view and so ends before it, items included.
    QList<std::shared_ptr<CScenePixmapItem>> pictures;
    for (const char* container : {"full.inner", "point", "deep24"}) {
        for (const char* part : {".mid", ".corner"}) {
            pictures.append(std::make_shared<CScenePixmapItem>());
            pictures.last()->Init(pView.get(), QString(container) + part);
        }
    }
    // Sets the factors on the scene directly, as no widget could be made large enough for the
    // design to reach the largest one.
    pScene->SetSceneRect(QRect(0, 0, 960, 720), factor, factor);
    // The containers are laid out from the event loop, which this macro keeps running while it
    // waits, so positions read before it could still be the old ones.
    QTRY_VERIFY_WITH_TIMEOUT(!pScene->GetSceneContainerItem("full")->IsUpdatePending(), 10000);
    // 2^30 is half of what an int holds. Scene positions are sums over the nested containers, so
    // the 24 levels must not add up to more than that either.
    const double limit = double(1 << 30);
    for (const auto& pPicture : pictures) {
        const QPointF place = pPicture->scenePos();
        QVERIFY2(qAbs(place.x()) < limit && qAbs(place.y()) < limit, qPrintable(pPicture->GetAlias()));
        if (factor < 1) {
            // Everything shrinks onto its container's place.
            const QPointF origin = pPicture->GetParentSceneContainerItem()->scenePos();
            QVERIFY2(Near(place, origin), qPrintable(pPicture->GetAlias()));
        }
    }
    // The whole scene is laid out again at its usual factors.
    LayOut(pView.get());
    // 960 / 1600. After extreme factors the positions have to be worked out from the layout again;
    // had they been scaled from the last ones, a factor of 0 would have lost them for good.
    QCOMPARE(pScene->GetScaleFactorX(), 0.6);
    QVERIFY(Near(pictures.first()->sceneBoundingRect().center(), QPointF(480, 360)));
}

void TestSceneElements::widgetItems_data()
{
    QTest::addColumn<bool>("scaleContent");
    QTest::addColumn<QSize>("widgetSize");
    // At a factor of 0.5 the element of 200 x 40 covers 100 x 20 in both rows. Without scaled
    // content the widget itself gets that size; with it, the widget keeps 200 x 40 and the item's
    // transform halves it.
    QTest::newRow("laid out at the scaled size") << false << QSize(100, 20);
    QTest::newRow("scaled as a picture") << true << QSize(200, 40);
}

void TestSceneElements::widgetItems()
{
    QFETCH(bool, scaleContent);
    QFETCH(QSize, widgetSize);
    auto pView = HalfView();
    QVERIFY(pView);
    CSceneWidgetItem item;
    item.Init(pView.get(), scaleContent ? "wscaled" : "wplain");
    // Not deleted here: the item destroys its widget when it ends itself, as the teardown case
    // checks.
    auto* pWidget = new CSolidWidget(QSize(10, 10));
    item.SetWidget(pWidget);
    QCOMPARE(pWidget->size(), widgetSize);
    QCOMPARE(pWidget->styleSheet(), QStringLiteral("QLabel { color: red; }"));
    // isVisible() also depends on the windows around the widget being shown. Not being hidden
    // explicitly is enough.
    QVERIFY(pWidget->isVisible() || !pWidget->isHidden());
    QCOMPARE(item.sceneBoundingRect(), QRectF(50, 50, 100, 20));
    QCOMPARE(item.transform().isIdentity(), !scaleContent);

    const QImage shot = pView->grab().toImage();
    // The widget covers columns 50 to 149 and rows 50 to 69 whichever way it is scaled. Two probes
    // lie inside near opposite corners, one to the right and one below.
    QCOMPARE(shot.pixelColor(52, 52), QColor("#00ff00"));
    QCOMPARE(shot.pixelColor(148, 68), QColor("#00ff00"));
    QCOMPARE(shot.pixelColor(152, 60), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(100, 72), QColor(Qt::black));

    // The same widget again changes nothing.
    const QTransform before = item.transform();
    item.SetWidget(pWidget);
    QCOMPARE(item.widget(), pWidget);
    QCOMPARE(item.transform(), before);
}

void TestSceneElements::widgetWithoutArea()
{
    auto pView = HalfView();
    QVERIFY(pView);
    CSceneWidgetItem natural;
    natural.Init(pView.get(), "natural");
    auto* pSolid = new CSolidWidget(QSize(64, 24));
    natural.SetWidget(pSolid);
    // A width of 0 leaves no area, so the natural size is taken whole: the layout's height of 40
    // is not used, nor is the factor of 0.5.
    QCOMPARE(pSolid->size(), QSize(64, 24));
    QCOMPARE(natural.GetBoundingRect(), QRect(0, 0, 64, 24));

    // A widget with no natural size and scaled content: nothing to scale
    // from, so no transform and no division by zero.
    CSceneWidgetItem bare;
    bare.Init(pView.get(), "bare");
    auto* pBare = new CSolidWidget(QSize(0, 0));
    bare.SetWidget(pBare);
    QVERIFY(bare.transform().isIdentity());
    QCOMPARE(bare.GetBoundingRect().size(), pBare->size());

    // Without data the widget is hidden and the item has no rectangle.
    CSceneWidgetItem missing;
    missing.Init(pView.get(), "missing");
    auto* pHidden = new CSolidWidget(QSize(30, 30));
    missing.SetWidget(pHidden);
    QVERIFY(pHidden->isHidden());
    QVERIFY(missing.boundingRect().isNull());
}

void TestSceneElements::teardown_data()
{
    QTest::addColumn<bool>("viewFirst");
    QTest::newRow("view ends first") << true;
    QTest::newRow("items end first") << false;
}

void TestSceneElements::teardown()
{
    QFETCH(bool, viewFirst);
    auto pView = HalfView();
    QVERIFY(pView);
    // Held by pointers, so that the case can end them before or after the view.
    auto pText = std::make_unique<CSceneTextItem>();
    pText->Init(pView.get(), "tbox.t");
    pText->SetText("name");
    pText->SetCustomNormalEffect("opacity;0;0.5");
    auto pPicture = std::make_unique<CScenePixmapItem>();
    pPicture->Init(pView.get(), "tbox.p");
    auto pWidgetItem = std::make_unique<CSceneWidgetItem>();
    pWidgetItem->Init(pView.get(), "tw");
    // The QPointer turns null when the label is destroyed, which is how the case sees that the
    // item owns and deletes it.
    QPointer<QWidget> pWidget = new QLabel("chat");
    pWidgetItem->SetWidget(pWidget);
    pView->grab();
    // Taken while the view lives, to watch the scene end with it. The effect checked next makes
    // sure that an item with a graphics effect goes through the teardown too.
    QPointer<CCustomScene> pScene = pView->GetScene();
    QVERIFY(pText->graphicsEffect());

    if (viewFirst) {
        pView.reset();
        QVERIFY(!pScene);
        // The items live on, out of any scene, and touch nothing of it.
        QVERIFY(!pText->scene());
        QVERIFY(!pText->GetScene());
        QVERIFY(!pText->GetParentSceneContainerItem());
        QVERIFY(!pText->GetBaseData());
        pText->SetText("other");
        pText->SetAliasParam("x", "1");
        pText->Update();
        pText->UpdatePosition();
        pText->hide();
        pText->show();
        pPicture->SetPixmap(QPixmap(4, 4));
        pPicture->Reset();
        // Sent while the items have neither view nor scene, so whatever in them answers a change
        // of language must manage without both.
        emit CTranslation::GetInstance()->signal_TranslationChanged();
        // Objects handed to deleteLater() can stay waiting through a plain run of the event loop
        // from here, so their deletion is asked for by name, before the items themselves end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SpinEventLoop();
        pText.reset();
        pPicture.reset();
        pWidgetItem.reset();
        QVERIFY(!pWidget);
    } else {
        pText.reset();
        pPicture.reset();
        pWidgetItem.reset();
        QVERIFY(!pWidget);
        // The three items must have taken themselves off the scene's list. "tbox", which held the
        // text and the picture, stays although it is empty now, and ends with the scene.
        QCOMPARE(pScene->GetRegisteredItems().size(), 1); // the container item
        emit CTranslation::GetInstance()->signal_TranslationChanged();
        SpinEventLoop();
        pView.reset();
        QVERIFY(!pScene);
    }
}

// Makes the main function with an application object. It needs only the declaration of the class,
// so a case may still be defined below it.
QTEST_MAIN(TestSceneElements)
// A text or picture whose entry the layout leaves out stays out of the scene
// (Qt goes through every top-level item on each pass and repaint), keeps
// what it was told, and joins the scene, in its container, with its entry.
// Groups and widgets are in the scene from the start.
void TestSceneElements::itemsJoinTheSceneWithTheirEntry()
{
    auto pView = HalfView();
    QVERIFY(pView);
    CCustomScene* pScene = pView->GetScene();
    CSceneTextItem text;
    text.Init(pView.get(), "[p].x.y");
    QVERIFY(!text.GetBaseData());
    // GetScene() is the scene of the view given in Init, scene() the one Qt has the item in. The
    // two differ as long as the alias, "[p].x.y" with p unset, has no entry; being registered is
    // what lets the scene still know the item.
    QCOMPARE(text.GetScene(), pScene);
    QCOMPARE(text.scene(), nullptr);
    QVERIFY(pScene->IsRegistered(&text));
    // Hidden while outside any scene; the item has to remember this when it is added below.
    text.hide();
    text.SetAliasParam("p", "a");
    QVERIFY(text.GetBaseData());
    QCOMPARE(text.scene(), pScene);
    QCOMPARE(text.parentItem(), nullptr);
    // The entry lies at (2, 4), halved by the view's factors. It is in no container, so the item
    // has no parent and this is its scene position too.
    QCOMPARE(text.pos(), QPointF(1, 2));
    QVERIFY(!text.isVisible());
    text.show();
    QVERIFY(text.isVisible());

    CScenePixmapItem picture;
    picture.Init(pView.get(), "[c].p");
    QCOMPARE(picture.scene(), nullptr);
    // Turns "[c].p" into "tbox.p", an entry inside a container, so the picture must get that
    // container's item as its parent and not just join the scene.
    picture.SetAliasParam("c", "tbox");
    QCOMPARE(picture.scene(), pScene);
    QCOMPARE(picture.parentItem(), pScene->GetSceneContainerItem("tbox"));
    QVERIFY(picture.isVisible());

    CSceneContainerItem* pBare = pScene->GetSceneContainerItem("nowhere");
    QCOMPARE(pBare->scene(), pScene);
    CSceneWidgetItem widget;
    widget.Init(pView.get(), "nowidget");
    QCOMPARE(widget.scene(), pScene);

    // An item that lost its entry leaves its scene with its view all the same.
    auto pOther = HalfView();
    // A second view on the same theme has a scene of its own. It is declared before the item that
    // moves into it, so the item ends first.
    QVERIFY(pOther);
    CSceneTextItem moving;
    moving.Init(pView.get(), "t");
    QCOMPARE(moving.scene(), pScene);
    moving.SetAlias("none");
    QVERIFY(!moving.GetBaseData());
    // Without an entry the item must leave the old scene and its list but may not join the new one
    // yet. Only the next alias, which has an entry, brings it in there.
    moving.SetView(pOther.get());
    QCOMPARE(moving.scene(), nullptr);
    QVERIFY(!pScene->IsRegistered(&moving));
    moving.SetAlias("t");
    QCOMPARE(moving.scene(), pOther->GetScene());
}

#include "tst_sceneelements.moc"
