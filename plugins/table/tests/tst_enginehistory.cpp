/*
 * Drives a recording table engine with hand-built packets and checks the texts and notices that
 * come out: hand history header, chat hooks, tournament panel, clock, tooltips and popup queue.
 * Helpers build the game start and pot winner packets; a test sets up the model, feeds a packet
 * through Handle() or calls the engine, then compares model, recorder or singletons with fixed
 * strings. The clock is frozen and the user logged in before the tests run, because history texts
 * contain the time and the handover depends on the login. Casino time, user info and the popup
 * manager are process-wide, so tests put back what they change there.
 */
#include "CCasinoTime.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CRecordingGame.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"
#include "CTestStores.h"
#include "CTablePopupManager.h"
#include "CUserInfo.h"
#include "DealerTexts.h"
#include "GlobalsTexts.h"
#include "SignalHelpers.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace GameDefines;

// The engine's hand history, tournament panel, clock, tooltips and popup
// deadline: the game start writes the header (sit-and-go tables too, while
// the level's kind is unknown), the pot winners hand the hand over, and the
// table packets refresh the texts the scene shows.
class TestEngineHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void gameStartWritesTheHeader();
    void sitAndGoWithoutLevelKindKeepsItsHistory();
    void namesEndNoLine_data();
    void namesEndNoLine();
    void gamesLeftNeverBelowZero_data();
    void gamesLeftNeverBelowZero();
    void handOverAtTheEnd_data();
    void handOverAtTheEnd();
    void tournamentInfoFromTheLevelPacket();
    void tournamentClock();
    void tooltipsFollowWinningChances();
    void tablePopup_data();
    void tablePopup();

private:
    // The environment lasts for the whole run, while the table is built anew for each test
    // function and data row. cleanupTestCase() lets the environment go last.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CTableFixture> m_pTable;
};

namespace {

// 2023-11-14 22:13:20 UTC, shown at UTC+2.
constexpr qint64 Now = 1700000000;

// Returned by value, so that a test can append its own fields after the common start of a table
// packet.
Bytes Packet(const char* tag)
{
    return CTableFixture::TablePacket(CTableFixture::DefaultTableID, tag);
}

// "GBGN" of game 4711 at a six-seat $0.25/$0.50 no-limit table: ann in
// seat 0 with $10, bob in seat 3 with $20, the button at seat 3.
QByteArray GameStart(char tableType)
{
    // The packet carries stacks and states but no player names. A test that needs names in the
    // header sets them in the model before it feeds this packet.
    Bytes b = Packet("GBGN");
    b.U32(4711).Raw(QByteArray(19, '\0')).Latin1("Aldebaran", 20).Raw("HOLD");
    b.U8('N').U8(quint8(tableType)).U8(tableType == 'N' ? 'R' : 'T');
    // Amounts are in cents and seats count from 0: 25 and 50 show up as "$0.25/$0.50", and button
    // 3 as "Seat 4 is the button".
    b.U32(50).U32(100).U32(25).U32(50).U8(3).U8(0).U8(0).U8(6).Raw(QByteArray(4, '\0'));
    const quint16 inHand = PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND;
    // Ten seats are written even for a six-seat table; the unused ones are filled with 0, here and
    // in the stacks below.
    for (int seat = 0; seat < 10; ++seat)
        b.U16(seat == 0 || seat == 3 ? inHand : 0);
    for (int seat = 0; seat < 10; ++seat)
        b.U32(seat == 0 ? 1000 : seat == 3 ? 2000 : 0);
    return b;
}

QByteArray PotWinner(quint8 seat, quint32 amount)
{
    Bytes b = Packet("PWIN");
    // The game number is the one GameStart() writes, so both packets speak of the same hand. The
    // amount is in cents as well.
    b.U32(4711).U32(99).U8(1).Tag("WINR").U8(1).U8(seat).U8(0).U32(amount).Raw(QByteArray(6, char(255)));
    return b;
}

} // namespace

