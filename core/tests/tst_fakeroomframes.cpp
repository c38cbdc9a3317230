// Frames between the client's cipher and the fake room server, whose RC4,
// MD5 and zlib are its own: what one side seals, the other must open.
#include "CFakeRoom.h"
#include "CSSLFunctions.h"
#include "TestPacket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {
// Nine characters repeated eight times make 72 bytes, cut to 64, so the key ends with the "r" of
// an eighth copy. Connect gives this same key to both ends.
const QByteArray EncryptionKey = QByteArray("room key ").repeated(8).left(64);
constexpr int WaitMs = 10000;

// The command name is inserted last, so it wins over a "cmd" entry already in args. args is taken
// by value, so the caller's object keeps its contents.
QJsonObject Cmd(const char* name, QJsonObject args = {})
{
    args.insert(QStringLiteral("cmd"), QLatin1String(name));
    return args;
}

// Repeatable test bytes: with seed 1 they begin 1, 14, 27. The product i * 13 alone repeats after
// 256 bytes; adding i / 97 shifts later stretches (byte 256 is 2 higher than byte 0), so a block
// that is moved or repeated by 256 bytes shows up in a comparison.
QByteArray Pattern(int size, int seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 13 + seed + i / 97);
    return bytes;
}

// A reply without an "event" value gives an empty string, which matches none of the names compared
// here.
QString Event(const QJsonObject& reply)
{
    return reply.value(QStringLiteral("event")).toString();
}

// The client's end of one connection: the test plays the socket worker.
class Client
{
public:
    CFakeRoom room;
    QTcpSocket socket;
    CSSLFunctions cipher;

    // Brings up server, connection and key in that order. The && chain stops at the first failure
    // and also keeps the replies in step: the answer to "accept" is read before "key" is asked.
    bool Connect()
    {
        if (!room.Start())
            return false;
        // Posted without waiting for the reply, because the server can report "accepted" only
        // after the connect that follows on this same thread.
        room.Post(Cmd("accept", {{"timeout", WaitMs}}));
        socket.connectToHost(QStringLiteral("127.0.0.1"), room.Port());
        return socket.waitForConnected(WaitMs) && Event(room.Reply()) == QLatin1String("accepted") &&
               Event(room.Call(Cmd("key", {{"hex", CFakeRoom::Hex(EncryptionKey)}}))) == QLatin1String("ok") &&
               cipher.SSLSetPrivateKey(EncryptionKey.constData(), EncryptionKey.size());
    }

    // The hello as the layout has it, with keys drawn and wrapped by the cipher.
    QByteArray Hello(const QByteArray& session)
    {
        // An empty session asks for a new login, tag GCLC; any other session is appended to the
        // hello and turns it into a GCLR.
        const bool resume = !session.isEmpty();
        std::vector<char> keys(512);
        cipher.SSLCreateKeys(keys.data());
        // Ten leading bytes and 512 bytes of keys make a block of 522 bytes.
        QByteArray block = QByteArray("1234567890") + QByteArray(keys.data(), int(keys.size()));
        CSSLFunctions::MD5Context md5;
        unsigned char digest[16];
        CSSLFunctions::MD5Init(&md5);
        CSSLFunctions::MD5Update(&md5, reinterpret_cast<const unsigned char*>(block.constData()),
                                 unsigned(block.size()));
        CSSLFunctions::MD5Final(&md5, digest);
        // Wraps the block in place, so the digest has to be taken before this step: it covers the
        // clear bytes, which the server sees again only after unwrapping.
        cipher.SSLEncryptKeys(block.data(), block.size());

        Bytes hello;
        hello.Tag(resume ? "GCLR" : "GCLC").U8(1).U8(1).U32(4242).U32(11245).U32(17).U32(2).U64(0);
        hello.Latin1("de", 2).U8(resume ? 0 : 3).Raw(QByteArray(13, '\0')).Raw(block);
        hello.Raw(QByteArray(reinterpret_cast<const char*>(digest), 16)).Raw(session).Raw(QByteArray(16, '\0'));
        return hello;
    }

    // An empty array counts as a failure, since there is then nothing for waitForBytesWritten to
    // wait for.
    bool Write(const QByteArray& bytes)
    {
        return socket.write(bytes) == bytes.size() && socket.waitForBytesWritten(WaitMs);
    }

