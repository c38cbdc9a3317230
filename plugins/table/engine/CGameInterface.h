#pragma once

#include "CCountDown.h"
#include "CDealer.h"
#include "CReceiveBudget.h"
#include "CTableDialogController.h"
#include "GameDefines.h"
#include "PlayerActions.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class CGameModel;

// The game engine of one table window. It queues the table's in-game packets
// and works them off one per turn of the event loop, so animations, painting
// and other tables run between two packets; each handler changes the game
// model and then tells the scene through the table dialog controller.
//
// Abstract: one subclass per game type (made by CGameFactory) overrides the
// virtual hooks. A hook returning bool has done the whole work when it
// returns true; false lets the engine do its own.
//
// In-game packets: bytes 0-3 "TMSG", 4-7 the table id, 8-11 the inner tag,
// the payload from 12, integers little-endian. The waiting-list answers
// "IPWR", "JWLR" and "LWLR" carry their own tag at 0 instead. Every handler
// reads its packet through CWireReader and refuses (logged, nothing changed)
// a packet shorter than the fields it reads; longer ones are fine.
class CGameInterface : public QObject
{
    Q_OBJECT

public:
    // Dealer chat values: callers always pass this many (unused ones 0).
    static constexpr int DealerValueCount = 5;
    // A wrapped packet's payload starts here.
    static constexpr int PayloadOffset = 12;

    CGameInterface(QObject* parent, CTableDialogController* controller, CGameModel* model);
    ~CGameInterface() override;

    CGameModel* GetGameModel() const { return m_pGameModel; }
    CTableDialogController* GetTableDialogController() const { return m_pTableDialog.data(); }

    // The shell's entry for every table packet it did not handle itself:
    // queues the known in-game packets; false for any other.
    bool AddGamePacket(const QByteArray& packet);
    // Works off one packet; true when a handler ran.
    bool ProcessGamePacket(const QByteArray& packet);
    int GetQueuedPacketCount() const { return m_lstPacketQueue.size(); }
    // Works off every queued packet now, in order: they came before what the
    // caller is about to handle. False when a handler deleted this engine.
    bool ProcessQueuedPackets();
    // The table goes: what is queued is worked off at once, for the model,
    // the statistics and the history; from here on the engine plays no sound,
    // its dealer says nothing and its turn countdown stops. False when a
    // handler deleted this engine.
    bool FinishForClosing();

    // Clears what a hand leaves behind and redraws the table.
    void ResetGame();
    void GameFinished();
    // Called once by the creator after the model holds the table information.
    void TableInfoReceived();

    // Hand flow packets.
    bool ProcessGameChangedState(const QByteArray& packet);
    bool ProcessGameStart(const QByteArray& packet);
    bool ProcessButtonMove(const QByteArray& packet);
    bool ProcessDeckCut(const QByteArray& packet);
    bool ProcessShowdownStart(const QByteArray& packet);
    bool ProcessWinningChances(const QByteArray& packet);
    bool ProcessTableLevelInformation(const QByteArray& packet);
    bool ProcessDealCards(const QByteArray& packet);
    bool ProcessBurnCard(const QByteArray& packet);
    bool ProcessRemoveCards(const QByteArray& packet);
    bool ProcessDealGameCards(const QByteArray& packet);
    bool ProcessChipsIntoPots(const QByteArray& packet);
    bool ProcessChipsReturnedToPlayer(const QByteArray& packet);

    // Player packets.
    bool ProcessPlayerChangedState(const QByteArray& packet);
    bool ProcessPlayerMove(const QByteArray& packet);
    bool ProcessPlayerChangedDetails(const QByteArray& packet);
    bool ProcessPlayerLostSeat(const QByteArray& packet);
    bool ProcessPlayerMoveRequest(const QByteArray& packet);
    bool ProcessPlayerMoveTimeChanged(const QByteArray& packet);
    bool ProcessIsPlayerOnWaitingList(const QByteArray& packet);

