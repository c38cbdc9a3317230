// The second-generation lobby's ring-game table at lobby size: 10,000 rows
// sorted by players. One "TDE6" change from the list model through the
// sorted table (which counts full sorts and comparisons: a change must move
// its row alone), a thousand changes in one turn, a table that closes and
// opens again before the next change, the filter changed over all rows, a
// list begin that drops 500 rows the cache completed, a wave of 1,000
// closing tables, a whole transfer of 10,000 rows the cache completes, and
// the load end's sort of every row by name (keys read once per row, beside
// the pair comparisons alone).
#include "CListRinggameModel.h"
#include "CListRinggameRow.h"
#include "CListRinggameTable.h"
#include "CLobbyListDB.h"
#include "CModelAbstractSortFilterTable.h"
#include "TableListBench.h"
#include "CWireWriter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {
constexpr quint32 Rows = 10000;
constexpr quint32 FirstID = 300000;

using TableListBench::Complete;
using TableListBench::Prepare;

void Transfer(CListRinggameModel& list, quint32 rows)
{
    TableListBench::Transfer(list, FirstID, rows);
}

// The list and its table as the centre model makes them, sorted by players
// (descending), the first lobby's order.
struct STable
{
    CListRinggameModel list;
    CListRinggameTable table{nullptr, true, true, true};

    explicit STable(quint32 rows)
    {
        table.Init(&list);
        Transfer(list, rows);
        table.GetSortedTable()->SetSortOrder(1);
        table.GetSortedTable()->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RolePlayers));
    }
    CModelAbstractSortFilterTable* Sorted() { return table.GetSortedTable(); }
};

// Apart, for an instruction count of the change alone
// (valgrind --tool=callgrind --toggle-collect='*ApplyOneChange*').
__attribute__((noinline)) void ApplyOneChange(CListRinggameModel& list, quint32 id, quint8 players)
{
    list.ProcessListCachingPacket(TableListBench::PlayersChange(id, players));
}

void BM_Lobby2OneChange(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    STable t(Rows);
    const quint64 sortsBefore = t.Sorted()->FullSorts();
    const quint64 comparisonsBefore = t.Sorted()->Comparisons();
    quint32 n = 0;
    for (auto _ : state) {
        const quint32 id = FirstID + (n * 7919) % Rows;
        ++n;
        ApplyOneChange(t.list, id, quint8(n % 10));
    }
    state.counters["fullSorts"] = double(t.Sorted()->FullSorts() - sortsBefore);
    state.counters["comparisons/change"] =
        benchmark::Counter(double(t.Sorted()->Comparisons() - comparisonsBefore) / double(std::max<quint32>(n, 1)));
    state.counters["shown"] = t.Sorted()->rowCount();
}

void BM_Lobby2ThousandChangesInOneTurn(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    STable t(Rows);
    const quint64 sortsBefore = t.Sorted()->FullSorts();
    quint32 n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const quint32 id = FirstID + (n * 7919) % Rows;
            ++n;
            ApplyOneChange(t.list, id, quint8(n % 10));
        }
        QCoreApplication::processEvents();
    }
    state.counters["fullSorts"] = double(t.Sorted()->FullSorts() - sortsBefore);
    state.SetItemsProcessed(state.iterations() * 1000);
}

// A table the room stops listing, listed again at the end, then a change of
// another: the row's place in the table must not cost a pass over all rows
// after a removal.
void BM_Lobby2RemovalThenChange(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    STable t(Rows);
    quint32 n = 0;
    for (auto _ : state) {
        TableListBench::CloseRelistAndChangeTimed(state, t.list, FirstID, Rows, n);
    }
    state.counters["shown"] = t.Sorted()->rowCount();
}

