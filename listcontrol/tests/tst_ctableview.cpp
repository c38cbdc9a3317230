/*
 * Checks CTableView on small lists: how weights become column widths, what drags, double clicks
 * and stored widths do to them, which captions and sort arrow are drawn, which row a key or click
 * names, and how the row height follows the theme. The cases with rows build an SList, whose items
 * reach the view through the sort proxy, and read the results back from the header or from signal
 * spies. The fixture and theme files made in initTestCase are shared. Widths are stored outside
 * the view under the name given to SetData, so different test functions use different names and do
 * not start from each other's widths.
 */
#include "CCasinoTime.h"
#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"
#include "CListRowSize.h"
#include "CSettings.h"
#include "CSortListModel.h"
#include "CTableView.h"
#include "CThemeContainer.h"
#include "TableView.h"
#include "ThemeTestKind.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <numeric>

namespace {

// Reaches the base class's m_pModelItem, so that a test can link an owner to its item. The link
// needs a second step because the item's constructor already takes the owner.
class Owner : public CListItemInterface
{
public:
    void Attach(CListAbstractItem* item) { m_pModelItem = item; }
};

// A list model with `columns` columns and rows with the ids given, wrapped
// in the proxy, as the lobby shows its lists.
struct SList
{
    // `texts`: a column's text before each row's id, where it has one.
    SList(int columns, const QList<quint32>& ids, const QStringList& titles = {},
          const QList<Qt::Alignment>& alignments = {}, const QHash<int, QString>& texts = {})
    {
        // A column without a title of its own gets its number as caption and one without an
        // alignment is left-aligned, so SList(3, ids) has the captions 0, 1 and 2.
        QList<CHeaderSection> headers;
        for (int c = 0; c < columns; ++c)
            headers << CHeaderSection(c < titles.size() ? titles.at(c) : QString::number(c),
                                      c < alignments.size() ? alignments.at(c) : Qt::AlignLeft);
        model.CreateList(headers);
        for (quint32 id : ids) {
            // Owner and item point at each other. Neither is deleted here: the model retires its
            // rows when it goes, and cleanup() then runs the deletions.
            auto* owner = new Owner;
            auto* item = new CListAbstractItem(nullptr, id, QString(), owner);
            owner->Attach(item);
            // A column with no entry in `texts` shows the bare id. With "Stud Race Voucher " as
            // its text, the row with id 2 reads "Stud Race Voucher 2".
            for (int c = 0; c < columns; ++c)
                item->AddColumn(new CListVariantItemColumn(QString(texts.value(c) + QString::number(id)), nullptr, owner, 0));
            // The proxy hides rows that their item rejects, so the item is made visible before the
            // model gets it.
            item->SetVisible(true);
            model.AddData(id, QVariant::fromValue(item));
        }
    }
    // Has to stand before the proxy, which takes its address: members are built in this order and
    // destroyed in reverse, so the proxy goes while its model is still alive.
    CListModel model{nullptr, QStringLiteral("list")};
    // Both members exist before the constructor's body runs, so the rows are added with the proxy
    // already listening.
    CSortListModel proxy{&model, nullptr};
};

// Asks by logical index, so entry i belongs to the model's column i even where sections have been
// moved. A hidden section counts as 0.
QList<int> SectionSizes(const QHeaderView* header)
{
    QList<int> sizes;
    for (int i = 0; i < header->count(); ++i)
        sizes << header->sectionSize(i);
    return sizes;
}

// The tests hold this against the header's width: the two are equal when the columns leave no gap
// and do not overhang. An empty list gives 0.
int Sum(const QList<int>& values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

// QCOMPARE wants one type on both sides, and TableView::Load gives doubles where the header gives
// ints. A double holds each int exactly, so the comparison needs no tolerance.
QList<double> ToDoubles(const QList<int>& values)
{
    QList<double> result;
    for (int v : values)
        result << v;
    return result;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. initTestCase and
// cleanupTestCase run once around them, cleanup after each test and each data row. A slot ending
// in _data fills the table for the slot of the same name without that ending, which then runs once
// per row.
class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void setUpOnce();
    void defaultWidths_data();
    void defaultWidths();
    void fixedWidthsFitTheView();
    void fixedWidthsShowTheHeaderTexts_data();
    void fixedWidthsShowTheHeaderTexts();
    void fewerColumnsThanWidths();
    void storedWidthsComeBack();
    void rightClickRestoresDefaults();
    void dragKeepsTotalWidth();
    void cellsReadWhole_data();
    void cellsReadWhole();
    void doubleClickOnABorderFitsTheColumn_data();
    void doubleClickOnABorderFitsTheColumn();
    void keysAndClicks();
    void captionsWholeBesideTheArrow_data();
    void captionsWholeBesideTheArrow();
    void doubleClickOpensTheFirstClicksRow();
    void rowHeightFromTheme_data();
    void rowHeightFromTheme();
    void rowSizeCarrier();

private:
    // Prepared and then started in initTestCase, with the theme files written between the two
    // steps.
    CTranslationFixture m_Fixture;
};

// Makes themes 2 to 5, which differ in their table row height: 26, zero, a word, and none given.
// rowHeightFromTheme switches between them and also uses theme 1, which is named in the setting
// but not written here.
void TestTableView::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_general=1,2,3,4,5")}));
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), 2, ThemeFiles::Info(),
                             ThemeFiles::Config("<config key='tablerowheight' value='26'/>")));
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), 3, ThemeFiles::Info(),
                             ThemeFiles::Config("<config key='tablerowheight' value='0'/>")));
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), 4, ThemeFiles::Info(),
                             ThemeFiles::Config("<config key='tablerowheight' value='tall'/>")));
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), 5));
    QVERIFY(m_Fixture.Start(2));
    // QSignalSpy can record a signal's argument only if its type is registered under the name used
    // in the signal. The spies below read row ids of this type.
    qRegisterMetaType<quint32>("quint32");
}

