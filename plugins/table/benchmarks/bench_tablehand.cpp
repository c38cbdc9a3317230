// The scripted hold'em hand of the local room through a ten-seat table
// window, shown at a large size with its scene placed, animations off: each
// iteration plays the whole hand from the game start to the pot winner
// through the engine and the scene. After each packet the event loop turns
// until the engine's queue is empty and the repaint it asked for is done, as
// between two packets of the room; nothing sleeps. Argument 1 paints, 0 turns
// the window's updates off, which leaves the engine and the scene's own work.
// The counters give the signals per hand and the CPU time per signal; the
// time per hand is the benchmark's own (CPU and wall).

#include "CDynamicWidget.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTableMainWindowViewController.h"
#include "HandScriptFile.h"
#include "TableBenchmark.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

// The packet through the engine's queue, then the turns the scene's refresh
// and the repaint take; false when it was not taken or the queue stuck.
bool Play(CGameInterface* engine, const QByteArray& packet)
{
    if (!engine->AddGamePacket(packet))
        return false;
    const QDeadlineTimer deadline(2000);
    while (engine->GetQueuedPacketCount() > 0) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    return true;
}

void BM_ScriptedHand(benchmark::State& state)
{
    const bool paint = state.range(0) != 0;
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAnimationsOff(true, nullptr, false);
    // No sound server here: the media back-end's failing starts are not the table's.
    pSettings->SetSoundsEnabled(false, nullptr, false);
    HandScript::SetUpHandWorld();
    CTableFixture t(CTableFixture::DefaultTableID, 10);
    const HandScript::SScriptFile script =
        HandScript::ReadScriptFile(QStringLiteral(KV_LOCALROOM_DIR "/hands/holdem.hand"), t);
    if (!script.error.isEmpty()) {
        state.SkipWithError(qPrintable(script.error));
        return;
    }
    HandScript::SetUpHandTable(t, script.gameCode.constData());
    CGameModel* m = t.Model();
    m->SetMaxPlayerCards(2);

    t.Window()->ShowWindow(true);
    CDynamicWidget* pWindow = t.Window()->GetWindowView()->GetDynamicWidget();
    pWindow->resize(1280, 840);
    // As a table information does: the window builds the scene and the engine.
    CGameInterface* pEngine = t.Window()->InstallGame(m);
    if (!pEngine) {
        state.SkipWithError("no engine");
        return;
    }
    pEngine->TableInfoReceived();
    // The first hand places the scene and makes its elements; it is not timed.
    for (const auto& step : script.steps) {
        if (!Play(pEngine, step())) {
            state.SkipWithError("a step of the first hand was not taken");
            return;
        }
    }
    CTableDialogViewController* pView = t.Dialog()->GetViewController();
    if (!pView || !pView->GetView() || !pView->GetView()->isVisible() || !pView->GetPlayerBox(9)) {
        state.SkipWithError("the ten-seat scene is not placed");
        return;
    }
    // The window's resize pass lays the scene out once more after a delay.
    const QDeadlineTimer settled(5000);
    while (pView->GetView()->IsResizeTimerActive() && !settled.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (pView->GetView()->IsResizeTimerActive()) {
        state.SkipWithError("the scene's layout did not settle");
        return;
    }
    pWindow->setUpdatesEnabled(paint);

    t.Recorder().Clear();
    qint64 hands = 0;
    for (auto _ : state) {
        for (const auto& step : script.steps) {
            if (!Play(pEngine, step())) {
                state.SkipWithError("a step was not taken");
                return;
            }
        }
        ++hands;
    }
    pWindow->setUpdatesEnabled(true);
    const int emitted = t.Recorder().Lines(CTableRecorder::Signal).size();
    state.counters["signals_per_hand"] = hands ? double(emitted) / double(hands) : 0.0;
    state.counters["us_per_signal"] =
        benchmark::Counter(double(emitted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    HandScript::TearDownHandWorld();
}
BENCHMARK(BM_ScriptedHand)->ArgName("paint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return RunTableBenchmarks(argc, argv, [] {
        QLoggingCategory::setFilterRules(QStringLiteral("kestrova.*.debug=false"));
    });
}
