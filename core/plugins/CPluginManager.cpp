#include "CPluginManager.h"

#include "CEventThread.h"
#include "CPluginInterface.h"
#include "LogCategories.h"
#include "Pathes.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <exception>

CPluginManager::CPluginManager(QObject* parent) : QObject(parent) {}

CPluginManager::~CPluginManager()
{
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

CPluginInterface* CPluginManager::PluginOf(QPluginLoader* pLoader)
{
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
    UnLoadPlugins();
    m_strError.clear();
    if (!CheckPluginFolder(Pathes::Plugins()))
        return false;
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
    // Whoever may write into the folder may put code into the client.
    if (folderInfo.permission(QFile::WriteOther)) {
        m_strError = QStringLiteral("The plug-in folder %1 may be written by every user of this computer; "
                                    "no plug-in is loaded from it.")
                         .arg(folder);
        qCCritical(lcPlugin).noquote() << m_strError;
        return false;
    }

    // Sorted by name, so the plug-ins start in the same order on every machine.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || entry.isDir() || !entry.isFile()) {
            qCDebug(lcPlugin) << "skipping" << entry.filePath() << ": not a regular file";
            continue;
        }
        if (!entry.fileName().endsWith(ModuleSuffix())) {
            qCDebug(lcPlugin) << "skipping" << entry.filePath() << ": not a module";
            continue;
        }
        if (entry.permission(QFile::WriteOther)) {
            qCWarning(lcPlugin) << "refusing" << entry.filePath() << ": every user may write to it";
            continue;
        }
        auto* pLoader = new QPluginLoader(entry.filePath(), this);
        if (pLoader->load() && CheckPlugin(pLoader)) {
            m_listPluginLoader << pLoader;
            continue;
        }
        if (!pLoader->isLoaded())
            qCWarning(lcPlugin).noquote() << "refusing" << entry.filePath() << ":" << pLoader->errorString();
        else
            qCWarning(lcPlugin) << "refusing" << entry.filePath() << ": not a plug-in of this client";
        pLoader->deleteLater();
    }
    return true;
}

bool CPluginManager::CheckPlugin(QPluginLoader* pLoader)
{
    const CPluginInterface* pPlugin = PluginOf(pLoader);
    return pPlugin && pPlugin->GetAuthor() == CPluginInterface::ExpectedAuthor();
}

void CPluginManager::ConnectPlugins()
{
    if (!m_pEventThread) {
        qCWarning(lcPlugin) << "no event thread to connect the plug-ins to";
        return;
    }
    for (CPluginInterface* pPlugin : Plugins()) {
        connect(pPlugin, &CPluginInterfaceFunctions::signal_RegisterForEvent, m_pEventThread.data(),
                &CEventThread::slot_RegisterForEvent);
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
    CPluginInterface* pPlugin = PluginOf(pLoader);
    qCCritical(lcPlugin).noquote() << "plug-in" << pPlugin->GetName() << "(" + pLoader->fileName() + ")"
                                   << "failed to start:" << reason << "- it is unloaded, the others go on";
    m_listPluginLoader.removeAll(pLoader);
    if (m_pEventThread)
        disconnect(pPlugin, nullptr, m_pEventThread.data(), nullptr);
    pPlugin->Shutdown();
}

void CPluginManager::LetPluginsRegisterForEvents()
{
    for (CPluginInterface* pPlugin : Plugins()) {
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
    for (const CPluginInterface* pPlugin : Plugins())
        versions.insert(pPlugin->GetName(), pPlugin->GetVersion());
    return versions;
}

void CPluginManager::UnLoadPlugins()
{
    for (CPluginInterface* pPlugin : Plugins()) {
        if (m_pEventThread)
            m_pEventThread->UnRegisterPlugin(pPlugin);
        pPlugin->Shutdown();
    }
    m_listPluginLoader.clear();
}
