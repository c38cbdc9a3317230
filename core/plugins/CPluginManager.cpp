/*
 * Loads plug-in modules from one folder and drives the accepted ones through start, event
 * registration and shutdown. FindPlugins fills m_listPluginLoader, and the later steps work from
 * that list by asking each loader for its root object. SetEventThread has to come before
 * ConnectPlugins, which otherwise logs a warning and connects nothing. A plug-in whose Init()
 * fails leaves the list, so the steps after it pass it by.
 */
#include "CPluginManager.h"

#include "CEventThread.h"
#include "CPluginInterface.h"
#include "LogCategories.h"
#include "Pathes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QSet>

#include <exception>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// Whoever may write into the folder or a module may put code into the
// client: both must belong to this user or to root, and no one else may
// write them. Fills the file's identity, so a module reached by two names
// (a hard link) is loaded once.
bool IsSafeFromOthers(const QString& path, QString* pWhy, QPair<quint64, quint64>* pIdentity = nullptr)
{
#ifdef Q_OS_UNIX
    // The struct keyword is needed because the function stat has the same name and hides the type.
    struct stat info
    {
    };
    // stat follows a symbolic link, so owner and mode are those of its target.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        *pWhy = QStringLiteral("cannot be examined");
        return false;
    }
    // With an effective user id of 1000, a file owned by 1000 or 0 passes and one owned by 1001 is
    // refused.
    if (info.st_uid != ::geteuid() && info.st_uid != 0) {
        *pWhy = QStringLiteral("belongs to another user");
        return false;
    }
    // Mode 0775 has the group write bit and is refused, 0755 passes.
    if (info.st_mode & (S_IWGRP | S_IWOTH)) {
        *pWhy = QStringLiteral("may be written by other users");
        return false;
    }
    // Inode numbers repeat across file systems, so only device and inode together name one file.
    if (pIdentity)
        *pIdentity = qMakePair(quint64(info.st_dev), quint64(info.st_ino));
#else
    const QFileInfo fileInfo(path);
    if (fileInfo.permission(QFile::WriteOther)) {
        *pWhy = QStringLiteral("may be written by other users");
        return false;
    }
    // The identity here is a hash of the canonical path, so two spellings of one path compare
    // equal.
    if (pIdentity)
        *pIdentity = qMakePair(quint64(0), quint64(qHash(fileInfo.canonicalFilePath())));
#endif
    return true;
}
} // namespace

CPluginManager::CPluginManager(QObject* parent) : QObject(parent) {}

CPluginManager::~CPluginManager()
{
    // The loaders are children of this object and are deleted only after this body, so their root
    // objects can still be reached here.
    UnLoadPlugins();
}

void CPluginManager::SetEventThread(CEventThread* pEventThread)
{
    m_pEventThread = pEventThread;
}

QString CPluginManager::ModuleSuffix()
{
#if defined(Q_OS_WIN)
    return QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral(".dylib");
#else
    return QStringLiteral(".so");
#endif
}

void CPluginManager::StopDelivery(CPluginInterface* pPlugin)
{
    // The dispatcher hands events to a plug-in by its signal_ReceiveEvent,
    // queued to the plug-in's thread: without that connection nothing new
    // arrives, and what is queued already is dropped.
    QObject::disconnect(pPlugin, SIGNAL(signal_ReceiveEvent(CEvent)), pPlugin, SLOT(slot_ReceiveEvent(CEvent)));
    // MetaCall covers queued slot calls only; other posted events, such as a deferred delete, stay
    // in the queue.
    QCoreApplication::removePostedEvents(pPlugin, QEvent::MetaCall);
    pPlugin->DropQueuedEvents();
}

CPluginInterface* CPluginManager::PluginOf(QPluginLoader* pLoader)
{
    // instance() loads the library if that has not happened yet and gives null on failure; the
    // cast gives null for a root object of another type. Repeated calls return the same object.
    return pLoader ? qobject_cast<CPluginInterface*>(pLoader->instance()) : nullptr;
}

QList<CPluginInterface*> CPluginManager::Plugins() const
{
    QList<CPluginInterface*> plugins;
    for (QPluginLoader* pLoader : m_listPluginLoader) {
        if (CPluginInterface* pPlugin = PluginOf(pLoader))
            plugins << pPlugin;
    }
    return plugins;
}

