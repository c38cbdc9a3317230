// The event thread with its dispatcher: relays into and out of the event
// thread, on the threads the design gives, and nothing lost before it runs.
#include "CEventThread.h"
#include "CPacketBridge.h"
#include "CProbePlugin.h"
#include "CReceiveBudget.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
// Something with the registration signal that is not a plug-in.
class CImpostor : public QObject
{
    Q_OBJECT
signals:
    void signal_RegisterForEvent(QString tag1, QString tag2);
};

// Wires a probe the way the plug-in manager does.
void Wire(CProbePlugin& plugin, CEventThread* pThread)
{
    QObject::connect(&plugin, &CPluginInterfaceFunctions::signal_RegisterForEvent, pThread,
                     &CEventThread::slot_RegisterForEvent);
    QObject::connect(&plugin, &CPluginInterfaceFunctions::signal_SendEvent, pThread, &CEventThread::signal_AddEvent);
}

// A plug-in that answers every event with a packet for the server carrying
// the event's target id, as a list does with its next request.
class CEchoPlugin : public CProbePlugin
{
    Q_OBJECT
public:
    using CProbePlugin::CProbePlugin;
    void ReceiveEvent(CEvent e) override
    {
        CProbePlugin::ReceiveEvent(e);
        SendInternEvent(
            CEvent("SERV", "SEND", 0, 0, TestPacket("ECHO", 0, e.targetID).Sub(Bytes().Tag("BACK")).Build()), false);
    }
};

// The socket's end of a bridge in a thread of its own: records what arrives
// there, and on which thread, for a test thread that does not run its loop.
struct SSocketEnd
{
    QThread thread;
    QObject context;
    QMutex mutex;
    QList<QByteArray> packets;
    QList<QThread*> on;
    QSemaphore arrived;

    explicit SSocketEnd(CPacketBridge& bridge)
    {
        context.moveToThread(&thread);
        thread.start();
        bridge.Attach(CPacketBridge::SocketEnd, &context, [this](const QByteArray& packet) {
            QMutexLocker locker(&mutex);
            packets << packet;
            on << QThread::currentThread();
            arrived.release();
        });
    }
    ~SSocketEnd()
    {
        thread.quit();
        thread.wait();
    }
};

// Stops a thread that deletes itself once it has ended.
void Stop(QPointer<CEventThread>& thread)
{
    if (!thread)
        return;
    thread->quit();
    thread->wait();
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 5000);
}
} // namespace

class TestEventThread : public QObject
{
    Q_OBJECT

private slots:
    void routesBetweenThreads();
    void nothingRelayedBeforeTheStartIsLost();
    void onlyPluginsMayRegister();
    void deletesItselfWhenItEnds();
    void bridgedRoundTripsSkipTheGuiThread();
    void bridgeEnds();
    void serverEventsCountUntilHandled_data();
    void serverEventsCountUntilHandled();
};

