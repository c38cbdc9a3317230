#include "CManInTheMiddle.h"

#include "CChangePwdController.h"
#include "CConfig.h"
#include "CDesignerWindow.h"
#include "CEventThread.h"
#include "CMenuEntriesHandler.h"
#include "COptionsDialog.h"
#include "CProcessCheckerThread.h"
#include "CSettings.h"
#include "CPluginManager.h"
#include "CSettingsSync.h"
#include "CSocketManager.h"
#include "CUserInfo.h"
#include "CWebHelper.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "CoreRequests.h"
#include "LogCategories.h"
#include "LoginPackets.h"
#include "Singleton.h"
#include "StartupPhases.h"
#include "Tags.h"

#include <QLoggingCategory>

#include <climits>

Q_LOGGING_CATEGORY(lcCore, "kestrova.core")

QSharedPointer<CManInTheMiddle> CManInTheMiddle::m_Instance;

namespace {
constexpr int FirstConnectionDelayMs = 1000;
constexpr int DefaultRealityCheckMinutes = 60;

// Minutes of the configuration as a timer interval; a value no timer can
// hold falls back to the default.
int RealityCheckIntervalMs()
{
    int minutes = CConfig::GetInstance()->GetRealityCheckTime();
    if (minutes <= 0 || minutes > INT_MAX / 60000)
        minutes = DefaultRealityCheckMinutes;
    return minutes * 60000;
}

// Requests only the client itself makes; a server packet never counts as one.
bool IsLocalRequest(quint32 tag)
{
    switch (tag) {
    case KvTag("LGND"):
    case KvTag("RWEB"):
    case KvTag("WEBW"):
    case KvTag("RQCI"):
    case KvTag("RSHD"):
    case KvTag("RSRV"):
    case KvTag("WLID"):
    case KvTag("WLNK"):
    case KvTag("DESI"): return true;
    default: return false;
    }
}
} // namespace

void InstanceDelete(CManInTheMiddle* pMediator)
{
    delete pMediator;
}

namespace {
int g_iReleaseMark = 0;
} // namespace

CManInTheMiddle* CManInTheMiddle::GetInstance()
{
    if (m_Instance.isNull()) {
        if (Singletons::StaysReleased(g_iReleaseMark, "CManInTheMiddle"))
            return nullptr;
        m_Instance =
            QSharedPointer<CManInTheMiddle>(new CManInTheMiddle(), [](CManInTheMiddle* p) { InstanceDelete(p); });
    }
    return m_Instance.data();
}

bool CManInTheMiddle::IsExisting()
{
    return !m_Instance.isNull();
}

void CManInTheMiddle::DestroyInstance()
{
    g_iReleaseMark = Singletons::ReleaseMark();
    m_Instance.reset();
}

CManInTheMiddle::CManInTheMiddle()
{
    CEvent::RegisterMetaType();
    m_timerRealityCheck.setInterval(RealityCheckIntervalMs());

    CreateSocketManager();
    m_pPluginManager = new CPluginManager(this);
    m_pOptionsDialog = new COptionsDialog(this);
    m_pMenuHandler = new CMenuEntriesHandler(this);
    m_pProcessChecker = new CProcessCheckerThread();
    m_pEventThread = new CEventThread();
    m_pPluginManager->SetEventThread(m_pEventThread);

    ConnectSocketManager();
    connect(this, &CManInTheMiddle::signal_AddEvent, m_pEventThread.data(), &CEventThread::signal_AddEvent);
    connect(m_pEventThread.data(), &CEventThread::signal_ManInTheMiddleEvent, this,
            &CManInTheMiddle::slot_ManInTheMiddleEvent);
    connect(&m_timerRealityCheck, &QTimer::timeout, this, &CManInTheMiddle::slot_OnHourlyReportTimer);
    connect(CSettingsSync::GetInstance(), &CSettingsSync::signal_RequestSessionForSync, this,
            &CManInTheMiddle::slot_StartSettingsSync);
    connect(CWebHelper::GetInstance(), &CWebHelper::signal_OpenLogin, this, &CManInTheMiddle::slot_WebHelper_OpenLogin);
    connect(CWebHelper::GetInstance(), &CWebHelper::signal_OpenWebPage, this,
            &CManInTheMiddle::slot_WebHelper_OpenWebPage);

    // What the core dialogs ask of the core. Their links (forgotten password,
    // sign-up, network status) open without a session.
    CoreRequests::SHandlers requests;
    requests.requestLogin = [this](const QString& username, const QString& passwordHash) {
        RequestLogin(username, passwordHash);
    };
    requests.openLink = [this](const QString& link, const QString&) { OpenLink(link, QString()); };
    requests.openWebLink = [this](const QString& link) { OpenWebLink(link); };
    requests.shutDownApp = [this] { ShutDownApp(); };
    requests.sendToServer = [this](const QByteArray& packet) { SendToServer(packet); };
    requests.pluginVersions = [this] {
        return m_pPluginManager ? m_pPluginManager->GetPluginsVersion() : QMap<QString, unsigned int>();
    };
    CoreRequests::SetHandlers(requests);

    connect(CSettings::GetInstance(), &CSettings::signal_SelectedLanguageChanged, this,
            &CManInTheMiddle::slot_SelectedLanguageChanged);
    connect(CSettings::GetInstance(), &CSettings::signal_PokerLobbyTypeChanged, this,
            &CManInTheMiddle::slot_PokerLobbyTypeChanged);
    connect(m_pProcessChecker.data(), &CProcessCheckerThread::signal_BlackListedProcessDetected, this,
            &CManInTheMiddle::slot_BlackListedProcessDetected);
    connect(&m_ProcessCheckSchedule, &CProcessCheckSchedule::signal_CheckDue, m_pProcessChecker.data(),
            [this] { StartProcessCheck(); });
    AddOptionDialogPages();
    AddMenuEntries();
}

