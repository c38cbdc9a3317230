#include "CPacketBridge.h"

#include "CReceiveBudget.h"

#include <QMetaObject>
#include <QMutexLocker>

std::shared_ptr<CPacketBridge> CPacketBridge::Create()
{
    return std::shared_ptr<CPacketBridge>(new CPacketBridge);
}

CPacketBridge::~CPacketBridge() = default;

void CPacketBridge::Attach(EEnd end, QObject* context, Sink sink)
{
    QMutexLocker locker(&m_Mutex);
    SEnd& e = m_Ends[end];
    e.pContext = context;
    e.sink = context ? std::move(sink) : Sink();
    e.pending.clear();
    // A turn queued for the previous object takes nothing of the new one's.
    e.bPosted = false;
}

void CPacketBridge::Detach(EEnd end, QObject* context)
{
    QMutexLocker locker(&m_Mutex);
    SEnd& e = m_Ends[end];
    if (!context || e.pContext != context)
        return;
    e.pContext = nullptr;
    e.sink = Sink();
    e.pending.clear();
    e.bPosted = false;
}

bool CPacketBridge::IsAttached(EEnd end) const
{
    QMutexLocker locker(&m_Mutex);
    return m_Ends[end].pContext != nullptr;
}

bool CPacketBridge::Send(EEnd end, const QByteArray& packet)
{
    QMutexLocker locker(&m_Mutex);
    SEnd& e = m_Ends[end];
    if (!e.pContext)
        return false;
    e.pending.append({packet, end == DispatcherEnd ? CReceiveBudget::Instance().Take(packet.size()) : nullptr});
    if (!e.bPosted) {
        e.bPosted = true;
        // Posted while the mutex holds the object attached, so it is alive;
        // a turn still queued when it is destroyed goes with it.
        QObject* pContext = e.pContext;
        std::shared_ptr<CPacketBridge> self = shared_from_this();
        QMetaObject::invokeMethod(
            pContext, [self, end, pContext] { self->Drain(end, pContext); }, Qt::QueuedConnection);
    }
    return true;
}

void CPacketBridge::Drain(EEnd end, QObject* context)
{
    QList<SPending> packets;
    Sink sink;
    {
        QMutexLocker locker(&m_Mutex);
        SEnd& e = m_Ends[end];
        if (e.pContext != context || !e.bPosted)
            return; // queued for an object detached since
        packets.swap(e.pending);
        e.bPosted = false;
        sink = e.sink;
    }
    // Outside the lock: a sink may send on, also through this bridge.
    // Whatever the dispatcher queues of a packet counts again there.
    for (SPending& entry : packets) {
        sink(entry.packet);
        entry.ticket.reset();
    }
}
