#pragma once

#include "CEvent.h"
#include "CMessageBox.h"
#include "CPendingWebSessions.h"
#include "CPluginInterfaceFunctions.h"
#include "CProcessCheckSchedule.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class CChangePwdController;
class CDesignerEndpoint;
class CEventThread;
class CInfoDialogController;
class CLoginDialogController;
class CMenuEntriesHandler;
class COptionsDialog;
class CPluginManager;
class CProcessCheckerThread;
class CSocketManager;
class CTranslationItem;
namespace LoginPackets {
struct SLoginAnswer;
}

// The executable's central object, one per process in the GUI thread. It owns
// the connection manager, the plug-in manager and the event thread and wires
// them, is the one door through which the core's events and packets reach the
// event thread, acts on every event the dispatcher keeps for the core, and
// runs the orderly end of the program: ask the server to disconnect, then
// tell the application to shut down or restart.
//
// Every object it refers to is guarded: an operation on an object that is
// gone, or was never made, is skipped.
class CManInTheMiddle : public QObject
{
    Q_OBJECT

public:
    static CManInTheMiddle* GetInstance();
    static bool IsExisting();
    static void DestroyInstance();

    ~CManInTheMiddle() override;

    CPluginManager* GetPluginManager() const;
    CEventThread* GetEventThread() const;
    CSocketManager* GetSocketManager() const;
    // 0 not connected, 1 connected; 0 when the connection manager is gone.
    quint32 GetConnectionState() const;

    void SendEvent(const CEvent& e);
    // Hands one finished packet to the server connection. The bytes are copied
    // before this returns.
    void SendToServer(const char* packet, int length);
    void SendToServer(const QByteArray& packet);

    void RequestServerDisconnect();
    void ShutDownApp();
    void RestartSoftware();
    bool IsShuttingDown() const { return m_bShuttingDown; }
    // How long a shutdown waits for the server to end the connection.
    static constexpr int DisconnectTimeoutMs = 5000;
    void SetDisconnectTimeoutMs(int ms) { m_iDisconnectTimeoutMs = ms; }

    // Both skip while the menu handler does not exist.
    void AddMenuEntries();
    void AddLogoutMenuEntry();
    CMenuEntriesHandler* GetMenuEntriesHandler() const;

    // Restart prompts: a Yes/No box whose Yes restarts the program. Without a
    // title the product name is used; without a text, "RESTART".
    void AskForRestart(const CTranslationItem& text);
    void AskForRestart(const CTranslationItem& title, const CTranslationItem& text);
    void AskForRestart(const QString& text);
    void AskForRestart();
    // The core's options pages, unless the options live on a web page.
    void AddOptionDialogPages();
    // Announces the core's designer pages, then lets the plug-ins add theirs.
    // Only for a local request while developer mode is on.
    void CreateDesignerPages();
    static bool DesignerPagesEnabled();
    // The developer's local trigger: opens the designer window, registers it
    // for the designer pages and asks for them afresh. Developer mode only.
    void OpenDesignerWindow();

    // Login and account requests.
    void RequestLogin(const QString& username, const QString& passwordHash);
    void OpenLoginDialog();
    void ShowChangePasswordDialog(const QString& question);
    // The information menu entry: the versions of the client and its plug-ins.
    void ShowInfoDialog();
    void RequestCashierInformation();
    void ProcessCashierInformation(const char* payload, int length);
    void SetEnableHourlyReport(bool enable);
    bool ProcessHourlyReportData(const QByteArray& payload);
    bool IsHourlyReportRunning() const { return m_timerRealityCheck.isActive(); }
    void RequestHourlyReportData() {}
    void ShowHourlyReport(unsigned int) {}

    // The server's answer to the login request.
    void ProcessLoginInfo(const char* payload, int length);

    // Web links and web sessions. A session answer opens a page only when it
    // answers a request that is still pending.
    void RequestWebSession(const char* id, int length);
    void RequestWebSession(quint32 linkId);
    void ProcessWebSessionID(const char* data, int length);
    void ProcessWebSessionID2(const QByteArray& data);
    // Asks for a session first when the link holds "%SESSION%".
    void OpenWebLink(const QString& link);
    // Fills the placeholders and opens the link at once, in a browser window
    // or the system's browser; only http, https and mailto addresses open.
    void OpenLink(const QString& link, const QString& session);
    // A link a web page handed over. It carries the player's session and
    // nickname only when it opens on the host of a configured link; any other
    // opens at once with both placeholders empty.
    void OpenPageLink(const QString& link);
    void OpenWebBrowser(const CEvent& e);
    void PostWebRequest(const char* packet, int length);
    int PendingWebSessions() const { return m_PendingWebSessions.Count(); }
    bool PendingWebSessionFor(quint32 linkId) const { return m_PendingWebSessions.IsPendingId(linkId); }
    void ForgetWebSessions() { m_PendingWebSessions.Clear(); }

