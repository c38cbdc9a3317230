// The tournament lobby's one reader of "TRNL" replies: every field of the
// information replies in its place, the mask's order, and every reply cut
// short refused whole.
#include "CWireWriter.h"
#include "TrnLobbyFixtures.h"
#include "TrnLobbyPackets.h"

#include <QtTest>

using namespace TrnLobbyPackets;
using namespace TrnLobbyFixtures;

namespace {
// Reads a payload with the reader of R.
template <typename R>
bool ReadAs(const QByteArray& payload)
{
    // A new record for each call, so nothing from an earlier read can stay in it. The template
    // gives every reader the same plain signature, which lets a data column hold any of them.
    R record;
    return R::Read(payload, record);
}

using ReadFunction = bool (*)(const QByteArray&);
} // namespace
// Needed to put the function pointer in a data column and fetch it again. The macro specialises a
// Qt template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ReadFunction)

class TestTrnLobbyPackets : public QObject
{
    Q_OBJECT

private slots:
    void infoChange_data();
    void infoChange();
    void detailedInfo();
    void detailedName_data();
    void detailedName();
    void exactLengths_data();
    void exactLengths();
    void listRecords();
    void shorterNeverReads_data();
    void shorterNeverReads();
};

// Sizes are written as head plus fields. The head of a "TRI2" reply takes 12 bytes, so the block
// of mask 0x1 takes the other 109 of its 121.
void TestTrnLobbyPackets::infoChange_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("mask");
    QTest::newRow("0x1: the block, 121 bytes") << Tri2Block() << 121 << 0x1u;
    // After the head come 12 bytes: 4 of prize pool and 2 for each of the two counts leave 4 that
    // the reader skips.
    QTest::newRow("0x1080: pool, skipped, rebuys, add-ons") << Tri2PrizePool(9000, 3, 4) << 12 + 12 << 0x1080u;
    // 2 bytes of length, then the 11 letters of "Deep stacks".
    QTest::newRow("0x400000: the description") << Tri2Description("Deep stacks") << 12 + 2 + 11 << 0x400000u;
    // 1 byte of status, then 4 of time. Both belong to this pair of flags and are read in that
    // order.
    QTest::newRow("0x10040: status, next level") << Tri2StatusAndNextLevel(4, 77777) << 12 + 5 << 0x10040u;
}

void TestTrnLobbyPackets::infoChange()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, size);
    QFETCH(quint32, mask);
    // Checks the fixture before the reader: with a payload of the wrong size the results below
    // would say nothing about the reader.
    QCOMPARE(payload.size(), size);
    SInfoChange info;
    QVERIFY(SInfoChange::Read(payload, info));
    QCOMPARE(info.mask, mask);
    // A field is compared when its flag is in the mask, so one function serves all rows. The
    // numbers in this branch are those Tri2Block() writes.
    if (info.Has(IB_Block)) {
        QCOMPARE(info.gameType, QStringLiteral("OMNM"));
        QCOMPARE(info.limitType, 'P');
        QCOMPARE(info.moneyType, 'R');
        QCOMPARE(info.startTime, 5000u);
        QCOMPARE(info.regStartTime, 4000u);
        QCOMPARE(info.regEndTime, 4900u);
        QCOMPARE(info.minBetweenBreak, quint8(55));
        QCOMPARE(info.buyIn, 1000u);
        QCOMPARE(info.fee, 100u);
        QCOMPARE(info.maxPlayers, quint16(100));
        QCOMPARE(info.minPlayers, quint16(8));
        QCOMPARE(info.tournType, quint8(2));
    }
    if (info.Has(IB_PrizePoolAndCounts)) {
        QCOMPARE(info.prizePool, 9000u);
        QCOMPARE(info.rebuyCount, quint16(3));
        QCOMPARE(info.addonCount, quint16(4));
    }
    if (info.Has(IB_Description))
        QCOMPARE(info.description, QStringLiteral("Deep stacks"));
    if (info.Has(IB_Status)) {
        QCOMPARE(info.status, quint8(4));
        QCOMPARE(info.nextBlindsTime, 77777u);
    }
    // A byte more is no harm; one less is a reply cut short.
    QVERIFY(SInfoChange::Read(payload + '\0', info));
    QVERIFY(!SInfoChange::Read(payload.left(payload.size() - 1), info));
}