bool CPluginManager::FindPlugins()
{
    // A second scan starts from an empty list, so the plug-ins of the first are shut down before
    // the folder is read again.
    UnLoadPlugins();
    m_strError.clear();
    if (!CheckPluginFolder(Pathes::Plugins()))
        return false;
    // A folder that was scanned but gave no accepted module is a failure too. When the folder
    // itself was refused, CheckPluginFolder has already set the text.
    if (m_listPluginLoader.isEmpty()) {
        m_strError = QStringLiteral("No Plugins Found");
        return false;
    }
    return true;
}

bool CPluginManager::CheckPluginFolder(const QString& folder)
{
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir()) {
        m_strError = QStringLiteral("The plug-in folder %1 does not exist.").arg(folder);
        qCCritical(lcPlugin).noquote() << m_strError;
        return false;
    }
    QString why;
    if (!IsSafeFromOthers(folder, &why)) {
        m_strError = QStringLiteral("The plug-in folder %1 %2; no plug-in is loaded from it.").arg(folder, why);
        qCCritical(lcPlugin).noquote() << m_strError;
        return false;
    }

    // Sorted by name, so the plug-ins start in the same order on every machine.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    // Holds accepted modules only, so a refused file does not block another one.
    QSet<QPair<quint64, quint64>> loadedFiles;
    for (const QFileInfo& entry : entries) {
        // Directories pass the filter above, so they end here with a log line.
        if (entry.isSymLink() || entry.isDir() || !entry.isFile()) {
            qCDebug(lcPlugin) << "skipping" << entry.filePath() << ": not a regular file";
            continue;
        }
        // The suffix must stand at the very end, in the same case: where it is ".so", libx.so goes
        // on and libx.so.1 is skipped.
        if (!entry.fileName().endsWith(ModuleSuffix())) {
            qCDebug(lcPlugin) << "skipping" << entry.filePath() << ": not a module";
            continue;
        }
        QPair<quint64, quint64> identity;
        // This has to come before load(), because loading a library already runs its static
        // initialisers.
        if (!IsSafeFromOthers(entry.filePath(), &why, &identity)) {
            qCWarning(lcPlugin) << "refusing" << entry.filePath() << ":" << why;
            continue;
        }
        if (loadedFiles.contains(identity)) {
            qCWarning(lcPlugin) << "skipping" << entry.filePath() << ": the same file as a module already loaded";
            continue;
        }
        auto* pLoader = new QPluginLoader(entry.filePath(), this);
        // CheckPlugin runs only after load() succeeded, so isLoaded() below tells the two refusals
        // apart and errorString() is logged just for a failed load.
        if (pLoader->load() && CheckPlugin(pLoader)) {
            m_listPluginLoader << pLoader;
            loadedFiles.insert(identity);
            continue;
        }
        if (!pLoader->isLoaded())
            qCWarning(lcPlugin) << "refusing" << entry.filePath() << ":" << pLoader->errorString();
        else
            qCWarning(lcPlugin) << "refusing" << entry.filePath()
                                << ": not a plug-in of this client, or one already loaded";
        // Deleting the loader object does not unload a library that did load.
        pLoader->deleteLater();
    }
    // True means the folder was scanned, even if every file in it was refused.
    return true;
}

bool CPluginManager::CheckPlugin(QPluginLoader* pLoader)
{
    // Asking for the root object creates it on first use, so the module's constructor has run
    // before its author is compared.
    const CPluginInterface* pPlugin = PluginOf(pLoader);
    if (!pPlugin || pPlugin->GetAuthor() != CPluginInterface::ExpectedAuthor())
        return false;
    // One module reached twice gives the same root object: it starts once.
    for (QPluginLoader* pOther : qAsConst(m_listPluginLoader)) {
        // Leaving out pLoader itself keeps a loader that is already listed from matching its own
        // root object.
        if (pOther != pLoader && PluginOf(pOther) == pPlugin)
            return false;
    }
    return true;
}

