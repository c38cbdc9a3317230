/*
 * Checks the ratings of CHandEvaluator in two ways: against written-out values for chosen hands,
 * and against a second rating over every five-card hand and many random seven-card deals. A card
 * is a byte from 0 to 51, thirteen to a suit with the ace first, and a larger byte is no card. A
 * rating is one number with the category in the top byte and rank slots of four bits below it, so
 * comparing two hands is comparing two integers. The data functions feed rows to the test of the
 * same name, while the exhaustive and random tests count differences in a loop and report once at
 * the end.
 */
#include "CHandEvaluator.h"
#include "CardNotation.h"
#include "ReferenceHandRating.h"
#include "SubsetSearch.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

using CardNotation::Cards;
using CardNotation::Strength;

namespace {

// Size of arrays indexed by category. High hands use 1 to 10 and low hands 15 to 18, with 0 for no
// hand, so 18 is the largest index and 19 entries are needed.
constexpr int kCategories = 19;

// Every five-card hand once, cards in ascending index order.
template <typename Visit> void ForEachFiveCardHand(Visit visit)
{
    // Starting each index one above the previous keeps the five cards different and visits each
    // set once, in C(52,5) = 2,598,960 calls. Near the end the inner ranges are simply empty: with
    // a = 51, b starts at 52 and nothing is visited.
    for (unsigned char a = 0; a < 52; ++a)
        for (unsigned char b = a + 1; b < 52; ++b)
            for (unsigned char c = b + 1; c < 52; ++c)
                for (unsigned char d = c + 1; d < 52; ++d)
                    for (unsigned char e = d + 1; e < 52; ++e)
                        visit(a, b, c, d, e);
}

// Marks values seen, per category, over the 20 bits of rank slots.
class CValueSet
{
public:
    // One bit for each category and 20-bit slot pattern, 19 * 2^20 in all. A std::vector<bool>
    // packs them, and the memory is on the heap, so a set can be a local variable.
    CValueSet() : m_seen(size_t(kCategories) << 20, false) {}
    // The category moves down from bit 24 to bit 20, right above the five slots, so 0x010DC842
    // becomes index 0x1DC842. Bits 20 to 23 of the value are masked away. A category of 19 or more
    // would index past the vector.
    void Add(quint32 value) { m_seen[size_t(value >> 24) << 20 | (value & 0xFFFFF)] = true; }
    // Walks the 2^20 entries of one category, so equal ratings of different hands count once. This
    // is how the tests tell how many distinct strengths a category has, apart from how many hands
    // fall into it.
    int Count(int category) const
    {
        int count = 0;
        for (size_t i = size_t(category) << 20; i < (size_t(category + 1) << 20); ++i)
            count += m_seen[i] ? 1 : 0;
        return count;
    }

private:
    std::vector<bool> m_seen;
};

// The subsets one by one, rated with the plain rating.
CHandEvaluator::HandStrength BestOfSevenOneByOne(const unsigned char (&c)[7])
{
    // The lambda rates with the ace-low straight counted, since that is what the seven-card search
    // is expected to do; with false the wheel rows would disagree.
    CHandEvaluator::HandStrength best;
    SubsetSearch::BestOfSeven(c, &best, [](const unsigned char(&five)[5]) {
        return ReferenceHandRating::High(five[0], five[1], five[2], five[3], five[4], true);
    });
    return best;
}

// Folds the evaluator's two outputs, return value and record, into one record that SameHand can
// compare. No category goes beyond 10 here, so the all-ones strength set on a disagreement equals
// no expected value.
CHandEvaluator::HandStrength BestOfSeven(const unsigned char (&c)[7])
{
    CHandEvaluator::HandStrength best;
    const quint32 value = CHandEvaluator::GetBestHighHandOfSeven(c[0], c[1], c[2], c[3], c[4], c[5], c[6], &best);
    if (value != best.ulStrength)
        best.ulStrength = ~quint32(0); // a return value unlike the record fails the comparison
    return best;
}

// The five cards are compared place by place, so the same cards in another order count as
// different. The search promises the cards in the order they were given, not just the right set.
bool SameHand(const CHandEvaluator::HandStrength& a, const CHandEvaluator::HandStrength& b)
{
    return a.ulStrength == b.ulStrength && std::equal(a.ucCards, a.ucCards + 5, b.ucCards);
}

// Strength in hexadecimal, where each slot is one digit, then the card numbers. Ah Ks 9d 5c 3h
// reads "10dc842 [0 25 34 43 2]": category 1, then ranks 13, 12, 8, 4 and 2.
QString HandText(const CHandEvaluator::HandStrength& hand)
{
    QStringList cards;
    for (unsigned char card : hand.ucCards)
        cards << QString::number(card);
    return QString::number(hand.ulStrength, 16) + QLatin1String(" [") + cards.join(QLatin1Char(' ')) + QLatin1Char(']');
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot it is named after. The tests share no state, so each can be run alone.
class TestHandEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void highHands_data();
    void highHands();
    void lowHands_data();
    void lowHands();
    void invalidFiveCardHands_data();
    void invalidFiveCardHands();
    void fiveCardRatingsLeaveTheRecordAlone();
    void unfinishedHands_data();
    void unfinishedHands();
    void unfinishedHandWritesTheRecord();
    void setHandStrengthValue_data();
    void setHandStrengthValue();
    void allFiveCardHighHands();
    void allFiveCardLowHands();
    void bestOfSeven_data();
    void bestOfSeven();
    void bestOfSevenWithoutRecord();
    void bestOfSevenMatchesTheSubsetsOneByOne();
};

void TestHandEvaluator::highHands_data()
{
    // Ranks in the expected values run from 1 for a deuce to 13 for an ace, and 0 fills a slot
    // that is not used. Groups come before kickers, each in falling order, so that a plain integer
    // comparison settles ties.
    QTest::addColumn<QString>("cards");
    QTest::addColumn<bool>("aceLowStraight");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("high card") << "Ah Ks 9d 5c 3h" << true << Strength(1, 13, 12, 8, 4, 2);
    QTest::newRow("pair") << "8h 8s Ad Kc 3h" << true << Strength(2, 7, 13, 12, 2, 0);
    // The odd card stays behind both pairs even when it is the highest rank: eights (7), threes
    // (2), then the ace (13).
    QTest::newRow("two pair, odd ace") << "8h 8s Ad 3c 3h" << true << Strength(3, 7, 2, 13, 0, 0);
    QTest::newRow("two pair, odd deuce") << "Kh Ks Qd Qc 2h" << true << Strength(3, 12, 11, 1, 0, 0);
    QTest::newRow("three of a kind") << "8h 8s 8d Kc 3h" << true << Strength(4, 7, 12, 2, 0, 0);
    QTest::newRow("straight") << "8h 9s Td Jc Qh" << true << Strength(5, 11, 10, 9, 8, 7);
    // In a counted wheel the five leads and the ace goes last while keeping its rank 13. The slot
    // order 4 3 2 1 13 therefore ranks below the six-high straight 5 4 3 2 1.
    QTest::newRow("wheel counted") << "Ah 2s 3d 4c 5h" << true << Strength(5, 4, 3, 2, 1, 13);
    // Without the flag the same cards fall back to ace high, with the ace in front again. The
    // suited version further down falls back to a flush in the same way.
    QTest::newRow("wheel not counted") << "Ah 2s 3d 4c 5h" << false << Strength(1, 13, 4, 3, 2, 1);
    QTest::newRow("six-high straight") << "2h 3s 4d 5c 6h" << true << Strength(5, 5, 4, 3, 2, 1);
    QTest::newRow("ace-high straight") << "Th Js Qd Kc Ah" << true << Strength(5, 13, 12, 11, 10, 9);
    QTest::newRow("flush") << "2h 9h Th Kh 5h" << true << Strength(6, 12, 9, 8, 4, 1);
    // The triple decides before the pair, so 888-33 gives 7 then 2 and 333-88 gives 2 then 7. The
    // two rows together catch a rating that puts the higher rank first.
    QTest::newRow("full house, eights") << "8h 8s 8d 3c 3h" << true << Strength(7, 7, 2, 0, 0, 0);
    QTest::newRow("full house, threes") << "3h 3s 3d 8c 8h" << true << Strength(7, 2, 7, 0, 0, 0);
    QTest::newRow("four of a kind") << "8h 8s 8d 8c 3h" << true << Strength(8, 7, 2, 0, 0, 0);
    QTest::newRow("four of a kind, low kicker first") << "3h 8s 8d 8c 8h" << true << Strength(8, 7, 2, 0, 0, 0);
    QTest::newRow("steel wheel counted") << "Ah 2h 3h 4h 5h" << true << Strength(9, 4, 3, 2, 1, 13);
    QTest::newRow("steel wheel not counted") << "Ah 2h 3h 4h 5h" << false << Strength(6, 13, 4, 3, 2, 1);
    QTest::newRow("straight flush") << "9h Th Jh Qh Kh" << true << Strength(9, 12, 11, 10, 9, 8);
    QTest::newRow("royal flush") << "Th Jh Qh Kh Ah" << true << Strength(10, 13, 12, 11, 10, 9);
    QTest::newRow("royal flush in clubs, shuffled") << "Kc Tc Ac Qc Jc" << true << Strength(10, 13, 12, 11, 10, 9);
    // A repeated card makes the hand worth 0 rather than a pair of aces, as no deck deals it.
    QTest::newRow("same card twice") << "Ah Ah 2d 3c 4h" << true << quint32(0);
}

void TestHandEvaluator::highHands()
{
    QFETCH(QString, cards);
    QFETCH(bool, aceLowStraight);
    QFETCH(quint32, expected);
    const QVector<unsigned char> c = Cards(cards);
    QCOMPARE(c.size(), 5);
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, aceLowStraight), expected);
    // The order of the cards does not matter.
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[4], c[2], c[0], c[3], c[1], nullptr, aceLowStraight), expected);
}

