/*
 * Seals outgoing packets into R4 frames and opens incoming R4 and CC frames, and makes, sets and
 * wraps the session keys. Each direction has its own RC4 state that runs on from frame to frame,
 * so frames must be handled in stream order, and a rejected frame puts the receive state back. R4
 * and CC frames share that receive state. Opening an R4 frame also records its sequence number and
 * echo, which the next sealed frame carries back. Compressed payloads go through one bounded zlib
 * helper.
 */
#include "CSSLFunctions.h"

#include "CWireReader.h"
#include "CWireWriter.h"
#include "ConnectionLog.h"

#include <QRandomGenerator>

#include <climits>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {
constexpr char TagR4[2] = {'R', '4'};
constexpr char TagCC[2] = {'C', 'C'};
// A compressed CC payload: "#", a 16-bit size hint, then the zlib stream.
constexpr char CompressedMark = '#';
// One byte for the mark and two for the size hint.
constexpr int CompressedHeaderSize = 3;

bool HasTag(const QByteArray& field, const char (&tag)[2])
{
    // The size test comes first, so a short field never gets indexed.
    return field.size() == 2 && field.at(0) == tag[0] && field.at(1) == tag[1];
}
} // namespace

CSSLFunctions::CSSLFunctions()
{
    // Unkeyed states are plain identities until the hello keys them.
    InitialiseRC4Key(nullptr, 0, &m_rc4Send);
    // Identity means the table S[i] = i, not unchanged text: the first byte ciphered in this state
    // is XORed with S[1 + 1] = 2.
    InitialiseRC4Key(nullptr, 0, &m_rc4Receive);
    InitialiseRC4Key(nullptr, 0, &m_rc4KeyWrap);
    std::memset(m_acEncryptionKey, 0, sizeof m_acEncryptionKey);
}

// A key of the wrong length is refused and the previous one stays in place.
bool CSSLFunctions::SSLSetPrivateKey(const char* key, int length)
{
    if (!key || length != EncryptionKeySize) {
        qCWarning(lcConnection) << "encryption key refused: expected" << EncryptionKeySize << "bytes, got" << length;
        return false;
    }
    std::memcpy(m_acEncryptionKey, key, EncryptionKeySize);
    return true;
}

void CSSLFunctions::SSLSetEncryptionType(unsigned char type)
{
    m_ucEncryptionType = type;
}

// Fills 2 * SessionKeySize bytes, client-to-server key first, and keys both session states at
// once. The states keep nothing of `out`, so the caller may wrap it in place afterwards.
void CSSLFunctions::SSLCreateKeys(char* out)
{
    UltraQuickRandom(out, SessionKeySize);
    UltraQuickRandom(out + SessionKeySize, SessionKeySize);
    SSLSetSessionKeys(out, out + SessionKeySize, SessionKeySize);
}

// Restarts both streams at their beginning, so the other side must switch keys at the same point.
// The sequence, acknowledgement and echo values are left as they are.
void CSSLFunctions::SSLSetSessionKeys(const char* clientToServer, const char* serverToClient, int keyLength)
{
    InitialiseRC4Key(clientToServer, keyLength, &m_rc4Send);
    InitialiseRC4Key(serverToClient, keyLength, &m_rc4Receive);
}

// Works in place with a state of its own, so the session streams do not move. Since RC4 is an XOR,
// a second call on the same bytes restores them.
void CSSLFunctions::SSLEncryptKeys(char* buf, int len)
{
    if (!buf || len <= 0)
        return;
    // Every wrap starts at the beginning of the key's stream.
    InitialiseRC4Key(m_acEncryptionKey, EncryptionKeySize, &m_rc4KeyWrap);
    RC4(&m_rc4KeyWrap, buf, buf, len);
}

int CSSLFunctions::SSLEncrypt(char* buf, int len, int capacity)
{
    if (m_ucEncryptionType == EncryptionRC4)
        return SSLEncryptRC4(buf, len, capacity);
    return -1;
}

