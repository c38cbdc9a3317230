#pragma once

#include "CTranslationItem.h"
#include "ChatWindowPlace.h"
#include "GameDefines.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class CActionButtons;
class CBackground;
class CBeam;
class CButton;
class CButtons;
class CChat;
class CChatDataModel;
class CChatController;
class CCheckBoxes;
class CCurrentPlayerLight;
class CDealCards;
class CDealerChip;
class CDeckCut;
class CGameInfo;
class CGameModel;
class CIcons;
class CJackpot;
class CMoveChips;
class CPlayerBox;
class CPotStack;
class CRake;
class CTableCards;
class CTableCustomView;
class CTableElement;
class CTournInfo;
class QWidget;

// Owns the picture of one table: the table view and every scene element,
// made and deleted to fit the game model (seats, game type, beam table,
// replay, the user's seat), and hands each engine notice to the elements
// that show it. It also decides whether the chat is docked in the picture
// or in a window of its own.
class CTableDialogViewController : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxSeats = 10;
    static constexpr int MaxPots = 9;

    explicit CTableDialogViewController(QObject* parent = nullptr);
    ~CTableDialogViewController() override;

    bool Init();
    void RefreshTable();
    void SetParentWidget(QWidget* widget);
    QWidget* GetParentWidget() const;
    void SetGameModel(CGameModel* model);
    CGameModel* GetGameModel() const { return m_pGameModel; }
    // Made on first call; null once it is gone.
    CTableCustomView* GetView();

    // The variable layout parts of a table: "<seats>x0", "<seats>x<cards>"
    // and the sub-theme's element id when it has one.
    static QStringList VariableElements(const CGameModel* model, const QString& subThemeElement);
    // The card a box shows in a slot: the user's own folded card while the
    // hand runs, else the model's.
    static quint8 PlayerCardShown(const CGameModel& model, quint8 playerindex, quint8 cardnr);
    // The variable parts of the view's layout for the current model.
    QStringList GetVariableElements() const { return m_lstVariableElements; }

    // The elements, null when absent (also a seat or pot out of range).
    CBackground* GetBackground() const;
    CPlayerBox* GetPlayerBox(quint8 seat) const;
    CPotStack* GetPotStack(quint8 pot) const;
    CDealerChip* GetDealerChip() const;
    CBeam* GetBeam() const;
    CActionButtons* GetActionButtons() const;
    CChat* GetDockedChat() const;
    CChatController* GetChatWindow() const;
    // The names of the elements that exist, in the order RefreshTable
    // refreshes them ("background", "playerbox3", "chat" ...).
    QStringList GetElementNames() const;

signals:
    void signal_PlayerAreaClicked(quint8 playerindex);
    void signal_PlayerCardClicked(quint8 playerindex, quint8 cardnr);
    void signal_BeamAnimationFinished(quint8 playerindex);
    void signal_GameplayOptionClicked(GameDefines::ActionButtonType buttonType, int value);
    void signal_ToTrnLobby();
    void signal_ToLobby();
    void signal_LeaveTable();
    void signal_TableRotationChanged();
    void signal_ActionButtonClicked(GameDefines::ActionAreaType areaType, GameDefines::ActionButtonType buttonType,
                                    quint32 value);
    void signal_FoldAnyBetClicked();

public slots:
    // From the engine, through the dialog controller.
    void slot_GameIDChanged(quint32 gameid);
    void slot_TournamentInfoChanged(quint32 trnid);
    void slot_TournamentClockChanged();
    void slot_PlayerToolTipChanged(quint8 playerindex);
    void slot_DealerChanged();
    void slot_PlayerAction(quint8 playerindex, GameDefines::MoveType movetype, QString text);
    void slot_PlayerMoneyChanged(quint8 playerindex);
    void slot_PlayerStateChanged(quint8 playerindex);
    void slot_StartBeamAway(quint8 playerindex);
    void slot_UpdatePlayerBet(quint8 playerindex);
    void slot_UpdatePot(quint8 potindex);
    void slot_MoveCardsToPlayer(GameDefines::DealCardStruct cards);
    void slot_MoveCardsToDealer(GameDefines::DealCardStruct cards);
    void slot_MoveCardsToTable(GameDefines::DealCardStruct cards);
    void slot_MoveCardsToBurn(GameDefines::DealCardStruct cards);
    void slot_UpdateDeckCut();
    void slot_GameFinished();
    void slot_ChipsToPlayer(GameDefines::ChipMoveStruct values);
    void slot_ChipsToPot(GameDefines::ChipMoveStruct values);
    void slot_Jackpot(GameDefines::JackpotStruct values);
    void slot_UpdatePlayerCards(quint8 playerindex);
    void slot_UpdatePlayerCard(quint8 playerindex, quint8 cardnr);
    void slot_UpdatePlayerCardSelectionMode(quint8 playerindex);
    void slot_UpdateTableCards();
    void slot_CurrentPlayerChanged();
    void slot_SetActionButtons(GameDefines::ActionButtonsStruct buttons);
    void slot_FoldAnyBetChanged(bool state, bool visible);
    void slot_SelectedCardCountChanged(quint8 cardcount);
    void slot_CurrentPlayerTimeChanged();
    void slot_MyPlayerChanged();
    void slot_TableMessageChanged();
    void slot_DealerMessageChanged();
    void slot_MyHandStrengthMessageChanged();
    void slot_ExchangeCardCountChanged(quint8 playerindex);
    void slot_CardDisplayTypeChanged();
    void slot_WinningChancesChanged();
    void slot_BadBeatOccurred();
    void slot_AddChatMessage(GameDefines::ChatType type, QString nick, CTranslationItem text);
    void slot_EditNotesForPlayer(QString nick);
    void slot_AllInChatBlocked(bool chatblocked);
    void slot_StatsTextChanged(QString statsText);

    // From the elements.
    void slot_ChangePlayerCard(quint8 playerindex, quint8 cardnr, quint8 value,
                               GameDefines::CardEffectFlags cardeffect);
    void slot_ChangeTableCard(quint8 cardnr, quint8 value);
    void slot_ChangeBurnCardCount(quint8 count);
    void slot_UpdatePlayerWinningCards();
    void slot_UpdateTableWinningCards();
    void slot_ChangePot(quint8 potindex, quint32 value);
    void slot_ChangePlayerBet(quint8 playerindex, quint32 value);
    void slot_ChangePlayerMoney(quint8 playerindex, quint32 value);
    void slot_ChangeAnimChips(quint8 playerindex, quint32 value);
    void slot_ChangeRake(quint32 value);
    void slot_NewPlayerChat(quint32 playerindex, QString text);
    void slot_ChatUiControllerDestroyed();
    void slot_ChatViewControllerDestroyed();
    void slot_SubThemeChanged();

    // Where the chat lives: docked in the picture, or in its window.
    void slot_ShowViewChat();
    void slot_ShowUiChat();
    void slot_CloseChatWindow();

