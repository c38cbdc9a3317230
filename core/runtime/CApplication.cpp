#include "CApplication.h"

#include "ApplicationFont.h"
#include "CAutoTopUpModel.h"
#include "CBrands.h"
#include "CCards.h"
#include "CCartoonAvatars.h"
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CChatModel.h"
#include "CChips.h"
#include "CConfig.h"
#include "CConfigDB.h"
#include "CConsole.h"
#include "CDesignerWindow.h"
#include "CDealer.h"
#include "CHandHistoryDB.h"
#include "CLobbyListDB.h"
#include "CMainSounds.h"
#include "CMessageBox.h"
#include "CMenuManager.h"
#include "CNetworkAccessManager.h"
#include "COptionsDialogManager.h"
#include "CPlayerInfoDB.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CPlayerTaggingModel.h"
#include "CPokerTableConfig.h"
#include "CSettings.h"
#include "CSettingsDB.h"
#include "CSettingsSync.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeReloader.h"
#include "CTranslation.h"
#include "CTranslationDB.h"
#include "CUserInfo.h"
#include "CWebHelper.h"
#include "CoreMediator.h"
#include "GlobalDefines.h"
#include "GlobalsHelpers.h"
#include "Pathes.h"
#include "Singleton.h"
#include "StartupHold.h"
#include "StartupPhases.h"
#include "Themes.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <QtDebug>
#include <QtQml>

#include <functional>

#include <sys/resource.h>

namespace {
Q_LOGGING_CATEGORY(lcStartup, "kestrova.startup")
}

CApplication::CApplication(QObject* parent) : QObject(parent)
{
    // A new start: what an earlier shutdown of this process released may be
    // made again.
    Singletons::EndShutdown();
    m_timerAutoLogOff.setSingleShot(true);
    connect(&m_timerAutoLogOff, &QTimer::timeout, this, &CApplication::slot_AutoLogOffTimeout);
    // The macOS bundle links the web engine's helper to the frameworks here;
    // the Linux installation needs no such link.
    QTimer::singleShot(0, this, &CApplication::slot_Start);
}

namespace {
void SaveSettingsNow()
{
    if (CSettings::IsExisting())
        CSettings::GetInstance()->slot_SaveSettings(true);
}
} // namespace

