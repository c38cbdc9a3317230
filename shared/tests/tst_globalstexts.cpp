/*
 * Checks the conversions between short codes, enum values and text keys for games, limits, table
 * types, tournament states and months, and the texts built for time zones and countdowns. The
 * tests are tables: a "_data" slot adds rows and its partner compares one row at a time. Much of
 * the tables is about unknown input, which yields a default value, an empty text or the key
 * "UNKNOWN", depending on the function. One translation fixture is started before the first test
 * and finished after the last, since the countdown takes its word for days from the translated
 * texts.
 */
#include "GlobalsTexts.h"
#include "TranslationFixture.h"

#include <QTest>

#include <cstring>

namespace {
typedef GlobalDefines G;
} // namespace

// Qt Test keeps column values by their meta type, so an enum used in addColumn() or QFETCH has to
// be declared. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(GlobalDefines::GameType)
Q_DECLARE_METATYPE(GlobalDefines::LimitType)
Q_DECLARE_METATYPE(GlobalDefines::TableType)
Q_DECLARE_METATYPE(GlobalDefines::CountdownStringType)

class TestGlobalsTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gameTags_data();
    void gameTags();
    void gamesByValue_data();
    void gamesByValue();
    void untranslatedNames_data();
    void untranslatedNames();
    void limits_data();
    void limits();
    void tableTypes_data();
    void tableTypes();
    void tournamentStatus_data();
    void tournamentStatus();
    void months_data();
    void months();
    void timezones_data();
    void timezones();
    void countdowns_data();
    void countdowns();

private:
    // Shared by the whole run: prepared and started in initTestCase(), finished in
    // cleanupTestCase().
    CTranslationFixture m_Fixture;
};

// Runs once before the other slots. If a check fails here, Qt Test skips the test functions, so
// none of them runs without its texts.
void TestGlobalsTexts::initTestCase()
{
    // The number 2 ties things together: it stands in the language entry, in the text entry and in
    // the call to Start(). The key "days" is the one text that the countdown rows need.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "core", "days", QStringLiteral("days")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestGlobalsTexts::cleanupTestCase()
{
    m_Fixture.Finish();
}

// A tag is recognised by its first four characters, whatever their case. Anything else counts as
// Hold'em and is not reported as an error.
void TestGlobalsTexts::gameTags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<GlobalDefines::GameType>("game");
    QTest::addColumn<QString>("key");

    QTest::newRow("HOLD") << "HOLD" << G::GT_HOLDEM << "GAME_HOLDEM";
    QTest::newRow("omnm lower case") << "omnm" << G::GT_OMAHA << "GAME_OMAHA";
    QTest::newRow("OMNM") << "OMNM" << G::GT_OMAHA << "GAME_OMAHA";
    // The fifth character is ignored, so a longer code that begins with a known tag still gives
    // its game.
    QTest::newRow("OMNMX, rest ignored") << "OMNMX" << G::GT_OMAHA << "GAME_OMAHA";
    QTest::newRow("OMHL") << "OMHL" << G::GT_OMAHA_HILO << "GAME_OMAHA_HILO";
    QTest::newRow("7CNM") << "7CNM" << G::GT_SEVEN_CARD << "GAME_7CARD";
    QTest::newRow("7CHL") << "7chl" << G::GT_SEVEN_CARD_HILO << "GAME_7CARD_HILO";
    QTest::newRow("HNBB") << "HNBB" << G::GT_NOBADBEAT << "GAME_NBB";
    QTest::newRow("BADU") << "BADU" << G::GT_BADUGI << "GAME_BADUGI";
    QTest::newRow("7CHO") << "7CHO" << G::GT_SEVEN_CARD_CHOICE << "GAME_7CARD_CHOICE";
    QTest::newRow("2TO7") << "2to7" << G::GT_2TO7 << "GAME_2TO7";
    QTest::newRow("5CAR") << "5CAR" << G::GT_5CARD << "GAME_5CARD";
    // With fewer than four characters there is no match, even though "OMN" begins like a known
    // tag.
    QTest::newRow("too short") << "OMN" << G::GT_HOLDEM << "GAME_HOLDEM";
    QTest::newRow("empty") << "" << G::GT_HOLDEM << "GAME_HOLDEM";
    QTest::newRow("unknown") << "XXXX" << G::GT_HOLDEM << "GAME_HOLDEM";
    // The tag has to be at the start; finding it anywhere in the text would wrongly give Omaha
    // here.
    QTest::newRow("tag not at the start") << "XOMNM" << G::GT_HOLDEM << "GAME_HOLDEM";
}

