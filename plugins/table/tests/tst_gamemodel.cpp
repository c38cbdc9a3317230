/*
 * Checks the state of one table by calling the model's setters directly and comparing its getters,
 * or a text of the model from DescribeModel. Most tests use a bare CGameModel; a fixture with a
 * window is needed where the table rotation is announced. Seats, cards and draw counts use 255 for
 * none, and winning chances use -1. Indices outside the arrays are ignored with a warning, while
 * counts that are too large are held at their limit. Settings and player models are shared across
 * the process, so each test sets the ones it depends on.
 */
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

using namespace GameDefines;

// The table state: its defaults, the clamped current-bet slots and pot count,
// beam tables, my seat with the table rotation, the resets, and indices from
// packets that the arrays cannot hold.
class TestGameModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaults();
    void gameTypeReadsFourBytes_data();
    void gameTypeReadsFourBytes();
    void beamRange_data();
    void beamRange();
    void beamBreak();
    void currentBetSlots();
    void potCountGrowth();
    void setMyPlayerRotation_data();
    void setMyPlayerRotation();
    void setMyPlayerSameSeatDoesNothing();
    void setMyPlayerWithoutWindow();
    void cardsAndSelection();
    void avatarsAndPlayers();
    void takenSeats_data();
    void takenSeats();
    void handHistoryText();
    void resetPlayerOnMySeat();
    void resetGameInfoKeepsTheTable();
    void outOfRangeIndicesIgnored_data();
    void outOfRangeIndicesIgnored();
    void outOfRangeReadsAnswerDefaults();
    void countsAndChancesOutsideTheirRange_data();
    void countsAndChancesOutsideTheirRange();

private:
    // Built before the first test and released after the last one, so the models and fixtures of
    // all tests live inside its lifetime.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestGameModel::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestGameModel::cleanupTestCase()
{
    m_pEnv.reset();
}

void TestGameModel::defaults()
{
    CGameModel m(77);
    QCOMPARE(m.GetTableID(), 77u);
    QCOMPARE(m.GetMyPlayer(), quint8(255));
    QCOMPARE(m.GetDealerChipPlayer(), quint8(255));
    QCOMPARE(m.GetCurrentPlayer(), quint8(255));
    QCOMPARE(m.GetLimitType(), GlobalDefines::LT_FIXED_LIMIT);
    QCOMPARE(m.GetTableType(), GlobalDefines::TT_NORMAL);
    QCOMPARE(m.GetMoneyType(), GlobalDefines::MONEYTYPE_PLAY);
    QCOMPARE(m.GetJackpotMoneyType(), GlobalDefines::MONEYTYPE_PLAY);
    QCOMPARE(m.GetGameType(), GlobalDefines::GT_HOLDEM);
    QCOMPARE(m.GetMaxBets(), quint8(4));
    // The loops cover the full extent of the arrays: 10 seats with 7 cards and 3 draw rounds each,
    // and 9 pots with a chance per seat.
    for (quint8 s = 0; s < 10; ++s) {
        QVERIFY(!m.IsPlayerSitting(s));
        for (quint8 c = 0; c < 7; ++c)
            QCOMPARE(m.GetPlayerCard(s, c), quint8(255));
        for (quint8 r = 0; r < 3; ++r)
            QCOMPARE(m.GetPlayerExchangeCardCount(s, r), quint8(255));
        for (quint8 p = 0; p < 9; ++p)
            QCOMPARE(m.GetWinningChance(p, s), -1);
    }
    for (quint8 i = 0; i < 5; ++i)
        QCOMPARE(m.GetTableCard(i), quint8(255));
    for (quint8 i = 0; i < 7; ++i)
        QCOMPARE(m.GetPlayerFoldedCard(i), quint8(255));

    // These setters take a single letter and turn it into the enumeration value that the getter
    // returns.
    m.SetLimitType('N');
    m.SetTableType('T');
    m.SetMoneyType('R');
    QCOMPARE(m.GetLimitType(), GlobalDefines::LT_NO_LIMIT);
    QCOMPARE(m.GetTableType(), GlobalDefines::TT_TOURNAMENT);
    QCOMPARE(m.GetMoneyType(), GlobalDefines::MONEYTYPE_DOLLAR);

    m.SetTournamentClock(QStringLiteral("12:00"));
    // Once the end of the level is given as a timestamp, the clock text set before it must read as
    // empty.
    m.SetTournamentLevelEndTimestamp(500);
    QVERIFY(m.GetTournamentClock().isEmpty());
}

