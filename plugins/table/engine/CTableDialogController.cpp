/*
 * Passes table events on as Qt signals and looks after the link to the table scene. The scene is
 * made on first demand through TableComposition, and a guarded pointer to its object tells whether
 * it still exists before the plain view pointer is used. Most operations that report table state
 * go through EmitWithModel(), which drops them while no game model is set; the rest emit directly.
 * The model can be set before or after the scene is made, and reaches it either way.
 */
#include "CTableDialogController.h"

#include "CGameModel.h"
#include "TableComposition.h"

#include <QWidget>

CTableDialogController::CTableDialogController(QObject* parent, quint32 tableId) : QObject(parent), m_ulTableID(tableId)
{
    // Done before anyone can connect to this object. Registering the same types again for a
    // further table does no harm in Qt.
    RegisterMetaTypes();
}

CTableDialogViewController* CTableDialogController::GetViewController()
{
    // The guard turns null when the scene object is destroyed, so m_pViewController is stale from
    // then on and a new scene is made below.
    if (m_pViewObject)
        return m_pViewController;
    CTableDialogViewController* pView = TableComposition::CreateSceneView(this);
    // Both pointers are stored before the scene gets its model and is initialised, so a call back
    // into this method during those steps finds this scene instead of making a second one.
    m_pViewController = pView;
    m_pViewObject = TableComposition::SceneViewObject(pView);
    TableComposition::SetSceneViewGameModel(pView, m_pGameModel);
    TableComposition::InitSceneView(pView);
    return pView;
}

CTableDialogController::~CTableDialogController() = default;

void CTableDialogController::RegisterMetaTypes()
{
    // Queued delivery copies the arguments by their registered type, so a new record or
    // enumeration used in a signal belongs in this list too.
    qRegisterMetaType<GameDefines::GameState>("GameDefines::GameState");
    qRegisterMetaType<GameDefines::ChatType>("GameDefines::ChatType");
    qRegisterMetaType<GameDefines::MoveType>("GameDefines::MoveType");
    qRegisterMetaType<GameDefines::ActionButtonType>("GameDefines::ActionButtonType");
    qRegisterMetaType<GameDefines::ActionAreaType>("GameDefines::ActionAreaType");
    qRegisterMetaType<GameDefines::CardEffectFlags>("GameDefines::CardEffectFlags");
    qRegisterMetaType<GameDefines::DealCardStruct>("GameDefines::DealCardStruct");
    qRegisterMetaType<GameDefines::ChipMoveStruct>("GameDefines::ChipMoveStruct");
    qRegisterMetaType<GameDefines::JackpotStruct>("GameDefines::JackpotStruct");
    qRegisterMetaType<GameDefines::ActionButtonsStruct>("GameDefines::ActionButtonsStruct");
    qRegisterMetaType<CTranslationItem>("CTranslationItem");
}

void CTableDialogController::Init()
{
    // Makes the scene if there is none. GetViewController() has then initialised it already, and
    // InitSceneView() runs a second time here.
    TableComposition::InitSceneView(GetViewController());
}

void CTableDialogController::DetachScene()
{
    // Cuts the connections from this hub to the scene object, whatever the signal or slot. Those
    // in the other direction, with the scene as sender, stay.
    if (m_pViewObject)
        disconnect(this, nullptr, m_pViewObject.data(), nullptr);
}

void CTableDialogController::SetGameModel(CGameModel* model)
{
    // Kept even without a scene: GetViewController() hands the stored model to a scene made later.
    // Setting a model does not itself make one.
    m_pGameModel = model;
    if (m_pViewObject)
        TableComposition::SetSceneViewGameModel(m_pViewController, model);
}

void CTableDialogController::SetParentWidget(QWidget* widget)
{
    // A null widget with no scene has nothing to take out, so it does not cause a scene to be made
    // just for that.
    if (widget || m_pViewObject)
        TableComposition::SetSceneViewParentWidget(GetViewController(), widget);
}

