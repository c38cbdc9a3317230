/*
 * Checks the translation items that CHandEvaluator builds for cards, card lists and strengths:
 * their keys, their area, their raw text with placeholders and the English text they resolve to.
 * The environment made in initTestCase() must exist before any item is resolved, and it stays up
 * until cleanupTestCase(). Tables of rows cover single cases, while two loops walk through whole
 * ranges of strengths and compare each translation with the hand-history text for the same value.
 * Input that names no card or no fitting hand must give an item that is empty in all its parts.
 */
#include "CHandEvaluator.h"
#include "CTableFixture.h"
#include "CTranslation.h"
#include "CardNotation.h"

#include <QTest>

#include <memory>

using CardNotation::Strength;

// The translatable card and strength texts, translated with the shipped
// language database in English: every key they use must have its text, and the
// English texts must read like the hand-history forms.
class TestHandTranslations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises this name and the next one: they run once, before the first and after the
    // last test. Under other names they would be run as ordinary tests.
    void initTestCase();
    void cleanupTestCase();
    void cardTranslations_data();
    void cardTranslations();
    void emptyItemsForNoCard();
    void chatCardsShort_data();
    void chatCardsShort();
    void replaceCardPlaceholders_data();
    void replaceCardPlaceholders();
    void highStrengthTranslation_data();
    void highStrengthTranslation();
    void highStrengthsReadLikeTheHistory();
    void unfinishedHandTranslation_data();
    void unfinishedHandTranslation();
    void lowStrengthTranslation();
    void lowStrengthsReadLikeTheHistory();

private:
    // Owned by the test object and shared by the whole run: filled in initTestCase() and emptied
    // in cleanupTestCase().
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

namespace {

// An item counts as empty when key, area, raw text, translated text and placeholders are all
// empty. Checking the translated text alone would let an item through that still carries a key or
// placeholders.
bool IsEmptyItem(const CTranslationItem& item)
{
    return item.GetTranslationKey().isEmpty() && item.GetTranslationArea().isEmpty() && item.GetText().isEmpty() &&
           item.GetTranslatedText().isEmpty() && item.GetPlaceholders().isEmpty();
}

// A translated text that contains this marker counts as one whose key has no entry. Such a text is
// not empty, so a check for emptiness would not notice it.
bool Untranslated(const QString& text)
{
    return text.contains(QLatin1String("NOT IN TRANSLATION"));
}

} // namespace

void TestHandTranslations::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs on
    // an environment that did not come up.
    QVERIFY(m_pEnv->IsValid());
    // The expected texts below are English, and another current language would make them fail for
    // a reason that has nothing to do with the evaluator.
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageShort(), QStringLiteral("en"));
}

void TestHandTranslations::cleanupTestCase()
{
    // Ends the environment while the application object still exists. Resetting an empty pointer
    // does nothing, so this also holds when the setup failed early.
    m_pEnv.reset();
}

