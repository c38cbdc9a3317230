/*
 * Checks the RC4 framing of a connection, together with the MD5, key and decompression helpers
 * beside it. ServerStream plays the server and builds "R4" and "CC" frames field by field, while
 * Seal and Open wrap the client's calls in buffers of known size. ServerStream borrows the RC4
 * code under test, which is why that code is also held against published vectors. Each direction
 * has one running cipher state, so frames must be opened in the order they were sealed, and a
 * rejected frame must leave the receive state untouched. Several tests therefore finish by opening
 * one more good frame.
 */
#include "CSSLFunctions.h"
#include "TestPacket.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <vector>

namespace {
// The 28 characters repeated ten times give 280 bytes, cut to a 256-byte key. The two keys differ,
// so a mix-up of the directions cannot go unnoticed.
const QByteArray ClientToServer = QByteArray("client to server session key").repeated(10).left(256);
const QByteArray ServerToClient = QByteArray("server to client session key").repeated(10).left(256);

QByteArray Zlib(const QByteArray& plain)
{
    return qCompress(plain).mid(4); // drop Qt's size prefix: a bare zlib stream
}

// The term i / 251 keeps the data from repeating every 256 bytes: with seed 1, byte 0 is 1 but
// byte 256 is 1792 + 1 + 1, which is 2 as a byte. The first byte equals the seed, so no pattern
// used here starts with '#', which would mark a CC payload as compressed.
QByteArray Pattern(int size, int seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + seed + i / 251);
    return bytes;
}

// Adds the bytes as unsigned values. Where char is signed, 0xFF would otherwise count as -1 and
// not as 255.
quint32 Sum(const QByteArray& bytes)
{
    quint32 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return sum;
}

// The server's side of the stream, written from the frame layout: it seals
// frames the way the server does, with any field forced for a test.
class ServerStream
{
public:
    // The default key suits frames meant for the client; with the client-to-server key the same
    // class deciphers what the client sealed. Copying the object copies the cipher state, which
    // forks the stream at that point.
    explicit ServerStream(const QByteArray& key = ServerToClient)
    {
        CSSLFunctions::InitialiseRC4Key(key.constData(), key.size(), &m_rc4);
    }

    // The defaults describe a correct, uncompressed frame, so a test sets only the fields it is
    // about.
    struct R4Options
    {
        quint16 seq = 0;
        quint32 echo = 0;
        // Added to the true checksum; 1 gives a frame that is wrong by the smallest amount.
        qint64 checksumDelta = 0;
        // Zero marks the payload as not compressed, any other value is the size claimed for it
        // after inflating.
        int inflated = 0;
        // Negative means the real payload size. Other values are written as they are, for example
        // 65 over a payload of 64 bytes.
        int lengthField = -1;
    };

    QByteArray R4(const QByteArray& payload, const R4Options& o)
    {
        // The header takes 2 + 2 + 2 + 2 + 4 + 2 + 4 = 18 bytes and stays in the clear; only the
        // payload is enciphered. The checksum covers the payload before enciphering, and for a
        // compressed frame that means the compressed bytes.
        Bytes frame;
        frame.Raw("R4")
            .U16(quint16(o.lengthField >= 0 ? o.lengthField : payload.size()))
            .U16(o.seq)
            .U16(0)
            .U32(quint32(Sum(payload) + o.checksumDelta))
            .U16(quint16(o.inflated))
            .U32(o.echo)
            .Raw(Crypt(payload));
        return frame;
    }
    QByteArray R4(const QByteArray& payload) { return R4(payload, R4Options()); }

    QByteArray CC(const QByteArray& payload, qint64 checksumDelta = 0, int lengthField = -1)
    {
        // This header has 2 + 2 + 2 + 4 + 2 = 12 bytes, with the length after the checksum and no
        // sequence, inflated size or echo. The payload draws on the same cipher state as R4 frames
        // do.
        Bytes frame;
        frame.Raw("CC")
            .U16(3)
            .U16(4)
            .U32(quint32(Sum(payload) + checksumDelta))
            .U16(quint16(lengthField >= 0 ? lengthField : payload.size()))
            .Raw(Crypt(payload));
        return frame;
    }

