/*
 * Checks the words and short codes that CHandEvaluator gives for single cards, for lists of up to
 * ten cards and for packed strength values. Each test runs once per row of its _data partner: the
 * row holds the input and the exact text expected, and the test calls static functions and
 * compares. Strength tests start either from category and slot values packed by hand or from five
 * cards that are rated first and then put into words. No state is shared between rows, so their
 * order does not matter.
 */
#include "CHandEvaluator.h"
#include "CardNotation.h"

#include <QTest>

using CardNotation::Cards;
using CardNotation::Strength;

// The card texts and the English hand-history forms of strength values.
class TestHandTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds a _data slot by its name: it fills the table for the slot without the suffix
    // and is not run as a test itself. Renaming one of a pair without the other leaves the test
    // with no rows for its QFETCH lines to read.
    void cardTexts_data();
    void cardTexts();
    void historyCards_data();
    void historyCards();
    void historyHighStrength_data();
    void historyHighStrength();
    void historyHighStrengthOfRatedHands_data();
    void historyHighStrengthOfRatedHands();
    void historyLowStrength_data();
    void historyLowStrength();
};

// Card numbers run from 0 to 51 in four blocks of thirteen: hearts from 0, spades from 13,
// diamonds from 26 and clubs from 39. Within a block 0 is the ace, 1 the two and 12 the king, so
// 48 is 39 + 9, the ten of clubs.
void TestHandTexts::cardTexts_data()
{
    // Column names and types must match the QFETCH lines of cardTexts(), which look the values up
    // by both. The card is an int here and is narrowed to unsigned char there, so a row has to
    // stay within 0 to 255.
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("suit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plural");
    QTest::addColumn<QString>("suitMarker");
    QTest::addColumn<QString>("chatShort");

    QTest::newRow("0 ace of hearts") << 0 << "A"
                                     << "h"
                                     << "ace"
                                     << "aces"
                                     << "#h#"
                                     << "#scardA##h#";
    QTest::newRow("13 ace of spades") << 13 << "A"
                                      << "s"
                                      << "ace"
                                      << "aces"
                                      << "#s#"
                                      << "#scardA##s#";
    QTest::newRow("48 ten of clubs") << 48 << "T"
                                     << "c"
                                     << "ten"
                                     << "tens"
                                     << "#c#"
                                     << "#scardT##c#";
    QTest::newRow("38 king of diamonds") << 38 << "K"
                                         << "d"
                                         << "king"
                                         << "kings"
                                         << "#d#"
                                         << "#scardK##d#";
    QTest::newRow("27 deuce of diamonds") << 27 << "2"
                                          << "d"
                                          << "two"
                                          << "twos"
                                          << "#d#"
                                          << "#scard2##d#";
    QTest::newRow("47 nine of clubs") << 47 << "9"
                                      << "c"
                                      << "nine"
                                      << "nines"
                                      << "#c#"
                                      << "#scard9##c#";
    // 18 is 13 + 5. Six is the one rank whose plural takes "es", so a plural made by adding a bare
    // "s" would fail on this row.
    QTest::newRow("18 six of spades") << 18 << "6"
                                      << "s"
                                      << "six"
                                      << "sixes"
                                      << "#s#"
                                      << "#scard6##s#";
    // A bare rank value names its rank: ace-high 13 is the ace, 1 the deuce, 12 the king.
    QTest::newRow("rank value 1") << 1 << "2"
                                  << "h"
                                  << "two"
                                  << "twos"
                                  << "#h#"
                                  << "#scard2##h#";
    // The king is 12 both as a card of the first block and as a rank value. The ace differs, 0 as
    // a card and 13 as a rank value, but 13 is also the ace of spades, so one lookup by rank
    // serves both numberings.
    QTest::newRow("rank value 12") << 12 << "K"
                                   << "h"
                                   << "king"
                                   << "kings"
                                   << "#h#"
                                   << "#scardK##h#";
    // 52 is the first number past the deck. Five of the texts become empty, but the chat form
    // keeps its card frame with no rank inside and loses the suit marker.
    QTest::newRow("52 no card") << 52 << ""
                                << ""
                                << ""
                                << ""
                                << ""
                                << "#scard#";
    QTest::newRow("254 face down") << 254 << ""
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "#scard#";
    QTest::newRow("255 no card") << 255 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "#scard#";
}

