// The socket worker's hello and receive path, fed directly: frames are sealed
// by a peer built here from plain RC4, so the socket is checked against the
// wire layout rather than against its own cipher.
#include "CSocket.h"
#include "CWireReader.h"
#include "TestPacket.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using ByteList = QList<QByteArray>;
// Lets ByteList be the type of a test-data column: QTest looks up the types of addColumn and
// QFETCH through the meta-type system.
Q_DECLARE_METATYPE(ByteList)

namespace {
// Repeatable filler in which a shifted or swapped byte shows. i * 7 alone would repeat after 256
// bytes; i / 31 adds one more step every 31 bytes and breaks that cycle. With seed 3, byte 0 is 3
// and byte 31 is 217 + 3 + 1 = 221; larger values wrap when cut to a char.
QByteArray Pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + seed + i / 31);
    return bytes;
}

// The key that wraps the hello's key block. The two keys below travel inside that block and then
// key one direction each; their different seeds make a mix-up of the directions fail.
const QByteArray EncryptionKey = Pattern(64, 3);
const QByteArray ClientToServer = Pattern(256, 11);
const QByteArray ServerToClient = Pattern(256, 29);
constexpr int KeepAliveShort = 10; // a keep-alive sub-packet cut short

// The checksum both frame kinds carry: the plain bytes added up as unsigned values. Without the
// cast a byte such as 0xFF would count as -1 where char is signed, not as 255.
quint32 Sum(const QByteArray& bytes)
{
    quint32 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return sum;
}

// The server's end of the stream: seals frames as the server would.
class Peer
{
public:
    // Keys the stream with the key the Receiver below sets for its incoming direction. Both ends
    // start at the first key byte, so a Peer's frames open in a fresh Receiver and in the order
    // they were sealed.
    explicit Peer(quint16 firstSequence = 0) : m_usSeq(firstSequence)
    {
        CSSLFunctions::InitialiseRC4Key(ServerToClient.constData(), ServerToClient.size(), &m_Send);
    }

    // Moves the key stream on by the size of the plain text, so two calls with the same text give
    // different bytes. An empty text leaves the stream where it is.
    QByteArray Crypt(const QByteArray& plain)
    {
        QByteArray out(plain.size(), '\0');
        CSSLFunctions::RC4(&m_Send, plain.constData(), out.data(), plain.size());
        return out;
    }

    // Header of 18 bytes, little-endian: tag at 0, payload size at 2, sequence at 4,
    // acknowledgement at 6, checksum at 8, a zero field at 12, echo at 14; then the sealed
    // payload. The checksum is that of the plain text. A checksumDelta other than 0 makes a frame
    // the socket must refuse, yet the peer's key stream and sequence move on as for a good one.
    QByteArray R4(const QByteArray& packet, quint32 checksumDelta = 0, quint32 echo = 0)
    {
        const quint32 sum = Sum(packet) + checksumDelta;
        return Bytes()
            .Raw("R4")
            .U16(quint16(packet.size()))
            .U16(m_usSeq++)
            .U16(0)
            .U32(sum)
            .U16(0)
            .U32(echo)
            .Raw(Crypt(packet));
    }

    // Header of 12 bytes: tag, two zero fields, checksum at 6, payload size at 10. It draws from
    // the same key stream as R4 but uses up no sequence number, so both kinds must be fed in the
    // order they were sealed.
    QByteArray CC(const QByteArray& payload)
    {
        const quint32 sum = Sum(payload);
        return Bytes().Raw("CC").U16(0).U16(0).U32(sum).U16(quint16(payload.size())).Raw(Crypt(payload));
    }

private:
    // Position in the outgoing key stream, shared by R4 and CC; it cannot be wound back, so a
    // second independent stream needs a second Peer.
    CSSLFunctions::_RC4KEY m_Send;
    // Sequence number of the next R4 frame; being 16 bits wide, it goes from 65535 to 0.
    quint16 m_usSeq;
};

// Pseudo-random bytes, now and then with an "R4" or "CC" whose length fits.
QByteArray Garbage(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        // A linear congruential step modulo 2^32: the same seed gives the same bytes, so a failing
        // run can be repeated. The byte is taken from bits 16 to 23 because the lowest bits of
        // such a generator repeat after a few steps.
        seed = seed * 1103515245u + 12345u;
        bytes[i] = char(seed >> 16);
    }
    return bytes;
}

// Cut into reads of `step` bytes.
QList<QByteArray> Reads(const QByteArray& bytes, int step)
{
    QList<QByteArray> reads;
    // The last read is shorter when the size is no multiple of the step, as mid() stops at the
    // end. An empty input gives no reads, and a step of 0 would never end.
    for (int at = 0; at < bytes.size(); at += step)
        reads << bytes.mid(at, step);
    return reads;
}

// Builds the 25 bytes of a keep-alive sub-packet: tag at 0, time at 4, echo at 8, players at 12,
// tables at 16, money type at 18, jackpot at 19, tournaments at 23. The tests that cut it short
// count on these offsets.
QByteArray KeepAlive(const char* tag, quint32 time, quint32 echo, quint32 players, quint16 tables, char money,
                     quint32 jackpot, quint16 tournaments)
{
    return Bytes()
        .Tag(tag)
        .U32(time)
        .U32(echo)
        .U32(players)
        .U16(tables)
        .U8(quint8(money))
        .U32(jackpot)
        .U16(tournaments);
}

// A packet with a single sub-packet: 11 bytes of header, 2 bytes of sub-packet length, then the
// payload. A tag with one U32 therefore makes 21 bytes, and a keep-alive 11 + 2 + 25 = 38.
QByteArray Packet(const char* group, const QByteArray& payload)
{
    return TestPacket(group, 0, 0).Sub(payload).Build();
}

