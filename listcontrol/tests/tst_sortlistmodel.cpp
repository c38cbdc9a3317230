/*
 * Exercises a sorting and filtering proxy over a list model, checking which rows it shows, in what
 * order, and which signals it sends. Init builds a fresh model and proxy for a test, and MakeRow
 * fills the model with items whose owner holds a rank and a filter flag. Tests change those owner
 * fields directly, then announce the change through the item or the model, and compare the ids
 * read through the proxy with a fixed list or with the reference order from Expected. The sort
 * function logs its calls in one global list, which init clears, so tests can also check what was
 * compared and in which direction.
 */
#include "CCasinoTime.h"
#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"
#include "CSortListModel.h"
#include "TranslationFixture.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// One logged call of the sort function: the two ranks as they were at that moment, and the
// direction that was passed in.
struct SCall
{
    int left;
    int right;
    Qt::SortOrder order;
};
// Global because the sort function is a plain function pointer and has no object to log into. It
// outlives a single test, so init must clear it.
QList<SCall> g_Calls;

// The object behind a row. Its rank and filter flag are public so that a test can change them at
// will; the proxy is not told by the assignment itself, so a change has to be followed by
// DataChanged or another refresh.
class RankedOwner : public CListItemInterface
{
public:
    RankedOwner(int rank, ListFilterFunction filter) : CListItemInterface(filter), m_iRank(rank) {}
    void Attach(CListAbstractItem* item) { m_pModelItem = item; }
    int m_iRank;
    bool m_bPass = true;
};

// Compares by rank with a strict less-than and logs the call. It ignores the direction when
// computing its result and only records it. The cast from void is unchecked, so this function
// suits only rows whose owner is a RankedOwner.
bool ByRank(void* left, void* right, Qt::SortOrder order)
{
    const int l = static_cast<RankedOwner*>(left)->m_iRank;
    const int r = static_cast<RankedOwner*>(right)->m_iRank;
    g_Calls << SCall{l, r, order};
    return l < r;
}

// Gives a number that sorts like the rank, so rows can be ordered without calling ByRank. This
// holds for ranks from zero up: a negative rank would wrap to a huge key, -1 becoming the largest
// one, and sort last.
quint64 RankKey(void* owner)
{
    return quint64(static_cast<RankedOwner*>(owner)->m_iRank);
}

// Filter function handed to the owner's base class in MakeRow; it reads the flag afresh on each
// call, so flipping the flag changes the answer at the next evaluation.
bool Passes(void* owner)
{
    return static_cast<RankedOwner*>(owner)->m_bPass;
}

// Builds an owner and an item that refer to each other, with a text column 0 that has no sort
// function and a rank column 1 that may have one. The rank column's stored value is set once here;
// later rank changes touch only the owner, so they are seen through the sort or key function and
// not through the column's value.
CListAbstractItem* MakeRow(quint32 id, const QString& text, int rank, bool visible = true,
                           ListSortFunction sort = nullptr, ListSortKeyFunction key = nullptr)
{
    auto* owner = new RankedOwner(rank, &Passes);
    auto* item = new CListAbstractItem(nullptr, id, QString(), owner);
    // The owner has to exist before the item, which takes it in its constructor, so the link back
    // can only be set afterwards.
    owner->Attach(item);
    item->AddColumn(new CListVariantItemColumn(text, nullptr, owner, 0));
    item->AddColumn(new CListVariantItemColumn(rank, sort, owner, 0));
    // With the default null key the rank column has no key, and ordering falls to the sort
    // function.
    item->GetColumn(1)->SetSortKeyFunction(key);
    item->SetVisible(visible);
    return item;
}

// The cast is unchecked and holds because MakeRow gives its items a RankedOwner as parent.
RankedOwner* OwnerOf(CListAbstractItem* item)
{
    return static_cast<RankedOwner*>(item->GetParent());
}