    // RC4 only XORs with its keystream, so the same call enciphers and deciphers. Each call moves
    // the state on by the number of bytes given, so calls must follow the order of the frames.
    QByteArray Crypt(const QByteArray& bytes)
    {
        QByteArray out(bytes.size(), '\0');
        CSSLFunctions::RC4(&m_rc4, bytes.constData(), out.data(), bytes.size());
        return out;
    }

private:
    CSSLFunctions::_RC4KEY m_rc4;
};

// The sending key comes first, the receiving key second. The encryption type matters for sealing
// only: other tests open frames with objects that never set it.
void KeyClient(CSSLFunctions& client)
{
    client.SSLSetSessionKeys(ClientToServer.constData(), ServerToClient.constData(), 256);
    client.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
}

// Seals a packet; an empty array when no frame was built.
QByteArray Seal(CSSLFunctions& client, const QByteArray& packet, int capacity = CSSLFunctions::FrameBufferSize)
{
    // SSLEncrypt works in place, reading the packet from the buffer and writing the longer frame
    // over it. The vector therefore needs room for the header too, and the packet is copied in
    // first.
    std::vector<char> buf(size_t(qMax(capacity, packet.size())));
    std::memcpy(buf.data(), packet.constData(), size_t(packet.size()));
    const int n = client.SSLEncrypt(buf.data(), packet.size(), capacity);
    // Even an empty packet makes a frame of 18 bytes, so an empty result can only mean a refusal.
    return n < 0 ? QByteArray() : QByteArray(buf.data(), n);
}

// What Open() gives for a rejected frame; no test packet reads like it.
const QByteArray Rejected("<rejected>");

// Opens a frame from an exactly sized heap copy (so the sanitizer sees any
// read past it).
QByteArray Open(CSSLFunctions& client, const QByteArray& frame)
{
    std::vector<char> in(frame.constData(), frame.constData() + frame.size());
    std::vector<char> out(CSSLFunctions::FrameBufferSize);
    // A prefix too short to hold the tag, "C" or nothing at all, goes to the R4 call, which has to
    // reject it as well.
    const bool cc = frame.startsWith("CC");
    const int n = cc ? client.SSLDecryptCC(in.data(), int(in.size()), out.data())
                     : client.SSLDecryptRC4(in.data(), int(in.size()), out.data());
    // An accepted empty packet gives an empty array, which stays distinct from Rejected.
    return n < 0 ? Rejected : QByteArray(out.data(), n);
}

struct R4Header
{
    quint16 length, seq, ack;
    quint32 checksum;
    quint16 inflated;
    quint32 echo;
};

// Needs a frame of at least 18 bytes. The fields are copied out because some lie unaligned, such
// as the four-byte echo at offset 14, and they are read in the byte order of the host.
R4Header HeaderOf(const QByteArray& frame)
{
    R4Header h{};
    std::memcpy(&h.length, frame.constData() + 2, 2);
    std::memcpy(&h.seq, frame.constData() + 4, 2);
    std::memcpy(&h.ack, frame.constData() + 6, 2);
    std::memcpy(&h.checksum, frame.constData() + 8, 4);
    std::memcpy(&h.inflated, frame.constData() + 12, 2);
    std::memcpy(&h.echo, frame.constData() + 14, 4);
    return h;
}
} // namespace

// Each test makes its own cipher objects, so no key, counter or stream position passes from one to
// the next.
class TestSSLFunctions : public QObject
{
    Q_OBJECT

private slots:
    void rc4KeystreamMatchesRfc6229_data();
    void rc4KeystreamMatchesRfc6229();
    void md5MatchesRfc1321_data();
    void md5MatchesRfc1321();
    void keyWrapStartsAtTheKeysStreamEachTime();
    void privateKeyMustHave64Bytes();
    void createdKeysAreFreshAndKeyBothStates();
    void sealedFrameLayout();
    void frameSizeLimits_data();
    void frameSizeLimits();
    void noFrameWithoutEncryptionType();
    void sequenceWrapsAt16Bits();
    void acceptedFrameIsAcknowledgedAndEchoed();
    void rejectedFrameRestoresReceiveState_data();
    void rejectedFrameRestoresReceiveState();
    void ccPayloads_data();
    void ccPayloads();
    void compressedR4Frames();
    void everyPrefixIsRejectedWholeFrameAccepted_data();
    void everyPrefixIsRejectedWholeFrameAccepted();
    void decompressIsBounded();
};

