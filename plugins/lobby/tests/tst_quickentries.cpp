// The quick-seating catalogue: the ring-game tree read from its ten
// configuration values, the four quick buttons, the stakes request and
// reply and the seat request, byte for byte, through the lobby plug-in.
#include "CCasinoTime.h"
#include "CPokerLobbyInterface.h"
#include "CQuickEntries.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;
using G = GlobalDefines;

namespace {
// Test clock in seconds. The function installed by initTestCase reads this variable at each call,
// so a test moves time by adding to it, and cleanup sets it back.
qint64 g_llQuickNow = 1700000000;

// The tree as "gameID{limitID/stakesType:seat,seat;…}|…".
QString Dump(const CQuickEntries& entries)
{
    // Walks the tree through the same index accessors the tests check. No games give an empty
    // string, a game without limits gives "1{}", and a limit without seat counts ends at its
    // colon, as in "4/0:".
    QStringList games;
    for (int g = 0; g < entries.GetRGGameTypes().size(); ++g) {
        QStringList limits;
        for (int l = 0; l < entries.GetRGLimitTypes(g).size(); ++l) {
            QStringList seats;
            for (int s = 0; s < entries.GetRGSeater(g, l).size(); ++s)
                seats << QString::number(entries.GetRGSeaterID(g, l, s));
            limits << QStringLiteral("%1/%2:%3")
                          .arg(entries.GetRGLimitID(g, l))
                          .arg(entries.GetRGStakesType(g, l))
                          .arg(seats.join(QLatin1Char(',')));
        }
        games << QStringLiteral("%1{%2}").arg(entries.GetRGGameID(g)).arg(limits.join(QLatin1Char(';')));
    }
    return games.join(QLatin1Char('|'));
}

// Ten configuration values, the given ones at their positions (1-based).
QStringList Values(std::initializer_list<std::pair<int, const char*>> given)
{
    // Positions must lie between 1 and 10, because value.first - 1 is used directly as the list
    // index. Positions that are not given stay null strings.
    QStringList values;
    for (int i = 0; i < CQuickEntries::RingGameKeys; ++i)
        values << QString();
    for (const auto& value : given)
        values[value.first - 1] = QString::fromUtf8(value.second);
    return values;
}

// Hold'em no limit with seat counts 2 and 6, fixed limit with 10.
const char* const HoldemTree = R"("HOLD":{"NL":[2,6],"FL":[10]})";

// Builds a stakes reply. After the four-byte tag come the game at offset 4, the constant 7 at 6,
// the limit at 7, the seat count at 8, the stakes type at 9 and the entry count at 10. Each entry
// then takes nine bytes: low stake, high stake and the money letter. The count is cut to one byte,
// so a list must stay below 256 entries.
QByteArray Lqsr(quint16 game, quint8 limit, quint8 seats, quint8 stakesType,
                const QList<std::tuple<quint32, quint32, char>>& entries)
{
    CWireWriter writer;
    writer.WriteTag("LQSR").WriteU16(game).WriteU8(7).WriteU8(limit).WriteU8(seats).WriteU8(stakesType);
    writer.WriteU8(quint8(entries.size()));
    for (const auto& entry : entries)
        writer.WriteU32(std::get<0>(entry)).WriteU32(std::get<1>(entry)).WriteU8(quint8(std::get<2>(entry)));
    return writer.Data();
}

// The stakes of a seat count as "type low high" in stored order.
QStringList Stakes(const CQuickEntries& entries, int g, int l, int s)
{
    // The indexes are positions in the tree, not the IDs a packet carries. Hold'em no limit with 6
    // seats is 0, 1, 1 in HoldemTree, because FL sorts before NL.
    QStringList out;
    for (const CQuickEntries::SRGStakes& stakes : entries.GetRGStakesEntries(g, l, s))
        out << QStringLiteral("%1 %2 %3").arg(QChar(char(stakes.moneyType))).arg(stakes.stakesLow).arg(stakes.stakesHigh);
    return out;
}

// Money filter for dollar and euro entries. Rows counted under it skip play money, so row 0 here
// can be the second stored entry.
const QList<G::MoneyType> RealMoney{G::MONEYTYPE_DOLLAR, G::MONEYTYPE_EURO};
} // namespace

