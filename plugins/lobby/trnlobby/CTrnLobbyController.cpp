/*
 * Runs the tournament lobby in two forms, a large window with one tab per tournament and a small
 * view inside the lobby's info widget, each held in a static pointer. Requests leave through Send
 * as a four-letter tag and its numbers; replies enter through ProcessEvents, go to each instance
 * that shows the addressed tournament, and are sorted by tag. A handler stores the values in
 * members and then calls an Update method that pushes them to the widgets. SetTrnID must run
 * before a tournament's replies can match, and it clears what the previous tournament left behind.
 * gTrnLobbyType is shared by both instances and tells which of them asked for a dialog.
 */
#include "CTrnLobbyController.h"

#include "CCasinoTime.h"
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CListModel.h"
#include "CLobbyIF.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CTrnLobbyViewController.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnRegistrationController.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "Tags.h"
#include "TrnLobbyPackets.h"
#include "TrnSeatRefusal.h"
#include "TrnRegistrationPackets.h"

#include <QEvent>
#include <QResizeEvent>
#include <QUrl>
#include <QWidget>

using namespace TrnLobbyPackets;

// Which view last sent a request whose answer opens something: 0 for the small one, 1 for the
// large one. Send writes it, and the registration, prize and seat handlers compare it with their
// own kind so that only the asking view reacts.
int gTrnLobbyType = 1;

// QPointer turns null by itself when the controller is destroyed, for instance by deleteLater, so
// the tests on these two pointers also hold after an instance has ended on its own.
QPointer<CTrnLobbyController> CTrnLobbyController::m_InstanceLarge;
QPointer<CTrnLobbyController> CTrnLobbyController::m_InstanceSmall;

namespace {
// Null both when the plugin interface does not exist and when it has no lobby window, so callers
// need a single test.
CLobbyIF* TrnLobbyWindow()
{
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    return pPlugin ? pPlugin->GetLobbyIF() : nullptr;
}

QWidget* TrnLobbyInfoWidget()
{
    CLobbyIF* pWindow = TrnLobbyWindow();
    return pWindow ? pWindow->GetInfoWidget() : nullptr;
}

// Pages shown in the lobby's own web views: the web only.
bool TrnLobbyWebPage(const QString& url)
{
    // Strict parsing rejects a malformed address instead of repairing it. The later tests work on
    // the parsed parts: about:blank fails on its scheme, and an http address without a host fails
    // on the last condition.
    const QUrl page(url, QUrl::StrictMode);
    const QString scheme = page.scheme().toLower();
    return page.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !page.host().isEmpty();
}
} // namespace

// Both kinds share this constructor; the small one also ties itself to the host widget and may
// poll the server. The tournament id is set before the view is created, so code reached from
// SetTrnID has to cope without a view, as DynamicWidget does.
CTrnLobbyController::CTrnLobbyController(QObject* parent, unsigned int id, bool small)
    : CUiController(parent), m_bSmall(small)
{
    // Every reply refreshes the whole window, and a reply changes a few of
    // its values: the rest need not reach the widgets again.
    SetSendChangesOnly(true);
    // Gives the members their starting values and sets the id to 0. SetTrnID compares against that
    // id, so it has to come second.
    Reset();
    SetTrnID(id);
    m_pView = new CTrnLobbyViewController(this, small);
    // Only the interval is set here. UpdateTopPlayerTimer starts and stops the timer according to
    // the tournament's status.
    m_TopPlayersTimer.setInterval(10000);
    connect(&m_TopPlayersTimer, &QTimer::timeout, this, &CTrnLobbyController::slot_TopPlayersTimer);
    m_RefreshTimer.setInterval(15000);
    connect(&m_RefreshTimer, &QTimer::timeout, this, &CTrnLobbyController::slot_RefreshTournamentInfo);
    if (small) {
        // The small view follows its host: the event filter copies the host's size to the view's
        // widget, and the controller goes when the host is destroyed.
        if (QWidget* pHost = TrnLobbyInfoWidget()) {
            m_pInfoWidget = pHost;
            pHost->installEventFilter(this);
            connect(pHost, &QObject::destroyed, this, &QObject::deleteLater);
        }
        // A bound keeps the product within the timer's range.
        const int seconds = qBound(0, CConfig::GetInstance()->GetTrnLobbyWidgetReload(), 24 * 3600);
        connect(&m_ReloadTimer, &QTimer::timeout, this, &CTrnLobbyController::slot_Reload);
        // A setting of 0 or less leaves the view without periodic reloads. The largest allowed
        // value, 86400 seconds, gives 86,400,000 milliseconds, which still fits an int.
        if (seconds > 0) {
            m_ReloadTimer.setInterval(seconds * 1000);
            m_ReloadTimer.start();
        }
    }
    // Both instances hear each session answer; the pending flags in slot_ProcessWebSession decide
    // whether an answer is wanted here.
    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession, this,
            &CTrnLobbyController::slot_ProcessWebSession);
    Init();
}

CTrnLobbyController::~CTrnLobbyController()
{
    // Only the large view ever asks for the lists, so only it has to tell the server to stop
    // sending them.
    if (!m_bSmall)
        StopListCaching();
    if (m_pInfoWidget)
        m_pInfoWidget->removeEventFilter(this);
}

// Reuses the large window if there is one, which adds a tab or switches to it, and otherwise
// creates it. It then centres the window on the parent and brings it up.
void CTrnLobbyController::OpenTournament(unsigned int id, QWidget* parent)
{
    // No tournament has id 0: such a window would take every reply sent to 0.
    if (id == 0)
        return;
    if (!m_InstanceLarge)
        m_InstanceLarge = new CTrnLobbyController(nullptr, id, false);
    CTrnLobbyController* pLarge = m_InstanceLarge;
    // For a window created just above this normally returns at once, since the constructor has
    // already set the same id. For an existing one it switches the tournament.
    pLarge->SetTrnID(id);
    // The static pointer is read again because changing the tournament updates the tabs, and the
    // instance may have been given up by then. The window calls below must not run in that case.
    if (!m_InstanceLarge)
        return;
    pLarge->SetScreenPosition(Qt::AlignCenter, parent);
    pLarge->ShowWindow(true);
    pLarge->PopupWindow();
}

// Shows a tournament in the small view, or closes that view for id 0. Without a host widget
// nothing is created, and an existing small view keeps its tournament.
void CTrnLobbyController::ShowTournamentInfo(unsigned int id)
{
    if (id == 0) {
        if (m_InstanceSmall)
            m_InstanceSmall->deleteLater();
        // Cleared at once although the deletion is deferred, so a call that follows immediately
        // builds a new view instead of reusing the one about to go.
        m_InstanceSmall = nullptr;
        return;
    }
    if (!TrnLobbyInfoWidget())
        return;
    if (!m_InstanceSmall)
        m_InstanceSmall = new CTrnLobbyController(nullptr, id, true);
    m_InstanceSmall->SetTrnID(id);
}

