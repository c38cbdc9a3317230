/*
 * Runs the application object inside the test process against a test installation and checks how
 * it starts, refuses to start, restarts and shuts down. init() makes a new installation for each
 * case, and cleanup() lifts the shutdown state and closes the stores so that the next case can
 * start in the same process. Cases that need a running client install the probe plug-in and act
 * once its journal shows it registered; failure boxes are answered by a timer polling inside the
 * event loop. main() also serves a child process that lowers its own open-file limit.
 */
#include "CApplication.h"
#include "CBrands.h"
#include "CChatModel.h"
#include "CNetworkAccessManager.h"
#include "CConfig.h"
#include "CConfigDB.h"
#include "CLocalDB.h"
#include "CMainSounds.h"
#include "COptionsDialogManager.h"
#include "CSettings.h"
#include "CSettingsDB.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUnopenableFile.h"
#include "CPipeWatch.h"
#include "CTranslation.h"
#include "CShutdownProbePlugin.h"
#include "CUserInfo.h"
#include "CoreMediator.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "Singleton.h"
#include "Startup.h"
#include "StartupHold.h"
#include "ThemeTestKind.h"
#include "KivaneRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>
#include <QTextStream>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Answers every modal message box that opens: records its title and text,
// lets the test look around while it is up, then presses OK.
class CBoxAnswerer : public QObject
{
public:
    // Has to be created before the loop runs: a modal box spins a loop of its own, and the timer
    // keeps firing in there to find and close it.
    explicit CBoxAnswerer(std::function<void()> whileShown = {}) : m_fnWhileShown(std::move(whileShown))
    {
        connect(&m_Timer, &QTimer::timeout, this, &CBoxAnswerer::Poll);
        m_Timer.start(10);
    }

    // The three lists stay in step, with one entry in each per answered box, so their sizes also
    // tell how many boxes came up.
    QStringList m_lstTitles;
    QStringList m_lstTexts;
    QStringList m_lstDetails;

private:
    // Does nothing until a visible message box is the active modal widget. The click closes the
    // box, so the next poll does not record it again. It expects a box with an OK button.
    void Poll()
    {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox || !pBox->isVisible())
            return;
        m_lstTitles << pBox->windowTitle();
        m_lstTexts << pBox->text();
        m_lstDetails << pBox->informativeText();
        // Called before the click, because the objects a test wants to look at may be released as
        // soon as the box is closed.
        if (m_fnWhileShown)
            m_fnWhileShown();
        pBox->button(QMessageBox::Ok)->click();
    }

    QTimer m_Timer;
    std::function<void()> m_fnWhileShown;
};

// First argument of the child process; main() looks for it before it hands the arguments to the
// test framework.
const char* const FileLimitChild = "--file-limit-child";

// A port below 32768 that nothing listens on now.
quint16 FreeLowPort()
{
    // The process id spreads test runs over the starting ports 20000 to 24999: process 12345
    // begins at 22345 and tries 22352 next. Staying below 32768 means that
    // CApplication::SemaphorePort() leaves the port unchanged.
    for (quint16 port = 20000 + static_cast<quint16>(QCoreApplication::applicationPid() % 5000); port < 32000;
         port += 7) {
        // Lives for one turn of the loop, so the port is released again before the caller uses it.
        QTcpServer probe;
        if (probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), port))
            return port;
    }
    // Stands for "none found"; the callers check for a port above 0.
    return 0;
}

// Tries to bind the port, so it also gives false while a socket of this same process listens
// there.
bool CanListen(quint16 port)
{
    QTcpServer probe;
    return probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), port);
}

// Replaces what the file held; true only when it opened and took every byte.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

// The test framework runs the private slots in the order they are declared, which is what keeps
// the smiley case first. A slot ending in _data supplies the rows for the slot of the same name,
// and init() and cleanup() run around each row.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // First: the theme kinds are built once per process and follow the
    // settings object of the first start.
    void smileysFollowEmoticonTheme();
    void runningClientShutsDownInOrder();
    void restartThroughTheProgram_data();
    void restartThroughTheProgram();

    void semaphorePort_data();
    void semaphorePort();
    void startFailures_data();
    void startFailures();
    void openFileLimitEndsTheStart_data();
    void openFileLimitEndsTheStart();
    void damagedStoreIsSetAside_data();
    void damagedStoreIsSetAside();
    void guardHoldsPortUntilShutdown();
    void restartStartsOwnExecutable();
    void restartRecordedByTheHook();
    void autoLogOffTimer_data();
    void autoLogOffTimer();
    void randomGeneratorStartsFromTheTime();
    void debugLinesAreOffUnlessAskedFor();
    void shutdownRequestSetsRestartFlag_data();
    void shutdownRequestSetsRestartFlag();

private:
    // Runs an application object's loop until it quits; false when it hung.
    static bool RunLoop(CApplication& application, int timeoutMs = 20000);
    // Runs `run` (which runs an event loop); quits the loop after
    // `timeoutMs`. False when it had to.
    static bool RunGuarded(const std::function<void()>& run, int timeoutMs);
    // Puts the probe plug-in into the installation's plug-in folder.
    bool InstallProbePlugin();
    // Runs `whileRunning` once the probe plug-in is registered; `run` starts
    // the program's loop and returns when it ended. False when the loop hung.
    static bool WhenRunning(const std::function<void()>& run, const std::function<void()>& whileRunning);
    static QStringList Journal() { return qApp->property("kvStartupJournal").toStringList(); }
    static void RequestShutdown(bool restart);
    bool WriteRecordingLauncher();
    // What each start of the recording launcher wrote, one list per start.
    QList<QStringList> LauncherRecords() const;
    QStringList LauncherRecord() const;
    bool SetConfig(const QStringList& rows);

    // Released in cleanup() after the stores are closed, since the store files lie inside it.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestApplication::init()
{
    // As in the program: closing the failure box must not end the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // A known start value: startFailures() tells from it whether the start had already put the
    // configured product name in its place.
    QCoreApplication::setApplicationName(QStringLiteral("DevoZer"));
    // Process-wide, so entries from an earlier case would otherwise carry over into this one.
    g_mapCommonRes.clear();
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
}