QWidget* CTableDialogController::GetWidget() const
{
    // Guarded, so once the set widget is destroyed the answer falls back to the scene's parent
    // widget.
    if (m_pWidget)
        return m_pWidget.data();
    return m_pViewObject ? TableComposition::SceneViewParentWidget(m_pViewController) : nullptr;
}

void CTableDialogController::slot_PlayerAreaClicked(quint8 seat)
{
    // The model is tested first because the other two conditions read it. NoSeat means that the
    // user has no place at this table yet.
    if (m_pGameModel && !m_pGameModel->IsPlayerSitting(seat) && m_pGameModel->GetMyPlayer() == CGameModel::NoSeat)
        emit signal_TakeSeat(seat);
}

void CTableDialogController::SetWidget(QWidget* widget)
{
    m_pWidget = widget;
}

void CTableDialogController::emit_GameIDChanged(unsigned int gameId)
{
    // Emitted without a model as well, unlike the table state notices that follow.
    emit signal_GameIDChanged(gameId);
}

void CTableDialogController::emit_TournamentInfoChanged(unsigned int tournamentId)
{
    // The signal is passed as a member pointer and called only if a model is set; a notice dropped
    // here is not kept for later.
    EmitWithModel(&CTableDialogController::signal_TournamentInfoChanged, tournamentId);
}

void CTableDialogController::emit_TournamentClockChanged()
{
    EmitWithModel(&CTableDialogController::signal_TournamentClockChanged);
}

void CTableDialogController::emit_PlayerToolTipChanged(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_PlayerToolTipChanged, seat);
}

void CTableDialogController::emit_CardDisplayTypeChanged()
{
    EmitWithModel(&CTableDialogController::signal_CardDisplayTypeChanged);
}

void CTableDialogController::emit_DealerChanged()
{
    EmitWithModel(&CTableDialogController::signal_DealerChanged);
}

void CTableDialogController::emit_PlayerAction(unsigned char seat, GameDefines::MoveType move, QString caption)
{
    // The move and caption travel with the signal, so a receiver need not look them up in the
    // model.
    EmitWithModel(&CTableDialogController::signal_PlayerAction, seat, move, caption);
}

void CTableDialogController::emit_PlayerMoneyChanged(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_PlayerMoneyChanged, seat);
}

void CTableDialogController::emit_PlayerStateChanged(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_PlayerStateChanged, seat);
}

void CTableDialogController::emit_UpdatePlayerBet(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_UpdatePlayerBet, seat);
}

void CTableDialogController::emit_StartBeamAway(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_StartBeamAway, seat);
}

void CTableDialogController::emit_UpdatePot(unsigned char pot)
{
    EmitWithModel(&CTableDialogController::signal_UpdatePot, pot);
}

void CTableDialogController::emit_MoveCardsToPlayer(GameDefines::DealCardStruct deal)
{
    // The record is passed by value, so a queued receiver works on its own copy of the deal.
    EmitWithModel(&CTableDialogController::signal_MoveCardsToPlayer, deal);
}

void CTableDialogController::emit_MoveCardsToTable(GameDefines::DealCardStruct deal)
{
    EmitWithModel(&CTableDialogController::signal_MoveCardsToTable, deal);
}

void CTableDialogController::emit_MoveCardsToDealer(GameDefines::DealCardStruct deal)
{
    EmitWithModel(&CTableDialogController::signal_MoveCardsToDealer, deal);
}

void CTableDialogController::emit_MoveCardsToBurn(GameDefines::DealCardStruct deal)
{
    EmitWithModel(&CTableDialogController::signal_MoveCardsToBurn, deal);
}

void CTableDialogController::emit_UpdateDeckCut()
{
    EmitWithModel(&CTableDialogController::signal_UpdateDeckCut);
}

void CTableDialogController::emit_GameFinished()
{
    EmitWithModel(&CTableDialogController::signal_GameFinished);
}