// Walks the proxy's rows from top to bottom but asks the source model for the ids, handing it the
// proxy's own indexes without mapping them. The result is therefore both the visible set and its
// order.
QList<quint32> ShownIds(const QAbstractItemModel& proxy, const CListModel& model)
{
    QList<quint32> ids;
    for (int i = 0; i < proxy.rowCount(); ++i)
        ids << model.GetIdentifier(proxy.index(i, 0));
    return ids;
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each data row, so the rows
// of one data-driven test do not share a model. A slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TestSortListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void visibilityAndFilter();
    void equalTextsKeepInsertionOrder_data();
    void equalTextsKeepInsertionOrder();
    void sortFunctionGetsOwnersAndOrder();
    void endOfLoadingSortsOnce();
    void startOfLoadingChangesNothing();
    void changedRowPlacedAfterRemovals();
    void severalRowsChangedAtOnce_data();
    void severalRowsChangedAtOnce();
    void randomChangesKeepTheOrder_data();
    void randomChangesKeepTheOrder();
    void oneChangeIsOneRowSignal_data();
    void oneChangeIsOneRowSignal();
    void changeComparesLogarithmically();
    void selectionFollowsAMovedRow();
    void filterChangeOncePerTurn();
    void listDeletedFirst();

private:
    // The order the proxy must show: passing rows of the list, sorted
    // stably from the list's order by rank in the given direction.
    QList<quint32> Expected(int column, Qt::SortOrder order) const;

    CTranslationFixture m_Fixture;
    CListModel* m_pModel = nullptr;
    CSortListModel* m_pProxy = nullptr;
    // Checks the proxy's signals and indexes against the rules of the Qt item model while a test
    // runs. It is null in the test that drops it for speed.
    QAbstractItemModelTester* m_pTester = nullptr;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs without the
// language being set up.
void TestSortListModel::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
    QVERIFY(m_Fixture.Start(2));
}

void TestSortListModel::cleanupTestCase()
{
    CCasinoTime::DestroyInstance();
    m_Fixture.Finish();
}

void TestSortListModel::init()
{
    m_pModel = new CListModel(nullptr, QStringLiteral("list"));
    m_pModel->CreateList(
        {CHeaderSection(QStringLiteral("Name"), Qt::AlignLeft), CHeaderSection(QStringLiteral("Rank"), Qt::AlignLeft)});
    // The proxy needs the model, and the tester needs the proxy, so they are built in this order
    // and deleted in the reverse one.
    m_pProxy = new CSortListModel(m_pModel, nullptr);
    m_pTester = new QAbstractItemModelTester(m_pProxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    g_Calls.clear();
}

// A test may already have deleted the tester or the model; it must then have set the pointer to
// null, since deleting null does nothing while a stale pointer would be freed twice.
void TestSortListModel::cleanup()
{
    delete m_pTester;
    delete m_pProxy;
    delete m_pModel;
    // Objects released with deleteLater wait for an event loop. Flushing those events here ends
    // them with their own test instead of letting them reach into the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSortListModel::visibilityAndFilter()
{
    CListAbstractItem* hidden = MakeRow(1, QStringLiteral("a"), 1, false);
    CListAbstractItem* shown = MakeRow(2, QStringLiteral("b"), 2);
    QVERIFY(m_pModel->AddData(1, QVariant::fromValue(hidden)));
    QVERIFY(m_pModel->AddData(2, QVariant::fromValue(shown)));
    // Invisible although its filter lets it pass.
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), QList<quint32>{2});

    // Setting the flag alone must not alter the proxy: id 1 stays out until DataChanged announces
    // it, then takes its place before id 2 as in the list.
    hidden->SetVisible(true);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), QList<quint32>{2});
    hidden->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2}));

    // The other way round: the row is still visible but its filter now rejects it, so it has to
    // go. Both conditions must hold for a row to be shown.
    OwnerOf(shown)->m_bPass = false;
    shown->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), QList<quint32>{1});
    // The id reaches a view through the proxy.
    QCOMPARE(m_pModel->GetIdentifier(m_pProxy->index(0, 1)), 1u);
}