void TestApplication::cleanup()
{
    // Pending events are handled while the installation still exists.
    SpinEventLoop();
    // The next case starts as a new program would.
    Singletons::EndShutdown();
    // Closed before the installation goes, as their files are part of it.
    TestStores::CloseAll();
    m_pInstall.reset();
}

// The application is not used here, but it has to exist: its start-up waits for a turn of the loop
// and does not happen in the constructor.
bool TestApplication::RunLoop(CApplication& application, int timeoutMs)
{
    Q_UNUSED(application)
    return RunGuarded([] { QCoreApplication::exec(); }, timeoutMs);
}

// `run` has to start the loop itself. The guard timer is local, so once `run` has returned it can
// no longer quit a loop that a later step starts.
bool TestApplication::RunGuarded(const std::function<void()>& run, int timeoutMs)
{
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    // The flag is declared before the timer and so outlives it; the reference stays valid for as
    // long as the timer can fire.
    QObject::connect(&guard, &QTimer::timeout, [&hung] {
        hung = true;
        QCoreApplication::quit();
    });
    guard.start(timeoutMs);
    run();
    return !hung;
}

// QFile::copy() does not overwrite, so a second call for the same installation gives false.
bool TestApplication::InstallProbePlugin()
{
    const QString module = QStringLiteral(KV_SHUTDOWN_PROBE_MODULE);
    return QFile::copy(module, m_pInstall->Plugins() + QLatin1Char('/') + QFileInfo(module).fileName());
}

// Polls the journal every 10 ms from inside the loop that `run` starts. `whileRunning` has to ask
// for the shutdown itself, or the guard ends the loop after 20 seconds and the result is false. It
// is also false when the program ended without the plug-in having been registered.
bool TestApplication::WhenRunning(const std::function<void()>& run, const std::function<void()>& whileRunning)
{
    // The property belongs to the application object and outlives a case; a "register" left in it
    // would set off the callback before the new start is ready.
    qApp->setProperty("kvStartupJournal", QStringList());
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done || !Journal().contains(QLatin1String("register")))
            return;
        // Set before the call, because the callback may spin the event loop while it waits, and
        // the poll timer would then enter it a second time.
        done = true;
        whileRunning();
    });
    poll.start(10);
    return RunGuarded(run, 20000) && done;
}

// Emits the mediator's signal by name through the meta-object, so the connections made to it are
// exercised and not just the slot of the application.
void TestApplication::RequestShutdown(bool restart)
{
    // As the mediator does once the server connection is down.
    QVERIFY(QMetaObject::invokeMethod(CoreMediator::Create(), "signal_ShutDown", Q_ARG(bool, restart)));
}

