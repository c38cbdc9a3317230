/*
 * Checks the table models the way a view uses them: rows go into a table, and order, clicks,
 * stored state and change signals are read back from it or from its sorted proxy. NewTable() makes
 * most tables, puts model testers on them and notes them in a list that cleanup() deletes after
 * each test. Sort state and column widths are stored under the table's name and outlive the table,
 * so a test takes a name of its own unless it wants to find earlier state. The stores are opened
 * once and closed after the settings objects are gone.
 */
#include "CConfig.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTable.h"
#include "CModelAbstractTableHeader.h"
#include "CModelAbstractTableRow.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TableView.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

namespace {
// Starts one above Qt::UserRole (256), clear of Qt's own roles. The columns follow the same order:
// 0 is id, 1 is name, 2 is stack.
enum ERole { eId = 257, eName, eStack };

// A game row: id, name and stack; in a group or not; counts how often the
// filter asked it.
class CGameRow : public CModelAbstractTableRow
{
public:
    // An id of 0 and a null name leave their roles unset, which roleValues() relies on. The stack
    // is set even when it is 0, so setting 0 again later is no change.
    CGameRow(quint32 id = 0, const QString& name = QString(), int stack = 0, bool group = false) : m_bGroup(group)
    {
        if (id)
            SetRoleValue(eId, id);
        if (!name.isNull())
            SetRoleValue(eName, name);
        SetRoleValue(eStack, stack);
    }

    quint32 id() const override { return GetRoleValue(eId).toUInt(); }
    QHash<int, QByteArray> GetRoleNames() const override { return {{eId, "id"}, {eName, "name"}, {eStack, "stack"}}; }
    QHash<int, TableModel::SortFunction> sortFunctions() const override
    {
        // Column 0 (id) has no sort function on purpose.
        return {{1,
                 [](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                     return l->GetRoleValue(eName).toString() < r->GetRoleValue(eName).toString();
                 }},
                {2, [](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                     // Counted in this function alone, so the number tells how many pairs a sort
                     // by column 2 had to compare by stack.
                     ++s_iStackCompared;
                     return l->GetRoleValue(eStack).toInt() < r->GetRoleValue(eStack).toInt();
                 }}};
    }
    // Hides names that begin with a minus sign. The call is counted before the answer, so hidden
    // rows count as well.
    bool acceptRow() override
    {
        ++m_iAsked;
        return !GetRoleValue(eName).toString().startsWith(QLatin1Char('-'));
    }

    // A plain member and not a role: it is fixed at construction, and GroupFirst() reads it
    // without the table knowing of it.
    bool m_bGroup;
    int m_iAsked = 0;
    // Comparisons by stack, of all rows.
    static int s_iStackCompared;
};

int CGameRow::s_iStackCompared = 0;

// Records the ids handed to the click handlers, single and double clicks apart, so a test can
// compare them with what signal_RowClicked carried.
class CGameTable : public CModelAbstractTable
{
public:
    using CModelAbstractTable::CModelAbstractTable;
    void RowClicked(quint32 id) override { m_lClicked << int(id); }
    void RowDoubleClicked(quint32 id) override { m_lDoubleClicked << int(id); }
    QList<int> m_lClicked;
    QList<int> m_lDoubleClicked;
};

// Answers 0 when both rows are in the group or both are out, which leaves the pair to the column's
// own function. Otherwise 1 puts the left row ahead and -1 the right one. The casts require that
// the table holds nothing but CGameRow objects.
qint32 GroupFirst(CModelAbstractTableRow* l, CModelAbstractTableRow* r)
{
    const bool lg = static_cast<CGameRow*>(l)->m_bGroup;
    const bool rg = static_cast<CGameRow*>(r)->m_bGroup;
    return lg == rg ? 0 : (lg ? 1 : -1);
}

// The element ids in the proxy's order.
QList<int> Order(const QAbstractItemModel* proxy)
{
    QList<int> ids;
    // Rows the filter hides are missing from the proxy, so comparing the result checks the filter
    // along with the order.
    for (int i = 0; i < proxy->rowCount(); ++i)
        ids << proxy->index(i, 0).data(eId).toInt();
    return ids;
}
} // namespace

class TestTableModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void headersFromRoleNames();
    void firstRowReportedClicked();
    void firstShownRowReportedClicked();
    void choiceKeptOverReload();
    void clicksInProxyOrder();
    void roleValues();
    void roleValueChangeOnlyOnDifference();
    void primaryFunctionGroups_data();
    void primaryFunctionGroups();
    void primaryFunctionOnlyUnderItsColumn();
    void columnWithoutSortFunctionKeepsOrder();
    void filterOnlyWhenFiltering_data();
    void filterOnlyWhenFiltering();
    void defaultSortColumn_data();
    void defaultSortColumn();
    void sortStateStored();
    void sortStateWrittenOnlyOnChange();
    void widthsStoredByName();
    void widthsNotStored_data();
    void widthsNotStored();
    void removedRowIsForgotten();
    void clearList();
    void rowListedOnce();
    void rowDeletedByItsOwnerLeaves();
    void changedRowMovesAlone();
    void rowInTwoTables();
    void placesAfterRemovals_data();
    void placesAfterRemovals();
    void icons();
    void tableWithoutPrototype();

private:
    // A table with the model tester on it and on its proxy.
    CGameTable* NewTable(const QString& name, bool sorting = true, bool filtering = false, bool resizing = true);

    std::unique_ptr<CTestInstallation> m_pInstall;
    // Deleted by cleanup() after each test. A test that deletes a table itself has to take it out
    // of the list first, as rowInTwoTables() does, or it would be deleted twice.
    QList<QObject*> m_lTables;
};

