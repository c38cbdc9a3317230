/*
 * Checks CListModel with its items, cells and sort proxy: finding rows by id after removals, the
 * signals a changed row sends, translated and icon cells, and what happens when an item, its owner
 * or a model goes at an awkward moment. MakeRow builds the rows, each owned by a TestOwner that
 * counts its calls and can report its own end. Removal has two stages: the model drops the row at
 * once, while item and owner are deleted later. FlushDeletes forces that second stage, so a case
 * can look at the state before and after it.
 */
#include "CCasinoTime.h"
#include "CCssStyle.h"
#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"
#include "CListModelInterface.h"
#include "CSortListModel.h"
#include "SignalHelpers.h"
#include "TranslationFixture.h"

#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// A row owner that counts the calls it gets and names icon files from a map.
class TestOwner : public CListItemInterface
{
public:
    // `destroyed` may be null. Otherwise the destructor sets the flag it points to, so the flag
    // has to outlive the owner.
    explicit TestOwner(bool* destroyed = nullptr, ListFilterFunction filter = nullptr)
        : CListItemInterface(filter), m_pDestroyed(destroyed)
    {}
    ~TestOwner() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    void TranslationChanged() override { ++translations; }
    void TimeZoneChanged() override { ++timeZones; }
    // A key that is not in the map gives an empty path.
    QString GetIconPath(QString key) override { return icons.value(key); }
    void SetItem(CListAbstractItem* item) { m_pModelItem = item; }

    int translations = 0;
    int timeZones = 0;
    // Read by ByRank. Tests set it after MakeRow, since the row's owner is made there.
    int rank = 0;
    QHash<QString, QString> icons;

private:
    bool* m_pDestroyed;
};

// The sort hands over the two owners as void pointers, so both must be TestOwner objects and
// neither may be null. The order argument goes unused, and equal ranks are not less than each
// other in either direction.
bool ByRank(void* left, void* right, Qt::SortOrder)
{
    return static_cast<TestOwner*>(left)->rank < static_cast<TestOwner*>(right)->rank;
}

// Global because the sort function has no other place to report to. A case that checks it sets it
// back to 0 first.
int g_NullOwnersSorted = 0;

// Sorts by rank and counts the calls that got no owner instead of crashing.
bool ByRankCountingNulls(void* left, void* right, Qt::SortOrder order)
{
    // Returning false treats the two as equal, so the sorting runs on and the test fails later at
    // its count instead of crashing here.
    if (!left || !right) {
        ++g_NullOwnersSorted;
        return false;
    }
    return ByRank(left, right, order);
}

// An item with one variant cell per value, made visible, owned by a TestOwner.
CListAbstractItem* MakeRow(quint32 id, const QVariantList& values, bool* destroyed = nullptr,
                           ListSortFunction sort = nullptr)
{
    // The item gets no QObject parent: a model takes it over, or the caller deletes it, as
    // lessThan does with a unique_ptr. The owner goes with its item, and that is what `destroyed`
    // reports.
    auto* owner = new TestOwner(destroyed);
    auto* item = new CListAbstractItem(nullptr, id, QStringLiteral("row"), owner);
    owner->SetItem(item);
    for (const QVariant& value : values)
        item->AddColumn(new CListVariantItemColumn(value, sort, owner, Qt::AlignLeft | Qt::AlignVCenter));
    item->SetVisible(true);
    return item;
}

// Only good for items whose owner is a TestOwner. It gives null once that owner has been deleted.
TestOwner* OwnerOf(CListAbstractItem* item)
{
    return static_cast<TestOwner*>(item->GetParent());
}

// The headers are right-aligned and MakeRow's cells left-aligned, so an alignment taken from the
// wrong one shows.
QList<CHeaderSection> Headers(int count)
{
    QList<CHeaderSection> headers;
    for (int i = 0; i < count; ++i)
        headers << CHeaderSection(QStringLiteral("H%1").arg(i), Qt::AlignRight | Qt::AlignVCenter);
    return headers;
}

// Deferred deletions normally wait for the event loop, which most cases here do not run. Naming
// the event type with no receiver delivers them for all objects at once, and leaves other posted
// events queued.
void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A text looked up by its key in the LIST section. The keys used are those prepared in
// initTestCase, which writes the section in lower case.
CTranslationItem Keyed(const char* key)
{
    CTranslationItem text;
    text.SetTranslationKey(QString::fromLatin1(key), QStringLiteral("LIST"));
    return text;
}

} // namespace

// A data slot is found by its name and not by its place, so removeBatch_data need not stand next
// to removeBatch.
class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void columnsAndHeaders();
    void addFindAndRemove();
    void findAfterRemovalsAndLeaving();
    void removeRowsRange_data();
    void removeRowsRange();
    void removeBatch_data();
    void rowOfIdAfterRemovals_data();
    void rowOfIdAfterRemovals();
    void removeBatch();
    void clearListDefersDeletion();
    void clearedItemsLeaveTheNewRowsAlone();
    void longListGoesInShares();
    void showColumnAndLoading();
    void dataByRole();
    void cellSettersAnnounceTheRow();
    void translationCells();
    void valueSearch();
    void lessThan_data();
    void lessThan();
    void composedIcons();
    void iconToolTips();
    void languageAndTimeZoneChanges();
    void ownerDestroyedFirst();
    void rowLeavesBeforeItsItemGoes_data();
    void rowLeavesBeforeItsItemGoes();
    void ownerlessRowsSortByText();
    void modelGoesInsideARowsChange_data();
    void modelGoesInsideARowsChange();

private:
    CTranslationFixture m_Fixture;
    // Holds the pictures for the icon cases. The directory is removed together with the test
    // object.
    QTemporaryDir m_IconDir;
};

void TestListModel::initTestCase()
{
    // Two texts are odd on purpose: the surplus blanks in "fast" have to be gone from a tool tip,
    // and "#n#" in "seats" is a placeholder to be filled.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "list", "players", QStringLiteral("Players")},
                               {2, "list", "fast", QStringLiteral("  Fast   table ")},
                               {2, "list", "rated", QStringLiteral("Rated")},
                               {2, "list", "seats", QStringLiteral("#n# seats")}}));
    QVERIFY(m_Fixture.Start(2));
    // headerDataChanged carries an orientation, which a QSignalSpy can record only if its type is
    // registered.
    qRegisterMetaType<Qt::Orientation>();
    QVERIFY(m_IconDir.isValid());
    // The two pictures differ in colour, width and height, so a picture composed of both tells
    // which one stands where.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_IconDir.filePath(QStringLiteral("red.png"))));
    QImage wide(10, 8, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    QVERIFY(wide.save(m_IconDir.filePath(QStringLiteral("blue.png"))));
}

// Items still waiting go first, while CCasinoTime, whose signal the models listen to, is still
// there.
void TestListModel::cleanupTestCase()
{
    FlushDeletes();
    CCasinoTime::DestroyInstance();
    m_Fixture.Finish();
}

