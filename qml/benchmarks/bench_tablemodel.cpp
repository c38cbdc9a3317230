#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTable.h"
#include "CModelAbstractTableRow.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

// A lobby list of 10,000 games, sorted, receiving single-row updates from
// the server one after another within one turn of the event loop.
namespace {
constexpr int kRows = 10000;
constexpr int kChanges = 1000;
constexpr int kStackRole = 258;

class CBenchRow : public CModelAbstractTableRow
{
public:
    CBenchRow(quint32 id, int stack) : m_uId(id)
    {
        SetRoleValue(257, id);
        SetRoleValue(kStackRole, stack);
    }
    quint32 id() const override { return m_uId; }
    QHash<int, QByteArray> GetRoleNames() const override { return {{257, "id"}, {kStackRole, "stack"}}; }
    QHash<int, TableModel::SortFunction> sortFunctions() const override
    {
        return {{1, [](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                     return l->GetRoleValue(kStackRole).toInt() < r->GetRoleValue(kStackRole).toInt();
                 }}};
    }

private:
    quint32 m_uId;
};

// eager: every change also re-sorts the whole list at once, as the table
// did before the proxy deferred its re-sort to the end of the turn.
void Changes(benchmark::State& state, bool eager)
{
    CModelAbstractTable table(new CBenchRow(0, 0), QString(), false, true, false);
    QList<CBenchRow*> rows;
    QRandomGenerator random(1);
    for (int i = 1; i <= kRows; ++i) {
        rows << new CBenchRow(quint32(i), random.bounded(100000));
        table.AppendRow(rows.last());
    }
    CModelAbstractSortFilterTable* proxy = table.GetSortedTable();
    proxy->SetSortColumn(1);
    if (eager)
        QObject::connect(&table, &QAbstractItemModel::dataChanged, proxy, &CSortedProxyModel::invalidate);
    // A view reads the proxy after each layout change, as QML's does.
    QObject::connect(proxy, &QAbstractItemModel::layoutChanged, proxy, [proxy] { proxy->rowCount(); });
    QCoreApplication::processEvents();

    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i)
            rows.at(int(random.bounded(kRows)))->SetRoleValue(kStackRole, random.bounded(100000));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(proxy->index(0, 0).data(257));
    }
    state.SetItemsProcessed(state.iterations() * kChanges);
}

void BM_ChangesEagerResort(benchmark::State& state)
{
    Changes(state, true);
}

// Each changed row moves alone to its place.
void BM_ChangesMovedAlone(benchmark::State& state)
{
    Changes(state, false);
}
} // namespace

BENCHMARK(BM_ChangesEagerResort)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ChangesMovedAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