void TestSSLFunctions::rc4KeystreamMatchesRfc6229_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray key40 = QByteArray::fromHex("0102030405");
    const QByteArray key128 = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    // The key is a reference to one of the two arrays above. The test table takes its own copy in
    // the loop below, so nothing refers to them after this function returns.
    struct Row
    {
        const char* name;
        const QByteArray& key;
        int offset;
        const char* hex;
    };
    // RC4 indexes its table modulo 256, so the offsets lie on both sides of 256 and run up to
    // 4096, where a wrong wrap or a lost state would show.
    const Row rows[] = {
        {"40-bit @0", key40, 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"40-bit @16", key40, 16, "6982944f18fc82d589c403a47a0d0919"},
        {"40-bit @240", key40, 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"40-bit @256", key40, 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
        {"40-bit @1520", key40, 1520, "3294f744d8f9790507e70f62e5bbceea"},
        {"40-bit @4096", key40, 4096, "ff25b58995996707e51fbdf08b34d875"},
        {"128-bit @0", key128, 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"128-bit @16", key128, 16, "5248c4959014126a6e8a84f11d1a9e1c"},
        {"128-bit @1536", key128, 1536, "ffa0b514647ec04f6306b892ae661181"},
        {"128-bit @4080", key128, 4080, "ff38265c1642c1abe8d3c2fe5e572bf8"},
        {"128-bit @4096", key128, 4096, "a36a4c301ae8ac13610ccbc12256cacc"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.key << r.offset << QByteArray::fromHex(r.hex);
}

void TestSSLFunctions::rc4KeystreamMatchesRfc6229()
{
    QFETCH(QByteArray, key);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);

    // The keystream as the payloads of sealed frames of zero bytes: frames of
    // uneven sizes, so the state has to carry over from frame to frame.
    CSSLFunctions sender;
    // The same key for both directions lets the receiver open what the sender seals.
    sender.SSLSetSessionKeys(key.constData(), key.constData(), key.size());
    sender.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    CSSLFunctions receiver;
    receiver.SSLSetSessionKeys(key.constData(), key.constData(), key.size());

    // For offset 0 the first two frames supply 1 + 15 = 16 bytes, so even the first vector spans a
    // frame boundary. One round of sizes gives 1583 bytes; offset 4096 needs 4112 and so takes 19
    // frames.
    const int sizes[] = {1, 15, 224, 3, 1000, 333, 7};
    QByteArray sendStream;
    for (int i = 0; sendStream.size() < offset + 16; ++i) {
        const QByteArray zeros(sizes[i % 7], '\0');
        const QByteArray frame = Seal(sender, zeros);
        QCOMPARE(frame.size(), zeros.size() + CSSLFunctions::R4HeaderSize);
        sendStream += frame.mid(CSSLFunctions::R4HeaderSize);
        // The receiving side follows the same stream and gets the zeros back.
        QCOMPARE(Open(receiver, frame), zeros);
    }
    QCOMPARE(sendStream.mid(offset, 16).toHex(), expected.toHex());

    // Raw RC4 in one pass agrees.
    CSSLFunctions::_RC4KEY state;
    CSSLFunctions::InitialiseRC4Key(key.constData(), key.size(), &state);
    // Zero bytes XORed with the keystream leave the keystream itself. The array serves as input
    // and output at once, so this also covers RC4 in place.
    QByteArray oneGo(offset + 16, '\0');
    CSSLFunctions::RC4(&state, oneGo.constData(), oneGo.data(), oneGo.size());
    QCOMPARE(oneGo.mid(offset).toHex(), expected.toHex());
}

void TestSSLFunctions::md5MatchesRfc1321_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                              << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    // With 62 bytes the padding and the length no longer fit into the first 64-byte block, so
    // finishing needs a second one.
    QTest::newRow("alphanumeric") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
                                  << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
    // 80 bytes are fed as 40 and 40, so the second piece crosses the 64-byte block boundary.
    QTest::newRow("digits x8") << QByteArray("1234567890").repeated(8)
                               << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

void TestSSLFunctions::md5MatchesRfc1321()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, digest);

    CSSLFunctions::MD5Context context;
    unsigned char out[16];
    // Twice over the same context, fed in two pieces: Final leaves it ready.
    for (int round = 0; round < 2; ++round) {
        CSSLFunctions::MD5Init(&context);
        // Rounds down: "a" is fed as 0 and 1 bytes, "abc" as 1 and 2, and the empty input as two
        // pieces of no bytes.
        const int half = input.size() / 2;
        CSSLFunctions::MD5Update(&context, reinterpret_cast<const unsigned char*>(input.constData()), unsigned(half));
        CSSLFunctions::MD5Update(&context, reinterpret_cast<const unsigned char*>(input.constData()) + half,
                                 unsigned(input.size() - half));
        CSSLFunctions::MD5Final(&context, out);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 16).toHex(), digest);
    }
}

