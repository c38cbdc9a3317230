// The one place that knows every floor of the table plug-in: it answers what
// the engine and the table's parts ask of the window and the plug-in.
#include "TableComposition.h"

#include "CChatOptionsPage.h"
#include "CGeneralTableOptionsPage.h"
#include "CHandHistorySaver.h"
#include "CPlayerTagsEditPage.h"
#include "CPokerTableDesignerPage.h"
#include "CPokerTableInterface.h"
#include "CPreferredSeatOptionsPage.h"
#include "CSliderOptionsPage.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableMainWindowController.h"
#include "CTablePopupManager.h"
#include "CTableSounds.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

namespace TableComposition {

// Asked by the engine.

bool IsTableExisting(quint32 tableId)
{
    // Only asks whether the window is there. The functions that follow, such as SendPacket(), go
    // on to fetch the window itself by the same id.
    return CTableMainWindowController::IsExisting(tableId);
}

// The engine names a table by its id, so the window is looked up afresh on each call and no
// pointer is kept here between calls.
void SendPacket(quint32 tableId, char* buffer, unsigned short length, bool needLogin)
{
    CTableMainWindowController::GetInstance(tableId)->SendPacket(buffer, length, needLogin);
}

// Takes the group apart from the payload, and the payload brings its own length; SendPacket()
// instead needs the length beside the raw buffer.
void SendToServer(quint32 tableId, const char* group, const QByteArray& payload, bool needLogin)
{
    CTableMainWindowController::GetInstance(tableId)->SendToServer(group, payload, needLogin);
}

// Works from a table id. TableWindowRequestRebuy() reaches the same window method from a QObject
// and does nothing when that object is no table window.
void RequestRebuy(quint32 tableId)
{
    CTableMainWindowController::GetInstance(tableId)->RequestRebuy();
}

void RotateMyPlayerTo(quint32 tableId, quint8 position)
{
    CTableMainWindowController::GetInstance(tableId)->RotateMyPlayerTo(position);
}

// The two parts are independent: a null text skips the box, and leave false keeps the player at
// the table. With both given, the box comes first and the leave request is made only after
// ShowMessageBox() has returned.
void TellLostSeat(quint32 tableId, const CTranslationItem* text, bool leave)
{
    // The box may close the table window.
    QPointer<CTableMainWindowController> window = CTableMainWindowController::GetInstance(tableId);
    if (text)
        window->ShowMessageBox(CTranslationItem(), *text);
    // The QPointer turns null when the window is destroyed, so testing it again here catches a
    // window that went away during the box. A raw pointer would dangle at this point.
    if (leave && window)
        window->RequestDisconnectFromTable("TRCS");
}

// One manager is asked for every table, so the id has to go along to tell it which table the due
// time belongs to.
void UpdateTablePopup(quint32 tableId, quint32 dueTime)
{
    CTablePopupManager::GetInstance()->UpdateTable(tableId, dueTime);
}

// The sound travels as a plain int and is cast back to the enum unchecked, so callers must pass a
// CTableSounds::TableSounds value.
void PlayTableSound(int sound, QWidget* widget)
{
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TableSounds(sound), widget);
}

void PlayCongratulationsSound(QWidget* widget)
{
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CONGRATULATIONS, widget);
}

void SaveOwnHand(const CHandHistoryModel::SHandHistoryInfo& hand)
{
    // Without a saver the hand is passed over; nothing here keeps it for a later try.
    if (CHandHistorySaver* saver = CHandHistorySaver::GetInstance())
        saver->Save(hand);
}