// Turns the `len` packet bytes at the start of `buf` into a frame in place and returns its length,
// so 100 bytes become 118. A refused call returns -1 before the buffer, the counter or the send
// stream has changed.
int CSSLFunctions::SSLEncryptRC4(char* buf, int len, int capacity)
{
    if (!buf || len < 0 || len > MaxR4Payload || capacity < R4HeaderSize || len > capacity - R4HeaderSize)
        return -1;

    // Taken over the plain bytes, because the receiver checks it after deciphering.
    const quint32 checksum = Checksum(buf, len);
    // The counters are cut to 16 bits on the wire: a send counter of 65536 goes out as 0.
    const QByteArray header = CWireWriter()
                                  .WriteBytes(TagR4, 2)
                                  .WriteU16(quint16(len))
                                  .WriteU16(quint16(m_ulSendCounter))
                                  .WriteU16(quint16(m_ulAcknowledged))
                                  .WriteU32(checksum)
                                  .WriteU16(0) // the client never compresses
                                  .WriteU32(m_ulEcho)
                                  .Data();
    Q_ASSERT(header.size() == R4HeaderSize);
    ++m_ulSendCounter;

    // The payload moves up before the header is written over its first 18 bytes; the two ranges
    // can overlap, hence memmove.
    std::memmove(buf + R4HeaderSize, buf, size_t(len));
    std::memcpy(buf, header.constData(), R4HeaderSize);
    // Only the payload is ciphered. The header stays readable, and the cipher stream advances by
    // `len` bytes.
    RC4(&m_rc4Send, buf + R4HeaderSize, buf + R4HeaderSize, len);
    return len + R4HeaderSize;
}

// Returns the packet length, which is 0 for an empty payload, or -1 for a rejected frame. `out`
// may already hold deciphered bytes when a frame is rejected, so its content counts only on
// success.
int CSSLFunctions::SSLDecryptRC4(const char* frame, int frameLength, char* out, int outCapacity)
{
    CWireReader reader(frame, frameLength);
    const QByteArray tag = reader.ReadBytes(2);
    const int payloadLength = reader.ReadU16();
    const quint16 sequence = reader.ReadU16();
    reader.Skip(2); // the server's acknowledgement is not ours to judge
    const quint32 checksum = reader.ReadU32();
    const int inflatedLength = reader.ReadU16();
    const quint32 echo = reader.ReadU32();
    if (!reader.IsOk() || !HasTag(tag, TagR4)) {
        qCDebug(lcConnection) << "R4 frame rejected: incomplete header of" << frameLength << "bytes";
        return -1;
    }
    // The echo is taken from every frame handed in, accepted or not.
    m_ulEcho = echo;

    // These checks run before the cipher, so a frame refused here leaves the receive stream alone.
    // Bytes after the payload are ignored.
    if (!out || payloadLength > MaxR4Payload || payloadLength > reader.Remaining() || payloadLength > outCapacity) {
        qCDebug(lcConnection) << "R4 frame rejected: payload length" << payloadLength << "of" << reader.Remaining()
                                << "bytes present";
        return -1;
    }

    _RC4KEY saved;
    if (!DecipherPayload(frame + reader.Position(), payloadLength, out, checksum, &saved, "R4"))
        return -1;

    int packetLength = payloadLength;
    // Zero marks an uncompressed payload; any other value is the exact size the payload must
    // inflate to.
    if (inflatedLength != 0) {
        packetLength =
            inflatedLength > outCapacity ? -1 : SSLDecompress(out, payloadLength, inflatedLength, outCapacity);
        if (packetLength != inflatedLength) {
            // The checksum matched, but the frame is still refused, so the stream goes back to
            // where it stood before it.
            m_rc4Receive = saved;
            qCDebug(lcConnection) << "R4 frame rejected: inflated" << packetLength << "bytes, header says"
                                    << inflatedLength;
            return -1;
        }
    }

    // Reached only by accepted frames; SSLEncryptRC4 sends this number as its acknowledgement.
    m_ulAcknowledged = sequence;
    return packetLength;
}

