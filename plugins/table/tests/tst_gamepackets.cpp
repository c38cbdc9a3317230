/*
 * Builds one good sample of each in-game packet, byte by byte, and checks what the readers make of
 * it. The builders put a different number in nearly each field, so a reader that is off by a byte
 * or a slot returns a visibly wrong value. Refusals go through a common reader type that plants a
 * mark in a fresh record, runs the reader and tells both whether the packet was taken and whether
 * the mark survived. The same samples are then cut short, lengthened or given bad seats, and a
 * message handler installed for the moment of reading collects the log lines.
 */
#include "CTableFixture.h"
#include "GamePackets.h"
#include "Tags.h"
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
    void handFlowRecords();
    void playerRecords();
    void seatsAndKinds_data();
    void seatsAndKinds();
    void prefixesRefusedAndRecordKept_data();
    void prefixesRefusedAndRecordKept();
    void logLines_data();
    void logLines();
};

namespace {

// The order and widths of the calls are the layout the reader expects. The seat count is open to
// the caller so that a table with none can be made from an otherwise good packet.
QByteArray GameStartPacket(quint8 seatCount = 6)
{
    Bytes b = CTableFixture::TablePacket(1001, "GBGN");
    b.U32(4711).Raw(QByteArray(19, '\0')).Latin1("Holdem table", 20).Tag("HOLD").U8('N').U8('R').U8('E');
    // Stakes 20 and 40, blinds 10 and 20, dealer 3, one byte not checked here, current seat 4,
    // then the seat count.
    b.U32(20).U32(40).U32(10).U32(20).U8(3).U8(0).U8(4).U8(seatCount).U32(0);
    // Arrays are sent for the maximum of seats, whatever the seat count says: state seat + 1 and
    // later money 1000 * (seat + 1), so seat 9 has 10 and 10000.
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U16(quint16(seat + 1));
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U32(quint32(1000 * (seat + 1)));
    return b;
}

// A pot record of "CH2P": amount, rake, each seat's chips.
void ChipsPot(Bytes& b, quint32 amount)
{
    // The rake is a tenth of the amount, 20 for a pot of 200, and each seat's chips equal its
    // number, so a shifted read can't pass.
    b.U32(amount).U32(amount / 10);
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U32(quint32(seat));
}

// The count written and the records added are separate, so a packet can claim more pots than it
// carries.
QByteArray ChipsIntoPotsPacket(quint8 count, int records)
{
    Bytes b = CTableFixture::TablePacket(1001, "CH2P");
    b.U32(4711).U32(88).U8(count);
    // Pots hold 100, 200, 300 and so on, which tells from a value which record it was read from.
    for (int i = 0; i < records; ++i)
        ChipsPot(b, quint32(100 * (i + 1)));
    return b;
}

QByteArray WinningChancesPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "WCHA");
    b.U32(4711).U32(89).U8(1);
    // Only seats 2 and 5 have a chance, 6500 and 3500, which add up to 10000; the others are 0.
    // The pot's state and amount follow the seats.
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        b.U32(quint32(seat == 2 ? 6500 : seat == 5 ? 3500 : 0));
    b.U32(1).U32(900);
    return b;
}

QByteArray DealGameCardsPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "DGCD");
    // After the two ids come deal type 9, seat 2, next seat 3 and the count 3, then as many card
    // bytes as the count says.
    b.U32(4711).U32(90).U8(9).U8(2).U8(3).U8(3).U8(7).U8(8).U8(51);
    return b;
}

QByteArray RemoveCardsPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "RMVC");
    // The count 2 comes first and the two cards after it; there is no game or move id in this
    // packet.
    b.U8(2).U8(12).U8(25);
    return b;
}

QByteArray PlayerMovePacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "PLMV");
    b.U32(4711).U32(91).U8(2).U8(3).U16(4);
    // Word i holds i * 10, so word 9 reads 90.
    for (int i = 0; i < MoveDataWords; ++i)
        b.U32(quint32(i * 10));
    // This last byte has no field in the checks, but it belongs to the packet's length: without it
    // the packet is refused.
    b.U8(0);
    return b;
}

QByteArray GameStatePacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "GSCD");
    b.U16(5).U8(3);
    return b;
}