void TestTableModels::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(TestStores::OpenAll());
}

// The singletons go first and the event loop turns while the stores are still open; anything they
// leave to the loop would otherwise run after the stores were closed.
void TestTableModels::cleanupTestCase()
{
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

// Emptying the list matters because widthsStoredByName() also calls this in mid-test, and the call
// after that test would otherwise delete the same tables again.
void TestTableModels::cleanup()
{
    qDeleteAll(m_lTables);
    m_lTables.clear();
}

CGameTable* TestTableModels::NewTable(const QString& name, bool sorting, bool filtering, bool resizing)
{
    // The constructor takes resizing before sorting and filtering, while this function takes it
    // last; three bools in the wrong order would still compile.
    auto* table = new CGameTable(new CGameRow, name, resizing, sorting, filtering);
    // In QtTest mode a broken model rule fails the running test. The table is the parent of both
    // testers, so they go when it goes.
    new QAbstractItemModelTester(table, QAbstractItemModelTester::FailureReportingMode::QtTest, table);
    new QAbstractItemModelTester(table->GetSortedTable(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 table);
    m_lTables << table;
    return table;
}

void TestTableModels::headersFromRoleNames()
{
    CGameTable* table = NewTable(QString(), true, false, true);
    QCOMPARE(table->columnCount(), 4); // allmap counts as a column
    QStringList roles;
    for (const QVariant& v : table->getHeaders()) {
        auto* header = v.value<CModelAbstractTableHeader*>();
        QVERIFY(header);
        QVERIFY(header->IsResizeable());
        // No width and no default has been set yet, and both read as -1 until then.
        QCOMPARE(header->GetWidth(), -1.0);
        QCOMPARE(header->GetDefaultWidth(), -1);
        QCOMPARE(header->GetTitle()->GetTranslatedText(), header->GetRole());
        roles << header->GetRole();
    }
    // Three headers stand against four columns, since allmap gets no header.
    QCOMPARE(roles, QStringList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("stack")}));
    QCOMPARE(table->roleNames().value(TableModel::ulAllMapRole), QByteArray("allmap"));
    QVERIFY(!NewTable(QString(), true, false, false)->GetHeaders().first()->IsResizeable());
}

