// The badugi rating and its text. Compiled optimised: it runs for every
// hand change and in replays, and its tests rate every four-card hand.
#include "CGameBadugi.h"
#include "GameCards.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

// Division by 13 gives the suit and the remainder the rank. Card 0 thus gets bits 1 to 12 for its
// suit and 13, 26 and 39 for its rank. Its own bit stays out, or IsBadugi would reject every set.
constexpr quint64 MatchingMask(int card)
{
    quint64 mask = 0;
    for (int other = 0; other < GameCards::CardCount; ++other) {
        if (other != card && (other / 13 == card / 13 || other % 13 == card % 13))
            mask |= quint64(1) << other;
    }
    return mask;
}

template <std::size_t... I> constexpr std::array<quint64, GameCards::CardCount> MatchingTable(std::index_sequence<I...>)
{
    return {{MatchingMask(int(I))...}};
}

// Built at compile time, so the public table filled from it doesn't depend on the order in which
// static objects are initialised.
constexpr std::array<quint64, GameCards::CardCount> kMatching =
    MatchingTable(std::make_index_sequence<GameCards::CardCount>{});

// Places of the sorted cards, lowest first, in the order they are tried.
constexpr int kThreeSets[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
// Pairs with a lower highest place come first: those within places 0 to 2 precede those using
// place 3.
constexpr int kTwoSets[6][2] = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};

struct SSorted
{
    quint8 cards[4];

    quint8 Low(int place) const { return GameCards::ucCardValuesAceLow[cards[place]]; }

    bool IsBadugi(const int* places, int n) const
    {
        // The masks of the set are joined and compared with the set's own bits. Cards 0 and 13
        // share a rank, so the mask of 0 holds bit 13, which is also an own bit, and the set
        // fails.
        quint64 matching = 0;
        quint64 own = 0;
        for (int i = 0; i < n; ++i) {
            matching |= CGameBadugi::ulCardsMatching[cards[places[i]]];
            own |= quint64(1) << cards[places[i]];
        }
        return (matching & own) == 0;
    }

    // The set's value: category 10 + n, slot 0 its highest card.
    quint32 Value(const int* places, int n) const
    {
        // The category sits in the top byte, so a larger set beats any smaller one in a plain
        // comparison. Below it the highest card weighs most, and a lower card gives a larger slot.
        // Four cards with Low values 0, 1, 2 and 3 get slots 9, 10, 11 and 12, which makes
        // 0x0E09ABC0.
        quint32 value = quint32(CHandEvaluator::HC_BADUGI_1 + n - 1) << 24;
        for (int slot = 0; slot < n; ++slot)
            value |= quint32(12 - Low(places[n - 1 - slot])) << (16 - 4 * slot);
        return value;
    }
};

} // namespace

const quint64 CGameBadugi::ulCardsMatching[GameCards::CardCount] = {
#define KV_ROW(i) kMatching[i], kMatching[i + 1], kMatching[i + 2], kMatching[i + 3]
    KV_ROW(0),  KV_ROW(4),  KV_ROW(8),  KV_ROW(12), KV_ROW(16), KV_ROW(20), KV_ROW(24),
    KV_ROW(28), KV_ROW(32), KV_ROW(36), KV_ROW(40), KV_ROW(44), KV_ROW(48)
#undef KV_ROW
};

quint32 CGameBadugi::GetBestHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, CHandEvaluator::HandStrength* strength)
{
    SSorted s{{c0, c1, c2, c3}};
    for (int i = 0; i < 4; ++i) {
        // Checked before any table lookup, as both the rank table and the matching table are
        // indexed by card.
        if (s.cards[i] > 51)
            return 0;
        // One deck: a card twice is no hand anybody holds.
        for (int j = 0; j < i; ++j) {
            if (s.cards[i] == s.cards[j])
                return 0;
        }
    }
    // Lowest first; cards of one rank keep the order these swaps leave.
    static constexpr int kSwaps[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (const auto& swap : kSwaps) {
        if (s.Low(swap[1]) < s.Low(swap[0]))
            std::swap(s.cards[swap[0]], s.cards[swap[1]]);
    }

    static constexpr int kAll[4] = {0, 1, 2, 3};
    static constexpr int kLowest[1] = {0};
    // Points into the static place tables, so it stays valid after the loops that offered the
    // places.
    const int* best = nullptr;
    int n = 0;
    quint32 value = 0;
    // The first badugi of a size stands unless a later one is strictly better.
    const auto tryFrom = [&](const int* places, int size) {
        if (!s.IsBadugi(places, size))
            return;
        const quint32 v = s.Value(places, size);
        if (!best || v > value) {
            best = places;
            n = size;
            value = v;
        }
    };
    tryFrom(kAll, 4);
    // Smaller sets are tried only after the larger size has failed, since they could not win
    // against it.
    if (!best) {
        for (const auto& places : kThreeSets)
            tryFrom(places, 3);
    }
    if (!best) {
        for (const auto& places : kTwoSets)
            tryFrom(places, 2);
    }
    if (!best) {
        // A single card conflicts with nothing, so the lowest one is the result when no pair fits.
        best = kLowest;
        n = 1;
        value = s.Value(kLowest, 1);
    }
    if (strength) {
        strength->ulStrength = value;
        // Places are sorted lowest first, hence the reversed copy. Entries from n on are not
        // written and keep what the caller had in them.
        for (int i = 0; i < n; ++i)
            strength->ucCards[i] = s.cards[best[n - 1 - i]];
    }
    return value;
}

CTranslationItem CGameBadugi::GetBestHandTranslation(const CHandEvaluator::HandStrength* strength)
{
    CTranslationItem item;
    if (!strength)
        return item;
    const int category = int(strength->ulStrength >> 24);
    if (category < CHandEvaluator::HC_BADUGI_1 || category > CHandEvaluator::HC_BADUGI_4)
        return item;
    // Turns the category back into the number of cards: 11 gives 1 and 14 gives 4.
    const int n = category - CHandEvaluator::HC_BADUGI_1 + 1;
    QStringList names;
    for (int i = 0; i < n; ++i) {
        if (strength->ucCards[i] <= 51)
            names << GameCards::strCardShortNames[strength->ucCards[i]];
    }
    const QString core = QStringLiteral("CORE");
    item.SetTranslationKey(QStringLiteral("HANDSTRENGTH_BADUGI"), QStringLiteral("PKRT"));
    if (n == 1)
        item.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("CARD"), core);
    else if (n < 4)
        item.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("CARDS"), core);
    else
        item.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("GAME_BADUGI"), core);
    item.SetPlaceholder(QStringLiteral("#cards#"), names.join(QLatin1Char('-')));
    // A full badugi is named by the game's name, so its count is blanked; smaller sets show their
    // number of cards.
    item.SetPlaceholder(QStringLiteral("#count#"), n < 4 ? QVariant(n) : QVariant(QString()));
    return item;
}