// Routes a server event by its target id. When both views show the same tournament both receive
// it, which is why handlers that open dialogs check gTrnLobbyType.
bool CTrnLobbyController::ProcessEvents(const CEvent& event)
{
    bool result = false;
    // A reply may end an instance (its last tab); each is asked anew.
    for (QPointer<CTrnLobbyController>* pInstance : {&m_InstanceSmall, &m_InstanceLarge}) {
        CTrnLobbyController* pLobby = *pInstance;
        if (pLobby && pLobby->m_ulID == event.targetID)
            result = pLobby->ProcessOwnEvents(event);
    }
    return result;
}

// Deletion is deferred to the event loop, so the instances still exist when this returns; the
// static pointers become null once the objects are gone.
void CTrnLobbyController::DestroyInstances()
{
    if (m_InstanceSmall)
        m_InstanceSmall->deleteLater();
    if (m_InstanceLarge)
        m_InstanceLarge->deleteLater();
}

// Puts the tag in front of the already encoded numbers and sends the result for the tournament
// shown. With dialog set, it also records this view as the one that opens the answer. Without a
// plugin nothing is sent or recorded.
void CTrnLobbyController::Send(const char* tag, const QByteArray& rest, bool needLogin, bool dialog)
{
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    if (!pPlugin)
        return;
    if (dialog)
        gTrnLobbyType = m_bSmall ? 0 : 1;
    // Kept in a named variable so that the pointer passed on the next line stays valid during the
    // call. For table 3 of tournament 7, RequestTablePlayers yields the tag RTTP followed by 7 and
    // 3 as 32-bit numbers.
    const QByteArray payload = CWireWriter().WriteTag(tag).WriteBytes(rest).Data();
    pPlugin->SendToServer("TRNL", pPlugin->GetModuleID(), m_ulID, payload.constData(), payload.size(), needLogin);
}

CTrnLobbyViewController* CTrnLobbyController::GetTrnView() const
{
    return m_pView;
}

QWidget* CTrnLobbyController::DynamicWidget() const
{
    return m_pView ? m_pView->GetDynamicWidget() : nullptr;
}

// The answer arrives as TDIA and replaces the stored values as a whole. If both views show this
// tournament, both process it, whichever asked.
void CTrnLobbyController::RequestTrnDetailedInfo()
{
    Send("RTDI", CWireWriter().WriteU32(m_ulID).Data());
}

// Subscribes to the player and table lists. The same tag carries the tournament id to start and 0
// to stop, as StopListCaching does.
void CTrnLobbyController::InitListCaching()
{
    Send("TLSL", CWireWriter().WriteU32(m_ulID).Data());
}

void CTrnLobbyController::StopListCaching()
{
    Send("TLSL", CWireWriter().WriteU32(0).Data());
}

void CTrnLobbyController::RequestTablePlayers(unsigned int tableID)
{
    Send("RTTP", CWireWriter().WriteU32(m_ulID).WriteU32(tableID).Data());
}

void CTrnLobbyController::RequestPlayerTable(unsigned int playerID)
{
    Send("RTPT", CWireWriter().WriteU32(m_ulID).WriteU32(playerID).Data());
}

// The last argument marks this view as the asker, so ProcessPrizeStructureReply opens the dialog
// here and not in the other view.
void CTrnLobbyController::RequestPrizeStructure()
{
    Send("RTPS", CWireWriter().WriteU32(m_ulID).Data(), false, true);
}

void CTrnLobbyController::RequestPlayerInfo()
{
    // Id 0 means that no player is selected; Reset and a click on a table row put it back to 0.
    if (m_ulSelectedPlayerID == 0)
        return;
    Send("RTPI", CWireWriter().WriteU32(m_ulID).WriteU32(m_ulSelectedPlayerID).Data(), false, true);
}

// Like the two registration requests below, this passes needLogin as true and marks the view as
// the asker.
void CTrnLobbyController::RequestTakeSeat()
{
    Send("RTST", CWireWriter().WriteU32(m_ulID).Data(), true, true);
}

void CTrnLobbyController::RequestRegistration()
{
    Send("IRFT", CWireWriter().WriteU32(m_ulID).Data(), true, true);
}

void CTrnLobbyController::RequestUnRegistration()
{
    Send("URFT", CWireWriter().WriteU32(m_ulID).Data(), true, true);
}

CTrnRegistrationController* CTrnLobbyController::GetRegistrationDialog() const
{
    return m_pRegistrationDlg;
}

// Feeds the registration replies to a dialog owned by the view that asked. The dialog is created
// on the first reply and kept for the following ones, so the steps of one registration share its
// state.
bool CTrnLobbyController::ProcessRegistrationReply(const CEvent& event)
{
    if ((m_bSmall ? 0 : 1) != gTrnLobbyType) {
        // The other view asked last, so a dialog still open here is outdated. It is removed and
        // the reply counts as handled.
        if (m_pRegistrationDlg)
            m_pRegistrationDlg->deleteLater();
        m_pRegistrationDlg = nullptr;
        return true;
    }
    // A dialog answers for its own tournament only.
    if (m_pRegistrationDlg && m_pRegistrationDlg->GetID() != event.targetID) {
        m_pRegistrationDlg->deleteLater();
        m_pRegistrationDlg = nullptr;
    }
    if (!m_pRegistrationDlg) {
        QWidget* pWidget = DynamicWidget();
        m_pRegistrationDlg = new CTrnRegistrationController(event.targetID, pWidget, pWidget);
        // Connected only when a dialog is created. Connecting for each reply would run the slots
        // several times for one registration.
        connect(m_pRegistrationDlg.data(), &CTrnRegistrationController::signal_PlayerUnRegistered, this,
                &CTrnLobbyController::slot_PlayerUnRegistered);
        connect(m_pRegistrationDlg.data(), &CTrnRegistrationController::signal_PlayerRegistered, this,
                &CTrnLobbyController::slot_PlayerRegistered);
    }
    return m_pRegistrationDlg->ProcessEvents(event);
}

CTrnPrizeInfoController* CTrnLobbyController::GetPrizeInfoDialog() const
{
    return m_pPrizeInfoDlg;
}

bool CTrnLobbyController::ProcessPrizeStructureReply(const CEvent& event)
{
    // This comes before the test of who asked, so a prize dialog open in the view that did not ask
    // closes too. Each reply gets a new dialog.
    if (m_pPrizeInfoDlg)
        m_pPrizeInfoDlg->deleteLater();
    m_pPrizeInfoDlg = nullptr;
    if ((m_bSmall ? 0 : 1) != gTrnLobbyType)
        return true;
    m_pPrizeInfoDlg = new CTrnPrizeInfoController(m_ulID, this, DynamicWidget());
    // The dialog receives the reply before it is shown, so it does not appear without its data.
    m_pPrizeInfoDlg->ProcessEvents(event);
    m_pPrizeInfoDlg->ShowWindow(true);
    return false;
}

