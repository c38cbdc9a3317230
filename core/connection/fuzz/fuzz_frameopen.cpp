// Feeds frames to the opening side of the frame cipher.
//
// Input: one mode byte, then a frame header and payload. Raw input rarely gets
// past the cipher and the checksum, so mode bits let the target play the
// server: encipher the payload with the server's stream, fix the checksum,
// compress the payload and fix the length fields. Whatever the input, opening
// must stay inside the buffers, and a rejected frame must leave the receive
// stream where it was: a frame the server seals next must still open.
#include "CSSLFunctions.h"
#include "CWireWriter.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {
const char ClientToServer[] = "fuzzing: the client's key";
const char ServerToClient[] = "fuzzing: the server's key";
constexpr int KeyLength = sizeof ServerToClient - 1;

enum Mode : uint8_t {
    CCFrame = 1,      // else R4
    Seal = 2,         // encipher the payload with the server's stream
    FixChecksum = 4,  // checksum field = sum of the plain payload
    Compress = 8,     // zlib the payload first (CC: "#", size hint, stream)
    FixInflated = 16, // R4: inflated length field = plain length
    FixLength = 32,   // payload length field = bytes present
};

void PutU16(std::vector<char>& buf, size_t at, quint16 v)
{
    if (buf.size() >= at + 2)
        std::memcpy(buf.data() + at, &v, 2);
}

void PutU32(std::vector<char>& buf, size_t at, quint32 v)
{
    if (buf.size() >= at + 4)
        std::memcpy(buf.data() + at, &v, 4);
}

QByteArray Deflate(const QByteArray& plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray out(int(size), '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
                 uLong(plain.size())) != Z_OK)
        return QByteArray();
    out.resize(int(size));
    return out;
}

std::vector<char> BuildFrame(uint8_t mode, const uint8_t* data, size_t size)
{
    const bool cc = mode & CCFrame;
    const size_t headerSize = cc ? CSSLFunctions::CCHeaderSize : CSSLFunctions::R4HeaderSize;
    std::vector<char> frame(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    if (frame.size() < headerSize || !(mode & (Seal | FixChecksum | Compress | FixInflated | FixLength)))
        return frame;

    QByteArray plain(frame.data() + headerSize, int(frame.size() - headerSize));
    const int plainLength = plain.size();
    if (mode & Compress) {
        const QByteArray stream = Deflate(plain);
        if (cc)
            plain = CWireWriter().WriteU8('#').WriteU16(quint16(plainLength)).WriteBytes(stream).Data();
        else
            plain = stream;
    }
    frame.resize(headerSize + size_t(plain.size()));
    if (mode & FixLength)
        PutU16(frame, cc ? 10 : 2, quint16(plain.size()));
    if (mode & FixChecksum)
        PutU32(frame, cc ? 6 : 8, CSSLFunctions::Checksum(plain.constData(), plain.size()));
    if (!cc && (mode & FixInflated))
        PutU16(frame, 12, quint16(plainLength));
    if (mode & Seal) {
        CSSLFunctions::_RC4KEY server;
        CSSLFunctions::InitialiseRC4Key(ServerToClient, KeyLength, &server);
        CSSLFunctions::RC4(&server, plain.constData(), frame.data() + headerSize, plain.size());
    } else {
        std::memcpy(frame.data() + headerSize, plain.constData(), size_t(plain.size()));
    }
    return frame;
}

// An R4 frame with a small packet, sealed at the start of the server's stream.
std::vector<char> ProbeFrame(const QByteArray& packet)
{
    std::vector<char> frame(CSSLFunctions::R4HeaderSize + size_t(packet.size()), '\0');
    frame[0] = 'R';
    frame[1] = '4';
    PutU16(frame, 2, quint16(packet.size()));
    PutU32(frame, 8, CSSLFunctions::Checksum(packet.constData(), packet.size()));
    CSSLFunctions::_RC4KEY server;
    CSSLFunctions::InitialiseRC4Key(ServerToClient, KeyLength, &server);
    CSSLFunctions::RC4(&server, packet.constData(), frame.data() + CSSLFunctions::R4HeaderSize, packet.size());
    return frame;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A rejected frame logs one line; millions of them would drown the output.
    QLoggingCategory::setFilterRules(QStringLiteral("kv.connection.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 3 * CSSLFunctions::FrameBufferSize)
        return 0;
    const uint8_t mode = data[0];
    const std::vector<char> frame = BuildFrame(mode, data + 1, size - 1);

    CSSLFunctions client;
    client.SSLSetSessionKeys(ClientToServer, ServerToClient, KeyLength);

    // Heap buffers of the exact sizes, so AddressSanitizer sees any overrun.
    std::vector<char> in(frame);
    std::vector<char> out(CSSLFunctions::FrameBufferSize);
    const int length = (mode & CCFrame) ? client.SSLDecryptCC(in.data(), int(in.size()), out.data())
                                        : client.SSLDecryptRC4(in.data(), int(in.size()), out.data());
    if (length > CSSLFunctions::FrameBufferSize || length < -1)
        std::abort();

    if (length == -1) {
        const QByteArray probe("probe packet");
        std::vector<char> sealed = ProbeFrame(probe);
        std::vector<char> opened(CSSLFunctions::FrameBufferSize);
        const int n = client.SSLDecryptRC4(sealed.data(), int(sealed.size()), opened.data());
        if (n != probe.size() || std::memcmp(opened.data(), probe.constData(), size_t(n)) != 0)
            std::abort(); // the rejected frame moved the receive stream
    }
    return 0;
}