void TestEngineHistory::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // The names in the header come from the configuration.
    QVERIFY(TestStores::SetConfig(QStringLiteral("handhistorynetworkname"), QStringLiteral("Testnet")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("productname"), QStringLiteral("Brannoc Poker")));
    // Freezes the clock: the first function gives the UTC seconds, the second the offset of 7200
    // seconds. 22:13:20 UTC therefore reads 00:13:20 on the next day in the header.
    CCasinoTime::SetSystemClock({[] { return Now; }, [] { return 2 * 3600; }});
}

void TestEngineHistory::cleanupTestCase()
{
    // The clock and the login are process-wide, so both are taken back before the environment is
    // destroyed.
    CCasinoTime::SetSystemClock({});
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    m_pEnv.reset();
}

// Qt Test calls this before each test function and again before each data row. A row that logs ann
// out therefore doesn't affect the next one.
void TestEngineHistory::init()
{
    m_pTable.reset(new CTableFixture);
    m_pTable->CreateRecordingEngine();
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
}

void TestEngineHistory::cleanup()
{
    m_pTable.reset();
}

void TestEngineHistory::gameStartWritesTheHeader()
{
    CTableFixture& t = *m_pTable;
    // Old text is put in first to show that the game start replaces the history: the exact
    // comparison below would fail if the header were only appended.
    t.Model()->AddHandHistoryText(QStringLiteral("left over from the last hand"));
    QVERIFY(t.Handle(GameStart('N')));
    CGameModel* m = t.Model();
    QVERIFY(m->IsFullHandHistoryAvailable());
    // The stored start time is the plain UTC value, without the two hours. The offset appears only
    // in the header's date and time.
    QCOMPARE(m->GetLocalHandStartTime(), quint32(Now));
    QCOMPARE(m->GetHandHistoryText(), QStringLiteral("Testnet - Brannoc Poker - Game #4711\n"
                                                     "***** Hand history for game #4711 *****\n"
                                                     "Blinds $0.25/$0.50 NL Hold'em - 6 Max - 2023/11/15 - 00:13:20\n"
                                                     "Table Aldebaran\n"
                                                     "Seat 4 is the button\n"
                                                     "Total number of players: 0\n\n"));
}

void TestEngineHistory::sitAndGoWithoutLevelKindKeepsItsHistory()
{
    CTableFixture& t = *m_pTable;
    // Interval type 0 stands for the unknown kind of level. Level number and tournament ID are
    // known, and the header needs just these two.
    t.Model()->SetTournamentIntervalType(0);
    t.Model()->SetTournamentCurrentLevel(2);
    t.Model()->SetTournamentID(90210);
    QVERIFY(t.Handle(GameStart('S')));
    // The game-start line, but no level line; the header all the same.
    const QStringList chat = t.Recorder().Lines(CTableRecorder::Hook).filter(QStringLiteral("DealerChat"));
    // The first number tells the lines apart: 5 is the game-start line with game number 4711. A
    // level line would begin with 16, as in gamesLeftNeverBelowZero_data().
    QCOMPARE(chat, QStringList{QStringLiteral("hook DealerChat(5, 255, 4711 0 0 0 0)")});
    QVERIFY(t.Model()->IsFullHandHistoryAvailable());
    QVERIFY(t.Model()->GetHandHistoryText().contains(QLatin1String("\nTournament #90210 - Level 2\n")));

    // So the hand is handed over when it ends.
    QVERIFY(t.Handle(PotWinner(0, 300)));
    // There is no " own" at the end because the test sets no seat as mine.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), QStringList{QStringLiteral("history game 4711")});
}

