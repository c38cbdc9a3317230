// The second-generation lobby's tournament models: a "TDIA" read and applied
// to a model (every text refreshed, as the data becomes complete), a "TRI2"
// change of the status and the player counts, and one second of the casino
// clock with 50 models alive, each with its countdowns running (the goal:
// well under a millisecond for the second); and the same second with one of
// them in focus, whose top players are asked for.
#include "CCasinoTime.h"
#include "CPokerLobbyInterface.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTrnLobbyActive.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnLobbyPacketController.h"
#include "CWireWriter.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr quint32 Trn = 7;
constexpr quint32 Now = 1797278400;

std::unique_ptr<CTestInstallation> g_pInstall;
std::unique_ptr<CPokerLobbyInterface> g_pLobby;

bool Prepare()
{
    static const bool s_bReady = [] {
        CCasinoTime::SSystemClock clock;
        clock.utcNow = [] { return qint64(Now); };
        clock.utcOffsetSeconds = [] { return 0; };
        CCasinoTime::SetSystemClock(clock);
        g_pInstall = TestStores::OpenEnglishInstallation();
        if (!g_pInstall)
            return false;
        CCasinoTime::GetInstance()->SetTicking(false);
        g_pLobby.reset(new CPokerLobbyInterface);
        g_pLobby->Init();
        return true;
    }();
    return s_bReady;
}

CEvent Reply(quint32 id, const QByteArray& payload)
{
    CEvent e("TRNL", payload.left(4).constData(), 1, id, payload);
    e.origin = EEventOrigin::Server;
    return e;
}

// A running tournament: the start behind, the next level, break and add-on
// end ahead, so four countdowns run.
QByteArray Tdia(quint32 id, quint8 status)
{
    const QByteArray name = "Sunday Rebuy Deepstack";
    return CWireWriter()
        .WriteTag("TDIA")
        .WriteU32(id)
        .WriteUtf8Fixed(QStringLiteral("short"), 25)
        .WriteUtf8Fixed(QStringLiteral("OMNM"), 4)
        .WriteU8('P')
        .WriteU8('R')
        .WriteU32(Now - 2710)
        .WriteU32(0)
        .WriteU32(Now - 86400)
        .WriteU32(Now + 600)
        .WriteU8(3)
        .WriteU8(55)
        .WriteU8(5)
        .WriteU32(500)
        .WriteU32(50)
        .WriteU16(500)
        .WriteU16(10)
        .WriteU16(214)
        .WriteU16(131)
        .WriteU8(1)
        .WriteU8(1)
        .WriteU16(22)
        .WriteU8(status)
        .WriteU32(118500)
        .WriteU8(5)
        .WriteU32(100)
        .WriteU32(25)
        .WriteU32(200)
        .WriteU32(150)
        .WriteU32(0)
        .WriteU32(300)
        .WriteU32(Now + 130)
        .WriteU32(Now + 590)
        .WriteU32(0)
        .WriteU32(1250)
        .WriteU32(31400)
        .WriteU32(8168)
        .WriteU8(1)
        .WriteU8(1)
        .WriteU32(Now + 890)
        .WriteU16(23)
        .WriteU16(0)
        .WriteU8(1)
        .WriteU8(0)
        .WriteU32(3000)
        .WriteU32(500)
        .WriteU32(5000)
        .WriteU32(500)
        .WriteU32(3000)
        .WriteU8(6)
        .WriteBytes(QByteArray(12, '\0'))
        .WriteU8(6)
        .WriteU32(12)
        .WriteU16(quint16(name.size()))
        .WriteBytes(name)
        .Data();
}

