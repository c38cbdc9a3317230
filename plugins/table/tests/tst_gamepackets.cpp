#include "CTableFixture.h"
#include "GamePackets.h"
#include "TestPacket.h"

#include <QTest>

#include <functional>

using namespace GamePackets;

// The readers of the in-game packets the engine applies: the fields at their
// offsets, pot counts held at what a table shows, and every prefix of a good
// packet refused with the caller's record left as it was.
class TestGamePackets : public QObject
{
    Q_OBJECT

private slots:
    void gameStart();
    void gameStartWithoutSeats();
    void potRecords();
    void potCountHeldAtTheTablesPots();
    void cardsAndMove();
    void prefixesRefusedAndRecordKept_data();
    void prefixesRefusedAndRecordKept();
};

namespace {

QByteArray GameStartPacket(quint8 seatCount = 6)
{
    Bytes b = CTableFixture::TablePacket(1001, "GBGN");
    b.U32(4711).Raw(QByteArray(19, '\0')).Latin1("Holdem table", 20).Tag("HOLD").U8('N').U8('R').U8('E');
    b.U32(20).U32(40).U32(10).U32(20).U8(3).U8(0).U8(4).U8(seatCount).U32(0);
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U16(quint16(seat + 1));
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U32(quint32(1000 * (seat + 1)));
    return b;
}

// A pot record of "CH2P": amount, rake, each seat's chips.
void ChipsPot(Bytes& b, quint32 amount)
{
    b.U32(amount).U32(amount / 10);
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U32(quint32(seat));
}

QByteArray ChipsIntoPotsPacket(quint8 count, int records)
{
    Bytes b = CTableFixture::TablePacket(1001, "CH2P");
    b.U32(4711).U32(88).U8(count);
    for (int i = 0; i < records; ++i)
        ChipsPot(b, quint32(100 * (i + 1)));
    return b;
}

QByteArray WinningChancesPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "WCHA");
    b.U32(4711).U32(89).U8(1);
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U32(quint32(seat == 2 ? 6500 : seat == 5 ? 3500 : 0));
    b.U32(1).U32(900);
    return b;
}

QByteArray DealGameCardsPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "DGCD");
    b.U32(4711).U32(90).U8(9).U8(2).U8(3).U8(3).U8(7).U8(8).U8(51);
    return b;
}

QByteArray RemoveCardsPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "RMVC");
    b.U8(2).U8(12).U8(25);
    return b;
}

QByteArray PlayerMovePacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "PLMV");
    b.U32(4711).U32(91).U8(2).U8(3).U16(4);
    for (int i = 0; i < MoveDataWords; ++i)
        b.U32(quint32(i * 10));
    b.U8(0);
    return b;
}

// Reads the packet into a record that starts marked; true when taken, and
// whether the refused record kept its mark.
using Reader = std::function<bool(const QByteArray&, bool* kept)>;

template <typename Record> Reader Marked(bool (*read)(const QByteArray&, Record&), quint32 Record::*field)
{
    return [read, field](const QByteArray& packet, bool* kept) {
        Record record;
        record.*field = 0xA5A5A5A5;
        const bool ok = read(packet, record);
        *kept = record.*field == 0xA5A5A5A5;
        return ok;
    };
}

} // namespace

Q_DECLARE_METATYPE(Reader)

void TestGamePackets::gameStart()
{
    SGameStart s;
    QVERIFY(ReadGameStart(GameStartPacket(), s));
    QCOMPARE(s.gameId, 4711u);
    QCOMPARE(s.tableName, QStringLiteral("Holdem table"));
    QCOMPARE(s.gameCode, QByteArray("HOLD"));
    QCOMPARE(s.limit, 'N');
    QCOMPARE(s.moneyType, 'E');
    QCOMPARE(s.stakesHigh, 40u);
    QCOMPARE(s.bigBlind, 20u);
    QCOMPARE(s.dealer, quint8(3));
    QCOMPARE(s.currentSeat, quint8(4));
    QCOMPARE(s.seatCount, quint8(6));
    QCOMPARE(s.states[9], quint16(10));
    QCOMPARE(s.money[0], 1000u);
    QCOMPARE(s.money[9], 10000u);
    QCOMPARE(int(QByteArray(GameStartPacket()).size()), GameStartSize);
}

void TestGamePackets::gameStartWithoutSeats()
{
    SGameStart s;
    s.gameId = 1;
    QVERIFY(!ReadGameStart(GameStartPacket(0), s));
    QCOMPARE(s.gameId, 1u);
}