    // Seals and writes one packet; false when no frame was built.
    bool Send(const QByteArray& packet)
    {
        // The frame is built over the packet in this one buffer, so it has to be larger than the
        // packet; its full size goes to the cipher as the limit.
        std::vector<char> buf(CSSLFunctions::FrameBufferSize);
        if (packet.size() > int(buf.size()))
            return false;
        std::memcpy(buf.data(), packet.constData(), size_t(packet.size()));
        const int n = cipher.SSLEncrypt(buf.data(), packet.size(), int(buf.size()));
        return n > 0 && Write(QByteArray(buf.data(), n));
    }

    // Reads one whole frame off the socket, as the header says.
    QByteArray ReadFrame()
    {
        // One deadline covers all three reads below, so a server that trickles bytes cannot
        // stretch the wait beyond WaitMs.
        QDeadlineTimer deadline(WaitMs);
        // Fills m_baIn up to n bytes. It drains the socket before waiting, because
        // waitForReadyRead reports only newly arriving data and would sit out the timeout on bytes
        // that are already there. The qMax keeps the timeout above zero.
        auto need = [&](int n) {
            m_baIn += socket.readAll();
            while (m_baIn.size() < n) {
                if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                    return false;
                m_baIn += socket.readAll();
            }
            return true;
        };
        if (!need(2))
            return QByteArray();
        // The first two bytes tell the kinds apart, and the kind decides both the header size and
        // where the length stands.
        const bool cc = m_baIn.startsWith("CC");
        const int header = cc ? CSSLFunctions::CCHeaderSize : CSSLFunctions::R4HeaderSize;
        if (!need(header))
            return QByteArray();
        quint16 length = 0;
        // The length is at offset 10 in a CC frame and at offset 2 in an R4 frame, and it does not
        // count the header. It is copied in host byte order; memcpy avoids a misaligned read.
        std::memcpy(&length, m_baIn.constData() + (cc ? 10 : 2), 2);
        if (!need(header + length))
            return QByteArray();
        const QByteArray frame = m_baIn.left(header + length);
        // Only this frame is taken out. One read may already have brought the start of the next,
        // which stays for the next call.
        m_baIn.remove(0, frame.size());
        return frame;
    }

    // Opens a frame; "<rejected>" when the cipher refuses it.
    QByteArray Open(const QByteArray& frame)
    {
        // The cipher gets a pointer it may write through, so it works on a copy and the caller's
        // frame stays as it was received.
        std::vector<char> in(frame.constData(), frame.constData() + frame.size());
        std::vector<char> out(CSSLFunctions::FrameBufferSize);
        const int n = frame.startsWith("CC") ? cipher.SSLDecryptCC(in.data(), int(in.size()), out.data())
                                             : cipher.SSLDecryptRC4(in.data(), int(in.size()), out.data());
        // Only a negative result is a refusal; 0 is a valid empty packet and must stay distinct
        // from it.
        return n < 0 ? QByteArray("<rejected>") : QByteArray(out.data(), n);
    }

    // Has the room send one packet, checks that the bytes off the socket equal those the room says
    // it sent, then opens them. The marker strings stand in for the packet, so a failed QCOMPARE
    // shows which of the steps went wrong.
    QByteArray ReceiveFromRoom(const QJsonObject& send)
    {
        const QJsonObject sent = room.Call(send);
        if (Event(sent) != QLatin1String("sent"))
            return QByteArray("<not sent>");
        const QByteArray frame = ReadFrame();
        if (frame != CFakeRoom::FromHex(sent.value(QStringLiteral("hex"))))
            return QByteArray("<frame differs>");
        return Open(frame);
    }

    // Completes the hello with a framed "GCCO" answer; the cipher then sends.
    bool Handshake()
    {
        // The empty session makes this a GCLC hello. It goes out as it is, without a frame, and so
        // uses up no sequence number.
        if (!Write(Hello(QByteArray())))
            return false;
        if (!room.Call(Cmd("hello")).value(QStringLiteral("ok")).toBool())
            return false;
        const QByteArray answer = Bytes().Tag("GCCO").U16(2).Raw(Pattern(32, 5));
        const QByteArray packet =
            ReceiveFromRoom(Cmd("send", {{"group", "CONN"}, {"subs", QJsonArray{CFakeRoom::Hex(answer)}}}));
        // Looks for the answer inside the packet instead of comparing the two, since the room
        // builds the packet from a group and a list of subs.
        if (!packet.contains(answer))
            return false;
        // Has to come before the first Send; the answer above is opened without it.
        cipher.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
        return true;
    }

private:
    // Bytes read from the socket but not yet handed out as a frame; they carry over between
    // ReadFrame calls.
    QByteArray m_baIn;
};
} // namespace

