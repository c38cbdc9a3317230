#include "CSocketManager.h"

#include "CConfig.h"
#include "CSocketThread.h"
#include "CUserInfo.h"
#include "ConnectionLog.h"
#include "LoginPackets.h"

CSocketManager::EPolicy CSocketManager::PolicyFor(CSocket::ESocketError error)
{
    switch (error) {
    case CSocket::SE_WrongVersion:
    case CSocket::SE_ClientBlocked: return PolicyStopFatal;
    case CSocket::SE_BadClientID: return PolicyNewClientID;
    case CSocket::SE_CheckFailed: return PolicyNewKey;
    case CSocket::SE_BadSession: return PolicyNewSession;
    case CSocket::SE_ServerShutdown: return PolicyShutDown;
    default: return PolicyNextAttempt; // 0, 1, 7 to 12, 14 and any unknown value
    }
}

CSocketManager::CSocketManager(QObject* parent) : QObject(parent)
{
    Init();
}

CSocketManager::CSocketManager(const CSocketAddresses& servers, QObject* parent) : QObject(parent), m_Servers(servers)
{
    Init();
}

void CSocketManager::Init()
{
    // The error travels through queued signals.
    qRegisterMetaType<CSocket::ESocketError>();
    qRegisterMetaType<CSocket::ESocketError>("ESocketError");
    m_Servers.Reset();
    connect(&m_Key, &CSocketKey::signal_GotEncryptionData, this, &CSocketManager::slot_GotEncryptionData);
    m_AddressResetTimer.setSingleShot(true);
    m_AddressResetTimer.setInterval(0);
    connect(&m_AddressResetTimer, &QTimer::timeout, this, &CSocketManager::slot_SocketAddressResetTimeout);
    m_AttemptTimer.setSingleShot(true);
    connect(&m_AttemptTimer, &QTimer::timeout, this, &CSocketManager::LaunchThread);
    m_RetryTimer.setSingleShot(true);
    connect(&m_RetryTimer, &QTimer::timeout, this, &CSocketManager::slot_RestartConnectToServer);
}

CSocketManager::~CSocketManager()
{
    StopThread();
    ShowNetworkDialog(false);
}

void CSocketManager::Start()
{
    if (m_bStopping)
        return;
    ShowNetworkDialog(true);
    m_Key.InitEncryption();
}

void CSocketManager::Stop()
{
    m_Servers.Clear();
    m_AttemptTimer.stop();
    m_RetryTimer.stop();
    StopThread();
}

void CSocketManager::BeginStopping()
{
    if (m_bStopping)
        return;
    m_bStopping = true;
    m_bRelogin = false;
    m_AttemptTimer.stop();
    m_RetryTimer.stop();
    ShowNetworkDialog(false);
    if (m_eState != EConnectionState::Connected)
        Stop();
}

bool CSocketManager::IsIdle() const
{
    return !m_pSocketThread && !m_AttemptTimer.isActive() && !m_Key.IsRunning();
}

void CSocketManager::LoginAnswered()
{
    m_bRelogin = false;
}

void CSocketManager::StopThread()
{
    if (!m_pSocketThread)
        return;
    CSocketThread* pThread = m_pSocketThread;
    m_pSocketThread = nullptr;
    // A hello waiting for its answer blocks the thread's loop: it looks for
    // the interruption between short waits.
    pThread->requestInterruption();
    pThread->quit();
    pThread->wait();
    pThread->deleteLater();
}

void CSocketManager::RestartSocketConnection()
{
    slot_RestartConnectToServer();
}

void CSocketManager::slot_RestartConnectToServer()
{
    if (m_bStopping)
        return;
    m_RetryTimer.stop();
    ShowNetworkDialog(true);
    m_Servers.Reset();
    m_Key.InitEncryption();
}

void CSocketManager::ShowNetworkDialog(bool show)
{
    if (show) {
        if (m_bStopping)
            return;
        m_bDialogShown = true;
        emit signal_NetworkDialogShown(quint16(m_Servers.GetCurrentServer()), quint16(m_Servers.GetMaxServers()));
    } else if (m_bDialogShown) {
        m_bDialogShown = false;
        emit signal_NetworkDialogClosed();
    }
}

void CSocketManager::slot_GotEncryptionData(bool status)
{
    if (m_bStopping)
        return;
    if (status) {
        StartNextSocket();
        return;
    }
    // The queue is empty now, so the dialog shows its failed state.
    Stop();
    WaitForRetry();
}

