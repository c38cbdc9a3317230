#pragma once

#include "CHandHistoryModel.h"

#include <QList>
#include <QtGlobal>

class CGameModel;
class COptionsPage;
class CPluginInterfaceFunctions;
class CTableCustomView;
class CTableDialogController;
class CTableDialogViewController;
class CTableMainWindowController;
class CTranslationItem;
class QByteArray;
class QObject;
class QString;
class QWidget;

// What each floor of the table plug-in asks of the floors above it. The
// engine and the parts that draw a table know no window, plug-in or dialog
// by its class, the window knows no plug-in object; the one file that knows
// them all (plugin/TableComposition.cpp) answers here.
namespace TableComposition {

// Asked by the engine.

// The table windows by table id. Every one but IsTableExisting looks the
// window up as the registry does, making one for an id it does not know:
// ask IsTableExisting first where the window may be gone. The parts that
// draw a table ask these too.
bool IsTableExisting(quint32 tableId);
void SendPacket(quint32 tableId, char* buffer, unsigned short length, bool needLogin);
void SendToServer(quint32 tableId, const char* group, const QByteArray& payload, bool needLogin);
void RequestRebuy(quint32 tableId);
void RotateMyPlayerTo(quint32 tableId, quint8 position);
// A lost seat: the window shows `text` when there is one; with `leave` the
// same window then leaves the table, unless the box took it away.
void TellLostSeat(quint32 tableId, const CTranslationItem* text, bool leave);

// The turn popups: the table's decision is due at dueTime, 0 for none.
void UpdateTablePopup(quint32 tableId, quint32 dueTime);

// A table sound by its number (0 and unknown numbers play nothing), and the
// sound of a pot the user won.
void PlayTableSound(int sound, QWidget* widget);
void PlayCongratulationsSound(QWidget* widget);

// A hand the user played, for the hand-history store and text file.
void SaveOwnHand(const CHandHistoryModel::SHandHistoryInfo& hand);

// The table scene of a signal hub, made when the hub first needs it: a new
// view controller, child of the hub, wired to it both ways. The hub then
// hands it its model and draws it with the calls below.
CTableDialogViewController* CreateSceneView(CTableDialogController* hub);
QObject* SceneViewObject(CTableDialogViewController* view);
void InitSceneView(CTableDialogViewController* view);
void SetSceneViewGameModel(CTableDialogViewController* view, CGameModel* model);
void SetSceneViewParentWidget(CTableDialogViewController* view, QWidget* widget);
QWidget* SceneViewParentWidget(const CTableDialogViewController* view);

// Asked by the parts that draw a table.

// The table view's scene composition (CTableDialogViewController, which
// makes the view): the game model it shows (its object, to guard the view's
// pointer to it, is SceneViewObject above) and its rotation notice, chained
// to the view's own.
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

// More of the table windows by table id (see IsTableExisting above).
void EditNotesForPlayer(quint32 tableId, const QString& nickname);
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

// Asked by the window and the designer page. The plug-in object answers;
// while it is gone (before the loader made it, after it went, in tests
// without it) nothing is asked.

// Plugin() above, and:
// A plain connect to the table, no seat asked for: the window's way back
// after a lost connection.
void RequestConnectToTable(quint32 tableId);
// "RQTD" through the plug-in object; false while there is none.
bool RequestDisconnectFromTable(quint32 tableId, const char* reason);
// The "RQTD" packet, for a window that sends it on its own.
QByteArray DisconnectRequest(quint32 tableId, const char* reason);
// The plug-in's one auto top-up dialog, made when none is alive, shown.
void OpenAutoTopUpDlg();

// Asked by the plug-in object: the parts of the core's windows it hands out.

// The developer page of the designer window, without a parent.
QWidget* CreateDesignerPage();
// The table's pages of the core's options dialog, in their order, `parent`
// their owner.
QList<COptionsPage*> CreateOptionPages(QObject* parent);

} // namespace TableComposition
