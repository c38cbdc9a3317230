#pragma once

#include "CPluginInterface.h"

#include <QList>
#include <QStringList>
#include <QThread>

// An in-process plug-in for the router's tests: records what it receives, on
// which thread, and appends its name to a delivery log shared by several
// probes, so the order across plug-ins shows.
class CProbePlugin : public CPluginInterface
{
    Q_OBJECT
    Q_INTERFACES(CPluginInterface)

public:
    CProbePlugin(const QString& name, quint8 moduleID, QStringList* pDeliveries = nullptr)
        : m_strName(name), m_uiModuleID(moduleID), m_pDeliveries(pDeliveries)
    {}

    // Registrations RegisterForEvents() asks for: "GROUP" or "GROUP TAG".
    QStringList registrations;
    QList<CEvent> received;
    QList<QThread*> receivedOn;
    QStringList notices;

    void RegisterForEvents() override
    {
        for (const QString& r : qAsConst(registrations)) {
            const QStringList tags = r.split(QLatin1Char(' '));
            RegisterForEvent(tags.value(0), tags.value(1));
        }
    }
    void ReceiveEvent(CEvent e) override
    {
        received << e;
        receivedOn << QThread::currentThread();
        if (m_pDeliveries)
            *m_pDeliveries << m_strName;
    }
    void ConnectionEstablished(quint16 count) override { notices << QStringLiteral("connected %1").arg(count); }
    void Init() override {}
    void Shutdown() override {}
    QString GetName() const override { return m_strName; }
    QString GetAuthor() const override { return ExpectedAuthor(); }
    QString GetDescription() const override { return QString(); }
    quint8 GetModuleID() const override { return m_uiModuleID; }
    quint32 GetVersion() const override { return 1; }
    void CreateDesignerPages() override {}

private:
    QString m_strName;
    quint8 m_uiModuleID;
    QStringList* m_pDeliveries;
};
