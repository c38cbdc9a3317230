#include "CPokerTableInterface.h"

#include "CAutoTopUpDlgController.h"
#include "CChatDataModel.h"
#include "CConfig.h"
#include "CEventBatch.h"
#include "CHandHistoryModel.h"
#include "CHandHistorySaver.h"
#include "CHandHistoryWindowController.h"
#include "CMessageBox.h"
#include "COptionsDialogManager.h"
#include "CReservedSeatDlgController.h"
#include "CShutdownNotice.h"
#include "CStatisticsManager.h"
#include "CTableMainWindowController.h"
#include "CTableMenus.h"
#include "CTablePopupManager.h"
#include "CTableSounds.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "EngineLog.h"
#include "TableComposition.h"
#include "TurnBudget.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

CPokerTableInterface* s_pInstance = nullptr;

// Shortest packet each plug-in-level tag is read from: the tag and the table
// id, and the four bytes after them where the tag carries a second field.
// "CLTB" names its table in the event's target; a client message has an
// 11-byte head.
int MinimumLength(const QByteArray& tag)
{
    if (tag == "CLTB")
        return 4;
    if (tag == "CMSG")
        return 11;
    if (tag == "TDOK" || tag == "RTTM" || tag == "TSAV" || tag == "TSCD")
        return 12;
    return 8;
}

bool IsTag(const QByteArray& data, const char* tag)
{
    return data.startsWith(tag);
}

// A table information in its table's wrapper: the table's new hand, for
// which its window builds the scene again.
bool IsTableInformation(const CEvent& e)
{
    return QByteArray(e.tag1, 4) == "PKRT" && e.data.startsWith("TMSG") && e.data.mid(8, 4) == "TBIN";
}

quint32 TableIdAt4(const QByteArray& data)
{
    CWireReader reader(data);
    reader.Skip(4);
    return reader.ReadU32();
}

} // namespace

CPokerTableInterface::CPokerTableInterface() : m_WaitingTimer(this)
{
    s_pInstance = this;
    m_WaitingTimer.setSingleShot(true);
    m_WaitingTimer.setInterval(0);
    connect(&m_WaitingTimer, &QTimer::timeout, this, &CPokerTableInterface::slot_HandWaiting);
    connect(this, &CPokerTableInterface::signal_ReservedSeatAvailable, this,
            &CPokerTableInterface::slot_OpenReservedSeatDlg);
}

CPokerTableInterface::~CPokerTableInterface()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CPokerTableInterface* CPokerTableInterface::GetInstance()
{
    return s_pInstance;
}

QString CPokerTableInterface::GetName() const
{
    return QStringLiteral("PokerTable");
}

QString CPokerTableInterface::GetAuthor() const
{
    return ExpectedAuthor();
}

QString CPokerTableInterface::GetDescription() const
{
    return QStringLiteral(" ");
}

quint8 CPokerTableInterface::GetModuleID() const
{
    return CTableMainWindowController::TableModuleID;
}

quint32 CPokerTableInterface::GetVersion() const
{
    return 11245;
}

void CPokerTableInterface::CreateDesignerPages()
{
    // The page makes up server packets: only on a developer's machine.
    if (qEnvironmentVariableIntValue("KV_DESIGNER_PAGES") != 1) {
        qCInfo(lcTableEngine) << "designer pages asked for while developer mode is off; ignored";
        return;
    }
    // Pages the designer window replaced are gone already.
    m_lstDesignerPages.removeAll(QPointer<QWidget>());
    QWidget* pPage = TableComposition::CreateDesignerPage();
    m_lstDesignerPages << pPage;
    AddDesignerPage(QStringLiteral("PokerTable"), pPage);
}

CTableMenus* CPokerTableInterface::GetTableMenus() const
{
    return m_pTableMenus.data();
}

void CPokerTableInterface::CreateTableMenus()
{
    if (!m_pTableMenus) {
        m_pTableMenus = new CTableMenus(this);
        connect(m_pTableMenus.data(), &CTableMenus::signal_OpenAutoTopUpDlg, this,
                &CPokerTableInterface::OpenAutoTopUpDlg);
    }
    m_pTableMenus->CreateTableMenus();
}

void CPokerTableInterface::OpenAutoTopUpDlg()
{
    if (!m_pAutoTopUpDlg)
        m_pAutoTopUpDlg = new CAutoTopUpDlgController(this);
    m_pAutoTopUpDlg->ShowWindow(true);
}

CAutoTopUpDlgController* CPokerTableInterface::GetAutoTopUpDlg() const
{
    return m_pAutoTopUpDlg.data();
}

