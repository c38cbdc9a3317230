// The avatar side of the player box: display mode, seat picture, cartoon
// avatar with its animations and the player's own picture.
#include "CPlayerBox.h"

#include "CButton.h"
#include "CCartoonAvatars.h"
#include "CConfig.h"
#include "CGameModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CPokerTableConfig.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "Pathes.h"
#include "PlayerBoxRules.h"
#include "TableComposition.h"

#include <QFileInfo>

using namespace PlayerBoxRules;

// Chooses the avatar a seat shows and keeps its pictures, buttons and seat picture in step. The
// user's setting and the modes the table configuration allows give the mode, which
// slot_AvatarDisplayModeChanged() stores in m_iAvatarDisplayMode: 1 is the cartoon avatar, 2 the
// player's own picture. slot_TableConfigChanged() first finds m_ucCartoonSeat, which selects the
// cartoon pictures, and then takes the same path. An animation is a list of picture paths that the
// time line steps through on the cartoon item, and stopping it brings the default picture back.
int CPlayerBox::GetAvatarDisplayMode() const
{
    QList<int> allowed;
    for (CUserInfo::EAvatarDisplayMode mode : CPokerTableConfig::GetInstance()->GetAvatarDisplayModes())
        allowed << int(mode);
    return AvatarDisplayMode(CSettings::GetInstance()->GetAvatarDisplayMode(), allowed);
}

void CPlayerBox::slot_AvatarDisplayModeChanged()
{
    // The mode is stored before the sender is checked, so a box that caused the change itself has
    // the new mode too and skips only the redraw.
    m_iAvatarDisplayMode = GetAvatarDisplayMode();
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    UpdatePlayerCartoonAvatar();
    UpdatePlayerCustomAvatar();
    UpdateSeat();
}

void CPlayerBox::slot_TableConfigChanged()
{
    CGameModel* model = GetGameModel();
    m_ucCartoonSeat = 0;
    if (model) {
        const QList<unsigned char> seats = CPokerTableConfig::GetInstance()->GetCartoonAvatarSeats(model->GetSeatCount());
        // The list goes by the place on the screen, not by the seat number. A place beyond its end
        // keeps cartoon seat 0.
        if (m_ucDisplayPos < seats.size())
            m_ucCartoonSeat = seats.at(m_ucDisplayPos);
    }
    // This comes last because the redraw builds the cartoon path from m_ucCartoonSeat.
    slot_AvatarDisplayModeChanged();
}

void CPlayerBox::UpdateSeat()
{
    if (m_iSeatState == SS_None) {
        m_Seat.setVisible(false);
        m_pSeatButton->SetVisible(false);
        return;
    }
    // Both start as hidden, so the seat picture stays away without a view or with a mode not
    // listed below.
    bool hideUsed = true;
    bool hideEmpty = true;
    if (CTableCustomView* view = GetView()) {
        const CTableCustomView::SSettings& s = view->m_Settings;
        switch (m_iAvatarDisplayMode) {
        case 0: hideUsed = s.bHideNoAvatarSeatUsed; hideEmpty = s.bHideNoAvatarSeatEmpty; break;
        case 1: hideUsed = s.bHideCartoonAvatarSeatUsed; hideEmpty = s.bHideCartoonAvatarSeatEmpty; break;
        case 2: hideUsed = s.bHideCustomAvatarSeatUsed; hideEmpty = s.bHideCustomAvatarSeatEmpty; break;
        default: break;
        }
    }
    // Only an open seat follows the "empty" setting; a reserved one counts as used.
    const bool visible = m_iSeatState == SS_Open ? !hideEmpty : !hideUsed;
    m_Seat.setVisible(visible);
    m_pSeatButton->SetVisible(visible);
    CGameModel* model = GetGameModel();
    // The seat can be clicked only while the user sits nowhere at this table.
    m_pSeatButton->SetEnabled(model && model->GetMyPlayer() == CGameModel::NoSeat);
}

void CPlayerBox::UpdatePlayerCartoonAvatar()
{
    // The time line has to stop first, or its next frame would replace the default picture set
    // below.
    m_AnimationTimeLine.stop();
    if (m_AvatarCartoon.isVisible())
        SetDefaultCartoonAvatar();
    m_pCartoonAvatarButton->SetEnabled(false);
    // The order matters: SetDefaultCartoonAvatar() runs only when all other conditions hold, and
    // its result hides the avatar if the player has none or no picture is found.
    const bool shown = m_pPlayerModel && GetGameModel() && m_iSeatState == SS_Taken && m_iAvatarDisplayMode == 1 &&
                       SetDefaultCartoonAvatar();
    m_AvatarCartoon.setVisible(shown);
    m_pCartoonAvatarButton->SetVisible(shown);
}

