// Speed of the hand ratings: one five-card high rating, and the best five of
// seven cards that the hold'em class searches (21 subsets, the first of equal
// values kept): the evaluator's search, and beside it the subsets rated one by
// one, with the evaluator's rating and with the plain sort-and-compare rating.
// Before timing, the search must give the one-by-one result, value and cards,
// for every deal.
#include "CHandEvaluator.h"
#include "ReferenceHandRating.h"
#include "SubsetSearch.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kHands = 4096; // a power of two, so the index wraps with a mask

// Random deals of seven different cards, the same for every run.
std::vector<std::array<unsigned char, 7>> MakeDeals()
{
    std::mt19937 random(20261212);
    std::array<unsigned char, 52> deck;
    for (int i = 0; i < 52; ++i)
        deck[size_t(i)] = static_cast<unsigned char>(i);
    std::vector<std::array<unsigned char, 7>> deals(kHands);
    for (auto& deal : deals) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::copy(deck.begin(), deck.begin() + 7, deal.begin());
    }
    return deals;
}

const std::vector<std::array<unsigned char, 7>>& Deals()
{
    static const auto deals = MakeDeals();
    return deals;
}

using SubsetSearch::BestOfSeven;

quint32 Fast(const unsigned char (&c)[5])
{
    return CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true);
}

quint32 Reference(const unsigned char (&c)[5])
{
    return ReferenceHandRating::High(c[0], c[1], c[2], c[3], c[4], true);
}

void BM_HighFiveCards(benchmark::State& state)
{
    const auto& deals = Deals();
    size_t i = 0;
    for (auto _ : state) {
        const auto& d = deals[i++ & (kHands - 1)];
        benchmark::DoNotOptimize(CHandEvaluator::GetHighHandStrength(d[0], d[1], d[2], d[3], d[4], nullptr, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HighFiveCards);

void BM_HighFiveCardsReference(benchmark::State& state)
{
    const auto& deals = Deals();
    size_t i = 0;
    for (auto _ : state) {
        const auto& d = deals[i++ & (kHands - 1)];
        benchmark::DoNotOptimize(ReferenceHandRating::High(d[0], d[1], d[2], d[3], d[4], true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HighFiveCardsReference);

void BM_LowFiveCards(benchmark::State& state)
{
    const auto& deals = Deals();
    size_t i = 0;
    for (auto _ : state) {
        const auto& d = deals[i++ & (kHands - 1)];
        benchmark::DoNotOptimize(CHandEvaluator::GetLowHandStrength(d[0], d[1], d[2], d[3], d[4], nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LowFiveCards);

void BM_BestFiveOfSeven(benchmark::State& state)
{
    const auto& deals = Deals();
    size_t i = 0;
    CHandEvaluator::HandStrength best;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BestOfSeven(deals[i++ & (kHands - 1)], &best, Fast));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestFiveOfSeven);

void BM_BestFiveOfSevenReference(benchmark::State& state)
{
    const auto& deals = Deals();
    size_t i = 0;
    CHandEvaluator::HandStrength best;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BestOfSeven(deals[i++ & (kHands - 1)], &best, Reference));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestFiveOfSevenReference);

void BM_BestHandSearch(benchmark::State& state)
{
    const auto& deals = Deals();
    size_t i = 0;
    CHandEvaluator::HandStrength best;
    for (auto _ : state) {
        const auto& d = deals[i++ & (kHands - 1)];
        benchmark::DoNotOptimize(
            CHandEvaluator::GetBestHighHandOfSeven(d[0], d[1], d[2], d[3], d[4], d[5], d[6], &best));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestHandSearch);

bool SearchKeepsTheOneByOneResult()
{
    for (const auto& d : Deals()) {
        CHandEvaluator::HandStrength expected;
        CHandEvaluator::HandStrength found;
        BestOfSeven(d, &expected, Fast);
        CHandEvaluator::GetBestHighHandOfSeven(d[0], d[1], d[2], d[3], d[4], d[5], d[6], &found);
        if (found.ulStrength != expected.ulStrength || !std::equal(found.ucCards, found.ucCards + 5, expected.ucCards))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!SearchKeepsTheOneByOneResult()) {
        std::fprintf(stderr, "the best-hand search differs from the subsets rated one by one\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
