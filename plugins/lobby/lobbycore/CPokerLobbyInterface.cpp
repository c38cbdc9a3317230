/*
 * Ties the lobby plug-in together. Construction picks the lobby type and builds the controllers; a
 * connection or an open request then creates the window. Events enter at ReceiveEvent(), pass
 * through the paced delivery and reach RouteEvent(), which offers them to one station after
 * another until one ends the routing. The controllers sit in one block behind Controllers(), and
 * the window is reached through GetLobbyIF(), which notices when it has gone. Shutdown() takes
 * things down from the windows to the controllers, because a getter called after the block is
 * freed builds a new one.
 */
#include "CPokerLobbyInterface.h"

#include "CConfig.h"
#include "CLobbyDataController.h"
#include "CLobbyDlgController.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CSettings.h"
#include "CWebSessionHandler.h"
#include "CWireWriter.h"
#include "LobbyComposition.h"
#include "LobbyLog.h"
#include "MenuDefines.h"
#include "Tags.h"
#include "WebSessionPackets.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
CPokerLobbyInterface* s_pInstance = nullptr;

// Null when the event carries no object, or one that is not a widget.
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
    // Leaves the switch for the return below, which also answers for a value outside the enum.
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
    // Comes last: it receives this block with the three shared controllers already in place.
    LobbyComposition::BuildTypeControllers(*this);
    m_bBuilt = true;
}

SLobbyControllers::~SLobbyControllers()
{
    // The type controllers were made last, so they go first, while the shared ones still exist.
    LobbyComposition::FreeTypeControllers(*this);
    delete m_pDlgController;
    delete m_pPacketController;
    delete m_pDataController;
}

CPokerLobbyInterface::CPokerLobbyInterface()
{
    // Set before Controllers() runs below, so that code in a controller's constructor already
    // finds this object through GetInstance().
    s_pInstance = this;
    ChooseLobbyType();
    // Every lobby takes a burst of list packets a bounded amount a turn (see
    // CPacedDelivery), so the window keeps turning during a long transfer.
    m_Delivery.SetPacing(true);
    Controllers();
}

CPokerLobbyInterface::~CPokerLobbyInterface()
{
    // A later object may have taken the pointer over; then it stays.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CPokerLobbyInterface* CPokerLobbyInterface::GetInstance()
{
    return s_pInstance;
}

// Scans the text from left to right and never leaves the list empty, which lets callers use
// first() without a check. Repeated words are kept as repeated entries.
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
    // For "qml2,quick": at 0 "qml2" matches and the step is 5; at 5 "quick" matches and the step
    // is 6; 11 is past the size of 10, so the list is LT_QML2, LT_Quick. Where no word matches,
    // the scan moves on by one character.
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

// The configuration says which types are allowed, the user's setting which one is wanted. With
// "classic,quick" allowed and "qml" stored, LT_QML is not in the list, so the first allowed type,
// LT_Classic, is used.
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
    // Stores the word that ConvertLobbyType() turns back into the same type when ChooseLobbyType()
    // next runs; a type that is not allowed was ignored above.
    CSettings::GetInstance()->SetPokerLobbyType(QLatin1String(LobbyTypeWord(type)), this, true);
}

SLobbyControllers* CPokerLobbyInterface::Controllers()
{
    // Only after Shutdown(): a late caller gets a fresh block.
    if (!m_pControllers) {
        // Building is a separate step after the assignment: during a build inside the constructor
        // the pointer would still be null, and a getter called from a controller would start
        // another block.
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
    // Callers may ask repeatedly: a living window is kept, and one that has gone is replaced.
    if (GetLobbyIF())
        return;
    LobbyComposition::CreateWindow(m_eLobbyType, this, m_pLobby, m_pLobbyObject);

    QWidget* pWidget = m_pLobby->GetWidget();
    CMenuManager* pMenus = CMenuManager::GetInstance();
    for (const QString& name : {MenuDefines::str_MENU_MYACCOUNT, MenuDefines::str_MENU_OPTIONS}) {
        // The menu gets a guarded pointer, which turns null when the window is destroyed instead
        // of keeping its old address.
        if (CMenu* pMenu = pMenus->GetMenu(name))
            pMenu->AddParameter(MenuDefines::str_PARAM_WIDGETPOINTER, QVariant::fromValue(QPointer<QWidget>(pWidget)));
    }
}

CLobbyIF* CPokerLobbyInterface::GetLobbyIF() const
{
    // The raw interface pointer is not cleared when the window destroys itself, but the guarded
    // object is, so it decides. Go through this method rather than reading m_pLobby.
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
    // Both members are cleared before the delete, so code that runs while the window is destroyed
    // gets null from GetLobbyIF().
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
    // Table, mode, seat: the receiver has to read the fields in this order.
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
    LobbyComposition::CreateDesignerPages(this);
}

void CPokerLobbyInterface::Init()
{
    // The unique connection keeps a repeated Init() from sending each link request twice.
    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_RequestWebSession, this,
            &CPokerLobbyInterface::slot_RequestLinkSession, Qt::UniqueConnection);
    LobbyComposition::RegisterTypes();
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
    // A "BEAM" event the dialog does not take returns false and goes on to the later stations.
    return LobbyComposition::ProcessBeamEvent(this, m_pBeamDialog, e);
}

