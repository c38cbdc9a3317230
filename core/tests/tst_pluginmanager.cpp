// The plug-in manager against real plug-in modules copied into a temporary
// installation's Plugins folder.
#include "CEventThread.h"
#include "CPluginManager.h"
#include "CTestInstallation.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
// Mode 0755 in Unix terms. The refusal tests add a single bit to it, giving 0757 or 0775, so that
// the extra write right is the only difference from an accepted file or folder.
const QFileDevice::Permissions OwnerOnlyWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther;

// An owner that is neither the test's user nor root; only root can hand a
// file to it.
constexpr uid_t ForeignUser = 4242;

// Module("alpha") gives kvplugin_alpha plus the module suffix in the build's plug-in folder. The
// suffix comes from the manager, so tests and scan agree on it.
QString Module(const QString& name)
{
    return QStringLiteral(KV_CORE_TEST_PLUGIN_DIR "/kvplugin_") + name + CPluginManager::ModuleSuffix();
}

// The plug-ins run in this process and share its application object. A property there lets the
// tests read what they did without linking against them.
QStringList Journal()
{
    return qApp->property("kvPluginJournal").toStringList();
}

// A temporary installation whose Plugins folder the test fills.
class CPluginFolder
{
public:
    CPluginFolder()
    {
        // Whatever the umask, the folder starts as only its owner may write it.
        QFile::setPermissions(m_Installation.Plugins(), OwnerOnlyWrite);
    }
    bool IsValid() const { return m_Installation.IsValid(); }
    QString Path(const QString& name) const { return m_Installation.Plugins() + QLatin1Char('/') + name; }
    // The folder beside Plugins, for what the scan must not reach.
    QString Outside(const QString& name) const { return m_Installation.Client() + QLatin1Char('/') + name; }

    // "module alpha alpha.so", "outside beta beta.so", "link beta.so link.so"
    // (to the file outside), "inner beta.so" (link to a file inside),
    // "subdir beta sub", "text notes.txt", "garbage junk.so", "fifo pipe.so",
    // "writable beta beta.so", "groupwritable beta beta.so", "hardlink
    // alpha.so copy.so" (a second name of a file inside), "foreign beta
    // beta.so" (owned by another user).
    bool Apply(const QString& line)
    {
        // Words are separated by single spaces, so names must not contain any. Each kind needs all
        // its words, since at() does not allow an index past the end.
        const QStringList p = line.split(QLatin1Char(' '));
        const QString& kind = p.at(0);
        if (kind == QLatin1String("module"))
            return Copy(Module(p.at(1)), Path(p.at(2)), OwnerOnlyWrite);
        if (kind == QLatin1String("writable"))
            return Copy(Module(p.at(1)), Path(p.at(2)), OwnerOnlyWrite | QFileDevice::WriteOther);
        if (kind == QLatin1String("groupwritable"))
            return Copy(Module(p.at(1)), Path(p.at(2)), OwnerOnlyWrite | QFileDevice::WriteGroup);
        // A hard link needs an existing file, so the "module" line that creates it has to come
        // earlier in the list.
        if (kind == QLatin1String("hardlink"))
            return ::link(QFile::encodeName(Path(p.at(1))).constData(), QFile::encodeName(Path(p.at(2))).constData()) ==
                   0;
        // The copy is made as the current user and then given away, which works only for root.
        // Tests that use this kind check the effective user first.
        if (kind == QLatin1String("foreign"))
            return Copy(Module(p.at(1)), Path(p.at(2)), OwnerOnlyWrite) &&
                   ::chown(QFile::encodeName(Path(p.at(2))).constData(), ForeignUser, ForeignUser) == 0;
        if (kind == QLatin1String("outside"))
            return Copy(Module(p.at(1)), Outside(p.at(2)), OwnerOnlyWrite);
        // The target lies beside the Plugins folder, the link inside it: the name looks like a
        // module there, but the file is elsewhere.
        if (kind == QLatin1String("link"))
            return QFile::link(Outside(p.at(1)), Path(p.at(2)));
        if (kind == QLatin1String("inner"))
            return QFile::link(Path(p.at(1)), Path(p.at(2)));
        // The folder may itself be called "sub.so", so its name alone does not rule it out. The
        // plug-in inside is a valid one and would start if the scan went down into folders.
        if (kind == QLatin1String("subdir"))
            return QDir().mkpath(Path(p.at(2))) &&
                   Copy(Module(p.at(1)), Path(p.at(2)) + QStringLiteral("/plugin") + CPluginManager::ModuleSuffix(),
                        OwnerOnlyWrite);
        // Both kinds write the same 300 bytes, which are no loadable module. They differ only in
        // the name the test gives: "notes.txt" fails on its suffix, "junk.so" on its content.
        if (kind == QLatin1String("text") || kind == QLatin1String("garbage")) {
            QFile file(Path(p.at(1)));
            return file.open(QIODevice::WriteOnly) && file.write(QByteArray(300, '\x7f')) == 300 &&
                   file.setPermissions(OwnerOnlyWrite);
        }
        // Opening a pipe for reading waits until somebody writes to it. A scan that opened this
        // entry would hang instead of failing.
        if (kind == QLatin1String("fifo"))
            return ::mkfifo(QFile::encodeName(Path(p.at(1))).constData(), 0644) == 0;
        // A misspelt kind fails the test that uses it instead of quietly leaving the folder
        // without the entry.
        return false;
    }

private:
    // Permissions are set after the copy, because QFile::copy takes them over from the source. It
    // also refuses to overwrite, so two entries cannot share a name.
    static bool Copy(const QString& from, const QString& to, QFileDevice::Permissions permissions)
    {
        return QFile::copy(from, to) && QFile::setPermissions(to, permissions);
    }

