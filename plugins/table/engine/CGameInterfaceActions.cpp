// What the seated player is offered and what his clicks send: the action
// buttons and pre-action boxes, the moves and state requests, the waiting
// list, the turn countdown, the auto-play, the beam seats and the all-in
// chat block. The rules themselves are in PlayerActions.

#include "CDealer.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CUserInfo.h"
#include "EngineLog.h"
#include "TableComposition.h"

using namespace GameDefines;
using namespace PlayerActions;

namespace {

bool LoggedIn()
{
    return CUserInfo::GetInstance()->IsLoggedIn();
}

} // namespace

void CGameInterface::EmitButtons(const ActionButtonsStruct& buttons)
{
    if (Dialog())
        Dialog()->emit_SetActionButtons(buttons);
}

// The packet comes by value because SendPacket gets a pointer to its writable bytes, so the
// caller's copy stays as it was. The size is narrowed to 16 bits, so a packet has to stay below
// 65536 bytes. An empty packet is how the builders say "nothing to send" and ends here.
void CGameInterface::SendTablePacket(QByteArray packet)
{
    if (!m_pGameModel || packet.isEmpty())
        return;
    TableComposition::SendPacket(m_pGameModel->GetTableID(), packet.data(), quint16(packet.size()), false);
}

void CGameInterface::SetActionButtons()
{
    if (m_pGameModel)
        EmitButtons(BaseButtons(*m_pGameModel, LoggedIn()));
}

void CGameInterface::SetPreActionButtons()
{
    // Without a model, or while the rules forbid an offer, the scene keeps whatever buttons it
    // shows; no empty set is sent.
    if (!m_pGameModel || !MayOfferPreActions(*m_pGameModel, m_bPreActionsAllowed))
        return;
    ActionButtonsStruct set;
    set.area = AAT_PRE_ACTION;
    set.moneyType = m_pGameModel->GetMoneyType();
    // The variant's hook fills the set itself when it returns true; only on false do the standard
    // boxes go in.
    if (!SetCustomPreActionButtons(set))
        AddStandardPreActions(*m_pGameModel, set);
    // The choice goes in and comes back through the same struct: KeepChosenPreAction may change it
    // to fit the new set, and what it leaves is stored before the set reaches the scene.
    SPreAction chosen{m_ePreAction, m_ulPreActionValue};
    KeepChosenPreAction(set, chosen);
    m_ePreAction = chosen.type;
    m_ulPreActionValue = chosen.amount;
    EmitButtons(set);
}

void CGameInterface::UpdateFoldAnyBet()
{
    if (!m_pGameModel)
        return;
    const bool visible = IsFoldToAnyBetVisible(*m_pGameModel, LoggedIn());
    if (Dialog())
        Dialog()->emit_FoldAnyBetChanged(m_bFoldToAnyBet, visible);
    // Asked again by every state change while I am to act; one answer per
    // move request is all the server takes. Inside a packet's handler the
    // answer goes out when the handler is done with the engine.
    m_bFoldToAnyBetDue = true;
    // Depth 0 means no packet handler is running, as after a click, so the answer may go out now.
    // It can end this engine, so nothing may follow it here.
    if (m_iDispatchDepth == 0)
        AnswerFoldToAnyBet();
}

void CGameInterface::AnswerFoldToAnyBet()
{
    if (!m_bFoldToAnyBetDue || !m_pGameModel)
        return;
    // Cleared before the click, because the click may end this engine and no member may be touched
    // after it. The answer needs all four conditions: box visible, box ticked, no move sent since
    // the last request, and my turn.
    m_bFoldToAnyBetDue = false;
    if (IsFoldToAnyBetVisible(*m_pGameModel, LoggedIn()) && m_bFoldToAnyBet && !m_bMoveAnswered &&
        IsMySeat(m_pGameModel->GetCurrentPlayer()))
        ActionButtonClicked(FoldToAnyBetAnswer(*m_pGameModel), 0);
}

bool CGameInterface::CheckForPreAction(ActionButtonType offered, quint32 amount, ActionButtonType stored,
                                       quint32 storedAmount)
{
    const quint8 me = MySeat();
    // Without a model no card counts as selected, so an offer that needs selected cards is
    // compared with 0.
    const int selected = m_pGameModel ? m_pGameModel->GetCurrentSelectedCardsCount(me) : 0;
    return MatchesPreAction(offered, amount, SPreAction{stored, storedAmount}, m_bFoldToAnyBet,
                            GetNeededSelectedCardsCount(), selected);
}