// A game tag is four bytes that need not end in a zero byte: each is read
// from a buffer of exactly its own bytes, so that reading past them shows
// under the address sanitizer.
void TestGameModel::gameTypeReadsFourBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    // Lower case letters are matched too, so the tag is compared without regard to case.
    QTest::newRow("lower case tag") << QByteArray("omhl") << int(GlobalDefines::GT_OMAHA_HILO);
    QTest::newRow("stud tag") << QByteArray("7CNM") << int(GlobalDefines::GT_SEVEN_CARD);
    QTest::newRow("unknown tag") << QByteArray("XXXX") << int(GlobalDefines::GT_HOLDEM);
    // The length is given because the constructor would otherwise stop at the zero byte and drop
    // the L.
    QTest::newRow("zero inside") << QByteArray("OM\0L", 4) << int(GlobalDefines::GT_HOLDEM);
    // Here the buffer has no fourth byte: the reader has to stop at the zero in third place.
    QTest::newRow("two bytes and a zero") << QByteArray("7C\0", 3) << int(GlobalDefines::GT_HOLDEM);
    QTest::newRow("empty") << QByteArray("\0", 1) << int(GlobalDefines::GT_HOLDEM);
}

void TestGameModel::gameTypeReadsFourBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    // A QByteArray keeps a zero byte behind its data, which would hide a read past the end. The
    // copy has no such spare byte.
    std::unique_ptr<char[]> tag(new char[size_t(bytes.size())]);
    std::memcpy(tag.get(), bytes.constData(), size_t(bytes.size()));
    CGameModel m(1);
    // Starts from another type than the hold'em default, so a hold'em result must come from the
    // call below and not from an untouched model.
    m.SetGameType(GlobalDefines::GT_SEVEN_CARD);
    m.SetGameType(tag.get());
    QCOMPARE(int(m.GetGameType()), type);
}

void TestGameModel::beamRange_data()
{
    QTest::addColumn<quint32>("tableId");
    QTest::addColumn<bool>("beam");
    // Beam tables are the ids whose top four bits are 3, from 0x30000000 to 0x3FFFFFFF with both
    // ends included. The rows stand on each side of both ends.
    QTest::newRow("one below the range") << 0x2FFFFFFFu << false;
    QTest::newRow("first of the range") << 0x30000000u << true;
    QTest::newRow("last of the range") << 0x3FFFFFFFu << true;
    QTest::newRow("one above the range") << 0x40000000u << false;
    QTest::newRow("zero") << 0u << false;
}

void TestGameModel::beamRange()
{
    QFETCH(quint32, tableId);
    QFETCH(bool, beam);
    // With no player seated a beam table is on break; a normal table never is.
    CGameModel fromConstructor(tableId);
    fromConstructor.SetSeatCount(6);
    QCOMPARE(fromConstructor.IsBeamBreak(), beam);
    // Starts as a beam table, so for the ids outside the range SetTableID has to take that
    // property back and not just set it.
    CGameModel fromSetter(0x30000001u);
    fromSetter.SetTableID(tableId);
    QCOMPARE(fromSetter.IsBeamBreak(), beam);
}

// A beam table is on break while fewer than two players sit within its seat count. One player is
// still a break, the second ends it, and a normal table with one player has none.
void TestGameModel::beamBreak()
{
    CGameModel beam(0x30000000u);
    QVERIFY(beam.IsBeamBreak()); // seat count 0
    beam.SetSeatCount(6);
    beam.SetPlayer(1, QStringLiteral("ann"));
    QVERIFY(beam.IsBeamBreak());
    beam.SetPlayer(4, QStringLiteral("bob"));
    QVERIFY(!beam.IsBeamBreak());
    // A player beyond the seat count does not count.
    beam.ResetPlayer(4);
    // Seat 8 exists in the arrays but not at a table of six, so just the player on seat 1 counts.
    beam.SetPlayer(8, QStringLiteral("bob"));
    QVERIFY(beam.IsBeamBreak());

    CGameModel normal(1234);
    normal.SetSeatCount(6);
    normal.SetPlayer(1, QStringLiteral("ann"));
    QVERIFY(!normal.IsBeamBreak());
}

