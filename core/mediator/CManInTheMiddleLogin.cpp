// The mediator's account side: the login request and its answer, the cashier
// request and answer, and the balance reports kept for the reality check.
#include "CCasinoTime.h"
#include "CChangePwdController.h"
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CEventThread.h"
#include "CInfoDialogController.h"
#include "CLoginDialogController.h"
#include "CLoginDialogViewController.h"
#include "CMainSounds.h"
#include "CManInTheMiddle.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CSettingsSync.h"
#include "CSocketManager.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "LoginPackets.h"
#include "PlayerInfo.h"
#include "StartupHold.h"
#include "StartupPhases.h"
#include "WebBrowser.h"
#include "WindowPaintHold.h"

#include <QApplication>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

using LoginPackets::SLoginAnswer;

namespace {
QString Text(const char* key, const char* area)
{
    return CTranslation::GetInstance()->GetTranslatedString(QLatin1String(key), QLatin1String(area), -1);
}

QString ReasonText(const SLoginAnswer& answer)
{
    if (answer.reason == QLatin1String("WRNG"))
        return Text("USERORPWD_WRONG", "LOGINDIALOG");
    if (answer.reason == QLatin1String("ALGN"))
        return Text("ALREADY_LOGGIN", "LOGINDIALOG");
    if (answer.reason == QLatin1String("TMLA"))
        return Text("LOGIN_TOOMANYATTEMPTS", "LOGINDIALOG");
    if (answer.reason == QLatin1String("CMSG"))
        return answer.hasServerText ? answer.serverText : QStringLiteral("error message from server");
    if (answer.reason == QLatin1String("CBLK"))
        return Text("GCP_CLIENT_BLOCKED", "CORE")
            .replace(QLatin1String("#error#"), Text("RECUNRECOG_LOGININFO", "LOGINDIALOG"));
    return Text("UKNW_ERR", "CORE");
}
} // namespace

void CManInTheMiddle::RequestLogin(const QString& username, const QString& passwordHash)
{
    if (username.isEmpty())
        return;
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    pUserInfo->SetUsername(username);
    pUserInfo->SetPasswordHashed(passwordHash);
    if (!pUserInfo->IsLoggedIn())
        ++m_iLoginsAwaited;
    m_usLoginConnection = m_pSocketManager ? m_pSocketManager->GetConnectCount() : 0;
    SendToServer(LoginPackets::BuildLoginRequest(CConfig::GetInstance()->GetUserPrefix() + username, passwordHash,
                                                 pUserInfo->IsLoggedIn()));
}

void CManInTheMiddle::OpenLoginDialog()
{
    // Without a login window to wait for, the windows held from painting
    // for it paint now.
    if (CUserInfo::GetInstance()->IsLoggedIn()) {
        WindowPaintHold::End();
        return;
    }
    // A configured login page logs in on the web, with a fresh session.
    if (!CConfig::GetInstance()->GetLinkLogin().isEmpty()) {
        WindowPaintHold::End();
        RequestWebSession(quint32(WebLinks::Login));
        return;
    }
    if (!m_pLoginDialog) {
        m_pLoginDialog = new CLoginDialogController(this);
        connect(m_pLoginDialog.data(), &CLoginDialogController::signal_LoginAbandoned, this,
                [this] { m_iLoginsAbandoned = m_iLoginsAwaited; });
        // Only once the client has been connected does a missing connection
        // mean one that was lost.
        if (m_pSocketManager && m_pSocketManager->GetConnectCount() > 0)
            m_pLoginDialog->SetConnected(GetConnectionState() != 0);
    }
    QWidget* pActive = QApplication::activeWindow();
    m_pLoginDialog->SetParentWidget(pActive);
    m_pLoginDialog->SetScreenPosition(Qt::AlignCenter, pActive);
    StartupPhases::Mark("login asked");
    m_pLoginDialog->ShowWindow(true);
    QWidget* pWindow = nullptr;
    if (CLoginDialogViewController* pView = m_pLoginDialog->GetLoginView())
        pWindow = pView->GetDynamicWidget();
    if (pWindow)
        StartupHold::EndAfterFirstPaint(pWindow->window());
    else
        WindowPaintHold::End();
}

void CManInTheMiddle::ShowChangePasswordDialog(const QString& question)
{
    // A dialog already open keeps the question it was made with.
    if (!m_pChangePwdDialog)
        m_pChangePwdDialog = new CChangePwdController(this, question);
    m_pChangePwdDialog->ShowWindow(true);
}

void CManInTheMiddle::ShowInfoDialog()
{
    if (!m_pInfoDialog)
        m_pInfoDialog = new CInfoDialogController(this);
    m_pInfoDialog->ShowWindow(true);
}

void CManInTheMiddle::RequestCashierInformation()
{
    SendToServer(LoginPackets::BuildCashierRequest());
}

