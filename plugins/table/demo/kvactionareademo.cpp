// Shows the action area and the table decorations of the shipped table theme
// on a table view with a made-up game state, in a throw-away installation.
// scripts/screenshot-actionarea takes its pictures.
// Usage: kvactionareademo --scene NAME --size WxH --ready <file>
//   --scene  action       the player to act: fold, call, raise with the slider, time bank
//            preaction    another player to act: the pre-action boxes, one chosen, fold to any bet
//            waitforbb    a new player waiting for the big blind
//            decorations  ten seats with dealer chip, light, board and burn cards, rake and
//                         the bad-beat jackpot in the top bar
//            jackpot      the jackpot show's logo over the ten-seat table
//   --size   the view's size (the layouts follow it: large from 1000 x 700 up)
//   --ready  a file written once the table is on screen and settled

#include "CActionButtons.h"
#include "CBackground.h"
#include "CBeam.h"
#include "CButton.h"
#include "CCasinoInfo.h"
#include "CCheckBox.h"
#include "CGameModel.h"
#include "CJackpot.h"
#include "CRake.h"
#include "CScenePixmapItem.h"
#include "CSeatMarkers.h"
#include "CSettings.h"
#include "CTableCards.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CTestStores.h"
#include "SignalHelpers.h"
#include "TableDemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <vector>

using namespace GameDefines;

