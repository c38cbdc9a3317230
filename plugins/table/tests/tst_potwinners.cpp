/*
 * Feeds end-of-hand packets to a recording engine on a six-seat table and compares both what the
 * model holds afterwards and what the engine sent out. Each test starts from the same table, built
 * in init, and hands packets in through the fixture's Handle. The recorder keeps signals, hook
 * calls, speech and sounds as text lines, so an expected line fixes the values and their order at
 * once. Refused packets are checked by comparing a text description of the whole model before and
 * after. Dealer settings and statistics live in shared instances that outlast a test, so init sets
 * the former and the tests compare the latter with earlier counts.
 */
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CRecordingGame.h"
#include "CSettings.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace GameDefines;

// The end of a hand in the engine: pot winners with captions, chat values,
// chip flight and the dealer's spoken hands; the bad-beat return; the
// jackpot hit; and every prefix of their packets refused.
class TestPotWinners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void potWinnersPayAndCaption();
    void splitPotSpokenOnce();
    void speechRoundStartsAtTheFirstWinner();
    void lowSpeechNamesTheHighestCard();
    void noSpeech_data();
    void noSpeech();
    void myWinIsCountedNotSpoken();
    void badWinnerRecordChangesNothing();
    void recordForNoPlayerIgnored_data();
    void recordForNoPlayerIgnored();
    void lateWinnersOfTheHandBeforeIgnored();
    void winsSaturate();
    void badBeatReturn();
    void jackpotHit();
    void jackpotWithoutWinners();
    void jackpotOtherFlagResetsAndRefuses();
    void prefixesChangeNothing_data();
    void prefixesChangeNothing();

private:
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CTableFixture> m_pTable;
    std::unique_ptr<QWidget> m_pWidget;
};

namespace {

struct SWin
{
    quint8 winType;
    quint8 seat;
    quint8 pot;
    quint32 amount;
    // Must hold exactly six bytes, because PotWinners appends them raw: a shorter or longer list
    // would shift the records behind it.
    QByteArray cards; // five cards and the kicker
};

Bytes Packet(const char* tag)
{
    return CTableFixture::TablePacket(CTableFixture::DefaultTableID, tag);
}

// The game id is fixed at 4711, the one init gives the model; a packet for another hand has to be
// built by hand, as lateWinnersOfTheHandBeforeIgnored does.
QByteArray PotWinners(quint32 moveId, const QList<SWin>& wins)
{
    Bytes b = Packet("PWIN");
    b.U32(4711).U32(moveId).U8(quint8(wins.size()));
    for (const SWin& w : wins)
        b.Tag("WINR").U8(w.winType).U8(w.seat).U8(w.pot).U32(w.amount).Raw(w.cards);
    return b;
}

// Cards: rank 0 the ace, suits hearts, spades, diamonds, clubs.
QByteArray Cards(std::initializer_list<int> cards)
{
    QByteArray bytes;
    for (int c : cards)
        bytes.append(char(c));
    return bytes;
}

} // namespace

void TestPotWinners::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestPotWinners::cleanupTestCase()
{
    m_pEnv.reset();
}

// Money, pots and rake set here are the numbers that the expected lines below are worked out from,
// so a change here touches most of the tests.
void TestPotWinners::init()
{
    m_pTable.reset(new CTableFixture);
    CTableFixture& t = *m_pTable;
    t.Model()->SetGameID(4711);
    t.Model()->SetMoneyType('R');
    t.SeatPlayer(0, QStringLiteral("ann"), 1000, PlayerStates(PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND));
    t.SeatPlayer(2, QStringLiteral("bob"), 2000, PlayerStates(PS_OCCUPIED | PS_IN_GAME | PS_IN_HAND));
    t.SeatPlayer(3, QStringLiteral("cy"), 3000, PlayerStates(PS_OCCUPIED | PS_IN_GAME)); // folded
    t.SeatPlayer(5, QStringLiteral("dee"), 4000, PlayerStates(PS_OCCUPIED | PS_IN_GAME)); // folded, cards shown
    // One card is enough to make the folded seat 5 count as holding cards, which earns it a loser
    // caption; seat 3 stays without any.
    t.Model()->SetPlayerCard(5, 0, 30);
    t.Model()->SetPot(0, 600);
    t.Model()->SetPot(1, 200);
    t.Model()->SetPotCount(2);
    t.Model()->SetRake(15);
    t.CreateRecordingEngine();

    // The table widget is the active window and the dealer may speak.
    m_pWidget.reset(new QWidget);
    t.Dialog()->SetWidget(m_pWidget.get());
    m_pWidget->show();
    QApplication::setActiveWindow(m_pWidget.get());
    // Activation goes through the window system and arrives later, so the test waits for it;
    // without an active window the dealer stays silent and the speech tests would fail.
    QTRY_VERIFY_WITH_TIMEOUT(m_pWidget->isActiveWindow(), 10000);
    // Set again before each test, since noSpeech and myWinIsCountedNotSpoken switch them off in
    // the shared settings.
    CSettings::GetInstance()->SetDealerSpeech(true, nullptr, false);
    CSettings::GetInstance()->SetWinningSounds(true, nullptr, false);
    // Comes last, so that lines recorded while the table was being set up do not mix with those of
    // the test.
    t.Recorder().Clear();
}