void TestHandEvaluator::lowHands_data()
{
    // Low ranks are turned round so that a better low is a larger number: ace 7, deuce 6, down to
    // eight 0. The slots start with the highest card, since that one decides first. For 7d 5c 4h
    // 2s Ah this gives 1, 3, 4, 6, 7.
    QTest::addColumn<QString>("cards");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("wheel") << "Ah 2s 3d 4c 5h" << Strength(18, 3, 4, 5, 6, 7);
    // A low hand ignores suits and straights, so the suited wheel has the same value as the mixed
    // one.
    QTest::newRow("suited wheel") << "Ah 2h 3h 4h 5h" << Strength(18, 3, 4, 5, 6, 7);
    QTest::newRow("six high") << "2h 3s 4d 5c 6h" << Strength(17, 2, 3, 4, 5, 6);
    QTest::newRow("seven high") << "7d 5c 4h 2s Ah" << Strength(16, 1, 3, 4, 6, 7);
    QTest::newRow("eight-four") << "Ah 2s 3d 4c 8h" << Strength(15, 0, 4, 5, 6, 7);
    QTest::newRow("eight-seven") << "8h 7s 6d 5c 4h" << Strength(15, 0, 1, 2, 3, 4);
    // A nine or higher leaves no qualifying low, and neither does a pair; these are worth 0, not a
    // weaker category.
    QTest::newRow("nine high") << "Ah 2s 3d 4c 9h" << quint32(0);
    QTest::newRow("king high") << "Ah 2s 3d 4c Kh" << quint32(0);
    QTest::newRow("pair of aces") << "Ah As 3d 4c 5h" << quint32(0);
    QTest::newRow("same card twice") << "Ah Ah 3d 4c 5h" << quint32(0);
}

