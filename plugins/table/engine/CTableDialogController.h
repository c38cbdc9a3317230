#pragma once

#include "CTranslationItem.h"
#include "GameDefines.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <utility>

class CGameModel;
class CTableDialogViewController;
class QWidget;

// The signal hub of one table window between the engine and the table scene.
// The engine calls an emit_ operation; the controller emits the signal of the
// same name with the prefix signal_, and the scene reads the new values from
// the game model. The operations that concern the table state do nothing
// while no game model is set; the others always emit. What the player does in
// the scene comes back out of its view controller as the relay signals.
class CTableDialogController : public QObject
{
    Q_OBJECT

public:
    explicit CTableDialogController(QObject* parent = nullptr, quint32 tableId = 0);
    ~CTableDialogController() override;

    quint32 GetTableID() const { return m_ulTableID; }
    // The scene's view controller, and with it the table view, is made when
    // first needed: an engine without a window on screen needs none.
    CTableDialogViewController* GetViewController();
    bool HasViewController() const { return !m_pViewObject.isNull(); }
    // A full refresh of the scene.
    void Init();
    // The window goes: the engine's last notices no longer reach the scene,
    // which goes with it. Those who listen to this hub besides still hear them.
    void DetachScene();

    // The table window sets the model it owns, and null before it destroys it.
    void SetGameModel(CGameModel* model);
    CGameModel* GetGameModel() const { return m_pGameModel; }

    // Puts the table view into `widget`; null takes it out.
    void SetParentWidget(QWidget* widget);
    // The widget that holds the table scene: the one set with SetWidget, else
    // the scene's parent widget; null while there is none.
    QWidget* GetWidget() const;
    void SetWidget(QWidget* widget);

    // Makes the records and enumerations of the signals known to queued
    // connections and variants by their qualified names.
    static void RegisterMetaTypes();

    void emit_GameIDChanged(unsigned int gameId);
    void emit_TournamentInfoChanged(unsigned int tournamentId);
    void emit_TournamentClockChanged();
    void emit_PlayerToolTipChanged(unsigned char seat);
    void emit_CardDisplayTypeChanged();
    void emit_DealerChanged();
    void emit_PlayerAction(unsigned char seat, GameDefines::MoveType move, QString caption);
    void emit_PlayerMoneyChanged(unsigned char seat);
    void emit_PlayerStateChanged(unsigned char seat);
    void emit_UpdatePlayerBet(unsigned char seat);
    void emit_StartBeamAway(unsigned char seat);
    void emit_UpdatePot(unsigned char pot);
    void emit_MoveCardsToPlayer(GameDefines::DealCardStruct deal);
    void emit_MoveCardsToTable(GameDefines::DealCardStruct deal);
    void emit_MoveCardsToDealer(GameDefines::DealCardStruct deal);
    void emit_MoveCardsToBurn(GameDefines::DealCardStruct deal);
    void emit_UpdateDeckCut();
    void emit_GameFinished();
    void emit_ChipsToPot(GameDefines::ChipMoveStruct chips);
    void emit_ChipsToPlayer(GameDefines::ChipMoveStruct chips);
    void emit_Jackpot(GameDefines::JackpotStruct jackpot);
    void emit_UpdatePlayerCards(unsigned char seat);
    void emit_UpdatePlayerCard(unsigned char seat, unsigned char slot);
    void emit_UpdatePlayerCardSelectionMode(unsigned char seat);
    void emit_WinningChancesChanged();
    void emit_BadBeatOccurred();
    void emit_UpdateTableCards();
    void emit_CurrentPlayerChanged();
    void emit_CurrentPlayerTimeChanged();
    void emit_SetActionButtons(GameDefines::ActionButtonsStruct buttons);
    void emit_FoldAnyBetChanged(bool ticked, bool visible);
    void emit_SelectedCardCountChanged(unsigned char count);
    void emit_MyPlayerChanged();
    void emit_TableMessageChanged();
    void emit_DealerMessageChanged();
    void emit_MyHandStrengthMessageChanged();
    void emit_ExchangeCardCountChanged(unsigned char seat);
    void emit_AddChatMessage(GameDefines::ChatType type, QString sender, CTranslationItem text);
    void emit_AllInChatBlocked(bool blocked);
    void emit_StatsTextChanged(QString text);
    void emit_EditNotesForPlayer(QString nickname);

public slots:
    // A click on a seat asks for it when it is free and the user sits nowhere.
    void slot_PlayerAreaClicked(quint8 seat);

signals:
    // Scene to table window.
    void signal_TakeSeat(quint8 seatIndex);
    void signal_PlayerCardClicked(quint8 playerindex, quint8 cardnr);
    void signal_BeamAnimationFinished(quint8 playerindex);
    void signal_GameplayOptionClicked(GameDefines::ActionButtonType buttonType, int value);
    void signal_LeaveTable();
    void signal_ToLobby();
    void signal_ToTrnLobby();
    void signal_ActionButtonClicked(GameDefines::ActionAreaType areaType, GameDefines::ActionButtonType buttonType,
                                    quint32 value);
    void signal_FoldAnyBetClicked();
    // Table window to scene: the user turned the table.
    void signal_TableRotationChanged();

