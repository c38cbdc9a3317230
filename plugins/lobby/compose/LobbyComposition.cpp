// The one place that knows every folder of the lobby plug-in: it makes the
// lobby types' windows and models, the shared lists and panels, and answers
// the core's questions about them. Everything below this file knows none of
// the lobby types.

#include "LobbyComposition.h"

#include "CAnnouncementModel.h"
#include "CBeamDialogController.h"
#include "CBeamWidgetModel.h"
#include "CFilterModel.h"
#include "CGameButtons.h"
#include "CGameListsController.h"
#include "CGameSelectionModel.h"
#include "CInfoAreaModel.h"
#include "CLobbyCenterModel.h"
#include "CLobbyController.h"
#include "CLobbyDataController.h"
#include "CLobbyDlgController.h"
#include "CLobbyFilterModel.h"
#include "CLobbyIF.h"
#include "CLobbyListModel.h"
#include "CLobbyMenuModel.h"
#include "CLobbyModel.h"
#include "CLobbyPokerTablePreviewModel.h"
#include "CLobbyUserInfoModel.h"
#include "CLobbyViewController.h"
#include "CPokerLobbyDesignerPage.h"
#include "CPokerTrnLobbyDesignerPage.h"
#include "CQMLGameListsController.h"
#include "CQMLLobby2.h"
#include "CQMLLobbyController.h"
#include "CQMLTranslations.h"
#include "CQuickActionDlgController.h"
#include "CQuickEntries.h"
#include "CQuickSelectionController.h"
#include "CTableWidgetModel.h"
#include "CTrnLobbyActive.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnLobbyPacketController.h"
#include "CTrnWidgetModel.h"
#include "CUserAreaModel.h"
#include "LobbyDesignerEvents.h"
#include "LobbyEnums.h"
#include "LobbyListIcons.h"
#include "LobbyLog.h"

#include <QQmlEngine>

namespace {
// Longer than the second-generation page takes to load and draw its first
// frame on a loaded machine with software drawing (0.4-0.7 s measured).
constexpr int FirstPageFrameCapMs = 1500;

template <class Singleton> void DestroyIfExisting()
{
    if (Singleton::IsExisting())
        Singleton::DestroyInstance();
}

template <class... Types> void RegisterAnonymous()
{
    (static_cast<void>(qmlRegisterAnonymousType<Types>("CppModels", 1)), ...);
}

// Each singleton that exists, in the order named.
template <class... Singletons> void DestroyExisting()
{
    (DestroyIfExisting<Singletons>(), ...);
}
} // namespace

