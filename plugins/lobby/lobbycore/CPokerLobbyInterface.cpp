#include "CPokerLobbyInterface.h"
#include "CPokerLobbyDesignerPage.h"
#include "CPokerTrnLobbyDesignerPage.h"
#include "LobbyDesignerEvents.h"
#include "CLobbyViewController.h"
#include "CQuickEntries.h"
#include "CQuickSelectionController.h"

#include "CAnnouncementModel.h"
#include "CInfoAreaModel.h"
#include "CConfig.h"
#include "CUserAreaModel.h"
#include "CFilterModel.h"
#include "CGameButtons.h"
#include "CGameListsController.h"
#include "CLobbyController.h"
#include "CLobbyDataController.h"
#include "CLobbyFilterModel.h"
#include "CLobbyListModel.h"
#include "CLobbyPokerTablePreviewModel.h"
#include "CLobbyDlgController.h"
#include "CLobbyPacketController.h"
#include "CQMLGameListsController.h"
#include "CGameSelectionModel.h"
#include "CQMLLobby2.h"
#include "CQMLLobbyController.h"
#include "LobbyEnums.h"
#include "CQMLTranslations.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CSettings.h"
#include "CBeamDialogController.h"
#include "CBeamWidgetModel.h"
#include "CTableWidgetModel.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyActive.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnLobbyPacketController.h"
#include "CTrnWidgetModel.h"
#include "CWebSessionHandler.h"
#include "CWireWriter.h"
#include "LobbyListIcons.h"
#include "LobbyLog.h"
#include "MenuDefines.h"
#include "Tags.h"
#include "WebSessionPackets.h"

#include <QPointer>
#include <QQmlEngine>
#include <QWidget>

namespace {
CPokerLobbyInterface* s_pInstance = nullptr;

QWidget* EventWidget(const CEvent& e)
{
    return qobject_cast<QWidget*>(e.object.data());
}

const char* LobbyTypeWord(CPokerLobbyInterface::ELobbyType type)
{
    switch (type) {
    case CPokerLobbyInterface::LT_Classic: return "classic";
    case CPokerLobbyInterface::LT_Quick: return "quick";
    case CPokerLobbyInterface::LT_QML2: return "qml2";
    case CPokerLobbyInterface::LT_QML: break;
    }
    return "qml";
}
} // namespace

void SLobbyControllers::Build()
{
    m_pDataController = new CLobbyDataController(nullptr);
    m_pPacketController = new CLobbyPacketController(nullptr);
    m_pDlgController = new CLobbyDlgController(nullptr);
    m_pTrnDataController = new CTrnLobbyDataController(nullptr);
    m_pTrnPacketController = new CTrnLobbyPacketController(nullptr);
    m_bBuilt = true;
}

SLobbyControllers::~SLobbyControllers()
{
    delete m_pTrnPacketController;
    delete m_pTrnDataController;
    delete m_pDlgController;
    delete m_pPacketController;
    delete m_pDataController;
}

CPokerLobbyInterface::CPokerLobbyInterface()
{
    s_pInstance = this;
    ChooseLobbyType();
    Controllers();
}

CPokerLobbyInterface::~CPokerLobbyInterface()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CPokerLobbyInterface* CPokerLobbyInterface::GetInstance()
{
    return s_pInstance;
}

void CPokerLobbyInterface::ConvertLobbyType(QList<ELobbyType>& list, const QString& text)
{
    list.clear();
    if (text.isEmpty()) {
        list << LT_QML << LT_Classic << LT_Quick << LT_QML2;
        return;
    }
    struct SWord
    {
        const char* word;
        ELobbyType type;
    };
    // qml2 before qml, so the longer word wins.
    static const SWord Words[] = {{"qml2", LT_QML2}, {"qml", LT_QML}, {"quick", LT_Quick}, {"classic", LT_Classic}};
    int position = 0;
    while (position < text.size()) {
        int step = 1;
        for (const SWord& entry : Words) {
            const QLatin1String word(entry.word);
            if (text.midRef(position).startsWith(word, Qt::CaseInsensitive)) {
                list << entry.type;
                step = word.size() + 1; // the word and one separator
                break;
            }
        }
        position += step;
    }
    if (list.isEmpty())
        list << LT_QML;
}

