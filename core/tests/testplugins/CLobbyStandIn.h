#pragma once

#include "CPluginInterface.h"

#include <QtPlugin>

// A plug-in module standing in for the lobby in the mediator's tests. It
// writes what reaches it from the core into the application's property
// "kvLobbyJournal", one line each: "connected N", "state N", "login failed
// TEXT", "login state 0|1" and "event GROUP/TAG HEX" for the events it
// registers for ("PKRT", the table plug-in's group, to see the tables the
// core reopens). Asked for designer pages, it announces one, "Stand-in ü",
// and writes "designer page".
class CLobbyStandIn : public CPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTROVA_PLUGIN_IID FILE "journalplugin.json")
    Q_INTERFACES(CPluginInterface)

public:
    CLobbyStandIn();

public slots:
    void ReceiveEvent(CEvent e) override;
    void RegisterForEvents() override;
    void ConnectionEstablished(quint16 connectionCount) override;
    void ConnectionStateChanged(EConnectionState::type state) override;
    void LoginFailed(QString reason) override;
    void Init() override;
    void Shutdown() override;
    QString GetName() const override;
    QString GetAuthor() const override;
    QString GetDescription() const override;
    quint8 GetModuleID() const override;
    quint32 GetVersion() const override;
    void CreateDesignerPages() override;

private:
    QMetaObject::Connection m_LoginState;
    void Journal(const QString& line) const;
};