void TestPotWinners::cleanup()
{
    // The table goes first because its dialog was given a plain pointer to the widget.
    m_pTable.reset();
    m_pWidget.reset();
}

void TestPotWinners::potWinnersPayAndCaption()
{
    CTableFixture& t = *m_pTable;
    t.Model()->SetPlayerWonMoney(2, 5); // won before in this hand
    // Seat 2 takes both pots: 2000 + 600 + 200 = 2800 in its stack, and 5 + 800 = 805 won in this
    // hand. Seat 0 shares pot 1 with an amount of 0, so its stack stays at 1000.
    QVERIFY(t.Handle(PotWinners(88,
                                {{1, 2, 0, 600, Cards({0, 13, 26, 1, 2, 3})},
                                 {1, 2, 1, 200, Cards({0, 13, 26, 1, 2, 3})},
                                 {1, 0, 1, 0, Cards({255, 255, 255, 255, 255, 255})}})));
    CGameModel* m = t.Model();
    QCOMPARE(m->GetGameState(), GS_SHOWDOWN);
    QCOMPARE(m->GetPlayerMoney(2), 2800u);
    QCOMPARE(m->GetPlayerWonMoney(2), 805u);
    QCOMPARE(m->GetPlayerMoney(0), 1000u);
    QCOMPARE(m->GetMoveID(), 88u);
    QCOMPARE(m->GetPotCount(), quint8(0));
    QCOMPARE(m->GetPot(0), 0u);

    // A winner of nothing still shows as a winner; a folded seat holding
    // cards is a loser, one without cards gets no caption.
    QCOMPARE(t.Recorder().SignalLines({QStringLiteral("PlayerAction"), QStringLiteral("ChipsToPlayer")}),
             (QStringList{
                 QStringLiteral("PlayerAction(2, 200, \"Winner\")"),
                 QStringLiteral("PlayerAction(2, 200, \"Winner\")"),
                 QStringLiteral("PlayerAction(0, 200, \"Winner\")"),
                 QStringLiteral("PlayerAction(5, 201, \"Loser\")"),
                 QStringLiteral("ChipsToPlayer(rake 15 pots [600 200 0 0 0 0 0 0 0] money [1000 0 2000 3000 0 4000 0 0 0 0] "
                                "bets [0 0 5 0 0 0 0 0 0 0] amounts [2>0:600 2>1:200])"),
             }));
    // One chat line per record with an amount; hook lines show values 0 to 4.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Hook).filter(QStringLiteral("DealerChat")),
             (QStringList{QStringLiteral("hook DealerChat(0, 2, 600 0 0 0 13)"),
                          QStringLiteral("hook DealerChat(0, 2, 200 1 0 0 13)")}));
    // Not the game's end for the statistics: no header, so no history either.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), QStringList());
}

// Both hands have the ranks 1 to 5 in different suits: 15 is 13 + 2, 31 is 26 + 5. The dealer must
// therefore compare ranks and not card numbers to find them equal and speak once.
void TestPotWinners::splitPotSpokenOnce()
{
    CTableFixture& t = *m_pTable;
    // Two straights to the six, the first winner at the higher seat.
    QVERIFY(t.Handle(PotWinners(1,
                                {{1, 2, 0, 300, Cards({1, 15, 3, 17, 5, 255})},
                                 {1, 0, 0, 300, Cards({14, 2, 29, 4, 31, 255})}})));
    // The middle number is the top rank of the straight, 5 for a six; 255 fills the place of a
    // second rank that a straight does not need.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Speech), QStringList{QStringLiteral("speech winning 5 5 255")});
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Hook).filter(QStringLiteral("WinningSpeech")),
             QStringList{QStringLiteral("hook WinningSpeech(0, high)")});
}

