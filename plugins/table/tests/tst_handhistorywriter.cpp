/*
 * Checks the hand-history writer against answers written out by hand. Most tests fill a fresh game
 * model with the same ring table, change a few values, and compare the writer's text header,
 * binary record or own-hand answer with the expected result. The last test takes finished sample
 * hands instead and recomputes their showdown with the hand evaluator, so record and text must
 * agree with the cards. The configuration set up before the first test is shared by all of them,
 * because the header takes its network and product names from there.
 */
#include "CConfig.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandEvaluator.h"
#include "CHandHistoryWriter.h"
#include "CTableFixture.h"
#include "CTestStores.h"
#include "SampleHands.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QTest>
#include <QTimeZone>

#include <cstring>
#include <memory>

using namespace GameDefines;

// The hand-history header and the 928-byte hand record, from a table state
// set up by hand; the network and product names come from the test's own
// configuration and the date is shown in a fixed zone.
class TestHandHistoryWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here, and calls a slot ending in _data before
    // its namesake to supply the rows. If a check in initTestCase fails, no test function runs.
    void initTestCase();
    void cleanupTestCase();
    void header_data();
    void header();
    void headerTextEndsWithTheSeatLines();
    void recordByteForByte();
    void recordKeepsMyFoldedCards();
    void ownHand_data();
    void ownHand();
    void sampleHandsAreReal_data();
    void sampleHandsAreReal();

private:
    // Lives from initTestCase to cleanupTestCase, so the test functions share one environment
    // while each builds its own CGameModel.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr quint32 StartTime = 1700000000u;
// The offset is in seconds: 7200 moves 22:13:20 UTC to 00:13:20 on the following day, so a header
// that ignored the zone would show the wrong date as well as the wrong hour. A fixed offset has no
// daylight saving.
const QTimeZone PlusTwo(2 * 3600);

// A ring game: $0.25/$0.50 no-limit hold'em, six seats, three players.
void SetUpRingTable(CGameModel& m)
{
    // The expected texts and bytes below are built from these values, so changing one here breaks
    // several tests. Seats count from 0 here but from 1 in the header: dealer seat 3 is printed as
    // "Seat 4 is the button". Amounts are in cents for real money, so 1250 is shown as $ 12.50.
    m.SetGameID(4711);
    m.SetTableName(QStringLiteral("Aldebaran"));
    m.SetGameType(GlobalDefines::GT_HOLDEM);
    m.SetLimitType('N');
    m.SetTableType('N');
    m.SetMoneyType('R');
    m.SetStakesLow(50);
    m.SetStakesHigh(100);
    m.SetSmallBlind(25);
    m.SetBigBlind(50);
    m.SetSeatCount(6);
    m.SetDealerChipPlayer(3);
    m.SetLocalHandStartTime(StartTime);
    m.SetPlayer(0, QStringLiteral("ann"));
    m.SetPlayerMoney(0, 1250);
    m.SetPlayerState(0, PlayerStates(PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND));
    m.SetPlayer(3, QStringLiteral("bob"));
    // Bob has no money left but is still in the hand, which the header must show as "All-in"
    // instead of an amount.
    m.SetPlayerMoney(3, 0);
    m.SetPlayerState(3, PlayerStates(PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND | PS_BUSTED));
    // The angle brackets and the space must come out unchanged in the header, which is plain text.
    // This player sits out and still counts towards the three players.
    m.SetPlayer(5, QStringLiteral("cy <b>"));
    m.SetPlayerMoney(5, 99999);
    m.SetPlayerState(5, PlayerStates(PS_OCCUPIED | PS_SITTING_OUT));
}

} // namespace

void TestHandHistoryWriter::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // The names in the header come from the configuration.
    QVERIFY(TestStores::SetConfig(QStringLiteral("handhistorynetworkname"), QStringLiteral("Testnet")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("productname"), QStringLiteral("Brannoc Poker")));
    // Reads the name back through the singleton, so a configuration that did not take the value
    // fails here and not later as a puzzling header mismatch.
    QCOMPARE(CConfig::GetInstance()->GetProductname(), QStringLiteral("Brannoc Poker"));
}

void TestHandHistoryWriter::cleanupTestCase()
{
    m_pEnv.reset();
}

