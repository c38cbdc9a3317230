#pragma once

// The desktop's session bus, connected off the GUI thread. The first menu
// bar asks the bus whether the desktop shows a global menu, and the secret
// store asks it for the wallet; both wait for the connection in the GUI
// thread. Without a bus address the bus library first runs a launcher
// process (a fork of the whole client) and waits for it. Qt keeps the
// process's one session connection, made or failed, for every later asker,
// so a connection begun at the start is ready, or being made, by then.
namespace SessionBus {
// Begins the connection on a worker thread, once per process.
void ConnectEarly();
// The early connection has been tried (whether a bus answered or not).
bool IsTried();
} // namespace SessionBus