public:
    // The chat window's place: where the player last put it (unless
    // `byTurn`), else beside the table where the screen has room, else where
    // it hides least of the table, shorter where that helps
    // (ChatWindowPlace).
    void PlaceChatWindow(bool byTurn = false);
    // Moves of the chat window this long after it was placed are the window
    // manager's answer to the placing, not the player's.
    static constexpr int ChatWindowSettleMs = 1000;
    bool IsChatWindowSettling() const;
    // The shortest the chat window gets to spare the table, frame included
    // where the window has one.
    static constexpr int ChatWindowMinHeight = 220;
    // At a turn: a chat window over the own seat or the action area moves
    // off them; false when it still lies on them.
    bool KeepChatWindowOffTurn();
    // The rectangles the chat window is placed by, on the screen.
    ChatWindowPlace::STable ChatWindowTable() const;
    // The table's Chat button while the window is open; null otherwise.
    CButton* GetChatWindowButton() const;

protected:
    // The chat window's moves: where the player puts it is where it opens
    // next time.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename F> void ForEachBox(F&& call) const;
    template <typename T> void Drop(QPointer<T>& element);
    void ParkBox(quint8 seat);
    void ApplyVariableElements();
    // The elements RefreshTable() updates after it applied the layout.
    QList<CTableElement*> RefreshedElements() const;
    // What follows the own seat besides the boxes: the gameplay options,
    // the buttons, the chat's statistics.
    void ApplyMyPlayer();
    // The table's chat data while neither chat form is there to keep what
    // arrives; null while one is, and for a replay.
    CChatDataModel* FormlessChat() const;
    QWidget* ChatWindowWidget() const;
    // A layout container's place on the screen; empty when it has none.
    QRect ScreenRect(const QString& alias) const;
    QRect ScreenRect(const QRectF& sceneRect) const;
    // Keeps where the player moved the chat window, from the table: only a
    // move of the window after it settled is the player's (moving the table
    // moves no chat window).
    void NoteChatWindowMoved();

    QPointer<CTableCustomView> m_pView;
    bool m_bViewMade = false;
    QStringList m_lstVariableElements;
    QStringList m_lstAppliedVariableElements;
    QPointer<QWidget> m_pParentWidget;
    CGameModel* m_pGameModel = nullptr;
    // The own seat the options and buttons were last made for.
    quint8 m_ucShownMyPlayer = 255;
    QPointer<CPlayerBox> m_apPlayerBoxes[MaxSeats];
    // The boxes of seats the table lost, for the seat's return: a table
    // changes its seat count back and forth, and a box is some eighty scene
    // items to make.
    QPointer<CPlayerBox> m_apParkedBoxes[MaxSeats];
    QPointer<CBackground> m_pBackground;
    QPointer<CBeam> m_pBeam;
    QPointer<CPotStack> m_apPotStacks[MaxPots];
    QPointer<CDealCards> m_pDealCards;
    QPointer<CMoveChips> m_pMoveChips;
    QPointer<CCheckBoxes> m_pCheckBoxes;
    QPointer<CButtons> m_pButtons;
    QPointer<CGameInfo> m_pGameInfo;
    QPointer<CTournInfo> m_pTournInfo;
    QPointer<CJackpot> m_pJackpot;
    QPointer<CDealerChip> m_pDealerChip;
    QPointer<CCurrentPlayerLight> m_pCurrentPlayerLight;
    QPointer<CIcons> m_pIcons;
    QPointer<CTableCards> m_pTableCards;
    QPointer<CRake> m_pRake;
    QPointer<CActionButtons> m_pActionButtons;
    QPointer<CChat> m_pChat;
    QPointer<CDeckCut> m_pDeckCut;
    QPointer<CChatController> m_pChatWindow;
    QPointer<CButton> m_pChatWindowButton;
    // When the chat window was last placed by us (invalid until it was
    // placed), whether it is being placed now, and where the player put it,
    // from the table frame's top-left.
    QElapsedTimer m_ChatWindowPlacedAt;
    // The chat window's size as it opened, frame aside, before it was made
    // shorter.
    QSize m_ChatWindowFullSize;
    bool m_bPlacingChatWindow = false;
    std::optional<QPoint> m_ChatWindowChosen;
};