// Both values can be set, because whether a seat is accepted depends on the game id as well.
QByteArray ButtonMovePacket(quint32 gameId = 4711, quint8 seat = 4)
{
    Bytes b = CTableFixture::TablePacket(1001, "BTMV");
    b.U32(gameId).U8(seat);
    return b;
}

QByteArray DeckCutPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "CUTD");
    b.U8(6).U8(15);
    return b;
}

QByteArray ShowdownPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "SDWN");
    b.U32(4711).U32(92).U8(1).U8(3);
    return b;
}

QByteArray TableLevelPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "TLIN");
    b.U32(77).U8(4).U16(0).U8('S');
    // Stake i is 100 + i, so stakes[11] has to read 111.
    for (int i = 0; i < LevelStakes; ++i)
        b.U32(quint32(100 + i));
    // Enrolled, remaining players, remaining tables, an unchecked word, start chips, the start and
    // end of the break, the end of the level and the games left. The numbers differ, so two
    // swapped fields show.
    b.U16(180).U16(60).U16(7).U32(0).U32(1500).U32(1000).U32(2000).U32(3000).U16(9);
    return b;
}

QByteArray DealCardsPacket()
{
    Bytes b = CTableFixture::TablePacket(1001, "DCDS");
    b.U32(4711).U32(93).U16(4).U8(2).U8(5).U8(0);
    // The bytes count up from 0 over all seats, seven to a seat, so card c of seat s is 7 * s + c.
    for (int i = 0; i < CGameModel::MaxSeats * SDealCards::SeatBytes; ++i)
        b.U8(quint8(i));
    return b;
}

QByteArray BurnCardsPacket(quint8 count = 2)
{
    Bytes b = CTableFixture::TablePacket(1001, "BURN");
    b.U32(4711).U32(94).U8(count);
    return b;
}

QByteArray ChipsReturnedPacket(quint8 seat = 3)
{
    Bytes b = CTableFixture::TablePacket(1001, "CR2P");
    b.U32(4711).U32(95).U8(seat).U32(250).U32(50);
    return b;
}

QByteArray MoveRequestPacket(quint8 seat = 2)
{
    Bytes b = CTableFixture::TablePacket(1001, "RQMV");
    b.U32(4711).U32(96).U8(seat);
    // Each button is a 16-bit type followed by a 32-bit value: 1 and 10, 2 and 20, up to 4 and 40.
    // Type and value alternate, they aren't two arrays.
    for (int i = 0; i < MoveRequestButtons; ++i)
        b.U16(quint16(i + 1)).U32(quint32(10 * (i + 1)));
    // Slider shown, its minimum 20, maximum 900 and extra 5, then 15 seconds, an unchecked word
    // and a time bank of 30.
    b.U8(1).U32(20).U32(900).U32(5).U8(15).U32(0).U16(30);
    return b;
}

QByteArray PlayerStatePacket(quint8 seat = 7)
{
    Bytes b = CTableFixture::TablePacket(1001, "PSTS");
    // The two bytes of 0x0102 differ, so a read in the wrong byte order would give 0x0201.
    b.U8(seat).U16(0x0102);
    return b;
}

QByteArray PlayerDetailsPacket(quint8 seat = 5)
{
    Bytes b = CTableFixture::TablePacket(1001, "PLYD");
    // The two texts are given with their field widths, 12 and 40; the fields behind them sit at
    // fixed offsets however short the text is.
    b.Tag("BYIN").U8(seat).Latin1("Norbert", 12).Latin1("from the coast", 40).U8(1).U16(33).U8(0);
    b.U32(5000).U16(0x0003).U32(12345).U8(4).U8(2).U32(750);
    return b;
}

QByteArray MoveTimePacket(const char* kind = "UTTM", quint8 seat = 8)
{
    Bytes b = CTableFixture::TablePacket(1001, "PMTC");
    b.Tag(kind).U8(seat).U16(45);
    return b;
}

QByteArray WaitingListPlacePacket()
{
    // Unlike the other samples this one isn't begun by TablePacket: its own tag comes first and
    // the table's number after it.
    Bytes b;
    b.Tag("IPWR").U32(1001).U8(3);
    return b;
}

// Reads the packet into a record that starts marked; true when taken, and
// whether the refused record kept its mark.
using Reader = std::function<bool(const QByteArray&, bool* kept)>;