void TestHandHistoryWriter::header_data()
{
    // The variant is a key that header() turns into changes to the ring table. A key without a
    // branch there, such as "ring", leaves the table as it is, so a misspelt key would quietly
    // test the plain ring table.
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("expected");

    // There is no line feed after the last seat line: line feeds separate the seats. With no seats
    // the text therefore ends in the line feed after the player count, as the empty table row
    // shows.
    const QString ringLines = QStringLiteral("Table Aldebaran\n"
                                             "Seat 4 is the button\n"
                                             "Total number of players: 3\n"
                                             "Seat 1: ann ( $ 12.50 USD )\n"
                                             "Seat 4: bob ( All-in )\n"
                                             "Seat 6: cy <b> ( $ 999.99 USD )");
    // The no-limit line takes the small blind 25 and the low stakes 50, giving $0.25/$0.50. The
    // fixed-limit row below takes 50 and 100 instead, giving $0.50/$1: a whole dollar amount loses
    // its decimals.
    QTest::newRow("no limit: small blind and stakes low")
        << "ring"
        << QStringLiteral("Testnet - Brannoc Poker - Game #4711\n"
                          "***** Hand history for game #4711 *****\n"
                          "Blinds $0.25/$0.50 NL Hold'em - 6 Max - 2023/11/15 - 00:13:20\n") +
               ringLines;
    QTest::newRow("fixed limit: low and high stakes")
        << "fixed"
        << QStringLiteral("Testnet - Brannoc Poker - Game #4711\n"
                          "***** Hand history for game #4711 *****\n"
                          "$0.50/$1 Hold'em - 6 Max - 2023/11/15 - 00:13:20\n") +
               ringLines;
    // Tournament amounts are chips: 1250 is printed as it stands, neither divided by 100 nor given
    // a currency, and the blinds lose their dollar signs.
    QTest::newRow("sit and go: tournament line")
        << "sitandgo"
        << QStringLiteral("Testnet - Brannoc Poker - Game #4711\n"
                          "***** Hand history for game #4711 *****\n"
                          "Tournament #90210 - Level 3\n"
                          "Blinds 25/50 PL Hold'em - 6 Max - 2023/11/15 - 00:13:20\n"
                          "Table Aldebaran\n"
                          "Seat 4 is the button\n"
                          "Total number of players: 3\n"
                          "Seat 1: ann ( 1250 )\n"
                          "Seat 4: bob ( All-in )\n"
                          "Seat 6: cy <b> ( 99999 )");
    // The button line stays even with nobody seated, since it depends on the dealer seat and not
    // on a player being there.
    QTest::newRow("empty table")
        << "empty"
        << QStringLiteral("Testnet - Brannoc Poker - Game #4711\n"
                          "***** Hand history for game #4711 *****\n"
                          "Blinds $0.25/$0.50 NL Hold'em - 6 Max - 2023/11/15 - 00:13:20\n"
                          "Table Aldebaran\n"
                          "Seat 4 is the button\n"
                          "Total number of players: 0\n");

    // A dealer byte the table has no seat for writes no button line.
    const QString noButton = QStringLiteral("Testnet - Brannoc Poker - Game #4711\n"
                                            "***** Hand history for game #4711 *****\n"
                                            "Blinds $0.25/$0.50 NL Hold'em - 6 Max - 2023/11/15 - 00:13:20\n"
                                            "Table Aldebaran\n"
                                            "Total number of players: 3\n"
                                            "Seat 1: ann ( $ 12.50 USD )\n"
                                            "Seat 4: bob ( All-in )\n"
                                            "Seat 6: cy <b> ( $ 999.99 USD )");
    QTest::newRow("no button") << "nobutton" << noButton;
    QTest::newRow("button beyond the seat count") << "button8" << noButton;
}

void TestHandHistoryWriter::header()
{
    QFETCH(QString, variant);
    QFETCH(QString, expected);
    CGameModel m(1001);
    SetUpRingTable(m);
    if (variant == QLatin1String("fixed")) {
        m.SetLimitType('F');
    } else if (variant == QLatin1String("sitandgo")) {
        m.SetTableType('S');
        m.SetMoneyType('T');
        m.SetLimitType('P');
        m.SetTournamentID(90210);
        m.SetTournamentCurrentLevel(3);
    } else if (variant == QLatin1String("nobutton")) {
        m.SetDealerChipPlayer(CGameModel::NoSeat);
    } else if (variant == QLatin1String("button8")) {
        // The model takes no button past its seats: nothing is written for it.
        m.SetDealerChipPlayer(CGameModel::NoSeat);
        // Must come before the call that warns. Qt Test also fails the test if the announced
        // message never arrives, so this proves that the model refused seat 8. Without the reset
        // to NoSeat above, the refused call would leave the button on seat 3 and its line in the
        // header.
        QTest::ignoreMessage(QtWarningMsg, "SetDealerChipPlayer ignored for seat 8");
        m.SetDealerChipPlayer(8);
    } else if (variant == QLatin1String("empty")) {
        // Clears ten seats, the number a record holds, and not just the six in play.
        for (quint8 seat = 0; seat < 10; ++seat)
            m.ResetPlayer(seat);
    }
    QCOMPARE(CHandHistoryWriter::BuildHeader(m, PlusTwo), expected);
}