void TestGameModel::currentBetSlots()
{
    CGameModel m(1);
    // There are 50 slots, but the count stops at 49. Calls 1 to 49 fill slots 0 to 48 with 10 to
    // 490; each later call finds the count at 49 and writes slot 49 again, so the last one leaves
    // 600 there.
    for (quint32 i = 1; i <= 60; ++i)
        m.AddCurrentBet(i * 10);
    QCOMPARE(m.GetCurrentBetsCount(), quint8(49));
    for (quint8 i = 0; i < 49; ++i)
        QCOMPARE(m.GetCurrentBet(i), quint32(i + 1) * 10);
    QCOMPARE(m.GetCurrentBet(49), 600u);
    QCOMPARE(m.GetCurrentBet(50), 0u);
    QCOMPARE(m.GetCurrentBet(255), 0u);

    m.SetMaxBets(200);
    // The limit for the bets is 50, the number of slots, while the count of current bets is held
    // one lower at 49.
    QCOMPARE(m.GetMaxBets(), quint8(50));
    m.SetCurrentBetsCount(60);
    QCOMPARE(m.GetCurrentBetsCount(), quint8(49));
    m.SetCurrentBet(50, 7); // ignored
    m.SetCurrentBet(255, 7);
    QCOMPARE(m.GetCurrentBet(50), 0u);
    m.SetCurrentBet(3, 7);
    QCOMPARE(m.GetCurrentBet(3), 7u);

    // The reset must clear the stored bets as well as the count, so that the next bet starts again
    // in slot 0.
    m.ResetCurrentBets();
    QCOMPARE(m.GetCurrentBetsCount(), quint8(0));
    QCOMPARE(m.GetCurrentBet(3), 0u);
    m.AddCurrentBet(5);
    QCOMPARE(m.GetCurrentBetsCount(), quint8(1));
    QCOMPARE(m.GetCurrentBet(0), 5u);
}

void TestGameModel::potCountGrowth()
{
    CGameModel m(1);
    m.SetPotCount(1);
    m.SetPot(0, 40);
    // Adding to pot 3 raises the count to 4, because the count must cover the highest pot in use.
    // Pots 1 and 2 count as empty, and adding to pot 0 later does not change the count.
    m.AddToPot(3, 100);
    QCOMPARE(m.GetPotCount(), quint8(4));
    m.AddToPot(0, 5);
    QCOMPARE(m.GetPotCount(), quint8(4));
    QCOMPARE(m.GetPot(0), 45u);
    QCOMPARE(m.GetTotalPot(), 145u);
    // Pots beyond the count do not add to the total.
    m.SetPot(6, 1000);
    QCOMPARE(m.GetTotalPot(), 145u);
    // The total saturates: a sum of pots never ends below one of them.
    m.SetPot(1, 0xFFFFFFFFu);
    QCOMPARE(m.GetTotalPot(), 0xFFFFFFFFu);

    // Besides keeping the warning out of the output, ignoreMessage makes the test fail when the
    // warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "pot count 12 held at 9");
    m.SetPotCount(12);
    QCOMPARE(m.GetPotCount(), quint8(9));

    m.ResetPots();
    QCOMPARE(m.GetPotCount(), quint8(0));
    QCOMPARE(m.GetPot(6), 0u);
}

void TestGameModel::setMyPlayerRotation_data()
{
    QTest::addColumn<int>("seatCount");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("announced");

    // The rotation is preferred position minus seat, plus the seat count if that is negative: 0 -
    // 4 + 6 = 2. The next row gives 3 - 1 = 2. A rotation that ends at 0, as in the third row, is
    // no change and is not announced.
    QTest::newRow("six seats, seat 4 to position 0") << 6 << 0 << 4 << 2 << 1;
    QTest::newRow("six seats, seat 1 to position 3") << 6 << 3 << 1 << 2 << 1;
    QTest::newRow("ten seats, seat 9 to position 9") << 10 << 9 << 9 << 0 << 0;
    QTest::newRow("two seats, seat 0 to position 1") << 2 << 1 << 0 << 1 << 1;
    // Both -1 and 10 lie outside the positions 0 to 9 and mean no preference, so the rotation
    // stays 0.
    QTest::newRow("no preference (-1)") << 6 << -1 << 4 << 0 << 0;
    QTest::newRow("preference 10 is none") << 6 << 10 << 4 << 0 << 0;
    // Settings exist for tables of 2, 6 and 10 seats; with one seat there is none to apply,
    // whatever the preference.
    QTest::newRow("one seat: no setting for it") << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("no seat") << 6 << 0 << 255 << 0 << 0;
}