void CPokerTableInterface::Init()
{
    CTableSounds::GetInstance();
    // Watches the player's clicks and keys from the start: a turn must not
    // bring a table up under a click that began before the first turn.
    CTablePopupManager::GetInstance();
    // Made now, not with the first hand: hand rows an earlier run could not
    // store go in at the start, and at the login that names their folder.
    CHandHistorySaver::GetInstance();
    CreateTableMenus();
    RegisterOptionPages();
    connect(CShutdownNotice::GetInstance(), &CShutdownNotice::signal_ShutdownBegins, this,
            &CPokerTableInterface::FinishTables, Qt::UniqueConnection);
}

void CPokerTableInterface::RegisterOptionPages()
{
    // A room that keeps its options on a web page shows none of these.
    if (!CConfig::GetInstance()->GetLinkOptionDlg().isEmpty())
        return;
    COptionsDialogManager* pManager = COptionsDialogManager::GetInstance();
    for (COptionsPage* pPage : TableComposition::CreateOptionPages(this))
        pManager->AddPage(pPage);
}

void CPokerTableInterface::RegisterForEvents()
{
    RegisterForEvent(QStringLiteral("PKRT"), QString());
    RegisterForEvent(QStringLiteral("GLOB"), QStringLiteral("SRSV"));
    RegisterForEvent(QStringLiteral("GLOB"), QStringLiteral("JWLR"));
    RegisterForEvent(QStringLiteral("GLOB"), QStringLiteral("LWLR"));
    RegisterForEvent(QStringLiteral("CASH"), QString());
}

void CPokerTableInterface::ConnectionEstablished(quint16 connectionCount)
{
    if (CTablePopupManager::IsExisting())
        CTablePopupManager::GetInstance()->Clear();
    if (connectionCount >= 2)
        CTableMainWindowController::ReconnectTables();
}

void CPokerTableInterface::ConnectionStateChanged(EConnectionState::type state)
{
    // Every table shows the lost connection at once, not only once the
    // connection is back.
    if (state == EConnectionState::NotConnected)
        CTableMainWindowController::DisconnectTables();
}

void CPokerTableInterface::FinishTables()
{
    // No turn of the loop comes for what waits: it goes to its tables now,
    // and every table works off its queue while the user and the stores are
    // there, so that the hands it ends reach the history.
    m_WaitingTimer.stop();
    const QPointer<CPokerTableInterface> self(this);
    {
        const CEventBatch::Scope pass;
        while (self && !m_lstWaiting.isEmpty()) {
            const SWaiting entry = m_lstWaiting.takeFirst();
            HandleEvent(entry.e);
        }
    }
    if (self)
        CTableMainWindowController::FinishTables();
}

