/*
 * Tests the money functions of Globals: formatting amounts for display and for hand history text,
 * reading typed amounts and converting with an exchange rate. Symbols and separators come from the
 * translation texts, so the whole class shares one fixture that is prepared and started before the
 * first test and finished after the last. Amounts are unsigned integers counting cents, except for
 * play money and tournament chips, which count whole units. The language test switches the shared
 * service to another language and back, so later tests find the first language again.
 */
#include "GlobalsMoney.h"
#include "TranslationFixture.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
// The ceiling of an amount: the longest text to format, and the value at which the exchange
// functions saturate.
const unsigned int kMax = std::numeric_limits<unsigned int>::max();
typedef GlobalDefines G;
} // namespace

// Lets the test tables hold the enumeration itself, so QFETCH gets it back without a cast.
Q_DECLARE_METATYPE(GlobalDefines::MoneyType)

class TestGlobalsMoney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void moneyTypes_data();
    void moneyTypes();
    void displayText_data();
    void displayText();
    void historyText_data();
    void historyText();
    void followsTheLanguage();
    void reading_data();
    void reading();
    void exchange_data();
    void exchange();

private:
    CTranslationFixture m_Fixture;
};

void TestGlobalsMoney::initTestCase()
{
    // Distinct texts per key, so each text shows where it went; the history
    // text takes a comma before its cents.
    QVERIFY(m_Fixture.Prepare(
        {{2, QStringLiteral("en"), QStringLiteral("English")}, {3, QStringLiteral("de"), QStringLiteral("Deutsch")}},
        {{2, "core", "currency", QStringLiteral("$")},
         {2, "core", "currency_euro", QStringLiteral("€")},
         {2, "core", "currency_playmoney", QStringLiteral("PM")},
         {2, "core", "money_decimalseperator", QStringLiteral(".")},
         {2, "core", "money_thousandsseperator", QStringLiteral(",")},
         {2, "core", "hh_money_decimalseperator", QStringLiteral(",")},
         {2, "core", "hh_currency", QStringLiteral("$")},
         {2, "core", "hh_currency_long", QStringLiteral("USD")},
         {2, "core", "hh_currency_euro", QStringLiteral("€")},
         {2, "core", "hh_currency_eurolong", QStringLiteral("EUR")},
         {2, "core", "hh_currency_playmoney", QString()},
         {2, "core", "hh_currency_playmoneylong", QStringLiteral("play chips")},
         {3, "core", "money_decimalseperator", QStringLiteral(",")},
         {3, "core", "money_thousandsseperator", QStringLiteral(".")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestGlobalsMoney::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestGlobalsMoney::moneyTypes_data()
{
    QTest::addColumn<char>("character");
    QTest::addColumn<GlobalDefines::MoneyType>("type");
    QTest::addColumn<QString>("symbol");

    // The character is also the numeric value of the enumerator, which is why both overloads of
    // MoneyTypeToString must agree.
    QTest::newRow("R") << 'R' << G::MONEYTYPE_DOLLAR << "$";
    QTest::newRow("E") << 'E' << G::MONEYTYPE_EURO << "€";
    QTest::newRow("P") << 'P' << G::MONEYTYPE_PLAY << "PM";
    QTest::newRow("T") << 'T' << G::MONEYTYPE_TOURN << "";
    QTest::newRow("S") << 'S' << G::MONEYTYPE_POINTS << "";
    QTest::newRow("-") << '-' << G::MONEYTYPE_UNKNOWN << "";
    // Matching is exact: a small 'r' is not a dollar but unknown, and unknown has no symbol.
    QTest::newRow("lower case") << 'r' << G::MONEYTYPE_UNKNOWN << "";
    QTest::newRow("other letter") << 'X' << G::MONEYTYPE_UNKNOWN << "";
    // Where char is signed this value is negative, so it must be handled as a character outside
    // the known set and not as an index or a large code.
    QTest::newRow("byte above 127") << char(0xD2) << G::MONEYTYPE_UNKNOWN << "";
    QTest::newRow("zero byte") << char(0) << G::MONEYTYPE_UNKNOWN << "";
}

void TestGlobalsMoney::moneyTypes()
{
    QFETCH(char, character);
    QFETCH(GlobalDefines::MoneyType, type);
    QFETCH(QString, symbol);

    QCOMPARE(Globals::GetMoneyType(character), type);
    QCOMPARE(Globals::MoneyTypeToString(type), symbol);
    QCOMPARE(Globals::MoneyTypeToString(character), symbol);
}

void TestGlobalsMoney::displayText_data()
{
    QTest::addColumn<GlobalDefines::MoneyType>("type");
    QTest::addColumn<uint>("amount");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("expected");

    // 123456789 cents split into 1234567 units and 89 cents; only the units are grouped.
    QTest::newRow("grouped with cents") << G::MONEYTYPE_UNKNOWN << 123456789u << true << "1,234,567.89";
    QTest::newRow("not grouped") << G::MONEYTYPE_UNKNOWN << 123456789u << false << "1234567.89";
    // Cents of zero are left out together with their separator; the next row shows that 5 cents
    // get both the leading zero and two digits.
    QTest::newRow("no zero cents") << G::MONEYTYPE_UNKNOWN << 100u << true << "1";
    QTest::newRow("cents only") << G::MONEYTYPE_UNKNOWN << 5u << true << "0.05";
    QTest::newRow("zero") << G::MONEYTYPE_UNKNOWN << 0u << true << "0";
    QTest::newRow("lowest group keeps zeros") << G::MONEYTYPE_UNKNOWN << 100000u << true << "1,000";
    // 100000701 cents are 1000007 units and 1 cent. Each group after the first is padded to three
    // digits, giving "000" and "007", and the cents to two.
    QTest::newRow("inner group keeps zeros") << G::MONEYTYPE_UNKNOWN << 100000701u << true << "1,000,007.01";
    // 4294967295 cents, the largest unsigned value, must pass through without overflow.
    QTest::newRow("largest amount") << G::MONEYTYPE_UNKNOWN << kMax << true << "42,949,672.95";
    QTest::newRow("dollar") << G::MONEYTYPE_DOLLAR << 1999u << true << "$19.99";
    QTest::newRow("euro") << G::MONEYTYPE_EURO << 250u << true << "€2.50";
    QTest::newRow("points count cents") << G::MONEYTYPE_POINTS << 123456u << true << "1,234.56";
    // Play money is not divided by 100: 1234567 stays 1,234,567 units.
    QTest::newRow("play money in whole units") << G::MONEYTYPE_PLAY << 1234567u << true << "PM1,234,567";
    QTest::newRow("chips in whole units") << G::MONEYTYPE_TOURN << 1505u << true << "1,505";
    QTest::newRow("chips not grouped") << G::MONEYTYPE_TOURN << 1505u << false << "1505";
    // An unlisted value behaves like the unknown type: counted in cents and shown without a
    // symbol.
    QTest::newRow("value outside the enumeration") << GlobalDefines::MoneyType(1) << 150u << true << "1.50";
}

void TestGlobalsMoney::displayText()
{
    QFETCH(GlobalDefines::MoneyType, type);
    QFETCH(uint, amount);
    QFETCH(bool, grouped);
    QFETCH(QString, expected);

    QCOMPARE(Globals::MoneyToString(type, amount, grouped), expected);
    // The char overload is compared only for codes that survive the conversion to char whatever
    // its signedness.
    if (int(type) < 128)
        QCOMPARE(Globals::MoneyToString(char(type), amount, grouped), expected);
}

void TestGlobalsMoney::historyText_data()
{
    QTest::addColumn<GlobalDefines::MoneyType>("type");
    QTest::addColumn<uint>("amount");
    QTest::addColumn<QString>("expected");

    // Chips have neither prefix nor suffix, and no stray blank may be left where one is missing.
    QTest::newRow("chips, no blanks") << G::MONEYTYPE_TOURN << 1500u << "1500";
    // A blank separates the number from a prefix or suffix that exists. The comma is the history
    // text's own decimal separator; the display text uses a point.
    QTest::newRow("dollar, prefix and suffix") << G::MONEYTYPE_DOLLAR << 123456u << "$ 1234,56 USD";
    QTest::newRow("euro") << G::MONEYTYPE_EURO << 5u << "€ 0,05 EUR";
    // The short play money text is empty, so the line starts with the number and not with a blank.
    QTest::newRow("play money, suffix only") << G::MONEYTYPE_PLAY << 1500u << "1500 play chips";
    QTest::newRow("points, neither") << G::MONEYTYPE_POINTS << 150u << "1,50";
    // 100000000 cents are 1000000 units: no thousands separators, and zero cents dropped as in the
    // display text.
    QTest::newRow("never grouped") << G::MONEYTYPE_UNKNOWN << 100000000u << "1000000";
}

void TestGlobalsMoney::historyText()
{
    QFETCH(GlobalDefines::MoneyType, type);
    QFETCH(uint, amount);
    QFETCH(QString, expected);

    QCOMPARE(Globals::MoneyToHistoryString(type, amount), expected);
    QCOMPARE(Globals::MoneyToHistoryString(char(type), amount), expected);
}

void TestGlobalsMoney::followsTheLanguage()
{
    // The service's language is fixed for the process; a second service
    // created for another selected language shows its separators at once.
    CTranslation::DestroyInstance();
    // The language is selected while no service exists; the GetInstance call after it creates the
    // service that must pick it up.
    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, false);
    CTranslation::GetInstance();
    QCOMPARE(Globals::MoneyToString(G::MONEYTYPE_UNKNOWN, 123456789u, true), QStringLiteral("1.234.567,89"));
    CTranslation::DestroyInstance();
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance();
    QCOMPARE(Globals::MoneyToString(G::MONEYTYPE_UNKNOWN, 123456789u, true), QStringLiteral("1,234,567.89"));
    // A language chosen in the options, the service staying: at once too.
    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, true);
    QCOMPARE(Globals::MoneyToString(G::MONEYTYPE_UNKNOWN, 123456789u, true), QStringLiteral("1.234.567,89"));
    // Returns to language 2, so the tests that follow do not depend on this one having run.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, true);
    QCOMPARE(Globals::MoneyToString(G::MONEYTYPE_UNKNOWN, 123456789u, true), QStringLiteral("1,234,567.89"));
}

void TestGlobalsMoney::reading_data()
{
    QTest::addColumn<GlobalDefines::MoneyType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("amount");

    const G::MoneyType cents = G::MONEYTYPE_DOLLAR;
    // A separator followed by exactly three digits is read as a thousands separator, whichever
    // character it is: 1234 units make 123400 cents.
    QTest::newRow("comma thousands") << cents << "1,234" << true << 123400u;
    QTest::newRow("point thousands") << cents << "1.234" << true << 123400u;
    // Two digits after the last separator are decimals, giving 123 cents rather than 123 units.
    QTest::newRow("comma decimals") << cents << "1,23" << true << 123u;
    QTest::newRow("one decimal") << cents << "1.5" << true << 150u;
    // Four digits cannot be a group, so they are decimals; the ones past the second are dropped
    // and 1.2345 becomes 123.
    QTest::newRow("decimals cut, not rounded") << cents << "1.2345" << true << 123u;
    // The same character can serve in both roles: 12.345 is a group and the final .67 the
    // decimals, so 12345.67 becomes 1234567.
    QTest::newRow("groups then decimals") << cents << "12.345.67" << true << 1234567u;
    QTest::newRow("two groups") << cents << "1.234.567" << true << 123456700u;
    QTest::newRow("mixed separators") << cents << "1.234,5" << true << 123450u;
    QTest::newRow("four digits before point") << cents << "1234.5" << true << 123450u;
    QTest::newRow("leading point") << cents << ".5" << true << 50u;
    QTest::newRow("symbol and blanks dropped") << cents << "$ 1 234" << true << 123400u;
    // The upper limit is 2147483647, the largest signed 32-bit value, although the result is
    // unsigned; the next row is one cent above it.
    QTest::newRow("largest cent amount") << cents << "21474836.47" << true << 2147483647u;
    QTest::newRow("one cent too many") << cents << "21474836.48" << false << 0u;
    // The digits alone fit, but multiplied by 100 they make 3000000000, which is over the limit.
    // The check has to cover the product.
    QTest::newRow("beyond 32 bits with cents") << cents << "30000000" << false << 0u;
    QTest::newRow("far too many digits") << cents << "99999999999999999999" << false << 0u;
    // A minus sign anywhere refuses the text. Dropping it like other foreign characters would turn
    // -5 into 5.
    QTest::newRow("negative") << cents << "-5" << false << 0u;
    QTest::newRow("minus sign after") << cents << "5-" << false << 0u;
    QTest::newRow("unicode minus") << cents << QString(QChar(0x2212)) + "5" << false << 0u;
    // Empty or blank input means zero for the types counted in cents; the rows further down show
    // that play money and chips refuse it.
    QTest::newRow("empty") << cents << "" << true << 0u;
    QTest::newRow("blanks only") << cents << "  " << true << 0u;
    QTest::newRow("euro empty") << G::MONEYTYPE_EURO << "" << true << 0u;
    // Unlike blank input, text that contains something but no digit is an error, for cents as
    // well.
    QTest::newRow("no digits") << cents << "abc" << false << 0u;
    QTest::newRow("separators only") << cents << ".," << false << 0u;
    QTest::newRow("euro counts cents") << G::MONEYTYPE_EURO << "2" << true << 200u;
    // Whole-unit types accept decimals but cut them off, so 1.5 gives 1.
    QTest::newRow("play money whole units") << G::MONEYTYPE_PLAY << "1.5" << true << 1u;
    QTest::newRow("play money thousands") << G::MONEYTYPE_PLAY << "1,234" << true << 1234u;
    QTest::newRow("chips") << G::MONEYTYPE_TOURN << "2147483647" << true << 2147483647u;
    QTest::newRow("chips beyond 31 bits") << G::MONEYTYPE_TOURN << "2147483648" << false << 0u;
    QTest::newRow("play money empty") << G::MONEYTYPE_PLAY << "" << false << 0u;
    QTest::newRow("chips blanks only") << G::MONEYTYPE_TOURN << " " << false << 0u;
    QTest::newRow("letters between digits dropped") << G::MONEYTYPE_PLAY << "1x2" << true << 12u;
}

void TestGlobalsMoney::reading()
{
    QFETCH(GlobalDefines::MoneyType, type);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(uint, amount);

    const QString original = text;
    // Marker values that no row expects, to tell an output that was written from one that was left
    // alone.
    unsigned int read = 777;
    QString key = QStringLiteral("untouched");
    QString area = QStringLiteral("untouched");
    QCOMPARE(Globals::MoneyFromString(type, text, &read, &key, &area), ok);
    // Reading drops blanks and symbols, but the caller's text must not change.
    QCOMPARE(text, original);
    if (ok) {
        QCOMPARE(read, amount);
        QCOMPARE(key, QStringLiteral("untouched"));
        QCOMPARE(area, QStringLiteral("untouched"));
    } else {
        // On failure the amount stays untouched and the two texts receive the key and area of the
        // message to show; on success it is the other way round.
        QCOMPARE(read, 777u);
        QCOMPARE(key, QStringLiteral("INTEGRAL_NUMBER"));
        QCOMPARE(area, QStringLiteral("CORE"));
    }
    // Every output is optional.
    QCOMPARE(Globals::MoneyFromString(type, text, nullptr, nullptr, nullptr), ok);
}

void TestGlobalsMoney::exchange_data()
{
    QTest::addColumn<uint>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<uint>("to");
    QTest::addColumn<uint>("back");

    // The rate is scaled by 10000, so 25000 means 2.5: 1000 * 2.5 = 2500, and 1000 / 2.5 = 400.
    QTest::newRow("two and a half") << 1000u << 25000.0 << 2500u << 400u;
    QTest::newRow("one to one") << 1234u << 10000.0 << 1234u << 1234u;
    // 3 * 0.5 = 1.5 is cut to 1, while the way back is exact: 3 / 0.5 = 6.
    QTest::newRow("rounded down") << 3u << 5000.0 << 1u << 6u;
    // 1 / 2.5 = 0.4 is rounded up to 1, since a price of 0 would buy nothing.
    QTest::newRow("back rounds up") << 1u << 25000.0 << 2u << 1u;
    QTest::newRow("exact back") << 2500u << 25000.0 << 6250u << 1000u;
    QTest::newRow("zero amount") << 0u << 25000.0 << 0u << 0u;
    // A rate of zero must give 0 in both directions and never reach the division.
    QTest::newRow("rate zero") << 500u << 0.0 << 0u << 0u;
    QTest::newRow("negative rate") << 500u << -10000.0 << 0u << 0u;
    // Comparisons with NaN are false, so a test for rate <= 0 alone would let it through.
    QTest::newRow("undefined rate") << 500u << std::nan("") << 0u << 0u;
    // Doubling the maximum stops at the maximum instead of wrapping. Back, 4294967295 / 2 =
    // 2147483647.5 is rounded up to 2147483648.
    QTest::newRow("to saturates") << kMax << 20000.0 << kMax << 2147483648u;
    QTest::newRow("back saturates") << kMax << 5000.0 << 2147483647u << kMax;
    // The rate 1 means 0.0001: 1000000 gives 100, and the way back would need 10000000000, which
    // is held at the maximum.
    QTest::newRow("tiny rate back saturates") << 1000000u << 1.0 << 100u << kMax;
}

void TestGlobalsMoney::exchange()
{
    QFETCH(uint, amount);
    QFETCH(double, rate);
    QFETCH(uint, to);
    QFETCH(uint, back);

    QCOMPARE(Globals::ExchangeMoneyTo(amount, rate), to);
    const unsigned int price = Globals::ExchangeMoneyBack(amount, rate);
    QCOMPARE(price, back);
    // The price buys the amount, and one less does not.
    if (price != 0 && price != kMax) {
        QVERIFY(Globals::ExchangeMoneyTo(price, rate) >= amount);
        QVERIFY(Globals::ExchangeMoneyTo(price - 1, rate) < amount);
    }
}

QTEST_MAIN(TestGlobalsMoney)
#include "tst_globalsmoney.moc"