// The event loop turns once more before CCasinoTime goes, so that work still queued finds it
// alive.
void TestTableView::cleanupTestCase()
{
    SpinEventLoop();
    CCasinoTime::DestroyInstance();
}

// The models of a finished case have only scheduled their rows for deletion. Naming the event type
// delivers those deletions now, so that no row of one case lives on into the next.
void TestTableView::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the settings of a view straight after its construction, with no model and without showing
// it. The two views differ in the last constructor argument, which turns sorting on or off.
void TestTableView::setUpOnce()
{
    CTableView view(QStringLiteral("TV_TableList"), QString(), false, QString(), true);
    QCOMPARE(view.objectName(), QStringLiteral("TV_TableList"));
    QCOMPARE(view.horizontalHeader()->objectName(), QStringLiteral("TV_TableList"));
    // The view is not shown, so isVisible would be false in any case. isHidden is what tells that
    // the row header was hidden on purpose.
    QVERIFY(!view.verticalHeader()->isVisible() && view.verticalHeader()->isHidden());
    QVERIFY(!view.showGrid());
    QVERIFY(view.alternatingRowColors());
    QVERIFY(view.isSortingEnabled());
    QVERIFY(view.horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.frameShape(), QFrame::NoFrame);
    QCOMPARE(view.contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(view.GetDefaultWidths().isEmpty());

    // Weights given to the constructor are parsed into default widths just as those given to
    // SetData are, so "35,30,35" gives three of them.
    CTableView unsorted(QStringLiteral("TV_TournamentPlayers"), QStringLiteral("35,30,35"), true, QString(), false);
    QVERIFY(!unsorted.isSortingEnabled());
    QCOMPARE(unsorted.GetDefaultWidths(), (QList<double>{35, 30, 35}));
}

void TestTableView::defaultWidths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("plain") << QStringLiteral("35,30,35") << QList<double>{35, 30, 35};
    // A negative width is kept as it stands and still holds its column's place.
    QTest::newRow("hidden columns") << QStringLiteral("21,7,-1,12") << QList<double>{21, 7, -1, 12};
    // An empty piece holds no place: in "25,,7," the 7 becomes the second width, not the third.
    // CListRowSize, tested at the end, counts its pieces differently.
    QTest::newRow("empty pieces dropped") << QStringLiteral("25,,7,") << QList<double>{25, 7};
    // One bad piece voids the whole text: the result is an empty list, not 25 and 7.
    QTest::newRow("one piece not a number") << QStringLiteral("25,x,7") << QList<double>{};
    // The widths are doubles, yet only whole numbers are accepted, so 7.5 voids the text as a word
    // does.
    QTest::newRow("fraction") << QStringLiteral("25,7.5") << QList<double>{};
    QTest::newRow("empty") << QString() << QList<double>{};
}

// The view is built without weights and SetData gets no model, so the widths read back can only
// come from the text.
void TestTableView::defaultWidths()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, expected);
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    view.SetData(QString(), text, nullptr);
    QCOMPARE(view.GetDefaultWidths(), expected);
}

