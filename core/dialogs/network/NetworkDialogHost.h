#pragma once

class CNetworkDialogController;
class CSocketManager;

// The network dialog as the connection manager drives it: the manager only
// announces "shown with attempt c of m" and "closed"; here the first
// announcement creates the dialog (a child of the manager), every one updates
// and raises it, closing hides it and deletes it on the next turn of the event
// loop, and its Retry restarts the connection.
namespace NetworkDialogHost {

void Attach(CSocketManager* manager);
// The dialog the manager shows now, or null.
CNetworkDialogController* DialogOf(const CSocketManager* manager);

} // namespace NetworkDialogHost