void TestHandEvaluator::lowHands()
{
    QFETCH(QString, cards);
    QFETCH(quint32, expected);
    const QVector<unsigned char> c = Cards(cards);
    QCOMPARE(c.size(), 5);
    QCOMPARE(CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr), expected);
    QCOMPARE(CHandEvaluator::GetLowHandStrength(c[3], c[4], c[1], c[0], c[2], nullptr), expected);
}

// Builds 30 rows from one good hand: four bad bytes at each of five positions, and each of the ten
// pairs of positions holding the same card. Covering each position matters because an evaluator
// may check or look up its arguments one at a time.
void TestHandEvaluator::invalidFiveCardHands_data()
{
    QTest::addColumn<QVector<unsigned char>>("cards");

    // A low straight with a valid low would score in every rating but for the bad card.
    const unsigned char hand[5] = {0, 14, 28, 42, 4}; // Ah 2s 3d 4c 5h
    for (int position = 0; position < 5; ++position) {
        // 52 is the first byte past the deck and 255 the last possible one, so both ends of the
        // invalid range are tried, with 254 and 100 between them.
        for (unsigned char bad : {52, 100, 254, 255}) {
            QVector<unsigned char> cards(hand, hand + 5);
            cards[position] = bad;
            QTest::addRow("card %d at %d", int(bad), position) << cards;
        }
        for (int other = position + 1; other < 5; ++other) {
            QVector<unsigned char> cards(hand, hand + 5);
            cards[other] = cards[position];
            QTest::addRow("card at %d repeated at %d", position, other) << cards;
        }
    }
}

void TestHandEvaluator::invalidFiveCardHands()
{
    QFETCH(QVector<unsigned char>, cards);
    const unsigned char* c = cards.constData();
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true), quint32(0));
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, false), quint32(0));
    QCOMPARE(CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr), quint32(0));
}

// The two five-card ratings take a record pointer but must not write through it. The record is
// filled with recognisable values, both ratings run on a hand that scores, and the values must
// still be there.
void TestHandEvaluator::fiveCardRatingsLeaveTheRecordAlone()
{
    CHandEvaluator::HandStrength record;
    record.ulStrength = 0x12345678;
    for (int i = 0; i < 5; ++i)
        record.ucCards[i] = quint8(40 + i);
    const QVector<unsigned char> c = Cards("Ah 2s 3d 4c 5h");
    // The nonzero results matter: a hand rated 0 could leave the record alone merely because
    // nothing was found.
    QVERIFY(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], &record, true) != 0);
    QVERIFY(CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], &record) != 0);
    QCOMPARE(record.ulStrength, quint32(0x12345678));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(record.ucCards[i], quint8(40 + i));
}

