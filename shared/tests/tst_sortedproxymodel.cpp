#include "CSortedProxyModel.h"
#include "TSortedRowIndex.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr int PassRole = Qt::UserRole + 1;

// Column 0 holds a row's id (and whether it passes the filter), column 1
// its rank, the sort key.
class RankProxy : public CSortedProxyModel
{
public:
    using CSortedProxyModel::CSortedProxyModel;
    mutable quint64 m_uComparisons = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        return sourceModel()->index(sourceRow, 0, sourceParent).data(PassRole).toBool();
    }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        ++m_uComparisons;
        return left.data().toInt() < right.data().toInt();
    }
};

QList<QStandardItem*> MakeRow(int id, int rank, bool pass)
{
    auto* idItem = new QStandardItem(QString::number(id));
    idItem->setData(pass, PassRole);
    auto* rankItem = new QStandardItem;
    rankItem->setData(rank, Qt::DisplayRole);
    return {idItem, rankItem};
}

QList<int> Shown(const QAbstractItemModel& proxy)
{
    QList<int> ids;
    for (int row = 0; row < proxy.rowCount(); ++row)
        ids << proxy.index(row, 0).data().toInt();
    return ids;
}

// What the proxy must show: the passing rows, sorted stably from the
// source's order by rank, or in the source's order when unsorted.
QList<int> Expected(const QStandardItemModel& source, int column, Qt::SortOrder order)
{
    QList<int> rows;
    for (int row = 0; row < source.rowCount(); ++row) {
        if (source.index(row, 0).data(PassRole).toBool())
            rows << row;
    }
    if (column == 1) {
        const auto rank = [&](int row) { return source.index(row, 1).data().toInt(); };
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return order == Qt::AscendingOrder ? rank(a) < rank(b) : rank(b) < rank(a);
        });
    }
    QList<int> ids;
    for (int row : qAsConst(rows))
        ids << source.index(row, 0).data().toInt();
    return ids;
}

// Rows of (id, rank, pass) that come and go in batches, one signal each, as
// a lobby's table streams a load.
class BatchTable : public QAbstractTableModel
{
public:
    struct SRow
    {
        int id;
        int rank;
        bool pass;
    };
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_vRows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const SRow& row = m_vRows.at(size_t(index.row()));
        if (index.column() == 0)
            return role == PassRole ? QVariant(row.pass) : role == Qt::DisplayRole ? QVariant(row.id) : QVariant();
        return role == Qt::DisplayRole ? QVariant(row.rank) : QVariant();
    }
    void Insert(int at, const std::vector<SRow>& rows)
    {
        beginInsertRows(QModelIndex(), at, at + int(rows.size()) - 1);
        m_vRows.insert(m_vRows.begin() + at, rows.cbegin(), rows.cend());
        endInsertRows();
    }
    void Remove(int first, int last)
    {
        beginRemoveRows(QModelIndex(), first, last);
        m_vRows.erase(m_vRows.begin() + first, m_vRows.begin() + last + 1);
        endRemoveRows();
    }
    void Change(int row, int rank, bool pass)
    {
        m_vRows[size_t(row)].rank = rank;
        m_vRows[size_t(row)].pass = pass;
        emit dataChanged(index(row, 0), index(row, 1));
    }
    // The passing rows' ids, sorted stably from the source's order by rank.
    QList<int> Expected(Qt::SortOrder order) const
    {
        std::vector<SRow> rows;
        std::copy_if(m_vRows.cbegin(), m_vRows.cend(), std::back_inserter(rows), [](const SRow& r) { return r.pass; });
        std::stable_sort(rows.begin(), rows.end(), [order](const SRow& a, const SRow& b) {
            return order == Qt::AscendingOrder ? a.rank < b.rank : b.rank < a.rank;
        });
        QList<int> ids;
        for (const SRow& row : rows)
            ids << row.id;
        return ids;
    }

    std::vector<SRow> m_vRows;
};

// Streams with the order kept aside.
class KeepingProxy : public RankProxy
{
public:
    KeepingProxy() { SetKeepingOrder(true); }
    using RankProxy::RefilterThenSort;
    using RankProxy::SetPlacingRows;
};

