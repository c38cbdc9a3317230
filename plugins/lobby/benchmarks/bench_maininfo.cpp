/*
 * Times the lobby list store's main-information table: a bulk write of 10,000 rows, and point
 * reads of the same rows by ID. Both benchmarks share one store in a temporary directory, which
 * Prepare sets up once per process, so rows written by one are still there for the other. Their
 * writes run between StartTransaction and EndTransaction. At the end main destroys the store
 * before it removes the directory.
 */
#include "CLobbyListDB.h"
#include "TableMainInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {
constexpr quint32 Count = 10000;

std::unique_ptr<QTemporaryDir> g_pRoot;

// An installation tree of its own with only the lobby list store in it.
bool Prepare()
{
    // The static's initialiser runs once, so a later call returns the first result, failure
    // included.
    static const bool s_bReady = [] {
        g_pRoot.reset(new QTemporaryDir);
        const QString root = g_pRoot->path();
        // The chain stops at the first failure: Init runs only once both directories exist and
        // Contents/Client is the working directory.
        return g_pRoot->isValid() && QDir(root).mkpath(QStringLiteral("Contents/Client")) &&
               QDir(root).mkpath(QStringLiteral("Contents/Tmp")) &&
               QDir::setCurrent(root + QStringLiteral("/Contents/Client")) && CLobbyListDB::GetInstance()->Init();
    }();
    return s_bReady;
}

_LL_TABLE_MAIN_INFO Record(quint32 id, quint32 timestamp)
{
    _LL_TABLE_MAIN_INFO info;
    info.ulID = id;
    info.ulTimestamp = timestamp;
    info.strName = QStringLiteral("Table %1").arg(id);
    std::memcpy(info.szGameType, "HOLD", 4);
    info.cLimit = 'N';
    info.cMoneyType = 'R';
    info.ulSmallBlind = 50;
    info.ulStakesLow = 100;
    info.ulStakesHigh = 200;
    info.ucMaxPlayers = 6;
    return info;
}

// 10,000 rows written as one reply's worth: one transaction, one commit.
// Every pass after the first updates rows that exist.
void BM_UpsertTenThousandInOneTransaction(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    quint32 timestamp = 0;
    for (auto _ : state) {
        // Within a run each pass carries a new timestamp, 1, 2, 3 and so on, so its records differ
        // from the rows the pass before wrote.
        ++timestamp;
        pStore->StartTransaction();
        for (quint32 id = 1; id <= Count; ++id)
            TableMainInfo::UpdateTableMainInfo(Record(id, timestamp));
        pStore->EndTransaction(true);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_TenThousandPointReads(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    // Filled before the timed loop, so the reads have their rows even when a filter runs this
    // benchmark alone.
    pStore->StartTransaction();
    for (quint32 id = 1; id <= Count; ++id)
        TableMainInfo::UpdateTableMainInfo(Record(id, 1));
    pStore->EndTransaction(true);
    quint64 found = 0;
    for (auto _ : state) {
        for (quint32 id = 1; id <= Count; ++id) {
            _LL_TABLE_MAIN_INFO info;
            found += TableMainInfo::GetTableMainInfo(id, info) ? 1 : 0;
        }
    }
    // Keeps the sum in use, so the optimiser cannot drop the counting.
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * Count);
}

BENCHMARK(BM_UpsertTenThousandInOneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandPointReads)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CLobbyListDB::DestroyInstance();
    g_pRoot.reset();
    return 0;
}