// Makes a view and wires it to the hub in both directions, but neither sets a game model nor runs
// Init(). The caller does that through SetSceneViewGameModel() and InitSceneView().
// CTableDialogController::GetViewController() wires the same pairs itself, so a new notice has to
// be added in both places.
CTableDialogViewController* CreateSceneView(CTableDialogController* hub)
{
    using V = CTableDialogViewController;
    using D = CTableDialogController;
    // Each call makes another view. Two views on one hub would both receive every notice and both
    // report clicks back.
    V* pView = new CTableDialogViewController(hub);
    // Every engine notice to the scene's slot of the same name.
    QObject::connect(hub, &D::signal_GameIDChanged, pView, &V::slot_GameIDChanged);
    QObject::connect(hub, &D::signal_TournamentInfoChanged, pView, &V::slot_TournamentInfoChanged);
    QObject::connect(hub, &D::signal_TournamentClockChanged, pView, &V::slot_TournamentClockChanged);
    QObject::connect(hub, &D::signal_PlayerToolTipChanged, pView, &V::slot_PlayerToolTipChanged);
    QObject::connect(hub, &D::signal_DealerChanged, pView, &V::slot_DealerChanged);
    QObject::connect(hub, &D::signal_PlayerAction, pView, &V::slot_PlayerAction);
    QObject::connect(hub, &D::signal_PlayerMoneyChanged, pView, &V::slot_PlayerMoneyChanged);
    QObject::connect(hub, &D::signal_PlayerStateChanged, pView, &V::slot_PlayerStateChanged);
    QObject::connect(hub, &D::signal_StartBeamAway, pView, &V::slot_StartBeamAway);
    QObject::connect(hub, &D::signal_UpdatePlayerBet, pView, &V::slot_UpdatePlayerBet);
    QObject::connect(hub, &D::signal_UpdatePot, pView, &V::slot_UpdatePot);
    QObject::connect(hub, &D::signal_MoveCardsToPlayer, pView, &V::slot_MoveCardsToPlayer);
    QObject::connect(hub, &D::signal_MoveCardsToDealer, pView, &V::slot_MoveCardsToDealer);
    QObject::connect(hub, &D::signal_MoveCardsToTable, pView, &V::slot_MoveCardsToTable);
    QObject::connect(hub, &D::signal_MoveCardsToBurn, pView, &V::slot_MoveCardsToBurn);
    QObject::connect(hub, &D::signal_UpdateDeckCut, pView, &V::slot_UpdateDeckCut);
    QObject::connect(hub, &D::signal_GameFinished, pView, &V::slot_GameFinished);
    QObject::connect(hub, &D::signal_ChipsToPlayer, pView, &V::slot_ChipsToPlayer);
    QObject::connect(hub, &D::signal_ChipsToPot, pView, &V::slot_ChipsToPot);
    QObject::connect(hub, &D::signal_Jackpot, pView, &V::slot_Jackpot);
    QObject::connect(hub, &D::signal_UpdatePlayerCards, pView, &V::slot_UpdatePlayerCards);
    QObject::connect(hub, &D::signal_UpdatePlayerCard, pView, &V::slot_UpdatePlayerCard);
    QObject::connect(hub, &D::signal_UpdatePlayerCardSelectionMode, pView, &V::slot_UpdatePlayerCardSelectionMode);
    QObject::connect(hub, &D::signal_UpdateTableCards, pView, &V::slot_UpdateTableCards);
    QObject::connect(hub, &D::signal_CurrentPlayerChanged, pView, &V::slot_CurrentPlayerChanged);
    QObject::connect(hub, &D::signal_SetActionButtons, pView, &V::slot_SetActionButtons);
    QObject::connect(hub, &D::signal_FoldAnyBetChanged, pView, &V::slot_FoldAnyBetChanged);
    QObject::connect(hub, &D::signal_SelectedCardCountChanged, pView, &V::slot_SelectedCardCountChanged);
    QObject::connect(hub, &D::signal_CurrentPlayerTimeChanged, pView, &V::slot_CurrentPlayerTimeChanged);
    QObject::connect(hub, &D::signal_MyPlayerChanged, pView, &V::slot_MyPlayerChanged);
    QObject::connect(hub, &D::signal_TableMessageChanged, pView, &V::slot_TableMessageChanged);
    QObject::connect(hub, &D::signal_DealerMessageChanged, pView, &V::slot_DealerMessageChanged);
    QObject::connect(hub, &D::signal_MyHandStrengthMessageChanged, pView, &V::slot_MyHandStrengthMessageChanged);
    QObject::connect(hub, &D::signal_ExchangeCardCountChanged, pView, &V::slot_ExchangeCardCountChanged);
    QObject::connect(hub, &D::signal_CardDisplayTypeChanged, pView, &V::slot_CardDisplayTypeChanged);
    QObject::connect(hub, &D::signal_WinningChancesChanged, pView, &V::slot_WinningChancesChanged);
    QObject::connect(hub, &D::signal_BadBeatOccurred, pView, &V::slot_BadBeatOccurred);
    QObject::connect(hub, &D::signal_AddChatMessage, pView, &V::slot_AddChatMessage);
    QObject::connect(hub, &D::signal_EditNotesForPlayer, pView, &V::slot_EditNotesForPlayer);
    QObject::connect(hub, &D::signal_AllInChatBlocked, pView, &V::slot_AllInChatBlocked);
    QObject::connect(hub, &D::signal_StatsTextChanged, pView, &V::slot_StatsTextChanged);
    // This one ends in a signal, not a slot: the view passes the rotation on to whoever listens to
    // it, such as the views joined by FollowTableRotation().
    QObject::connect(hub, &D::signal_TableRotationChanged, pView, &V::signal_TableRotationChanged);
    // The other direction starts here. A click on a seat goes to a slot, because the hub first
    // checks whether the seat may be taken before it emits signal_TakeSeat.
    QObject::connect(pView, &V::signal_PlayerAreaClicked, hub, &D::slot_PlayerAreaClicked);
    // This and the remaining view signals are relayed unchanged: the hub emits its own signal of
    // the same name, so listeners need to know the hub only.
    QObject::connect(pView, &V::signal_BeamAnimationFinished, hub, &D::signal_BeamAnimationFinished);
    QObject::connect(pView, &V::signal_PlayerCardClicked, hub, &D::signal_PlayerCardClicked);
    QObject::connect(pView, &V::signal_GameplayOptionClicked, hub, &D::signal_GameplayOptionClicked);
    QObject::connect(pView, &V::signal_LeaveTable, hub, &D::signal_LeaveTable);
    QObject::connect(pView, &V::signal_ToLobby, hub, &D::signal_ToLobby);
    QObject::connect(pView, &V::signal_ToTrnLobby, hub, &D::signal_ToTrnLobby);
    QObject::connect(pView, &V::signal_ActionButtonClicked, hub, &D::signal_ActionButtonClicked);
    QObject::connect(pView, &V::signal_FoldAnyBetClicked, hub, &D::signal_FoldAnyBetClicked);
    return pView;
}

