// A burst of server packets through the event thread's relays and dispatcher
// to a plug-in in the GUI thread (two thread changes per packet), against the
// dispatcher's own cost without threads. The counter us_per_packet is in
// microseconds (Google Benchmark prints an inverted rate with an "s" suffix).
#include "CEventDispatcher.h"
#include "CEventThread.h"
#include "CProbePlugin.h"
#include "CWireWriter.h"

#include <QCoreApplication>
#include <QPointer>

#include <benchmark/benchmark.h>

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

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    CEvent::RegisterMetaType();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