// Cards count in blocks of thirteen from the ace: hearts from 0, spades from 13, diamonds from 26,
// clubs from 39. So 23 is 13 + 10, the jack of spades, and 37 is 26 + 11, the queen of diamonds.
void TestHandTranslations::cardTranslations_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pluralKey");
    QTest::addColumn<QString>("shortKey"); // empty: a fixed digit
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("suitKey");

    QTest::newRow("0 ace of hearts") << 0 << "CARDNAME_ACE"
                                     << "CARDNAME_ACES"
                                     << "CARDNAME_ACESHORT"
                                     << "A"
                                     << "CARDSUIT_HEARTS";
    QTest::newRow("13 ace of spades") << 13 << "CARDNAME_ACE"
                                      << "CARDNAME_ACES"
                                      << "CARDNAME_ACESHORT"
                                      << "A"
                                      << "CARDSUIT_SPADES";
    // Ranks two to nine have long names to translate but no short key: their short form is the
    // digit itself. The ten is not among them, as it is shortened to a letter with a key of its
    // own.
    QTest::newRow("27 deuce of diamonds") << 27 << "CARDNAME_TWO"
                                          << "CARDNAME_TWOS"
                                          << ""
                                          << "2"
                                          << "CARDSUIT_DIAMONDS";
    QTest::newRow("47 nine of clubs") << 47 << "CARDNAME_NINE"
                                      << "CARDNAME_NINES"
                                      << ""
                                      << "9"
                                      << "CARDSUIT_CLUBS";
    QTest::newRow("48 ten of clubs") << 48 << "CARDNAME_TEN"
                                     << "CARDNAME_TENS"
                                     << "CARDNAME_TENSHORT"
                                     << "T"
                                     << "CARDSUIT_CLUBS";
    QTest::newRow("23 jack of spades") << 23 << "CARDNAME_JACK"
                                       << "CARDNAME_JACKS"
                                       << "CARDNAME_JACKSHORT"
                                       << "J"
                                       << "CARDSUIT_SPADES";
    QTest::newRow("37 queen of diamonds") << 37 << "CARDNAME_QUEEN"
                                          << "CARDNAME_QUEENS"
                                          << "CARDNAME_QUEENSHORT"
                                          << "Q"
                                          << "CARDSUIT_DIAMONDS";
    QTest::newRow("12 king of hearts") << 12 << "CARDNAME_KING"
                                       << "CARDNAME_KINGS"
                                       << "CARDNAME_KINGSHORT"
                                       << "K"
                                       << "CARDSUIT_HEARTS";
    QTest::newRow("5 six of hearts") << 5 << "CARDNAME_SIX"
                                     << "CARDNAME_SIXES"
                                     << ""
                                     << "6"
                                     << "CARDSUIT_HEARTS";
}

void TestHandTranslations::cardTranslations()
{
    QFETCH(int, card);
    QFETCH(QString, key);
    QFETCH(QString, pluralKey);
    QFETCH(QString, shortKey);
    QFETCH(QString, shortText);
    QFETCH(QString, suitKey);
    const unsigned char c = static_cast<unsigned char>(card);
    const QString pkrt = QStringLiteral("PKRT");

    const CTranslationItem name = CHandEvaluator::GetCardTranslation(c, false);
    QCOMPARE(name.GetTranslationKey(), key);
    QCOMPARE(name.GetTranslationArea(), pkrt);
    // The expected word is taken from the history function for the same card, so the two sources
    // cannot drift apart. The history words themselves are pinned as literals in
    // tst_handtexts.cpp.
    QCOMPARE(name.GetTranslatedText(), CHandEvaluator::GetHistoryCard(c, false));

    const CTranslationItem plural = CHandEvaluator::GetCardTranslation(c, true);
    QCOMPARE(plural.GetTranslationKey(), pluralKey);
    QCOMPARE(plural.GetTranslationArea(), pkrt);
    QCOMPARE(plural.GetTranslatedText(), CHandEvaluator::GetHistoryCard(c, true));

    const CTranslationItem shortName = CHandEvaluator::GetShortCardTranslation(c);
    QCOMPARE(shortName.GetTranslationKey(), shortKey);
    // Key and area go together: a fixed digit has neither, while a letter has a key in the same
    // area as the long names.
    QCOMPARE(shortName.GetTranslationArea(), shortKey.isEmpty() ? QString() : pkrt);
    if (shortKey.isEmpty())
        QCOMPARE(shortName.GetText(), shortText); // the same digit in every language
    // Holds for both kinds: a digit must come through resolving unchanged, and a letter must be
    // found under its key.
    QCOMPARE(shortName.GetTranslatedText(), shortText);

    const CTranslationItem suit = CHandEvaluator::GetSuitTranslation(c);
    QCOMPARE(suit.GetTranslationKey(), suitKey);
    QCOMPARE(suit.GetTranslationArea(), pkrt);
    // The history has just a one-letter suit, so there is no word to compare with. The test asks
    // that some text exists and, in the next line, that it is not the marker for a missing entry.
    QVERIFY(!suit.GetTranslatedText().isEmpty());
    QVERIFY2(!Untranslated(suit.GetTranslatedText()), qPrintable(suit.GetTranslatedText()));
}

