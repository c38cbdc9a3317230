// One table packet through a table window's chain: the window's own answers
// first, the game engine last. The in-game case queues a dealer-button move
// and works it off as the engine's queue timer does.

#include "CGameInterface.h"
#include "CGameModel.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "TableBenchmark.h"

namespace {

struct STable
{
    CTableFixture table;

    STable()
    {
        CGameModel* m = table.Model();
        m->SetGameType(GlobalDefines::GT_HOLDEM);
        for (quint8 seat = 0; seat < 6; ++seat)
            table.SeatPlayer(seat, QStringLiteral("player%1").arg(seat), 5000, GameDefines::PS_OCCUPIED);
        table.Window()->InstallGame(m);
    }
};

void BM_InGamePacket(benchmark::State& state)
{
    STable t;
    CTableMainWindowController* pWindow = t.table.Window();
    CGameInterface* pEngine = pWindow->GetGameEngine();
    quint8 seat = 0;
    for (auto _ : state) {
        const QByteArray packet = t.table.Packet("BTMV").U32(4711).U8(seat);
        seat = quint8((seat + 1) % 6);
        if (!pWindow->ProcessPacket(packet)) {
            state.SkipWithError("the chain did not take the packet");
            break;
        }
        pEngine->slot_GamePacketQueueTimer();
    }
    if (pEngine->GetQueuedPacketCount() != 0)
        state.SkipWithError("packets left in the queue");
}
BENCHMARK(BM_InGamePacket);

// Only the chain: the packet is queued, the queue emptied every 1000 packets.
void BM_InGamePacketQueued(benchmark::State& state)
{
    STable t;
    CTableMainWindowController* pWindow = t.table.Window();
    const QByteArray packet = t.table.Packet("BTMV").U32(4711).U8(2);
    int queued = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pWindow->ProcessPacket(packet));
        if (++queued == 1000) {
            state.PauseTiming();
            pWindow->InstallGame(t.table.Model()); // a new engine, its queue empty
            queued = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InGamePacketQueued);

// The last of the window's own answers: a client message to the chat.
void BM_ClientMessage(benchmark::State& state)
{
    STable t;
    CTableMainWindowController* pWindow = t.table.Window();
    const QByteArray packet = Bytes().Tag("CMSG").U32(0).U8(2).U8(0).U8(12).Raw("closing soon");
    for (auto _ : state) {
        if (!pWindow->ProcessPacket(packet)) {
            state.SkipWithError("the chain did not take the packet");
            break;
        }
    }
}
BENCHMARK(BM_ClientMessage);

// A packet of another table, refused at the door.
void BM_OtherTable(benchmark::State& state)
{
    STable t;
    CTableMainWindowController* pWindow = t.table.Window();
    const QByteArray packet = CTableFixture::TablePacket(4242, "BTMV").U32(4711).U8(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(pWindow->ProcessPacket(packet));
}
BENCHMARK(BM_OtherTable);

} // namespace

int main(int argc, char** argv)
{
    return RunEngineBenchmarks<CTableTestEnvironment>(argc, argv);
}