void TestEngineHistory::namesEndNoLine_data()
{
    // A name from the wire may hold any byte: none of it may end a line of
    // the hand, nor forge a line or the hands' separator in the day file.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Each offending character is replaced by one U+FFFD, not dropped, so the shown name keeps its
    // length: three line feeds give three replacement characters.
    const QString bad(QChar(0xFFFD));
    QTest::newRow("plain") << "ann" << "ann";
    QTest::newRow("line feed forging a seat") << "a\nSeat 9: x" << "a" + bad + "Seat 9: x";
    QTest::newRow("separator") << "a\n\n\nb" << "a" + bad + bad + bad + "b";
    QTest::newRow("carriage return") << "a\rb" << "a" + bad + "b";
    QTest::newRow("vertical tab and form feed") << "a\x0b\x0c" << "a" + bad + bad;
    QTest::newRow("Latin-1 next line") << QString("a") + QChar(0x85) << "a" + bad;
    QTest::newRow("line and paragraph separators") << QString("a") + QChar(0x2028) + QChar(0x2029) << "a" + bad + bad;
    // A tab ends no line but is replaced too. The zero is appended as a QChar because a QString
    // made from a C string stops at the first zero byte.
    QTest::newRow("tab and zero") << QString("a\tb") + QChar(0) << "a" + bad + "b" + bad;
}

void TestEngineHistory::namesEndNoLine()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    CTableFixture& t = *m_pTable;
    // The name has to be in the model before the game start, since the header is written while
    // that packet is handled.
    t.Model()->SetPlayer(0, name);
    QVERIFY(t.Handle(GameStart('N')));
    const QString header = t.Model()->GetHandHistoryText();
    // Seat 0 is shown as "Seat 1", and its stack of 1000 cents as 10 USD.
    QVERIFY2(header.contains(QStringLiteral("\nSeat 1: ") + shown + QStringLiteral(" ( $ 10 USD )\n")), qPrintable(header));
    // The header with no players in gameStartWritesTheHeader() has seven line feeds too. A name
    // that kept its own line feed would raise the count.
    QCOMPARE(header.count(QLatin1Char('\n')), 7);

    CTranslationItem item;
    QString line = QStringLiteral("#name# folds");
    // The dealer's lines fill in the name by another path than the header, so the same replacement
    // is checked here.
    DealerTexts::FillName(*t.Model(), 0, &item, &line);
    QCOMPARE(line, shown + QStringLiteral(" folds"));
}

void TestEngineHistory::gamesLeftNeverBelowZero_data()
{
    QTest::addColumn<quint16>("gamesLeft");
    QTest::addColumn<quint16>("afterwards");
    QTest::addColumn<QString>("levelLine");
    // In the level line, 3 is the level, 25 and 50 are the blinds, 71 is the character code of
    // 'G', and the last number is the games left after this start.
    QTest::newRow("five left") << quint16(5) << quint16(4) << "hook DealerChat(16, 255, 3 25 50 71 4)";
    QTest::newRow("last game") << quint16(1) << quint16(0) << "hook DealerChat(16, 255, 3 25 50 71 0)";
    // The counter is unsigned 16 bit: 0 minus 1 would wrap to 65535, so it has to stay at 0.
    QTest::newRow("none left") << quint16(0) << quint16(0) << "hook DealerChat(16, 255, 3 25 50 71 0)";
}

void TestEngineHistory::gamesLeftNeverBelowZero()
{
    QFETCH(quint16, gamesLeft);
    QFETCH(quint16, afterwards);
    QFETCH(QString, levelLine);
    CTableFixture& t = *m_pTable;
    // With the kind 'G' a level is measured in games, and each game start takes one off the
    // interval.
    t.Model()->SetTournamentIntervalType('G');
    t.Model()->SetTournamentGamesInterval(gamesLeft);
    t.Model()->SetTournamentCurrentLevel(3);
    QVERIFY(t.Handle(GameStart('T')));
    QCOMPARE(t.Model()->GetTournamentLevelGamesInterval(), afterwards);
    QVERIFY(t.Recorder().Lines(CTableRecorder::Hook).contains(levelLine));
    QVERIFY(t.Model()->IsFullHandHistoryAvailable());
}