void TestHandTranslations::emptyItemsForNoCard()
{
    // 52 is the first number past the deck, 100 lies well beyond it, and 254 and 255 are the
    // values used for a face-down and an absent card.
    for (int card : {52, 100, 254, 255}) {
        const unsigned char c = static_cast<unsigned char>(card);
        QVERIFY(IsEmptyItem(CHandEvaluator::GetCardTranslation(c, false)));
        QVERIFY(IsEmptyItem(CHandEvaluator::GetCardTranslation(c, true)));
        QVERIFY(IsEmptyItem(CHandEvaluator::GetShortCardTranslation(c)));
        QVERIFY(IsEmptyItem(CHandEvaluator::GetSuitTranslation(c)));
    }
}

// The raw text holds one numbered placeholder for each card present, and resolving the item puts
// the chat form of the card in its place.
void TestHandTranslations::chatCardsShort_data()
{
    QTest::addColumn<QString>("cards"); // ten cards, "--" for 255
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("translated");

    QTest::newRow("none") << "-- -- -- -- -- -- -- -- -- --"
                          << ""
                          << "";
    // The number counts the cards found, not the argument position: the tenth argument becomes
    // #card0# because nothing precedes it.
    QTest::newRow("only the last") << "-- -- -- -- -- -- -- -- -- Tc"
                                   << "#card0#"
                                   << "#scardT##c#";
    QTest::newRow("two") << "Ah Ks -- -- -- -- -- -- -- --"
                         << "#card0#, #card1#"
                         << "#scardA##h#, #scardK##s#";
    // Arguments 1, 3 and 5, counted from 0, become #card0#, #card1# and #card2#. Numbering by
    // position would leave holes in the sequence.
    QTest::newRow("gaps closed") << "-- 2d -- 9c -- Qh -- -- -- --"
                                 << "#card0#, #card1#, #card2#"
                                 << "#scard2##d#, #scard9##c#, #scardQ##h#";
    QTest::newRow("ten") << "Ah 2h 3h 4h 5h 6h 7h 8h 9h Th"
                         << "#card0#, #card1#, #card2#, #card3#, #card4#, #card5#, #card6#, #card7#, #card8#, #card9#"
                         << "#scardA##h#, #scard2##h#, #scard3##h#, #scard4##h#, #scard5##h#, #scard6##h#, "
                            "#scard7##h#, #scard8##h#, #scard9##h#, #scardT##h#";
}

void TestHandTranslations::chatCardsShort()
{
    QFETCH(QString, cards);
    QFETCH(QString, text);
    QFETCH(QString, translated);
    const QVector<unsigned char> c = CardNotation::Cards(cards);
    QCOMPARE(c.size(), 10);
    const CTranslationItem item =
        CHandEvaluator::GetChatCardsShort(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
    // Without cards the whole item has to be empty, so the checks below, which expect at least one
    // placeholder, do not apply.
    if (text.isEmpty()) {
        QVERIFY(IsEmptyItem(item));
        return;
    }
    // The list is put together from placeholders and has no key, so its raw text must be used as
    // it stands.
    QVERIFY(item.GetTranslationKey().isEmpty());
    QCOMPARE(item.GetText(), text);
    QCOMPARE(item.GetTranslatedText(), translated);
    // Cards are one more than the commas between them: "#card0#, #card1#, #card2#" has two commas
    // and needs three placeholders. The sum would be wrong for an empty text, which has returned
    // above.
    QCOMPARE(item.GetPlaceholders().size(), text.count(QLatin1Char(',')) + 1);
}

void TestHandTranslations::replaceCardPlaceholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The chat form has an "s" between the hash and "card", so it does not contain the marker
    // "#cardA#" and must survive as it is.
    QTest::newRow("chat form untouched") << "#scardA##h#"
                                         << "#scardA##h#";
    // Repeated markers must all be replaced, not just the first one found.
    QTest::newRow("every queen") << "#cardQ# and #cardQ# and #cardQ#"
                                 << "Q and Q and Q";
    // Neighbouring markers each bring their own two hashes. Taking the closing hash of one as the
    // opening hash of the next would break this row.
    QTest::newRow("all ranks") << "#cardA##card2##card3##card4##card5##card6##card7##card8##card9##cardT##cardJ#"
                                  "#cardQ##cardK#"
                               << "A23456789TJQK";
    QTest::newRow("lower case is no marker") << "#carda# #cardq#"
                                             << "#carda# #cardq#";
    QTest::newRow("no markers") << "nothing here"
                                << "nothing here";
}

