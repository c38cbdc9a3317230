/*
 * Checks CChips against solid one-colour chip pictures: the configuration becomes a sorted chip
 * list, GetChips() breaks an amount into chips, and GetPlayerBet() and GetPot() paint stacks that
 * CheckProbes() samples at chosen pixels. Apply() writes the configuration and reloads the theme;
 * init() does so with the default geometry ahead of the theme 2 cases, so a case may change it
 * freely. The first case runs on theme 1, and init() does not go back there, so shippedChipSet()
 * has to stay first.
 */
#include "AssetThemes.h"
#include "CChips.h"
#include "CThemeContainer.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

// Lets the enum travel through QTest's data columns, which store values as metatypes.
Q_DECLARE_METATYPE(GlobalDefines::MoneyType)

namespace {
const int TestTheme = 2;

// Solid 10 x 10 chips, so probes of a painted stack tell the chips apart.
const struct
{
    const char* name;
    QRgb colour;
} Pictures[] = {{"yellow", qRgb(255, 255, 0)}, {"green", qRgb(0, 255, 0)}, {"blue", qRgb(0, 0, 255)},
                {"red", qRgb(255, 0, 0)}};

QString Picture(const char* name)
{
    return AssetThemes::Dir("chips", TestTheme) + QStringLiteral("/pics/") + QLatin1String(name) + QStringLiteral(".png");
}

// 100 yellow, 500 green, 2500 blue. chip0 is red at 100 but chip7 has the
// same value and wins; the others are unusable.
AssetThemes::Entries Config(const AssetThemes::Entries& geometry)
{
    // The unusable chips fail for one reason at a time: chip8 names a picture that is not created,
    // chip9 has the value 0, chip10 no number and chip11 an empty value. chip30 has a good picture
    // and value, so its number must be what rules it out.
    AssetThemes::Entries entries = {
        {QStringLiteral("chip0_path"), Picture("red")},        {QStringLiteral("chip0_value"), QStringLiteral("100")},
        {QStringLiteral("chip3_path"), Picture("blue")},       {QStringLiteral("chip3_value"), QStringLiteral("2500")},
        {QStringLiteral("chip4_path"), Picture("green")},      {QStringLiteral("chip4_value"), QStringLiteral("500")},
        {QStringLiteral("chip7_path"), Picture("yellow")},     {QStringLiteral("chip7_value"), QStringLiteral("100")},
        {QStringLiteral("chip8_path"), Picture("gone")},       {QStringLiteral("chip8_value"), QStringLiteral("50")},
        {QStringLiteral("chip9_path"), Picture("red")},        {QStringLiteral("chip9_value"), QStringLiteral("0")},
        {QStringLiteral("chip10_path"), Picture("red")},       {QStringLiteral("chip10_value"), QStringLiteral("x")},
        {QStringLiteral("chip11_path"), Picture("red")},       {QStringLiteral("chip11_value"), QString()},
        {QStringLiteral("chip30_path"), Picture("red")},       {QStringLiteral("chip30_value"), QStringLiteral("1")},
    };
    return entries + geometry;
}

// Default sizes for the paint cases. hugeGeometryIsRefused() overwrites the first two entries by
// index, so width and height have to stay in front.
AssetThemes::Entries Geometry(const char* offset = "3", const char* maxBet = "20", const char* maxPot = "30")
{
    return {{QStringLiteral("chip_width"), QStringLiteral("10")},     {QStringLiteral("chip_height"), QStringLiteral("10")},
            {QStringLiteral("chip_offsety"), QLatin1String(offset)},  {QStringLiteral("stack_hspace"), QStringLiteral("2")},
            {QStringLiteral("stack_vspace"), QStringLiteral("4")},    {QStringLiteral("maxbetstackchips"), QLatin1String(maxBet)},
            {QStringLiteral("maxpotchips"), QLatin1String(maxPot)}};
}

// Succeeds if the reload emits signal_ThemeChanged exactly once before Reload() returns; no event
// loop runs here. The spy is created after the file is written, so that it counts the reload and
// nothing earlier.
bool Apply(const AssetThemes::Entries& entries)
{
    if (!AssetThemes::SetConfig("chips", TestTheme, entries))
        return false;
    QSignalSpy rebuilt(CChips::GetInstance(), &CChips::signal_ThemeChanged);
    Themes::Chips()->Reload();
    return rebuilt.count() == 1;
}

QList<quint32> Values(const QList<CChips::Chips>& chips)
{
    QList<quint32> values;
    for (const CChips::Chips& chip : chips)
        values << chip.uiValue;
    return values;
}

// "x,y colour" probes against a painted pixmap; "none" is fully transparent.
void CheckProbes(const QPixmap& pixmap, const QStringList& probes)
{
    // A failing QVERIFY2 leaves this helper but not the case that called it; the failure is still
    // recorded. Probes count x and y from the top left corner.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QString& probe : probes) {
        const QStringList parts = probe.split(QLatin1Char(' '));
        const QStringList xy = parts.at(0).split(QLatin1Char(','));
        const QRgb pixel = image.pixel(xy.at(0).toInt(), xy.at(1).toInt());
        if (parts.at(1) == QLatin1String("none")) {
            QVERIFY2(qAlpha(pixel) == 0, qPrintable(probe));
            continue;
        }
        // Catches a misspelt colour in a row: it would match no picture, compare nothing and pass
        // unnoticed.
        bool found = false;
        for (const auto& picture : Pictures) {
            if (parts.at(1) == QLatin1String(picture.name)) {
                found = true;
                QVERIFY2(pixel == picture.colour, qPrintable(probe + QStringLiteral(" is ") +
                                                             QString::number(pixel, 16)));
            }
        }
        QVERIFY2(found, qPrintable(probe));
    }
}
} // namespace

