#include "CHandEvaluator.h"

#include "GameCards.h"

#include <QtAlgorithms>

#include <algorithm>

// The five-card ratings work on 13-bit rank masks instead of sorting: bit b
// stands for the ace-high value b + 1 (deuce bit 0 ... ace bit 12), so the
// highest set bit is the best rank. Every table below is built at compile time;
// the ratings are a handful of lookups and bit operations, and give exactly the
// values of the sort-and-compare rating they replace.
namespace {

constexpr quint32 kSlotMask = 0xFFFFF;
constexpr quint16 kWheelMask = 0x100F;    // ace, deuce, three, four, five
constexpr quint16 kBroadwayMask = 0x1F00; // ten to ace
constexpr quint32 kWheelSlots = 0x4321D;  // five, four, three, deuce, then the ace
constexpr quint32 kStraightFlag = 1u << 31;

constexpr quint32 Category(quint32 category)
{
    return category << 24;
}

constexpr quint64 kNoCardBit = quint64(1) << 52;

struct CardTables
{
    // Rank bit of every byte value; 0 for the bytes above 51 (no card).
    quint16 highBit[256] = {};
    // Bit of the ace-low value (ace bit 0 ... king bit 12).
    quint16 lowBit[52] = {};
    // For the best-hand search, of every byte value (0 for the bytes above 51
    // unless said otherwise): the suit; the card's own bit in a set of cards
    // (bit 52 for the bytes above 51); a 1 in the rank's 4-bit counter of a
    // 64-bit word of counters (counter b for rank bit b); a 1 in the suit's
    // 8-bit counter of a 32-bit word.
    quint8 suit[256] = {};
    quint64 cardBit[256] = {};
    quint64 rankCounter[256] = {};
    quint32 suitCounter[256] = {};
};

constexpr CardTables MakeCardTables()
{
    CardTables t;
    for (int card = 52; card < 256; ++card)
        t.cardBit[card] = kNoCardBit;
    for (int card = 0; card < 52; ++card) {
        const int rank = card % 13;
        const int aceHigh = rank == 0 ? 13 : rank;
        t.highBit[card] = quint16(1u << (aceHigh - 1));
        t.lowBit[card] = quint16(1u << rank);
        t.suit[card] = quint8(card / 13);
        t.cardBit[card] = quint64(1) << card;
        t.rankCounter[card] = quint64(1) << (4 * (aceHigh - 1));
        t.suitCounter[card] = 1u << (8 * (card / 13));
    }
    return t;
}

// For every rank mask: the ranks of its highest five bits as slots 0 to 4
// (ace-high values, the highest in slot 0, unused slots 0), and kStraightFlag
// when the mask is five neighbouring ranks.
struct SlotTable
{
    quint32 entry[8192] = {};
};

constexpr SlotTable MakeSlotTable()
{
    SlotTable t;
    for (int mask = 1; mask < 8192; ++mask) {
        quint32 slotBits = 0;
        int slot = 0;
        for (int bit = 12; bit >= 0 && slot < 5; --bit) {
            if (mask & (1 << bit)) {
                slotBits |= quint32(bit + 1) << (16 - 4 * slot);
                ++slot;
            }
        }
        for (int low = 0; low <= 8; ++low) {
            if (mask == (0x1F << low))
                slotBits |= kStraightFlag;
        }
        t.entry[mask] = slotBits;
    }
    return t;
}

// Eight-or-better lows by ace-low rank mask (ace bit 0 ... eight bit 7): the
// value of five different ranks, 0 for fewer.
struct LowTable
{
    quint32 value[256] = {};
};

constexpr LowTable MakeLowTable()
{
    LowTable t;
    for (int mask = 0; mask < 256; ++mask) {
        int count = 0;
        int highest = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (mask & (1 << bit)) {
                ++count;
                highest = bit;
            }
        }
        if (count != 5 || highest < 4)
            continue;
        // Eight high is category 15 ... five high 18.
        quint32 value = Category(quint32(15 + 7 - highest));
        int slot = 0;
        for (int bit = 7; bit >= 0; --bit) {
            if (mask & (1 << bit)) {
                value |= quint32(7 - bit) << (16 - 4 * slot);
                ++slot;
            }
        }
        t.value[mask] = value;
    }
    return t;
}

constexpr CardTables kCards = MakeCardTables();
constexpr SlotTable kSlots = MakeSlotTable();
constexpr LowTable kLow = MakeLowTable();

inline quint32 Slots(quint32 mask)
{
    return kSlots.entry[mask] & kSlotMask;
}

// Slot fields of a strength value.
constexpr quint32 kSlot1Field = 0x0F000;
constexpr quint32 kSlot2Field = 0x00F00;
constexpr quint32 kSlots12Field = 0x0FF00;
constexpr quint32 kSlots123Field = 0x0FFF0;

