#include "NetworkDialogHost.h"

#include "CNetworkDialogController.h"
#include "CSocketManager.h"

namespace NetworkDialogHost {

CNetworkDialogController* DialogOf(const CSocketManager* manager)
{
    return manager ? manager->findChild<CNetworkDialogController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void Attach(CSocketManager* manager)
{
    QObject::connect(manager, &CSocketManager::signal_NetworkDialogShown, manager,
                     [manager](quint16 current, quint16 count) {
                         CNetworkDialogController* pDialog = DialogOf(manager);
                         if (!pDialog) {
                             pDialog = new CNetworkDialogController(manager);
                             QObject::connect(pDialog, &CNetworkDialogController::signal_RetryButtonClicked, manager,
                                              &CSocketManager::slot_RestartConnectToServer);
                         }
                         pDialog->SetCheckServer(current, count);
                         pDialog->ShowWindow(true);
                         pDialog->PopupWindow();
                     });
    QObject::connect(manager, &CSocketManager::signal_NetworkDialogClosed, manager, [manager] {
        CNetworkDialogController* pDialog = DialogOf(manager);
        if (!pDialog)
            return;
        // Later, not at once: the close may come from inside the dialog's own
        // signal (Retry). Out of the manager's children at once, so the next
        // announcement makes a new dialog.
        pDialog->ShowWindow(false);
        pDialog->setParent(nullptr);
        pDialog->deleteLater();
    });
}

} // namespace NetworkDialogHost