void TestSortListModel::equalTextsKeepInsertionOrder_data()
{
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QList<quint32>>("expected");
    // Upper case sorts before lower case, so the "B" rows 3 and 5 come first, then the "b" rows 1,
    // 2 and 4.
    QTest::newRow("ascending") << Qt::AscendingOrder << QList<quint32>{3, 5, 1, 2, 4};
    // Descending swaps the two groups but not the rows inside them: 1, 2, 4 and then 3, 5. Simply
    // reversing the ascending result would give 4, 2, 1, 5, 3 and fail.
    QTest::newRow("descending") << Qt::DescendingOrder << QList<quint32>{1, 2, 4, 3, 5};
}

void TestSortListModel::equalTextsKeepInsertionOrder()
{
    QFETCH(Qt::SortOrder, order);
    QFETCH(QList<quint32>, expected);
    const QList<QPair<quint32, QString>> rows = {{1, QStringLiteral("b")},
                                                 {2, QStringLiteral("b")},
                                                 {3, QStringLiteral("B")},
                                                 {4, QStringLiteral("b")},
                                                 {5, QStringLiteral("B")}};
    for (const auto& row : rows)
        QVERIFY(m_pModel->AddData(row.first, QVariant::fromValue(MakeRow(row.first, row.second, 0))));
    m_pProxy->sort(0, order);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), expected);
}

void TestSortListModel::sortFunctionGetsOwnersAndOrder()
{
    QVERIFY(m_pModel->AddData(1, QVariant::fromValue(MakeRow(1, QStringLiteral("a"), 30, true, &ByRank))));
    QVERIFY(m_pModel->AddData(2, QVariant::fromValue(MakeRow(2, QStringLiteral("b"), 10, true, &ByRank))));
    QVERIFY(m_pModel->AddData(3, QVariant::fromValue(MakeRow(3, QStringLiteral("c"), 20, true, &ByRank))));
    m_pProxy->sort(1, Qt::AscendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{2, 3, 1}));
    QVERIFY(!g_Calls.isEmpty());
    for (const SCall& call : qAsConst(g_Calls))
        QCOMPARE(call.order, Qt::AscendingOrder);

    g_Calls.clear();
    // ByRank still answers with a plain less-than here, yet the ranks must come out as 30, 20, 10.
    // Turning the order round is thus the proxy's work; the direction is passed to the function as
    // information.
    m_pProxy->sort(1, Qt::DescendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 3, 2}));
    QVERIFY(!g_Calls.isEmpty());
    for (const SCall& call : qAsConst(g_Calls))
        QCOMPARE(call.order, Qt::DescendingOrder);

    // A change of one row re-sorts the list.
    CListAbstractItem* second = CListModel::ItemFromVariant(m_pModel->Find(2));
    // The sort is still descending, so rank 40 lifts id 2 above ranks 30 and 20.
    OwnerOf(second)->m_iRank = 40;
    second->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{2, 1, 3}));
}

void TestSortListModel::endOfLoadingSortsOnce()
{
    // No column is sorted at first, so the rows added while loading must appear in insertion
    // order.
    QCOMPARE(m_pProxy->sortColumn(), -1);
    m_pModel->SetLoadingList(true);
    // The texts run against the ids: id 1 gets "c", id 2 "b" and id 3 "a". Sorting by name
    // therefore has to reverse the list, which makes a missing sort visible.
    for (quint32 id : {1u, 2u, 3u})
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(MakeRow(id, QString(QChar('d' - int(id))), 0))));
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2, 3}));

    // The spies start after the rows are in, so they count only what the end of loading causes.
    QSignalSpy layout(m_pProxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(m_pProxy, &QAbstractItemModel::modelReset);
    m_pModel->SetLoadingList(false);
    QCOMPARE(m_pProxy->sortColumn(), 0);
    QCOMPARE(m_pProxy->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{3, 2, 1}));
    // The sort itself is silent; views hear of it once.
    QCOMPARE(layout.count() + reset.count(), 1);
    // Signals left blocked on the proxy would cut views off from later changes.
    QVERIFY(!m_pProxy->signalsBlocked());
}

