#pragma once

#include "CPokerLobbyInterface.h"
#include "QuickSelection.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class CBeamDialogController;
class CBeamWidgetModel;
struct CEvent;
class CLobbyDataController;
class CLobbyDlgController;
class CLobbyIF;
class CLobbyCenterModel;
class CLobbyMenuModel;
class CLobbyModel;
class CLobbyUserInfoModel;
class CQuickActionDlgController;
class CTableWidgetModel;
class QObject;
class QWidget;

// What the core asks of the folders above it. The core knows no lobby type,
// list or panel by its class; the one file that knows them all
// (compose/LobbyComposition.cpp) answers here. A new lobby type, list or
// panel plugs in there, and the core does not change.
namespace LobbyComposition {

// Plug-in start: the QML types of the lobbies, the list icons, the quick
// lobby's selection area.
void RegisterTypes();
// Makes the window of the lobby type and readies it as that type wants.
// The plug-in's window and its guard are set where the type needs them: the
// widget windows get ready before they are known, the second-generation
// one shows itself once known.
void CreateWindow(CPokerLobbyInterface::ELobbyType type, CPokerLobbyInterface* plugin, CLobbyIF*& window,
                  QPointer<QObject>& object);
// The developer pages of the designer window.
void CreateDesignerPages(CPokerLobbyInterface* plugin);

// The controllers of the block that belong to the second-generation
// tournament lobby, made after the core's three and freed before them.
void BuildTypeControllers(SLobbyControllers& block);
void FreeTypeControllers(SLobbyControllers& block);

// The second-generation lobby's models, which the data controller holds
// whatever the lobby type; made with it, freed with it.
struct SLobby2Models
{
    CLobbyModel* pLobby = nullptr;
    CLobbyMenuModel* pMenu = nullptr;
    CLobbyUserInfoModel* pUserInfo = nullptr;
    CLobbyCenterModel* pCenter = nullptr;
};
SLobby2Models CreateLobby2Models();
void DestroyLobby2Models(SLobby2Models& models);
// The logo of the general theme in use, on the lobby model.
void SetLobbyLogo(const SLobby2Models& models, const QString& path);
// The selected table's and beam's models, the centre model's.
CTableWidgetModel* TableWidgetModel(const SLobby2Models& models);
CBeamWidgetModel* BeamWidgetModel(const SLobby2Models& models);

// The beam buy-in dialog's share of the routing: makes the dialog when none
// is alive and hands it the event; true when it took it.
bool ProcessBeamEvent(CPokerLobbyInterface* plugin, QPointer<QObject>& dialog, const CEvent& e);
CBeamDialogController* BeamDialog(QObject* dialog);

// The tournament lobbies: "TRNL"/"OPEN", the other "TRNL" events, a click
// on a list row and their end at shutdown.
void OpenTournament(quint32 id, QWidget* parent);
void ProcessTournamentEvent(CPokerLobbyInterface* plugin, const CEvent& e);
void DestroyTournamentLobbies();

// Around a new connection: the widget lobbies forget the list selection the
// server knew, the QML lobbies name their own again.
void ForgetListSelection(CPokerLobbyInterface::ELobbyType type);
void RefreshListSelection(CPokerLobbyInterface::ELobbyType type, CLobbyDataController* data);

// Shutdown: the lobbies' singletons after the window, then those that must
// outlive the controller block.
void DestroySingletons();
void DestroyAfterControllers();

// The packet controller's stations that end in a list, panel or model of
// the floors above.
bool ProcessListCachingPacket(CPokerLobbyInterface::ELobbyType type, CLobbyDataController* data,
                              const QByteArray& payload);
void ProcessQuickListStakes(const QByteArray& payload);
void ProcessBeamInfo(CLobbyDataController* data, const CEvent& e);
void ProcessWaitingList(CLobbyDataController* data, const CEvent& e);
// Today's announcement and its completed link, for the QML lobby's model.
void SetAnnouncementHtml(const QString& html);
void SetAnnouncementUrl(const QString& url);

// The quick-seat fallback dialog of the dialog controller: made with owner
// as parent, its answer connected to the owner's slot, and shown.
QObject* OpenQuickActionDlg(CLobbyDlgController* owner, QuickSelection::QuickActionDlgType type,
                            QuickSelection::QuickSelectionData data);
// An answered dialog only waits for its deletion.
bool IsQuickActionDlgOpen(QObject* dialog);
CQuickActionDlgController* QuickActionDlg(QObject* dialog);

} // namespace LobbyComposition
