#pragma once

#include "CPluginInterfaceFunctions.h"
#include "CSocket.h"
#include "CSocketAddresses.h"
#include "CSocketKey.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class CPacketBridge;
class CSocketThread;

// The client's one connection to the game server. It fetches the key first,
// then runs one socket thread per attempt over the server list, keeps the
// session the server hands out for the next attempt, logs the player in
// again when that session is lost (on every connection until the room
// answers), and judges every end of an attempt by a fixed policy. It lives
// on the GUI thread.
//
// The windows it drives (the network dialog, the message box) and the core
// mediator it reports to are reached only through signals.
class CSocketManager : public QObject
{
    Q_OBJECT

public:
    // What an attempt's end leads to.
    enum EPolicy {
        PolicyNextAttempt, // the next attempt follows
        PolicyStopFatal,   // no attempt ever again; the player is told why
        PolicyNewClientID, // a new client id and key first
        PolicyNewKey,      // a new key first
        PolicyNewSession,  // a new key first, the session dropped
        PolicyShutDown     // the server shuts down: so does the program
    };
    Q_ENUM(EPolicy)
    static EPolicy PolicyFor(CSocket::ESocketError error);

    // The pauses between attempts. Within a round the next server is tried
    // at once; a new round over the list waits, and so does a reconnection
    // after a connection that did not stay up, doubling each time.
    struct SBackoff
    {
        int iRoundDelayMs = 2000;     // before the second round, twice that before the third
        int iReconnectDelayMs = 1000; // the first pause after an unstable connection
        int iMaxDelayMs = 16000;
        int iStableMs = 30000; // a connection this long resets the pauses
        // Once every attempt of the rounds failed, a new cycle starts by
        // itself after this pause (Retry starts it at once).
        int iRetryCycleMs = 30000;
    };

    explicit CSocketManager(QObject* parent = nullptr);
    // With the servers given instead of the configured ones.
    CSocketManager(const CSocketAddresses& servers, QObject* parent = nullptr);
    ~CSocketManager() override;

    EConnectionState::type GetConnectionState() const { return m_eState; }
    quint16 GetConnectCount() const { return m_usConnectCount; }
    const QByteArray& GetConnectionSession() const { return m_baConnectionSession; }

    void Start();
    void Stop();
    void RestartSocketConnection();
    void ShowNetworkDialog(bool show);
    // True while the failed state waits for its new cycle.
    bool IsRetryPending() const { return m_RetryTimer.isActive(); }

    // The program is ending (quit, log-out, restart): no attempt starts any
    // more, nobody is logged in again and the network dialog stays closed.
    // A connection that is up stays for the disconnect request, and its end
    // is announced as a change of the connection state, so the shutdown need
    // not wait for its time limit; an attempt still connecting stops at once.
    void BeginStopping();
    bool IsStopping() const { return m_bStopping; }
    // No attempt runs, none waits for its pause and no key is being fetched.
    bool IsIdle() const;
    // The room answered a login: the one owed after a lost session is paid.
    void LoginAnswered();
    bool IsLoginOwed() const { return m_bRelogin; }

    // Every attempt's socket takes and hands over its packets through the
    // bridge from then on (signal_HasPacket stays silent); signal_SendPacket
    // still reaches the socket.
    void SetPacketBridge(const std::shared_ptr<CPacketBridge>& bridge) { m_pBridge = bridge; }

    // Tests shorten the socket's time limits and the pauses.
    void SetTimings(const CSocket::STimings& timings) { m_Timings = timings; }
    void SetBackoff(const SBackoff& backoff) { m_Backoff = backoff; }

signals:
    void signal_ConnectionStateChanged();
    void signal_HasPacket(QByteArray data);
    void signal_ConnectedToServer(quint16 uscount);
    void signal_SendPacket(QByteArray buffer);
    // The network dialog: shown or refreshed with attempt `current` of `max`
    // (its failed state, with Retry, once current reaches max); closed.
    void signal_NetworkDialogShown(quint16 current, quint16 max);
    void signal_NetworkDialogClosed();
    // The message box of a refusal that ends every attempt (area "CORE"):
    // its button shuts the program down.
    void signal_RefusalMessage(QString titleKey, QString textKey);
    // Requests for the core mediator.
    void signal_ShutDownApp();
    void signal_RestartSoftware();

public slots:
    void slot_GotEncryptionData(bool status);
    void slot_ThreadDestroyed();
    void slot_ThreadFinished();
    void slot_ThreadSocketError(CSocket::ESocketError error);
    void slot_ThreadConnectionSessionChanged(QByteArray connectionsession);
    void slot_RestartConnectToServer();
    void slot_ConnectedToServer();
    void slot_ReconnectingError(CSocket::ESocketError error);
    void slot_ConnectingError(CSocket::ESocketError error);
    // 2 is the message box's Yes.
    void slot_MBRestartClient(int buttonID);
    void slot_SocketAddressResetTimeout();

private:
    void Init();
    bool FromCurrentThread() const;
    void StartNextSocket();
    void LaunchThread();
    // The pause before the attempt just taken from the server list.
    int AttemptDelay();
    void SetConnectionState(EConnectionState::type state);
    void StopThread();
    void DropSession();
    // Every attempt failed: the failed state, and a new cycle later.
    void WaitForRetry();

    bool m_bDialogShown = false;
    QPointer<CSocketThread> m_pSocketThread;
    QByteArray m_baConnectionSession;
    CSocketAddresses m_Servers;
    CSocketKey m_Key;
    quint16 m_usConnectCount = 0;
    EConnectionState::type m_eState = EConnectionState::NotConnected;
    QTimer m_AddressResetTimer;
    bool m_bRelogin = false; // a login is owed: sent on every connection until answered
    bool m_bStopping = false;

    CSocket::STimings m_Timings;
    SBackoff m_Backoff;
    QTimer m_AttemptTimer;           // the pause before the next attempt
    QTimer m_RetryTimer;             // the pause before a new cycle by itself
    bool m_bThreadConnected = false; // the latest thread reached a connection
    QElapsedTimer m_Connected;       // since the current attempt connected
    int m_iReconnectDelayMs = 0;     // the last pause before a reconnection
    std::shared_ptr<CPacketBridge> m_pBridge;
};