// Header texts and alignments for sections inside and outside the four columns, with the model
// asked in both directions.
void TestListModel::columnsAndHeaders()
{
    CListModel model(nullptr, QStringLiteral("LobbyTable"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.objectName(), QStringLiteral("LobbyTable"));
    QCOMPARE(model.columnCount(), 0);
    model.CreateList(Headers(4));
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.GetColumnsVisibility(), (QList<bool>{true, true, true, true}));
    // The model does not tell rows from columns here: both orientations answer with the column
    // headers.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QCOMPARE(model.headerData(2, orientation).toString(), QStringLiteral("H2"));
        // Outside the columns Qt's own default answers, the section number plus one: 4 gives 5 and
        // -1 gives 0.
        QCOMPARE(model.headerData(4, orientation).toString(), QStringLiteral("5"));
        QCOMPARE(model.headerData(-1, orientation).toString(), QStringLiteral("0"));
        QCOMPARE(model.headerData(1, orientation, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // The alignment has no such default, so a section beyond the columns gives an invalid
        // value.
        QVERIFY(!model.headerData(4, orientation, Qt::TextAlignmentRole).isValid());
        QVERIFY(!model.headerData(0, orientation, Qt::ToolTipRole).isValid());
    }
}

// Two rows share the id 7 here. Look-ups and RemoveData take the first of them, and the second
// stays.
void TestListModel::addFindAndRemove()
{
    CListModel model(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList(Headers(2));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // An empty variant, a number and an object of another class hold no list item. They are
    // refused, and no insertion is announced.
    QVERIFY(!model.AddData(7, QVariant()));
    QVERIFY(!model.AddData(7, QVariant(7)));
    QObject notARow;
    QVERIFY(!model.AddData(7, QVariant::fromValue(&notARow)));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(inserted.count(), 0);

    bool firstGone = false, secondGone = false;
    CListAbstractItem* first = MakeRow(7, {QStringLiteral("a"), 1}, &firstGone);
    CListAbstractItem* second = MakeRow(7, {QStringLiteral("b"), 2}, &secondGone);
    QPointer<CListAbstractItem> firstGuard(first);
    QVERIFY(model.AddData(7, QVariant::fromValue(first)));
    QVERIFY(model.AddData(7, QVariant::fromValue(second)));
    // One item may sit in one row only.
    QVERIFY(!model.AddData(8, QVariant::fromValue(first)));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserted.count(), 2);
    // The second argument of rowsInserted is the first new row: the second item was added as row
    // 1, at the end.
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);

    QCOMPARE(CListModel::ItemFromVariant(model.Find(7)), first);
    QVERIFY(!model.Find(9).isValid());
    QCOMPARE(model.GetIndex(7u), model.index(0, 0));
    QVERIFY(!model.GetIndex(9u).isValid());
    QCOMPARE(model.GetIdentifier(model.index(1, 1)), 7u);
    // An invalid index gives the id 0.
    QCOMPARE(model.GetIdentifier(QModelIndex()), 0u);

    QVERIFY(model.RemoveData(7));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.GetRow(model.index(0, 0)), second);
    // Deletion waits for the event loop, owner and all.
    QVERIFY(firstGuard);
    QVERIFY(!firstGone);
    // Only the removed row's owner may go. The other one shares the id but is still shown.
    FlushDeletes();
    QVERIFY(!firstGuard);
    QVERIFY(firstGone);
    QVERIFY(!secondGone);
    QVERIFY(!model.RemoveData(9));
    QCOMPARE(model.rowCount(), 1);
}

void TestListModel::findAfterRemovalsAndLeaving()
{
    // Ids are found through an index that rows removed anywhere, retired
    // items and a cleared list all keep true.
    CListModel model(nullptr, QStringLiteral("list"));
    model.CreateList(Headers(2));
    QList<CListAbstractItem*> items;
    for (quint32 id = 1; id <= 8; ++id) {
        items << MakeRow(id * 10, {QString::number(id), 1});
        QVERIFY(model.AddData(id * 10, QVariant::fromValue(items.last())));
    }
    // Rows leave in three ways: by id, by position and through the item itself. Of 10 to 80, 30
    // goes first, then rows 0 and 1 with the ids 10 and 20, and last 60, which leaves 40, 50, 70
    // and 80.
    QVERIFY(model.RemoveData(30));
    QVERIFY(model.removeRows(0, 2));
    items.at(5)->Retire(); // id 60 leaves at once
    QList<quint32> left;
    for (int row = 0; row < model.rowCount(); ++row)
        left << model.GetIdentifier(model.index(row, 0));
    QCOMPARE(left, (QList<quint32>{40, 50, 70, 80}));
    // Four removals have shifted the rows, so each id left must lead to its new position and to
    // the item that sits there.
    for (int row = 0; row < left.size(); ++row) {
        QCOMPARE(model.GetIndex(left.at(row)), model.index(row, 0));
        QCOMPARE(model.ItemAt(row), model.GetRow(model.index(row, 0)));
        QCOMPARE(model.FindItem(left.at(row))->GetID(), left.at(row));
    }
    // Row numbers outside the list give no item: -1, and 4 with four rows left.
    QVERIFY(!model.ItemAt(-1));
    QVERIFY(!model.ItemAt(left.size()));
    QVERIFY(!model.FindItem(30));
    for (quint32 gone : {10u, 20u, 30u, 60u})
        QVERIFY(!model.Find(gone).isValid());
    // A later row of an id stands in once the first is gone.
    CListAbstractItem* again = MakeRow(40, {QStringLiteral("x"), 2});
    // Added as row 4, behind the first 40 in row 0. The look-up keeps naming row 0 until that one
    // is removed.
    QVERIFY(model.AddData(40, QVariant::fromValue(again)));
    QCOMPARE(model.GetIndex(40u), model.index(0, 0));
    QVERIFY(model.RemoveData(40));
    QCOMPARE(CListModel::ItemFromVariant(model.Find(40)), again);
    QCOMPARE(model.FindItem(40), again);
    model.ClearList();
    QVERIFY(!model.Find(50).isValid());
    FlushDeletes();
}

void TestListModel::removeRowsRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<quint32>>("left");

    QTest::newRow("middle") << 1 << 2 << true << QList<quint32>{1, 4};
    QTest::newRow("all") << 0 << 4 << true << QList<quint32>{};
    QTest::newRow("last") << 3 << 1 << true << QList<quint32>{1, 2, 3};
    // A range running past the end is refused as a whole; row 3 is not taken alone.
    QTest::newRow("past the end") << 3 << 2 << false << QList<quint32>{1, 2, 3, 4};
    QTest::newRow("negative row") << -1 << 1 << false << QList<quint32>{1, 2, 3, 4};
    // Removing nothing counts as refused, and no signal is sent for it.
    QTest::newRow("zero count") << 0 << 0 << false << QList<quint32>{1, 2, 3, 4};
    QTest::newRow("negative count") << 2 << -1 << false << QList<quint32>{1, 2, 3, 4};
    QTest::newRow("row beyond") << 4 << 1 << false << QList<quint32>{1, 2, 3, 4};
}