    // Engine to scene.
    void signal_GameIDChanged(unsigned int gameId);
    void signal_TournamentInfoChanged(unsigned int tournamentId);
    void signal_TournamentClockChanged();
    void signal_PlayerToolTipChanged(unsigned char seat);
    void signal_CardDisplayTypeChanged();
    void signal_DealerChanged();
    void signal_PlayerAction(unsigned char seat, GameDefines::MoveType move, QString caption);
    void signal_PlayerMoneyChanged(unsigned char seat);
    void signal_PlayerStateChanged(unsigned char seat);
    void signal_UpdatePlayerBet(unsigned char seat);
    void signal_StartBeamAway(unsigned char seat);
    void signal_UpdatePot(unsigned char pot);
    void signal_MoveCardsToPlayer(GameDefines::DealCardStruct deal);
    void signal_MoveCardsToTable(GameDefines::DealCardStruct deal);
    void signal_MoveCardsToDealer(GameDefines::DealCardStruct deal);
    void signal_MoveCardsToBurn(GameDefines::DealCardStruct deal);
    void signal_UpdateDeckCut();
    void signal_GameFinished();
    void signal_ChipsToPot(GameDefines::ChipMoveStruct chips);
    void signal_ChipsToPlayer(GameDefines::ChipMoveStruct chips);
    void signal_Jackpot(GameDefines::JackpotStruct jackpot);
    void signal_UpdatePlayerCards(unsigned char seat);
    void signal_UpdatePlayerCard(unsigned char seat, unsigned char slot);
    void signal_UpdatePlayerCardSelectionMode(unsigned char seat);
    void signal_WinningChancesChanged();
    void signal_BadBeatOccurred();
    void signal_UpdateTableCards();
    void signal_CurrentPlayerChanged();
    void signal_CurrentPlayerTimeChanged();
    void signal_SetActionButtons(GameDefines::ActionButtonsStruct buttons);
    void signal_FoldAnyBetChanged(bool ticked, bool visible);
    void signal_SelectedCardCountChanged(unsigned char count);
    void signal_MyPlayerChanged();
    void signal_TableMessageChanged();
    void signal_DealerMessageChanged();
    void signal_MyHandStrengthMessageChanged();
    void signal_ExchangeCardCountChanged(unsigned char seat);
    void signal_AddChatMessage(GameDefines::ChatType type, QString sender, CTranslationItem text);
    void signal_AllInChatBlocked(bool blocked);
    void signal_StatsTextChanged(QString text);
    // Opens the notes editor of the table for that player.
    void signal_EditNotesForPlayer(QString nickname);

private:
    // Emits the signal only while a game model is set.
    template <typename... Params, typename... Args>
    void EmitWithModel(void (CTableDialogController::*signal)(Params...), Args&&... args)
    {
        if (m_pGameModel)
            (this->*signal)(std::forward<Args>(args)...);
    }

    // The scene is known here by its class name only: the composition makes
    // it, and the guard tells whether it is still there.
    CTableDialogViewController* m_pViewController = nullptr;
    QPointer<QObject> m_pViewObject;
    CGameModel* m_pGameModel = nullptr;
    quint32 m_ulTableID = 0;
    QPointer<QWidget> m_pWidget;
};
