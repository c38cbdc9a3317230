/*
 * Checks the width arithmetic of TableView and how it keeps header sizes and sort settings in the
 * CSettings singleton. Tables of rows feed Recalculate, FitCaptions and FitTexts, which take plain
 * numbers and return new widths, so a row can be worked out by hand. The storing tests write under
 * one spelling of a key and read under another, and use different keys because the settings live
 * on from one test to the next. One test installation with its opened stores serves the whole run.
 */
#include "CConfig.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "SignalHelpers.h"
#include "TableView.h"

#include <QTest>

#include <limits>
#include <memory>

// A width of -1 stands for a hidden column in both types. Recalculate, Store and Load work on
// doubles, FitCaptions and FitTexts on whole pixels.
typedef QList<double> Widths;
typedef QVector<int> Pixels;

class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recalculate_data();
    void recalculate();
    void storeAndLoad_data();
    void storeAndLoad();
    void oddWidthsStoredSafely_data();
    void oddWidthsStoredSafely();
    void sorting();
    void fitCaptions_data();
    void fitCaptions();
    void fitTexts_data();
    void fitTexts();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestTableView::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(TestStores::OpenAll());
}

void TestTableView::cleanupTestCase()
{
    // The singletons go first and the stores last, so whatever the settings or the event loop
    // still do at the end happens with the stores open.
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

void TestTableView::recalculate_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<Widths>("widths");
    QTest::addColumn<Widths>("defaults");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<Widths>("expected");

    // The widths already add up to 100, yet the two of 5 come back as 20. The 30 they gain is
    // taken from the anchor: 90 - 30 = 60.
    QTest::newRow("anchor takes the difference, minimums paid by the next columns")
        << 100.0 << Widths{90, 5, 5} << Widths{1, 1, 1} << 0 << Widths{60, 20, 20};
    // Each share is 100 * 200 / 300 = 66.67. Whole widths of 66 would leave 2 over, which go to
    // the first two columns, so the sum is exactly 200.
    QTest::newRow("proportional, rounding handed out from the left")
        << 200.0 << Widths{100, 100, 100} << Widths{1, 1, 1} << -1 << Widths{67, 67, 66};
    QTest::newRow("factor one copies") << 300.0 << Widths{100, 100, 100} << Widths{1, 1, 1} << -1
                                       << Widths{100, 100, 100};
    QTest::newRow("wrong length uses defaults")
        << 200.0 << Widths{10, 10} << Widths{50, 50, 100} << -1 << Widths{50, 50, 100};
    // Column 2 has no visible column after it to trade with, so the result is the same as with
    // anchor -1.
    QTest::newRow("anchor at last visible is no anchor")
        << 200.0 << Widths{100, 100, 100} << Widths{1, 1, 1} << 2 << Widths{67, 67, 66};
    QTest::newRow("hidden column untouched")
        << 200.0 << Widths{100, -1, 100, 100} << Widths{1, 1, 1, 1} << -1 << Widths{67, -1, 67, 66};
    QTest::newRow("anchor grows the next visible column")
        << 400.0 << Widths{100, -1, 100, 100} << Widths{1, 1, 1, 1} << 0 << Widths{100, -1, 200, 100};
    QTest::newRow("fractional total rounds up") << 100.5 << Widths{50, 50} << Widths{1, 1} << -1 << Widths{51, 50};
    QTest::newRow("negative total") << -1.0 << Widths{1, 2} << Widths{1, 2} << -1 << Widths{};
    QTest::newRow("no defaults") << 100.0 << Widths{1, 2} << Widths{} << -1 << Widths{};
    QTest::newRow("all hidden") << 100.0 << Widths{-1, -1} << Widths{-1, -1} << -1 << Widths{};

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("infinite total") << inf << Widths{1, 2} << Widths{1, 2} << -1 << Widths{};
    QTest::newRow("undefined total") << nan << Widths{1, 2} << Widths{1, 2} << -1 << Widths{};
    // One unusable width discards the whole list, the 10 and the 100 included. The defaults add up
    // to 200 and come back as they are.
    QTest::newRow("undefined width uses defaults")
        << 200.0 << Widths{nan, 10, 100} << Widths{50, 50, 100} << -1 << Widths{50, 50, 100};
    QTest::newRow("infinite width uses defaults")
        << 200.0 << Widths{50, inf, 100} << Widths{50, 50, 100} << 0 << Widths{50, 50, 100};
    QTest::newRow("undefined default") << 200.0 << Widths{} << Widths{50, nan} << -1 << Widths{};
    // Each width here is finite, so the defaults do not step in, but the arithmetic fails: 200 /
    // 1e-320 is beyond the largest double, and so is 1e308 + 1e308 in the next row. The answer is
    // an empty list, not infinite widths.
    QTest::newRow("widths too small to scale") << 200.0 << Widths{1e-320, 0} << Widths{1, 1} << -1 << Widths{};
    QTest::newRow("widths whose sum overflows") << 200.0 << Widths{1e308, 1e308} << Widths{1, 1} << 0 << Widths{};
}