// A socket whose streams are keyed as after a hello; it never connects.
struct Receiver
{
    // Declared ahead of the spies, which attach to it while they are constructed and go before it.
    // The spies record in the emitting call itself, so the tests can count right after GotData()
    // without an event loop.
    CSocket socket{QStringLiteral("127.0.0.1"), 1, EncryptionKey, 7, QByteArray(), CSocket::SHelloValues()};
    QSignalSpy packets{&socket, &CSocket::signal_HasPacket};
    QSignalSpy errors{&socket, &CSocket::signal_SocketError};
    QSignalSpy keepAlives{&socket, &CSocket::signal_KeepAliveInfo};

    Receiver()
    {
        // The second key has to be the one Peer seals with. Each Receiver starts at the beginning
        // of that stream, so a test that makes a new one needs newly sealed frames too.
        socket.GetCipher().SSLSetSessionKeys(ClientToServer.constData(), ServerToClient.constData(),
                                             ServerToClient.size());
    }

    // The packets in the order they were signalled, taken from the first argument of each recorded
    // emission.
    ByteList Packets() const
    {
        ByteList out;
        for (const QList<QVariant>& args : packets)
            out << args.at(0).toByteArray();
        return out;
    }
};
} // namespace

// The tests share no state: each builds the objects it needs, so that no key stream position is
// carried from one row to the next. Most go through GotData() with sealed frames; those about the
// content of a CONN packet call ProcessPacket() and leave the cipher out.
class TestSocket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reasonCodesGiveFinishCodes_data();
    void reasonCodesGiveFinishCodes();
    void helloLayout_data();
    void helloLayout();
    void framesSplitIntoPackets_data();
    void framesSplitIntoPackets();
    void keepAliveIsReportedAndPassedOn_data();
    void keepAliveIsReportedAndPassedOn();
    void serverShutdownStopsEverything();
    void connSubPacketsCountOneByOne_data();
    void connSubPacketsCountOneByOne();
    void garbageEndsTheAttempt_data();
    void garbageEndsTheAttempt();
    void largestFrameAndPacketPass_data();
    void largestFrameAndPacketPass();
    void serverStreamInRandomReads_data();
    void serverStreamInRandomReads();
    void echoAndAcknowledgementComeFromPacketFrames_data();
    void echoAndAcknowledgementComeFromPacketFrames();
    void keepAlivePacketPrefixesAreDropped();
    void unsentPackets();
};

void TestSocket::initTestCase()
{
    // The error spy stores its argument in a QVariant, for which the enum must be known by then.
    // QTest runs this slot before the others, so it is registered before the first Receiver
    // exists.
    qRegisterMetaType<CSocket::ESocketError>();
}

// Two codes share SE_Refused, while a code outside the table gives SE_OtherRefusal and not
// SE_None: an unknown reason still counts as a refusal.
void TestSocket::reasonCodesGiveFinishCodes_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("FAIL") << QByteArray("FAIL") << int(CSocket::SE_Refused);
    QTest::newRow("RCFL") << QByteArray("RCFL") << int(CSocket::SE_Refused);
    QTest::newRow("FVER") << QByteArray("FVER") << int(CSocket::SE_WrongVersion);
    QTest::newRow("FBLK") << QByteArray("FBLK") << int(CSocket::SE_ClientBlocked);
    QTest::newRow("IDBD") << QByteArray("IDBD") << int(CSocket::SE_BadClientID);
    QTest::newRow("CHKF") << QByteArray("CHKF") << int(CSocket::SE_CheckFailed);
    QTest::newRow("BSES") << QByteArray("BSES") << int(CSocket::SE_BadSession);
    QTest::newRow("case matters") << QByteArray("fail") << int(CSocket::SE_OtherRefusal);
    QTest::newRow("unknown") << QByteArray("ABCD") << int(CSocket::SE_OtherRefusal);
    // Built with an explicit size, so that four real bytes reach the lookup and not an empty
    // string.
    QTest::newRow("zeros") << QByteArray(4, '\0') << int(CSocket::SE_OtherRefusal);
}

void TestSocket::reasonCodesGiveFinishCodes()
{
    QFETCH(QByteArray, code);
    QFETCH(int, expected);
    // Compared as int because the column holds int, and QCOMPARE wants the same type on both
    // sides.
    QCOMPARE(int(CSocket::GetErrorCode(code.constData())), expected);
}

// The language field is two bytes wide in each row: "x" is filled up with a zero byte, "pt_BR" is
// cut to "pt". An empty session asks for a GCLC hello, one of 32 bytes for a GCLR.
void TestSocket::helloLayout_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("languageBytes");

    QTest::newRow("GCLC, two letters") << QByteArray() << "de" << QByteArray("de");
    // The length is given because the constructor would otherwise stop at the zero byte and leave
    // one byte.
    QTest::newRow("GCLC, one letter") << QByteArray() << "x" << QByteArray("x\0", 2);
    QTest::newRow("GCLC, no language") << QByteArray() << "" << QByteArray(2, '\0');
    QTest::newRow("GCLR, long code cut to two") << Pattern(32, 90) << "pt_BR" << QByteArray("pt");
    // The text is two characters but three bytes in UTF-8. The field must hold one Latin-1 byte
    // per character, E9 and then the "s", not the first two UTF-8 bytes.
    QTest::newRow("GCLR, Latin-1") << Pattern(32, 91) << QString::fromUtf8("\xc3\xa9s") << QByteArray("\xe9s");
}

