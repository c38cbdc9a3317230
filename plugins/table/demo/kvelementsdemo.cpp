// Shows a ten-seat cash table of the shipped table theme with chips in all
// nine pots, the top bar's more menu and the option menu with its sub-menu
// open, in a throw-away installation. scripts/screenshot-table-elements
// takes its picture.
// Usage: kvelementsdemo --size WxH --ready <file>

#include "CBackground.h"
#include "CButton.h"
#include "CButtons.h"
#include "CCheckBoxes.h"
#include "CGameInfo.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CPotStack.h"
#include "CSettings.h"
#include "CTableCards.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CTestStores.h"
#include "CTournInfo.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TableDemo.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <memory>
#include <vector>

// Fills the game model first, then puts the controller, the view and the table's items on top of
// it, so the items have a complete state to draw from at their first refresh. Controller, view and
// items are given pointers to the locals declared before them, so the order of declaration
// matters: destruction runs in reverse and takes the items down before what they point to. Once
// the window is exposed, the items are refreshed by hand and the menus opened, and TableDemo::Run
// gets the ready file last.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QSize size = TableDemo::Size(QSize(1280, 840));
    const QString ready = TableDemo::ReadyFile();

    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
    // The option menu stays open past its first seconds for the picture.
    if (!TestStores::SetConfig(QStringLiteral("hidetablecheckboxestimeout"), QStringLiteral("0")))
        return TableDemo::Fail(QStringLiteral("could not write the configuration"));
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    SpinEventLoop();

    CGameModel model(4711);
    model.SetSeatCount(10);
    model.SetGameType(GlobalDefines::GT_HOLDEM);
    model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    model.SetLimitType(GlobalDefines::LT_NO_LIMIT);
    model.SetMyPlayer(5);
    // The same nick as the login above, in the seat just set as the player's own.
    model.SetPlayer(5, QStringLiteral("demo"));
    model.SetPlayerState(5, GameDefines::PlayerStates(GameDefines::PS_OCCUPIED | GameDefines::PS_AUTO_MUCK));
    model.SetGameID(1048576);
    // Must equal the gameId of the record stored below, so that the previous hand has an entry in
    // this table's history.
    model.SetPreviousGameID(1048575);
    const quint32 pots[9] = {184500, 92250, 40800, 21600, 9850, 4200, 1750, 600, 125};
    model.SetPotCount(9);
    for (quint8 pot = 0; pot < 9; ++pot)
        model.SetPot(pot, pots[pot]);
    const quint8 board[5] = {0, 23, 38, 12, 255};
    for (quint8 card = 0; card < 5; ++card)
        model.SetTableCard(card, board[card]);
    CHandHistoryModel::SHandHistoryGame stored = CHandHistoryModel::EmptyGame();
    stored.gameId = 1048575;
    CHandHistoryModel::GetInstance(model.GetTableID())->AppendHistory(stored, QString(), 0, true);

    CTableDialogViewController controller;
    controller.SetGameModel(&model);
    CTableCustomView view(&controller);
    view.setWindowTitle(QStringLiteral("Table"));
    view.move(0, 0);
    view.resize(size);
    CBackground background(&controller, &view);
    CTableCards cards(&controller, &view);
    // Held by pointer so that a growing vector moves only the pointers and each stack keeps its
    // address.
    std::vector<std::unique_ptr<CPotStack>> stacks;
    for (unsigned char pot = 0; pot < 9; ++pot)
        stacks.emplace_back(new CPotStack(&controller, &view, pot));
    CButtons buttons(&controller, &view);
    CCheckBoxes options(&controller, &view);
    CGameInfo gameInfo(&controller, &view);
    CTournInfo tournInfo(&controller, &view);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return TableDemo::Fail(QStringLiteral("the view did not show"));
    // Called directly instead of waiting for a timer, and ahead of the items' refresh below.
    view.slot_ViewGotResizedTimer();
    background.UpdateItem();
    cards.UpdateItem();
    for (auto& stack : stacks)
        stack->UpdateItem();
    buttons.UpdateItem();
    options.UpdateItem();
    gameInfo.UpdateItem();
    tournInfo.UpdateItem();
    // The pointer rests on "more", which keeps its menu open.
    QCursor::setPos(view.mapToGlobal(view.mapFromScene(buttons.More()->Picture().sceneBoundingRect().center())));
    // Lets the pointer's move be handled before the menu opens.
    SpinEventLoop(10);
    buttons.SetMoreMenuVisible(true);
    options.SetCheckboxesMenuVisible(true);
    options.SetDealMeOutMenuVisible(true);
    // Past the menus' show effects.
    QTest::qWait(600);
    // update() only schedules a repaint; the event loop turns after it carry it out before the
    // picture is announced.
    view.viewport()->update();
    SpinEventLoop(5);

    return TableDemo::Run(ready);
}