void TestListModel::removeRowsRange()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, accepted);
    QFETCH(QList<quint32>, left);

    CListModel model(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList(Headers(1));
    for (quint32 id = 1; id <= 4; ++id)
        QVERIFY(model.AddData(id, QVariant::fromValue(MakeRow(id, {id}))));
    // A range accepted goes with a single signal, however many rows it covers, and a refused one
    // with none.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QCOMPARE(model.removeRows(row, count), accepted);
    QCOMPARE(removed.count(), accepted ? 1 : 0);
    // Reading the ids row by row shows both which rows are left and that they kept their order.
    QList<quint32> ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids << model.GetIdentifier(model.index(i, 0));
    QCOMPARE(ids, left);
    FlushDeletes();
}

// The seeds are fixed, so a failure comes back on the next run. Out of 100000 ids hardly one
// repeats, while out of 12 many do, as 60 rows are added at the start alone.
void TestListModel::rowOfIdAfterRemovals_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("idRange"); // small ranges give repeated ids
    for (quint32 seed : {1u, 7u, 42u})
        QTest::newRow(qPrintable(QStringLiteral("unique ids, seed %1").arg(seed))) << seed << 100000;
    for (quint32 seed : {3u, 11u})
        QTest::newRow(qPrintable(QStringLiteral("repeated ids, seed %1").arg(seed))) << seed << 12;
}

// Removals from the end, from the middle, by a view and in batches, with
// rows added in between: after each, every id is found at its first row.
void TestListModel::rowOfIdAfterRemovals()
{
    // 200 random steps are applied to the model and to a plain list, and the two are compared on
    // the way.
    QFETCH(quint32, seed);
    QFETCH(int, idRange);
    QRandomGenerator random(seed);
    CListModel model(nullptr, QStringLiteral("list"));
    model.CreateList(Headers(1));
    // Each step below makes the same change here by simple means, so this list tells what the
    // model has to hold.
    QList<quint32> ids; // the model's ids, row by row
    auto add = [&](quint32 id) {
        QVERIFY(model.AddData(id, QVariant::fromValue(MakeRow(id, {id}))));
        ids << id;
    };
    for (int i = 0; i < 60; ++i)
        add(1 + random.bounded(idRange));
    for (int step = 0; step < 200; ++step) {
        const int kind = random.bounded(6);
        // The other kinds need a row to remove, so an empty list always gets a new one.
        if (kind == 0 || ids.isEmpty()) {
            add(1 + random.bounded(idRange));
        } else if (kind == 1) {
            // From the back, as a refill drops vanished rows.
            QVERIFY(model.removeRows(ids.size() - 1, 1));
            ids.removeLast();
        } else if (kind == 2) {
            const quint32 id = ids.at(random.bounded(ids.size()));
            QVERIFY(model.RemoveData(id));
            // indexOf finds the first row with the id, which is the one RemoveData takes.
            ids.removeAt(ids.indexOf(id));
        } else if (kind == 3) {
            // A view takes rows without asking for their ids first.
            const int row = random.bounded(ids.size());
            // Takes one to three rows and never more than there are: with 5 rows and row 4 chosen,
            // qMin gives 1, bounded(1) gives 0, and the count is 1.
            const int count = 1 + random.bounded(qMin(3, ids.size() - row));
            QVERIFY(model.removeRows(row, count));
            ids.erase(ids.begin() + row, ids.begin() + row + count);
        } else if (kind == 4) {
            // Four draws from the rows, which may name one id twice.
            QList<quint32> wave;
            for (int i = 0; i < 4; ++i)
                wave << ids.at(random.bounded(ids.size()));
            QList<quint32> expected = ids;
            QSet<quint32> gone;
            for (quint32 id : wave) {
                // An id named twice in a batch costs one row, even where several rows share it, so
                // only its first mention changes the expected list.
                if (!gone.contains(id)) {
                    gone.insert(id);
                    expected.removeAt(expected.indexOf(id));
                }
            }
            // The batch reports how many rows went, which here is the number of different ids.
            QCOMPARE(model.RemoveDataBatch(wave), gone.size());
            ids = expected;
        } else {
            for (int i = 0; i < 3; ++i)
                add(1 + random.bounded(idRange));
        }
        QCOMPARE(model.rowCount(), ids.size());
        // Now and then several changes go by without a look-up.
        if (random.bounded(3) == 0)
            continue;
        // Goes from the last row to the first, so the first look-up after a change concerns the
        // row with the most rows before it.
        for (int i = ids.size() - 1; i >= 0; --i) {
            const quint32 id = ids.at(i);
            QCOMPARE(model.GetIndex(id).row(), ids.indexOf(id));
        }
        // The ids drawn run from 1 to idRange, so this one never belonged to a row.
        QVERIFY(!model.GetIndex(quint32(idRange + 1)).isValid());
    }
    FlushDeletes();
}

void TestListModel::removeBatch_data()
{
    QTest::addColumn<QList<quint32>>("remove");
    QTest::addColumn<int>("removed");
    // No two of these rows are neighbours, so each has to go as a range of its own.
    QTest::newRow("scattered") << QList<quint32>{2, 5, 9, 12} << 4;
    QTest::newRow("one") << QList<quint32>{4} << 1;
    QTest::newRow("neighbours") << QList<quint32>{6, 7, 8} << 3;
    // 3 is named twice and 99 belongs to no row, so the three entries remove one row.
    QTest::newRow("unknown and repeated ids") << QList<quint32>{3, 3, 99} << 1;
    QTest::newRow("all") << QList<quint32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 12;
    QTest::newRow("none") << QList<quint32>{} << 0;
}

// Removes a batch from twelve rows while a sorted proxy and persistent indexes hold on to them,
// and checks that the rows left are the right ones in the model, in the proxy and in those
// indexes.
void TestListModel::removeBatch()
{
    QFETCH(QList<quint32>, remove);
    QFETCH(int, removed);
    CListModel model(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList(Headers(2));
    QList<QPointer<CListAbstractItem>> items;
    for (quint32 id = 1; id <= 12; ++id) {
        // Ranks that put the rows in another order than the model's.
        const int rank = int((id * 5) % 13);
        // Ids 1, 2 and 3 get the ranks 5, 10 and 2. As 13 is prime, the twelve ranks are all
        // different and run from 1 to 12.
        items << MakeRow(id, {QString::number(id), rank}, nullptr, &ByRank);
        OwnerOf(items.last())->rank = rank;
        QVERIFY(model.AddData(id, QVariant::fromValue(items.last().data())));
    }
    CSortListModel proxy(&model, nullptr);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sorted before the batch, so the proxy has to map the removed rows to places other than the
    // model's.
    proxy.sort(1, Qt::AscendingOrder);
    // Views hold on to rows: those that stay are still theirs afterwards.
    const QPersistentModelIndex ten(model.GetIndex(10u));
    const QPersistentModelIndex tenShown(proxy.mapFromSource(model.GetIndex(10u)));

    QCOMPARE(model.RemoveDataBatch(remove), removed);

    QList<quint32> expected;
    for (quint32 id = 1; id <= 12; ++id) {
        if (!remove.contains(id))
            expected << id;
    }
    QList<quint32> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.GetIdentifier(model.index(row, 0));
    // The rows left keep the order of their ids, as they were added.
    QCOMPARE(ids, expected);
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(model.GetIndex(expected.at(row)), model.index(row, 0));
    for (quint32 id : remove)
        QVERIFY(!model.FindItem(id));
    // The proxy shows the rows left, still in rank order.
    QCOMPARE(proxy.rowCount(), expected.size());
    // Lies below each rank, so the first row always passes. From then on the ranks may not fall.
    int previous = -1;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        CListAbstractItem* item = model.GetRow(proxy.mapToSource(proxy.index(row, 0)));
        QVERIFY(item && expected.contains(item->GetID()));
        QVERIFY(OwnerOf(item)->rank >= previous);
        previous = OwnerOf(item)->rank;
    }
    // A persistent index follows its row to the new position, and becomes invalid once the row is
    // removed.
    if (!remove.contains(10)) {
        QCOMPARE(model.GetIdentifier(ten), 10u);
        QCOMPARE(model.GetIdentifier(proxy.mapToSource(tenShown)), 10u);
    } else {
        QVERIFY(!ten.isValid());
    }
    FlushDeletes();
    // Item i has the id i + 1. It must be gone exactly if the batch named it, since the model
    // still holds the others.
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i).isNull(), remove.contains(quint32(i + 1)));
}

