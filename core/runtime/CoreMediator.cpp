/*
 * Forwards the calls of start-up and shutdown to the single CManInTheMiddle object and the
 * managers it hands out. Start-up calls Create, FindPlugins and StartEventThread, then
 * StartPlugins and StartConnection once the thread has started. Outside that span, the calls that
 * need the mediator do nothing or answer null or false.
 */
#include "CoreMediator.h"

#include "CEventThread.h"
#include "CManInTheMiddle.h"
#include "CPluginManager.h"
#include "CSocketManager.h"

namespace {
CManInTheMiddle* Existing()
{
    // GetInstance alone would create the mediator on demand; checking first keeps a late call from
    // bringing it back.
    return CManInTheMiddle::IsExisting() ? CManInTheMiddle::GetInstance() : nullptr;
}

CPluginManager* PluginManager()
{
    CManInTheMiddle* pMediator = Existing();
    return pMediator ? pMediator->GetPluginManager() : nullptr;
}
} // namespace

namespace CoreMediator {

QObject* Create()
{
    return CManInTheMiddle::GetInstance();
}

bool IsExisting()
{
    return CManInTheMiddle::IsExisting();
}

void Destroy()
{
    CManInTheMiddle::DestroyInstance();
}

bool FindPlugins(QString* error)
{
    CPluginManager* pManager = PluginManager();
    if (!pManager) {
        if (error)
            *error = QStringLiteral("no plug-in manager");
        return false;
    }
    const bool found = pManager->FindPlugins();
    // The text is written on failure only; after a success the caller's string keeps its old
    // content.
    if (!found && error)
        *error = pManager->ErrorString();
    return found;
}

QThread* EventThread()
{
    CManInTheMiddle* pMediator = Existing();
    return pMediator ? pMediator->GetEventThread() : nullptr;
}

void StartEventThread()
{
    CManInTheMiddle* pMediator = Existing();
    // A missing thread passes silently here, so a caller that must report it asks EventThread
    // first.
    if (CEventThread* pThread = pMediator ? pMediator->GetEventThread() : nullptr)
        pThread->Start();
}

void StartPlugins()
{
    CPluginManager* pManager = PluginManager();
    if (!pManager)
        return;
    pManager->ConnectPlugins();
    pManager->InitPlugins();
    pManager->LetPluginsRegisterForEvents();
}

void AddLogoutMenuEntry()
{
    if (CManInTheMiddle* pMediator = Existing())
        pMediator->AddLogoutMenuEntry();
}

void StartConnection()
{
    CManInTheMiddle* pMediator = Existing();
    if (CSocketManager* pManager = pMediator ? pMediator->GetSocketManager() : nullptr)
        pManager->Start();
}

void OpenDesignerWindow()
{
    if (CManInTheMiddle* pMediator = Existing())
        pMediator->OpenDesignerWindow();
}

} // namespace CoreMediator
