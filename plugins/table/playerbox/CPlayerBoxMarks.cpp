// What the box takes from the player's data (rating, notes, VIP level,
// bounty, tag colour, tool tip), the player menu and the seat's clicks.
#include "CPlayerBox.h"

#include "CCssStyle.h"
#include "CGameModel.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPlayerTaggingModel.h"
#include "CTableCustomView.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "PlayerBoxRules.h"
#include "PlayerDisplayHelper.h"
#include "PlayerMenuSeam.h"

#include <QTextDocument>

using namespace PlayerBoxRules;

// The box's own model only gates the mark; the number is read from the game model by seat. Rating
// 0 stands for no mark, so a missing model, a seat not taken or a table without the rating bit all
// hide it.
void CPlayerBox::UpdatePlayerRating()
{
    CGameModel* model = GetGameModel();
    quint8 rating = 0;
    if (m_pPlayerModel && model && m_iSeatState == SS_Taken &&
        (quint32(int(model->GetTableConfigBits())) & GameDefines::TC_PLAYER_RATING)) {
        if (CPlayerModel* player = model->GetPlayer(m_ucSeat))
            rating = player->GetRating();
    }
    m_Rating.setVisible(rating != 0);
    // Set only for a mark that shows: a hidden one keeps its last number, which no one sees.
    if (rating != 0)
        m_Rating.SetAliasParam(QStringLiteral("rating"), QString::number(rating));
}

void CPlayerBox::UpdatePlayerNotes()
{
    m_Notes.setVisible(m_pPlayerModel && !m_pPlayerModel->GetNotes().isEmpty());
}

void CPlayerBox::UpdatePlayerVipLevel()
{
    // Only the low byte counts as the level: 0x102 shows as 2, and 0x100 gives 0 and hides the
    // mark.
    const quint32 level = m_pPlayerModel ? (m_pPlayerModel->GetVipLevel() & 0xFF) : 0;
    m_VipLevel.setVisible(level != 0);
    if (level != 0)
        m_VipLevel.SetAliasParam(QStringLiteral("viplevel"), QString::number(level));
}

void CPlayerBox::UpdatePlayerBounty()
{
    CGameModel* model = GetGameModel();
    const quint32 bounty = model ? model->GetPlayerBounty(m_ucSeat) : 0;
    m_Bounty.setVisible(bounty != 0);
    // The model needs no second null check here, since without one the bounty is 0.
    if (bounty != 0)
        m_Bounty.setToolTip(Globals::MoneyToString(model->GetMoneyType(), bounty, true));
}

void CPlayerBox::UpdatePlayerMenu()
{
    CUserInfo* user = CUserInfo::GetInstance();
    // The menu is for other players only: none on an empty seat, on the user's own, in a replay or
    // before login.
    const bool wanted =
        m_pPlayerModel && user->IsLoggedIn() && m_pPlayerModel != user->GetPlayerModel() && !IsReplay();
    // Made anew only for another player: every update of the box would
    // otherwise build the whole panel again.
    if (wanted && m_pPlayerMenu && m_pMenuPlayer == m_pPlayerModel)
        return;
    delete m_pPlayerMenu;
    // Cleared along with the menu, so the reuse test above can't match a player whose menu is
    // gone.
    m_pMenuPlayer = nullptr;
    if (!wanted)
        return;
    m_pPlayerMenu = PlayerMenuSeam::Make(this, GetView(), m_ucSeat, m_pPlayerModel);
    m_pMenuPlayer = m_pPlayerModel;
}

void CPlayerBox::UpdatePlayerTagging()
{
    CGameModel* model = GetGameModel();
    CPlayerTaggingModel* tags = CPlayerTaggingModel::GetInstance();
    quint32 tag = 0;
    // Tag 0 means untagged. It stays 0 without a model or a sitting player, so a player who leaves
    // takes the colour off the box at the next update.
    if (model && model->IsPlayerSitting(m_ucSeat)) {
        if (CPlayerModel* player = model->GetPlayer(m_ucSeat))
            tag = player->GetTagID();
    }
    // A tag the tagging model doesn't have available is treated like none, so no colour is asked
    // for it.
    if (tag != 0 && tags->IsAvailable(tag)) {
        m_Tagging.setVisible(true);
        // The colour goes into the effect text by name: pure red gives "colorize;0;#ff0000;1".
        m_Tagging.SetCustomNormalEffect(QStringLiteral("colorize;0;") + tags->GetBackgroundColor(tag).name() +
                                        QStringLiteral(";1"));
    } else {
        m_Tagging.setVisible(false);
        m_Tagging.SetCustomNormalEffect(QString());
    }
}

void CPlayerBox::slot_PlayerTagIDChanged()
{
    UpdatePlayerTagging();
}