// Checks the index against a plain vector after each of a few thousand
// random shows, hides, moves and renumberings.
template <int BlockSize>
void CheckIndexAgainstVector(quint32 seed)
{
    QRandomGenerator random(seed);
    TSortedRowIndex<BlockSize> index;
    int sources = 30;
    std::vector<int> order;
    for (int row = 0; row < sources; row += 2)
        order.push_back(row);
    std::reverse(order.begin(), order.end());
    index.Reset(sources, order);
    for (int step = 0; step < 4000; ++step) {
        const int shown = int(order.size());
        switch (random.bounded(8)) {
        case 0:
        case 1: {
            // Show a hidden row, if any, somewhere.
            std::vector<int> hidden;
            for (int row = 0; row < sources; ++row) {
                if (std::find(order.begin(), order.end(), row) == order.end())
                    hidden.push_back(row);
            }
            if (hidden.empty())
                break;
            const int row = hidden[size_t(random.bounded(int(hidden.size())))];
            const int at = random.bounded(shown + 1);
            QVERIFY(index.Insert(at, row));
            order.insert(order.begin() + at, row);
            // Shown already: refused.
            QVERIFY(!index.Insert(0, row));
            break;
        }
        case 2:
            if (shown > 0) {
                const int at = random.bounded(shown);
                QCOMPARE(index.RemoveAt(at), order[size_t(at)]);
                order.erase(order.begin() + at);
            }
            break;
        case 3:
        case 4:
            if (shown > 0) {
                const int from = random.bounded(shown);
                const int to = random.bounded(shown);
                QVERIFY(index.Move(from, to));
                const int row = order[size_t(from)];
                order.erase(order.begin() + from);
                order.insert(order.begin() + to, row);
            }
            break;
        case 5: {
            const int first = random.bounded(sources + 1);
            const int count = 1 + random.bounded(3);
            QVERIFY(index.InsertSources(first, count));
            for (int& row : order) {
                if (row >= first)
                    row += count;
            }
            sources += count;
            break;
        }
        case 6:
            if (sources > 0) {
                const int first = random.bounded(sources);
                const int last = std::min(sources - 1, first + random.bounded(3));
                QVERIFY(index.RemoveSources(first, last));
                order.erase(std::remove_if(order.begin(), order.end(),
                                           [&](int row) { return row >= first && row <= last; }),
                            order.end());
                for (int& row : order) {
                    if (row > last)
                        row -= last - first + 1;
                }
                sources -= last - first + 1;
            }
            break;
        default:
            // Many rows shown at once, then hidden again by the steps above.
            if (shown < 4) {
                std::vector<int> all;
                for (int row = 0; row < sources; ++row)
                    all.push_back(row);
                index.Reset(sources, all);
                order = all;
            }
            break;
        }
        QCOMPARE(index.size(), int(order.size()));
        QCOMPARE(index.SourceCount(), sources);
        QVERIFY2(index.ToVector() == order, qPrintable(QStringLiteral("step %1").arg(step)));
        for (int at = 0; at < int(order.size()); ++at)
            QCOMPARE(index.At(at), order[size_t(at)]);
        for (int row = 0; row < sources; ++row) {
            const auto it = std::find(order.begin(), order.end(), row);
            QCOMPARE(index.PositionOf(row), it == order.end() ? -1 : int(it - order.begin()));
        }
        // Small blocks are joined, so the blocks stay few.
        QVERIFY(index.BlockCount() <= 2 * index.size() / BlockSize + 1);
    }
}

} // namespace

class TestSortedProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void indexMatchesAVector_data();
    void indexMatchesAVector();
    void indexRefusesOutOfRange();
    void randomStepsMatchAFullSort_data();
    void randomStepsMatchAFullSort();
    void oneChangeMovesOneRow();
    void equalRowsKeepTheSourceOrder();
    void rowsAppendedWhileNotPlacing();
    void removedInsideItsOwnMove();
    void keptOrderMatchesAFullSort_data();
    void keptOrderMatchesAFullSort();
    void keptOrderLeavesTheLastBatchToSort();
};

void TestSortedProxyModel::indexMatchesAVector_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("blocks of 2") << 2 << 3u;
    QTest::newRow("blocks of 3") << 3 << 5u;
    QTest::newRow("blocks of 8") << 8 << 7u;
}

