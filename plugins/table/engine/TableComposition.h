#pragma once

#include <QtGlobal>

class CGameModel;
class CPluginInterfaceFunctions;
class CTableCustomView;
class CTableDialogViewController;
class CTableMainWindowController;
class QByteArray;
class QObject;
class QString;

// What the floors below the table window ask of the floors above them. The
// engine and the parts that draw a table know no window, plug-in or dialog
// by its class; the one file that knows them all (plugin/TableComposition.cpp)
// answers here.
namespace TableComposition {

// Asked by the engine.

// Asked by the parts that draw a table.

// The table view's scene composition (CTableDialogViewController, which
// makes the view): its object, to guard the view's pointer to it; the game
// model it shows; and its rotation notice, chained to the view's own.
QObject* SceneObject(CTableDialogViewController* scene);
CGameModel* SceneGameModel(const CTableDialogViewController* scene);
void FollowTableRotation(CTableDialogViewController* scene, CTableCustomView* view);

// The table plug-in's object by the core's plug-in functions (web pages,
// packets and events through the core); null before the loader made it and
// after it is gone.
CPluginInterfaceFunctions* Plugin();
// The module id the table plug-in's packets carry.
quint8 TableModuleID();
// A seat offered from a waiting list, taken: the plug-in's standard
// connection to the table at that seat; nothing without the plug-in object.
void ConnectToReservedSeat(quint32 tableId, quint8 seat);

// The table windows by table id. Every one but IsTableExisting looks the
// window up as the registry does, making one for an id it does not know:
// ask IsTableExisting first where the window may be gone.
bool IsTableExisting(quint32 tableId);
void RequestRebuy(quint32 tableId);
void RotateMyPlayerTo(quint32 tableId, quint8 position);
void EditNotesForPlayer(quint32 tableId, const QString& nickname);
void SendToServer(quint32 tableId, const char* group, const QByteArray& payload, bool needLogin);
// All table windows at once, and their arrangement on the screens.
void DoDealMeOutOnAllTables();
void DoImBackOnAllTables();
void SetOriginalSize(quint32 tableId);
void SetTablesCascade(quint32 tableId);
void SetTablesTile(quint32 tableId);

// The window that owns a table's buy-in or tournament rebuy dialog, held by
// the dialog as the window's object; the others take that object (null
// does nothing, or gives no model).
QObject* TableWindowObject(CTableMainWindowController* window);
CGameModel* TableWindowGameModel(QObject* window);
void TableWindowSendPacket(QObject* window, char* buffer, unsigned short length, bool needLogin);
void TableWindowRequestRebuy(QObject* window);
void TableWindowRequestTakeSeat(QObject* window, quint8 seat);

} // namespace TableComposition