void CPlayerBox::slot_RatingChanged()
{
    UpdatePlayerRating();
}

void CPlayerBox::slot_VipLevelChanged()
{
    UpdatePlayerVipLevel();
}

// The notes feed both the mark and the tool tip, so a change has to refresh both.
void CPlayerBox::slot_PlayerNotesChanged()
{
    UpdatePlayerNotes();
    UpdateToolTip();
}

void CPlayerBox::UpdateToolTip()
{
    CGameModel* model = GetGameModel();
    // The engine's tip is rich text whose outside texts it escaped already;
    // the notes are typed here and are escaped here, once.
    QString tip = model ? model->GetPlayerToolTip(m_ucSeat) : QString();
    if (m_pPlayerModel && !m_pPlayerModel->GetNotes().isEmpty()) {
        // The line break only separates: notes without an engine tip start on the first line.
        if (!tip.isEmpty())
            tip += QLatin1Char('\n');
        tip += m_pPlayerModel->GetNotes().toHtmlEscaped();
    }
    // Always given as rich text, so an escaped "&amp;" never shows as typed;
    // the block keeps the notes' line breaks.
    if (!tip.isEmpty())
        tip = QStringLiteral("<p style='white-space:pre'>") + tip + QStringLiteral("</p>");
    // Set even when empty, which takes away the tip of a player who left.
    m_SeatedBackground.setToolTip(tip);
}

// Acts on release only, so one click isn't handled twice. The player menu's "more" signal is
// connected to this slot as well, so its parameters must stay in step with that signal.
void CPlayerBox::slot_PlayerAreaClicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    if (down)
        return;
    if (button == Qt::RightButton) {
        slot_PlayerBoxRightClicked(screenpos);
        return;
    }
    if (button == Qt::LeftButton)
        slot_PlayerBoxClicked();
}

// Only an open seat reports the click, and never in a replay; what follows is up to whoever
// listens to the signal.
void CPlayerBox::slot_PlayerBoxClicked()
{
    if (GetGameModel() && !IsReplay() && m_iSeatState == SS_Open)
        emit signal_PlayerBoxClicked(m_ucSeat);
}

void CPlayerBox::slot_PlayerBoxRightClicked(QPoint screenpos)
{
    CGameModel* model = GetGameModel();
    CTableCustomView* view = GetView();
    if (!model || !view || model->IsHandHistory())
        return;
    // The menu is looked up by name and not made here, so it is styled and given its whole set of
    // parameters before each popup.
    CMenu* menu = CMenuManager::GetInstance()->GetMenu(QStringLiteral("POKERTABLE_PLAYERMENU"));
    if (!menu)
        return;
    CCssStyle* style = view->GetCurrentStyle();
    menu->SetStyleSheet(style ? style->GetStyleSheet() : QString());
    const quint8 seats = model->GetSeatCount();
    const quint8 me = model->GetMyPlayer();
    // A reserved seat counts as nameless even when the model has a player sitting there: the menu
    // then gets an empty name and avatar 0.
    const bool named = model->IsPlayerSitting(m_ucSeat) && m_iSeatState != SS_Reserved;
    CPlayerModel* player = named ? model->GetPlayer(m_ucSeat) : nullptr;
    menu->AddParameter(QStringLiteral("tableid"), QVariant::fromValue<quint32>(model->GetTableID()));
    menu->AddParameter(QStringLiteral("seatcount"), int(seats));
    menu->AddParameter(QStringLiteral("rotationindex"),
                       int(PlayerDisplayHelper::GetRotatedPlayerIndex(seats, m_ucDisplayPos, 0)));
    menu->AddParameter(QStringLiteral("playerindex"), int(m_ucSeat));
    menu->AddParameter(QStringLiteral("playerpos"), int(m_ucDisplayPos));
    // Tells whether the user has a seat at this table, not whether the clicked seat is occupied.
    menu->AddParameter(QStringLiteral("issitting"), me != CGameModel::NoSeat);
    menu->AddParameter(QStringLiteral("ismyplayer"), me == m_ucSeat);
    menu->AddParameter(QStringLiteral("myplayerindex"), int(me));
    menu->AddParameter(QStringLiteral("ishandhistory"), model->IsHandHistory());
    // The view's address travels as a plain number: it keeps nothing alive, and a reader must cast
    // it back to the same type.
    menu->AddParameter(QStringLiteral("widgetpointer"), QVariant::fromValue<quint64>(quint64(quintptr(view))));
    menu->AddParameter(QStringLiteral("playername"), player ? player->GetNickname() : QString());
    menu->AddParameter(QStringLiteral("cartoonavatarid"), named ? int(model->GetPlayerCartoonAvatar(m_ucSeat)) : 0);
    menu->popup(screenpos);
}
