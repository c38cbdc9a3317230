// Two things the player waits for: the deck-cut fan following the pointer
// (one hover re-applies the effects of all 52 cards, two of them change)
// and the seat menu's update run just before it shows (every entry's
// update slot and the tagging submenu), on the shipped table theme.

#include "CDeckCut.h"
#include "CGameModel.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CUserInfo.h"
#include "TableBenchmark.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>

#include <benchmark/benchmark.h>

namespace {

void BM_DeckCutHover(benchmark::State& state)
{
    CGameModel model(1001);
    model.SetSeatCount(10);
    model.SetMyPlayer(3);
    model.SetCurrentPlayer(3);
    model.SetDeckCutPosition(CGameModel::DCP_WAITING);
    CTableDialogViewController controller;
    controller.SetGameModel(&model);
    CTableCustomView view(&controller);
    view.SetCustomViewDataVariableElements({QStringLiteral("10x0")});
    view.resize(1280, 840);
    view.slot_ViewGotResizedTimer();
    CDeckCut cut(nullptr, &view);
    cut.UpdateItem();
    int index = 20;
    for (auto _ : state) {
        // Moving to the next card: the old one loses "selected", the new one gains it.
        index = index == 20 ? 21 : 20;
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverEnter);
        view.scene()->sendEvent(&cut.Card(index), &event);
    }
    if (cut.GetSelectedPosition() != index)
        state.SkipWithError("the hover did not select the card");
}
BENCHMARK(BM_DeckCutHover)->Unit(benchmark::kMicrosecond);

void BM_SeatMenuUpdate(benchmark::State& state)
{
    CPokerTableInterface plugin;
    plugin.CreateTableMenus();
    CMenu* pMenu = CMenuManager::GetInstance()->GetMenu(QStringLiteral("POKERTABLE_PLAYERMENU"));
    if (!pMenu) {
        state.SkipWithError("no seat menu");
        return;
    }
    pMenu->AddParameter(QStringLiteral("tableid"), 1001u);
    pMenu->AddParameter(QStringLiteral("issitting"), true);
    pMenu->AddParameter(QStringLiteral("ismyplayer"), false);
    pMenu->AddParameter(QStringLiteral("ishandhistory"), false);
    pMenu->AddParameter(QStringLiteral("playername"), QStringLiteral("bob"));
    for (auto _ : state)
        emit pMenu->aboutToShow();
}
BENCHMARK(BM_SeatMenuUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunTableBenchmarks(argc, argv, [] { CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me")); });
}
