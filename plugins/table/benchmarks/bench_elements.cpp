// What a table with animations off spends on the engine's card and chip
// records: a ten-card deal (one card to each seat of a ten-seat table, the
// board shown by the board cards) and a three-pot collection (the nine pot
// stacks redrawing their heaps), on the shipped table theme. Reported per
// record.

#include "CDealCards.h"
#include "CGameModel.h"
#include "CMoveChips.h"
#include "CPotStack.h"
#include "CSettings.h"
#include "CTableCards.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "TableBenchmark.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Members are destroyed in reverse order, so the view goes before the controller it points to, and
// the controller before its model.
struct STable
{
    CGameModel model{4711};
    CTableDialogViewController controller;
    std::unique_ptr<CTableCustomView> view;

    STable()
    {
        model.SetSeatCount(10);
        model.SetMaxPlayerCards(2);
        model.SetGameType(GlobalDefines::GT_HOLDEM);
        model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
        controller.SetGameModel(&model);
        // Made only here, after the model is filled in and handed over, so the view is built on a
        // controller that already has its ten-seat table.
        view.reset(new CTableCustomView(&controller));
        view->SetCustomViewDataVariableElements({QStringLiteral("10x0")});
        view->resize(1280, 840);
        view->slot_ViewGotResizedTimer();
    }
};

// Each iteration hands the deal queue ten records, one for each seat, and one processEvents call
// must empty it. The table is declared before the elements that were given its view, so it
// outlives them.
void BM_DealTenCards(benchmark::State& state)
{
    STable table;
    CDealCards deal(nullptr, table.view.get());
    CTableCards board(nullptr, table.view.get());
    QObject::connect(&deal, &CDealCards::signal_ChangeTableCard, &board, &CTableCards::SetTableCard);
    QObject::connect(&deal, &CDealCards::signal_ChangeBurnCardCount, &board, &CTableCards::SetBurnCardCount);
    for (quint8 seat = 0; seat < 10; ++seat)
        table.model.SetPlayerCard(seat, 0, 254);
    for (auto _ : state) {
        for (quint8 seat = 0; seat < 10; ++seat) {
            GameDefines::DealCardStruct card;
            card.seat = seat;
            card.cardsAfter[0] = 254;
            deal.MoveCardsToPlayer(card);
        }
        // The next turn of the event loop shows the model.
        QCoreApplication::processEvents();
        if (deal.QueuedCount() != 0) {
            // Records left waiting would make the time cover only part of the work, so the run
            // ends with an error.
            state.SkipWithError("the queue was not worked off");
            break;
        }
    }
    // An inverted rate is time divided by records: 1000 iterations in 20 ms are 10000 records at 2
    // microseconds each.
    state.counters["per_record"] =
        benchmark::Counter(double(state.iterations()) * 10, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DealTenCards)->Unit(benchmark::kMicrosecond);

void BM_CollectThreePots(benchmark::State& state)
{
    STable table;
    CMoveChips chips(nullptr, table.view.get());
    std::vector<std::unique_ptr<CPotStack>> stacks;
    for (unsigned char pot = 0; pot < 9; ++pot)
        stacks.emplace_back(new CPotStack(nullptr, table.view.get(), pot));
    QObject::connect(&chips, &CMoveChips::signal_ChangePot, [&stacks](quint8 pot, quint32 value) {
        if (pot < stacks.size())
            stacks[pot]->SetPot(value);
    });
    GameDefines::ChipMoveStruct move;
    for (int seat = 0; seat < 10; ++seat) {
        move.money[seat] = 10000;
        move.bets[seat] = 600;
        // Three shares of 200 make up each seat's bet of 600, so one pot gets 10 x 200 = 2000 from
        // the ten seats.
        for (int pot = 0; pot < 3; ++pot)
            move.amounts[seat][pot] = 200;
    }
    for (quint8 pot = 0; pot < 3; ++pot)
        table.model.SetPot(pot, 12345 * (pot + 1));
    for (auto _ : state)
        chips.MoveChipsToPot(move);
    // One call to MoveChipsToPot counts as one record, so there is no factor of 10 here.
    state.counters["per_record"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectThreePots)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs once the installation is open and before the benchmarks start, so both measure with
    // animations off.
    return RunTableBenchmarks(argc, argv, [] { CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false); });
}