void CTrnLobbyController::slot_TopPlayersTimer()
{
    // The timer can run in the small view as well, but that view asks for nothing. The large one
    // waits until its player list is complete.
    if (!m_bSmall && m_TrnPlayerList.HasFullList())
        Send("RTOP", CWireWriter().WriteU32(m_ulID).Data());
}

// Switches this controller to another tournament; the one already shown is left untouched. The
// order matters: Reset sets the id to 0, so the new id is stored after it, and the request goes
// out last.
void CTrnLobbyController::SetTrnID(unsigned int id)
{
    if (id == m_ulID)
        return;
    Reset();
    m_ulID = id;
    // An empty name only makes sure that a tab exists. A new tab shows the id until the detailed
    // information brings the name.
    SetTrnTab(id, QString());
    UpdateTabs();
    // Updating the tabs can select another one and so lead back into this method with a different
    // id. The request is sent only if this tournament is still the one shown.
    if (m_ulID == id)
        RequestTrnDetailedInfo();
}

// Returns the controller to the state of showing no tournament and pushes that state to the
// widgets. The open tabs are kept, since they list tournaments other than the current one.
void CTrnLobbyController::Reset()
{
    m_strTournamentName.clear();
    m_strGameType = QStringLiteral("HOLD");
    m_eLimitType = 'N';
    m_mtMoneyType = 'P';
    m_ulStartTime = m_ulRegStartTime = m_ulRegEndTime = 0;
    m_ucSeatAvailTime = m_ucMinBetweenBreak = m_ucBreakLength = 0;
    m_mvBuyIn = m_mvFee = 0;
    m_usMaxPlayersValue = m_usMinPlayersValue = 0;
    m_ucTournType = 0;
    m_ulEndTime = 0;
    m_bLateRegistrationAllowed = false;
    m_usTotalPlayers = m_usRemainingPlayers = m_usCurTables = 0;
    // Goes through SetStatus so that the countdown falls back to 0 with the status. SetStatus
    // returns early if the status is already 9, which is why m_bSeatNotStarted is also cleared
    // separately below.
    SetStatus(9);
    m_mvPrizePool = 0;
    m_ucLevel = 0;
    m_mvSmallBlind = m_mvAnte = m_mvStakeLow = 0;
    m_mvNextSmallBlind = m_mvNextAnte = m_mvNextStakeLow = 0;
    m_ulNextBlindsTime = m_ulNextBreakTime = m_ulBreakEnd = 0;
    m_mvSmallestStack = m_mvLargestStack = m_mvAvgStack = 0;
    m_bRebuyAvailable = m_bPrizeAvailable = false;
    m_ulAddonEndTime = 0;
    m_usRebuyCount = m_usAddonCount = 0;
    m_strDesc.clear();
    m_bRegistered = m_bFinished = false;
    m_bSeatNotStarted = false;
    m_mvStartingStack = m_mvAddonCost = m_mvAddonChips = m_mvRebuyCost = m_mvRebuyChips = 0;
    m_ucTableSeatCount = 0;
    m_strWinner.clear();
    m_ucLateRegLimit = 0;
    m_ulLevelDuration = 0;
    // Until information arrives this keeps UpdateTopPlayerTimer from starting its timer.
    m_bInit = false;

    // The dialogs belong to the tournament shown until now: a payment or a
    // prize table must never carry over to the next one.
    if (m_pRegistrationDlg)
        m_pRegistrationDlg->deleteLater();
    m_pRegistrationDlg = nullptr;
    if (m_pPrizeInfoDlg)
        m_pPrizeInfoDlg->deleteLater();
    m_pPrizeInfoDlg = nullptr;
    // Lets the next TDIA reply ask for the lists once more, now for the new tournament.
    m_bListCachingAsked = false;

    m_ulSelectedPlayerID = m_ulSelectedTableID = 0;
    m_ulID = 0;
    // Mode 1 makes the register button open the login dialog; UpdateRegisterButton can replace it
    // in the UpdateAll call below.
    m_iRegisterButtonMode = 1;
    // An empty address makes slot_TabWidgetIndexChanged request the page again. Clearing the
    // pending flags as well drops a session answer that is still on its way, unless the new
    // tournament asks for the same page first.
    m_strUrlPrizes.clear();
    m_strUrlLevels.clear();
    m_bPrizesPending = m_bLevelsPending = false;

    m_TopPlayersTimer.stop();
    m_RefreshTimer.stop();
    m_TrnPlayerList.Reset();
    m_TrnTableList.Reset();
    m_TrnTablePlayerList.Reset();

    SetProperty(QStringLiteral("TW_TrnInfoTable"), "currentIndex", 0);
    // Blank pages replace the previous tournament's prizes and levels, which would otherwise stay
    // visible until the new ones load.
    SetProperty(QStringLiteral("WV_Prizes"), "url", QStringLiteral("about:blank"));
    SetProperty(QStringLiteral("WV_Levels"), "url", QStringLiteral("about:blank"));
    // Last, so that the widgets receive the cleared values and not a mixture of two tournaments.
    UpdateAll();
}

// Stores the status and copies the time the countdown runs to. A repeated status changes nothing,
// so the time is chosen only when the status changes: going from 4 to 5 replaces the next blinds
// time with the end of the break.
void CTrnLobbyController::SetStatus(unsigned char status)
{
    if (status == m_ucStatus)
        return;
    m_ucStatus = status;
    // A seat refused because the tournament had not started says nothing about the new status, so
    // the refusal is forgotten.
    m_bSeatNotStarted = false;
    switch (status) {
    case 3:
    case 11:
        m_ulNextCountDownTime = m_ulStartTime;
        break;
    case 4:
        m_ulNextCountDownTime = m_ulNextBlindsTime;
        break;
    case 5:
        m_ulNextCountDownTime = m_ulBreakEnd;
        break;
    case 15:
        m_ulNextCountDownTime = m_ulAddonEndTime;
        break;
    default:
        m_ulNextCountDownTime = 0;
        break;
    }
}

