/*
 * Tells the views when the user's avatar may look different and carries out the avatar commands.
 * Signals from CUserInfo and the current player model all end in avatarImageChanged, and the
 * commands do nothing unless the user is logged in. CUserInfo has to exist before this object is
 * created.
 */
#include "CUserAreaModel.h"

#include "CCartoonAvatars.h"
#include "CLobbyPacketController.h"
#include "CPlayerModel.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"

KV_DEFINE_SINGLETON(CUserAreaModel)

CUserAreaModel::CUserAreaModel() : QObject(nullptr)
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    connect(pUser, &CUserInfo::signal_PlayerModelChanged, this, &CUserAreaModel::slot_PlayerModelChanged);
    slot_PlayerModelChanged();
}

CUserAreaModel::~CUserAreaModel() = default;

void CUserAreaModel::slot_PlayerModelChanged()
{
    if (CPlayerModel* pModel = CUserInfo::GetInstance()->GetPlayerModel()) {
        // The same model may be announced more than once; the unique connection keeps one avatar
        // change from being reported several times.
        connect(pModel, &CPlayerModel::signal_CartoonAvatarChanged, this, &CUserAreaModel::slot_UserAvatarChanged,
                Qt::UniqueConnection);
        connect(pModel, &CPlayerModel::signal_CustomAvatarChanged, this, &CUserAreaModel::slot_UserAvatarChanged,
                Qt::UniqueConnection);
    }
    // Also sent without a model, so that views drop the previous picture.
    slot_UserAvatarChanged();
}

void CUserAreaModel::slot_UserAvatarChanged()
{
    emit avatarImageChanged();
}

void CUserAreaModel::ChangeAvatar(bool next)
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    CPlayerModel* pModel = pUser->GetPlayerModel();
    if (!pUser->IsLoggedIn() || !pModel || !CCartoonAvatars::GetInstance())
        return;
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    const quint16 current = pModel->GetCartoonAvatar();
    const quint16 id = next ? pAvatars->GetNextAvatarID(current) : pAvatars->GetPrevAvatarID(current);
    // The own model changes at once, without waiting for the server's answer.
    pModel->SetCartoonAvatar(id);
    CLobbyPacketController::RequestSelectCartoonAvatar(id);
}

void CUserAreaModel::changeAvatarNext()
{
    ChangeAvatar(true);
}

void CUserAreaModel::changeAvatarPrev()
{
    ChangeAvatar(false);
}

void CUserAreaModel::customAvatarClicked()
{
    if (!CUserInfo::GetInstance()->IsLoggedIn())
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(WebLinks::UploadCustomAvatar, false);
}
