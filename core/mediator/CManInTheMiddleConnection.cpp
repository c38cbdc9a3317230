// The mediator's side of the connection manager. The manager is not part of
// this build yet: the state reads as not connected and packets for the server
// reach the event thread, which hands them to whoever is wired to it.
#include "CManInTheMiddle.h"

CSocketManager* CManInTheMiddle::GetSocketManager() const
{
    return nullptr;
}

quint32 CManInTheMiddle::GetConnectionState() const
{
    return 0;
}

void CManInTheMiddle::CreateSocketManager() {}

void CManInTheMiddle::ConnectSocketManager() {}

void CManInTheMiddle::DeleteSocketManager() {}

void CManInTheMiddle::DeleteSocketManagerLater() {}