// Both functions read the tag on their own account, so they are checked with the same row to keep
// them in step.
void TestGlobalsTexts::gameTags()
{
    QFETCH(QString, tag);
    QFETCH(GlobalDefines::GameType, game);
    QFETCH(QString, key);

    QCOMPARE(Globals::GetGameType(tag), game);
    QCOMPARE(Globals::GetGameNameKey(tag), key);
}

// The games are numbered 1 to 10 without a gap. An empty tag marks a number outside that range,
// for which no tag is written and the key is empty.
void TestGlobalsTexts::gamesByValue_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QString>("key");

    QTest::newRow("1") << 1 << QByteArray("HOLD") << "GAME_HOLDEM";
    QTest::newRow("2") << 2 << QByteArray("OMNM") << "GAME_OMAHA";
    QTest::newRow("3") << 3 << QByteArray("OMHL") << "GAME_OMAHA_HILO";
    QTest::newRow("4") << 4 << QByteArray("7CNM") << "GAME_7CARD";
    QTest::newRow("5") << 5 << QByteArray("7CHL") << "GAME_7CARD_HILO";
    QTest::newRow("6") << 6 << QByteArray("HNBB") << "GAME_NBB";
    QTest::newRow("7") << 7 << QByteArray("BADU") << "GAME_BADUGI";
    QTest::newRow("8") << 8 << QByteArray("7CHO") << "GAME_7CARD_CHOICE";
    QTest::newRow("9") << 9 << QByteArray("2TO7") << "GAME_2TO7";
    QTest::newRow("10") << 10 << QByteArray("5CAR") << "GAME_5CARD";
    QTest::newRow("0") << 0 << QByteArray() << "";
    QTest::newRow("11") << 11 << QByteArray() << "";
    QTest::newRow("negative") << -1 << QByteArray() << "";
}

void TestGlobalsTexts::gamesByValue()
{
    QFETCH(int, game);
    QFETCH(QByteArray, tag);
    QFETCH(QString, key);

    // The four dots are the room for the tag. The "!" behind them shows whether a fifth byte, such
    // as a closing zero, is written, and the last zero lets the buffer be read as a string.
    char out[6] = {'.', '.', '.', '.', '!', '\0'};
    Globals::GetGameType(G::GameType(game), out);
    // An unknown game must leave the buffer exactly as it was, so a caller has to fill it
    // beforehand.
    if (tag.isEmpty()) {
        QCOMPARE(QByteArray(out), QByteArray("....!"));
    } else {
        // The length is given because the function adds no closing zero; without it the "!" would
        // be part of the text.
        QCOMPARE(QByteArray(out, 4), tag);
        QCOMPARE(out[4], '!');
        // Turns the written tag back into a game, so the two directions can't drift apart.
        QCOMPARE(Globals::GetGameType(QString::fromLatin1(tag)), G::GameType(game));
    }
    QCOMPARE(Globals::GetGameNameKey(G::GameType(game)), key);
}

