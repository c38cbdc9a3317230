// Shows the player boxes of a six-seat table of the shipped table theme with
// a made-up game state, in a throw-away installation: an open seat, a
// reserved seat, taken seats (one sitting out, one all in), the user's own
// seat with its cards, an action badge, a chat bubble and the countdown of
// the player to act. scripts/screenshot-playerbox takes its pictures.
// Usage: kvplayerboxdemo --size WxH --ready <file>
//   --size   the view's size (the layouts follow it: large from 1000 x 700 up)
//   --ready  a file written once the table is on screen and settled

#include "CBackground.h"
#include "CGameModel.h"
#include "CPlayerBox.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TableDemo.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

using namespace GameDefines;

namespace {

void Sit(CGameModel& model, quint8 seat, const QString& nick, quint16 flags, quint32 money, quint16 cartoon)
{
    model.SetPlayer(seat, nick);
    model.SetPlayerState(seat, flags);
    model.SetPlayerMoney(seat, money);
    model.SetDefaultCartoonAvatar(seat, cartoon);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QSize size = TableDemo::Size(QSize(1280, 840));
    const QString ready = TableDemo::ReadyFile();

    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
    CSettings* settings = CSettings::GetInstance();
    settings->SetThemePokerTable(1, nullptr, false);
    settings->SetAvatarDisplayMode(CUserInfo::ADM_CartoonAvatars, nullptr, false);
    settings->setProperty("soundsenabled", false);
    SpinEventLoop();

    // Seat 0 is the user's; seat 3 is to act with 8 of 20 seconds left.
    CGameModel model(4711);
    model.SetSeatCount(6);
    model.SetGameType(GlobalDefines::GT_HOLDEM);
    model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    model.SetMyPlayer(0);
    model.SetDealerChipPlayer(5);
    model.SetCardDisplayType(CDT_TWO_CARDS);
    model.SetMaxPlayerCards(2);
    const quint16 inHand = PS_SEAT | PS_OCCUPIED | PS_IN_HAND;
    Sit(model, 0, QStringLiteral("You"), inHand, 248000, 1);
    Sit(model, 1, QStringLiteral("Marisol"), inHand, 153500, 2);
    model.SetPlayerState(2, quint16(PS_SEAT));
    Sit(model, 3, QStringLiteral("Oskar"), inHand, 87250, 3);
    Sit(model, 4, QStringLiteral("Tamsin"), PS_SEAT | PS_RESERVED, 0, 1);
    Sit(model, 5, QStringLiteral("Benedikt"), PS_SEAT | PS_OCCUPIED | PS_SITTING_OUT, 50000, 2);
    model.SetPlayerCard(0, 0, 0);  // ace of hearts
    model.SetPlayerCard(0, 1, 26); // ace of diamonds
    for (quint8 seat : {1, 3}) {
        model.SetPlayerCard(seat, 0, 254);
        model.SetPlayerCard(seat, 1, 254);
    }
    model.SetCurrentBetsCount(2);
    model.SetCurrentBet(0, 1000);
    model.SetCurrentBet(1, 4000);
    model.SetPlayerBet(1, 4000);
    model.SetPlayerBet(0, 1000);
    model.SetCurrentPlayer(3);
    model.SetCurrentPlayerTime(8);
    model.SetCurrentPlayerMaxTime(20);

    CTableDialogViewController controller;
    controller.SetGameModel(&model);
    CTableCustomView view(&controller);
    view.SetCustomViewDataVariableElements({QStringLiteral("6x0")});
    view.setWindowTitle(QStringLiteral("Table"));
    view.move(0, 0);
    view.resize(size);
    CBackground background(&controller, &view);
    std::vector<std::unique_ptr<CPlayerBox>> boxes;
    for (quint8 seat = 0; seat < model.GetSeatCount(); ++seat)
        boxes.emplace_back(new CPlayerBox(nullptr, &view, seat));
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return TableDemo::Fail(QStringLiteral("the view did not show"));
    view.slot_ViewGotResizedTimer();
    background.UpdateItem();
    for (auto& box : boxes)
        box->UpdateItem();
    // The transient marks come after the refresh, which takes them down.
    model.SetIsHandHistory(true); // keeps badge and bubble up for the picture
    boxes[1]->SetPlayerAction(MT_RAISE, QStringLiteral("Raise 4,000"));
    boxes[0]->SetPlayerChat(QStringLiteral("nice hand earlier!"));
    model.SetIsHandHistory(false);
    SpinEventLoop(10);
    QTest::qWait(600); // the badge and the bubble scroll in
    view.viewport()->update();
    SpinEventLoop(5);

    return TableDemo::Run(ready);
}