inline quint32 HighestBit(quint32 mask)
{
    return mask ? 1u << (31 - qCountLeadingZeroBits(mask)) : 0;
}

// The five ranks of the best straight in a rank mask, the wheel included; 0 for none.
inline quint32 BestStraight(quint32 mask)
{
    const quint32 runs = mask & (mask >> 1) & (mask >> 2) & (mask >> 3) & (mask >> 4);
    if (runs)
        return 0x1Fu << (31 - qCountLeadingZeroBits(runs));
    return (mask & kWheelMask) == kWheelMask ? kWheelMask : 0;
}

inline quint32 StraightSlots(quint32 straight)
{
    return straight == kWheelMask ? kWheelSlots : Slots(straight);
}

// How many cards of the rank in each slot a five-card hand of a high category holds.
constexpr quint8 kCardsPerSlot[11][5] = {
    {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 1, 1, 1, 0}, {2, 2, 1, 0, 0}, {3, 1, 1, 0, 0}, {1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1}, {3, 2, 0, 0, 0}, {4, 1, 0, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1},
};

// Where the kickers of high card, a pair, two pairs and three of a kind go.
constexpr int kKickerShift[5] = {0, 0, 4, 8, 4};
constexpr quint32 kKickerFields[5] = {0, kSlotMask, kSlots123Field, kSlot2Field, kSlots12Field};

inline bool HasRepeatedCard(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4, unsigned char c5)
{
    // Bitwise or on purpose: no branches for the common case of five distinct cards.
    return (c1 == c2) | (c1 == c3) | (c1 == c4) | (c1 == c5) | (c2 == c3) | (c2 == c4) | (c2 == c5) | (c3 == c4) |
           (c3 == c5) | (c4 == c5);
}

} // namespace

void CHandEvaluator::SetHandStrengthValue(int slot, HandStrengthValue* value, unsigned char rank)
{
    if (!value || slot < 0 || slot > 4)
        return;
    const int shift = 16 - 4 * slot;
    value->ulValue = (value->ulValue & ~(quint32(0xF) << shift)) | (quint32(rank & 0xF) << shift);
}

quint32 CHandEvaluator::GetHighHandStrength(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4,
                                            unsigned char c5, HandStrength* /*strength*/, bool aceLowStraight)
{
    const quint32 b1 = kCards.highBit[c1];
    const quint32 b2 = kCards.highBit[c2];
    const quint32 b3 = kCards.highBit[c3];
    const quint32 b4 = kCards.highBit[c4];
    const quint32 b5 = kCards.highBit[c5];
    if (!b1 || !b2 || !b3 || !b4 || !b5 || HasRepeatedCard(c1, c2, c3, c4, c5))
        return 0;

    // Ranks seen at least once, twice, three and four times.
    quint32 once = b1;
    quint32 twice = once & b2;
    once |= b2;
    quint32 thrice = twice & b3;
    twice |= once & b3;
    once |= b3;
    quint32 four = thrice & b4;
    thrice |= twice & b4;
    twice |= once & b4;
    once |= b4;
    four |= thrice & b5;
    thrice |= twice & b5;
    twice |= once & b5;
    once |= b5;

    if (!twice) {
        const quint32 entry = kSlots.entry[once];
        quint32 slotBits = entry & kSlotMask;
        bool straight = (entry & kStraightFlag) != 0;
        if (aceLowStraight && once == kWheelMask) {
            straight = true;
            slotBits = kWheelSlots;
        }
        const quint8 s = kCards.suit[c1];
        const bool flush =
            (kCards.suit[c2] == s) & (kCards.suit[c3] == s) & (kCards.suit[c4] == s) & (kCards.suit[c5] == s);
        quint32 category;
        if (straight)
            category = flush ? (once == kBroadwayMask ? 10 : 9) : 5;
        else
            category = flush ? 6 : 1;
        return Category(category) | slotBits;
    }
    if (four)
        return Category(8) | Slots(four) | (Slots(once & ~four) >> 4);
    if (thrice) {
        const quint32 pair = twice & ~thrice;
        if (pair)
            return Category(7) | Slots(thrice) | (Slots(pair) >> 4);
        return Category(4) | Slots(thrice) | (Slots(once & ~thrice) >> 4);
    }
    const quint32 kickers = once & ~twice;
    if (twice & (twice - 1)) // two pair bits
        return Category(3) | Slots(twice) | (Slots(kickers) >> 8);
    return Category(2) | Slots(twice) | (Slots(kickers) >> 4);
}

quint32 CHandEvaluator::GetLowHandStrength(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4,
                                           unsigned char c5, HandStrength* /*strength*/)
{
    if (c1 > 51 || c2 > 51 || c3 > 51 || c4 > 51 || c5 > 51)
        return 0;
    // A card given twice pairs its own rank, and a pair is no low: the table
    // gives 0 for fewer than five ranks, so repeats need no test of their own.
    const quint32 mask =
        quint32(kCards.lowBit[c1]) | kCards.lowBit[c2] | kCards.lowBit[c3] | kCards.lowBit[c4] | kCards.lowBit[c5];
    return mask < 256 ? kLow.value[mask] : 0;
}

