/*
 * Builds complete end-of-hand packets byte by byte and checks what the readers make of them, with
 * no game engine involved. Three builders give one good packet each; the tests read it into a
 * result struct, or shorten, lengthen or corrupt it and look at the verdict. Thin adapters bring
 * the three readers to one signature, so that a single data-driven test can run over them. The
 * corrupting tests write at fixed offsets, so a new field order or size in a builder has to be
 * carried over to them.
 */
#include "CTableFixture.h"
#include "PotPackets.h"
#include "TestPacket.h"

#include <QTest>

using namespace PotPackets;

// The readers of the end-of-hand packets: the fields at their offsets, every
// prefix of a good packet refused, appended bytes ignored, and a bad winner
// record refusing the whole packet.
class TestPotPackets : public QObject
{
    Q_OBJECT

private slots:
    void potWinners();
    void badBeatReturn();
    void jackpotHit();
    void jackpotFlagOnly();
    void prefixesRefusedAndAppendedBytesIgnored_data();
    void prefixesRefusedAndAppendedBytesIgnored();
    void winnerRecordWithoutItsTag();
    void countsLargerThanThePacket();
};

namespace {

// The count byte sits at offset 20: 12 bytes from TablePacket, then game id and move id with four
// bytes each. A record takes 17 bytes (tag 4, three single bytes, amount 4, five cards, kicker),
// so the two records start at 21 and 38.
QByteArray PotWinnersPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "PWIN");
    b.U32(4711).U32(77).U8(2);
    b.Tag("WINR").U8(1).U8(3).U8(0).U32(1500).U8(0).U8(13).U8(26).U8(39).U8(12).U8(11);
    b.Tag("WINR").U8(2).U8(5).U8(1).U32(250).U8(1).U8(2).U8(3).U8(4).U8(20).U8(255);
    return b;
}

// The eight values all differ, so two fields read in the wrong order show up in badBeatReturn.
QByteArray BadBeatPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "NBBR");
    b.U32(4711).U32(78).U8(4).U8(1).U32(900).U32(100).U32(9650).U32(9000);
    return b;
}

// There is no game or move id here: the flag is at 12, the money type at 13, the hand count at 14.
// Two hands of six bytes, a seat and five cards, fill 15 to 26, which puts the winner count at 27.
QByteArray JackpotPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "JCKH");
    b.U8(1).U8('R').U8(2);
    b.U8(1).U8(0).U8(13).U8(26).U8(39).U8(12);
    b.U8(4).U8(8).U8(9).U8(10).U8(11).U8(12);
    b.U8(2).U8(1).U32(50000).U8(4).U32(25000);
    return b;
}

using Reader = bool (*)(const QByteArray&);

// The readers take different result types; these adapters pass null for the result and keep only
// the verdict, which must come out the same without a place to store the fields.
bool ReadWinners(const QByteArray& p)
{
    return ReadPotWinners(p, nullptr);
}
bool ReadBadBeat(const QByteArray& p)
{
    return ReadBadBeatReturn(p, nullptr);
}
bool ReadJackpot(const QByteArray& p)
{
    return ReadJackpotHit(p, nullptr);
}

} // namespace

// Lets the function pointer travel through a test data column, which stores its values by meta
// type.
Q_DECLARE_METATYPE(Reader)

void TestPotPackets::potWinners()
{
    SPotWinners w;
    QVERIFY(ReadPotWinners(PotWinnersPacket(), &w));
    QCOMPARE(w.moveId, 77u);
    QCOMPARE(w.winners.size(), 2);
    const SWinner& first = w.winners.at(0);
    QCOMPARE(first.winType, quint8(1));
    QCOMPARE(first.seat, quint8(3));
    QCOMPARE(first.pot, quint8(0));
    QCOMPARE(first.amount, 1500u);
    // Cards 0, 13, 26, 39 and 12 are 00 0d 1a 27 0c in hex; comparing text makes a failure
    // readable.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(first.cards), 5).toHex(), QByteArray("000d1a270c"));
    QCOMPARE(first.kicker, quint8(11));
    const SWinner& second = w.winners.at(1);
    QCOMPARE(second.winType, quint8(2));
    QCOMPARE(second.seat, quint8(5));
    QCOMPARE(second.pot, quint8(1));
    QCOMPARE(second.amount, 250u);
    QCOMPARE(second.kicker, quint8(255));

    // No winner at all is a complete packet too.
    Bytes none = CTableFixture::TablePacket(1001, "PWIN");
    none.U32(4711).U32(5).U8(0);
    // The struct still holds two winners from the first read, so this also proves that a read
    // replaces the list and does not append to it.
    QVERIFY(ReadPotWinners(none, &w));
    QCOMPARE(w.moveId, 5u);
    QVERIFY(w.winners.isEmpty());
}