void TestGameModel::setMyPlayerRotation()
{
    QFETCH(int, seatCount);
    QFETCH(int, preferred);
    QFETCH(int, seat);
    QFETCH(int, rotation);
    QFETCH(int, announced);

    CSettings* pSettings = CSettings::GetInstance();
    // The model chooses the setting by seat count. All three get the row's value, so nothing is
    // left from the row before.
    pSettings->SetPreferredSeatIndex2(preferred, nullptr, false);
    pSettings->SetPreferredSeatIndex6(preferred, nullptr, false);
    pSettings->SetPreferredSeatIndex10(preferred, nullptr, false);

    CTableFixture table(1001, quint8(seatCount));
    // The window sends this signal, not the model, which is why the test needs a fixture and not a
    // bare model.
    QSignalSpy rotated(table.Window(), &CTableMainWindowController::signal_TableRotationChanged);
    table.Model()->SetMyPlayer(quint8(seat));
    QCOMPARE(table.Model()->GetMyPlayer(), quint8(seat));
    QCOMPARE(int(table.Model()->GetTableRotation()), rotation);
    QCOMPARE(rotated.count(), announced);
}

void TestGameModel::setMyPlayerSameSeatDoesNothing()
{
    CSettings::GetInstance()->SetPreferredSeatIndex6(0, nullptr, false);
    CTableFixture table(1001, 6);
    table.Model()->SetMyPlayer(3);
    // Preferred position 0 and seat 3 of 6 give 0 - 3 + 6 = 3.
    QCOMPARE(table.Model()->GetTableRotation(), quint8(3));
    // A rotation the player changed stays while my seat stays.
    table.Model()->SetTableRotation(5);
    QSignalSpy rotated(table.Window(), &CTableMainWindowController::signal_TableRotationChanged);
    // Working out the rotation again would put it back to 3, so setting the same seat must end
    // without touching it.
    table.Model()->SetMyPlayer(3);
    QCOMPARE(table.Model()->GetTableRotation(), quint8(5));
    QCOMPARE(rotated.count(), 0);
}

void TestGameModel::setMyPlayerWithoutWindow()
{
    CSettings::GetInstance()->SetPreferredSeatIndex6(0, nullptr, false);
    QVERIFY(!CTableMainWindowController::IsExisting(4242));
    CGameModel m(4242);
    m.SetSeatCount(6);
    // With a window, seat 2 would give the rotation 0 - 2 + 6 = 4. Without one the seat is still
    // stored, but the rotation stays 0.
    m.SetMyPlayer(2);
    QCOMPARE(m.GetMyPlayer(), quint8(2));
    QCOMPARE(m.GetTableRotation(), quint8(0));
    // Looking for the window must not create one as a side effect.
    QVERIFY(!CTableMainWindowController::IsExisting(4242));
}

