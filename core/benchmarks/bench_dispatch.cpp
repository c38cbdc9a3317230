// A burst of server packets through the event thread's relays and dispatcher
// to a plug-in in the GUI thread (two thread changes per packet), against the
// dispatcher's own cost without threads; and a list's round trip (reply read
// by the socket's thread -> plug-in in the GUI thread -> next request at the
// socket's thread) through the GUI thread's relays (the baseline) and through
// the packet bridge. The counters us_per_packet and us_per_round_trip are in
// microseconds (Google Benchmark prints an inverted rate with an "s" suffix).
#include "CEventDispatcher.h"
#include "CEventThread.h"
#include "CPacketBridge.h"
#include "CProbePlugin.h"
#include "CWireWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int Burst = 10000;

QByteArray Packet(quint32 targetID)
{
    // "TEST" header, one "DATA" sub-packet with a 16-byte payload.
    CWireWriter writer;
    writer.WriteBytes("TEST").WriteU8(0).WriteU32(targetID).WriteU16(11 + 2 + 20);
    writer.WriteU16(2 + 20).WriteBytes("DATA").WriteBytes(QByteArray(16, 'x'));
    return writer.Data();
}

QList<QByteArray> Packets()
{
    QList<QByteArray> packets;
    for (int i = 0; i < Burst; ++i)
        packets << Packet(quint32(i));
    return packets;
}
} // namespace

static void BM_BurstThroughEventThread(benchmark::State& state)
{
    const QList<QByteArray> packets = Packets();
    QPointer<CEventThread> thread = new CEventThread;
    CProbePlugin plugin(QStringLiteral("bench"), 1);
    thread->Start();
    thread->RegisterPlugin(&plugin);
    emit thread->signal_RegisterForEvent(&plugin, QStringLiteral("TEST"), QString());

    for (auto _ : state) {
        plugin.received.clear();
        plugin.receivedOn.clear();
        for (const QByteArray& packet : packets)
            emit thread->signal_HasPacket(packet);
        while (plugin.received.size() < Burst)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["us_per_packet"] = benchmark::Counter(double(Burst) * double(state.iterations()) / 1e6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    thread->quit();
    thread->wait();
    delete thread.data();
}
BENCHMARK(BM_BurstThroughEventThread)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BurstDispatcherOnly(benchmark::State& state)
{
    const QList<QByteArray> packets = Packets();
    CEventDispatcher dispatcher;
    CProbePlugin plugin(QStringLiteral("bench"), 1);
    dispatcher.RegisterPlugin(&plugin);
    dispatcher.slot_RegisterForEvent(&plugin, QStringLiteral("TEST"), QString());

    for (auto _ : state) {
        plugin.received.clear();
        plugin.receivedOn.clear();
        for (const QByteArray& packet : packets)
            dispatcher.slot_SocketHasData(packet);
        benchmark::DoNotOptimize(plugin.received.size());
    }
    state.counters["us_per_packet"] = benchmark::Counter(double(Burst) * double(state.iterations()) / 1e6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BurstDispatcherOnly)->Unit(benchmark::kMillisecond);

namespace {
// The socket's side of a round trip: takes a request, answers with the next
// reply at once, in its own thread.
class CFakeSocket : public QObject
{
    Q_OBJECT
public:
    int iLeft = 0;
    std::function<void(const QByteArray&)> reply;
    std::function<void()> done;
    void slot_SendPacket(const QByteArray&)
    {
        if (--iLeft > 0)
            reply(Packet(quint32(iLeft)));
        else
            done();
    }
signals:
    void signal_HasPacket(QByteArray packet);
};

// What the socket thread object did in the GUI thread: relays both ways.
class CRelay : public QObject
{
    Q_OBJECT
signals:
    void signal_HasPacket(QByteArray packet);
    void signal_SendPacket(QByteArray packet);
};

// A plug-in that asks for the next batch as soon as a reply is in.
class CAskingPlugin : public CProbePlugin
{
    Q_OBJECT
public:
    using CProbePlugin::CProbePlugin;
    void ReceiveEvent(CEvent) override { SendInternEvent(CEvent("SERV", "SEND", 0, 0, Packet(0)), false); }
};
} // namespace

// Arguments: bridged (0: through the GUI thread's relays, as before), and
// microseconds of other work the GUI thread does per turn of its loop (a list
// being filled) - each stop there waits for it.
static void BM_ListRoundTrip(benchmark::State& state)
{
    const bool bridged = state.range(0) != 0;
    const int guiWorkUs = int(state.range(1));
    constexpr int Trips = 500;

    QPointer<CEventThread> events = new CEventThread;
    const std::shared_ptr<CPacketBridge> bridge = CPacketBridge::Create();
    if (bridged)
        events->SetPacketBridge(bridge);
    CAskingPlugin plugin(QStringLiteral("bench"), 1);
    QObject::connect(&plugin, &CPluginInterfaceFunctions::signal_SendEvent, events.data(),
                     &CEventThread::signal_AddEvent);
    events->RegisterPlugin(&plugin);
    emit events->signal_RegisterForEvent(&plugin, QStringLiteral("TEST"), QString());
    events->Start();

    QThread socketThread;
    CFakeSocket socket;
    socket.moveToThread(&socketThread);
    CRelay relay;
    bool finished = false;
    socket.done = [&finished] { QMetaObject::invokeMethod(qApp, [&finished] { finished = true; }); };
    if (bridged) {
        socket.reply = [bridge](const QByteArray& p) { bridge->Send(CPacketBridge::DispatcherEnd, p); };
        bridge->Attach(CPacketBridge::SocketEnd, &socket,
                       [&socket](const QByteArray& p) { socket.slot_SendPacket(p); });
    } else {
        socket.reply = [&socket](const QByteArray& p) { emit socket.signal_HasPacket(p); };
        QObject::connect(&socket, &CFakeSocket::signal_HasPacket, &relay, &CRelay::signal_HasPacket);
        QObject::connect(&relay, &CRelay::signal_HasPacket, events.data(), &CEventThread::signal_HasPacket);
        QObject::connect(events.data(), &CEventThread::signal_SendPacket, &relay, &CRelay::signal_SendPacket);
        QObject::connect(&relay, &CRelay::signal_SendPacket, &socket, &CFakeSocket::slot_SendPacket);
    }
    socketThread.start();

    QTimer busy;
    busy.setInterval(0);
    QObject::connect(&busy, &QTimer::timeout, [guiWorkUs] {
        QElapsedTimer t;
        t.start();
        while (t.nsecsElapsed() < qint64(guiWorkUs) * 1000) {
        }
    });
    if (guiWorkUs > 0)
        busy.start();

    for (auto _ : state) {
        finished = false;
        QMetaObject::invokeMethod(&socket, [&socket] {
            socket.iLeft = Trips;
            socket.reply(Packet(quint32(Trips)));
        });
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["us_per_round_trip"] = benchmark::Counter(double(Trips) * double(state.iterations()) / 1e6,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    busy.stop();
    if (bridged)
        QMetaObject::invokeMethod(
            &socket, [&bridge, &socket] { bridge->Detach(CPacketBridge::SocketEnd, &socket); },
            Qt::BlockingQueuedConnection);
    socketThread.quit();
    socketThread.wait();
    events->quit();
    events->wait();
    delete events.data();
}
BENCHMARK(BM_ListRoundTrip)
    ->ArgNames({"bridged", "gui_work_us"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 300})
    ->Args({1, 300})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    CEvent::RegisterMetaType();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#include "bench_dispatch.moc"
