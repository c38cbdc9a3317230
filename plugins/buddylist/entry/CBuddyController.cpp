#include "CBuddyController.h"

#include "BuddyListPackets.h"
#include "CBuddyViewController.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"

CBuddyController::CBuddyController(QObject* parent, QString const& nickname)
    : CUiController(parent), m_strNickname(nickname)
{
    m_pView = new CBuddyViewController(this, nickname);
    m_pView->Init();
    SetView(m_pView);
    connect(this, &CBuddyController::signal_StatusOnline, m_pView, &CBuddyViewController::slot_StatusOnline);
    CPlayerModel* pModel = CPlayerLists::GetInstance()->GetPlayerModel(m_strNickname);
    connect(pModel, &CPlayerDataModel::signal_OnlineChanged, this, &CBuddyController::signal_StatusOnline);
    UpdateElements();
}

CBuddyController::~CBuddyController() = default;

void CBuddyController::UpdateElements()
{
    SetSimpleText(QStringLiteral("LB_Nick_C"), m_strNickname);
    emit signal_StatusOnline(CPlayerLists::GetInstance()->GetPlayerModel(m_strNickname)->GetOnline());
}

void CBuddyController::ProcessPacket(QByteArray const& data)
{
    if (!data.startsWith("BREM"))
        return;
    BuddyListPackets::SBuddyReply reply;
    if (!BuddyListPackets::ReadBuddyReply(data, reply) || reply.status != "OKAY" || reply.nickname != m_strNickname)
        return;
    emit signal_PlayerRemoved(m_strNickname);
}