void TestHandTranslations::replaceCardPlaceholders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CHandEvaluator::ReplaceCardPlaceholders(text), expected);
}

// Keys name the category alone, and the ranks enter through the slots, where 1 is the two and 13
// the ace. A pair with 7 in its first slot therefore resolves to "a pair of eights".
void TestHandTranslations::highStrengthTranslation_data()
{
    QTest::addColumn<quint32>("strength");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");

    QTest::newRow("high card") << Strength(1, 13, 12, 8, 4, 2) << "STRENGTH_HIGHCARD"
                               << "high card ace";
    QTest::newRow("pair") << Strength(2, 7, 13, 12, 2, 0) << "STRENGTH_PAIR"
                          << "a pair of eights";
    QTest::newRow("two pair") << Strength(3, 7, 2, 13, 0, 0) << "STRENGTH_TWOPAIR"
                              << "two pairs, eights and threes";
    QTest::newRow("three of a kind") << Strength(4, 7, 12, 2, 0, 0) << "STRENGTH_THREEOFKIND"
                                     << "three of a kind, eights";
    QTest::newRow("five-high straight") << Strength(5, 4, 3, 2, 1, 13) << "STRENGTH_STRAIGHT"
                                        << "a straight, five high";
    QTest::newRow("flush") << Strength(6, 12, 9, 8, 4, 1) << "STRENGTH_FLUSH"
                           << "a flush, king high";
    // Both full house rows share one key, so the order of the slots alone decides the text: 7, 2
    // is eights full of threes and 2, 7 the reverse.
    QTest::newRow("full house, eights") << Strength(7, 7, 2, 0, 0, 0) << "STRENGTH_FULLHOUSE"
                                        << "a full house, eights full of threes";
    QTest::newRow("full house, threes") << Strength(7, 2, 7, 0, 0, 0) << "STRENGTH_FULLHOUSE"
                                        << "a full house, threes full of eights";
    QTest::newRow("four of a kind") << Strength(8, 13, 2, 0, 0, 0) << "STRENGTH_FOUROFKIND"
                                    << "four of a kind, aces";
    QTest::newRow("straight flush") << Strength(9, 12, 11, 10, 9, 8) << "STRENGTH_STRAIGHTFLUSH"
                                    << "a straight flush, king high";
    QTest::newRow("royal flush") << Strength(10, 13, 12, 11, 10, 9) << "STRENGTH_ROYALFLUSH"
                                 << "a royal flush";
    QTest::newRow("1 card badugi") << Strength(11, 12, 0, 0, 0, 0) << "STRENGTH_1CARDBADUGI"
                                   << "a 1 card badugi";
    QTest::newRow("4 card badugi") << Strength(14, 9, 8, 7, 6, 0) << "STRENGTH_4CARDBADUGI"
                                   << "a 4 card badugi";
    QTest::newRow("no hand") << quint32(0) << ""
                             << "";
    // Lows have a translation function of their own. The high one must return the empty item for
    // them, here for category 15 and below for 18, the last low category.
    QTest::newRow("low value") << Strength(15, 0, 4, 5, 6, 7) << ""
                               << "";
    QTest::newRow("category 18") << Strength(18, 3, 4, 5, 6, 7) << ""
                                 << "";
    QTest::newRow("category 200") << Strength(200, 3, 4, 5, 6, 7) << ""
                                  << "";
}