void TestGameModel::cardsAndSelection()
{
    CGameModel m(1);
    m.SetMaxPlayerCards(4);
    m.SetPlayerCard(2, 0, 12);
    // Slot 4 is beyond the four cards a player may hold here, yet GetPlayerCardCount counts it, so
    // the answer is 2. The count of selected cards further down does respect that limit.
    m.SetPlayerCard(2, 4, 30);
    QCOMPARE(m.GetPlayerCardCount(2), 2);

    // Enabling needs the seat in the hand; both ways clear the marks.
    m.SetPlayerCardSelected(2, 0, true);
    m.SetPlayerCardMarked(2, 0, true);
    m.SetPlayerCardSelectionEnabled(2, true);
    QVERIFY(!m.IsPlayerCardSelectionEnabled(2));
    // The request was refused because the seat is not in the hand, but the old selection is
    // cleared all the same. The marked flag is separate and stays.
    QVERIFY(!m.IsPlayerCardSelected(2, 0));
    QVERIFY(m.IsPlayerCardMarked(2, 0));

    m.SetPlayerState(2, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    m.SetPlayerCardSelectionEnabled(2, true);
    QVERIFY(m.IsPlayerCardSelectionEnabled(2));
    m.SetPlayerCardSelected(2, 0, true);
    m.SetPlayerCardSelected(2, 3, true);
    // Slot 5 fits the array of seven, so the call is accepted, but the count looks at the first
    // four slots and stays at 2.
    m.SetPlayerCardSelected(2, 5, true); // beyond max player cards: not counted
    QCOMPARE(m.GetCurrentSelectedCardsCount(2), 2);
    QCOMPARE(m.GetPlayerCardEffectFlags(2, 0), CardEffectFlags(CE_SELECTED | CE_MARKED));

    // A new card in a slot clears its effects.
    m.SetPlayerCard(2, 0, 13);
    QCOMPARE(m.GetPlayerCardEffectFlags(2, 0), CardEffectFlags());
    QVERIFY(m.HasPlayerState(2, PS_IN_HAND));
    // HasPlayerState asks for all the given flags together; in the hand but not away is not
    // enough.
    QVERIFY(!m.HasPlayerState(2, PlayerStates(PS_IN_HAND | PS_AWAY)));

    m.SetPlayerCardSelectionEnabled(2, false);
    QVERIFY(!m.IsPlayerCardSelectionEnabled(2));
    QVERIFY(!m.IsPlayerCardSelected(2, 3));
}

void TestGameModel::avatarsAndPlayers()
{
    CGameModel m(1);
    m.SetSeatCount(4);
    m.SetDefaultCartoonAvatar(1, 17);
    QCOMPARE(m.GetPlayerCartoonAvatar(1), quint16(0)); // empty seat
    m.SetPlayer(1, QStringLiteral("modelavatar_zero"));
    // Player models are shared by nick, so a change made here after SetPlayer is seen by the
    // table. An avatar of 0 means the player has none, and the seat's default 17 steps in; 5 takes
    // its place.
    CPlayerModel::GetInstance(QStringLiteral("modelavatar_zero"))->SetCartoonAvatar(0);
    QCOMPARE(m.GetPlayerCartoonAvatar(1), quint16(17));
    CPlayerModel::GetInstance(QStringLiteral("modelavatar_zero"))->SetCartoonAvatar(5);
    QCOMPARE(m.GetPlayerCartoonAvatar(1), quint16(5));

    m.SetPlayer(3, QStringLiteral("carl"));
    m.SetPlayer(7, QStringLiteral("beyond")); // beyond the seat count
    // The nicks come in seat order and stop at the seat count: seat 7 can be stored, but a table
    // of four does not list it.
    QCOMPARE(m.GetPlayerNickList(), (QStringList{QStringLiteral("modelavatar_zero"), QStringLiteral("carl")}));
    QCOMPARE(m.GetCurrentPlayerCount(), 2);
}

// Valid depends on the seat count alone; taken needs a valid seat with a player on it. Seat 8
// therefore counts as neither, although a name is stored there.
void TestGameModel::takenSeats_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("taken");
    // Six seats; players on 0 and 4, and one on 8 that the table does not have.
    QTest::newRow("taken") << 0 << true << true;
    QTest::newRow("empty") << 1 << true << false;
    QTest::newRow("last taken") << 4 << true << true;
    QTest::newRow("last empty") << 5 << true << false;
    QTest::newRow("beyond seat count") << 8 << false << false;
    QTest::newRow("beyond arrays") << 10 << false << false;
    QTest::newRow("no seat") << int(CGameModel::NoSeat) << false << false;
}

void TestGameModel::takenSeats()
{
    QFETCH(int, seat);
    QFETCH(bool, valid);
    QFETCH(bool, taken);
    CGameModel m(1);
    m.SetSeatCount(6);
    m.SetPlayer(0, QStringLiteral("seat_ann"));
    m.SetPlayer(4, QStringLiteral("seat_bob"));
    m.SetPlayer(8, QStringLiteral("seat_ghost"));
    QCOMPARE(m.IsValidSeat(quint8(seat)), valid);
    QCOMPARE(m.IsTakenSeat(quint8(seat)), taken);
}