// The table reports the first row it gets as a single click, though nobody clicked. Rows 8 and 9
// come when there already is a first row, so the count stays at 1.
void TestTableModels::firstRowReportedClicked()
{
    CGameTable* table = NewTable(QStringLiteral("first"));
    QSignalSpy spy(table, &CModelAbstractTable::signal_RowClicked);
    table->AppendRow(new CGameRow(7, QStringLiteral("a"), 1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 7);
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    QCOMPARE(table->m_lClicked, QList<int>{7});
    table->AppendRow(new CGameRow(8, QStringLiteral("b"), 2));
    table->AppendRow(new CGameRow(9, QStringLiteral("c"), 3));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(table->m_lClicked, QList<int>{7});
}

// A row the filter hides is no row of the view: the first row shown is the
// one reported, and a click outside the view names nothing (its id would
// read as 0).
void TestTableModels::firstShownRowReportedClicked()
{
    CGameTable* table = NewTable(QStringLiteral("firstshown"), true, true);
    QSignalSpy spy(table, &CModelAbstractTable::signal_RowClicked);
    table->AppendRow(new CGameRow(5, QStringLiteral("-hidden"), 1));
    QCOMPARE(spy.count(), 0);
    QVERIFY(table->m_lClicked.isEmpty());
    // This is row 1 of the table but row 0 of the view, because id 5 is hidden; the report
    // therefore comes now and not with the first append.
    table->AppendRow(new CGameRow(7, QStringLiteral("a"), 2));
    QCOMPARE(table->m_lClicked, QList<int>{7});
    table->AppendRow(new CGameRow(8, QStringLiteral("b"), 3));
    QCOMPARE(table->m_lClicked, QList<int>{7});
    // The view shows ids 7 and 8 as rows 0 and 1. Row 2 is just past the end, though the table
    // itself does have a row 2, and -1 lies before the start.
    table->rowClicked(2, false);
    table->rowClicked(-1, true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(table->m_lClicked, QList<int>{7});
    QVERIFY(table->m_lDoubleClicked.isEmpty());
}

// While a reload holds the choice its first row is nobody's choice; its end
// selects the chosen row while the view shows it, else the first.
void TestTableModels::choiceKeptOverReload()
{
    CGameTable* table = NewTable(QStringLiteral("choicekept"), true, true);
    table->GetSortedTable()->SetSortColumn(1);
    // Ids 1, 2 and 3 get the names b, c and d, so the order by name equals the order by id.
    for (int id : {1, 2, 3})
        table->AppendRow(new CGameRow(quint32(id), QString(QChar('a' + id)), id));
    // View row 1 is id 2, which becomes the choice to be kept.
    table->rowClicked(1, false);
    QCOMPARE(table->GetChosenID(), 2u);
    QSignalSpy row(table, &CModelAbstractTable::signal_SelectRow);
    QSignalSpy first(table, &CModelAbstractTable::signal_SelectFirst);
    table->ClearList();
    // Held before the first append, because id 3 arrives first in the empty table and would
    // otherwise be reported as clicked and replace the choice.
    table->HoldChoice(true);
    for (int id : {3, 2, 1})
        table->AppendRow(new CGameRow(quint32(id), QString(QChar('a' + id)), id));
    table->HoldChoice(false);
    // The 1 comes from the very first append and the 2 from the click; the reload has added
    // nothing.
    QCOMPARE(table->m_lClicked, (QList<int>{1, 2}));
    table->SelectChosenOrFirst();
    QCOMPARE(row.count(), 1);
    // The signal carries a row of the view, not an id: sorted by name, id 2 stands at row 1 again.
    QCOMPARE(row.at(0).at(0).toInt(), 1);
    QCOMPARE(first.count(), 0);
    // Hidden now: the first row.
    static_cast<CGameRow*>(table->Find(2))->SetRoleValue(eName, QStringLiteral("-b"));
    // Applies the filter to the new name first, so that the selection below finds id 2 gone from
    // the view.
    table->GetSortedTable()->slot_FilteringChanged();
    table->SelectChosenOrFirst();
    QCOMPARE(row.count(), 1);
    QCOMPARE(first.count(), 1);
}

void TestTableModels::clicksInProxyOrder()
{
    CGameTable* table = NewTable(QStringLiteral("clicks"));
    table->AppendRow(new CGameRow(1, QStringLiteral("b"), 10));
    table->AppendRow(new CGameRow(2, QStringLiteral("a"), 20));
    // By name, id 2 (a) comes before id 1 (b), so view row 0 is row 1 of the table. A click
    // resolved against the table instead would report the wrong id.
    table->GetSortedTable()->SetSortColumn(1);
    // Made after the appends, so the automatic report of the first row isn't counted.
    QSignalSpy spy(table, &CModelAbstractTable::signal_RowClicked);
    table->rowClicked(0, true);
    table->rowClicked(1, false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QCOMPARE(table->m_lDoubleClicked, QList<int>{2});
    QCOMPARE(table->m_lClicked.last(), 1);
}

void TestTableModels::roleValues()
{
    CGameTable* table = NewTable(QString());
    auto* row = new CGameRow(5, QString(), 40);
    table->AppendRow(row);
    const QModelIndex index = table->index(0, 0);
    // The null name was left unset. Read through an index, such a role yields its own number, here
    // the int 258.
    QCOMPARE(index.data(eName), QVariant(int(eName)));
    QCOMPARE(index.data(eName).type(), QVariant::Int);
    QCOMPARE(index.data(eStack).toInt(), 40);
    QCOMPARE(index.data(TableModel::ulRowObjectRole).value<CModelAbstractTableRow*>(), row);
    QVERIFY(!index.data(Qt::DisplayRole).isValid());
    // The map treats the same unset role differently: its name entry is invalid and doesn't hold
    // the role number.
    const QVariantMap all = index.data(TableModel::ulAllMapRole).toMap();
    QCOMPARE(all.value(QStringLiteral("id")).toInt(), 5);
    QVERIFY(!all.value(QStringLiteral("name")).isValid());
    QCOMPARE(table->GetIndexFromItem(row), index);
    // A null item gives an invalid index, and an unknown id below gives a null row; neither is an
    // error.
    QVERIFY(!table->GetIndexFromItem(nullptr).isValid());
    QCOMPARE(table->Find(5), row);
    QCOMPARE(table->Find(6), nullptr);
}

void TestTableModels::roleValueChangeOnlyOnDifference()
{
    CGameRow row;
    QSignalSpy spy(&row, &CModelAbstractTableRow::signal_DataChanged);
    row.SetRoleValue(eName, QStringLiteral("x"));
    // The same value a second time sends no signal, so the count stays at 1.
    row.SetRoleValue(eName, QStringLiteral("x"));
    QCOMPARE(spy.count(), 1);
    row.SetRoleValue(eStack, 0); // already 0
    QCOMPARE(spy.count(), 1);
    // Called directly, this announces a change without comparing values, so the count rises though
    // nothing differs.
    row.DataChanged();
    QCOMPARE(spy.count(), 2);
}

// A primary function groups rows above the column order whichever way the
// column is sorted.
void TestTableModels::primaryFunctionGroups_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("expected");
    // The stacks of ids 1 to 4 are 40, 30, 20 and 10, and 2 and 4 are in the group. Ascending
    // gives 4 (10) and 2 (30), then 3 (20) and 1 (40). Descending turns the order round inside
    // each part, while the group stays on top.
    QTest::newRow("ascending") << 0 << QList<int>{4, 2, 3, 1};
    QTest::newRow("descending") << 1 << QList<int>{2, 4, 1, 3};
}

void TestTableModels::primaryFunctionGroups()
{
    QFETCH(int, order);
    QFETCH(QList<int>, expected);
    CGameTable* table = NewTable(QStringLiteral("groups"));
    // The key is the column the function belongs to, here the stack column that is sorted below.
    table->SetPrimarySortFunctions({{2, &GroupFirst}});
    table->AppendRow(new CGameRow(1, QStringLiteral("d"), 40));
    table->AppendRow(new CGameRow(2, QStringLiteral("c"), 30, true));
    table->AppendRow(new CGameRow(3, QStringLiteral("b"), 20));
    table->AppendRow(new CGameRow(4, QStringLiteral("a"), 10, true));
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    proxy->SetSortOrder(order);
    proxy->SetSortColumn(2);
    QCOMPARE(Order(proxy), expected);
}

// A primary function takes part only while its own column sorts.
void TestTableModels::primaryFunctionOnlyUnderItsColumn()
{
    CGameTable* table = NewTable(QStringLiteral("beyond"));
    int asked1 = 0;
    int asked2 = 0;
    // Both functions group alike and differ just in the counter they raise, so the counters tell
    // which one was asked.
    table->SetPrimarySortFunctions({{1,
                                     [&](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                                         ++asked1;
                                         return GroupFirst(l, r);
                                     }},
                                    {2, [&](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                                         ++asked2;
                                         return GroupFirst(l, r);
                                     }}});
    table->AppendRow(new CGameRow(1, QStringLiteral("a"), 1));
    table->AppendRow(new CGameRow(2, QStringLiteral("b"), 2, true));
    table->AppendRow(new CGameRow(3, QStringLiteral("c"), 3));
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    proxy->SetSortColumn(2);
    QVERIFY(asked2 > 0);
    QCOMPARE(asked1, 0);
    // By stack alone the order would be 1, 2, 3; id 2 is the one row in the group and moves to the
    // front.
    QCOMPARE(Order(proxy), (QList<int>{2, 1, 3}));
    // Starts from zero again, so that a call made from here on would show up as a call under the
    // wrong column.
    asked2 = 0;
    proxy->SetSortColumn(1);
    QVERIFY(asked1 > 0);
    QCOMPARE(asked2, 0);
    QCOMPARE(Order(proxy), (QList<int>{2, 1, 3}));
    // Column 0 has neither: the order the rows came in.
    proxy->SetSortColumn(0);
    QCOMPARE(Order(proxy), (QList<int>{1, 2, 3}));
}

void TestTableModels::columnWithoutSortFunctionKeepsOrder()
{
    CGameTable* table = NewTable(QStringLiteral("nosort"));
    // Appended as 3, 1, 2 with stacks equal to the ids: the order of arrival then differs from
    // both sorted orders and can be told apart.
    for (int id : {3, 1, 2})
        table->AppendRow(new CGameRow(quint32(id), QString::number(id), id));
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    proxy->SetSortColumn(2);
    QCOMPARE(Order(proxy), (QList<int>{1, 2, 3}));
    proxy->SetSortOrder(1);
    QCOMPARE(Order(proxy), (QList<int>{3, 2, 1}));
    // Column 0 compares every pair as not less: the column leaves the rows
    // in the order the table holds them.
    proxy->SetSortColumn(0);
    QCOMPARE(Order(proxy), (QList<int>{3, 1, 2}));
    proxy->SetSortOrder(0);
    QCOMPARE(Order(proxy), (QList<int>{3, 1, 2}));
}

void TestTableModels::filterOnlyWhenFiltering_data()
{
    QTest::addColumn<bool>("filtering");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestTableModels::filterOnlyWhenFiltering()
{
    QFETCH(bool, filtering);
    CGameTable* table = NewTable(QStringLiteral("filter"), true, filtering);
    auto* shown = new CGameRow(1, QStringLiteral("shown"), 1);
    auto* hidden = new CGameRow(2, QStringLiteral("-hidden"), 2);
    table->AppendRow(shown);
    table->AppendRow(hidden);
    // A change to a row that is filtered out must not bring it into the view, as its name still
    // begins with a minus sign.
    hidden->SetRoleValue(eStack, 5);
    table->GetSortedTable()->slot_FilteringChanged();
    QTRY_COMPARE_WITH_TIMEOUT(Order(table->GetSortedTable()), filtering ? QList<int>{1} : (QList<int>{1, 2}), 10000);
    // With filtering off the rows aren't even asked; showing both rows alone wouldn't prove that.
    QCOMPARE(shown->m_iAsked > 0, filtering);
    QCOMPARE(hidden->m_iAsked > 0, filtering);

    // A filter that now lets the row through shows it after the change.
    const int asked = shown->m_iAsked;
    hidden->SetRoleValue(eName, QStringLiteral("back"));
    table->GetSortedTable()->slot_FilteringChanged();
    QCOMPARE(Order(table->GetSortedTable()), (QList<int>{1, 2}));
    QCOMPARE(shown->m_iAsked > asked, filtering);
}

void TestTableModels::defaultSortColumn_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("sorted");
    // A stored 4 counts as a choice and stays, but no sort function belongs to it, so the rows
    // keep the order 3, 1, 2. A stored 0 counts as no choice, so the default 2 is taken and sorts
    // them.
    QTest::newRow("player's column kept") << 4 << 4 << false;
    QTest::newRow("default taken") << 0 << 2 << true;
}

void TestTableModels::defaultSortColumn()
{
    QFETCH(int, stored);
    QFETCH(int, expected);
    QFETCH(bool, sorted);
    const QString name = QStringLiteral("default%1").arg(stored);
    // Written before the table is made, because the table picks up its stored column when it is
    // created.
    TableView::SetSortingColumn(name, stored);
    CGameTable* table = NewTable(name);
    for (int id : {3, 1, 2})
        table->AppendRow(new CGameRow(quint32(id), QString::number(id), id));
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    QCOMPARE(proxy->GetSortColumn(), stored);
    QSignalSpy columnSpy(proxy, &CModelAbstractSortFilterTable::signal_propSortColumnChanged);
    QSignalSpy firstSpy(table, &CModelAbstractTable::signal_SelectFirst);
    proxy->SetDefaultSortColumn(2);
    QCOMPARE(proxy->GetSortColumn(), expected);
    // Taking the default acts like a real change of column: one change signal, one request to
    // select the first row, and the new column is stored. A kept column causes neither signal.
    QCOMPARE(columnSpy.count(), sorted ? 1 : 0);
    QCOMPARE(firstSpy.count(), sorted ? 1 : 0);
    QCOMPARE(Order(proxy), sorted ? (QList<int>{1, 2, 3}) : (QList<int>{3, 1, 2}));
    QCOMPARE(TableView::GetSortingColumn(name), expected);
}

void TestTableModels::sortStateStored()
{
    CGameTable* table = NewTable(QStringLiteral("sortstate"));
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    QSignalSpy qmlSpy(proxy, &CModelAbstractSortFilterTable::signal_sortOrderChanged);
    QSignalSpy logicSpy(proxy, &CModelAbstractSortFilterTable::signal_propSortOrderChanged);
    // Written through the property, as QML does it. That raises signal_sortOrderChanged once and
    // leaves signal_propSortOrderChanged silent, so the two listeners can be told apart.
    QVERIFY(proxy->setProperty("sortOrder", 1));
    QVERIFY(proxy->setProperty("sortColumn", 2));
    QCOMPARE(qmlSpy.count(), 1);
    QCOMPARE(logicSpy.count(), 0);
    QCOMPARE(TableView::GetSortingColumn(QStringLiteral("sortstate")), 2);
    // An order of 1, descending, is stored as true.
    QCOMPARE(TableView::GetSortingOrder(QStringLiteral("sortstate")), true);

    // A new table of the same name starts from the stored state.
    CGameTable* again = NewTable(QStringLiteral("sortstate"));
    QCOMPARE(again->GetSortedTable()->GetSortColumn(), 2);
    QCOMPARE(again->GetSortedTable()->GetSortOrder(), 1);

    // With sorting off nothing is stored and nothing sorts.
    CGameTable* unsorted = NewTable(QStringLiteral("unsorted"), false);
    QSignalSpy firstSpy(unsorted, &CModelAbstractTable::signal_SelectFirst);
    unsorted->GetSortedTable()->SetSortColumn(1);
    QCOMPARE(firstSpy.count(), 0);
    // Reads 0 because nothing was stored under this name, although column 1 was asked for.
    QCOMPARE(TableView::GetSortingColumn(QStringLiteral("unsorted")), 0);
}

// Every list end sorts again: a state that did not change is not written
// again.
void TestTableModels::sortStateWrittenOnlyOnChange()
{
    CGameTable* table = NewTable(QStringLiteral("sortwrites"));
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    CSettings* pSettings = CSettings::GetInstance();
    proxy->SetSortColumn(2);
    const int queued = pSettings->GetQueuedCount();
    // A first write has to be in the queue, or the equal counts below would prove nothing.
    QVERIFY(queued > 0);
    // Both calls sort again with column and order unchanged, so the queue must not grow.
    proxy->SortBy();
    QVERIFY(proxy->Sort());
    QCOMPARE(pSettings->GetQueuedCount(), queued);
    proxy->SetSortOrder(1);
    QVERIFY(pSettings->GetQueuedCount() > queued);
    QCOMPARE(TableView::GetSortingOrder(QStringLiteral("sortwrites")), true);
}

void TestTableModels::widthsStoredByName()
{
    const auto setDefaults = [](CModelAbstractTable* table) {
        const QList<int> defaults = {50, 100, 50};
        for (int i = 0; i < defaults.size(); ++i)
            table->GetHeaders().at(i)->SetDefaultWidth(defaults.at(i));
    };
    CGameTable* table = NewTable(QStringLiteral("Widths"));
    setDefaults(table);
    // The defaults 50, 100 and 50 add up to 200. Fitted to a total of 400 they are doubled, which
    // gives 100, 200 and 100.
    QCOMPARE(table->restoreDefault(400), (QList<qreal>{100, 200, 100}));
    // These widths already add up to 400, so they come back as they are and are stored.
    const QList<qreal> changed = table->recalculateColumns(400, {150, 150, 100}, 0);
    QCOMPARE(changed, (QList<qreal>{150, 150, 100}));

    // Written to the settings database, read back by a fresh settings object.
    CSettings::GetInstance()->slot_SaveSettings(true);
    const QList<QStringList> rows =
        TestStores::Query(Pathes::SettingsDB(), QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cArea = "
                                                               "'headers' AND URS_cKey LIKE '%[widths]'"));
    QCOMPARE(rows, QList<QStringList>{QStringList{QStringLiteral("150,150,100")}});
    // The table and the settings object both go, so the widths read below have to come from the
    // database and not from memory.
    cleanup();
    CSettings::DestroyInstance();
    SpinEventLoop();

    // Stored as Widths and asked for as widths: the case of the name makes no difference.
    CGameTable* again = NewTable(QStringLiteral("widths"));
    setDefaults(again);
    // The stored 150, 150 and 100 were made for 400; at 800 they double to 300, 300 and 200, so
    // the proportions are what is kept.
    QCOMPARE(again->loadStored(800), (QList<qreal>{300, 300, 200}));
    CGameTable* other = NewTable(QStringLiteral("other widths"));
    setDefaults(other);
    // Nothing is stored under this name, so the defaults are fitted instead.
    QCOMPARE(other->loadStored(400), (QList<qreal>{100, 200, 100}));
}

void TestTableModels::widthsNotStored_data()
{
    QTest::addColumn<double>("total");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -10.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestTableModels::widthsNotStored()
{
    QFETCH(double, total);
    const QString name = QStringLiteral("unstored");
    // Known widths are put in the store first, so that any write by the calls below would show.
    TableView::Store(name, {1, 2, 3});
    CGameTable* table = NewTable(name);
    // With usable defaults in place, the total is the one thing left that can make the calls
    // return nothing.
    for (CModelAbstractTableHeader* header : table->GetHeaders())
        header->SetDefaultWidth(10);
    QVERIFY(table->recalculateColumns(total, {5, 5, 5}, 0).isEmpty());
    QVERIFY(table->restoreDefault(total).isEmpty());
    QVERIFY(table->loadStored(total).isEmpty());
    QCOMPARE(TableView::Load(name), (QList<double>{1, 2, 3}));

    // Headers without a visible default fit nothing and keep what was stored.
    CGameTable* hidden = NewTable(name);
    // The reverse case: 300 is a usable total, but no header has been given a default.
    QVERIFY(hidden->restoreDefault(300).isEmpty());
    QCOMPARE(TableView::Load(name), (QList<double>{1, 2, 3}));
}

void TestTableModels::removedRowIsForgotten()
{
    CGameTable* table = NewTable(QStringLiteral("remove"));
    auto* kept = new CGameRow(1, QStringLiteral("a"), 1);
    // Taking a row out of the table doesn't delete it, so from then on it belongs to the caller,
    // here the unique_ptr.
    std::unique_ptr<CGameRow> removed(new CGameRow(2, QStringLiteral("b"), 2));
    table->AppendRow(kept);
    table->AppendRow(removed.get());
    // An unknown id is answered with false and leaves the rows alone.
    QVERIFY(!table->RemoveRow(99));
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(table->RemoveRow(2));
    QCOMPARE(table->rowCount(), 1);

    QSignalSpy changes(table, &QAbstractItemModel::dataChanged);
    removed->SetRoleValue(eStack, 100);
    // Gives a change that might be delivered late the chance to arrive before the count is
    // checked.
    SpinEventLoop();
    QCOMPARE(changes.count(), 0);
    // The row still listed shows that the spy does work and that the change names the right row.
    kept->SetRoleValue(eStack, 100);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex(), table->index(0, 0));
}

void TestTableModels::clearList()
{
    CGameTable* table = NewTable(QStringLiteral("clear"));
    QSignalSpy removing(table, &QAbstractItemModel::rowsAboutToBeRemoved);
    // Clearing an empty table must not announce a removal, as there is no valid range of rows to
    // name.
    table->ClearList();
    QCOMPARE(removing.count(), 0);
    // The QPointer turns null when the row is deleted, which shows that clearing a table deletes
    // its rows and doesn't merely unlist them.
    QPointer<CModelAbstractTableRow> row = new CGameRow(1, QStringLiteral("a"), 1);
    table->AppendRow(row);
    table->AppendRow(new CGameRow(2, QStringLiteral("b"), 1));
    table->slot_ClearAll();
    // Both rows leave in one step, announced as the range 0 to 1.
    QCOMPARE(removing.count(), 1);
    QCOMPARE(removing.at(0).at(1).toInt(), 0);
    QCOMPARE(removing.at(0).at(2).toInt(), 1);
    QVERIFY(!row);
    QCOMPARE(table->GetSortedTable()->rowCount(), 0);
}

void TestTableModels::rowListedOnce()
{
    // Listed twice, the clear would delete the row twice (AddressSanitizer).
    CGameTable* table = NewTable(QStringLiteral("twice"));
    auto* row = new CGameRow(1, QStringLiteral("a"), 1);
    table->AppendRow(row);
    // The warning is required as well as silenced: QTest fails the test if an announced message
    // doesn't come.
    QTest::ignoreMessage(QtWarningMsg, "table \"twice\" refused a row it already lists");
    table->AppendRow(row);
    QCOMPARE(table->rowCount(), 1);
    // In one batch: a repeat within it and a row already listed.
    auto* second = new CGameRow(2, QStringLiteral("b"), 2);
    auto* third = new CGameRow(3, QStringLiteral("c"), 3);
    QTest::ignoreMessage(QtWarningMsg, "table \"twice\" refused a row it already lists");
    QTest::ignoreMessage(QtWarningMsg, "table \"twice\" refused a row it already lists");
    QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
    // The null is skipped without a warning. The listed row and the second copy of second are
    // refused with one warning each, which leaves two new rows for the one already there, inserted
    // in one step and in the order given.
    table->AppendRows({second, nullptr, row, second, third});
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(table->RowAt(1), static_cast<CModelAbstractTableRow*>(second));
    QCOMPARE(table->RowAt(2), static_cast<CModelAbstractTableRow*>(third));
    table->ClearList();
    QCOMPARE(table->rowCount(), 0);
}

void TestTableModels::rowDeletedByItsOwnerLeaves()
{
    // A listed row deleted elsewhere is no longer read (AddressSanitizer).
    CGameTable* table = NewTable(QStringLiteral("owned"));
    table->AppendRow(new CGameRow(1, QStringLiteral("a"), 1));
    auto* gone = new CGameRow(2, QStringLiteral("b"), 2);
    table->AppendRow(gone);
    table->AppendRow(new CGameRow(3, QStringLiteral("c"), 3));
    QSignalSpy removing(table, &QAbstractItemModel::rowsAboutToBeRemoved);
    // The table learns of the deletion by itself and announces the removal at the row's place,
    // index 1.
    delete gone;
    QCOMPARE(removing.count(), 1);
    QCOMPARE(removing.at(0).at(1).toInt(), 1);
    QCOMPARE(table->rowCount(), 2);
    // Reads the row object behind each remaining index, so a pointer left behind by the deleted
    // row would be met here.
    for (int i = 0; i < table->rowCount(); ++i)
        QVERIFY(table->data(table->index(i, 0), TableModel::ulRowObjectRole).value<CModelAbstractTableRow*>());
    QVERIFY(!table->Find(2));
    QCOMPARE(table->GetSortedTable()->rowCount(), 2);
    table->ClearList();
}

// A changed row moves alone to its place: the other rows are not asked
// again, the comparisons grow with the logarithm of the rows, and the order
// is the one a full sort gives.
void TestTableModels::changedRowMovesAlone()
{
    CGameTable* table = NewTable(QStringLiteral("burst"), true, true);
    table->SetPrimarySortFunctions({{2, &GroupFirst}});
    QList<CGameRow*> rows;
    // A fixed seed makes each run use the same values, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int i = 1; i <= 300; ++i) {
        // Every seventh row is in the group, 42 of the 300. The wide range of stacks makes equal
        // values unlikely.
        rows << new CGameRow(quint32(i), QString::number(i), random.bounded(1 << 30), i % 7 == 0);
        table->AppendRow(rows.last());
    }
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    proxy->SetSortOrder(1);
    proxy->SetSortColumn(2);
    // Lets work left over from the appends and the first sort finish before anything is counted.
    SpinEventLoop();

    // Row 1 never changes: how often the filter asks it counts the full passes.
    CGameRow* witness = rows.first();
    const int askedBefore = witness->m_iAsked;
    int mostCompared = 0;
    // Steps over every second index, beginning at 1: rows 2, 4 and so on up to 300 change, and the
    // witness at index 0 stays untouched.
    for (int i = 1; i < rows.size(); i += 2) {
        CGameRow::s_iStackCompared = 0;
        rows.at(i)->SetRoleValue(eStack, random.bounded(1 << 30));
        // Keeps the worst single change; an average could hide one full sort among many cheap
        // moves.
        mostCompared = qMax(mostCompared, CGameRow::s_iStackCompared);
    }
    // A full sort of 300 rows compares thousands of pairs.
    QVERIFY2(mostCompared <= 30, qPrintable(QString::number(mostCompared)));
    // Hides id 6 by a change of its own data, without slot_FilteringChanged(), so the other rows
    // needn't be asked.
    rows.at(5)->SetRoleValue(eName, QStringLiteral("-gone"));
    SpinEventLoop();
    proxy->rowCount();
    QCOMPARE(witness->m_iAsked, askedBefore);

    // A second proxy on the same table sorts from scratch and serves as the reference. It shows
    // 299 rows, the 300 less the one hidden above.
    CModelAbstractSortFilterTable fresh(table, QStringLiteral("burst"));
    fresh.sort(2, Qt::DescendingOrder);
    QCOMPARE(fresh.rowCount(), 299);
    QCOMPARE(Order(proxy), Order(&fresh));
}