// Sorts one reply by its tag. True means that the reply was dealt with, which includes replies
// that are deliberately ignored; an unknown tag is offered to the three lists before false is
// returned.
bool CTrnLobbyController::ProcessOwnEvents(const CEvent& event)
{
    const QByteArray& payload = event.data;
    // Guards the tag reading below against short payloads, and the id check keeps another
    // tournament's reply from being stored here.
    if (payload.size() < 8 || event.targetID != m_ulID)
        return false;
    // Has to stay ahead of the switch, so that packets recognised as framing are not read as data.
    if (IsFraming(payload, "LDEL", "TRI2"))
        return true;
    switch (TagOf(payload)) {
    case KvTag("TRI2"):
        return ProcessTournamentInfo(payload);
    case KvTag("TPTB"):
        return ProcessPlayerTable(payload);
    case KvTag("IRTO"):
    case KvTag("IRTF"):
    case KvTag("CRTO"):
    case KvTag("CRTF"):
    case KvTag("URTO"):
    case KvTag("URTF"):
        return ProcessRegistrationReply(event);
    case KvTag("TPSR"):
        return ProcessPrizeStructureReply(event);
    case KvTag("TPIR"):
        return ProcessPlayerInfo(payload);
    case KvTag("TPIF"):
        return true;
    case KvTag("IPIT"):
        // The result is dropped here and for TTST below: these replies count as handled even when
        // they cannot be read.
        ProcessIsPlayerInTournament(payload);
        return true;
    case KvTag("TTST"):
        ProcessTakeSeat(payload);
        return true;
    case KvTag("TDIA"):
        // The lists are asked for once per tournament shown: the small view's
        // reloads bring the same reply here, and asking again would send
        // every player and table anew and lose the selected rows.
        if (ProcessTrnDetailedInfo(payload) && !m_bSmall && m_ulID == event.targetID && !m_bListCachingAsked) {
            // The condition reads m_ulID again after the reply was processed, because the tab
            // update inside may have moved to another tournament. The flag is set before the
            // request so that a second reply cannot ask twice.
            m_bListCachingAsked = true;
            InitListCaching();
        }
        return true;
    default:
        break;
    }
    // A player record that registers or finishes the user updates the
    // register button through the list's own signals.
    if (m_TrnPlayerList.ProcessListCachingPacket(payload))
        return true;
    if (m_TrnTableList.ProcessListCachingPacket(payload))
        return true;
    // The three lists are tried in turn, and each returns false for a packet that is not its own.
    // This one comes last, so its refusal means that nobody knows the packet.
    if (!m_TrnTablePlayerList.ProcessListCachingPacket(payload))
        return false;
    // New rows may have arrived after the player was chosen, so the selection is sent again. This
    // is how a player picked in the tournament list becomes marked at the table once its players
    // are loaded.
    if (m_ulSelectedPlayerID != 0)
        emit signal_PlayerSelectionChanged(m_TrnTablePlayerList.GetModel()->GetIndex(m_ulSelectedPlayerID));
    return true;
}

// Copies the fields whose mask bits are set, in two passes around SetStatus; fields not announced
// keep their values. The pass decides what the countdown sees: with 1000 stored as next blinds
// time, a change bringing status 4 and the time 1600 starts the countdown at 1000, while a new
// start time sent with status 3 is used at once.
void CTrnLobbyController::ApplyInfoChange(const SInfoChange& info, bool afterStatus)
{
    if (!afterStatus) {
        // One bit covers this whole group, so its fourteen values arrive together or not at all.
        if (info.Has(IB_Block)) {
            m_strGameType = info.gameType;
            m_eLimitType = info.limitType;
            m_mtMoneyType = info.moneyType;
            m_ulStartTime = info.startTime;
            m_ulRegStartTime = info.regStartTime;
            m_ulRegEndTime = info.regEndTime;
            m_ucSeatAvailTime = info.seatAvailTime;
            m_ucMinBetweenBreak = info.minBetweenBreak;
            m_ucBreakLength = info.breakLength;
            m_mvBuyIn = info.buyIn;
            m_mvFee = info.fee;
            m_usMaxPlayersValue = info.maxPlayers;
            m_usMinPlayersValue = info.minPlayers;
            m_ucTournType = info.tournType;
        }
        if (info.Has(IB_EndTime))
            m_ulEndTime = info.endTime;
        if (info.Has(IB_LateReg))
            m_bLateRegistrationAllowed = info.lateRegistration;
        if (info.Has(IB_TotalPlayers))
            m_usTotalPlayers = info.totalPlayers;
        if (info.Has(IB_RemainingPlayers))
            m_usRemainingPlayers = info.remainingPlayers;
        if (info.Has(IB_CurTables))
            m_usCurTables = info.curTables;
        return;
    }
    // The value is passed in any case, but it reaches the member only if its bit is set. Without
    // that test a missing field would overwrite a known value with whatever the structure started
    // with.
    auto take = [&info](quint32 bit, auto& member, auto value) {
        if (info.Has(bit))
            member = value;
    };
    take(IB_PrizePoolAndCounts, m_mvPrizePool, info.prizePool);
    take(IB_Level, m_ucLevel, info.level);
    take(IB_SmallBlind, m_mvSmallBlind, info.smallBlind);
    take(IB_Ante, m_mvAnte, info.ante);
    take(IB_StakeLow, m_mvStakeLow, info.stakeLow);
    take(IB_NextSmallBlind, m_mvNextSmallBlind, info.nextSmallBlind);
    take(IB_NextAnte, m_mvNextAnte, info.nextAnte);
    take(IB_NextStakeLow, m_mvNextStakeLow, info.nextStakeLow);
    take(IB_NextBlindsTime, m_ulNextBlindsTime, info.nextBlindsTime);
    take(IB_NextBreakTime, m_ulNextBreakTime, info.nextBreakTime);
    take(IB_BreakEnd, m_ulBreakEnd, info.breakEnd);
    take(IB_SmallestStack, m_mvSmallestStack, info.smallestStack);
    take(IB_LargestStack, m_mvLargestStack, info.largestStack);
    take(IB_AvgStack, m_mvAvgStack, info.avgStack);
    take(IB_RebuyAvailable, m_bRebuyAvailable, info.rebuyAvailable);
    take(IB_PrizeAvailable, m_bPrizeAvailable, info.prizeAvailable);
    take(IB_AddonEndTime, m_ulAddonEndTime, info.addonEndTime);
    // The rebuy and add-on counts have no bits of their own; they travel with the prize pool.
    take(IB_PrizePoolAndCounts, m_usRebuyCount, info.rebuyCount);
    take(IB_PrizePoolAndCounts, m_usAddonCount, info.addonCount);
    take(IB_Description, m_strDesc, info.description);
}

// Applies a partial update. The payload is read completely before a member changes, so a packet
// that is cut short leaves the shown tournament as it was.
bool CTrnLobbyController::ProcessTournamentInfo(const QByteArray& payload)
{
    SInfoChange info;
    if (!SInfoChange::Read(payload, info)) {
        qCWarning(lcLobby) << "dropping a tournament information change shorter than its mask announces:"
                           << payload.size() << "bytes";
        return false;
    }
    // The change carries no name, so the stored one is used. Before the first detailed information
    // it is empty, and the tab keeps its number.
    if (info.Has(IB_Block))
        SetTrnTab(m_ulID, m_strTournamentName);
    // The status takes its countdown from what is stored when it is read.
    ApplyInfoChange(info, false);
    if (info.Has(IB_Status))
        SetStatus(info.status);
    ApplyInfoChange(info, true);
    m_bInit = true;
    UpdateAll();
    return true;
}

