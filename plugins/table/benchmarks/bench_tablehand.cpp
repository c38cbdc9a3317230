// The scripted hold'em hand of the local room through a ten-seat table whose
// scene is placed in a widget, with animations off: each iteration plays the
// whole hand from the game start to the pot winner through the engine and
// the scene. The counters give the time per hand and per engine signal.

#include "CGameInterface.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"
#include "HandScriptFile.h"
#include "TableBenchmark.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

void BM_ScriptedHand(benchmark::State& state)
{
    CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
    HandScript::SetUpHandWorld();
    CTableFixture t(CTableFixture::DefaultTableID, 10);
    CGameModel* m = t.Model();
    m->SetTableName(QStringLiteral("Aldebaran"));
    m->SetGameType("HOLD");
    m->SetMaxPlayerCards(2);
    m->SetSmallBlind(25);
    m->SetBigBlind(50);
    for (quint8 seat : {0, 2, 4})
        t.SeatPlayer(seat, QStringLiteral("p%1").arg(seat), 1000, GameDefines::PlayerStates(GameDefines::PS_OCCUPIED));
    QWidget window;
    window.resize(1280, 840);
    t.Dialog()->SetParentWidget(&window);
    window.show();
    if (!t.CreateEngine(GlobalDefines::GT_HOLDEM)) {
        state.SkipWithError("no engine");
        return;
    }
    t.Engine()->TableInfoReceived();
    const HandScript::SScriptFile script =
        HandScript::ReadScriptFile(QStringLiteral(KV_FAKEROOM_DIR "/hands/holdem.hand"), t);
    if (!script.error.isEmpty()) {
        state.SkipWithError(qPrintable(script.error));
        return;
    }
    t.Recorder().Clear();
    qint64 hands = 0;
    for (auto _ : state) {
        for (const auto& step : script.steps) {
            if (!t.Feed(step())) {
                state.SkipWithError("a step was not taken");
                return;
            }
        }
        ++hands;
    }
    const int emitted = t.Recorder().Lines(CTableRecorder::Signal).size();
    state.counters["signals_per_hand"] = hands ? double(emitted) / double(hands) : 0.0;
    state.counters["us_per_signal"] =
        benchmark::Counter(double(emitted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    HandScript::TearDownHandWorld();
}
BENCHMARK(BM_ScriptedHand)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return RunTableBenchmarks(argc, argv, [] {
        QLoggingCategory::setFilterRules(QStringLiteral("kestrova.*.debug=false"));
    });
}