void TestSSLFunctions::keyWrapStartsAtTheKeysStreamEachTime()
{
    const QByteArray key = Pattern(64, 9);
    CSSLFunctions cipher;
    QVERIFY(cipher.SSLSetPrivateKey(key.constData(), key.size()));

    // Ten leading bytes and two 256-byte keys, 522 in all, wrapped in one go.
    const QByteArray plain = QByteArray("1234567890") + ClientToServer + ServerToClient;
    QCOMPARE(plain.size(), 522);
    // The second round gives the same result only if SSLEncryptKeys starts the stream afresh; a
    // state carried over from the first would be 522 bytes further on.
    for (int round = 0; round < 2; ++round) {
        QByteArray wrapped = plain;
        cipher.SSLEncryptKeys(wrapped.data(), wrapped.size());
        QVERIFY(wrapped != plain);
        // Anyone with the 64-byte key unwraps it from the start of its stream.
        CSSLFunctions::_RC4KEY state;
        CSSLFunctions::InitialiseRC4Key(key.constData(), 64, &state);
        CSSLFunctions::RC4(&state, wrapped.constData(), wrapped.data(), wrapped.size());
        QCOMPARE(wrapped, plain);
    }
}

void TestSSLFunctions::privateKeyMustHave64Bytes()
{
    const QByteArray key = Pattern(64, 3);
    CSSLFunctions cipher;
    QVERIFY(cipher.SSLSetPrivateKey(key.constData(), 64));
    // Thirty-two known bytes under the accepted key serve as its fingerprint, as the key itself is
    // not read back.
    QByteArray reference(32, 'x');
    cipher.SSLEncryptKeys(reference.data(), reference.size());

    // Expecting the message also requires it: Qt Test fails the test if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("encryption key refused"));
    QVERIFY(!cipher.SSLSetPrivateKey(Pattern(63, 5).constData(), 63));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("encryption key refused"));
    QVERIFY(!cipher.SSLSetPrivateKey(nullptr, 64));
    // The key held before is still the one in use.
    QByteArray again(32, 'x');
    cipher.SSLEncryptKeys(again.data(), again.size());
    QCOMPARE(again, reference);
}

void TestSSLFunctions::createdKeysAreFreshAndKeyBothStates()
{
    CSSLFunctions client;
    client.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    // SSLCreateKeys fills both halves, first the key the client sends with, then the one it
    // receives with.
    char keys[512];
    client.SSLCreateKeys(keys);
    const QByteArray a(keys, 256);
    const QByteArray b(keys + 256, 256);
    QVERIFY(a != b);
    // Random bytes would hold about one zero in 256, while a half that was never filled would hold
    // 256.
    QVERIFY(a.count('\0') < 32); // not left zero

    CSSLFunctions other;
    char otherKeys[512];
    other.SSLCreateKeys(otherKeys);
    QVERIFY(QByteArray(otherKeys, 512) != QByteArray(keys, 512));

    // A peer keyed with the written keys, the other way round, talks to it.
    CSSLFunctions peer;
    // The halves are swapped because what the client sends with, the peer receives with. The
    // client itself gets no SSLSetSessionKeys call, so the exchange works only if creating the
    // keys also set up both of its states.
    peer.SSLSetSessionKeys(b.constData(), a.constData(), 256);
    peer.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    const QByteArray up = Pattern(300, 1);
    const QByteArray down = Pattern(200, 2);
    QCOMPARE(Open(peer, Seal(client, up)), up);
    QCOMPARE(Open(client, Seal(peer, down)), down);
}