void TestSortListModel::startOfLoadingChangesNothing()
{
    QVERIFY(m_pModel->AddData(1, QVariant::fromValue(MakeRow(1, QStringLiteral("z"), 0))));
    QSignalSpy layout(m_pProxy, &QAbstractItemModel::layoutChanged);
    // Calls the slot directly, with the value for loading having begun. Text "a" is then added
    // after "z", so any sort by name would show up as 2, 1.
    m_pProxy->slot_LoadingListChanged(true);
    QVERIFY(m_pModel->AddData(2, QVariant::fromValue(MakeRow(2, QStringLiteral("a"), 0))));
    QCOMPARE(layout.count(), 0);
    QCOMPARE(m_pProxy->sortColumn(), -1);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2}));
}

void TestSortListModel::changedRowPlacedAfterRemovals()
{
    // The proxy reads rows straight from the list: after rows before them
    // went, every row must still be read as its own.
    QList<CListAbstractItem*> items;
    for (quint32 id = 1; id <= 6; ++id) {
        items << MakeRow(id, QString::number(id), int(id) * 10, true, &ByRank);
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(items.last())));
    }
    m_pProxy->sort(1, Qt::AscendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2, 3, 4, 5, 6}));
    // Removes one row by id and then one by position. Id 2 goes first, so position 0 is still id
    // 1, and the rows left are 3 to 6. The first two pointers in items must not be used after
    // this.
    QVERIFY(m_pModel->RemoveData(2));
    QVERIFY(m_pModel->removeRows(0, 1));
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{3, 4, 5, 6}));

    // Index 5 holds id 6, whose rank drops from 60 to 5, so it has to move from the end to the
    // front.
    OwnerOf(items.at(5))->m_iRank = 5;
    items.at(5)->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{6, 3, 4, 5}));
    // Both owners are changed before either row is announced. Id 3 goes to rank 45 and id 4 drops
    // out, leaving ranks 5, 45 and 50. The first DataChanged thus runs while the other row's new
    // state is not yet announced.
    OwnerOf(items.at(2))->m_iRank = 45;
    OwnerOf(items.at(3))->m_bPass = false;
    items.at(2)->DataChanged();
    items.at(3)->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{6, 3, 5}));
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel).size(), m_pProxy->rowCount());
    // Each comparison got the two rows' own ranks.
    for (const SCall& call : qAsConst(g_Calls))
        QVERIFY(QList<int>({5, 30, 40, 45, 50, 60, 10, 20}).contains(call.left));
}

void TestSortListModel::severalRowsChangedAtOnce_data()
{
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("ascending") << Qt::AscendingOrder;
    QTest::newRow("descending") << Qt::DescendingOrder;
}

// One change signal for several rows whose ranks all moved: placing them one
// by one searched among rows still out of place and left the list unsorted.
void TestSortListModel::severalRowsChangedAtOnce()
{
    QFETCH(Qt::SortOrder, order);
    QList<CListAbstractItem*> items;
    quint32 id = 1;
    for (int rank : {70, 40, 10, 20, 30, 50, 60}) {
        items << MakeRow(id, QString::number(id), rank, true, &ByRank);
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(items.last())));
        ++id;
    }
    m_pProxy->sort(1, order);
    // Ascending, the ids start as 3, 4, 5, 2, 6, 7, 1.
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), Expected(1, order));
    // Two ranks move and one row stops passing before the single refresh. Ascending, the ranks 0,
    // 10, 15, 20, 30, 60 then give the ids 2, 3, 1, 4, 5, 7; descending gives the same ids
    // reversed, as no two ranks are equal.
    OwnerOf(items.at(0))->m_iRank = 15;
    OwnerOf(items.at(1))->m_iRank = 0;
    OwnerOf(items.at(5))->m_bPass = false;
    m_pModel->RefreshModel();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), Expected(1, order));
}