void TestHandTexts::cardTexts()
{
    QFETCH(int, card);
    QFETCH(QString, shortName);
    QFETCH(QString, suit);
    QFETCH(QString, name);
    QFETCH(QString, plural);
    QFETCH(QString, suitMarker);
    QFETCH(QString, chatShort);
    const unsigned char c = static_cast<unsigned char>(card);
    QCOMPARE(CHandEvaluator::GetHistoryCardShort(c), shortName);
    QCOMPARE(CHandEvaluator::GetHistorySuit(c), suit);
    QCOMPARE(CHandEvaluator::GetHistoryCard(c, false), name);
    QCOMPARE(CHandEvaluator::GetHistoryCard(c, true), plural);
    QCOMPARE(CHandEvaluator::GetSuitPlaceholder(c), suitMarker);
    QCOMPARE(CHandEvaluator::GetChatCardShort(c), chatShort);
}

// Cards that are present are joined in argument order by a comma and a space. Gaps before, between
// or after them must leave no stray separator.
void TestHandTexts::historyCards_data()
{
    QTest::addColumn<QString>("cards"); // ten cards, "--" for 255
    QTest::addColumn<QString>("expected");

    QTest::newRow("three cards") << "Ah 9d Kc -- -- -- -- -- -- --"
                                 << "Ah, 9d, Kc";
    QTest::newRow("gaps skipped") << "Ah -- Kc -- -- -- -- -- -- --"
                                  << "Ah, Kc";
    QTest::newRow("only the last") << "-- -- -- -- -- -- -- -- -- Ts"
                                   << "Ts";
    QTest::newRow("ten cards") << "Ah 2h 3h 4h 5h 6s 7s 8s 9s Ts"
                               << "Ah, 2h, 3h, 4h, 5h, 6s, 7s, 8s, 9s, Ts";
    QTest::newRow("none") << "-- -- -- -- -- -- -- -- -- --"
                          << "";
}

void TestHandTexts::historyCards()
{
    QFETCH(QString, cards);
    QFETCH(QString, expected);
    const QVector<unsigned char> c = Cards(cards);
    // QCOMPARE leaves the function when it fails, so a row with too few cards ends here, before
    // the fixed indices 0 to 9 can read past the end.
    QCOMPARE(c.size(), 10);
    QCOMPARE(CHandEvaluator::GetHistoryCards(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]), expected);
    // Markers above 51 other than 255 are skipped the same way.
    QVector<unsigned char> marked = c;
    // The row runs a second time with each 255 turned into 254 and the same text expected. The row
    // of ten real cards has nothing to replace, so there the second check repeats the first.
    std::replace(marked.begin(), marked.end(), static_cast<unsigned char>(255), static_cast<unsigned char>(254));
    QCOMPARE(CHandEvaluator::GetHistoryCards(marked[0], marked[1], marked[2], marked[3], marked[4], marked[5],
                                             marked[6], marked[7], marked[8], marked[9]),
             expected);
}