void CPokerLobbyInterface::ChooseLobbyType()
{
    ConvertLobbyType(m_listAllowedTypes, CConfig::GetInstance()->GetPokerLobbyType());
    const QString chosen = CSettings::GetInstance()->GetPokerLobbyType().toLower();
    if (chosen.isEmpty()) {
        m_eLobbyType = m_listAllowedTypes.first();
    } else {
        QList<ELobbyType> named;
        ConvertLobbyType(named, chosen);
        m_eLobbyType = named.first();
    }
    if (!m_listAllowedTypes.contains(m_eLobbyType))
        m_eLobbyType = m_listAllowedTypes.first();
}

void CPokerLobbyInterface::SetLobbyType(ELobbyType type)
{
    if (!m_listAllowedTypes.contains(type))
        return;
    CSettings::GetInstance()->SetPokerLobbyType(QLatin1String(LobbyTypeWord(type)), this, true);
}

SLobbyControllers* CPokerLobbyInterface::Controllers()
{
    // Only after Shutdown(): a late caller gets a fresh block.
    if (!m_pControllers) {
        m_pControllers = new SLobbyControllers;
        m_pControllers->Build();
    }
    return m_pControllers;
}

CLobbyDataController* CPokerLobbyInterface::GetDataController()
{
    return Controllers()->m_pDataController;
}

CLobbyPacketController* CPokerLobbyInterface::GetPacketController()
{
    return Controllers()->m_pPacketController;
}

CLobbyDlgController* CPokerLobbyInterface::GetDlgController()
{
    return Controllers()->m_pDlgController;
}

CTrnLobbyDataController* CPokerLobbyInterface::GetTrnDataController()
{
    return Controllers()->m_pTrnDataController;
}

CTrnLobbyPacketController* CPokerLobbyInterface::GetTrnPacketController()
{
    return Controllers()->m_pTrnPacketController;
}

void CPokerLobbyInterface::CreateLobby()
{
    if (GetLobbyIF())
        return;
    if (m_eLobbyType == LT_QML2) {
        auto* pLobby2 = new CQMLLobby2;
        m_pLobby = pLobby2;
        m_pLobbyObject = pLobby2;
        pLobby2->Show(nullptr);
    } else {
        CLobbyMainController* pController = nullptr;
        if (m_eLobbyType == LT_QML)
            pController = new CQMLLobbyController(this);
        else
            pController = new CLobbyController(this);
        pController->CreateView();
        pController->Init();
        pController->UpdateElements();
        m_pLobby = pController;
        m_pLobbyObject = pController;
    }

    QWidget* pWidget = m_pLobby->GetWidget();
    CMenuManager* pMenus = CMenuManager::GetInstance();
    for (const QString& name : {MenuDefines::str_MENU_MYACCOUNT, MenuDefines::str_MENU_OPTIONS}) {
        if (CMenu* pMenu = pMenus->GetMenu(name))
            pMenu->AddParameter(MenuDefines::str_PARAM_WIDGETPOINTER, QVariant::fromValue(QPointer<QWidget>(pWidget)));
    }
}

CLobbyIF* CPokerLobbyInterface::GetLobbyIF() const
{
    return m_pLobbyObject ? m_pLobby : nullptr;
}

void CPokerLobbyInterface::OpenLobby()
{
    if (CLobbyIF* pLobby = GetLobbyIF())
        pLobby->Show(nullptr);
}

void CPokerLobbyInterface::CloseLobby()
{
    CLobbyIF* pLobby = GetLobbyIF();
    m_pLobby = nullptr;
    m_pLobbyObject = nullptr;
    delete pLobby;
}

void CPokerLobbyInterface::OpenTable(quint32 tableID, QWidget* parent)
{
    SendOpenTable(tableID, 1, 255, parent);
}

void CPokerLobbyInterface::SeatMe(quint32 tableID, quint8 seat, QWidget* parent)
{
    SendOpenTable(tableID, 4, seat, parent);
}

void CPokerLobbyInterface::SendOpenTable(quint32 tableID, quint8 mode, quint8 seat, QWidget* parent)
{
    const QByteArray data = CWireWriter().WriteU32(tableID).WriteU8(mode).WriteU8(seat).Data();
    SendInternEvent(CEvent("PKRT", "OPEN", 0, 0, data, parent), mode == 4);
}

void CPokerLobbyInterface::OpenBuddyList(QWidget* parent)
{
    SendInternEvent(CEvent("BLST", "OPEN", 0, 0, QByteArray(), parent), true);
}