CManInTheMiddle::~CManInTheMiddle()
{
    CoreRequests::SetHandlers({});
    DeleteSocketManager();
    m_ProcessCheckSchedule.Stop();
    if (m_pProcessChecker) {
        m_pProcessChecker->quit();
        m_pProcessChecker->wait();
        m_pProcessChecker->deleteLater();
        m_pProcessChecker = nullptr;
    }
    if (m_pEventThread) {
        m_pEventThread->quit();
        m_pEventThread->wait();
        m_pEventThread->deleteLater();
        m_pEventThread = nullptr;
    }
    // The plug-ins shut down only once no thread can deliver to them.
    if (m_pPluginManager)
        m_pPluginManager->UnLoadPlugins();
    // The pages use the core's services; they go with the core.
    CDesignerWindow::Destroy();
}

CPluginManager* CManInTheMiddle::GetPluginManager() const
{
    return m_pPluginManager.data();
}

CEventThread* CManInTheMiddle::GetEventThread() const
{
    return m_pEventThread.data();
}

void CManInTheMiddle::SendEvent(const CEvent& e)
{
    emit signal_AddEvent(e);
}

void CManInTheMiddle::SendToServer(const char* packet, int length)
{
    if (!packet || length <= 0)
        return;
    SendToServer(QByteArray(packet, length));
}

void CManInTheMiddle::SendToServer(const QByteArray& packet)
{
    if (packet.isEmpty())
        return;
    emit signal_AddEvent(CEvent("SERV", "SEND", 0, 0, packet));
}

void CManInTheMiddle::Emit(const char* group, const char* request, const QByteArray& data)
{
    emit signal_AddEvent(CEvent(group, request, 0, 0, data));
}