// The name is made of a limit prefix and the game: "NL " or "PL " in front, nothing for fixed
// limit.
void TestGlobalsTexts::untranslatedNames_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<GlobalDefines::LimitType>("limit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pot limit omaha hi/lo") << 3 << G::LT_POT_LIMIT << "PL Omaha Hi/Lo";
    QTest::newRow("fixed limit, no prefix") << 3 << G::LT_FIXED_LIMIT << "Omaha Hi/Lo";
    QTest::newRow("no limit hold'em") << 1 << G::LT_NO_LIMIT << "NL Hold'em";
    QTest::newRow("7 card stud") << 4 << G::LT_FIXED_LIMIT << "7 Card Stud";
    QTest::newRow("7 card stud hi/lo") << 5 << G::LT_FIXED_LIMIT << "7 Card Stud Hi/Lo";
    QTest::newRow("no bad beat") << 6 << G::LT_NO_LIMIT << "NL Hold'em No Bad Beat";
    QTest::newRow("badugi") << 7 << G::LT_FIXED_LIMIT << "Badugi";
    QTest::newRow("7 card choice") << 8 << G::LT_FIXED_LIMIT << "7 Card Choice";
    QTest::newRow("2to7") << 9 << G::LT_NO_LIMIT << "NL 2to7";
    QTest::newRow("5 card") << 10 << G::LT_POT_LIMIT << "PL 5 Card";
    QTest::newRow("omaha") << 2 << G::LT_POT_LIMIT << "PL Omaha";
    // The two parts are found independently, so an unknown game still leaves the prefix with its
    // trailing blank.
    QTest::newRow("unknown game, prefix alone") << 11 << G::LT_NO_LIMIT << "NL ";
    // With neither part known the result is empty. The cast makes a limit value that matches none
    // of the three named ones.
    QTest::newRow("unknown game and limit") << 0 << G::LimitType('X') << "";
}

void TestGlobalsTexts::untranslatedNames()
{
    QFETCH(int, game);
    QFETCH(GlobalDefines::LimitType, limit);
    QFETCH(QString, expected);

    QCOMPARE(Globals::GetUntranslatedGameName(G::GameType(game), limit), expected);
}

// An unknown letter is handled in two ways: GetLimitType() falls back to no limit, while
// GetLimitKey() returns an empty key.
void TestGlobalsTexts::limits_data()
{
    QTest::addColumn<char>("character");
    QTest::addColumn<GlobalDefines::LimitType>("limit");
    QTest::addColumn<QString>("longKey");
    QTest::addColumn<QString>("shortKey");

    QTest::newRow("N") << 'N' << G::LT_NO_LIMIT << "NO_LIMIT"
                       << "NL";
    QTest::newRow("P") << 'P' << G::LT_POT_LIMIT << "POT_LIMIT"
                       << "PL";
    // The short key for fixed limit is not a plain abbreviation like "NL" and "PL", so it can't be
    // built from the letter.
    QTest::newRow("F") << 'F' << G::LT_FIXED_LIMIT << "FIXED_LIMIT"
                       << "LIMIT_TYPE_FL";
    // The type alone wouldn't show that case matters, since the fallback is no limit as well. The
    // empty keys do.
    QTest::newRow("n lower case") << 'n' << G::LT_NO_LIMIT << ""
                                  << "";
    QTest::newRow("X") << 'X' << G::LT_NO_LIMIT << ""
                       << "";
}

void TestGlobalsTexts::limits()
{
    QFETCH(char, character);
    QFETCH(GlobalDefines::LimitType, limit);
    QFETCH(QString, longKey);
    QFETCH(QString, shortKey);

    QCOMPARE(Globals::GetLimitType(character), limit);
    // The character form compares the code exactly.
    QCOMPARE(Globals::GetLimitKey(QChar::fromLatin1(character), false), longKey);
    QCOMPARE(Globals::GetLimitKey(QChar::fromLatin1(character), true), shortKey);
    // Left out for unknown letters: there limit holds the fallback, whose key is "NO_LIMIT" and
    // not the empty one of the row.
    if (!longKey.isEmpty()) {
        QCOMPARE(Globals::GetLimitKey(limit, false), longKey);
        QCOMPARE(Globals::GetLimitKey(limit, true), shortKey);
    }
    // The letter is cast and not looked up, so this holds only while the enum values are the
    // letter codes themselves. 'X' becomes a value without a key.
    QCOMPARE(Globals::GetLimitKey(G::LimitType(character), false), longKey);
}

