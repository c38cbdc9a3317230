/*
 * Stands between a table's engine and the scene that draws it: the engine calls the emit_ methods,
 * each raises a signal, and the scene's view receives it, while clicks in the view come back as
 * signals of this object. The view is made on first need by GetViewController(), which also does
 * all the wiring. Notices are not stored, so one raised before the view exists never reaches it.
 * The game model may be set before or after the view is made, and is handed on in both cases. Some
 * notices pass through EmitWithModel and others are emitted directly, whether or not a model is
 * set.
 */
#include "CTableDialogController.h"

#include "CGameModel.h"
#include "CTableDialogViewController.h"

#include <QWidget>

// No view is made here; a controller can live and raise notices without one.
CTableDialogController::CTableDialogController(QObject* parent, quint32 tableId) : QObject(parent), m_ulTableID(tableId)
{
    // Done in the constructor so that the types are known before this object can raise its first
    // signal. Registering a type again just gives the same id, so every table may repeat it.
    RegisterMetaTypes();
}

// Returns the living view or builds one. The order is: make, remember, connect, set the model, run
// Init(). After the first call the early return keeps the connections from being made twice, which
// would deliver each notice twice.
CTableDialogViewController* CTableDialogController::GetViewController()
{
    if (m_pViewController)
        return m_pViewController.data();
    using V = CTableDialogViewController;
    using D = CTableDialogController;
    V* pView = new CTableDialogViewController(this);
    // Remembered before Init() runs below, so a call that comes back to GetViewController() during
    // Init() finds this view and does not build a second one.
    m_pViewController = pView;
    // Every engine notice to the scene's slot of the same name.
    connect(this, &D::signal_GameIDChanged, pView, &V::slot_GameIDChanged);
    connect(this, &D::signal_TournamentInfoChanged, pView, &V::slot_TournamentInfoChanged);
    connect(this, &D::signal_TournamentClockChanged, pView, &V::slot_TournamentClockChanged);
    connect(this, &D::signal_PlayerToolTipChanged, pView, &V::slot_PlayerToolTipChanged);
    connect(this, &D::signal_DealerChanged, pView, &V::slot_DealerChanged);
    connect(this, &D::signal_PlayerAction, pView, &V::slot_PlayerAction);
    connect(this, &D::signal_PlayerMoneyChanged, pView, &V::slot_PlayerMoneyChanged);
    connect(this, &D::signal_PlayerStateChanged, pView, &V::slot_PlayerStateChanged);
    connect(this, &D::signal_StartBeamAway, pView, &V::slot_StartBeamAway);
    connect(this, &D::signal_UpdatePlayerBet, pView, &V::slot_UpdatePlayerBet);
    connect(this, &D::signal_UpdatePot, pView, &V::slot_UpdatePot);
    connect(this, &D::signal_MoveCardsToPlayer, pView, &V::slot_MoveCardsToPlayer);
    connect(this, &D::signal_MoveCardsToDealer, pView, &V::slot_MoveCardsToDealer);
    connect(this, &D::signal_MoveCardsToTable, pView, &V::slot_MoveCardsToTable);
    connect(this, &D::signal_MoveCardsToBurn, pView, &V::slot_MoveCardsToBurn);
    connect(this, &D::signal_UpdateDeckCut, pView, &V::slot_UpdateDeckCut);
    connect(this, &D::signal_GameFinished, pView, &V::slot_GameFinished);
    connect(this, &D::signal_ChipsToPlayer, pView, &V::slot_ChipsToPlayer);
    connect(this, &D::signal_ChipsToPot, pView, &V::slot_ChipsToPot);
    connect(this, &D::signal_Jackpot, pView, &V::slot_Jackpot);
    connect(this, &D::signal_UpdatePlayerCards, pView, &V::slot_UpdatePlayerCards);
    connect(this, &D::signal_UpdatePlayerCard, pView, &V::slot_UpdatePlayerCard);
    connect(this, &D::signal_UpdatePlayerCardSelectionMode, pView, &V::slot_UpdatePlayerCardSelectionMode);
    connect(this, &D::signal_UpdateTableCards, pView, &V::slot_UpdateTableCards);
    connect(this, &D::signal_CurrentPlayerChanged, pView, &V::slot_CurrentPlayerChanged);
    connect(this, &D::signal_SetActionButtons, pView, &V::slot_SetActionButtons);
    connect(this, &D::signal_FoldAnyBetChanged, pView, &V::slot_FoldAnyBetChanged);
    connect(this, &D::signal_SelectedCardCountChanged, pView, &V::slot_SelectedCardCountChanged);
    connect(this, &D::signal_CurrentPlayerTimeChanged, pView, &V::slot_CurrentPlayerTimeChanged);
    connect(this, &D::signal_MyPlayerChanged, pView, &V::slot_MyPlayerChanged);
    connect(this, &D::signal_TableMessageChanged, pView, &V::slot_TableMessageChanged);
    connect(this, &D::signal_DealerMessageChanged, pView, &V::slot_DealerMessageChanged);
    connect(this, &D::signal_MyHandStrengthMessageChanged, pView, &V::slot_MyHandStrengthMessageChanged);
    connect(this, &D::signal_ExchangeCardCountChanged, pView, &V::slot_ExchangeCardCountChanged);
    connect(this, &D::signal_CardDisplayTypeChanged, pView, &V::slot_CardDisplayTypeChanged);
    connect(this, &D::signal_WinningChancesChanged, pView, &V::slot_WinningChancesChanged);
    connect(this, &D::signal_BadBeatOccurred, pView, &V::slot_BadBeatOccurred);
    connect(this, &D::signal_AddChatMessage, pView, &V::slot_AddChatMessage);
    connect(this, &D::signal_EditNotesForPlayer, pView, &V::slot_EditNotesForPlayer);
    connect(this, &D::signal_AllInChatBlocked, pView, &V::slot_AllInChatBlocked);
    connect(this, &D::signal_StatsTextChanged, pView, &V::slot_StatsTextChanged);
    // Signal to signal: the view only passes the rotation on to its own listeners.
    connect(this, &D::signal_TableRotationChanged, pView, &V::signal_TableRotationChanged);
    // Seat clicks are the one input from the view that is checked here, in
    // slot_PlayerAreaClicked(), before anything is passed on.
    connect(pView, &V::signal_PlayerAreaClicked, this, &D::slot_PlayerAreaClicked);
    // From here on the view's signals are relayed as they are, so outside code can connect to this
    // object before a view exists.
    connect(pView, &V::signal_BeamAnimationFinished, this, &D::signal_BeamAnimationFinished);
    connect(pView, &V::signal_PlayerCardClicked, this, &D::signal_PlayerCardClicked);
    connect(pView, &V::signal_GameplayOptionClicked, this, &D::signal_GameplayOptionClicked);
    connect(pView, &V::signal_LeaveTable, this, &D::signal_LeaveTable);
    connect(pView, &V::signal_ToLobby, this, &D::signal_ToLobby);
    connect(pView, &V::signal_ToTrnLobby, this, &D::signal_ToTrnLobby);
    connect(pView, &V::signal_ActionButtonClicked, this, &D::signal_ActionButtonClicked);
    connect(pView, &V::signal_FoldAnyBetClicked, this, &D::signal_FoldAnyBetClicked);
    // Set before Init() so the view already has the model there. It may still be null;
    // SetGameModel() hands over a later one.
    pView->SetGameModel(m_pGameModel);
    pView->Init();
    return pView;
}