void CGameInterface::slot_ActionButtonClicked(ActionAreaType areaType, ActionButtonType buttonType, quint32 value)
{
    // The wait-for-big-blind area shares the path of the action buttons; a click from any other
    // area is ignored.
    if (areaType == AAT_PRE_ACTION)
        PreActionButtonClicked(buttonType, value);
    else if (areaType == AAT_ACTION || areaType == AAT_WAIT_FOR_BB)
        ActionButtonClicked(buttonType, value);
}

// Choosing a pre-action unticks fold to any bet. The update then only tells the scene, since an
// unticked box sends no answer.
void CGameInterface::PreActionButtonClicked(ActionButtonType type, quint32 value)
{
    m_ePreAction = type;
    m_ulPreActionValue = value;
    m_bFoldToAnyBet = false;
    UpdateFoldAnyBet();
}

// Ticking the box on my own turn, with no move sent yet, folds or checks through UpdateFoldAnyBet
// at once instead of waiting for the next request. The stored pre-action is left as it is.
void CGameInterface::slot_FoldAnyBetClicked()
{
    m_bFoldToAnyBet = !m_bFoldToAnyBet;
    UpdateFoldAnyBet();
}

void CGameInterface::ActionButtonClicked(ActionButtonType type, quint32 value)
{
    // ClickResult sorts the button into a kind. Every kind but CK_MOVE is finished inside the
    // switch and returns; only a move goes on to the packet below.
    const SClick click = ClickResult(type, value);
    switch (click.kind) {
    case CK_IM_BACK: DoImBack(); return;
    case CK_JOIN_WAITINGLIST: RequestJoinWaitingList(); return;
    case CK_LEAVE_WAITINGLIST: RequestLeaveWaitingList(); return;
    case CK_TIMEBANK:
        // Time for my own turn only.
        if (MySeat() != CGameModel::NoSeat)
            SendTablePacket(TableRequestPacket("RQTB"));
        return;
    case CK_WAIT_FOR_BB:
        if (m_pGameModel && MySeat() != CGameModel::NoSeat) {
            PlayerStates state = m_pGameModel->GetPlayerState(MySeat());
            // A nonzero value sets the flag and 0 clears it, while the other state bits stay. If
            // the flag already stands that way, RequestPlayerChangedState sends nothing.
            state.setFlag(PS_WAIT_FOR_BB, value != 0);
            RequestPlayerChangedState(quint16(state));
        }
        return;
    case CK_MOVE: break;
    }
    if (!m_pGameModel)
        return;
    // A move that is refused here keeps the buttons, so the player may choose again.
    const QByteArray packet = PlayerMovePacket(*m_pGameModel, click.move, click.value);
    if (packet.isEmpty())
        return;
    // The empty set takes the buttons away so that the same request is not answered twice by hand.
    // It goes out before the packet, because sending may end this engine.
    EmitButtons(ActionButtonsStruct());
    SendMovePacket(click.move, click.value, packet);
}

// Sends without touching the buttons, unlike a click. A refused move comes back as an empty
// packet, which SendMovePacket drops.
void CGameInterface::PlayerMove(MoveType move, quint32 value)
{
    if (m_pGameModel)
        SendMovePacket(move, value, PlayerMovePacket(*m_pGameModel, move, value));
}

void CGameInterface::SendMovePacket(MoveType move, quint32 value, const QByteArray& packet)
{
    if (!m_pGameModel || packet.isEmpty())
        return;
    // A draw with a nonzero value locks my selection. The cards selected at this moment are
    // remembered by card, not by slot, before the packet leaves; PlayerCardClicked ignores my hand
    // while m_bDrawSent is set.
    if (move == MT_CHANGE_CARDS && value != 0 && MySeat() != CGameModel::NoSeat) {
        m_bDrawSent = true;
        m_lstSentDiscards.clear();
        for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot) {
            if (m_pGameModel->IsPlayerCardSelected(MySeat(), slot))
                m_lstSentDiscards << m_pGameModel->GetPlayerCard(MySeat(), slot);
        }
    }
    // The flag is set and the table id copied before the send, since no member may be used after
    // it; the popup update below works from the local copy alone.
    m_bMoveAnswered = true;
    const quint32 table = m_pGameModel->GetTableID();
    // Whoever hears the packet may replace this engine on the spot.
    SendTablePacket(packet);
    TableComposition::UpdateTablePopup(table, 0);
}

void CGameInterface::slot_GameplayOptionClicked(ActionButtonType option, int on)
{
    // An option that maps to no state bit gives 0 and is ignored.
    const quint16 bit = GameplayOptionBit(option);
    if (!m_pGameModel || bit == 0 || MySeat() == CGameModel::NoSeat)
        return;
    quint16 state = quint16(m_pGameModel->GetPlayerState(MySeat()));
    // Only the option's own bit changes. With state 5 and bit 4, switching off gives 1 and
    // switching on leaves 5, which is then not sent because nothing changed.
    state = on ? quint16(state | bit) : quint16(state & ~bit);
    RequestPlayerChangedState(state);
}

