/*
 * Runs one server connection in a thread of its own and carries its signals and packets across the
 * thread border. The constructor copies what the socket will need; run() builds the socket from
 * those copies, wires it, connects, and then stays in the event loop. A relayed error signal ends
 * that loop, after which the bridge lets go of the socket and the socket dies with run()'s stack.
 * Keep-alive and time zone data go the other way round: they are handed to the thread object's own
 * thread, which writes them into the casino singletons.
 */
#include "CSocketThread.h"

#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CPacketBridge.h"
#include "ConnectionLog.h"

CSocketThread::CSocketThread(const QString& address, quint16 port, const QByteArray& key, quint32 clientId,
                             const QByteArray& session, const CSocket::STimings& timings)
    : m_strAddress(address), m_usPort(port), m_baKey(key), m_ulClientID(clientId), m_baSession(session),
      m_Timings(timings)
{
    // A queued signal copies its arguments by meta-type, so the enum must be known before an error
    // crosses threads. The second call adds the bare name, for signatures that spell the type
    // without its class.
    qRegisterMetaType<CSocket::ESocketError>();
    qRegisterMetaType<CSocket::ESocketError>("ESocketError");

    // The configuration and the language belong to the GUI thread, where
    // the thread object is built; the hello gets a copy.
    m_Hello = CSocket::SHelloValues::Current();

    connect(this, &CSocketThread::signal_SocketError, this, &QThread::quit);
    connect(this, &CSocketThread::signal_ReconnectingError, this, &QThread::quit);
    connect(this, &CSocketThread::signal_ConnectingError, this, &QThread::quit);
}

CSocketThread::~CSocketThread()
{
    // A running QThread must not be destroyed.
    if (isRunning()) {
        // The interruption request only sets a flag; quit() ends exec(), and wait() holds the
        // members alive until run() has returned.
        requestInterruption();
        quit();
        wait();
    }
}

void CSocketThread::run()
{
    CSocket socket(m_strAddress, m_usPort, m_baKey, m_ulClientID, m_baSession, m_Hello, m_Timings);

    connect(&socket, &CSocket::signal_ConnectedToServer, this, &CSocketThread::signal_ConnectedToServer);
    connect(&socket, &CSocket::signal_SocketError, this, &CSocketThread::signal_SocketError);
    connect(&socket, &CSocket::signal_ConnectingError, this, &CSocketThread::signal_ConnectingError);
    connect(&socket, &CSocket::signal_ReconnectingError, this, &CSocketThread::signal_ReconnectingError);
    connect(&socket, &CSocket::signal_ConnectionSessionChanged, this, &CSocketThread::signal_ConnectionSessionChanged);
    if (m_pBridge) {
        // Straight to the event thread: a packet's stop in the GUI thread
        // costs every round trip a wait behind whatever the GUI does.
        std::shared_ptr<CPacketBridge> bridge = m_pBridge;
        // The lambda keeps its own share of the bridge, so the bridge outlives every packet sent
        // through it.
        connect(
            &socket, &CSocket::signal_HasPacket, &socket,
            [bridge](const QByteArray& packet) { bridge->Send(CPacketBridge::DispatcherEnd, packet); },
            Qt::DirectConnection);
        bridge->Attach(CPacketBridge::SocketEnd, &socket,
                       [pSocket = &socket](const QByteArray& packet) { pSocket->slot_SendPacket(packet); });
    } else {
        connect(&socket, &CSocket::signal_HasPacket, this, &CSocketThread::signal_HasPacket);
    }
    // Stamped here, where it arrives: the GUI thread takes the keep-alive up
    // behind whatever it is busy with, and its server time counts from now.
    connect(
        &socket, &CSocket::signal_KeepAliveInfo, &socket,
        [this](quint32 players, quint16 tables, quint16 tournaments, quint32 serverTime, char moneyType,
               quint32 jackpot) {
            const qint64 arrivedMs = CCasinoTime::GetSteadyMs();
            QMetaObject::invokeMethod(
                this,
                [=] { slot_KeepAliveInfo(players, tables, tournaments, serverTime, moneyType, jackpot, arrivedMs); },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    connect(&socket, &CSocket::signal_TimezoneServer, this, &CSocketThread::slot_TimezoneServer);
    // Queued into this thread. A packet emitted before this connection exists has no receiver and
    // is lost.
    connect(this, &CSocketThread::signal_SendPacket, &socket, &CSocket::slot_SendPacket);

    // Comes after the wiring, so that no signal of the attempt is missed.
    socket.Connect();
    exec();
    // The bridge's handler holds the socket's bare address, so it must go before the socket leaves
    // scope.
    if (m_pBridge)
        m_pBridge->Detach(CPacketBridge::SocketEnd, &socket);
}

void CSocketThread::slot_KeepAliveInfo(quint32 players, quint16 tables, quint16 tournaments, quint32 serverTime,
                                       char jackpotMoneyType, quint32 jackpot, qint64 arrivedMs)
{
    CCasinoInfo* pInfo = CCasinoInfo::GetInstance();
    pInfo->SetPokerPlayerCount(players);
    pInfo->SetPokerTableCount(tables);
    pInfo->SetPokerTournamentCount(tournaments);
    CCasinoTime::GetInstance()->SetTimeUTCServer(serverTime, arrivedMs);
    pInfo->SetBadBeatJackpot(jackpotMoneyType, jackpot);
    qCDebug(lcConnection) << "keep-alive counts:" << players << "players," << tables << "tables," << tournaments
                          << "tournaments";
}

void CSocketThread::slot_TimezoneServer(qint16 timezone)
{
    CCasinoTime::GetInstance()->SetTimezoneServer(timezone);
}