void TestListModel::clearListDefersDeletion()
{
    // On the heap, because the case ends by deleting the model while one of its items is still
    // watched.
    auto* model = new CListModel(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->CreateList(Headers(1));
    bool gone[3] = {false, false, false};
    QList<QPointer<CListAbstractItem>> items;
    for (int i = 0; i < 3; ++i) {
        items << MakeRow(i, {i}, &gone[i]);
        QVERIFY(model->AddData(i, QVariant::fromValue(items.last().data())));
    }
    // Clearing announces one reset and not a removal per row.
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    model->ClearList();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model->rowCount(), 0);
    // The rows have left the model, but the items live until the deferred deletions are run.
    QVERIFY(items.at(0) && items.at(2));
    FlushDeletes();
    QVERIFY(!items.at(0) && !items.at(1) && !items.at(2));
    QVERIFY(gone[0] && gone[1] && gone[2]);

    // A destroyed model retires its remaining rows the same way.
    QPointer<CListAbstractItem> last = MakeRow(5, {5});
    QVERIFY(model->AddData(5, QVariant::fromValue(last.data())));
    delete model;
    // Deleting the model has only scheduled the item's deletion, so the item outlives it for a
    // moment.
    QVERIFY(last);
    FlushDeletes();
    QVERIFY(!last);
}

void TestListModel::clearedItemsLeaveTheNewRowsAlone()
{
    // Cleared items stay alive until the reaper comes; until then what they
    // announce must not reach the rows of the next transfer with their ids.
    CListModel model(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList(Headers(1));
    QList<QPointer<CListAbstractItem>> old;
    for (quint32 id = 1; id <= 3; ++id) {
        old << MakeRow(id, {int(id)});
        QVERIFY(model.AddData(id, QVariant::fromValue(old.last().data())));
    }
    model.ClearList();
    // The new rows take the old ids but ten times the values, so data that reaches the wrong row
    // shows.
    QList<CListAbstractItem*> fresh;
    for (quint32 id = 1; id <= 3; ++id) {
        fresh << MakeRow(id, {int(id) * 10});
        QVERIFY(model.AddData(id, QVariant::fromValue(fresh.last())));
    }
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    for (const QPointer<CListAbstractItem>& item : qAsConst(old)) {
        // The item is already marked as leaving. Announcing a change or retiring again must have
        // no effect on the model.
        QVERIFY(item && item->IsRetiring());
        item->DataChanged();
        item->Retire();
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(removed.count(), 0);
    FlushDeletes();
    // Waits instead of checking at once, since the cleared items may go in several shares over
    // more than one turn of the event loop.
    QTRY_VERIFY(std::none_of(old.begin(), old.end(), [](auto& p) { return !p.isNull(); }));
    QCOMPARE(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.ItemAt(row), fresh.at(row));
        QCOMPARE(model.data(model.index(row, 0)).toInt(), (row + 1) * 10);
    }
    // The new rows still announce their own changes.
    fresh.at(1)->DataChanged();
    QCOMPARE(changed.count(), 1);
}

// A long cleared list is deleted piece by piece, not in one go. The case also lets two items be
// deleted by others meanwhile, which the deletion in shares has to bear.
void TestListModel::longListGoesInShares()
{
    CListModel model(nullptr, QStringLiteral("list"));
    model.CreateList(Headers(1));
    // Long enough that items are still left after the first flush.
    constexpr int Rows = 2500;
    QList<QPointer<CListAbstractItem>> items;
    for (int i = 0; i < Rows; ++i) {
        items << MakeRow(quint32(i), {i});
        QVERIFY(model.AddData(quint32(i), QVariant::fromValue(items.last().data())));
    }
    // Counts the guarded pointers that are not yet null, that is, the items not yet deleted.
    auto alive = [&items] { return int(std::count_if(items.begin(), items.end(), [](auto& p) { return !p.isNull(); })); };
    // One deleted by a receiver of its own leaving is not kept for the reaper.
    QObject::connect(items.at(3).data(), &CListAbstractItem::signal_Leaving, [](CListAbstractItem* item) { delete item; });
    // Not inside the turn that cleared the list, nor a nested loop of it.
    int aliveInTurn = -1;
    // ClearList has to run inside a turn of a real event loop, so it is started by a timer from
    // this one.
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        model.ClearList();
        // A nested loop handles events while the clearing turn is still on the stack. Items
        // deleted in there could still be in use by the callers further up.
        QEventLoop nested;
        QTimer::singleShot(0, &nested, &QEventLoop::quit);
        nested.exec();
        aliveInTurn = alive();
        outer.quit();
    });
    outer.exec();
    QCOMPARE(model.rowCount(), 0);
    // Only item 3 is gone, deleted by the receiver of its own leaving signal, so 2499 are left.
    QCOMPARE(aliveInTurn, Rows - 1);
    QVERIFY(!items.at(3));
    QVERIFY(items.first()->IsRetiring());
    // One gone elsewhere meanwhile is not deleted again.
    delete items.at(7).data();
    FlushDeletes();
    const int afterFirstShare = alive();
    QVERIFY(afterFirstShare < Rows - 1);
    QVERIFY(afterFirstShare > 0);
    // The remaining shares need further turns of the event loop, and QTRY_COMPARE keeps it
    // running.
    QTRY_COMPARE(alive(), 0);
}

void TestListModel::showColumnAndLoading()
{
    CListModel model(nullptr, QStringLiteral("list"));
    model.CreateList(Headers(3));
    QSignalSpy hidden(&model, &CListModel::signal_HideColumn);
    QSignalSpy shown(&model, &CListModel::signal_ShowColumn);
    // Of these five calls only the first changes something. The second repeats it, 3 and -1 are no
    // columns, and column 0 is shown already, so one signal is sent in all.
    model.ShowColumn(1, false);
    model.ShowColumn(1, false);
    model.ShowColumn(3, false);
    model.ShowColumn(-1, false);
    model.ShowColumn(0, true);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.at(0).at(0).toInt(), 1);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(model.GetColumnsVisibility(), (QList<bool>{true, false, true}));
    model.ShowColumn(1, true);
    QCOMPARE(shown.count(), 1);

    QSignalSpy loading(&model, &CListModel::signal_LoadingListChanged);
    // The model starts as not loading, so the first call changes nothing. Of the four calls only
    // the second and the last send a signal.
    model.SetLoadingList(false);
    model.SetLoadingList(true);
    model.SetLoadingList(true);
    model.SetLoadingList(false);
    QCOMPARE(loading.count(), 2);
    QCOMPARE(loading.at(0).at(0).toBool(), true);
    QCOMPARE(loading.at(1).at(0).toBool(), false);
}