// The first line of a record is the working directory, and each argument follows in brackets on a
// line of its own: started in /x with a and b, it holds /x, [a] and [b]. LauncherRecords() does
// not match the .part name, so a record becomes visible only with the rename. The process id $$
// keeps two starts apart. The relative path needs a working directory that lies beside Tmp.
bool TestApplication::WriteRecordingLauncher()
{
    // The installation's own executable, replaced by one that writes down how it was started.
    // Each start leaves a file of its own, written whole.
    return WriteFile(Pathes::MainExe(), "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > "
                                        "../Tmp/started.$$.part\nmv ../Tmp/started.$$.part ../Tmp/started.$$.txt\n") &&
           QFile::setPermissions(Pathes::MainExe(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The records come sorted by file name, not by the time of the start; callers that care about
// number use the size of the list.
QList<QStringList> TestApplication::LauncherRecords() const
{
    QList<QStringList> records;
    const QDir tmp(m_pInstall->Tmp());
    for (const QString& name : tmp.entryList({QStringLiteral("started.*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(tmp.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            records << QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return records;
}

// Empty until a start has left a finished record, so it can be polled.
QStringList TestApplication::LauncherRecord() const
{
    return LauncherRecords().value(0);
}

// Makes emoticon themes 1 and 2 with one smiley each, ":-)" and ";-)". The chat model is read once
// after the start and once after the setting has moved to 2; each time it has to hold the current
// theme's smiley alone, with nothing kept from the other.
void TestApplication::smileysFollowEmoticonTheme()
{
    QVERIFY(InstallProbePlugin());
    QVERIFY(SetConfig({QStringLiteral("theme_emoticons=1,2")}));
    for (int id : {1, 2}) {
        const QString folder = Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("emoticons")), id);
        QVERIFY(ThemeFiles::Make(QStringLiteral("emoticons"), id));
        // Plain text and no image: the case compares the smileys' texts, not their pictures.
        QVERIFY(WriteFile(folder + QStringLiteral("/face.png"), "drawn elsewhere"));
        const QByteArray text = id == 1 ? ":-)" : ";-)";
        QVERIFY(WriteFile(folder + QStringLiteral("/smiley.xml"),
                          "<?xml version='1.0'?><smileyconfig version='1.0'><smiley src='./face.png'>"
                          "<placeholder text='" + text + "'/></smiley></smileyconfig>"));
    }
    // Filled inside the callback and compared after the loop has ended: a failed check in the
    // callback would return from it before the shutdown is requested.
    QStringList atStart, afterSwitch;
    CBoxAnswerer answerer;
    const bool ran = WhenRunning(
        [] {
            CApplication application;
            QCoreApplication::exec();
        },
        [&] {
            atStart = CChatModel::GetInstance()->GetSmileyMappings().keys();
            // In place before the setting changes, so that a signal sent during the call is
            // counted as well.
            QSignalSpy spy(CChatModel::GetInstance(), &CChatModel::signal_SmileysChanged);
            CSettings::GetInstance()->SetThemeEmoticons(2, nullptr, false);
            // If the signal does not come, this leaves the callback, the guard ends the loop and
            // `ran` is false.
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
            afterSwitch = CChatModel::GetInstance()->GetSmileyMappings().keys();
            RequestShutdown(false);
        });
    QVERIFY(ran);
    // No failure box came up on the way.
    QCOMPARE(answerer.m_lstTexts, QStringList());
    QCOMPARE(atStart, QStringList{QStringLiteral(":-)")});
    QCOMPARE(afterSwitch, QStringList{QStringLiteral(";-)")});
}

// Follows one whole run from start to release. The application object lives inside the first
// function, so its destructor is through before the journal and the singletons are looked at.
void TestApplication::runningClientShutsDownInOrder()
{
    QVERIFY(InstallProbePlugin());
    // Comes back below as the timer's interval, so the configured number is taken as milliseconds
    // without conversion.
    QVERIFY(SetConfig({QStringLiteral("autologofftimeout=4321")}));
    // The recorder is shared by the process; a request left by an earlier case could otherwise
    // satisfy the DestroyWindows check below.
    KivaneRecorder::Clear();
    CBoxAnswerer answerer;
    // These start values are the opposite of what is expected, so a callback that did not run
    // cannot let the case pass.
    int interval = -1;
    bool mediatorAfterSignal = false;
    bool restart = true;
    CApplication* pRunning = nullptr;
    const bool ran = WhenRunning(
        [&] {
            CApplication application;
            // Points to a local object and is valid only while the loop runs, which is when the
            // callback uses it.
            pRunning = &application;
            QCoreApplication::exec();
            // Read here because the application object is gone when this function returns.
            restart = application.IsRestartRequested();
        },
        [&] {
            interval = pRunning->AutoLogOffTimer().interval();
            // The brand catalogue the network dialog would have made.
            CBrands::GetInstance();
            RequestShutdown(false);
            // The shutdown deletes the mediator: never inside its own signal.
            mediatorAfterSignal = CoreMediator::IsExisting();
        });
    QVERIFY(ran);
    QCOMPARE(answerer.m_lstTexts, QStringList());
    QVERIFY(mediatorAfterSignal);
    QVERIFY(!restart);
    // The plug-ins shut down after the user information, the translations and
    // the network access are released, and before the configuration, the
    // settings and the stores.
    QCOMPARE(Journal(), (QStringList{QStringLiteral("init"), QStringLiteral("register"),
                                     QStringLiteral("shutdown with config settings configdb settingsdb"),
                                     QStringLiteral("assets brands")}));
    // What the plug-in saved while shutting down is in the settings file.
    SpinEventLoop();
    QCOMPARE(TestStores::Query(Pathes::SettingsDB(),
                               QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cUser = '' AND "
                                              "URS_cArea = 'client' AND URS_cKey = 'designertab'")),
             QList<QStringList>{QStringList{QLatin1String(CShutdownProbePlugin::SavedValue)}});
    QVERIFY(KivaneRecorder::Requests().contains(SKivaneRequest{SKivaneRequest::DestroyWindows, {}, {}}));
    QCOMPARE(interval, 4321);
    // Everything was released, and nothing came back during the shutdown.
    QVERIFY(!CBrands::IsExisting());
    QVERIFY(!CUserInfo::IsExisting() && !COptionsDialogManager::IsExisting() && !CTranslation::IsExisting());
    QVERIFY(Singletons::IsShuttingDown());
    // During a shutdown GetInstance() gives null and creates nothing. cleanup() lifts that state
    // again for the next case.
    QVERIFY(!CUserInfo::GetInstance());
}

void TestApplication::restartThroughTheProgram_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("restart asked: the program starts again") << true;
    QTest::newRow("plain shutdown: nothing starts") << false;
}

// Goes through Startup::RunClient(), so the relaunch that follows the loop is covered, not just
// the flag. The launcher script takes the place of the program and leaves a record of each start.
void TestApplication::restartThroughTheProgram()
{
    QFETCH(bool, restart);
    QVERIFY(InstallProbePlugin());
    QVERIFY(WriteRecordingLauncher());
    CBoxAnswerer answerer;
    int code = -1;
    bool launchedWhileRunning = true;
    const bool ran = WhenRunning([&] { code = Startup::RunClient(); },
                                 [&] {
                                     // Read before the request, since a record at this point would
                                     // mean a start that nobody had asked for yet.
                                     launchedWhileRunning = !LauncherRecord().isEmpty();
                                     RequestShutdown(restart);
                                 });
    QVERIFY(ran);
    QCOMPARE(code, 0);
    QVERIFY(!launchedWhileRunning);
    if (restart) {
        // The new process runs on its own and writes its record some time after RunClient() has
        // returned.
        QTRY_VERIFY_WITH_TIMEOUT(!LauncherRecord().isEmpty(), 10000);
        // Taking the first line, the working directory, off the list leaves just the arguments.
        // Canonical paths are compared because the same folder may be reached through a symbolic
        // link.
        QStringList lines = LauncherRecord();
        QCOMPARE(QFileInfo(lines.takeFirst()).canonicalFilePath(),
                 QFileInfo(m_pInstall->Client()).canonicalFilePath());
        // The test's own arguments, without the program path, have to be handed on unchanged: -v1
        // is expected as [-v1].
        QStringList expected;
        for (const QString& argument : QCoreApplication::arguments().mid(1))
            expected << QLatin1Char('[') + argument + QLatin1Char(']');
        QCOMPARE(lines, expected);
    } else {
        // A probe start made now: once its record is there, a start the
        // program made earlier would have left one too.
        QVERIFY(QProcess::startDetached(Pathes::MainExe(), {QStringLiteral("probe")}, Pathes::Binary()));
        QTRY_VERIFY_WITH_TIMEOUT(LauncherRecord().contains(QStringLiteral("[probe]")), 30000);
        // A single record is the probe's own; two would mean that the plain shutdown had started
        // the program after all.
        QCOMPARE(LauncherRecords().size(), 1);
    }
}

// Takes rows of the form key=value and splits at the first equals sign, so a value may contain
// one: "a=b=c" stores "b=c" under "a". A key that is already there is replaced.
bool TestApplication::SetConfig(const QStringList& rows)
{
    QStringList statements;
    QList<QVariantList> values;
    for (const QString& row : rows) {
        statements << QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
        values << QVariantList{row.section(QLatin1Char('='), 0, 0), row.section(QLatin1Char('='), 1)};
    }
    return TestStores::Exec(Pathes::ConfigDB(), statements, values);
}

void TestApplication::semaphorePort_data()
{
    QTest::addColumn<int>("configured");
    QTest::addColumn<int>("port");

    // The expected ports are remainders of a division by 32768: 40000 leaves 7232, and 65636 is
    // two full turns plus 100. In C++ the remainder takes the sign of the dividend, so -40000
    // gives -7232. Zero means that no port is guarded.
    QTest::newRow("default: no guard") << 0 << 0;
    QTest::newRow("above the range wraps") << 40000 << 7232;
    QTest::newRow("exactly 32768 gives none") << 32768 << 0;
    QTest::newRow("in range stays") << 32767 << 32767;
    QTest::newRow("negative keeps its sign") << -40000 << -7232;
    QTest::newRow("two turns") << 65536 + 100 << 100;
}

void TestApplication::semaphorePort()
{
    QFETCH(int, configured);
    QFETCH(int, port);
    QCOMPARE(CApplication::SemaphorePort(configured), port);
}

void TestApplication::startFailures_data()
{
    // Names the branch of startFailures() that does the damage; rows without a branch, such as the
    // empty plug-in folder, start with the installation as it is.
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("storesOpened");
    // What the box says below the reason: "%1" the store's file, "%2" the
    // system's text for a refused permission.
    QTest::addColumn<QString>("details");

    // The other marks are the store's folder (%3), the owner (%4), the mode in octal (%5) and the
    // user the program runs as (%6). The zero in front of %5 is part of the text, so a mode of 600
    // reads 0600.
    QTest::newRow("configuration store missing")
        << "config" << "OpenDBs failed!" << false << "The file %1 could not be opened: the file does not exist.";
    QTest::newRow("language store missing")
        << "language" << "OpenDBs failed!" << false << "The file %1 could not be opened: the file does not exist.";
    QTest::newRow("no room for the player's stores") << "tmp" << "OpenDBs failed!" << false
                                                     << "The file %1 could not be opened: %3 is no folder.";
    QTest::newRow("settings another user's")
        << "unopenable" << "OpenDBs failed!" << false
        << "The file %1 could not be opened: %2: %1 belongs to %4 with mode 0%5, and the program runs as %6. It "
           "was left as it is.";
    QTest::newRow("hand history read-only")
        << "readonly" << "OpenDBs failed!" << false
        << "The file %1 could not be opened: it can be read but not written: %2: %1 belongs to %4 with mode 0%5, "
           "and the program runs as %6. It was left as it is.";
    QTest::newRow("the stores' folder read-only")
        << "folder" << "OpenDBs failed!" << false
        << "The file %1 could not be opened: its folder cannot be written: %2: %3 belongs to %4 with mode 0%5, "
           "and the program runs as %6. It was left as it is.";
    QTest::newRow("a pipe for the settings, in a folder that cannot be written")
        << "pipe" << "OpenDBs failed!" << false
        << "The file %1 could not be opened: it is a pipe, not a file. It was left as it is.";
    // Getting as far as the search for plug-ins is the proof here: with the limit still low the
    // start would have ended earlier, with the box about open files.
    QTest::newRow("open-file limit low, its ceiling high enough") << "softlimit" << "No Plugins Found" << true << "";
    QTest::newRow("port held by another instance") << "port" << "Software is already running" << true << "";
    QTest::newRow("empty plug-in folder") << "plugins" << "No Plugins Found" << true << "";
}

// Damages one thing, starts the program and compares three views: the texts of the box, the state
// of the process while the box was up, and what is left afterwards.
void TestApplication::startFailures()
{
    QFETCH(QString, breakage);
    QFETCH(QString, reason);
    QFETCH(bool, storesOpened);
    QFETCH(QString, details);

    // Declared outside the branch so that the port stays taken during the whole start.
    QTcpServer otherInstance;
    // The store that the box is expected to name, the settings unless a branch picks another.
    QString store = Pathes::SettingsDB();
    std::unique_ptr<CPipeWatch> pipeWatch;
    std::unique_ptr<CUnopenableFile> unopenable;
    struct rlimit fileLimit = {};
    // The limit belongs to the whole process, so it is put back even when a failed check leaves
    // the function early. rlim_max is still 0 when no branch has read the limits, and then nothing
    // is set.
    const auto restoreFileLimit = qScopeGuard([&fileLimit] {
        if (fileLimit.rlim_max != 0)
            setrlimit(RLIMIT_NOFILE, &fileLimit);
    });
    uid_t owner = geteuid();
    if (breakage == QLatin1String("config")) {
        store = Pathes::ConfigDB();
        QVERIFY(QFile::remove(Pathes::ConfigDB()));
    } else if (breakage == QLatin1String("language")) {
        store = Pathes::LanguageDB();
        QVERIFY(QFile::remove(Pathes::LanguageDB()));
    } else if (breakage == QLatin1String("tmp")) {
        QVERIFY(QDir(m_pInstall->Tmp()).removeRecursively());
        // With a plain file of that name in the way, the folder cannot be created again.
        QVERIFY(WriteFile(m_pInstall->Tmp(), "a file where the folder belongs"));
    } else if (breakage == QLatin1String("unopenable") || breakage == QLatin1String("readonly") ||
               breakage == QLatin1String("folder") || breakage == QLatin1String("pipe")) {
        // Sound stores of the player's: one left by a run under another
        // account, made read-only, in a folder made read-only, or a pipe.
        QVERIFY(TestStores::OpenAll());
        // The stores were opened just to create their files; closed again, they are opened anew by
        // the start, which then meets the changed permissions.
        TestStores::CloseAll();
        CUnopenableFile::EKind kind = CUnopenableFile::OtherUsersFile;
        if (breakage == QLatin1String("readonly")) {
            store = Pathes::HandHistoryDB();
            kind = CUnopenableFile::ReadOnlyFile;
        } else if (breakage == QLatin1String("folder") || breakage == QLatin1String("pipe")) {
            kind = CUnopenableFile::ReadOnlyFolder;
        }
        if (breakage == QLatin1String("pipe")) {
            QVERIFY(QFile::remove(store));
            QCOMPARE(mkfifo(QFile::encodeName(store).constData(), 0600), 0);
            // Opening a pipe that nobody holds at the other end can block. The watch has to be in
            // place before the start, and Released() tells afterwards whether the start got stuck
            // there.
            pipeWatch.reset(new CPipeWatch(store, 10000));
        }
        unopenable.reset(new CUnopenableFile(store, kind));
        QVERIFY(unopenable->IsValid());
        struct stat status;
        // Target() is the file or the folder whose permissions were changed, and its real owner is
        // needed for the text of the box.
        QCOMPARE(::stat(QFile::encodeName(unopenable->Target()).constData(), &status), 0);
        owner = status.st_uid;
    } else if (breakage == QLatin1String("softlimit")) {
        // Only the soft limit is low: the program raises it and starts.
        QVERIFY(getrlimit(RLIMIT_NOFILE, &fileLimit) == 0);
        // A process may raise its soft limit without privileges, but not beyond the hard one, so
        // the case needs a hard limit that is high enough.
        QVERIFY(fileLimit.rlim_max >= CApplication::MinOpenFiles);
        struct rlimit low = fileLimit;
        // Lies below MinOpenFiles, while rlim_max keeps its value.
        low.rlim_cur = 40;
        QVERIFY(setrlimit(RLIMIT_NOFILE, &low) == 0);
    } else if (breakage == QLatin1String("port")) {
        const quint16 port = FreeLowPort();
        QVERIFY(port > 0);
        QVERIFY(otherInstance.listen(QHostAddress(QStringLiteral("127.0.0.1")), port));
        // Configured one turn too high to show that the start guards the wrapped port: a free port
        // of 20007 is written as 52775, and 52775 modulo 32768 is 20007 again.
        QVERIFY(SetConfig({QStringLiteral("semaphoreport=%1").arg(port + 32768)}));
    }

    // Collected while the box is up, because the shutdown that follows releases these objects.
    QString nameWhileShown;
    bool mediatorWhileShown = false;
    QString startSoundWhileShown;
    CBoxAnswerer answerer([&] {
        nameWhileShown = QCoreApplication::applicationName();
        mediatorWhileShown = CoreMediator::IsExisting();
        // Asked first, so that the look at the queue does not create the player.
        if (CSoundPlayer::IsExisting(QLatin1String(CSoundManager::ChannelEffect))) {
            const QStringList list =
                CSoundPlayer::GetInstance(QLatin1String(CSoundManager::ChannelEffect))->GetQueue();
            if (!list.isEmpty())
                startSoundWhileShown = list.constFirst();
        }
    });
    {
        // The inner block destroys the application object before the checks that follow.
        CApplication application;
        QVERIFY(RunLoop(application));
        QVERIFY(!application.IsRestartRequested());
    }

    // Comparing whole lists also shows that exactly one box came up.
    QCOMPARE(answerer.m_lstTitles, QStringList{QStringLiteral("ERROR")});
    QCOMPARE(answerer.m_lstTexts, QStringList{QStringLiteral("Software will be closed. Reason: '") + reason +
                                              QStringLiteral("'")});
    if (pipeWatch)
        QVERIFY2(!pipeWatch->Released(), "the start waited on the pipe");
    // The raised limit is a property of the process and can still be read now that the application
    // object is gone.
    if (breakage == QLatin1String("softlimit")) {
        struct rlimit raised = {};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &raised) == 0);
        QVERIFY(raised.rlim_cur >= CApplication::MinOpenFiles);
    }
    // Whose the file or folder is, its mode, and who the program runs as.
    const auto userText = [](uid_t uid) {
        // An account without an entry in the user database gives null, and the text then falls
        // back to the bare number, as in "user id 1234".
        const struct passwd* pEntry = getpwuid(uid);
        return pEntry ? QStringLiteral("%1 (user id %2)").arg(QString::fromLocal8Bit(pEntry->pw_name)).arg(uid)
                      : QStringLiteral("user id %1").arg(uid);
    };
    const QStringList filled{QDir::cleanPath(store),
                             qt_error_string(EACCES),
                             QDir::cleanPath(QFileInfo(store).absolutePath()),
                             userText(owner),
                             unopenable ? QString::number(unopenable->Mode(), 8).rightJustified(3, QLatin1Char('0'))
                                        : QString(),
                             userText(geteuid())};
    // Entry i - 1 of the list belongs to mark i. replace() fills every occurrence, and %1 appears
    // twice in some rows; marks that a row does not use are passed over without a warning, unlike
    // with arg().
    for (int i = filled.size(); i >= 1; --i)
        details.replace(QLatin1Char('%') + QString::number(i), filled.at(i - 1));
    QCOMPARE(answerer.m_lstDetails, QStringList{details});
    if (unopenable && breakage != QLatin1String("pipe")) {
        // Access is given back first, as the query below has to read the store.
        unopenable->Restore();
        // Left as the player had it: no damaged copy, no fresh store.
        QCOMPARE(QDir(m_pInstall->Tmp()).entryList({QStringLiteral("*damaged*")}), QStringList());
        QCOMPARE(TestStores::Query(store, QStringLiteral("SELECT COUNT(*) FROM tbl_dbinfo")),
                 QList<QStringList>{QStringList{QStringLiteral("1")}});
    }
    // The configured product name from the moment the stores are open.
    QCOMPARE(nameWhileShown, storesOpened ? QStringLiteral("Kestrova") : QStringLiteral("DevoZer"));
    // Only a start that got past the guard made the mediator and played the start sound.
    const bool pastGuard = breakage == QLatin1String("plugins") || breakage == QLatin1String("softlimit");
    QCOMPARE(mediatorWhileShown, pastGuard);
    // An empty string does not end with the path, so this also holds for the rows in which no
    // sound was queued.
    QCOMPARE(startSoundWhileShown.endsWith(QLatin1String("/res/sounds/activateclient.mp3")), pastGuard);

    // Whatever was made is released again.
    SpinEventLoop();
    // Asked through IsExisting(), so that the check creates nothing.
    QVERIFY(!CoreMediator::IsExisting());
    QVERIFY(!CMainSounds::IsExisting());
    QVERIFY(!CUserInfo::IsExisting());
    QVERIFY(!CTranslation::IsExisting());
    QVERIFY(!CSettings::IsExisting());
    QVERIFY(!CConfig::IsExisting());
    QVERIFY(!CConfigDB::IsExisting());
    QVERIFY(!CSettingsDB::IsExisting());
}

void TestApplication::openFileLimitEndsTheStart_data()
{
    QTest::addColumn<int>("limit");
    // Both limits are below MinOpenFiles and have to lead to the same box, with just the number in
    // it changing.
    QTest::newRow("28") << 28;
    QTest::newRow("48") << 48;
}

// A ceiling on open files far below what the program needs (the login
// window alone holds some 80) made it crash or wait without a window. The
// start ends at once with a box that names the limit. The limit cannot be
// raised again once lowered, so a child of this test lowers its own.
void TestApplication::openFileLimitEndsTheStart()
{
    QFETCH(int, limit);
    QProcess child;
    // The child's error output goes straight through to the test's own; its standard output is
    // kept for the two lines read below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(FileLimitChild), QString::number(limit)});
    // Twice the child's own limit of 60 seconds, so a start that hangs shows up as exit code 4 and
    // not as a timeout here.
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // The child prints the box's text on the first line and its details on the second. A second
    // box would show as an added part after a "|".
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Software will be closed. Reason: 'Open file limit too low'"));
    QCOMPARE(lines.value(1), QStringLiteral("The program may open only %1 files at once (the open-file limit, "
                                            "\"ulimit -n\"); it needs at least %2. Raise the limit and start "
                                            "again.")
                                 .arg(limit)
                                 .arg(CApplication::MinOpenFiles));
}

// The child's part: the limit lowered for good, then the program's start.
int RunFileLimitChild(int limit)
{
    // Repeats what init() does for the test cases, as the child does not run them. The exit codes
    // tell the parent where it stopped: 2 no installation, 3 limit not set, 4 hung, 0 finished.
    QApplication::setQuitOnLastWindowClosed(false);
    CTestInstallation install;
    if (!install.IsValid())
        return 2;
    // Soft and hard limit get the same value, so the program's attempt to raise the soft one has
    // no room. The installation is made before this, while files can still be opened freely.
    const struct rlimit low = {rlim_t(limit), rlim_t(limit)};
    if (setrlimit(RLIMIT_NOFILE, &low) != 0)
        return 3;
    CBoxAnswerer answerer;
    {
        CApplication application;
        QTimer guard;
        // Makes exec() return 4, which sets a hang apart from a loop that ended by itself.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(4); });
        guard.start(60000);
        if (QCoreApplication::exec() == 4)
            return 4;
    }
    QTextStream out(stdout);
    out << answerer.m_lstTexts.join(QLatin1Char('|')) << '\n' << answerer.m_lstDetails.join(QLatin1Char('|')) << '\n';
    return 0;
}

void TestApplication::damagedStoreIsSetAside_data()
{
    // The second column is the expected notice with marks for the new file name and its folder;
    // empty means that the store is replaced without a word.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("told");
    QTest::newRow("settings") << "settings.sqlite"
                              << "Your settings could not be read: the program starts with the default ones. The "
                                 "damaged file was kept as %1 in %2.";
    QTest::newRow("hand history") << "handhistory.sqlite"
                                  << "Your stored hand histories could not be read: new hands go into a new file. The "
                                     "damaged file was kept as %1 in %2.";
    // The room fills these again: nothing to tell.
    QTest::newRow("lobby list") << "lobbylist.sqlite" << "";
    QTest::newRow("player information") << "playerinfo.sqlite" << "";
}

// A store of the player's that is not readable never locks him out: it is
// set aside, the start goes on with a fresh one, and he is told which file
// went where when it held his own data.
void TestApplication::damagedStoreIsSetAside()
{
    QFETCH(QString, file);
    QFETCH(QString, told);
    QVERIFY(InstallProbePlugin());
    const QString path = Pathes::Tmp() + QLatin1Char('/') + file;
    // The line has 26 bytes, so 80 copies make 2080 and are cut to 2048. The content is plain text
    // without the header of an SQLite file.
    const QByteArray text = QByteArray("written over by an editor\n").repeated(80).left(2048);
    QVERIFY(WriteFile(path, text));
    // Worked out with the program's own function, because the name depends on the date.
    const QString aside = CLocalDB::SetAsideName(path, QDate::currentDate());
    CBoxAnswerer answerer;
    QStringList shown;
    bool started = false;
    const bool ran = WhenRunning(
        [] {
            CApplication application;
            QCoreApplication::exec();
        },
        [&] {
            started = true;
            // The box comes once the start's hold ends: here, with no login
            // window to paint, at its latest.
            QTRY_VERIFY_WITH_TIMEOUT(!StartupHold::IsHolding(), 30000);
            SpinEventLoop();
            // The notice is an ordinary window and not a modal QMessageBox, so the answerer does
            // not pick it up; it is found by its title and its text label.
            for (QWidget* pWindow : QApplication::topLevelWidgets()) {
                auto* pText = pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText"));
                if (pWindow->isVisible() && pText &&
                    pWindow->windowTitle() == QLatin1String("A damaged file was set aside"))
                    shown << pWindow->windowTitle() << pText->text();
            }
            RequestShutdown(false);
        });
    QVERIFY(ran);
    QVERIFY(started);
    QCOMPARE(answerer.m_lstTexts, QStringList());
    // A told row expects the title followed by the text, and a silent row expects no window. arg()
    // with two strings fills both marks in one pass, so a percent sign in a path is not taken for
    // a mark.
    const QStringList expected =
        told.isEmpty() ? QStringList()
                       : QStringList{QStringLiteral("A damaged file was set aside"),
                                     told.arg(QFileInfo(aside).fileName(), QDir::cleanPath(QFileInfo(aside).absolutePath()))};
    QCOMPARE(shown, expected);
    // The damaged file is kept as it was; a fresh store took its place.
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), text);
    QCOMPARE(TestStores::Query(path, QStringLiteral("SELECT COUNT(*) FROM tbl_dbinfo")),
             QList<QStringList>{QStringList{QStringLiteral("1")}});
}