// Checks the hello piece by piece at fixed offsets: clear head 0 to 46, wrapped block 46 to 568,
// digest 568 to 584, then the session if there is one, and 16 zero bytes at the end.
void TestSocket::helloLayout()
{
    QFETCH(QByteArray, session);
    QFETCH(QString, language);
    QFETCH(QByteArray, languageBytes);
    const bool resume = !session.isEmpty();

    CSocket::SHelloValues values;
    values.ulCasinoID = 17;
    values.ulSubSkin = 0x01020304;
    values.strLanguage = language;
    CSSLFunctions cipher;
    // The wrapping key must be in the cipher before BuildHello(), which takes the cipher and not
    // the key.
    QVERIFY(cipher.SSLSetPrivateKey(EncryptionKey.constData(), EncryptionKey.size()));
    const QByteArray keys = ClientToServer + ServerToClient;

    const QByteArray hello = CSocket::BuildHello(cipher, keys.constData(), 0xA1B2C3D4, values, session);
    // 46 + 522 + 16 + 16 = 600, and 32 more for the session of a resumed connection.
    QCOMPARE(hello.size(), resume ? 632 : 600);

    // 4 + 1 + 1 + 4 + 4 + 4 + 4 + 8 + 2 + 1 + 13 = 46 bytes. A field added or widened here moves
    // the offsets used further down.
    const QByteArray expectedHead = Bytes()
                                        .Tag(resume ? "GCLR" : "GCLC")
                                        .U8(1)
                                        .U8(1)
                                        .U32(0xA1B2C3D4)
                                        .U32(11245)
                                        .U32(17)
                                        .U32(0x01020304)
                                        .U64(0)
                                        .Raw(languageBytes)
                                        .U8(resume ? 0 : 3)
                                        .Raw(QByteArray(13, '\0'));
    QCOMPARE(hello.left(46).toHex(), expectedHead.toHex());

    // The block unwraps with the key's stream from its start.
    CSSLFunctions::_RC4KEY wrap;
    // A state of its own, keyed anew: the state inside the cipher has already been moved on by the
    // wrapping.
    CSSLFunctions::InitialiseRC4Key(EncryptionKey.constData(), EncryptionKey.size(), &wrap);
    QByteArray block(522, '\0');
    CSSLFunctions::RC4(&wrap, hello.constData() + 46, block.data(), 522);
    // 10 digits and two keys of 256 bytes make the 522. The client-to-server key comes first;
    // swapped, each side would open with the wrong stream.
    QCOMPARE(block, QByteArray("1234567890") + keys);
    // The digest is taken over the unwrapped block, so it can be compared only after the RC4 step
    // above.
    QCOMPARE(hello.mid(568, 16), QCryptographicHash::hash(block, QCryptographicHash::Md5));
    if (resume) {
        // The session goes in clear, right behind the digest at 568 + 16 = 584, and pushes the
        // closing zeros to 616.
        QCOMPARE(hello.mid(584, 32), session);
        QCOMPARE(hello.mid(616), QByteArray(16, '\0'));
    } else {
        QCOMPARE(hello.mid(584), QByteArray(16, '\0'));
    }
}