// Reference result computed afresh from the list, independent of the proxy's own bookkeeping. Only
// column 1 is sorted; any other value, such as -1 for unsorted, returns the passing rows in list
// order.
QList<quint32> TestSortListModel::Expected(int column, Qt::SortOrder order) const
{
    QList<CListAbstractItem*> rows;
    for (int i = 0; i < m_pModel->rowCount(); ++i) {
        CListAbstractItem* item = m_pModel->ItemAt(i);
        if (item->isVisible() && OwnerOf(item)->m_bPass)
            rows << item;
    }
    if (column == 1) {
        std::stable_sort(rows.begin(), rows.end(), [order](CListAbstractItem* a, CListAbstractItem* b) {
            // Descending swaps the operands instead of negating the result. A negated less-than
            // would be true for equal ranks, which breaks the strict ordering that stable_sort
            // requires, and equal rows would no longer keep the list's order.
            return order == Qt::AscendingOrder ? OwnerOf(a)->m_iRank < OwnerOf(b)->m_iRank
                                               : OwnerOf(b)->m_iRank < OwnerOf(a)->m_iRank;
        });
    }
    QList<quint32> ids;
    for (CListAbstractItem* item : qAsConst(rows))
        ids << item->GetID();
    return ids;
}

void TestSortListModel::randomChangesKeepTheOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<quint32>("rows");
    // Which rows carry a sort key: none, all, or every other one at random
    // (those compare with the rest through the sort function).
    QTest::addColumn<int>("keyed");
    QTest::newRow("by rank, ascending") << 1 << Qt::AscendingOrder << 17u << 40u << 0;
    QTest::newRow("by rank, descending") << 1 << Qt::DescendingOrder << 29u << 40u << 0;
    QTest::newRow("unsorted") << -1 << Qt::AscendingOrder << 31u << 40u << 0;
    // Long enough for the proxy's index to split and join its blocks.
    QTest::newRow("by rank, long list") << 1 << Qt::DescendingOrder << 37u << 300u << 0;
    QTest::newRow("by key, ascending") << 1 << Qt::AscendingOrder << 41u << 40u << 1;
    QTest::newRow("by key, descending, long list") << 1 << Qt::DescendingOrder << 43u << 300u << 1;
    QTest::newRow("some keyed") << 1 << Qt::AscendingOrder << 47u << 60u << 2;
}

