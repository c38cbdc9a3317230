#pragma once

#include "CPluginInterfaceFunctions.h"
#include "Tags.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QTimer>

// The core as one plug-in sees it, for the tests: it records every event
// the plug-in sends and, like the core's dispatcher, hands the internal
// events back to the plug-in when they are addressed to its module id or
// to a group (and tag) it registered for, on a later turn of the event
// loop, after the sender's click handler has returned. What no plug-in
// takes (server requests, other plug-ins' events) is only recorded;
// announced designer pages are kept and deleted with the recorder.
class CRecordingCore : public QObject
{
public:
    explicit CRecordingCore(CPluginInterfaceFunctions* plugin, quint8 moduleID) : m_pPlugin(plugin), m_ucModule(moduleID)
    {
        connect(plugin, &CPluginInterfaceFunctions::signal_RegisterForEvent, this,
                [this](QString tag1, QString tag2) { m_Registered.insert(qMakePair(tag1, tag2)); });
        connect(plugin, &CPluginInterfaceFunctions::signal_SendEvent, this, &CRecordingCore::Take);
        plugin->RegisterEvents();
    }

    ~CRecordingCore() override
    {
        for (const CEvent& e : qAsConst(m_Events)) {
            if (e.Tag1() == KvTag("DESI") && e.Tag2() == KvTag("ADDW"))
                delete e.object.data();
        }
    }

    const QList<CEvent>& Events() const { return m_Events; }
    // The events of one group and tag, in the order sent.
    QList<CEvent> Events(const char (&tag1)[5], const char (&tag2)[5]) const
    {
        QList<CEvent> out;
        for (const CEvent& e : m_Events) {
            if (e.Tag1() == KvTag(tag1) && e.Tag2() == KvTag(tag2))
                out << e;
        }
        return out;
    }
    int Delivered() const { return m_iDelivered; }
    int Pending() const { return m_iPending; }
    void Clear() { m_Events.clear(); }

private:
    bool Takes(const CEvent& e) const
    {
        if (e.moduleID != 0)
            return e.moduleID == m_ucModule;
        return m_Registered.contains(qMakePair(e.Tag1Text(), QString())) ||
               m_Registered.contains(qMakePair(e.Tag1Text(), e.Tag2Text()));
    }

    void Take(const CEvent& e)
    {
        m_Events << e;
        // The core's own requests never come back.
        if (e.Tag1() == KvTag("P2ME") || e.Tag1() == KvTag("DESI") || !Takes(e))
            return;
        ++m_iPending;
        QTimer::singleShot(0, this, [this, e] {
            --m_iPending;
            if (!m_pPlugin)
                return;
            ++m_iDelivered;
            m_pPlugin->emit_ReceiveEvent(e);
        });
    }

    QPointer<CPluginInterfaceFunctions> m_pPlugin;
    quint8 m_ucModule;
    QSet<QPair<QString, QString>> m_Registered;
    QList<CEvent> m_Events;
    int m_iDelivered = 0;
    int m_iPending = 0;
};