CApplication::~CApplication()
{
    // The loop can end without ShutDown: quit from outside, or a test's
    // guard. A program that started is then shut down here, in the same
    // order, while the application object and its windows exist; left to
    // the process's exit, the plug-ins would take down their windows after
    // the application is gone.
    if (!CoreMediator::IsExisting() || !EndProgram())
        return;
    // No loop runs any more to carry out the deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CApplication::slot_Start()
{
    // A shutdown before the first turn of the loop leaves nothing to start.
    if (m_bShutDown)
        return;
    // Before anything that makes a web view or a sound channel.
    StartupHold::Begin();
    if (InitInstances())
        StartMain();
}

bool CApplication::InitInstances()
{
    // Short of files, threads and the web engine fail deep inside (a crash,
    // or a start that waits for ever): better said here, with the limit.
    const QString fileLimit = RaiseOpenFileLimit();
    if (!fileLimit.isEmpty()) {
        qCWarning(lcStartup).noquote() << fileLimit;
        SetFinished(false, QStringLiteral("Open file limit too low"), fileLimit);
        return false;
    }
    GlobalDefines::RegisterQML();
    if (!OpenDBs()) {
        SetFinished(false, QStringLiteral("OpenDBs failed!"), m_strStoreFailure);
        return false;
    }
    StartupPhases::Mark("stores");
    QCoreApplication::setApplicationName(CConfig::GetInstance()->GetProductname());
    Globals::SetApplicationProxy();
    if (!TakeSingleInstancePort()) {
        SetFinished(false, QStringLiteral("Software is already running"));
        return false;
    }
    ApplicationFont::SetDefaultFont();

    // The process-wide objects, in the order they are made; each step fails
    // with its own text when its object is missing.
    const std::pair<std::function<bool()>, const char*> steps[] = {
        {[this] {
             CUserInfo* pUserInfo = CUserInfo::GetInstance();
             if (!pUserInfo)
                 return false;
             pUserInfo->SetLoggedIn(QString());
             connect(pUserInfo, &CUserInfo::signal_ActivityChanged, this, &CApplication::slot_ActivityChanged);
             return true;
         },
         "Create Instance 'CUserInfo' failed"},
        {[] { return CTranslation::GetInstance() != nullptr; }, "Create Instance 'CTranslation' failed"},
        {[] {
             CCasinoInfo* pCasinoInfo = CCasinoInfo::GetInstance();
             if (pCasinoInfo)
                 pCasinoInfo->InitCasinoInfo();
             return pCasinoInfo != nullptr;
         },
         "Create Instance 'CCasinoInfo' failed"},
        {[] { return CCasinoTime::GetInstance() != nullptr; }, "Create Instance 'CCasinoTime' failed"},
        {[] { return COptionsDialogManager::GetInstance() != nullptr; },
         "Create Instance 'COptionsDialogManager' failed"},
        {[] { return CSoundManager::GetInstance() != nullptr; }, "Create Instance 'CSoundManager' failed"},
        {[] { return CMainSounds::GetInstance() != nullptr; }, "Open Main Sounds failed!"},
        {[] { return CNetworkAccessManager::GetInstance() != nullptr; }, "Open NetworkAccessManager failed!"},
        {[] {
             CConsole::GetInstance();
             return true;
         },
         ""},
        {[this] {
             QObject* pMediator = CoreMediator::Create();
             if (!pMediator)
                 return false;
             // Queued: the mediator emits this from inside its own slots (a
             // restart prompt's answer among them), and the shutdown deletes it.
             connect(pMediator, SIGNAL(signal_ShutDown(bool)), this, SLOT(slot_ShutDown(bool)),
                     Qt::QueuedConnection);
             return true;
         },
         "Create Instance 'CManInTheMiddle' failed"},
        {[this] {
             if (!CChatModel::GetInstance())
                 return false;
             connect(Themes::Emoticons(), &CThemeContainer::signal_ThemeChanged, this,
                     &CApplication::slot_SmileyThemeChanged, Qt::UniqueConnection);
             slot_SmileyThemeChanged();
             return true;
         },
         "Create Instance 'ChatModel' failed"},
    };
    for (const auto& step : steps) {
        if (!step.first()) {
            SetFinished(false, QString::fromLatin1(step.second));
            return false;
        }
    }
    m_timerAutoLogOff.setInterval(CConfig::GetInstance()->GetAutoLogOffTimeout());
    StartupPhases::Mark("singletons");
    return true;
}

bool CApplication::OpenDBs()
{
    CConfigDB::GetInstance();
    CSettingsDB::GetInstance();
    CTranslationDB::GetInstance();
    CHandHistoryDB::GetInstance();
    CLobbyListDB::GetInstance();
    CPlayerInfoDB::GetInstance();
    CLocalDB* const stores[] = {CSettingsDB::GetInstance(),    CConfigDB::GetInstance(),
                                CTranslationDB::GetInstance(), CHandHistoryDB::GetInstance(),
                                CLobbyListDB::GetInstance(),   CPlayerInfoDB::GetInstance()};
    m_lstSetAside.clear();
    m_strStoreFailure.clear();
    for (CLocalDB* pStore : stores) {
        QString aside;
        if (!pStore->InitOrSetAside(aside) || !pStore->IsOpen()) {
            // Nothing of the file was touched: the player can mend what
            // kept it shut and start again.
            const QString path = QDir::toNativeSeparators(QDir::cleanPath(pStore->GetPath()));
            const QString reason = CLocalDB::OpenFailureReason(pStore->GetPath());
            qCWarning(lcStartup).noquote() << "cannot open the store" << path << "-" << reason;
            m_strStoreFailure = QStringLiteral("The file %1 could not be opened: %2.").arg(path, reason);
            if (QFileInfo::exists(pStore->GetPath()))
                m_strStoreFailure += QStringLiteral(" It was left as it is.");
            return false;
        }
        // The settings and the hand histories are the player's; the room
        // fills the lobby lists and the player information again.
        if (aside.isEmpty())
            continue;
        if (pStore == CSettingsDB::GetInstance())
            m_lstSetAside.append({"STORE_SETASIDE_SETTINGS", aside});
        else if (pStore == CHandHistoryDB::GetInstance())
            m_lstSetAside.append({"STORE_SETASIDE_HANDHISTORY", aside});
    }
    return true;
}

void CApplication::ShowSetAsideStores()
{
    for (const SSetAside& store : qAsConst(m_lstSetAside)) {
        const QFileInfo aside(store.aside);
        CTranslationItem title;
        title.SetTranslationKey(QStringLiteral("STORE_SETASIDE_TITLE"), QStringLiteral("CORE"));
        CTranslationItem text;
        text.SetTranslationKey(QLatin1String(store.key), QStringLiteral("CORE"));
        text.SetOutsidePlaceholder(QStringLiteral("#file#"), aside.fileName());
        text.SetOutsidePlaceholder(QStringLiteral("#folder#"),
                                   QDir::toNativeSeparators(QDir::cleanPath(aside.absolutePath())));
        CMessageBox::OK(nullptr, title, text, Qt::AlignCenter, QApplication::activeWindow(), Qt::ApplicationModal);
    }
    m_lstSetAside.clear();
}

QString CApplication::RaiseOpenFileLimit()
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= MinOpenFiles)
        return QString();
    // Up to what select() still handles; the hard limit is the ceiling.
    constexpr rlim_t Wanted = 1024;
    const rlim_t before = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? Wanted : qMin(limit.rlim_max, Wanted);
    if (limit.rlim_cur > before && setrlimit(RLIMIT_NOFILE, &limit) == 0) {
        qCInfo(lcStartup) << "open-file limit raised from" << before << "to" << limit.rlim_cur;
        if (limit.rlim_cur >= MinOpenFiles)
            return QString();
    } else {
        limit.rlim_cur = before;
    }
    return QStringLiteral("The program may open only %1 files at once (the open-file limit, \"ulimit -n\"); it "
                          "needs at least %2. Raise the limit and start again.")
        .arg(limit.rlim_cur)
        .arg(MinOpenFiles);
}