// Strength() takes the category and then five slots. In high hands a slot holds a rank value from
// 1 for the two to 13 for the ace, and 0 fills the slots left over, so 7 is an eight and 2 a
// three.
void TestHandTexts::historyHighStrength_data()
{
    QTest::addColumn<quint32>("strength");
    QTest::addColumn<QString>("expected");

    // The text names the top slot alone: 13 gives the ace, and the kickers 12, 8, 4 and 2 do not
    // show.
    QTest::newRow("high card") << Strength(1, 13, 12, 8, 4, 2) << "high card ace";
    QTest::newRow("pair") << Strength(2, 7, 13, 12, 2, 0) << "a pair of eights";
    QTest::newRow("two pair") << Strength(3, 7, 2, 13, 0, 0) << "two pairs, eights and threes";
    QTest::newRow("three of a kind") << Strength(4, 6, 12, 2, 0, 0) << "three of a kind, sevens";
    QTest::newRow("straight") << Strength(5, 11, 10, 9, 8, 7) << "a straight, queen high";
    // The ace is still 13 but stands last, because it plays below the two. The text follows the
    // first slot, 4, and says five high; slots sorted by value would turn it into an ace-high
    // straight.
    QTest::newRow("five-high straight") << Strength(5, 4, 3, 2, 1, 13) << "a straight, five high";
    QTest::newRow("flush") << Strength(6, 12, 9, 8, 4, 1) << "a flush, king high";
    // The first slot is the three of a kind and the second the pair, whichever ranks higher. Slots
    // 7, 2 read "eights full of threes", and the swapped 2, 7 of the next row "threes full of
    // eights".
    QTest::newRow("full house, eights over threes")
        << Strength(7, 7, 2, 0, 0, 0) << "a full house, eights full of threes";
    QTest::newRow("full house, threes over eights")
        << Strength(7, 2, 7, 0, 0, 0) << "a full house, threes full of eights";
    QTest::newRow("four of a kind") << Strength(8, 9, 2, 0, 0, 0) << "four of a kind, tens";
    QTest::newRow("straight flush") << Strength(9, 12, 11, 10, 9, 8) << "a straight flush, king high";
    QTest::newRow("steel wheel") << Strength(9, 4, 3, 2, 1, 13) << "a straight flush, five high";
    // The royal flush has a category of its own, one above the straight flush, and its text names
    // no rank.
    QTest::newRow("royal flush") << Strength(10, 13, 12, 11, 10, 9) << "a royal flush";
    // For the badugi categories the number of cards is the category minus 10, from 11 for one card
    // to 14 for four. The ranks in the slots do not show in the text.
    QTest::newRow("1 card badugi") << Strength(11, 12, 0, 0, 0, 0) << "a 1 card badugi";
    QTest::newRow("2 card badugi") << Strength(12, 12, 11, 0, 0, 0) << "a 2 card badugi";
    QTest::newRow("3 card badugi") << Strength(13, 9, 8, 7, 0, 0) << "a 3 card badugi";
    QTest::newRow("4 card badugi") << Strength(14, 9, 8, 7, 6, 0) << "a 4 card badugi";
    QTest::newRow("no hand") << quint32(0) << "";
    // Filled slots alone make no hand: with category 0 the text stays empty although an ace and a
    // king are given.
    QTest::newRow("category 0 with slots") << Strength(0, 13, 12, 0, 0, 0) << "";
    // Lows start at category 15, right above the four-card badugi, so this row marks the upper
    // edge of the categories that have a high text.
    QTest::newRow("low value") << Strength(15, 0, 4, 5, 6, 7) << "";
    // 19 is one past the last low category, 18. Together with 255 below, it requires a lookup by
    // category to be bounded at the top.
    QTest::newRow("category 19") << Strength(19, 1, 0, 0, 0, 0) << "";
    QTest::newRow("category 255") << Strength(255, 1, 0, 0, 0, 0) << "";
}

void TestHandTexts::historyHighStrength()
{
    QFETCH(quint32, strength);
    QFETCH(QString, expected);
    QCOMPARE(CHandEvaluator::GetHistoryHighStrength(strength), expected);
}