// Replaces the stored values with a full set, where ProcessTournamentInfo changes only some.
// Returning false leaves the members untouched and keeps the caller from asking for the lists.
bool CTrnLobbyController::ProcessTrnDetailedInfo(const QByteArray& payload)
{
    SDetailedInfo d;
    if (!SDetailedInfo::Read(payload, d)) {
        qCWarning(lcLobby) << "dropping a tournament's detailed information cut short:" << payload.size() << "bytes";
        return false;
    }
    m_strGameType = d.gameType;
    m_eLimitType = d.limitType;
    m_mtMoneyType = d.moneyType;
    // Must be stored before SetStatus below, because statuses 3 and 11 copy the start time into
    // the countdown.
    m_ulStartTime = d.startTime;
    m_ulEndTime = d.endTime;
    m_ulRegStartTime = d.regStartTime;
    m_ulRegEndTime = d.regEndTime;
    m_ucSeatAvailTime = d.seatAvailTime;
    m_ucMinBetweenBreak = d.minBetweenBreak;
    m_ucBreakLength = d.breakLength;
    m_mvBuyIn = d.buyIn;
    m_mvFee = d.fee;
    m_usMaxPlayersValue = d.maxPlayers;
    m_usMinPlayersValue = d.minPlayers;
    m_usTotalPlayers = d.totalPlayers;
    m_usRemainingPlayers = d.remainingPlayers;
    m_ucTournType = d.tournType;
    m_bLateRegistrationAllowed = d.lateRegistration;
    m_usCurTables = d.curTables;
    // The status goes in before the next level's time and the break's and
    // add-on period's ends.
    SetStatus(d.status);
    m_mvPrizePool = d.prizePool;
    m_ucLevel = d.level;
    m_mvSmallBlind = d.smallBlind;
    m_mvAnte = d.ante;
    m_mvStakeLow = d.stakeLow;
    m_mvNextSmallBlind = d.nextSmallBlind;
    m_mvNextAnte = d.nextAnte;
    m_mvNextStakeLow = d.nextStakeLow;
    m_ulNextBlindsTime = d.nextBlindsTime;
    m_ulNextBreakTime = d.nextBreakTime;
    m_ulBreakEnd = d.breakEnd;
    m_mvSmallestStack = d.smallestStack;
    m_mvLargestStack = d.largestStack;
    m_mvAvgStack = d.avgStack;
    m_bRebuyAvailable = d.rebuyAvailable;
    m_bPrizeAvailable = d.prizeAvailable;
    m_ulAddonEndTime = d.addonEndTime;
    m_usRebuyCount = d.rebuyCount;
    m_usAddonCount = d.addonCount;
    m_bRegistered = d.registered;
    m_bFinished = d.finished;
    m_mvStartingStack = d.startingStack;
    m_mvAddonCost = d.addonCost;
    m_mvAddonChips = d.addonChips;
    m_mvRebuyCost = d.rebuyCost;
    m_mvRebuyChips = d.rebuyChips;
    m_ucTableSeatCount = d.tableSeatCount;
    m_strWinner = d.winner;
    m_ucLateRegLimit = d.lateRegLimit;
    m_ulLevelDuration = d.levelDuration;
    m_strTournamentName = d.name;
    // Set before UpdateAll, where UpdateTopPlayerTimer reads it; set afterwards, the timer would
    // have to wait for a later refresh.
    m_bInit = true;
    SetTrnTab(m_ulID, m_strTournamentName);
    UpdateAll();
    return true;
}

// Follows a player to a table: it loads that table's players and selects its row. Unlike a click
// on a table, it keeps m_ulSelectedPlayerID, so the player is marked when the rows arrive.
bool CTrnLobbyController::ProcessPlayerTable(const QByteArray& payload)
{
    SPlayerTable table;
    if (!SPlayerTable::Read(payload, table))
        return false;
    RequestTablePlayers(table.tableID);
    m_ulSelectedTableID = table.tableID;
    emit signal_TableSelectionChanged(m_TrnTableList.GetModel()->GetIndex(table.tableID));
    SetVisible(QStringLiteral("PB_WatchTable"), true);
    return true;
}

// Shows a player's standing in a message box. Chips decide the wording: with 1500 chips and rank 4
// the box shows the stack and rank 4, while with 0 chips the same rank is shown as the finishing
// place.
bool CTrnLobbyController::ProcessPlayerInfo(const QByteArray& payload)
{
    SPlayerInfo info;
    if (!SPlayerInfo::Read(payload, info))
        return false;
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("TRN_BUTTON_PLAYERINFO"), QStringLiteral("TRNLOBBY"));
    CTranslationItem text;
    // The marks between # signs are replaced below. Each variant contains only the marks its
    // branch fills, so the two conditions on chips must stay in step.
    text.SetText(info.chips != 0 ? QStringLiteral("#pt#: #p#\n\n#st#: #s#\n#rt#: #r#")
                                 : QStringLiteral("#pt#: #p#\n\n#fpos#"));
    text.SetPlaceholder(QStringLiteral("#pt#"), QStringLiteral("PLAYER"), QStringLiteral("CORE"));
    // The box shows plain text: a nickname stays what it is.
    text.SetPlaceholder(QStringLiteral("#p#"), info.nickname);
    if (info.chips != 0) {
        text.SetPlaceholder(QStringLiteral("#st#"), QStringLiteral("TRN_PLAYERSTEXT_STACK"), QStringLiteral("CORE"));
        text.SetPlaceholder(QStringLiteral("#s#"),
                            Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, info.chips, true));
        text.SetPlaceholder(QStringLiteral("#rt#"), QStringLiteral("RANK"), QStringLiteral("CORE"));
        text.SetPlaceholder(QStringLiteral("#r#"), info.rank);
    } else {
        // The finishing sentence is a translation with placeholders of its own, so it is built
        // separately and inserted as a whole.
        CTranslationItem place;
        place.SetTranslationKey(QStringLiteral("SNG_PLAYERFINISHED"), QStringLiteral("CORE"));
        place.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("PLAYER"), QStringLiteral("CORE"));
        place.SetPlaceholder(QStringLiteral("#place#"), info.rank);
        text.SetPlaceholder(QStringLiteral("#fpos#"), place);
    }
    CMessageBox::OK(this, title, text, Qt::AlignCenter, DynamicWidget(), Qt::WindowModal);
    return true;
}

bool CTrnLobbyController::ProcessIsPlayerInTournament(const QByteArray& payload)
{
    SIsPlayerIn answer;
    if (!SIsPlayerIn::Read(payload, answer))
        return false;
    // Only the value 1 changes anything; another answer leaves the stored registration as it is
    // and still counts as read.
    if (answer.flag == 1)
        slot_PlayerRegistered();
    return true;
}