void CPokerTableInterface::Shutdown()
{
    disconnect(CShutdownNotice::GetInstance(), nullptr, this, nullptr);
    // Done when the application's shutdown began; not once the core released
    // the user, whom the engine and the history need.
    if (CUserInfo::IsExisting())
        FinishTables();
    m_WaitingTimer.stop();
    m_lstWaiting.clear();
    // The menu entries call into this module: they leave the core's menus
    // while its code is still loaded.
    delete m_pTableMenus.data();
    delete m_pAutoTopUpDlg.data();
    for (const QPointer<QWidget>& pPage : qAsConst(m_lstDesignerPages))
        delete pPage.data();
    m_lstDesignerPages.clear();
    qDeleteAll(findChildren<CReservedSeatDlgController*>(QString(), Qt::FindDirectChildrenOnly));
    // A chat form still alive keeps its own model until it goes.
    CChatDataModel::DestroyInstances();
    CHandHistoryWindowController::DestroyInstances();
    CTableMainWindowController::DestroyInstances();
    // The windows' deletion was deferred; run it while the plug-in's code is
    // still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Released after the windows, which use them while they go: once the
    // shutdown released them they would not come back.
    CTableSounds::DestroyInstance();
    CStatisticsManager::DestroyInstance();
    CHandHistoryModel::DestroyInstances();
    // Its queue goes to the store here, while the store is still open.
    if (CHandHistorySaver::IsExisting())
        CHandHistorySaver::DestroyInstance();
    CTablePopupManager::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CPokerTableInterface::ReceiveEvent(CEvent e)
{
    // The tables of a room deal in step: many new hands came in one turn of
    // the loop, and every window froze until all scenes were built. Each
    // new hand takes a turn of its own; what comes after one that waits
    // waits behind it, so every table sees its packets in order.
    // What waits counts in the receive budget as it did in the plug-in's
    // queue: a flood behind a new hand stops the socket at the bound instead
    // of piling up here.
    if (!m_lstWaiting.isEmpty() || (IsTableInformation(e) && !TurnBudget::TakeWhole())) {
        m_lstWaiting.append({e, e.IsFromServer() ? CReceiveBudget::Instance().Take(e.data.size()) : nullptr});
        if (!m_WaitingTimer.isActive())
            m_WaitingTimer.start();
        return;
    }
    HandleEvent(e);
}

void CPokerTableInterface::slot_HandWaiting()
{
    const QPointer<CPokerTableInterface> self(this);
    // A pass, as the plug-in's queue hands its events on: a chat burst is
    // laid out once at its end, not once a line and again for every line
    // cut, which under a flood kept the thread from ever catching up.
    const CEventBatch::Scope pass;
    bool first = true;
    while (self && !m_lstWaiting.isEmpty()) {
        // A new hand builds its scene in a turn of its own; the rest goes
        // while the turn's budget lasts, at least one event a turn.
        const bool newHand = IsTableInformation(m_lstWaiting.first().e);
        const bool mayGo = newHand ? TurnBudget::TakeWhole() : TurnBudget::Take() || first;
        if (!mayGo) {
            m_WaitingTimer.start();
            return;
        }
        first = false;
        const SWaiting entry = m_lstWaiting.takeFirst();
        HandleEvent(entry.e);
    }
}

void CPokerTableInterface::HandleEvent(const CEvent& e)
{
    const QByteArray group(e.tag1, 4);
    const QByteArray data = e.data;
    const QByteArray tag = data.left(4);
    if (group == "PKRT" && QByteArray(e.tag2, 4) == "OPEN") {
        // Only the lobby, the buddy list or the core open tables.
        if (e.IsFromServer()) {
            qCWarning(lcTableEngine) << "open-table request from the server dropped";
            return;
        }
        ProcessOpenRequest(e);
        return;
    }
    if (group == "CASH") {
        if (CTableMainWindowController::IsExisting(e.targetID))
            CTableMainWindowController::GetInstance(e.targetID)->ProcessCASHPacket(data);
        return;
    }
    if (data.size() < MinimumLength(tag)) {
        if (group == "PKRT" || group == "GLOB")
            qCWarning(lcTableEngine) << "table packet" << tag << "of" << data.size() << "bytes dropped";
        return;
    }
    if (group == "GLOB") {
        if (tag == "JWLR" || tag == "LWLR")
            ProcessForExistingWindow(data);
        else if (tag == "SRSV")
            ProcessReservedSeatAvailable(data);
        return;
    }
    if (group != "PKRT")
        return;
    if (tag == "TCOK" || tag == "TCO2")
        ProcessTableConnectSuccessful(data);
    else if (tag == "TCRF" || tag == "TCR2")
        ProcessTableConnectFailed(data);
    else if (tag == "TNCT")
        ProcessTableNotConnected(data);
    else if (tag == "TDOK")
        ProcessTableDisconnectSuccessful(data);
    else if (tag == "DCTB")
        ProcessDisconnectedFromTable(data);
    else if (tag == "RTTM")
        ProcessRoundTripTime(data);
    else if (tag == "TSAV")
        ProcessTournamentSeatAvailable(data);
    else if (tag == "TSCD")
        ProcessTournamentSeatChanged(data);
    else if (tag == "ACTT")
        ProcessAutoConnectToTable(data);
    else if (tag == "CTIR") {
        if (CTableMainWindowController::IsExisting(e.targetID))
            CTableMainWindowController::GetInstance(e.targetID)->ProcessMyTournInfo(data);
    } else if (tag == "SRSV")
        ProcessReservedSeatAvailable(data);
    else if (tag == "TMSG" || tag == "IPWR")
        ProcessForExistingWindow(data);
    else if (tag == "CLTB") {
        if (e.targetID == 0)
            CTableMainWindowController::CloseAllTables();
        else if (CTableMainWindowController::IsExisting(e.targetID))
            CTableMainWindowController::GetInstance(e.targetID)->slot_CloseTable();
    } else if (tag == "CMSG") {
        if (e.targetID == 0)
            CTableMainWindowController::Broadcast(data);
        else if (CTableMainWindowController::IsExisting(e.targetID))
            CTableMainWindowController::GetInstance(e.targetID)->ProcessPacket(data);
    }
}

void CPokerTableInterface::ProcessOpenRequest(const CEvent& e)
{
    CWireReader reader(e.data);
    const quint32 tableId = reader.ReadU32();
    const quint8 connectType = reader.ReadU8();
    if (!reader.IsOk() || tableId == 0) {
        qCWarning(lcTableEngine) << "open-table request of" << e.data.size() << "bytes dropped";
        return;
    }
    const quint8 seat = reader.AtEnd() ? NoSeat : reader.ReadU8();
    // The window opens centred on the widget that asked, else on the screen;
    // a new one a cascade step apart from the other open tables.
    QWidget* pReference = qobject_cast<QWidget*>(e.object.data());
    const bool opening = !CTableMainWindowController::IsExisting(tableId);
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(tableId);
    if (opening)
        pWindow->PlaceNewWindow(pReference);
    else
        pWindow->SetScreenPosition(Qt::AlignCenter, pReference);
    RequestConnectToTable(tableId, connectType, seat);
}

void CPokerTableInterface::RequestConnectToTable(quint32 tableId, quint8 connectType, quint8 seat)
{
    if (tableId == 0)
        return;
    if (CTableMainWindowController::IsExisting(tableId) &&
        CTableMainWindowController::GetInstance(tableId)->IsConnected()) {
        if (seat != NoSeat)
            CTableMainWindowController::GetInstance(tableId)->RequestTakeSeat(seat);
    } else {
        const QByteArray packet =
            CWireWriter().WriteTag("RQTC").WriteU32(tableId).WriteU8(connectType).WriteU8(seat).Data();
        CTableMainWindowController::GetInstance(tableId)->SetConnectRequested(true);
        SendToServer("PKRT", GetModuleID(), tableId, packet.constData(), packet.size(), false);
    }
    CTableMainWindowController::GetInstance(tableId)->ShowWindow(true);
}

QByteArray CPokerTableInterface::DisconnectRequest(quint32 tableId, const char* reason)
{
    return CWireWriter().WriteTag("RQTD").WriteU32(tableId).WriteTag(reason).Data();
}

void CPokerTableInterface::RequestDisconnectFromTable(quint32 tableId, const char* reason)
{
    const QByteArray packet = DisconnectRequest(tableId, reason);
    SendToServer("PKRT", GetModuleID(), tableId, packet.constData(), packet.size(), false);
}

bool CPokerTableInterface::ProcessReservedSeatAvailable(const QByteArray& data)
{
    if (!IsTag(data, "SRSV"))
        return false;
    // The dialog reads the whole record.
    if (data.size() < ReservedSeatRecordSize) {
        qCWarning(lcTableEngine) << "reserved seat offer of" << data.size() << "bytes dropped";
        return false;
    }
    emit signal_ReservedSeatAvailable(data);
    return true;
}

QList<CReservedSeatDlgController*> CPokerTableInterface::GetReservedSeatDialogs() const
{
    QList<CReservedSeatDlgController*> open;
    for (CReservedSeatDlgController* pDialog :
         findChildren<CReservedSeatDlgController*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!pDialog->IsAnswered())
            open << pDialog;
    }
    return open;
}