    // Pot winners and jackpots.
    bool ProcessPotWinners(const QByteArray& packet);
    bool ProcessNoBadBeatReturn(const QByteArray& packet);
    bool ProcessJackpotHit(const QByteArray& packet);
    // Speaks one winner's hand (five cards); only the pot winners call it.
    void PlayWinningDealerSpeech(quint8 seat, quint8* cards, bool high);

    // Buttons, moves and the waiting list. seconds 0 gives the table's move
    // time of the game state; a time bank may pass 255 seconds.
    void SetCurrentPlayer(quint8 seat, quint16 seconds);
    void SetActionButtons();
    void SetPreActionButtons();
    void UpdateFoldAnyBet();
    // Whether the offered button answers the chosen pre-action.
    bool CheckForPreAction(GameDefines::ActionButtonType offered, quint32 amount,
                           GameDefines::ActionButtonType stored, quint32 storedAmount);
    void ActionButtonClicked(GameDefines::ActionButtonType type, quint32 value);
    void PreActionButtonClicked(GameDefines::ActionButtonType type, quint32 value);
    // Sends my move; nothing without a seat or for a raise below my bet.
    void PlayerMove(GameDefines::MoveType move, quint32 value);
    void RequestPlayerChangedState(quint16 state);
    void DoImBack();
    void DoDealMeOut();
    void PlayerCardClicked(quint8 seat, quint8 card);
    void RequestIsPlayerOnWaitingList();
    void RequestJoinWaitingList();
    void RequestLeaveWaitingList();

    // Auto-play, beam seats and the all-in chat block.
    using SAutoButton = PlayerActions::SAutoButton;
    void CalculateAutoMove(const GameDefines::ActionButtonsStruct& buttons);
    void BeamAnimationFinished(quint8 seat);
    void CheckForAllInPlayer();
    void ClearAllInPlayer();
    void RequestBeamSeat();
    // The numbers the auto-play draws; tests hand in their own.
    void SetRandomSource(PlayerActions::RandomSource source) { m_Random = std::move(source); }

    // Dealer chat and table messages: the variant's hook is asked first.
    // values points to DealerValueCount numbers (CMT_WINS reads nine); seat
    // 255 is no seat.
    void CreateDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values);
    void CreateTableMessageForGameState(GameDefines::GameState state);
    // The dealer line of a player's move; data are the move's data words
    // (for MT_MUCK_SHOWN one per card of GetMaxPlayerCards()).
    void CreateDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* data);

    // Hand history, tournament information and seat tooltips, beam tables.
    void CreateHandHistoryHeader();
    void WriteHandHistory();
    void UpdatePlayerToolTip(quint8 seat);
    void UpdateTournamentInfo();
    void StartTournamentClock(quint32 endTime);
    void UpdateTablePopup();
    void CheckBeamState();

    // Virtual hooks of the game types, in this order.
    virtual void GameStateChanged();
    virtual void PlayerCardsChanged(quint8 seat) = 0;
    virtual void PlayerExchangedCards(quint8 seat, quint8 count) = 0;
    virtual GameDefines::CardDisplayType GetDefaultCardDisplayType() = 0;
    virtual quint8 GetNeededSelectedCardsCount();
    virtual void TableInfoReceivedCustom();
    virtual bool AllowToClickCard(quint8 seat, quint8 card);
    virtual void NewCardSelected();
    virtual bool SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons);
    virtual bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values);
    virtual bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values);
    // At the end of the pot-winner handling.
    virtual void GameHasEnded();
    // "DCDS" with deal types 1 to 6 and 9 to 12; its result is the handler's.
    virtual bool ProcessCustomDealCards(const QByteArray& packet) = 0;
    virtual bool CreateCustomTableMessageForGameState(GameDefines::GameState state);
    // cards: the five winning cards; high false for a low hand.
    virtual bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) = 0;
    virtual void UpdateWinningCards() = 0;

signals:
    void signal_TournamentInfoChanged(quint32 trnid);

