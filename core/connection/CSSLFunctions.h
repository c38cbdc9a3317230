#pragma once

#include <QCryptographicHash>
#include <QtGlobal>

// The frame cipher of one connection to the game server. It draws the two
// session keys the hello hands over, wraps them with the 64-byte encryption
// key, seals outgoing packets in "R4" frames and opens the "R4" and "CC"
// frames the server sends (RC4, byte-sum checksum, optional zlib payload).
//
// Everything in a received frame is outside input: every length is checked
// against the bytes handed in and against the 8192-byte frame limit, and a
// rejected frame leaves the receive stream where it was.
//
// One object per socket; it is used from the socket's thread only.
class CSSLFunctions
{
public:
    struct _RC4KEY
    {
        quint8 S[256];
        quint8 x;
        quint8 y;
    };

    struct MD5Context
    {
        QCryptographicHash hash{QCryptographicHash::Md5};
    };

    // Frame buffers hold at most this much, header included, both ways.
    static constexpr int FrameBufferSize = 8192;
    static constexpr int R4HeaderSize = 18;
    static constexpr int CCHeaderSize = 12;
    static constexpr int MaxR4Payload = FrameBufferSize - R4HeaderSize; // 8174
    static constexpr int MaxCCPayload = FrameBufferSize - CCHeaderSize; // 8180
    static constexpr int EncryptionKeySize = 64;
    static constexpr int SessionKeySize = 256;
    static constexpr unsigned char EncryptionNone = 0;
    static constexpr unsigned char EncryptionRC4 = 1;

    CSSLFunctions();

    // Takes the 64-byte key from the key service; any other length is refused
    // (false) and the held key stays as it was.
    bool SSLSetPrivateKey(const char* key, int length);
    void SSLSetEncryptionType(unsigned char type);

    // Draws both session keys from the system's secure source, keys the send
    // and receive states and writes 2 * SessionKeySize bytes to `out`: the
    // client-to-server key, then the server-to-client key.
    void SSLCreateKeys(char* out);
    // Keys the send and receive states with given keys (both `keyLength`
    // bytes). SSLCreateKeys ends here; a peer that knows the keys does too.
    void SSLSetSessionKeys(const char* clientToServer, const char* serverToClient, int keyLength);

    // Enciphers `len` bytes in place with a fresh stream of the encryption key.
    void SSLEncryptKeys(char* buf, int len);

    // `buf` holds a packet of `len` bytes and has room for `capacity` bytes.
    // Builds the frame in place and returns its length, or -1 (nothing
    // changed) without an encryption type or when the packet does not fit.
    int SSLEncrypt(char* buf, int len, int capacity);

    // Open the complete frame of `frameLength` bytes at `frame` into `out`
    // (room for `outCapacity` bytes). Return the packet length, or -1 when the
    // frame is rejected; then the receive state is as before the call. A
    // rejection is logged at debug level only: the socket tries every place
    // where a frame may start, and reports a stream it gives up on itself.
    int SSLDecryptRC4(const char* frame, int frameLength, char* out, int outCapacity = FrameBufferSize);
    int SSLDecryptCC(const char* frame, int frameLength, char* out, int outCapacity = FrameBufferSize);

    // Inflates the zlib stream of `len` bytes at `buf` back into `buf`, which
    // has room for `capacity` bytes. Returns the inflated length, 0 for a
    // corrupt stream, -1 when the result would not fit `capacity` or the
    // frame limit.
    static int SSLDecompress(char* buf, int len, int sizeHint, int capacity);

    static void InitialiseRC4Key(const void* key, int keyLength, _RC4KEY* state);
    // Runs `len` bytes through the state's stream (`in` may equal `out`).
    static void RC4(_RC4KEY* state, const char* in, char* out, int len);
    // Unsigned sum of the bytes.
    static quint32 Checksum(const char* buf, int len);
    // Secure random bytes: the digest of the session keys travels in clear,
    // so the keys must not come from a guessable generator.
    static bool UltraQuickRandom(char* buf, int len);

    // What frames opened so far told the next outgoing frame: the echo value
    // and the sequence number to acknowledge. The socket keeps them only for
    // frames that yield a packet.
    struct SReceivedMarks
    {
        quint32 ulEcho = 0;
        quint32 ulAcknowledged = 0;
    };
    SReceivedMarks GetReceivedMarks() const { return {m_ulEcho, m_ulAcknowledged}; }
    void SetReceivedMarks(const SReceivedMarks& marks)
    {
        m_ulEcho = marks.ulEcho;
        m_ulAcknowledged = marks.ulAcknowledged;
    }

    static void MD5Init(MD5Context* context);
    static void MD5Update(MD5Context* context, const unsigned char* data, unsigned int len);
    static void MD5Final(MD5Context* context, unsigned char digest[16]);

private:
    int SSLEncryptRC4(char* buf, int len, int capacity);
    // Deciphers a payload into `out` and checks its checksum; on a mismatch
    // the receive state goes back to `*pSaved` (the state before the call).
    bool DecipherPayload(const char* in, int length, char* out, quint32 checksum, _RC4KEY* pSaved,
                         const char* frameKind);
    // Inflates `len` bytes at `in` into `out` (distinct buffers).
    static int Inflate(const char* in, int len, char* out, int capacity);

    _RC4KEY m_rc4Send;
    _RC4KEY m_rc4Receive;
    _RC4KEY m_rc4KeyWrap;
    quint32 m_ulSendCounter = 0;
    quint32 m_ulAcknowledged = 0;
    unsigned char m_ucEncryptionType = EncryptionNone;
    char m_acEncryptionKey[EncryptionKeySize];
    quint32 m_ulEcho = 0;
};