void TestPotWinners::speechRoundStartsAtTheFirstWinner()
{
    CTableFixture& t = *m_pTable;
    // Different hands: spoken round the table from the first winner, seat 2.
    QVERIFY(t.Handle(PotWinners(1,
                                {{1, 2, 0, 300, Cards({0, 13, 5, 18, 9, 255})},
                                 {1, 0, 1, 100, Cards({0, 13, 26, 9, 22, 255})}})));
    // Seat 2 has aces and sixes, spoken as 3 13 5; seat 0 has aces full of tens, spoken as 7 13 9.
    // The aces are named by 13. Going by seat number would put the second line first.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Speech),
             (QStringList{QStringLiteral("speech winning 3 13 5"), QStringLiteral("speech winning 7 13 9")}));
}

// The low hand has the ranks 0, 1, 2, 3 and 6, so 6, the seven, is the rank that gets spoken. The
// game type must be set before the packet, since it also decides whether the chat line carries the
// win type.
void TestPotWinners::lowSpeechNamesTheHighestCard()
{
    CTableFixture& t = *m_pTable;
    t.Model()->SetGameType(GlobalDefines::GT_OMAHA_HILO);
    // Ace, two, three, four, seven: a seven low.
    QVERIFY(t.Handle(PotWinners(1, {{2, 2, 0, 300, Cards({0, 14, 28, 42, 6, 255})}})));
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Speech), QStringList{QStringLiteral("speech winning 11 6 255")});
    // On a high-low table the chat carries the win type.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Hook).filter(QStringLiteral("DealerChat")),
             QStringList{QStringLiteral("hook DealerChat(0, 2, 300 0 2 0 14)")});
}

void TestPotWinners::noSpeech_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("dealer speech off") << "setting";
    QTest::newRow("window not active") << "inactive";
    QTest::newRow("table without winning speech") << "config";
}

// The hand is the two pair that is spoken in speechRoundStartsAtTheFirstWinner, so the silence
// comes from the one condition changed here and not from the cards.
void TestPotWinners::noSpeech()
{
    QFETCH(QString, why);
    CTableFixture& t = *m_pTable;
    if (why == QLatin1String("setting"))
        CSettings::GetInstance()->SetDealerSpeech(false, nullptr, false);
    else if (why == QLatin1String("inactive"))
        t.Dialog()->SetWidget(nullptr);
    else
        t.Model()->SetTableConfigBits(quint32(TC_NO_WIN_SPEECH));
    QVERIFY(t.Handle(PotWinners(1, {{1, 2, 0, 300, Cards({0, 13, 5, 18, 9, 255})}})));
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Speech), QStringList());
    // The winner and the two losers still get their captions.
    QCOMPARE(t.Recorder().Count(QStringLiteral("PlayerAction")), 3);
}

void TestPotWinners::myWinIsCountedNotSpoken()
{
    CTableFixture& t = *m_pTable;
    t.Model()->SetMyPlayer(2);
    // The statistics belong to a shared manager and may already hold counts, so the checks below
    // add to the numbers read here.
    CStatisticsModel* pStats = CStatisticsManager::GetInstance()->GetStatisticsModel(t.TableID());
    const quint32 wins = pStats->GetWins();
    const quint32 showdownWins = pStats->GetShowdownWins();
    // The showdown is announced first, and the win that follows is expected to count as a showdown
    // win as well as a win. What the showdown itself records is cleared away before the winners
    // arrive.
    Bytes showdown = Packet("SDWN");
    showdown.U32(4711).U32(1).U8(2).U8(2);
    QVERIFY(t.Handle(showdown));
    t.Recorder().Clear();
    QVERIFY(t.Handle(PotWinners(2, {{1, 2, 0, 300, Cards({0, 13, 5, 18, 9, 255})}})));
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Speech), QStringList());
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Sound), QStringList{QStringLiteral("sound sound_congratulations")});
    QCOMPARE(pStats->GetWins(), wins + 1);
    QCOMPARE(pStats->GetShowdownWins(), showdownWins + 1);

    // The sound hangs on this setting, the count does not: the third packet brings no sound but a
    // second win.
    CSettings::GetInstance()->SetWinningSounds(false, nullptr, false);
    t.Recorder().Clear();
    QVERIFY(t.Handle(PotWinners(3, {{1, 2, 0, 300, Cards({0, 13, 5, 18, 9, 255})}})));
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Sound), QStringList());
    QCOMPARE(pStats->GetWins(), wins + 2);
}