void TestGlobalsTexts::tableTypes_data()
{
    QTest::addColumn<char>("character");
    QTest::addColumn<GlobalDefines::TableType>("type");

    QTest::newRow("N") << 'N' << G::TT_NORMAL;
    QTest::newRow("P") << 'P' << G::TT_PRIVATE;
    QTest::newRow("R") << 'R' << G::TT_RESTRICTED;
    QTest::newRow("S") << 'S' << G::TT_SITANDGO;
    QTest::newRow("T") << 'T' << G::TT_TOURNAMENT;
    // "O" and "Q" lie between the known letters N, P and R. They make sure that single letters are
    // matched and not ranges; unknown ones count as a normal table.
    QTest::newRow("O") << 'O' << G::TT_NORMAL;
    QTest::newRow("Q") << 'Q' << G::TT_NORMAL;
    QTest::newRow("lower case") << 's' << G::TT_NORMAL;
}

void TestGlobalsTexts::tableTypes()
{
    QFETCH(char, character);
    QFETCH(GlobalDefines::TableType, type);
    QCOMPARE(Globals::GetTableType(character), type);
}

// Several numbers share one key, for example 4, 13, 14 and 15 for "RUNNING", so a key can't be
// turned back into its number.
void TestGlobalsTexts::tournamentStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("key");

    // The numbers have a gap: 16, 21 and 23 are tried because they border on the known 15 and 22.
    const QList<QPair<int, const char*>> cases = {
        {1, "ANNOUNCED"}, {9, "ANNOUNCED"},  {2, "REGISTERING"}, {3, "SEATING"},   {11, "SEATING"},  {4, "RUNNING"},
        {13, "RUNNING"},  {14, "RUNNING"},   {15, "RUNNING"},    {5, "ONBREAK"},   {6, "COMPLETED"}, {12, "COMPLETED"},
        {7, "CANCELLED"}, {10, "CANCELLED"}, {8, "ONHOLD"},      {22, "LATE_REG"}, {0, "UNKNOWN"},   {16, "UNKNOWN"},
        {21, "UNKNOWN"},  {23, "UNKNOWN"},   {-1, "UNKNOWN"}};
    // The number serves as the row name. The temporary array lasts until the end of the statement,
    // and newRow() copies the name.
    for (const auto& c : cases)
        QTest::newRow(QByteArray::number(c.first).constData()) << c.first << QString::fromLatin1(c.second);
}

void TestGlobalsTexts::tournamentStatus()
{
    QFETCH(int, status);
    QFETCH(QString, key);
    QCOMPARE(Globals::GetTournamentStatusLongKey(status), key);
}

// Months count from 1. The numbers just outside, 0 and 13, give an empty key and don't wrap round
// to December or January.
void TestGlobalsTexts::months_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("key");

    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "JANUARY";
    QTest::newRow("2") << 2 << "FEBRUARY";
    QTest::newRow("5") << 5 << "MAY";
    QTest::newRow("9") << 9 << "SEPTEMBER";
    QTest::newRow("12") << 12 << "DECEMBER";
    QTest::newRow("13") << 13 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestGlobalsTexts::months()
{
    QFETCH(int, month);
    QFETCH(QString, key);
    QCOMPARE(Globals::GetMonthKey(month), key);
}