// Fills the list, then makes 400 random changes and compares the proxy with the reference after
// each one, so a mistake shows at the step that caused it. The fixed seed from the data row drives
// the choices.
void TestSortListModel::randomChangesKeepTheOrder()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(quint32, seed);
    QFETCH(quint32, rows);
    QFETCH(int, keyed);
    QRandomGenerator random(seed);
    // A random number is drawn only for the mixed case; with 0 or 1 the answer is settled before
    // the draw.
    auto key = [&random, keyed]() -> ListSortKeyFunction {
        return keyed == 1 || (keyed == 2 && random.bounded(2) == 0) ? &RankKey : nullptr;
    };
    quint32 nextID = 1;
    // Few ranks, so that many rows compare equal and keep the list's order.
    for (; nextID <= rows; ++nextID) {
        QVERIFY(
            m_pModel->AddData(nextID, QVariant::fromValue(MakeRow(nextID, QString::number(nextID), random.bounded(8),
                                                                  random.bounded(5) != 0, &ByRank, key()))));
    }
    if (column >= 0)
        m_pProxy->sort(column, order);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), Expected(column, order));
    for (int step = 0; step < 400; ++step) {
        const int rows = m_pModel->rowCount();
        // The list may run empty through removals. There is then no range to draw from, so
        // position 0 is used, and the cases below that need an item test the pointer first.
        const int pick = rows > 0 ? random.bounded(rows) : 0;
        CListAbstractItem* item = m_pModel->ItemAt(pick);
        switch (random.bounded(6)) {
        case 0:
            QVERIFY(m_pModel->AddData(nextID, QVariant::fromValue(MakeRow(nextID, QString::number(nextID),
                                                                          random.bounded(8), true, &ByRank, key()))));
            ++nextID;
            break;
        case 1:
            if (item)
                QVERIFY(m_pModel->RemoveData(item->GetID()));
            break;
        case 2:
            if (item) {
                // Flips only the filter flag, while the next case flips only visibility, so a row
                // may be hidden for either reason or both and must return only when neither
                // applies.
                OwnerOf(item)->m_bPass = !OwnerOf(item)->m_bPass;
                item->DataChanged();
            }
            break;
        case 3:
            if (item) {
                item->SetVisible(!item->isVisible());
                item->DataChanged();
            }
            break;
        // Two of the six outcomes land here, so a change of rank is twice as likely as any other
        // single kind of step.
        default:
            if (item) {
                OwnerOf(item)->m_iRank = random.bounded(8);
                item->DataChanged();
            }
            break;
        }
        QCOMPARE(ShownIds(*m_pProxy, *m_pModel), Expected(column, order));
        // Rows that all have keys are never visited to be compared.
        if (keyed == 1)
            QCOMPARE(g_Calls.size(), 0);
        // Emptied at each step so the check above covers one step at a time, the first one
        // including the initial sort, and the log does not grow through the run.
        g_Calls.clear();
        // Every shown row maps back to itself through the list.
        for (int row = 0; row < m_pProxy->rowCount(); ++row)
            QCOMPARE(m_pProxy->mapFromSource(m_pProxy->mapToSource(m_pProxy->index(row, 1))).row(), row);
    }
}

// The changed column is an id counted from 1, and signal names the one structural signal expected,
// with an empty string for none at all.
void TestSortListModel::oneChangeIsOneRowSignal_data()
{
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("rank");
    QTest::addColumn<bool>("pass");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QList<quint32>>("expected");
    // Rows 1..5 with ranks 10..50, row 3 hidden by its filter.
    QTest::newRow("stays") << 2 << 25 << true << "dataChanged" << QList<quint32>{1, 2, 4, 5};
    // Rank 45 falls between ids 4 and 5, so id 1 passes ids 2 and 4 and ends at row 2.
    QTest::newRow("moves down") << 1 << 45 << true << "rowsMoved" << QList<quint32>{2, 4, 1, 5};
    QTest::newRow("moves up") << 5 << 5 << true << "rowsMoved" << QList<quint32>{5, 1, 2, 4};
    QTest::newRow("starts passing") << 3 << 30 << true << "rowsInserted" << QList<quint32>{1, 2, 3, 4, 5};
    QTest::newRow("stops passing") << 4 << 40 << false << "rowsRemoved" << QList<quint32>{1, 2, 5};
    // The row is filtered out both before and after, so its new rank must cause no signal.
    QTest::newRow("hidden and changed") << 3 << 60 << false << "" << QList<quint32>{1, 2, 4, 5};
}

