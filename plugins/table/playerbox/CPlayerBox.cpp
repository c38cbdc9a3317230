/*
 * Draws one seat of the poker table, with its cards, avatar, name, money, bet, countdown, chat and
 * open-seat offer, from the game model's state for that seat. UpdateItem() is the full pass: it
 * works out the place, the seat state and the player, then refreshes the groups of items, while
 * narrower calls and signals redo a part. The items find their layout entries through alias
 * parameters that name the displayed place, so the place is bound before they are filled. Between
 * layouts a box can be parked, cut off from its signals, and taken into use again.
 */
#include "CPlayerBox.h"

#include "CButton.h"
#include "CCards.h"
#include "CCartoonAvatars.h"
#include "CChips.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CPlayerTaggingModel.h"
#include "CPokerTableConfig.h"
#include "CSceneContainerItem.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "PlayerBoxRules.h"
#include "PlayerDisplayHelper.h"
#include "Singleton.h"
#include "TableElementHelpers.h"

#include <QScopedValueRollback>
#include <QWidget>

using namespace PlayerBoxRules;

namespace {

const QString s_strPKRT = QStringLiteral("PKRT");

} // namespace

// The order matters: the alias parameters are set before the items' Init() calls use them, the
// buttons exist before anything updates them, and the calls at the end fetch the current themes,
// avatar, bet and table settings, as no signal will report what was set earlier.
CPlayerBox::CPlayerBox(QObject* parent, CTableCustomView* view, unsigned char seat)
    : CTableElement(parent, view), m_ucSeat(seat), m_ucDisplayPos(seat)
{
    m_ActionTimer.setSingleShot(true);
    m_ActionTimer.setInterval(ActionTimeoutMs);
    m_ChatTimer.setSingleShot(true);
    m_ChatTimer.setInterval(ChatTimeoutMs);

    m_iAvatarDisplayMode = GetAvatarDisplayMode();
    m_AnimationTimeLine.setDuration(1000);
    m_AnimationTimeLine.setUpdateInterval(20);
    m_AnimationTimeLine.setEasingCurve(QEasingCurve::Linear);
    m_AnimationTimeLine.setStartFrame(0);
    connect(&m_AnimationTimeLine, &QTimeLine::finished, this, &CPlayerBox::slot_CartoonAvatarAnimationFinished);
    connect(&m_AnimationTimeLine, &QTimeLine::frameChanged, this, &CPlayerBox::slot_CartoonAvatarTimeLineFrameChanged);

    // Presses on the seat: the open seat takes both buttons, the taken seat
    // and the seat picture only the right one (the context menu).
    m_OpenBackground.setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    m_OpenBackground.setCursor(Qt::PointingHandCursor);
    m_SeatedBackground.setAcceptedMouseButtons(Qt::RightButton);
    m_Seat.setAcceptedMouseButtons(Qt::RightButton);
    for (CScenePixmapObject* area : {&m_OpenBackground, &m_SeatedBackground, &m_Seat})
        connect(area, &CScenePixmapObject::signal_MouseButtonPressed, this, &CPlayerBox::slot_PlayerAreaClicked);
    for (CScenePixmapObject& face : m_CardFront)
        connect(&face, &CScenePixmapObject::signal_MouseButtonPressed, this, &CPlayerBox::slot_CardClicked);

    // The items' own parameters start empty, so that their aliases resolve
    // to the plain entries until a step sets them.
    const QString none;
    for (CSceneElement* item : {static_cast<CSceneElement*>(&m_SeatedBackground),
                                static_cast<CSceneElement*>(&m_SeatedBackgroundTop),
                                static_cast<CSceneElement*>(&m_CountdownBackground)})
        item->SetAliasParam(QStringLiteral("active"), none);
    m_Action.SetAliasParam(QStringLiteral("action"), none);
    m_Rating.SetAliasParam(QStringLiteral("rating"), none);
    m_VipLevel.SetAliasParam(QStringLiteral("viplevel"), none);
    m_AvatarCustom.SetAliasParam(QStringLiteral("type"), none);
    m_CountdownStep.SetAliasParam(QStringLiteral("step"), none);
    for (int n = 0; n < CardSlots; ++n) {
        m_CardFront[n].SetAliasParam(QStringLiteral("displaytype"), none);
        m_CardFront[n].SetAliasParam(QStringLiteral("cardeffect"), none);
        m_CardBack[n].SetAliasParam(QStringLiteral("displaytype"), none);
    }
    UpdateDisplayPosition();
    // The names in brackets are alias parameters. plyindex and metype come from PlaceParams(), so
    // one name leads to different layout entries for different places and for the player's own
    // seat; the others, such as active or rating, are set per item and were emptied above.
    const QString me = QStringLiteral("[plyindex][metype]");
    m_Seat.Init(view, QStringLiteral("[plyindex].seat"));
    m_SeatedBackground.Init(view, me + QStringLiteral(".seated.background[active]"));
    m_SeatedHue.Init(view, me + QStringLiteral(".seated.hue"));
    m_SeatedBackgroundTop.Init(view, me + QStringLiteral(".seated.background.top[active]"));
    m_Name.Init(view, me + QStringLiteral(".playername"));
    m_Money.Init(view, me + QStringLiteral(".playermoney"));
    m_Tagging.Init(view, me + QStringLiteral(".tagging"));
    m_Action.Init(view, me + QStringLiteral(".action[action]"));
    m_ActionText.Init(view, me + QStringLiteral(".action.text"));
    m_SittingOut.Init(view, me + QStringLiteral(".sittingout"));
    m_AllIn.Init(view, me + QStringLiteral(".allin"));
    m_ExchangedText.Init(view, me + QStringLiteral(".exchangedcards.text"));
    m_ExchangedBackground.Init(view, me + QStringLiteral(".exchangedcards.background"));
    m_Rating.Init(view, me + QStringLiteral(".rating[rating]"));
    for (int n = 0; n < CardSlots; ++n) {
        const QString card = me + QStringLiteral("[displaytype].card") + QString::number(n + 1);
        m_CardFront[n].Init(view, card + QStringLiteral("[cardeffect].front"));
        m_CardBack[n].Init(view, card + QStringLiteral(".back"));
    }
    m_OpenBackground.Init(view, me + QStringLiteral(".open.background"));
    m_OpenText.Init(view, me + QStringLiteral(".open.text"));
    m_ReservedBackground.Init(view, me + QStringLiteral(".reserved.background"));
    m_ReservedText.Init(view, me + QStringLiteral(".reserved.text"));
    m_CountdownBackground.Init(view, me + QStringLiteral(".countdown.bg[active]"));
    m_CountdownStep.Init(view, me + QStringLiteral(".countdown.step[step]"));
    m_CountdownText.Init(view, me + QStringLiteral(".countdown.text"));
    m_Notes.Init(view, me + QStringLiteral(".notes"));
    m_VipLevel.Init(view, me + QStringLiteral(".viplevel[viplevel]"));
    m_Bounty.Init(view, me + QStringLiteral(".bounty"));
    m_BadBeatBackground.Init(view, me + QStringLiteral(".nobadbeat.badbeatbg"));
    m_MainPot.Init(view, me + QStringLiteral(".nobadbeat.mainpot"));
    m_SidePot.Init(view, me + QStringLiteral(".nobadbeat.sidepot"));
    m_BadBeatMainBackground.Init(view, me + QStringLiteral(".nobadbeat.badbeatmainbg"));
    m_BadBeatText.Init(view, me + QStringLiteral(".nobadbeat.badbeattext"));
    m_AvatarCartoon.Init(view, me + QStringLiteral(".avatar.cartoon"));
    m_AvatarCustom.Init(view, me + QStringLiteral(".avatar.custom[type]"));
    m_AvatarCustomBorder.Init(view, me + QStringLiteral(".avatar.custom.border"));
    m_ChatBackground.Init(view, me + QStringLiteral(".chat.bg"));
    m_ChatText.Init(view, me + QStringLiteral(".chat.text"));
    m_Notes.setVisible(false);

    m_pSeatButton = new CButton(this, view);
    m_pSeatButton->SetAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    connect(m_pSeatButton, &CButton::signal_Clicked, this, &CPlayerBox::slot_PlayerBoxClicked);
    connect(m_pSeatButton, &CButton::signal_RightClicked, this, &CPlayerBox::slot_PlayerBoxRightClicked);
    m_BetChips.Init(view, QStringLiteral("[plyindex].bet.chips"));
    m_BetValue.Init(view, QStringLiteral("[plyindex].bet.value"));
    m_SittingOut.SetTranslationKey(QStringLiteral("PLAYERACTION_SITTINGOUT"), s_strPKRT);
    m_OpenText.SetTranslationKey(QStringLiteral("SEATOPEN"), s_strPKRT);
    m_ReservedText.SetTranslationKey(QStringLiteral("RESERVED"), s_strPKRT);
    m_AllIn.SetTranslationKey(QStringLiteral("ALLIN"), s_strPKRT);
    m_MainPot.SetTranslationKey(QStringLiteral("NBB_MAINPOT"), s_strPKRT);
    m_SidePot.SetTranslationKey(QStringLiteral("NBB_SIDEPOT"), s_strPKRT);
    m_BadBeatText.SetTranslationKey(QStringLiteral("NBB_BADBEAT"), s_strPKRT);
    // Both forms of the placeholder start out empty; the one with the blank takes the blank away
    // too.
    m_SidePot.SetPlaceholder(QStringLiteral(" #pnr#"), QString());
    m_SidePot.SetPlaceholder(QStringLiteral("#pnr#"), QString());

    connect(&m_ActionTimer, &QTimer::timeout, this, &CPlayerBox::slot_PlayerActionTimeout);
    connect(&m_ChatTimer, &QTimer::timeout, this, &CPlayerBox::slot_PlayerChatTimeout);

    m_pCartoonAvatarButton = new CButton(this, view);
    connect(m_pCartoonAvatarButton, &CButton::signal_Clicked, this, &CPlayerBox::slot_CartoonAvatarBgClicked);
    m_pCustomAvatarButton = new CButton(this, view);
    connect(m_pCustomAvatarButton, &CButton::signal_Clicked, this, &CPlayerBox::slot_CustomAvatarBgClicked);
    m_pOpenButton = new CButton(this, view);
    m_pOpenButton->SetTranslationKey(QStringLiteral("SEATOPEN"), s_strPKRT);
    m_pOpenSeatedButton = new CButton(this, view);
    for (CButton* button : {m_pOpenButton.data(), m_pOpenSeatedButton.data()}) {
        button->SetAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
        connect(button, &CButton::signal_Clicked, this, &CPlayerBox::slot_PlayerBoxClicked);
        connect(button, &CButton::signal_RightClicked, this, &CPlayerBox::slot_PlayerBoxRightClicked);
    }

    slot_CardThemeChanged();
    UpdatePlayerCartoonAvatar();
    UpdatePlayerBet();
    SetActionVisible(false);
    SetChatVisible(false);
    FollowOutside();
    slot_TableConfigChanged();
}