namespace LobbyComposition {

void RegisterTypes()
{
    LobbyListIcons::Init();
    // The quick lobby's selection area, for lobby type 2.
    CLobbyViewController::SetQuickSelectionFactory(
        [](QObject* parent) -> CUiController* { return new CQuickSelectionController(parent); });
    // Property types of the QML lobbies, never made by QML itself.
    RegisterAnonymous<CLobbyModel, CLobbyMenuModel, CLobbyUserInfoModel, CLobbyFilterModel, CLobbyListModel,
                      CLobbyCenterModel, CLobbyPokerTablePreviewModel, CBeamWidgetModel, CTableWidgetModel,
                      CLobbyDataController, CTrnLobbyModel, CTrnWidgetModel>();
    LobbyEnums::RegisterForQml();
}

void CreateWindow(CPokerLobbyInterface::ELobbyType type, CPokerLobbyInterface* plugin, CLobbyIF*& window,
                  QPointer<QObject>& object)
{
    if (type == CPokerLobbyInterface::LT_QML2) {
        auto* pLobby2 = new CQMLLobby2;
        window = pLobby2;
        object = pLobby2;
        // The page's first frame is the heaviest the window draws (its whole
        // scene synced while this thread waits, the renderer's programs made
        // on the same cores): the list that the new connection asks for at
        // once waits for it instead of sharing those turns.
        if (CLobbyDisplay* pDisplay = pLobby2->GetDisplay()) {
            plugin->PauseEvents(FirstPageFrameCapMs);
            QObject::connect(pDisplay, &CLobbyDisplay::signal_PageDrawn, plugin, &CPokerLobbyInterface::EndPause);
            QObject::connect(pDisplay, &QObject::destroyed, plugin, &CPokerLobbyInterface::EndPause);
        }
        pLobby2->Show(nullptr);
        return;
    }
    CLobbyMainController* pController = nullptr;
    if (type == CPokerLobbyInterface::LT_QML)
        pController = new CQMLLobbyController(plugin);
    else
        pController = new CLobbyController(plugin);
    pController->CreateView();
    pController->Init();
    pController->UpdateElements();
    window = pController;
    object = pController;
}

void CreateDesignerPages(CPokerLobbyInterface* plugin)
{
    // The core asks only on its designer window's own request; the pages
    // inject made-up replies, so they stay out of a player's program even
    // when asked for otherwise.
    if (!LobbyDesignerEvents::DeveloperMode()) {
        qCInfo(lcLobby) << "designer pages asked for while developer mode is off; ignored";
        return;
    }
    // Without a parent: the designer window takes them, or deletes them.
    plugin->AddDesignerPage(QStringLiteral("PokerLobby"), new CPokerLobbyDesignerPage(nullptr));
    plugin->AddDesignerPage(QStringLiteral("TrnLobby"), new CPokerTrnLobbyDesignerPage(nullptr));
}

void BuildTypeControllers(SLobbyControllers& block)
{
    block.m_pTrnDataController = new CTrnLobbyDataController(nullptr);
    block.m_pTrnPacketController = new CTrnLobbyPacketController(nullptr);
}

void FreeTypeControllers(SLobbyControllers& block)
{
    delete block.m_pTrnPacketController;
    block.m_pTrnPacketController = nullptr;
    delete block.m_pTrnDataController;
    block.m_pTrnDataController = nullptr;
}

SLobby2Models CreateLobby2Models()
{
    SLobby2Models models;
    models.pLobby = new CLobbyModel(nullptr);
    models.pMenu = new CLobbyMenuModel(nullptr);
    models.pUserInfo = new CLobbyUserInfoModel(nullptr);
    models.pCenter = new CLobbyCenterModel(models.pMenu, nullptr);
    return models;
}

void DestroyLobby2Models(SLobby2Models& models)
{
    // The centre model follows the menu model: it goes first.
    delete models.pCenter;
    delete models.pUserInfo;
    delete models.pMenu;
    delete models.pLobby;
    models = SLobby2Models();
}

void SetLobbyLogo(const SLobby2Models& models, const QString& path)
{
    models.pLobby->GetI_Logo()->SetSrc(path);
}

CTableWidgetModel* TableWidgetModel(const SLobby2Models& models)
{
    return models.pCenter->GetTableWidgetModel();
}

CBeamWidgetModel* BeamWidgetModel(const SLobby2Models& models)
{
    return models.pCenter->GetBeamModel();
}

bool ProcessBeamEvent(CPokerLobbyInterface* plugin, QPointer<QObject>& dialog, const CEvent& e)
{
    if (!dialog) {
        // Without a lobby window the dialog stands on its own.
        CLobbyIF* pWindow = plugin->GetLobbyIF();
        dialog = new CBeamDialogController(plugin, pWindow ? pWindow->GetWidget() : nullptr);
    }
    return static_cast<CBeamDialogController*>(dialog.data())->ProcessEvent(e);
}

CBeamDialogController* BeamDialog(QObject* dialog)
{
    return qobject_cast<CBeamDialogController*>(dialog);
}

void OpenTournament(quint32 id, QWidget* parent)
{
    CTrnLobbyController::OpenTournament(id, parent);
}

void ProcessTournamentEvent(CPokerLobbyInterface* plugin, const CEvent& e)
{
    CTrnLobbyController::ProcessEvents(e);
    // The second-generation lobby's tournament models read the same
    // replies; what they say of the event changes no routing.
    bool pass = true;
    if (CTrnLobbyPacketController* pTrnPackets = plugin->GetTrnPacketController())
        pTrnPackets->ProcessEvents(e, pass);
}

void DestroyTournamentLobbies()
{
    CTrnLobbyController::DestroyInstances();
}

void ForgetListSelection(CPokerLobbyInterface::ELobbyType type)
{
    if (type == CPokerLobbyInterface::LT_Classic || type == CPokerLobbyInterface::LT_Quick)
        CGameListsController::GetInstance()->ForgetNamedSelection();
}

void RefreshListSelection(CPokerLobbyInterface::ELobbyType type, CLobbyDataController* data)
{
    if (type == CPokerLobbyInterface::LT_QML) {
        // No lists controller yet: no list chosen, nothing to name.
        if (CQMLGameListsController::IsExisting())
            CQMLGameListsController::GetInstance()->RefreshListSelection();
        return;
    }
    if (type != CPokerLobbyInterface::LT_QML2)
        return;
    if (CLobbyListModel* pList = data->GetCenterModel()->GetListActive())
        pList->RefreshListSelection();
}

void DestroySingletons()
{
    // The QML lists' rows ask the filter model: before it.
    DestroyExisting<CGameButtons, CGameListsController, CQuickEntries, CQMLGameListsController, CGameSelectionModel,
                    CAnnouncementModel, CInfoAreaModel, CUserAreaModel, CQMLTranslations, CFilterModel>();
}

void DestroyAfterControllers()
{
    // Its model went with the controllers.
    DestroyExisting<CTrnLobbyActive>();
}

namespace {
bool TakeListCachingPacket(CPokerLobbyInterface::ELobbyType type, CLobbyDataController* data,
                           const QByteArray& payload)
{
    switch (type) {
    case CPokerLobbyInterface::LT_Classic:
    case CPokerLobbyInterface::LT_Quick: return CGameListsController::GetInstance()->ProcessListCachingPacket(payload);
    case CPokerLobbyInterface::LT_QML: {
        CQMLGameListsController* pLists = CQMLGameListsController::GetInstance();
        return pLists && pLists->ProcessListCachingPacket(payload);
    }
    case CPokerLobbyInterface::LT_QML2: {
        // Only the list the centre shows takes the stream.
        CLobbyListModel* pList = data ? data->GetCenterModel()->GetListActive() : nullptr;
        return pList && pList->ProcessListCachingPacket(payload);
    }
    default: return false;
    }
}
} // namespace

bool ProcessListCachingPacket(CPokerLobbyInterface::ELobbyType type, CLobbyDataController* data,
                              const QByteArray& payload)
{
    // The selected table's panel, in every lobby type, follows its row.
    if (data)
        data->GetTableWidgetModel()->FollowRow(payload);
    return TakeListCachingPacket(type, data, payload);
}

void ProcessQuickListStakes(const QByteArray& payload)
{
    CQuickEntries::GetInstance()->ProcessQuickListStakes(payload);
}

void ProcessBeamInfo(CLobbyDataController* data, const CEvent& e)
{
    data->GetBeamWidgetModel()->ProcessEvent(e);
}

void ProcessWaitingList(CLobbyDataController* data, const CEvent& e)
{
    data->GetTableWidgetModel()->ProcessEvent(e);
}

void SetAnnouncementHtml(const QString& html)
{
    if (CAnnouncementModel* pAnnouncements = CAnnouncementModel::GetInstance())
        pAnnouncements->SetAnnouncementHtml(html);
}

void SetAnnouncementUrl(const QString& url)
{
    if (CAnnouncementModel* pAnnouncements = CAnnouncementModel::GetInstance())
        pAnnouncements->SetAnnouncementUrl(url);
}

QObject* OpenQuickActionDlg(CLobbyDlgController* owner, QuickSelection::QuickActionDlgType type,
                            QuickSelection::QuickSelectionData data)
{
    auto* pDialog = new CQuickActionDlgController(owner, type, data);
    QObject::connect(pDialog, &CQuickActionDlgController::signal_QuickActionDlgButtonClicked, owner,
                     &CLobbyDlgController::slot_QuickActionDlgButtonClicked);
    pDialog->ShowWindow(true);
    return pDialog;
}

bool IsQuickActionDlgOpen(QObject* dialog)
{
    CQuickActionDlgController* pDialog = QuickActionDlg(dialog);
    return pDialog && !pDialog->IsAnswered();
}

CQuickActionDlgController* QuickActionDlg(QObject* dialog)
{
    return qobject_cast<CQuickActionDlgController*>(dialog);
}

} // namespace LobbyComposition