// Slots run in the order declared, with init() ahead of every data row.
class TestChips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void shippedChipSet();
    void chipSet();
    void makeChange_data();
    void makeChange();
    void caps_data();
    void caps();
    void playerBet_data();
    void playerBet();
    void pot_data();
    void pot();
    void nothingToPaint();
    void hugeGeometryIsRefused();

private:
    CTranslationFixture m_Fixture;
};

void TestChips::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_chips=1,2")}));
    QVERIFY(AssetThemes::Make("chips", TestTheme));
    for (const auto& picture : Pictures) {
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(picture.colour);
        QDir().mkpath(QFileInfo(Picture(picture.name)).absolutePath());
        QVERIFY(image.save(Picture(picture.name)));
    }
    QVERIFY(m_Fixture.Start(2));
    CSettings::GetInstance()->SetThemeChips(1, nullptr, false);
    CChips::GetInstance();
}

void TestChips::init()
{
    if (QByteArray(QTest::currentTestFunction()) == "shippedChipSet")
        return;
    if (Themes::Chips()->GetThemeID() != TestTheme) {
        // The spy is set up before the switch, so the signal cannot be missed, and it shows that
        // the chips have been rebuilt, which the theme ID alone would not.
        QSignalSpy rebuilt(CChips::GetInstance(), &CChips::signal_ThemeChanged);
        Themes::Chips()->SetThemeID(TestTheme);
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.count(), 1, 10000);
    }
    // Chips and geometry are written in full, as a reload keeps old values for keys that are
    // missing; a partial set would let one row leak into the next.
    QVERIFY(Apply(Config(Geometry())));
}