void TestHandEvaluator::unfinishedHands_data()
{
    // With fewer than five cards, only the ranks that form the category are kept. K-2 is
    // Strength(1, 12, 0, ...) without the deuce, and 2-2-A is a pair of deuces without the ace.
    QTest::addColumn<QString>("cards"); // "--" is no card (255)
    QTest::addColumn<quint32>("expected");

    QTest::newRow("ace alone") << "Ah -- -- --" << Strength(1, 13, 0, 0, 0, 0);
    QTest::newRow("king high") << "Kh 2s -- --" << Strength(1, 12, 0, 0, 0, 0);
    QTest::newRow("deuce before king") << "2s Kh -- --" << Strength(1, 12, 0, 0, 0, 0);
    QTest::newRow("pair of kings") << "Kh Ks -- --" << Strength(2, 12, 0, 0, 0, 0);
    QTest::newRow("pair of deuces, ace kicker not kept") << "2h 2s Ad --" << Strength(2, 1, 0, 0, 0, 0);
    // The higher pair goes first whatever the order given: nines (8) before fives (4), although a
    // five is the first card.
    QTest::newRow("two pair") << "5h 9s 9d 5c" << Strength(3, 8, 4, 0, 0, 0);
    QTest::newRow("three nines") << "9h 9s 9d --" << Strength(4, 8, 0, 0, 0, 0);
    QTest::newRow("three nines and a king") << "Kc 9h 9s 9d" << Strength(4, 8, 0, 0, 0, 0);
    QTest::newRow("four nines") << "9h 9s 9d 9c" << Strength(8, 8, 0, 0, 0, 0);
    QTest::newRow("four different") << "3h 9s Jd 5c" << Strength(1, 10, 0, 0, 0, 0);
}

void TestHandEvaluator::unfinishedHands()
{
    QFETCH(QString, cards);
    QFETCH(quint32, expected);
    const QVector<unsigned char> c = Cards(cards);
    QCOMPARE(c.size(), 4);
    QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, c[0], c[1], c[2], c[3]), expected);

    // Any byte above 51 is absent, not only 255: a face-down marker in the
    // free positions changes nothing.
    QVector<unsigned char> marked = c;
    // Turns each 255 into 254 in a copy, leaving real cards as they are. The same row then serves
    // for both kinds of absent card.
    for (unsigned char& card : marked) {
        if (card == 255)
            card = 254;
    }
    QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, marked[0], marked[1], marked[2], marked[3]),
             expected);
    // Nor does one between the cards.
    if (c[3] == 255) {
        // A row whose last place is free has room for one marker, so the other three places shift
        // right past it. Rows with four real cards skip this, since there a card would be lost and
        // the expected value would no longer hold.
        QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, c[0], 254, c[1], c[2]), expected);
        QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, 200, c[0], c[1], c[2]), expected);
    }
}

// Unlike the five-card ratings, this one fills the record it is given: the strength and the four
// bytes passed. The starting values 1 and 33 differ from anything the call should write, so a
// missing or surplus write shows up.
void TestHandEvaluator::unfinishedHandWritesTheRecord()
{
    CHandEvaluator::HandStrength record;
    record.ulStrength = 1;
    record.ucCards[4] = 33;
    const QVector<unsigned char> c = Cards("2s Kh Ks --");
    const quint32 value = CHandEvaluator::GetUnfinishedHighHandStrength(&record, c[0], c[1], c[2], c[3]);
    QCOMPARE(value, Strength(2, 12, 0, 0, 0, 0));
    QCOMPARE(record.ulStrength, value);
    // The cards as passed, not sorted; the fifth place untouched.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(record.ucCards[i], c[i]);
    QCOMPARE(record.ucCards[4], quint8(33));

    // No card at all is no hand.
    QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(&record, 255, 255, 255, 254), quint32(0));
    // The record still holds the kings from the call before, so a 0 here proves that a hand worth
    // nothing overwrites the strength. The absent bytes are copied in as well.
    QCOMPARE(record.ulStrength, quint32(0));
    QCOMPARE(record.ucCards[3], quint8(254));
}