CTableDialogController::~CTableDialogController() = default;

// Qt has to know a type by its name to copy it as an argument of a queued call. A new struct or
// enum in a signal belongs in this list, with the string spelled exactly as the type is written,
// namespace included.
void CTableDialogController::RegisterMetaTypes()
{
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
    // Needed beside the GameDefines types because signal_AddChatMessage carries one; QString is
    // already built into Qt's type system.
    qRegisterMetaType<CTranslationItem>("CTranslationItem");
}

void CTableDialogController::Init()
{
    // Makes the view first if there is none, so it is never null here.
    GetViewController()->Init();
}

// Silences the scene without destroying it. Only the connections from this object to the view are
// cut; the view's own signals still arrive here. The pointer is kept, so GetViewController() later
// returns the same view and does not connect it again.
void CTableDialogController::DetachScene()
{
    // The null signal and null slot are wildcards: every connection from this object to that one
    // receiver goes, and other listeners keep theirs.
    if (m_pViewController)
        disconnect(this, nullptr, m_pViewController.data(), nullptr);
}

// Stores the model even without a view, since GetViewController() reads it when it makes one. Null
// is passed on as well, so the view can let go of the old model.
void CTableDialogController::SetGameModel(CGameModel* model)
{
    m_pGameModel = model;
    if (m_pViewController)
        m_pViewController->SetGameModel(model);
}

void CTableDialogController::SetParentWidget(QWidget* widget)
{
    // Null with no view is ignored, so that clearing the parent, for instance while closing, does
    // not build a scene just to tell it so. A real widget does make the view.
    if (widget || m_pViewController)
        GetViewController()->SetParentWidget(widget);
}