void TestEngineHistory::handOverAtTheEnd_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("mySeat");
    QTest::addColumn<QStringList>("history");
    // Login and header decide whether the hand is handed over at all; my seat only decides whether
    // it's marked " own".
    QTest::newRow("my hand") << true << true << true << QStringList{QStringLiteral("history game 4711 own")};
    QTest::newRow("watched") << true << true << false << QStringList{QStringLiteral("history game 4711")};
    QTest::newRow("not logged in") << false << true << true << QStringList();
    QTest::newRow("opened in the middle of the hand") << true << false << true << QStringList();
}

void TestEngineHistory::handOverAtTheEnd()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, header);
    QFETCH(bool, mySeat);
    QFETCH(QStringList, history);
    CTableFixture& t = *m_pTable;
    if (!loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    if (header) {
        QVERIFY(t.Handle(GameStart('N')));
    } else {
        // No game start is fed here. The game number is set by hand to match the pot winner
        // packet, leaving the missing header as the reason for an empty result.
        t.Model()->SetGameID(4711);
        t.SeatPlayer(0, QStringLiteral("ann"), 1000, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    }
    t.Model()->SetPlayer(0, QStringLiteral("ann"));
    // The pot goes to bob: only a seated player is paid.
    t.Model()->SetPlayer(3, QStringLiteral("bob"));
    t.Model()->SetPlayerCard(0, 0, 12);
    t.Model()->SetPlayerCard(0, 1, 25);
    if (mySeat)
        t.Model()->SetMyPlayer(0);
    QVERIFY(t.Handle(PotWinner(3, 300)));
    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), history);
    // Without a handover there may be no game to look at, and back() must not be called on an
    // empty list.
    if (history.isEmpty())
        return;
    const CHandHistoryModel::SHandHistoryInfo& game = CHandHistoryModel::GetInstance(t.TableID())->GetGames().back();
    QCOMPARE(game.startTime, quint32(Now));
    // The stored text is compared with the model's complete history, so it includes what was added
    // after the header.
    QCOMPARE(game.text, t.Model()->GetHandHistoryText());
    QCOMPARE(game.record.seats[3].wonMoney, 300u);
    QCOMPARE(game.record.seats[0].cards[1], quint8(25));
}

void TestEngineHistory::tournamentInfoFromTheLevelPacket()
{
    CTableFixture& t = *m_pTable;
    t.Model()->SetTableType('S');
    QSignalSpy changed(t.Engine(), &CGameInterface::signal_TournamentInfoChanged);
    Bytes tlin = Packet("TLIN");
    tlin.U32(90210).U8(3).U8(0).U8(0).U8('S');
    // The panel shows the seventh and eighth of these values, 15 and 30, as the next blinds.
    for (quint32 v : {10u, 20u, 0u, 0u, 20u, 40u, 15u, 30u, 0u, 0u, 30u, 60u})
        tlin.U32(v);
    tlin.U16(0).U16(0).U16(0).U32(0).U32(1500).U32(0).U32(0).U32(quint32(Now) + 600).U16(0);
    QVERIFY(t.Handle(tlin));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toUInt(), 90210u);
    QVERIFY(t.Recorder().Lines().contains(QStringLiteral("TournamentInfoChanged(90210)")));
    QCOMPARE(t.Model()->GetTournamentInfo(),
             QStringLiteral("<table width=\"100%\"><tr><td>Tournament ID: 90210</td><td>Table ID: 1001</td></tr>"
                            "<tr><td>Next blinds: 15/30</td><td>Level 3</td></tr></table>"));
}