    CTestInstallation m_Installation{false};
};

// The manager, wired to a running event thread as the mediator wires it.
struct SRunning
{
    QPointer<CEventThread> thread = new CEventThread;
    // The destructor body stops and deletes the thread before the members are destroyed, so the
    // manager's own destruction happens when no event thread is running any more.
    CPluginManager manager;

    SRunning()
    {
        // The manager learns of the thread before it starts, so no event can pass before the two
        // are wired.
        manager.SetEventThread(thread);
        thread->Start();
    }
    ~SRunning()
    {
        // A QThread must not be deleted while it runs, hence quit, then wait, then delete. The
        // QPointer covers a thread that has already gone.
        if (thread) {
            thread->quit();
            thread->wait();
            delete thread.data();
        }
    }
    // Connections come first, so that a signal a plug-in emits while it starts or registers
    // already has a receiver. Registration comes last and thus reaches only plug-ins whose init
    // succeeded.
    void StartPlugins()
    {
        manager.ConnectPlugins();
        manager.InitPlugins();
        manager.LetPluginsRegisterForEvents();
    }
};

// Loaders for the same file share one root object, so this is the very object the manager works
// with. The temporary loader does not unload the module when it goes. Null if the module cannot be
// loaded.
QObject* RootOf(const QString& path)
{
    return QPluginLoader(path).instance();
}

// Called by name, as the test has no header of the plug-in. If the call fails the list stays
// empty, so an empty result alone does not prove that the method exists.
QVariantList Received(QObject* plugin)
{
    QVariantList ids;
    QMetaObject::invokeMethod(plugin, "received", Q_RETURN_ARG(QVariantList, ids));
    return ids;
}

// Starts at -1, so a call that fails cannot pass for a count of 0.
int Invoke(QObject* plugin, const char* method)
{
    int value = -1;
    QMetaObject::invokeMethod(plugin, method, Q_RETURN_ARG(int, value));
    return value;
}
} // namespace

// Works on copies of real modules in a fresh folder for each test, and judges the manager mainly
// by the journal the plug-ins write: which of them were called, how often and in what order.
class TestPluginManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void scan_data();
    void scan();
    void folderRefused_data();
    void folderRefused();
    void moduleLoadedOnceStartsOnce();
    void nothingReachesAPluginAfterItsShutdown();
    void lifecycleInOrder();
    void failedInitUnloadsOnlyThatPlugin_data();
    void failedInitUnloadsOnlyThatPlugin();
    void burstReachesPluginInOrder();
};