void TestHandEvaluator::setHandStrengthValue_data()
{
    // Slot 0 lies in bits 16 to 19 and slot 4 in bits 0 to 3, so slot n is shifted left by 16 - 4
    // * n. Rank 13 in slot 0 gives 0x000D0000.
    QTest::addColumn<quint32>("before");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("rank");
    QTest::addColumn<quint32>("after");

    QTest::newRow("slot 0 of empty") << quint32(0) << 0 << 13 << quint32(0x000D0000);
    QTest::newRow("slot 4 of empty") << quint32(0) << 4 << 7 << quint32(0x00000007);
    QTest::newRow("slot 2 replaced, rest kept") << quint32(0x0E123456) << 2 << 9 << quint32(0x0E123956);
    // Only the low four bits of the rank go in: 0xF3 becomes 3. Otherwise the F would spill into
    // slot 0 just above.
    QTest::newRow("slot 1, high bits of rank dropped") << quint32(0x0B000000) << 1 << 0xF3 << quint32(0x0B003000);
    // The literal has seven digits, so its category byte is 0 and the E sits in bits 20 to 23,
    // above slot 0. Clearing slot 3 must leave that digit and the other slots as they were.
    QTest::newRow("slot 3 cleared") << quint32(0x0EFFFFF) << 3 << 0 << quint32(0x0EFFF0F);
    // A slot outside 0 to 4 has no place in the value. The call must return without shifting by an
    // amount that would reach the category or leave the 32 bits.
    QTest::newRow("slot -1 ignored") << quint32(0x0E123456) << -1 << 9 << quint32(0x0E123456);
    QTest::newRow("slot 5 ignored") << quint32(0x0E123456) << 5 << 9 << quint32(0x0E123456);
}

void TestHandEvaluator::setHandStrengthValue()
{
    QFETCH(quint32, before);
    QFETCH(int, slot);
    QFETCH(int, rank);
    QFETCH(quint32, after);
    CHandEvaluator::HandStrengthValue value;
    value.ulValue = before;
    CHandEvaluator::SetHandStrengthValue(slot, &value, static_cast<unsigned char>(rank));
    QCOMPARE(value.ulValue, after);
    QCOMPARE(value.GetCategory(), quint8(after >> 24));
}

// Rates all 2,598,960 hands with and without the wheel and checks three things: agreement with the
// reference, independence from card order, and the known number of hands and of distinct values in
// each category.
void TestHandEvaluator::allFiveCardHighHands()
{
    qint64 counts[kCategories] = {};
    qint64 countsWithoutWheel[kCategories] = {};
    CValueSet values;
    qint64 mismatches = 0;
    QString firstMismatch;

    ForEachFiveCardHand([&](unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned char e) {
        const quint32 value = CHandEvaluator::GetHighHandStrength(a, b, c, d, e, nullptr, true);
        const quint32 withoutWheel = CHandEvaluator::GetHighHandStrength(a, b, c, d, e, nullptr, false);
        ++counts[value >> 24];
        ++countsWithoutWheel[withoutWheel >> 24];
        values.Add(value);
        // Same value as the sort-and-compare rating, in any card order.
        if (value != ReferenceHandRating::High(a, b, c, d, e, true) ||
            withoutWheel != ReferenceHandRating::High(a, b, c, d, e, false) ||
            value != CHandEvaluator::GetHighHandStrength(e, c, a, d, b, nullptr, true)) {
            // Differences are counted and only the first hand is kept. A QCOMPARE inside the
            // lambda would merely return from the lambda, and the loop would go on through the
            // remaining hands.
            if (mismatches++ == 0)
                firstMismatch = QStringLiteral("%1 %2 %3 %4 %5").arg(a).arg(b).arg(c).arg(d).arg(e);
        }
    });

    QVERIFY2(
        mismatches == 0,
        qPrintable(QStringLiteral("%1 hands differ from the reference, first: %2").arg(mismatches).arg(firstMismatch)));

    // One row for each category, with the hands that fall in it and the different values they
    // take. Only the values rated with the wheel counted go into the distinct column. High card
    // has C(13,5) - 10 = 1277 of them, the ten rank sets left out being straights; a pair has 13 *
    // C(12,3) = 2860.
    struct
    {
        int category;
        qint64 hands;
        qint64 handsWithoutWheel;
        int distinct;
    } const expected[] = {
        {1, 1302540, 1303560, 1277}, // the 1,020 wheels are ace-high without the flag
        {2, 1098240, 1098240, 2860}, {3, 123552, 123552, 858}, {4, 54912, 54912, 858}, {5, 10200, 9180, 10},
        {6, 5108, 5112, 1277}, // the 4 steel wheels are flushes without it
        {7, 3744, 3744, 156},        {8, 624, 624, 156},       {9, 36, 32, 9},         {10, 4, 4, 1},
    };
    qint64 total = 0;
    int distinct = 0;
    for (const auto& row : expected) {
        QCOMPARE(counts[row.category], row.hands);
        QCOMPARE(countsWithoutWheel[row.category], row.handsWithoutWheel);
        QCOMPARE(values.Count(row.category), row.distinct);
        total += counts[row.category];
        distinct += values.Count(row.category);
    }
    QCOMPARE(total, qint64(2598960));
    // The sum of the distinct column, 7,462, is the well-known number of different five-card poker
    // hands. A wrong tie or a wrongly split one changes it even where the hand counts still match.
    QCOMPARE(distinct, 7462);
    // No five different cards may come out as no hand, as 0 is kept for invalid input.
    QCOMPARE(counts[0], qint64(0));
}

