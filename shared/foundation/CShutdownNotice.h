#pragma once

#include "orvelle_global.h"

#include <QObject>

// Announces the start of the application's shutdown, before the first
// process-wide singleton is released: the user, the settings and the stores
// are all still there. The plug-ins' own Shutdown() runs only after the core
// released the user, too late for work that needs it (a table's last hand
// for the player's history). Singletons::BeginShutdown() emits it, in the GUI
// thread; the object itself lives as long as the process.
class ORVELLE_EXPORT CShutdownNotice : public QObject
{
    Q_OBJECT

public:
    static CShutdownNotice* GetInstance();

signals:
    void signal_ShutdownBegins();

private:
    CShutdownNotice() = default;
};