// Turns a typed reader into the common Reader, so that one test body serves many packets. Field is
// deduced from the member pointer, and a mark passed in must have exactly that type. The mark must
// also differ from the value the good packet carries, or a taken packet would look like one that
// left the record alone.
template <typename Record, typename Field = quint32>
Reader Marked(bool (*read)(const QByteArray&, Record&), Field Record::*field, Field mark = Field(0xA5A5A5A5))
{
    return [read, field, mark](const QByteArray& packet, bool* kept) {
        // A new record for each call, so one run of a reader can't influence the next. Only the
        // marked field is given a value here and only that one is compared.
        Record record;
        record.*field = mark;
        const bool ok = read(packet, record);
        *kept = record.*field == mark;
        return ok;
    };
}

// The warnings logged while a reader runs.
QStringList g_warnings;

// Qt takes a plain function pointer as its message handler, which can't carry state, hence the
// global list. Messages of other types are swallowed while it is installed, and nothing is passed
// on to the former handler.
void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

// Builds the expected log line. The size is taken from the very packet handed to the reader, so
// for a cut one it is the cut length.
QString Dropped(const char* tag, const QByteArray& packet, const char* why)
{
    return QStringLiteral("%1 packet of %2 bytes dropped: %3")
        .arg(QLatin1String(tag))
        .arg(packet.size())
        .arg(QLatin1String(why));
}

} // namespace

// QTest keeps table values by their meta type, so Reader must be declared before it serves as a
// column. The macro has to stand outside the unnamed namespace, at global scope.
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
    // Ties the builder to the reader's own size constant: if one of them gains a field and the
    // other doesn't, this fails first.
    QCOMPARE(int(QByteArray(GameStartPacket()).size()), GameStartSize);
}

void TestGamePackets::gameStartWithoutSeats()
{
    SGameStart s;
    // A value the packet doesn't contain, so the last comparison can tell an untouched record from
    // a rewritten one.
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
    // The second record is the one checked, since reading it right needs the right length of the
    // first: 100 * 2 is 200 and a tenth of that is 20.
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
    // The packet claims 200 pots but carries only as many records as the table shows, so it is
    // taken only if the count is held before the length is checked.
    QVERIFY(ReadChipsIntoPots(ChipsIntoPotsPacket(200, CGameModel::MaxPots), chips));
    QCOMPARE(chips.pots.size(), CGameModel::MaxPots);
    // Three pots are claimed and two are there. The record is the one filled above, so its size
    // must still be that of the earlier read.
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
    // The hex bytes are 7, 8 and 51 as written by the builder. The length 3 is the card count; the
    // count byte itself isn't part of the cards.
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
    // The last of the ten words, 9 * 10.
    QCOMPARE(move.words[9], 90u);
}