// Each row has a Peer in a block of its own, since its frames go to a fresh Receiver whose key
// stream starts at the beginning. Sizes to trace the rows with: a is 21 bytes, b 317, c 57 and big
// 5017, each with 18 more as an R4 frame or 12 more as a CC frame.
void TestSocket::framesSplitIntoPackets_data()
{
    QTest::addColumn<ByteList>("reads");
    // Packets passed on after each read, counted from the start.
    QTest::addColumn<QList<int>>("countAfterRead");
    QTest::addColumn<ByteList>("expected");
    QTest::addColumn<int>("finishCode");

    const QByteArray a = Packet("LOBB", Bytes().Tag("LLSL").U32(1));
    const QByteArray b = Packet("PKRT", Bytes().Tag("TINF").Raw(Pattern(300, 4)));
    const QByteArray c = Packet("GLOB", Bytes().Tag("CMSG").Raw(Pattern(40, 5)));
    const QByteArray big = Packet("LOBB", Bytes().Tag("LIST").Raw(Pattern(5000, 6)));
    {
        Peer peer;
        const QByteArray first = peer.R4(a); // the stream runs in the order frames are sealed
        QTest::newRow("two frames in one read")
            << ByteList{first + peer.R4(b)} << QList<int>{2} << ByteList{a, b} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        const QByteArray frame = peer.R4(b);
        // The 335 bytes come as 1, 100 and 234. The first read holds just the "R", so a tag cut in
        // two must be kept and not thrown away as garbage.
        QTest::newRow("frame over three reads") << ByteList{frame.left(1), frame.mid(1, 100), frame.mid(101)}
                                                << QList<int>{0, 0, 1} << ByteList{b} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // The "R4" in the garbage is followed by the bytes 01 7A, a length of 31233 that no frame
        // may have. Where frames are sealed inside a braced list, as here, the language runs the
        // entries from left to right, so the order of sealing is the order of reading.
        QTest::newRow("garbage in front") << ByteList{QByteArray("R4\x01zzCC\xff\xff junk"), peer.R4(a)}
                                          << QList<int>{0, 1} << ByteList{a} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // The first 20 of c's 57 bytes end the first frame. They must be kept over the frame's
        // end: the second frame completes c and brings another a, which takes the count from 2 to
        // 4.
        const QByteArray first = a + b + c.left(20);
        const QByteArray second = c.mid(20) + a;
        QTest::newRow("packet continued in the next frame")
            << ByteList{peer.R4(first), peer.R4(second)} << QList<int>{2, 4} << ByteList{a, b, c, a}
            << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // Five of the 11 header bytes come first, so the size at offset 9 cannot be read until the
        // second frame has been added.
        QTest::newRow("header split between frames") << ByteList{peer.R4(a + b.left(5)), peer.R4(b.mid(5))}
                                                     << QList<int>{1, 2} << ByteList{a, b} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // A header with size 0 names no place where the next packet would start. The rest of the
        // frame, b included, is dropped, but the key stream has passed over the whole frame, so
        // the next one opens.
        const QByteArray zero = Bytes().Raw("LOBB").U8(0).U32(0).U16(0).Raw(Pattern(30, 7));
        QTest::newRow("size 0 ends the frame") << ByteList{peer.R4(a + zero + b), peer.R4(c)} << QList<int>{1, 2}
                                               << ByteList{a, c} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // As with size 0, but with a value that would step forward by 5 and land inside the header
        // just read.
        const QByteArray tiny = Bytes().Raw("LOBB").U8(0).U32(0).U16(5).Raw(Pattern(30, 8));
        QTest::newRow("size below the header ends the frame")
            << ByteList{peer.R4(a + tiny + b), peer.R4(c)} << QList<int>{1, 2} << ByteList{a, c}
            << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // The empty payload draws nothing from the key stream, so the frame with a is sealed from
        // its first byte. The empty frame passes nothing on; the second read brings the one
        // packet.
        QTest::newRow("empty frame goes with the next")
            << ByteList{peer.R4(QByteArray()), peer.R4(a)} << QList<int>{0, 1} << ByteList{a} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        QTest::newRow("CC frames") << ByteList{peer.CC(a), peer.CC(big)} << QList<int>{1, 2} << ByteList{a, big}
                                   << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // qCompress() puts four bytes with the unpacked size in front of the zlib data. The wire
        // has its own size field behind the "#", so they are cut off here.
        const QByteArray zipped = qCompress(big).mid(4);
        const QByteArray payload = Bytes().Raw("#").U16(quint16(big.size())).Raw(zipped);
        QTest::newRow("compressed CC") << ByteList{peer.CC(payload)} << QList<int>{1} << ByteList{big}
                                       << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // Once a frame of the server is refused the streams are out of step:
        // the next frame is refused as well, and the connection ends.
        QTest::newRow("wrong checksum passes nothing") << ByteList{peer.R4(a, 1), peer.R4(b)} << QList<int>{0, 0}
                                                       << ByteList{} << int(CSocket::SE_ConnectionTimeout);
    }
    {
        // A header that promises 8000 bytes waits for them, while the real
        // frame right behind it opens at once.
        Peer peer;
        // These 18 bytes are a complete header with no payload. The first read adds 10 bytes of
        // the real frame, too few even for its header, so nothing opens before the second read.
        const QByteArray waiting = Bytes().Raw("R4").U16(8000).U16(0).U16(0).U32(0).U16(0).U32(0);
        const QByteArray frame = peer.R4(a);
        QTest::newRow("frame behind a header still waiting")
            << ByteList{waiting + frame.left(10), frame.mid(10), peer.R4(b)} << QList<int>{0, 1, 2} << ByteList{a, b}
            << int(CSocket::SE_None);
    }
    {
        // A frame's own clear header can read as an empty frame, whose
        // checksum of no bytes always holds: sequence 0x3452 spells "R4"
        // with the zero acknowledgement as its length, 0x4343 spells "CC"
        // with the zero echo as its length. While the frame still waits for
        // its payload, that false frame must not open and cut it short.
        Peer r4(0x3452);
        // The false header starts at the sequence field, offset 4, and is 18 bytes long, so it is
        // complete at byte 22: the first read ends exactly there, with four bytes of the real
        // payload in it.
        const QByteArray first = r4.R4(b);
        QTest::newRow("header reads as an empty R4 frame")
            << ByteList{first.left(22), first.mid(22), r4.R4(a)} << QList<int>{0, 1, 2} << ByteList{b, a}
            << int(CSocket::SE_None);
        Peer cc(0x4343);
        // The same trap with the 12-byte CC header: from offset 4 it is complete at byte 16,
        // inside the real R4 header. The second read brings the rest of the header and the
        // payload.
        const QByteArray second = cc.R4(b);
        QTest::newRow("header reads as an empty CC frame")
            << ByteList{second.left(16), second.mid(16), cc.R4(a)} << QList<int>{0, 1, 2} << ByteList{b, a}
            << int(CSocket::SE_None);
        // Garbage that reads as a header, with the real frame starting inside
        // it: that frame is judged once the false one is whole and refused.
        Peer peer;
        const QByteArray frame = peer.R4(a);
        // The false header claims 18 + 40 = 58 bytes, and the first read has 4 + 39 = 43. The
        // second read makes it whole, it is refused, and the two real frames then open together:
        // from 0 to 2.
        QTest::newRow("frame inside a header that waits")
            << ByteList{Bytes().Raw("R4").U16(40).Data() + frame, peer.R4(b)} << QList<int>{0, 2} << ByteList{a, b}
            << int(CSocket::SE_None);
    }
    {
        // A whole frame the cipher refuses, among garbage, is passed over.
        Peer forger(40);
        Peer peer;
        // Sealed by the forger, so the peer's own stream stays at its start and its first frame
        // still has to open. The socket must therefore leave its receive stream untouched when it
        // refuses a frame.
        const QByteArray forged = forger.R4(c, 1);
        QTest::newRow("refused frame among garbage") << ByteList{QByteArray("zz") + forged + "CC", peer.R4(a)}
                                                     << QList<int>{0, 1} << ByteList{a} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        const QByteArray first = peer.R4(a);
        const QByteArray both = first + peer.R4(b);
        // One byte per read: each frame opens with its last byte.
        QList<int> counts;
        // i + 1 bytes have been fed after read i. The first frame is 39 bytes, so the count turns
        // 1 at i = 38; both together are 374, so it turns 2 at i = 373.
        for (int i = 0; i < both.size(); ++i)
            counts << (i + 1 < first.size() ? 0 : i + 1 < both.size() ? 1 : 2);
        QTest::newRow("one byte per read") << Reads(both, 1) << counts << ByteList{a, b} << int(CSocket::SE_None);
    }
    {
        Peer peer;
        // A single refusal followed by bytes that are no frame does not end the connection, unlike
        // the wrong checksum row, where a second whole frame is refused.
        QTest::newRow("one refused frame with garbage behind it")
            << ByteList{peer.R4(a, 1) + "xyz", Garbage(100, 4)} << QList<int>{0, 0} << ByteList{}
            << int(CSocket::SE_None);
    }
    {
        // Declared lengths past the frame limit never open, however many
        // bytes follow.
        const QByteArray r4 = Bytes().Raw("R4").U16(8175).U16(0).U16(0).U32(0).U16(0).U32(0).Raw(QByteArray(8175, 0));
        // 8181 and the 12 header bytes make 8193, the same total as 8175 and 18 in the R4 row. The
        // payloads are there in full, so it is the declared length that keeps these frames closed.
        const QByteArray cc = Bytes().Raw("CC").U16(0).U16(0).U32(0).U16(8181).Raw(QByteArray(8181, 0));
        QTest::newRow("oversized R4 frame") << ByteList{r4} << QList<int>{0} << ByteList{} << int(CSocket::SE_None);
        QTest::newRow("oversized CC frame") << ByteList{cc} << QList<int>{0} << ByteList{} << int(CSocket::SE_None);
    }
}

