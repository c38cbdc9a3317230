#include "CHandEvaluator.h"

#include "GameCards.h"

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

struct CardTables
{
    // Rank bit of every byte value; 0 for the bytes above 51 (no card).
    quint16 highBit[256] = {};
    // Bit of the ace-low value (ace bit 0 ... king bit 12).
    quint16 lowBit[52] = {};
    quint8 suit[52] = {};
};

constexpr CardTables MakeCardTables()
{
    CardTables t;
    for (int card = 0; card < 52; ++card) {
        const int rank = card % 13;
        const int aceHigh = rank == 0 ? 13 : rank;
        t.highBit[card] = quint16(1u << (aceHigh - 1));
        t.lowBit[card] = quint16(1u << rank);
        t.suit[card] = quint8(card / 13);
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