void TestGamePackets::handFlowRecords()
{
    SGameState state;
    QVERIFY(ReadGameState(GameStatePacket(), state));
    QCOMPARE(state.state, quint16(5));
    QCOMPARE(state.seat, quint8(3));

    SButtonMove button;
    QVERIFY(ReadButtonMove(ButtonMovePacket(), button));
    QCOMPARE(button.gameId, 4711u);
    QCOMPARE(button.seat, quint8(4));

    SDeckCut cut;
    QVERIFY(ReadDeckCut(DeckCutPacket(), cut));
    QCOMPARE(cut.seat, quint8(6));
    QCOMPARE(cut.seconds, quint8(15));

    SShowdownStart showdown;
    QVERIFY(ReadShowdownStart(ShowdownPacket(), showdown));
    QCOMPARE(showdown.moveId, 92u);
    QCOMPARE(showdown.firstSeat, quint8(1));
    QCOMPARE(showdown.players, quint8(3));

    STableLevel level;
    QVERIFY(ReadTableLevel(TableLevelPacket(), level));
    QCOMPARE(level.tournamentId, 77u);
    QCOMPARE(level.level, quint8(4));
    QCOMPARE(level.intervalType, 'S');
    QCOMPARE(level.stakes[0], 100u);
    QCOMPARE(level.stakes[11], 111u);
    QCOMPARE(level.enrolled, quint16(180));
    QCOMPARE(level.remainingPlayers, quint16(60));
    QCOMPARE(level.remainingTables, quint16(7));
    QCOMPARE(level.startChips, 1500u);
    QCOMPARE(level.breakStart, 1000u);
    QCOMPARE(level.breakEnd, 2000u);
    QCOMPARE(level.levelEnd, 3000u);
    QCOMPARE(level.gamesLeft, quint16(9));
    // The sizes of the fixed packets are compared as well, so a builder that has drifted from its
    // reader is noticed even where the values still agree.
    QCOMPARE(int(TableLevelPacket().size()), TableLevelSize);

    SDealCards deal;
    QVERIFY(ReadDealCards(DealCardsPacket(), deal));
    QCOMPARE(deal.moveId, 93u);
    QCOMPARE(deal.type, quint16(4));
    QCOMPARE(deal.firstSeat, quint8(2));
    QCOMPARE(deal.nextSeat, quint8(5));
    QCOMPARE(deal.SeatCard(0, 0), quint8(0));
    // Seat 9, card 6 is the last byte of the block: 9 * 7 + 6 = 69. A wrong number of cards to a
    // seat would land elsewhere.
    QCOMPARE(deal.SeatCard(9, 6), quint8(69));
    QCOMPARE(int(DealCardsPacket().size()), DealCardsSize);

    SBurnCards burn;
    QVERIFY(ReadBurnCards(BurnCardsPacket(), burn));
    QCOMPARE(burn.moveId, 94u);
    QCOMPARE(burn.count, quint8(2));
    // The pile shows seven; a larger count is held there.
    QVERIFY(ReadBurnCards(BurnCardsPacket(200), burn));
    // 200 was sent and the packet still taken; only the stored count is lowered.
    QCOMPARE(int(burn.count), MaxBurnCards);

    SChipsReturned chips;
    QVERIFY(ReadChipsReturned(ChipsReturnedPacket(), chips));
    QCOMPARE(chips.seat, quint8(3));
    QCOMPARE(chips.amount, 250u);
    QCOMPARE(chips.bet, 50u);
}

void TestGamePackets::playerRecords()
{
    SMoveRequest request;
    QVERIFY(ReadMoveRequest(MoveRequestPacket(), request));
    QCOMPARE(request.moveId, 96u);
    QCOMPARE(request.seat, quint8(2));
    QCOMPARE(request.types[0], quint16(1));
    QCOMPARE(request.types[3], quint16(4));
    // Button 3 carries 10 * (3 + 1).
    QCOMPARE(request.values[3], 40u);
    QVERIFY(request.sliderVisible);
    QCOMPARE(request.sliderMin, 20u);
    QCOMPARE(request.sliderMax, 900u);
    QCOMPARE(request.sliderExtra, 5u);
    QCOMPARE(request.seconds, quint8(15));
    QCOMPARE(request.timeBank, quint16(30));
    QCOMPARE(int(MoveRequestPacket().size()), MoveRequestSize);

    SPlayerState state;
    QVERIFY(ReadPlayerState(PlayerStatePacket(), state));
    QCOMPARE(state.seat, quint8(7));
    QCOMPARE(state.state, quint16(0x0102));

    SPlayerDetails details;
    QVERIFY(ReadPlayerDetails(PlayerDetailsPacket(), details));
    // Kinds and reasons are held as tag values, so the four letters are turned into one for the
    // comparison.
    QCOMPARE(details.reason, KvTag("BYIN"));
    QCOMPARE(details.seat, quint8(5));
    QCOMPARE(details.nickname, QStringLiteral("Norbert"));
    QCOMPARE(details.info, QStringLiteral("from the coast"));
    QCOMPARE(details.sex, quint8(1));
    QCOMPARE(details.cartoonAvatar, quint16(33));
    QCOMPARE(details.money, 5000u);
    QCOMPARE(details.state, quint16(3));
    QCOMPARE(details.customAvatar, 12345u);
    QCOMPARE(details.rating, quint8(4));
    QCOMPARE(details.vipLevel, quint8(2));
    QCOMPARE(details.bounty, 750u);
    QCOMPARE(int(PlayerDetailsPacket().size()), PlayerDetailsSize);

    SMoveTime time;
    QVERIFY(ReadMoveTime(MoveTimePacket(), time));
    QCOMPARE(time.kind, KvTag("UTTM"));
    QCOMPARE(time.seat, quint8(8));
    QCOMPARE(time.seconds, quint16(45));

    // This reader fills a single byte instead of a record, so there is no struct to check.
    quint8 place = 0;
    QVERIFY(ReadWaitingListPlace(WaitingListPlacePacket(), place));
    QCOMPARE(place, quint8(3));
}

