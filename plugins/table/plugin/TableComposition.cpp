// The one place that knows every floor of the table plug-in: it answers what
// the engine and the table's parts ask of the window and the plug-in.
#include "TableComposition.h"

#include "CPokerTableInterface.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CTableMainWindowController.h"

#include <QByteArray>
#include <QString>

namespace TableComposition {

// Asked by the parts that draw a table.

QObject* SceneObject(CTableDialogViewController* scene)
{
    return scene;
}

CGameModel* SceneGameModel(const CTableDialogViewController* scene)
{
    return scene->GetGameModel();
}

void FollowTableRotation(CTableDialogViewController* scene, CTableCustomView* view)
{
    QObject::connect(scene, &CTableDialogViewController::signal_TableRotationChanged, view,
                     &CTableCustomView::signal_TableRotationChanged);
}

CPluginInterfaceFunctions* Plugin()
{
    return CPokerTableInterface::GetInstance();
}

quint8 TableModuleID()
{
    return CTableMainWindowController::TableModuleID;
}

void ConnectToReservedSeat(quint32 tableId, quint8 seat)
{
    if (CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance())
        pPlugin->RequestConnectToTable(tableId, CPokerTableInterface::TCT_Standard, seat);
}

bool IsTableExisting(quint32 tableId)
{
    return CTableMainWindowController::IsExisting(tableId);
}

void RequestRebuy(quint32 tableId)
{
    CTableMainWindowController::GetInstance(tableId)->RequestRebuy();
}

void RotateMyPlayerTo(quint32 tableId, quint8 position)
{
    CTableMainWindowController::GetInstance(tableId)->RotateMyPlayerTo(position);
}

void EditNotesForPlayer(quint32 tableId, const QString& nickname)
{
    CTableMainWindowController::GetInstance(tableId)->EditNotesForPlayer(nickname);
}

void SendToServer(quint32 tableId, const char* group, const QByteArray& payload, bool needLogin)
{
    CTableMainWindowController::GetInstance(tableId)->SendToServer(group, payload, needLogin);
}

void DoDealMeOutOnAllTables()
{
    CTableMainWindowController::DoDealMeOutOnAllTables();
}

void DoImBackOnAllTables()
{
    CTableMainWindowController::DoImBackOnAllTables();
}

void SetOriginalSize(quint32 tableId)
{
    CTableMainWindowController::SetOriginalSize(tableId);
}

void SetTablesCascade(quint32 tableId)
{
    CTableMainWindowController::SetTablesCascade(tableId);
}

void SetTablesTile(quint32 tableId)
{
    CTableMainWindowController::SetTablesTile(tableId);
}

QObject* TableWindowObject(CTableMainWindowController* window)
{
    return window;
}

CGameModel* TableWindowGameModel(QObject* window)
{
    CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window);
    return pWindow ? pWindow->GetGameModel() : nullptr;
}

void TableWindowSendPacket(QObject* window, char* buffer, unsigned short length, bool needLogin)
{
    if (CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window))
        pWindow->SendPacket(buffer, length, needLogin);
}

void TableWindowRequestRebuy(QObject* window)
{
    if (CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window))
        pWindow->RequestRebuy();
}

void TableWindowRequestTakeSeat(QObject* window, quint8 seat)
{
    if (CTableMainWindowController* pWindow = qobject_cast<CTableMainWindowController*>(window))
        pWindow->RequestTakeSeat(seat);
}

} // namespace TableComposition