void CGameInterface::RequestPlayerChangedState(quint16 state)
{
    const quint8 me = MySeat();
    if (!m_pGameModel || me == CGameModel::NoSeat) {
        qCDebug(lcTableEngine) << "player state not requested: no seat";
        return;
    }
    // The request carries the whole state word, so one equal to the model's would ask for nothing
    // and is not sent. The model itself is left alone here.
    if (state == quint16(m_pGameModel->GetPlayerState(me)))
        return;
    SendTablePacket(PlayerStatePacket(me, state));
}

void CGameInterface::DoImBack()
{
    const quint8 me = MySeat();
    if (!m_pGameModel || me == CGameModel::NoSeat)
        return;
    const PlayerStates state = m_pGameModel->GetPlayerState(me);
    const GlobalDefines::TableType type = m_pGameModel->GetTableType();
    // A busted player needs chips before he can come back, so at a table that is neither
    // tournament nor sit-and-go he gets the rebuy instead of a state request.
    if ((state & PS_BUSTED) && type != GlobalDefines::TT_TOURNAMENT && type != GlobalDefines::TT_SITANDGO) {
        TableComposition::RequestRebuy(m_pGameModel->GetTableID());
        return;
    }
    // All three absence flags go in one request; other bits, PS_BUSTED among them, stay.
    RequestPlayerChangedState(quint16(state & ~PlayerStates(PS_SITTING_OUT | PS_DEAL_ME_OUT | PS_AWAY)));
}

void CGameInterface::DoDealMeOut()
{
    const quint8 me = MySeat();
    if (!m_pGameModel || me == CGameModel::NoSeat)
        return;
    const PlayerStates state = m_pGameModel->GetPlayerState(me);
    // A player who already sits out or is already dealt out has nothing to ask for.
    if (state & (PS_SITTING_OUT | PS_DEAL_ME_OUT))
        return;
    RequestPlayerChangedState(quint16(state | PS_DEAL_ME_OUT));
}

void CGameInterface::PlayerCardClicked(quint8 seat, quint8 card)
{
    // Once my draw is sent, its cards are settled until the server answers.
    if (!m_pGameModel || (m_bDrawSent && IsMySeat(seat)) || !AllowToClickCard(seat, card))
        return;
    // The model's selection flips first, then the clicked card is redrawn. The variant's hook
    // follows and sees the new selection; the whole hand is redrawn after it, so changes the hook
    // makes to other cards show too.
    m_pGameModel->SetPlayerCardSelected(seat, card, !m_pGameModel->IsPlayerCardSelected(seat, card));
    if (Dialog())
        Dialog()->emit_UpdatePlayerCard(seat, card);
    NewCardSelected();
    if (Dialog())
        Dialog()->emit_UpdatePlayerCards(seat);
}

void CGameInterface::RequestIsPlayerOnWaitingList()
{
    // The question makes sense only for a logged-in user without a seat, and tournaments and
    // sit-and-gos are left out just below.
    if (!m_pGameModel || !LoggedIn() || MySeat() != CGameModel::NoSeat)
        return;
    const GlobalDefines::TableType type = m_pGameModel->GetTableType();
    if (type == GlobalDefines::TT_SITANDGO || type == GlobalDefines::TT_TOURNAMENT)
        return;
    const quint32 table = m_pGameModel->GetTableID();
    TableComposition::SendToServer(table, "PKRT", WaitingListPayload("IPOW", table), true);
}

void CGameInterface::RequestJoinWaitingList()
{
    if (!m_pGameModel)
        return;
    const quint32 table = m_pGameModel->GetTableID();
    TableComposition::SendToServer(table, "GLOB", WaitingListPayload("RJWL", table), true);
}

void CGameInterface::RequestLeaveWaitingList()
{
    if (!m_pGameModel)
        return;
    const quint32 table = m_pGameModel->GetTableID();
    TableComposition::SendToServer(table, "GLOB", WaitingListPayload("RLWL", table), true);
}

// Turn countdown.

void CGameInterface::slot_CurrentPlayerTimer()
{
    if (!m_pGameModel) {
        m_CurrentPlayerTimer.stop();
        return;
    }
    // The tick is worked out whole from the model into a local value before anything changes:
    // whether to stop, the new time, what to play and whether the time is up. A speech or sound of
    // 0 means none.
    const SCountdownTick tick = CountdownTick(*m_pGameModel);
    if (tick.stop)
        m_CurrentPlayerTimer.stop();
    m_pGameModel->SetCurrentPlayerTime(tick.time);
    if (Dialog())
        Dialog()->emit_CurrentPlayerTimeChanged();
    if (tick.speech)
        CDealer::GetInstance()->PlayActionSpeech(CDealer::ActionSpeech(tick.speech), nullptr);
    if (tick.sound)
        TableComposition::PlayTableSound(tick.sound, nullptr);
    // Last: the move may end this engine.
    if (tick.timeOutMove)
        PlayerMove(MT_NONE, tick.timeOutValue);
}

