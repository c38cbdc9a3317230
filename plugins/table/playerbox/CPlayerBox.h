#pragma once

#include "CButton.h"
#include "CSceneObject.h"
#include "CScenePixmapItem.h"
#include "CChatBubbleText.h"
#include "CSceneTextItem.h"
#include "CTableElement.h"
#include "GameDefines.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimeLine>
#include <QTimer>

class CPlayerModel;
class CSceneElement;

// One seat of the table picture: open, reserved or taken, the player's
// name, money, avatar, cards, bet, last action, chat, countdown and marks.
// It draws nothing itself; it binds the layout's player display through the
// alias parameters "plyindex" (the seat's place) and "metype" ("me" on the
// own seat) and sets texts, pictures, parameters, visibility and effects.
class CPlayerBox : public CTableElement
{
    Q_OBJECT

public:
    static constexpr int CardSlots = 7;
    static constexpr int ActionTimeoutMs = 2000;
    static constexpr int ChatTimeoutMs = 5000;

    CPlayerBox(QObject* parent, CTableCustomView* view, unsigned char seat);
    ~CPlayerBox() override;

    // "player1" to "player10": the seat's place in the layouts.
    QString PlaceName() const;

    void UpdateItem() override;
    // Just before the view takes the layout of another seat or card count:
    // the items take the box's new place, which that layout's rebind then
    // looks up (the next update looks up what no rebind did).
    void PlaceForNextLayout();
    // A seat the table no longer has keeps its box for the seat's return,
    // out of the scene and deaf to everything. Unpark() brings it back for
    // the view's current layout; the next UpdateItem() draws it as it draws
    // a box that stayed.
    void Park();
    void Unpark();
    void Resized() override;
    void TableRotationChanged() override;

    // Seat, model and money.
    void UpdatePlayerState();
    void UpdatePlayerItems();
    void UpdatePlayerMoney();
    void SetPlayerMoney(unsigned int money);
    void SetSittingOut(bool sittingOut);
    void UpdatePlayerModelData();
    void SetPlayerModel(CPlayerModel* model);
    CPlayerModel* GetPlyerModel() const;

    // Avatars.
    int GetAvatarDisplayMode() const;
    void UpdatePlayerCartoonAvatar();
    void UpdatePlayerCustomAvatar();
    bool SetDefaultCartoonAvatar();
    void StartCartoonAvatarAnimation(int duration, const QList<QString>& pictures);
    void StopCartoonAvatarAnimation();
    void SetCartoonAvatarAnimationFrame(int frame);
    void UpdateSeat();

    // Cards.
    void UpdateCardType();
    void UpdateCardDisplayType();
    void ApplyCardDisplayType(int slot);
    void ReloadPlayerCards();
    void SetPlayerCard(unsigned char slot, unsigned char card, QFlags<GameDefines::CardEffect> effects);
    void UpdateWinningCard(unsigned char slot, unsigned char card);
    void UpdateWinningCards();
    void UpdatePlayerCardSelectionMode();
    void UpdateExchangedCards();

    // Actions, chat, countdown and odds.
    void SetPlayerAction(GameDefines::MoveType move, const QString& text);
    void SetActionVisible(bool visible);
    void SetPlayerChat(const QString& text);
    void SetChatVisible(bool visible);
    void UpdatePlayerTime();
    void UpdateNoBadBeat();

    // Bets.
    void UpdatePlayerBet();
    void SetPlayerBets(unsigned char count, unsigned int* parts);

    // Marks.
    void UpdatePlayerRating();
    void UpdatePlayerNotes();
    void UpdatePlayerVipLevel();
    void UpdatePlayerBounty();
    void UpdatePlayerMenu();
    void UpdatePlayerTagging();
    void UpdateToolTip();

    // What tests and the screenshot tool read.
    quint8 GetSeatIndex() const { return m_ucSeat; }
    quint8 GetDisplayPosition() const { return m_ucDisplayPos; }
    int GetSeatState() const { return m_iSeatState; }
    int GetCardType() const { return m_iCardType; }
    int GetUsedAvatarDisplayMode() const { return m_iAvatarDisplayMode; }
    quint8 GetCartoonAvatarSeat() const { return m_ucCartoonSeat; }
    CTableElement* GetPlayerMenu() const { return m_pPlayerMenu; }
    const QTimer& ActionTimer() const { return m_ActionTimer; }
    const QTimer& ChatTimer() const { return m_ChatTimer; }
    const QTimeLine& AnimationTimeLine() const { return m_AnimationTimeLine; }
    CButton* SeatButton() const { return m_pSeatButton; }
    CButton* OpenButton() const { return m_pOpenButton; }
    CButton* OpenSeatedButton() const { return m_pOpenSeatedButton; }
    CButton* CustomAvatarButton() const { return m_pCustomAvatarButton; }
    CButton* CartoonAvatarButton() const { return m_pCartoonAvatarButton; }