void TestEventThread::routesBetweenThreads()
{
    QPointer<CEventThread> thread = new CEventThread;
    QSignalSpy started(thread.data(), &QThread::started);
    thread->Start();
    QVERIFY(started.count() == 1 || started.wait(5000));
    QCOMPARE(thread->priority(), QThread::HighestPriority);

    CProbePlugin plugin(QStringLiteral("A"), 1);
    plugin.registrations = QStringList{"LOBB"};
    QThread* pDeliveredFrom = nullptr;
    connect(
        &plugin, &CPluginInterfaceFunctions::signal_ReceiveEvent, &plugin,
        [&pDeliveredFrom] { pDeliveredFrom = QThread::currentThread(); }, Qt::DirectConnection);
    Wire(plugin, thread);
    thread->RegisterPlugin(&plugin);
    plugin.RegisterEvents();

    QList<QThread*> coreOn;
    QList<CEvent> core;
    connect(thread.data(), &CEventThread::signal_ManInTheMiddleEvent, this, [&](CEvent e) {
        coreOn << QThread::currentThread();
        core << e;
    });
    QList<QThread*> sendOn;
    QList<QByteArray> sent;
    connect(thread.data(), &CEventThread::signal_SendPacket, this, [&](QByteArray packet) {
        sendOn << QThread::currentThread();
        sent << packet;
    });

    // A server packet: one event for the plug-in, one for the core.
    emit thread->signal_HasPacket(
        TestPacket("LOBB", 0, 3).Sub(Bytes().Tag("TLSL").U8(1)).Sub(Bytes().Tag("LGNI").U8(2)).Build());
    QTRY_COMPARE_WITH_TIMEOUT(plugin.received.size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(core.size(), 1, 5000);
    QCOMPARE(plugin.received.at(0).Tag2Text(), QStringLiteral("TLSL"));
    QVERIFY(plugin.received.at(0).IsFromServer());
    QCOMPARE(core.at(0).Tag2Text(), QStringLiteral("LGNI"));
    QVERIFY(core.at(0).IsFromServer());
    // Routed in the event thread, handled in the GUI thread.
    QCOMPARE(pDeliveredFrom, thread.data());
    QCOMPARE(plugin.receivedOn.at(0), QThread::currentThread());
    QCOMPARE(coreOn.at(0), QThread::currentThread());

    // The plug-in's own events: a local one back to itself, a packet for the
    // server, and a core notice through the base's virtual calls.
    plugin.SendInternEvent(CEvent("LOBB", "OPEN", 0, 8), false);
    const QByteArray packet = TestPacket("GLOB", 0, 0).Sub(Bytes().Tag("PING")).Build();
    emit thread->signal_AddEvent(CEvent("SERV", "SEND", 0, 0, packet));
    emit thread->signal_AddEvent(CEvent("M2PE", "SCOE", 0, 0, Bytes().U16(4)));
    QTRY_COMPARE_WITH_TIMEOUT(plugin.notices, QStringList{"connected 4"}, 5000);
    QCOMPARE(plugin.received.size(), 2);
    QCOMPARE(plugin.received.at(1).Tag2Text(), QStringLiteral("OPEN"));
    QVERIFY(!plugin.received.at(1).IsFromServer());
    QCOMPARE(sent, QList<QByteArray>{packet});
    QCOMPARE(sendOn.at(0), QThread::currentThread());

    // Off the module list, a module-id event reaches nobody; the tag
    // registrations stay.
    thread->UnRegisterPlugin(&plugin);
    emit thread->signal_AddEvent(CEvent("ZZZZ", "ABCD", 1, 9));
    emit thread->signal_AddEvent(CEvent("LOBB", "LAST", 0, 10));
    QTRY_COMPARE_WITH_TIMEOUT(plugin.received.size(), 3, 5000);
    QCOMPARE(plugin.received.at(2).targetID, 10u);
    Stop(thread);
}

void TestEventThread::nothingRelayedBeforeTheStartIsLost()
{
    QPointer<CEventThread> thread = new CEventThread;
    CProbePlugin plugin(QStringLiteral("A"), 1);
    plugin.registrations = QStringList{"TEST"};
    Wire(plugin, thread);
    thread->RegisterPlugin(&plugin);
    plugin.RegisterEvents();
    for (quint32 i = 0; i < 50; ++i)
        emit thread->signal_HasPacket(TestPacket("TEST", 0, i).Sub(Bytes().Tag("DATA")).Build());
    emit thread->signal_AddEvent(CEvent("ZZZZ", "ABCD", 1, 50));
    SpinEventLoop();
    QVERIFY(plugin.received.isEmpty());

    thread->Start();
    QTRY_COMPARE_WITH_TIMEOUT(plugin.received.size(), 51, 5000);
    for (int i = 0; i < plugin.received.size(); ++i)
        QCOMPARE(plugin.received.at(i).targetID, quint32(i));
    Stop(thread);
}

void TestEventThread::onlyPluginsMayRegister()
{
    QPointer<CEventThread> thread = new CEventThread;
    QSignalSpy relayed(thread.data(), &CEventThread::signal_RegisterForEvent);

    CImpostor impostor;
    connect(&impostor, &CImpostor::signal_RegisterForEvent, thread.data(), &CEventThread::slot_RegisterForEvent);
    emit impostor.signal_RegisterForEvent(QStringLiteral("LOBB"), QString());
    thread->slot_RegisterForEvent(QStringLiteral("LOBB"), QString()); // no sender at all
    QCOMPARE(relayed.count(), 0);

    // A plug-in's tags go on cut to four characters.
    CProbePlugin plugin(QStringLiteral("A"), 1);
    Wire(plugin, thread);
    plugin.RegisterForEvent(QStringLiteral("LOBBY"), QStringLiteral("TLSLX"));
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).value<CPluginInterface*>(), static_cast<CPluginInterface*>(&plugin));
    QCOMPARE(relayed.at(0).at(1).toString(), QStringLiteral("LOBB"));
    QCOMPARE(relayed.at(0).at(2).toString(), QStringLiteral("TLSL"));
    delete thread.data(); // never started
}

