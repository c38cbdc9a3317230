#pragma once

#include "CEventThread.h"
#include "CFakeRoom.h"
#include "CManInTheMiddle.h"
#include "CSocketThread.h"

#include <QSignalSpy>

#include <memory>

// One connection as the connection manager makes it: a socket thread to the
// fake room whose packets reach the mediator's event thread and back, kept in
// `pThread` (also when the room did not take it, so it can be stopped).
inline bool ConnectToRoom(CFakeRoom& room, CManInTheMiddle* mediator, const QByteArray& key, quint32 clientID,
                          int waitMs, std::unique_ptr<CSocketThread>& pThread)
{
    if (CFakeRoom::Event(room.Call(CFakeRoom::Command("key", {{"hex", CFakeRoom::Hex(key)}}))) != "ok")
        return false;
    room.Post(CFakeRoom::Command("accept", {{"timeout", waitMs}}));
    pThread.reset(new CSocketThread(QStringLiteral("127.0.0.1"), room.Port(), key, clientID, QByteArray()));
    CEventThread* pEvents = mediator->GetEventThread();
    QObject::connect(pThread.get(), &CSocketThread::signal_HasPacket, pEvents, &CEventThread::signal_HasPacket);
    QObject::connect(pEvents, &CEventThread::signal_SendPacket, pThread.get(), &CSocketThread::signal_SendPacket);
    QSignalSpy connected(pThread.get(), &CSocketThread::signal_ConnectedToServer);
    pThread->start();
    if (CFakeRoom::Event(room.Reply()) != QLatin1String("accepted") ||
        !room.Call(CFakeRoom::Command("hello")).value("ok").toBool())
        return false;
    room.Call(CFakeRoom::Command("answer", {{"kind", "GCCO"}, {"session", CFakeRoom::Hex(QByteArray(32, 's'))}}));
    return !connected.isEmpty() || connected.wait(waitMs);
}
