#pragma once

#include "CHandHistoryModel.h"

#include <QtGlobal>

class CGameModel;
class CTableDialogController;
class CTableDialogViewController;
class CTranslationItem;
class QByteArray;
class QObject;
class QWidget;

// What the floors below the table window ask of the floors above them. The
// engine and the parts that draw a table know no window, plug-in or dialog
// by its class; the one file that knows them all (plugin/TableComposition.cpp)
// answers here.
namespace TableComposition {

// Asked by the engine.

// The table window of a table id. Every call but the first looks the window
// up and makes it when there is none, as the window's own look-up does.
bool IsTableWindowExisting(quint32 tableId);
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

} // namespace TableComposition