void TestSSLFunctions::sealedFrameLayout()
{
    CSSLFunctions client;
    KeyClient(client);
    const QByteArray packet = Pattern(100);
    const QByteArray frame = Seal(client, packet);
    QCOMPARE(frame.size(), 118);
    QCOMPARE(frame.left(2), QByteArray("R4"));
    const R4Header h = HeaderOf(frame);
    QCOMPARE(h.length, quint16(100));
    QCOMPARE(h.seq, quint16(0));
    QCOMPARE(h.ack, quint16(0));
    QCOMPARE(h.checksum, Sum(packet));
    QCOMPARE(h.inflated, quint16(0));
    QCOMPARE(h.echo, quint32(0));
    // The payload is the packet under the client-to-server stream.
    ServerStream clientStream(ClientToServer);
    QCOMPARE(clientStream.Crypt(frame.mid(18)), packet);

    // One running stream deciphers both payloads. That works only if the second frame continues
    // where the first stopped and the headers use up no keystream.
    const QByteArray second = Seal(client, packet);
    QCOMPARE(HeaderOf(second).seq, quint16(1));
    QCOMPARE(clientStream.Crypt(second.mid(18)), packet);
}

void TestSSLFunctions::frameSizeLimits_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("frameLength");
    QTest::newRow("empty packet") << 0 << 8192 << 18;
    // 8174 + 18 header bytes fill the frame limit of 8192 exactly.
    QTest::newRow("largest packet") << 8174 << 8192 << 8192;
    QTest::newRow("one byte over") << 8175 << 8192 << -1;
    // The limit belongs to the frame and not to the buffer, so a larger capacity does not lift it.
    QTest::newRow("one byte over, bigger buffer") << 8175 << 9000 << -1;
    // 100 bytes need 118 with the header, one more than this buffer offers.
    QTest::newRow("buffer too small") << 100 << 117 << -1;
    QTest::newRow("buffer just large enough") << 100 << 118 << 118;
}

void TestSSLFunctions::frameSizeLimits()
{
    QFETCH(int, length);
    QFETCH(int, capacity);
    QFETCH(int, frameLength);

    CSSLFunctions client;
    KeyClient(client);
    const QByteArray packet = Pattern(length);
    std::vector<char> buf(size_t(qMax(capacity, length)));
    std::memcpy(buf.data(), packet.constData(), size_t(length));
    QCOMPARE(client.SSLEncrypt(buf.data(), length, capacity), frameLength);
    if (frameLength < 0) {
        // Nothing changed: the buffer, and the counter of the next frame.
        QCOMPARE(QByteArray(buf.data(), length), packet);
        QCOMPARE(HeaderOf(Seal(client, "x")).seq, quint16(0));
        return;
    }
    const QByteArray frame(buf.data(), frameLength);
    CSSLFunctions peer;
    peer.SSLSetSessionKeys(ServerToClient.constData(), ClientToServer.constData(), 256);
    QCOMPARE(Open(peer, frame), length == 0 ? QByteArray("") : packet);
}

// Session keys alone do not allow sealing. Both an unset type and the value 2 are refused, and the
// same object seals normally once RC4 is chosen.
void TestSSLFunctions::noFrameWithoutEncryptionType()
{
    CSSLFunctions client;
    client.SSLSetSessionKeys(ClientToServer.constData(), ServerToClient.constData(), 256);
    QVERIFY(Seal(client, "packet").isNull());
    client.SSLSetEncryptionType(2);
    QVERIFY(Seal(client, "packet").isNull());
    client.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    const QByteArray frame = Seal(client, "packet");
    QCOMPARE(frame.size(), 24);
    // Refused attempts used no sequence number.
    QCOMPARE(HeaderOf(frame).seq, quint16(0));
}

