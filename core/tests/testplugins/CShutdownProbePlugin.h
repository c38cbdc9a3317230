#pragma once

#include "CPluginInterface.h"

#include <QtPlugin>

// A plug-in for the application's start-up and shutdown tests. It notes in
// the application's property "kvStartupJournal" when it is initialised,
// registered, connected and shut down, and, at shutdown, which process-wide
// objects are still there; while shutting down it saves a setting, as a real
// plug-in saves its window positions. Like the lobby, it asks the core for the
// login window once the first connection stands.
class CShutdownProbePlugin : public CPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTROVA_PLUGIN_IID FILE "journalplugin.json")
    Q_INTERFACES(CPluginInterface)

public:
    // The setting saved during Shutdown(): area client, key "designertab".
    static constexpr const char* SavedValue = "saved while shutting down";

public slots:
    void RegisterForEvents() override;
    void Init() override;
    void Shutdown() override;
    void ConnectionEstablished(quint16 connectionCount) override;
    QString GetName() const override { return QStringLiteral("ShutdownProbe"); }
    QString GetAuthor() const override { return ExpectedAuthor(); }
    QString GetDescription() const override { return QStringLiteral("start-up and shutdown probe"); }
    quint8 GetModuleID() const override { return 1; }
    quint32 GetVersion() const override { return 11245; }
    void CreateDesignerPages() override {}
};