void CTableDialogController::emit_ChipsToPot(GameDefines::ChipMoveStruct chips)
{
    // Chip moves carry their own record like the card moves, and are dropped in the same way
    // without a model.
    EmitWithModel(&CTableDialogController::signal_ChipsToPot, chips);
}

void CTableDialogController::emit_ChipsToPlayer(GameDefines::ChipMoveStruct chips)
{
    EmitWithModel(&CTableDialogController::signal_ChipsToPlayer, chips);
}

void CTableDialogController::emit_Jackpot(GameDefines::JackpotStruct jackpot)
{
    EmitWithModel(&CTableDialogController::signal_Jackpot, jackpot);
}

void CTableDialogController::emit_UpdatePlayerCards(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_UpdatePlayerCards, seat);
}

void CTableDialogController::emit_UpdatePlayerCard(unsigned char seat, unsigned char slot)
{
    // The order is seat, then slot. Both are unsigned char, so the compiler would not notice them
    // swapped.
    EmitWithModel(&CTableDialogController::signal_UpdatePlayerCard, seat, slot);
}

void CTableDialogController::emit_UpdatePlayerCardSelectionMode(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_UpdatePlayerCardSelectionMode, seat);
}

void CTableDialogController::emit_WinningChancesChanged()
{
    EmitWithModel(&CTableDialogController::signal_WinningChancesChanged);
}

void CTableDialogController::emit_BadBeatOccurred()
{
    EmitWithModel(&CTableDialogController::signal_BadBeatOccurred);
}

void CTableDialogController::emit_UpdateTableCards()
{
    // From here to the end the signals are emitted directly, whether or not a model is set. A
    // receiver that reads the model must allow for there being none.
    emit signal_UpdateTableCards();
}

void CTableDialogController::emit_CurrentPlayerChanged()
{
    emit signal_CurrentPlayerChanged();
}

void CTableDialogController::emit_CurrentPlayerTimeChanged()
{
    emit signal_CurrentPlayerTimeChanged();
}

void CTableDialogController::emit_SetActionButtons(GameDefines::ActionButtonsStruct buttons)
{
    // The buttons come complete in the record, so this notice does not depend on a model.
    emit signal_SetActionButtons(buttons);
}

void CTableDialogController::emit_FoldAnyBetChanged(bool ticked, bool visible)
{
    emit signal_FoldAnyBetChanged(ticked, visible);
}

void CTableDialogController::emit_SelectedCardCountChanged(unsigned char count)
{
    emit signal_SelectedCardCountChanged(count);
}

void CTableDialogController::emit_MyPlayerChanged()
{
    emit signal_MyPlayerChanged();
}

void CTableDialogController::emit_TableMessageChanged()
{
    emit signal_TableMessageChanged();
}

void CTableDialogController::emit_DealerMessageChanged()
{
    emit signal_DealerMessageChanged();
}

void CTableDialogController::emit_MyHandStrengthMessageChanged()
{
    emit signal_MyHandStrengthMessageChanged();
}

void CTableDialogController::emit_ExchangeCardCountChanged(unsigned char seat)
{
    emit signal_ExchangeCardCountChanged(seat);
}

void CTableDialogController::emit_AddChatMessage(GameDefines::ChatType type, QString sender, CTranslationItem text)
{
    // The text goes out as a translation item rather than a finished string; its type is
    // registered above for queued connections.
    emit signal_AddChatMessage(type, sender, text);
}

void CTableDialogController::emit_AllInChatBlocked(bool blocked)
{
    emit signal_AllInChatBlocked(blocked);
}

void CTableDialogController::emit_StatsTextChanged(QString text)
{
    // A plain string, unlike the chat message, so a change of language needs a new call with the
    // new text.
    emit signal_StatsTextChanged(text);
}

void CTableDialogController::emit_EditNotesForPlayer(QString nickname)
{
    // The player is named by nickname, not by seat.
    emit signal_EditNotesForPlayer(nickname);
}