void CPokerLobbyInterface::slot_RequestLinkSession(QString url, quint32 identifier)
{
    // One byte a character; a link too long for its count is not sent cut.
    const QByteArray payload = WebSessionPackets::BuildRequestPayloadByLink(url);
    if (payload.isEmpty())
        return;
    SendToServer("LGIN", GetModuleID(), identifier, payload.constData(), payload.size(), false);
}

void CPokerLobbyInterface::CreateDesignerPages()
{
    // The core asks only on its designer window's own request; the pages
    // inject made-up replies, so they stay out of a player's program even
    // when asked for otherwise.
    if (!LobbyDesignerEvents::DeveloperMode()) {
        qCInfo(lcLobby) << "designer pages asked for while developer mode is off; ignored";
        return;
    }
    // Without a parent: the designer window takes them, or deletes them.
    AddDesignerPage(QStringLiteral("PokerLobby"), new CPokerLobbyDesignerPage(nullptr));
    AddDesignerPage(QStringLiteral("TrnLobby"), new CPokerTrnLobbyDesignerPage(nullptr));
}

void CPokerLobbyInterface::Init()
{
    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_RequestWebSession, this,
            &CPokerLobbyInterface::slot_RequestLinkSession, Qt::UniqueConnection);
    LobbyListIcons::Init();
    // The quick lobby's selection area, for lobby type 2.
    CLobbyViewController::SetQuickSelectionFactory(
        [](QObject* parent) -> CUiController* { return new CQuickSelectionController(parent); });
    // Property types of the QML lobbies, never made by QML itself.
    qmlRegisterAnonymousType<CLobbyModel>("CppModels", 1);
    qmlRegisterAnonymousType<CLobbyMenuModel>("CppModels", 1);
    qmlRegisterAnonymousType<CLobbyUserInfoModel>("CppModels", 1);
    qmlRegisterAnonymousType<CLobbyFilterModel>("CppModels", 1);
    qmlRegisterAnonymousType<CLobbyListModel>("CppModels", 1);
    qmlRegisterAnonymousType<CLobbyCenterModel>("CppModels", 1);
    qmlRegisterAnonymousType<CLobbyPokerTablePreviewModel>("CppModels", 1);
    qmlRegisterAnonymousType<CBeamWidgetModel>("CppModels", 1);
    qmlRegisterAnonymousType<CTableWidgetModel>("CppModels", 1);
    qmlRegisterAnonymousType<CLobbyDataController>("CppModels", 1);
    qmlRegisterAnonymousType<CTrnLobbyModel>("CppModels", 1);
    qmlRegisterAnonymousType<CTrnWidgetModel>("CppModels", 1);
    LobbyEnums::RegisterForQml();
}

void CPokerLobbyInterface::RegisterForEvents()
{
    RegisterForEvent(QStringLiteral("LOBB"), QString());
    RegisterForEvent(QStringLiteral("TRNL"), QString());
    RegisterForEvent(QStringLiteral("GLOB"), QStringLiteral("TTXT"));
    RegisterForEvent(QStringLiteral("GLOB"), QStringLiteral("PWLS"));
    RegisterForEvent(QStringLiteral("BEAM"), QString());
}

bool CPokerLobbyInterface::ProcessBeam(const CEvent& e)
{
    if (e.Tag1() != KvTag("BEAM"))
        return false;
    if (!m_pBeamDialog) {
        // Without a lobby window the dialog stands on its own.
        CLobbyIF* pWindow = GetLobbyIF();
        m_pBeamDialog = new CBeamDialogController(this, pWindow ? pWindow->GetWidget() : nullptr);
    }
    return m_pBeamDialog->ProcessEvent(e);
}

CBeamDialogController* CPokerLobbyInterface::GetBeamDialog() const
{
    return m_pBeamDialog;
}

void CPokerLobbyInterface::ReceiveEvent(CEvent e)
{
    RouteEvent(e);
}

