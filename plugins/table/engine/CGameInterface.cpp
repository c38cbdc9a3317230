/*
 * Works off the server's packets for one table and turns them into model changes and dialog
 * signals. AddGamePacket queues a packet, a zero-interval timer takes out one at a time, and
 * ProcessGamePacket picks the handler by the inner tag. The model is changed first and the dialog
 * told afterwards. Handlers and signals can end this engine, so code that goes on after them
 * checks a QPointer first. The short methods at the end supply the default answers for
 * game-specific behaviour.
 */
#include "CGameInterface.h"

#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CReceiveBudget.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CUserInfo.h"
#include "EngineLog.h"
#include "EnginePackets.h"
#include "TableComposition.h"
#include "TurnBudget.h"

using namespace GameDefines;
using namespace EnginePackets;

namespace {

constexpr int AutoPlayDefaultMs = 3000;
constexpr int CurrentPlayerTickMs = 1000;
} // namespace

CGameInterface::CGameInterface(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : QObject(parent), m_PacketQueueTimer(this), m_AutoPlayTimer(this), m_pTableDialog(controller), m_pGameModel(model),
      m_CurrentPlayerTimer(this)
{
    // Children by name, so a test can watch the queue without an accessor.
    m_PacketQueueTimer.setObjectName(QStringLiteral("packetQueueTimer"));
    m_PacketQueueTimer.setSingleShot(true);
    // An interval of 0 fires on the next pass of the event loop. Being single-shot, the timer must
    // be started again for each packet, which lets other events in between.
    m_PacketQueueTimer.setInterval(0);
    connect(&m_PacketQueueTimer, &QTimer::timeout, this, &CGameInterface::slot_GamePacketQueueTimer);

    // Has a parent although it is a member. Members are destroyed before the QObject base deletes
    // its children, so by then it has left the child list and is not deleted twice.
    m_TournamentCountdown.setParent(this);
    m_TournamentCountdown.setObjectName(QStringLiteral("tournamentCountdown"));
    m_TournamentCountdown.SetType(GlobalDefines::CST_MinAndSecs);
    connect(&m_TournamentCountdown, &CCountDown::signal_CountDownChanged, this,
            &CGameInterface::slot_TournamentClockCountdownChanged);

    m_AutoPlayTimer.setObjectName(QStringLiteral("autoPlayTimer"));
    m_AutoPlayTimer.setSingleShot(true);
    m_AutoPlayTimer.setInterval(AutoPlayDefaultMs);
    connect(&m_AutoPlayTimer, &QTimer::timeout, this, &CGameInterface::slot_AutoPlayTimeout);

    m_CurrentPlayerTimer.setObjectName(QStringLiteral("currentPlayerTimer"));
    m_CurrentPlayerTimer.setInterval(CurrentPlayerTickMs);
    connect(&m_CurrentPlayerTimer, &QTimer::timeout, this, &CGameInterface::slot_CurrentPlayerTimer);

    // A replay shares the live table's id and must not count into its statistics.
    if (m_pGameModel && !m_pGameModel->IsHandHistory()) {
        connect(CStatisticsManager::GetInstance()->GetStatisticsModel(m_pGameModel->GetTableID()),
                &CStatisticsModel::signal_StatsChanged, this, &CGameInterface::slot_StatsTextChanged);
    }
}

CGameInterface::~CGameInterface()
{
    m_PacketQueueTimer.stop();
    m_AutoPlayTimer.stop();
    m_CurrentPlayerTimer.stop();
    m_TournamentCountdown.Stop();
}

quint8 CGameInterface::MySeat() const
{
    return m_pGameModel ? m_pGameModel->GetMyPlayer() : CGameModel::NoSeat;
}

bool CGameInterface::IsMySeat(quint8 seat) const
{
    // Without the first test NoSeat would count as the user's own seat whenever the user has none,
    // because MySeat returns NoSeat then.
    return seat != CGameModel::NoSeat && seat == MySeat();
}

// The caller chooses the dialog signal by member pointer, so one null check serves all kinds of
// deal flight.
void CGameInterface::EmitDealFlight(void (CTableDialogController::*emitter)(DealCardStruct), const DealCardStruct& deal)
{
    if (Dialog())
        (Dialog()->*emitter)(deal);
}

// Returns false, with nothing queued, for a packet that is neither of a queued tag nor a waiting
// list answer.
bool CGameInterface::AddGamePacket(const QByteArray& packet)
{
    if (!IsQueuedTag(TagAt(packet, InnerTagOffset)) && !IsWaitingListAnswer(packet))
        return false;
    // Worked off one a turn, this queue is where a flood of table packets
    // waits: it counts in the receive budget, so the socket stops reading
    // while it is long, as for every other queue the server feeds.
    m_lstPacketQueue.append({packet, CReceiveBudget::Instance().Take(packet.size())});
    if (!m_PacketQueueTimer.isActive())
        m_PacketQueueTimer.start();
    return true;
}

void CGameInterface::slot_GamePacketQueueTimer()
{
    if (m_lstPacketQueue.isEmpty())
        return;
    // Many tables' packets fall due in the same turn of the loop; beyond the
    // turn's budget a table's next packet waits for the next turn.
    if (!TurnBudget::Take()) {
        m_PacketQueueTimer.start();
        return;
    }
    // Taken out of the queue before it is handled, so a handler that runs the event loop cannot
    // have the same packet processed a second time.
    const QByteArray packet = m_lstPacketQueue.takeFirst().packet;
    const QPointer<CGameInterface> self(this);
    ProcessGamePacket(packet);
    // Whoever heard what the handler sent may have deleted this engine.
    if (!self)
        return;
    // The handler may have run the event loop or deleted packets; look again.
    if (!m_lstPacketQueue.isEmpty() && !m_PacketQueueTimer.isActive())
        m_PacketQueueTimer.start();
}

// Empties the queue in one go, without asking the turn budget. The list is looked at again after
// each packet, so packets added by a handler are included. Returns false when a handler ended this
// engine.
bool CGameInterface::ProcessQueuedPackets()
{
    m_PacketQueueTimer.stop();
    const QPointer<CGameInterface> self(this);
    while (self && !m_lstPacketQueue.isEmpty())
        ProcessGamePacket(m_lstPacketQueue.takeFirst().packet);
    return self;
}

bool CGameInterface::FinishForClosing()
{
    // Set before the remaining packets are processed, so SpeakAction stays silent while they are
    // worked off.
    m_bClosing = true;
    if (!ProcessQueuedPackets())
        return false;
    // The last packets may have started a turn: nobody is left to take it.
    m_CurrentPlayerTimer.stop();
    m_AutoPlayTimer.stop();
    return true;
}

void CGameInterface::SpeakAction(CDealer::ActionSpeech speech)
{
    if (!m_bClosing)
        CDealer::GetInstance()->PlayActionSpeech(speech, Dialog() ? Dialog()->GetWidget() : nullptr);
}

// Returns true when the packet's kind is known; what the handler itself returns is not passed on.
bool CGameInterface::ProcessGamePacket(const QByteArray& packet)
{
    using Handler = bool (CGameInterface::*)(const QByteArray&);
    // Some tags share a handler, such as PSTS and SIPS, so that handler receives packets of both
    // kinds. A new tag here also has to be accepted by IsQueuedTag, or AddGamePacket refuses it.
    static const struct
    {
        quint32 tag;
        Handler handler;
    } byInnerTag[] = {
        {KvTag("GSCD"), &CGameInterface::ProcessGameChangedState},
        {KvTag("PSTS"), &CGameInterface::ProcessPlayerChangedState},
        {KvTag("SIPS"), &CGameInterface::ProcessPlayerChangedState},
        {KvTag("PLMV"), &CGameInterface::ProcessPlayerMove},
        {KvTag("SIPM"), &CGameInterface::ProcessPlayerMove},
        {KvTag("BURN"), &CGameInterface::ProcessBurnCard},
        {KvTag("CUTD"), &CGameInterface::ProcessDeckCut},
        {KvTag("GBGN"), &CGameInterface::ProcessGameStart},
        {KvTag("PLYD"), &CGameInterface::ProcessPlayerChangedDetails},
        {KvTag("DCDS"), &CGameInterface::ProcessDealCards},
        {KvTag("CH2P"), &CGameInterface::ProcessChipsIntoPots},
        {KvTag("SDWN"), &CGameInterface::ProcessShowdownStart},
        {KvTag("PWIN"), &CGameInterface::ProcessPotWinners},
        {KvTag("NBBR"), &CGameInterface::ProcessNoBadBeatReturn},
        {KvTag("WCHA"), &CGameInterface::ProcessWinningChances},
        {KvTag("BTMV"), &CGameInterface::ProcessButtonMove},
        {KvTag("PLST"), &CGameInterface::ProcessPlayerLostSeat},
        {KvTag("RQMV"), &CGameInterface::ProcessPlayerMoveRequest},
        {KvTag("RMVC"), &CGameInterface::ProcessRemoveCards},
        {KvTag("DGCD"), &CGameInterface::ProcessDealGameCards},
        {KvTag("CR2P"), &CGameInterface::ProcessChipsReturnedToPlayer},
        {KvTag("TLIN"), &CGameInterface::ProcessTableLevelInformation},
        {KvTag("PMTC"), &CGameInterface::ProcessPlayerMoveTimeChanged},
    };

    const quint32 inner = TagAt(packet, InnerTagOffset);
    for (const auto& entry : byInnerTag) {
        if (entry.tag == inner) {
            const QPointer<CGameInterface> self(this);
            // Counts nested handlers, as one that runs the event loop can bring the next packet in
            // here. In that case the inner call goes from 2 back to 1 and gives no answer; the
            // outer one reaches 0 and answers once, after both packets are applied.
            ++m_iDispatchDepth;
            (this->*entry.handler)(packet);
            // A move the handler sent may have ended this engine.
            if (!self)
                return true;
            --m_iDispatchDepth;
            // Last: the answer may end this engine.
            if (m_iDispatchDepth == 0)
                AnswerFoldToAnyBet();
            return true;
        }
    }
    // These answers are told apart by the outer tag at offset 0. IPWR carries the state and is
    // read; any other one only causes the state to be requested again.
    if (IsWaitingListAnswer(packet)) {
        if (TagAt(packet, 0) == KvTag("IPWR"))
            ProcessIsPlayerOnWaitingList(packet);
        else
            RequestIsPlayerOnWaitingList();
        return true;
    }
    // Handled outside the table, so it does not touch the dispatch depth and no fold answer
    // follows it.
    if (inner == KvTag("JCKH")) {
        ProcessJackpotHit(packet);
        return true;
    }
    return false;
}

void CGameInterface::ResetGame()
{
    if (!m_pGameModel)
        return;
    TableComposition::UpdateTablePopup(m_pGameModel->GetTableID(), 0);
    m_bSeveralPlayersAtShowdown = false;
    m_bFoldToAnyBet = false;
    m_bDrawSent = false;
    m_lstSentDiscards.clear();
    // The model is cleared before the signals below go out. Most of them carry a seat or pot
    // number at most, so a listener that reads the model on hearing one must find the new state.
    m_pGameModel->ResetGameInfo();
    m_pGameModel->ResetHandHistoryText();
    m_bAllInChatBlocked = false;
    if (Dialog())
        Dialog()->emit_AllInChatBlocked(false);
    // Cards and bets are reported for the table's own seats, while the pots further down are
    // reported up to MaxPots, whatever the number of seats.
    for (quint8 seat = 0; seat < m_pGameModel->GetSeatCount(); ++seat) {
        if (Dialog()) {
            Dialog()->emit_UpdatePlayerCards(seat);
            Dialog()->emit_UpdatePlayerBet(seat);
            Dialog()->emit_ExchangeCardCountChanged(seat);
        }
        PlayerCardsChanged(seat);
    }
    if (Dialog()) {
        Dialog()->emit_UpdateTableCards();
        for (quint8 pot = 0; pot < CGameModel::MaxPots; ++pot)
            Dialog()->emit_UpdatePot(pot);
    }
    // Set after ResetGameInfo, so that the reset cannot undo the default, and before the signal
    // that announces it.
    m_pGameModel->SetCardDisplayType(GetDefaultCardDisplayType());
    if (Dialog()) {
        Dialog()->emit_CardDisplayTypeChanged();
        Dialog()->emit_CurrentPlayerChanged();
        Dialog()->emit_MyHandStrengthMessageChanged();
        Dialog()->emit_DealerMessageChanged();
        Dialog()->emit_WinningChancesChanged();
        Dialog()->emit_BadBeatOccurred();
        Dialog()->emit_FoldAnyBetChanged(m_bFoldToAnyBet, false);
    }
}

void CGameInterface::GameFinished()
{
    // The reset comes first, so listeners to emit_GameFinished find a cleared table.
    ResetGame();
    if (Dialog())
        Dialog()->emit_GameFinished();
}

// Unlike GameFinished this resets nothing: the hand's data are still needed for the statistics and
// the hand history. The statistics are updated only when the full history is available, whereas
// WriteHandHistory is called in either case.
void CGameInterface::GameHasEnded()
{
    if (!m_pGameModel)
        return;
    // One line a pot handed out: the trace of a table's hands in the log.
    qCInfo(lcTableEngine) << "table" << m_pGameModel->GetTableID() << "game" << m_pGameModel->GetGameID()
                          << "ended";
    if (m_pGameModel->IsFullHandHistoryAvailable())
        CStatisticsManager::GetInstance()->GetStatisticsModel(m_pGameModel->GetTableID())->UpdateStats();
    WriteHandHistory();
}

// Brings the engine in line with a newly received table state. The order matters: the own seat is
// settled before the action buttons, cards and tool tips are refreshed, and the calls that may
// send come last.
void CGameInterface::TableInfoReceived()
{
    if (!m_pGameModel)
        return;
    CGameModel* m = m_pGameModel;
    // All zero, as the three waiting states below have no seat or amount to report.
    quint32 values[DealerValueCount] = {};
    switch (m->GetGameState()) {
    case GS_TOURN_WAITING_START: CreateDealerChatMessage(CMT_TOURN_WAITING_START, CGameModel::NoSeat, values); break;
    case GS_TOURN_ON_BREAK: CreateDealerChatMessage(CMT_TOURN_ON_BREAK, CGameModel::NoSeat, values); break;
    case GS_TOURN_ON_HOLD: CreateDealerChatMessage(CMT_TOURN_ON_HOLD, CGameModel::NoSeat, values); break;
    default: break;
    }
    CreateTableMessageForGameState(m->GetGameState());
    // Runs before the own seat is looked up, so GetMyPlayer may still give the earlier seat here.
    TableInfoReceivedCustom();

    // The last seat holding my nickname is mine. The table window sets it
    // before it shows a new table information's model.
    const quint8 mySeat = m->FindSeatOf(CUserInfo::GetInstance()->GetNickname());
    if (mySeat != m->GetMyPlayer()) {
        qCDebug(lcTableEngine).nospace() << "table " << m->GetTableID() << " own seat " << int(mySeat);
        m->SetMyPlayer(mySeat);
        if (Dialog())
            Dialog()->emit_MyPlayerChanged();
    }

    // Passes the model's own values back through the setter, which works out the maximum time for
    // the state and starts or stops the ticking.
    SetCurrentPlayer(m->GetCurrentPlayer(), m->GetCurrentPlayerTime());
    SetActionButtons();
    for (quint8 seat = 0; seat < m->GetSeatCount(); ++seat)
        PlayerCardsChanged(seat);
    // Goes up to MaxSeats and not to the table's seat count, so tool tips of places this table
    // does not use are refreshed too.
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat)
        UpdatePlayerToolTip(seat);
    if (!m->IsHandHistory()) {
        CStatisticsManager::GetInstance()->GetStatisticsModel(m->GetTableID())->SetMoneyType(m->GetMoneyType());
        slot_StatsTextChanged();
    }
    if (Dialog())
        Dialog()->emit_CardDisplayTypeChanged();
    UpdateWinningCards();
    // A replay shows the hand's end; it asks the server nothing and queues
    // no popup under the live table's id.
    if (m->IsHandHistory()) {
        GameStateChanged();
        return;
    }
    // Each of these may send, and whoever hears it may end this engine.
    const QPointer<CGameInterface> self(this);
    GameStateChanged();
    // The waiting list is asked about only at a full table, for example with 6 players on 6 seats.
    if (self && m->GetCurrentPlayerCount() == m->GetSeatCount())
        RequestIsPlayerOnWaitingList();
    if (self)
        CheckBeamState();
    if (self)
        UpdateTablePopup();
}

