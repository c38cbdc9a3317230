// The QML lists' row model and its sort-filter proxy: rows found by id, the
// signals of additions and removals, the comparators in both directions,
// values written from QML, and what one change or a list's end costs.
#include "CQMLListItem.h"
#include "CQMLListModel.h"
#include "CQMLSortFilterModel.h"
#include "CTranslation.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A row with a name, a number and a "busy" mark; the busy rows come first
// whatever the direction, as occupied tables do.
class CTestRow : public CQMLListItem
{
public:
    enum { RoleName = FirstRole + 1, RoleValue, RoleBusy, RoleExtra1, RoleExtra2 };

    CTestRow(quint32 id = 0, int value = 0, bool busy = false) : m_ulID(id), m_iValue(value), m_bBusy(busy) {}

    quint32 id() const override { return m_ulID; }
    QVariant data(int role) const override
    {
        switch (role) {
        case FirstRole: return m_ulID;
        case RoleName: return QStringLiteral("row%1").arg(m_ulID);
        case RoleValue: return m_iValue;
        case RoleBusy: return m_bBusy;
        default: return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{FirstRole, "id"},  {RoleName, "name"},     {RoleValue, "value"},
                {RoleBusy, "busy"}, {RoleExtra1, "extra1"}, {RoleExtra2, "extra2"}};
    }
    QHash<int, SortFunction> sortFunctions() const override
    {
        return {
            {0, [](const CQMLListItem* a, const CQMLListItem* b) { return a->id() < b->id(); }},
            {1, [](const CQMLListItem* a, const CQMLListItem* b) { return Of(a)->m_iValue < Of(b)->m_iValue; }},
        };
    }
    QHash<int, PrimarySortFunction> primarySortFunctions() const override
    {
        if (!s_bPrimary)
            return {};
        return {{0, [](const CQMLListItem* a, const CQMLListItem* b) {
                     return Of(a)->m_bBusy == Of(b)->m_bBusy ? 0 : (Of(a)->m_bBusy ? 1 : -1);
                 }}};
    }
    bool acceptRow() override { return m_bAccepted; }

    void SetValue(int value)
    {
        m_iValue = value;
        NotifyChanged();
    }
    // A change held back for the next batch (ShowLater announces it).
    void SetValueQuietly(int value) { m_iValue = value; }
    // As a new filter hides a row: no change signal of the row's own.
    void SetAcceptedQuietly(bool accepted) { m_bAccepted = accepted; }
    void SetAccepted(bool accepted)
    {
        m_bAccepted = accepted;
        NotifyChanged();
    }

    static bool s_bPrimary;

private:
    static const CTestRow* Of(const CQMLListItem* p) { return static_cast<const CTestRow*>(p); }

    quint32 m_ulID;
    int m_iValue;
    bool m_bBusy;
    bool m_bAccepted = true;
};
bool CTestRow::s_bPrimary = true;

// The ids the proxy shows, top to bottom.
QList<quint32> ShownIds(const QAbstractItemModel& proxy)
{
    QList<quint32> ids;
    for (int i = 0; i < proxy.rowCount(); ++i)
        ids << proxy.index(i, 0).data(CQMLListItem::FirstRole).toUInt();
    return ids;
}

struct SRowSpec
{
    quint32 id;
    int value;
    bool busy;
};

void Fill(CQMLListModel& model, const QList<SRowSpec>& rows)
{
    for (const SRowSpec& r : rows)
        QVERIFY(model.appendRow(new CTestRow(r.id, r.value, r.busy)));
}

} // namespace

Q_DECLARE_METATYPE(QList<quint32>)

class TestQmlListModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { CTestRow::s_bPrimary = true; }

    void modelAnswersRolesByRow()
    {
        CQMLListModel model(new CTestRow);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model, {{7, 70, false}, {3, 30, true}});
        QCOMPARE(model.rowCount(), 2);
        // Two comparators, six roles: the columns are the comparators.
        QCOMPARE(model.roleNames().size(), 6);
        QCOMPARE(model.columnCount(), 2);
        const QModelIndex second = model.index(1, 1);
        auto* pRow = model.data(second, CQMLListItem::ItemRole).value<CQMLListItem*>();
        QVERIFY(pRow);
        QCOMPARE(pRow->id(), 3u);
        QCOMPARE(model.data(second, CTestRow::RoleValue).toInt(), 30);
        QVERIFY(!model.data(second, Qt::DisplayRole).isValid());
        QVERIFY(!model.data(second, CTestRow::RoleExtra1).isValid());
        QCOMPARE(model.find(7), model.itemAt(0));
        QCOMPARE(model.indexFromItem(pRow).row(), 1);
        QVERIFY(!model.find(8));
        CTestRow stranger(3);
        QVERIFY(!model.indexFromItem(&stranger).isValid());
    }

    void secondRowOfAnIdIsRefused()
    {
        CQMLListModel model(new CTestRow);
        Fill(model, {{5, 1, false}});
        QPointer<CTestRow> pSecond = new CTestRow(5, 2);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(!model.appendRow(pSecond));
        QVERIFY(pSecond.isNull());
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, 0), CTestRow::RoleValue).toInt(), 1);
    }

    void removeRowFindsRowsByIdAfterRemovals()
    {
        CQMLListModel model(new CTestRow);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model, {{1, 0, false}, {2, 0, false}, {3, 0, false}, {4, 0, false}});
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QVERIFY(!model.removeRow(99));
        QCOMPARE(removed.count(), 0);
        QPointer<CQMLListItem> pTwo = model.find(2);
        QVERIFY(model.removeRow(2));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(removed.at(0).at(2).toInt(), 1);
        QTRY_VERIFY(pTwo.isNull());
        // The rows behind the removed one moved up and are still found.
        QCOMPARE(model.indexFromItem(model.find(3)).row(), 1);
        QCOMPARE(model.indexFromItem(model.find(4)).row(), 2);
        QVERIFY(model.removeRow(4));
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!model.find(4));
    }

    // Rows removed and appended in random turns, more removed than the list
    // keeps: every id still finds its own row at its place, a changed row's
    // change names that place, and the sorted view matches a fresh sort.
    void rowsFoundAfterManyRemovals_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("turns");
        QTest::addColumn<bool>("fromTheFront");
        QTest::newRow("random rows") << 150 << 500 << false;
        QTest::newRow("first rows") << 40 << 300 << true;
    }
    void rowsFoundAfterManyRemovals()
    {
        QFETCH(int, rows);
        QFETCH(int, turns);
        QFETCH(bool, fromTheFront);
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QVERIFY(proxy.setSorting(1, 0));
        QRandomGenerator random(quint32(rows + turns));
        QList<quint32> listed;
        quint32 nextId = 1;
        const auto append = [&] {
            QVERIFY(model.appendRow(new CTestRow(nextId, random.bounded(1000), random.bounded(3) == 0)));
            listed << nextId++;
        };
        for (int i = 0; i < rows; ++i)
            append();
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        for (int turn = 0; turn < turns; ++turn) {
            if (listed.size() < 2 || random.bounded(2) == 0) {
                append();
            } else {
                const int at = fromTheFront ? 0 : random.bounded(listed.size());
                QVERIFY(model.removeRow(listed.takeAt(at)));
            }
            QCOMPARE(model.rowCount(), listed.size());
            for (int i = 0; i < listed.size(); ++i) {
                CQMLListItem* pItem = model.find(listed.at(i));
                QVERIFY(pItem);
                QCOMPARE(pItem->id(), listed.at(i));
                QCOMPARE(model.indexFromItem(pItem).row(), i);
            }
            const int changed = random.bounded(listed.size());
            changes.clear();
            auto* pRow = static_cast<CTestRow*>(model.find(listed.at(changed)));
            pRow->SetValue(pRow->data(CTestRow::RoleValue).toInt() + 1 + random.bounded(1000));
            QCOMPARE(changes.count(), 1);
            QCOMPARE(changes.at(0).at(0).toModelIndex().row(), changed);
        }
        CQMLSortFilterModel fresh(&model);
        QVERIFY(fresh.setSorting(1, 0));
        QCOMPARE(ShownIds(proxy), ShownIds(fresh));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void clearListAnnouncesAndDestroysAllRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("five") << 5;
    }
    void clearListAnnouncesAndDestroysAllRows()
    {
        QFETCH(int, rows);
        CQMLListModel model(new CTestRow);
        QList<QPointer<CQMLListItem>> made;
        for (int i = 0; i < rows; ++i) {
            auto* pRow = new CTestRow(quint32(i + 1));
            made << pRow;
            QVERIFY(model.appendRow(pRow));
        }
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.clearList();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(removed.count(), rows ? 1 : 0);
        if (rows) {
            QCOMPARE(removed.at(0).at(1).toInt(), 0);
            QCOMPARE(removed.at(0).at(2).toInt(), rows - 1);
        }
        for (const QPointer<CQMLListItem>& p : made)
            QVERIFY(p.isNull());
    }

    void loadingFlagSignalsOnlyChanges()
    {
        CQMLListModel model(new CTestRow);
        QSignalSpy loading(&model, &CQMLListModel::signal_LoadingListChanged);
        model.SetLoadingList(false);
        model.SetLoadingList(true);
        model.SetLoadingList(true);
        model.SetLoadingList(false);
        QCOMPARE(loading.count(), 2);
        QCOMPARE(loading.at(0).at(0).toBool(), true);
        QCOMPARE(loading.at(1).at(0).toBool(), false);
    }

    // Busy rows stay on top in both directions; the others follow the column.
    void primaryComparatorHoldsInBothOrders_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<quint32>>("expected");
        QTest::newRow("primary ascending") << true << 0 << QList<quint32>{2, 4, 3, 1, 5};
        QTest::newRow("primary descending") << true << 1 << QList<quint32>{4, 2, 5, 1, 3};
        QTest::newRow("column only ascending") << false << 0 << QList<quint32>{3, 2, 1, 4, 5};
        QTest::newRow("column only descending") << false << 1 << QList<quint32>{5, 4, 1, 2, 3};
    }
    void primaryComparatorHoldsInBothOrders()
    {
        QFETCH(bool, primary);
        QFETCH(int, order);
        QFETCH(QList<quint32>, expected);
        CTestRow::s_bPrimary = primary;
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model, {{1, 30, false}, {2, 20, true}, {3, 10, false}, {4, 40, true}, {5, 50, false}});
        QVERIFY(proxy.setSorting(1, order));
        QCOMPARE(ShownIds(proxy), expected);
    }

    void sourceOrderWithoutSortColumn()
    {
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        Fill(model, {{3, 1, false}, {1, 3, true}, {2, 2, false}});
        QVERIFY(proxy.setSorting(1, 0));
        QVERIFY(proxy.setSorting(-1, 0));
        QCOMPARE(ShownIds(proxy), (QList<quint32>{3, 1, 2}));
    }

    // A column whose comparator the table lost decides nothing either way.
    void columnWithoutComparatorDecidesNothing()
    {
        CTestRow::s_bPrimary = false;
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        Fill(model, {{3, 1, false}, {1, 3, false}, {2, 2, false}});
        QVERIFY(proxy.setSorting(1, 1));
        QCOMPARE(ShownIds(proxy), (QList<quint32>{1, 2, 3}));
        // Column 1 keeps its place among the columns but loses its comparator.
        const CQMLListItem::SortFunction byId = [](const CQMLListItem* a, const CQMLListItem* b) {
            return a->id() < b->id();
        };
        model.setSortFunctions({{0, byId}, {2, byId}});
        QCOMPARE(model.columnCount(), 2);
        proxy.invalidate();
        QCOMPARE(ShownIds(proxy), (QList<quint32>{3, 1, 2}));
    }

    // Values from QML: only a column with a comparator (or -1) and the orders
    // 0 and 1 are taken; anything else leaves sorting as it was.
    void sortValuesFromQmlAreChecked_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("expectedColumn");
        QTest::addColumn<int>("expectedOrder");
        QTest::newRow("valid") << 0 << 1 << 0 << 1;
        QTest::newRow("none") << -1 << 0 << -1 << 0;
        QTest::newRow("column past the comparators") << 2 << 0 << 1 << 0;
        QTest::newRow("huge column") << 2000000000 << 1 << 1 << 1;
        QTest::newRow("negative column") << -2 << 1 << 1 << 1;
        QTest::newRow("order 2") << 0 << 2 << 0 << 0;
        QTest::newRow("negative order") << 1 << -1 << 1 << 0;
    }
    void sortValuesFromQmlAreChecked()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(int, expectedColumn);
        QFETCH(int, expectedOrder);
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        Fill(model, {{1, 2, false}, {2, 1, false}});
        QVERIFY(proxy.setSorting(1, 0));
        QSignalSpy columnChanged(&proxy, &CQMLSortFilterModel::sortColumnChanged);
        QSignalSpy orderChanged(&proxy, &CQMLSortFilterModel::sortOrderChanged);
        QVERIFY(proxy.setProperty("sortColumn", column));
        QVERIFY(proxy.setProperty("sortOrder", order));
        QCOMPARE(proxy.sortColumn(), expectedColumn);
        QCOMPARE(proxy.sortOrder(), expectedOrder);
        // Written from QML (the header's click), a value taken that differs
        // from column 1 ascending is announced, for the header's arrow.
        QCOMPARE(columnChanged.count(), expectedColumn != 1 ? 1 : 0);
        QCOMPARE(orderChanged.count(), expectedOrder != 0 ? 1 : 0);
        QMetaObject::invokeMethod(&proxy, "sortBy", Q_ARG(int, column), Q_ARG(int, order));
        QCOMPARE(proxy.sortColumn(), expectedColumn);
        QCOMPARE(proxy.rowCount(), 2);
    }

    void setSortingSignalsBoth()
    {
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QSignalSpy columnChanged(&proxy, &CQMLSortFilterModel::sortColumnChanged);
        QSignalSpy orderChanged(&proxy, &CQMLSortFilterModel::sortOrderChanged);
        QVERIFY(proxy.setSorting(0, 1));
        QCOMPARE(columnChanged.count(), 1);
        QCOMPARE(orderChanged.count(), 1);
        QVERIFY(!proxy.setSorting(5, 1));
        QCOMPARE(columnChanged.count(), 1);
    }

    // sortBy sorts in its own direction but the busy rows follow the stored
    // order, which it leaves alone.
    void sortByKeepsStoredOrder()
    {
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        Fill(model, {{1, 10, false}, {2, 20, true}, {3, 30, false}});
        QVERIFY(proxy.setSorting(1, 0));
        proxy.sortBy(1, 1);
        QCOMPARE(proxy.sortOrder(), 0);
        QCOMPARE(proxy.sortColumn(), 1);
        QCOMPARE(ShownIds(proxy), (QList<quint32>{3, 1, 2}));
    }

    void rejectedRowStaysInModel()
    {
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model, {{1, 1, false}, {2, 2, false}, {3, 3, false}});
        QVERIFY(proxy.setSorting(1, 0));
        static_cast<CTestRow*>(model.find(2))->SetAccepted(false);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(ShownIds(proxy), (QList<quint32>{1, 3}));
        static_cast<CTestRow*>(model.find(2))->SetAccepted(true);
        QCOMPARE(ShownIds(proxy), (QList<quint32>{1, 2, 3}));
    }

    // One change re-places its row by a binary search: every row is in order
    // afterwards, one row was filtered, and the comparisons stay near log n.
    void oneChangeReplacesOnlyItsRow_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("newValue");
        QTest::newRow("to the top ascending") << 0 << -5;
        QTest::newRow("to the bottom ascending") << 0 << 5000;
        QTest::newRow("to the middle descending") << 1 << 1001;
        QTest::newRow("in place") << 0 << 1000;
    }
    void oneChangeReplacesOnlyItsRow()
    {
        QFETCH(int, order);
        QFETCH(int, newValue);
        constexpr int Rows = 1000;
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
        for (int i = 0; i < Rows; ++i)
            QVERIFY(model.appendRow(new CTestRow(quint32(i + 1), (i * 7919) % 3001, i % 3 == 0)));
        QVERIFY(proxy.setSorting(1, order));
        QCOMPARE(proxy.rowCount(), Rows);
        const quint64 filterBefore = proxy.FilterCalls();
        const quint64 sortsBefore = proxy.FullSorts();
        const quint64 comparisonsBefore = proxy.Comparisons();
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);

        static_cast<CTestRow*>(model.find(500))->SetValue(newValue);

        QCOMPARE(proxy.FilterCalls() - filterBefore, quint64(1));
        QCOMPARE(proxy.FullSorts(), sortsBefore);
        QCOMPARE(reset.count(), 0);
        const quint64 bound = 4 * quint64(std::ceil(std::log2(double(Rows)))) + 4;
        QVERIFY2(proxy.Comparisons() - comparisonsBefore <= bound,
                 qPrintable(QStringLiteral("%1 comparisons").arg(proxy.Comparisons() - comparisonsBefore)));
        // Every neighbouring pair is in the order the comparators give.
        for (int i = 1; i < proxy.rowCount(); ++i) {
            const QModelIndex upper = proxy.index(i - 1, 0);
            const QModelIndex lower = proxy.index(i, 0);
            const bool busyUpper = upper.data(CTestRow::RoleBusy).toBool();
            const bool busyLower = lower.data(CTestRow::RoleBusy).toBool();
            QVERIFY2(busyUpper || !busyLower, "a busy row below an idle one");
            if (busyUpper == busyLower) {
                const int a = upper.data(CTestRow::RoleValue).toInt();
                const int b = lower.data(CTestRow::RoleValue).toInt();
                QVERIFY2(order == 0 ? a <= b : a >= b, qPrintable(QStringLiteral("row %1 out of order").arg(i)));
            }
        }
        QVERIFY(ShownIds(proxy).contains(500));
    }

    // Starting a transfer does nothing; its end filters and sorts once.
    void listEndFiltersAndSortsOnce_data()
    {
        QTest::addColumn<bool>("sortChangedMeanwhile");
        QTest::newRow("same sorting") << false;
        QTest::newRow("sorting changed during the transfer") << true;
    }
    void listEndFiltersAndSortsOnce()
    {
        QFETCH(bool, sortChangedMeanwhile);
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(proxy.setSorting(1, 0));
        int layouts = 0;
        QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::NoLayoutChangeHint;
        connect(&proxy, &QAbstractItemModel::layoutChanged, this,
                [&layouts, &hint](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint h) {
                    ++layouts;
                    hint = h;
                });
        model.SetLoadingList(true);
        QCOMPARE(layouts, 0);
        for (quint32 i = 1; i <= 50; ++i)
            QVERIFY(model.appendRow(new CTestRow(i, int(100 - i), false)));
        if (sortChangedMeanwhile)
            proxy.sortBy(0, 1);
        layouts = 0;
        const quint64 filterBefore = proxy.FilterCalls();
        const quint64 sortsBefore = proxy.FullSorts();
        model.SetLoadingList(false);
        QCOMPARE(proxy.rowCount(), 50);
        QCOMPARE(proxy.FullSorts() - sortsBefore, quint64(1));
        QCOMPARE(proxy.FilterCalls() - filterBefore, quint64(50));
        QCOMPARE(layouts, 1);
        // Without the hint the page would take it for a reset and make its
        // rows anew.
        QCOMPARE(hint, QAbstractItemModel::VerticalSortHint);
        QCOMPARE(ShownIds(proxy).first(), 50u);
        QCOMPARE(ShownIds(proxy).last(), 1u);
    }

    // While a transfer runs its rows go in as they come, compared with none;
    // its end puts them in order, with what changed meanwhile filtered again,
    // and later changes are placed one by one again.
    void transferRowsWaitForItsEnd_data()
    {
        QTest::addColumn<bool>("proxyMadeDuringTransfer");
        QTest::newRow("proxy made before the transfer") << false;
        QTest::newRow("proxy made while it runs") << true;
    }
    void transferRowsWaitForItsEnd()
    {
        QFETCH(bool, proxyMadeDuringTransfer);
        CQMLListModel model(new CTestRow);
        std::unique_ptr<CQMLSortFilterModel> proxy;
        std::unique_ptr<QAbstractItemModelTester> tester;
        const auto makeProxy = [&] {
            proxy.reset(new CQMLSortFilterModel(&model));
            tester.reset(
                new QAbstractItemModelTester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest));
            QVERIFY(proxy->setSorting(1, 0));
        };
        if (!proxyMadeDuringTransfer)
            makeProxy();
        model.SetLoadingList(true);
        if (proxyMadeDuringTransfer)
            makeProxy();
        const quint64 comparisonsBefore = proxy->Comparisons();
        QList<quint32> arrival;
        for (quint32 id = 1; id <= 30; ++id) {
            // Values fall as ids rise; every fourth row is busy.
            QVERIFY(model.appendRow(new CTestRow(id, int(1000 - 7 * id), id % 4 == 0)));
            arrival << id;
        }
        static_cast<CTestRow*>(model.find(5))->SetValue(2000);
        static_cast<CTestRow*>(model.find(6))->SetAccepted(false);
        QCOMPARE(proxy->Comparisons(), comparisonsBefore);
        QCOMPARE(ShownIds(*proxy).mid(0, 5), arrival.mid(0, 5));

        model.SetLoadingList(false);
        // Busy rows first, each group by rising value; 6 hidden, 5 last.
        QList<quint32> expected;
        for (bool busy : {true, false}) {
            for (quint32 id = 30; id >= 1; --id) {
                if ((id % 4 == 0) == busy && id != 5 && id != 6)
                    expected << id;
            }
        }
        expected << 5;
        QCOMPARE(ShownIds(*proxy), expected);

        // Placed one by one again: the row goes straight to the head of the
        // idle rows.
        static_cast<CTestRow*>(model.find(5))->SetValue(0);
        expected.removeAll(5);
        expected.insert(expected.indexOf(30), 5);
        QCOMPARE(ShownIds(*proxy), expected);
    }

    // A filter answer that changes for a few rows: those rows are removed or
    // inserted, and the sort that follows carries the sort hint; for many
    // rows one layout change without it. Either way every row is asked once.
    void refilterKeepsTheViewsRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("flipped"); // every n-th row changes its answer
        QTest::addColumn<bool>("atListEnd");
        QTest::addColumn<bool>("rowSignals");
        QTest::newRow("list end, nothing changed") << 200 << 0 << true << true;
        QTest::newRow("list end, a few rows") << 200 << 20 << true << true;
        QTest::newRow("list end, many rows") << 200 << 2 << true << false;
        QTest::newRow("filter change, a few rows") << 200 << 40 << false << true;
        QTest::newRow("filter change, many rows") << 200 << 3 << false << false;
    }
    void refilterKeepsTheViewsRows()
    {
        QFETCH(int, rows);
        QFETCH(int, flipped);
        QFETCH(bool, atListEnd);
        QFETCH(bool, rowSignals);
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(proxy.setSorting(1, 0));
        if (atListEnd)
            model.SetLoadingList(true);
        // The rows that change their answer: even ones go, odd ones come.
        const auto flips = [flipped](int i) { return flipped > 0 && i % flipped == 0; };
        for (int i = 1; i <= rows; ++i) {
            auto* row = new CTestRow(quint32(i), (i * 37) % rows, false);
            row->SetAcceptedQuietly(!(flips(i) && i % 2 != 0));
            QVERIFY(model.appendRow(row));
        }
        QSet<quint32> expected;
        for (int i = 1; i <= rows; ++i) {
            const bool now = !(flips(i) && i % 2 == 0);
            static_cast<CTestRow*>(model.find(quint32(i)))->SetAcceptedQuietly(now);
            if (now)
                expected.insert(quint32(i));
        }
        QList<QAbstractItemModel::LayoutChangeHint> hints;
        connect(&proxy, &QAbstractItemModel::layoutChanged, this,
                [&hints](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint h) { hints << h; });
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
        const quint64 filterBefore = proxy.FilterCalls();
        if (atListEnd)
            model.SetLoadingList(false);
        else
            proxy.slot_FilteringChanged();
        QCOMPARE(proxy.FilterCalls() - filterBefore, quint64(rows));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints.first(), rowSignals ? QAbstractItemModel::VerticalSortHint
                                           : QAbstractItemModel::NoLayoutChangeHint);
        if (!rowSignals)
            QCOMPARE(inserted.count() + removed.count(), 0);
        const QList<quint32> shown = ShownIds(proxy);
        QCOMPARE(QSet<quint32>(shown.begin(), shown.end()), expected);
        QCOMPARE(shown.size(), expected.size());
        for (int i = 1; i < proxy.rowCount(); ++i)
            QVERIFY(proxy.index(i - 1, 0).data(CTestRow::RoleValue).toInt() <=
                    proxy.index(i, 0).data(CTestRow::RoleValue).toInt());
    }

    // A language change announces every row once, as its own change: the
    // proxy keeps its rows and their order. A row that left the list is no
    // longer announced, by a language change or by its own change.
    void languageChangeAnnouncesEveryRow()
    {
        CTranslation* pTranslation = CTranslation::GetInstance();
        QVERIFY(pTranslation);
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(proxy.setSorting(1, 0));
        Fill(model, {{1, 3, false}, {2, 1, false}, {3, 2, false}});
        auto* gone = static_cast<CTestRow*>(model.find(2));
        QVERIFY(model.removeRow(2));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
        emit pTranslation->signal_TranslationChanged();
        QCOMPARE(changed.count(), 2);
        QList<int> rows;
        for (const QList<QVariant>& args : qAsConst(changed)) {
            const QModelIndex first = args.at(0).toModelIndex();
            QCOMPARE(args.at(1).toModelIndex().row(), first.row());
            rows << first.row();
        }
        QCOMPARE(rows, (QList<int>{0, 1}));
        QCOMPARE(layouts.count() + reset.count(), 0);
        QCOMPARE(ShownIds(proxy), (QList<quint32>{3, 1}));
        gone->SetValue(0);
        QCOMPARE(changed.count(), 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void filterChangeRefiltersEveryRow()
    {
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        Fill(model, {{1, 1, false}, {2, 2, false}});
        QCOMPARE(proxy.rowCount(), 2);
        static_cast<CTestRow*>(model.find(1))->SetAcceptedQuietly(false);
        QCOMPARE(proxy.rowCount(), 2);
        const quint64 before = proxy.FilterCalls();
        proxy.slot_FilteringChanged();
        QCOMPARE(ShownIds(proxy), (QList<quint32>{2}));
        QCOMPARE(proxy.FilterCalls() - before, quint64(2));
    }

    // A row removed by a listener of its own change signal.
    void rowRemovedInsideItsOwnSignal()
    {
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(model, {{1, 1, false}, {2, 2, false}, {3, 3, false}});
        QVERIFY(proxy.setSorting(1, 0));
        auto* pRow = static_cast<CTestRow*>(model.find(2));
        QPointer<CTestRow> guard = pRow;
        connect(pRow, &CQMLListItem::dataChanged, &model, [&model] { model.removeRow(2); });
        pRow->SetValue(9);
        QCOMPARE(ShownIds(proxy), (QList<quint32>{1, 3}));
        QTRY_VERIFY(guard.isNull());
    }

    // Rows that their main information completes wait for the model's next
    // batch: announced together, each placed in order, none twice, and a
    // row removed or a list cleared meanwhile never announced.
    void heldBackRowsShownInOneBatch_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("clearMeanwhile");
        QTest::newRow("at once") << 0 << false;
        QTest::newRow("held back") << 20 << false;
        QTest::newRow("held back, list cleared") << 20 << true;
    }
    void heldBackRowsShownInOneBatch()
    {
        QFETCH(int, delay);
        QFETCH(bool, clearMeanwhile);
        CQMLListModel model(new CTestRow);
        model.SetChangeDelay(delay);
        CQMLSortFilterModel proxy(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(proxy.setSorting(1, 0));
        Fill(model, {{1, 10, false}, {2, 30, false}, {3, 50, false}});
        for (quint32 id = 4; id <= 7; ++id) {
            auto* pRow = new CTestRow(id, int(id) * 10 - 35, false);
            pRow->SetAcceptedQuietly(false);
            QVERIFY(model.appendRow(pRow));
        }
        QCOMPARE(ShownIds(proxy), (QList<quint32>{1, 2, 3}));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy flushed(&model, &CQMLListModel::signal_ChangesFlushed);
        for (quint32 id = 4; id <= 7; ++id) {
            auto* pRow = static_cast<CTestRow*>(model.find(id));
            pRow->SetAcceptedQuietly(true);
            model.ShowLater(pRow);
            model.ShowLater(pRow);
        }
        QVERIFY(model.removeRow(6));
        if (delay == 0) {
            QCOMPARE(changed.count(), 8);
            QCOMPARE(ShownIds(proxy), (QList<quint32>{4, 1, 5, 2, 7, 3}));
            return;
        }
        QCOMPARE(changed.count(), 0);
        QVERIFY(model.IsChangePending(4));
        QVERIFY(!model.IsChangePending(6));
        QCOMPARE(ShownIds(proxy), (QList<quint32>{1, 2, 3}));
        if (clearMeanwhile) {
            model.clearList();
            QVERIFY(!model.IsChangePending(4));
            model.FlushChanges();
            QCOMPARE(changed.count(), 0);
            QCOMPARE(flushed.count(), 0);
            QCOMPARE(proxy.rowCount(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(flushed.count(), 1, 2000);
        QCOMPARE(changed.count(), 3);
        QVERIFY(!model.IsChangePending(4));
        QCOMPARE(ShownIds(proxy), (QList<quint32>{4, 1, 5, 2, 7, 3}));
    }

    // A batch of held-back rows up to the limit is announced row by row; a
    // bigger one (a list's first fill) as one layout change of the model,
    // which the proxy tells its view as one insertion at the end and one
    // sort with the vertical hint (into an empty list: the insertion alone,
    // in order), so that the page keeps the rows it made. Either way the
    // rows end in the proxy's order, and a listener may delete the model
    // inside the announcement.
    void bigBatchShownInOnePass_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("deleteModel");
        QTest::addColumn<bool>("startEmpty");
        QTest::addColumn<bool>("removeInside");
        QTest::newRow("at the limit") << CQMLListModel::RowByRowLimit << false << false << false;
        QTest::newRow("one over") << CQMLListModel::RowByRowLimit + 1 << false << false << false;
        QTest::newRow("a first fill") << 2000 << false << false << false;
        QTest::newRow("a first fill, empty list") << 2000 << false << true << false;
        QTest::newRow("a row removed inside the insertion") << 2000 << false << false << true;
        QTest::newRow("model deleted, row by row") << CQMLListModel::RowByRowLimit << true << false << false;
        QTest::newRow("model deleted, in one pass") << 2000 << true << false << false;
    }
    void bigBatchShownInOnePass()
    {
        QFETCH(int, count);
        QFETCH(bool, deleteModel);
        QFETCH(bool, startEmpty);
        QFETCH(bool, removeInside);
        QPointer<CQMLListModel> model = new CQMLListModel(new CTestRow);
        const auto cleanup = qScopeGuard([&model] { delete model; });
        model->SetChangeDelay(20);
        CQMLSortFilterModel proxy(model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(proxy.setSorting(1, 1));
        // Shown rows first, then hidden ones whose values fall between.
        QHash<quint32, int> values;
        if (!startEmpty) {
            Fill(*model, {{1, 250, false}, {2, 500, false}, {3, 750, false}});
            values = {{1, 250}, {2, 500}, {3, 750}};
        }
        for (int i = 0; i < count; ++i) {
            const quint32 id = 10 + quint32(i);
            const int value = int((id * 7919) % 1000);
            auto* pRow = new CTestRow(id, value, false);
            pRow->SetAcceptedQuietly(false);
            QVERIFY(model->appendRow(pRow));
            values.insert(id, value);
        }
        QCOMPARE(proxy.rowCount(), startEmpty ? 0 : 3);
        for (int i = 0; i < count; ++i) {
            auto* pRow = static_cast<CTestRow*>(model->find(10 + quint32(i)));
            pRow->SetAcceptedQuietly(true);
            model->ShowLater(pRow);
        }
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
        QSignalSpy relaid(&proxy, &QAbstractItemModel::layoutChanged);
        QList<QAbstractItemModel::LayoutChangeHint> hints;
        connect(&proxy, &QAbstractItemModel::layoutAboutToBeChanged, this,
                [&hints](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint h) { hints << h; });
        connect(&proxy, &QAbstractItemModel::layoutChanged, this,
                [&hints](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint h) { hints << h; });
        QSignalSpy flushed(model.data(), &CQMLListModel::signal_ChangesFlushed);
        if (deleteModel) {
            const auto gone = [&model] { delete model; };
            connect(model, &QAbstractItemModel::dataChanged, this, gone);
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, gone);
        }
        if (removeInside) {
            // A row of the batch and a row shown before leave while the view
            // hears of the batch.
            connect(&proxy, &QAbstractItemModel::rowsInserted, this, [&model, &values] {
                if (model->removeRow(2))
                    values.remove(2);
                if (model->removeRow(11))
                    values.remove(11);
            });
        }
        model->FlushChanges();
        if (deleteModel) {
            QVERIFY(model.isNull());
            QCOMPARE(flushed.count(), 0);
            QCOMPARE(proxy.rowCount(), 0);
            return;
        }
        const bool onePass = count > CQMLListModel::RowByRowLimit;
        QCOMPARE(inserted.count(), onePass ? 1 : count);
        QCOMPARE(reset.count(), 0);
        if (!removeInside) {
            QCOMPARE(relaid.count(), onePass && !startEmpty ? 1 : 0);
            for (const QAbstractItemModel::LayoutChangeHint hint : qAsConst(hints))
                QCOMPARE(hint, QAbstractItemModel::VerticalSortHint);
        }
        QCOMPARE(flushed.count(), 1);
        QVERIFY(!model->IsChangePending(10));
        // Highest value first; equal values keep the source's order.
        QList<quint32> expected = values.keys();
        std::sort(expected.begin(), expected.end());
        std::stable_sort(expected.begin(), expected.end(),
                         [&values](quint32 a, quint32 b) { return values.value(a) > values.value(b); });
        QCOMPARE(ShownIds(proxy), expected);
    }

    // A big batch is placed among the rows already shown, which keep their
    // order: only the batch's rows are filtered again, and they are found
    // their places by search, not by sorting the whole list. Rows of the
    // batch may also move or leave the filter. The order is that of a fresh
    // sort of the whole list.
    //
    // The view hears of hidden rows as removals, of revealed ones as one
    // insertion, then of one sort with the vertical hint; rows hidden in
    // too many places for a removal each make it one layout change without
    // the hint. The source order (column -1) holds the same way.
    void bigBatchPlacesOnlyItsRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<int>("moveAndHide"); // every n-th shown row changes; 0: none
        QTest::newRow("revealed, ascending") << 1 << 0 << true << 0;
        QTest::newRow("revealed, descending") << 1 << 1 << true << 0;
        QTest::newRow("revealed, no primary key") << 1 << 0 << false << 0;
        QTest::newRow("revealed, moved and hidden, ascending") << 1 << 0 << true << 97;
        QTest::newRow("revealed, moved and hidden, descending") << 1 << 1 << false << 97;
        QTest::newRow("revealed, hidden in many places") << 1 << 0 << true << 31;
        QTest::newRow("revealed, source order, moved and hidden") << -1 << 0 << true << 97;
    }
    void bigBatchPlacesOnlyItsRows()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(bool, primary);
        QFETCH(int, moveAndHide);
        CTestRow::s_bPrimary = primary;
        constexpr quint32 Shown = 5000;
        constexpr quint32 Revealed = 400;
        CQMLListModel model(new CTestRow);
        model.SetChangeDelay(20);
        CQMLSortFilterModel proxy(&model);
        QVERIFY(proxy.setSorting(column, order));
        // Few distinct values: equal rows must keep the source's order. The
        // revealed rows sit between the shown ones in the source too.
        for (quint32 id = 1; id <= Shown + Revealed; ++id) {
            auto* pRow = new CTestRow(id, int((id * 7919) % 97), id % 5 == 0);
            pRow->SetAcceptedQuietly(id % 13 != 0 || id > Revealed * 13);
            QVERIFY(model.appendRow(pRow));
        }
        QCOMPARE(proxy.rowCount(), int(Shown));
        int batch = 0;
        QList<quint32> hidden;
        for (quint32 id = 13; id <= Revealed * 13; id += 13, ++batch) {
            auto* pRow = static_cast<CTestRow*>(model.find(id));
            pRow->SetAcceptedQuietly(true);
            model.ShowLater(pRow);
        }
        if (moveAndHide > 0) {
            for (quint32 id = 7; id <= Shown; id += quint32(moveAndHide)) {
                if (id % 13 == 0)
                    continue;
                auto* pRow = static_cast<CTestRow*>(model.find(id));
                if (id % 2) {
                    pRow->SetValueQuietly(int(id % 89) + 3);
                } else {
                    pRow->SetAcceptedQuietly(false);
                    hidden << id;
                }
                model.ShowLater(pRow);
                ++batch;
            }
        }
        QVERIFY(batch > CQMLListModel::RowByRowLimit);
        // Only now: the tester walks the whole list at every row inserted.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 filtered = proxy.FilterCalls();
        const quint64 compared = proxy.Comparisons();
        const quint64 sorts = proxy.FullSorts();
        // The hidden rows' runs of neighbouring places in the shown order.
        QList<int> places;
        const QList<quint32> before = ShownIds(proxy);
        for (const quint32 id : qAsConst(hidden))
            places << before.indexOf(id);
        std::sort(places.begin(), places.end());
        int runs = 0;
        for (int i = 0; i < places.size(); ++i)
            runs += i == 0 || places.at(i - 1) != places.at(i) - 1 ? 1 : 0;
        QSignalSpy relaid(&proxy, &QAbstractItemModel::layoutChanged);
        QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
        QList<QAbstractItemModel::LayoutChangeHint> hints;
        connect(&proxy, &QAbstractItemModel::layoutChanged, this,
                [&hints](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint h) { hints << h; });
        model.FlushChanges();
        QCOMPARE(relaid.count(), 1);
        QCOMPARE(reset.count(), 0);
        // A removal per run, up to the proxy's limit of 64.
        const bool scattered = runs > 64;
        QCOMPARE(hints.first(), scattered ? QAbstractItemModel::NoLayoutChangeHint
                                          : QAbstractItemModel::VerticalSortHint);
        QCOMPARE(inserted.count(), scattered ? 0 : 1);
        QCOMPARE(removed.count(), scattered ? 0 : runs);
        QCOMPARE(proxy.FilterCalls() - filtered, quint64(batch));
        QCOMPARE(proxy.FullSorts(), sorts);
        // A sort of the whole list takes over 60,000 comparisons here.
        QVERIFY2(proxy.Comparisons() - compared < 30000, QByteArray::number(proxy.Comparisons() - compared).constData());
        CQMLSortFilterModel fresh(&model);
        QVERIFY(fresh.setSorting(column, order));
        QCOMPARE(proxy.rowCount(), fresh.rowCount());
        QCOMPARE(ShownIds(proxy), ShownIds(fresh));
        // Both sorts go by the proxy's own order: the rows' values say the
        // same, busy rows first, equal rows in id (source) order; without a
        // sort column the source order alone.
        const QList<quint32> shown = ShownIds(proxy);
        for (int i = 1; i < shown.size(); ++i) {
            const QModelIndex upper = proxy.index(i - 1, 0);
            const QModelIndex lower = proxy.index(i, 0);
            const bool busyUpper = upper.data(CTestRow::RoleBusy).toBool();
            const bool busyLower = lower.data(CTestRow::RoleBusy).toBool();
            const int valueUpper = upper.data(CTestRow::RoleValue).toInt();
            const int valueLower = lower.data(CTestRow::RoleValue).toInt();
            bool inOrder = shown.at(i - 1) < shown.at(i);
            if (column >= 0 && primary && busyUpper != busyLower)
                inOrder = busyUpper;
            else if (column == 1 && valueUpper != valueLower)
                inOrder = order == 0 ? valueUpper < valueLower : valueUpper > valueLower;
            QVERIFY2(inOrder, qPrintable(QStringLiteral("rows %1 and %2 at %3").arg(shown.at(i - 1)).arg(shown.at(i)).arg(i)));
        }
    }

    // A listener of the batch that removes rows, or the whole model, while
    // the batch is announced: the rows left are each announced once.
    void batchAnnouncedWhileRowsGo_data()
    {
        QTest::addColumn<bool>("deleteModel");
        QTest::newRow("rows removed") << false;
        QTest::newRow("model deleted") << true;
    }
    void batchAnnouncedWhileRowsGo()
    {
        QFETCH(bool, deleteModel);
        QPointer<CQMLListModel> model = new CQMLListModel(new CTestRow);
        model->SetChangeDelay(20);
        CQMLSortFilterModel proxy(model);
        QVERIFY(proxy.setSorting(1, 0));
        for (quint32 id = 1; id <= 6; ++id) {
            auto* pRow = new CTestRow(id, int(id), false);
            pRow->SetAcceptedQuietly(false);
            QVERIFY(model->appendRow(pRow));
        }
        for (quint32 id = 1; id <= 6; ++id) {
            auto* pRow = static_cast<CTestRow*>(model->find(id));
            pRow->SetAcceptedQuietly(true);
            model->ShowLater(pRow);
        }
        QList<quint32> announced;
        connect(model, &QAbstractItemModel::dataChanged, this,
                [&announced, model, deleteModel](const QModelIndex& topLeft) {
                    const quint32 id = topLeft.data(CQMLListItem::FirstRole).toUInt();
                    announced << id;
                    if (id != 2)
                        return;
                    if (deleteModel) {
                        delete model;
                        return;
                    }
                    // One row before the next pending ones, one after.
                    model->removeRow(1);
                    model->removeRow(5);
                });
        model->FlushChanges();
        if (deleteModel) {
            QVERIFY(model.isNull());
            QCOMPARE(announced, (QList<quint32>{1, 2}));
            QCOMPARE(proxy.rowCount(), 0);
            return;
        }
        QCOMPARE(announced, (QList<quint32>{1, 2, 3, 4, 6}));
        QCOMPARE(ShownIds(proxy), (QList<quint32>{2, 3, 4, 6}));
        delete model;
    }

    // The page logs its shown rows once they hold still: one signal after a
    // burst of changes of any kind, none while the rows' log is off (the
    // page's own handler per row once cost a transfer more than its rows).
    void shownRowsSettleOnceAfterABurst_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("logging");
        for (const bool logging : {true, false}) {
            const char* suffix = logging ? "" : ", log off";
            QTest::newRow(qPrintable(QStringLiteral("rows inserted%1").arg(suffix))) << "insert" << logging;
            QTest::newRow(qPrintable(QStringLiteral("rows removed%1").arg(suffix))) << "remove" << logging;
            QTest::newRow(qPrintable(QStringLiteral("rows changed%1").arg(suffix))) << "change" << logging;
            QTest::newRow(qPrintable(QStringLiteral("rows shown%1").arg(suffix))) << "show" << logging;
            QTest::newRow(qPrintable(QStringLiteral("resorted%1").arg(suffix))) << "sort" << logging;
        }
    }
    void shownRowsSettleOnceAfterABurst()
    {
        QFETCH(QString, change);
        QFETCH(bool, logging);
        QLoggingCategory::setFilterRules(logging ? QStringLiteral("kestrova.lobby.rows.debug=true") : QString());
        CQMLListModel model(new CTestRow);
        CQMLSortFilterModel proxy(&model);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(proxy.setSorting(1, 0));
        QList<SRowSpec> rows;
        for (quint32 id = 1; id <= 200; ++id)
            rows.append({id, int(id % 17), false});
        Fill(model, rows);
        QSignalSpy settled(&proxy, &CQMLSortFilterModel::rowsSettled);
        if (logging)
            QTRY_COMPARE_WITH_TIMEOUT(settled.count(), 1, 2000);
        settled.clear();
        for (quint32 id = 1; id <= 200; id += 2) {
            auto* pRow = static_cast<CTestRow*>(model.find(id));
            if (change == QLatin1String("insert"))
                QVERIFY(model.appendRow(new CTestRow(1000 + id, int(id % 5), false)));
            else if (change == QLatin1String("remove"))
                QVERIFY(model.removeRow(id));
            else if (change == QLatin1String("change"))
                pRow->SetValue(int(id % 7));
            else if (change == QLatin1String("show"))
                pRow->SetAccepted(id % 4 == 1);
            else
                proxy.sortBy(0, int(id / 2 % 2));
        }
        QCOMPARE(settled.count(), 0);
        if (logging) {
            QTRY_COMPARE_WITH_TIMEOUT(settled.count(), 1, 2000);
        } else {
            QTest::qWait(2 * CQMLSortFilterModel::RowsSettledMs);
            QCOMPARE(settled.count(), 0);
        }
    }

    // A model deleted under its proxy leaves the proxy empty, not dangling.
    void proxyOutlivesItsModel()
    {
        auto* pModel = new CQMLListModel(new CTestRow);
        CQMLSortFilterModel proxy(pModel);
        Fill(*pModel, {{1, 1, false}});
        QCOMPARE(proxy.rowCount(), 1);
        delete pModel;
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setSorting(-1, 1);
        proxy.slot_FilteringChanged();
    }
};

QTEST_GUILESS_MAIN(TestQmlListModel)
#include "tst_qmllistmodel.moc"