// Each test function builds its own Client, so every data row starts with a new room, connection
// and cipher, and sequence numbers begin at 0 again.
class TestFakeRoomFrames : public QObject
{
    Q_OBJECT

private slots:
    void helloUnwrapsOnTheServer_data();
    void helloUnwrapsOnTheServer();
    void clientFramesOpenOnTheServer_data();
    void clientFramesOpenOnTheServer();
    void serverFramesOpenOnTheClient_data();
    void serverFramesOpenOnTheClient();
    void acknowledgementAndEchoGoBack();
    void longConversationStaysInStep();
};

void TestFakeRoomFrames::helloUnwrapsOnTheServer_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::newRow("GCLC") << QByteArray();
    QTest::newRow("GCLR") << Pattern(32, 8);
}

void TestFakeRoomFrames::helloUnwrapsOnTheServer()
{
    QFETCH(QByteArray, session);
    Client client;
    QVERIFY2(client.Connect(), qPrintable(client.room.LastError()));
    QVERIFY(client.Write(client.Hello(session)));

    const QJsonObject hello = client.room.Call(Cmd("hello"));
    QVERIFY2(hello.value("ok").toBool(), QJsonDocument(hello).toJson().constData());
    QCOMPARE(hello.value("tag").toString(), session.isEmpty() ? QString("GCLC") : QString("GCLR"));
    // Tag and numbers take 30 bytes, the language 2, one more byte and 13 zeros 14, the key block
    // 522, digest and trailing zeros 16 each: 600. The 32-byte session makes it 632.
    QCOMPARE(hello.value("size").toInt(), session.isEmpty() ? 600 : 632);
    QCOMPARE(hello.value("clientid").toInt(), 4242);
    QCOMPARE(hello.value("language").toString(), QString("de"));
    QCOMPARE(CFakeRoom::FromHex(hello.value("session")), session);

    // The server took the keys out of the hello: the streams agree both ways.
    client.cipher.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
    QVERIFY(client.Send("upstream"));
    const QJsonObject frame = client.room.Call(Cmd("recv"));
    QVERIFY(frame.value("checksum_ok").toBool());
    QCOMPARE(CFakeRoom::FromHex(frame.value("packet")), QByteArray("upstream"));
    QCOMPARE(client.ReceiveFromRoom(Cmd("send", {{"packet", CFakeRoom::Hex("downstream")}})), QByteArray("downstream"));
}

void TestFakeRoomFrames::clientFramesOpenOnTheServer_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("packet header") << 11;
    QTest::newRow("1000 bytes") << 1000;
    // A frame adds 18 bytes to its packet, so 8174 bytes fill a frame of exactly 8192.
    QTest::newRow("largest") << 8174;
}

void TestFakeRoomFrames::clientFramesOpenOnTheServer()
{
    QFETCH(int, size);
    Client client;
    QVERIFY2(client.Connect(), qPrintable(client.room.LastError()));
    QVERIFY(client.Handshake());

    const QByteArray packet = Pattern(size, size);
    QVERIFY(client.Send(packet));
    QJsonObject frame = client.room.Call(Cmd("recv"));
    QCOMPARE(frame.value("tag").toString(), QString("R4"));
    QVERIFY(frame.value("ok").toBool());
    QCOMPARE(frame.value("size").toInt(), size + 18);
    // The first frame the client seals has number 0, as the hello was not framed.
    QCOMPARE(frame.value("seq").toInt(), 0);
    QCOMPARE(frame.value("inflated").toInt(), 0);
    QCOMPARE(CFakeRoom::FromHex(frame.value("packet")), packet);

    // One byte more than the largest packet is not framed and not sent; the
    // next frame carries the next sequence number and opens on the server.
    QVERIFY(!client.Send(Pattern(8175)));
    QVERIFY(client.Send("after"));
    frame = client.room.Call(Cmd("recv"));
    QVERIFY(frame.value("ok").toBool());
    QCOMPARE(frame.value("seq").toInt(), 1);
    QCOMPARE(CFakeRoom::FromHex(frame.value("packet")), QByteArray("after"));
}

void TestFakeRoomFrames::serverFramesOpenOnTheClient_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<QByteArray>("packet");

    // 17 characters times 482 are 8194 bytes, cut to 8192. That is more than the 8174 of the
    // largest uncompressed R4 packet, and the repeating text shrinks well.
    const QByteArray text = QByteArray("LOBBY LIST ENTRY ").repeated(482).left(8192);
    QTest::newRow("R4") << "R4" << false << Pattern(300);
    QTest::newRow("R4 empty") << "R4" << false << QByteArray();
    QTest::newRow("R4 largest") << "R4" << false << Pattern(8174);
    QTest::newRow("R4 compressed") << "R4" << true << Pattern(2000);
    QTest::newRow("R4 compressed to 8192") << "R4" << true << text;
    QTest::newRow("CC") << "CC" << false << Pattern(300);
    QTest::newRow("CC largest") << "CC" << false << Pattern(8180).replace('#', '$');
    QTest::newRow("CC compressed") << "CC" << true << Pattern(2000);
    QTest::newRow("CC compressed to 8192") << "CC" << true << text;
}

