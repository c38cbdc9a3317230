// A full ten-seat table information: read into its record, built into a new
// game model, and the whole install into a window that is not on screen (new
// model and engine, the previous ones dropped). A shown window builds its
// scene once, on the first table information; later ones only hand the scene
// the new model, which the scene's own benchmarks time.

#include "CGameModel.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "TableBenchmark.h"
#include "TableInformation.h"
#include "TableInformationPacket.h"

#include <memory>

namespace {

// Ten players, each with seven cards, five board cards, nine pots and three
// exchange rounds: every block at its largest that a table takes.
QByteArray FullTable()
{
    STableInformationSpec spec;
    spec.gameCode = "7CNM";
    spec.seatCount = 10;
    spec.nicknames.clear();
    for (int seat = 0; seat < 10; ++seat)
        spec.nicknames << QStringLiteral("player%1").arg(seat);
    spec.playerCardCount = 7;
    spec.tableCardCount = 5;
    spec.potCount = 9;
    spec.exchangeRounds = 3;
    return BuildTableInformation(spec);
}

void BM_Parse(benchmark::State& state)
{
    const QByteArray packet = FullTable();
    for (auto _ : state) {
        TableInformation::STable table;
        if (!TableInformation::Parse(packet, table)) {
            state.SkipWithError("the packet was refused");
            break;
        }
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * packet.size());
}
BENCHMARK(BM_Parse);

void BM_ParseAndBuild(benchmark::State& state)
{
    const QByteArray packet = FullTable();
    for (auto _ : state) {
        TableInformation::STable table;
        if (!TableInformation::Parse(packet, table)) {
            state.SkipWithError("the packet was refused");
            break;
        }
        std::unique_ptr<CGameModel> model(TableInformation::BuildModel(table));
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BM_ParseAndBuild);

void BM_InstallInWindow(benchmark::State& state)
{
    const QByteArray packet = FullTable();
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(1001);
    for (auto _ : state) {
        if (!pWindow->ProcessPacket(packet)) {
            state.SkipWithError("the window refused the packet");
            break;
        }
    }
    CTableMainWindowController::DestroyInstance(1001);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_InstallInWindow);

} // namespace

int main(int argc, char** argv)
{
    return RunEngineBenchmarks<CTableTestEnvironment>(argc, argv);
}
