// Shows, on the shipped table theme, what scripts/screenshot-menus takes:
//   --scene tiled       four table windows arranged by the tile icon (on a
//                       2200 x 1500 screen they keep the large layout)
//   --scene playermenu  a table with another player's menu open
//   --scene deckcut     the deck-cut fan while the user cuts, a card selected
// Usage: kvmenusdemo --scene <name> --ready <file>
//   --ready  a file written once the windows are on screen and settled

#include "CBackground.h"
#include "CDeckCut.h"
#include "CGameModel.h"
#include "CIcons.h"
#include "CPlayerBox.h"
#include "CPlayerMenu.h"
#include "CPlayerModel.h"
#include "CPlayerTaggingModel.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableMainWindowController.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TableDemo.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// One table window: its registered controller, a model and the scene with
// the floor and the icons.
struct STable
{
    quint32 ulID;
    CGameModel model;
    CTableDialogViewController controller;
    std::unique_ptr<CTableCustomView> view;
    std::unique_ptr<CBackground> background;
    std::unique_ptr<CIcons> icons;

    STable(quint32 id, QSize size, QPoint pos) : ulID(id), model(id)
    {
        model.SetSeatCount(6);
        model.SetGameType(GlobalDefines::GT_HOLDEM);
        model.SetTableName(QStringLiteral("Table %1").arg(id));
        controller.SetGameModel(&model);
        view.reset(new CTableCustomView(&controller));
        view->setWindowTitle(QStringLiteral("Table %1").arg(id));
        view->SetCustomViewDataVariableElements({QStringLiteral("6x0")});
        view->resize(size);
        view->move(pos);
        background.reset(new CBackground(&controller, view.get()));
        icons.reset(new CIcons(&controller, view.get()));
        CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(id);
        pWindow->SetGameModel(&model);
        pWindow->GetTableDialogController()->SetWidget(view.get());
    }
    ~STable()
    {
        CTableMainWindowController::GetInstance(ulID)->SetGameModel(nullptr);
        CTableMainWindowController::DestroyInstance(ulID);
    }
    bool Show()
    {
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get(), 5000))
            return false;
        Refresh();
        return true;
    }
    void Refresh()
    {
        view->slot_ViewGotResizedTimer();
        background->UpdateItem();
        icons->UpdateItem();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString scene = TableDemo::Argument(QStringLiteral("--scene"));
    const QString ready = TableDemo::ReadyFile();

    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    SpinEventLoop();

    std::vector<std::unique_ptr<STable>> tables;
    std::vector<std::unique_ptr<CPlayerBox>> boxes;
    std::unique_ptr<CDeckCut> cut;
    if (scene == QLatin1String("tiled")) {
        for (quint32 i = 0; i < 4; ++i) {
            tables.emplace_back(new STable(5001 + i, QSize(1280, 840), QPoint(40 * int(i), 30 * int(i))));
            if (!tables.back()->Show())
                return TableDemo::Fail(QStringLiteral("a table did not show"));
        }
        // What the tile icon of the first table does.
        tables.front()->icons->slot_TablesTileClicked();
        // The X server answers the moves and resizes; the views settle after.
        QTest::qWait(500);
        for (auto& table : tables) {
            table->Refresh();
            table->view->slot_ViewGotResizedTimer();
        }
    } else if (scene == QLatin1String("playermenu") || scene == QLatin1String("deckcut")) {
        tables.emplace_back(new STable(5001, QSize(1280, 800), QPoint(0, 0)));
        STable& table = *tables.front();
        table.model.SetMyPlayer(3);
        if (!table.Show())
            return TableDemo::Fail(QStringLiteral("the table did not show"));
        if (scene == QLatin1String("playermenu")) {
            // Six seated players; the box of seat 0 builds the menu, opened here.
            const char* names[] = {"Rosalind", "Tomasz", "Ines", "demo", "Okafor", "Mireille"};
            for (quint8 seat = 0; seat < 6; ++seat) {
                table.model.SetPlayer(seat, QString::fromLatin1(names[seat]));
                table.model.SetPlayerMoney(seat, 125000 + 7300 * seat);
                table.model.SetPlayerState(seat,
                                           GameDefines::PlayerStates(GameDefines::PS_SEAT | GameDefines::PS_OCCUPIED |
                                                                     GameDefines::PS_IN_GAME));
            }
            CPlayerModel::GetInstance(QStringLiteral("Rosalind"))->SetBuddy(true);
            for (quint8 seat = 0; seat < 6; ++seat) {
                boxes.emplace_back(new CPlayerBox(nullptr, table.view.get(), seat));
                boxes.back()->UpdateItem();
            }
            auto* pMenu = qobject_cast<CPlayerMenu*>(boxes.front()->GetPlayerMenu());
            if (!pMenu)
                return TableDemo::Fail(QStringLiteral("the seat box made no player menu"));
            pMenu->SetVisible(true);
        } else {
            table.model.SetPlayer(3, QStringLiteral("demo"));
            table.model.SetCurrentPlayer(3);
            table.model.SetCurrentPlayerTime(14);
            table.model.SetDeckCutPosition(CGameModel::DCP_WAITING);
            cut.reset(new CDeckCut(nullptr, table.view.get()));
            cut->UpdateItem();
            QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
            table.view->scene()->sendEvent(&cut->Card(22), &hover);
        }
    } else {
        return TableDemo::Fail(QStringLiteral("--scene tiled, playermenu or deckcut"));
    }
    SpinEventLoop(10);
    for (auto& table : tables)
        table->view->viewport()->update();
    SpinEventLoop(5);

    return TableDemo::Run(ready);
}
