// The session statistics of a table: counting hands, folds, bets and wins,
// the statistics text, and the models kept per table.
#include "CCasinoTime.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableFixture.h"
#include "GlobalsMoney.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace GameDefines;

namespace {

using Play = std::function<void(CStatisticsModel&)>;

// One played hand: started, the moves, closed.
Play Hand(const Play& moves)
{
    // The moves are captured by value, so a data row can keep the returned function after the
    // temporary lambda it was made from is gone.
    return [moves](CStatisticsModel& m) {
        m.AddHand();
        moves(m);
        m.UpdateStats();
    };
}

QString Placeholder(const CStatisticsModel& m, const char* name)
{
    // A name the item doesn't hold yields an empty string rather than "0", so a figure that was
    // never set can't pass for a zero one.
    return m.GetStatisticsItem().GetPlaceholders().value(QLatin1String(name)).toString();
}

// 2026-03-04 05:06:07 UTC, shown two hours later.
constexpr qint64 Moment = 1772600767;
// In seconds: 7200 on top of 05:06:07 UTC makes the 07:06:07 that the text tests expect.
constexpr int Offset = 2 * 3600;

} // namespace

// Qt needs this to carry a QList<Play> through addColumn and QFETCH as a QVariant. It has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Play)

class TestTableStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void figures_data();
    void figures();
    void noHandNoFigures();
    void textNamesTheStartAndTheMoney();
    void countersNeverGoBelowNothing();
    void percentOfNothingIsNothing();
    void textFollowsTheFigures();
    void managerKeepsOneModelPerTable();