// Seats no table has (the table's own seat count is the engine's to check)
// and kinds the client does not know are refused by the readers.
void TestGamePackets::seatsAndKinds_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<bool>("taken");
    // The mark is 1 here, which neither of the game ids in these rows, 4711 and 0, can be confused
    // with.
    const Reader button = Marked(&ReadButtonMove, &SButtonMove::gameId, 1u);
    QTest::newRow("BTMV seat 10") << ButtonMovePacket(4711, 10) << button << false;
    // No seat is a valid answer for the button, unlike for returned chips or a move request below.
    QTest::newRow("BTMV no seat") << ButtonMovePacket(4711, CGameModel::NoSeat) << button << true;
    // The same seat 10 that is refused in game 4711 is taken when the game id is 0.
    QTest::newRow("BTMV seat 10 of game 0") << ButtonMovePacket(0, 10) << button << true;
    const Reader chips = Marked(&ReadChipsReturned, &SChipsReturned::amount);
    // Seat 9 is the highest one accepted and 10 the first refused, so these two rows fix the limit
    // from both sides.
    QTest::newRow("CR2P seat 9") << ChipsReturnedPacket(9) << chips << true;
    QTest::newRow("CR2P seat 10") << ChipsReturnedPacket(10) << chips << false;
    QTest::newRow("CR2P no seat") << ChipsReturnedPacket(CGameModel::NoSeat) << chips << false;
    const Reader request = Marked(&ReadMoveRequest, &SMoveRequest::moveId);
    QTest::newRow("RQMV seat 10") << MoveRequestPacket(10) << request << false;
    QTest::newRow("RQMV no seat") << MoveRequestPacket(CGameModel::NoSeat) << request << false;
    // The field is 16 bits wide, so the mark is given in that type.
    const Reader state = Marked(&ReadPlayerState, &SPlayerState::state, quint16(0xA5A5));
    // The marker for the own seat is accepted next to the ordinary seat numbers.
    QTest::newRow("PSTS my seat") << PlayerStatePacket(MySeatMarker) << state << true;
    QTest::newRow("PSTS seat 10") << PlayerStatePacket(10) << state << false;
    const Reader details = Marked(&ReadPlayerDetails, &SPlayerDetails::money);
    QTest::newRow("PLYD seat 10") << PlayerDetailsPacket(10) << details << false;
    QTest::newRow("PLYD no seat") << PlayerDetailsPacket(CGameModel::NoSeat) << details << false;
    const Reader time = Marked(&ReadMoveTime, &SMoveTime::kind);
    QTest::newRow("PMTC disconnected") << MoveTimePacket("ADDC", 0) << time << true;
    // A move time may belong to nobody; the row below shows that seat 10 is still refused.
    QTest::newRow("PMTC nobody's") << MoveTimePacket("UTTM", CGameModel::NoSeat) << time << true;
    QTest::newRow("PMTC seat 10") << MoveTimePacket("UTTM", 10) << time << false;
    // The seat is good here, so the unknown kind alone causes the refusal.
    QTest::newRow("PMTC unknown kind") << MoveTimePacket("XTRA", 1) << time << false;
}