// A row listed by two tables tells both of a change; either may go first
// (AddressSanitizer), and a row deleted by a view that hears of its change
// is not touched again.
void TestTableModels::rowInTwoTables()
{
    // Both tables list the same object, so whichever table is cleared or deleted first takes the
    // row away from the other.
    const auto listedInBoth = [](CGameTable* one, CGameTable* other, quint32 id) {
        auto* row = new CGameRow(id, QString::number(id), int(id));
        one->AppendRow(row);
        other->AppendRow(row);
        return row;
    };
    CGameTable* first = NewTable(QStringLiteral("twofirst"));
    CGameTable* second = NewTable(QStringLiteral("twosecond"));
    CGameRow* shared = listedInBoth(first, second, 1);
    QSignalSpy firstChanged(first, &QAbstractItemModel::dataChanged);
    QSignalSpy secondChanged(second, &QAbstractItemModel::dataChanged);
    QSignalSpy rowChanged(shared, &CModelAbstractTableRow::signal_DataChanged);
    shared->SetRoleValue(eStack, 5);
    QCOMPARE(firstChanged.count(), 1);
    // Each table announces the change once, and the row's own signal comes once in all, not once
    // per table.
    QCOMPARE(secondChanged.count(), 1);
    QCOMPARE(rowChanged.count(), 1);

    // Removed from one, it still tells the other.
    QVERIFY(first->RemoveRow(1));
    shared->SetRoleValue(eStack, 6);
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(secondChanged.count(), 2);

    // A table deletes its rows as it goes: the other one lets them go.
    listedInBoth(first, second, 2);
    QCOMPARE(first->rowCount(), 1);
    // Taken out of the list because it is deleted here and not in cleanup().
    m_lTables.removeAll(second);
    delete second;
    // Row 1 was removed from this table before, so row 2 was its last one, and that went with the
    // other table.
    QCOMPARE(first->rowCount(), 0);
    QVERIFY(!first->Find(2));

    // A view deletes the row as it hears of its change: the other table
    // and the row's own signal are not reached through it any more.
    CGameTable* third = NewTable(QStringLiteral("twothird"));
    CGameRow* doomed = listedInBoth(first, third, 3);
    QSignalSpy thirdChanged(third, &QAbstractItemModel::dataChanged);
    QSignalSpy doomedChanged(doomed, &CModelAbstractTableRow::signal_DataChanged);
    const QMetaObject::Connection deleting =
        connect(first, &QAbstractItemModel::dataChanged, first, [&doomed] { delete std::exchange(doomed, nullptr); });
    doomed->SetRoleValue(eStack, 8);
    QVERIFY(!doomed);
    QCOMPARE(first->rowCount(), 0);
    QCOMPARE(third->rowCount(), 0);
    // The first table was told first and its listener deleted the row, so the notice for the third
    // table and the row's own signal must not follow.
    QCOMPARE(thirdChanged.count(), 0);
    QCOMPARE(doomedChanged.count(), 0);
    // The lambda refers to a local variable, so the connection has to end before this function
    // returns; the table itself lives on until cleanup().
    disconnect(deleting);
}

