#include "CPluginInterface.h"

CPluginInterface::CPluginInterface() = default;

// A plug-in that leaves the notices alone ignores them.
void CPluginInterface::ReceiveEvent(CEvent) {}
void CPluginInterface::RegisterForEvents() {}
void CPluginInterface::ConnectionEstablished(quint16) {}
void CPluginInterface::ConnectionStateChanged(EConnectionState::type) {}
void CPluginInterface::LoginFailed(QString) {}

// Overrides may call it; there is nothing to create here.
void CPluginInterface::CreateDesignerPages() {}