void TestPluginManager::initTestCase()
{
    // CEvent crosses from the event thread to the GUI thread in queued connections, and Qt can
    // queue an argument only if its type is registered.
    CEvent::RegisterMetaType();
    // A module that was not built is reported here by its path, instead of turning up later as a
    // puzzling scan result.
    for (const char* name : {"alpha", "beta", "wrongauthor", "noiid"})
        QVERIFY2(QFile::exists(Module(QLatin1String(name))), qPrintable(Module(QLatin1String(name))));
}

// The application object outlives the tests. Without this reset, old journal entries would be
// compared again and a failure ordered for Alpha would also hit the tests that follow.
void TestPluginManager::init()
{
    qApp->setProperty("kvPluginJournal", QStringList());
    qApp->setProperty("kvPluginInitFailure", QVariantMap());
}

void TestPluginManager::scan_data()
{
    // Lines for CPluginFolder::Apply, carried out from left to right.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("inits"); // the accepted plug-ins, in start order

    QTest::newRow("one accepted") << QStringList{"module alpha alpha.so"} << QStringList{"Alpha init"};
    // The file names are chosen against the plug-in names: Beta is a.so and Alpha is b.so, so an
    // order by plug-in name would give the opposite result.
    QTest::newRow("two in file-name order")
        << QStringList{"module beta a.so", "module alpha b.so"} << QStringList{"Beta init", "Alpha init"};
    QTest::newRow("author compared case-sensitively") << QStringList{"module wrongauthor lower.so"} << QStringList{};
    QTest::newRow("without the interface identifier") << QStringList{"module noiid foreign.so"} << QStringList{};
    // In this and the following rows a good Alpha sits beside the refused entry. It shows that one
    // bad entry does not end the scan.
    QTest::newRow("link to a plug-in outside skipped")
        << QStringList{"outside beta beta.so", "link beta.so beta.so", "module alpha alpha.so"}
        << QStringList{"Alpha init"};
    QTest::newRow("link to a plug-in inside not tried twice")
        << QStringList{"module alpha alpha.so", "inner alpha.so zlink.so"} << QStringList{"Alpha init"};
    QTest::newRow("sub-folder skipped") << QStringList{"subdir beta sub.so", "module alpha alpha.so"}
                                        << QStringList{"Alpha init"};
    // Valid modules under wrong names, among them one with the suffix in the middle, so only the
    // end of the file name can have kept them out.
    QTest::newRow("other suffixes skipped")
        << QStringList{"module beta beta.so.bak", "module beta beta.txt", "module beta beta", "module alpha alpha.so"}
        << QStringList{"Alpha init"};
    QTest::newRow("text and garbage skipped")
        << QStringList{"text notes.txt", "garbage junk.so", "module alpha alpha.so"} << QStringList{"Alpha init"};
    QTest::newRow("named pipe never opened")
        << QStringList{"fifo pipe.so", "module alpha alpha.so"} << QStringList{"Alpha init"};
    QTest::newRow("module others may write refused")
        << QStringList{"writable beta beta.so", "module alpha alpha.so"} << QStringList{"Alpha init"};
    QTest::newRow("module its group may write refused")
        << QStringList{"groupwritable beta beta.so", "module alpha alpha.so"} << QStringList{"Alpha init"};
    QTest::newRow("module of another user refused")
        << QStringList{"foreign beta beta.so", "module alpha alpha.so"} << QStringList{"Alpha init"};
    QTest::newRow("hard link to a plug-in inside loaded once")
        << QStringList{"module alpha alpha.so", "hardlink alpha.so zcopy.so"} << QStringList{"Alpha init"};
    // Here a.so and b.so are two names of one file, and the link comes first in name order.
    // Whichever name is taken, Alpha starts once and still before Beta from c.so.
    QTest::newRow("hard link first in name order loaded once")
        << QStringList{"module alpha b.so", "hardlink b.so a.so", "module beta c.so"}
        << QStringList{"Alpha init", "Beta init"};
    QTest::newRow("empty folder") << QStringList{} << QStringList{};
}