void TestSortListModel::oneChangeIsOneRowSignal()
{
    QFETCH(int, changed);
    QFETCH(int, rank);
    QFETCH(bool, pass);
    QFETCH(QString, signal);
    QFETCH(QList<quint32>, expected);
    QList<CListAbstractItem*> items;
    for (quint32 id = 1; id <= 5; ++id) {
        items << MakeRow(id, QString::number(id), int(id) * 10, true, &ByRank);
        OwnerOf(items.last())->m_bPass = id != 3;
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(items.last())));
    }
    m_pProxy->sort(1, Qt::AscendingOrder);
    // Created after filling and sorting, so the signals of the setup are not counted.
    QSignalSpy changes(m_pProxy, &QAbstractItemModel::dataChanged);
    QSignalSpy moves(m_pProxy, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserts(m_pProxy, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(m_pProxy, &QAbstractItemModel::rowsRemoved);
    QSignalSpy layouts(m_pProxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(m_pProxy, &QAbstractItemModel::modelReset);
    CListAbstractItem* item = items.at(changed - 1);
    OwnerOf(item)->m_iRank = rank;
    OwnerOf(item)->m_bPass = pass;
    item->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), expected);
    // No change of the whole layout: one signal for the one row.
    QCOMPARE(layouts.count() + resets.count(), 0);
    QCOMPARE(moves.count(), signal == QLatin1String("rowsMoved") ? 1 : 0);
    QCOMPARE(inserts.count(), signal == QLatin1String("rowsInserted") ? 1 : 0);
    QCOMPARE(removals.count(), signal == QLatin1String("rowsRemoved") ? 1 : 0);
    // A row that was shown and stays shown reports dataChanged once, also when it moves. A newly
    // inserted row needs none, and a row that is gone has no index to report.
    const bool shownAfter = expected.contains(quint32(changed));
    QCOMPARE(changes.count(), shownAfter && signal != QLatin1String("rowsInserted") ? 1 : 0);
    if (!changes.isEmpty()) {
        // The first argument of dataChanged is the top left index. It must name the row's new
        // place: for "moves down" that is row 2, where id 1 stands in the expected list.
        const auto index = changes.first().first().value<QModelIndex>();
        QCOMPARE(index.row(), expected.indexOf(quint32(changed)));
    }
}

void TestSortListModel::changeComparesLogarithmically()
{
    // 4096 rows: a binary search needs 12 steps of at most two comparisons,
    // a re-sort of the list tens of thousands. (The model tester walks every
    // row on each signal: too slow for this many.)
    delete m_pTester;
    // Cleanup deletes this pointer again, so it must not keep the old address.
    m_pTester = nullptr;
    constexpr int Rows = 4096;
    QList<CListAbstractItem*> items;
    for (int i = 0; i < Rows; ++i) {
        // Even ranks from 0 to 8190 leave gaps, so a random new rank may fall between two rows or
        // equal an existing one.
        items << MakeRow(quint32(i + 1), QString(), i * 2, true, &ByRank);
        QVERIFY(m_pModel->AddData(quint32(i + 1), QVariant::fromValue(items.last())));
    }
    m_pProxy->sort(1, Qt::DescendingOrder);
    QRandomGenerator random(7);
    quint64 most = 0;
    for (int step = 0; step < 200; ++step) {
        CListAbstractItem* item = items.at(random.bounded(Rows));
        OwnerOf(item)->m_iRank = random.bounded(Rows * 2);
        // The proxy's counter only matters as a difference: read before and after one change, it
        // gives the cost of that change, and the worst of the 200 is kept.
        const quint64 before = m_pProxy->LessThanCount();
        item->DataChanged();
        most = std::max(most, m_pProxy->LessThanCount() - before);
    }
    // The limit is 30: thirteen steps of two comparisons, one step more than the twelve for 4096
    // rows, plus four to spare.
    QVERIFY2(most <= 4 + 2 * 13, qPrintable(QString::number(most)));
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), Expected(1, Qt::DescendingOrder));
}