// Connects the singletons whose changes the box shows, in the constructor and again in Unpark()
// after Park() has cut the connections. Being unique, they do not make a slot run twice after a
// repeated call. CPlayerTaggingModel is not among them: ConnectModel() connects it while the box
// has a player.
void CPlayerBox::FollowOutside()
{
    const auto unique = Qt::UniqueConnection;
    connect(CCards::GetInstance(), &CCards::signal_ThemeChanged, this, &CPlayerBox::slot_CardThemeChanged, unique);
    connect(CCartoonAvatars::GetInstance(), &CCartoonAvatars::signal_ThemeChanged, this,
            &CPlayerBox::slot_CartoonAvatarsThemeChanged, unique);
    connect(CChips::GetInstance(), &CChips::signal_ThemeChanged, this, &CPlayerBox::slot_ChipThemeChanged, unique);
    connect(CUserInfo::GetInstance(), &CUserInfoDataModel::signal_LoginStateChanged, this,
            &CPlayerBox::slot_LoginStateChange, unique);
    connect(CSettings::GetInstance(), &CSettingsBase::signal_AvatarDisplayModeChanged, this,
            &CPlayerBox::slot_AvatarDisplayModeChanged, unique);
    connect(CPokerTableConfig::GetInstance(), &CPokerTableConfig::signal_TableConfigChanged, this,
            &CPlayerBox::slot_TableConfigChanged, unique);
}

