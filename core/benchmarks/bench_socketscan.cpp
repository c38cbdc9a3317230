// The socket worker's receive path fed with garbage that never forms a frame,
// in 4 KiB reads, as a server (or anyone in between) can send it without the
// key. The cost must grow linearly with the bytes received.
//
// BM_GarbageUntilGivenUp: the socket as shipped; it gives the stream up at its
//   receive bound, so the rest of the reads cost next to nothing.
// BM_GarbageScan: the bound lifted, so every byte is scanned; bytes/s must
//   stay flat from 256 KiB to 4 MiB.
// BM_FramesInReads: real frames in 4 KiB reads, the normal traffic.
#include "CSSLFunctions.h"
#include "CSocket.h"
#include "CWireWriter.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {
const char ClientToServer[] = "bench: the client's key";
const char ServerToClient[] = "bench: the server's key";
constexpr int KeyLength = sizeof ServerToClient - 1;
constexpr int ReadSize = 4096;

// Pseudo-random bytes: now and then an "R4" or "CC" candidate with a length
// that fits, as random data has them.
QByteArray Garbage(int size)
{
    QByteArray bytes(size, '\0');
    quint32 x = 12345;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = char(x >> 16);
    }
    return bytes;
}

struct Receiver
{
    CSocket socket{QStringLiteral("127.0.0.1"), 1, QByteArray(64, 'k'), 1, QByteArray(), CSocket::SHelloValues()};
    Receiver()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("kv.connection*=false"));
        socket.GetCipher().SSLSetSessionKeys(ClientToServer, ServerToClient, KeyLength);
    }
    void Feed(const QByteArray& bytes)
    {
        for (int at = 0; at < bytes.size(); at += ReadSize)
            socket.GotData(bytes.mid(at, ReadSize));
    }
};
} // namespace

static void BM_GarbageUntilGivenUp(benchmark::State& state)
{
    const QByteArray garbage = Garbage(int(state.range(0)));
    int code = 0;
    for (auto _ : state) {
        Receiver receiver;
        receiver.Feed(garbage);
        code = int(receiver.socket.GetFinishCode());
    }
    state.counters["finish_code"] = code;
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GarbageUntilGivenUp)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

static void BM_GarbageScan(benchmark::State& state)
{
    const QByteArray garbage = Garbage(int(state.range(0)));
    for (auto _ : state) {
        Receiver receiver;
        receiver.socket.SetReceiveLimit(INT_MAX);
        receiver.Feed(garbage);
        benchmark::DoNotOptimize(receiver.socket.GetFinishCode());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GarbageScan)->RangeMultiplier(2)->Range(256 << 10, 4 << 20)->Unit(benchmark::kMillisecond);

static void BM_FramesInReads(benchmark::State& state)
{
    // 4 MiB of frames of 1000-byte packets, sealed once; every iteration
    // opens them with a fresh receiver keyed the same way.
    CSSLFunctions::_RC4KEY server;
    CSSLFunctions::InitialiseRC4Key(ServerToClient, KeyLength, &server);
    const QByteArray body(1000 - 11 - 6, 'p');
    const QByteArray packet = CWireWriter()
                                  .WriteTag("LOBB")
                                  .WriteU8(0)
                                  .WriteU32(0)
                                  .WriteU16(1000)
                                  .WriteU16(quint16(body.size() + 6))
                                  .WriteTag("LIST")
                                  .WriteBytes(body)
                                  .Data();
    QByteArray stream;
    quint32 sum = 0;
    for (char c : packet)
        sum += quint8(c);
    for (quint16 seq = 0; stream.size() < (4 << 20); ++seq) {
        QByteArray sealed(packet.size(), '\0');
        CSSLFunctions::RC4(&server, packet.constData(), sealed.data(), packet.size());
        stream += CWireWriter()
                      .WriteBytes("R4", 2)
                      .WriteU16(quint16(packet.size()))
                      .WriteU16(seq)
                      .WriteU16(0)
                      .WriteU32(sum)
                      .WriteU16(0)
                      .WriteU32(0)
                      .WriteBytes(sealed)
                      .Data();
    }
    for (auto _ : state) {
        Receiver receiver;
        receiver.Feed(stream);
        benchmark::DoNotOptimize(receiver.socket.GetFinishCode());
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_FramesInReads)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
