#include "CTrnWidgetModel.h"

#include "CPokerLobbyInterface.h"
#include "CTrnLobbyDataController.h"
#include "LobbyLog.h"

namespace {
// A live model means a live registry: the registry deletes its models when
// it goes.
CTrnLobbyDataController* Registry()
{
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    return pPlugin ? pPlugin->GetTrnDataController() : nullptr;
}

void Release(CTrnLobbyModel* pModel, QObject* user)
{
    if (!pModel)
        return;
    if (CTrnLobbyDataController* pRegistry = Registry())
        pRegistry->UnRegisterModel(pModel->GetID(), user);
}
} // namespace

CTrnWidgetModel::CTrnWidgetModel(QObject* parent) : QObject(parent) {}

CTrnWidgetModel::~CTrnWidgetModel()
{
    if (m_pPending)
        disconnect(m_pPending.data(), nullptr, this, nullptr);
    Release(m_pPending.data(), this);
    Release(m_pModel.data(), this);
}

void CTrnWidgetModel::DropPending()
{
    CTrnLobbyModel* pPending = m_pPending.data();
    m_pPending = nullptr;
    if (!pPending)
        return;
    disconnect(pPending, nullptr, this, nullptr);
    if (pPending != m_pModel)
        Release(pPending, this);
}

void CTrnWidgetModel::SetID(quint32 id)
{
    // The tournament shown: a choice still pending is given up.
    if (m_pModel && m_pModel->GetID() == id) {
        DropPending();
        return;
    }
    // The same tournament chosen again keeps its one registration.
    if (m_pPending && m_pPending->GetID() == id)
        disconnect(m_pPending.data(), nullptr, this, nullptr);
    else
        DropPending();
    CTrnLobbyDataController* pRegistry = Registry();
    // Id 0 names no tournament: no model is made for it.
    if (id == 0 || !pRegistry)
        return;
    m_pPending = pRegistry->GetModel(id, this);
    connect(m_pPending.data(), &CTrnLobbyDataModel::signal_InitChanged, this, &CTrnWidgetModel::slot_InitChanged,
            Qt::UniqueConnection);
    slot_InitChanged();
}

void CTrnWidgetModel::slot_InitChanged()
{
    if (!m_pPending || !m_pPending->GetInit())
        return;
    disconnect(m_pPending.data(), nullptr, this, nullptr);
    CTrnLobbyModel* pFormer = m_pModel.data();
    m_pModel = m_pPending;
    m_pPending = nullptr;
    // For a script that drives the lobby: which tournament the panel took.
    qCDebug(lcLobby2) << "tournament panel shows" << m_pModel->GetID();
    // A listener may delete the panel while it learns of the change.
    QPointer<CTrnWidgetModel> self(this);
    emit signal_ModelChanged();
    if (self && pFormer && pFormer != m_pModel)
        Release(pFormer, this);
}
