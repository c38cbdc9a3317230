#include "CEventThread.h"

#include "CEventDispatcher.h"
#include "CPacketBridge.h"
#include "CPluginInterface.h"
#include "CReceiveBudget.h"

#include <QPointer>

CEventThread::CEventThread(QObject* parent) : QThread(parent)
{
    CEvent::RegisterMetaType();
    qRegisterMetaType<CPluginInterface*>("CPluginInterface*");
    connect(this, &QThread::finished, this, &QObject::deleteLater);

    m_pDispatcher = new CEventDispatcher;
    m_pDispatcher->moveToThread(this);
    // This object stays in the GUI thread, the dispatcher is in the event
    // thread: every relay in is queued into the event thread, every relay out
    // into the GUI thread.
    connect(
        m_pDispatcher, &CEventDispatcher::signal_SendPacket, m_pDispatcher,
        [this](QByteArray packet) { SendPacketOut(packet); }, Qt::DirectConnection);
    // A server's event waiting for the core counts in the receive budget
    // until it has been handed on, or dropped with the queued call.
    connect(
        m_pDispatcher, &CEventDispatcher::signal_ManInTheMiddleEvent, m_pDispatcher,
        [this](const CEvent& e) {
            CReceiveBudget::Ticket ticket;
            if (e.IsFromServer())
                ticket = CReceiveBudget::Instance().Take(e.data.size());
            QMetaObject::invokeMethod(
                this, [this, e, ticket] { emit signal_ManInTheMiddleEvent(e); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    connect(this, &CEventThread::signal_HasPacket, m_pDispatcher, &CEventDispatcher::slot_SocketHasData);
    connect(this, &CEventThread::signal_AddEvent, m_pDispatcher, &CEventDispatcher::slot_AddEvent);
    connect(this, &CEventThread::signal_RegisterForEvent, m_pDispatcher, &CEventDispatcher::slot_RegisterForEvent);
    connect(this, &CEventThread::signal_UnRegisterForEvent, m_pDispatcher, &CEventDispatcher::slot_UnRegisterForEvent);
    connect(this, &CEventThread::signal_RegisterPlugin, m_pDispatcher, &CEventDispatcher::slot_RegisterPlugin);
    connect(this, &CEventThread::signal_UnRegisterPlugin, m_pDispatcher, &CEventDispatcher::slot_UnRegisterPlugin);
}

CEventThread::~CEventThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
    // Never started: the dispatcher was not deleted by the thread body.
    DetachDispatcher();
    delete m_pDispatcher;
}

void CEventThread::Start()
{
    start(QThread::HighestPriority);
}

void CEventThread::run()
{
    exec();
    // What is still queued to the dispatcher is dropped with it.
    DetachDispatcher();
    delete m_pDispatcher;
    m_pDispatcher = nullptr;
}

void CEventThread::SetPacketBridge(const std::shared_ptr<CPacketBridge>& bridge)
{
    if (isRunning() || !m_pDispatcher) {
        qWarning("the event thread takes its packet bridge before it starts");
        return;
    }
    DetachDispatcher();
    m_pBridge = bridge;
    if (!m_pBridge)
        return;
    CEventDispatcher* pDispatcher = m_pDispatcher;
    m_pBridge->Attach(CPacketBridge::DispatcherEnd, pDispatcher,
                      [pDispatcher](const QByteArray& packet) { pDispatcher->slot_SocketHasData(packet); });
}

void CEventThread::DetachDispatcher()
{
    if (m_pBridge)
        m_pBridge->Detach(CPacketBridge::DispatcherEnd, m_pDispatcher);
}

void CEventThread::SendPacketOut(const QByteArray& packet)
{
    if (m_pBridge)
        m_pBridge->Send(CPacketBridge::SocketEnd, packet);
    // Still relayed through the GUI thread for those that listen there (with
    // no bridge, the connection manager); off the socket's way.
    QMetaObject::invokeMethod(
        this, [this, packet] { emit signal_SendPacket(packet); }, Qt::QueuedConnection);
}

void CEventThread::AfterWaitingEvents(QObject* context, std::function<void()> done)
{
    // The guard is made and read in the GUI thread only.
    const QPointer<QObject> guard(context);
    auto finish = [guard, done] {
        if (guard)
            done();
    };
    if (!m_pDispatcher) {
        QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    // Queued behind what waits for the dispatcher; its turn queues the end
    // behind what the dispatcher handed to the GUI thread meanwhile.
    QMetaObject::invokeMethod(
        m_pDispatcher, [this, finish] { QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

void CEventThread::RegisterPlugin(CPluginInterface* pluginIF)
{
    emit signal_RegisterPlugin(pluginIF);
}

void CEventThread::UnRegisterPlugin(CPluginInterface* pluginIF)
{
    emit signal_UnRegisterPlugin(pluginIF);
}

void CEventThread::UnRegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2)
{
    if (pluginIF)
        emit signal_UnRegisterForEvent(pluginIF, tag1, tag2);
}

void CEventThread::slot_RegisterForEvent(QString tag1, QString tag2)
{
    CPluginInterface* pPlugin = qobject_cast<CPluginInterface*>(sender());
    if (!pPlugin)
        return;
    emit signal_RegisterForEvent(pPlugin, tag1.left(4), tag2.left(4));
}