// With no plug-in installed the start ends in a box, but only after the port has been taken. The
// port is tried while the box is up and again when the run is over.
void TestApplication::guardHoldsPortUntilShutdown()
{
    const quint16 port = FreeLowPort();
    QVERIFY(port > 0);
    QVERIFY(SetConfig({QStringLiteral("semaphoreport=%1").arg(port)}));
    bool heldWhileRunning = false;
    CBoxAnswerer answerer([&] { heldWhileRunning = !CanListen(port); });
    {
        CApplication application;
        QVERIFY(RunLoop(application));
        // The server object outlives the loop but has stopped listening, so it is the shutdown
        // that frees the port and not the destructor.
        QVERIFY(application.SemaphoreServer());
        QVERIFY(!application.SemaphoreServer()->isListening());
    }
    QCOMPARE(answerer.m_lstTexts.size(), 1);
    QVERIFY(heldWhileRunning);
    QVERIFY(CanListen(port));
}

// Needs no application object: Restart() is called directly, and the launcher in place of the
// executable records the start. The first line of the record is the folder it was started in.
void TestApplication::restartStartsOwnExecutable()
{
    QVERIFY(WriteRecordingLauncher());
    QVERIFY(CApplication::Restart());
    QTRY_VERIFY_WITH_TIMEOUT(!LauncherRecord().isEmpty(), 10000);
    QCOMPARE(QFileInfo(LauncherRecord().constFirst()).canonicalFilePath(),
             QFileInfo(m_pInstall->Client()).canonicalFilePath());
}