void TestPotWinners::badWinnerRecordChangesNothing()
{
    CTableFixture& t = *m_pTable;
    QByteArray packet = PotWinners(9,
                                   {{1, 2, 0, 300, Cards({0, 13, 5, 18, 9, 255})},
                                    {1, 0, 1, 100, Cards({0, 13, 26, 9, 22, 255})}});
    // Breaks the tag of the second record, at offset 21 + 17 = 38. The first record is good and
    // worth 300 to seat 2, so an engine that paid while still reading would change the model.
    packet.replace(21 + 17, 4, "XXXX");
    const QString before = DescribeModel(*t.Model());
    QVERIFY(t.Handle(packet)); // dispatched, refused by its handler
    QCOMPARE(DescribeModel(*t.Model()), before);
    QCOMPARE(t.Recorder().Lines(), QStringList());
}

// The rows cover an empty seat inside the table and seats beyond its six, for each of the three
// packets. A jackpot record has no pot of its own, and its warning prints pot 0.
void TestPotWinners::recordForNoPlayerIgnored_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("warning");
    // Six seats, players on 0, 2, 3 and 5.
    const QByteArray cards = Cards({0, 13, 26, 1, 2, 3});
    QTest::newRow("PWIN empty seat") << PotWinners(9, {{1, 1, 0, 500, cards}})
                                     << "PWIN entry for seat 1 and pot 0 ignored: no player there or no such pot";
    QTest::newRow("PWIN seat 8 of six") << PotWinners(9, {{1, 8, 0, 500, cards}})
                                        << "PWIN entry for seat 8 and pot 0 ignored: no player there or no such pot";
    QTest::newRow("NBBR empty seat")
        << QByteArray(Packet("NBBR").U32(4711).U32(50).U8(4).U8(0).U32(150).U32(50).U32(9650).U32(9000))
        << "NBBR entry for seat 4 and pot 0 ignored: no player there or no such pot";
    QTest::newRow("JCKH winner at seat 7")
        << QByteArray(Packet("JCKH").U8(1).U8('E').U8(0).U8(1).U8(7).U32(50000))
        << "JCKH entry for seat 7 and pot 0 ignored: no player there or no such pot";
}

void TestPotWinners::recordForNoPlayerIgnored()
{
    // Nobody is paid for a seat without a player, and no chat line names
    // nobody as the winner.
    QFETCH(QByteArray, packet);
    QFETCH(QString, warning);
    CTableFixture& t = *m_pTable;
    const quint32 moneyBefore[] = {1000, 0, 2000, 3000, 0, 4000};
    // The test also fails if this warning does not arrive, so the row proves that the record was
    // dropped for the stated reason.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    t.Handle(packet);
    for (quint8 seat = 0; seat < 6; ++seat) {
        QCOMPARE(t.Model()->GetPlayerMoney(seat), moneyBefore[seat]);
        QCOMPARE(t.Model()->GetPlayerWonMoney(seat), 0u);
    }
    // Seat 8 lies outside the loop above, so the row that names it needs a check of its own.
    QCOMPARE(t.Model()->GetPlayerWonMoney(8), 0u);
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Hook).filter(QStringLiteral("DealerChat")), QStringList());
    // Only winner captions are ruled out; a loser caption may still appear, as a packet with a bad
    // seat is not refused as a whole.
    QCOMPARE(t.Recorder().SignalLines({QStringLiteral("PlayerAction")}).filter(QStringLiteral("Winner")),
             QStringList());
}

void TestPotWinners::lateWinnersOfTheHandBeforeIgnored()
{
    // The hand 4711 has begun; the winners of 4710 arrive late.
    CTableFixture& t = *m_pTable;
    Bytes late = Packet("PWIN");
    // The record itself is one that would be paid, to a seated player and an existing pot, so the
    // game id alone makes the engine ignore it.
    late.U32(4710).U32(7).U8(1).Tag("WINR").U8(1).U8(2).U8(0).U32(600).Raw(Cards({0, 13, 26, 1, 2, 3}));
    const QString before = DescribeModel(*t.Model());
    QTest::ignoreMessage(QtWarningMsg, "PWIN of game 4710 ignored during game 4711");
    t.Handle(late);
    QCOMPARE(DescribeModel(*t.Model()), before);
    QCOMPARE(t.Recorder().Lines(), QStringList());
}

