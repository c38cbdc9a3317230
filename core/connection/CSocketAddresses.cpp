/*
 * Parses and shuffles the endpoints once at construction, then serves them from a separate queue.
 * The queue starts empty, so Next() returns false until Reset() has filled it. Clear() empties
 * only the queue, so a later Reset() can refill it from the same list.
 */
#include "CSocketAddresses.h"

#include "CConfig.h"

#include <QRandomGenerator>

CSocketAddresses::CSocketAddresses()
{
    const CConfig* pConfig = CConfig::GetInstance();
    ReadServers({pConfig->GetClientIP1(), pConfig->GetClientIP2(), pConfig->GetClientIP3(), pConfig->GetClientIP4(),
                 pConfig->GetClientIP5(), pConfig->GetClientIP6()});
}

CSocketAddresses::CSocketAddresses(const QStringList& configured)
{
    ReadServers(configured);
}

QList<CSocketAddresses::SFrontendIP> CSocketAddresses::ParseServers(const QStringList& configured)
{
    QList<SFrontendIP> servers;
    for (const QString& value : configured) {
        if (value.isEmpty())
            continue;
        const QStringList hostAndPorts = value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // A bare host, bare ports or an IPv6-looking text name no endpoint.
        if (hostAndPorts.size() != 2)
            continue;
        const QStringList ports = hostAndPorts.at(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& port : ports) {
            bool ok = false;
            const qlonglong number = port.toLongLong(&ok, 10);
            // A port that does not parse still takes an entry, with port 0.
            servers.append({hostAndPorts.at(0), ok ? quint16(number) : quint16(0)});
        }
    }
    return servers;
}

void CSocketAddresses::ReadServers(const QStringList& configured)
{
    m_lstServers = ParseServers(configured);
    const int n = m_lstServers.size();
    // An empty list has no item 0 to swap.
    if (n == 0)
        return;
    // Swaps only reorder, so duplicates and the count stay.
    for (int i = 0; i < 50; ++i)
        m_lstServers.swapItemsAt(0, int(QRandomGenerator::global()->bounded(quint32(n))));
}

void CSocketAddresses::Reset()
{
    m_lstQueue.clear();
    // Endpoints A and B queue as A B A B A B.
    for (int round = 0; round < Rounds; ++round)
        m_lstQueue.append(m_lstServers);
}

void CSocketAddresses::Clear()
{
    m_lstQueue.clear();
}

bool CSocketAddresses::Next()
{
    if (m_lstQueue.isEmpty())
        return false;
    // After SetConnected() the current endpoint stays, but an empty queue has already returned
    // false above.
    if (!m_bConnected) {
        const SFrontendIP next = m_lstQueue.takeFirst();
        m_strCurrentHost = next.strHost;
        m_usCurrentPort = next.usPort;
    }
    // Cleared so that a second call without a new connection moves on.
    m_bConnected = false;
    return true;
}