void TestGamePackets::potRecords()
{
    SChipsIntoPots chips;
    QVERIFY(ReadChipsIntoPots(ChipsIntoPotsPacket(2, 2), chips));
    QCOMPARE(chips.moveId, 88u);
    QCOMPARE(chips.pots.size(), 2);
    QCOMPARE(chips.pots[1].amount, 200u);
    QCOMPARE(chips.pots[1].rake, 20u);
    QCOMPARE(chips.pots[1].seats[9], 9u);

    SWinningChances chances;
    QVERIFY(ReadWinningChances(WinningChancesPacket(), chances));
    QCOMPARE(chances.gameId, 4711u);
    QCOMPARE(chances.moveId, 89u);
    QCOMPARE(chances.pots.size(), 1);
    QCOMPARE(chances.pots[0].chances[2], 6500);
    QCOMPARE(chances.pots[0].chances[5], 3500);
    QCOMPARE(chances.pots[0].state, 1u);
    QCOMPARE(chances.pots[0].amount, 900u);
}

// A count above the nine pots a table shows reads nine records, the rest are
// not needed; a count the records do not fill refuses the packet.
void TestGamePackets::potCountHeldAtTheTablesPots()
{
    SChipsIntoPots chips;
    QVERIFY(ReadChipsIntoPots(ChipsIntoPotsPacket(200, CGameModel::MaxPots), chips));
    QCOMPARE(chips.pots.size(), CGameModel::MaxPots);
    QVERIFY(!ReadChipsIntoPots(ChipsIntoPotsPacket(3, 2), chips));
    QCOMPARE(chips.pots.size(), CGameModel::MaxPots);
}

void TestGamePackets::cardsAndMove()
{
    SDealGameCards deal;
    QVERIFY(ReadDealGameCards(DealGameCardsPacket(), deal));
    QCOMPARE(deal.moveId, 90u);
    QCOMPARE(deal.dealType, quint8(9));
    QCOMPARE(deal.seat, quint8(2));
    QCOMPARE(deal.nextSeat, quint8(3));
    QCOMPARE(deal.cards, QByteArray("\x07\x08\x33", 3));

    QByteArray removed;
    QVERIFY(ReadRemoveCards(RemoveCardsPacket(), removed));
    QCOMPARE(removed, QByteArray("\x0c\x19", 2));

    SPlayerMove move;
    QVERIFY(ReadPlayerMove(PlayerMovePacket(), move));
    QCOMPARE(move.moveId, 91u);
    QCOMPARE(move.seat, quint8(2));
    QCOMPARE(move.next, quint8(3));
    QCOMPARE(move.move, quint16(4));
    QCOMPARE(move.words[9], 90u);
}

void TestGamePackets::prefixesRefusedAndRecordKept_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<Reader>("reader");
    QTest::newRow("GBGN") << GameStartPacket() << Marked(&ReadGameStart, &SGameStart::gameId);
    QTest::newRow("WCHA") << WinningChancesPacket() << Marked(&ReadWinningChances, &SWinningChances::gameId);
    QTest::newRow("CH2P") << ChipsIntoPotsPacket(2, 2) << Marked(&ReadChipsIntoPots, &SChipsIntoPots::moveId);
    QTest::newRow("DGCD") << DealGameCardsPacket() << Marked(&ReadDealGameCards, &SDealGameCards::moveId);
    QTest::newRow("PLMV") << PlayerMovePacket() << Marked(&ReadPlayerMove, &SPlayerMove::moveId);
    QTest::newRow("RMVC") << RemoveCardsPacket() << Reader([](const QByteArray& packet, bool* kept) {
        QByteArray cards("kept");
        const bool ok = ReadRemoveCards(packet, cards);
        *kept = cards == "kept";
        return ok;
    });
}

void TestGamePackets::prefixesRefusedAndRecordKept()
{
    QFETCH(QByteArray, packet);
    QFETCH(Reader, reader);
    bool kept = false;
    QVERIFY(reader(packet, &kept));
    QVERIFY(!kept);
    QVERIFY2(reader(packet + QByteArray(7, '\x5a'), &kept), "appended bytes are the server's to add");
    for (int size = 0; size < packet.size(); ++size) {
        QVERIFY2(!reader(packet.left(size), &kept), QByteArray::number(size).constData());
        QVERIFY2(kept, QByteArray::number(size).constData());
    }
}

QTEST_MAIN(TestGamePackets)
#include "tst_gamepackets.moc"