// Deciphers into `out` and checks the sum of the plain bytes. The earlier state goes to `pSaved`,
// so that a caller can still roll back when a later step, such as inflating, fails.
bool CSSLFunctions::DecipherPayload(const char* in, int length, char* out, quint32 checksum, _RC4KEY* pSaved,
                                    const char* frameKind)
{
    *pSaved = m_rc4Receive;
    RC4(&m_rc4Receive, in, out, length);
    if (Checksum(out, length) == checksum)
        return true;
    // A rejected frame must not move the receive stream.
    m_rc4Receive = *pSaved;
    qCDebug(lcConnection) << frameKind << "frame rejected: checksum mismatch";
    return false;
}

// The CC header is 12 bytes, with the checksum before the length. It has no field for the inflated
// size, so compression shows only in the first deciphered byte. Sequence and echo state stay
// untouched.
int CSSLFunctions::SSLDecryptCC(const char* frame, int frameLength, char* out, int outCapacity)
{
    CWireReader reader(frame, frameLength);
    const QByteArray tag = reader.ReadBytes(2);
    reader.Skip(4); // sequence and acknowledgement are not read for CC frames
    const quint32 checksum = reader.ReadU32();
    const int payloadLength = reader.ReadU16();
    if (!reader.IsOk() || !HasTag(tag, TagCC)) {
        qCDebug(lcConnection) << "CC frame rejected: incomplete header of" << frameLength << "bytes";
        return -1;
    }
    if (!out || payloadLength > MaxCCPayload || payloadLength > reader.Remaining() || payloadLength > outCapacity) {
        qCDebug(lcConnection) << "CC frame rejected: payload length" << payloadLength << "of" << reader.Remaining()
                                << "bytes present";
        return -1;
    }

    _RC4KEY saved;
    if (!DecipherPayload(frame + reader.Position(), payloadLength, out, checksum, &saved, "CC"))
        return -1;

    // The length test guards out[0], which an empty payload never wrote.
    if (payloadLength == 0 || out[0] != CompressedMark)
        return payloadLength;

    // Too short for its size hint: treated like a corrupt stream, an empty
    // packet. The frame itself was sound, so the stream stays advanced.
    if (payloadLength < CompressedHeaderSize) {
        qCWarning(lcConnection) << "CC frame: compressed payload of" << payloadLength << "bytes has no stream";
        return 0;
    }

    char inflated[FrameBufferSize];
    // The size hint is skipped unread; the number of bytes produced decides the packet length.
    const int inflatedLength = Inflate(out + CompressedHeaderSize, payloadLength - CompressedHeaderSize, inflated,
                                       qMin(outCapacity, FrameBufferSize));
    if (inflatedLength < 0) {
        // Too much output rejects the frame and restores the stream, while a corrupt payload below
        // yields an empty packet and leaves the stream advanced.
        m_rc4Receive = saved;
        qCDebug(lcConnection) << "CC frame rejected: payload inflates past" << FrameBufferSize << "bytes";
        return -1;
    }
    if (inflatedLength == 0)
        qCWarning(lcConnection) << "CC frame: corrupt compressed payload, packet dropped";
    std::memcpy(out, inflated, size_t(inflatedLength));
    return inflatedLength;
}

// Replaces the content of `buf` with its inflated form, and leaves it unchanged when the result is
// 0 or -1. SSLDecryptRC4 compares the result with the header's size, so there a corrupt stream
// rejects the frame.
int CSSLFunctions::SSLDecompress(char* buf, int len, int /*sizeHint*/, int capacity)
{
    // The output buffer is a fixed frame buffer, so the size hint that would
    // size a growing buffer has nothing to do here.
    if (!buf || len <= 0)
        return 0;
    char inflated[FrameBufferSize];
    const int inflatedLength = Inflate(buf, len, inflated, qMin(capacity, FrameBufferSize));
    if (inflatedLength > 0)
        std::memcpy(buf, inflated, size_t(inflatedLength));
    return inflatedLength;
}

