/*
 * Defines the lookup tables that turn a card index into its rank, its suit and its English names.
 * Macros write the thirteen ranks once and repeat them for each suit, so the tables share one
 * layout and a rank below 13 can also serve as an index. The strings are built at load time, so
 * static initialisers in other source files must not count on them being ready.
 */
#include "GameCards.h"

namespace GameCards {

// Thirteen ranks repeated for the four suits.
#define GC_RANKS(a, b, c, d, e, f, g, h, i, j, k, l, m) a, b, c, d, e, f, g, h, i, j, k, l, m
// Each repeat needs exactly thirteen values, so a missing or extra rank stops the build instead of
// shifting the later suits.
#define GC_FOUR_SUITS(...) GC_RANKS(__VA_ARGS__), GC_RANKS(__VA_ARGS__), GC_RANKS(__VA_ARGS__), GC_RANKS(__VA_ARGS__)
// The suit tables hold one value thirteen times before the next suit begins.
#define GC_SUIT(s) s, s, s, s, s, s, s, s, s, s, s, s, s

// Only the ace differs from the ace-low table: cards 0, 13, 26 and 39 hold 13 and so compare above
// the king's 12.
const unsigned char ucCardValuesAceHigh[CardCount] = {GC_FOUR_SUITS(13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)};
const unsigned char ucCardValuesAceLow[CardCount] = {GC_FOUR_SUITS(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)};
const unsigned char ucCardSuits[CardCount] = {GC_SUIT(0), GC_SUIT(1), GC_SUIT(2), GC_SUIT(3)};

// Built from Latin-1 literals when the binary loads. (String literals made at
// compile time would add exported weak helpers and process-wide unique data to
// every binary that carries the tables.)
#define GC_S(a, b, c, d, e, f, g, h, i, j, k, l, m)                                                                    \
    QString(QLatin1String(a)), QString(QLatin1String(b)), QString(QLatin1String(c)), QString(QLatin1String(d)),        \
        QString(QLatin1String(e)), QString(QLatin1String(f)), QString(QLatin1String(g)), QString(QLatin1String(h)),    \
        QString(QLatin1String(i)), QString(QLatin1String(j)), QString(QLatin1String(k)), QString(QLatin1String(l)),    \
        QString(QLatin1String(m))
#define GC_S_FOUR_SUITS(...) GC_S(__VA_ARGS__), GC_S(__VA_ARGS__), GC_S(__VA_ARGS__), GC_S(__VA_ARGS__)
#define GC_S_SUIT(s) GC_S(s, s, s, s, s, s, s, s, s, s, s, s, s)

const QString strCardNames[CardCount] = {GC_S_FOUR_SUITS("ace", "two", "three", "four", "five", "six", "seven", "eight",
                                                         "nine", "ten", "jack", "queen", "king")};
const QString strCardShortNames[CardCount] = {
    GC_S_FOUR_SUITS("A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K")};
// Indexed by the whole card: 0 to 12 give "h" and 39 to 51 give "c".
const QString strCardShortSuits[CardCount] = {GC_S_SUIT("h"), GC_S_SUIT("s"), GC_S_SUIT("d"), GC_S_SUIT("c")};
const QString strCardNamesPlural[CardCount] = {GC_S_FOUR_SUITS("aces", "twos", "threes", "fours", "fives", "sixes",
                                                               "sevens", "eights", "nines", "tens", "jacks", "queens",
                                                               "kings")};

#undef GC_S
#undef GC_S_FOUR_SUITS
#undef GC_S_SUIT
#undef GC_RANKS
#undef GC_FOUR_SUITS
#undef GC_SUIT

} // namespace GameCards
