/*
 * Checks the byte format shared by CWireReader and CWireWriter: little-endian integers,
 * fixed-width texts and four-byte tags. Some tests decode literal bytes, others feed the writer's
 * output straight to the reader, so a change to the layout on one side alone fails here. Qt Test
 * runs each private slot as a test, except the one ending in _data, which supplies the rows for
 * the test it is named after.
 */
#include "CWireReader.h"
#include "CWireWriter.h"
#include "Tags.h"

#include <QTest>

class TestWireReader : public QObject
{
    Q_OBJECT

private slots:
    void readsLittleEndianFields();
    void failureIsStickyAndReadsNothing_data();
    void failureIsStickyAndReadsNothing();
    void fixedTextsStopAtZero();
    void writerMirrorsReader();
    void tagsAreLittleEndianValues();
};

void TestWireReader::readsLittleEndianFields()
{
    // The widths 1 + 2 + 4 + 8 use up all 15 bytes, and as every byte differs, a swapped or
    // skipped one changes a result.
    const QByteArray bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 15);
    CWireReader reader(bytes);
    QCOMPARE(reader.ReadU8(), quint8(0x01));
    QCOMPARE(reader.ReadU16(), quint16(0x0302));
    QCOMPARE(reader.ReadU32(), quint32(0x07060504));
    QCOMPARE(reader.ReadU64(), quint64(0x0F0E0D0C0B0A0908ULL));
    QVERIFY(reader.IsOk());
    QVERIFY(reader.AtEnd());
    QCOMPARE(reader.Remaining(), 0);
}

void TestWireReader::failureIsStickyAndReadsNothing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fieldSize");
    QTest::newRow("u16 from 1 byte") << 1 << 2;
    QTest::newRow("u32 from 3 bytes") << 3 << 4;
    QTest::newRow("u64 from 7 bytes") << 7 << 8;
    QTest::newRow("bytes from empty") << 0 << 1;
}

void TestWireReader::failureIsStickyAndReadsNothing()
{
    QFETCH(int, size);
    QFETCH(int, fieldSize);
    // The block holds just the bytes the reader is told of, so a read past them leaves the
    // allocation, where a memory checker can notice it. Size 0 still allocates one byte.
    std::unique_ptr<char[]> exact(new char[size_t(qMax(1, size))]);
    memset(exact.get(), 0x7F, size_t(qMax(1, size)));
    CWireReader reader(exact.get(), size);
    switch (fieldSize) {
    case 1: QCOMPARE(reader.ReadBytes(1), QByteArray()); break;
    case 2: QCOMPARE(reader.ReadU16(), quint16(0)); break;
    case 4: QCOMPARE(reader.ReadU32(), quint32(0)); break;
    case 8: QCOMPARE(reader.ReadU64(), quint64(0)); break;
    }
    QVERIFY(!reader.IsOk());
    // Sticky: even a read that would fit now fails.
    QCOMPARE(reader.ReadU8(), quint8(0));
    QVERIFY(!reader.IsOk());
    // A failed reader reports nothing left, although the short rows still hold unread bytes.
    QCOMPARE(reader.Remaining(), 0);
    QCOMPARE(reader.ReadRest(), QByteArray());
}

void TestWireReader::fixedTextsStopAtZero()
{
    const QByteArray bytes = CWireWriter()
                                 .WriteLatin1Fixed(QStringLiteral("Bob"), 12)
                                 .WriteUtf8Fixed(QString::fromUtf8("Zo\xC3\xAB"), 6)
                                 .WriteU8(0xAA)
                                 .Data();
    // 12 + 6 + 1 bytes: both texts are padded to their full width.
    QCOMPARE(bytes.size(), 19);
    CWireReader reader(bytes);
    QCOMPARE(reader.ReadLatin1(12), QStringLiteral("Bob"));
    QCOMPARE(reader.ReadUtf8(6), QString::fromUtf8("Zo\xC3\xAB"));
    QCOMPARE(reader.ReadU8(), quint8(0xAA));
    QVERIFY(reader.IsOk());

    // A full-width field without a zero byte is read to its width.
    CWireReader full(QByteArray("ABCDEFGHIJKL"));
    QCOMPARE(full.ReadLatin1(12), QStringLiteral("ABCDEFGHIJKL"));

    // Cutting never splits a UTF-8 sequence.
    const QByteArray cut = CWireWriter().WriteUtf8Fixed(QString::fromUtf8("a\xC3\xAB"), 2).Data();
    // The text takes three bytes; a plain cut at two would keep 0xC3 alone, so a zero fills that
    // place. The explicit length keeps this zero in the expected value.
    QCOMPARE(cut, QByteArray("a\0", 2));
}

void TestWireReader::writerMirrorsReader()
{
    const QByteArray bytes =
        CWireWriter().WriteU8(7).WriteU16(0xBEEF).WriteU32(0xDEADBEEF).WriteI32(-2).WriteTag("AB").Data();
    CWireReader reader(bytes);
    QCOMPARE(reader.ReadU8(), quint8(7));
    QCOMPARE(reader.ReadU16(), quint16(0xBEEF));
    QCOMPARE(reader.ReadU32(), quint32(0xDEADBEEF));
    QCOMPARE(reader.ReadI32(), qint32(-2));
    // A tag shorter than four characters is filled up with zeros.
    QCOMPARE(reader.ReadBytes(4), QByteArray("AB\0\0", 4));
    QVERIFY(reader.AtEnd());
}

void TestWireReader::tagsAreLittleEndianValues()
{
    // 'M' is 0x4D and comes first, so it lands in the lowest byte; 'E', 0x45, lands in the
    // highest.
    QCOMPARE(KvTag("M2PE"), 0x4550324Du);
    QCOMPARE(KvTagFromBytes("M2PE"), KvTag("M2PE"));
    CWireReader reader(QByteArray("SCOE"));
    QCOMPARE(reader.ReadTag(), KvTag("SCOE"));
}

QTEST_GUILESS_MAIN(TestWireReader)
#include "tst_wirereader.moc"