// Rows removed, deleted by their owner and appended in random turns: after
// each turn every row reports its own place in the table, a changed row's
// change names that place, and the sorted view holds what a fresh sort of
// the table gives. Long runs remove more rows than the table keeps, so the
// places are renumbered on the way.
void TestTableModels::placesAfterRemovals_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("turns");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("appends");
    // Without appends each turn takes one row away: 60 rows and 50 turns leave 10. A case without
    // appends needs more rows than turns to remove something in each of them.
    QTest::newRow("first rows") << 60 << 50 << QStringLiteral("front") << false;
    QTest::newRow("last rows") << 60 << 50 << QStringLiteral("back") << false;
    QTest::newRow("random rows") << 200 << 150 << QStringLiteral("random") << false;
    QTest::newRow("random rows with appends") << 120 << 400 << QStringLiteral("random") << true;
    QTest::newRow("first rows with appends") << 40 << 300 << QStringLiteral("front") << true;
}

void TestTableModels::placesAfterRemovals()
{
    QFETCH(int, rows);
    QFETCH(int, turns);
    QFETCH(QString, where);
    QFETCH(bool, appends);
    // Without the model testers: each turn checks every row itself, and the
    // testers would walk the whole table on every signal. A name per case,
    // so that no stored sort column of an earlier case is taken.
    const QString name = QStringLiteral("places %1").arg(QLatin1String(QTest::currentDataTag()));
    auto* table = new CGameTable(new CGameRow, name, true, true, false);
    m_lTables << table;
    CModelAbstractSortFilterTable* proxy = table->GetSortedTable();
    proxy->SetSortColumn(2);
    QCOMPARE(proxy->sortColumn(), 2);
    // The seed comes from the numbers of the case, for example 60 * 31 + 50 = 1910, so a failing
    // case runs the same way again.
    QRandomGenerator random(quint32(rows * 31 + turns));
    // Mirrors what the table should hold, in the same order; each turn compares the two.
    QList<CGameRow*> listed;
    quint32 nextId = 1;
    // Ids count upwards and aren't used again, so removing by id can't hit a row other than the
    // one meant.
    const auto append = [&] {
        auto* row = new CGameRow(nextId, QString::number(nextId), random.bounded(1000));
        ++nextId;
        table->AppendRow(row);
        listed << row;
    };
    for (int i = 0; i < rows; ++i)
        append();
    QSignalSpy changes(table, &QAbstractItemModel::dataChanged);
    for (int turn = 0; turn < turns; ++turn) {
        // With fewer than two rows a turn appends instead of removing, so at least one row is left
        // for the change at the end of the turn.
        if (listed.size() < 2 || (appends && random.bounded(2) == 0)) {
            append();
        } else {
            const int at = where == QLatin1String("front")  ? 0
                           : where == QLatin1String("back") ? listed.size() - 1
                                                            : random.bounded(listed.size());
            CGameRow* row = listed.takeAt(at);
            // Removed by id, or deleted by its owner while listed.
            if (turn % 3 == 0) {
                delete row;
            } else {
                QVERIFY(table->RemoveRow(row->id()));
                delete row;
            }
        }
        QCOMPARE(table->rowCount(), listed.size());
        // Checks the place both ways, from row to index and from index to row, because the two
        // could drift apart after a removal.
        for (int i = 0; i < listed.size(); ++i) {
            QCOMPARE(table->GetIndexFromItem(listed.at(i)).row(), i);
            QCOMPARE(table->RowAt(i), listed.at(i));
        }
        const int changed = random.bounded(listed.size());
        changes.clear();
        // Adds at least 1 to the old value, so the new one differs and exactly one change must be
        // announced.
        listed.at(changed)->SetRoleValue(eStack,
                                         listed.at(changed)->GetRoleValue(eStack).toInt() + 1 + random.bounded(1000));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), changed);
    }
    CModelAbstractSortFilterTable fresh(table, name);
    fresh.sort(2, Qt::AscendingOrder);
    // Stacks start below 1000 and may be equal, so the two orders agree only if equal rows fall in
    // the same sequence too.
    QCOMPARE(Order(proxy), Order(&fresh));
}

