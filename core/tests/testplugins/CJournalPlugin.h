#pragma once

#include "CPluginInterface.h"

#include <QVariantList>
#include <QVector>
#include <QtPlugin>

// A plug-in module for the plug-in manager's tests. One source builds several
// modules whose name, author, module id and interface are set at build time.
// Each writes the core's calls into a journal shared by every module (the
// application's property "kvPluginJournal"), so the order across plug-ins shows;
// the property "kvPluginInitFailure" (name to "report" or "throw") makes a
// named plug-in fail its Init().
class CJournalPlugin : public CPluginInterface
{
    Q_OBJECT
#ifdef KV_PROBE_NO_INTERFACE
    Q_PLUGIN_METADATA(IID "Kestrova.Other.Interface" FILE "journalplugin.json")
#else
    Q_PLUGIN_METADATA(IID KESTROVA_PLUGIN_IID FILE "journalplugin.json")
    Q_INTERFACES(CPluginInterface)
#endif

public:
    CJournalPlugin();

    // Target ids of the events received, in order.
    Q_INVOKABLE QVariantList received() const;
    Q_INVOKABLE int receivedCount() const
    {
        return m_vecReceived.size();
    }
    Q_INVOKABLE bool allFromServer() const
    {
        return m_bAllFromServer;
    }
    // Connections the core holds on the two outgoing signals.
    Q_INVOKABLE int coreConnections() const;

public slots:
    void ReceiveEvent(CEvent e) override;
    void RegisterForEvents() override;
    void Init() override;
    void Shutdown() override;
    QString GetName() const override;
    QString GetAuthor() const override;
    QString GetDescription() const override;
    quint8 GetModuleID() const override;
    quint32 GetVersion() const override;
    void CreateDesignerPages() override;

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void Journal(const QString& what) const;

    QVector<quint32> m_vecReceived;
    bool m_bAllFromServer = true;
};
