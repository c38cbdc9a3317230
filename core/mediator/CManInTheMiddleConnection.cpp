// The mediator's side of the connection manager: it is made with the
// mediator, relays packets between the connection and the event thread, and
// hands its requests to end or restart the program to the mediator.
#include "CEventThread.h"
#include "CManInTheMiddle.h"
#include "CPacketBridge.h"
#include "CSocketManager.h"
#include "NetworkDialogHost.h"
#include "CTranslation.h"

CSocketManager* CManInTheMiddle::GetSocketManager() const
{
    return m_pSocketManager.data();
}

quint32 CManInTheMiddle::GetConnectionState() const
{
    return m_pSocketManager ? quint32(m_pSocketManager->GetConnectionState()) : 0;
}

void CManInTheMiddle::CreateSocketManager()
{
    m_pSocketManager = new CSocketManager(this);
}

void CManInTheMiddle::ConnectSocketManager()
{
    CSocketManager* pManager = m_pSocketManager.data();
    if (!pManager || !m_pEventThread)
        return;
    connect(pManager, &CSocketManager::signal_ConnectionStateChanged, this,
            &CManInTheMiddle::slot_SocketConnectionStateChanged, Qt::QueuedConnection);
    connect(pManager, &CSocketManager::signal_ConnectedToServer, this, &CManInTheMiddle::slot_ConnectedToServer,
            Qt::QueuedConnection);
    // Packets go between the socket's thread and the event thread directly,
    // not through the GUI thread.
    const std::shared_ptr<CPacketBridge> bridge = CPacketBridge::Create();
    m_pEventThread->SetPacketBridge(bridge);
    pManager->SetPacketBridge(bridge);
    connect(pManager, &CSocketManager::signal_ShutDownApp, this, &CManInTheMiddle::slot_ShutDownApp);
    connect(pManager, &CSocketManager::signal_RestartSoftware, this, [this] { RestartSoftware(); });
    NetworkDialogHost::Attach(pManager);
    connect(pManager, &CSocketManager::signal_RefusalMessage, this,
            [this](const QString& titleKey, const QString& textKey) {
                CTranslation* pTranslation = CTranslation::GetInstance();
                // The blocked client's text names no reason.
                const QString text = pTranslation->GetTranslatedString(textKey, QStringLiteral("CORE"), -1)
                                         .replace(QLatin1String("#error#"), QString());
                CMessageBox* pBox =
                    CMessageBox::OK(nullptr, pTranslation->GetTranslatedString(titleKey, QStringLiteral("CORE"), -1),
                                    text, Qt::AlignCenter, nullptr, Qt::ApplicationModal);
                connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CManInTheMiddle::slot_ShutDownApp);
            });
}

void CManInTheMiddle::DeleteSocketManager()
{
    delete m_pSocketManager.data();
}

void CManInTheMiddle::DeleteSocketManagerLater()
{
    if (m_pSocketManager)
        m_pSocketManager->deleteLater();
}
