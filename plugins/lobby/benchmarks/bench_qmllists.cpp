// The QML table list at lobby size: 10,000 rows sorted by players behind
// the QML sort-filter proxy. One change record from the list's handler to
// the proxy's new order (the proxy counts full sorts and comparisons: a
// change must re-place its row alone), a thousand changes in one turn, and
// a transfer of 500 rows whose main information the cache already holds.
#include "CFilterModel.h"
#include "CLobbyListDB.h"
#include "CQMLGameListTables.h"
#include "CQMLListModel.h"
#include "CQMLSortFilterModel.h"
#include "CQMLTableItem.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CWireWriter.h"
#include "LobbyListIcons.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr quint32 QmlRows = 10000;
constexpr quint32 QmlFirstID = 200000;

std::unique_ptr<CTestInstallation> g_pQmlInstall;

bool QmlPrepare()
{
    static const bool s_bReady = [] {
        g_pQmlInstall = TestStores::OpenEnglishInstallation();
        LobbyListIcons::Init();
        return g_pQmlInstall != nullptr;
    }();
    return s_bReady;
}

QByteArray QmlComplete(quint32 id, quint8 players)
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

QByteArray QmlReply(quint32 first, quint32 n)
{
    CWireWriter w;
    w.WriteTag("TD5R").WriteU8(quint8(n));
    for (quint32 id = first; id < first + n; ++id) {
        w.WriteU32(id).WriteU32(1).WriteUtf8Fixed(QStringLiteral("Table %1").arg(id), 60).WriteBytes("HOLD", 4);
        w.WriteU8('N').WriteU8('R').WriteU32(50).WriteU32(100).WriteU32(200).WriteU8(quint8(2 + id % 9));
    }
    return w.Data();
}

void QmlTransfer(CQMLGameListTables& list, quint32 rows)
{
    list.ProcessListCachingPacket("LDELTDE6");
    for (quint32 id = QmlFirstID; id < QmlFirstID + rows; ++id)
        list.ProcessListCachingPacket(QmlComplete(id, quint8(id % 10)));
    list.ProcessListCachingPacket("LENDTDE6");
    for (quint32 first = QmlFirstID; first < QmlFirstID + rows; first += 50)
        list.ProcessListCachingPacket(QmlReply(first, std::min<quint32>(50, QmlFirstID + rows - first)));
}

// Apart, for an instruction count of the change alone
// (valgrind --tool=callgrind --toggle-collect='*QmlApplyOneChange*').
__attribute__((noinline)) void QmlApplyOneChange(CQMLGameListTables& list, quint32 id, quint8 players)
{
    list.ProcessListCachingPacket(CWireWriter().WriteTag("TDE6").WriteU32(id).WriteU16(0x0100).WriteU8(players).Data());
}

void BM_QmlOneChange(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    CQMLGameListTables list;
    CQMLSortFilterModel proxy(list.GetModel());
    proxy.setSorting(CQMLTableItem::ColPlayers, 1);
    QmlTransfer(list, QmlRows);
    const quint64 sortsBefore = proxy.FullSorts();
    const quint64 comparisonsBefore = proxy.Comparisons();
    quint32 n = 0;
    for (auto _ : state) {
        const quint32 id = QmlFirstID + (n * 7919) % QmlRows;
        ++n;
        QmlApplyOneChange(list, id, quint8(n % 10));
    }
    state.counters["fullSorts"] = double(proxy.FullSorts() - sortsBefore);
    state.counters["comparisons/change"] =
        benchmark::Counter(double(proxy.Comparisons() - comparisonsBefore) / double(std::max<quint32>(n, 1)));
    state.counters["shown"] = proxy.rowCount();
}

void BM_QmlThousandChangesInOneTurn(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    CQMLGameListTables list;
    CQMLSortFilterModel proxy(list.GetModel());
    proxy.setSorting(CQMLTableItem::ColPlayers, 1);
    QmlTransfer(list, QmlRows);
    const quint64 sortsBefore = proxy.FullSorts();
    quint32 n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const quint32 id = QmlFirstID + (n * 7919) % QmlRows;
            ++n;
            QmlApplyOneChange(list, id, quint8(n % 10));
        }
    }
    state.counters["fullSorts"] = double(proxy.FullSorts() - sortsBefore);
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_QmlTransferOf500CacheHits(benchmark::State& state)
{
    if (!QmlPrepare())
        return state.SkipWithError("no installation");
    CQMLGameListTables list;
    CQMLSortFilterModel proxy(list.GetModel());
    proxy.setSorting(CQMLTableItem::ColPlayers, 1);
    // Caches the 500 tables' main information.
    QmlTransfer(list, 500);
    const quint64 sortsBefore = proxy.FullSorts();
    for (auto _ : state) {
        list.ProcessListCachingPacket("LDELTDE6");
        for (quint32 id = QmlFirstID; id < QmlFirstID + 500; ++id)
            list.ProcessListCachingPacket(QmlComplete(id, quint8(id % 10)));
        list.ProcessListCachingPacket("LENDTDE6");
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["fullSorts/transfer"] =
        benchmark::Counter(double(proxy.FullSorts() - sortsBefore) / double(std::max<qint64>(state.iterations(), 1)));
    state.SetItemsProcessed(state.iterations() * 500);
}

} // namespace

// Medians over repetitions: the figures asked for are medians.
BENCHMARK(BM_QmlOneChange)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QmlThousandChangesInOneTurn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QmlTransferOf500CacheHits)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