// Auto-play.

void CGameInterface::CalculateAutoMove(const ActionButtonsStruct& buttons)
{
    if (!m_pGameModel || !CSettings::GetInstance()->GetAutoPlayEnabled())
        return;
    // Only chooses and stores; slot_AutoPlayTimeout makes the click. The random source is a member
    // so that tests can fix the draws.
    const SAutoButton choice = ChooseAutoMove(buttons, m_pGameModel->GetMoveID(), m_Random);
    m_eAutoPlayType = choice.type;
    m_ulAutoPlayValue = choice.value;
}

void CGameInterface::slot_AutoPlayTimeout()
{
    if (m_eAutoPlayType == ABT_NONE)
        return;
    // Copied and cleared before the click, so a second timeout finds ABT_NONE and the click may
    // end this engine. If the turn has passed on meanwhile, the stored choice is dropped unsent.
    const ActionButtonType type = m_eAutoPlayType;
    const quint32 value = m_ulAutoPlayValue;
    m_eAutoPlayType = ABT_NONE;
    m_ulAutoPlayValue = 0;
    if (m_pGameModel && IsMySeat(m_pGameModel->GetCurrentPlayer()))
        ActionButtonClicked(type, value);
}

void CGameInterface::slot_AutoPlayChanged()
{
    // Switching on needs nothing here; the next CalculateAutoMove reads the setting. Switching off
    // also drops a choice that is still waiting.
    if (CSettings::GetInstance()->GetAutoPlayEnabled())
        return;
    m_AutoPlayTimer.stop();
    m_eAutoPlayType = ABT_NONE;
    m_ulAutoPlayValue = 0;
}

// Beam tables.

void CGameInterface::CheckBeamState()
{
    if (!m_pGameModel || !m_pGameModel->IsBeamBreak())
        return;
    const quint8 me = MySeat();
    if (me == CGameModel::NoSeat || m_pGameModel->HasPlayerState(me, PS_SITTING_OUT))
        return;
    // The state and its message change only on the first call; the seat request below goes out on
    // each call that gets this far.
    if (m_pGameModel->GetGameState() != GS_WAITING_FOR_PLAYERS) {
        m_pGameModel->SetGameState(GS_WAITING_FOR_PLAYERS);
        CreateTableMessageForGameState(GS_WAITING_FOR_PLAYERS);
    }
    RequestBeamSeat();
}

// Seat 255 stands for the whole table: the game is reset, every seat but mine is emptied and a new
// seat may be requested. A real seat empties only that one, and never mine.
void CGameInterface::BeamAnimationFinished(quint8 seat)
{
    if (!m_pGameModel)
        return;
    if (seat == CGameModel::NoSeat)
        ResetGame();
    if (m_pGameModel->IsBeamTable()) {
        for (quint8 s = 0; s < CGameModel::MaxSeats; ++s) {
            // With seat 3 the loop skips all but seat 3; with 255 it skips only my own.
            if (IsMySeat(s) || (seat != CGameModel::NoSeat && s != seat))
                continue;
            m_pGameModel->ResetPlayer(s);
            m_pGameModel->SetPlayerState(s, PlayerStates(PS_SEAT));
            if (Dialog())
                Dialog()->emit_PlayerStateChanged(s);
        }
    }
    if (seat == CGameModel::NoSeat)
        CheckBeamState();
}

void CGameInterface::RequestBeamSeat()
{
    if (m_pGameModel && m_pGameModel->IsBeamTable())
        SendTablePacket(TableRequestPacket("CRRS"));
}

// All-in chat block.

void CGameInterface::CheckForAllInPlayer()
{
    // The flag lets the scene hear of the block once, however often this is asked while someone is
    // all-in.
    if (m_bAllInChatBlocked || !m_pGameModel || !HasAllInPlayer(*m_pGameModel))
        return;
    m_bAllInChatBlocked = true;
    if (Dialog())
        Dialog()->emit_AllInChatBlocked(true);
}

// Tells the scene even when nothing was blocked, so its state and the flag agree afterwards.
void CGameInterface::ClearAllInPlayer()
{
    m_bAllInChatBlocked = false;
    if (Dialog())
        Dialog()->emit_AllInChatBlocked(false);
}