public slots:
    void slot_CurrentPlayerTimer();
    void slot_GamePacketQueueTimer();
    void slot_TournamentClockCountdownChanged();
    void slot_StatsTextChanged();
    void slot_AutoPlayChanged();
    void slot_AutoPlayTimeout();
    void slot_ActionButtonClicked(GameDefines::ActionAreaType areaType, GameDefines::ActionButtonType buttonType,
                                  quint32 value);
    void slot_FoldAnyBetClicked();
    void slot_GameplayOptionClicked(GameDefines::ActionButtonType option, int on);

protected:
    // The controller while it exists; every signal to the scene goes
    // through it and is skipped while it is gone.
    CTableDialogController* Dialog() const { return m_pTableDialog.data(); }
    // The dealer's line, heard while the table's window is the active one;
    // a closing table says nothing.
    void SpeakAction(CDealer::ActionSpeech speech);
    // My seat, 255 when I have none (or there is no model).
    quint8 MySeat() const;
    bool IsMySeat(quint8 seat) const;
    // Sends a dealer line: "#name#" of the item and of the history text
    // becomes the seat's nickname (empty without one), the history text
    // (unless empty) joins the hand's history, the item goes to the chat.
    void AddDealerLine(GameDefines::ChatType type, quint8 seat, CTranslationItem item, QString history);
    // A card flight; the slots of a table or burn flight need no seat.
    // Every seated player's money and won money and the pots, for a chip
    // flight to the players.
    GameDefines::ChipMoveStruct SeatChipRecord() const;
    void EmitDealFlight(void (CTableDialogController::*emitter)(GameDefines::DealCardStruct),
                        const GameDefines::DealCardStruct& deal);

    // A queued packet with its place in the receive budget, given back when
    // the entry goes, handled or dropped with the engine.
    struct SQueuedPacket
    {
        QByteArray packet;
        CReceiveBudget::Ticket ticket;
    };
    QList<SQueuedPacket> m_lstPacketQueue;
    QTimer m_PacketQueueTimer;
    CCountDown m_TournamentCountdown;
    QTimer m_AutoPlayTimer;
    GameDefines::ActionButtonType m_eAutoPlayType = GameDefines::ABT_NONE;
    quint32 m_ulAutoPlayValue = 0;
    QPointer<CTableDialogController> m_pTableDialog;
    CGameModel* m_pGameModel = nullptr;
    QTimer m_CurrentPlayerTimer;
    bool m_bPreActionsAllowed = false;
    GameDefines::ActionButtonType m_ePreAction = GameDefines::ABT_PRE_NONE;
    quint32 m_ulPreActionValue = 0;
    bool m_bFoldToAnyBet = false;
    bool m_bAllInChatBlocked = false;
    bool m_bSeveralPlayersAtShowdown = false;
    // A move went out since the last move request: fold to any bet answers
    // each request once, however often the box is looked at again.
    bool m_bMoveAnswered = false;
    // Packets being dispatched; while one is, the fold-to-any-bet answer
    // waits until its handler is done, since whoever hears the answer may
    // delete this engine.
    int m_iDispatchDepth = 0;
    bool m_bFoldToAnyBetDue = false;
    // The cards my sent draw gives away: the selection is locked until the
    // server's echo, which empties exactly these places.
    QList<quint8> m_lstSentDiscards;
    bool m_bDrawSent = false;
    PlayerActions::RandomSource m_Random = PlayerActions::DefaultRandomSource();
    // Set by FinishForClosing().
    bool m_bClosing = false;

private:
    // Sends the fold-to-any-bet answer when it is still due; may end this engine.
    void AnswerFoldToAnyBet();
    // Sends a built move packet (nothing for an empty one); may end this engine.
    void SendMovePacket(GameDefines::MoveType move, quint32 value, const QByteArray& packet);
    void EmitButtons(const GameDefines::ActionButtonsStruct& buttons);
    void AddBetToStatistics(quint8 seat, quint32 amount);
    void SendTablePacket(QByteArray packet);
};
