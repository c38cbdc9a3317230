// The QML table list at lobby size: 10,000 rows sorted by players behind
// the QML sort-filter proxy. One change record from the list's handler to
// the proxy's new order (the proxy counts full sorts and comparisons: a
// change must re-place its row alone), a thousand changes in one turn, a
// table that closes and opens again before the next change, a wave of a
// thousand closed tables, and transfers
// of 500 and of 10,000 rows whose main information the cache already holds.
#include "CFilterModel.h"
#include "CLobbyListDB.h"
#include "CQMLGameListTables.h"
#include "CQMLListModel.h"
#include "CQMLSortFilterModel.h"
#include "CQMLTableItem.h"
#include "TableListBench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {
constexpr quint32 QmlRows = 10000;
constexpr quint32 QmlFirstID = 200000;

constexpr auto QmlPrepare = &TableListBench::Prepare;
constexpr auto QmlComplete = &TableListBench::Complete;

void QmlTransfer(CQMLGameListTables& list, quint32 rows)
{
    TableListBench::Transfer(list, QmlFirstID, rows);
}

// The list and its proxy sorted by players (descending), the first
// lobby's order, after a transfer of rows tables.
struct SQmlList
{
    CQMLGameListTables list;
    CQMLSortFilterModel proxy{list.GetModel()};

    explicit SQmlList(quint32 rows)
    {
        proxy.setSorting(CQMLTableItem::ColPlayers, 1);
        QmlTransfer(list, rows);
    }
};

// Apart, for an instruction count of the change alone
// (valgrind --tool=callgrind --toggle-collect='*QmlApplyOneChange*').
__attribute__((noinline)) void QmlApplyOneChange(CQMLGameListTables& list, quint32 id, quint8 players)
{
    list.ProcessListCachingPacket(TableListBench::PlayersChange(id, players));
}

void BM_QmlOneChange(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    SQmlList t(QmlRows);
    const quint64 sortsBefore = t.proxy.FullSorts();
    const quint64 comparisonsBefore = t.proxy.Comparisons();
    quint32 n = 0;
    for (auto _ : state) {
        const quint32 id = QmlFirstID + (n * 7919) % QmlRows;
        ++n;
        QmlApplyOneChange(t.list, id, quint8(n % 10));
    }
    state.counters["fullSorts"] = double(t.proxy.FullSorts() - sortsBefore);
    state.counters["comparisons/change"] =
        benchmark::Counter(double(t.proxy.Comparisons() - comparisonsBefore) / double(std::max<quint32>(n, 1)));
    state.counters["shown"] = t.proxy.rowCount();
}

void BM_QmlThousandChangesInOneTurn(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    SQmlList t(QmlRows);
    const quint64 sortsBefore = t.proxy.FullSorts();
    quint32 n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const quint32 id = QmlFirstID + (n * 7919) % QmlRows;
            ++n;
            QmlApplyOneChange(t.list, id, quint8(n % 10));
        }
    }
    state.counters["fullSorts"] = double(t.proxy.FullSorts() - sortsBefore);
    state.SetItemsProcessed(state.iterations() * 1000);
}

// A table the room stops listing, listed again at the end, then a change of
// another: a removal must not renumber every later row.
void BM_QmlRemovalThenChange(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    SQmlList t(QmlRows);
    quint32 n = 0;
    for (auto _ : state) {
        TableListBench::CloseRelistAndChangeTimed(state, t.list, QmlFirstID, QmlRows, n);
    }
    state.counters["shown"] = t.proxy.rowCount();
}

// A wave of 1,000 tables the room stops listing in one turn (every tenth
// row of 10,000); they are listed again between the waves, untimed.
void BM_QmlThousandRemovalsInOneTurn(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    SQmlList t(QmlRows);
    quint32 wave = 0;
    for (auto _ : state) {
        const quint32 offset = wave++ % 10;
        for (quint32 i = 0; i < QmlRows / 10; ++i) {
            const quint32 id = QmlFirstID + i * 10 + offset;
            t.list.ProcessListCachingPacket(TableListBench::Closed(id));
        }
        state.PauseTiming();
        for (quint32 i = 0; i < QmlRows / 10; ++i) {
            const quint32 id = QmlFirstID + i * 10 + offset;
            t.list.ProcessListCachingPacket(QmlComplete(id, quint8(id % 10)));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["shown"] = t.proxy.rowCount();
}

void BM_QmlTransferOf500CacheHits(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    // Caches the 500 tables' main information.
    SQmlList t(500);
    const quint64 sortsBefore = t.proxy.FullSorts();
    for (auto _ : state) {
        TableListBench::ListAgain(t.list, QmlFirstID, 500);
        benchmark::DoNotOptimize(t.proxy.rowCount());
    }
    state.counters["fullSorts/transfer"] =
        benchmark::Counter(double(t.proxy.FullSorts() - sortsBefore) / double(std::max<qint64>(state.iterations(), 1)));
    state.SetItemsProcessed(state.iterations() * 500);
}

// The whole transfer of 10,000 rows the cache completes: list begin, the
// rows, list end.
void BM_QmlTransferOfCachedRows(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    SQmlList t(QmlRows);
    const quint64 comparisonsBefore = t.proxy.Comparisons();
    for (auto _ : state) {
        TableListBench::ListAgain(t.list, QmlFirstID, QmlRows);
        benchmark::DoNotOptimize(t.proxy.rowCount());
        state.PauseTiming();
        // The rows of the list begin are freed on the next turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["comparisons/row"] = benchmark::Counter(double(t.proxy.Comparisons() - comparisonsBefore) /
                                                           double(std::max<qint64>(state.iterations(), 1)) / QmlRows);
    state.SetItemsProcessed(state.iterations() * QmlRows);
}

} // namespace

// Medians over repetitions: the figures asked for are medians.
BENCHMARK(BM_QmlOneChange)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QmlThousandChangesInOneTurn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QmlRemovalThenChange)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QmlThousandRemovalsInOneTurn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QmlTransferOf500CacheHits)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QmlTransferOfCachedRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CFilterModel::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
