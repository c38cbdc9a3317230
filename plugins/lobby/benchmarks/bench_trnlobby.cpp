// The tournament lobby at size: a transfer of N players ("LDEL"+"TPLY", N
// records, "LEND"+"TPLY") into the large window, whose player list shows
// them sorted by rank (N = 1,000 and 10,000: the time per player stays flat
// when nothing is quadratic), and one second of the casino clock with the
// large window and the small view open (one tick: both redraw their
// countdowns).
#include "CCasinoTime.h"
#include "CListModel.h"
#include "CSortListModel.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyViewController.h"
#include "CWireWriter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr quint32 Trn = 7;

std::unique_ptr<CTestInstallation> g_pInstall;

bool Prepare()
{
    static const bool s_bReady = [] {
        g_pInstall = TestStores::OpenEnglishInstallation();
        return g_pInstall != nullptr;
    }();
    return s_bReady;
}

// Wraps a payload as an event from the server. The payload's first four bytes also become the
// event's tag: "LDELTPLY" gives "LDEL".
CEvent Reply(const QByteArray& payload)
{
    CEvent e("TRNL", payload.left(4).constData(), 1, Trn, payload);
    e.origin = EEventOrigin::Server;
    return e;
}

// The last field scatters the players instead of rising with the ID: ID 1 gives 8919, ID 7 gives
// 6433. 7919 shares no factor with 50000, so IDs up to 10,000 all get different values. "Player
// 10000" fills the 12 bytes of the name exactly.
QByteArray Player(quint32 id)
{
    return CWireWriter()
        .WriteTag("TPLY")
        .WriteU32(id)
        .WriteU8(0x7)
        .WriteUtf8Fixed(QStringLiteral("Player %1").arg(id), 12)
        .WriteU16(0)
        .WriteU32(1000 + (id * 7919) % 50000)
        .Data();
}

void BM_PlayerTransferSorted(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    const quint32 count = quint32(state.range(0));
    // Built ahead of the timed loop, so encoding the records is not measured.
    QList<CEvent> records;
    for (quint32 id = 1; id <= count; ++id)
        records << Reply(Player(id));
    std::unique_ptr<CTrnLobbyController> pLobby(new CTrnLobbyController(nullptr, Trn, false));
    // The compares counter below dereferences this model, so a missing one ends the benchmark
    // here.
    if (!pLobby->GetTrnView()->PlayersSortModel()) {
        state.SkipWithError("no sorted player list");
        return;
    }
    pLobby->ShowWindow(true);
    for (auto _ : state) {
        // A pass replays the whole transfer in order: list begin, one event per player, list end.
        // Turning the event loop inside the timing counts the work the transfer left queued as
        // well.
        pLobby->ProcessOwnEvents(Reply("LDELTPLY"));
        for (const CEvent& e : qAsConst(records))
            pLobby->ProcessOwnEvents(e);
        pLobby->ProcessOwnEvents(Reply("LENDTPLY"));
        QCoreApplication::processEvents();
    }
    state.counters["players"] = double(pLobby->PlayerList().GetModel()->rowCount());
    state.counters["compares"] = double(pLobby->GetTrnView()->PlayersSortModel()->LessThanCount());
    // Three passes of 10,000 players count as 30,000 items, which makes the rates of the two sizes
    // comparable.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_OneSecondBothInstances(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    // The clock's own ticking is off, so the loop alone advances the time.
    pClock->SetTicking(false);
    std::unique_ptr<CTrnLobbyController> pLarge(new CTrnLobbyController(nullptr, Trn, false));
    std::unique_ptr<CTrnLobbyController> pSmall(new CTrnLobbyController(nullptr, Trn + 1, true));
    pLarge->ShowWindow(true);
    for (auto _ : state)
        pClock->IncreaseCurrentTime();
}
} // namespace

// Each Arg reaches the benchmark as state.range(0).
BENCHMARK(BM_PlayerTransferSorted)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneSecondBothInstances)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // No event loop runs after this, so objects waiting in deleteLater are freed here, while the
    // application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