// Reads the long reply with one value after another. Neighbours mostly differ, such as 200, 10,
// 150 and 120 for the player counts, so a field read from the wrong place shows up as another's
// value. Fields the fixture lets a test set are compared with d, the rest with the numbers Tdia()
// writes. A change to the fixture's numbers must be made here too.
void TestTrnLobbyPackets::detailedInfo()
{
    SDetailed d;
    SDetailedInfo info;
    QVERIFY(SDetailedInfo::Read(Tdia(d), info));
    QCOMPARE(info.name, QStringLiteral("Sunday Million"));
    QCOMPARE(info.gameType, QStringLiteral("7CHL"));
    QCOMPARE(info.limitType, 'F');
    QCOMPARE(info.moneyType, 'E');
    QCOMPARE(info.startTime, d.startTime);
    QCOMPARE(info.endTime, 1003000u);
    QCOMPARE(info.regStartTime, 999000u);
    QCOMPARE(info.regEndTime, 1000500u);
    QCOMPARE(info.seatAvailTime, quint8(3));
    QCOMPARE(info.minBetweenBreak, quint8(60));
    QCOMPARE(info.breakLength, quint8(5));
    QCOMPARE(info.buyIn, 1000u);
    QCOMPARE(info.fee, 100u);
    QCOMPARE(info.maxPlayers, quint16(200));
    QCOMPARE(info.minPlayers, quint16(10));
    QCOMPARE(info.totalPlayers, quint16(150));
    QCOMPARE(info.remainingPlayers, quint16(120));
    QCOMPARE(info.tournType, quint8(1));
    QVERIFY(info.lateRegistration);
    QCOMPARE(info.curTables, quint16(15));
    QCOMPARE(info.status, d.status);
    QCOMPARE(info.prizePool, 150000u);
    QCOMPARE(info.level, quint8(4));
    QCOMPARE(info.smallBlind, 50u);
    QCOMPARE(info.ante, 10u);
    QCOMPARE(info.stakeLow, 100u);
    QCOMPARE(info.nextSmallBlind, 75u);
    QCOMPARE(info.nextAnte, 15u);
    QCOMPARE(info.nextStakeLow, 150u);
    QCOMPARE(info.nextBlindsTime, d.nextBlindsTime);
    QCOMPARE(info.nextBreakTime, 1001800u);
    QCOMPARE(info.breakEnd, d.breakEnd);
    QCOMPARE(info.smallestStack, 800u);
    QCOMPARE(info.largestStack, 9000u);
    QCOMPARE(info.avgStack, 3000u);
    QVERIFY(info.rebuyAvailable);
    QVERIFY(info.prizeAvailable);
    QCOMPARE(info.addonEndTime, d.addonEndTime);
    QCOMPARE(info.rebuyCount, quint16(12));
    QCOMPARE(info.addonCount, quint16(34));
    QVERIFY(info.registered);
    QVERIFY(!info.finished);
    QCOMPARE(info.startingStack, 3000u);
    QCOMPARE(info.addonCost, 500u);
    QCOMPARE(info.addonChips, 5000u);
    QCOMPARE(info.rebuyCost, 400u);
    QCOMPARE(info.rebuyChips, 4000u);
    QCOMPARE(info.tableSeatCount, quint8(9));
    // Twelve letters and no zero byte: all twelve.
    QCOMPARE(info.winner, QStringLiteral("Bartholomew1"));
    QCOMPARE(info.lateRegLimit, quint8(6));
    QCOMPARE(info.levelDuration, 12u);
}

// The name is the one part of "TDIA" with a length of its own. The rows let that length and the
// bytes present disagree: the reader takes the smaller of the two and then ends the name at the
// first zero byte.
void TestTrnLobbyPackets::detailedName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("expected");
    QTest::newRow("length 0: empty, whatever the name field holds") << QByteArray() << 0 << true << QString();
    // The size 8 is given because the constructor would otherwise stop at the zero byte and leave
    // out "junk".
    QTest::newRow("ends at a zero byte") << QByteArray("Cup\0junk", 8) << 8 << true << QStringLiteral("Cup");
    // The length counts bytes, not letters: 7 bytes make 6 letters.
    QTest::newRow("UTF-8") << QByteArray("Z\xc3\xbcrich") << 7 << true << QStringLiteral("Z\u00fcrich");
    // A length past the end takes the bytes there are.
    QTest::newRow("3 bytes for 4") << QByteArray("Cup") << 4 << true << QStringLiteral("Cup");
    // The text has 14 bytes and the length says 15, as when a sender counts a closing zero byte it
    // does not send.
    QTest::newRow("a length counting a missing zero byte") << QByteArray("Daily Freeroll") << 15 << true
                                                         << QStringLiteral("Daily Freeroll");
    // The fixed part alone is 184 bytes. A length of 12 with no bytes behind it gives an empty
    // name and the reply is still read.
    QTest::newRow("exactly 184 bytes, n > 0") << QByteArray() << 12 << true << QString();
    QTest::newRow("the largest length, 2 bytes") << QByteArray("Go") << 65535 << true << QStringLiteral("Go");
}