// Most tests work on a local CQuickEntries, so nothing read or stored in one test reaches the
// next. The tests that look at what is sent also start the lobby and spy on its outgoing events.
class TestQuickEntries : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by their names: once before all tests, after each test or data
    // row, and once at the end. The other slots run in the order declared, those ending in _data
    // supplying the rows for their namesakes.
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void ringGameTree_data();
    void ringGameTree();
    void invalidTreeIsLogged();
    void ringGameButtons();
    void quickButtons_data();
    void quickButtons();
    void accessorsCheckIndexes();

    void stakesRequest();
    void stakesFreshness();
    void stakesReply_data();
    void stakesReply();
    void stakesReplyEveryPrefix();
    void stakesTexts();

    void takeQuickSeat_data();
    void takeQuickSeat();

private:
    // Opened once for the whole run. The tests that need a running lobby call Start themselves,
    // and cleanup stops it again.
    CLobbyFixture m_Fixture;
};

void TestQuickEntries::initTestCase()
{
    // The clock is replaced before the fixture opens, so everything started later reads the test's
    // time and not the machine's.
    CCasinoTime::SetSystemClock({[] { return g_llQuickNow; }, [] { return 0; }});
    QVERIFY(m_Fixture.Open());
}

void TestQuickEntries::cleanup()
{
    // Runs after each data row, also after a failed one, so neither a running lobby nor a clock
    // moved by stakesFreshness reaches the next row. It also follows tests that started no lobby,
    // so Stop has to accept that.
    m_Fixture.Stop();
    g_llQuickNow = 1700000000;
}

void TestQuickEntries::cleanupTestCase()
{
    // The fixture closes while the test clock is still in place; the functions reading this file's
    // variable are taken out afterwards.
    m_Fixture.Close();
    CCasinoTime::SetSystemClock({});
}

