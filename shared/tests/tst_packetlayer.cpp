/*
 * Exercises a binary packet wrapper from two sides: building packets byte by byte and walking the
 * sub-packets of a finished one. A packet is an 11-byte header (four-byte group, one-byte module
 * id, four-byte target id, two-byte total size) followed by sub-packets that each start with a
 * two-byte length and a four-byte tag. Some tests compare raw bytes, some walk hand-made buffers,
 * and two feed built output back into the walk so that both sides must agree. GetNext() returns
 * false at a regular end and on broken data alike, so HasError() has to be asked afterwards.
 */
#include "CPacketLayerWrapper.h"
#include "TestPacket.h"

#include <QTest>

// Qt Test runs the private slots as test functions, and a slot named X_data fills the table of
// rows for X, so the two names must be kept in step.
class TestPacketLayer : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheWireLayout();
    void padsShortGroupTags();
    void walksSubPackets();
    void walksHeaderOnlyPacket();
    void readsTagUpToZeroByte();
    void defaultInstanceRefusesToBuild();
    void buildingStopsAtTheSizeLimit();
    void buildingNeedsAWholeTag_data();
    void buildingNeedsAWholeTag();
    void builtPacketRoundTrips();
    void rejectsMalformedPackets_data();
    void rejectsMalformedPackets();
    void acceptsOnlyTheCompletePacket();
    void largeSizeFieldEndsWalk();
};

void TestPacketLayer::buildsTheWireLayout()
{
    CPacketLayerWrapper packet("LGIN", 0, 0);
    const QByteArray payload("LGINabcd");
    QVERIFY(packet.AddPacket(payload.constData(), 8));

    // The total size is 11 + 2 + 8 = 21, hence 0x15, and the sub-packet length is 2 + 8 = 10,
    // hence 0x0A, because that field counts its own two bytes. Both are little-endian.
    const QByteArray expected =
        QByteArray("LGIN", 4) + QByteArray(5, '\0') + QByteArray("\x15\x00", 2) + QByteArray("\x0A\x00", 2) + payload;
    QCOMPARE(packet.GetPacketSize(), 21);
    QCOMPARE(QByteArray(packet.GetPacket(), packet.GetPacketSize()), expected);
    QCOMPARE(packet.ToByteArray(), expected);

    // The header is complete from construction on: with no sub-packet added, the size field
    // already holds 11 (0x0B).
    CPacketLayerWrapper withIds("TMSG", 2, 0x01020304);
    QCOMPARE(QByteArray(withIds.GetPacket(), 11), QByteArray("TMSG\x02\x04\x03\x02\x01\x0B\x00", 11));
    QCOMPARE(withIds.GetModuleID(), 2);
    QCOMPARE(withIds.GetTargetID(), 0x01020304u);
}

void TestPacketLayer::padsShortGroupTags()
{
    CPacketLayerWrapper packet("AB", 0, 0);
    QCOMPARE(QByteArray(packet.GetPacket(), 4), QByteArray("AB\0\0", 4));
    QCOMPARE(packet.GetGroup(), QStringLiteral("AB"));

    // The group field has a fixed width, so a longer name is cut to its first four characters.
    CPacketLayerWrapper fromString(QStringLiteral("GLOBAL"), 1, 2);
    QCOMPARE(QByteArray(fromString.GetPacket(), 4), QByteArray("GLOB"));
}

void TestPacketLayer::walksSubPackets()
{
    const QByteArray raw =
        TestPacket("LOBB", 1, 99).Sub(Bytes().Tag("LLSL").U32(0x11223344)).Sub(Bytes().Tag("LEND")).Build();
    CPacketLayerWrapper packet(raw);
    // 11 for the header, 2 + 8 for the first sub-packet and 2 + 4 for the second make 27.
    QCOMPARE(packet.GetPacketSize(), 27);

    QVERIFY(packet.GetNext());
    // The reported length leaves out the two length bytes but includes the tag: 4 + 4 = 8.
    QCOMPARE(packet.GetPayloadLength(), 8);
    QCOMPARE(packet.GetPayloadTag(), QStringLiteral("LLSL"));
    QCOMPARE(packet.GetPayloadData(), Bytes().Tag("LLSL").U32(0x11223344).Data());
    // The payload points into the wrapper's own buffer, past the 11 header bytes and the 2 length
    // bytes.
    QCOMPARE(packet.GetPayload(), packet.GetPacket() + 13);

    QVERIFY(packet.GetNext());
    QCOMPARE(packet.GetPayloadLength(), 4);
    QCOMPARE(packet.GetPayloadTag(), QStringLiteral("LEND"));

    QVERIFY(!packet.GetNext());
    QVERIFY(!packet.HasError());
    QCOMPARE(packet.GetPayload(), nullptr);
    QCOMPARE(packet.GetGroup(), QStringLiteral("LOBB"));
    QCOMPARE(packet.GetModuleID(), 1);
    QCOMPARE(packet.GetTargetID(), 99u);
}

