// The second-generation lobby's ring-game table at lobby size: 10,000 rows
// sorted by players. One "TDE6" change from the list model through the
// sorted table (which counts full sorts and comparisons: a change must move
// its row alone), a thousand changes in one turn, the filter changed over
// all rows, and a list begin that drops 500 rows the cache completed.
#include "CListRinggameModel.h"
#include "CListRinggameRow.h"
#include "CListRinggameTable.h"
#include "CLobbyListDB.h"
#include "CModelAbstractSortFilterTable.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CWireWriter.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr quint32 Rows = 10000;
constexpr quint32 FirstID = 300000;

std::unique_ptr<CTestInstallation> g_pInstall;

bool Prepare()
{
    static const bool s_bReady = [] {
        g_pInstall = TestStores::OpenEnglishInstallation();
        return g_pInstall != nullptr;
    }();
    return s_bReady;
}

QByteArray Complete(quint32 id, quint8 players)
{
    return CWireWriter()
        .WriteTag("TDE6")
        .WriteU32(id)
        .WriteU16(0x7F04)
        .WriteU32(1)
        .WriteU64(id % 7 == 0 ? 0x10 : 0)
        .WriteU8(players)
        .WriteU8(0)
        .WriteU32(id % 1000)
        .WriteU8(30)
        .WriteU8(60)
        .WriteU8(1)
        .Data();
}

QByteArray Reply(quint32 first, quint32 n)
{
    CWireWriter w;
    w.WriteTag("TD5R").WriteU8(quint8(n));
    for (quint32 id = first; id < first + n; ++id) {
        w.WriteU32(id).WriteU32(1).WriteUtf8Fixed(QStringLiteral("Table %1").arg(id), 60).WriteBytes("HOLD", 4);
        w.WriteU8('N').WriteU8('R').WriteU32(50).WriteU32(100).WriteU32(200).WriteU8(quint8(2 + id % 9));
    }
    return w.Data();
}

void Transfer(CListRinggameModel& list, quint32 rows)
{
    list.ProcessListCachingPacket("LDELTDE6");
    for (quint32 id = FirstID; id < FirstID + rows; ++id)
        list.ProcessListCachingPacket(Complete(id, quint8(id % 10)));
    list.ProcessListCachingPacket("LENDTDE6");
    for (quint32 first = FirstID; first < FirstID + rows; first += 50)
        list.ProcessListCachingPacket(Reply(first, std::min<quint32>(50, FirstID + rows - first)));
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
    list.ProcessListCachingPacket(CWireWriter().WriteTag("TDE6").WriteU32(id).WriteU16(0x0100).WriteU8(players).Data());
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

} // namespace

// Medians over repetitions: the figures asked for are medians.
BENCHMARK(BM_Lobby2OneChange)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2ThousandChangesInOneTurn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2FilterChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Lobby2ListBeginOf500CachedRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