void TestSortedProxyModel::indexMatchesAVector()
{
    QFETCH(int, blockSize);
    QFETCH(quint32, seed);
    if (blockSize == 2)
        CheckIndexAgainstVector<2>(seed);
    else if (blockSize == 3)
        CheckIndexAgainstVector<3>(seed);
    else
        CheckIndexAgainstVector<8>(seed);
}

void TestSortedProxyModel::indexRefusesOutOfRange()
{
    TSortedRowIndex<2> index;
    // Rows outside the source and rows listed twice are left out.
    index.Reset(4, {3, -1, 1, 3, 4, 0});
    QCOMPARE(index.ToVector(), (std::vector<int>{3, 1, 0}));
    QCOMPARE(index.At(-1), -1);
    QCOMPARE(index.At(3), -1);
    QCOMPARE(index.PositionOf(2), -1);
    QCOMPARE(index.PositionOf(4), -1);
    QCOMPARE(index.PositionOf(-1), -1);
    QVERIFY(!index.Insert(4, 2));
    QVERIFY(!index.Insert(-1, 2));
    QVERIFY(!index.Insert(0, 4));
    QCOMPARE(index.RemoveAt(3), -1);
    QVERIFY(!index.Move(0, 3));
    QVERIFY(!index.InsertSources(5, 1));
    QVERIFY(!index.InsertSources(0, 0));
    QVERIFY(!index.RemoveSources(3, 4));
    QVERIFY(!index.RemoveSources(2, 1));
    QCOMPARE(index.ToVector(), (std::vector<int>{3, 1, 0}));
    QCOMPARE(index.SourceCount(), 4);
}

void TestSortedProxyModel::randomStepsMatchAFullSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<int>("rows");
    QTest::addColumn<quint32>("seed");
    // Few ranks, so that many rows compare equal and keep the source's
    // order; lists long enough for the index to split and join its blocks.
    QTest::newRow("ascending, short") << 1 << Qt::AscendingOrder << 20 << 11u;
    QTest::newRow("ascending, long") << 1 << Qt::AscendingOrder << 300 << 13u;
    QTest::newRow("descending, long") << 1 << Qt::DescendingOrder << 300 << 17u;
    QTest::newRow("unsorted, long") << -1 << Qt::AscendingOrder << 300 << 19u;
}

void TestSortedProxyModel::randomStepsMatchAFullSort()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(int, rows);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QStandardItemModel source(0, 2);
    int nextId = 1;
    for (; nextId <= rows; ++nextId)
        source.appendRow(MakeRow(nextId, random.bounded(12), random.bounded(4) != 0));
    RankProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    proxy.sort(column, order);
    QCOMPARE(Shown(proxy), Expected(source, column, order));
    // A view's hold on one row follows that row wherever it moves.
    QPersistentModelIndex held = proxy.index(0, 0);
    int heldId = held.data().toInt();
    for (int step = 0; step < 800; ++step) {
        const int count = source.rowCount();
        const int pick = count > 0 ? random.bounded(count) : 0;
        switch (random.bounded(8)) {
        case 0:
            source.insertRow(random.bounded(count + 1), MakeRow(nextId++, random.bounded(12), random.bounded(4) != 0));
            break;
        case 1:
            if (count > 0)
                source.removeRows(pick, std::min(count - pick, 1 + random.bounded(3)));
            break;
        case 2:
            if (count > 0) {
                QStandardItem* item = source.item(pick, 0);
                item->setData(!item->data(PassRole).toBool(), PassRole);
            }
            break;
        default:
            if (count > 0)
                source.item(pick, 1)->setData(random.bounded(12), Qt::DisplayRole);
            break;
        }
        QVERIFY2(Shown(proxy) == Expected(source, column, order), qPrintable(QStringLiteral("step %1").arg(step)));
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row, 1);
            QCOMPARE(proxy.mapFromSource(proxy.mapToSource(index)), index);
        }
        if (held.isValid())
            QCOMPARE(held.data().toInt(), heldId);
        if (!held.isValid() && proxy.rowCount() > 0) {
            held = proxy.index(random.bounded(proxy.rowCount()), 0);
            heldId = held.data().toInt();
        }
    }
}

