#pragma once

#include "CPluginInterface.h"

#include <QtPlugin>

// The smallest complete plug-in: used to check that a module built like the
// real ones loads and casts to the plug-in interface.
class CTestPlugin : public CPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTROVA_PLUGIN_IID FILE "testplugin.json")
    Q_INTERFACES(CPluginInterface)

public:
    CTestPlugin();

public slots:
    void RegisterForEvents() override;
    void Init() override;
    void Shutdown() override;
    QString GetName() const override;
    QString GetAuthor() const override;
    QString GetDescription() const override;
    quint8 GetModuleID() const override;
    quint32 GetVersion() const override;
    void CreateDesignerPages() override;

private:
    bool m_bInitialised = false;
};