void TestHandHistoryWriter::headerTextEndsWithTheSeatLines()
{
    // The header is one text: an empty table ends in two line feeds once
    // the model has added its own.
    CGameModel m(1001);
    SetUpRingTable(m);
    for (quint8 seat = 0; seat < 10; ++seat)
        m.ResetPlayer(seat);
    // BuildHeader ends in one line feed here and AddHandHistoryText appends another, which makes
    // the blank line checked next.
    m.AddHandHistoryText(CHandHistoryWriter::BuildHeader(m, PlusTwo));
    QVERIFY(m.GetHandHistoryText().endsWith(QLatin1String("Total number of players: 0\n\n")));
    // The computer's zone is not the one shown here.
    QVERIFY(CHandHistoryWriter::BuildHeader(m, QTimeZone(-5 * 3600)).contains(QLatin1String("2023/11/14 - 17:13:20")));
}

void TestHandHistoryWriter::recordByteForByte()
{
    // Four different bytes in the first field would expose a wrong byte order, which a small
    // number could hide.
    CGameModel m(0x01020304);
    SetUpRingTable(m);
    m.SetTableName(QStringLiteral("Twenty characters!!!")); // no room for a terminator
    m.SetTournamentID(0xA1B2C3D4);
    m.SetTableRotation(2);
    m.SetTableConfigBits(quint32(TC_BURN_CARDS | TC_NO_WIN_SPEECH));
    m.SetNBBCutoff(150);
    m.SetMaxBetCap(4000);
    m.SetCurrentBetCap(2000);
    m.SetRake(7);
    // Fills four of the five board cards, so the last one must appear in the record as 255, the
    // value for no card.
    for (quint8 i = 0; i < 4; ++i)
        m.SetTableCard(i, quint8(10 + i));
    m.SetDefaultCartoonAvatar(0, 17);
    m.SetPlayerCard(0, 0, 51);
    // Card 0 is a real card. It must be written as 00 and not be mistaken for an empty place,
    // which is 255.
    m.SetPlayerCard(0, 1, 0);
    m.SetPlayerWonMoney(0, 300);
    m.SetPlayerExchangeCardCount(0, 0, 2);
    m.SetWinningChance(0, 0, 4550);
    m.SetWinningChance(1, 0, 10000);
    m.SetPlayerBadBeated(3);
    // A player's card beyond the seat count and a seat record beyond it stay zero.
    m.SetPlayer(7, QStringLiteral("ghost"));
    m.SetPlayerMoney(7, 5);

    Bytes expected;
    // The part before the seats is 88 bytes: 4 + 20 + 4 for the first three fields, 12 single
    // bytes, ten 32-bit values making 40, then 8 bytes for the board cards and the zeros after
    // them.
    expected.U32(0x01020304).Latin1("Twenty characters!!!", 20).U32(0xA1B2C3D4);
    expected.U8('N').U8('N').U8('R').Raw("HOLD").U8(2).U8(6).U8(3).U8(0).U8(0);
    expected.U32(50).U32(100).U32(25).U32(50).U32(4711).U32(TC_BURN_CARDS | TC_NO_WIN_SPEECH);
    expected.U32(150).U32(4000).U32(2000).U32(7);
    expected.U8(10).U8(11).U8(12).U8(13).U8(255).U8(0).U8(0).U8(0);
    // Appends one 84-byte seat to expected, so the calls below must follow seat order. The bytes
    // are 20 for the nickname, 12 for money, winnings, state and avatar, 7 cards, 3 exchange
    // counts, 2 zeros, 36 for nine chances, and 4 for the bad beat flag with its zeros.
    auto seatRecord = [&expected](const QByteArray& nick, quint32 money, quint32 won, quint16 state, quint16 avatar,
                                  QByteArray cards, QByteArray exchanged, QList<quint32> chances, quint8 badBeat) {
        expected.Latin1(nick, 20).U32(money).U32(won).U16(state).U16(avatar).Raw(cards).Raw(exchanged).U8(0).U8(0);
        for (quint32 chance : chances)
            expected.U32(chance);
        expected.U8(badBeat).U8(0).U8(0).U8(0);
    };
    const QByteArray noCards(7, char(255));
    const QByteArray noExchange(3, char(255));
    const QList<quint32> noChances = QVector<quint32>(9, 0xFFFFFFFFu).toList();
    QList<quint32> annChances = noChances;
    annChances[0] = 4550;
    annChances[1] = 10000;
    seatRecord("ann", 1250, 300, PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND, 17,
               QByteArray::fromHex("3300ffffffffff"), QByteArray::fromHex("02ffff"), annChances, 0);
    // An empty seat within the seat count is not all zero: its cards, exchange counts and chances
    // hold the filler of 255 bytes.
    seatRecord(QByteArray(), 0, 0, 0, 0, noCards, noExchange, noChances, 0);
    seatRecord(QByteArray(), 0, 0, 0, 0, noCards, noExchange, noChances, 0);
    seatRecord("bob", 0, 0, PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND | PS_BUSTED, 0, noCards, noExchange, noChances, 1);
    seatRecord(QByteArray(), 0, 0, 0, 0, noCards, noExchange, noChances, 0);
    seatRecord("cy <b>", 99999, 0, PS_OCCUPIED | PS_SITTING_OUT, 0, noCards, noExchange, noChances, 0);
    // Seats 6 to 9 lie beyond the seat count of 6 and are zero throughout, including seat 7 where
    // "ghost" was put. The total is 88 + 10 * 84 = 928.
    expected.Raw(QByteArray(4 * 84, '\0'));

    const QByteArray bytes = CHandHistoryWriter::BuildRecordBytes(m);
    QCOMPARE(bytes.size(), 928);
    QCOMPARE(bytes.toHex(), expected.Data().toHex());
    // The struct itself must have the same memory image as the byte form, so adding, reordering or
    // padding a field shows up here.
    const CHandHistoryModel::SHandHistoryGame record = CHandHistoryWriter::BuildRecord(m);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record)).toHex(), bytes.toHex());
}