// The offset is counted in half hours: 11 is five hours and one half, thus "GMT+5:30". Minutes are
// shown only for odd numbers, and zero gets a plus sign.
void TestGlobalsTexts::timezones_data()
{
    QTest::addColumn<int>("halfHours");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << 0 << "GMT+0";
    QTest::newRow("2") << 2 << "GMT+1";
    QTest::newRow("3") << 3 << "GMT+1:30";
    QTest::newRow("11") << 11 << "GMT+5:30";
    QTest::newRow("28") << 28 << "GMT+14";
    // The hour part of -1 is 0 and has no sign of its own, so the minus has to come from the whole
    // value. Otherwise the text would be "GMT+0:30".
    QTest::newRow("-1") << -1 << "GMT-0:30";
    QTest::newRow("-2") << -2 << "GMT-1";
    QTest::newRow("-3") << -3 << "GMT-1:30";
    QTest::newRow("-24") << -24 << "GMT-12";
}

void TestGlobalsTexts::timezones()
{
    QFETCH(int, halfHours);
    QFETCH(QString, expected);
    // The rows go from -24 to 28, so the cast to short loses nothing.
    QCOMPARE(Globals::GetTimezoneString(short(halfHours)), expected);
}

void TestGlobalsTexts::countdowns_data()
{
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("expected");

    QTest::newRow("normal 0") << 0u << int(G::CST_Normal) << "00:00:00";
    QTest::newRow("minutes 0") << 0u << int(G::CST_MinAndSecs) << "00:00";
    QTest::newRow("seconds 0") << 0u << int(G::CST_Seconds) << "0";
    // 3725 is 1 * 3600 + 2 * 60 + 5, with each part filled up to two digits.
    QTest::newRow("normal 3725") << 3725u << int(G::CST_Normal) << "01:02:05";
    // The minutes are those within the hour, 2 and not 62, so this form suits times below one
    // hour.
    QTest::newRow("minutes 3725, hours not shown") << 3725u << int(G::CST_MinAndSecs) << "02:05";
    QTest::newRow("seconds 3725") << 3725u << int(G::CST_Seconds) << "3725";
    // Hours aren't cut at 24: 90000 / 3600 is 25.
    QTest::newRow("total hours") << 90000u << int(G::CST_Normal) << "25:00:00";
    // One second below 2 * 86400, the last value still shown as a clock time.
    QTest::newRow("just under two days") << 172799u << int(G::CST_Normal) << "47:59:59";
    QTest::newRow("two days") << 172800u << int(G::CST_Normal) << "2 days";
    // 300000 / 86400 is 3, and the remaining 40800 seconds are dropped, not rounded.
    QTest::newRow("days, hours dropped") << 300000u << int(G::CST_Normal) << "3 days";
    // 3 is none of the three forms used above; it gives an empty text whatever the number of
    // seconds.
    QTest::newRow("unknown form") << 0u << 3 << "";
    QTest::newRow("unknown form with seconds") << 100u << 3 << "";
}

void TestGlobalsTexts::countdowns()
{
    QFETCH(uint, seconds);
    QFETCH(int, form);
    QFETCH(QString, expected);

    // The function returns an item and not a finished string, so both the translated result and
    // the template behind it can be checked.
    const CTranslationItem item = Globals::GetCountDownString(seconds, G::CountdownStringType(form));
    QCOMPARE(item.GetTranslatedText(), expected);
    // 172800 seconds are two days, from where the normal form changes to days. The other forms
    // never do, so they are left out.
    if (seconds >= 172800 && form == G::CST_Normal) {
        // The days word is a translated text and follows the language.
        QCOMPARE(item.GetText(), QStringLiteral("#d# #dt#"));
        // The day count is kept as a placeholder value: for 300000 seconds "#d#" holds 3.
        QCOMPARE(item.GetPlaceholders().value(QStringLiteral("#d#")).toUInt(), seconds / 86400);
    }
    // Here the template itself has to be empty, not just its translation, which would also be
    // empty if a text were missing.
    if (form == 3)
        QVERIFY(item.GetText().isEmpty());
}

// Makes the application object before the tests run. The moc file has to follow, because the test
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestGlobalsTexts)
#include "tst_globalstexts.moc"
