#pragma once

#include "CEvent.h"
#include "CPacketLayerWrapper.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class CPluginInterface;

// The router of the event thread: splits server packets into one event per
// sub-packet, keeps the core's own events for the core, and delivers the rest
// to the plug-ins by module id or by their group and tag registrations.
//
// It holds plain plug-in pointers: plug-in objects are never deleted while
// the client runs, and the event thread is stopped before they go.
class CEventDispatcher : public QObject
{
    Q_OBJECT

public:
    explicit CEventDispatcher(QObject* parent = nullptr);

    // True when the event is the core's and has been emitted to it.
    bool CheckForLocalEvent(const CEvent& e);
    // Delivery to the plug-ins; false when the event's tags are unusable.
    bool SendEvent(const CEvent& e);

    void RegisterPlugin(CPluginInterface* pluginIF);
    void UnRegisterPlugin(CPluginInterface* pluginIF);
    void UnRegisterForEvent(CPluginInterface* pluginIF, const QString& tag1, const QString& tag2);

    // The registration keys in force ("LOBB", "LOBBTLSL") and who is listed
    // under one, in delivery order.
    QStringList RegisteredKeys() const;
    QList<CPluginInterface*> RegisteredFor(const QString& key) const;

public slots:
    void slot_SocketHasData(QByteArray data);
    void slot_AddEvent(CEvent e);
    void slot_RegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2);
    void slot_UnRegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2);
    void slot_RegisterPlugin(CPluginInterface* pluginIF);
    void slot_UnRegisterPlugin(CPluginInterface* pluginIF);

signals:
    // One finished packet for the server.
    void signal_SendPacket(QByteArray packet);
    // One event the core handles itself.
    void signal_ManInTheMiddleEvent(CEvent e);

private:
    // A registration key: the group tag in the low half, the payload tag (0
    // for the whole group) in the high half.
    using Key = quint64;

    // Server packets that only the client itself may make are dropped here.
    bool RefuseServerRequest(const CEvent& e) const;
    void Deliver(const QList<CPluginInterface*>& plugins, const CEvent& e) const;
    // Removes the plug-in from every key of the group (every key at all
    // without a group) whose payload tag matches; tag 0 matches any.
    void UnRegister(CPluginInterface* pluginIF, bool allGroups, quint32 group, quint32 tag);

    QList<CPluginInterface*> m_listPlugins;
    QHash<Key, QList<CPluginInterface*>> m_hashRegisteredEvents;
    CPacketLayerWrapper m_packetLayer;
};