private:
    // Held by pointer so that initTestCase can fix the clock before the environment is built, and
    // cleanupTestCase can tear it down before the clock is released.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestTableStatistics::initTestCase()
{
    // The first function gives the UTC seconds, the second the offset for display. With both
    // fixed, the expected dates depend neither on the machine's time nor on its time zone.
    CCasinoTime::SetSystemClock({[]() { return Moment; }, []() { return Offset; }});
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestTableStatistics::cleanupTestCase()
{
    // The manager's models are destroyed while the environment they were used in still exists.
    CStatisticsManager::DestroyInstance();
    m_pEnv.reset();
    CCasinoTime::SetSystemClock({});
}

void TestTableStatistics::figures_data()
{
    QTest::addColumn<QList<Play>>("hands");
    QTest::addColumn<QStringList>("figures"); // "#name#=value"
    QTest::newRow("one flop fold")
        << QList<Play>{Hand([](CStatisticsModel& m) { m.AddFold(GS_ROUND_2); })}
        << QStringList{"#h#=1", "#ff#=1", "#ffp#=100", "#fn#=0", "#fnp#=0", "#fpf#=0", "#w#=0", "#wp#=0"};
    // Percentages are cut, not rounded: 2 of 3 hands gives 66. The hand without moves counts as
    // not folded, as does the won one. The showdown percentage is a share of the wins, not of the
    // hands, hence 1 of 1 is 100.
    QTest::newRow("three hands, one win at showdown")
        << QList<Play>{Hand([](CStatisticsModel& m) { m.AddWin(40, true); }), Hand([](CStatisticsModel&) {}),
                       Hand([](CStatisticsModel& m) { m.AddFold(GS_ROUND_1); })}
        << QStringList{"#h#=3",    "#w#=1",   "#wp#=33", "#wis#=1", "#wisp#=100", "#wns#=0",
                       "#wnsp#=0", "#fpf#=1", "#fpfp#=33", "#fn#=2", "#fnp#=66"};
    // Again shares of the three wins, each cut on its own: 33 and 66 add up to 99, not 100.
    QTest::newRow("wins without showdown")
        << QList<Play>{Hand([](CStatisticsModel& m) { m.AddWin(10, false); }),
                       Hand([](CStatisticsModel& m) { m.AddWin(10, true); }),
                       Hand([](CStatisticsModel& m) { m.AddWin(10, false); })}
        << QStringList{"#w#=3", "#wp#=100", "#wis#=1", "#wisp#=33", "#wns#=2", "#wnsp#=66"};
    // This round has no fold counter of its own, so the four street figures stay 0, yet the hand
    // no longer counts as not folded.
    QTest::newRow("a fold outside the betting rounds still folds")
        << QList<Play>{Hand([](CStatisticsModel& m) { m.AddFold(GS_ROUND_5); })}
        << QStringList{"#fpf#=0", "#ff#=0", "#ft#=0", "#fr#=0", "#fn#=0"};
    // Four hands: one turn fold is 25 percent, two river folds are 50, and the hand without moves
    // is the remaining 25.
    QTest::newRow("turn and river")
        << QList<Play>{Hand([](CStatisticsModel& m) { m.AddFold(GS_ROUND_3); }),
                       Hand([](CStatisticsModel& m) { m.AddFold(GS_ROUND_4); }),
                       Hand([](CStatisticsModel& m) { m.AddFold(GS_ROUND_4); }), Hand([](CStatisticsModel&) {})}
        << QStringList{"#ft#=1", "#ftp#=25", "#fr#=2", "#frp#=50", "#fn#=1", "#fnp#=25"};
    // 300 + 250 - 50 leaves 500 bet, and the balance is won minus bet: 200 - 500 = -300.
    QTest::newRow("bet 500, won 200")
        << QList<Play>{Hand([](CStatisticsModel& m) {
               m.AddBet(300);
               m.AddBet(250);
               m.RemoveBet(50);
               m.AddWin(200, true);
           })}
        << QStringList{"#tb#=500", "#tw#=200", "#wmb#=-300"};
    // 1500 - 100 = 1400, a gain shown without a plus sign. Amounts from a thousand up carry a
    // separator.
    QTest::newRow("won more than bet")
        << QList<Play>{Hand([](CStatisticsModel& m) {
               m.AddBet(100);
               m.AddWin(1500, false);
           })}
        << QStringList{"#tb#=100", "#tw#=1,500", "#wmb#=1,400"};
}

void TestTableStatistics::figures()
{
    QFETCH(QList<Play>, hands);
    QFETCH(QStringList, figures);
    CStatisticsModel model;
    model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    QSignalSpy changed(&model, &CStatisticsModel::signal_StatsChanged);
    for (const Play& play : hands)
        play(model);
    // One signal for each closed hand: the bets, folds and wins inside a hand must not emit it
    // themselves.
    QCOMPARE(changed.count(), hands.size());
    QCOMPARE(model.GetStatisticsItem().GetTranslationKey(), QStringLiteral("TABLE_STATISTICS_TEXT"));
    for (const QString& figure : figures) {
        const QString name = figure.section(QLatin1Char('='), 0, 0);
        const QString value = figure.section(QLatin1Char('='), 1);
        QCOMPARE(Placeholder(model, name.toLatin1().constData()), value);
    }
    // The update left the text built with every figure, as a fresh build has it.
    const QString built = model.GetStatisticsItem().GetTranslatedText();
    // Read only after the item's own text was taken, so a rebuild in this call could not hide a
    // stale item.
    const QString text = model.GetStatisticsText();
    QCOMPARE(built, text);
    QVERIFY(!text.contains(QLatin1String("NOT IN TRANSLATION")));
    QVERIFY(!text.contains(QLatin1Char('#'))); // every placeholder has its value
}

void TestTableStatistics::noHandNoFigures()
{
    CStatisticsModel model;
    QCOMPARE(model.GetStatisticsItem().GetTranslationKey(), QStringLiteral("TABLE_STATISTICS_NOTAVAILABLE"));
    // Closing without AddHand must leave the item as it was: same key, no placeholders, no hand
    // counted.
    model.UpdateStats(); // no hand began
    QCOMPARE(model.GetStatisticsItem().GetTranslationKey(), QStringLiteral("TABLE_STATISTICS_NOTAVAILABLE"));
    QVERIFY(model.GetStatisticsItem().GetPlaceholders().isEmpty());
    QVERIFY(!model.GetStatisticsText().isEmpty());
    QVERIFY(!model.GetStatisticsText().contains(QLatin1String("NOT IN TRANSLATION")));
    QCOMPARE(model.GetTotals().hands, 0u);
}

void TestTableStatistics::textNamesTheStartAndTheMoney()
{
    CStatisticsModel model;
    model.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    model.AddHand();
    model.AddBet(12345);
    model.UpdateStats();
    QCOMPARE(Placeholder(model, "#d#"), QStringLiteral("2026/03/04 - 07:06:07"));
    QCOMPARE(Placeholder(model, "#tb#"), Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 12345, true));
    // Nothing was won, so the balance is 0 - 12345. The minus goes in front of the whole formatted
    // amount.
    QCOMPARE(Placeholder(model, "#wmb#"),
             QLatin1Char('-') + Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 12345, true));
    // The start stays the first hand's.
    CCasinoTime::SetSystemClock({[]() { return Moment + 3600; }, []() { return Offset; }});
    // This hand begins an hour later; had it replaced the start, the text would read 08:06:07.
    model.AddHand();
    model.UpdateStats();
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the later clock to the tests that follow.
    CCasinoTime::SetSystemClock({[]() { return Moment; }, []() { return Offset; }});
    QCOMPARE(Placeholder(model, "#d#"), QStringLiteral("2026/03/04 - 07:06:07"));
    // The total keeps plain UTC seconds; the offset is added only for the text.
    QCOMPARE(model.GetTotals().time, quint32(Moment));
    QVERIFY(model.GetStatisticsText().contains(QLatin1String("2026/03/04 - 07:06:07")));
}