// Handles the answer to a seat request in three steps: both views note a tournament that has not
// started, then only the asking view goes on, and it either opens the table or shows the refusal.
bool CTrnLobbyController::ProcessTakeSeat(const QByteArray& payload)
{
    STakeSeat answer;
    if (!STakeSeat::Read(payload, answer))
        return false;
    // Both views of a tournament learn that it has not started; the one that
    // asked opens the table or says why not, or the room would be asked
    // twice for one seat.
    if (answer.IsNotStarted() && !m_bSeatNotStarted) {
        // Stays set until the status changes or the tournament is reset. Testing it first avoids
        // refreshing the button for repeated answers.
        m_bSeatNotStarted = true;
        UpdateRegisterButton();
    }
    if ((m_bSmall ? 0 : 1) != gTrnLobbyType)
        return true;
    if (answer.IsOkay()) {
        if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance())
            pPlugin->OpenTable(answer.tableID, DynamicWidget());
        return true;
    }
    // One refusal box at a time: pressing the button again while it is open does not stack a
    // second one.
    if (m_pSeatRefusal)
        return true;
    const CTranslationItem title = TrnSeatRefusal::Title();
    const CTranslationItem text = TrnSeatRefusal::Text(answer, m_strDesc);
    m_pSeatRefusal = CMessageBox::OK(this, title, text, Qt::AlignCenter, DynamicWidget(), Qt::WindowModal);
    return true;
}

// Makes sure the large window has a tab for the tournament and gives it a name once one is known.
// An empty or unchanged name leaves an existing tab alone, so the tab bar is not rebuilt for
// nothing.
void CTrnLobbyController::SetTrnTab(unsigned int id, const QString& name)
{
    if (m_bSmall)
        return;
    for (STrnTab& tab : m_listTrnTabs) {
        if (tab.ulID != id)
            continue;
        if (name.isEmpty() || name == tab.strName)
            return;
        tab.strName = name;
        UpdateTabs();
        return;
    }
    STrnTab tab;
    tab.ulID = id;
    // Tournament 4711 first appears as "4711"; a later call with its name replaces that text.
    tab.strName = name.isEmpty() ? QString::number(id) : name;
    m_listTrnTabs << tab;
    UpdateTabs();
}

// Gives -1 when the tournament has no tab, which is the case in the small view. Callers must test
// for it before using the index.
int CTrnLobbyController::CurTrnTabIndex() const
{
    for (int i = 0; i < m_listTrnTabs.size(); ++i) {
        if (m_listTrnTabs.at(i).ulID == m_ulID)
            return i;
    }
    return -1;
}

// The stored flag can outlive a logout, so the login state is checked with it.
bool CTrnLobbyController::IsRegistered() const
{
    return CUserInfo::GetInstance()->IsLoggedIn() && m_bRegistered;
}

// Reached from the registration dialog and from an IPIT answer. Besides the button, it keeps the
// user's own tournament list in step.
void CTrnLobbyController::slot_PlayerRegistered()
{
    m_bRegistered = true;
    UpdateRegisterButton();
    CUserInfo::GetInstance()->AddTournament(m_ulID);
}

void CTrnLobbyController::slot_PlayerUnRegistered()
{
    m_bRegistered = false;
    UpdateRegisterButton();
    CUserInfo::GetInstance()->RemoveTournament(m_ulID);
}

void CTrnLobbyController::slot_PlayerFinished()
{
    m_bFinished = true;
    UpdateRegisterButton();
}

void CTrnLobbyController::slot_WinnerChanged()
{
    m_strWinner = m_TrnPlayerList.GetWinner();
    // Only the winner's label shows the name: the list's records come by the
    // dozen, and each new leader refreshed the whole window.
    UpdateWinner();
}

void CTrnLobbyController::slot_PlayerLoginStateChange()
{
    // The registration is worked out again from the loaded player list, because the flag stored so
    // far may belong to the user who was logged in before.
    CUserInfo* pUser = CUserInfo::GetInstance();
    // Contains() knows no empty name: a logged-out user is in no list.
    m_bRegistered = pUser->IsLoggedIn() && m_TrnPlayerList.Contains(pUser->GetNickname());
    UpdateRegisterButton();
    SetTranslationPlaceholder(QStringLiteral("LB_Welcome"), QStringLiteral("#player#"), pUser->GetNickname());
    UpdateTableViewModels();
    // After a logout the list in CUserInfo is left alone; adding or removing applies only to a
    // logged-in user.
    if (!pUser->IsLoggedIn())
        return;
    if (m_bRegistered)
        pUser->AddTournament(m_ulID);
    else
        pUser->RemoveTournament(m_ulID);
}

// Pushes the stored values to the widgets and requests nothing from the server. It runs after each
// information reply, so the methods called here have to bear frequent repetition.
void CTrnLobbyController::UpdateAll()
{
    UpdateSummary();
    UpdateValues();
    UpdateButtons();
    UpdateRegisterButton();
    UpdateModelTournamentStatus();
    UpdateFrames();
    UpdateCountDowns();
    UpdateTopPlayerTimer();
}

// Hides the stack and rank columns for the listed statuses. Any other status shows them, including
// 9, which Reset sets.
void CTrnLobbyController::UpdateModelTournamentStatus()
{
    switch (m_ucStatus) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 10:
    case 11:
        m_TrnPlayerList.SetStackAndRankVisible(false);
        break;
    default:
        m_TrnPlayerList.SetStackAndRankVisible(true);
        break;
    }
}

void CTrnLobbyController::UpdateTopPlayerTimer()
{
    bool playing = false;
    switch (m_ucStatus) {
    case 4:
    case 5:
    case 13:
    case 14:
    case 15:
    case 22:
        playing = true;
        break;
    default:
        break;
    }
    if (m_bInit && playing) {
        // Starting a running QTimer begins its interval again. This method runs with every
        // refresh, so replies arriving each 5 seconds would keep the 10-second timer from ever
        // firing without this check.
        if (!m_TopPlayersTimer.isActive())
            m_TopPlayersTimer.start();
    } else {
        m_TopPlayersTimer.stop();
    }
}

// The info tabs and list models are put in place first, and the values follow.
void CTrnLobbyController::UpdateElements()
{
    UpdateTrnInfoTabs();
    UpdateTableViewModels();
    UpdateAll();
}

void CTrnLobbyController::UpdateTableViewModels()
{
    SetListViewModel(QStringLiteral("TournamentPlayers"), m_TrnPlayerList.GetModel());
    SetListViewModel(QStringLiteral("TournamentTables"), m_TrnTableList.GetModel());
    SetListViewModel(QStringLiteral("TrnTablePlayers"), m_TrnTablePlayerList.GetModel());
    // The starting order, column 2 ascending, is set once, as soon as the players' view exists.
    // Later calls leave the sorting the user has chosen.
    if (m_bPlayersSorted || !m_pView || !m_pView->PlayersView())
        return;
    m_bPlayersSorted = true;
    emit signal_SetSortingColumn(QStringLiteral("TV_TournamentPlayers"), 2, Qt::AscendingOrder);
}

void CTrnLobbyController::slot_Reload()
{
    // The reply also reaches the large window if it shows the same tournament; m_bListCachingAsked
    // keeps it from asking for the lists again.
    RequestTrnDetailedInfo();
}

void CTrnLobbyController::slot_RefreshTournamentInfo()
{
    UpdateAll();
}