void TestTableView::recalculate()
{
    QFETCH(double, total);
    QFETCH(Widths, widths);
    QFETCH(Widths, defaults);
    QFETCH(int, anchor);
    QFETCH(Widths, expected);
    QCOMPARE(TableView::Recalculate(total, widths, defaults, anchor), expected);
}

void TestTableView::storeAndLoad_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Widths>("loaded");
    QTest::newRow("plain") << "120,80,-1,200" << Widths{120, 80, -1, 200};
    // An empty part is dropped and the rest kept, while a part that is no number, as in the next
    // row, makes the whole string void.
    QTest::newRow("empty part skipped") << "1,,2" << Widths{1, 2};
    QTest::newRow("one bad part") << "1,x,2" << Widths{};
    QTest::newRow("empty") << "" << Widths{};
}

void TestTableView::storeAndLoad()
{
    QFETCH(QString, stored);
    QFETCH(Widths, loaded);
    CSettings::GetInstance()->SetHeaderSizesByKey(QStringLiteral("List"), stored, nullptr, false);
    QCOMPARE(TableView::Load(QStringLiteral("list")), loaded);

    // 99.9 is stored as 99: the fraction is cut off, not rounded. The -1 of a hidden column is
    // kept.
    TableView::Store(QStringLiteral("Other"), Widths{99.9, -1, 10});
    QCOMPARE(CSettings::GetInstance()->GetHeaderSizesByKey(QStringLiteral("other")), QStringLiteral("99,-1,10"));
    TableView::Store(QString(), Widths{1});
    QVERIFY(!CSettings::GetInstance()->GetHeaderSizes().contains(QString()));
    QCOMPARE(TableView::Load(QString()), Widths{});
}

void TestTableView::oddWidthsStoredSafely_data()
{
    QTest::addColumn<Widths>("widths");
    QTest::addColumn<QString>("stored");

    const double inf = std::numeric_limits<double>::infinity();
    // NaN is stored as 0. Infinities and values such as 1e12 are held at the limits of a 32-bit
    // int, and 7.9 loses its fraction.
    QTest::newRow("undefined") << Widths{std::numeric_limits<double>::quiet_NaN(), 5} << "0,5";
    QTest::newRow("infinite") << Widths{inf, -inf} << "2147483647,-2147483648";
    QTest::newRow("beyond whole-number range") << Widths{1e12, -1e12, 7.9} << "2147483647,-2147483648,7";
}

void TestTableView::oddWidthsStoredSafely()
{
    QFETCH(Widths, widths);
    QFETCH(QString, stored);

    // Stored as whole numbers that read back, so the other columns survive.
    TableView::Store(QStringLiteral("Odd"), widths);
    QCOMPARE(CSettings::GetInstance()->GetHeaderSizesByKey(QStringLiteral("odd")), stored);
    Widths loaded;
    for (const QString& part : stored.split(QLatin1Char(',')))
        loaded << part.toDouble();
    QCOMPARE(TableView::Load(QStringLiteral("Odd")), loaded);
}

void TestTableView::sorting()
{
    TableView::SetSortingColumn(QStringLiteral("Games"), 3);
    TableView::SetSortingOrder(QStringLiteral("Games"), true);
    QCOMPARE(TableView::GetSortingColumn(QStringLiteral("games")), 3);
    QCOMPARE(TableView::GetSortingOrder(QStringLiteral("GAMES")), true);
    QCOMPARE(TableView::GetSortingColumn(QStringLiteral("unknown")), 0);
    // The 5 given under an empty key is not kept: reading it back gives the defaults, column 0 and
    // false.
    TableView::SetSortingColumn(QString(), 5);
    QCOMPARE(TableView::GetSortingColumn(QString()), 0);
    QCOMPARE(TableView::GetSortingOrder(QString()), false);
}

void TestTableView::fitCaptions_data()
{
    QTest::addColumn<Pixels>("widths");
    QTest::addColumn<Pixels>("needs");
    QTest::addColumn<int>("giver");
    QTest::addColumn<Pixels>("expected");
    QTest::newRow("every title holds") << Pixels{100, 50, 50} << Pixels{40, 30, 30} << -1 << Pixels{100, 50, 50};
    QTest::newRow("a sorted title takes from the roomiest")
        << Pixels{120, 40, 40} << Pixels{40, 60, 30} << -1 << Pixels{100, 60, 40};
    QTest::newRow("taken from several") << Pixels{60, 60, 30} << Pixels{30, 30, 60} << -1 << Pixels{45, 45, 60};
    // Column 2 lacks 30. The giver, column 0, goes down to its need of 40 first and yields 20; the
    // other 10 come from column 1.
    QTest::newRow("the giver first") << Pixels{60, 80, 30} << Pixels{40, 30, 60} << 0 << Pixels{40, 70, 60};
    QTest::newRow("a giver of its own need") << Pixels{60, 80, 30} << Pixels{30, 30, 60} << 2 << Pixels{55, 55, 60};
    QTest::newRow("hidden columns give and take nothing")
        << Pixels{120, -1, 40} << Pixels{40, 500, 60} << 1 << Pixels{100, -1, 60};
    // The row has 150 for needs of 260. The two short titles get their 30 each, the long one the
    // remaining 90.
    QTest::newRow("too narrow for all: the short ones whole")
        << Pixels{50, 50, 50} << Pixels{30, 30, 200} << -1 << Pixels{30, 30, 90};
    QTest::newRow("needs of another length change nothing") << Pixels{50, 50} << Pixels{90} << 0 << Pixels{50, 50};
    QTest::newRow("a need below nothing is none") << Pixels{50, 50} << Pixels{-30, 20} << -1 << Pixels{50, 50};
}