void TestPluginManager::scan()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, inits);

    if (!entries.filter(QStringLiteral("foreign")).isEmpty() && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    // Declared before the manager and so destroyed after it: the module files stay in place as
    // long as the manager may hold them.
    CPluginFolder folder;
    QVERIFY(folder.IsValid());
    for (const QString& entry : entries)
        QVERIFY2(folder.Apply(entry), qPrintable(entry));

    CPluginManager manager;
    // One accepted plug-in is enough for true, and only then is the error text empty. The empty
    // folder thus counts as a failure with a message, like a folder of refused modules.
    QCOMPARE(manager.FindPlugins(), !inits.isEmpty());
    QCOMPARE(manager.ErrorString().isEmpty(), !inits.isEmpty());
    // Neither connections nor an event thread are set up here, so the journal holds init entries
    // only and can be compared with the column directly.
    manager.InitPlugins();
    QCOMPARE(Journal(), inits);
    QCOMPARE(manager.GetPluginsVersion().size(), inits.size());
}

void TestPluginManager::folderRefused_data()
{
    // "how" selects the way the test spoils the folder. "error" is looked for both as a pattern in
    // the critical message and as plain text in ErrorString.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("error");
    QTest::newRow("others may write") << "others"
                                      << "may be written by other users";
    QTest::newRow("its group may write") << "group"
                                         << "may be written by other users";
    QTest::newRow("another user owns it") << "foreign"
                                          << "belongs to another user";
    QTest::newRow("missing") << "missing"
                             << "does not exist";
}

