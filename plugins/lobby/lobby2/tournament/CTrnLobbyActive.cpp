/*
 * Keeps the focused tournament's model in step with its id and polls for top players during play.
 * A new id arrives in slot_IDChanged, which stops the timer and runs Init; Init registers this
 * object with the registry as a user of the new model, publishes that model and then releases the
 * old one. The model's init and status signals lead to UpdateTopPlayerTimer, which starts or stops
 * the timer whose ticks send the request.
 */
#include "CTrnLobbyActive.h"

#include "CPokerLobbyInterface.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyPacketController.h"

void InstanceDelete(CTrnLobbyActive* pActive)
{
    delete pActive;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CTrnLobbyActive, [](CTrnLobbyActive* p) { InstanceDelete(p); })

namespace {
CTrnLobbyDataController* ActiveRegistry()
{
    // Looked up afresh on each call and null without a lobby interface, so callers test the
    // result.
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    return pPlugin ? pPlugin->GetTrnDataController() : nullptr;
}
} // namespace

CTrnLobbyActive::CTrnLobbyActive() : CTrnLobbyActiveDataModel(nullptr)
{
    connect(this, &CTrnLobbyActiveDataModel::signal_IDChanged, this, &CTrnLobbyActive::slot_IDChanged);
    m_TTopPlayersTimer.setInterval(1000);
    m_TTopPlayersTimer.setSingleShot(false);
    connect(&m_TTopPlayersTimer, &QTimer::timeout, this, &CTrnLobbyActive::slot_TopPlayersTimer);
}

CTrnLobbyActive::~CTrnLobbyActive()
{
    // A model still alive means its registry is too.
    if (CTrnLobbyModel* pModel = m_pModel.data()) {
        if (CTrnLobbyDataController* pRegistry = ActiveRegistry())
            pRegistry->UnRegisterModel(pModel->GetID(), this);
    }
}

void CTrnLobbyActive::slot_IDChanged(quint32)
{
    m_TTopPlayersTimer.stop();
    Init();
}

void CTrnLobbyActive::Init()
{
    CTrnLobbyDataController* pRegistry = ActiveRegistry();
    // Id 0 stands for no tournament: the registry is not asked, so it makes no model for it here.
    CTrnLobbyModel* pNew = m_ulID != 0 && pRegistry ? pRegistry->GetModel(m_ulID, this) : nullptr;
    // Reads null if the old model is deleted while listeners react to SetModel.
    QPointer<CTrnLobbyModel> pOld = m_pModel.data();
    // Told before the old model goes: letting go of it may delete it.
    SetModel(pNew);
    // Running Init again for the same id gives the same model, which must keep its registration
    // and connections.
    if (pOld && pOld != pNew) {
        disconnect(pOld.data(), nullptr, this, nullptr);
        if (pRegistry)
            pRegistry->UnRegisterModel(pOld->GetID(), this);
    }
    if (!pNew) {
        m_TTopPlayersTimer.stop();
        return;
    }
    connect(pNew, &CTrnLobbyDataModel::signal_InitChanged, this, &CTrnLobbyActive::slot_InitChanged,
            Qt::UniqueConnection);
    connect(pNew, &CTrnLobbyDataModel::signal_StatusChanged, this, &CTrnLobbyActive::slot_StatusChanged,
            Qt::UniqueConnection);
    // A shared model may be complete already and then sends no signal, so the timer is settled
    // here.
    UpdateTopPlayerTimer();
}

void CTrnLobbyActive::UpdateTopPlayerTimer()
{
    const CTrnLobbyModel* pModel = m_pModel.data();
    bool inPlay = false;
    // A status counts only once the model has its data.
    if (pModel && pModel->GetInit()) {
        switch (pModel->GetStatus()) {
        case GlobalDefines::TRNSTATUS_RUNNING:
        case GlobalDefines::TRNSTATUS_ONBREAK:
        case GlobalDefines::TRNSTATUS_STARTINGBREAK:
        case GlobalDefines::TRNSTATUS_STARTINGADDON:
        case GlobalDefines::TRNSTATUS_ADDONPERIOD:
        case GlobalDefines::TRNSTATUS_LATE_REG: inPlay = true; break;
        default: break;
        }
    }
    // A running timer keeps its phase.
    if (!inPlay)
        m_TTopPlayersTimer.stop();
    else if (!m_TTopPlayersTimer.isActive())
        m_TTopPlayersTimer.start();
}

void CTrnLobbyActive::slot_InitChanged(bool)
{
    UpdateTopPlayerTimer();
}

void CTrnLobbyActive::slot_StatusChanged(quint8)
{
    UpdateTopPlayerTimer();
}

void CTrnLobbyActive::slot_TopPlayersTimer()
{
    if (m_pModel && m_pModel->GetFullPlayerList())
        CTrnLobbyPacketController::RequestTopPlayers(m_ulID);
}