void TestPacketLayer::walksHeaderOnlyPacket()
{
    CPacketLayerWrapper packet(TestPacket("GLOB", 0, 0).Build());
    QVERIFY(!packet.GetNext());
    QVERIFY(!packet.HasError());
    QCOMPARE(packet.GetPayload(), nullptr);
    QCOMPARE(packet.GetPayloadLength(), 0);
    QVERIFY(packet.GetPayloadTag().isEmpty());
}

void TestPacketLayer::readsTagUpToZeroByte()
{
    // The tag still takes four bytes on the wire; only its text form stops at the zero, so the C
    // is not seen.
    CPacketLayerWrapper packet(TestPacket("GLOB", 0, 0).Sub(QByteArray("AB\0C", 4)).Build());
    QVERIFY(packet.GetNext());
    QCOMPARE(packet.GetPayloadTag(), QStringLiteral("AB"));
}

void TestPacketLayer::defaultInstanceRefusesToBuild()
{
    CPacketLayerWrapper packet;
    QVERIFY(!packet.AddPacket("TAGx", 4));
    QVERIFY(!packet.HasBuffer());
    QCOMPARE(packet.GetPacket(), nullptr);
    QVERIFY(packet.GetGroup().isEmpty());
    QVERIFY(packet.GetPayloadTag().isEmpty());
    QVERIFY(!packet.GetNext());
}

void TestPacketLayer::buildingStopsAtTheSizeLimit()
{
    // Header 11 + length field 2 + payload must stay within 32767.
    const int largest = CPacketLayerWrapper::MaxPacketSize - 13;
    // One byte longer than the largest payload (32754), so the oversized call below still has real
    // memory behind its length.
    const QByteArray payload(largest + 1, 'x');

    CPacketLayerWrapper fits("BIGP", 0, 0);
    QVERIFY(fits.AddPacket(payload.constData(), quint16(largest)));
    QCOMPARE(int(fits.GetPacketSize()), CPacketLayerWrapper::MaxPacketSize);
    // A refused sub-packet must leave the packet as it was, which the unchanged size shows.
    QVERIFY(!fits.AddPacket("TAGx", 4));
    QCOMPARE(int(fits.GetPacketSize()), CPacketLayerWrapper::MaxPacketSize);

    CPacketLayerWrapper tooBig("BIGP", 0, 0);
    QVERIFY(!tooBig.AddPacket(payload.constData(), quint16(largest + 1)));
    QCOMPARE(tooBig.GetPacketSize(), 11);
    // 70000 does not fit 16 bits and would wrap to 4464, a length that fits, so the size has to be
    // checked before it is narrowed.
    QVERIFY(!tooBig.AddPacket(QByteArray(70000, 'y')));
    QCOMPARE(tooBig.GetPacketSize(), 11);
}

void TestPacketLayer::buildingNeedsAWholeTag_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("one byte") << 1 << false;
    QTest::newRow("three bytes") << 3 << false;
    QTest::newRow("the tag alone") << 4 << true;
    QTest::newRow("tag and data") << 5 << true;
}

void TestPacketLayer::buildingNeedsAWholeTag()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);

    // Whatever the builder accepts, the walk must accept too.
    CPacketLayerWrapper built("LOBB", 0, 0);
    QCOMPARE(built.AddPacket("LEND!", quint16(length)), accepted);
    QCOMPARE(built.AddPacket(QByteArray("LEND!", length)), accepted);
    // Each accepted call adds its length plus two, and both overloads are called: for length 5
    // that is 11 + 2 * 7 = 25.
    QCOMPARE(int(built.GetPacketSize()), 11 + (accepted ? 2 * (length + 2) : 0));

    CPacketLayerWrapper walked(built.ToByteArray());
    int count = 0;
    while (walked.GetNext())
        ++count;
    QVERIFY(!walked.HasError());
    QCOMPARE(count, accepted ? 2 : 0);
}

void TestPacketLayer::builtPacketRoundTrips()
{
    CPacketLayerWrapper built("PKRT", 2, 4711);
    QVERIFY(built.AddPacket(Bytes().Tag("TMSG").U32(4711)));
    QVERIFY(built.AddPacket(Bytes().Tag("TCHT").Raw("hello")));

    CPacketLayerWrapper walked(built.ToByteArray());
    QStringList tags;
    while (walked.GetNext())
        tags << walked.GetPayloadTag();
    QVERIFY(!walked.HasError());
    QCOMPARE(tags, QStringList({"TMSG", "TCHT"}));
}