void TestGameModel::handHistoryText()
{
    CGameModel m(1);
    // An empty text must not add a blank line. Other texts each get a line break at the end, and
    // repeated lines are kept.
    m.AddHandHistoryText(QString());
    QCOMPARE(m.GetHandHistoryText(), QString());
    m.AddHandHistoryText(QStringLiteral("Seat 1: ann"));
    m.AddHandHistoryText(QStringLiteral("Seat 1: ann"));
    QCOMPARE(m.GetHandHistoryText(), QStringLiteral("Seat 1: ann\nSeat 1: ann\n"));
    m.SetFullHandHistoryAvailable(true);
    // The reset also takes back the mark for a full history, since it belonged to the text just
    // removed.
    m.ResetHandHistoryText();
    QCOMPARE(m.GetHandHistoryText(), QString());
    QVERIFY(!m.IsFullHandHistoryAvailable());
}

void TestGameModel::resetPlayerOnMySeat()
{
    CGameModel m(1);
    m.SetSeatCount(6);
    m.SetPlayer(2, QStringLiteral("me"));
    m.SetPlayerMoney(2, 100);
    m.SetPlayerCard(2, 1, 40);
    m.SetWinningChance(3, 2, 5000);
    m.SetDefaultCartoonAvatar(2, 9);
    m.SetMyPlayer(2);
    // Clearing my own seat must also clear my seat number, or the model would name an empty seat
    // as mine. The seat's money, cards and chances in the pots go back to their defaults.
    m.ResetPlayer(2);
    QCOMPARE(m.GetMyPlayer(), quint8(255));
    QVERIFY(!m.IsPlayerSitting(2));
    QCOMPARE(m.GetPlayerMoney(2), 0u);
    QCOMPARE(m.GetPlayerCard(2, 1), quint8(255));
    QCOMPARE(m.GetWinningChance(3, 2), -1);
    // The default avatar belongs to the seat, not to the player.
    m.SetPlayer(2, QStringLiteral("you"));
    CPlayerModel::GetInstance(QStringLiteral("you"))->SetCartoonAvatar(0);
    QCOMPARE(m.GetPlayerCartoonAvatar(2), quint16(9));

    // Another seat leaves my seat alone.
    m.SetMyPlayer(3);
    m.ResetPlayer(2);
    QCOMPARE(m.GetMyPlayer(), quint8(3));
}