void BM_DetailedInfoApplied(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    QObject user;
    CTrnLobbyDataController* pModels = g_pLobby->GetTrnDataController();
    CTrnLobbyModel* pModel = pModels->GetModel(Trn, &user);
    const CEvent running = Reply(Trn, Tdia(Trn, 4));
    const CEvent onBreak = Reply(Trn, Tdia(Trn, 5));
    bool pass = true;
    for (auto _ : state) {
        // Every value once, then the whole refresh of a model just completed.
        pModel->SetInit(false);
        g_pLobby->GetTrnPacketController()->ProcessEvents(running, pass);
        pModel->SetInit(false);
        g_pLobby->GetTrnPacketController()->ProcessEvents(onBreak, pass);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    pModels->UnRegisterModel(Trn, &user);
}

void BM_InfoChangeStatusAndPlayers(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    QObject user;
    CTrnLobbyDataController* pModels = g_pLobby->GetTrnDataController();
    pModels->GetModel(Trn, &user);
    bool pass = true;
    g_pLobby->GetTrnPacketController()->ProcessEvents(Reply(Trn, Tdia(Trn, 2)), pass);
    auto change = [](quint8 status, quint16 players) {
        return Reply(Trn, CWireWriter()
                              .WriteTag("TRI2")
                              .WriteU32(Trn)
                              .WriteU32(0x8 | 0x10 | 0x40)
                              .WriteU16(players)
                              .WriteU16(players)
                              .WriteU8(status)
                              .Data());
    };
    const CEvent registering = change(2, 180);
    const CEvent running = change(4, 181);
    for (auto _ : state) {
        g_pLobby->GetTrnPacketController()->ProcessEvents(registering, pass);
        g_pLobby->GetTrnPacketController()->ProcessEvents(running, pass);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    pModels->UnRegisterModel(Trn, &user);
}

// 50 running tournaments, each with its model shown, for as long as it lives.
struct SFiftyModels
{
    QObject user;
    CTrnLobbyDataController* pModels = g_pLobby->GetTrnDataController();

    SFiftyModels()
    {
        bool pass = true;
        for (quint32 id = 100; id < 150; ++id) {
            pModels->GetModel(id, &user);
            g_pLobby->GetTrnPacketController()->ProcessEvents(Reply(id, Tdia(id, 4)), pass);
        }
    }
    ~SFiftyModels()
    {
        for (quint32 id = 100; id < 150; ++id)
            pModels->UnRegisterModel(id, &user);
    }
};

// One second of the casino clock. The countdowns would end within two
// minutes: the clock goes back to the start now and then, outside the
// timing.
void NextSecond(benchmark::State& state, int& seconds)
{
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    pClock->IncreaseCurrentTime();
    if (++seconds == 100) {
        state.PauseTiming();
        pClock->SetTimeUTCServer(Now + 1000);
        pClock->SetTimeUTCServer(0);
        seconds = 0;
        state.ResumeTiming();
    }
}

void BM_OneSecondFiftyModels(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    SFiftyModels models;
    int seconds = 0;
    for (auto _ : state)
        NextSecond(state, seconds);
    state.counters["models"] = double(models.pModels->ModelCount());
}

void BM_OneSecondWithFocus(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no installation");
        return;
    }
    SFiftyModels models;
    CTrnLobbyActive* pFocus = CTrnLobbyActive::GetInstance();
    pFocus->SetID(120);
    pFocus->GetModel()->SetFullPlayerList(true);
    QTimer* pTopPlayers = pFocus->GetTTopPlayersTimer();
    if (!pTopPlayers->isActive()) {
        CTrnLobbyActive::DestroyInstance();
        state.SkipWithError("the focus asks for nothing");
        return;
    }
    int seconds = 0;
    for (auto _ : state) {
        NextSecond(state, seconds);
        // The focus's own second: its timer fires with the clock's.
        QMetaObject::invokeMethod(pTopPlayers, "timeout", Qt::DirectConnection);
    }
    CTrnLobbyActive::DestroyInstance();
}
} // namespace

BENCHMARK(BM_DetailedInfoApplied)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InfoChangeStatusAndPlayers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneSecondFiftyModels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneSecondWithFocus)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_pLobby)
        g_pLobby->Shutdown();
    g_pLobby.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