// The row has two cells in a model of four columns, so both a column with a cell and one without
// can be asked.
void TestListModel::dataByRole()
{
    CListModel model(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList(Headers(4));
    CListAbstractItem* item = MakeRow(3, {12, QStringLiteral("x")});
    QVERIFY(model.AddData(3, QVariant::fromValue(item)));

    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("12"));
    QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(model.data(model.index(0, 0), Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QString());
    // Column 3 has no cell in this row.
    QVERIFY(!model.data(model.index(0, 3)).isValid());
    QVERIFY(!model.data(model.index(0, 3), Qt::TextAlignmentRole).isValid());
    QVERIFY(!model.data(model.index(0, 3), Qt::ToolTipRole).isValid());
    // The user role gives the row's item in each column, even one without a cell. That is how a
    // view gets from an index to the row's id.
    QCOMPARE(model.data(model.index(0, 3), Qt::UserRole), model.data(model.index(0, 0), Qt::UserRole));
    QCOMPARE(CListModel::ItemFromVariant(model.data(model.index(0, 3), Qt::UserRole)), item);
    QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());

    // Fonts and colours come from the style only once the model has one.
    QVERIFY(!model.data(model.index(0, 0), Qt::FontRole).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    auto* style = new CCssStyle;
    // MakeRow names its items "row", and the style rule is written for that name.
    QVERIFY(style->ProcessStyle(QStringLiteral("QTableView#row { color: #ff0000; font-size: 17px; }")));
    model.slot_CssChanged(style);
    QCOMPARE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>(), style->GetFont(QStringLiteral("row")));
    QCOMPARE(model.data(model.index(0, 1), Qt::ForegroundRole).value<QBrush>(),
             style->GetForeground(QStringLiteral("row")));
    // A style retired elsewhere reads as none.
    delete style;
    QVERIFY(!model.data(model.index(0, 0), Qt::FontRole).isValid());
}

// A setter that succeeds announces its whole row with one dataChanged. One that does not fit the
// cell returns false and announces nothing.
void TestListModel::cellSettersAnnounceTheRow()
{
    CListModel model(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList(Headers(3));
    CListAbstractItem* other = MakeRow(1, {1});
    CListAbstractItem* item = MakeRow(2, {1, 2});
    // Makes the third cell a translated one, so that the setters can also meet a cell of the wrong
    // kind.
    item->AddColumn(new CListTranslationItemColumn(Keyed("players"), nullptr, item->GetParent(), 0));
    QVERIFY(model.AddData(1, QVariant::fromValue(other)));
    QVERIFY(model.AddData(2, QVariant::fromValue(item)));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(item->SetColumnVariant(1, 42));
    QCOMPARE(changed.count(), 1);
    // Only cell 1 changed, but the signal covers the row from its first to its last column.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(1, 0));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(1, 2));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("42"));

    // A plain value for the translated cell, a translated text for a plain one, a column that does
    // not exist and a placeholder in a plain cell: all are refused.
    QVERIFY(!item->SetColumnVariant(2, 1));
    QVERIFY(!item->SetColumnItem(0, Keyed("players")));
    QVERIFY(!item->SetColumnVariant(5, 1));
    QVERIFY(!item->SetColumnPlaceHolder(0, QStringLiteral("n"), QVariant(1)));
    QCOMPARE(changed.count(), 1);

    item->DataChanged();
    QCOMPARE(changed.count(), 2);
    {
        // A caller bundling changes blocks the row: the model hears none.
        const QSignalBlocker blocker(item);
        QVERIFY(item->SetColumnVariant(1, 43));
        item->DataChanged();
    }
    QCOMPARE(changed.count(), 2);
    // A refresh covers the list with a single signal, whose lower right corner is the last cell of
    // the last row.
    model.RefreshModel();
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().at(1).value<QModelIndex>(), model.index(1, 2));

    // A removed row no longer reaches the model.
    QVERIFY(model.RemoveData(2));
    item->DataChanged();
    QCOMPARE(changed.count(), 3);
    FlushDeletes();
}

