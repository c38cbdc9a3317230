// The scripted hold'em hand of the local room through a ten-seat table
// window, shown at a large size with its scene placed, animations off: each
// iteration plays the whole hand from the game start to the pot winner
// through the engine and the scene. After each packet the event loop turns
// until the engine's queue is empty and the repaint it asked for is done, as
// between two packets of the room; nothing sleeps. Argument 1 paints, 0 turns
// the window's updates off, which leaves the engine and the scene's own work.
// The counters give the signals per hand and the CPU time per signal; the
// time per hand is the benchmark's own (CPU and wall).
// BM_SmallRepaint: after that hand, one repaint of a small part of the view,
// as an animation frame asks for: a seat's name row (where its last action
// slides in) or a card-sized place in the table's centre.

#include "CCustomScene.h"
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
#include "CSceneElement.h"
#include "HandScriptFile.h"
#include "TableBenchmark.h"
#include "TurnBudget.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QThread>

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

// A ten-seat table window shown at a large size that has played the
// scripted hand once, its layout settled; `error` says why not.
struct SHandTable
{
    HandScript::SScriptFile script;
    CTableFixture t{CTableFixture::DefaultTableID, 10};
    CDynamicWidget* pWindow = nullptr;
    CGameInterface* pEngine = nullptr;
    CTableDialogViewController* pView = nullptr;
    QString error;

    SHandTable()
    {
        script = HandScript::ReadScriptFile(QStringLiteral(KV_LOCALROOM_DIR "/hands/holdem.hand"), t);
        if (!script.error.isEmpty()) {
            error = script.error;
            return;
        }
        HandScript::SetUpHandTable(t, script.gameCode.constData());
        t.Model()->SetMaxPlayerCards(2);
        t.Window()->ShowWindow(true);
        pWindow = t.Window()->GetWindowView()->GetDynamicWidget();
        pWindow->resize(1280, 840);
        // As a table information does: the window builds the scene and the engine.
        pEngine = t.Window()->InstallGame(t.Model());
        if (!pEngine) {
            error = QStringLiteral("no engine");
            return;
        }
        pEngine->TableInfoReceived();
        // The first hand places the scene and makes its elements; it is not timed.
        for (const auto& step : script.steps) {
            if (!Play(pEngine, step())) {
                error = QStringLiteral("a step of the first hand was not taken");
                return;
            }
        }
        pView = t.Dialog()->GetViewController();
        if (!pView || !pView->GetView() || !pView->GetView()->isVisible() || !pView->GetPlayerBox(0)) {
            error = QStringLiteral("the scene is not placed");
            return;
        }
        // The window's resize pass lays the scene out once more after a delay.
        const QDeadlineTimer settled(5000);
        while (pView->GetView()->IsResizeTimerActive() && !settled.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (pView->GetView()->IsResizeTimerActive())
            error = QStringLiteral("the scene's layout did not settle");
    }
};

void SetUpHandBenchmark()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAnimationsOff(true, nullptr, false);
    // No sound server here: the media back-end's failing starts are not the table's.
    pSettings->SetSoundsEnabled(false, nullptr, false);
    HandScript::SetUpHandWorld();
}

void BM_ScriptedHand(benchmark::State& state)
{
    const bool paint = state.range(0) != 0;
    SetUpHandBenchmark();
    SHandTable table;
    if (!table.error.isEmpty()) {
        state.SkipWithError(qPrintable(table.error));
        return;
    }
    const HandScript::SScriptFile& script = table.script;
    CTableFixture& t = table.t;
    CDynamicWidget* pWindow = table.pWindow;
    CGameInterface* pEngine = table.pEngine;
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

void BM_SmallRepaint(benchmark::State& state)
{
    SetUpHandBenchmark();
    SHandTable table;
    if (!table.error.isEmpty()) {
        state.SkipWithError(qPrintable(table.error));
        return;
    }
    CTableCustomView* pView = table.pView->GetView();
    // The left seat's name row, or a card's place in the centre.
    const QSize port = pView->viewport()->size();
    QRect rect(port.width() / 100, port.height() * 58 / 100, port.width() / 8, port.height() / 22);
    if (state.range(0) != 0) {
        rect = QRect(QPoint(0, 0), QSize(60, 84));
        rect.moveCenter(pView->viewport()->rect().center());
    }
    int shown = 0;
    for (CSceneElement* pElement : pView->GetScene()->GetRegisteredItems())
        shown += pElement->GetGraphicsItem()->isVisible() ? 1 : 0;
    // The window's repaint pacer drops a request that comes within a frame
    // of the last paint: each iteration waits out the frame untimed, and
    // the paints are counted so that a dropped one shows.
    struct SPaintCounter : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } painted;
    pView->viewport()->installEventFilter(&painted);
    qint64 iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QThread::msleep(TurnBudget::FrameMs + 2);
        state.ResumeTiming();
        pView->viewport()->repaint(rect);
        ++iterations;
    }
    pView->viewport()->removeEventFilter(&painted);
    if (painted.count < iterations)
        state.SkipWithError("a repaint was not painted");
    state.counters["pixels"] = double(rect.width()) * rect.height();
    state.counters["items"] = double(pView->GetScene()->items().size());
    state.counters["shown"] = double(shown);
    HandScript::TearDownHandWorld();
}
BENCHMARK(BM_SmallRepaint)->ArgName("centre")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    return RunTableBenchmarks(argc, argv, [] {
        QLoggingCategory::setFilterRules(QStringLiteral("kestrova.*.debug=false"));
    });
}