void TestPotWinners::winsSaturate()
{
    // Amounts from the wire are 32-bit: a stack never ends below what it was.
    CTableFixture& t = *m_pTable;
    t.Model()->SetPlayerWonMoney(2, 7);
    // With plain 32-bit addition 2000 + 0xFFFFFFFF would wrap to 1999 and 7 + 0xFFFFFFFF to 6;
    // both must stop at the largest value.
    QVERIFY(t.Handle(PotWinners(9, {{1, 2, 0, 0xFFFFFFFFu, Cards({0, 13, 26, 1, 2, 3})}})));
    QCOMPARE(t.Model()->GetPlayerMoney(2), 0xFFFFFFFFu);
    QCOMPARE(t.Model()->GetPlayerWonMoney(2), 0xFFFFFFFFu);

    Bytes nbbr = Packet("NBBR");
    // The same limit on the other path that pays money: 1000 + 0xFFFFFFF0 would wrap to 984, and
    // the 100 already won to 84.
    nbbr.U32(4711).U32(50).U8(0).U8(1).U32(0xFFFFFFF0u).U32(50).U32(9650).U32(9000);
    t.Model()->SetPlayerWonMoney(0, 100);
    QVERIFY(t.Handle(nbbr));
    QCOMPARE(t.Model()->GetPlayerMoney(0), 0xFFFFFFFFu);
    QCOMPARE(t.Model()->GetPlayerWonMoney(0), 0xFFFFFFFFu);
}

void TestPotWinners::badBeatReturn()
{
    CTableFixture& t = *m_pTable;
    Bytes other = Packet("NBBR");
    // Differs from the good packet below only in the game id, so the refusal rests on that field.
    other.U32(4710).U32(50).U8(0).U8(1).U32(150).U32(50).U32(9650).U32(9000);
    const QString before = DescribeModel(*t.Model());
    t.Handle(other);
    QCOMPARE(DescribeModel(*t.Model()), before);
    QCOMPARE(t.Recorder().Lines(), QStringList());

    Bytes nbbr = Packet("NBBR");
    nbbr.U32(4711).U32(50).U8(0).U8(1).U32(150).U32(50).U32(9650).U32(9000);
    QVERIFY(t.Handle(nbbr));
    CGameModel* m = t.Model();
    QCOMPARE(m->GetMoveID(), 50u);
    QCOMPARE(m->GetPlayerMoney(0), 1150u);
    QCOMPARE(m->GetPlayerWonMoney(0), 150u);
    // The new pot comes in the packet as the field after the amount; here it agrees with 200 -
    // 150.
    QCOMPARE(m->GetPot(1), 50u);
    QVERIFY(m->IsPlayerBadBeated(0));
    // The values are the amount, the pot, the winning chance and the cutoff as they came in the
    // packet.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Hook), QStringList{QStringLiteral("hook DealerChat(41, 0, 150 1 9650 9000 0)")});
    // Unlike with pot winners, the pot in the chips line is already reduced to 50, while the stack
    // of seat 0 still shows 1000 from before the return.
    QCOMPARE(t.Recorder().SignalLines({QStringLiteral("BadBeatOccurred"), QStringLiteral("ChipsToPlayer")}),
             (QStringList{QStringLiteral("BadBeatOccurred()"),
                          QStringLiteral("ChipsToPlayer(rake 0 pots [600 50 0 0 0 0 0 0 0] money [1000 0 2000 3000 0 "
                                         "4000 0 0 0 0] bets [0 0 0 0 0 0 0 0 0 0] amounts [0>1:150])")}));
}