void TestTableStatistics::countersNeverGoBelowNothing()
{
    CStatisticsModel model;
    model.AddHand();
    model.AddBet(100);
    model.RemoveBet(30);
    model.RemoveBet(500); // more than was bet
    // 100 - 30 leaves 70, and taking 500 from that stops at 0 instead of wrapping the unsigned
    // counter.
    QCOMPARE(model.GetCurrentHand().bet, 0u);
    model.AddFold(GS_ROUND_1);
    model.AddFold(GS_ROUND_2); // a second report of the fold
    // AddHand set this to 1, the first fold took it to 0, and the second must leave it there.
    QCOMPARE(model.GetCurrentHand().notFolded, 0u);
    model.AddBuyinChips(700);
    model.UpdateStats();
    QCOMPARE(model.GetTotals().notFolded, 0u);
    QCOMPARE(model.GetTotals().bet, 0u);
    QCOMPARE(model.GetTotals().buyinChips, 700u);
    // UpdateStats adds the hand to the totals and then clears it, so figures must be read from the
    // totals afterwards.
    QCOMPARE(model.GetCurrentHand().hands, 0u); // zeroed for the next hand
    QCOMPARE(Placeholder(model, "#fnp#"), QStringLiteral("0"));
    // Folds without a hand in progress count, but nothing wraps.
    model.AddFold(GS_ROUND_3);
    QCOMPARE(model.GetCurrentHand().notFolded, 0u);
    QCOMPARE(model.GetCurrentHand().foldsTurn, 1u);
}

void TestTableStatistics::percentOfNothingIsNothing()
{
    QCOMPARE(CStatisticsModel::GetPercent(5, 0), 0u);
    QCOMPARE(CStatisticsModel::GetPercent(0, 0), 0u);
    // Integer division: 100 / 3 is cut to 33, and 200 / 3 below to 66.
    QCOMPARE(CStatisticsModel::GetPercent(1, 3), 33u);
    QCOMPARE(CStatisticsModel::GetPercent(2, 3), 66u);
    QCOMPARE(CStatisticsModel::GetPercent(7, 7), 100u);
}

// The text is read at every table information: between changes it is the
// one built last, and each hand's new figures build it again.
void TestTableStatistics::textFollowsTheFigures()
{
    CStatisticsModel model;
    model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    const QString none = model.GetStatisticsText();
    QCOMPARE(model.GetStatisticsText(), none);
    Hand([](CStatisticsModel& m) { m.AddBet(100); })(model);
    const QString oneHand = model.GetStatisticsText();
    QVERIFY(oneHand != none);
    QVERIFY(oneHand.contains(QLatin1String("100")));
    Hand([](CStatisticsModel& m) { m.AddWin(700, true); })(model);
    const QString twoHands = model.GetStatisticsText();
    QVERIFY(twoHands != oneHand);
    QVERIFY(twoHands.contains(QLatin1String("700")));
    QCOMPARE(model.GetStatisticsText(), twoHands);
}

void TestTableStatistics::managerKeepsOneModelPerTable()
{
    CStatisticsManager* pManager = CStatisticsManager::GetInstance();
    // A QPointer turns null when its object is deleted, which is how this test observes the
    // manager deleting a model.
    QPointer<CStatisticsModel> p9 = pManager->GetStatisticsModel(9);
    QCOMPARE(pManager->GetStatisticsModel(9), p9.data());
    // Nothing to move: nothing happens, and 7 still gets a fresh model.
    pManager->MoveStatisticsModel(7, 8);
    // HasStatisticsModel only looks, while GetStatisticsModel creates a missing model, so the
    // absence has to be checked first.
    QVERIFY(!pManager->HasStatisticsModel(7));
    QPointer<CStatisticsModel> p7 = pManager->GetStatisticsModel(7);
    p7->AddHand();
    p7->UpdateStats();
    // A reseat onto 7: its model is replaced and deleted, 9's goes on there.
    pManager->MoveStatisticsModel(7, 9);
    // No event loop runs in between, so the replaced model must be deleted directly, not with
    // deleteLater. The target table is the first argument, the source the second.
    QVERIFY(!p7);
    QCOMPARE(pManager->GetStatisticsModel(7), p9.data());
    QVERIFY(!pManager->HasStatisticsModel(9));
    pManager->MoveStatisticsModel(7, 7); // onto itself: kept
    QCOMPARE(pManager->GetStatisticsModel(7), p9.data());
    pManager->DeleteStatisticsModel(12345); // nothing there
    pManager->DeleteStatisticsModel(7);
    QVERIFY(!p9);
    // A model deleted elsewhere is made again.
    QPointer<CStatisticsModel> p5 = pManager->GetStatisticsModel(5);
    delete p5.data();
    QVERIFY(pManager->GetStatisticsModel(5));
    // The delete cleared p5, so it has to be pointed at the new model before the last check can
    // mean anything.
    p5 = pManager->GetStatisticsModel(5);
    // The manager takes its models with it, at once.
    CStatisticsManager::DestroyInstance();
    QVERIFY(!p5);
}

QTEST_MAIN(TestTableStatistics)
#include "tst_tablestatistics.moc"