void CManInTheMiddle::ProcessCashierInformation(const char* payload, int length)
{
    LoginPackets::SCashierInformation info;
    if (!LoginPackets::ReadCashierInformation(payload, length, &info))
        return;
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    pUserInfo->SetAccountCurrency(Globals::GetMoneyType(info.currency));
    pUserInfo->SetRealMoney(info.realMoney);
    pUserInfo->SetPlayMoney(info.playMoney);
    pUserInfo->SetPointsRM(info.pointsRM);
    pUserInfo->SetPointsPM(info.pointsPM);
}

void CManInTheMiddle::SetEnableHourlyReport(bool enable)
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    if (!pUserInfo->IsLoggedIn()) {
        m_timerRealityCheck.stop();
        pUserInfo->SetLastReportTime(0);
        pUserInfo->SetLastReportBalance(0);
        return;
    }
    if (enable == m_timerRealityCheck.isActive())
        return;
    pUserInfo->SetLastReportTime(0);
    pUserInfo->SetLastReportBalance(0);
    if (enable)
        m_timerRealityCheck.start();
    else
        m_timerRealityCheck.stop();
}

bool CManInTheMiddle::ProcessHourlyReportData(const QByteArray& payload)
{
    quint32 balance = 0;
    if (!LoginPackets::ReadBalanceReport(payload, &balance))
        return false;
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    if (pUserInfo->GetLastReportTime() == 0)
        pUserInfo->SetLoginBalance(balance);
    pUserInfo->SetLastReportTime(CCasinoTime::GetInstance()->GetTimeUTCServer());
    pUserInfo->SetLastReportBalance(balance);
    return true;
}

void CManInTheMiddle::slot_HourlyReportAnswered(CMessageBox::EButtonID buttonID)
{
    if (buttonID == CMessageBox::BUTTON_NO)
        ShutDownApp();
}

void CManInTheMiddle::slot_StartSettingsSync(WebLinks::id linkID)
{
    if (CUserInfo::GetInstance()->IsLoggedIn())
        RequestWebSession(quint32(linkID));
}

void CManInTheMiddle::FollowConnectionForLogin()
{
    if (!m_pSocketManager)
        return;
    const bool connected = GetConnectionState() != 0;
    const bool pending = m_iLoginsAwaited > 0 || (m_pLoginDialog && m_pLoginDialog->IsLoginPending());
    // The state alone can miss a loss: the client may be connected again
    // before this runs. A newer connection than the request's tells too.
    if (pending && (!connected || m_pSocketManager->GetConnectCount() != m_usLoginConnection)) {
        qCInfo(lcCore) << "the login request went with its connection";
        // An answer read just before the drop may still be on its way
        // through the event thread: it is counted out, not taken.
        if (m_iLoginsAwaited > 0) {
            m_lstLoginsLost.append(m_iLoginsAwaited);
            const auto passed = [this] {
                if (!m_lstLoginsLost.isEmpty())
                    m_lstLoginsLost.removeFirst();
            };
            if (m_pEventThread)
                m_pEventThread->AfterWaitingEvents(this, passed);
            else
                QTimer::singleShot(0, this, passed);
        }
        m_iLoginsAwaited = 0;
        m_iLoginsAbandoned = 0;
        if (m_pLoginDialog)
            m_pLoginDialog->ProcessConnectionLost();
    }
    if (m_pLoginDialog)
        m_pLoginDialog->SetConnected(connected);
}

bool CManInTheMiddle::TakeLoginAnswer(const SLoginAnswer& answer)
{
    if (answer.kind == SLoginAnswer::NotLoginAnswer || answer.kind == SLoginAnswer::OtherSubCode)
        return true;
    // Answers come in the order of the requests, those of lost connections
    // first.
    const char* why = nullptr;
    int* pLost = nullptr;
    for (int& lost : m_lstLoginsLost) {
        if (lost > 0) {
            pLost = &lost;
            break;
        }
    }
    if (pLost) {
        --*pLost;
        why = "the login window was told its connection was lost";
    } else {
        if (m_iLoginsAwaited <= 0)
            return true;
        --m_iLoginsAwaited;
        if (m_iLoginsAbandoned <= 0)
            return true;
        --m_iLoginsAbandoned;
        why = "the player closed the login window before it came";
    }
    // The answer to a request the player no longer waits for. A refusal
    // that ends the program still counts.
    const bool fatal = answer.kind == SLoginAnswer::Failure && answer.reason != QLatin1String("WRNG") &&
                       answer.reason != QLatin1String("ALGN");
    if (fatal || CUserInfo::GetInstance()->IsLoggedIn())
        return true;
    qCInfo(lcCore) << "login answer dropped:" << why;
    return false;
}

