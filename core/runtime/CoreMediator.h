#pragma once

#include <QString>

class QObject;
class QThread;

// What the application's start-up and shutdown use of the core mediator: its
// creation and release, the plug-ins, the event thread, the log-out entry and
// the first connection. The one place that knows how the mediator is built.
namespace CoreMediator {

// Creates the mediator on first use; null when that failed. The object emits
// signal_ShutDown(bool restart) once the core has finished disconnecting.
QObject* Create();
bool IsExisting();
// Deletes the mediator at once: the connection goes, the event thread ends
// and the plug-ins are shut down before this returns.
void Destroy();

// Scans the plug-in folder; false, with the reason in `error`, when no
// plug-in was accepted.
bool FindPlugins(QString* error);
// The mediator's event thread, or null.
QThread* EventThread();
// Starts the event thread at the highest priority.
void StartEventThread();
// Connects, initialises and registers the plug-ins for events, in this order.
void StartPlugins();
void AddLogoutMenuEntry();
// Starts the connection manager: network dialog, key and first attempt.
void StartConnection();
// The designer window with the pages, in developer mode only.
void OpenDesignerWindow();

} // namespace CoreMediator