// The conversion to the base class needs the full definition of the view, which is included here;
// a caller that has only a forward declaration cannot do it.
QObject* SceneViewObject(CTableDialogViewController* view)
{
    return view;
}

// Run it after SetSceneViewGameModel() if the view is to find its model during Init();
// GetViewController() keeps that order too.
void InitSceneView(CTableDialogViewController* view)
{
    view->Init();
}

void SetSceneViewGameModel(CTableDialogViewController* view, CGameModel* model)
{
    view->SetGameModel(model);
}

void SetSceneViewParentWidget(CTableDialogViewController* view, QWidget* widget)
{
    view->SetParentWidget(widget);
}

QWidget* SceneViewParentWidget(const CTableDialogViewController* view)
{
    return view->GetParentWidget();
}

// Asked by the parts that draw a table.

CGameModel* SceneGameModel(const CTableDialogViewController* scene)
{
    return scene->GetGameModel();
}

// Last link of a chain: hub signal, scene signal, view signal. Call it once per pair, as a second
// call adds a second connection and the view would then emit twice for one rotation. Qt drops the
// connection when either end is destroyed.
void FollowTableRotation(CTableDialogViewController* scene, CTableCustomView* view)
{
    QObject::connect(scene, &CTableDialogViewController::signal_TableRotationChanged, view,
                     &CTableCustomView::signal_TableRotationChanged);
}

// Null stays null through the conversion to the base class, so callers must expect null before the
// plug-in object is made and after it is gone.
CPluginInterfaceFunctions* Plugin()
{
    return CPokerTableInterface::GetInstance();
}