// Returns the bytes produced, -1 when they exceed `capacity`, or 0 when the stream is corrupt, cut
// short or empty. `out` is written only on success.
int CSSLFunctions::Inflate(const char* in, int len, char* out, int capacity)
{
    if (!in || len <= 0 || !out || capacity < 0)
        return 0;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    // One byte of room beyond the limit tells "exactly full" from "too big".
    std::vector<unsigned char> scratch(size_t(capacity) + 1);
    // The cast only satisfies zlib's non-const pointer type; inflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    stream.avail_in = uInt(len);
    stream.next_out = scratch.data();
    stream.avail_out = uInt(scratch.size());

    int result = Z_OK;
    do {
        // With Z_FINISH, zlib reports an error code rather than Z_OK when room or input runs out,
        // which ends the loop.
        result = inflate(&stream, Z_FINISH);
    } while (result == Z_OK);
    const int produced = int(scratch.size() - stream.avail_out);
    inflateEnd(&stream);

    // Must come before the result check, since an oversized stream does not reach Z_STREAM_END
    // either. With a capacity of 8192, 8192 bytes pass and the 8193rd gives -1.
    if (produced > capacity)
        return -1;
    if (result != Z_STREAM_END)
        return 0;
    std::memcpy(out, scratch.data(), size_t(produced));
    return produced;
}

// Puts a state at the start of its key's stream. Without a key the table keeps its identity order.
void CSSLFunctions::InitialiseRC4Key(const void* key, int keyLength, _RC4KEY* state)
{
    if (!state)
        return;
    for (int i = 0; i < 256; ++i)
        state->S[i] = quint8(i);
    state->x = 0;
    state->y = 0;
    if (!key || keyLength <= 0)
        return;

    const auto* k = static_cast<const quint8*>(key);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        // A key shorter than 256 bytes repeats: with 16 bytes, i = 16 uses k[0] again. The cast
        // keeps j within the table.
        j = quint8(j + state->S[i] + k[i % keyLength]);
        const quint8 t = state->S[i];
        state->S[i] = state->S[j];
        state->S[j] = t;
    }
}

// Seals and opens alike. The state carries over, so 10 bytes and then 5 give the same result as 15
// at once. `in` and `out` may be the same buffer, because each byte is read before it is written.
void CSSLFunctions::RC4(_RC4KEY* state, const char* in, char* out, int len)
{
    if (!state || !in || !out || len <= 0)
        return;
    quint8 x = state->x;
    quint8 y = state->y;
    quint8* S = state->S;
    for (int i = 0; i < len; ++i) {
        x = quint8(x + 1);
        const quint8 sx = S[x];
        y = quint8(y + sx);
        const quint8 sy = S[y];
        S[x] = sy;
        S[y] = sx;
        // The index wraps at 256: 200 + 100 picks S[44].
        out[i] = char(quint8(in[i]) ^ S[quint8(sx + sy)]);
    }
    state->x = x;
    state->y = y;
}

quint32 CSSLFunctions::Checksum(const char* buf, int len)
{
    quint32 sum = 0;
    // Bytes count as unsigned, so 0xFF adds 255 whatever the sign of char. A null buffer sums to
    // 0.
    for (int i = 0; buf && i < len; ++i)
        sum += quint8(buf[i]);
    return sum;
}

bool CSSLFunctions::UltraQuickRandom(char* buf, int len)
{
    if (!buf || len <= 0)
        return true;
    // Rounds up to whole 32-bit words: 5 bytes take 2 words, and the surplus is not copied.
    // Copying from the vector also spares `buf` any alignment rule.
    std::vector<quint32> words((size_t(len) + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    std::memcpy(buf, words.data(), size_t(len));
    return true;
}

void CSSLFunctions::MD5Init(MD5Context* context)
{
    if (context)
        context->hash.reset();
}

void CSSLFunctions::MD5Update(MD5Context* context, const unsigned char* data, unsigned int len)
{
    if (!context || !data)
        return;
    const char* p = reinterpret_cast<const char*>(data);
    while (len > 0) {
        // addData is given an int length here, so larger input goes in pieces: 3000000000 bytes
        // become 2147483647 and 852516353.
        const int chunk = int(qMin<unsigned int>(len, INT_MAX));
        context->hash.addData(p, chunk);
        p += chunk;
        len -= unsigned(chunk);
    }
}

void CSSLFunctions::MD5Final(MD5Context* context, unsigned char digest[16])
{
    if (!context || !digest)
        return;
    const QByteArray result = context->hash.result();
    std::memcpy(digest, result.constData(), 16);
    // Leaves the context ready for the next message without another MD5Init.
    context->hash.reset();
}