void CManInTheMiddle::slot_ManInTheMiddleEvent(CEvent e)
{
    const quint32 tag = e.Tag2();
    if (e.IsFromServer() && IsLocalRequest(tag)) {
        qCWarning(lcCore) << "ignoring a server packet that claims to be the client's request" << e.Tag2Text();
        return;
    }
    switch (tag) {
    case KvTag("LGND"): OpenLoginDialog(); break;
    case KvTag("RQCI"): RequestCashierInformation(); break;
    case KvTag("RSHD"): ShutDownApp(); break;
    case KvTag("RSRV"): SendToServer(e.data); break;
    case KvTag("RWEB"): PostWebRequest(e.data.constData(), e.data.size()); break;
    case KvTag("WEBW"): OpenWebBrowser(e); break;
    case KvTag("WLID"): RequestWebSession(e.data.constData(), e.data.size()); break;
    case KvTag("WLNK"): OpenWebLink(CWireReader(e.data).ReadUtf8(e.data.size())); break;
    case KvTag("WSID"): ProcessWebSessionID(e.data.constData(), e.data.size()); break;
    case KvTag("WSI2"): ProcessWebSessionID2(e.data); break;
    case KvTag("PBLK"): ProcessPlayerBlock(e.data.constData(), e.data.size()); break;
    case KvTag("CMSG"): ProcessClientMessage(e.data.constData(), e.data.size()); break;
    case KvTag("TCAN"): ProcessTournamentCancelled(e.data); break;
    case KvTag("TPRZ"): ProcessTournamentPrizeAwarded(e.data.constData(), e.data.size()); break;
    case KvTag("RATC"): ProcessPlayerRatingChanged(e.data); break;
    case KvTag("CBLK"): ProcessPlayerChatBlocked(e.data); break;
    case KvTag("LGNI"): ProcessLoginInfo(e.data.constData(), e.data.size()); break;
    case KvTag("CIN2"):
    case KvTag("CINA"): ProcessCashierInformation(e.data.constData(), e.data.size()); break;
    case KvTag("ABAL"): ProcessHourlyReportData(e.data); break;
    case KvTag("DESI"): CreateDesignerPages(); break;
    case KvTag("PRCH"): ProcessProcessesCheckBlackList(e.data); break;
    // Answers of the change-password dialog; without the dialog there is
    // nobody to tell.
    case KvTag("PWCF"):
        if (m_pChangePwdDialog)
            m_pChangePwdDialog->ProcessPasswordChangeFailed(e.data);
        break;
    case KvTag("PWCO"):
        if (m_pChangePwdDialog)
            m_pChangePwdDialog->ProcessPasswordChangeSuccessful();
        break;
    default: break;
    }
}

void CManInTheMiddle::slot_ConnectedToServer(quint16 count)
{
    StartupPhases::Mark("connected");
    FollowConnectionForLogin();
    // The room may have ended a seat while the connection was down and given
    // its chips back: the balance is asked again, behind any re-login.
    if (CUserInfo::GetInstance()->IsLoggedIn())
        RequestCashierInformation();
    Emit("M2PE", "SCOE", CWireWriter().WriteU16(count).Data());
    if (count == 1)
        QTimer::singleShot(FirstConnectionDelayMs, this, &CManInTheMiddle::slot_FirstConnected);
}

void CManInTheMiddle::slot_FirstConnected()
{
    RequestProcessesCheckBlackList();
    OpenWebLink(CConfig::GetInstance()->GetLinkMessageOfTheDay());
}

void CManInTheMiddle::slot_SocketConnectionStateChanged()
{
    const quint32 state = GetConnectionState();
    if (m_bShuttingDown) {
        ShutDownApp();
        return;
    }
    FollowConnectionForLogin();
    Emit("M2PE", "SCOC", CWireWriter().WriteU32(state).Data());
}

void CManInTheMiddle::RequestServerDisconnect()
{
    SendToServer(LoginPackets::BuildDisconnectRequest());
}

void CManInTheMiddle::ShutDownApp()
{
    const bool alreadyWaiting = m_bShuttingDown && m_bDisconnectRequested;
    m_bShuttingDown = true;
    // From here on the connection only ends: no new attempt, no re-login,
    // no network dialog; the drop of a live connection is announced.
    if (m_pSocketManager)
        m_pSocketManager->BeginStopping();
    if (GetConnectionState() != 0) {
        // One request and one time limit per shutdown, however often it is
        // asked for while the server has not dropped the connection yet.
        if (alreadyWaiting)
            return;
        m_bDisconnectRequested = true;
        RequestServerDisconnect();
        QTimer::singleShot(m_iDisconnectTimeoutMs, Qt::PreciseTimer, this,
                           &CManInTheMiddle::slot_RequestServerDisconnectTimeout);
        return;
    }
    // The receiver may destroy this object: nothing of it is touched after.
    emit signal_ShutDown(m_bRestart);
}

void CManInTheMiddle::RestartSoftware()
{
    m_bRestart = true;
    ShutDownApp();
}

void CManInTheMiddle::slot_ShutDownApp()
{
    ShutDownApp();
}

void CManInTheMiddle::slot_RequestServerDisconnectTimeout()
{
    // The server normally ends the connection at once; ending without it is
    // worth a line when a shutdown hangs.
    qCWarning(lcCore) << "the server kept the connection" << m_iDisconnectTimeoutMs
                      << "ms after the disconnect request; ending without it";
    emit signal_ShutDown(m_bRestart);
}

void CManInTheMiddle::slot_WebHelper_OpenLogin()
{
    OpenLoginDialog();
}

void CManInTheMiddle::slot_WebHelper_OpenWebPage(QString link)
{
    // Any page that is shown can ask this: it does not choose where the
    // player's session goes.
    OpenPageLink(link);
}