void TestQuickEntries::ringGameTree_data()
{
    // Here read is the expected result of ReadRingGames, entryCount the number of values that were
    // not empty, and tree the text from Dump. A failed read still counts its values, so the rows
    // with invalid input expect 2 entries and an empty tree.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<QString>("tree");

    QTest::newRow("all ten empty") << Values({}) << true << 0 << QString();
    // A single space is not empty, so it counts as an entry although it adds no game and does not
    // spoil the JSON.
    QTest::newRow("a blank value is an entry") << Values({{3, " "}}) << true << 1 << QString();
    QTest::newRow("01 and 10 become 1 and 2")
        << Values({{1, R"("HOLD":{"NL":[6]})"}, {10, R"("OMNM":{"PL":[2]})"}}) << true << 2
        << QStringLiteral("1{1/0:6}|4{2/0:2}");
    // Ten games that differ in their seat count, which equals the position of the value. The
    // expected order 1, 10, 2, 3 shows that the entries are sorted by their numbers as text.
    QStringList all;
    for (int i = 1; i <= 10; ++i)
        all << QStringLiteral(R"("HOLD":{"NL":[%1]})").arg(i);
    QTest::newRow("the tenth comes after the first")
        << all << true << 10 << QStringLiteral("1{1/0:1}|1{1/0:10}|1{1/0:2}|1{1/0:3}|1{1/0:4}|1{1/0:5}|1{1/0:6}|"
                                               "1{1/0:7}|1{1/0:8}|1{1/0:9}");
    // Limit tags sort by character code, capitals first, so the order is NL, PL, nl. Both NL and
    // nl give limit ID 1 but stay separate limits.
    QTest::newRow("limits sorted, nl after NL")
        << Values({{1, R"("HOLD":{"nl":[2],"PL":[6],"NL":[9]})"}}) << true << 1
        << QStringLiteral("1{1/0:9;2/0:6;1/0:2}");
    // A text among the seat counts sets the stakes type and adds no seat. "x" turns the no-limit
    // type to 1 while 2 and 6 stay, and "Big" leaves fixed limit at type 0 without seats.
    QTest::newRow("text not B sets stakes type 1, B only gives no seats")
        << Values({{1, R"("HOLD":{"NL":[2,"x",6],"FL":["Big"]})"}}) << true << 1
        << QStringLiteral("1{4/0:;1/1:2,6}");
    QTest::newRow("the later text wins") << Values({{1, R"("HOLD":{"NL":["x",2,"Blinds"]})"}}) << true << 1
                                         << QStringLiteral("1{1/0:2}");
    QTest::newRow("the example: fixed before no limit")
        << Values({{1, R"("HOLD":{"NL":[2,6,10],"FL":[10,"B"]})"}}) << true << 1
        << QStringLiteral("1{4/0:10;1/0:2,6,10}");
    // A game that is not an object has no limits, and a limit that is not an array has no seats.
    // Inside an array true, null, an object and a nested array are skipped, so of the five members
    // just the 3 remains.
    QTest::newRow("wrong kinds have no members")
        << Values({{1, R"("HOLD":5,"OMNM":{"NL":"x","PL":[true,null,{},[4],3]})"}}) << true << 1
        << QStringLiteral("1{}|4{1/0:;2/0:3}");
    // Games sort by tag as well: 5CAR, 7CHL, BADU, ZZZZ. The unknown ZZZZ falls back to game ID 1,
    // and the unknown limit XL gets ID 0.
    QTest::newRow("unknown limit and game tags")
        << Values({{1, R"("ZZZZ":{"XL":[4]},"5CAR":{"PL":[5]},"BADU":{"FL":[4]},"7CHL":{"NL":[8]})"}}) << true << 1
        << QStringLiteral("2{2/0:5}|0{1/0:8}|32{4/0:4}|1{0/0:4}");
    // One broken value costs the good one its games too, since all values are read as a single
    // JSON text.
    QTest::newRow("invalid JSON leaves no games") << Values({{1, HoldemTree}, {2, R"("OMNM":{)"}}) << false << 2
                                                  << QString();
    QTest::newRow("a game named twice leaves no games")
        << Values({{1, HoldemTree}, {3, R"("OMNM":{"PL":[2]},"OMNM":{"NL":[4]})"}}) << false << 2 << QString();
    // The surplus brace ends the first entry's object, which makes "OMNM" an entry of its own. Its
    // member "PL" is then taken for a game: unknown, so ID 1, and without limits because its value
    // is an array. That gives the second "1{}".
    QTest::newRow("a value that closes the object early")
        << Values({{1, R"("HOLD":{}},"OMNM":{"PL":[2])"}}) << true << 1 << QStringLiteral("1{}|1{}");
}

void TestQuickEntries::ringGameTree()
{
    QFETCH(QStringList, values);
    QFETCH(bool, read);
    QFETCH(int, entryCount);
    QFETCH(QString, tree);
    CQuickEntries entries;
    QCOMPARE(entries.ReadRingGames(values), read);
    QCOMPARE(entries.GetEntryCount(), entryCount);
    QCOMPARE(Dump(entries), tree);
    // Games and buttons match one to one in these small trees. ringGameButtons covers the case
    // where there are more games than buttons.
    QCOMPARE(entries.GetRGButtonConfig().size(), entries.GetRGGameTypes().size());
}

void TestQuickEntries::invalidTreeIsLogged()
{
    CQuickEntries entries;
    // A good tree is loaded first, so the empty lists checked below prove that the failed read
    // cleared it.
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    QCOMPARE(entries.GetRGGameTypes().size(), 1);
    // The expectation has to be set before the call that logs. If the warning does not come, Qt
    // Test fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("quickringgames01 to quickringgames10")));
    QVERIFY(!entries.ReadRingGames(Values({{4, "[1,2"}})));
    QVERIFY(entries.GetRGGameTypes().isEmpty());
    QVERIFY(entries.GetRGButtonConfig().isEmpty());
    // A valid read after a failed one works again, and it gives the next failure something to
    // clear.
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("quickringgames01 to quickringgames10 .*named twice")));
    QVERIFY(!entries.ReadRingGames(Values({{2, R"("HOLD":{"NL":[2]},"HOLD":{"NL":[6]})"}})));
    QVERIFY(entries.GetRGGameTypes().isEmpty());
}

