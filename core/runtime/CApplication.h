#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

// The application object: the ordered start-up on the first turn of the event
// loop, the single-instance guard, the auto log-off, and the shutdown that
// releases every process-wide object in a fixed order and quits the loop.
class CApplication : public QObject
{
    Q_OBJECT

public:
    explicit CApplication(QObject* parent = nullptr);
    ~CApplication() override;

    // The loop's exit asks for a new instance (read by the program after the loop).
    bool IsRestartRequested() const { return m_bRestart; }
    // Starts the program's own executable again, detached, with this
    // process's arguments; false when it could not be started. While the
    // environment variable RestartHookVariable names a file, a line is
    // appended to it instead (the tests' recording hook).
    static bool Restart();
    static constexpr const char* RestartHookVariable = "KV_RESTART_HOOK";

    // Shows a failure (title "ERROR") and shuts down; the details, when
    // given, go below the reason.
    void SetFinished(bool ok, const QString& reason, const QString& details = QString());
    // Saves the settings, frees the single-instance port, releases the
    // process-wide objects and quits the event loop 100 ms later.
    void ShutDown();

    // The single-instance port for a configured value: its remainder by
    // 32768 with the value's sign; 0 or below means no guard.
    static int SemaphorePort(int configured);
    static QString FailureText(const QString& reason);
    // The open files the program needs at the least: the login window with
    // its web view holds about 80, each table window some more.
    static constexpr unsigned long MinOpenFiles = 256;
    // Raises the soft open-file limit to MinOpenFiles and more, as far as
    // the hard limit lets it; what to tell the player when even that is
    // below MinOpenFiles, else empty.
    static QString RaiseOpenFileLimit();
    // The smiley file beside an emoticon theme's information file.
    static QString SmileyFilePath(const QString& infoPath);
    // The command-line switch that opens the designer window (developer
    // mode only).
    static bool DesignerRequested(const QStringList& arguments);

    const QTimer& AutoLogOffTimer() const { return m_timerAutoLogOff; }
    QTcpServer* SemaphoreServer() const { return m_pSemaphoreServer.data(); }

public slots:
    void slot_Start();
    void slot_ShutDown(bool restart);
    void slot_ActivityChanged(bool isActive);
    void slot_AutoLogOffTimeout();
    void slot_SmileyThemeChanged();

private slots:
    void slot_EventThreadStarted();

private:
    bool InitInstances();
    bool OpenDBs();
    // Tells the player which of his stores were damaged and where they went.
    void ShowSetAsideStores();
    bool TakeSingleInstancePort();
    void StartMain();
    static void RegisterQML();
    static void ReleaseInstances();
    // The ordered end of a started program: settings saved, the port given
    // up, everything released. Once; false when it had run already.
    bool EndProgram();

    // The stores that held the player's own data and were set aside at this
    // start: the translation key of the message, and where the file went.
    struct SSetAside
    {
        const char* key;
        QString aside;
    };
    QList<SSetAside> m_lstSetAside;
    // Which store did not open, and why.
    QString m_strStoreFailure;
    QPointer<QTcpServer> m_pSemaphoreServer;
    QTimer m_timerAutoLogOff;
    bool m_bRestart = false;
    bool m_bShutDown = false;
};
