#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class CEventThread;
class CPluginInterface;
class QPluginLoader;

// Finds the client's plug-ins in the installation's plug-in folder, keeps those
// that implement the plug-in interface and name the right author, and drives
// them through their life: connection to the event thread, Init(),
// registration for events, designer pages, version report and Shutdown().
// GUI thread only. Plug-in libraries are never unloaded from memory.
class CPluginManager : public QObject
{
    Q_OBJECT

public:
    explicit CPluginManager(QObject* parent = nullptr);
    ~CPluginManager() override;

    // The event thread the plug-ins are wired to (the mediator's).
    void SetEventThread(CEventThread* pEventThread);

    // Scans Pathes::Plugins(); true when at least one plug-in was accepted.
    bool FindPlugins();
    bool CheckPluginFolder(const QString& folder);
    bool CheckPlugin(QPluginLoader* pLoader);

    void ConnectPlugins();
    void InitPlugins();
    void LetPluginsRegisterForEvents();
    void CreateDesignerPages();
    // Plug-in name to version, for the info dialog.
    QMap<QString, unsigned int> GetPluginsVersion() const;
    void UnLoadPlugins();

    // Why the last scan accepted nothing, for the message the player sees;
    // empty after a successful one.
    QString ErrorString() const { return m_strError; }
    // Only files ending in it are tried.
    static QString ModuleSuffix();

private:
    QList<CPluginInterface*> Plugins() const;
    static CPluginInterface* PluginOf(QPluginLoader* pLoader);
    // Nothing reaches the plug-in any more, not even what is queued for it.
    static void StopDelivery(CPluginInterface* pPlugin);
    // Forgets a plug-in that failed to start: cut from the event thread and
    // shut down.
    void DropPlugin(QPluginLoader* pLoader, const QString& reason);

    QList<QPluginLoader*> m_listPluginLoader;
    QPointer<CEventThread> m_pEventThread;
    QString m_strError;
};