void TestSSLFunctions::sequenceWrapsAt16Bits()
{
    CSSLFunctions client;
    KeyClient(client);
    std::vector<char> buf(CSSLFunctions::FrameBufferSize);
    // These frames use the numbers 0 to 65534, which leaves 65535, the last 16-bit value, for the
    // next one.
    for (int i = 0; i < 65535; ++i) {
        // The previous round left a frame in the buffer, so the packet byte has to be written
        // again each time.
        buf[0] = 'k';
        QCOMPARE(client.SSLEncrypt(buf.data(), 1, int(buf.size())), 19);
    }
    QCOMPARE(HeaderOf(Seal(client, "k")).seq, quint16(65535));
    QCOMPARE(HeaderOf(Seal(client, "k")).seq, quint16(0));
    QCOMPARE(HeaderOf(Seal(client, "k")).seq, quint16(1));
}

void TestSSLFunctions::acceptedFrameIsAcknowledgedAndEchoed()
{
    CSSLFunctions client;
    KeyClient(client);
    // R4 and CC frames share one receive stream, so both kinds must come from this one object.
    ServerStream server;

    ServerStream::R4Options options;
    options.seq = 7;
    options.echo = 0xCAFEF00D;
    const QByteArray packet = Pattern(40);
    QCOMPARE(Open(client, server.R4(packet, options)), packet);

    R4Header h = HeaderOf(Seal(client, "next"));
    QCOMPARE(h.ack, quint16(7));
    QCOMPARE(h.echo, quint32(0xCAFEF00D));

    // A CC frame changes neither.
    QCOMPARE(Open(client, server.CC("plain cc")), QByteArray("plain cc"));
    h = HeaderOf(Seal(client, "next"));
    QCOMPARE(h.ack, quint16(7));
    QCOMPARE(h.echo, quint32(0xCAFEF00D));
}

// Every row breaks a single rule. The second column says whether the echo of the bad frame is
// still taken over: yes for R4, whereas a CC frame carries none and the earlier value stays.
void TestSSLFunctions::rejectedFrameRestoresReceiveState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("echoTaken");
    QTest::newRow("R4 checksum off by one") << "r4-checksum" << true;
    QTest::newRow("R4 inflated length 256, stream of 255") << "r4-inflated" << true;
    QTest::newRow("R4 inflated length above the frame limit") << "r4-inflated-huge" << true;
    QTest::newRow("R4 length field past the bytes") << "r4-length" << true;
    QTest::newRow("R4 length field 8175") << "r4-8175" << true;
    QTest::newRow("CC checksum off by one") << "cc-checksum" << false;
    QTest::newRow("CC compressed past the frame limit") << "cc-huge" << false;
    QTest::newRow("CC length field 8181") << "cc-8181" << false;
}

void TestSSLFunctions::rejectedFrameRestoresReceiveState()
{
    QFETCH(QString, kind);
    QFETCH(bool, echoTaken);

    CSSLFunctions client;
    KeyClient(client);
    // Accept one frame first, so there is an acknowledgement to keep.
    ServerStream server;
    ServerStream::R4Options first;
    first.seq = 3;
    first.echo = 0x11111111;
    QCOMPARE(Open(client, server.R4("first", first)), QByteArray("first"));

    // The bad frame is enciphered by a copy of the server's stream, so the
    // real stream stays where the client must still be.
    ServerStream copy = server;
    ServerStream::R4Options bad;
    bad.seq = 9;
    bad.echo = 0x22222222;
    QByteArray frame;
    if (kind == "r4-checksum") {
        bad.checksumDelta = 1;
        frame = copy.R4(Pattern(64), bad);
    } else if (kind == "r4-inflated") {
        // The stream itself is valid and inflates to 255 bytes; only the claimed size is wrong.
        bad.inflated = 256;
        frame = copy.R4(Zlib(Pattern(255)), bad);
    } else if (kind == "r4-inflated-huge") {
        // Claimed and real size agree at 8193, so the frame must fail on the 8192 limit alone.
        bad.inflated = 8193;
        frame = copy.R4(Zlib(QByteArray(8193, 'z')), bad);
    } else if (kind == "r4-length") {
        bad.lengthField = 65;
        frame = copy.R4(Pattern(64), bad);
    } else if (kind == "r4-8175") {
        // Length field and payload agree here, but 18 + 8175 makes a frame of 8193 bytes, one over
        // the limit.
        bad.lengthField = 8175;
        frame = copy.R4(Pattern(8175), bad);
    } else if (kind == "cc-checksum") {
        frame = copy.CC(Pattern(64), -1);
    } else if (kind == "cc-huge") {
        // '#' announces a compressed payload and the next two bytes hold its inflated size, low
        // byte first: 0x2001 is 8193.
        frame = copy.CC(QByteArray("#\x01\x20", 3) + Zlib(QByteArray(8193, 'z')));
    } else if (kind == "cc-8181") {
        // The shorter CC header allows 8180 payload bytes, as 12 + 8180 = 8192, and this is one
        // more.
        frame = copy.CC(Pattern(8181));
    }
    QVERIFY(!frame.isEmpty());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("frame rejected"));
    QCOMPARE(Open(client, frame), Rejected);

    // Echo is taken from every R4 frame handed in; the acknowledgement is not.
    const R4Header h = HeaderOf(Seal(client, "probe"));
    QCOMPARE(h.ack, quint16(3));
    QCOMPARE(h.echo, echoTaken ? quint32(0x22222222) : quint32(0x11111111));

    // The receive stream was put back: the server's next frame opens.
    const QByteArray next = Pattern(500, 4);
    // The real server stream stands 5 bytes in, after "first". A client that had kept the
    // keystream of the bad frame would be further on and read garbage here.
    QCOMPARE(Open(client, server.R4(next)), next);
}

