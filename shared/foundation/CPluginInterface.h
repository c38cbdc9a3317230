#pragma once

#include "CPluginInterfaceFunctions.h"
#include "orvelle_global.h"

#define KESTROVA_PLUGIN_IID "Kestrova.Plugin.Interface"

// The abstract base of every plug-in's root object: the life-cycle and
// identification operations the core calls on a loaded plug-in.
class ORVELLE_EXPORT CPluginInterface : public CPluginInterfaceFunctions
{
    Q_OBJECT

public:
    CPluginInterface();

    // The author every plug-in of the system reports; the core rejects others.
    static QString ExpectedAuthor() { return QStringLiteral("KESTROVA"); }

public slots:
    void ReceiveEvent(CEvent e) override;
    void RegisterForEvents() override;
    void ConnectionEstablished(quint16 connectionCount) override;
    void ConnectionStateChanged(EConnectionState::type state) override;
    void LoginFailed(QString reason) override;
    virtual void Init() = 0;
    virtual void Shutdown() = 0;
    virtual QString GetName() const = 0;
    virtual QString GetAuthor() const = 0;
    virtual QString GetDescription() const = 0;
    virtual quint8 GetModuleID() const = 0;
    virtual quint32 GetVersion() const = 0;
    virtual void CreateDesignerPages() = 0;
};

Q_DECLARE_INTERFACE(CPluginInterface, KESTROVA_PLUGIN_IID)