void TestApplication::restartRecordedByTheHook()
{
    QVERIFY(WriteRecordingLauncher());
    const QString hook = m_pInstall->Tmp() + QStringLiteral("/restarts.txt");
    qputenv(CApplication::RestartHookVariable, hook.toUtf8());
    // Called twice to show that the hook adds a line each time and does not overwrite the file.
    const bool restarted = CApplication::Restart() && CApplication::Restart();
    // Taken back before the first check that could leave the function, or later cases would have
    // their restarts written down and not carried out.
    qunsetenv(CApplication::RestartHookVariable);
    QVERIFY(restarted);
    QFile record(hook);
    QVERIFY(record.open(QIODevice::ReadOnly));
    // The hook writes the executable and its arguments separated by spaces, without the brackets
    // that the launcher puts around them.
    const QString line = (QStringList(Pathes::MainExe()) + QCoreApplication::arguments().mid(1)).join(QLatin1Char(' '));
    QCOMPARE(QString::fromUtf8(record.readAll()), line + QLatin1Char('\n') + line + QLatin1Char('\n'));
    // Nothing was started: a probe start made now is the only one recorded.
    QVERIFY(QProcess::startDetached(Pathes::MainExe(), {QStringLiteral("probe")}, Pathes::Binary()));
    QTRY_VERIFY_WITH_TIMEOUT(LauncherRecord().contains(QStringLiteral("[probe]")), 30000);
    QCOMPARE(LauncherRecords().size(), 1);
}

