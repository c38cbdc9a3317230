// The player boxes of a ten-seat table of the shipped table theme (large
// layout), every seat taken, the user logged in and seated at seat 0, so that
// each other seat's refresh makes its player menu anew: the full refresh of
// all ten boxes (what a new layout, a rotation or a login change costs), and
// the re-binding of one box's items (what each player-state change costs).

#include "CGameModel.h"
#include "CPlayerBox.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CUserInfo.h"
#include "TableBenchmark.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace GameDefines;

struct STenSeats
{
    CGameModel model{1};
    CTableDialogViewController controller;
    std::unique_ptr<CTableCustomView> view;
    std::vector<std::unique_ptr<CPlayerBox>> boxes;

    STenSeats()
    {
        model.SetSeatCount(10);
        model.SetGameType(GlobalDefines::GT_HOLDEM);
        model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
        model.SetMyPlayer(0);
        model.SetDealerChipPlayer(3);
        model.SetCardDisplayType(CDT_TWO_CARDS);
        model.SetMaxPlayerCards(2);
        model.SetCurrentBetsCount(1);
        model.SetCurrentBet(0, 200);
        for (quint8 seat = 0; seat < 10; ++seat) {
            model.SetPlayer(seat, seat == 0 ? QStringLiteral("me") : QStringLiteral("player%1").arg(seat));
            model.SetPlayerState(seat, quint16(PS_SEAT | PS_OCCUPIED | PS_IN_HAND));
            model.SetPlayerMoney(seat, 10000u + seat);
            model.SetPlayerBet(seat, 200);
            model.SetDefaultCartoonAvatar(seat, quint16(seat + 1));
            model.SetPlayerCard(seat, 0, seat == 0 ? 0 : 254);
            model.SetPlayerCard(seat, 1, seat == 0 ? 13 : 254);
        }
        controller.SetGameModel(&model);
        view.reset(new CTableCustomView(&controller));
        view->SetCustomViewDataVariableElements({QStringLiteral("10x0")});
        view->resize(1280, 840);
        view->slot_ViewGotResizedTimer();
        for (quint8 seat = 0; seat < 10; ++seat) {
            boxes.emplace_back(new CPlayerBox(nullptr, view.get(), seat));
            boxes.back()->UpdateItem();
        }
    }
    ~STenSeats()
    {
        boxes.clear();
        view.reset();
    }
};

void BM_UpdateItemTenBoxes(benchmark::State& state)
{
    STenSeats table;
    for (auto _ : state) {
        for (auto& box : table.boxes)
            box->UpdateItem();
    }
    int menus = 0;
    for (auto& box : table.boxes)
        menus += box->GetPlayerMenu() ? 1 : 0;
    state.counters["menus"] = menus;
}
BENCHMARK(BM_UpdateItemTenBoxes)->Unit(benchmark::kMillisecond);

void BM_UpdatePlayerItems(benchmark::State& state)
{
    STenSeats table;
    CPlayerBox& box = *table.boxes.at(4);
    for (auto _ : state)
        box.UpdatePlayerItems();
}
BENCHMARK(BM_UpdatePlayerItems)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunTableBenchmarks(argc, argv, [] {
        CSettings* settings = CSettings::GetInstance();
        settings->SetAvatarDisplayMode(CUserInfo::ADM_CartoonAvatars, nullptr, false);
        settings->setProperty("soundsenabled", false);
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    });
}
