/*
 * Answers the plug-in interface with fixed values, registers for the one event "TEST", and keeps a
 * flag that Init() sets and Shutdown() clears; the designer pages are left to the base class.
 */
#include "CTestPlugin.h"

CTestPlugin::CTestPlugin() = default;

void CTestPlugin::RegisterForEvents()
{
    RegisterForEvent(QStringLiteral("TEST"), QString());
}
void CTestPlugin::Init()
{
    m_bInitialised = true;
}
void CTestPlugin::Shutdown()
{
    m_bInitialised = false;
}
QString CTestPlugin::GetName() const
{
    return QStringLiteral("Test plug-in");
}
QString CTestPlugin::GetAuthor() const
{
    return QStringLiteral("KESTROVA");
}
QString CTestPlugin::GetDescription() const
{
    return QStringLiteral("Loader check");
}
quint8 CTestPlugin::GetModuleID() const
{
    return 3;
}
quint32 CTestPlugin::GetVersion() const
{
    return 11245;
}
void CTestPlugin::CreateDesignerPages()
{
    CPluginInterface::CreateDesignerPages();
}