void TestEventThread::deletesItselfWhenItEnds()
{
    QPointer<CEventThread> thread = new CEventThread;
    thread->Start();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), 5000);
    Stop(thread);

    // Destroyed while running, it stops first.
    QPointer<CEventThread> running = new CEventThread;
    running->Start();
    QTRY_VERIFY_WITH_TIMEOUT(running->isRunning(), 5000);
    emit running->signal_HasPacket(TestPacket("TEST", 0, 1).Sub(Bytes().Tag("DATA")).Build());
    delete running.data();
    QVERIFY(running.isNull());

    // Deleted by a receiver of its own signal, while the thread still runs.
    QPointer<CEventThread> deleted = new CEventThread;
    connect(deleted.data(), &CEventThread::signal_SendPacket, this, [&deleted] { delete deleted.data(); });
    deleted->Start();
    emit deleted->signal_AddEvent(CEvent("SERV", "SEND", 0, 0, QByteArray("packet")));
    emit deleted->signal_AddEvent(CEvent("SERV", "SEND", 0, 0, QByteArray("another")));
    QTRY_VERIFY_WITH_TIMEOUT(deleted.isNull(), 5000);
    SpinEventLoop();
}

void TestEventThread::bridgedRoundTripsSkipTheGuiThread()
{
    // Server packets come in through the bridge, a plug-in answers each, and
    // the answers leave through the bridge: with the plug-in in a thread of
    // its own, the whole way runs while this (GUI) thread does not turn its
    // loop once.
    const std::shared_ptr<CPacketBridge> bridge = CPacketBridge::Create();
    QPointer<CEventThread> thread = new CEventThread;
    thread->SetPacketBridge(bridge);
    SSocketEnd socket(*bridge);
    QVERIFY(bridge->IsAttached(CPacketBridge::DispatcherEnd));

    QThread pluginThread;
    CEchoPlugin plugin(QStringLiteral("A"), 1);
    plugin.moveToThread(&pluginThread);
    pluginThread.start();
    // As the plug-in manager wires it when plug-in and thread object share
    // the GUI thread.
    connect(&plugin, &CPluginInterfaceFunctions::signal_SendEvent, thread.data(), &CEventThread::signal_AddEvent,
            Qt::DirectConnection);
    thread->RegisterPlugin(&plugin);
    emit thread->signal_RegisterForEvent(&plugin, QStringLiteral("TEST"), QString());
    QList<QByteArray> relayed;
    connect(thread.data(), &CEventThread::signal_SendPacket, this, [&](QByteArray packet) { relayed << packet; });
    thread->Start();

    constexpr int Packets = 200;
    // Sent from a thread of the socket's kind, some while the event thread
    // is still busy with the ones before.
    QMetaObject::invokeMethod(&socket.context, [&bridge] {
        for (quint32 i = 0; i < Packets; ++i)
            bridge->Send(CPacketBridge::DispatcherEnd, TestPacket("TEST", 0, i).Sub(Bytes().Tag("DATA")).Build());
    });
    QVERIFY(socket.arrived.tryAcquire(Packets, 10000));
    {
        QMutexLocker locker(&socket.mutex);
        for (int i = 0; i < Packets; ++i) {
            QCOMPARE(socket.packets.at(i), TestPacket("ECHO", 0, quint32(i)).Sub(Bytes().Tag("BACK")).Build());
            QCOMPARE(socket.on.at(i), &socket.thread);
        }
    }
    // Whoever listens in the GUI thread still sees each packet once.
    QTRY_COMPARE_WITH_TIMEOUT(relayed.size(), Packets, 5000);
    QCOMPARE(relayed, socket.packets);
    SpinEventLoop();
    QCOMPARE(socket.arrived.available(), 0); // nothing twice

    // The thread's end takes the dispatcher off the bridge.
    Stop(thread);
    QVERIFY(!bridge->IsAttached(CPacketBridge::DispatcherEnd));
    QVERIFY(!bridge->Send(CPacketBridge::DispatcherEnd, TestPacket("TEST", 0, 0).Sub(Bytes().Tag("DATA")).Build()));
    pluginThread.quit();
    pluginThread.wait();

    // A thread deleted before it ever ran leaves it too.
    CEventThread* pNeverRun = new CEventThread;
    pNeverRun->SetPacketBridge(bridge);
    QVERIFY(bridge->IsAttached(CPacketBridge::DispatcherEnd));
    delete pNeverRun;
    QVERIFY(!bridge->IsAttached(CPacketBridge::DispatcherEnd));
}