quint32 CHandEvaluator::GetUnfinishedHighHandStrength(HandStrength* strength, unsigned char c1, unsigned char c2,
                                                      unsigned char c3, unsigned char c4)
{
    // Any byte above 51 is no card, not only 255: a face-down marker (254) must
    // never reach the rank table.
    const unsigned char given[4] = {c1, c2, c3, c4};
    unsigned char values[4];
    int n = 0;
    for (unsigned char card : given) {
        if (card <= 51)
            values[n++] = GameCards::ucCardValuesAceHigh[card];
    }
    // Insertion sort, lowest first.
    for (int i = 1; i < n; ++i) {
        const unsigned char v = values[i];
        int j = i - 1;
        for (; j >= 0 && values[j] > v; --j)
            values[j + 1] = values[j];
        values[j + 1] = v;
    }
    // Pair list from the top down.
    unsigned char pairs[3];
    int pairCount = 0;
    for (int i = n - 2; i >= 0; --i) {
        if (values[i] == values[i + 1])
            pairs[pairCount++] = values[i];
    }

    HandStrengthValue value;
    switch (pairCount) {
    case 0:
        // No card at all is no hand.
        if (n > 0) {
            value.ulValue = Category(1);
            SetHandStrengthValue(0, &value, values[n - 1]);
        }
        break;
    case 1:
        value.ulValue = Category(2);
        SetHandStrengthValue(0, &value, pairs[0]);
        break;
    case 2:
        if (pairs[0] == pairs[1]) {
            value.ulValue = Category(4);
            SetHandStrengthValue(0, &value, pairs[0]);
        } else {
            value.ulValue = Category(3);
            SetHandStrengthValue(0, &value, pairs[0]);
            SetHandStrengthValue(1, &value, pairs[1]);
        }
        break;
    default:
        value.ulValue = Category(8);
        SetHandStrengthValue(0, &value, pairs[0]);
        break;
    }

    if (strength) {
        strength->ulStrength = value.ulValue;
        for (int i = 0; i < 4; ++i)
            strength->ucCards[i] = given[i];
    }
    return value.ulValue;
}

namespace {

// The subsets one by one, as the search is defined; taken for hands with an
// unknown or repeated card, where the ranks alone do not tell the subsets apart.
quint32 BestHighHandOfSevenOneByOne(const unsigned char (&c)[7], CHandEvaluator::HandStrength* best)
{
    quint32 bestValue = 0;
    unsigned char bestCards[5] = {255, 255, 255, 255, 255};
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 7; ++j) {
            unsigned char five[5];
            int n = 0;
            for (int k = 0; k < 7; ++k) {
                if (k != i && k != j)
                    five[n++] = c[k];
            }
            const quint32 value =
                CHandEvaluator::GetHighHandStrength(five[0], five[1], five[2], five[3], five[4], nullptr, true);
            if (value > bestValue) {
                bestValue = value;
                std::copy(five, five + 5, bestCards);
            }
        }
    }
    if (best) {
        if (bestValue)
            std::copy(bestCards, bestCards + 5, best->ucCards);
        best->ulStrength = bestValue;
    }
    return bestValue;
}

} // namespace