void TestPotPackets::badBeatReturn()
{
    SBadBeatReturn r;
    QVERIFY(ReadBadBeatReturn(BadBeatPacket(), &r));
    QCOMPARE(r.gameId, 4711u);
    QCOMPARE(r.moveId, 78u);
    QCOMPARE(r.seat, quint8(4));
    QCOMPARE(r.pot, quint8(1));
    QCOMPARE(r.amount, 900u);
    QCOMPARE(r.potAfter, 100u);
    QCOMPARE(r.winningChance, 9650u);
    QCOMPARE(r.cutoff, 9000u);
}

void TestPotPackets::jackpotHit()
{
    SJackpotHit j;
    QVERIFY(ReadJackpotHit(JackpotPacket(), &j));
    QCOMPARE(j.hit, quint8(1));
    QCOMPARE(j.moneyType, 'R');
    QCOMPARE(j.hands.size(), 2);
    QCOMPARE(j.hands.at(1).seat, quint8(4));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(j.hands.at(1).cards), 5).toHex(), QByteArray("08090a0b0c"));
    QCOMPARE(j.winners.size(), 2);
    QCOMPARE(j.winners.at(0).seat, quint8(1));
    QCOMPARE(j.winners.at(0).amount, 50000u);
    QCOMPARE(j.winners.at(1).seat, quint8(4));
    QCOMPARE(j.winners.at(1).amount, 25000u);
}

void TestPotPackets::jackpotFlagOnly()
{
    // Another flag needs nothing after it; the lists stay empty.
    Bytes b = CTableFixture::TablePacket(1001, "JCKH");
    b.U8(0);
    SJackpotHit j;
    QVERIFY(ReadJackpotHit(b, &j));
    QCOMPARE(j.hit, quint8(0));
    QVERIFY(j.hands.isEmpty());
    QVERIFY(j.winners.isEmpty());
}

void TestPotPackets::prefixesRefusedAndAppendedBytesIgnored_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<Reader>("reader");
    // The cast turns the function into exactly the pointer type the column was declared with.
    QTest::newRow("PWIN") << PotWinnersPacket() << Reader(ReadWinners);
    QTest::newRow("NBBR") << BadBeatPacket() << Reader(ReadBadBeat);
    QTest::newRow("JCKH") << JackpotPacket() << Reader(ReadJackpot);
}

void TestPotPackets::prefixesRefusedAndAppendedBytesIgnored()
{
    QFETCH(QByteArray, packet);
    QFETCH(Reader, reader);
    // Stops one byte short of the full size, so the empty packet is tried too and the whole one is
    // left to the check after the loop.
    for (int n = 0; n < packet.size(); ++n)
        QVERIFY2(!reader(packet.left(n)), qPrintable(QStringLiteral("prefix of %1 bytes taken").arg(n)));
    QVERIFY(reader(packet));
    QVERIFY(reader(packet + QByteArray(5, '\x7f')));
}

void TestPotPackets::winnerRecordWithoutItsTag()
{
    QByteArray packet = PotWinnersPacket();
    // Offset 38 is the tag of the second record. The first one stays good, so a reader that stored
    // records as it went would be caught here.
    packet.replace(21 + 17, 4, "WINX");
    SPotWinners w;
    w.moveId = 1;
    QVERIFY(!ReadPotWinners(packet, &w));
    // Nothing of it reached the caller.
    QCOMPARE(w.moveId, 1u);
    QVERIFY(w.winners.isEmpty());
}

void TestPotPackets::countsLargerThanThePacket()
{
    QByteArray winners = PotWinnersPacket();
    // Announces 255 records where two follow; the reader must stop at the end of the bytes.
    winners[20] = char(255);
    QVERIFY(!ReadPotWinners(winners, nullptr));
    QByteArray hands = JackpotPacket();
    hands[14] = char(200);
    QVERIFY(!ReadJackpotHit(hands, nullptr));
    QByteArray jackpotWinners = JackpotPacket();
    // Offset 27 is the winner count, behind two hands of six bytes: nine winners announced, two
    // present.
    jackpotWinners[15 + 12] = char(9);
    QVERIFY(!ReadJackpotHit(jackpotWinners, nullptr));
}

QTEST_MAIN(TestPotPackets)
#include "tst_potpackets.moc"