    // Server messages. Each returns false when it refused the record.
    void ProcessPlayerBlock(const char* data, int length);
    bool ProcessClientMessage(const char* data, int length);
    bool ProcessTournamentCancelled(const QByteArray& data);
    bool ProcessTournamentPrizeAwarded(const char* data, int length);
    bool ProcessPlayerRatingChanged(const QByteArray& data);
    bool ProcessPlayerChatBlocked(const QByteArray& data);

    // The process blacklist: the request, the server's list (false when the
    // payload was refused) and the checks it starts.
    void RequestProcessesCheckBlackList();
    bool ProcessProcessesCheckBlackList(const QByteArray& payload);
    CProcessCheckerThread* GetProcessCheckerThread() const;
    CProcessCheckSchedule& ProcessCheckSchedule() { return m_ProcessCheckSchedule; }

public slots:
    void slot_SocketConnectionStateChanged();
    void slot_ManInTheMiddleEvent(CEvent e);
    void slot_ConnectedToServer(quint16 count);
    void slot_ShutDownApp();
    void slot_RequestServerDisconnectTimeout();
    void slot_FirstConnected();
    void slot_WebHelper_OpenLogin();
    void slot_WebHelper_OpenWebPage(QString link);
    void slot_OnHourlyReportTimer() {}
    void slot_HourlyReportAnswered(CMessageBox::EButtonID buttonID);
    void slot_StartSettingsSync(WebLinks::id linkID);
    void slot_PostWebRequestFinished(bool status, QByteArray data);
    void slot_MBRestartNow(CMessageBox::EButtonID buttonID);
    void slot_SelectedLanguageChanged();
    void slot_PokerLobbyTypeChanged();
    void slot_BlackListedProcessDetected(quint8 type, quint32 id);

signals:
    void signal_AddEvent(CEvent e);
    void signal_ShutDown(bool restart);

private:
    CManInTheMiddle();

    void Emit(const char* group, const char* request, const QByteArray& data = QByteArray());
    void LoginSucceeded(const LoginPackets::SLoginAnswer& answer);
    void LoginFailed(const LoginPackets::SLoginAnswer& answer);
    void ShowFatalLoginFailure(const QString& reason);
    void OpenFilledLink(const QString& link, const QString& session, bool withPlayer);
    // True when the answer belongs to a login the player gave up.
    bool TakeLoginAnswer(const LoginPackets::SLoginAnswer& answer);
    void PlayWarningSound();
    void ShowNoBrowser(const QUrl& url);

    // The connection manager's part, kept apart until the manager exists.
    void CreateSocketManager();
    void ConnectSocketManager();
    void DeleteSocketManager();
    void DeleteSocketManagerLater();
    void StartProcessCheck();
    // A login request lives as long as the connection it went out on: when
    // that is gone, the wait for its answer ends, and the login dialog takes
    // a new login only once the client is connected.
    void FollowConnectionForLogin();

    static QSharedPointer<CManInTheMiddle> m_Instance;

    QPointer<CSocketManager> m_pSocketManager;
    QPointer<CEventThread> m_pEventThread;
    CProcessCheckSchedule m_ProcessCheckSchedule;
    QPointer<CPluginManager> m_pPluginManager;
    bool m_bShuttingDown = false;
    bool m_bRestart = false;
    bool m_bDisconnectRequested = false;
    int m_iDisconnectTimeoutMs = DisconnectTimeoutMs;
    QTimer m_timerRealityCheck;
    // The dialogs, the menu handler and the process-checker thread.
    QPointer<CLoginDialogController> m_pLoginDialog;
    QPointer<CChangePwdController> m_pChangePwdDialog;
    QPointer<CInfoDialogController> m_pInfoDialog;
    QPointer<COptionsDialog> m_pOptionsDialog;
    QPointer<CMenuEntriesHandler> m_pMenuHandler;
    QPointer<CDesignerEndpoint> m_pDesignerEndpoint;
    QPointer<CProcessCheckerThread> m_pProcessChecker;
    CPendingWebSessions m_PendingWebSessions;
    // Login requests sent while nobody was logged in and not yet answered,
    // and how many of the oldest of them the player gave up by closing the
    // login window: their answers are dropped.
    int m_iLoginsAwaited = 0;
    int m_iLoginsAbandoned = 0;
    // Per lost connection, oldest first: its login requests whose answers
    // may still be on their way from before the drop. The login dialog was
    // told the connection went, so such an answer is dropped; the entry goes
    // once nothing read before that drop can come any more.
    QList<int> m_lstLoginsLost;
    // The connection (by its connect count) the latest login request went
    // out on; 0 when there was none yet.
    quint16 m_usLoginConnection = 0;
};

void InstanceDelete(CManInTheMiddle* pMediator);