// The strength now comes from real cards, so these rows tie the order in which the rater fills the
// slots to the words. For 3h 3s 3d 8c 8h the threes must land in the first slot, or the text would
// read "eights full of threes".
void TestHandTexts::historyHighStrengthOfRatedHands_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<QString>("expected");

    QTest::newRow("high card") << "Ah Ks 9d 5c 3h"
                               << "high card ace";
    // The paired twos must come first although the ace, king and three left over all rank higher.
    QTest::newRow("pair of deuces") << "2h 2s Ad Kc 3h"
                                    << "a pair of twos";
    QTest::newRow("two pair") << "Kh Ks Qd Qc 2h"
                              << "two pairs, kings and queens";
    QTest::newRow("three sixes") << "6h 6s 6d Kc 3h"
                                 << "three of a kind, sixes";
    // The ace counts low here and high in the next row: the same card must end up last in the one
    // straight and first in the other.
    QTest::newRow("wheel") << "Ah 2s 3d 4c 5h"
                           << "a straight, five high";
    QTest::newRow("broadway") << "Th Js Qd Kc Ah"
                              << "a straight, ace high";
    QTest::newRow("full house") << "3h 3s 3d 8c 8h"
                                << "a full house, threes full of eights";
    QTest::newRow("four aces") << "Ah As Ad Ac 3h"
                               << "four of a kind, aces";
    QTest::newRow("steel wheel") << "Ah 2h 3h 4h 5h"
                                 << "a straight flush, five high";
    QTest::newRow("royal flush") << "Th Jh Qh Kh Ah"
                                 << "a royal flush";
}

void TestHandTexts::historyHighStrengthOfRatedHands()
{
    QFETCH(QString, cards);
    QFETCH(QString, expected);
    const QVector<unsigned char> c = Cards(cards);
    // The indices rely on a row naming five cards. The one strength then feeds both text
    // functions, and just the high one may answer.
    const quint32 strength = CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true);
    QCOMPARE(CHandEvaluator::GetHistoryHighStrength(strength), expected);
    // A high value is no low.
    QCOMPARE(CHandEvaluator::GetHistoryLowStrength(strength), QString());
}

// Low slots count down from the eight: 0 is the eight, 1 the seven and 7 the ace, so a rank is 8
// minus its slot. The category is 15 plus the first slot, 15 for an eight-high to 18 for a
// five-high. In the first row the slots 0, 4, 5, 6, 7 read 8, 4, 3, 2, A.
void TestHandTexts::historyLowStrength_data()
{
    QTest::addColumn<quint32>("strength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("eight-four") << Strength(15, 0, 4, 5, 6, 7) << "8, 4, 3, 2, A";
    QTest::newRow("eight-seven") << Strength(15, 0, 1, 2, 3, 4) << "8, 7, 6, 5, 4";
    QTest::newRow("seven high") << Strength(16, 1, 3, 4, 6, 7) << "7, 5, 4, 2, A";
    QTest::newRow("six high") << Strength(17, 2, 3, 4, 5, 6) << "6, 5, 4, 3, 2";
    QTest::newRow("wheel") << Strength(18, 3, 4, 5, 6, 7) << "5, 4, 3, 2, A";
    QTest::newRow("no hand") << quint32(0) << "";
    QTest::newRow("high value") << Strength(1, 13, 12, 8, 4, 2) << "";
    QTest::newRow("badugi value") << Strength(14, 9, 8, 7, 6, 0) << "";
    // These slots would spell an eight-four low, so it is the category alone that empties the
    // text.
    QTest::newRow("category 19") << Strength(19, 0, 4, 5, 6, 7) << "";
    // Slots above 7 name no card and leave their place empty rather than reading past the tables.
    QTest::newRow("slot out of range") << Strength(15, 15, 4, 5, 6, 7) << ", 4, 3, 2, A";
}

void TestHandTexts::historyLowStrength()
{
    QFETCH(quint32, strength);
    QFETCH(QString, expected);
    QCOMPARE(CHandEvaluator::GetHistoryLowStrength(strength), expected);
}

// Runs without an application object, which is enough because the tests just call static functions
// and compare their results.
QTEST_APPLESS_MAIN(TestHandTexts)
#include "tst_handtexts.moc"