void TestQuickEntries::ringGameButtons()
{
    // Sixteen games in one value (unknown tags count as hold'em), the first
    // with seven limits.
    QString value = QStringLiteral(R"("AAAA":{"NL":[2],"PL":[2],"FL":[2],"nl":[2],"pl":[2],"fl":[2],"Nl":[2]})");
    // Adds the fifteen tags BAAA to PAAA, each with a leading comma because the value already
    // holds AAAA. They have no limits, which the last loop relies on.
    for (char c = 'B'; c < 'Q'; ++c)
        value += QStringLiteral(R"(,"%1AAA":{})").arg(QLatin1Char(c));
    CQuickEntries entries;
    QVERIFY(entries.ReadRingGames(QStringList{value}));
    QCOMPARE(entries.GetRGGameTypes().size(), 16);
    const QList<CGameButtons::SGameTypeButton> buttons = entries.GetRGButtonConfig();
    // Sixteen games give fifteen buttons; the last game stays in the tree without one.
    QCOMPARE(buttons.size(), 15);
    const CGameButtons::SGameTypeButton& first = buttons.first();
    QCOMPARE(int(first.used), 1);
    QCOMPARE(first.caption.GetTranslationKey(), Globals::GetGameNameKey(G::GT_HOLDEM));
    QStringList filters;
    for (const CGameButtons::SGameFilterButton& filter : first.filterButtons) {
        // Unused filter places are skipped, so the list holds the configured limits in button
        // order.
        if (!filter.used)
            continue;
        // In the expected texts the limit flag equals the limit ID: 1 for no limit, 2 for pot
        // limit and 4 for fixed limit. The other numbers are the same for all six buttons.
        const ListSelectionStruct& s = filter.listSelection;
        filters << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(filter.caption.GetTranslationKey())
                       .arg(s.listType)
                       .arg(s.gameTypeFlags)
                       .arg(s.moneyTypeFlags)
                       .arg(s.limitTypeFlags)
                       .arg(s.extraFlags)
                       .arg(s.mixedList);
    }
    // Keys in order FL, NL, Nl, PL, fl, nl; pl gets no button.
    QCOMPARE(filters, (QStringList{"FIXED_LIMIT 1 1 7 4 7 0", "NO_LIMIT 1 1 7 1 7 0", "NO_LIMIT 1 1 7 1 7 0",
                                   "POT_LIMIT 1 1 7 2 7 0", "FIXED_LIMIT 1 1 7 4 7 0", "NO_LIMIT 1 1 7 1 7 0"}));
    // A game without limits still gets its button, but already its first filter place is unused.
    for (int i = 1; i < buttons.size(); ++i)
        QCOMPARE(int(buttons.at(i).filterButtons[0].used), 0);
}

void TestQuickEntries::quickButtons_data()
{
    // The text is the configured value. It has to name one of the predefined keys, in capitals or
    // lower case; the rows that name none expect no button at all.
    QTest::addColumn<QString>("tournaments");
    QTest::addColumn<QString>("caption"); // of the tournament button; empty for none
    QTest::newRow("named in capitals") << "GAMETYPE05" << "GT_TOURNAMENTS";
    QTest::newRow("lower case") << "gametype06" << "GT_SITANDGOS";
    QTest::newRow("number above 15") << "gametype16" << QString();
    QTest::newRow("an empty key") << "gametype12" << QString();
    QTest::newRow("no key") << QString() << QString();
    QTest::newRow("not a key") << "GT_TOURNAMENTS" << QString();
}