void TestPotWinners::jackpotHit()
{
    CTableFixture& t = *m_pTable;
    Bytes jckh = Packet("JCKH");
    // The money type is E on a table that init set to R, so the check below shows that the jackpot
    // keeps its own.
    jckh.U8(1).U8('E').U8(2);
    jckh.U8(0).Raw(Cards({0, 13, 26, 39, 12}));
    jckh.U8(2).Raw(Cards({8, 9, 10, 11, 12}));
    jckh.U8(2).U8(0).U32(50000).U8(2).U32(25000);
    QVERIFY(t.Handle(jckh));
    CGameModel* m = t.Model();
    QCOMPARE(m->GetJackpotMoneyType(), GlobalDefines::MONEYTYPE_EURO);
    QVERIFY(m->IsBadBeatJackpot());
    QCOMPARE(m->GetCardDisplayType(), CDT_FIVE_CARDS);
    QVERIFY(m->HasPlayerState(2, PS_IN_HAND));
    QCOMPARE(m->GetPlayerCard(2, 4), quint8(12));
    QCOMPARE(m->GetPlayerWonMoney(0), 50000u);
    // After the reset: the hands, the winners' chat lines, the show.
    QStringList lines = t.Recorder().Lines();
    // The reset sends signals too, so the list is cut at the last change of the display type; what
    // follows belongs to the new hands.
    lines = lines.mid(lines.lastIndexOf(QStringLiteral("CardDisplayTypeChanged()")));
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^(CardDisplay|UpdatePlayerCards|hook DealerChat|Jackpot)"))),
             (QStringList{QStringLiteral("CardDisplayTypeChanged()"), QStringLiteral("UpdatePlayerCards(0)"),
                          QStringLiteral("UpdatePlayerCards(2)"), QStringLiteral("hook DealerChat(43, 0, 50000 0 0 0 0)"),
                          QStringLiteral("hook DealerChat(43, 2, 25000 0 0 0 0)"),
                          QStringLiteral("Jackpot(hit 1 [50000 0 25000 0 0 0 0 0 0 0])")}));
}

// A winner count of zero is complete: the hand is still laid out at seat 3, and the closing signal
// goes out with zero for all ten seats.
void TestPotWinners::jackpotWithoutWinners()
{
    CTableFixture& t = *m_pTable;
    Bytes jckh = Packet("JCKH");
    jckh.U8(1).U8('R').U8(1).U8(3).Raw(Cards({8, 9, 10, 11, 12})).U8(0);
    QVERIFY(t.Handle(jckh));
    QCOMPARE(t.Model()->GetPlayerCard(3, 0), quint8(8));
    QCOMPARE(t.Recorder().Lines().last(), QStringLiteral("Jackpot(hit 1 [0 0 0 0 0 0 0 0 0 0])"));
}

// The reset happens before the flag decides: the card 7 becomes 255, no card, even though no
// jackpot follows.
void TestPotWinners::jackpotOtherFlagResetsAndRefuses()
{
    CTableFixture& t = *m_pTable;
    t.Model()->SetPlayerCard(2, 0, 7);
    Bytes jckh = Packet("JCKH");
    jckh.U8(0);
    t.Handle(jckh);
    QCOMPARE(t.Model()->GetPlayerCard(2, 0), quint8(255)); // reset
    QCOMPARE(t.Recorder().Count(QStringLiteral("Jackpot")), 0);
    QVERIFY(!t.Model()->IsBadBeatJackpot());
}

// The packets are complete ones for the table of init, seats and game id included, so a prefix can
// be refused only for its length.
void TestPotWinners::prefixesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::newRow("PWIN") << PotWinners(1,
                                        {{1, 2, 0, 300, Cards({0, 13, 5, 18, 9, 255})},
                                         {1, 0, 1, 100, Cards({0, 13, 26, 9, 22, 255})}});
    Bytes nbbr = Packet("NBBR");
    nbbr.U32(4711).U32(50).U8(0).U8(1).U32(150).U32(50).U32(9650).U32(9000);
    QTest::newRow("NBBR") << QByteArray(nbbr);
    Bytes jckh = Packet("JCKH");
    jckh.U8(1).U8('E').U8(1).U8(0).Raw(Cards({0, 13, 26, 39, 12})).U8(1).U8(0).U32(50000);
    QTest::newRow("JCKH") << QByteArray(jckh);
}

void TestPotWinners::prefixesChangeNothing()
{
    QFETCH(QByteArray, packet);
    CTableFixture& t = *m_pTable;
    // The prefixes go first, while the table is untouched; an empty string means that none of them
    // changed anything. The full packet afterwards shows that the same bytes do take effect.
    QCOMPARE(t.CheckPrefixes(packet), QString());
    // Appended bytes are fields the server added: the packet still counts.
    QVERIFY(t.Handle(packet + QByteArray(3, '\x01')));
    QVERIFY(t.Recorder().Lines().size() > 0);
}

QTEST_MAIN(TestPotWinners)
#include "tst_potwinners.moc"