void TestSSLFunctions::ccPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("packet");

    const QByteArray inflated = Pattern(3000);
    const QByteArray largest = QByteArray("LOBB").repeated(2048);
    QTest::newRow("plain") << Pattern(77) << Pattern(77);
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    // The size bytes b8 0b, low byte first, are 0x0bb8 = 3000. The length 3 is given explicitly in
    // these rows, as some of the literals contain a zero byte that would end the string early.
    QTest::newRow("compressed") << QByteArray("#\xb8\x0b", 3) + Zlib(inflated) << inflated;
    QTest::newRow("compressed to exactly 8192") << QByteArray("#\x00\x20", 3) + Zlib(largest) << largest;
    // From here to the truncated stream the frame is in order and only its compressed content is
    // unusable. Such a frame is accepted and gives an empty packet; it is not rejected.
    QTest::newRow("hash alone") << QByteArray("#") << QByteArray("");
    QTest::newRow("hash and one hint byte") << QByteArray("#\x05") << QByteArray("");
    QTest::newRow("corrupt stream") << QByteArray("#\x10\x00not zlib at all", 18) << QByteArray("");
    QTest::newRow("truncated stream") << QByteArray("#\xb8\x0b", 3) + Zlib(inflated).left(40) << QByteArray("");
    // '#' has a meaning only as the first byte.
    QTest::newRow("hash-free text") << QByteArray("x#y") << QByteArray("x#y");
}

void TestSSLFunctions::ccPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, packet);

    CSSLFunctions client;
    KeyClient(client);
    ServerStream server;
    // A payload that starts with '#' but yields nothing must be reported. The plain empty row does
    // not start with '#' and expects no warning.
    if (payload.startsWith('#') && packet.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CC frame"));
    QCOMPARE(Open(client, server.CC(payload)), packet);
    // The stream goes on in step after every accepted CC frame.
    QCOMPARE(Open(client, server.CC("after")), QByteArray("after"));
}

void TestSSLFunctions::compressedR4Frames()
{
    CSSLFunctions client;
    KeyClient(client);
    ServerStream server;

    const QByteArray packet = QByteArray("TMSG").repeated(2048); // 8192 bytes inflated
    ServerStream::R4Options options;
    // 8192 is the largest inflated size accepted; the rejection test uses 8193.
    options.inflated = packet.size();
    QCOMPARE(Open(client, server.R4(Zlib(packet), options)), packet);

    // An empty payload is a bare header of 18 bytes and uses no keystream, so the next frame must
    // open from the same position.
    const QByteArray empty;
    QCOMPARE(Open(client, server.R4(empty)), QByteArray(""));
    QCOMPARE(Open(client, server.R4("after")), QByteArray("after"));
}