void TestApplication::autoLogOffTimer_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("setting");
    // Activity reports: '+' active, '-' inactive, 'o' the player logs out,
    // 's' the setting is switched off.
    QTest::addColumn<QString>("reports");
    QTest::addColumn<bool>("running");

    QTest::newRow("inactive starts it") << true << true << "-" << true;
    QTest::newRow("activity stops it") << true << true << "-+" << false;
    QTest::newRow("inactive again restarts it") << true << true << "-+-" << true;
    QTest::newRow("setting off: nothing") << true << false << "-" << false;
    QTest::newRow("logged out: nothing") << false << true << "-" << false;
    // In this row and the next, '-' starts the timer and the player then logs out or switches the
    // setting off. The '+' that follows no longer has any effect, so the timer goes on running.
    QTest::newRow("logging out keeps it running") << true << true << "-o+" << true;
    QTest::newRow("switching off keeps it running") << true << true << "-s+" << true;
}

// Feeds the reports to the slot one by one and looks at the timer at the end; nothing waits for it
// to fire.
void TestApplication::autoLogOffTimer()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, setting);
    QFETCH(QString, reports);
    QFETCH(bool, running);
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetAutoLogoff(setting, nullptr, false);
    // An empty name stands for a player who is not logged in.
    CUserInfo::GetInstance()->SetLoggedIn(loggedIn ? QStringLiteral("Ada") : QString());
    {
        // Driven directly: the start-up of this object never gets a turn of the loop.
        CApplication application;
        for (const QChar report : reports) {
            if (report == QLatin1Char('o'))
                CUserInfo::GetInstance()->SetLoggedIn(QString());
            else if (report == QLatin1Char('s'))
                CSettings::GetInstance()->SetAutoLogoff(false, nullptr, false);
            else
                application.slot_ActivityChanged(report == QLatin1Char('+'));
        }
        QCOMPARE(application.AutoLogOffTimer().isActive(), running);
        // Holds for rows with a stopped timer too: the timer is single-shot whether or not it was
        // started.
        QVERIFY(application.AutoLogOffTimer().isSingleShot());
    }
    // The loop did not run here, so no shutdown has released these objects. The case does so
    // itself, after the application object is gone.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CUserInfo::DestroyInstance();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
}