void CPokerTableInterface::slot_OpenReservedSeatDlg(QByteArray record)
{
    if (GetReservedSeatDialogs().size() >= MaxReservedSeatDialogs) {
        qCWarning(lcTableEngine) << "reserved seat offer dropped:" << MaxReservedSeatDialogs << "dialogs open";
        return;
    }
    auto* pDialog = new CReservedSeatDlgController(this);
    if (!pDialog->ProcessReservedSeatAvailable(record)) {
        delete pDialog;
        return;
    }
    pDialog->ShowWindow(true);
}

void CPokerTableInterface::ProcessTableConnectSuccessful(const QByteArray& data)
{
    const quint32 tableId = TableIdAt4(data);
    // Only a table this client asked for opens: a stray confirmation would
    // make a window of a table nobody chose.
    if (!CTableMainWindowController::IsExisting(tableId) ||
        !CTableMainWindowController::GetInstance(tableId)->IsConnectRequested()) {
        qCWarning(lcTableEngine) << "confirmation of table" << tableId << "that was not asked for dropped";
        return;
    }
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(tableId);
    pWindow->ShowWindow(true);
    pWindow->Connected();
}

void CPokerTableInterface::ProcessTableConnectFailed(const QByteArray& data)
{
    const quint32 tableId = TableIdAt4(data);
    if (!CTableMainWindowController::IsExisting(tableId))
        return;
    QByteArray reason = data.mid(8);
    const int end = reason.indexOf('\0');
    if (end >= 0)
        reason.truncate(end);
    reason.truncate(4);
    const bool noAccess = reason == "FTID" || reason == "NSAT" || reason == "NOAC";
    ShowBox(QStringLiteral("ERROR_DIALOG_TITLE"), QStringLiteral("CORE"),
            noAccess ? QStringLiteral("NOAC") : QString::fromLatin1(reason),
            noAccess ? QStringLiteral("PKRT") : QStringLiteral("CORE"));
}