void TestSSLFunctions::everyPrefixIsRejectedWholeFrameAccepted_data()
{
    QTest::addColumn<bool>("cc");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("R4") << false << false;
    QTest::newRow("R4 compressed") << false << true;
    QTest::newRow("CC") << true << false;
    QTest::newRow("CC compressed") << true << true;
}

void TestSSLFunctions::everyPrefixIsRejectedWholeFrameAccepted()
{
    QFETCH(bool, cc);
    QFETCH(bool, compressed);

    const QByteArray packet = Pattern(120);
    ServerStream server;
    QByteArray frame;
    if (cc) {
        // The size bytes 78 00 stand for 120, the length of the packet.
        frame = server.CC(compressed ? QByteArray("#\x78\x00", 3) + Zlib(packet) : packet);
    } else {
        ServerStream::R4Options options;
        options.inflated = compressed ? packet.size() : 0;
        frame = server.R4(compressed ? Zlib(packet) : packet, options);
    }

    // One client takes all the prefixes. The plain R4 frame has 138 bytes, so it goes through 138
    // rejections, lengths 0 to 137, and any one that moved the receive state would make the whole
    // frame fail at the end.
    CSSLFunctions client;
    KeyClient(client);
    // Silences the warnings that the many rejections may log. The filter applies to the whole
    // process, so it is reset after the loop.
    QLoggingCategory::setFilterRules(QStringLiteral("kv.connection.warning=false"));
    for (int n = 0; n < frame.size(); ++n)
        QVERIFY2(Open(client, frame.left(n)) == Rejected, qPrintable(QString::number(n)));
    QLoggingCategory::setFilterRules(QString());
    // Bytes after the frame are not its business.
    QCOMPARE(Open(client, frame + QByteArray("\x52\x34\x00", 3)), packet);
}

// Inflates in place, so the buffer is filled again with the stream before each new attempt. The
// results differ in kind: -1 when the output would be too large, 0 when the stream is damaged or
// incomplete.
void TestSSLFunctions::decompressIsBounded()
{
    const QByteArray plain = Pattern(5000);
    std::vector<char> buf(CSSLFunctions::FrameBufferSize);
    const QByteArray stream = Zlib(plain);
    std::memcpy(buf.data(), stream.constData(), size_t(stream.size()));
    QCOMPARE(CSSLFunctions::SSLDecompress(buf.data(), stream.size(), 0, int(buf.size())), 5000);
    QCOMPARE(QByteArray(buf.data(), 5000), plain);

    // Too large for the buffer it was given, or for a frame at all.
    std::memcpy(buf.data(), stream.constData(), size_t(stream.size()));
    // One byte less than the 5000 the stream inflates to.
    QCOMPARE(CSSLFunctions::SSLDecompress(buf.data(), stream.size(), 0, 4999), -1);
    const QByteArray bomb = Zlib(QByteArray(1 << 20, 'z'));
    // Large enough for the whole output of 1048576 bytes, so only the frame limit can be what
    // refuses it.
    std::vector<char> big(size_t(bomb.size()) + (1 << 20));
    std::memcpy(big.data(), bomb.constData(), size_t(bomb.size()));
    QCOMPARE(CSSLFunctions::SSLDecompress(big.data(), bomb.size(), 0, int(big.size())), -1);

    // Corrupt or cut short: nothing.
    QByteArray corrupt = stream;
    // Byte 10 lies behind the two-byte zlib header, in the compressed data itself.
    corrupt[10] = char(corrupt[10] ^ 0x55);
    std::memcpy(buf.data(), corrupt.constData(), size_t(corrupt.size()));
    QCOMPARE(CSSLFunctions::SSLDecompress(buf.data(), corrupt.size(), 0, int(buf.size())), 0);
    std::memcpy(buf.data(), stream.constData(), size_t(stream.size()));
    // The last byte belongs to the checksum that closes a zlib stream. All 5000 bytes could be
    // inflated without it, and the stream still counts as incomplete.
    QCOMPARE(CSSLFunctions::SSLDecompress(buf.data(), stream.size() - 1, 0, int(buf.size())), 0);
}

// Runs with a core application only, as nothing here needs a window or a display.
QTEST_GUILESS_MAIN(TestSSLFunctions)
#include "tst_sslfunctions.moc"