// Takes the box out of use without destroying it: it stops what could still fire, lets go of the
// menu and the player, cuts the outside signals and only then sets the items aside. Unpark() is
// the way back.
void CPlayerBox::Park()
{
    // A parked box's place may be another seat's in the next layout: nothing
    // it holds may reach the scene's containers of that place meanwhile.
    m_ActionTimer.stop();
    m_ChatTimer.stop();
    m_AnimationTimeLine.stop();
    delete m_pPlayerMenu;
    m_pMenuModel.clear();
    // The model is not deleted, the box only lets go of it. With the pointer cleared,
    // SetPlayerModel() later treats even the same player as new and connects the signals again;
    // otherwise it would return early and leave them cut.
    if (m_pPlayerModel)
        disconnect(m_pPlayerModel, nullptr, this, nullptr);
    m_pPlayerModel.clear();
    // Boxes are parked while the windows go at shutdown too, when some of
    // these were released already.
    for (QObject* pOutside : std::initializer_list<QObject*>{
             Singletons::IfExisting<CCards>(), Singletons::IfExisting<CCartoonAvatars>(),
             Singletons::IfExisting<CChips>(), Singletons::IfExisting<CUserInfo>(), Singletons::IfExisting<CSettings>(),
             Singletons::IfExisting<CPokerTableConfig>(), Singletons::IfExisting<CPlayerTaggingModel>()})
        if (pOutside)
            disconnect(pOutside, nullptr, this, nullptr);
    SetAside();
}