void TestChips::cleanupTestCase()
{
    CChips::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestChips::shippedChipSet()
{
    CChips* pChips = CChips::GetInstance();
    QCOMPARE(Themes::Chips()->GetThemeID(), 1);
    QCOMPARE(pChips->GetChipList().size(), 12);
    for (int i = 1; i < pChips->GetChipList().size(); ++i)
        QVERIFY(pChips->GetChipList().at(i - 1).uiValue < pChips->GetChipList().at(i).uiValue);
    QVERIFY(pChips->GetChipWidth() > 0 && pChips->GetChipHeight() > 0);
    QVERIFY(pChips->GetChipOffsetY() > 0);
    QVERIFY(pChips->GetMaxBetStackChips() > 0 && pChips->GetMaxPotChips() > 0);
    QRect rect;
    QVERIFY(!pChips->GetPot(1.0, 1.0, 123456, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect).isNull());
    unsigned int bets[] = {2500, 100, 5};
    QVERIFY(!pChips->GetPlayerBet(0.5, 0.5, 3, bets, 3, GlobalDefines::MONEYTYPE_DOLLAR, rect).isNull());
}

void TestChips::chipSet()
{
    const QList<CChips::Chips>& chips = CChips::GetInstance()->GetChipList();
    // Sorted by value, whatever the chip numbers: 2500 is chip3, 500 is chip4 and 100 is chip7.
    QCOMPARE(Values(chips), (QList<quint32>{100, 500, 2500}));
    QCOMPARE(chips.at(0).strPath, Picture("yellow"));
}

void TestChips::makeChange_data()
{
    QTest::addColumn<uint>("amount");
    QTest::addColumn<GlobalDefines::MoneyType>("type");
    QTest::addColumn<uint>("most");
    QTest::addColumn<QList<quint32>>("chips");

    const QList<quint32> three = {2500, 500, 100};
    // 2500 + 500 + 100 = 3100; the 50 left is below the smallest chip and is dropped.
    QTest::newRow("3150 dollars") << 3150u << GlobalDefines::MONEYTYPE_DOLLAR << 99u << three;
    // Play money and tournament amounts are scaled by 100 first: 31 becomes 3100 and gives the
    // same three chips. Euro amounts are taken as they stand, and 31 is below the smallest chip.
    QTest::newRow("play 31") << 31u << GlobalDefines::MONEYTYPE_PLAY << 99u << three;
    QTest::newRow("tournament 31") << 31u << GlobalDefines::MONEYTYPE_TOURN << 99u << three;
    QTest::newRow("euro 31 stays cents") << 31u << GlobalDefines::MONEYTYPE_EURO << 99u << QList<quint32>();
    QTest::newRow("at most 2") << 3100u << GlobalDefines::MONEYTYPE_DOLLAR << 2u << (QList<quint32>{2500, 500});
    QTest::newRow("repeats") << 5700u << GlobalDefines::MONEYTYPE_DOLLAR << 99u
                             << (QList<quint32>{2500, 2500, 500, 100, 100});
    QTest::newRow("below the smallest") << 99u << GlobalDefines::MONEYTYPE_DOLLAR << 99u << QList<quint32>();
    QTest::newRow("zero") << 0u << GlobalDefines::MONEYTYPE_DOLLAR << 99u << QList<quint32>();
    QTest::newRow("no chips allowed") << 3150u << GlobalDefines::MONEYTYPE_DOLLAR << 0u << QList<quint32>();
    // Scaled in 64 bits: no wrap-around into a small amount.
    QTest::newRow("play money past 32 bits") << 0xFFFFFFFFu << GlobalDefines::MONEYTYPE_PLAY << 3u
                                             << (QList<quint32>{2500, 2500, 2500});
}

void TestChips::makeChange()
{
    QFETCH(uint, amount);
    QFETCH(GlobalDefines::MoneyType, type);
    QFETCH(uint, most);
    QFETCH(QList<quint32>, chips);
    QCOMPARE(Values(CChips::GetInstance()->GetChips(amount, type, most)), chips);
}

void TestChips::caps_data()
{
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("maxBet");
    QTest::addColumn<QString>("maxPot");
    QTest::addColumn<uint>("bet");
    QTest::addColumn<uint>("pot");

    // With no vertical offset the chips of a stack would cover one another, so both limits drop to
    // 1.
    QTest::newRow("offset 0: single chips") << "0" << "80" << "10" << 1u << 1u;
    QTest::newRow("bet 80 becomes 50, pot 45 becomes 30") << "3" << "80" << "45" << 50u << 30u;
    // 51 and 31 are one past the caps of 50 and 30; the sign of the offset makes no difference.
    QTest::newRow("negative offset caps too") << "-2" << "51" << "31" << 50u << 30u;
    QTest::newRow("within the caps") << "3" << "7" << "12" << 7u << 12u;
    // x reads as offset 0, which would cap at 1, but a cap does not raise a limit: the unreadable
    // 0 stays 0.
    QTest::newRow("unreadable numbers read 0") << "x" << "-5" << "" << 0u << 0u;
}

void TestChips::caps()
{
    QFETCH(QString, offset);
    QFETCH(QString, maxBet);
    QFETCH(QString, maxPot);
    QFETCH(uint, bet);
    QFETCH(uint, pot);

    // The pointers from qPrintable() belong to temporaries that live to the end of this statement;
    // Geometry() copies the text into its entries before then.
    QVERIFY(Apply(Config(Geometry(qPrintable(offset), qPrintable(maxBet), qPrintable(maxPot)))));
    CChips* pChips = CChips::GetInstance();
    QCOMPARE(pChips->GetMaxBetStackChips(), bet);
    QCOMPARE(pChips->GetMaxPotChips(), pot);
    if (offset == QLatin1String("0")) {
        // Every pot shows one chip.
        QRect rect;
        const QPixmap pixmap = pChips->GetPot(1.0, 1.0, 22500, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect);
        QCOMPARE(pixmap.size(), QSize(10, 10));
        QCOMPARE(rect, QRect(0, 0, 10, 10));
    }
}

void TestChips::playerBet_data()
{
    QTest::addColumn<QList<uint>>("amounts");
    QTest::addColumn<int>("stacks");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("probes");

    // Chips 10 x 10, stacks 2 apart, each chip 3 above the one below it.
    QTest::newRow("5 amounts in 3 stacks") << QList<uint>{100, 100, 100, 500, 2500} << 3 << 1.0 << QSize(34, 16)
        << QStringList{"5,15 yellow", "5,1 yellow", "17,15 green", "17,5 none", "29,10 blue", "29,2 none",
                       "11,10 none"};
    // The first stack takes 100 + 100 + 500 = 700 and shows one green under two yellow. Two stacks
    // are 10 + 2 + 10 = 22 wide, and three chips are 10 + 2 x 3 = 16 high. At y 10 the green chip
    // (6 to 15) and the first yellow (3 to 12) overlap, and the upper one shows.
    QTest::newRow("4 amounts in 3 stacks: two drawn") << QList<uint>{100, 100, 500, 2500} << 3 << 1.0
        << QSize(22, 16) << QStringList{"5,15 green", "5,10 yellow", "5,1 yellow", "17,15 blue", "17,2 none"};
    // A zero after the first amount stops the row: 2500 is not painted.
    QTest::newRow("zero second amount ends the row") << QList<uint>{500, 0, 2500} << 3 << 1.0 << QSize(10, 10)
        << QStringList{"5,5 green"};
    // 500 + 2500 + 100 = 3100 is changed as one amount, so the order of the bets does not show:
    // blue lies at the bottom, yellow on top.
    QTest::newRow("one stack holds the sum") << QList<uint>{500, 2500, 100} << 1 << 1.0 << QSize(10, 16)
        << QStringList{"5,15 blue", "5,11 green", "5,1 yellow"};
    QTest::newRow("2 stacks of 4 amounts") << QList<uint>{100, 100, 500, 2500} << 2 << 1.0 << QSize(22, 16)
        << QStringList{"5,15 green", "5,1 yellow", "17,15 blue", "17,2 none"};
    // 50 is below the smallest chip and gives none, but its 10 + 2 pixels stay reserved: the third
    // stack starts at x 24. Unlike a zero, it does not end the row.
    QTest::newRow("empty stack keeps its place") << QList<uint>{500, 50, 100} << 3 << 1.0 << QSize(34, 10)
        << QStringList{"5,5 green", "17,5 none", "29,5 yellow"};
    // The factor scales picture and offset alike: two chips are 20 + 2 x 3 = 26 high.
    QTest::newRow("factor 2") << QList<uint>{600} << 3 << 2.0 << QSize(20, 26)
        << QStringList{"10,25 green", "10,1 yellow"};
}

void TestChips::playerBet()
{
    QFETCH(QList<uint>, amounts);
    QFETCH(int, stacks);
    QFETCH(double, factor);
    QFETCH(QSize, size);
    QFETCH(QStringList, probes);

    QVector<unsigned int> values(amounts.begin(), amounts.end());
    QRect rect(7, 7, 7, 7);
    const QPixmap pixmap = CChips::GetInstance()->GetPlayerBet(factor, factor, static_cast<unsigned char>(values.size()),
                                                               values.data(), static_cast<unsigned char>(stacks),
                                                               GlobalDefines::MONEYTYPE_DOLLAR, rect);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(rect, QRect(QPoint(0, 0), size));
    CheckProbes(pixmap, probes);
}

void TestChips::pot_data()
{
    QTest::addColumn<uint>("amount");
    QTest::addColumn<int>("places");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("probes");

    // 9 chips: 7 blue, then 2 yellow. Row 5, 2, 2: centre 5 blue, left 2
    // blue, right the 2 yellow; stacks stand 12 px down (4 chips x 3).
    QTest::newRow("9 chips at 5 places") << 17700u << 5 << QSize(34, 22)
        << QStringList{"15,20 blue", "15,1 blue", "3,20 blue", "3,10 blue", "3,5 none", "27,20 yellow",
                       "27,10 yellow", "27,5 none", "11,15 none"};
    QTest::newRow("9 chips at 2 places: the centre") << 17700u << 2 << QSize(10, 22)
        << QStringList{"5,20 blue", "5,1 blue"};
    // 17 blue chips: row 5, 4, 4, 2, 2 cut to three places, no front row.
    QTest::newRow("17 chips at 4 places") << 42500u << 4 << QSize(34, 22)
        << QStringList{"15,1 blue", "3,3 blue", "3,2 none", "27,3 blue"};
    // The front row adds stack_vspace to the height: 22 + 4 = 26. Its two stacks take less width
    // than the three behind, so x 29 is empty at the bottom.
    QTest::newRow("17 chips at 5 places: front row") << 42500u << 5 << QSize(34, 26)
        << QStringList{"8,25 blue", "20,25 blue", "8,19 blue", "8,18 blue", "29,25 none"};
    QTest::newRow("3 chips") << 5100u << 5 << QSize(10, 16) << QStringList{"5,15 blue", "5,11 blue", "5,1 yellow"};
}

void TestChips::pot()
{
    QFETCH(uint, amount);
    QFETCH(int, places);
    QFETCH(QSize, size);
    QFETCH(QStringList, probes);

    QRect rect;
    const QPixmap pixmap = CChips::GetInstance()->GetPot(1.0, 1.0, amount, static_cast<unsigned char>(places),
                                                         GlobalDefines::MONEYTYPE_DOLLAR, rect);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(rect, QRect(QPoint(0, 0), size));
    CheckProbes(pixmap, probes);
}

void TestChips::nothingToPaint()
{
    CChips* pChips = CChips::GetInstance();
    const QRect untouched(3, 4, 5, 6);
    unsigned int amounts[] = {500, 100};
    // One row spoils the bet and the pot together: a zero factor in one direction, no amounts and
    // a pot of 50 below the smallest chip, no stacks and no places, or a factor of 0.01 that
    // shrinks a 10 pixel chip to a tenth of a pixel.
    const struct
    {
        double fx, fy;
        unsigned char count, stacks;
        unsigned int pot;
        unsigned char places;
    } cases[] = {{0.0, 1.0, 2, 3, 500, 5}, {1.0, 0.0, 2, 3, 500, 5}, {1.0, 1.0, 0, 3, 50, 5},
                 {1.0, 1.0, 2, 0, 500, 0}, {0.01, 0.01, 2, 3, 500, 5}};
    for (const auto& c : cases) {
        QRect rect = untouched;
        QVERIFY(pChips->GetPlayerBet(c.fx, c.fy, c.count, amounts, c.stacks, GlobalDefines::MONEYTYPE_DOLLAR, rect)
                    .isNull());
        QVERIFY(pChips->GetPot(c.fx, c.fy, c.pot, c.places, GlobalDefines::MONEYTYPE_DOLLAR, rect).isNull());
        QCOMPARE(rect, untouched);
    }
    // A theme without chips paints nothing. (A reload keeps the values of
    // keys that config.xml drops, so the chips are emptied key by key.)
    AssetThemes::Entries none = Config(Geometry());
    for (auto& entry : none) {
        if (entry.first.endsWith(QLatin1String("_path")))
            entry.second.clear();
    }
    // An empty chip list is still a completed rebuild, so Apply() expects the signal here too.
    QVERIFY(Apply(none));
    QVERIFY(pChips->GetChipList().isEmpty());
    QRect rect = untouched;
    QVERIFY(pChips->GetPot(1.0, 1.0, 5000, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect).isNull());
    QVERIFY(pChips->GetPlayerBet(1.0, 1.0, 2, amounts, 3, GlobalDefines::MONEYTYPE_DOLLAR, rect).isNull());
    QCOMPARE(rect, untouched);
}

void TestChips::hugeGeometryIsRefused()
{
    AssetThemes::Entries geometry = Geometry("3", "50", "30");
    // 4000000000 fits an unsigned 32-bit number but not a signed one, whose largest value is
    // 2147483647; the size has to be rejected before it turns into pixmap dimensions.
    geometry[0].second = QStringLiteral("4000000000");
    geometry[1].second = QStringLiteral("4000000000");
    QVERIFY(Apply(Config(geometry)));
    QRect rect(1, 1, 1, 1);
    unsigned int amounts[] = {2500, 2500};
    // 90000 makes 36 chips of 2500, cut to the 30 allowed, so the pot is not empty: the size is
    // the reason for the null result.
    QVERIFY(CChips::GetInstance()->GetPot(1.0, 1.0, 90000, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect).isNull());
    QVERIFY(CChips::GetInstance()->GetPlayerBet(1e6, 1e6, 2, amounts, 2, GlobalDefines::MONEYTYPE_DOLLAR, rect)
                .isNull());
    QCOMPARE(rect, QRect(1, 1, 1, 1));
}

// QPixmap needs a GUI application object, which QTEST_MAIN creates in a build with Qt Gui or
// Widgets.
QTEST_MAIN(TestChips)
#include "tst_chips.moc"
