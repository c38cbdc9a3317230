// Feeds received bytes to the socket worker's receive path: frame search,
// packet splitting across frames, and the connection's own "CONN" packets.
//
// Input: one mode byte, then the bytes. With the Seal bit the bytes are
// packet-layer data that the target seals into R4 frames with the server's
// stream (cut into frames at the sizes the following bytes give), so the
// splitting and the "CONN" handling get past the cipher; without it the bytes
// arrive as they are, in reads of the sizes given. Whatever arrives, nothing
// may read or write outside its buffers.
#include "CSSLFunctions.h"
#include "CSocket.h"
#include "CWireWriter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdint>

namespace {
const char ClientToServer[] = "fuzzing: the client's key";
const char ServerToClient[] = "fuzzing: the server's key";
constexpr int KeyLength = sizeof ServerToClient - 1;
constexpr uint8_t Seal = 1;

quint32 Sum(const QByteArray& bytes)
{
    quint32 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_socketreceive";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return new QCoreApplication(argc, argv);
    }();
    Q_UNUSED(app)

    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    const uint8_t cut = data[1];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), int(size - 2));

    CSocket socket(QStringLiteral("127.0.0.1"), 1, QByteArray(64, 'k'), 1, QByteArray(), CSocket::SHelloValues());
    socket.GetCipher().SSLSetSessionKeys(ClientToServer, ServerToClient, KeyLength);

    CSSLFunctions::_RC4KEY server;
    CSSLFunctions::InitialiseRC4Key(ServerToClient, KeyLength, &server);
    const int step = 1 + cut * 33;
    quint16 sequence = 0;
    for (int at = 0; at < bytes.size(); at += step) {
        const QByteArray piece = bytes.mid(at, step);
        if (!(mode & Seal)) {
            socket.GotData(piece);
            continue;
        }
        const QByteArray plain = piece.left(CSSLFunctions::MaxR4Payload);
        QByteArray sealed(plain.size(), '\0');
        CSSLFunctions::RC4(&server, plain.constData(), sealed.data(), plain.size());
        socket.GotData(CWireWriter()
                           .WriteBytes("R4", 2)
                           .WriteU16(quint16(plain.size()))
                           .WriteU16(sequence++)
                           .WriteU16(0)
                           .WriteU32(Sum(plain))
                           .WriteU16(0)
                           .WriteU32(0)
                           .WriteBytes(sealed)
                           .Data());
    }
    return 0;
}
