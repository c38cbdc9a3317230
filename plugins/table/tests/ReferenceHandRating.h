/*
 * Rates five cards as one number, so that two hands are compared by comparing their ratings, the
 * higher being better. High and Low work alike: they reject invalid cards with 0, turn the cards
 * into values, sort these, and hand a category and five tie-breaking slots to Pack. High finds its
 * category from equal neighbours, straights and flushes, Low from its highest value alone.
 */
#pragma once

// The plain sort-and-compare hand rating, written step by step for the tests
// and the benchmark: the fast evaluator must give the same value for every hand.

#include "GameCards.h"

#include <QtGlobal>

namespace ReferenceHandRating {

// The category lies above the slots and slot 0 above slot 1, so a later slot decides only when all
// before it are equal. Slots must stay below 16 to keep to their four bits. Category 2 with slots
// 13, 12, 11, 10, 0 gives 0x020DCBA0.
inline quint32 Pack(quint32 category, const quint32 (&slotBits)[5])
{
    return (category << 24) | (slotBits[0] << 16) | (slotBits[1] << 12) | (slotBits[2] << 8) | (slotBits[3] << 4) |
           slotBits[4];
}

inline bool Invalid(const unsigned char (&cards)[5])
{
    for (int i = 0; i < 5; ++i) {
        if (cards[i] > 51)
            return true;
        for (int j = i + 1; j < 5; ++j) {
            if (cards[i] == cards[j])
                return true;
        }
    }
    return false;
}

inline void SortAscending(unsigned char (&values)[5])
{
    for (int i = 1; i < 5; ++i) {
        for (int j = i; j > 0 && values[j - 1] > values[j]; --j)
            qSwap(values[j - 1], values[j]);
    }
}

inline quint32 High(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4, unsigned char c5,
                    bool aceLowStraight)
{
    const unsigned char cards[5] = {c1, c2, c3, c4, c5};
    if (Invalid(cards))
        return 0;
    unsigned char r[5];
    for (int i = 0; i < 5; ++i)
        r[i] = GameCards::ucCardValuesAceHigh[cards[i]];
    SortAscending(r);

    // Equal neighbours, highest first: one entry is a pair, two are two pairs or three of a kind,
    // three are a full house or four of a kind. Three places suffice because Invalid has ruled out
    // repeated cards.
    quint32 pairs[3];
    int pairCount = 0;
    for (int i = 3; i >= 0; --i) {
        if (r[i] == r[i + 1])
            pairs[pairCount++] = r[i];
    }

    quint32 slotBits[5] = {0, 0, 0, 0, 0};
    // The values that are not in the pair list, highest first.
    auto others = [&](int first) {
        int slot = first;
        for (int i = 4; i >= 0; --i) {
            bool paired = false;
            for (int p = 0; p < pairCount; ++p)
                paired |= pairs[p] == r[i];
            if (!paired)
                slotBits[slot++] = r[i];
        }
    };

    switch (pairCount) {
    case 0: {
        bool straight = r[1] == r[0] + 1 && r[2] == r[0] + 2 && r[3] == r[0] + 3 && r[4] == r[0] + 4;
        // Ace to five: the ace counts 13 here, so the test for consecutive values misses it.
        const bool wheel = r[0] == 1 && r[1] == 2 && r[2] == 3 && r[3] == 4 && r[4] == 13;
        bool wheelCounted = false;
        if (aceLowStraight && wheel) {
            straight = true;
            wheelCounted = true;
        }
        const unsigned char suit = GameCards::ucCardSuits[cards[0]];
        bool flush = true;
        for (int i = 1; i < 5; ++i)
            flush = flush && GameCards::ucCardSuits[cards[i]] == suit;
        quint32 category = 1;
        if (straight && flush)
            category = r[0] == 9 ? 10 : 9;
        else if (flush)
            category = 6;
        else if (straight)
            category = 5;
        if (wheelCounted) {
            // The ace goes last, so this straight ranks by its five (4) and below the one up to
            // the six, whose first slot is 5.
            const quint32 wheelSlots[5] = {4, 3, 2, 1, 13};
            return Pack(category, wheelSlots);
        }
        for (int i = 0; i < 5; ++i)
            slotBits[i] = r[4 - i];
        return Pack(category, slotBits);
    }
    case 1:
        slotBits[0] = pairs[0];
        others(1);
        return Pack(2, slotBits);
    case 2:
        slotBits[0] = pairs[0];
        if (pairs[0] == pairs[1]) {
            others(1);
            return Pack(4, slotBits);
        }
        slotBits[1] = pairs[1];
        others(2);
        return Pack(3, slotBits);
    default:
        if (pairs[0] == pairs[1] && pairs[1] == pairs[2]) {
            slotBits[0] = pairs[0];
            others(1);
            return Pack(8, slotBits);
        }
        // The value the list holds twice is the three of a kind.
        if (pairs[0] == pairs[1]) {
            // Kings over deuces list 12, 12, 1 and give slots 12, 1; deuces over kings list 12, 1,
            // 1 and give 1, 12.
            slotBits[0] = pairs[0];
            slotBits[1] = pairs[2];
        } else {
            slotBits[0] = pairs[1];
            slotBits[1] = pairs[0];
        }
        return Pack(7, slotBits);
    }
}

// Returns 0 for a hand that does not qualify: a repeated value or a highest one above 7. Straights
// and flushes are not looked at.
inline quint32 Low(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4, unsigned char c5)
{
    const unsigned char cards[5] = {c1, c2, c3, c4, c5};
    if (Invalid(cards))
        return 0;
    unsigned char v[5];
    for (int i = 0; i < 5; ++i)
        v[i] = GameCards::ucCardValuesAceLow[cards[i]];
    SortAscending(v);
    for (int i = 0; i < 4; ++i) {
        if (v[i] == v[i + 1])
            return 0;
    }
    if (v[4] < 4 || v[4] > 7)
        return 0;
    // Lower cards must give a higher number, so values are subtracted from 7. The values 0 to 4
    // give category 18 and slots 3, 4, 5, 6, 7, packed as 0x12034567; a highest value of 7 gives
    // category 15.
    const quint32 category = 15 + (7 - v[4]);
    quint32 slotBits[5];
    for (int i = 0; i < 5; ++i)
        slotBits[i] = quint32(7 - v[4 - i]);
    return Pack(category, slotBits);
}

} // namespace ReferenceHandRating