// A player's terminal gets warnings, not a line for every sound, seat box
// and hand; every category's debug and info lines are off, its warnings stay on.
void TestApplication::debugLinesAreOffUnlessAskedFor()
{
    static const QLoggingCategory sound("kv.sound");
    static const QLoggingCategory seats("kv.table.seats");
    // Both levels are on without any rules, so the changes seen below come from QuietDebugLines().
    // The categories exist before the call, which shows that the rules reach existing ones too.
    QVERIFY(sound.isDebugEnabled());
    QVERIFY(seats.isInfoEnabled());
    Startup::QuietDebugLines();
    QVERIFY(!sound.isDebugEnabled());
    QVERIFY(!seats.isDebugEnabled());
    QVERIFY(!sound.isInfoEnabled());
    QVERIFY(!seats.isInfoEnabled());
    QVERIFY(sound.isWarningEnabled());
    QVERIFY(seats.isWarningEnabled());
    // Filter rules hold for the whole process; emptying them gives later cases the default levels
    // back, as the last two checks confirm.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(sound.isDebugEnabled());
    QVERIFY(seats.isInfoEnabled());
}

// The seed cannot be read back, but equal seeds give equal draws. The case therefore tries each
// second that passed during the call and looks for the same four numbers.
void TestApplication::randomGeneratorStartsFromTheTime()
{
    auto firstDraws = [] {
        QList<int> draws;
        for (int i = 0; i < 4; ++i)
            draws << std::rand();
        return draws;
    };
    // rand() behaves as if seeded with 1 until a program seeds it, so this gives the numbers of an
    // unseeded start.
    std::srand(1); // the generator as a program finds it
    const QList<int> unseeded = firstDraws();
    // Two readings enclose the call, as the clock may move on in between: with 100 before and 101
    // after, both 100 and 101 are tried.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    Startup::SeedRandom();
    const QList<int> seeded = firstDraws();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QVERIFY(seeded != unseeded);
    bool fromTheTime = false;
    for (qint64 second = before; second <= after && !fromTheTime; ++second) {
        std::srand(unsigned(second));
        fromTheTime = firstDraws() == seeded;
    }
    QVERIFY(fromTheTime);
}

