#pragma once

#include "CEvent.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class CEventDispatcher;
class CPacketBridge;
class CPluginInterface;

// The event thread. Its dispatcher lives in the thread and does all routing;
// this object lives in the GUI thread and only relays: signals from the GUI
// thread into the dispatcher, and the dispatcher's signals back out.
//
// The dispatcher is made and wired when this object is made, so whatever is
// relayed before the thread runs waits in the thread's queue and none of it
// is lost. The object deletes itself once the thread has ended.
class CEventThread : public QThread
{
    Q_OBJECT

public:
    explicit CEventThread(QObject* parent = nullptr);
    // Stops the thread first if it still runs.
    ~CEventThread() override;

    // Starts routing, at the highest priority: every packet and event waits
    // for this one thread.
    void Start();

    // The short way to and from the socket: the dispatcher takes server
    // packets from the bridge and hands the packets it sends to it, straight
    // to the socket's thread. signal_SendPacket is still emitted after it.
    // Set before Start().
    void SetPacketBridge(const std::shared_ptr<CPacketBridge>& bridge);

    // Runs `done` in the GUI thread, while `context` lives, once all that was
    // handed to the dispatcher before this call has gone through it: what of
    // it was the core's has reached the core by then. A server packet read
    // before a connection dropped is handed in before the drop is told, so
    // after `done` nothing of that connection is still on its way.
    void AfterWaitingEvents(QObject* context, std::function<void()> done);

    void RegisterPlugin(CPluginInterface* pluginIF);
    void UnRegisterPlugin(CPluginInterface* pluginIF);
    void UnRegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2);

public slots:
    // Connected to every plug-in's signal_RegisterForEvent; the sender must
    // be a plug-in.
    void slot_RegisterForEvent(QString tag1, QString tag2);

signals:
    // Into the dispatcher.
    void signal_HasPacket(QByteArray packet);
    void signal_AddEvent(CEvent e);
    void signal_RegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2);
    void signal_UnRegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2);
    void signal_RegisterPlugin(CPluginInterface* pluginIF);
    void signal_UnRegisterPlugin(CPluginInterface* pluginIF);
    // Out of the dispatcher, in the GUI thread.
    void signal_SendPacket(QByteArray packet);
    void signal_ManInTheMiddleEvent(CEvent e);

protected:
    void run() override;

private:
    // In the event thread: one packet the dispatcher sends.
    void SendPacketOut(const QByteArray& packet);
    void DetachDispatcher();

    CEventDispatcher* m_pDispatcher = nullptr; // lives in this thread; deleted when it ends
    std::shared_ptr<CPacketBridge> m_pBridge;
};