void CPokerTableInterface::ProcessTableNotConnected(const QByteArray& data)
{
    const quint32 tableId = TableIdAt4(data);
    if (!CTableMainWindowController::IsExisting(tableId))
        return;
    CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(tableId);
    if (!pWindow->IsConnected())
        return;
    pWindow->Disconnected();
    RequestConnectToTable(tableId, TCT_Standard, NoSeat);
}

void CPokerTableInterface::ProcessTableDisconnectSuccessful(const QByteArray& data)
{
    const quint32 tableId = TableIdAt4(data);
    const QByteArray reason = data.mid(8, 4);
    if (reason == "PLSS")
        ShowBox(QStringLiteral("MENU_INFO"), QStringLiteral("CORE"), QStringLiteral("LOST_SITANDGO_SEAT"),
                QStringLiteral("PKRT"));
    else if (reason == "PRSS")
        ShowBox(QStringLiteral("MENU_INFO"), QStringLiteral("CORE"), QStringLiteral("REMAINEDIN_SITANDGO_SEAT"),
                QStringLiteral("PKRT"));
    // The hand the window still queues counts into the statistics as it is
    // worked off: they go after it, or the next visit found them again.
    CTableMainWindowController::DestroyInstance(tableId);
    if (CStatisticsManager::IsExisting())
        CStatisticsManager::GetInstance()->DeleteStatisticsModel(tableId);
    // A seat left gives its chips back to the balance the lobby shows.
    RequestCashierInformation();
}

void CPokerTableInterface::ProcessDisconnectedFromTable(const QByteArray& data)
{
    const quint32 tableId = TableIdAt4(data);
    if (!CTableMainWindowController::IsExisting(tableId))
        return;
    CTableMainWindowController::GetInstance(tableId)->Disconnected();
    RequestConnectToTable(tableId, TCT_Standard, NoSeat);
}

void CPokerTableInterface::ProcessRoundTripTime(const QByteArray& data)
{
    CWireReader reader(data);
    reader.Skip(4);
    const quint32 tableId = reader.ReadU32();
    const quint32 value = reader.ReadU32();
    if (reader.IsOk() && CTableMainWindowController::IsExisting(tableId))
        CTableMainWindowController::GetInstance(tableId)->AddRoundTripTime(value);
}

void CPokerTableInterface::ProcessTournamentSeatAvailable(const QByteArray& data)
{
    CWireReader reader(data);
    reader.Skip(8);
    const quint32 tableId = reader.ReadU32();
    if (reader.IsOk())
        RequestConnectToTable(tableId, TCT_Standard, NoSeat);
}

void CPokerTableInterface::ProcessTournamentSeatChanged(const QByteArray& data)
{
    CWireReader reader(data);
    reader.Skip(4);
    const quint32 join = reader.ReadU32();
    const quint32 leave = reader.ReadU32();
    if (!reader.IsOk() || join == 0)
        return;
    CStatisticsManager::GetInstance()->MoveStatisticsModel(join, leave);
    RequestConnectToTable(join, TCT_Reseated, NoSeat);
    RequestDisconnectFromTable(leave, "TRCS");
}

void CPokerTableInterface::ProcessAutoConnectToTable(const QByteArray& data)
{
    const quint32 tableId = TableIdAt4(data);
    if (tableId == 0)
        return;
    // The room seated the account by itself (a quick seat) and paid the seat
    // from its balance before it sent this: the lobby's balance follows,
    // without waiting for the table's window to be made. Nobody logged in
    // has a balance, and is not asked to log in for one.
    if (CUserInfo::IsExisting() && CUserInfo::GetInstance()->IsLoggedIn())
        RequestCashierInformation();
    RequestConnectToTable(tableId, TCT_Standard, NoSeat);
}

void CPokerTableInterface::ProcessForExistingWindow(const QByteArray& data)
{
    const quint32 tableId = TableIdAt4(data);
    if (CTableMainWindowController::IsExisting(tableId))
        CTableMainWindowController::GetInstance(tableId)->ProcessPacket(data);
}

void CPokerTableInterface::ShowBox(const QString& titleKey, const QString& titleArea, const QString& textKey,
                                   const QString& textArea)
{
    CMessageBox::OK(this, titleKey, titleArea, textKey, textArea, Qt::AlignCenter, nullptr, Qt::NonModal);
}