void TestQuickEntries::quickButtons()
{
    QFETCH(QString, tournaments);
    QFETCH(QString, caption);
    // Both values are stored before the CQuickEntries is made, so it finds them whenever it reads
    // the configuration.
    QVERIFY(TestStores::SetConfig(QStringLiteral("quicktournaments01"), tournaments));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickothers01"), QStringLiteral("gametype07")));
    CQuickEntries entries;
    const QList<CGameButtons::SGameTypeButton> buttons = entries.GetTrnButtonConfig();
    if (caption.isEmpty()) {
        QVERIFY(buttons.isEmpty());
    } else {
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first().caption.GetTranslationKey(), caption);
    }
    // The button of the others does not depend on the tournament value, so it is there in every
    // row.
    QCOMPARE(entries.GetOthersButtonConfig().size(), 1);
    QCOMPARE(entries.GetOthersButtonConfig().first().caption.GetTranslationKey(), QStringLiteral("GT_GAMERULES"));
    // Emptied again because the configuration outlives this test, while the local entries do not.
    QVERIFY(TestStores::SetConfig(QStringLiteral("quicktournaments01"), QString()));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickothers01"), QString()));
}

void TestQuickEntries::accessorsCheckIndexes()
{
    CQuickEntries entries;
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    // The one stored entry. The calls with bad indexes below also try to add, clear and retype,
    // and the checks after the loops show that this entry and its type 0 are untouched.
    entries.AddRGStakesEntry(0, 0, 0, 'R', 1, 2); // fixed limit, 10 seats
    // One game, two limits, one seat count under the first.
    for (int bad : {-1, 1, 255}) {
        QVERIFY(entries.GetRGLimitTypes(bad).isEmpty());
        QCOMPARE(entries.GetRGGameID(bad), quint16(0));
        QCOMPARE(entries.GetRGLimitID(bad, 0), quint8(0));
        QVERIFY(!entries.GetRGStakesRequested(bad, 0, 0));
        entries.AddRGStakesEntry(bad, 0, 0, 'R', 5, 6);
        entries.RequestQuickListStakesEntries(bad, 0, 0);
    }
    // There are two limits, so 2 is the first index past the end here, where games and seat counts
    // already end at 1.
    for (int bad : {-1, 2, 255}) {
        QVERIFY(entries.GetRGSeater(0, bad).isEmpty());
        QCOMPARE(entries.GetRGStakesType(0, bad), quint8(0));
        entries.ClearRGstakesEntries(0, bad, 0);
    }
    for (int bad : {-1, 1, 255}) {
        QVERIFY(entries.GetRGStakes(0, 0, bad, RealMoney).isEmpty());
        QCOMPARE(entries.GetRGSeaterID(0, 0, bad), quint8(0));
        entries.SetRGStakesType(0, 0, bad, 1);
        // The bad value is the row this time, while game, limit and seat count are valid. One
        // entry is listed, so row 1 is just past the end.
        QCOMPARE(entries.GetRGStakesIndex(0, 0, 0, bad, RealMoney), -1);
        QCOMPARE(entries.GetRGStakesLow(0, 0, 0, bad, RealMoney), 0u);
        QCOMPARE(entries.GetRGMoneyTypeID(0, 0, 0, bad, RealMoney), quint8(0));
        QVERIFY(entries.BuildTakeQuickSeat(0, 0, bad, 0, RealMoney).isEmpty());
    }
    QCOMPARE(Stakes(entries, 0, 0, 0), QStringList{"R 1 2"});
    QCOMPARE(entries.GetRGStakesType(0, 0, 0), quint8(0));
    QCOMPARE(entries.GetRGStakesIndex(0, 0, 0, 0, RealMoney), 0);
    // The stored entry is a dollar one, so the play money filter leaves no rows and row 0 is not
    // found.
    QCOMPARE(entries.GetRGStakesIndex(0, 0, 0, 0, {G::MONEYTYPE_PLAY}), -1);
    // The lookups take IDs and return positions. Omaha's 4 and pot limit's 2 are not in this tree,
    // and game position 3 does not exist. Ten seats belong to fixed limit at position 0, so they
    // are not found under no limit at position 1.
    QCOMPARE(entries.GetRGGameIndexFromID(4), -1);
    QCOMPARE(entries.GetRGLimitIndexFromID(0, 2), -1);
    QCOMPARE(entries.GetRGLimitIndexFromID(3, 1), -1);
    QCOMPARE(entries.GetRGSeaterIndexFromID(0, 1, 10), -1);
    QCOMPARE(entries.GetRGSeaterIndexFromID(0, 0, 10), 0);
}

