// Sealing and opening the largest frames (8192 bytes, 8174 of payload)
// against plain RC4 over the same bytes: the frame's own cost on top of the
// cipher is the header, the checksum pass and the saved receive state.
#include "CSSLFunctions.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {
constexpr int Payload = CSSLFunctions::MaxR4Payload;

// Both session keys lie back to back in one buffer. The formula is fixed, so every run ciphers
// with the same keys: byte 0 is 7, byte 1 is 138, and byte 2 is 269, cut to 13.
std::vector<char> Keys()
{
    std::vector<char> keys(2 * CSSLFunctions::SessionKeySize);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = char(i * 131 + 7);
    return keys;
}

std::vector<char> Packet()
{
    std::vector<char> packet(Payload);
    for (int i = 0; i < Payload; ++i)
        packet[size_t(i)] = char(i * 31);
    return packet;
}

// A client and a peer keyed the other way round: what one seals the other opens.
struct Pair
{
    CSSLFunctions client;
    CSSLFunctions peer;
    Pair()
    {
        const std::vector<char> keys = Keys();
        const char* a = keys.data();
        const char* b = keys.data() + CSSLFunctions::SessionKeySize;
        // The first key is the client's send key and the peer's receive key, so the peer's receive
        // stream follows the client's send stream byte for byte.
        client.SSLSetSessionKeys(a, b, CSSLFunctions::SessionKeySize);
        peer.SSLSetSessionKeys(b, a, CSSLFunctions::SessionKeySize);
        // Only the client seals through SSLEncrypt, which returns -1 without this type;
        // SSLDecryptRC4 does not look at it.
        client.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    }
};
} // namespace

static void BM_SealFrame(benchmark::State& state)
{
    Pair pair;
    const std::vector<char> packet = Packet();
    // Sealing adds the header in front of the payload in the same buffer, so the buffer needs the
    // full frame size: 8174 + 18 = 8192.
    std::vector<char> buf(CSSLFunctions::FrameBufferSize);
    for (auto _ : state) {
        // Sealing overwrites its input, so each iteration starts from a new copy. The raw RC4 runs
        // copy as well, which keeps the copy out of the difference.
        std::memcpy(buf.data(), packet.data(), Payload);
        benchmark::DoNotOptimize(pair.client.SSLEncrypt(buf.data(), Payload, int(buf.size())));
        benchmark::ClobberMemory();
    }
    // Counts payload without the header, so the rate compares directly with the raw RC4 runs.
    state.SetBytesProcessed(state.iterations() * Payload);
}
BENCHMARK(BM_SealFrame);

static void BM_SealAndOpenFrame(benchmark::State& state)
{
    // One pair serves all iterations: both RC4 states run on from frame to frame, so each sealed
    // frame has to be opened once and in order, or the checksum no longer matches.
    Pair pair;
    const std::vector<char> packet = Packet();
    std::vector<char> buf(CSSLFunctions::FrameBufferSize);
    std::vector<char> out(CSSLFunctions::FrameBufferSize);
    for (auto _ : state) {
        std::memcpy(buf.data(), packet.data(), Payload);
        const int frame = pair.client.SSLEncrypt(buf.data(), Payload, int(buf.size()));
        // The peer opens the client's R4 frames with its receive state.
        benchmark::DoNotOptimize(pair.peer.SSLDecryptRC4(buf.data(), frame, out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Payload);
}
BENCHMARK(BM_SealAndOpenFrame);

// The baseline for BM_SealFrame: one cipher pass, in place, over the same payload.
static void BM_RawRC4OnePass(benchmark::State& state)
{
    const std::vector<char> keys = Keys();
    CSSLFunctions::_RC4KEY rc4;
    CSSLFunctions::InitialiseRC4Key(keys.data(), CSSLFunctions::SessionKeySize, &rc4);
    const std::vector<char> packet = Packet();
    std::vector<char> buf(Payload);
    for (auto _ : state) {
        std::memcpy(buf.data(), packet.data(), Payload);
        CSSLFunctions::RC4(&rc4, buf.data(), buf.data(), Payload);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Payload);
}
BENCHMARK(BM_RawRC4OnePass);

static void BM_RawRC4TwoPasses(benchmark::State& state)
{
    const std::vector<char> keys = Keys();
    CSSLFunctions::_RC4KEY send;
    CSSLFunctions::_RC4KEY receive;
    CSSLFunctions::InitialiseRC4Key(keys.data(), CSSLFunctions::SessionKeySize, &send);
    // Same key as the sending state, so the second pass restores the plain bytes, as the peer does
    // in BM_SealAndOpenFrame.
    CSSLFunctions::InitialiseRC4Key(keys.data(), CSSLFunctions::SessionKeySize, &receive);
    const std::vector<char> packet = Packet();
    std::vector<char> buf(Payload);
    std::vector<char> out(Payload);
    for (auto _ : state) {
        std::memcpy(buf.data(), packet.data(), Payload);
        CSSLFunctions::RC4(&send, buf.data(), buf.data(), Payload);
        CSSLFunctions::RC4(&receive, buf.data(), out.data(), Payload);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Payload);
}
BENCHMARK(BM_RawRC4TwoPasses);

BENCHMARK_MAIN();