void TestHandHistoryWriter::recordKeepsMyFoldedCards()
{
    CGameModel m(1001);
    SetUpRingTable(m);
    m.SetMyPlayer(0);
    // I folded: my seat is out of the hand and the table state kept my cards aside.
    m.SetPlayerState(0, PlayerStates(PS_OCCUPIED | PS_IN_GAME));
    m.SetPlayerFoldedCard(0, 8);
    m.SetPlayerFoldedCard(1, 21);
    // Another folded seat shows what the table still holds for it.
    m.SetPlayerState(3, PlayerStates(PS_OCCUPIED | PS_IN_GAME));
    m.SetPlayerCard(3, 0, 254);
    const QByteArray bytes = CHandHistoryWriter::BuildRecordBytes(m);
    // The cards start 32 bytes into a seat record, after the nickname and the money, state and
    // avatar fields. Seat 0 thus has them at 120, and seat 3 at 88 + 252 + 32 = 372. Folded cards
    // 8 and 21 read as 08 and 15 in hex.
    QCOMPARE(bytes.mid(88 + 32, 7).toHex(), QByteArray("0815ffffffffff"));
    QCOMPARE(bytes.mid(88 + 3 * 84 + 32, 7).toHex(), QByteArray("feffffffffffff"));

    // While I am still in the hand my current cards count.
    m.SetPlayerState(0, PlayerStates(PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND));
    m.SetPlayerCard(0, 0, 40);
    // The folded cards 8 and 21 are still set in the model, yet only card 40 (hex 28) may appear.
    // The ff after it shows that the two sources are not mixed card by card.
    QCOMPARE(CHandHistoryWriter::BuildRecordBytes(m).mid(88 + 32, 7).toHex(), QByteArray("28ffffffffffff"));
}

void TestHandHistoryWriter::ownHand_data()
{
    QTest::addColumn<quint8>("mySeat");
    QTest::addColumn<quint8>("card");
    QTest::addColumn<quint8>("foldedCard");
    QTest::addColumn<bool>("own");
    // The casts are needed because Qt Test requires each value to have exactly its column's type,
    // and a bare 255 would be an int. As a card, 255 means none and 254 a face-down card, which is
    // enough to make the hand my own.
    QTest::newRow("watched: no seat") << quint8(255) << quint8(255) << quint8(255) << false;
    QTest::newRow("seat without cards") << quint8(0) << quint8(255) << quint8(255) << false;
    QTest::newRow("seat with cards") << quint8(0) << quint8(12) << quint8(255) << true;
    QTest::newRow("face-down cards count") << quint8(0) << quint8(254) << quint8(255) << true;
    QTest::newRow("folded cards") << quint8(0) << quint8(255) << quint8(3) << true;
}