// The low counterpart of the exhaustive test. Most hands have no low at all and land in category
// 0, so that count is checked too.
void TestHandEvaluator::allFiveCardLowHands()
{
    qint64 counts[kCategories] = {};
    CValueSet values;
    qint64 mismatches = 0;

    ForEachFiveCardHand([&](unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned char e) {
        const quint32 value = CHandEvaluator::GetLowHandStrength(a, b, c, d, e, nullptr);
        ++counts[value >> 24];
        values.Add(value);
        if (value != ReferenceHandRating::Low(a, b, c, d, e) ||
            value != CHandEvaluator::GetLowHandStrength(d, a, e, b, c, nullptr))
            ++mismatches;
    });

    QCOMPARE(mismatches, qint64(0));
    // Five different ranks of ace to eight: C(8,5) = 56 rank sets, 4^5 suit
    // choices each. With the highest card fixed the other four come from the
    // ranks below it: five high C(4,4), six C(5,4), seven C(6,4), eight C(7,4).
    QCOMPARE(counts[18], qint64(1 * 1024));
    QCOMPARE(counts[17], qint64(5 * 1024));
    QCOMPARE(counts[16], qint64(15 * 1024));
    QCOMPARE(counts[15], qint64(35 * 1024));
    QCOMPARE(counts[15] + counts[16] + counts[17] + counts[18], qint64(57344));
    QCOMPARE(counts[0], qint64(2598960 - 57344));
    // Suits do not count in a low, so the 1,024 suit choices of a rank set share one value and the
    // distinct values equal the number of rank sets: 1, 5, 15 and 35.
    QCOMPARE(values.Count(18), 1);
    QCOMPARE(values.Count(17), 5);
    QCOMPARE(values.Count(16), 15);
    QCOMPARE(values.Count(15), 35);
}