void TestFakeRoomFrames::serverFramesOpenOnTheClient()
{
    QFETCH(QString, kind);
    QFETCH(bool, compress);
    QFETCH(QByteArray, packet);

    Client client;
    QVERIFY2(client.Connect(), qPrintable(client.room.LastError()));
    QVERIFY(client.Handshake());

    const QJsonObject send = Cmd("send", {{"frame", kind}, {"compress", compress}, {"packet", CFakeRoom::Hex(packet)}});
    for (int i = 0; i < 3; ++i) // the stream carries on over frames
        QCOMPARE(client.ReceiveFromRoom(send), packet);
}

void TestFakeRoomFrames::acknowledgementAndEchoGoBack()
{
    Client client;
    QVERIFY2(client.Connect(), qPrintable(client.room.LastError()));
    QVERIFY(client.Handshake());

    QVERIFY(client.Send("first"));
    QJsonObject frame = client.room.Call(Cmd("recv"));
    QCOMPARE(frame.value("ack").toInt(), 0); // the answer to the hello had sequence 0
    QCOMPARE(frame.value("echo").toDouble(), 0.0);

    const qint64 echo = 0xDEADBEEF;
    QCOMPARE(client.ReceiveFromRoom(Cmd("send", {{"packet", CFakeRoom::Hex("hi")}, {"seq", 7}, {"echo", echo}})),
             QByteArray("hi"));
    // A frame from the client carries the sequence number and echo value of the R4 frame it last
    // opened, here 7 and echo.
    QVERIFY(client.Send("second"));
    frame = client.room.Call(Cmd("recv"));
    QCOMPARE(frame.value("seq").toInt(), 1);
    QCOMPARE(frame.value("ack").toInt(), 7);
    QCOMPARE(qint64(frame.value("echo").toDouble()), echo);

    // A CC frame moves neither.
    QCOMPARE(client.ReceiveFromRoom(Cmd("send", {{"frame", "CC"}, {"packet", CFakeRoom::Hex("cc")}, {"seq", 99}})),
             QByteArray("cc"));
    QVERIFY(client.Send("third"));
    frame = client.room.Call(Cmd("recv"));
    QCOMPARE(frame.value("ack").toInt(), 7);
    QCOMPARE(qint64(frame.value("echo").toDouble()), echo);
}

void TestFakeRoomFrames::longConversationStaysInStep()
{
    Client client;
    QVERIFY2(client.Connect(), qPrintable(client.room.LastError()));
    QVERIFY(client.Handshake());

    // Both directions walk through this list, the server three places ahead: in round 0 the client
    // sends 1 byte and gets 8174 back.
    const int sizes[] = {1, 4000, 17, 8174, 0, 250, 6000, 3};
    for (int i = 0; i < 16; ++i) {
        const QByteArray up = Pattern(sizes[i % 8], i);
        QVERIFY(client.Send(up));
        const QJsonObject frame = client.room.Call(Cmd("recv"));
        QVERIFY(frame.value("checksum_ok").toBool());
        // Holds only while this loop is the sole sender after the handshake: round i is then the
        // client's frame number i.
        QCOMPARE(frame.value("seq").toInt(), i);
        QCOMPARE(CFakeRoom::FromHex(frame.value("packet")), up);

        const QByteArray down = Pattern(sizes[(i + 3) % 8], 100 + i);
        // CC comes in rounds 0, 3, 6 and so on, so the two kinds alternate on one connection and
        // each has to leave the other's stream in place. Round 9 is both CC and compressed.
        const QString kind = (i % 3 == 0) ? QStringLiteral("CC") : QStringLiteral("R4");
        const bool compress = i % 4 == 1;
        QCOMPARE(client.ReceiveFromRoom(
                     Cmd("send", {{"frame", kind}, {"compress", compress}, {"packet", CFakeRoom::Hex(down)}})),
                 down);
    }
}

// Needs no window system: a core application is enough, and the sockets are driven by blocking
// waits.
QTEST_GUILESS_MAIN(TestFakeRoomFrames)
#include "tst_fakeroomframes.moc"