// Feeds the reads one at a time and counts after each, so a packet that comes a read too early or
// too late fails even if the final list is right. The error signal must come once when there is a
// finish code, and not at all otherwise.
void TestSocket::framesSplitIntoPackets()
{
    QFETCH(ByteList, reads);
    QFETCH(QList<int>, countAfterRead);
    QFETCH(ByteList, expected);
    QFETCH(int, finishCode);

    Receiver receiver;
    for (int i = 0; i < reads.size(); ++i) {
        receiver.socket.GotData(reads.at(i));
        QCOMPARE(receiver.packets.count(), countAfterRead.at(i));
    }
    QCOMPARE(receiver.Packets(), expected);
    QCOMPARE(int(receiver.socket.GetFinishCode()), finishCode);
    QCOMPARE(receiver.errors.count(), finishCode == CSocket::SE_None ? 0 : 1);
}

void TestSocket::keepAliveIsReportedAndPassedOn_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("KALV") << QByteArray("KALV");
    QTest::newRow("SRKA") << QByteArray("SRKA");
}

void TestSocket::keepAliveIsReportedAndPassedOn()
{
    QFETCH(QByteArray, tag);
    Receiver receiver;
    Peer peer;
    const QByteArray keepAlive = KeepAlive(tag.constData(), 1700000000, 0xCAFEBABE, 1234, 56, 'E', 987654, 7);
    // The keep-alive sits behind another sub-packet, so the socket has to walk the packet to find
    // it. The whole packet is then expected unchanged, both sub-packets included.
    const QByteArray packet = TestPacket("CONN", 0, 0).Sub(Bytes().Tag("XTRA").U32(1)).Sub(keepAlive).Build();
    receiver.socket.GotData(peer.R4(packet));

    QCOMPARE(receiver.Packets(), ByteList{packet});
    QCOMPARE(receiver.keepAlives.count(), 1);
    // The signal's arguments are not in wire order: the tournaments, last on the wire, come third,
    // and the time, first behind the tag, comes fourth.
    const QList<QVariant> args = receiver.keepAlives.at(0);
    QCOMPARE(args.at(0).toUInt(), 1234u);               // players
    QCOMPARE(args.at(1).value<quint16>(), quint16(56)); // tables
    QCOMPARE(args.at(2).value<quint16>(), quint16(7));  // tournaments
    QCOMPARE(args.at(3).toUInt(), 1700000000u);         // server time
    QCOMPARE(args.at(4).value<char>(), 'E');            // jackpot money type
    QCOMPARE(args.at(5).toUInt(), 987654u);             // jackpot
    QCOMPARE(receiver.errors.count(), 0);
}

// SDOK has to stop things at three levels: the keep-alive behind it in the same packet, the packet
// behind it in the same frame, and the next frame in the same read. What came before it is still
// passed on.
void TestSocket::serverShutdownStopsEverything()
{
    Receiver receiver;
    Peer peer;
    const QByteArray before = Packet("LOBB", Bytes().Tag("LLSL").U32(1));
    const QByteArray shutdown =
        TestPacket("CONN", 0, 0).Sub(Bytes().Tag("SDOK")).Sub(KeepAlive("KALV", 1, 2, 3, 4, 'R', 5, 6)).Build();
    const QByteArray after = Packet("PKRT", Bytes().Tag("TINF").U32(2));
    // Sealed in a statement of its own, because the operands of + may be evaluated in either order
    // and the second frame could then take the start of the stream.
    const QByteArray first = peer.R4(before + shutdown + after);
    receiver.socket.GotData(first + peer.R4(after));

    QCOMPARE(receiver.Packets(), ByteList{before});
    QCOMPARE(receiver.errors.count(), 1);
    QCOMPARE(receiver.errors.at(0).at(0).value<CSocket::ESocketError>(), CSocket::SE_ServerShutdown);
    QCOMPARE(receiver.keepAlives.count(), 0);
    QCOMPARE(receiver.socket.GetFinishCode(), CSocket::SE_ServerShutdown);
}