void TestHandHistoryWriter::ownHand()
{
    QFETCH(quint8, mySeat);
    QFETCH(quint8, card);
    QFETCH(quint8, foldedCard);
    QFETCH(bool, own);
    CGameModel m(1001);
    SetUpRingTable(m);
    m.SetMyPlayer(mySeat);
    m.SetPlayerCard(0, 0, card);
    m.SetPlayerFoldedCard(0, foldedCard);
    QCOMPARE(CHandHistoryWriter::IsOwnHand(m), own);
}

void TestHandHistoryWriter::sampleHandsAreReal_data()
{
    QTest::addColumn<bool>("stud");
    QTest::newRow("hold'em") << false;
    QTest::newRow("seven card stud") << true;
}

void TestHandHistoryWriter::sampleHandsAreReal()
{
    // The pictures of the hand-history window show these hands: the pot goes
    // to the evaluator's best hand, and every showdown line says what the
    // evaluator says of the cards.
    QFETCH(bool, stud);
    const SampleHands::SHand hand = stud ? SampleHands::Stud() : SampleHands::Holdem();
    const CHandHistoryModel::SHandHistoryGame& r = hand.record;
    // Indexed by seat. Zero marks a seat that was not in the hand, which is why a real hand must
    // score above zero below.
    quint32 strengths[CHandHistoryModel::SeatRecordCount] = {};
    quint32 best = 0;
    QStringList shows;
    for (int seat = 0; seat < r.seatCount; ++seat) {
        const CHandHistoryModel::SHandHistorySeat& s = r.seats[seat];
        if (!(s.playerState & PS_IN_HAND))
            continue;
        const quint8* c = s.cards;
        // Stud ranks the seven cards of the seat itself, hold'em the two hole cards with the five
        // board cards. The result can be compared directly: a higher number is a better hand.
        strengths[seat] = stud ? CHandEvaluator::GetBestHighHandOfSeven(c[0], c[1], c[2], c[3], c[4], c[5], c[6], nullptr)
                               : CHandEvaluator::GetBestHighHandOfSeven(c[0], c[1], r.tableCards[0], r.tableCards[1],
                                                                        r.tableCards[2], r.tableCards[3],
                                                                        r.tableCards[4], nullptr);
        QVERIFY(strengths[seat] != 0);
        best = qMax(best, strengths[seat]);
        // Rebuilds the line as the sample text must have it. The nickname is read up to its
        // terminator, so a sample name has to be shorter than its field.
        shows << QString::fromLatin1(s.nickname) + QStringLiteral(" shows [ ") +
                     CHandEvaluator::GetHistoryCards(c[0], c[1], c[2], c[3], c[4], c[5], c[6], 255, 255, 255) +
                     QStringLiteral(" ] ") + CHandEvaluator::GetHistoryHighStrength(strengths[seat]);
    }
    QStringList winners;
    for (int seat = 0; seat < r.seatCount; ++seat) {
        // Seats with equal strength all count as winners, so a split pot needs winnings in each of
        // their records. A seat outside the hand must have won nothing.
        const bool wins = strengths[seat] != 0 && strengths[seat] == best;
        QCOMPARE(r.seats[seat].wonMoney != 0, wins);
        if (wins)
            winners << QString::fromLatin1(r.seats[seat].nickname) + QStringLiteral(" wins ");
    }
    const QStringList lines = hand.text.split(QLatin1Char('\n'));
    // Compares whole lines in order, so the sample text has to list its showdowns by ascending
    // seat, with none missing or extra.
    QCOMPARE(lines.filter(QStringLiteral(" shows [ ")), shows);
    QStringList said = lines.filter(QStringLiteral(" wins "));
    // Cuts each line after " wins ", which is 6 characters long, and so drops whatever follows.
    // Only who won, and in which order, is compared here.
    for (QString& line : said)
        line = line.left(line.indexOf(QStringLiteral(" wins ")) + 6);
    QCOMPARE(said, winners);
}

QTEST_MAIN(TestHandHistoryWriter)
#include "tst_handhistorywriter.moc"