void TestQuickEntries::stakesRequest()
{
    // No ReadRingGames call follows in this test; the entries take their tree from the
    // configuration, so it has to be stored first.
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames01"), QString::fromLatin1(HoldemTree)));
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    CQuickEntries entries;
    entries.SetRGStakesType(0, 1, 0, 1); // the server's type is not the one asked with
    entries.RequestQuickListStakesEntries(0, 1, 0);
    entries.RequestQuickListStakesEntries(0, 0, 0);
    entries.RequestQuickListStakesEntries(0, 0, 1); // no such seat count
    // Two packets for three calls, as the last one names a seat count that fixed limit does not
    // have. The first packet ends in 00 although the stored type was set to 1 above.
    const QList<SSentPacket> packets = SentPackets(Events(sent));
    QCOMPARE(packets.size(), 2);
    QCOMPARE(packets.at(0).group, QStringLiteral("LOBB"));
    QCOMPARE(packets.at(0).moduleID, 1);
    QCOMPARE(packets.at(0).payload, QByteArray("LLQS") + QByteArray::fromHex("010007010200"));
    QCOMPARE(packets.at(1).payload, QByteArray("LLQS") + QByteArray::fromHex("010007040a00"));
    QVERIFY(TestStores::SetConfig(QStringLiteral("quickringgames01"), QString()));
}

void TestQuickEntries::stakesFreshness()
{
    m_Fixture.Start();
    CQuickEntries entries;
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    QVERIFY(!entries.GetRGStakesRequested(0, 0, 0));
    entries.RequestQuickListStakesEntries(0, 0, 0);
    QVERIFY(entries.GetRGStakesRequested(0, 0, 0));
    // The time of the request is kept per seat count, so asking for one leaves the other limit's
    // unasked.
    QVERIFY(!entries.GetRGStakesRequested(0, 0, 1));
    // The limit itself still counts as fresh; one second more and the stakes are due again.
    g_llQuickNow += CQuickEntries::StakesFreshSeconds;
    QVERIFY(entries.GetRGStakesRequested(0, 0, 0)); // no reply came, still fresh
    g_llQuickNow += 1;
    QVERIFY(!entries.GetRGStakesRequested(0, 0, 0));
}

void TestQuickEntries::stakesReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("stakes"); // of hold'em no limit, 6 seats
    QTest::addColumn<int>("stakesType");
    QTest::addColumn<int>("changed");

    const QStringList before{"R 7 8"}; // what a first reply stored
    QTest::newRow("sorted by low stake")
        << Lqsr(1, 1, 6, 0, {{50, 100, 'R'}, {10, 20, 'E'}, {25, 50, 'P'}}) << QStringList{"E 10 20", "P 25 50", "R 50 100"}
        << 0 << 1;
    // Entries are placed one by one ahead of those with an equal or higher low stake. E 10/30 goes
    // before R 10/20, then R 5/10 before both.
    QTest::newRow("equal low stakes: the later first")
        << Lqsr(1, 1, 6, 1, {{10, 20, 'R'}, {10, 30, 'E'}, {5, 10, 'R'}}) << QStringList{"R 5 10", "E 10 30", "R 10 20"}
        << 1 << 1;
    QTest::newRow("an odd money type") << Lqsr(1, 1, 6, 0, {{1, 2, 'x'}}) << QStringList{"- 1 2"} << 0 << 1;
    // A reply without entries empties the list but leaves the type at 1, although the packet says
    // 0. It reports the clearing and no change.
    QTest::newRow("none keeps the stakes type") << Lqsr(1, 1, 6, 0, {}) << QStringList() << 1 << 0;
    QTest::newRow("unknown game") << Lqsr(2, 1, 6, 0, {{1, 2, 'R'}}) << before << 1 << 0;
    QTest::newRow("unknown limit") << Lqsr(1, 2, 6, 0, {{1, 2, 'R'}}) << before << 1 << 0;
    QTest::newRow("unknown seat count") << Lqsr(1, 1, 9, 0, {{1, 2, 'R'}}) << before << 1 << 0;
    // Ten seats exist in the tree, but under fixed limit. The limit is matched first and the seats
    // looked up inside it.
    QTest::newRow("seat count of the other limit") << Lqsr(1, 1, 10, 0, {{1, 2, 'R'}}) << before << 1 << 0;
    // The first entry is complete in these bytes, yet nothing is taken from the packet: it is
    // stored whole or not at all.
    QTest::newRow("short by one byte") << Lqsr(1, 1, 6, 0, {{1, 2, 'R'}, {3, 4, 'R'}}).chopped(1) << before << 1 << 0;
    QByteArray overstated = Lqsr(1, 1, 6, 0, {{1, 2, 'R'}});
    // Offset 10 is the entry count. The packet now claims 200 entries and carries one, and the old
    // stakes have to stay.
    overstated[10] = char(200);
    QTest::newRow("count beyond the data") << overstated << before << 1 << 0;
}