// Weights are shares of the header's width. In a header of 400 px, 35,30,35 gives about 140, 120
// and 140. Rounding may move a column by one pixel, which the checks allow, but the sum has to be
// exact.
void TestTableView::fixedWidthsFitTheView()
{
    SList list(3, {1, 2});
    CTableView view(QStringLiteral("TV_TournamentPlayers"), QStringLiteral("35,30,35"), true, QString(), true);
    view.resize(400, 300);
    view.setModel(&list.proxy);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView* header = view.horizontalHeader();
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
    const int width = header->width();
    // Runs the event loop until the sum fits, since the columns may be fitted only after the
    // window is shown.
    QTRY_COMPARE(Sum(SectionSizes(header)), width);
    const QList<int> sizes = SectionSizes(header);
    QVERIFY(qAbs(sizes.at(0) - sizes.at(2)) <= 1);
    QVERIFY(sizes.at(1) < sizes.at(0));
    QVERIFY(qAbs(sizes.at(1) - width * 30 / 100) <= 1);
}

void TestTableView::fixedWidthsShowTheHeaderTexts_data()
{
    QTest::addColumn<QString>("weights");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("sortable");
    // The tournament lobby's lists; the view a little wider than its
    // captions together.
    QTest::newRow("tables") << "15,15,35,35" << QStringList{"Table", "Players", "Largest Stack", "Smallest Stack"}
                            << true;
    // The middle column has the smallest weight, so its caption is the first to run short when the
    // weights alone decide.
    QTest::newRow("players") << "35,30,35" << QStringList{"Player", "Stack", "Rank"} << true;
    // A column without a caption next to two with one, in a list that cannot be sorted. The empty
    // caption has to be drawn as an empty text.
    QTest::newRow("table players") << "20,40,40" << QStringList{"", "Player", "Stack"} << false;
}