void CPluginManager::ConnectPlugins()
{
    if (!m_pEventThread) {
        qCWarning(lcPlugin) << "no event thread to connect the plug-ins to";
        return;
    }
    for (CPluginInterface* pPlugin : Plugins()) {
        // A library stays loaded: a plug-in shut down before (a core
        // started again in the same process) gets its delivery back.
        QObject::connect(pPlugin, SIGNAL(signal_ReceiveEvent(CEvent)), pPlugin, SLOT(slot_ReceiveEvent(CEvent)),
                         Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
        // These two connections are not unique: calling this again before UnLoadPlugins has cut
        // them would pass each request on twice.
        connect(pPlugin, &CPluginInterfaceFunctions::signal_RegisterForEvent, m_pEventThread.data(),
                &CEventThread::slot_RegisterForEvent);
        // Signal to signal: the event thread object emits signal_AddEvent in turn.
        connect(pPlugin, &CPluginInterfaceFunctions::signal_SendEvent, m_pEventThread.data(),
                &CEventThread::signal_AddEvent);
    }
}

void CPluginManager::InitPlugins()
{
    // A copy: a plug-in that fails to start leaves the list.
    const QList<QPluginLoader*> loaders = m_listPluginLoader;
    for (QPluginLoader* pLoader : loaders) {
        CPluginInterface* pPlugin = PluginOf(pLoader);
        if (!pPlugin)
            continue;
        bool failed = false;
        QString reason;
        try {
            // A start can fail by a flag the plug-in sets or by an exception. Both end in
            // DropPlugin, so one bad plug-in does not stop the loop.
            pPlugin->Init();
            failed = pPlugin->HasInitFailed();
            reason = pPlugin->InitFailure();
        } catch (const std::exception& ex) {
            failed = true;
            reason = QString::fromLocal8Bit(ex.what());
        } catch (...) {
            failed = true;
            reason = QStringLiteral("an unknown exception");
        }
        if (failed)
            DropPlugin(pLoader, reason);
    }
}

void CPluginManager::DropPlugin(QPluginLoader* pLoader, const QString& reason)
{
    // The caller has checked that this loader yields a plug-in, so the pointer is used without a
    // test.
    CPluginInterface* pPlugin = PluginOf(pLoader);
    qCCritical(lcPlugin).noquote() << "plug-in" << pPlugin->GetName() << "(" + pLoader->fileName() + ")"
                                   << "failed to start:" << reason << "- it is unloaded, the others go on";
    // Off the list first, so the later steps and UnLoadPlugins no longer find it and do not shut
    // it down a second time.
    m_listPluginLoader.removeAll(pLoader);
    if (m_pEventThread) {
        m_pEventThread->UnRegisterPlugin(pPlugin);
        // The null arguments match any signal and any slot, which cuts both connections made by
        // ConnectPlugins.
        disconnect(pPlugin, nullptr, m_pEventThread.data(), nullptr);
    }
    StopDelivery(pPlugin);
    // Called although Init() failed, so a plug-in's Shutdown() must cope with a partial start.
    pPlugin->Shutdown();
}

void CPluginManager::LetPluginsRegisterForEvents()
{
    for (CPluginInterface* pPlugin : Plugins()) {
        // The event thread is told of the plug-in before the plug-in asks for its events; keep
        // that order. Without an event thread RegisterEvents() is still called.
        if (m_pEventThread)
            m_pEventThread->RegisterPlugin(pPlugin);
        pPlugin->RegisterEvents();
    }
}

void CPluginManager::CreateDesignerPages()
{
    for (CPluginInterface* pPlugin : Plugins())
        pPlugin->CreateDesignerPages();
}

QMap<QString, unsigned int> CPluginManager::GetPluginsVersion() const
{
    QMap<QString, unsigned int> versions;
    // Keyed by name: of two plug-ins with the same name, the later one in the list wins.
    for (const CPluginInterface* pPlugin : Plugins())
        versions.insert(pPlugin->GetName(), pPlugin->GetVersion());
    return versions;
}

void CPluginManager::UnLoadPlugins()
{
    // Every plug-in stops receiving before the first one shuts down: what one
    // sends while it shuts down reaches none of them.
    const QList<CPluginInterface*> plugins = Plugins();
    // Cleared before any plug-in shuts down, so a second call, such as the destructor's after an
    // explicit one, finds nothing to do. The local copy serves both loops below.
    m_listPluginLoader.clear();
    for (CPluginInterface* pPlugin : plugins) {
        if (m_pEventThread) {
            m_pEventThread->UnRegisterPlugin(pPlugin);
            disconnect(pPlugin, nullptr, m_pEventThread.data(), nullptr);
        }
        StopDelivery(pPlugin);
    }
    for (CPluginInterface* pPlugin : plugins)
        pPlugin->Shutdown();
}