    CScenePixmapObject m_Seat;
    CScenePixmapObject m_SeatedBackground;
    CScenePixmapObject m_SeatedHue;
    CScenePixmapItem m_SeatedBackgroundTop;
    CSceneTextItem m_Name;
    CSceneTextItem m_Money;
    CScenePixmapItem m_Tagging;
    CScenePixmapItem m_Action;
    CSceneTextItem m_ActionText;
    CSceneTextItem m_SittingOut;
    CSceneTextItem m_AllIn;
    CSceneTextItem m_ExchangedText;
    CScenePixmapItem m_ExchangedBackground;
    CScenePixmapItem m_Rating;
    CScenePixmapObject m_CardFront[CardSlots];
    CScenePixmapItem m_CardBack[CardSlots];
    CScenePixmapObject m_OpenBackground;
    CSceneTextItem m_OpenText;
    CScenePixmapItem m_ReservedBackground;
    CSceneTextItem m_ReservedText;
    CScenePixmapItem m_BetChips;
    CSceneTextItem m_BetValue;
    CScenePixmapItem m_CountdownBackground;
    CScenePixmapItem m_CountdownStep;
    CSceneTextItem m_CountdownText;
    CScenePixmapItem m_Notes;
    CScenePixmapItem m_VipLevel;
    CScenePixmapItem m_Bounty;
    CScenePixmapItem m_BadBeatBackground;
    CSceneTextItem m_MainPot;
    CSceneTextItem m_SidePot;
    CScenePixmapItem m_BadBeatMainBackground;
    CSceneTextItem m_BadBeatText;
    CScenePixmapObject m_AvatarCartoon;
    CScenePixmapObject m_AvatarCustom;
    CScenePixmapObject m_AvatarCustomBorder;
    CScenePixmapItem m_ChatBackground;
    CChatBubbleText m_ChatText;

signals:
    void signal_PlayerBoxClicked(quint8 playerindex);
    void signal_PlayerCardClicked(quint8 playerindex, quint8 cardnr);

public slots:
    void slot_PlayerAreaClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_PlayerBoxClicked();
    void slot_PlayerBoxRightClicked(QPoint screenpos);
    void slot_CardClicked(Qt::MouseButton button, QPoint screenpos, bool down);
    void slot_LoginStateChange(bool loggedIn);
    void slot_AvatarDisplayModeChanged();
    void slot_TableConfigChanged();
    void slot_CardThemeChanged();
    void slot_CartoonAvatarsThemeChanged();
    void slot_ChipThemeChanged();
    void slot_CartoonAvatarChanged();
    void slot_CustomAvatarChanged();
    void slot_RatingChanged();
    void slot_VipLevelChanged();
    void slot_PlayerNotesChanged();
    void slot_PlayerTagIDChanged();
    void slot_CustomAvatarBgClicked();
    void slot_CartoonAvatarBgClicked();
    void slot_PlayerActionTimeout();
    void slot_PlayerChatTimeout();
    void slot_CartoonAvatarAnimationFinished();
    void slot_CartoonAvatarTimeLineFrameChanged(int frame);

private:
    // The items in the order their alias parameters are given.
    QList<CSceneElement*> Items();
    QList<CSceneElement*> SceneItems() override { return Items(); }
    void UpdateDisplayPosition();
    // The two alias parameters that place a box's items at its seat.
    static QHash<QString, QString> PlaceParams(const QString& place, bool mine);
    // Gives every item the place and whether it is the own seat.
    void BindPlace();
    // The place for the model's seat count and turn.
    quint8 DisplayPosition() const;
    // The widget whose window must be active for speech and sounds.
    QWidget* SoundWidget() const;
    bool IsMySeat() const;
    bool IsReplay() const;
    void ShowContainers(const QString& suffix, bool visible);
    void ConnectModel(CPlayerModel* model);
    // The theme, settings and login notices a box follows.
    void FollowOutside();
    // A debug line whenever what the box says of the seat's money changes.
    void LogShownMoney(const QString& shown);

    const quint8 m_ucSeat;
    quint8 m_ucDisplayPos;
    int m_iSeatState = 0;
    QPointer<CPlayerModel> m_pPlayerModel;
    // The player the menu was made for.
    QPointer<CPlayerModel> m_pMenuModel;
    QPointer<CTableElement> m_pPlayerMenu;
    int m_iCardType = 0;
    int m_iAvatarDisplayMode = 0;
    quint8 m_ucCartoonSeat = 0;
    QTimer m_ActionTimer;
    QTimer m_ChatTimer;
    QList<QString> m_lstAnimation;
    QTimeLine m_AnimationTimeLine;

    QPointer<CButton> m_pSeatButton;
    QPointer<CButton> m_pCartoonAvatarButton;
    QPointer<CButton> m_pCustomAvatarButton;
    QPointer<CButton> m_pOpenButton;
    QPointer<CButton> m_pOpenSeatedButton;
    QString m_strShownMoney;
    // Inside UpdateItem(): a new player met on the way is drawn by the rest
    // of that pass, not by a second one.
    bool m_bUpdating = false;
    // The cards' display type; a hidden card slot takes it when it is shown.
    QString m_strCardDisplayType;
    // What BindPlace() gave the items last.
    QString m_strBoundPlace;
    bool m_bBoundMine = false;
    bool m_bPlaceBound = false;
    // PlaceForNextLayout() gave the items aliases not looked up yet.
    bool m_bPlaceDue = false;
};