void TestEventThread::bridgeEnds()
{
    const std::shared_ptr<CPacketBridge> bridge = CPacketBridge::Create();
    const QByteArray packet = TestPacket("TEST", 0, 1).Sub(Bytes().Tag("DATA")).Build();
    QList<QByteArray> first;
    QList<QByteArray> second;
    QObject a;
    QObject b;

    // No end: nowhere to go.
    QVERIFY(!bridge->Send(CPacketBridge::SocketEnd, packet));

    // Packets waiting for an object that is replaced or detached never reach
    // it, nor the one after it; a stranger's detach changes nothing.
    bridge->Attach(CPacketBridge::SocketEnd, &a, [&](const QByteArray& p) { first << p; });
    QVERIFY(bridge->Send(CPacketBridge::SocketEnd, "one"));
    bridge->Attach(CPacketBridge::SocketEnd, &b, [&](const QByteArray& p) { second << p; });
    QVERIFY(bridge->Send(CPacketBridge::SocketEnd, "two"));
    bridge->Detach(CPacketBridge::SocketEnd, &a);
    QVERIFY(bridge->IsAttached(CPacketBridge::SocketEnd));
    SpinEventLoop();
    QCOMPARE(first, QList<QByteArray>());
    QCOMPARE(second, QList<QByteArray>{"two"});
    QVERIFY(bridge->Send(CPacketBridge::SocketEnd, "three"));
    bridge->Detach(CPacketBridge::SocketEnd, &b);
    QVERIFY(!bridge->Send(CPacketBridge::SocketEnd, "four"));
    SpinEventLoop();
    QCOMPARE(second, QList<QByteArray>{"two"});
    QVERIFY(!bridge->IsAttached(CPacketBridge::DispatcherEnd));

    // An object detached and destroyed in its own thread while packets wait
    // for it: nothing runs, nothing holds the bridge any more.
    {
        QThread worker;
        auto* pContext = new QObject;
        pContext->moveToThread(&worker);
        worker.start();
        QObject owner; // runs the detach and the delete in the worker thread
        owner.moveToThread(&worker);
        QSemaphore hold;
        QSemaphore gone;
        QMetaObject::invokeMethod(&owner, [&hold] { hold.acquire(); }); // the thread is busy
        QMetaObject::invokeMethod(&owner, [&bridge, &gone, pContext] {
            bridge->Detach(CPacketBridge::DispatcherEnd, pContext);
            delete pContext;
            gone.release();
        });
        int delivered = 0;
        bridge->Attach(CPacketBridge::DispatcherEnd, pContext, [&delivered](const QByteArray&) { ++delivered; });
        for (int i = 0; i < 100; ++i)
            QVERIFY(bridge->Send(CPacketBridge::DispatcherEnd, packet));
        hold.release();
        QVERIFY(gone.tryAcquire(1, 5000));
        worker.quit();
        worker.wait();
        QCOMPARE(delivered, 0);
        QCOMPARE(bridge.use_count(), 1L);
    }
}

void TestEventThread::serverEventsCountUntilHandled_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("handled") << "handled";
    QTest::newRow("dropped by the core") << "dropped";
    QTest::newRow("plug-in deleted") << "deleted";
}

void TestEventThread::serverEventsCountUntilHandled()
{
    // The plug-in's thread does not run yet, so what the dispatcher delivers
    // waits in the plug-in's queue: every sub-packet's event counts in the
    // receive budget there until it is handled or dropped, whichever way.
    QFETCH(QString, way);
    CReceiveBudget& budget = CReceiveBudget::Instance();
    const int items = budget.HeldItems();
    const qint64 bytes = budget.HeldBytes();

    const std::shared_ptr<CPacketBridge> bridge = CPacketBridge::Create();
    QPointer<CEventThread> thread = new CEventThread;
    thread->SetPacketBridge(bridge);
    QThread pluginThread;
    QPointer<CProbePlugin> plugin = new CProbePlugin(QStringLiteral("A"), 1);
    plugin->moveToThread(&pluginThread);
    thread->RegisterPlugin(plugin);
    emit thread->signal_RegisterForEvent(plugin, QStringLiteral("TEST"), QString());
    thread->Start();

    constexpr int Packets = 50;
    for (quint32 i = 0; i < Packets; ++i) {
        QVERIFY(bridge->Send(CPacketBridge::DispatcherEnd,
                             TestPacket("TEST", 0, i).Sub(Bytes().Tag("DATA").U32(i)).Sub(Bytes().Tag("MORE")).Build()));
    }
    // Items and bytes together: while the dispatcher splits the last packets
    // the item count passes the final figure with a packet still counted in
    // the bridge, whose bytes are more than its events'.
    QTRY_VERIFY_WITH_TIMEOUT(budget.HeldItems() == items + 2 * Packets && budget.HeldBytes() == bytes + (8 + 4) * Packets,
                             5000);

    if (way == "handled") {
        pluginThread.start();
        QTRY_COMPARE_WITH_TIMEOUT(budget.HeldItems(), items, 5000);
    } else if (way == "dropped") {
        plugin->DropQueuedEvents();
    } else {
        Stop(thread);
        delete plugin.data();
    }
    QCOMPARE(budget.HeldItems(), items);
    QCOMPARE(budget.HeldBytes(), bytes);

    Stop(thread);
    pluginThread.quit();
    pluginThread.wait();
    if (way == "handled")
        QCOMPARE(plugin->received.size(), 2 * Packets);
    delete plugin.data();
}

QTEST_GUILESS_MAIN(TestEventThread)
#include "tst_eventthread.moc"