// Sizes the view by the captions' own needs and not by fixed numbers, so that "roomy", "tight" and
// "too narrow" mean the same with any font.
void TestTableView::fixedWidthsShowTheHeaderTexts()
{
    QFETCH(QString, weights);
    QFETCH(QStringList, titles);
    QFETCH(bool, sortable);
    SList list(titles.size(), {1, 2}, titles);
    CTableView view(QStringLiteral("v"), weights, true, QString(), sortable);
    view.setModel(&list.proxy);
    QHeaderView* header = view.horizontalHeader();
    // The width at which each caption has just the room its section asks for. The slacks below are
    // counted from here: if it is 400, the views get 440, 410 and 350 px.
    int needed = 0;
    for (int i = 0; i < header->count(); ++i)
        needed += header->sectionSizeHint(i);
    // Room for every caption, then too little: beside the player information
    // button the tables list is narrower than its captions together.
    for (int slack : {40, 10, -needed / 8}) {
        // The view is wider than its viewport by what lies around it. Adding that difference gives
        // the viewport itself needed + slack pixels.
        view.resize(needed + slack + view.width() - view.viewport()->width(), 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(Sum(SectionSizes(header)), header->width());
        // Every caption whole, whatever its share of the weights, as long as
        // the row holds them all; else the short ones; the row still fills
        // the view.
        const int share = header->width() / header->count();
        // The picture is thrown away. The header is painted so that the captions asked for below
        // are the ones drawn at the present width.
        header->grab();
        // A caption may be cut only if the row is too narrow for them all and this caption asks
        // for more than an equal share. In 300 px with three columns, one that needs 120 px may be
        // cut, while one that needs 90 px must be whole.
        for (int i = 0; i < header->count(); ++i)
            QVERIFY2(view.GetDrawnCaption(i) == titles.at(i) ||
                         (header->width() < needed && header->sectionSizeHint(i) > share),
                     qPrintable(QStringLiteral("\"%1\" drawn as \"%2\" in %3 px of %4")
                                    .arg(titles.at(i), view.GetDrawnCaption(i))
                                    .arg(header->sectionSize(i))
                                    .arg(header->width())));
    }
}

// Three widths for a list of two columns. They cannot be matched to the columns, so none is
// applied and nothing is stored under the name.
void TestTableView::fewerColumnsThanWidths()
{
    SList list(2, {1});
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetData(QStringLiteral("FewerColumns"), QStringLiteral("10,10,10"), &list.proxy);
    QVERIFY(view.GetCurrentWidths().isEmpty());
    QVERIFY(TableView::Load(QStringLiteral("FewerColumns")).isEmpty());
}

// Stored widths win over the defaults if there is one for each column, and are scaled to the view
// like weights.
void TestTableView::storedWidthsComeBack()
{
    // These add up to 100, so in a header of 800 px they come back as about 80, 240 and 480 px,
    // not as 10, 30 and 60.
    TableView::Store(QStringLiteral("LobbySNG"), {10, 30, 60});
    TableView::Store(QStringLiteral("WrongLength"), {10, 30});
    SList list(3, {1});
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    // Wide enough that a tenth holds the sorted caption beside its arrow.
    view.resize(800, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView* header = view.horizontalHeader();
    const double width = header->width();

    // The defaults given here would make three equal columns, so a first column of a tenth can
    // only come from the store.
    view.SetData(QStringLiteral("LobbySNG"), QStringLiteral("1,1,1"), &list.proxy);
    QCOMPARE(view.GetCurrentWidths().size(), 3);
    QVERIFY(qAbs(view.GetCurrentWidths().at(0) - width / 10) <= 1);
    QVERIFY(qAbs(view.GetCurrentWidths().at(2) - width * 6 / 10) <= 1);
    // The widths kept by the view and the header's whole pixels have to tell the same story.
    QCOMPARE(header->sectionSize(0), int(view.GetCurrentWidths().at(0)));

    // Stored widths of another length give way to the defaults.
    view.SetData(QStringLiteral("WrongLength"), QStringLiteral("1,1,1"), &list.proxy);
    QVERIFY(qAbs(view.GetCurrentWidths().at(0) - width / 3) <= 1);
    // The two stored widths have been replaced by the three now in use, so the next load fits the
    // list.
    QCOMPARE(TableView::Load(QStringLiteral("WrongLength")).size(), 3);
}

// A right click on the header undoes the user's changes: the columns return to the widths fitted
// from the weights, and those are stored.
void TestTableView::rightClickRestoresDefaults()
{
    SList list(5, {1, 2});
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    view.resize(520, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetData(QStringLiteral("RightClick"), QStringLiteral("10,20,30,20,20"), &list.proxy);
    QHeaderView* header = view.horizontalHeader();
    const QList<int> fitted = SectionSizes(header);
    QCOMPARE(Sum(fitted), header->width());

    // The two columns change by unequal amounts, one by 40 and the other by 30. Only a real return
    // to the fitted widths can satisfy the comparison below.
    header->resizeSection(0, fitted.at(0) + 40);
    header->resizeSection(1, fitted.at(1) - 30);
    QVERIFY(SectionSizes(header) != fitted);
    // A header is a scroll area and gets its mouse events through its viewport, so they are sent
    // there.
    QTest::mousePress(header->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(header->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(SectionSizes(header), fitted);
    // What is stored is the width in pixels, not the weights 10 to 30. Stored widths are read as
    // shares again, so they also suit a view of another size.
    QCOMPARE(TableView::Load(QStringLiteral("RightClick")), ToDoubles(fitted));
}

// In a header of 520 px the five equal columns get 104 px each. Moving the border by 30 px makes
// column 2 134 px wide and column 3 74 px, while the others and the total stay as they were.
void TestTableView::dragKeepsTotalWidth()
{
    SList list(5, {1, 2});
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    view.resize(520, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetData(QStringLiteral("Drag"), QStringLiteral("20,20,20,20,20"), &list.proxy);
    QHeaderView* header = view.horizontalHeader();
    const QList<int> before = SectionSizes(header);
    const int total = header->width();
    QCOMPARE(Sum(before), total);

    // The user drags the border between columns 2 and 3 to the right.
    const QPoint border(header->sectionViewportPosition(2) + before.at(2) - 1, 5);
    // The press on the last pixel of column 2 starts the drag, resizeSection stands in for the
    // pointer's way, and the release ends it. The neighbour's width and the stored widths are
    // looked at only after that release.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
    header->resizeSection(2, before.at(2) + 30);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border);

    const QList<int> after = SectionSizes(header);
    QCOMPARE(Sum(after), total);
    // Only the neighbour to the right of the border pays for the change.
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(1), before.at(1));
    QCOMPARE(after.at(2), before.at(2) + 30);
    QCOMPARE(after.at(3), before.at(3) - 30);
    QCOMPARE(after.at(4), before.at(4));
    QCOMPARE(TableView::Load(QStringLiteral("Drag")), ToDoubles(after));
}

void TestTableView::cellsReadWhole_data()
{
    QTest::addColumn<QString>("weights");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // A tournament's name in the room's share of the name column, the row
    // with room to spare in the others.
    QTest::newRow("a name in a narrow column") << QStringLiteral("30,10,30,30") << 1
                                               << QStringLiteral("Stud Race Voucher ");
    // The last column has no neighbour on its right, so the room for its text has to come from
    // columns before it. By its weight alone it would get 31 of 620 px.
    QTest::newRow("the last column") << QStringLiteral("40,40,15,5") << 3 << QStringLiteral("Late registration ");
}

// Each column holds its shown cells' texts while the row has room for all.
void TestTableView::cellsReadWhole()
{
    QFETCH(QString, weights);
    QFETCH(int, column);
    QFETCH(QString, text);
    SList list(4, {1, 2}, {}, {}, {{column, text}});
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    view.resize(620, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetData(QStringLiteral("CellsWhole"), weights, &list.proxy);
    QHeaderView* header = view.horizontalHeader();
    const int total = header->width();
    // Adds up what the four columns need, to show further down that the row could hold them all.
    int needed = 0;
    for (int c = 0; c < 4; ++c) {
        // A column needs as much as its widest shown cell, by the view's own size hint.
        int need = 0;
        for (int row = 0; row < list.proxy.rowCount(); ++row)
            need = qMax(need, view.sizeHintForIndex(list.proxy.index(row, c)).width());
        needed += need;
        // The other columns only add to the sum. Just the one with the long text is compared with
        // its need.
        if (c != column)
            continue;
        QTRY_VERIFY2(header->sectionSize(c) >= need,
                     qPrintable(QStringLiteral("%1 < %2").arg(header->sectionSize(c)).arg(need)));
    }
    // Checks the test's own premise. If the texts needed more than the whole row, a column too
    // narrow for its text would say nothing about the view.
    QVERIFY2(needed <= total, "the case leaves the row room for every text");
    QCOMPARE(Sum(SectionSizes(header)), total);
}

void TestTableView::doubleClickOnABorderFitsTheColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("weights");
    // A column wider than its texts shrinks to them, a narrow one grows.
    QTest::newRow("wide column") << 1 << QStringLiteral("10,60,10,10,10");
    QTest::newRow("narrow middle column") << 2 << QStringLiteral("30,30,4,30,6");
}

// Qt itself resizes the column on the double click, which upsets the total. After the last release
// the view has evened that out on the right of the border, has kept the fitted column and has
// stored the result.
void TestTableView::doubleClickOnABorderFitsTheColumn()
{
    QFETCH(int, column);
    QFETCH(QString, weights);
    SList list(5, {1, 2}, {QStringLiteral("Name"), QStringLiteral("Game"), QStringLiteral("Stakes of the table"),
                           QStringLiteral("Seats"), QStringLiteral("Pot")});
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    view.resize(620, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetData(QStringLiteral("BorderFit"), weights, &list.proxy);
    QHeaderView* header = view.horizontalHeader();
    const QList<int> before = SectionSizes(header);
    const int total = header->width();
    QCOMPARE(Sum(before), total);

    // As the player's double click on the column's right border comes: a
    // press and release, then the double click and its release.
    const QPoint border(header->sectionViewportPosition(column) + before.at(column) - 1, 5);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, border);
    // Read between the double click and its release: Qt has resized the column by now, and this is
    // the width that must survive the evening out.
    const int fitted = header->sectionSize(column);
    QVERIFY2(fitted != before.at(column), "Qt fits the column to its contents");
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border);

    const QList<int> after = SectionSizes(header);
    QCOMPARE(after.at(column), fitted);
    QCOMPARE(Sum(after), total);
    // Columns left of the border keep their widths, so the difference is made up on its right.
    for (int i = 0; i < column; ++i)
        QCOMPARE(after.at(i), before.at(i));
    QCOMPARE(TableView::Load(QStringLiteral("BorderFit")), ToDoubles(after));
}

// Follows both signals through one run of keys and clicks. The counts build on one another, so a
// step added in the middle shifts the numbers after it.
void TestTableView::keysAndClicks()
{
    SList list(2, {11, 12, 13});
    // Watches the proxy during the whole case and reports each break of Qt's model rules as a test
    // failure.
    QAbstractItemModelTester tester(&list.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sorting is off, so the rows stay in the order they were added: 11, 12, 13.
    CTableView view(QStringLiteral("TV_TableList"), QString(), false, QString(), false);
    view.resize(300, 200);
    view.setModel(&list.proxy);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(&view, &CTableView::signal_TableViewClicked);
    QSignalSpy doubled(&view, &CTableView::signal_TableViewDoubleClicked);

    // Choosing a row by code emits neither signal, so the counts below start at zero.
    view.setCurrentIndex(list.proxy.index(0, 0));
    // Return opens the current row: it emits the double-click signal with the view's name and the
    // row's id.
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.at(0).at(0).toString(), QStringLiteral("TV_TableList"));
    QCOMPARE(doubled.at(0).at(1).value<quint32>(), 11u);

    // keyClick presses and releases. The press moves to the second row, and the click signal then
    // names its id, 12.
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(1).value<quint32>(), 12u);

    // Left changes no row and emits neither signal.
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(doubled.count(), 1);

    // A held key: auto-repeated releases emit nothing, the final one once.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&view, &repeated);
    QCOMPARE(clicked.count(), 1);
    // This release carries no auto-repeat flag, so it counts as the end of the held key.
    QTest::keyRelease(&view, Qt::Key_Down);
    QCOMPARE(clicked.count(), 2);

    // A click on a row names it; one on the empty area below the rows does not.
    const QRect second = view.visualRect(list.proxy.index(1, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(clicked.last().at(1).value<quint32>(), 12u);
    // Five pixels above the bottom edge of a 200 px view lies below its three rows.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, view.viewport()->height() - 5));
    // An invalid index stands for no row. The slots are also called with one directly, and neither
    // may emit.
    view.slot_TableViewClicked(QModelIndex());
    view.slot_TableViewDoubleClicked(QModelIndex());
    QCOMPARE(clicked.count(), 3);
    QCOMPARE(doubled.count(), 1);
}

void TestTableView::captionsWholeBesideTheArrow_data()
{
    QTest::addColumn<bool>("fixedWidths");
    QTest::addColumn<int>("slack");
    // The lobby's table list: the player may widen its columns; the spare
    // pixels beyond the captions and one arrow, from none to plenty.
    QTest::newRow("resizable, tight") << false << 4;
    QTest::newRow("resizable, roomy") << false << 200;
    QTest::newRow("fixed, tight") << true << 4;
}

// Sorts by each of the nine columns in both orders and asks after each painting what was drawn.
// The arrow needs room beside one caption, and that room may neither cut another caption nor
// change the total width.
void TestTableView::captionsWholeBesideTheArrow()
{
    QFETCH(bool, fixedWidths);
    QFETCH(int, slack);
    const QStringList titles{"Table", "", "Blinds", "Limit", "Players", "Waiting", "Avg. Pot", "Players/Flop",
                             "Hands/Hour"};
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Both alignments occur, since the arrow has to stay clear of a caption at either end of its
    // section.
    SList list(titles.size(), {1, 2, 3}, titles, {left, left, left, right, right, right, right, right, right});
    CTableView view(QStringLiteral("TV_List"), QStringLiteral("136,34,96,51,83,82,87,88,88"), fixedWidths,
                    QString(), true);
    // The lobby's dark header: light captions, padding and a border.
    const QColor captionColour(0xe8, 0xed, 0xf0);
    view.setStyleSheet(QStringLiteral("QHeaderView::section { color: %1; background-color: #17212a; border: 0; "
                                      "border-right: 1px solid #45555f; padding: 3px; }")
                           .arg(captionColour.name()));
    view.setModel(&list.proxy);
    QHeaderView* header = view.horizontalHeader();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Room for every caption and one arrow, by a generous reckoning of what
    // a caption takes beyond its letters.
    int needed = 40;
    // Allows 14 px per caption beyond its letters and 40 px once for the arrow: for nine captions,
    // 9 * 14 + 40 = 166 px on top of the texts.
    for (const QString& title : titles)
        needed += header->fontMetrics().horizontalAdvance(title) + 14;
    view.resize(needed + slack + view.width() - view.viewport()->width(), 200);
    QTRY_COMPARE(Sum(SectionSizes(header)), header->width());

    for (int column = 0; column < titles.size(); ++column) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            header->setSortIndicator(column, order);
            // Painting serves two ends: it makes the view draw the captions for the new sort
            // column, and it gives the pixels for the colour check below.
            const QImage shot = header->grab().toImage();
            QCOMPARE(Sum(SectionSizes(header)), header->width());
            for (int i = 0; i < titles.size(); ++i) {
                QVERIFY2(view.GetDrawnCaption(i) == titles.at(i),
                         qPrintable(QStringLiteral("sorted by %1: \"%2\" drawn as \"%3\" in %4 px")
                                        .arg(column)
                                        .arg(titles.at(i), view.GetDrawnCaption(i))
                                        .arg(header->sectionSize(i))));
            }
            const QRect arrow = view.GetDrawnArrowRect();
            QVERIFY(arrow.isValid());
            // The sorted section in the header's own coordinates. Only the arrow's centre must lie
            // inside it, which is enough to tell it from an arrow drawn in a neighbour.
            const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                                header->height());
            QVERIFY2(section.contains(arrow.center()), qPrintable(QStringLiteral("column %1").arg(column)));
            QVERIFY2(!arrow.intersects(view.GetDrawnCaptionRect(column)),
                     qPrintable(QStringLiteral("\"%1\" under its arrow").arg(titles.at(column))));
            // The arrow in the captions' light colour, not the window's dark
            // text on the dark header.
            int lightest = 0;
            // The arrow fills only part of its rectangle, so its lightest pixel is what counts. By
            // qGray the background comes to 30, the border to 81 and the captions' colour to 235,
            // and 150 lies between them.
            for (int y = arrow.top(); y <= arrow.bottom(); ++y) {
                for (int x = arrow.left(); x <= arrow.right(); ++x)
                    lightest = qMax(lightest, qGray(shot.pixel(x, y)));
            }
            QVERIFY2(lightest > 150, qPrintable(QStringLiteral("column %1: lightest arrow pixel %2")
                                                    .arg(column)
                                                    .arg(lightest)));
        }
    }

    // Sorted by a click on each column in turn and back on the first, the
    // columns are as they were: the arrow's room goes back where it came
    // from, and the widths kept are the ones fitted from.
    const auto clickHeader = [header](int column) {
        // The middle of the section is as far as possible from its borders, so the click sorts and
        // does not start a resize.
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    };
    clickHeader(0);
    // Taken with the arrow in column 0, the state the last click returns to.
    const QList<int> first = SectionSizes(header);
    const QList<double> kept = view.GetCurrentWidths();
    // Eight more columns borrow the arrow's room in turn. A pixel lost at each change would add up
    // and show in the comparison.
    for (int column = 1; column < titles.size(); ++column)
        clickHeader(column);
    clickHeader(0);
    QCOMPARE(header->sortIndicatorSection(), 0);
    QCOMPARE(SectionSizes(header), first);
    QCOMPARE(view.GetCurrentWidths(), kept);
}

// Sorting can move rows between the two clicks of a double click. The row under the first press is
// the one opened, whatever lies under the pointer at the second.
void TestTableView::doubleClickOpensTheFirstClicksRow()
{
    SList list(2, {11, 12, 13});
    CTableView view(QStringLiteral("TV_List"), QString(), false, QString(), true);
    view.resize(300, 200);
    view.setModel(&list.proxy);
    view.sortByColumn(0, Qt::AscendingOrder);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy doubled(&view, &CTableView::signal_TableViewDoubleClicked);
    // Sends single events by hand, because the sorting has to fall between the first release and
    // the double click. On a release the left button is the cause but is no longer held, hence the
    // two different button arguments.
    const auto send = [&view](QEvent::Type type, const QPoint& place) {
        QMouseEvent event(type, place, view.viewport()->mapToGlobal(place), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    // Worked out once. The cases click on a place, and which row lies there depends on the sort
    // order at that moment.
    const QPoint first = view.visualRect(list.proxy.index(0, 0)).center();
    const QPoint below(10, view.viewport()->height() - 5);

    struct SCase
    {
        const char* name;
        QPoint place;
        Qt::SortOrder orderBetween;
        // The ids that the double-click signal is to name, in order; empty where nothing may be
        // opened.
        QList<quint32> opened;
    };
    // Rows that stay, rows that the sorting moves between the two clicks,
    // and a first click below the rows while a row moves under the pointer.
    const QList<SCase> cases{{"still", first, Qt::AscendingOrder, {11}},
                             {"moved", first, Qt::DescendingOrder, {11}},
                             {"moved back", first, Qt::AscendingOrder, {13}},
                             {"below the rows", below, Qt::DescendingOrder, {}}};
    // The cases share one view, and each starts from the order the one before left. "moved" ends
    // descending, so "moved back" presses on 13 and opens it, although 11 lies there by the double
    // click.
    for (const SCase& c : cases) {
        doubled.clear();
        send(QEvent::MouseButtonPress, c.place);
        send(QEvent::MouseButtonRelease, c.place);
        view.sortByColumn(0, c.orderBetween);
        send(QEvent::MouseButtonDblClick, c.place);
        send(QEvent::MouseButtonRelease, c.place);
        QList<quint32> opened;
        for (const QList<QVariant>& signal : qAsConst(doubled)) {
            QCOMPARE(signal.at(0).toString(), QStringLiteral("TV_List"));
            opened << signal.at(1).value<quint32>();
        }
        // Comparing whole lists checks the number of signals along with the ids: a second signal
        // fails the case, as does one from below the rows.
        QVERIFY2(opened == c.opened, c.name);
        // The opened row is the chosen one.
        if (!opened.isEmpty())
            QCOMPARE(CListModel::ItemFromVariant(view.currentIndex().data(Qt::UserRole))->GetID(), opened.first());
    }
}

// Themes 3, 4 and 5 carry a height of zero, a word and none at all, and all fall back to 20 px.
// Theme 1 brings a height of its own, 22.
void TestTableView::rowHeightFromTheme_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("height");
    QTest::newRow("zero") << 3 << 20;
    QTest::newRow("not a number") << 4 << 20;
    QTest::newRow("missing") << 5 << 20;
    QTest::newRow("shipped theme") << 1 << 22;
}

void TestTableView::rowHeightFromTheme()
{
    QFETCH(int, theme);
    QFETCH(int, height);
    SList list(1, {1, 2});
    CTableView view(QStringLiteral("v"), QString(), false, QString(), true);
    view.setModel(&list.proxy);
    QHeaderView* rows = view.verticalHeader();

    // Goes by way of theme 2 first, so that each data row starts at 26 px. Three of them expect
    // 20, and a height left over from the row before would otherwise pass.
    CSettings::GetInstance()->SetThemeGeneral(2, nullptr, false);
    QTRY_COMPARE(Themes::General()->GetThemeID(), 2);
    QTRY_COMPARE(rows->defaultSectionSize(), 26);
    QCOMPARE(view.rowHeight(1), 26);

    CSettings::GetInstance()->SetThemeGeneral(theme, nullptr, false);
    QTRY_COMPARE(Themes::General()->GetThemeID(), theme);
    QTRY_COMPARE(rows->defaultSectionSize(), height);
    // With minimum and maximum equal, no row can take another height.
    QCOMPARE(rows->minimumSectionSize(), height);
    QCOMPARE(rows->maximumSectionSize(), height);
    QCOMPARE(view.rowHeight(1), height);
}

// A style sheet can hand numbers to code through qproperty entries. They arrive when the widget is
// polished, so the height is 0 until then and 24 afterwards.
void TestTableView::rowSizeCarrier()
{
    QWidget parent;
    parent.setStyleSheet(
        QStringLiteral("CListRowSize[ListId=\"LobbyTable\"] { qproperty-height: 24; qproperty-width: \"10,,30\"; }"));
    auto* size = new CListRowSize(&parent, QStringLiteral("LobbyTable"));
    QCOMPARE(size->property("ListId").toString(), QStringLiteral("LobbyTable"));
    QCOMPARE(size->styleSheet(), QStringLiteral("/**/"));
    QCOMPARE(size->GetHeight(), short(0));
    // Applies the style sheet without the widget having to be shown.
    size->ensurePolished();
    QCOMPARE(size->GetHeight(), short(24));
    QCOMPARE(size->GetWidth(short(0)), short(10));
    // An empty piece keeps its place here: "10,,30" gives 10, 0 and 30. An index past the end or
    // below zero also gives 0.
    QCOMPARE(size->GetWidth(short(1)), short(0));
    QCOMPARE(size->GetWidth(short(2)), short(30));
    QCOMPARE(size->GetWidth(short(3)), short(0));
    QCOMPARE(size->GetWidth(short(-1)), short(0));
    // Read back as a property, the width is an empty text. The numbers are to be had from GetWidth
    // only.
    QCOMPARE(size->property("width").toString(), QString());

    // A piece that is not a number becomes 0 and leaves the others alone, so "7,x" still gives 7
    // for column 0.
    size->SetWidth(QStringLiteral("7,x"));
    QCOMPARE(size->GetWidth(short(0)), short(7));
    QCOMPARE(size->GetWidth(short(1)), short(0));
    size->SetType(QStringLiteral("ring"));
    QCOMPARE(size->property("listType").toString(), QStringLiteral("ring"));
}

// Makes a main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code of the test class, as that class is declared in a source file.
QTEST_MAIN(TestTableView)
#include "tst_ctableview.moc"