quint8 TableModuleID()
{
    return CTableMainWindowController::TableModuleID;
}

// The reserved seat is carried by the seat number alone; the connect type stays TCT_Standard. For
// table 7 and seat 3 the plug-in gets (7, 1, 3). Without a plug-in object the request is dropped.
void ConnectToReservedSeat(quint32 tableId, quint8 seat)
{
    if (CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance())
        pPlugin->RequestConnectToTable(tableId, CPokerTableInterface::TCT_Standard, seat);
}

void EditNotesForPlayer(quint32 tableId, const QString& nickname)
{
    CTableMainWindowController::GetInstance(tableId)->EditNotesForPlayer(nickname);
}

// Static and without a table id, so no single window is looked up here.
void DoDealMeOutOnAllTables()
{
    CTableMainWindowController::DoDealMeOutOnAllTables();
}

void DoImBackOnAllTables()
{
    CTableMainWindowController::DoImBackOnAllTables();
}

// This and the two layout calls below are static: the window class gets the id and no window is
// fetched here first.
void SetOriginalSize(quint32 tableId)
{
    CTableMainWindowController::SetOriginalSize(tableId);
}

void SetTablesCascade(quint32 tableId)
{
    CTableMainWindowController::SetTablesCascade(tableId);
}

void SetTablesTile(quint32 tableId)
{
    CTableMainWindowController::SetTablesTile(tableId);
}

QObject* TableWindowObject(CTableMainWindowController* window)
{
    return window;
}

// qobject_cast gives null both for a null pointer and for an object of another class, so either
// one yields a null model.
CGameModel* TableWindowGameModel(QObject* window)
{
    CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window);
    return pWindow ? pWindow->GetGameModel() : nullptr;
}

// Same cast as above; a packet for an object that is not a table window is dropped without notice
// to the caller.
void TableWindowSendPacket(QObject* window, char* buffer, unsigned short length, bool needLogin)
{
    if (CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window))
        pWindow->SendPacket(buffer, length, needLogin);
}

void TableWindowRequestRebuy(QObject* window)
{
    if (CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window))
        pWindow->RequestRebuy();
}

void TableWindowRequestTakeSeat(QObject* window, quint8 seat)
{
    if (CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window))
        pWindow->RequestTakeSeat(seat);
}

// Asked by the window and the designer page.

void RequestConnectToTable(quint32 tableId)
{
    // NoSeat (255) says that no particular seat is wanted: table 7 becomes (7, 1, 255).
    if (CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance())
        pPlugin->RequestConnectToTable(tableId, CPokerTableInterface::TCT_Standard, CPokerTableInterface::NoSeat);
}

// False means there was no plug-in object to take the request. True means only that it was handed
// over, not that the table has been left.
bool RequestDisconnectFromTable(quint32 tableId, const char* reason)
{
    CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance();
    if (!pPlugin)
        return false;
    pPlugin->RequestDisconnectFromTable(tableId, reason);
    return true;
}

// Static, so it works without a plug-in object, unlike RequestDisconnectFromTable() above.
QByteArray DisconnectRequest(quint32 tableId, const char* reason)
{
    return CPokerTableInterface::DisconnectRequest(tableId, reason);
}

void OpenAutoTopUpDlg()
{
    if (CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance())
        pPlugin->OpenAutoTopUpDlg();
}

// Asked by the plug-in object.

QWidget* CreateDesignerPage()
{
    // Made without a parent, so the receiver has to see to its lifetime. Each call gives a new
    // page.
    return new CPokerTableDesignerPage;
}

// The parent goes to each page's constructor. The list keeps the order written here, and each call
// builds a new set.
QList<COptionsPage*> CreateOptionPages(QObject* parent)
{
    return {new CGeneralTableOptionsPage(parent), new CSliderOptionsPage(parent), new CChatOptionsPage(parent),
            new CPlayerTagsEditPage(parent), new CPreferredSeatOptionsPage(parent)};
}

} // namespace TableComposition
