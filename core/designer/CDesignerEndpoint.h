#pragma once

#include "CPluginInterface.h"

// The designer window's place among the event receivers: registered for the
// group "DESI" like a plug-in (but never loaded as one, so events routed by
// module id never reach it), it hands each announced page to the window. A
// page that no window takes is deleted, so none is left without an owner.
//
// The mediator owns it and deletes it only after its event thread has
// ended: the dispatcher keeps plain pointers to what registered.
class CDesignerEndpoint : public CPluginInterface
{
    Q_OBJECT
    // The event thread recognises what registers by the plug-in interface.
    Q_INTERFACES(CPluginInterface)

public:
    CDesignerEndpoint();

public slots:
    void ReceiveEvent(CEvent e) override;
    void Init() override {}
    void Shutdown() override {}
    QString GetName() const override { return QStringLiteral("Designer"); }
    QString GetAuthor() const override { return ExpectedAuthor(); }
    QString GetDescription() const override { return QStringLiteral("shows the designer pages"); }
    quint8 GetModuleID() const override { return 0; }
    quint32 GetVersion() const override { return 0; }
    void CreateDesignerPages() override {}
};
