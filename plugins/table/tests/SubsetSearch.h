#pragma once

// The best five of seven cards as the hold'em search is defined, step by
// step, for the tests and the benchmark: the 21 subsets that leave out the
// positions i < j in the order (0,1), (0,2) ... (5,6), each rated with the
// given five-card rating, the first of the highest value kept.

#include "CHandEvaluator.h"

#include <algorithm>

namespace SubsetSearch {

template <typename Cards, typename Rate>
quint32 BestOfSeven(const Cards& c, CHandEvaluator::HandStrength* out, Rate rate)
{
    quint32 best = 0;
    unsigned char bestCards[5] = {255, 255, 255, 255, 255};
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 7; ++j) {
            unsigned char five[5];
            int n = 0;
            for (int k = 0; k < 7; ++k) {
                if (k != i && k != j)
                    five[n++] = c[k];
            }
            const quint32 value = rate(five);
            if (value > best) {
                best = value;
                std::copy(five, five + 5, bestCards);
            }
        }
    }
    if (out) {
        if (best)
            std::copy(bestCards, bestCards + 5, out->ucCards);
        out->ulStrength = best;
    }
    return best;
}

} // namespace SubsetSearch