void CPlayerBox::Unpark()
{
    FollowOutside();
    // Its items take the place of this seat count and turn before they look
    // their entries up again: once each.
    PlaceForNextLayout();
    Rejoin();
}

CPlayerBox::~CPlayerBox()
{
    // Stopped first, so that no frame or finished signal reaches a box whose members are being
    // destroyed.
    m_AnimationTimeLine.stop();
}

// PlaceForNextLayout() and BindPlace() walk this list to hand out the place. A scene item left out
// of it would not be told its plyindex and metype, so a new item has to be added here as well as
// given an Init(). The buttons are not in it: UpdatePlayerItems() gives them the place through
// their type names.
QList<CSceneElement*> CPlayerBox::Items()
{
    QList<CSceneElement*> items = {&m_Seat, &m_SeatedBackground, &m_SeatedHue, &m_SeatedBackgroundTop, &m_Name,
                                   &m_Money, &m_Tagging, &m_Action, &m_ActionText, &m_ChatBackground, &m_ChatText,
                                   &m_SittingOut, &m_AllIn, &m_ExchangedText, &m_ExchangedBackground, &m_Rating,
                                   &m_OpenBackground, &m_OpenText, &m_ReservedBackground, &m_ReservedText,
                                   &m_BetChips, &m_BetValue, &m_CountdownBackground, &m_CountdownStep,
                                   &m_CountdownText, &m_Notes, &m_VipLevel, &m_Bounty, &m_MainPot, &m_SidePot,
                                   &m_BadBeatText, &m_BadBeatMainBackground, &m_BadBeatBackground};
    for (int n = 0; n < CardSlots; ++n)
        items << &m_CardFront[n] << &m_CardBack[n];
    items << &m_AvatarCartoon << &m_AvatarCustom << &m_AvatarCustomBorder;
    return items;
}

// Where the seat is drawn, as opposed to its number in the game; the table's rotation can make the
// two differ. Without a game model they are the same.
quint8 CPlayerBox::DisplayPosition() const
{
    CGameModel* model = GetGameModel();
    return model ? PlayerDisplayHelper::GetRotatedPlayerPos(model->GetSeatCount(), m_ucSeat,
                                                            model->GetTableRotation())
                 : m_ucSeat;
}

void CPlayerBox::UpdateDisplayPosition()
{
    m_ucDisplayPos = DisplayPosition();
    // The items take their place before they are bound, so a new box
    // reads its own layout entries at once.
    BindPlace();
}

void CPlayerBox::PlaceForNextLayout()
{
    // A new seat count or own seat turns the table: bound at the old place
    // in the new layout first and at the new one after, every item of the
    // box was looked up, placed and drawn twice.
    m_ucDisplayPos = DisplayPosition();
    const QString place = PlaceName();
    const bool mine = IsMySeat();
    // A box not bound yet is left to BindPlace(), and an unchanged place needs no new lookup.
    // m_ucDisplayPos has been brought up to date either way, since PlaceName() builds on it.
    if (!m_bPlaceBound || (place == m_strBoundPlace && mine == m_bBoundMine))
        return;
    // The new place is recorded as bound although the items only hold it for the next document.
    // When a box goes from player4 to player2, BindPlace() later finds the flag set, has each item
    // bind its due alias, then sees player2 already recorded and returns without a second lookup.
    m_strBoundPlace = place;
    m_bBoundMine = mine;
    m_bPlaceDue = true;
    const QHash<QString, QString> params = PlaceParams(place, mine);
    for (CSceneElement* item : Items())
        item->SetAliasParamsForNextDocument(params);
}