// A subset is named by the two positions it leaves out, and these pairs are tried in ascending
// order. Where several subsets tie, the first one found is kept, which settles the expected cards
// in each row and not just the value.
void TestHandEvaluator::bestOfSeven_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<quint32>("expected");
    // The winning subset's cards in their given order; empty for no hand.
    QTest::addColumn<QString>("five");

    QTest::newRow("high card leaves out the two lowest")
        << "3d Ah 9s 2c Kd 7c 5h" << Strength(1, 13, 12, 8, 6, 4) << "Ah 9s Kd 7c 5h";
    QTest::newRow("pair") << "8h Ad 2s 8s Kc 3h 4d" << Strength(2, 7, 13, 12, 3, 0) << "8h Ad 8s Kc 4d";
    // The deuce and the four are left out although the four is higher than the threes. A second
    // pair outranks any kicker, so the search must not just drop the two lowest ranks.
    QTest::newRow("two pairs") << "8h 3c 8s Ad 3h 2d 4s" << Strength(3, 7, 2, 13, 0, 0) << "8h 3c 8s Ad 3h";
    QTest::newRow("three pairs, single kicker")
        << "Ah As Kd Kc 5h 5d Qs" << Strength(3, 13, 12, 11, 0, 0) << "Ah As Kd Kc Qs";
    // The kicker can be either five: the earlier subset leaves out the first
    // five (positions 4 and 6), so the later five is marked.
    QTest::newRow("three pairs, pair kicker")
        << "Ah As Kd Kc 5h 5d 2s" << Strength(3, 13, 12, 4, 0, 0) << "Ah As Kd Kc 5d";
    QTest::newRow("three of a kind") << "8h 2c 8s Kd 8d 3h 4c" << Strength(4, 7, 12, 3, 0, 0) << "8h 8s Kd 8d 4c";
    // Either nine makes the straight; leaving out (0,6) comes before (5,6).
    QTest::newRow("straight with a repeated rank")
        << "9h 5s 6d 7c 8h 9d 2c" << Strength(5, 8, 7, 6, 5, 4) << "5s 6d 7c 8h 9d";
    QTest::newRow("six-high straight beats the wheel")
        << "Ah 2s 3d 4c 5h 6d Kc" << Strength(5, 5, 4, 3, 2, 1) << "2s 3d 4c 5h 6d";
    QTest::newRow("wheel") << "Kd Ah 2s 3d 4c 5h Qc" << Strength(5, 4, 3, 2, 1, 13) << "Ah 2s 3d 4c 5h";
    QTest::newRow("flush of six cards keeps the top five")
        << "2h 5h 9h Jh Kh 3h Ad" << Strength(6, 12, 10, 8, 4, 2) << "5h 9h Jh Kh 3h";
    QTest::newRow("flush beats a straight")
        << "9h Th Js Qh Kd 2h 5h" << Strength(6, 11, 9, 8, 4, 1) << "9h Th Qh 2h 5h";
    QTest::newRow("full house from two triples")
        << "7h 7s 7d 4c 4h 4d Ks" << Strength(7, 6, 3, 0, 0, 0) << "7h 7s 7d 4h 4d";
    // Two triples make a full house with the lower one used as a pair. Three ways to drop a four
    // tie, and leaving out position 3 comes first, so 4h and 4d remain.
    QTest::newRow("full house, higher pair of two")
        << "7h 7s 7d 4c 4h Kd Ks" << Strength(7, 6, 12, 0, 0, 0) << "7h 7s 7d Kd Ks";
    QTest::newRow("four of a kind, paired kicker")
        << "Kh Ks Kd Kc 5h 5d 2s" << Strength(8, 12, 4, 0, 0, 0) << "Kh Ks Kd Kc 5d";
    // Any of the three fives can be the kicker. Leaving out positions 1 and 4 comes first, which
    // keeps the last five, 5d.
    QTest::newRow("four of a kind, triple beside")
        << "Kh 5s Ks Kd 5h Kc 5d" << Strength(8, 12, 4, 0, 0, 0) << "Kh Ks Kd Kc 5d";
    QTest::newRow("steel wheel beats a six-high straight")
        << "Ah 2h 3h 4h 5h 6d 9c" << Strength(9, 4, 3, 2, 1, 13) << "Ah 2h 3h 4h 5h";
    QTest::newRow("straight flush in a seven-card flush")
        << "2s 9s Ts Js Qs Ks 3s" << Strength(9, 12, 11, 10, 9, 8) << "9s Ts Js Qs Ks";
    QTest::newRow("royal flush") << "9s Ts Js Qs Ks As 2d" << Strength(10, 13, 12, 11, 10, 9) << "Ts Js Qs Ks As";

    // Unknown cards (no card, face down, out of range) make no hand of their own.
    QTest::newRow("five known cards") << "Ah Kh -- -- Qh Jh Th" << Strength(10, 13, 12, 11, 10, 9) << "Ah Kh Qh Jh Th";
    QTest::newRow("six known, face down card left out")
        << "Ah Ad #254 2c Kd Ks 9h" << Strength(3, 13, 12, 8, 0, 0) << "Ah Ad Kd Ks 9h";
    // By the arithmetic of the deck, 52 % 13 = 0 would make this byte an ace. Taken so, the hand
    // would be aces and kings; as no card, it is a pair of kings with an ace kicker.
    QTest::newRow("card 52 is no card") << "#52 Ad 3c 2c Kd Ks 9h" << Strength(2, 12, 13, 8, 2, 0) << "Ad 3c Kd Ks 9h";
    // Two aces and two kings are known, yet each subset of five holds at least one unknown card.
    // The search rates complete hands only, so the result is 0 and not two pair.
    QTest::newRow("four known cards") << "Ah Ad -- #254 -- Kd Ks" << quint32(0) << "";
    QTest::newRow("no card at all") << "-- -- -- -- -- -- --" << quint32(0) << "";
    // A card given twice makes every subset holding both copies worth 0.
    QTest::newRow("repeated card") << "Ah Ah Ad 2c Kd Ks 9h" << Strength(3, 13, 12, 8, 0, 0) << "Ah Ad Kd Ks 9h";
}