CPokerLobbyInterface::ERouteStation CPokerLobbyInterface::RouteEvent(const CEvent& e)
{
    if (ProcessBeam(e))
        return RS_Beam;
    const quint32 group = e.Tag1();
    const quint32 tag = e.Tag2();
    // "LOBB"/"OPEN" and "TRNL"/"OPEN" are requests of the other plug-ins;
    // the server never asks for a window.
    if (tag == KvTag("OPEN") && (group == KvTag("LOBB") || group == KvTag("TRNL")) && e.IsFromServer()) {
        qCWarning(lcLobby).noquote() << "dropping a server packet" << e.Tag1Text() + QStringLiteral("/OPEN")
                                     << ": only the client opens its windows";
        return RS_Refused;
    }
    if (group == KvTag("LOBB") && tag == KvTag("OPEN")) {
        CreateLobby();
        GetLobbyIF()->Show(EventWidget(e));
        return RS_LobbyOpen;
    }
    if (group == KvTag("TRNL")) {
        if (tag == KvTag("OPEN")) {
            CTrnLobbyController::OpenTournament(e.targetID, EventWidget(e));
            return RS_TournamentOpen;
        }
        CTrnLobbyController::ProcessEvents(e);
        // The second-generation lobby's tournament models read the same
        // replies; what they say of the event changes no routing.
        bool pass = true;
        if (CTrnLobbyPacketController* pTrnPackets = GetTrnPacketController())
            pTrnPackets->ProcessEvents(e, pass);
        return RS_TournamentLobby;
    }
    if (group == KvTag("GLOB") && tag == KvTag("SAVR"))
        return RS_Ignored;
    if (CWebSessionHandler::GetInstance()->ProcessWebSessionID2(e))
        return RS_WebSession;
    bool handled = false;
    GetPacketController()->ProcessEvents(e, handled);
    if (handled)
        return RS_PacketController;
    CLobbyIF* pLobby = GetLobbyIF();
    if (!pLobby)
        return RS_Nobody;
    pLobby->ProcessEvents(e);
    return RS_Window;
}

void CPokerLobbyInterface::ConnectionEstablished(quint16 connectionCount)
{
    // A new connection streams no list until it is named again. The widget
    // lobbies keep their selection: whichever of them re-applies it first
    // (a new window, the window's reconnection, the quick section) names
    // it, once; otherwise the lists controller does on the next turn. The
    // second-generation lobby's list model names its own.
    if (m_eLobbyType == LT_Classic || m_eLobbyType == LT_Quick)
        CGameListsController::GetInstance()->ForgetNamedSelection();
    if (CWebSessionHandler::IsExisting())
        CWebSessionHandler::GetInstance()->ForgetPending();
    CreateLobby();
    GetLobbyIF()->ConnectionEstablished(connectionCount);
    if (m_eLobbyType == LT_QML2) {
        if (CLobbyListModel* pList = GetDataController()->GetCenterModel()->GetListActive())
            pList->RefreshListSelection();
    }
    if (connectionCount == 1)
        GetPacketController()->InitRequests();
    emit signal_ConnectEstablished();
}

void CPokerLobbyInterface::LoginFailed(QString reason)
{
    if (CLobbyIF* pLobby = GetLobbyIF())
        pLobby->LoginFailed(reason);
}

void CPokerLobbyInterface::Shutdown()
{
    delete m_pBeamDialog.data();
    CTrnLobbyController::DestroyInstances();
    CloseLobby();
    if (CWebSessionHandler::IsExisting())
        CWebSessionHandler::DestroyInstance();
    if (CGameButtons::IsExisting())
        CGameButtons::DestroyInstance();
    if (CGameListsController::IsExisting())
        CGameListsController::DestroyInstance();
    if (CQuickEntries::IsExisting())
        CQuickEntries::DestroyInstance();
    // Its rows ask the filter model: before it.
    if (CQMLGameListsController::IsExisting())
        CQMLGameListsController::DestroyInstance();
    if (CGameSelectionModel::IsExisting())
        CGameSelectionModel::DestroyInstance();
    if (CAnnouncementModel::IsExisting())
        CAnnouncementModel::DestroyInstance();
    if (CInfoAreaModel::IsExisting())
        CInfoAreaModel::DestroyInstance();
    if (CUserAreaModel::IsExisting())
        CUserAreaModel::DestroyInstance();
    if (CQMLTranslations::IsExisting())
        CQMLTranslations::DestroyInstance();
    if (CFilterModel::IsExisting())
        CFilterModel::DestroyInstance();
    delete m_pControllers;
    m_pControllers = nullptr;
    // Its model went with the controllers.
    if (CTrnLobbyActive::IsExisting())
        CTrnLobbyActive::DestroyInstance();
}