// Drives translated cells without a model, so the texts and the item's own signal can be watched
// directly.
void TestListModel::translationCells()
{
    auto* owner = new TestOwner;
    CListAbstractItem item(nullptr, 1, QString(), owner);
    owner->SetItem(&item);
    item.AddColumn(new CListTranslationItemColumn(Keyed("seats"), nullptr, owner, 0));
    // Fills the "#n#" of "#n# seats", which then reads "6 seats".
    QVERIFY(item.SetColumnPlaceHolder(0, QStringLiteral("#n#"), QVariant(6)));
    QCOMPARE(item.GetColumnPaintData(0), QStringLiteral("6 seats"));

    QSignalSpy changed(&item, &CListAbstractItem::signal_DataChanged);
    // SetColumnKey changes the text without a signal, while SetColumnItem below announces its
    // change. A caller of the first has to announce the row itself.
    QVERIFY(item.SetColumnKey(0, QStringLiteral("players"), QStringLiteral("LIST")));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(item.GetColumnPaintData(0), QStringLiteral("Players"));
    QVERIFY(item.SetColumnItem(0, Keyed("rated")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item.GetColumnPaintData(0), QStringLiteral("Rated"));
    QVERIFY(!item.SetColumnKey(1, QStringLiteral("players"), QStringLiteral("LIST")));

    // RemoveColumn hands the cell over without destroying it.
    CListItemColumnInterface* cell = item.GetColumn(0);
    QVERIFY(item.RemoveColumn(0));
    QCOMPARE(item.GetColumnCount(), 0);
    QVERIFY(!item.GetColumn(0));
    QVERIFY(!item.RemoveColumn(0));
    QCOMPARE(cell->GetPaintData(), QStringLiteral("Rated"));
    delete cell;
}

// Looks for rows by the value in a column, both on the model and through CListModelInterface,
// which creates its model on request.
void TestListModel::valueSearch()
{
    CListModelInterface* list = nullptr;
    class Lobby : public CListModelInterface
    {
    public:
        Lobby() : CListModelInterface(QStringLiteral("LobbyRing")) {}
        void CreateModel() override { m_pModel = new CListModel(nullptr, GetListName()); }
    };
    list = new Lobby;
    // Before CreateModel there is no model to ask, and the answer is simply no.
    QVERIFY(!list->Contains(0, 1));
    list->CreateModel();
    QPointer<CListModel> model = list->GetModel();
    QCOMPARE(model->objectName(), QStringLiteral("LobbyRing"));
    model->CreateList(Headers(2));
    CListAbstractItem* first = MakeRow(1, {QStringLiteral("Players"), 5});
    CListAbstractItem* second = MakeRow(2, {QStringLiteral("x")});
    // Row 0 has "Players" as plain text in column 0, row 1 as a translated text in column 1, so
    // the same search must give a different row for each column.
    second->AddColumn(new CListTranslationItemColumn(Keyed("players"), nullptr, second->GetParent(), 0));
    QVERIFY(model->AddData(1, QVariant::fromValue(first)));
    QVERIFY(model->AddData(2, QVariant::fromValue(second)));

    QCOMPARE(model->GetIndex(1, QVariant(5)), model->index(0, 0));
    // A translated cell matches by its text, not by its pointer.
    QCOMPARE(model->GetIndex(1, QVariant(QStringLiteral("Players"))), model->index(1, 0));
    QCOMPARE(model->GetIndex(0, QVariant(QStringLiteral("Players"))), model->index(0, 0));
    QVERIFY(!model->GetIndex(1, QVariant(6)).isValid());
    // A column beyond the list matches nothing.
    QVERIFY(!model->GetIndex(4, QVariant(5)).isValid());
    QVERIFY(list->Contains(1, 5));
    QVERIFY(!list->Contains(1, 6));

    delete list;
    // The list has only scheduled its model for deletion, so the model is still there until the
    // flush.
    QVERIFY(model);
    FlushDeletes();
    QVERIFY(!model);
    // The model's destructor retires its rows in turn, so what it posted is flushed as well.
    FlushDeletes();
}

void TestListModel::lessThan_data()
{
    QTest::addColumn<QVariantList>("left");
    QTest::addColumn<QVariantList>("right");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("leftFirst");
    QTest::addColumn<bool>("rightFirst");

    // Texts are compared by their code units: "B" is 0x42 and "a" is 0x61, so the capital goes
    // first.
    QTest::newRow("code-unit order") << QVariantList{QStringLiteral("B")} << QVariantList{QStringLiteral("a")} << 0
                                     << true << false;
    QTest::newRow("equal texts") << QVariantList{QStringLiteral("x")} << QVariantList{QStringLiteral("x")} << 0 << false
                                 << false;
    // Numbers are compared as texts unless the cell has a sort function: "10" goes before "9"
    // because "1" does.
    QTest::newRow("texts, not numbers") << QVariantList{10} << QVariantList{9} << 0 << true << false;
    // A row without the cell goes last; two without it are equal, so the
    // order stays strict (neither goes before the other).
    QTest::newRow("column beyond one row") << QVariantList{1, 2} << QVariantList{3} << 1 << true << false;
    QTest::newRow("column beyond both") << QVariantList{1} << QVariantList{2} << 3 << false << false;
    // A negative column is treated like one that neither row has: the two are equal.
    QTest::newRow("negative column") << QVariantList{1} << QVariantList{2} << -1 << false << false;
}

// Asks in both directions, because a sort needs a strict order: at most one of two rows may go
// first, and equal ones answer no both times.
void TestListModel::lessThan()
{
    QFETCH(QVariantList, left);
    QFETCH(QVariantList, right);
    QFETCH(int, column);
    QFETCH(bool, leftFirst);
    QFETCH(bool, rightFirst);

    // No model takes these items, so the pointers delete them, and their owners with them.
    std::unique_ptr<CListAbstractItem> l(MakeRow(1, left));
    std::unique_ptr<CListAbstractItem> r(MakeRow(2, right));
    QCOMPARE(l->LessThan(r.get(), column, Qt::AscendingOrder), leftFirst);
    QCOMPARE(r->LessThan(l.get(), column, Qt::AscendingOrder), rightFirst);
}

// Takes one cell through the life of its icons: named places first, then pictures in them, side by
// side in one pixmap, then pictures missing, removed and replaced.
void TestListModel::composedIcons()
{
    auto* owner = new TestOwner;
    owner->icons.insert(QStringLiteral("red"), m_IconDir.filePath(QStringLiteral("red.png")));
    owner->icons.insert(QStringLiteral("blue"), m_IconDir.filePath(QStringLiteral("blue.png")));
    owner->icons.insert(QStringLiteral("missing"), m_IconDir.filePath(QStringLiteral("none.png")));
    CListAbstractItem item(nullptr, 1, QString(), owner);
    owner->SetItem(&item);
    item.AddColumn(new CListVariantItemColumn(QStringLiteral("t"), nullptr, owner, 0));
    CListItemColumnInterface* cell = item.GetColumn(0);

    QVERIFY(!cell->HasIcons());
    // Reserves a named place without a picture. The second insertion also goes to position 0, so
    // "#Rating#" ends up before "#Speed#".
    QVERIFY(item.InsertColumnIcon(0, 0, QStringLiteral("#Speed#"), QString(), CTranslationItem()));
    QVERIFY(item.InsertColumnIcon(0, 0, QStringLiteral("#Rating#"), QString(), CTranslationItem()));
    // Refused, as position 5 lies past the end of the list. The next call is refused because the
    // item has no column 1.
    QVERIFY(!item.InsertColumnIcon(0, 5, QStringLiteral("#Bad#"), QString(), CTranslationItem()));
    QVERIFY(!item.InsertColumnIcon(1, 0, QStringLiteral("#Bad#"), QString(), CTranslationItem()));
    QVERIFY(cell->HasIcons());
    QCOMPARE(cell->GetIcons().size(), 2);
    QCOMPARE(cell->GetIcons().at(0).strName, QStringLiteral("#Rating#"));
    QVERIFY(cell->GetIconPixmap().isNull());

    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#Rating#"), QStringLiteral("red"), CTranslationItem()));
    QCOMPARE(cell->GetIconPixmap().size(), QSize(16, 16));
    QCOMPARE(cell->GetShownIcons().size(), 1);

    // The pictures stand side by side in the order of their places: red covers x from 0 to 15,
    // blue from 16 to 25. The width is 16 + 10 = 26, the height that of the taller one, 16.
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#Speed#"), QStringLiteral("blue"), CTranslationItem()));
    const QImage composed = cell->GetIconPixmap().toImage();
    QCOMPARE(composed.size(), QSize(26, 16));
    QCOMPARE(QColor(composed.pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(QColor(composed.pixel(16, 0)), QColor(Qt::blue));
    // Below the shorter picture the composed icon stays transparent.
    QCOMPARE(qAlpha(composed.pixel(16, 12)), 0);

    // The file does not exist, so this place adds nothing and the red picture is left alone at its
    // own size.
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#Speed#"), QStringLiteral("missing"), CTranslationItem()));
    QCOMPARE(cell->GetIconPixmap().size(), QSize(16, 16));
    // An empty key takes the picture away, but the place stays, and it is filled again further
    // down.
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#Rating#"), QString(), CTranslationItem()));
    QVERIFY(cell->GetIconPixmap().isNull());
    QCOMPARE(cell->GetShownIcons().size(), 0);
    // Setting a picture never adds a place: a name that was not inserted before is refused.
    QVERIFY(!item.SetColumnIcon(0, QStringLiteral("#Other#"), QStringLiteral("red"), CTranslationItem()));
    QVERIFY(cell->GetIconPixmap().isNull());

    // A new style makes the cell fetch its pictures again.
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#Rating#"), QStringLiteral("red"), CTranslationItem()));
    // The key stays the same but now leads to the other file. Only the size tells that the picture
    // was fetched again: 10 by 8 instead of 16 by 16.
    owner->icons.insert(QStringLiteral("red"), m_IconDir.filePath(QStringLiteral("blue.png")));
    item.UpdateCss(QStringLiteral("row"), nullptr);
    QCOMPARE(cell->GetIconPixmap().size(), QSize(10, 8));
}

// A cell's tool tip is put together from the texts of those icons that show a picture, one per
// line, in the order of their places.
void TestListModel::iconToolTips()
{
    auto* owner = new TestOwner;
    owner->icons.insert(QStringLiteral("red"), m_IconDir.filePath(QStringLiteral("red.png")));
    CListAbstractItem item(nullptr, 1, QString(), owner);
    owner->SetItem(&item);
    item.AddColumn(new CListVariantItemColumn(1, nullptr, owner, 0));
    CListModel model(nullptr, QStringLiteral("list"));
    // The number of icons so far is the position just past the last one, so the three are appended
    // in the order A, B, C.
    for (const char* name : {"#A#", "#B#", "#C#"})
        QVERIFY(item.InsertColumnIcon(0, item.GetColumn(0)->GetIcons().size(), QLatin1String(name), QString(),
                                      CTranslationItem()));
    CTranslationItem word;
    word.SetText(QStringLiteral("Rated"));
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#A#"), QStringLiteral("red"), word));
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#B#"), QStringLiteral("red"), CTranslationItem()));
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#C#"), QStringLiteral("red"), Keyed("fast")));
    // "#B#" has a picture but no text and leaves no empty line. The text of "#C#" is stored with
    // surplus blanks, which are gone here.
    QCOMPARE(item.GetColumn(0)->GetToolTip(), QStringLiteral("Rated<br>Fast table"));
    // Icons without a picture add nothing.
    QVERIFY(item.SetColumnIcon(0, QStringLiteral("#A#"), QString(), word));
    QCOMPARE(item.GetColumn(0)->GetToolTip(), QStringLiteral("Fast table"));
}

// The model passes a change of language or time zone on to the owners of its rows and does not
// announce the rows itself. A model without columns passes on the time zone only.
void TestListModel::languageAndTimeZoneChanges()
{
    // Without columns the model ignores a language change, rows included.
    CListModel empty(nullptr, QStringLiteral("empty"));
    CListAbstractItem* quiet = MakeRow(1, {1});
    QVERIFY(empty.AddData(1, QVariant::fromValue(quiet)));
    QSignalSpy emptyHeaders(&empty, &QAbstractItemModel::headerDataChanged);

    CListModel model(nullptr, QStringLiteral("list"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList({CHeaderSection(Keyed("players"), Qt::AlignLeft), CHeaderSection(QStringLiteral("Fixed"), {})});
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Players"));
    CListAbstractItem* item = MakeRow(2, {1});
    QVERIFY(model.AddData(2, QVariant::fromValue(item)));
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Emitted by hand, which reaches the listeners without another language being loaded.
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(headers.count(), 1);
    // The signal's arguments are the orientation, the first and the last section: both headers are
    // announced, the fixed one included.
    QCOMPARE(headers.at(0).at(1).toInt(), 0);
    QCOMPARE(headers.at(0).at(2).toInt(), 1);
    QCOMPARE(OwnerOf(item)->translations, 1);
    // The owners are told, but as TestOwner only counts the call, no cell changes and no row is
    // announced.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(emptyHeaders.count(), 0);
    QCOMPARE(OwnerOf(quiet)->translations, 0);

    emit CCasinoTime::GetInstance()->signal_TimeZoneChanged();
    QCOMPARE(OwnerOf(item)->timeZones, 1);
    // Unlike the language change, this one reaches the rows of the model without columns too.
    QCOMPARE(OwnerOf(quiet)->timeZones, 1);
    QCOMPARE(changed.count(), 0);
}

void TestListModel::ownerDestroyedFirst()
{
    // An owner deleted ahead of its item must leave no dangling pointers.
    auto* owner = new TestOwner;
    owner->icons.insert(QStringLiteral("red"), m_IconDir.filePath(QStringLiteral("red.png")));
    QPointer<CListAbstractItem> item = new CListAbstractItem(nullptr, 1, QString(), owner);
    owner->SetItem(item);
    item->AddColumn(new CListVariantItemColumn(1, &ByRank, owner, 0));
    item->InsertColumnIcon(0, 0, QStringLiteral("#A#"), QStringLiteral("red"), CTranslationItem());
    // Item and cell both held this owner, and both must have let go of it by the time the
    // destructor is done.
    delete owner;
    QVERIFY(item);
    QVERIFY(!item->GetParent());
    QVERIFY(!item->GetColumn(0)->GetParent());
    // Makes the cell look for its picture again with no owner left to name the file. The result is
    // an empty pixmap.
    item->UpdateCss(QString(), nullptr);
    QVERIFY(item->GetColumn(0)->GetIconPixmap().isNull());
    // Nothing here deletes the item: the end of its owner has scheduled that.
    FlushDeletes();
    QVERIFY(!item);
}

// The ways in which an item can go while two models show it. rowLeavesBeforeItsItemGoes runs once
// for each.
enum class EGone
{
    OwnerDeleted,
    RemovedAndAddedAgain,
    ParentDestroyed,
    ItemDeleted,
    DeleteLaterByCaller,
    RemovedFromOtherModel,
    DeletedInItsOwnChangeSignal,
};
// Lets the enum travel in a QVariant, which the test's data table needs. It has to stand outside
// any function and before the first use there.
Q_DECLARE_METATYPE(EGone)

void TestListModel::rowLeavesBeforeItsItemGoes_data()
{
    // `leavesAtOnce` tells whether both models have dropped the row before the event loop turns.
    QTest::addColumn<EGone>("how");
    QTest::addColumn<bool>("leavesAtOnce");

    QTest::newRow("owner deleted") << EGone::OwnerDeleted << true;
    QTest::newRow("removed and added again in one turn") << EGone::RemovedAndAddedAgain << true;
    QTest::newRow("parent destroyed") << EGone::ParentDestroyed << true;
    QTest::newRow("item deleted") << EGone::ItemDeleted << true;
    // Nothing tells the model of a caller's own deleteLater before it runs.
    QTest::newRow("deleteLater by a caller") << EGone::DeleteLaterByCaller << false;
    QTest::newRow("removed from another model") << EGone::RemovedFromOtherModel << true;
    QTest::newRow("deleted inside its own change signal") << EGone::DeletedInItsOwnChangeSignal << true;
}

// However the item goes, both models must drop its row, the other row must stay usable, and the
// sort function must not be called without an owner.
void TestListModel::rowLeavesBeforeItsItemGoes()
{
    QFETCH(EGone, how);
    QFETCH(bool, leavesAtOnce);

    // Two models show the same rows; one is sorted through the proxy with a
    // sort function that must never see a missing owner.
    CListModel model(nullptr, QStringLiteral("list"));
    CListModel other(nullptr, QStringLiteral("other"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester otherTester(&other, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.CreateList(Headers(2));
    other.CreateList(Headers(2));
    CSortListModel proxy(&model, nullptr);
    proxy.sort(1);
    g_NullOwnersSorted = 0;

    // Held by a pointer so that one case can destroy it early, and its child item with it.
    auto parent = std::make_unique<QObject>();
    bool gone = false;
    CListAbstractItem* kept = MakeRow(1, {QStringLiteral("kept"), 2}, nullptr, &ByRankCountingNulls);
    CListAbstractItem* item = MakeRow(2, {QStringLiteral("going"), 1}, &gone, &ByRankCountingNulls);
    // Against the order in which the rows are added: the one that is about to go sorts first.
    OwnerOf(kept)->rank = 2;
    OwnerOf(item)->rank = 1;
    item->setParent(parent.get());
    QPointer<CListAbstractItem> guard(item);
    // The same two items go into both models, so the end of one item concerns two lists.
    for (CListModel* m : {&model, &other}) {
        QVERIFY(m->AddData(1, QVariant::fromValue(kept)));
        QVERIFY(m->AddData(2, QVariant::fromValue(item)));
    }
    // Shows that the sorting is in force before anything goes: id 2 was added second but has the
    // lower rank.
    QCOMPARE(model.GetIdentifier(proxy.index(0, 0)), 2u);

    switch (how) {
    case EGone::OwnerDeleted: delete OwnerOf(item); break;
    case EGone::RemovedAndAddedAgain:
        QVERIFY(model.RemoveData(2));
        // An item whose deletion is pending may not come back.
        QVERIFY(!model.AddData(2, QVariant::fromValue(item)));
        break;
    case EGone::ParentDestroyed: parent.reset(); break;
    case EGone::ItemDeleted: delete item; break;
    case EGone::DeleteLaterByCaller: item->deleteLater(); break;
    // Removing the row from one model retires the item itself, so the first model loses it as
    // well.
    case EGone::RemovedFromOtherModel: QVERIFY(other.RemoveData(2)); break;
    case EGone::DeletedInItsOwnChangeSignal: {
        // Deletes through the guard, which turns null with the item. If the signal came again, it
        // would delete nothing.
        auto c = connect(&model, &QAbstractItemModel::dataChanged, this, [&] { delete guard.data(); });
        item->DataChanged();
        disconnect(c);
        break;
    }
    }
    // After a caller's own deleteLater the rows are still there at this point and go only with the
    // flush below.
    if (leavesAtOnce) {
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(other.rowCount(), 1);
    }
    // Re-sorting and reading every cell touch only live rows.
    proxy.invalidate();
    FlushDeletes();
    QVERIFY(!guard);
    QVERIFY(gone);
    // By now the outcome is the same for each way of going: one row, its item still the right one,
    // the id 2 unknown and each cell readable.
    for (CListModel* m : {&model, &other}) {
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->GetRow(m->index(0, 0)), kept);
        QVERIFY(!m->Find(2).isValid());
        for (int column = 0; column < m->columnCount(); ++column)
            QVERIFY(m->data(m->index(0, column)).isValid());
    }
    // The row left must still be able to announce itself and be sorted.
    kept->DataChanged();
    proxy.invalidate();
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.data(proxy.index(0, 0)).toString(), QStringLiteral("kept"));
    QCOMPARE(g_NullOwnersSorted, 0);
}

void TestListModel::modelGoesInsideARowsChange_data()
{
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<bool>("retire");
    QTest::newRow("the other model, on a change") << false << false;
    QTest::newRow("the model told, on a change") << true << false;
    QTest::newRow("the other model, on leaving") << false << true;
}

// A row shown by two models: a listener of the first deletes one of them
// while the row announces a change or leaves. Nothing reads the deleted
// model, and the model left drops the row.
void TestListModel::modelGoesInsideARowsChange()
{
    QFETCH(bool, deleteFirst);
    QFETCH(bool, retire);
    auto* first = new CListModel(nullptr, QStringLiteral("first"));
    QPointer<CListModel> second = new CListModel(nullptr, QStringLiteral("second"));
    // Also runs when a failed check leaves the function early. The guarded pointer may be null by
    // then, and deleting null does nothing.
    const auto cleanup = qScopeGuard([&] {
        delete second.data();
        FlushDeletes();
    });
    // `first` is a plain pointer and does not notice the deletion, so this guard tells whether the
    // model is still alive.
    QPointer<CListModel> firstAlive(first);
    for (CListModel* m : {first, second.data()})
        m->CreateList(Headers(2));
    CListAbstractItem* item = MakeRow(7, {QStringLiteral("seven"), 7});
    QPointer<CListAbstractItem> guard(item);
    QVERIFY(first->AddData(7, QVariant::fromValue(item)));
    QVERIFY(second->AddData(7, QVariant::fromValue(item)));
    QSignalSpy secondChanged(second.data(), &QAbstractItemModel::dataChanged);
    CListModel* doomed = deleteFirst ? first : second.data();
    CListModel* left = deleteFirst ? second.data() : first;
    // Empties `doomed` before the deletion starts, so a signal sent during or after it deletes
    // nothing a second time. A null `doomed` also shows later that the listener has run.
    const auto gone = [&doomed] { delete std::exchange(doomed, nullptr); };
    // Both signals come from the first model while it is busy with the row. With `deleteFirst` it
    // is deleted inside its own signal.
    connect(first, &QAbstractItemModel::dataChanged, this, gone);
    connect(first, &QAbstractItemModel::rowsAboutToBeRemoved, this, gone);
    if (retire)
        item->Retire();
    else
        item->DataChanged();
    // Without this check the case could pass without any model having been deleted.
    QVERIFY(!doomed);
    QCOMPARE(firstAlive.isNull(), deleteFirst);
    QCOMPARE(second.isNull(), !deleteFirst);
    // A model deleted retires its rows: the one left drops the row too, and
    // hears of no change of a row it no longer shows.
    QCOMPARE(left->rowCount(), 0);
    QCOMPARE(secondChanged.count(), 0);
    FlushDeletes();
    QVERIFY(!guard);
    // With `deleteFirst` the listener has deleted it already. Otherwise it is still alive, and the
    // scope guard takes care of the second model only.
    if (!deleteFirst)
        delete first;
}

void TestListModel::ownerlessRowsSortByText()
{
    // Rows built without an owner fall back to their texts; the sort
    // function only ever sees owners.
    g_NullOwnersSorted = 0;
    // Local items that never enter a model. Their cells have a sort function but no owner to give
    // it.
    CListAbstractItem left(nullptr, 1, QString(), nullptr);
    CListAbstractItem right(nullptr, 2, QString(), nullptr);
    left.AddColumn(new CListVariantItemColumn(QStringLiteral("b"), &ByRankCountingNulls, nullptr, 0));
    right.AddColumn(new CListVariantItemColumn(QStringLiteral("a"), &ByRankCountingNulls, nullptr, 0));
    // The text "b" does not go before "a", and the other way round it does. A count still at 0
    // afterwards shows that the texts decided without a call of the sort function.
    QVERIFY(!left.LessThan(&right, 0, Qt::AscendingOrder));
    QVERIFY(right.LessThan(&left, 0, Qt::AscendingOrder));
    QCOMPARE(g_NullOwnersSorted, 0);
}

// Supplies main() and the application object, which the pixmaps of the icon cases need.
QTEST_MAIN(TestListModel)
#include "tst_listmodel.moc"