QHash<QString, QString> CPlayerBox::PlaceParams(const QString& place, bool mine)
{
    return {{QStringLiteral("plyindex"), place}, {QStringLiteral("metype"), mine ? QStringLiteral("me") : QString()}};
}

QString CPlayerBox::PlaceName() const
{
    // Positions count from 0, the layout's places from 1, so position 0 gives player1. The sum is
    // an int, so number() writes it as digits.
    return QStringLiteral("player") + QString::number(m_ucDisplayPos + 1);
}

// Gives the items their place only when it has changed, so UpdatePlayerItems() can call it on each
// pass. A place left pending by PlaceForNextLayout() is dealt with first; the comparison after it
// still catches a table turned again in the meantime.
void CPlayerBox::BindPlace()
{
    // Only this and PlaceForNextLayout() give the items these two parameters.
    if (m_bPlaceDue) {
        m_bPlaceDue = false;
        for (CSceneElement* item : Items())
            item->BindDueAlias();
    }
    const QString place = PlaceName();
    const bool mine = IsMySeat();
    if (m_bPlaceBound && place == m_strBoundPlace && mine == m_bBoundMine)
        return;
    m_bPlaceBound = true;
    m_strBoundPlace = place;
    m_bBoundMine = mine;
    const QHash<QString, QString> params = PlaceParams(place, mine);
    for (CSceneElement* item : Items())
        item->SetAliasParams(params);
}

bool CPlayerBox::IsMySeat() const
{
    CGameModel* model = GetGameModel();
    return model && model->GetMyPlayer() == m_ucSeat;
}

bool CPlayerBox::IsReplay() const
{
    CGameModel* model = GetGameModel();
    return model && model->IsHandHistory();
}

QWidget* CPlayerBox::SoundWidget() const
{
    CTableCustomView* view = GetView();
    return view ? qobject_cast<QWidget*>(view->parent()) : nullptr;
}

void CPlayerBox::UpdateItem()
{
    // Tells SetPlayerModel() that a full pass is under way. Without it, a new player found by
    // UpdatePlayerState() would start a second UpdateItem() inside this one. The old value comes
    // back on leaving, so a nested pass does not clear the outer one's flag.
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    UpdateCardType();
    UpdateDisplayPosition();
    // Also the place, the time, the exchanged cards and the cards' display
    // type: each once a pass.
    UpdatePlayerState();
    slot_CardThemeChanged();
    UpdatePlayerBet();
    UpdateToolTip();
    UpdateNoBadBeat();
    UpdatePlayerModelData();
    // A full pass also takes down the last action and the chat bubble, so a rotation or a login
    // change ends them early.
    SetActionVisible(false);
    SetChatVisible(false);
    slot_TableConfigChanged();
    if (m_pPlayerMenu)
        m_pPlayerMenu->UpdateItem();
}

void CPlayerBox::Resized()
{
    UpdatePlayerBet();
}

void CPlayerBox::TableRotationChanged()
{
    UpdateItem();
}

void CPlayerBox::slot_LoginStateChange(bool)
{
    UpdateItem();
}

void CPlayerBox::UpdatePlayerState()
{
    CGameModel* model = GetGameModel();
    m_iSeatState = model ? SeatState(quint32(model->GetPlayerState(m_ucSeat))) : int(SS_None);
    CPlayerModel* player = nullptr;
    // A player is looked up only for a taken or reserved seat where someone sits. In the other
    // cases null goes to SetPlayerModel(), which drops the player who sat here before.
    if (model && (m_iSeatState == SS_Taken || m_iSeatState == SS_Reserved) && model->IsPlayerSitting(m_ucSeat))
        player = model->GetPlayer(m_ucSeat);
    // Outside a full pass, a changed player makes this call run UpdateItem(), which comes back
    // here, finds the same player and refreshes the items. The call below is still needed for the
    // case where the player stayed the same.
    SetPlayerModel(player);
    UpdatePlayerItems();
}

