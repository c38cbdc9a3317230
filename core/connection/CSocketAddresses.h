#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The game-server endpoints the connection manager tries, one attempt at a
// time. The configured endpoints are shuffled once; every full run goes
// through that order Rounds times. After a lost connection the next attempt
// goes back to the same endpoint once, without using up a queue entry.
// A plain value class of the GUI thread.
class CSocketAddresses
{
public:
    struct SFrontendIP
    {
        QString strHost;
        quint16 usPort = 0;

        bool operator==(const SFrontendIP& other) const { return usPort == other.usPort && strHost == other.strHost; }
    };

    static constexpr int Rounds = 3;
    static constexpr int ConfiguredValues = 6;

    // Reads the six configured values clientip_1 ... clientip_6.
    CSocketAddresses();
    // The six configured values "host:port[,port...]", in order.
    explicit CSocketAddresses(const QStringList& configured);

    // The endpoints of the configured values, in configuration order.
    static QList<SFrontendIP> ParseServers(const QStringList& configured);

    // Fills the attempt queue with Rounds copies of the shuffled list.
    void Reset();
    void Clear();
    // Moves on to the next endpoint; false when the queue is empty.
    bool Next();
    QString GetIP() const { return m_strCurrentHost; }
    quint16 GetPort() const { return m_usCurrentPort; }
    // The current endpoint reached a connection.
    void SetConnected() { m_bConnected = true; }
    int GetLeftServers() const { return m_lstQueue.size(); }
    int GetCurrentServer() const { return GetMaxServers() - m_lstQueue.size(); }
    int GetMaxServers() const { return Rounds * m_lstServers.size(); }

private:
    void ReadServers(const QStringList& configured);

    QString m_strCurrentHost;
    quint16 m_usCurrentPort = 0;
    QList<SFrontendIP> m_lstServers;
    QList<SFrontendIP> m_lstQueue;
    bool m_bConnected = false;
};