int CApplication::SemaphorePort(int configured)
{
    return configured % 32768;
}

bool CApplication::TakeSingleInstancePort()
{
    const int port = SemaphorePort(CConfig::GetInstance()->GetSemaphorePort());
    if (port <= 0)
        return true;
    // Holding the port is the listener's only job: it accepts nothing.
    m_pSemaphoreServer = new QTcpServer(this);
    m_pSemaphoreServer->setMaxPendingConnections(0);
    return m_pSemaphoreServer->listen(QHostAddress(QStringLiteral("127.0.0.1")), static_cast<quint16>(port));
}

void CApplication::StartMain()
{
    CMainSounds::GetInstance()->PlaySoundID(CMainSounds::ActivateClient, nullptr);
    QString error;
    if (!CoreMediator::FindPlugins(&error)) {
        qCWarning(lcStartup) << "no plug-in accepted:" << error;
        SetFinished(false, QStringLiteral("No Plugins Found"));
        return;
    }
    StartupPhases::Mark("plug-ins loaded");
    QThread* pEventThread = CoreMediator::EventThread();
    if (!pEventThread) {
        SetFinished(false, QStringLiteral("No Event Thread Created!"));
        return;
    }
    connect(pEventThread, &QThread::started, this, &CApplication::slot_EventThreadStarted);
    CoreMediator::StartEventThread();
}

void CApplication::slot_EventThreadStarted()
{
    if (m_bShutDown)
        return;
    RegisterQML();
    CoreMediator::StartPlugins();
    StartupPhases::Mark("plug-ins started");
    // Over the login window, once it is painted: made earlier, the boxes
    // would lie under the windows of the start and hold them modal.
    StartupHold::WhenEnded(this, [this] { ShowSetAsideStores(); });
    // A start that shows no login window (no connection) still gets its
    // sounds and web pages.
    QTimer::singleShot(StartupHold::LatestReleaseMs, this, [] { StartupHold::End(); });
    CoreMediator::AddLogoutMenuEntry();
    CoreMediator::StartConnection();
    if (DesignerRequested(QCoreApplication::arguments()))
        CoreMediator::OpenDesignerWindow();
}

bool CApplication::DesignerRequested(const QStringList& arguments)
{
    return arguments.mid(1).contains(QStringLiteral("--designer"));
}

void CApplication::RegisterQML()
{
    // Types QML may hold and use, but not create (anonymous registrations).
    const char* const uri = "Kestrova.Core";
    qmlRegisterAnonymousType<CWebHelper>(uri, 1);
    qmlRegisterAnonymousType<CSettings>(uri, 1);
    qmlRegisterAnonymousType<CConfig>(uri, 1);
    qmlRegisterAnonymousType<CCasinoInfo>(uri, 1);
    qmlRegisterAnonymousType<CUserInfo>(uri, 1);
}

QString CApplication::FailureText(const QString& reason)
{
    return QStringLiteral("Software will be closed. Reason: '") + reason + QLatin1Char('\'');
}