void TestHandTranslations::highStrengthTranslation()
{
    QFETCH(quint32, strength);
    QFETCH(QString, key);
    QFETCH(QString, english);
    const CTranslationItem item = CHandEvaluator::GetHighStrengthTranslation(strength);
    // An empty key in the row stands for the empty item, which has no area or text to compare.
    if (key.isEmpty()) {
        QVERIFY(IsEmptyItem(item));
        return;
    }
    QCOMPARE(item.GetTranslationKey(), key);
    QCOMPARE(item.GetTranslationArea(), QStringLiteral("PKRT"));
    QCOMPARE(item.GetTranslatedText(), english);
}

void TestHandTranslations::highStrengthsReadLikeTheHistory()
{
    // The texts depend on the category and the first two slots only.
    for (int category = 1; category <= 14; ++category) {
        // Ranks run from 1 for the two to 13 for the ace. Combinations that no real hand has, such
        // as two pairs of the same rank, are walked through as well, since just the lookup of the
        // words is tested.
        for (int first = 1; first <= 13; ++first) {
            for (int second = 1; second <= 13; ++second) {
                // Two pairs and the full house, 3 and 7, name two ranks and need all 169
                // combinations. For the other twelve categories the second slot stays at 1, which
                // gives 13 values each: 2 * 169 + 12 * 13 = 494 strengths in all.
                if (category != 3 && category != 7 && second > 1)
                    break;
                const quint32 strength = Strength(category, first, second, 0, 0, 0);
                const QString translated = CHandEvaluator::GetHighStrengthTranslation(strength).GetTranslatedText();
                // Comes before the comparison so that a missing entry is reported as such, with
                // its text, and not as a mere difference in wording.
                QVERIFY2(!Untranslated(translated), qPrintable(translated));
                QCOMPARE(translated, CHandEvaluator::GetHistoryHighStrength(strength));
            }
        }
    }
}

// An unfinished hand has fewer than five cards, and the slots not yet known are 0. Texts are
// expected for the categories that four cards or fewer can form: high card, pair, two pairs, three
// and four of a kind.
void TestHandTranslations::unfinishedHandTranslation_data()
{
    QTest::addColumn<quint32>("strength");
    QTest::addColumn<QString>("english"); // empty: the empty item

    QTest::newRow("high card") << Strength(1, 12, 0, 0, 0, 0) << "high card king";
    QTest::newRow("pair") << Strength(2, 1, 0, 0, 0, 0) << "a pair of twos";
    QTest::newRow("two pair") << Strength(3, 8, 4, 0, 0, 0) << "two pairs, nines and fives";
    QTest::newRow("three of a kind") << Strength(4, 8, 0, 0, 0, 0) << "three of a kind, nines";
    QTest::newRow("four of a kind") << Strength(8, 8, 0, 0, 0, 0) << "four of a kind, nines";
    // A straight, a flush, a full house and a straight flush each take five cards, so an
    // unfinished hand cannot be one and the item must be empty.
    QTest::newRow("straight") << Strength(5, 11, 10, 9, 8, 7) << "";
    QTest::newRow("flush") << Strength(6, 12, 9, 8, 4, 1) << "";
    QTest::newRow("full house") << Strength(7, 7, 2, 0, 0, 0) << "";
    QTest::newRow("straight flush") << Strength(9, 12, 11, 10, 9, 8) << "";
    // Categories from 11 up belong to badugi and have no text here either, although a one-card
    // badugi does have one as a finished hand.
    QTest::newRow("badugi") << Strength(11, 12, 0, 0, 0, 0) << "";
    QTest::newRow("no hand") << quint32(0) << "";
}