void CSocketManager::WaitForRetry()
{
    ShowNetworkDialog(true);
    // A room that is down for a while (a restart) is found again without
    // the player; Retry does not have to wait.
    m_RetryTimer.start(qMax(0, m_Backoff.iRetryCycleMs));
    qCInfo(lcConnection) << "every attempt failed, a new cycle in" << m_RetryTimer.interval() << "ms";
}

void CSocketManager::StartNextSocket()
{
    if (m_bStopping || m_Key.IsRunning() || m_pSocketThread || m_AttemptTimer.isActive() || m_RetryTimer.isActive())
        return; // the key's answer, the thread's end or the pause calls back
    ShowNetworkDialog(true);
    if (!m_Servers.Next()) {
        // Every attempt of the rounds used up: Retry, or the pause, starts
        // afresh.
        WaitForRetry();
        return;
    }
    const int delay = AttemptDelay();
    if (delay <= 0) {
        LaunchThread();
        return;
    }
    qCInfo(lcConnection) << "next attempt on" << m_Servers.GetIP() << m_Servers.GetPort() << "in" << delay << "ms";
    m_AttemptTimer.start(delay);
}

int CSocketManager::AttemptDelay()
{
    if (m_bThreadConnected) {
        // Back to the server that was connected: at once after a connection
        // that stayed up, after a growing pause while they keep breaking.
        if (m_Connected.isValid() && m_Connected.elapsed() >= m_Backoff.iStableMs)
            m_iReconnectDelayMs = 0;
        else if (m_iReconnectDelayMs == 0)
            m_iReconnectDelayMs = m_Backoff.iReconnectDelayMs;
        else
            m_iReconnectDelayMs = qMin(2 * m_iReconnectDelayMs, m_Backoff.iMaxDelayMs);
        return m_iReconnectDelayMs;
    }
    // A new round over the server list pauses; the servers of one round are
    // tried one after the other at once.
    const int servers = m_Servers.GetMaxServers() / CSocketAddresses::Rounds;
    const int taken = m_Servers.GetCurrentServer();
    if (servers <= 0 || taken <= 1 || (taken - 1) % servers != 0)
        return 0;
    const int round = (taken - 1) / servers;
    return qMin(m_Backoff.iRoundDelayMs << (round - 1), m_Backoff.iMaxDelayMs);
}

void CSocketManager::LaunchThread()
{
    if (m_pSocketThread || m_bStopping)
        return;
    m_bThreadConnected = false;
    CSocketThread* pThread = new CSocketThread(m_Servers.GetIP(), m_Servers.GetPort(), m_Key.GetKey(),
                                               m_Key.GetClientID(), m_baConnectionSession, m_Timings);
    m_pSocketThread = pThread;
    connect(pThread, &CSocketThread::signal_ConnectedToServer, this, &CSocketManager::slot_ConnectedToServer);
    connect(pThread, &CSocketThread::signal_ConnectionSessionChanged, this,
            &CSocketManager::slot_ThreadConnectionSessionChanged);
    connect(pThread, &CSocketThread::signal_SocketError, this, &CSocketManager::slot_ThreadSocketError);
    connect(pThread, &QObject::destroyed, this, &CSocketManager::slot_ThreadDestroyed);
    connect(pThread, &QThread::finished, this, &CSocketManager::slot_ThreadFinished);
    connect(pThread, &CSocketThread::signal_HasPacket, this, &CSocketManager::signal_HasPacket);
    connect(pThread, &CSocketThread::signal_ConnectingError, this, &CSocketManager::slot_ConnectingError);
    connect(pThread, &CSocketThread::signal_ReconnectingError, this, &CSocketManager::slot_ReconnectingError);
    connect(this, &CSocketManager::signal_SendPacket, pThread, &CSocketThread::signal_SendPacket);
    pThread->SetPacketBridge(m_pBridge);
    pThread->start();
}

bool CSocketManager::FromCurrentThread() const
{
    // Reports still queued from a thread that was stopped and forgotten
    // belong to no attempt any more.
    const QObject* pSender = sender();
    return !pSender || pSender == m_pSocketThread.data();
}