// A changed row is one move, found with a logarithmic number of
// comparisons; the other rows are neither filtered nor compared again.
void TestSortedProxyModel::oneChangeMovesOneRow()
{
    QStandardItemModel source(0, 2);
    constexpr int Rows = 2000;
    for (int id = 0; id < Rows; ++id)
        source.appendRow(MakeRow(id, id, true));
    RankProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    proxy.sort(1, Qt::AscendingOrder);
    QSignalSpy moves(&proxy, &QAbstractItemModel::rowsMoved);
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy changes(&proxy, &QAbstractItemModel::dataChanged);
    const quint64 before = proxy.m_uComparisons;
    source.item(10, 1)->setData(1500, Qt::DisplayRole);
    QVERIFY(proxy.m_uComparisons - before <= 4 + 2 * 11);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(1).toInt(), 10);
    // Equal to row 1500's rank: before it, as in the source.
    QCOMPARE(moves.at(0).at(4).toInt(), 1500);
    QCOMPARE(layouts.count(), 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex(), proxy.index(1499, 1));
    QCOMPARE(proxy.index(1498, 0).data().toInt(), 1499);
    QCOMPARE(proxy.index(1499, 0).data().toInt(), 10);
    QCOMPARE(proxy.index(1500, 0).data().toInt(), 1500);
    QCOMPARE(proxy.index(10, 0).data().toInt(), 11);

    // A change that keeps the row between its neighbours moves nothing.
    source.item(500, 1)->setData(500, Qt::DisplayRole);
    QCOMPARE(moves.count(), 1);
}

void TestSortedProxyModel::equalRowsKeepTheSourceOrder()
{
    QStandardItemModel source(0, 2);
    for (int id : {1, 2, 3, 4})
        source.appendRow(MakeRow(id, id == 3 ? 0 : 5, true));
    RankProxy proxy;
    proxy.setSourceModel(&source);
    proxy.sort(1, Qt::DescendingOrder);
    QCOMPARE(Shown(proxy), (QList<int>{1, 2, 4, 3}));
    proxy.sort(1, Qt::AscendingOrder);
    QCOMPARE(Shown(proxy), (QList<int>{3, 1, 2, 4}));
    // Row 3 joins the equal ones: placed among them by its source place.
    source.item(2, 1)->setData(5, Qt::DisplayRole);
    QCOMPARE(Shown(proxy), (QList<int>{1, 2, 3, 4}));
}

// Rows that come while rows are not placed are appended; the next full
// pass places them all at once.
void TestSortedProxyModel::rowsAppendedWhileNotPlacing()
{
    class LoadingProxy : public RankProxy
    {
    public:
        using RankProxy::SetPlacingRows;
    };
    QStandardItemModel source(0, 2);
    LoadingProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    proxy.sort(1, Qt::AscendingOrder);
    proxy.SetPlacingRows(false);
    for (int id : {1, 2, 3})
        source.appendRow(MakeRow(id, 10 - id, true));
    QCOMPARE(Shown(proxy), (QList<int>{1, 2, 3}));
    // Changes neither move nor hide rows meanwhile.
    source.item(0, 0)->setData(false, PassRole);
    QCOMPARE(Shown(proxy), (QList<int>{1, 2, 3}));
    proxy.SetPlacingRows(true);
    proxy.invalidate();
    QCOMPARE(Shown(proxy), (QList<int>{3, 2}));
}

// A listener of the move removes the moved row's neighbour from the source.
void TestSortedProxyModel::removedInsideItsOwnMove()
{
    QStandardItemModel source(0, 2);
    for (int id = 0; id < 200; ++id)
        source.appendRow(MakeRow(id, id, true));
    RankProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    proxy.sort(1, Qt::AscendingOrder);
    connect(&proxy, &QAbstractItemModel::rowsMoved, &source, [&source] { source.removeRows(0, 150); });
    source.item(5, 1)->setData(1000, Qt::DisplayRole);
    QCOMPARE(proxy.rowCount(), 50);
    QCOMPARE(Shown(proxy), Expected(source, 1, Qt::AscendingOrder));
}