void CTrnLobbyController::slot_TimeChanged()
{
    // A tick of the clock affects only the countdowns, so the rest is left alone. A change of time
    // zone below refreshes everything, because the displayed times depend on it.
    UpdateCountDowns();
}

void CTrnLobbyController::slot_TimeZoneChanged()
{
    UpdateAll();
}

// Keeps the small view as large as its host. The cast is valid because the type was checked first,
// and the event is passed on so that the host still handles its own resize.
bool CTrnLobbyController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pInfoWidget && event->type() == QEvent::Resize) {
        if (QWidget* pWidget = DynamicWidget())
            pWidget->setFixedSize(static_cast<QResizeEvent*>(event)->size());
    }
    return QObject::eventFilter(watched, event);
}

void CTrnLobbyController::OpenTournamentInfoUrl()
{
    QString link = CConfig::GetInstance()->GetLinkTournament();
    // For tournament 12 the mark %TOURNID% in the configured link becomes 12; a link without the
    // mark is opened as it stands.
    link.replace(QStringLiteral("%TOURNID%"), QString::number(m_ulID));
    if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance())
        pPlugin->OpenWebPage(link, false);
}

// Turns a button's name into an action and leaves unknown names to the base class. The plugin can
// be null, so each use of it is tested.
void CTrnLobbyController::slot_PushButtonClicked(QString identifier)
{
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    if (identifier == QLatin1String("PB_Register")) {
        // The mode decides what the one register button does: 1 opens the login, 2 registers or
        // unregisters depending on the current state, and 3 asks for a seat.
        if (m_iRegisterButtonMode == 1 && pPlugin)
            pPlugin->OpenLoginDialog();
        else if (m_iRegisterButtonMode == 2 && IsRegistered())
            RequestUnRegistration();
        else if (m_iRegisterButtonMode == 2)
            RequestRegistration();
        else if (m_iRegisterButtonMode == 3)
            RequestTakeSeat();
    } else if (identifier == QLatin1String("PB_MainLobby")) {
        if (pPlugin)
            pPlugin->OpenLobby();
    } else if (identifier == QLatin1String("PB_Close")) {
        const int index = CurTrnTabIndex();
        // Without a tab for the current tournament there is nothing to close.
        if (index >= 0) {
            m_listTrnTabs.removeAt(index);
            UpdateTabs();
        }
    } else if (identifier == QLatin1String("PB_WatchTable")) {
        if (pPlugin)
            pPlugin->OpenTable(m_ulSelectedTableID, DynamicWidget());
    } else if (identifier == QLatin1String("PB_PlayerInfo")) {
        RequestPlayerInfo();
    } else if (identifier == QLatin1String("PB_TournamentMoreInfo")) {
        OpenTournamentInfoUrl();
    } else if (identifier == QLatin1String("PB_OpenTrnLobby") || identifier == QLatin1String("PB_Detach")) {
        CLobbyIF* pWindow = TrnLobbyWindow();
        // From the small view this opens the same tournament in the large window, centred on the
        // lobby if there is one.
        OpenTournament(m_ulID, pWindow ? pWindow->GetWidget() : nullptr);
    } else if (identifier == QLatin1String("PB_PrizeInfo")) {
        // While no prizes are available the user is told so at once, without a request to the
        // server.
        if (m_bPrizeAvailable) {
            RequestPrizeStructure();
        } else {
            CTranslationItem title;
            title.SetTranslationKey(QStringLiteral("TRN_PAYOUTS_WNDTITLE"), QStringLiteral("TRNLOBBY"));
            title.SetPlaceholder(QStringLiteral("#tournID#"), QString::number(m_ulID));
            CTranslationItem text;
            text.SetTranslationKey(QStringLiteral("PRIZEINFO_NOTAVAILABLE"), QStringLiteral("TRNLOBBY"));
            CMessageBox::OK(this, title, text, Qt::AlignCenter, DynamicWidget(), Qt::WindowModal);
        }
    } else {
        CUiController::slot_PushButtonClicked(identifier);
    }
}

// A click on a table loads its players; a click on a player looks for the table where that player
// sits. Other views go to the base class.
void CTrnLobbyController::slot_TableViewClicked(QString identifier, quint32 itemID)
{
    if (identifier == QLatin1String("TV_TournamentTables")) {
        SetVisible(QStringLiteral("PB_WatchTable"), true);
        RequestTablePlayers(itemID);
        // The user has chosen a table, not a player. Without this the next packet for the table's
        // players would mark the one selected earlier.
        m_ulSelectedPlayerID = 0;
        m_ulSelectedTableID = itemID;
        // Table number 0 means that none is known, and the tab then keeps its previous caption.
        if (const quint16 number = m_TrnTableList.GetTableNr(itemID))
            SetTranslationPlaceholder(QStringLiteral("TAB_TablePlayers"), QStringLiteral("#nr#"), number);
        return;
    }
    if (identifier != QLatin1String("TV_TournamentPlayers")) {
        CUiController::slot_TableViewClicked(identifier, itemID);
        return;
    }
    SetVisible(QStringLiteral("PB_PlayerInfo"), true);
    m_ulSelectedPlayerID = itemID;
    bool seated = true;
    // For the listed statuses no player is taken to be seated; otherwise it depends on whether the
    // player has finished. The list differs from the one in UpdateModelTournamentStatus: 6 is here
    // and 11 is not.
    switch (m_ucStatus) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 10:
        seated = false;
        break;
    default:
        seated = !m_TrnPlayerList.IsFinished(itemID);
        break;
    }
    if (seated) {
        RequestPlayerTable(itemID);
        return;
    }
    // An invalid index clears the selection in both views, and the watch button goes because no
    // table belongs to this player.
    emit signal_TableSelectionChanged(QModelIndex());
    emit signal_PlayerSelectionChanged(QModelIndex());
    SetVisible(QStringLiteral("PB_WatchTable"), false);
}

void CTrnLobbyController::slot_TableViewDoubleClicked(QString identifier, quint32 itemID)
{
    if (identifier != QLatin1String("TV_TournamentTables")) {
        CUiController::slot_TableViewDoubleClicked(identifier, itemID);
        return;
    }
    // Opens the table stored by slot_TableViewClicked or ProcessPlayerTable; itemID only serves
    // the call to the base class.
    if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance())
        pPlugin->OpenTable(m_ulSelectedTableID, DynamicWidget());
}

