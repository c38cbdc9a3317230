// Shows a whole table of the shipped table theme mid-hand, as a table
// window shows it: every seat taken, a bet before each, all nine pots, the
// board, the dealer button and the player's own cards with the hand's
// strength, in a throw-away installation. scripts/screenshot-fulltable takes
// its pictures.
// Usage: kvfulltabledemo --seats N --size WxH [--chat docked|notes|window] --ready <file>
//   --seats  the table's seat count, 2 to 10 (10 unless told)
//   --size   the view's size (the layouts follow it: large from 1000 x 700 up)
//   --chat   the table's chat with mixed lines and smileys: docked, docked on
//            a player's notes, or in its window
//            with the chat and notes areas open
//   --ready  a file written once the table is on screen and settled

#include "CChatController.h"
#include "CChatViewController.h"
#include "CDynamicWidget.h"
#include "CChatModel.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CTableDialogViewController.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TableDemo.h"
#include "Themes.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QSize size = TableDemo::Size(QSize(1280, 840));
    const int asked = TableDemo::Argument(QStringLiteral("--seats")).toInt();
    const quint8 seats = quint8(asked >= 2 && asked <= CGameModel::MaxSeats ? asked : CGameModel::MaxSeats);
    const QString ready = TableDemo::ReadyFile();

    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Rowan"));
    // The shipped smileys, as the program loads them at its start.
    if (CThemeContainerElement* smileys = Themes::Emoticons()->GetElement()) {
        const QString info = smileys->GetInfoPath();
        CChatModel::GetInstance()->LoadSmileyConfig(info.left(info.lastIndexOf(QLatin1Char('/')) + 1) +
                                                    QStringLiteral("smiley.xml"));
    }
    SpinEventLoop();

    // The longest names a seat shows, the player's own seat at the bottom.
    static const char* const names[CGameModel::MaxSeats] = {"Rowan",    "Marigold", "Bartholomew", "Caroline",
                                                             "Josephine", "Maximilian", "Evangeline", "Sebastian",
                                                             "Gwendolyn", "Leopold"};
    CGameModel model(4711);
    model.SetSeatCount(seats);
    model.SetGameType(GlobalDefines::GT_HOLDEM);
    model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    model.SetLimitType(GlobalDefines::LT_NO_LIMIT);
    model.SetGameState(GameDefines::GS_ROUND_4);
    model.SetGameID(1048576);
    model.SetMaxPlayerCards(2);
    model.SetCardDisplayType(GameDefines::CDT_TWO_CARDS);
    // The bets' levels, from which a seat's chips are split.
    model.SetCurrentBetsCount(1);
    model.SetCurrentBet(0, 7000);
    for (quint8 seat = 0; seat < seats; ++seat) {
        model.SetPlayer(seat, QLatin1String(names[seat]));
        model.SetPlayerState(seat, GameDefines::PlayerStates(GameDefines::PS_SEAT | GameDefines::PS_OCCUPIED |
                                                             GameDefines::PS_IN_GAME | GameDefines::PS_IN_HAND));
        model.SetPlayerMoney(seat, 125000u + 7350u * seat);
        model.SetPlayerBet(seat, 2500u + 500u * seat);
        for (quint8 slot = 0; slot < 2; ++slot)
            model.SetPlayerCard(seat, slot, CGameModel::FaceDownCard);
    }
    model.SetMyPlayer(0);
    model.SetPlayerCard(0, 0, 0);
    model.SetPlayerCard(0, 1, 12);
    model.SetDealerChipPlayer(quint8(seats / 2));
    const quint32 pots[CGameModel::MaxPots] = {184500, 92250, 40800, 21600, 9850, 4200, 1750, 600, 125};
    model.SetPotCount(CGameModel::MaxPots);
    for (quint8 pot = 0; pot < CGameModel::MaxPots; ++pot)
        model.SetPot(pot, pots[pot]);
    const quint8 board[CGameModel::MaxTableCards] = {13, 23, 38, 1, 9};
    for (quint8 card = 0; card < CGameModel::MaxTableCards; ++card)
        model.SetTableCard(card, board[card]);
    CTranslationItem strength;
    strength.SetTranslationKey(QStringLiteral("STRENGTH_HIGHCARD"), QStringLiteral("PKRT"));
    strength.SetPlaceholder(QStringLiteral("#card#"), QStringLiteral("ace"));
    model.SetMyHandStrengthMessage(strength);

    // The scene in a window as the table window places it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Table"));
    window.setLayout(new QHBoxLayout);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.move(0, 0);
    window.resize(size);
    CTableDialogController dialog(nullptr, model.GetTableID());
    dialog.SetGameModel(&model);
    window.show();
    dialog.SetParentWidget(&window);
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        return TableDemo::Fail(QStringLiteral("the window did not show"));
    SpinEventLoop(10);
    for (quint8 seat = 0; seat < seats; ++seat) {
        dialog.emit_PlayerStateChanged(seat);
        dialog.emit_PlayerMoneyChanged(seat);
        dialog.emit_UpdatePlayerBet(seat);
        dialog.emit_UpdatePlayerCards(seat);
    }
    for (quint8 pot = 0; pot < CGameModel::MaxPots; ++pot)
        dialog.emit_UpdatePot(pot);
    dialog.emit_UpdateTableCards();
    dialog.emit_DealerChanged();
    dialog.emit_MyHandStrengthMessageChanged();
    SpinEventLoop(10);

    const QString chat = TableDemo::Argument(QStringLiteral("--chat"));
    if (!chat.isEmpty()) {
        CTableDialogViewController& scene = *dialog.GetViewController();
        const auto line = [&dialog](GameDefines::ChatType type, const QString& sender, const QString& text) {
            CTranslationItem item;
            item.SetText(text);
            dialog.emit_AddChatMessage(type, sender, item);
        };
        line(GameDefines::CT_DEALER_SUMMARY, QString(), QStringLiteral("Game #1048576 starts."));
        line(GameDefines::CT_DEALER_NORMAL, QString(), QStringLiteral("Marigold raises to 3,000 #scardA##s#"));
        line(GameDefines::CT_PLAYER, QStringLiteral("Marigold"), QStringLiteral("nice hand :) gl all"));
        line(GameDefines::CT_OBSERVER, QStringLiteral("Railbird"), QStringLiteral("watching from the rail ;)"));
        line(GameDefines::CT_PLAYER, QStringLiteral("Caroline"), QStringLiteral("<b>no</b> markup here :D"));
        line(GameDefines::CT_ADMIN_NORMAL, QString(), QStringLiteral("Welcome to the table. Be nice!"));
        line(GameDefines::CT_ADMIN_WARNING, QString(), QStringLiteral("The server restarts in 10 minutes."));
        line(GameDefines::CT_PLAYER, QStringLiteral("Bartholomew"), QStringLiteral("8) ty"));
        CPlayerModel::GetInstance(QStringLiteral("Marigold"))
            ->SetNotes(QStringLiteral("Raises every button. Folds to a 3-bet.\nShows bluffs :)"));
        // The notes area as a choice in the players menu leaves it, the menu
        // closed: open, the menu covers the tabs and the notes.
        if (chat == QLatin1String("notes") || chat == QLatin1String("window"))
            scene.slot_EditNotesForPlayer(QStringLiteral("Marigold"));
        SpinEventLoop(5);
        if (chat == QLatin1String("window")) {
            scene.slot_ShowUiChat();
            SpinEventLoop(10);
            if (CChatController* window = scene.GetChatWindow()) {
                // The chat's area back beside the notes.
                window->slot_PushButtonClicked(QStringLiteral("PB_Chat"));
                // Taller, for both areas; then where the table puts it.
                if (QWidget* shown = window->GetChatView()->GetDynamicWidget())
                    shown->window()->resize(420, 520);
                scene.PlaceChatWindow();
                window->GetChatView()->GetInput()->setText(QStringLiteral("see you at the next table"));
            }
        }
        SpinEventLoop(10);
    }
    QTest::qWait(800);
    SpinEventLoop(5);

    return TableDemo::Run(ready);
}