void TestEngineHistory::tournamentClock()
{
    CTableFixture& t = *m_pTable;
    // Casino time must stand still, or a second could pass between reading "now" and handling the
    // packet, and the countdown would show 124 instead of 125.
    CCasinoTime::GetInstance()->SetTicking(false);
    const unsigned int now = CCasinoTime::GetInstance()->GetTimeUTC();
    t.Model()->SetTableType('T');
    t.Model()->SetTournamentIntervalType('S');
    t.Model()->SetTournamentLevelEndTimestamp(now + 125);
    // Drops what was recorded during setup, so the notice found below comes from the game start.
    t.Recorder().Clear();
    QVERIFY(t.Handle(GameStart('T')));
    QVERIFY(t.Recorder().Lines().contains(QStringLiteral("TournamentClockChanged()")));
    const QString expected = Globals::GetCountDownString(125, GlobalDefines::CST_MinAndSecs).GetTranslatedText();
    // The expected text comes from the same formatting function as the clock, so two empty strings
    // would match. This check rules that out.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(t.Model()->GetTournamentClock(), expected);
    CCasinoTime::GetInstance()->SetTicking(true);
}

void TestEngineHistory::tooltipsFollowWinningChances()
{
    CTableFixture& t = *m_pTable;
    t.Model()->SetGameID(4711);
    t.Model()->SetMoneyType('R');
    t.SeatPlayer(1, QStringLiteral("ann"), 1250, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    t.SeatPlayer(4, QStringLiteral("bob"), 800, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    Bytes wcha = Packet("WCHA");
    wcha.U32(4711).U32(12).U8(1);
    // Chances are in hundredths of a percent: 4550 is shown as 45.50%, and the two seats add up to
    // 10000.
    for (int seat = 0; seat < 10; ++seat)
        wcha.U32(seat == 1 ? 4550 : seat == 4 ? 5450 : 0);
    wcha.U32(GS_ROUND_2).U32(1600);
    QVERIFY(t.Handle(wcha));
    // Ten notices, so the empty seats are announced as well; their tooltip is empty, as seat 2
    // shows.
    QCOMPARE(t.Recorder().Count(QStringLiteral("PlayerToolTipChanged")), 10);
    QCOMPARE(t.Model()->GetPlayerToolTip(1), QStringLiteral("ann<br>$12.50<br>Main pot: 45.50%"));
    QCOMPARE(t.Model()->GetPlayerToolTip(2), QString());
}

void TestEngineHistory::tablePopup_data()
{
    QTest::addColumn<quint8>("current");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("queued");
    QTest::newRow("my turn") << quint8(2) << false << true;
    QTest::newRow("another seat's turn") << quint8(3) << false << false;
    QTest::newRow("my turn in a replay") << quint8(2) << true << false;
}

void TestEngineHistory::tablePopup()
{
    QFETCH(quint8, current);
    QFETCH(bool, replay);
    QFETCH(bool, queued);
    CTableFixture& t = *m_pTable;
    // The deadline is worked out once by the engine and once below. Time has to stand still for
    // both to give the same second.
    CCasinoTime::GetInstance()->SetTicking(false);
    t.SeatPlayer(2, QStringLiteral("ann"), 1000, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    t.Model()->SetMyPlayer(2);
    t.Model()->SetCurrentPlayer(current);
    t.Model()->SetCurrentPlayerTime(20);
    t.Model()->SetIsHandHistory(replay);
    t.Engine()->UpdateTablePopup();
    QList<CTablePopupManager::PopupItem> expected;
    // The deadline is the current UTC time plus the 20 seconds the player has. In the other rows
    // the expected queue stays empty.
    if (queued)
        expected << CTablePopupManager::PopupItem{t.TableID(), CCasinoTime::GetInstance()->GetTimeUTC() + 20};
    QCOMPARE(CTablePopupManager::GetInstance()->GetQueue(), expected);
    // The popup manager is shared by all rows, so this table's deadline is set to 0 before the
    // next row looks at the queue.
    CTablePopupManager::GetInstance()->UpdateTable(t.TableID(), 0);
    CCasinoTime::GetInstance()->SetTicking(true);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included after it.
QTEST_MAIN(TestEngineHistory)
#include "tst_enginehistory.moc"