// Shows or hides the items according to m_iSeatState, which has to be up to date, as it is not
// worked out here.
void CPlayerBox::UpdatePlayerItems()
{
    CGameModel* model = GetGameModel();
    BindPlace();

    const QString place = PlaceName();
    const QString suffix = IsMySeat() ? QStringLiteral(".me") : QString();
    // For the own seat at the third place the types are player.player3.seat and, for example,
    // player.player3.me.avatar.cartoon.bg: the seat button has one type per place, the others a
    // separate one for the own seat.
    m_pSeatButton->SetButtonType(QStringLiteral("player.") + place + QStringLiteral(".seat"));
    m_pCartoonAvatarButton->SetButtonType(QStringLiteral("player.") + place + suffix + QStringLiteral(".avatar.cartoon.bg"));
    m_pCustomAvatarButton->SetButtonType(QStringLiteral("player.") + place + suffix + QStringLiteral(".avatar.custom.bg"));
    m_pOpenButton->SetButtonType(QStringLiteral("player.") + place + suffix + QStringLiteral(".box.open"));
    m_pOpenSeatedButton->SetButtonType(QStringLiteral("player.") + place + suffix + QStringLiteral(".box.openmeseated"));

    UpdatePlayerTime();
    UpdateCardDisplayType();

    // Open seat: the sit-down offer, or the offer to move while seated.
    bool openVisible = false;
    bool openSeatedVisible = false;
    CTableCustomView* view = GetView();
    // At most one of the two offers is shown, depending on whether the player already has a seat,
    // and each has its own setting. With no view to read the settings from, both stay hidden.
    if (m_iSeatState == SS_Open && model && view) {
        if (model->GetMyPlayer() == CGameModel::NoSeat)
            openVisible = view->m_Settings.bShowSeatOpen;
        else
            openSeatedVisible = view->m_Settings.bShowSeatOpenIfSeated;
    }
    m_OpenBackground.setVisible(openVisible);
    m_OpenText.setVisible(openVisible);
    m_pOpenButton->SetVisible(openVisible);
    // In a replayed hand an open seat can be shown, but its button is disabled.
    m_pOpenButton->SetEnabled(!IsReplay());
    m_pOpenSeatedButton->SetVisible(openSeatedVisible);
    m_pOpenSeatedButton->SetEnabled(false);
    UpdatePlayerTagging();

    const bool reserved = m_iSeatState == SS_Reserved;
    m_ReservedBackground.setVisible(reserved);
    m_ReservedText.setVisible(reserved);

    const bool taken = m_iSeatState == SS_Taken;
    m_SeatedBackground.setVisible(taken);
    m_SeatedBackgroundTop.setVisible(taken);
    m_Name.setVisible(taken);
    m_Rating.setVisible(taken);
    m_SeatedHue.setVisible(false);
    // SetPlayerMoney() relies on m_iSeatState and also decides on the all-in and sitting-out
    // marks, so a seat that is not taken has to go through it too.
    SetPlayerMoney(model ? model->GetPlayerMoney(m_ucSeat) : 0);
    UpdateExchangedCards();

    UpdateSeat();
}

void CPlayerBox::UpdatePlayerMoney()
{
    CGameModel* model = GetGameModel();
    SetPlayerMoney(model ? model->GetPlayerMoney(m_ucSeat) : 0);
}

// Leaves at most one of the amount, the all-in mark and the sitting-out mark visible. A seat that
// is not taken shows none, sitting out wins over an empty stack, and only then does the money
// count. A player sitting out with 0 thus shows as sitting out, one still playing with 0 as all
// in.
void CPlayerBox::SetPlayerMoney(unsigned int money)
{
    if (m_iSeatState != SS_Taken) {
        m_Money.setVisible(false);
        m_AllIn.setVisible(false);
        SetSittingOut(false);
        LogShownMoney(QString());
        return;
    }
    CGameModel* model = GetGameModel();
    const quint32 flags = model ? quint32(model->GetPlayerState(m_ucSeat)) : 0;
    if (flags & GameDefines::PS_SITTING_OUT) {
        m_Money.setVisible(false);
        m_AllIn.setVisible(false);
        SetSittingOut(true);
        LogShownMoney(QStringLiteral("sitting out"));
    } else if (money == 0 || (flags & GameDefines::PS_BUSTED)) {
        m_Money.setVisible(false);
        m_AllIn.setVisible(true);
        SetSittingOut(false);
        LogShownMoney(QStringLiteral("all in"));
    } else {
        const QString text = model ? Globals::MoneyToString(model->GetMoneyType(), money, true) : QString();
        // The shorter forms go in ahead of the text, so that a new amount is not paired with the
        // old one's forms.
        m_Money.SetShorterTexts(model ? ShorterMoneyTexts(model->GetMoneyType(), money) : QStringList());
        m_Money.SetText(text);
        m_Money.setVisible(true);
        SetSittingOut(false);
        m_AllIn.setVisible(false);
        LogShownMoney(text);
    }
}