void TestHandTranslations::unfinishedHandTranslation()
{
    QFETCH(quint32, strength);
    QFETCH(QString, english);
    CHandEvaluator::HandStrength record;
    // The function takes a pointer to the whole record, but the strength is the one field the test
    // sets, so the expected text has to follow from it alone.
    record.ulStrength = strength;
    const CTranslationItem item = CHandEvaluator::GetUnfinishedHighHandTranslation(&record);
    if (english.isEmpty())
        QVERIFY(IsEmptyItem(item));
    else
        QCOMPARE(item.GetTranslatedText(), english);
}

void TestHandTranslations::lowStrengthTranslation()
{
    // An eight-four low: the digits untranslated, the ace by its short key.
    const CTranslationItem item = CHandEvaluator::GetLowStrengthTranslation(Strength(15, 0, 4, 5, 6, 7));
    QVERIFY(item.GetTranslationKey().isEmpty());
    // Placeholders of a low count from 1 to 5, unlike those of the chat card list, which start at
    // 0.
    QCOMPARE(item.GetText(), QStringLiteral("#c1#, #c2#, #c3#, #c4#, #c5#"));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("8, 4, 3, 2, A"));

    // Covers no hand, the first and a later high category, the last badugi category, 14, and 19,
    // the first number past the lows. The zero is written as quint32 because the values of a
    // braced list in a range-based for must share one type.
    for (quint32 strength : {quint32(0), Strength(1, 13, 12, 8, 4, 2), Strength(10, 13, 12, 11, 10, 9),
                             Strength(14, 9, 8, 7, 6, 0), Strength(19, 0, 4, 5, 6, 7)})
        QVERIFY(IsEmptyItem(CHandEvaluator::GetLowStrengthTranslation(strength)));
    // A null record is allowed and gives the empty item, so a caller need not test for it first.
    QVERIFY(IsEmptyItem(CHandEvaluator::GetUnfinishedHighHandTranslation(nullptr)));
}

void TestHandTranslations::lowStrengthsReadLikeTheHistory()
{
    // Every eight-or-better low there is: five different ranks of ace to eight.
    int lows = 0;
    // Bits 0 to 7 of the mask stand for the ranks ace to eight, so the 256 masks are all the sets
    // of these ranks. Just the masks with five bits set go on to be rated.
    for (int mask = 0; mask < 256; ++mask) {
        unsigned char cards[5];
        int n = 0;
        for (int rank = 0; rank < 8; ++rank) {
            if (mask & (1 << rank)) {
                // A sixth rank would be written past the end of cards. Setting n to 6 stops the
                // collecting and also makes the test after the loop drop this mask.
                if (n == 5) {
                    n = 6;
                    break;
                }
                // Adding 13 moves a card to the next suit. Mask 143 has ranks 0, 1, 2, 3 and 7 and
                // gives the cards 0, 14, 28, 42 and 7: Ah, 2s, 3d, 4c and 8h, which is the
                // eight-four low.
                cards[n] = static_cast<unsigned char>(rank + 13 * (n % 4)); // mixed suits
                ++n;
            }
        }
        if (n != 5)
            continue;
        const quint32 strength =
            CHandEvaluator::GetLowHandStrength(cards[0], cards[1], cards[2], cards[3], cards[4], nullptr);
        // Zero means no hand. Both texts would then be empty and the comparison below would
        // succeed without having tested anything.
        QVERIFY(strength != 0);
        ++lows;
        QCOMPARE(CHandEvaluator::GetLowStrengthTranslation(strength).GetTranslatedText(),
                 CHandEvaluator::GetHistoryLowStrength(strength));
    }
    // Choosing five of eight ranks gives 8 * 7 * 6 / 6 = 56 hands. The count proves that the loop
    // really reached them all, since a faulty mask walk could otherwise pass with few or no
    // comparisons.
    QCOMPARE(lows, 56);
}

// Creates the application object before the test object, so it is there when initTestCase() builds
// the environment.
QTEST_MAIN(TestHandTranslations)
#include "tst_handtranslations.moc"