void TestPluginManager::folderRefused()
{
    QFETCH(QString, how);
    QFETCH(QString, error);

    CPluginFolder folder;
    // An acceptable module, so that the refusal can only come from the folder.
    QVERIFY(folder.Apply(QStringLiteral("module alpha alpha.so")));
    const QByteArray path = QFile::encodeName(Pathes::Plugins());
    if (how == QLatin1String("others"))
        QVERIFY(QFile::setPermissions(Pathes::Plugins(), OwnerOnlyWrite | QFileDevice::WriteOther));
    else if (how == QLatin1String("group"))
        QVERIFY(QFile::setPermissions(Pathes::Plugins(), OwnerOnlyWrite | QFileDevice::WriteGroup));
    else if (how == QLatin1String("foreign") && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    else if (how == QLatin1String("foreign"))
        QCOMPARE(::chown(path.constData(), ForeignUser, ForeignUser), 0);
    else
        QVERIFY(QDir(Pathes::Plugins()).removeRecursively());

    CPluginManager manager;
    // Has to stand before the call that logs. It also makes the test fail if no such message
    // arrives, so the logging itself is checked.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(error));
    QVERIFY(!manager.FindPlugins());
    QVERIFY2(manager.ErrorString().contains(error), qPrintable(manager.ErrorString()));
    QVERIFY(manager.ErrorString().contains(QStringLiteral("Plugins")));
    // Starting after a refused scan must be harmless: with no plug-in held there is no version to
    // report and no journal entry.
    manager.InitPlugins();
    QVERIFY(manager.GetPluginsVersion().isEmpty());
    QCOMPARE(Journal(), QStringList());
}

void TestPluginManager::moduleLoadedOnceStartsOnce()
{
    CPluginFolder folder;
    QVERIFY(folder.Apply(QStringLiteral("module alpha alpha.so")));
    CPluginManager manager;
    QVERIFY(manager.FindPlugins());
    // Another loader of the same module gets the same root object.
    QPluginLoader second(folder.Path(QStringLiteral("alpha.so")));
    QVERIFY(second.load());
    // The manager must recognise the root object it already holds and turn this loader down;
    // accepting it would start Alpha twice.
    QVERIFY(!manager.CheckPlugin(&second));
    manager.InitPlugins();
    QCOMPARE(Journal(), QStringList{"Alpha init"});
}

void TestPluginManager::nothingReachesAPluginAfterItsShutdown()
{
    CPluginFolder folder;
    QVERIFY(folder.Apply(QStringLiteral("module alpha alpha.so")));
    SRunning running;
    QVERIFY(running.manager.FindPlugins());
    running.StartPlugins();
    QObject* alpha = RootOf(folder.Path(QStringLiteral("alpha.so")));
    QVERIFY(alpha);

    // The dispatcher has handed every event on before the shutdown, but the
    // GUI thread has not delivered one of them yet.
    constexpr int Count = 200;
    // Numbered events of the group Alpha registers for, so each of them would count if it were
    // delivered.
    for (int i = 0; i < Count; ++i)
        emit running.thread->signal_AddEvent(CEvent("TEST", "DATA", 0, quint32(i)));
    // An object that lives in the event thread, so that a call to it is queued there behind the
    // events emitted above.
    QObject* pInEventThread = new QObject;
    pInEventThread->moveToThread(running.thread);
    // The blocking call returns only after the event thread has worked through what was queued
    // before it. It must be made from another thread, or it would wait for itself.
    auto dispatcherDone = [pInEventThread] {
        return QMetaObject::invokeMethod(
            pInEventThread, [] {}, Qt::BlockingQueuedConnection);
    };
    QVERIFY(dispatcherDone());
    // Still 0, because the test has not returned to the GUI event loop and the deliveries wait in
    // its queue.
    QCOMPARE(Invoke(alpha, "receivedCount"), 0);

    running.manager.UnLoadPlugins();
    // Delivers whatever is still queued for the GUI thread. The 200 events must have been dropped
    // by the shutdown, not merely delayed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Calls into the plug-in after it was unloaded by the manager, so its root object has to stay
    // alive beyond UnLoadPlugins.
    QCOMPARE(Invoke(alpha, "receivedCount"), 0);
    // Nor does the event thread reach it any more.
    emit running.thread->signal_AddEvent(CEvent("TEST", "DATA", 0, 1));
    QVERIFY(dispatcherDone());
    // The object belongs to the event thread, so it is deleted there and not from here.
    pInEventThread->deleteLater();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(Invoke(alpha, "receivedCount"), 0);
    QCOMPARE(Journal().filter(QStringLiteral("shutdown")), QStringList{"Alpha shutdown"});
}

void TestPluginManager::lifecycleInOrder()
{
    CPluginFolder folder;
    QVERIFY(folder.Apply(QStringLiteral("module alpha a.so")));
    QVERIFY(folder.Apply(QStringLiteral("module beta b.so")));
    // Held by pointer so that the test can destroy it early and still read the journal. The
    // reference to the manager must not be used after the reset below.
    auto running = std::make_unique<SRunning>();
    CPluginManager& manager = running->manager;
    QVERIFY(manager.FindPlugins());

    running->StartPlugins();
    manager.CreateDesignerPages();
    QCOMPARE(manager.GetPluginsVersion(), (QMap<QString, unsigned int>{{"Alpha", 11245u}, {"Beta", 7u}}));

    // Registered for delivery by module id and by their own group.
    QObject* alpha = RootOf(folder.Path(QStringLiteral("a.so")));
    QObject* beta = RootOf(folder.Path(QStringLiteral("b.so")));
    QVERIFY(alpha && beta);
    emit running->thread->signal_AddEvent(CEvent("ZZZZ", "ABCD", 2, 1));
    // Event 1 carries 2 in its third place and reaches only Beta; event 2 has the group TEST and
    // reaches both. Alpha therefore ends with {2} and Beta with {1, 2}.
    emit running->thread->signal_AddEvent(CEvent("TEST", "DATA", 0, 2));
    // Delivery takes two hops, through the event thread and back to the GUI thread, so the result
    // is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(Received(alpha), QVariantList{2u}, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Received(beta), (QVariantList{1u, 2u}), 5000);

    manager.UnLoadPlugins();
    // Each phase runs through all plug-ins in file-name order before the next phase begins, and
    // each plug-in shuts down once.
    const QStringList expected = {
        "Alpha connect signal_RegisterForEvent",
        "Alpha connect signal_SendEvent",
        "Beta connect signal_RegisterForEvent",
        "Beta connect signal_SendEvent",
        "Alpha init",
        "Beta init",
        "Alpha register",
        "Beta register",
        "Alpha designer pages",
        "Beta designer pages",
        "Alpha shutdown",
        "Beta shutdown",
    };
    QCOMPARE(Journal(), expected);

    // Empty now: nothing more reaches the plug-ins through the manager, and
    // the destruction does not shut them down twice.
    manager.InitPlugins();
    manager.UnLoadPlugins();
    QVERIFY(manager.GetPluginsVersion().isEmpty());
    running.reset();
    QCOMPARE(Journal(), expected);
}

void TestPluginManager::failedInitUnloadsOnlyThatPlugin_data()
{
    // The plug-in reads "how" from the application property and fails in that way; "reason" is the
    // text the manager has to pass on in its message.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("reported") << "report"
                              << "no table data";
    QTest::newRow("thrown") << "throw"
                            << "table data unreadable";
}

void TestPluginManager::failedInitUnloadsOnlyThatPlugin()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);

    // Keyed by plug-in name, so Beta starts normally. It has to be set before StartPlugins, which
    // is where init runs.
    qApp->setProperty("kvPluginInitFailure", QVariantMap{{"Alpha", how}});
    CPluginFolder folder;
    QVERIFY(folder.Apply(QStringLiteral("module alpha a.so")));
    QVERIFY(folder.Apply(QStringLiteral("module beta b.so")));
    SRunning running;
    QVERIFY(running.manager.FindPlugins());

    // Asks for the plug-in name, the file name and the reason, in that order. Both ways of failing
    // must lead to the same form of message.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Alpha.*a\\.so.*") + reason));
    running.StartPlugins();
    QCOMPARE(running.manager.GetPluginsVersion(), (QMap<QString, unsigned int>{{"Beta", 7u}}));
    QObject* alpha = RootOf(folder.Path(QStringLiteral("a.so")));
    QObject* beta = RootOf(folder.Path(QStringLiteral("b.so")));
    // Alpha had been connected before its init failed, and both connections must be undone. Beta
    // keeps its two, one for registering and one for sending.
    QCOMPARE(Invoke(alpha, "coreConnections"), 0);
    QCOMPARE(Invoke(beta, "coreConnections"), 2);

    // The others start and receive as usual; the dropped one gets nothing.
    emit running.thread->signal_AddEvent(CEvent("ZZZZ", "ABCD", 1, 1));
    emit running.thread->signal_AddEvent(CEvent("TEST", "DATA", 0, 2));
    // Event 1 was emitted first, so once Beta has event 2 the event thread is past both. Only then
    // does an empty list for Alpha mean something.
    QTRY_COMPARE_WITH_TIMEOUT(Received(beta), QVariantList{2u}, 5000);
    QCOMPARE(Received(alpha), QVariantList());

    running.manager.UnLoadPlugins();
    // Alpha is shut down straight after its failed init, before Beta starts. It never registers,
    // and UnLoadPlugins does not shut it down again.
    QCOMPARE(Journal(), (QStringList{"Alpha connect signal_RegisterForEvent", "Alpha connect signal_SendEvent",
                                     "Beta connect signal_RegisterForEvent", "Beta connect signal_SendEvent",
                                     "Alpha init", "Alpha shutdown", "Beta init", "Beta register", "Beta shutdown"}));
}