void TestPacketLayer::rejectsMalformedPackets_data()
{
    QTest::addColumn<QByteArray>("raw");
    // The number of sub-packets the walk still hands out before it meets the damage; 0 where the
    // header or the total size is already wrong.
    QTest::addColumn<int>("goodSubPackets");

    const QByteArray good = Bytes().Tag("GOOD").U32(1);
    QTest::newRow("empty buffer") << QByteArray() << 0;
    QTest::newRow("truncated header") << QByteArray("LOBB\0\0\0", 7) << 0;
    // A length of 0 would not move the walk forward, so accepting it would loop on the same spot.
    QTest::newRow("zero-length sub-packet") << TestPacket("LOBB", 0, 0).Raw(Bytes().U16(0).Tag("ZERO")).Build() << 0;
    // The length 3 matches the bytes present, but it is below the 6 needed for the length field
    // and a tag.
    QTest::newRow("sub-packet shorter than its header")
        << TestPacket("LOBB", 0, 0).Sub(good).Raw(Bytes().U16(3).U8(1)).Build() << 1;
    QTest::newRow("sub-packet past the end")
        << TestPacket("LOBB", 0, 0).Sub(good).Raw(Bytes().U16(40).Tag("LONG")).Build() << 1;
    QTest::newRow("length field cut off") << TestPacket("LOBB", 0, 0).Sub(good).Raw(QByteArray(1, '\x06')).Build() << 1;
    // The data is 11 + 10 = 21 bytes long; a size field of 40, or of 11 in the next row,
    // contradicts that, so not even the intact sub-packet is handed out.
    QTest::newRow("size field larger than data") << TestPacket("LOBB", 0, 0).Sub(good).Build(40) << 0;
    QTest::newRow("size field smaller than data") << TestPacket("LOBB", 0, 0).Sub(good).Build(11) << 0;
}

void TestPacketLayer::rejectsMalformedPackets()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, goodSubPackets);

    // A heap copy of exactly the bytes, so AddressSanitizer sees any read past them.
    std::unique_ptr<char[]> exact(new char[size_t(qMax(1, raw.size()))]);
    memcpy(exact.get(), raw.constData(), size_t(raw.size()));

    // The copy has at least one byte to allocate, but the true size is passed on, so the empty row
    // really tests a size of 0.
    CPacketLayerWrapper packet(exact.get(), raw.size());
    int walked = 0;
    while (packet.GetNext()) {
        QVERIFY(packet.GetPayload() != nullptr);
        QVERIFY(packet.GetPayloadLength() >= 4);
        ++walked;
        // Turns a walk that does not advance into a failure instead of a hang.
        QVERIFY(walked < 100);
    }
    QCOMPARE(walked, goodSubPackets);
    QVERIFY(packet.HasError());
    // The error is final: another call does not resume the walk, and no payload is left from the
    // last good step.
    QVERIFY(!packet.GetNext());
    QCOMPARE(packet.GetPayload(), nullptr);
    QCOMPARE(packet.GetPayloadLength(), 0);
}

void TestPacketLayer::acceptsOnlyTheCompletePacket()
{
    const QByteArray full =
        TestPacket("TRNL", 0, 5).Sub(Bytes().Tag("TRI2").U32(7).U16(3)).Sub(Bytes().Tag("TPLY").U8(1)).Build();
    auto walk = [](const QByteArray& bytes, bool* pError) {
        std::unique_ptr<char[]> exact(new char[size_t(qMax(1, bytes.size()))]);
        memcpy(exact.get(), bytes.constData(), size_t(bytes.size()));
        CPacketLayerWrapper packet(exact.get(), bytes.size());
        int n = 0;
        while (packet.GetNext())
            ++n;
        *pError = packet.HasError();
        return n;
    };

    // The full packet has 11 + 12 + 7 = 30 bytes. A cut at 23 falls exactly between the
    // sub-packets, so only the total size in the header can reveal it.
    for (int cut = 0; cut < full.size(); ++cut) {
        bool error = false;
        walk(full.left(cut), &error);
        QVERIFY2(error, qPrintable(QStringLiteral("prefix of %1 bytes accepted").arg(cut)));
    }
    for (int extra = 1; extra <= 3; ++extra) {
        bool error = false;
        walk(full + QByteArray(extra, '\x01'), &error);
        QVERIFY(error);
    }
    // Starts with the opposite of the expected value, so the check passes only if the walk really
    // wrote it.
    bool error = true;
    QCOMPARE(walk(full, &error), 2);
    QVERIFY(!error);
}

void TestPacketLayer::largeSizeFieldEndsWalk()
{
    // A size field beyond the signed 16-bit range: copied, never walked.
    QByteArray raw = TestPacket("HUGE", 0, 0).Raw(QByteArray(40000 - 11, '\0')).Build();
    // The size field agrees with the data here, so 40000 must be refused for being above 32767 and
    // not for a mismatch.
    CPacketLayerWrapper packet(raw);
    QVERIFY(!packet.GetNext());
    QVERIFY(packet.HasError());
}

// Supplies a main() without a GUI application. The include after it is needed because a Q_OBJECT
// class defined in a .cpp file has its moc output compiled in there.
QTEST_GUILESS_MAIN(TestPacketLayer)
#include "tst_packetlayer.moc"