void TestTableModels::icons()
{
    CGameTable* table = NewTable(QString());
    table->RegisterIcon(3, QStringLiteral("a.png"), QStringLiteral("A"));
    // Replaces the text of a registered icon and leaves its path alone. Icon 4 was not registered,
    // so a text for it is dropped and both of its values read as empty.
    table->SetIconToolTip(3, QStringLiteral("B"));
    table->SetIconToolTip(4, QStringLiteral("C"));
    QCOMPARE(table->getIconPath(3), QStringLiteral("a.png"));
    QCOMPARE(table->getIconToolTip(3), QStringLiteral("B"));
    QCOMPARE(table->getIconPath(4), QString());
    QCOMPARE(table->getIconToolTip(4), QString());
}

void TestTableModels::tableWithoutPrototype()
{
    // With no prototype row there are no role names to build from, hence no headers and no
    // columns, and sorting, filtering and resizing are off.
    auto* table = new CModelAbstractTable;
    m_lTables << table;
    new QAbstractItemModelTester(table, QAbstractItemModelTester::FailureReportingMode::QtTest, table);
    QVERIFY(table->getHeaders().isEmpty());
    QCOMPARE(table->columnCount(), 0);
    QVERIFY(!table->IsSortingEnabled() && !table->IsFilteringEnabled() && table->GetResizing() == 0);
    QSignalSpy spy(table, &CModelAbstractTable::signal_RowClicked);
    // Rows can be listed all the same, and the first one is reported as clicked like in any other
    // table.
    table->AppendRow(new CModelAbstractTableRow);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), -1); // no role named "id"
    // No id can be found, which the unsigned result expresses as its largest value, the
    // counterpart of the -1 above.
    QCOMPARE(table->GetSortedTable()->FindElementID(0), quint32(-1));
    QVERIFY(table->restoreDefault(100).isEmpty());
}

// The models need no window system, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestTableModels)
#include "tst_tablemodels.moc"