void TestPluginManager::burstReachesPluginInOrder()
{
    CPluginFolder folder;
    QVERIFY(folder.Apply(QStringLiteral("module alpha alpha.so")));
    SRunning running;
    QVERIFY(running.manager.FindPlugins());
    running.StartPlugins();
    QObject* alpha = RootOf(folder.Path(QStringLiteral("alpha.so")));

    constexpr int Count = 10000;
    for (int i = 0; i < Count; ++i) {
        // The running number goes both into the packet itself and into its DATA part. Whole
        // packets are sent here, not finished CEvents as in the other tests, so taking them apart
        // is covered too.
        QByteArray packet = TestPacket("TEST", 0, quint32(i)).Sub(Bytes().Tag("DATA").U32(quint32(i))).Build();
        emit running.thread->signal_HasPacket(packet);
    }
    // Polls the count and not the list, which would otherwise be fetched again and again with up
    // to 10000 entries.
    QTRY_COMPARE_WITH_TIMEOUT(Invoke(alpha, "receivedCount"), Count, 60000);
    const QVariantList ids = Received(alpha);
    // With exactly Count entries, number i at place i for each of them rules out lost, doubled and
    // swapped events.
    for (int i = 0; i < Count; ++i)
        QCOMPARE(ids.at(i).toUInt(), quint32(i));
    // Starts as false, so a failing call fails the test as well.
    bool fromServer = false;
    QMetaObject::invokeMethod(alpha, "allFromServer", Q_RETURN_ARG(bool, fromServer));
    QVERIFY(fromServer);
}

// No widgets are needed, so a core application is enough; it still provides the event loop for
// queued deliveries and the properties the plug-ins use.
QTEST_GUILESS_MAIN(TestPluginManager)
#include "tst_pluginmanager.moc"