// Writes a line only when what is shown has changed. Hidden money is remembered as an empty text
// without a line of its own, so 1500, then an empty seat, then 1500 again makes two lines.
void CPlayerBox::LogShownMoney(const QString& shown)
{
    if (shown == m_strShownMoney)
        return;
    m_strShownMoney = shown;
    CGameModel* model = GetGameModel();
    if (!model || IsReplay() || shown.isEmpty())
        return;
    qCDebug(lcTableScene).noquote() << QStringLiteral("table %1 seat %2 box shows %3")
                                           .arg(model->GetTableID())
                                           .arg(m_ucSeat)
                                           .arg(shown);
}

// Besides showing the mark, this fades the scene container of the box's place. The container
// belongs to the place and not to the player, so the calls with false matter as well: they clear
// the effect that a former occupant would otherwise leave behind.
void CPlayerBox::SetSittingOut(bool sittingOut)
{
    m_SittingOut.setVisible(sittingOut);
    CTableCustomView* view = GetView();
    if (!view || view->m_Settings.dSittingOutOpacity == 1.0)
        return;
    CCustomScene* scene = view->GetScene();
    CSceneContainerItem* container =
        scene ? scene->GetSceneContainerItem(QStringLiteral("container.") + PlaceName()) : nullptr;
    if (!container)
        return;
    // An opacity of 0.5 gives "opacity;0;0.5"; the empty text stands for no effect.
    container->SetCustomNormalEffect(
        sittingOut ? QStringLiteral("opacity;0;") + QString::number(view->m_Settings.dSittingOutOpacity, 'g', 6)
                   : QString());
}

CPlayerModel* CPlayerBox::GetPlyerModel() const
{
    return m_pPlayerModel;
}

void CPlayerBox::SetPlayerModel(CPlayerModel* model)
{
    // The same player must not be connected twice, since the plain connections in ConnectModel()
    // would then run their slots two times per signal.
    if (model == m_pPlayerModel)
        return;
    if (m_pPlayerModel)
        disconnect(m_pPlayerModel, nullptr, this, nullptr);
    // This signal comes from a singleton, not from the player, so the disconnect above does not
    // cover it. Without this line an empty seat would go on reacting to tag changes.
    disconnect(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged, this,
               &CPlayerBox::slot_PlayerTagIDChanged);
    m_pPlayerModel = model;
    if (model)
        ConnectModel(model);
    if (!m_bUpdating)
        UpdateItem();
}

void CPlayerBox::ConnectModel(CPlayerModel* model)
{
    connect(model, &CPlayerDataModel::signal_CartoonAvatarChanged, this, &CPlayerBox::slot_CartoonAvatarChanged);
    connect(model, &CPlayerDataModel::signal_CustomAvatarChanged, this, &CPlayerBox::slot_CustomAvatarChanged);
    connect(model, &CPlayerDataModel::signal_RatingChanged, this, &CPlayerBox::slot_RatingChanged);
    connect(model, &CPlayerDataModel::signal_VipLevelChanged, this, &CPlayerBox::slot_VipLevelChanged);
    connect(model, &CPlayerDataModel::signal_NotesChanged, this, &CPlayerBox::slot_PlayerNotesChanged);
    connect(model, &CPlayerDataModel::signal_TagIDChanged, this, &CPlayerBox::slot_PlayerTagIDChanged);
    connect(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged, this,
            &CPlayerBox::slot_PlayerTagIDChanged, Qt::UniqueConnection);
}

// Refreshes in one go what the signals of ConnectModel() report piece by piece. It follows
// UpdatePlayerState() in the full pass, which sets the player read here; without a player the name
// is cleared.
void CPlayerBox::UpdatePlayerModelData()
{
    m_Name.SetText(m_pPlayerModel ? m_pPlayerModel->GetNickname() : QString());
    UpdatePlayerCartoonAvatar();
    UpdatePlayerCustomAvatar();
    UpdatePlayerRating();
    UpdatePlayerNotes();
    UpdatePlayerVipLevel();
    UpdatePlayerBounty();
    UpdatePlayerMenu();
}