void TestQuickEntries::stakesReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, stakes);
    QFETCH(int, stakesType);
    QFETCH(int, changed);
    CQuickEntries entries;
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    // Stores R 7/8 with type 1 before the spies exist. A reply that is ignored leaves exactly
    // this, and the signal counts belong to the second reply alone.
    QVERIFY(entries.ProcessQuickListStakes(Lqsr(1, 1, 6, 1, {{7, 8, 'R'}})));
    QSignalSpy changes(&entries, &CQuickEntries::signal_RGStakesEntriesChanged);
    QSignalSpy cleared(&entries, &CQuickEntries::signal_RGStakesEntriesCleared);
    // True means that the packet was recognised by its tag, not that it was used; the unknown and
    // the shortened ones return true as well.
    QVERIFY(entries.ProcessQuickListStakes(reply));
    QCOMPARE(Stakes(entries, 0, 1, 1), stakes);
    QCOMPARE(int(entries.GetRGStakesType(0, 1, 1)), stakesType);
    QCOMPARE(changes.count(), changed);
    if (changed)
        QCOMPARE(changes.first(), (QList<QVariant>{0, 1, 1}));
    QCOMPARE(cleared.count(), stakes.isEmpty() ? 1 : 0);
    // The other seat counts keep nothing.
    QVERIFY(Stakes(entries, 0, 1, 0).isEmpty());
    QVERIFY(Stakes(entries, 0, 0, 0).isEmpty());
    // The same content under another tag is refused, which leaves the packet for somebody else.
    QVERIFY(!entries.ProcessQuickListStakes("LQSX" + reply.mid(4)));
}

void TestQuickEntries::stakesReplyEveryPrefix()
{
    CQuickEntries entries;
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    QSignalSpy changes(&entries, &CQuickEntries::signal_RGStakesEntriesChanged);
    const QByteArray full = Lqsr(1, 1, 6, 1, {{10, 20, 'R'}, {30, 60, 'E'}});
    // The full packet has 29 bytes, 11 of header and two entries of 9. From 4 to 28 bytes the tag
    // is complete, so the packet is accepted but nothing is stored.
    for (int n = 4; n < full.size(); ++n) {
        QVERIFY(entries.ProcessQuickListStakes(full.left(n)));
        QVERIFY(Stakes(entries, 0, 1, 1).isEmpty());
    }
    QCOMPARE(changes.count(), 0);
    for (int n = 0; n < 4; ++n)
        QVERIFY(!entries.ProcessQuickListStakes(full.left(n)));
    // Bytes after the last counted entry are ignored.
    QVERIFY(entries.ProcessQuickListStakes(full + "tail"));
    QCOMPARE(Stakes(entries, 0, 1, 1), (QStringList{"R 10 20", "E 30 60"}));
    QCOMPARE(changes.count(), 1);
}