// Sets whose turn it is and the time left. NoSeat ends the turn; an invalid seat is logged and
// changes nothing. Passing 0 seconds means the full time for the current state.
void CGameInterface::SetCurrentPlayer(quint8 seat, quint16 seconds)
{
    if (!m_pGameModel)
        return;
    if (seat != CGameModel::NoSeat && !m_pGameModel->IsValidSeat(seat)) {
        qCWarning(lcTableEngine) << "current player ignored for seat" << int(seat);
        return;
    }
    CGameModel* m = m_pGameModel;
    quint8 current = seat;
    quint8 maxTime = 0;
    if (seat != CGameModel::NoSeat) {
        const int state = int(m->GetGameState());
        // In these states nobody is to act, so the given seat is replaced by NoSeat. The
        // comparisons rely on the numeric order of GameState: a value inserted or moved there can
        // change which states fall into a range.
        if (state <= 3 || (state >= GS_GAME_STARTS_SOON && state <= GS_TOURN_IN_ADDON) ||
            (state >= GS_VOID_GAME && state <= GS_GAME_FINISHED))
            current = CGameModel::NoSeat;
        else if (state == GS_POSTING)
            maxTime = m->GetMoveTime(MTT_POSTING);
        else if ((state >= GS_ROUND_1 && state <= GS_DRAW_3) || state == GS_CARD_CHOICE)
            maxTime = m->GetMoveTime(MTT_ACTION);
        else if (state == GS_SHOWDOWN)
            maxTime = m->GetMoveTime(MTT_SHOWDOWN);
    }
    // With a maximum of 20, passing 12 gives 12 and passing 0 gives 20. In a state without a move
    // time the maximum stays 0, so passing 0 leaves the timer stopped.
    const quint16 time = seconds != 0 ? seconds : maxTime;
    m->SetCurrentPlayer(current);
    m->SetCurrentPlayerTime(time);
    m->SetCurrentPlayerMaxTime(maxTime);
    // Ticks only while a seat is to act and has time left. Starting it for a new player also
    // begins a fresh full tick.
    if (current != CGameModel::NoSeat && time != 0)
        m_CurrentPlayerTimer.start();
    else
        m_CurrentPlayerTimer.stop();
    if (Dialog())
        Dialog()->emit_CurrentPlayerChanged();
}