void TestSortListModel::selectionFollowsAMovedRow()
{
    QList<CListAbstractItem*> items;
    for (quint32 id = 1; id <= 6; ++id) {
        items << MakeRow(id, QString::number(id), int(id) * 10, true, &ByRank);
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(items.last())));
    }
    m_pProxy->sort(1, Qt::AscendingOrder);
    QItemSelectionModel selection(m_pProxy);
    // Selecting with Rows covers the full row, which selectedRows requires before it counts a row
    // as selected.
    selection.setCurrentIndex(m_pProxy->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Watches id 5 in another column, a row that shifts only because a different one moves past
    // it.
    const QPersistentModelIndex second(m_pProxy->index(4, 1));
    // Rank 55 puts id 2 between ids 5 and 6. Current index, selection and persistent index must go
    // on naming the same ids, not the same row numbers.
    OwnerOf(items.at(1))->m_iRank = 55;
    items.at(1)->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 3, 4, 5, 2, 6}));
    QCOMPARE(m_pModel->GetIdentifier(selection.currentIndex()), 2u);
    QCOMPARE(selection.selectedRows().size(), 1);
    QCOMPARE(m_pModel->GetIdentifier(selection.selectedRows().first()), 2u);
    QCOMPARE(m_pModel->GetIdentifier(second), 5u);
    // A full re-filter keeps them as well.
    OwnerOf(items.at(0))->m_bPass = false;
    m_pProxy->invalidate();
    QCOMPARE(m_pModel->GetIdentifier(selection.currentIndex()), 2u);
    QCOMPARE(m_pModel->GetIdentifier(second), 5u);
    // With id 1 filtered out the order is 3, 4, 5, 2, 6, so id 5 is now at row 2.
    QCOMPARE(second.row(), 2);
}

// Repeated filter notices within one turn of the event loop must be gathered into a single refresh
// that runs later.
void TestSortListModel::filterChangeOncePerTurn()
{
    for (quint32 id = 1; id <= 4; ++id)
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(MakeRow(id, QString::number(id), int(id), true, &ByRank))));
    m_pProxy->sort(1, Qt::AscendingOrder);
    QSignalSpy layouts(m_pProxy, &QAbstractItemModel::layoutChanged);
    const quint64 before = m_pProxy->LessThanCount();
    OwnerOf(m_pModel->ItemAt(0))->m_bPass = false;
    for (int i = 0; i < 5; ++i)
        m_pProxy->slot_FilterChanged();
    // Still zero because no events have been processed since the calls; the wait on the next line
    // runs the loop until the refresh arrives or ten seconds pass.
    QCOMPARE(layouts.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(layouts.count(), 1, 10000);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{2, 3, 4}));
    // The higher count shows that the refresh compared the rows again and did not merely drop one.
    QVERIFY(m_pProxy->LessThanCount() > before);
    // Nothing more is pending once it ran.
    QCoreApplication::processEvents();
    QCOMPARE(layouts.count(), 1);
}

void TestSortListModel::listDeletedFirst()
{
    for (quint32 id = 1; id <= 3; ++id)
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(MakeRow(id, QString::number(id), int(id)))));
    QCOMPARE(m_pProxy->rowCount(), 3);
    QSignalSpy resets(m_pProxy, &QAbstractItemModel::modelReset);
    delete m_pModel;
    // Stops cleanup from deleting the model a second time.
    m_pModel = nullptr;
    QCOMPARE(resets.count(), 1);
    QCOMPARE(m_pProxy->rowCount(), 0);
    QVERIFY(!m_pProxy->index(0, 0).isValid());
    QVERIFY(!m_pProxy->data(m_pProxy->index(0, 0)).isValid());
    // Sorting and invalidating without a list must do nothing harmful: the proxy stays empty, and
    // it is still alive for cleanup to delete.
    m_pProxy->sort(1, Qt::AscendingOrder);
    m_pProxy->invalidate();
    QCOMPARE(m_pProxy->rowCount(), 0);
}

// Supplies main and runs the class above. The moc output is included after it because the class is
// declared in a source file and its generated code needs the full declaration.
QTEST_MAIN(TestSortListModel)
#include "tst_sortlistmodel.moc"
