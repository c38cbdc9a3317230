// A full ten-seat table information: read into its record, built into a new
// game model, and the whole install into a window that is not on screen (new
// model and engine, the previous ones dropped). A shown window builds its
// scene once, on the first table information; later ones hand the scene the
// new model: the room sends one before every hand, the same players in the
// same seats, the game changing from hand to hand (hold'em, then Omaha), which
// the last benchmark but one times with the scene placed and the user seated.
// The last one changes the seat count with every table information (ten,
// six, nine, six), each a layout of its own, as a table the room resizes.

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
#include "CUserInfo.h"
#include "TableBenchmark.h"
#include "TableInformation.h"
#include "TableInformationPacket.h"

#include <QDeadlineTimer>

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

// The packet taken, then the turns of the event loop until the engine's
// queue is empty and what the refresh posted is done, as between two packets
// of the room; false when it was refused or the queue stuck.
bool Install(CTableMainWindowController* window, const QByteArray& packet)
{
    if (!window->ProcessPacket(packet))
        return false;
    const QDeadlineTimer deadline(2000);
    while (window->GetGameEngine() && window->GetGameEngine()->GetQueuedPacketCount() > 0) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
    }
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    return true;
}

// Argument 1 paints, 0 turns the window's updates off (the refresh alone).
void BM_HandStartInShownWindow(benchmark::State& state)
{
    const bool paint = state.range(0) != 0;
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAnimationsOff(true, nullptr, false);
    pSettings->SetSoundsEnabled(false, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    STableInformationSpec spec;
    spec.seatCount = 10;
    spec.nicknames = QStringList{"alice", "", "bob", "carol", "", "dave", "erin", "", "frank", "gina"};
    spec.gameCode = "HOLD";
    spec.playerCardCount = 2;
    const QByteArray holdem = BuildTableInformation(spec);
    spec.gameCode = "OMNM";
    spec.playerCardCount = 4;
    spec.gameId += 1;
    const QByteArray omaha = BuildTableInformation(spec);

    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(1001);
    pWindow->ShowWindow(true);
    CDynamicWidget* pWidget = pWindow->GetWindowView()->GetDynamicWidget();
    pWidget->resize(1280, 840);
    // The first two place the scene, make its elements and read both layouts.
    if (!Install(pWindow, holdem) || !Install(pWindow, omaha) || !Install(pWindow, holdem)) {
        state.SkipWithError("the window refused a table information");
        return;
    }
    CTableDialogViewController* pView = pWindow->GetTableDialogController()->GetViewController();
    if (!pView || !pView->GetView() || !pView->GetView()->isVisible() || !pView->GetPlayerBox(9)) {
        state.SkipWithError("the ten-seat scene is not placed");
        return;
    }
    const QDeadlineTimer settled(5000);
    while (pView->GetView()->IsResizeTimerActive() && !settled.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    pWidget->setUpdatesEnabled(paint);

    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        if (!Install(pWindow, odd ? omaha : holdem)) {
            state.SkipWithError("the window refused a table information");
            break;
        }
    }
    pWidget->setUpdatesEnabled(true);
    CTableMainWindowController::DestroyInstance(1001);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_HandStartInShownWindow)->ArgName("paint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunEngineBenchmarks<CTableTestEnvironment>(argc, argv);
}

// Seat counts one after the other, each its own layout: the scene rebinds
// its items from one layout to the next, the boxes of the seats a smaller
// table lacks go and a larger one's come. Updates off: the refresh alone.
// Argument 1 seats the user (seat 2 at every size): each size turns the
// table to put that seat at the chosen place, so the boxes that stay move.
void BM_SeatCountChangeInShownWindow(benchmark::State& state)
{
    const bool seated = state.range(0) != 0;
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAnimationsOff(true, nullptr, false);
    pSettings->SetSoundsEnabled(false, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    QList<QByteArray> packets;
    for (quint8 seats : {10, 6, 9, 6}) {
        STableInformationSpec spec;
        spec.seatCount = seats;
        spec.nicknames.clear();
        for (int seat = 0; seat < seats; ++seat)
            spec.nicknames << (seat % 3 == 1 ? QString() : QStringLiteral("p%1").arg(seat));
        if (seated)
            spec.nicknames[2] = QStringLiteral("bob");
        spec.gameCode = "HOLD";
        spec.playerCardCount = 2;
        spec.gameId += quint32(packets.size());
        packets << BuildTableInformation(spec);
    }

    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(1001);
    pWindow->ShowWindow(true);
    CDynamicWidget* pWidget = pWindow->GetWindowView()->GetDynamicWidget();
    pWidget->resize(1280, 840);
    // Every layout read and met once before the timing.
    for (const QByteArray& packet : packets + packets) {
        if (!Install(pWindow, packet)) {
            state.SkipWithError("the window refused a table information");
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CTableDialogViewController* pView = pWindow->GetTableDialogController()->GetViewController();
    if (!pView || !pView->GetView() || !pView->GetView()->isVisible()) {
        state.SkipWithError("the scene is not placed");
        return;
    }
    const QDeadlineTimer settled(5000);
    while (pView->GetView()->IsResizeTimerActive() && !settled.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    pWidget->setUpdatesEnabled(false);

    int next = 0;
    for (auto _ : state) {
        if (!Install(pWindow, packets.at(next))) {
            state.SkipWithError("the window refused a table information");
            break;
        }
        // The boxes a smaller table drops go on the next turn of the client's
        // event loop, which this loop does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        next = (next + 1) % packets.size();
    }
    pWidget->setUpdatesEnabled(true);
    CTableMainWindowController::DestroyInstance(1001);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SeatCountChangeInShownWindow)->ArgName("seated")->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);