namespace {

ActionButtonsStruct ActionRecord()
{
    ActionButtonsStruct r;
    r.area = AAT_ACTION;
    r.type1 = ABT_FOLD;
    r.type2 = ABT_CALL;
    r.value2 = 200;
    r.type3 = ABT_RAISE;
    r.value3 = 400;
    r.type4 = ABT_RAISE_ALLIN;
    r.value4 = 12450;
    r.sliderVisible = true;
    r.sliderMin = 400;
    r.sliderMax = 12450;
    r.timeBankSeconds = 30;
    r.afterFirstRound = true;
    r.smallBlind = 50;
    r.bigBlind = 100;
    r.moneyType = GlobalDefines::MONEYTYPE_PLAY;
    r.limitType = GlobalDefines::LT_NO_LIMIT;
    return r;
}

ActionButtonsStruct PreActionRecord()
{
    ActionButtonsStruct r;
    r.area = AAT_PRE_ACTION;
    r.type1 = ABT_PRE_FOLD;
    r.type2 = ABT_PRE_CHECK_FOLD;
    r.type3 = ABT_PRE_CALL;
    r.value3 = 200;
    r.type4 = ABT_PRE_CALL_ANY;
    r.type5 = ABT_PRE_RAISE;
    r.value5 = 400;
    r.type6 = ABT_PRE_RAISE_ANY;
    r.value6 = 400;
    r.moneyType = GlobalDefines::MONEYTYPE_PLAY;
    r.checkedIndex = 2;
    return r;
}

ActionButtonsStruct WaitForBBRecord()
{
    ActionButtonsStruct r;
    r.area = AAT_WAIT_FOR_BB;
    r.type1 = ABT_WAIT_FOR_BB_OPTION;
    r.value1 = 1;
    return r;
}

// A hand on the river at ten seats: the board dealt with its burn cards.
void SetTenSeatHand(CGameModel& model)
{
    model.SetSeatCount(10);
    model.SetTableConfigBits(TC_BURN_CARDS | TC_BAD_BEAT_JACKPOT);
    model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    for (quint8 seat = 0; seat < 10; ++seat) {
        model.SetPlayer(seat, QStringLiteral("player%1").arg(seat + 1));
        model.SetPlayerMoney(seat, 5000 + 250 * seat);
    }
    const quint8 board[] = {12, 25, 8, 47, 30};
    for (quint8 i = 0; i < 5; ++i)
        model.SetTableCard(i, board[i]);
    model.SetBurnCardCount(3);
    model.SetDealerChipPlayer(2);
    model.SetCurrentPlayer(6);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString scene = TableDemo::Argument(QStringLiteral("--scene"));
    const QSize size = TableDemo::Size(QSize(1280, 840));
    const QString ready = TableDemo::ReadyFile();
    const QStringList scenes = {QStringLiteral("action"), QStringLiteral("preaction"), QStringLiteral("waitforbb"),
                                QStringLiteral("decorations"), QStringLiteral("jackpot")};
    if (!scenes.contains(scene))
        return TableDemo::Fail(QStringLiteral("--scene is one of ") + scenes.join(QStringLiteral(", ")));

    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
    // The rake stays on show for the picture.
    if (!TestStores::SetConfig(QStringLiteral("hideraketimeout"), QStringLiteral("600000")))
        return TableDemo::Fail(QStringLiteral("could not write the configuration"));
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    SpinEventLoop();

    CGameModel model(1001);
    model.SetGameType(GlobalDefines::GT_HOLDEM);
    const bool tenSeats = scene == QLatin1String("decorations") || scene == QLatin1String("jackpot");
    if (tenSeats)
        SetTenSeatHand(model);
    else
        model.SetSeatCount(6);
    CTableDialogViewController controller;
    controller.SetGameModel(&model);
    CTableCustomView view(&controller);
    view.SetCustomViewDataVariableElements({QStringLiteral("%1x0").arg(model.GetSeatCount())});
    view.setWindowTitle(QStringLiteral("Table"));
    view.move(0, 0);
    view.resize(size);
    CBackground background(&controller, &view);
    // The seats' pictures, for the places the decorations point at.
    std::vector<std::unique_ptr<CScenePixmapItem>> seats;
    for (int place = 1; place <= model.GetSeatCount(); ++place) {
        seats.emplace_back(new CScenePixmapItem);
        seats.back()->Init(&view, QStringLiteral("player%1.seat").arg(place));
    }
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return TableDemo::Fail(QStringLiteral("the view did not show"));
    view.slot_ViewGotResizedTimer();
    background.UpdateItem();

    std::unique_ptr<CActionButtons> area;
    std::unique_ptr<CDealerChip> chip;
    std::unique_ptr<CCurrentPlayerLight> light;
    std::unique_ptr<CTableCards> cards;
    std::unique_ptr<CRake> rake;
    std::unique_ptr<CJackpot> jackpot;
    if (tenSeats) {
        CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
        chip.reset(new CDealerChip(nullptr, &view));
        chip->UpdateItem();
        light.reset(new CCurrentPlayerLight(nullptr, &view));
        light->UpdateItem();
        cards.reset(new CTableCards(nullptr, &view));
        cards->UpdateItem();
        rake.reset(new CRake(nullptr, &view));
        rake->SetRake(150);
        CCasinoInfo::GetInstance()->GetJackpotMoneySpinner()->slot_SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
        CCasinoInfo::GetInstance()->GetJackpotMoneySpinner()->SetValue(24837650);
        jackpot.reset(new CJackpot(nullptr, &view));
        jackpot->UpdateItem();
        if (scene == QLatin1String("jackpot")) {
            // The showdown: the winner's hand lights its board cards.
            model.SetPlayerUseWinningCardDisplay(3, true);
            for (quint8 i : {0, 1, 3})
                model.SetTableCardIsWinning(i, true);
            cards->UpdateWinningCards();
            JackpotStruct hit;
            hit.amounts[3] = 120000;
            hit.amounts[7] = 60000;
            jackpot->StartJackpotAnimation(hit);
            // Past the fade-in, while the logo stands.
            QElapsedTimer clock;
            clock.start();
            while (jackpot->GetState() < 3 && clock.elapsed() < 10000)
                QTest::qWait(50);
        }
    } else {
        area.reset(new CActionButtons(nullptr, &view));
        if (scene == QLatin1String("action")) {
            area->SetButtons(ActionRecord());
            area->UpdateSliderValue(2400, false, false);
        } else if (scene == QLatin1String("preaction")) {
            area->SetButtons(PreActionRecord());
            area->FoldAnyBetChanged(false, true);
        } else {
            area->SetButtons(WaitForBBRecord());
        }
    }
    SpinEventLoop(10);
    // The view's settling resizes cleared the rake: show it now.
    if (rake)
        rake->SetRake(150);
    view.viewport()->update();
    SpinEventLoop(5);

    return TableDemo::Run(ready);
}