void CApplication::SetFinished(bool ok, const QString& reason, const QString& details)
{
    if (!ok) {
        qCCritical(lcStartup).noquote() << FailureText(reason);
        // The box is what the player sees of this start.
        StartupHold::End();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ERROR"), FailureText(reason), QMessageBox::Ok);
        // Plain text: a file name is no markup.
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(details);
        if (auto* pDetails = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            pDetails->setTextFormat(Qt::PlainText);
        box.exec();
    }
    ShutDown();
}

QString CApplication::SmileyFilePath(const QString& infoPath)
{
    return infoPath.left(infoPath.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("smiley.xml");
}

void CApplication::slot_SmileyThemeChanged()
{
    if (!CChatModel::IsExisting())
        return;
    CChatModel::GetInstance()->LoadSmileyConfig(SmileyFilePath(Themes::Emoticons()->GetElement()->GetInfoPath()));
}

void CApplication::slot_ShutDown(bool restart)
{
    m_bRestart = restart;
    ShutDown();
}

void CApplication::slot_AutoLogOffTimeout()
{
    m_bRestart = false;
    ShutDown();
}

void CApplication::slot_ActivityChanged(bool isActive)
{
    if (!CUserInfo::IsExisting() || !CUserInfo::GetInstance()->IsLoggedIn())
        return;
    if (!CSettings::IsExisting() || !CSettings::GetInstance()->GetAutoLogoff())
        return;
    if (isActive)
        m_timerAutoLogOff.stop();
    else
        m_timerAutoLogOff.start();
}


void CApplication::ReleaseInstances()
{
    // The developer's pages hold on to the services released below.
    CDesignerWindow::Destroy();
    CNetworkAccessManager::DestroyInstance();
    CMenuManager::DestroyInstance();
    COptionsDialogManager::DestroyInstance();
    CTranslation::DestroyInstance();
    CAutoTopUpModel::DestroyInstance();
    CChatModel::DestroyInstance();
    CPlayerLists::DestroyInstance();
    CPlayerTaggingModel::DestroyInstance();
    CUserInfo::DestroyInstance();
    // The manager before its channels: it refers to them.
    CSoundManager::DestroyInstance();
    CPlayerModel::DestroyInstances();
    CSoundPlayer::DestroyInstances();
    CConsole::DestroyInstance();
    CMainSounds::DestroyInstance();
    // The plug-ins shut down inside this call.
    CoreMediator::Destroy();
    // What the plug-ins saved while shutting down reaches the store too.
    SaveSettingsNow();
    CThemeReloader::DestroyInstance();
    CBrands::DestroyInstance();
    CCards::DestroyInstance();
    CCartoonAvatars::DestroyInstance();
    CChips::DestroyInstance();
    CDealer::DestroyInstance();
    CPokerTableConfig::DestroyInstance();
    WebBrowser::DestroyInstances();
    CCasinoInfo::DestroyInstance();
    CCasinoTime::DestroyInstance();
    CConfig::DestroyInstance();
    CSettings::DestroyInstance();
    CSettingsSync::DestroyInstance();
    CConfigDB::DestroyInstance();
    CHandHistoryDB::DestroyInstance();
    CLobbyListDB::DestroyInstance();
    CPlayerInfoDB::DestroyInstance();
    CSettingsDB::DestroyInstance();
    CTranslationDB::DestroyInstance();
}

bool CApplication::EndProgram()
{
    if (m_bShutDown)
        return false;
    m_bShutDown = true;
    // What is released from here on stays released.
    Singletons::BeginShutdown();
    m_timerAutoLogOff.stop();
    SaveSettingsNow();
    if (m_pSemaphoreServer)
        m_pSemaphoreServer->close();
    ReleaseInstances();
    // A hold that never ended makes nothing now.
    StartupHold::Drop();
    return true;
}

void CApplication::ShutDown()
{
    if (EndProgram())
        QTimer::singleShot(100, QCoreApplication::instance(), &QCoreApplication::quit);
}

bool CApplication::Restart()
{
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Tests name a file that takes the start instead: one line with the
    // program and its arguments.
    const QString hook = qEnvironmentVariable(RestartHookVariable);
    if (!hook.isEmpty()) {
        QFile record(hook);
        if (!record.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return false;
        return record.write((QStringList(Pathes::MainExe()) + arguments).join(QLatin1Char(' ')).toUtf8() + '\n') > 0;
    }
    // The new instance starts the way this one did, from the client folder.
    return QProcess::startDetached(Pathes::MainExe(), arguments, Pathes::Binary());
}