void CManInTheMiddle::ProcessLoginInfo(const char* payload, int length)
{
    const SLoginAnswer answer = LoginPackets::ReadLoginAnswer(payload, length);
    if (!TakeLoginAnswer(answer)) {
        Emit("M2PE", "LGNF");
        return;
    }
    // The room answered: a re-login owed since a lost session is paid. An
    // answer cut short says nothing of what the room holds.
    if (m_pSocketManager && answer.kind != SLoginAnswer::NotLoginAnswer && answer.kind != SLoginAnswer::Truncated &&
        answer.kind != SLoginAnswer::OtherSubCode)
        m_pSocketManager->LoginAnswered();
    switch (answer.kind) {
    case SLoginAnswer::NotLoginAnswer: return;
    case SLoginAnswer::Success:
        if (!answer.nickname.isEmpty()) {
            LoginSucceeded(answer);
            return;
        }
        // Logging in without a nickname would log the session out.
        qCWarning(lcCore) << "refusing a login answer without a nickname";
        break;
    case SLoginAnswer::Failure: LoginFailed(answer); return;
    case SLoginAnswer::PasswordChange: ShowChangePasswordDialog(answer.question); break;
    case SLoginAnswer::Truncated:
        qCWarning(lcCore) << "refusing a login answer" << answer.subCode << "of" << length
                          << "bytes: shorter than its record";
        break;
    case SLoginAnswer::OtherSubCode: break;
    }
    // The plug-ins learn that the login did not complete.
    Emit("M2PE", "LGNF");
}

void CManInTheMiddle::LoginSucceeded(const SLoginAnswer& answer)
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    if (pUserInfo->IsLoggedIn()) {
        // A re-login after a lost connection: the same player goes on; another
        // one needs a fresh program.
        if (answer.nickname != pUserInfo->GetNickname())
            RestartSoftware();
        return;
    }
    if (answer.hasCredentials) {
        pUserInfo->SetUsername(answer.username);
        pUserInfo->SetPasswordHashed(answer.passwordHash);
    }
    pUserInfo->SetLoggedIn(answer.nickname);
    CSettingsSync::GetInstance()->InitiateSync();
    PlayerInfo::LoadInfo();

    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetCustomCurrent(int(answer.customAvatar), this, true);
    pSettings->SetCartoonAvatar(qint16(answer.cartoonAvatar), this, true);

    QPointer<CPlayerModel> pModel = pUserInfo->GetPlayerModel();
    if (pModel) {
        pModel->SetCustomAvatar(answer.customAvatar);
        pModel->SetCartoonAvatar(answer.cartoonAvatar);
        pModel->SetSex(answer.sex);
    }
    pUserInfo->SetHiddenFromBuddyList(answer.hiddenFromBuddyList);
    pUserInfo->SetPlayerRating(answer.playerRating);
    pUserInfo->SetChatBlocked(answer.chatBlocked);
    pUserInfo->SetPlayerStatus(answer.playerStatus);
    pUserInfo->SetLoginTime(CCasinoTime::GetInstance()->GetTimeUTCServer());
    if (pModel)
        pModel->SetVipLevel(answer.vipLevel);

    SetEnableHourlyReport(true);
    // Logged in without the login window (the web's login): the start is over.
    StartupHold::End();
    if (CMainSounds::IsExisting())
        CMainSounds::GetInstance()->PlaySoundID(CMainSounds::Login, nullptr);
    if (m_pLoginDialog) {
        m_pLoginDialog->deleteLater();
        m_pLoginDialog = nullptr;
    }
    WebBrowser::CloseBrowser(QStringLiteral("login"));

    for (quint32 table : answer.tables)
        Emit("PKRT", "OPEN", CWireWriter().WriteU32(table).WriteU8(1).WriteU8(255).Data());
}

void CManInTheMiddle::LoginFailed(const SLoginAnswer& answer)
{
    const bool loggedIn = CUserInfo::GetInstance()->IsLoggedIn();
    const QString reason = ReasonText(answer);
    const bool soft = !loggedIn && (answer.reason == QLatin1String("WRNG") || answer.reason == QLatin1String("ALGN"));
    if (soft) {
        // The login dialog shows the reason itself; without it the plug-ins
        // get the text to show.
        if (m_pLoginDialog)
            m_pLoginDialog->ProcessLoginFailed(answer.reason.toLatin1());
        Emit("M2PE", "LGNF", m_pLoginDialog ? QByteArray() : reason.toUtf8());
        return;
    }
    ShowFatalLoginFailure(reason);
}

void CManInTheMiddle::ShowFatalLoginFailure(const QString& reason)
{
    const QString title = Text("RECUNRECOG_LOGININFO", "LOGINDIALOG");
    // Put together in one go, so nothing the server wrote is read as a
    // placeholder.
    const QString text = title + QStringLiteral(":\n") + reason;
    DeleteSocketManagerLater();
    // Quoted: the server wrote the reason, and a line break in it must not
    // start a log line of its own.
    qCWarning(lcCore) << "login refused, the program ends:" << reason;
    // However the box is closed, the program ends; with the connection gone
    // that is at once.
    CMessageBox* pBox = CMessageBox::OK(nullptr, title, text, Qt::AlignCenter, nullptr, Qt::ApplicationModal);
    connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CManInTheMiddle::slot_ShutDownApp);
}