// A bad sub-packet must not spoil its neighbours: what stands before it still counts, and a short
// keep-alive is skipped while the walk goes on.
void TestSocket::connSubPacketsCountOneByOne_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<int>("keepAlives");
    QTest::addColumn<int>("finishCode");

    const QByteArray good = KeepAlive("KALV", 10, 20, 30, 40, 'R', 50, 60);
    // Tag, time and half of the echo: enough to be recognised, too little to be read.
    const QByteArray shortOne = good.left(KeepAliveShort);
    const QByteArray sdok = Bytes().Tag("SDOK");
    QTest::newRow("short keep-alive beside SDOK")
        << TestPacket("CONN", 0, 0).Sub(shortOne).Sub(sdok).Build() << 0 << int(CSocket::SE_ServerShutdown);
    QTest::newRow("short keep-alive beside a good one")
        << TestPacket("CONN", 0, 0).Sub(Bytes().Tag("SRKA").U32(1)).Sub(good).Build() << 1 << int(CSocket::SE_None);
    // The length promises 3 bytes and 2 are there. The keep-alive in front has already been
    // counted by then.
    QTest::newRow("malformed sub-packet behind a keep-alive")
        << TestPacket("CONN", 0, 0).Sub(good).Raw(Bytes().U16(3).Raw("ab")).Build() << 1 << int(CSocket::SE_None);
    // The length of 90 runs past the end, so the "SDOK" in those bytes must not be taken for a
    // shutdown.
    QTest::newRow("sub-packet running past the end behind a keep-alive")
        << TestPacket("CONN", 0, 0).Sub(good).Raw(Bytes().U16(90).Raw("SDOK")).Build() << 1 << int(CSocket::SE_None);
    QTest::newRow("nothing behind SDOK is looked at")
        << TestPacket("CONN", 0, 0).Sub(good).Sub(sdok).Sub(good).Build() << 1 << int(CSocket::SE_ServerShutdown);
    QTest::newRow("other groups are not walked")
        << TestPacket("LOBB", 0, 0).Sub(good).Sub(sdok).Build() << 0 << int(CSocket::SE_None);
}

// Calls ProcessPacket() with the plain packet, so that no frame or cipher takes part in the
// result.
void TestSocket::connSubPacketsCountOneByOne()
{
    QFETCH(QByteArray, packet);
    QFETCH(int, keepAlives);
    QFETCH(int, finishCode);

    Receiver receiver;
    receiver.socket.ProcessPacket(packet);
    QCOMPARE(receiver.keepAlives.count(), keepAlives);
    QCOMPARE(int(receiver.socket.GetFinishCode()), finishCode);
    // A packet that ends the connection stops at the socket; any other goes on whole.
    QCOMPARE(receiver.Packets(), finishCode == CSocket::SE_None ? ByteList{packet} : ByteList{});
}

// Received bytes that make no frame are held up to CSocket::ReceiveLimit. One byte above it gives
// up, exactly the limit does not, and these two rows fix the boundary.
void TestSocket::garbageEndsTheAttempt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("readSize");
    QTest::addColumn<bool>("givenUp");

    const int limit = CSocket::ReceiveLimit;
    QTest::newRow("random bytes in 4 KiB reads") << Garbage(4 * limit, 1) << 4096 << true;
    QTest::newRow("random bytes in one read") << Garbage(limit + 1, 2) << limit + 1 << true;
    // Every fourth byte starts a header promising a frame that never completes.
    QByteArray headers;
    // Grows by four bytes a turn until it is past the limit, so that this row is sure to be given
    // up.
    while (headers.size() <= limit)
        headers += Bytes().Raw("R4").U16(8000);
    QTest::newRow("headers waiting for their frames") << headers << 1000 << true;
    QTest::newRow("just under the bound") << Garbage(limit, 3) << 4096 << false;
}

void TestSocket::garbageEndsTheAttempt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, readSize);
    QFETCH(bool, givenUp);

    Receiver receiver;
    int fed = 0;
    for (const QByteArray& read : Reads(bytes, readSize)) {
        // Stops at the first error; otherwise the sum below would count reads made after the end.
        if (!receiver.errors.isEmpty())
            break;
        receiver.socket.GotData(read);
        fed += read.size();
    }
    QCOMPARE(receiver.errors.count(), givenUp ? 1 : 0);
    QCOMPARE(receiver.packets.count(), 0);
    if (givenUp) {
        // Retryable, and ended as soon as the bound was passed.
        QCOMPARE(receiver.errors.at(0).at(0).value<CSocket::ESocketError>(), CSocket::SE_ConnectionTimeout);
        // Before the last read the total was at most the limit, so it can now exceed it by one
        // read at most. A larger value means that the socket noticed late.
        QVERIFY2(fed <= CSocket::ReceiveLimit + readSize, qPrintable(QString::number(fed)));
        return;
    }
    // Under the bound a frame behind the garbage still opens.
    Peer peer;
    const QByteArray packet = Packet("LOBB", Bytes().Tag("LLSL").U32(9));
    // The limit is already used up by garbage, and this frame adds 39 bytes. It must open all the
    // same, so frames have to be looked for before the held bytes are judged too many.
    receiver.socket.GotData(peer.R4(packet));
    QCOMPARE(receiver.Packets(), ByteList{packet});
    QCOMPARE(receiver.errors.count(), 0);
}

void TestSocket::largestFrameAndPacketPass_data()
{
    QTest::addColumn<int>("garbage");
    QTest::addColumn<int>("packetSize");
    QTest::addColumn<int>("readSize");
    const int frame = CSSLFunctions::FrameBufferSize;
    const int payload = CSSLFunctions::MaxR4Payload;
    // The largest frame the protocol allows, behind as much garbage as the
    // limit leaves room for, arriving in small reads.
    QTest::newRow("largest frame after garbage") << CSocket::ReceiveLimit - frame << payload << 512;
    QTest::newRow("largest frame byte by byte") << 0 << payload << 1;
    // The largest chat line a "TCHT" carries is a packet of some 64 KB: it
    // comes in frames of their largest size, one after the other.
    QTest::newRow("largest packet over frames") << 0 << 65535 << 4096;
    QTest::newRow("largest packet in one read") << 0 << 65535 << 65535 + 8 * 18;
}