CBeamDialogController* CPokerLobbyInterface::GetBeamDialog() const
{
    return LobbyComposition::BeamDialog(m_pBeamDialog);
}

void CPokerLobbyInterface::ReceiveEvent(CEvent e)
{
    // May route the event before returning or queue it for a later turn, so the caller cannot
    // count on it being handled yet.
    m_Delivery.Deliver(e);
}

// The order of the checks decides who sees an event: each return keeps it from all later stations,
// and the window gets only what nobody before it took.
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
            LobbyComposition::OpenTournament(e.targetID, EventWidget(e));
            return RS_TournamentOpen;
        }
        LobbyComposition::ProcessTournamentEvent(this, e);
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
    // QML lobbies' lists name their own.
    LobbyComposition::ForgetListSelection(m_eLobbyType);
    // Asks first, so that no handler is created merely to forget its requests.
    if (CWebSessionHandler::IsExisting())
        CWebSessionHandler::GetInstance()->ForgetPending();
    CreateLobby();
    GetLobbyIF()->ConnectionEstablished(connectionCount);
    LobbyComposition::RefreshListSelection(m_eLobbyType, GetDataController());
    // Only a count of 1 starts the initial requests; with 2 the window is still told and the
    // signal still sent.
    if (connectionCount == 1)
        GetPacketController()->InitRequests();
    emit signal_ConnectEstablished();
}

void CPokerLobbyInterface::LoginFailed(QString reason)
{
    if (CLobbyIF* pLobby = GetLobbyIF())
        pLobby->LoginFailed(reason);
}

// Each pause gets its own number, so an old cap cannot end a newer pause. If pause 1 ends early
// and pause 2 starts, the timer of pause 1 compares 2 with 1 and does nothing. A call during a
// pause replaces it, and the new cap counts. When the counter wraps to 0, it is raised once more,
// to 1.
void CPokerLobbyInterface::PauseEvents(int capMs)
{
    // Never 0, which means no pause.
    const unsigned pause = ++m_uPauses ? m_uPauses : ++m_uPauses;
    m_uPause = pause;
    QTimer::singleShot(qMax(0, capMs), this, [this, pause] {
        if (m_uPause == pause)
            EndPause();
    });
}

void CPokerLobbyInterface::EndPause()
{
    // The cap and the caller may both end a pause; whoever comes second finds 0 and does not
    // resume again.
    if (!m_uPause)
        return;
    // Cleared first, so PausesEvents() already answers false while ResumeEvents() runs.
    m_uPause = 0;
    CPluginInterfaceFunctions::ResumeEvents();
}

void CPokerLobbyInterface::Shutdown()
{
    // The core delivers nothing more; what waited here goes with it.
    m_uPause = 0;
    m_Delivery.Clear();
    // The dialog, the tournament lobbies and the window go while the controllers still exist;
    // anything they ask for on the way out would otherwise build a fresh block.
    delete m_pBeamDialog.data();
    LobbyComposition::DestroyTournamentLobbies();
    CloseLobby();
    if (CWebSessionHandler::IsExisting())
        CWebSessionHandler::DestroyInstance();
    LobbyComposition::DestroySingletons();
    delete m_pControllers;
    // Cleared only after the delete: a getter called while the block is being freed would take
    // null as a reason to build another.
    m_pControllers = nullptr;
    LobbyComposition::DestroyAfterControllers();
}