// A widget given to SetWidget() wins; otherwise the view's parent widget is used. Being a mere
// question, it never makes a view and answers null when neither is there.
QWidget* CTableDialogController::GetWidget() const
{
    if (m_pWidget)
        return m_pWidget.data();
    return m_pViewController ? m_pViewController->GetParentWidget() : nullptr;
}

void CTableDialogController::slot_PlayerAreaClicked(quint8 seat)
{
    if (m_pGameModel && !m_pGameModel->IsPlayerSitting(seat) && m_pGameModel->GetMyPlayer() == CGameModel::NoSeat)
        emit signal_TakeSeat(seat);
}

// Changes only what GetWidget() answers; the view is not told. Null brings back the fallback to
// the view's parent widget.
void CTableDialogController::SetWidget(QWidget* widget)
{
    m_pWidget = widget;
}

// Emitted directly, unlike the notices that follow, so it goes out even while no model is set.
void CTableDialogController::emit_GameIDChanged(unsigned int gameId)
{
    emit signal_GameIDChanged(gameId);
}

void CTableDialogController::emit_TournamentInfoChanged(unsigned int tournamentId)
{
    // The signal is named by member pointer, so renaming it without changing this line fails to
    // compile. The notices from here to emit_BadBeatOccurred() all take this way.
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

// The caption is handed over ready made along with the move, so the receiver need not derive it
// from the move type.
void CTableDialogController::emit_PlayerAction(unsigned char seat, GameDefines::MoveType move, QString caption)
{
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

// The view's signal_BeamAnimationFinished is relayed by this object, so listeners can wait for it
// here.
void CTableDialogController::emit_StartBeamAway(unsigned char seat)
{
    EmitWithModel(&CTableDialogController::signal_StartBeamAway, seat);
}

void CTableDialogController::emit_UpdatePot(unsigned char pot)
{
    EmitWithModel(&CTableDialogController::signal_UpdatePot, pot);
}

// This and the three card moves below differ only in the signal; the whole deal travels in the
// struct, by value.
void CTableDialogController::emit_MoveCardsToPlayer(GameDefines::DealCardStruct deal)
{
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

// Chip moves to the pot and to a player share one struct type, so the direction lies in the choice
// of signal.
void CTableDialogController::emit_ChipsToPot(GameDefines::ChipMoveStruct chips)
{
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

// Narrower than emit_UpdatePlayerCards(): it names one slot of the seat as well, where the other
// names the seat alone.
void CTableDialogController::emit_UpdatePlayerCard(unsigned char seat, unsigned char slot)
{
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

// From here down the signals are emitted directly, without EmitWithModel. They can therefore
// arrive while no model is set, and a slot connected to them must not count on one.
void CTableDialogController::emit_UpdateTableCards()
{
    emit signal_UpdateTableCards();
}

void CTableDialogController::emit_CurrentPlayerChanged()
{
    emit signal_CurrentPlayerChanged();
}

// Carries no time, so a receiver has to read the current value for itself.
void CTableDialogController::emit_CurrentPlayerTimeChanged()
{
    emit signal_CurrentPlayerTimeChanged();
}

// The full set of buttons goes along in the struct, so this notice does not depend on the model.
void CTableDialogController::emit_SetActionButtons(GameDefines::ActionButtonsStruct buttons)
{
    emit signal_SetActionButtons(buttons);
}

// Ticked and visible are sent together in one signal, so a receiver never sees one of them updated
// without the other.
void CTableDialogController::emit_FoldAnyBetChanged(bool ticked, bool visible)
{
    emit signal_FoldAnyBetChanged(ticked, visible);
}

void CTableDialogController::emit_SelectedCardCountChanged(unsigned char count)
{
    emit signal_SelectedCardCountChanged(count);
}

// Tells only that my player changed, not to which seat; slot_PlayerAreaClicked() reads that from
// the model with GetMyPlayer().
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

// The text stays a CTranslationItem and is not turned into a plain string here, while the sender
// is passed as it is.
void CTableDialogController::emit_AddChatMessage(GameDefines::ChatType type, QString sender, CTranslationItem text)
{
    emit signal_AddChatMessage(type, sender, text);
}

void CTableDialogController::emit_AllInChatBlocked(bool blocked)
{
    emit signal_AllInChatBlocked(blocked);
}

void CTableDialogController::emit_StatsTextChanged(QString text)
{
    emit signal_StatsTextChanged(text);
}

// Carries the nickname but no table id, as this object serves one table only.
void CTableDialogController::emit_EditNotesForPlayer(QString nickname)
{
    emit signal_EditNotesForPlayer(nickname);
}