void TestTrnLobbyPackets::detailedName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, length);
    QFETCH(bool, read);
    QFETCH(QString, expected);
    SDetailed d;
    // Name and length are set apart from each other, so that the fixture writes the length as
    // given even where it does not fit the bytes.
    d.name = name;
    d.nameLength = length;
    SDetailedInfo info;
    QCOMPARE(SDetailedInfo::Read(Tdia(d), info), read);
    if (read)
        QCOMPARE(info.name, expected);
}

// The size of "TPIR" can be counted from listRecords(): 4 of tag, 8 of zeros, twice 4 for chips
// and rank, and 12 of nickname make 32. "TTST" is four parts of 4 bytes.
void TestTrnLobbyPackets::exactLengths_data()
{
    QTest::addColumn<ReadFunction>("read");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("exact");
    QTest::newRow("TPTB at least 12") << ReadFunction(&ReadAs<SPlayerTable>) << 12 << false;
    QTest::newRow("TPIR exactly 32") << ReadFunction(&ReadAs<SPlayerInfo>) << 32 << true;
    QTest::newRow("IPIT exactly 13") << ReadFunction(&ReadAs<SIsPlayerIn>) << 13 << true;
    QTest::newRow("TTST exactly 16") << ReadFunction(&ReadAs<STakeSeat>) << 16 << true;
}

void TestTrnLobbyPackets::exactLengths()
{
    QFETCH(ReadFunction, read);
    QFETCH(int, size);
    QFETCH(bool, exact);
    // A payload of nothing but "x" has no valid tag and is still read, so these readers go by the
    // length alone. Whoever calls them has to look at the tag first.
    QVERIFY(read(QByteArray(size, 'x')));
    QVERIFY(!read(QByteArray(size - 1, 'x')));
    // One byte more is refused by the readers with an exact size and accepted by the one with a
    // least size.
    QCOMPARE(read(QByteArray(size + 1, 'x')), !exact);
}

void TestTrnLobbyPackets::listRecords()
{
    SPlayerInfo info;
    // The nickname fills its 12 bytes to the end. With no zero byte to stop at, the reader must
    // stop at the end of the field.
    QVERIFY(SPlayerInfo::Read(CWireWriter()
                                  .WriteTag("TPIR")
                                  .WriteZeros(8)
                                  .WriteU32(1500)
                                  .WriteU32(4)
                                  .WriteBytes("Maximiliana1")
                                  .Data(),
                              info));
    QCOMPARE(info.chips, 1500u);
    QCOMPARE(info.rank, 4u);
    QCOMPARE(info.nickname, QStringLiteral("Maximiliana1"));

    STakeSeat seat;
    QVERIFY(STakeSeat::Read(CWireWriter().WriteTag("TTST").WriteU32(7).WriteTag("OKAY").WriteU32(900).Data(), seat));
    QVERIFY(seat.IsOkay());
    QCOMPARE(seat.tableID, 900u);

    // Rank before chips; a ranked player's chips read as 0.
    SPlayerChange player;
    // The fixture writes 500 chips, but with rank 3 the record has to say 0. CTournamentPlayerList
    // shows such a player as out.
    QVERIFY(SPlayerChange::Read(Tply(11, 0xf, QStringLiteral("ann"), 3, 500, 1), player));
    QCOMPARE(player.nickname, QStringLiteral("ann"));
    QCOMPARE(player.rank, quint16(3));
    QCOMPARE(player.chips, 0u);
    QCOMPARE(player.listed, quint8(1));

    STableChange table;
    // Mask 0x6 sends players and largest stack. Table number and smallest stack are not in the
    // payload and must come out as 0.
    QVERIFY(STableChange::Read(Trtb(900, 0x6, 0, 5, 7000, 0), table));
    QCOMPARE(table.players, quint8(5));
    QCOMPARE(table.largestStack, 7000u);
    QCOMPARE(table.tableNr, quint16(0));
    QCOMPARE(table.smallestStack, 0u);

    // The smaller of the count and the whole entries.
    STopPlayers top;
    // The count says 5 and three entries are written. Without the last 3 bytes two of them are
    // whole, so 2 are read.
    QByteArray topp = Topp({{1, 900}, {2, 800}, {3, 700}}, 5);
    QVERIFY(STopPlayers::Read(topp.left(topp.size() - 3), top));
    QCOMPARE(top.entries.size(), 2);
    // Here the count is the smaller one: 1 of two entries. The record still held two from the read
    // before, so a read replaces the entries and does not add to them.
    QVERIFY(STopPlayers::Read(Topp({{1, 900}, {2, 800}}, 1), top));
    QCOMPARE(top.entries.size(), 1);

    // Whole 21-byte seat records only.
    STablePlayers seats;
    QByteArray ttpl = Ttpl(6, {{0, 1, QStringLiteral("ann"), 10}, {3, 2, QStringLiteral("bob"), 20}});
    // One byte off the end spoils the second record and leaves the first. The whole payload then
    // gives 2 seats and not 3, as the record is filled anew.
    QVERIFY(STablePlayers::Read(ttpl.left(ttpl.size() - 1), seats));
    QCOMPARE(seats.seatCount, quint8(6));
    QCOMPARE(seats.seats.size(), 1);
    QVERIFY(STablePlayers::Read(ttpl, seats));
    QCOMPARE(seats.seats.size(), 2);
    QCOMPARE(seats.seats.at(1).nickname, QStringLiteral("bob"));
}