// Builds a packet of exactly packetSize bytes, cuts it into full frames and a shorter last one,
// and expects it back whole. 65535 is the largest value its 16-bit size field can hold.
void TestSocket::largestFrameAndPacketPass()
{
    QFETCH(int, garbage);
    QFETCH(int, packetSize);
    QFETCH(int, readSize);
    const QByteArray head = Packet("PKRT", QByteArray());
    // The 12 bytes are the two tags and the U32 in front of the text. An empty packet takes 13, so
    // for 65535 the text is 65535 - 13 - 12 = 65510 bytes.
    const QByteArray packet = Packet("PKRT", Bytes().Tag("TMSG").U32(7).Tag("TCHT")
                                                 .Raw(Pattern(packetSize - head.size() - 12, 5)));
    QCOMPARE(packet.size(), packetSize);
    Peer peer;
    // With a size of 0 this is empty, and the stream starts with a frame.
    QByteArray stream = Garbage(garbage, 9);
    for (int at = 0; at < packet.size(); at += CSSLFunctions::MaxR4Payload)
        stream += peer.R4(packet.mid(at, CSSLFunctions::MaxR4Payload));
    Receiver receiver;
    for (const QByteArray& read : Reads(stream, readSize))
        receiver.socket.GotData(read);
    QCOMPARE(receiver.errors.count(), 0);
    QCOMPARE(receiver.Packets(), ByteList{packet});
}

void TestSocket::serverStreamInRandomReads_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("firstSequence");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("longestRead");
    // Sequence numbers past 0x3452 and 0x4343, whose headers read as frames
    // of their own, and past the wrap; reads cut frames anywhere, in small
    // pieces and in the socket's own chunks.
    QTest::newRow("small reads") << 1u << 13000 << 5000 << 64;
    // 0x3452 is 13394 and 0x4343 is 17219. A turn uses about one sequence number, none for a CC
    // frame and two for a split packet, so 4200 turns from 13300 reach about 17500, beyond both
    // values.
    QTest::newRow("medium reads") << 2u << 13300 << 4200 << 700;
    QTest::newRow("socket-sized reads") << 3u << 12000 << 8000 << CSocket::ReadChunk;
    // The sequence number wraps after 536 R4 frames, about a third of the way through.
    QTest::newRow("over the wrap") << 4u << 65000 << 1500 << 200;
}

// The server's stream as a lobby list makes it, with keep-alives, frames of
// several packets, packets continued in the next frame and CC frames among
// the rows: whatever the reads, every packet comes out once, in order.
void TestSocket::serverStreamInRandomReads()
{
    QFETCH(quint32, seed);
    QFETCH(int, firstSequence);
    QFETCH(int, frames);
    QFETCH(int, longestRead);

    // One seeded generator decides the packets and later the read sizes, so a row repeats exactly.
    // An extra draw anywhere changes the whole rest of the run.
    QRandomGenerator random(seed);
    Peer peer{quint16(firstSequence)};
    QByteArray stream;
    ByteList expected;
    // The filler is 8 to 239 bytes, as bounded() leaves out its upper end. The row number is in
    // the packet, so a lost, doubled or swapped one shows in the comparison.
    auto row = [&random](int n) {
        return Packet("LOBB", Bytes().Tag("ROWS").U32(quint32(n)).Raw(Pattern(random.bounded(8, 240), n)));
    };
    for (int n = 0; n < frames; ++n) {
        const QByteArray packet = row(n);
        // Cases 0 to 3 come up about once in ten turns each, the plain single frame in the other
        // six.
        switch (random.bounded(10)) {
        case 0: {
            // The row drawn for this turn is not sent; the keep-alive takes its place in the
            // stream and in the expected list.
            const QByteArray keepAlive = Packet("CONN", KeepAlive("KALV", quint32(n), 7, 100, 10, 'R', 5000, 3));
            stream += peer.R4(keepAlive);
            expected << keepAlive;
            break;
        }
        case 1: {
            // Adding the frame count keeps the numbers of second rows apart from those of the
            // first ones, which stay below it.
            const QByteArray next = row(n + frames);
            stream += peer.R4(packet + next);
            expected << packet << next;
            break;
        }
        case 2: {
            const QByteArray next = row(n + frames);
            // From 1 to size - 1, so both frames get a part of the packet, and the cut may fall
            // within its 11-byte header.
            const int cut = random.bounded(1, next.size());
            stream += peer.R4(packet + next.left(cut));
            stream += peer.R4(next.mid(cut));
            expected << packet << next;
            break;
        }
        case 3:
            stream += peer.CC(packet);
            expected << packet;
            break;
        default: {
            stream += peer.R4(packet);
            expected << packet;
        }
        }
    }

    Receiver receiver;
    // Ends on an error, as nothing more is expected to come out then; the checks below report it.
    for (int at = 0; at < stream.size() && receiver.errors.isEmpty();) {
        // At least 1, or the loop could stand still. The last read may reach past the end, where
        // mid() gives what is left.
        const int size = random.bounded(1, longestRead + 1);
        receiver.socket.GotData(stream.mid(at, size));
        at += size;
    }
    QCOMPARE(receiver.errors.count(), 0);
    QCOMPARE(receiver.packets.count(), expected.size());
    QVERIFY(receiver.Packets() == expected);
}

// The acknowledgement is the sequence number of the last good frame that brought a packet, and the
// echo is that frame's echo. Both stay 0 until there is one. In the last row the empty frame has
// sequence 6, but 5 and the earlier echo must remain.
void TestSocket::echoAndAcknowledgementComeFromPacketFrames_data()
{
    QTest::addColumn<ByteList>("reads");
    QTest::addColumn<quint16>("acknowledged");
    QTest::addColumn<quint32>("echo");

    const QByteArray a = Packet("LOBB", Bytes().Tag("LLSL").U32(1));
    {
        Peer peer(5);
        QTest::newRow("frame with a packet")
            << ByteList{QByteArray("zz") + peer.R4(a, 0, 0xE1E1E1E1)} << quint16(5) << quint32(0xE1E1E1E1);
    }
    {
        Peer forger(9);
        QTest::newRow("refused frame among garbage")
            << ByteList{QByteArray("zz") + forger.R4(a, 1, 0xE2E2E2E2)} << quint16(0) << quint32(0);
    }
    {
        Peer peer(5);
        QTest::newRow("frame without a packet")
            << ByteList{peer.R4(QByteArray(), 0, 0xE3E3E3E3)} << quint16(0) << quint32(0);
    }
    {
        Peer forger(9);
        Peer peer(5);
        const QByteArray forged = forger.R4(a, 1, 0xE2E2E2E2);
        // The forged frame has sequence 9 and an echo of its own. Neither may be kept, although
        // its header was readable before the checksum failed.
        QTest::newRow("refused frame, then a good one")
            << ByteList{QByteArray("zz") + forged, peer.R4(a, 0, 0xE1E1E1E1)} << quint16(5) << quint32(0xE1E1E1E1);
    }
    {
        Peer peer(5);
        const QByteArray first = peer.R4(a, 0, 0xE1E1E1E1);
        const QByteArray empty = peer.R4(QByteArray(), 0, 0xE3E3E3E3);
        QTest::newRow("good frame, then one without a packet")
            << ByteList{first, empty} << quint16(5) << quint32(0xE1E1E1E1);
    }
}