// Each shown column at least its title's need while the row holds them
// all, the row's width kept.
void TestTableView::fitCaptions()
{
    QFETCH(Pixels, widths);
    QFETCH(Pixels, needs);
    QFETCH(int, giver);
    QFETCH(Pixels, expected);
    const Pixels fitted = TableView::FitCaptions(widths, needs, giver);
    QCOMPARE(fitted, expected);
    // The width of the row must survive even where nothing could be fitted, hence this second
    // check for each row. A hidden -1 counts as 0 in both sums.
    const auto shownSum = [](const Pixels& values) {
        int sum = 0;
        for (int v : values)
            sum += qMax(0, v);
        return sum;
    };
    QCOMPARE(shownSum(fitted), shownSum(widths));
}

void TestTableView::fitTexts_data()
{
    QTest::addColumn<Pixels>("widths");
    QTest::addColumn<Pixels>("titles");
    QTest::addColumn<Pixels>("cells");
    QTest::addColumn<Pixels>("first");
    QTest::addColumn<bool>("keepShown");
    QTest::addColumn<Pixels>("expected");
    QTest::newRow("room for every cell: taken from the roomiest")
        << Pixels{100, 50, 50} << Pixels{20, 20, 20} << Pixels{30, 80, 30} << Pixels{1} << false << Pixels{70, 80, 50};
    QTest::newRow("a title wider than its cells") << Pixels{100, 50, 50} << Pixels{20, 70, 20} << Pixels{30, 40, 30}
                                                  << Pixels{} << false << Pixels{80, 70, 50};
    // The row has 150 for cells of 200. The titles take 90, and the remaining 60 bring column 0
    // from 30 to 90, so column 2 stays at its title.
    QTest::newRow("too narrow for every cell: the titles whole, the names first")
        << Pixels{50, 50, 50} << Pixels{30, 30, 30} << Pixels{90, 30, 80} << Pixels{0} << false << Pixels{90, 30, 30};
    QTest::newRow("too narrow for every cell: the first ones in their order")
        << Pixels{50, 50, 50} << Pixels{30, 30, 30} << Pixels{70, 30, 80} << Pixels{2, 0} << false << Pixels{40, 30, 80};
    // Of 240 the titles take 120. Column 0 adds 20, columns 1 and 3 add 10 and 30, and column 2
    // gets the last 60: 30 + 60 = 90.
    QTest::newRow("too narrow for every cell: after the names the short ones whole")
        << Pixels{60, 60, 60, 60} << Pixels{30, 30, 30, 30} << Pixels{50, 40, 100, 60} << Pixels{0} << false
        << Pixels{50, 40, 90, 60};
    QTest::newRow("too narrow for the titles: their fit alone")
        << Pixels{30, 30} << Pixels{40, 40} << Pixels{90, 90} << Pixels{0} << false << Pixels{30, 30};
    QTest::newRow("hidden and unknown first columns give and take nothing")
        << Pixels{120, -1, 40} << Pixels{40, 500, 20} << Pixels{40, 500, 60} << Pixels{1, 7, -2} << false
        << Pixels{100, -1, 60};
    QTest::newRow("cells of another length: the titles' fit")
        << Pixels{120, 40} << Pixels{20, 60} << Pixels{90} << Pixels{0} << false << Pixels{100, 60};
    // Column 0 gives only the 20 above its cells' 60. Of these, 5 complete column 2 and 15 go to
    // column 1, which ends at 45 of 60.
    QTest::newRow("too narrow for every cell, what shows kept: only spare room moves")
        << Pixels{80, 30, 40} << Pixels{20, 20, 20} << Pixels{60, 60, 45} << Pixels{} << true << Pixels{60, 45, 45};
}

// Each shown column at least its title's need, then its cells' while the
// row holds them all, the row's width kept.
void TestTableView::fitTexts()
{
    QFETCH(Pixels, widths);
    QFETCH(Pixels, titles);
    QFETCH(Pixels, cells);
    QFETCH(Pixels, first);
    QFETCH(bool, keepShown);
    QFETCH(Pixels, expected);
    const Pixels fitted = TableView::FitTexts(widths, titles, cells, first, -1, keepShown);
    QCOMPARE(fitted, expected);
    int before = 0;
    int after = 0;
    // fitted is indexed by the length of widths. The comparison above has already ended the test
    // if the lengths differ.
    for (int i = 0; i < widths.size(); ++i) {
        before += qMax(0, widths.at(i));
        after += qMax(0, fitted.at(i));
    }
    QCOMPARE(after, before);
}

QTEST_GUILESS_MAIN(TestTableView)
#include "tst_tableview.moc"