// A wave of 1,000 tables the room stops listing, in one turn, with the
// rows freed; the 1,000 are listed again outside the timing.
void BM_Lobby2CloseWave(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    STable t(Rows);
    for (auto _ : state) {
        for (quint32 i = 0; i < 1000; ++i) {
            const quint32 gone = FirstID + (i * 7919) % Rows;
            t.list.ProcessListCachingPacket(TableListBench::Closed(gone));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.PauseTiming();
        for (quint32 i = 0; i < 1000; ++i)
            t.list.ProcessListCachingPacket(Complete(FirstID + (i * 7919) % Rows, quint8(i % 10)));
        state.ResumeTiming();
    }
    state.counters["shown"] = t.Sorted()->rowCount();
}

void BM_Lobby2FilterChange(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    STable t(Rows);
    for (auto _ : state) {
        t.Sorted()->slot_FilteringChanged();
        benchmark::DoNotOptimize(t.Sorted()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_Lobby2ListBeginOf500CachedRows(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    STable t(500);
    for (auto _ : state) {
        state.PauseTiming();
        // The 500 rows again, completed from the cache.
        for (quint32 id = FirstID; id < FirstID + 500; ++id)
            t.list.ProcessListCachingPacket(Complete(id, quint8(id % 10)));
        state.ResumeTiming();
        t.list.ProcessListCachingPacket("LDELTDE6");
        benchmark::DoNotOptimize(t.Sorted()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

// A whole transfer whose main information the cache holds: list begin,
// 10,000 rows, list end (one filter and sort of all rows).
void BM_Lobby2TransferOfCachedRows(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    STable t(Rows);
    const quint64 sortsBefore = t.Sorted()->FullSorts();
    const quint64 filtersBefore = t.Sorted()->FilterCalls();
    for (auto _ : state) {
        TableListBench::ListAgain(t.list, FirstID, Rows);
        benchmark::DoNotOptimize(t.Sorted()->rowCount());
    }
    const double transfers = double(std::max<qint64>(state.iterations(), 1));
    state.counters["fullSorts/transfer"] = double(t.Sorted()->FullSorts() - sortsBefore) / transfers;
    state.counters["filterCalls/row"] = double(t.Sorted()->FilterCalls() - filtersBefore) / transfers / double(Rows);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The load end's sort of every row by table name, the lobby's first order;
// range(1) 0 drops the name keys, so every pair compares through its rows.
void BM_Lobby2SortByName(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CListRinggameModel list;
    CListRinggameTable table{nullptr, true, true, true};
    table.Init(&list);
    const quint32 rows = quint32(state.range(0));
    TableListBench::ListAgain(list, FirstID, rows);
    // Names out of the ids' order, mixed case, as a room's list comes.
    for (quint32 batch = FirstID; batch < FirstID + rows; batch += 50) {
        CWireWriter w;
        const quint32 n = std::min<quint32>(50, FirstID + rows - batch);
        w.WriteTag("TD5R").WriteU8(quint8(n));
        for (quint32 id = batch; id < batch + n; ++id) {
            const quint32 mixed = (id * 7919u) % rows;
            w.WriteU32(id).WriteU32(1).WriteUtf8Fixed(
                QStringLiteral("%1able %2").arg(mixed % 3 ? QLatin1Char('T') : QLatin1Char('t')).arg(mixed), 60);
            w.WriteBytes("HOLD", 4).WriteU8('N').WriteU8('R').WriteU32(50).WriteU32(100).WriteU32(200).WriteU8(6);
        }
        list.ProcessListCachingPacket(w.Data());
    }
    if (state.range(1) == 0)
        table.SetSortFunctions(table.SortFunctions());
    CModelAbstractSortFilterTable* sorted = table.GetSortedTable();
    sorted->SetSortOrder(0);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleName));
    for (auto _ : state)
        benchmark::DoNotOptimize(sorted->Sort());
    state.counters["keys"] = double(table.SortKeyFunctions().size());
}

} // namespace

// Medians over repetitions: the figures asked for are medians.
BENCHMARK(BM_Lobby2OneChange)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2ThousandChangesInOneTurn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2RemovalThenChange)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2CloseWave)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2FilterChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2ListBeginOf500CachedRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2TransferOfCachedRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_Lobby2SortByName)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({50000, 1})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