// Returns false and leaves the item's picture alone when there is no game, the avatar number is 0
// or no path is known.
bool CPlayerBox::SetDefaultCartoonAvatar()
{
    CGameModel* model = GetGameModel();
    const quint16 number = model ? model->GetPlayerCartoonAvatar(m_ucSeat) : 0;
    if (number == 0)
        return false;
    const QString path = CCartoonAvatars::GetInstance()->GetAvatarPath(number, m_ucCartoonSeat);
    if (path.isEmpty())
        return false;
    m_AvatarCartoon.SetPixmapPath(path, 1.0);
    return true;
}

void CPlayerBox::UpdatePlayerCustomAvatar()
{
    m_pCustomAvatarButton->SetEnabled(IsMySeat());
    m_AvatarCustom.Reset();
    bool shown = false;
    if (m_iSeatState != SS_None) {
        CTableCustomView* view = GetView();
        // The setting to always show the picture overrides the mode, and the one for empty seats
        // overrides both. In mode 1 with both set, a taken seat shows the picture and an open or
        // reserved one does not.
        const bool always = view && view->m_Settings.bAlwaysShowCustomAvatar;
        shown = m_iAvatarDisplayMode == 2 || always;
        if (m_iSeatState != SS_Taken && view && view->m_Settings.bHideCustomAvatarOnEmptySeat)
            shown = false;
    }
    m_pCustomAvatarButton->SetVisible(shown);
    m_AvatarCustom.setVisible(shown);
    m_AvatarCustomBorder.setVisible(shown);
    if (!shown)
        return;
    if (m_pPlayerModel && m_iSeatState == SS_Taken) {
        m_AvatarCustom.SetAliasParam(QStringLiteral("type"), QStringLiteral("used"));
        const quint32 id = m_pPlayerModel->GetCustomAvatar();
        if (id != 0) {
            const QString path = Pathes::CustomAvatar(id);
            // An id alone is not enough, as its file may not be on disk; the item then stays as
            // Reset() and the "used" type left it.
            if (!path.isEmpty() && QFileInfo(path).isFile())
                m_AvatarCustom.SetPixmapPath(path, 1.0);
        }
    } else {
        // A taken seat whose player model is not set also ends up here and looks empty.
        m_AvatarCustom.SetAliasParam(QStringLiteral("type"), QStringLiteral("empty"));
    }
}

void CPlayerBox::slot_CustomAvatarBgClicked()
{
    const QString link = CConfig::GetInstance()->GetLinkUploadCustomAvatar();
    if (CPluginInterfaceFunctions* plugin = TableComposition::Plugin())
        plugin->OpenWebPage(link, false);
}

void CPlayerBox::slot_CartoonAvatarBgClicked()
{
}

void CPlayerBox::slot_CartoonAvatarChanged()
{
    UpdatePlayerCartoonAvatar();
}

void CPlayerBox::slot_CustomAvatarChanged()
{
    UpdatePlayerCustomAvatar();
}

void CPlayerBox::slot_CartoonAvatarsThemeChanged()
{
    UpdatePlayerCartoonAvatar();
}

void CPlayerBox::StartCartoonAvatarAnimation(int duration, const QList<QString>& pictures)
{
    // The running animation ends before the checks below, so a request that is turned down still
    // stops the earlier one.
    m_AnimationTimeLine.stop();
    if (m_AvatarCartoon.isVisible())
        SetDefaultCartoonAvatar();
    CTableCustomView* view = GetView();
    if (m_iAvatarDisplayMode != 1 || duration <= 0 || !view || view->GetAnimationsOff() || pictures.isEmpty())
        return;
    m_lstAnimation = pictures;
    m_AnimationTimeLine.setStartFrame(0);
    // The end lies past the list so that the animation closes on the default picture. With 3
    // pictures the frames run from 0 to 4: 0 to 2 show the list, 3 and 4 fall outside it.
    m_AnimationTimeLine.setEndFrame(pictures.size() + 1);
    m_AnimationTimeLine.setDuration(duration);
    m_AnimationTimeLine.start();
}

void CPlayerBox::StopCartoonAvatarAnimation()
{
    // QTimeLine does not emit finished() on stop(), so the default picture must be put back here.
    m_AnimationTimeLine.stop();
    if (m_AvatarCartoon.isVisible())
        SetDefaultCartoonAvatar();
}

void CPlayerBox::slot_CartoonAvatarAnimationFinished()
{
    StopCartoonAvatarAnimation();
}

void CPlayerBox::slot_CartoonAvatarTimeLineFrameChanged(int frame)
{
    SetCartoonAvatarAnimationFrame(frame);
}

void CPlayerBox::SetCartoonAvatarAnimationFrame(int frame)
{
    // The avatar may have been hidden while frames are still coming; they must not load pictures
    // for it.
    if (!m_AvatarCartoon.isVisible())
        return;
    if (frame >= 0 && frame < m_lstAnimation.size())
        m_AvatarCartoon.SetPixmapPath(m_lstAnimation.at(frame), 1.0);
    else
        SetDefaultCartoonAvatar();
}