// Seven distinct cards are rated once, as a whole, with the masks of the
// five-card rating, instead of 21 times; the subsets are then only needed to
// name the winning cards. The best value fixes the ranks of its five cards
// (and, for a flush, the suit, which with seven cards only one suit can have
// five times), and a subset is worth the best value exactly when its cards
// have those ranks: a subset with those ranks that rated higher would beat the
// best. The subsets come in the order of the pairs left out, so the first
// winning subset leaves out the earliest cards it can spare: of each rank with
// more cards than the hand holds, the earliest ones. Where every spare card is
// the only one of its rank the order cannot matter.
quint32 CHandEvaluator::GetBestHighHandOfSeven(unsigned char c0, unsigned char c1, unsigned char c2, unsigned char c3,
                                               unsigned char c4, unsigned char c5, unsigned char c6, HandStrength* best)
{
    const unsigned char c[7] = {c0, c1, c2, c3, c4, c5, c6};

    // Added and or-ed, the card bits differ when a card repeats.
    quint64 seen = 0;
    quint64 added = 0;
    quint32 once = 0;
    quint32 twice = 0;
    quint32 thrice = 0;
    quint32 four = 0;
    quint32 suitCounters = 0; // cards per suit, 8 bits each
    for (unsigned char card : c) {
        seen |= kCards.cardBit[card];
        added += kCards.cardBit[card];
        const quint32 b = kCards.highBit[card];
        four |= thrice & b;
        thrice |= twice & b;
        twice |= once & b;
        once |= b;
        suitCounters += kCards.suitCounter[card];
    }
    if ((seen != added) | (seen >= kNoCardBit))
        return BestHighHandOfSevenOneByOne(c, best);

    // A suit counter of 5 or more reaches 8 with 3 added; 7 cards never carry.
    const quint32 fiveOfASuit = (suitCounters + 0x03030303u) & 0x08080808u;
    const quint32 straight = BestStraight(once);
    const bool fullHouse = (thrice != 0) & (((twice & ~thrice) != 0) | ((thrice & (thrice - 1)) != 0));
    const quint32 upperPairs = twice & (twice - 1);
    const bool threePairs = (upperPairs & (upperPairs - 1)) != 0;

    unsigned char five[8]; // the spare places take the writes after the fifth
    int n = 0;
    if (!(fiveOfASuit | four | straight) & !fullHouse & !threePairs) {
        // High card, a pair, two pairs and three of a kind make most hands and
        // follow each other at random, so they are rated without branches: the
        // rank group (pairs or trips) fills the first slots, the kickers the rest.
        const bool trips = thrice != 0;
        const quint32 group = trips ? thrice : twice;
        const quint32 category = trips ? 4 : 1 + quint32(twice != 0) + quint32(upperPairs != 0);
        const quint32 value = Category(category) | Slots(group) |
                              ((Slots(once & ~group) >> kKickerShift[category]) & kKickerFields[category]);
        if (!best)
            return value;
        // Each of these hands leaves out its two lowest single cards.
        const quint32 singles = once & ~twice;
        const quint32 lowest = singles & (0u - singles);
        const quint32 rest = singles ^ lowest;
        const quint32 spare = lowest | (rest & (0u - rest));
        for (unsigned char card : c) {
            five[n] = card;
            n += (kCards.highBit[card] & spare) == 0;
        }
        Q_ASSERT(n == 5);
        std::copy(five, five + 5, best->ucCards);
        best->ulStrength = value;
        return value;
    }

    const int flushSuit = fiveOfASuit ? int(qCountTrailingZeroBits(fiveOfASuit) / 8) : -1;
    quint32 suitRanks = 0;
    for (unsigned char card : c) {
        if (kCards.suit[card] == flushSuit)
            suitRanks |= kCards.highBit[card];
    }
    quint32 value = 0;
    quint32 flushCards = 0; // the ranks of the flush suit's cards that make the hand
    if (const quint32 straightFlush = BestStraight(suitRanks)) {
        value = Category(straightFlush == kBroadwayMask ? 10 : 9) | StraightSlots(straightFlush);
        flushCards = straightFlush;
    } else if (four) {
        value = Category(8) | Slots(four) | ((Slots(once & ~four) >> 4) & kSlot1Field);
    } else if (fullHouse) {
        const quint32 trips = HighestBit(thrice);
        value = Category(7) | Slots(trips) | ((Slots(twice & ~trips) >> 4) & kSlot1Field);
    } else if (flushSuit >= 0) {
        value = Category(6) | Slots(suitRanks);
        flushCards = suitRanks;
        while (qPopulationCount(flushCards) > 5)
            flushCards &= flushCards - 1;
    } else if (straight) {
        value = Category(5) | StraightSlots(straight);
    } else {
        // Three pairs: the lowest can only be the kicker.
        value = Category(3) | Slots(upperPairs) | ((Slots(once & ~upperPairs) >> 8) & kSlot2Field);
    }
    if (!best)
        return value;

    if (flushCards) {
        // Flushes and straight flushes: the one subset of the suit's cards of those ranks.
        for (unsigned char card : c) {
            five[n] = card;
            n += (kCards.suit[card] == flushSuit) & ((kCards.highBit[card] & flushCards) != 0);
        }
    } else {
        // The cards each rank has beyond the hand's five; the earliest of them are left out.
        quint64 surplus = 0;
        for (unsigned char card : c)
            surplus += kCards.rankCounter[card];
        const quint8* perSlot = kCardsPerSlot[value >> 24];
        for (int slot = 0; slot < 5; ++slot) {
            const quint32 rank = (value >> (16 - 4 * slot)) & 0xF; // 1 to 13, 0 in an unused slot
            surplus -= (quint64(perSlot[slot]) << (4 * rank)) >> 4;
        }
        for (unsigned char card : c) {
            const quint64 one = kCards.rankCounter[card];
            const bool spare = (surplus & (one * 0xF)) != 0;
            surplus -= spare ? one : 0;
            five[n] = card;
            n += !spare;
        }
    }
    Q_ASSERT(n == 5);
    std::copy(five, five + 5, best->ucCards);
    best->ulStrength = value;
    return value;
}