// For a reply with fixed fields the shortest readable prefix is the whole payload. For one that
// ends in a list or a name it is the fixed part, since what is cut from the rest just gives fewer
// entries or a shorter name.
void TestTrnLobbyPackets::shorterNeverReads_data()
{
    QTest::addColumn<ReadFunction>("read");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("shortest"); // the shortest prefix that reads
    const ReadFunction tri2 = &ReadAs<SInfoChange>;
    QTest::newRow("TRI2 0x1") << tri2 << Tri2Block() << 121;
    QTest::newRow("TRI2 0x1080") << tri2 << Tri2PrizePool(1, 2, 3) << 24;
    // 12 of head, 2 of length and the 3 letters of "abc". Unlike the name in "TDIA", a description
    // cut short makes the whole reply unreadable.
    QTest::newRow("TRI2 0x400000") << tri2 << Tri2Description("abc") << 17;
    QTest::newRow("TRI2 0x10040") << tri2 << Tri2StatusAndNextLevel(5, 9) << 17;
    // The name takes what is there: the fixed part is the shortest.
    QTest::newRow("TDIA") << ReadFunction(&ReadAs<SDetailedInfo>) << Tdia() << 184;
    // Head of 9, then nickname 12, rank 2, chips 4 and listed 1: 28 bytes.
    QTest::newRow("TPLY all flags") << ReadFunction(&ReadAs<SPlayerChange>) << Tply(1, 0xf, QStringLiteral("a"), 0, 5)
                                    << 9 + 12 + 2 + 4 + 1;
    // Head of 14, then table number 2, players 1, two stacks of 4 each and listed 1: 26 bytes.
    QTest::newRow("TRTB all flags") << ReadFunction(&ReadAs<STableChange>) << Trtb(1, 0x1f, 1, 2, 3, 4) << 14 + 12;
    QTest::newRow("TOPP") << ReadFunction(&ReadAs<STopPlayers>) << Topp({{1, 2}}) << 9;
    QTest::newRow("TTPL") << ReadFunction(&ReadAs<STablePlayers>) << Ttpl(2, {}) << 13;
}

void TestTrnLobbyPackets::shorterNeverReads()
{
    QFETCH(ReadFunction, read);
    QFETCH(QByteArray, payload);
    QFETCH(int, shortest);
    // Tries every prefix from the empty one to one byte short of the whole. For "TRI2 0x1080"
    // lengths 0 to 23 are refused; for "TDIA" those from 184 on must already be read. The whole
    // payload is checked after the loop.
    for (int n = 0; n < payload.size(); ++n)
        QCOMPARE(read(payload.left(n)), n >= shortest);
    QVERIFY(read(payload));
}

// The readers need no window, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestTrnLobbyPackets)
#include "tst_trnlobbypackets.moc"
