#pragma once

#include "CSocket.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <memory>

class CPacketBridge;

// The thread of one connection attempt. run() builds the CSocket on the
// thread's own stack; the thread object itself lives in the GUI thread and
// relays the socket's signals there, in the order the socket emitted them.
// Outgoing packets enter through signal_SendPacket, queued into the thread.
// With a packet bridge, packets go both ways through the bridge instead and
// signal_HasPacket stays silent; signal_SendPacket still works.
class CSocketThread : public QThread
{
    Q_OBJECT

public:
    CSocketThread(const QString& address, quint16 port, const QByteArray& key, quint32 clientId,
                  const QByteArray& session, const CSocket::STimings& timings = CSocket::STimings());
    ~CSocketThread() override;

    // Before start().
    void SetPacketBridge(const std::shared_ptr<CPacketBridge>& bridge) { m_pBridge = bridge; }

signals:
    void signal_ConnectedToServer();
    void signal_SocketError(CSocket::ESocketError error);
    void signal_ConnectingError(CSocket::ESocketError error);
    void signal_ReconnectingError(CSocket::ESocketError error);
    void signal_ConnectionSessionChanged(QByteArray connectionsession);
    void signal_HasPacket(QByteArray data);
    void signal_SendPacket(QByteArray data);

protected:
    void run() override;

private slots:
    // Run in the GUI thread, where the casino information and clock live;
    // arrivedMs is the clock's steady time when the keep-alive came in.
    void slot_KeepAliveInfo(quint32 players, quint16 tables, quint16 tournaments, quint32 serverTime,
                            char jackpotMoneyType, quint32 jackpot, qint64 arrivedMs);
    void slot_TimezoneServer(qint16 timezone);

private:
    QString m_strAddress;
    quint16 m_usPort = 0;
    QByteArray m_baKey;
    quint32 m_ulClientID = 0;
    QByteArray m_baSession;
    CSocket::SHelloValues m_Hello;
    CSocket::STimings m_Timings;
    std::shared_ptr<CPacketBridge> m_pBridge;
};