void TestSortedProxyModel::keptOrderMatchesAFullSort_data()
{
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<int>("batch");
    QTest::addColumn<quint32>("seed");
    // Row by row (merged now and then) and in batches; few ranks, so that
    // many rows compare equal and keep the source's order.
    QTest::newRow("ascending, single rows") << Qt::AscendingOrder << 1 << 23u;
    QTest::newRow("ascending, batches") << Qt::AscendingOrder << 40 << 29u;
    QTest::newRow("descending, batches") << Qt::DescendingOrder << 25 << 31u;
}

// While a list streams in unplaced, rows also leave, change, pass or fail
// the filter, come in the middle, and the sort order flips: the pass that
// places them shows the same rows in the same order as a full sort.
void TestSortedProxyModel::keptOrderMatchesAFullSort()
{
    QFETCH(Qt::SortOrder, order);
    QFETCH(int, batch);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    BatchTable source;
    KeepingProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    proxy.sort(1, order);
    int nextId = 1;
    const auto made = [&](int count) {
        std::vector<BatchTable::SRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({nextId++, int(random.bounded(12)), random.bounded(5) != 0});
        return rows;
    };
    for (int load = 0; load < 3; ++load) {
        proxy.SetPlacingRows(false);
        for (int step = 0; step < 60; ++step) {
            if (step == 30) {
                order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
                proxy.sort(1, order);
            }
            const int count = source.rowCount();
            const int pick = count > 0 ? int(random.bounded(count)) : 0;
            switch (random.bounded(8)) {
            case 0:
                source.Insert(int(random.bounded(count + 1)), made(1 + int(random.bounded(3))));
                break;
            case 1:
                if (count > 0)
                    source.Remove(pick, std::min(count - 1, pick + int(random.bounded(4))));
                break;
            case 2:
                if (count > 0)
                    source.Change(pick, int(random.bounded(12)), random.bounded(5) != 0);
                break;
            default:
                source.Insert(count, made(batch));
                break;
            }
        }
        proxy.SetPlacingRows(true);
        // As a lobby's load ends: the filter asked again, the few rows whose
        // answer changed shown or hidden, then sorted; or all in one pass.
        if (load == 1)
            proxy.invalidate();
        else
            proxy.RefilterThenSort();
        QCOMPARE(Shown(proxy), source.Expected(order));
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row, 1);
            QCOMPARE(proxy.mapFromSource(proxy.mapToSource(index)), index);
        }
        // Placed rows stay placed until the next load.
        if (source.rowCount() > 0) {
            source.Change(0, int(random.bounded(12)), true);
            QCOMPARE(Shown(proxy), source.Expected(order));
        }
    }
}

// A load of many batches: its end merges the last batch in, a few
// comparisons per row of it, not a sort of the whole list.
void TestSortedProxyModel::keptOrderLeavesTheLastBatchToSort()
{
    constexpr int Rows = 6000;
    constexpr int Batch = 1000;
    constexpr int LastBatch = 20;
    BatchTable source;
    KeepingProxy proxy;
    proxy.setSourceModel(&source);
    proxy.sort(1, Qt::AscendingOrder);
    proxy.SetPlacingRows(false);
    QRandomGenerator random(37);
    int nextId = 1;
    for (int first = 0; first < Rows; first += Batch) {
        std::vector<BatchTable::SRow> rows;
        for (int i = 0; i < (first + Batch < Rows ? Batch : LastBatch); ++i)
            rows.push_back({nextId++, int(random.bounded(100000)), true});
        source.Insert(source.rowCount(), rows);
    }
    const quint64 before = proxy.m_uComparisons;
    proxy.SetPlacingRows(true);
    proxy.RefilterThenSort();
    // Sorting 20 rows and a binary search among 5,000 for each, with
    // lessThan asked at most twice per step; a full sort asks thousands.
    QVERIFY2(proxy.m_uComparisons - before <= 2 * (LastBatch * LastBatch / 2 + LastBatch * 13),
             qPrintable(QString::number(proxy.m_uComparisons - before)));
    QCOMPARE(Shown(proxy), source.Expected(Qt::AscendingOrder));
}

QTEST_MAIN(TestSortedProxyModel)
#include "tst_sortedproxymodel.moc"