void TestApplication::shutdownRequestSetsRestartFlag_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("restart");

    QTest::newRow("shutdown with restart") << "restart" << true;
    QTest::newRow("shutdown without restart") << "plain" << false;
    QTest::newRow("auto log-off clears the flag") << "autologoff" << false;
}

// Calls the slots directly and reads the flag before the loop has had a turn.
void TestApplication::shutdownRequestSetsRestartFlag()
{
    QFETCH(QString, road);
    QFETCH(bool, restart);
    CApplication application;
    if (road == QLatin1String("restart")) {
        application.slot_ShutDown(true);
    } else if (road == QLatin1String("plain")) {
        // The flag is set first, so the false expected in the end has to come from the second call
        // and cannot be the start value. The branch for the auto log-off does the same.
        application.slot_ShutDown(true);
        application.slot_ShutDown(false);
    } else {
        application.slot_ShutDown(true);
        application.slot_AutoLogOffTimeout();
    }
    QCOMPARE(application.IsRestartRequested(), restart);
    // The loop ends by itself after the shutdown (RunLoop's ceiling is far
    // off); the start-up never ran.
    QVERIFY(RunLoop(application));
    QVERIFY(!CoreMediator::IsExisting());
}

// Two programs in one: started as "program --file-limit-child 28" it plays the child's part with
// that limit, otherwise it runs the test cases.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Decided before qExec(), which would take the child's arguments for its own options and test
    // names.
    if (argc == 3 && qstrcmp(argv[1], FileLimitChild) == 0)
        return RunFileLimitChild(atoi(argv[2]));
    TestApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