void TestGamePackets::seatsAndKinds()
{
    QFETCH(QByteArray, packet);
    QFETCH(Reader, reader);
    QFETCH(bool, taken);
    bool kept = false;
    QCOMPARE(reader(packet, &kept), taken);
    // Taken and kept must be opposites: a refused packet leaves the mark, a taken one has to
    // overwrite it.
    QCOMPARE(kept, !taken);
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
    QTest::newRow("GSCD") << GameStatePacket() << Marked(&ReadGameState, &SGameState::state, quint16(0xA5A5));
    QTest::newRow("BTMV") << ButtonMovePacket() << Marked(&ReadButtonMove, &SButtonMove::gameId);
    QTest::newRow("CUTD") << DeckCutPacket() << Marked(&ReadDeckCut, &SDeckCut::seconds, quint8(0xA5));
    QTest::newRow("SDWN") << ShowdownPacket() << Marked(&ReadShowdownStart, &SShowdownStart::moveId);
    QTest::newRow("TLIN") << TableLevelPacket() << Marked(&ReadTableLevel, &STableLevel::gamesLeft, quint16(0xA5A5));
    QTest::newRow("DCDS") << DealCardsPacket() << Marked(&ReadDealCards, &SDealCards::moveId);
    QTest::newRow("BURN") << BurnCardsPacket() << Marked(&ReadBurnCards, &SBurnCards::moveId);
    QTest::newRow("CR2P") << ChipsReturnedPacket() << Marked(&ReadChipsReturned, &SChipsReturned::bet);
    QTest::newRow("RQMV") << MoveRequestPacket() << Marked(&ReadMoveRequest, &SMoveRequest::timeBank, quint16(0xA5A5));
    QTest::newRow("PSTS") << PlayerStatePacket() << Marked(&ReadPlayerState, &SPlayerState::state, quint16(0xA5A5));
    QTest::newRow("PLYD") << PlayerDetailsPacket() << Marked(&ReadPlayerDetails, &SPlayerDetails::bounty);
    QTest::newRow("PMTC") << MoveTimePacket() << Marked(&ReadMoveTime, &SMoveTime::seconds, quint16(0xA5A5));
    // The target is a bare byte without a field to point at, so Marked doesn't fit and the mark is
    // set by hand. The cast to Reader is needed because the column's type must match exactly; a
    // bare lambda has a type of its own.
    QTest::newRow("IPWR") << WaitingListPlacePacket() << Reader([](const QByteArray& packet, bool* kept) {
        quint8 place = 0xA5;
        const bool ok = ReadWaitingListPlace(packet, place);
        *kept = place == 0xA5;
        return ok;
    });
    QTest::newRow("RMVC") << RemoveCardsPacket() << Reader([](const QByteArray& packet, bool* kept) {
        // The text serves as the mark: the packet's own cards are the bytes 12 and 25, so a taken
        // packet can't produce it.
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
    // The whole packet must be taken first. Otherwise a sample that is bad from the start would
    // pass the loop below, which expects nothing but refusals.
    QVERIFY(reader(packet, &kept));
    QVERIFY(!kept);
    QVERIFY2(reader(packet + QByteArray(7, '\x5a'), &kept), "appended bytes are the server's to add");
    // Runs from the empty packet to one byte short, so each possible cut is tried, also those
    // inside a count or between two records.
    for (int size = 0; size < packet.size(); ++size) {
        // The message is the length of the prefix, which tells at once which cut went wrong.
        QVERIFY2(!reader(packet.left(size), &kept), QByteArray::number(size).constData());
        QVERIFY2(kept, QByteArray::number(size).constData());
    }
}

// Each refusal is one log line naming the packet and why; a pot count held at
// the table's pots is logged and the packet still taken.
void TestGamePackets::logLines_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QStringList>("lines");
    const char* const fields = "shorter than its fields";
    // One row of the list below: packets without a variable part, for which a cut gives the same
    // reason wherever it falls. Those with counted records or cards have a second reason and get
    // their own rows.
    struct SFixed
    {
        const char* tag;
        QByteArray packet;
        Reader reader;
    };
    const SFixed fixed[] = {
        {"GBGN", GameStartPacket(), Marked(&ReadGameStart, &SGameStart::gameId)},
        {"PLMV", PlayerMovePacket(), Marked(&ReadPlayerMove, &SPlayerMove::moveId)},
        {"GSCD", GameStatePacket(), Marked(&ReadGameState, &SGameState::state, quint16(0xA5A5))},
        {"BTMV", ButtonMovePacket(), Marked(&ReadButtonMove, &SButtonMove::gameId)},
        {"CUTD", DeckCutPacket(), Marked(&ReadDeckCut, &SDeckCut::seconds, quint8(0xA5))},
        {"SDWN", ShowdownPacket(), Marked(&ReadShowdownStart, &SShowdownStart::moveId)},
        {"TLIN", TableLevelPacket(), Marked(&ReadTableLevel, &STableLevel::gamesLeft, quint16(0xA5A5))},
        {"DCDS", DealCardsPacket(), Marked(&ReadDealCards, &SDealCards::moveId)},
        {"BURN", BurnCardsPacket(), Marked(&ReadBurnCards, &SBurnCards::moveId)},
        {"CR2P", ChipsReturnedPacket(), Marked(&ReadChipsReturned, &SChipsReturned::bet)},
        {"RQMV", MoveRequestPacket(), Marked(&ReadMoveRequest, &SMoveRequest::timeBank, quint16(0xA5A5))},
        {"PSTS", PlayerStatePacket(), Marked(&ReadPlayerState, &SPlayerState::state, quint16(0xA5A5))},
        {"PLYD", PlayerDetailsPacket(), Marked(&ReadPlayerDetails, &SPlayerDetails::bounty)},
        {"PMTC", MoveTimePacket(), Marked(&ReadMoveTime, &SMoveTime::seconds, quint16(0xA5A5))},
    };
    for (const SFixed& f : fixed) {
        // The cut packet is kept in a variable because it is used twice, as the input and for the
        // length named in the expected line.
        const QByteArray cut = f.packet.chopped(1);
        QTest::addRow("%s one byte short", f.tag) << cut << f.reader << QStringList{Dropped(f.tag, cut, fields)};
    }

    // Readers used by two or more rows below are made once here.
    const Reader chances = Marked(&ReadWinningChances, &SWinningChances::gameId);
    const Reader chips = Marked(&ReadChipsIntoPots, &SChipsIntoPots::moveId);
    const Reader dealt = Marked(&ReadDealGameCards, &SDealGameCards::moveId);
    const Reader removed = [](const QByteArray& packet, bool* kept) {
        QByteArray cards("kept");
        const bool ok = ReadRemoveCards(packet, cards);
        *kept = cards == "kept";
        return ok;
    };
    // The same kind of wrapper as for the removed cards, with a byte as the mark; the packet's
    // place is 3, so the two can't be confused.
    const Reader place = [](const QByteArray& packet, bool* kept) {
        quint8 read = 0xA5;
        const bool ok = ReadWaitingListPlace(packet, read);
        *kept = read == 0xA5;
        return ok;
    };
    // For a packet with counted records two cuts are made: one byte off the end hits the last
    // record, and one byte less than the head hits the fixed fields. The log must tell them apart.
    const QByteArray chancesCut = WinningChancesPacket().chopped(1);
    const QByteArray chancesHead = WinningChancesPacket().left(WinningChancesHeadSize - 1);
    // Cut by a whole record instead of a byte: two pots claimed, one written.
    const QByteArray chipsCut = ChipsIntoPotsPacket(2, 1);
    const QByteArray chipsHead = ChipsIntoPotsPacket(2, 2).left(ChipsIntoPotsHeadSize - 1);
    const QByteArray dealtCut = DealGameCardsPacket().chopped(1);
    const QByteArray dealtHead = DealGameCardsPacket().left(DealGameCardsHeadSize - 1);
    const QByteArray removedCut = RemoveCardsPacket().chopped(1);
    const QByteArray removedHead = RemoveCardsPacket().left(RemoveCardsHeadSize - 1);
    const QByteArray placeCut = WaitingListPlacePacket().chopped(1);
    QTest::newRow("WCHA pot cut") << chancesCut << chances
                                  << QStringList{Dropped("WCHA", chancesCut, "shorter than its pot records")};
    QTest::newRow("WCHA head cut") << chancesHead << chances << QStringList{Dropped("WCHA", chancesHead, fields)};
    QTest::newRow("CH2P pot missing") << chipsCut << chips
                                      << QStringList{Dropped("CH2P", chipsCut, "shorter than its pot records")};
    QTest::newRow("CH2P head cut") << chipsHead << chips << QStringList{Dropped("CH2P", chipsHead, fields)};
    QTest::newRow("DGCD card cut") << dealtCut << dealt
                                   << QStringList{Dropped("DGCD", dealtCut, "shorter than its cards")};
    QTest::newRow("DGCD head cut") << dealtHead << dealt << QStringList{Dropped("DGCD", dealtHead, fields)};
    QTest::newRow("RMVC card cut") << removedCut << removed
                                   << QStringList{Dropped("RMVC", removedCut, "shorter than its cards")};
    QTest::newRow("RMVC head cut") << removedHead << removed << QStringList{Dropped("RMVC", removedHead, fields)};
    QTest::newRow("IPWR cut") << placeCut << place << QStringList{Dropped("IPWR", placeCut, fields)};

    // These packets have their full length and are refused for what they contain, so the expected
    // size is that of the complete packet.
    const QByteArray noSeats = GameStartPacket(0);
    const QByteArray button = ButtonMovePacket(4711, 10);
    const QByteArray returned = ChipsReturnedPacket(10);
    const QByteArray request = MoveRequestPacket(10);
    const QByteArray state = PlayerStatePacket(10);
    const QByteArray details = PlayerDetailsPacket(10);
    const QByteArray timeSeat = MoveTimePacket("UTTM", 10);
    const QByteArray timeKind = MoveTimePacket("XTRA", 1);
    QTest::newRow("GBGN without seats") << noSeats << Marked(&ReadGameStart, &SGameStart::gameId)
                                        << QStringList{Dropped("GBGN", noSeats, "a table without seats")};
    QTest::newRow("BTMV seat 10") << button << Marked(&ReadButtonMove, &SButtonMove::gameId)
                                  << QStringList{Dropped("BTMV", button, "no such seat")};
    // The reason is worded differently from the other seat refusals. This reader turns down the
    // no-seat value as well, since chips go back to a player.
    QTest::newRow("CR2P seat 10") << returned << Marked(&ReadChipsReturned, &SChipsReturned::bet)
                                  << QStringList{Dropped("CR2P", returned, "no player on that seat")};
    QTest::newRow("RQMV seat 10") << request << Marked(&ReadMoveRequest, &SMoveRequest::moveId)
                                  << QStringList{Dropped("RQMV", request, "no such seat")};
    QTest::newRow("PSTS seat 10") << state << Marked(&ReadPlayerState, &SPlayerState::state, quint16(0xA5A5))
                                  << QStringList{Dropped("PSTS", state, "no such seat")};
    QTest::newRow("PLYD seat 10") << details << Marked(&ReadPlayerDetails, &SPlayerDetails::bounty)
                                  << QStringList{Dropped("PLYD", details, "no such seat")};
    QTest::newRow("PMTC seat 10") << timeSeat << Marked(&ReadMoveTime, &SMoveTime::seconds, quint16(0xA5A5))
                                  << QStringList{Dropped("PMTC", timeSeat, "no such seat")};
    QTest::newRow("PMTC unknown kind") << timeKind << Marked(&ReadMoveTime, &SMoveTime::seconds, quint16(0xA5A5))
                                       << QStringList{Dropped("PMTC", timeKind, "unknown kind")};

    // One more than the table's nine pots, with records for nine. The line tells that the count
    // was lowered, and the packet is taken all the same.
    const QString held = QStringLiteral("CH2P pot count 10 held at %1").arg(CGameModel::MaxPots);
    QTest::newRow("CH2P pot count held") << ChipsIntoPotsPacket(10, CGameModel::MaxPots) << chips << QStringList{held};
    // A good packet must leave the log empty, so the expected list has no line.
    QTest::newRow("taken without a line")
        << GameStatePacket() << Marked(&ReadGameState, &SGameState::state, quint16(0xA5A5)) << QStringList();
}

void TestGamePackets::logLines()
{
    QFETCH(QByteArray, packet);
    QFETCH(Reader, reader);
    QFETCH(QStringList, lines);
    // The list is global and outlives a row, so lines of the row before have to go first.
    g_warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(&KeepWarning);
    bool kept = false;
    const bool taken = reader(packet, &kept);
    // The former handler is put back before the first comparison: a failing QCOMPARE returns from
    // the function at once and would leave the test's own handler installed.
    qInstallMessageHandler(before);
    QCOMPARE(g_warnings, lines);
    // Whether the packet should be taken is read from the expected text: no line, or one that
    // doesn't say "dropped" such as the held pot count, means taken.
    QCOMPARE(taken, lines.isEmpty() || !lines.first().contains(QLatin1String("dropped")));
}

QTEST_MAIN(TestGamePackets)
#include "tst_gamepackets.moc"