// Checks the return value, the strength in the record and the marked cards, then runs the same
// seven cards through the one-by-one search. That second run also guards the rows themselves
// against a wrong expectation.
void TestHandEvaluator::bestOfSeven()
{
    QFETCH(QString, cards);
    QFETCH(quint32, expected);
    QFETCH(QString, five);

    QVector<unsigned char> given;
    // A part such as "#254" is a raw byte written as a number, for values that have no card name.
    // Anything else goes through the card notation.
    for (const QString& card : cards.split(QLatin1Char(' ')))
        given << (card.startsWith(QLatin1Char('#')) ? static_cast<unsigned char>(card.mid(1).toInt())
                                                    : CardNotation::Card(card));
    QCOMPARE(given.size(), 7);
    unsigned char c[7];
    std::copy(given.begin(), given.end(), c);

    CHandEvaluator::HandStrength record;
    // Fills the card places with 40 to 44 beforehand. With no hand the strength becomes 0 but the
    // cards must keep these numbers, which is why an empty list of five stands for 40 to 44 below.
    for (int i = 0; i < 5; ++i)
        record.ucCards[i] = quint8(40 + i);
    QCOMPARE(CHandEvaluator::GetBestHighHandOfSeven(c[0], c[1], c[2], c[3], c[4], c[5], c[6], &record), expected);
    QCOMPARE(record.ulStrength, expected);
    const QVector<unsigned char> marked = five.isEmpty() ? QVector<unsigned char>{40, 41, 42, 43, 44} : Cards(five);
    QCOMPARE(QVector<unsigned char>(record.ucCards, record.ucCards + 5), marked);
    // The subsets one by one agree, cards and order included.
    const CHandEvaluator::HandStrength oneByOne = BestOfSevenOneByOne(c);
    QCOMPARE(oneByOne.ulStrength, expected);
    // The one-by-one record was not filled with 40 to 44, so its cards are comparable only where a
    // hand was found.
    if (expected)
        QCOMPARE(QVector<unsigned char>(oneByOne.ucCards, oneByOne.ucCards + 5), marked);
}

// A null record is allowed: the value is returned and no cards are written. The second hand adds
// an unknown card, so that case is tried without a record too.
void TestHandEvaluator::bestOfSevenWithoutRecord()
{
    const QVector<unsigned char> c = Cards("9h 5s 6d 7c 8h 9d 2c");
    QCOMPARE(CHandEvaluator::GetBestHighHandOfSeven(c[0], c[1], c[2], c[3], c[4], c[5], c[6], nullptr),
             Strength(5, 8, 7, 6, 5, 4));
    const QVector<unsigned char> unknown = Cards("9h -- 6d 7c 8h 9d 5c");
    QCOMPARE(CHandEvaluator::GetBestHighHandOfSeven(unknown[0], unknown[1], unknown[2], unknown[3], unknown[4],
                                                    unknown[5], unknown[6], nullptr),
             Strength(5, 8, 7, 6, 5, 4));
}

// Random deals, with every kind of hand and plenty of ties: the search must
// name the same value and the same five cards, in the same order, as the
// subsets rated one by one.
void TestHandEvaluator::bestOfSevenMatchesTheSubsetsOneByOne()
{
    // A fixed seed makes a failure repeatable. The generator's numbers are set by the C++ standard
    // while std::shuffle's use of them is not, so another standard library may deal other hands.
    std::mt19937 random(7);
    std::array<unsigned char, 52> deck;
    for (int i = 0; i < 52; ++i)
        deck[size_t(i)] = static_cast<unsigned char>(i);
    qint64 categories[11] = {};
    int mismatches = 0;
    QString firstMismatch;
    for (int deal = 0; deal < 150000; ++deal) {
        unsigned char c[7];
        // Most deals from a full deck; some from a short deck of few ranks,
        // which gives full houses, quads and three pairs often.
        const int ranks = deal % 4 == 0 ? 4 : 13;
        int n = 0;
        std::shuffle(deck.begin(), deck.end(), random);
        for (unsigned char card : deck) {
            if (card % 13 < ranks && n < 7)
                c[n++] = card;
        }
        // A few deals with unknown or repeated cards.
        if (deal % 50 == 1)
            c[random() % 7] = deal % 100 == 1 ? 255 : 254;
        // Copies one card over another. Both picks may hit the same position, and then the deal
        // stays as it was; otherwise six different cards are left, which still make a hand.
        if (deal % 50 == 2)
            c[random() % 7] = c[random() % 7];
        const CHandEvaluator::HandStrength expected = BestOfSevenOneByOne(c);
        const CHandEvaluator::HandStrength found = BestOfSeven(c);
        // The cap keeps the index inside the eleven entries should a strength come back with a
        // larger category.
        ++categories[qMin<quint32>(expected.ulStrength >> 24, 10)];
        // The count goes up only for a differing hand, because && skips its right side otherwise,
        // and the text is built for the first difference alone.
        if (!SameHand(found, expected) && mismatches++ == 0)
            firstMismatch =
                QStringLiteral("deal %1: %2 instead of %3").arg(deal).arg(HandText(found), HandText(expected));
    }
    QVERIFY2(mismatches == 0, qPrintable(firstMismatch));
    // A run without, say, a royal flush would leave that category untested, so each category from
    // 1 to 10 must have turned up at least once.
    for (int category = 1; category <= 10; ++category)
        QVERIFY2(categories[category] > 0, qPrintable(QString::number(category)));
}

QTEST_APPLESS_MAIN(TestHandEvaluator)
#include "tst_handevaluator.moc"