void TestQuickEntries::stakesTexts()
{
    CQuickEntries entries;
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    entries.AddRGStakesEntry(0, 0, 0, 'R', 0, 200);
    entries.AddRGStakesEntry(0, 0, 0, 'P', 50, 100);
    entries.AddRGStakesEntry(0, 0, 0, 'R', 100, 200);
    const QStringList all = entries.GetRGStakes(0, 0, 0, {G::MONEYTYPE_DOLLAR, G::MONEYTYPE_PLAY});
    QCOMPARE(all.size(), 3);
    // With a low stake of 0 the text is the high stake alone, without a slash.
    QCOMPARE(all.at(0), Globals::MoneyToString(G::MONEYTYPE_DOLLAR, 200, true));
    QCOMPARE(all.at(1), Globals::MoneyToString(G::MONEYTYPE_PLAY, 50, true) + QLatin1Char('/') +
                            Globals::MoneyToString(G::MONEYTYPE_PLAY, 100, true));
    QCOMPARE(entries.GetRGStakes(0, 0, 0, {G::MONEYTYPE_PLAY}), QStringList{all.at(1)});
    // The texts keep the stored order but leave out play money, so the entry at position 2 becomes
    // row 1. The seat request counts its rows in the same filtered way.
    QCOMPARE(entries.GetRGStakes(0, 0, 0, RealMoney), (QStringList{all.at(0), all.at(2)}));
}

void TestQuickEntries::takeQuickSeat_data()
{
    QTest::addColumn<int>("stakesType");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("request"); // empty: nothing goes
    // Stored: P 10/20, R 50/100, E 50/80 (the later of two equal lows first).
    QTest::newRow("type 0 carries the high stake") << 0 << 1 << QByteArray::fromHex("5451535201000201060364000000");
    // Row 1 of the real money rows is R 50/100. After the tag come game 1, the money byte 02,
    // limit 1, 6 seats, the player's rating 3 and the stake: 0x32 is the low 50, where type 0 sent
    // 0x64, the high 100.
    QTest::newRow("type 1 carries the low stake") << 1 << 1 << QByteArray::fromHex("5451535201000201060332000000");
    // Row 0 is E 50/80, so the money byte becomes 04. P 10/20 is stored ahead of it but not
    // counted.
    QTest::newRow("the first listed row") << 1 << 0 << QByteArray::fromHex("5451535201000401060332000000");
    // Three entries are stored, two of them real money, so row 2 does not exist under this filter.
    QTest::newRow("a row beyond the listed ones") << 0 << 2 << QByteArray();
    QTest::newRow("a negative row") << 0 << -1 << QByteArray();
}

void TestQuickEntries::takeQuickSeat()
{
    QFETCH(int, stakesType);
    QFETCH(int, row);
    QFETCH(QByteArray, request);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    // The rating shows up as the byte 03 in the expected requests.
    CUserInfo::GetInstance()->SetPlayerRating(3);
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    CQuickEntries entries;
    QVERIFY(entries.ReadRingGames(Values({{1, HoldemTree}})));
    QVERIFY(entries.ProcessQuickListStakes(
        Lqsr(1, 1, 6, quint8(stakesType), {{10, 20, 'P'}, {50, 100, 'R'}, {50, 80, 'E'}})));
    // Building returns the bytes and an empty array for a row that is not listed. Requesting
    // builds the same packet, sends it and tells whether there was one.
    QCOMPARE(entries.BuildTakeQuickSeat(0, 1, 1, row, RealMoney), request);
    QCOMPARE(entries.RequestTakeQuickSeat(0, 1, 1, row, RealMoney), !request.isEmpty());
    if (request.isEmpty()) {
        // Lets pending events run first, so a packet sent late would be caught as well.
        SpinEventLoop();
        QCOMPARE(SentPackets(Events(sent), "TQSR").size(), 0);
        return;
    }
    // The seat request may leave after the call has returned, so the test waits up to five seconds
    // for it.
    QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(sent), "TQSR").size(), 1, 5000);
    const SSentPacket packet = SentPackets(Events(sent), "TQSR").first();
    QCOMPARE(packet.payload, request);
    QCOMPARE(packet.group, QStringLiteral("LOBB"));
    QCOMPARE(packet.moduleID, 1);
}

// The class with Q_OBJECT is defined in this source file, so its generated code is included after
// it.
QTEST_MAIN(TestQuickEntries)
#include "tst_quickentries.moc"