void CGameInterface::GameStateChanged()
{
    if (m_pGameModel)
        UpdateFoldAnyBet();
}

// By default no cards have to be selected.
quint8 CGameInterface::GetNeededSelectedCardsCount()
{
    return 0;
}

void CGameInterface::TableInfoReceivedCustom() {}

// Decided per seat: the card number is ignored, so either all cards of a seat can be clicked or
// none.
bool CGameInterface::AllowToClickCard(quint8 seat, quint8 card)
{
    Q_UNUSED(card)
    return m_pGameModel && m_pGameModel->IsPlayerCardSelectionEnabled(seat);
}

void CGameInterface::NewCardSelected() {}

// False says that no buttons were set here; the structure is left as it was.
bool CGameInterface::SetCustomPreActionButtons(ActionButtonsStruct& buttons)
{
    Q_UNUSED(buttons)
    return false;
}

// False with the values untouched says that there is no special message for this move.
bool CGameInterface::CreateCustomDealerMessageForMove(MoveType move, quint8 seat, quint32* values)
{
    Q_UNUSED(move)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
}

// Same convention as for the move message: an override of this answer that returns true has to
// fill the values it needs itself.
bool CGameInterface::CreateCustomDealerChatMessage(ChatMessageType type, quint8 seat, quint32* values)
{
    Q_UNUSED(type)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
}

// Answers false for every state, so no game-specific table message is made here.
bool CGameInterface::CreateCustomTableMessageForGameState(GameState state)
{
    Q_UNUSED(state)
    return false;
}