void CSocketManager::slot_ConnectedToServer()
{
    if (!FromCurrentThread())
        return;
    ++m_usConnectCount;
    m_bThreadConnected = true;
    m_Connected.start();
    ShowNetworkDialog(false);
    emit signal_ConnectedToServer(m_usConnectCount);
    SetConnectionState(EConnectionState::Connected);
    m_Servers.SetConnected();
    // The login stays owed until the room answers it: a connection that
    // breaks before the answer may be resumed by the next one, and the room
    // holds no login for it.
    if (m_bRelogin && !m_bStopping) {
        CUserInfo* pUser = CUserInfo::GetInstance();
        // What the mediator's login request sends, with the stored name and hash.
        if (!pUser->GetUsername().isEmpty())
            emit signal_SendPacket(
                LoginPackets::BuildLoginRequest(CConfig::GetInstance()->GetUserPrefix() + pUser->GetUsername(),
                                                pUser->GetPasswordHashed(), pUser->IsLoggedIn()));
    }
}

void CSocketManager::slot_ThreadConnectionSessionChanged(QByteArray connectionsession)
{
    if (!FromCurrentThread())
        return;
    if (connectionsession.isEmpty())
        m_bRelogin = !m_bStopping && CUserInfo::GetInstance()->IsLoggedIn();
    m_baConnectionSession = connectionsession;
}

void CSocketManager::DropSession()
{
    m_bRelogin = !m_bStopping && CUserInfo::GetInstance()->IsLoggedIn();
    m_baConnectionSession.clear();
}

void CSocketManager::slot_ReconnectingError(CSocket::ESocketError)
{
    if (FromCurrentThread())
        DropSession();
}

void CSocketManager::slot_ConnectingError(CSocket::ESocketError) {}

void CSocketManager::slot_ThreadSocketError(CSocket::ESocketError error)
{
    if (!FromCurrentThread())
        return;
    // A lost connection is announced at once, so the windows that depend on
    // it (the tables) show it while the next attempts run. The server list
    // starts afresh after it, or the reconnections of a long session would
    // use up the rounds for good.
    const bool lost = m_eState == EConnectionState::Connected;
    if (lost)
        m_AddressResetTimer.start();
    m_eState = EConnectionState::NotConnected;
    qCInfo(lcConnection) << "attempt on" << m_Servers.GetIP() << m_Servers.GetPort() << "ended with" << error;

    if (m_bStopping) {
        // The end the shutdown waits for: told at once, and nothing follows.
        Stop();
        if (lost)
            emit signal_ConnectionStateChanged();
        return;
    }
    if (lost)
        emit signal_ConnectionStateChanged();

    switch (PolicyFor(error)) {
    case PolicyStopFatal:
        ShowNetworkDialog(false);
        Stop();
        emit signal_RefusalMessage(QStringLiteral("YOUHAVEBEENBLOCKED"), error == CSocket::SE_WrongVersion
                                                                             ? QStringLiteral("GCP_INVALID_VERSION")
                                                                             : QStringLiteral("CLIENT_BLOCKED_ERROR"));
        deleteLater();
        break;
    case PolicyNewClientID:
        m_Key.ResetClientID();
        m_Key.ResetEncyptionKey();
        m_Key.InitEncryption();
        break;
    case PolicyNewSession:
        DropSession();
        m_Key.ResetEncyptionKey();
        m_Key.InitEncryption();
        break;
    case PolicyNewKey:
        m_Key.ResetEncyptionKey();
        m_Key.InitEncryption();
        break;
    case PolicyShutDown:
        ShowNetworkDialog(false);
        Stop();
        emit signal_ShutDownApp();
        break;
    case PolicyNextAttempt: break; // the thread's end starts it
    }
}

void CSocketManager::slot_ThreadFinished()
{
    if (!m_pSocketThread || sender() != m_pSocketThread.data())
        return;
    SetConnectionState(EConnectionState::NotConnected);
    StopThread();
    StartNextSocket();
}

void CSocketManager::slot_ThreadDestroyed()
{
    // The thread is forgotten before it is deleted, so this finds nothing to do
    // unless a thread went away some other way.
    if (!m_pSocketThread || sender() != m_pSocketThread.data())
        return;
    SetConnectionState(EConnectionState::NotConnected);
    m_pSocketThread = nullptr;
    StartNextSocket();
}

void CSocketManager::slot_MBRestartClient(int buttonID)
{
    if (buttonID == 2)
        emit signal_RestartSoftware();
    else
        emit signal_ShutDownApp();
}

void CSocketManager::slot_SocketAddressResetTimeout()
{
    m_Servers.Reset();
}

void CSocketManager::SetConnectionState(EConnectionState::type state)
{
    if (state == m_eState)
        return;
    if (m_eState == EConnectionState::Connected)
        m_AddressResetTimer.start();
    else
        m_AddressResetTimer.stop();
    m_eState = state;
    emit signal_ConnectionStateChanged();
}