// The cipher keeps both values to itself, so the test lets it build a frame and reads them from
// the clear header.
void TestSocket::echoAndAcknowledgementComeFromPacketFrames()
{
    QFETCH(ByteList, reads);
    QFETCH(quint16, acknowledged);
    QFETCH(quint32, echo);

    Receiver receiver;
    for (const QByteArray& read : reads)
        receiver.socket.GotData(read);

    // The next frame the client builds carries what the frames told.
    CSSLFunctions& cipher = receiver.socket.GetCipher();
    // The Receiver sets the keys but no encryption type, and without one the cipher builds no
    // frame.
    cipher.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    QByteArray buffer(CSSLFunctions::FrameBufferSize, '\0');
    // Encrypts four bytes in place; the buffer must have room for the header as well, and the
    // result is the size of the whole frame.
    QCOMPARE(cipher.SSLEncrypt(buffer.data(), 4, buffer.size()), 4 + CSSLFunctions::R4HeaderSize);
    CWireReader header(buffer);
    // Passes the tag, size and sequence to reach the acknowledgement at 6. The second skip passes
    // the checksum and the field at 12 to reach the echo at 14.
    header.Skip(6);
    QCOMPARE(header.ReadU16(), acknowledged);
    header.Skip(6);
    QCOMPARE(header.ReadU32(), echo);
}

// Cuts a keep-alive packet at each length from the bare 11-byte header to one byte short of the
// end. No cut may yield a keep-alive, as its values would be read from bytes that are not there.
void TestSocket::keepAlivePacketPrefixesAreDropped()
{
    const QByteArray keepAlive = KeepAlive("KALV", 100, 200, 300, 400, 'P', 500, 600);
    const QByteArray packet = Packet("CONN", keepAlive);
    QCOMPARE(packet.size(), 38);

    // Every prefix, once with the original size field and once with the
    // size field telling the truth about the cut packet.
    for (int n = 11; n < packet.size(); ++n) {
        for (bool patched : {false, true}) {
            QByteArray cut = packet.left(n);
            if (patched) {
                // The size field is at offset 9, low byte first. With n = 20 the packet is
                // consistent in itself, but its sub-packet still claims 25 bytes and has 7.
                cut[9] = char(n & 0xFF);
                cut[10] = char(n >> 8);
            }
            Receiver receiver;
            receiver.socket.ProcessPacket(cut);
            // With the original size of 38 the cut packet must not be passed on. With the patched
            // size it may be, since the header is then right; what counts there is the check
            // below.
            QVERIFY2(receiver.packets.isEmpty() || patched, qPrintable(QString::number(n)));
            QVERIFY2(receiver.keepAlives.isEmpty(), qPrintable(QString::number(n)));
        }
    }

    // Bytes appended behind the packet make it malformed as well.
    {
        Receiver receiver;
        // 41 bytes with a size field of 38: the size must match exactly, not just fit.
        receiver.socket.ProcessPacket(packet + "abc");
        QCOMPARE(receiver.keepAlives.count(), 0);
        QCOMPARE(receiver.packets.count(), 0);
    }
    // A longer keep-alive sub-packet is read at its fixed offsets.
    {
        Receiver receiver;
        // Here the sizes are built to match: a sub-packet of 28 bytes in a packet of 41. Extra
        // bytes inside the sub-packet are allowed, and argument 3, the time, is still 100.
        const QByteArray longer = Packet("CONN", keepAlive + "abc");
        receiver.socket.ProcessPacket(longer);
        QCOMPARE(receiver.keepAlives.count(), 1);
        QCOMPARE(receiver.keepAlives.at(0).at(3).toUInt(), 100u);
        QCOMPARE(receiver.Packets(), ByteList{longer});
    }
    // Only the whole packet counts.
    {
        Receiver receiver;
        receiver.socket.ProcessPacket(packet);
        QCOMPARE(receiver.keepAlives.count(), 1);
        QCOMPARE(receiver.Packets(), ByteList{packet});
    }
}

void TestSocket::unsentPackets()
{
    // Without a completed hello there is no frame, and without a connected
    // TCP socket nothing is written.
    Receiver receiver;
    QCOMPARE(receiver.socket.WriteEncryptedBuffer(Packet("LOBB", Bytes().Tag("LLSL"))), qint64(-1));
    // From here on a frame could be built. The sizes 8193 and 8175 are too large for one, 8175
    // because of the 18 header bytes; 100 bytes would fit, and there it is the missing connection
    // that gives -1.
    receiver.socket.GetCipher().SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    QCOMPARE(receiver.socket.WriteEncryptedBuffer(QByteArray(8193, 'x')), qint64(-1));
    QCOMPARE(receiver.socket.WriteEncryptedBuffer(QByteArray(8175, 'x')), qint64(-1));
    QCOMPARE(receiver.socket.WriteEncryptedBuffer(QByteArray(100, 'x')), qint64(-1));
    QCOMPARE(receiver.socket.WriteBuffer(QByteArray("raw")), qint64(-1));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSocket)
#include "tst_socket.moc"