void TestGameModel::resetGameInfoKeepsTheTable()
{
    // What the reset must keep: the table, its players and texts.
    const auto setTable = [](CGameModel& m) {
        m.SetSeatCount(6);
        m.SetGameState(GS_ROUND_2);
        m.SetGameID(99);
        m.SetDealerChipPlayer(3);
        m.SetPlayer(1, QStringLiteral("ann"));
        m.SetPlayerMoney(1, 500);
        m.SetPlayerState(1, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
        m.SetBigBlind(20);
        m.SetTableMessage(QStringLiteral("waiting"));
    };
    CGameModel m(1);
    setTable(m);
    // From here on come the values of a single hand, each set away from its default so that a
    // forgotten one shows up. A new per-hand field should be set here and be part of
    // DescribeModel.
    m.SetCurrentPlayer(1);
    m.SetCurrentPlayerTime(12);
    m.SetMoveID(7);
    m.SetBurnCardCount(2);
    m.SetDeckCutPosition(20);
    m.AddToPot(2, 300);
    m.AddCurrentBet(20);
    m.SetPlayerBet(1, 20);
    m.SetTableCard(0, 5);
    m.SetTableCardIsWinning(0, true);
    m.SetPlayerCard(1, 0, 8);
    m.SetPlayerExchangeCardCount(1, 0, 2);
    m.SetWinningChance(0, 1, 40);
    m.SetPlayerWonMoney(1, 30);
    m.SetPlayerBadBeated(1);
    m.SetPlayerFoldedCard(0, 4);
    m.SetRake(3);
    m.SetIsBadBeatJackpot();

    m.ResetGameInfo();

    // The expected model is built new with just the lasting values. Comparing the texts checks
    // both sides at once: what the reset must clear and what it must leave.
    CGameModel expected(1);
    setTable(expected);
    QCOMPARE(DescribeModel(m), DescribeModel(expected));
}

using ModelWrite = std::function<void(CGameModel&)>;
// Qt Test keeps column values in a QVariant, so the function type has to be declared to the
// meta-type system before a column can hold it.
Q_DECLARE_METATYPE(ModelWrite)

void TestGameModel::outOfRangeIndicesIgnored_data()
{
    // Each row makes one write outside an array, often just past the last valid index, together
    // with the exact warning it must cause.
    QTest::addColumn<ModelWrite>("write");
    QTest::addColumn<QString>("log");

    auto row = [](const char* name, ModelWrite write, const char* log) {
        QTest::newRow(name) << write << QString::fromLatin1(log);
    };
    row(
        "seat 10 money", [](CGameModel& m) { m.SetPlayerMoney(10, 5); }, "SetPlayerMoney ignored for seat 10");
    row(
        "seat 254 bet", [](CGameModel& m) { m.SetPlayerBet(254, 5); }, "SetPlayerBet ignored for seat 254");
    row(
        "seat 255 player", [](CGameModel& m) { m.SetPlayer(255, QStringLiteral("x")); },
        "SetPlayer ignored for seat 255");
    row(
        "seat 10 state", [](CGameModel& m) { m.SetPlayerState(10, quint16(PS_OCCUPIED)); },
        "SetPlayerState ignored for seat 10");
    row(
        "seat 11 card", [](CGameModel& m) { m.SetPlayerCard(11, 0, 3); }, "SetPlayerCard ignored for seat 11");
    // The seat is valid here and the card slot is not, so the warning has to name the slot and not
    // the seat.
    row(
        "slot 7 card", [](CGameModel& m) { m.SetPlayerCard(0, 7, 3); }, "SetPlayerCard ignored for card slot 7");
    row(
        "slot 200 selected", [](CGameModel& m) { m.SetPlayerCardSelected(0, 200, true); },
        "SetPlayerCardSelected ignored for card slot 200");
    row(
        "round 3 exchange", [](CGameModel& m) { m.SetPlayerExchangeCardCount(0, 3, 1); },
        "SetPlayerExchangeCardCount ignored for draw round 3");
    row(
        "pot 9 chance", [](CGameModel& m) { m.SetWinningChance(9, 0, 50); }, "SetWinningChance ignored for pot 9");
    row(
        "seat 10 chance", [](CGameModel& m) { m.SetWinningChance(0, 10, 50); }, "SetWinningChance ignored for seat 10");
    row(
        "pot 9 set", [](CGameModel& m) { m.SetPot(9, 1); }, "SetPot ignored for pot 9");
    row(
        "pot 200 add", [](CGameModel& m) { m.AddToPot(200, 1); }, "AddToPot ignored for pot 200");
    row(
        "table card 5", [](CGameModel& m) { m.SetTableCard(5, 1); }, "SetTableCard ignored for table card 5");
    row(
        "folded slot 7", [](CGameModel& m) { m.SetPlayerFoldedCard(7, 1); },
        "SetPlayerFoldedCard ignored for card slot 7");
    // For my seat, the dealer and the current player, 255 stands for none. Their rows use other
    // numbers outside the ten seats, which must not be taken as none.
    row(
        "my seat 10", [](CGameModel& m) { m.SetMyPlayer(10); }, "SetMyPlayer ignored for seat 10");
    row(
        "dealer seat 12", [](CGameModel& m) { m.SetDealerChipPlayer(12); }, "SetDealerChipPlayer ignored for seat 12");
    row(
        "current seat 254", [](CGameModel& m) { m.SetCurrentPlayer(254); }, "SetCurrentPlayer ignored for seat 254");
    row(
        "bad beat seat 10", [](CGameModel& m) { m.SetPlayerBadBeated(10); }, "SetPlayerBadBeated ignored for seat 10");
    row(
        "tooltip seat 10", [](CGameModel& m) { m.SetPlayerToolTip(10, CTranslationItem()); },
        "SetPlayerToolTip ignored for seat 10");
    row(
        "reset seat 10", [](CGameModel& m) { m.ResetPlayer(10); }, "ResetPlayer ignored for seat 10");
    row(
        "move time 3", [](CGameModel& m) { m.SetMoveTime(MoveTimeTypes(3), 9); },
        "SetMoveTime ignored for move time type 3");
}

void TestGameModel::outOfRangeIndicesIgnored()
{
    QFETCH(ModelWrite, write);
    QFETCH(QString, log);

    CGameModel m(1);
    m.SetSeatCount(6);
    m.SetPlayer(0, QStringLiteral("ann"));
    // Seat 0 has a player and is my seat, so a bad index that landed on it or cleared it would
    // change the text.
    m.SetMyPlayer(0);
    const QString before = DescribeModel(m);
    QTest::ignoreMessage(QtWarningMsg, log.toLatin1().constData());
    write(m);
    // The whole model is compared, not just the addressed value, so a write that hit a
    // neighbouring field is noticed too.
    QCOMPARE(DescribeModel(m), before);
}

void TestGameModel::outOfRangeReadsAnswerDefaults()
{
    CGameModel m(1);
    // A read outside the arrays gives the same value as an empty place: 0 for money and pots, 255
    // for cards, -1 for chances and a null player.
    QCOMPARE(m.GetPlayerMoney(10), 0u);
    QCOMPARE(m.GetPlayerCard(10, 0), quint8(255));
    QCOMPARE(m.GetPlayerCard(0, 7), quint8(255));
    QCOMPARE(m.GetPlayerExchangeCardCount(0, 3), quint8(255));
    QCOMPARE(m.GetWinningChance(9, 0), -1);
    QCOMPARE(m.GetPot(9), 0u);
    QCOMPARE(m.GetTableCard(5), quint8(255));
    QCOMPARE(m.GetPlayerFoldedCard(7), quint8(255));
    QVERIFY(m.GetPlayer(255) == nullptr);
    QCOMPARE(m.GetPlayerCardCount(10), 0);
    QCOMPARE(m.GetPlayerToolTip(10), QString());

    // Counts beyond the arrays are held at their limits.
    QTest::ignoreMessage(QtWarningMsg, "seat count 11 held at 10");
    // A count that is too large is cut to the limit and stored, unlike a bad index, where the
    // write is dropped.
    m.SetSeatCount(11);
    QCOMPARE(m.GetSeatCount(), quint8(10));
    QTest::ignoreMessage(QtWarningMsg, "max player cards 9 held at 7");
    m.SetMaxPlayerCards(9);
    QCOMPARE(m.GetMaxPlayerCards(), quint8(7));
}

void TestGameModel::countsAndChancesOutsideTheirRange_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("chance");
    QTest::addColumn<int>("storedChance");
    QTest::addColumn<QString>("log");
    // A chance of 0 is stored as -1, so no chance and unknown read the same; a draw count of 0 is
    // a real value and stays.
    QTest::newRow("none drawn, no chance") << 0 << 0 << 0 << -1 << QString();
    // Chances are counted in ten-thousandths of a pot, so 10000 is the whole pot and the largest
    // value accepted.
    QTest::newRow("whole hand, whole pot") << 7 << 7 << 10000 << 10000 << QString();
    QTest::newRow("smallest chance") << 3 << 3 << 1 << 1 << QString();
    // 255 and -1 are the values for none and pass without a warning. 8 and 254 also end as none,
    // but are logged because no player can draw that many cards.
    QTest::newRow("no count") << 255 << 255 << -1 << -1 << QString();
    QTest::newRow("eight cards") << 8 << 255 << 50 << 50 << "SetPlayerExchangeCardCount took count 8 as none";
    QTest::newRow("count 254") << 254 << 255 << 50 << 50 << "SetPlayerExchangeCardCount took count 254 as none";
    QTest::newRow("beyond a whole pot") << 1 << 1 << 10001 << -1 << "SetWinningChance took chance 10001 as none";
    // Any negative chance becomes -1, here without a warning, while 10001 in the row above is
    // logged.
    QTest::newRow("a negative chance") << 1 << 1 << -77 << -1 << QString();
}

void TestGameModel::countsAndChancesOutsideTheirRange()
{
    QFETCH(int, count);
    QFETCH(int, storedCount);
    QFETCH(int, chance);
    QFETCH(int, storedChance);
    QFETCH(QString, log);

    // The setters check what a live packet or a stored record gives them.
    CGameModel m(1);
    m.SetSeatCount(6);
    // A valid chance is stored first, so the rows that expect -1 prove that a bad value replaces
    // the old one and does not leave it standing.
    m.SetWinningChance(0, 2, 4000);
    if (!log.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, log.toLatin1().constData());
    m.SetPlayerExchangeCardCount(2, 1, quint8(count));
    m.SetWinningChance(0, 2, chance);
    QCOMPARE(int(m.GetPlayerExchangeCardCount(2, 1)), storedCount);
    QCOMPARE(m.GetWinningChance(0, 2), storedChance);
}

// The moc output must follow the class in this source file, since the Q_OBJECT class has no header
// of its own.
QTEST_MAIN(TestGameModel)
#include "tst_gamemodel.moc"
