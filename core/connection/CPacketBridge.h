#pragma once

#include "CReceiveBudget.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

// The short way between the socket of the running connection attempt and the
// event thread's dispatcher: a packet is queued straight into the other
// end's thread, with no stop in the GUI thread on the way (a list transfer
// waits for every round trip). Each end attaches an object of its thread
// while it lives; a packet for a missing end is dropped, as it would be
// without a socket. Packets of one direction arrive in the order they were
// handed in; a burst that comes while the receiving thread is busy is taken
// in one turn of its loop. Any thread may call every function.
//
// What waits for the dispatcher came from the server: it counts in the
// receive budget (CReceiveBudget) until the dispatcher has taken it, and the
// socket stops reading while the budget is full.
class CPacketBridge : public std::enable_shared_from_this<CPacketBridge>
{
public:
    using Sink = std::function<void(const QByteArray&)>;
    enum EEnd { SocketEnd, DispatcherEnd };

    static std::shared_ptr<CPacketBridge> Create();

    // `context` belongs to the end's thread; `sink` runs there, once per
    // packet. Packets still waiting for a previous object are dropped. The
    // object must be detached before it is destroyed.
    void Attach(EEnd end, QObject* context, Sink sink);
    // Only while `context` is the one attached.
    void Detach(EEnd end, QObject* context);
    bool IsAttached(EEnd end) const;

    // False when the end is missing: the packet goes nowhere.
    bool Send(EEnd end, const QByteArray& packet);

    ~CPacketBridge();

private:
    CPacketBridge() = default;

    // A packet and, on its way to the dispatcher, its place in the receive
    // budget, given back when the entry goes, taken or dropped.
    struct SPending
    {
        QByteArray packet;
        CReceiveBudget::Ticket ticket;
    };
    struct SEnd
    {
        QObject* pContext = nullptr;
        Sink sink;
        QList<SPending> pending;
        bool bPosted = false; // a turn that takes `pending` is queued
    };
    void Drain(EEnd end, QObject* context);

    mutable QMutex m_Mutex;
    SEnd m_Ends[2];
};