void CTrnLobbyController::slot_TabWidgetIndexChanged(QString identifier, int index)
{
    if (identifier == QLatin1String("TB_TrnTabs")) {
        // A tab bar reports -1 when its last tab is gone. Selecting the tab already shown does no
        // harm, since SetTrnID returns at once for an equal id.
        if (index >= 0 && index < m_listTrnTabs.size())
            SetTrnID(m_listTrnTabs.at(index).ulID);
        return;
    }
    if (identifier != QLatin1String("TW_TrnInfoTable")) {
        CUiController::slot_TabWidgetIndexChanged(identifier, index);
        return;
    }
    if (index < 0 || index >= m_listTrnInfoTabs.size())
        return;
    const STrnInfoTab& tab = m_listTrnInfoTabs.at(index);
    // The web pages are requested only when their tab is first opened. Once an address is stored,
    // the loaded page is reused until Reset clears it.
    if (tab.iType == 1 && m_strUrlPrizes.isEmpty()) {
        // Set before the request, so that an answer delivered immediately is still accepted.
        m_bPrizesPending = true;
        CWebSessionHandler::GetInstance()->RequestWebSessionForLink(tab.strLink, PrizesSession);
    } else if (tab.iType == 2 && m_strUrlLevels.isEmpty()) {
        m_bLevelsPending = true;
        CWebSessionHandler::GetInstance()->RequestWebSessionForLink(tab.strLink, LevelsSession);
    }
}

// Closes any tab, not only the current one. The list is shortened first, as UpdateTabs works from
// it.
void CTrnLobbyController::slot_TabCloseRequested(int index)
{
    if (index < 0 || index >= m_listTrnTabs.size())
        return;
    m_listTrnTabs.removeAt(index);
    UpdateTabs();
}

void CTrnLobbyController::slot_ProcessWebSession(QString url, quint32 targetID)
{
    // Picks the flag that belongs to the answer. An unknown target gives null and is ignored
    // below, as is an answer this instance did not ask for.
    bool* pPending = targetID == PrizesSession ? &m_bPrizesPending
                     : targetID == LevelsSession ? &m_bLevelsPending
                                                 : nullptr;
    if (!pPending || !*pPending)
        return;
    *pPending = false;
    // The id is inserted before the check, so the check covers the address that is really loaded.
    // A rejected address is not stored, and opening the tab again repeats the request.
    url.replace(QStringLiteral("%TOURNID%"), QString::number(m_ulID));
    if (!TrnLobbyWebPage(url)) {
        qCWarning(lcLobby) << "not showing a tournament page that is not on the web";
        return;
    }
    if (targetID == PrizesSession) {
        m_strUrlPrizes = url;
        SetProperty(QStringLiteral("WV_Prizes"), "url", url);
    } else {
        m_strUrlLevels = url;
        SetProperty(QStringLiteral("WV_Levels"), "url", url);
    }
}

// Looks up a stored value by its name without the prefix. The values are raw: Registered is the
// bare flag, without the login test that IsRegistered adds.
QVariant CTrnLobbyController::Member(const QString& name) const
{
    // Built anew on each call, so it reflects the members at that moment. The two single-character
    // codes are wrapped in QChar so that they read as letters and not as numbers.
    const QHash<QString, QVariant> members{
        {QStringLiteral("TournamentName"), m_strTournamentName},
        {QStringLiteral("GameType"), m_strGameType},
        {QStringLiteral("LimitType"), QChar::fromLatin1(m_eLimitType)},
        {QStringLiteral("MoneyType"), QChar::fromLatin1(m_mtMoneyType)},
        {QStringLiteral("StartTime"), m_ulStartTime},
        {QStringLiteral("RegStartTime"), m_ulRegStartTime},
        {QStringLiteral("RegEndTime"), m_ulRegEndTime},
        {QStringLiteral("SeatAvailTime"), m_ucSeatAvailTime},
        {QStringLiteral("MinBetweenBreak"), m_ucMinBetweenBreak},
        {QStringLiteral("BreakLength"), m_ucBreakLength},
        {QStringLiteral("BuyIn"), m_mvBuyIn},
        {QStringLiteral("Fee"), m_mvFee},
        {QStringLiteral("MaxPlayersValue"), m_usMaxPlayersValue},
        {QStringLiteral("MinPlayersValue"), m_usMinPlayersValue},
        {QStringLiteral("TournType"), m_ucTournType},
        {QStringLiteral("EndTime"), m_ulEndTime},
        {QStringLiteral("LateRegistrationAllowed"), m_bLateRegistrationAllowed},
        {QStringLiteral("TotalPlayers"), m_usTotalPlayers},
        {QStringLiteral("RemainingPlayers"), m_usRemainingPlayers},
        {QStringLiteral("CurTables"), m_usCurTables},
        {QStringLiteral("Status"), m_ucStatus},
        {QStringLiteral("PrizePool"), m_mvPrizePool},
        {QStringLiteral("Level"), m_ucLevel},
        {QStringLiteral("SmallBlind"), m_mvSmallBlind},
        {QStringLiteral("Ante"), m_mvAnte},
        {QStringLiteral("StakeLow"), m_mvStakeLow},
        {QStringLiteral("NextSmallBlind"), m_mvNextSmallBlind},
        {QStringLiteral("NextAnte"), m_mvNextAnte},
        {QStringLiteral("NextStakeLow"), m_mvNextStakeLow},
        {QStringLiteral("NextBlindsTime"), m_ulNextBlindsTime},
        {QStringLiteral("NextBreakTime"), m_ulNextBreakTime},
        {QStringLiteral("BreakEnd"), m_ulBreakEnd},
        {QStringLiteral("SmallestStack"), m_mvSmallestStack},
        {QStringLiteral("LargestStack"), m_mvLargestStack},
        {QStringLiteral("AvgStack"), m_mvAvgStack},
        {QStringLiteral("RebuyAvailable"), m_bRebuyAvailable},
        {QStringLiteral("PrizeAvailable"), m_bPrizeAvailable},
        {QStringLiteral("AddonEndTime"), m_ulAddonEndTime},
        {QStringLiteral("RebuyCount"), m_usRebuyCount},
        {QStringLiteral("AddonCount"), m_usAddonCount},
        {QStringLiteral("Desc"), m_strDesc},
        {QStringLiteral("Registered"), m_bRegistered},
        {QStringLiteral("Finished"), m_bFinished},
        {QStringLiteral("StartingStack"), m_mvStartingStack},
        {QStringLiteral("AddonCost"), m_mvAddonCost},
        {QStringLiteral("AddonChips"), m_mvAddonChips},
        {QStringLiteral("RebuyCost"), m_mvRebuyCost},
        {QStringLiteral("RebuyChips"), m_mvRebuyChips},
        {QStringLiteral("TableSeatCount"), m_ucTableSeatCount},
        {QStringLiteral("Winner"), m_strWinner},
        {QStringLiteral("LateRegLimit"), m_ucLateRegLimit},
        {QStringLiteral("LevelDuration"), m_ulLevelDuration},
        {QStringLiteral("Init"), m_bInit},
        {QStringLiteral("NextCountDownTime"), m_ulNextCountDownTime},
        {QStringLiteral("SelectedPlayerID"), m_ulSelectedPlayerID},
        {QStringLiteral("SelectedTableID"), m_ulSelectedTableID},
    };
    // An unknown name yields an invalid QVariant, which a caller can tell from a stored 0 or an
    // empty text.
    return members.value(name);
}
