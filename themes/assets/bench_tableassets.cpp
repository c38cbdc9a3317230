// The card catalogue rebuilds on every card theme change, preloading 471
// pictures; the chip stacks are painted for every bet and pot change of
// every table. Run against the shipped themes of the build's staging tree.
#include "CCards.h"
#include "CChips.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "Themes.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
std::unique_ptr<CTestInstallation> g_pInstall;

bool Prepare()
{
    static const bool s_bReady = [] {
        g_pInstall.reset(new CTestInstallation);
        return g_pInstall->IsValid() && TestStores::OpenAll() && CSettings::GetInstance();
    }();
    return s_bReady;
}

// With the pictures already in the theme caches.
void BM_CardsRebuild(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CCards* pCards = CCards::GetInstance();
    for (auto _ : state)
        pCards->slot_ThemeChanged();
    if (!pCards->GetPendingError().isEmpty())
        state.SkipWithError("card themes broken");
}
BENCHMARK(BM_CardsRebuild)->Unit(benchmark::kMillisecond);

// As after a theme switch: fresh caches, so every picture is loaded again.
void BM_CardsRebuildColdCaches(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CCards* pCards = CCards::GetInstance();
    for (auto _ : state) {
        Themes::CardFaces()->GetElement()->RenewPixmapCache();
        Themes::CardBack()->GetElement()->RenewPixmapCache();
        pCards->slot_ThemeChanged();
    }
}
BENCHMARK(BM_CardsRebuildColdCaches)->Unit(benchmark::kMillisecond);

void BM_GetPlayerBet(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CChips* pChips = CChips::GetInstance();
    unsigned int amounts[] = {123456, 2500, 75, 10000, 600};
    QRect rect;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            pChips->GetPlayerBet(1.0, 1.0, 5, amounts, 3, GlobalDefines::MONEYTYPE_DOLLAR, rect).cacheKey());
}
BENCHMARK(BM_GetPlayerBet)->Unit(benchmark::kMicrosecond);

void BM_GetPot(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CChips* pChips = CChips::GetInstance();
    const unsigned int amount = static_cast<unsigned int>(state.range(0));
    QRect rect;
    for (auto _ : state)
        benchmark::DoNotOptimize(pChips->GetPot(1.0, 1.0, amount, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect).cacheKey());
}
// A few chips, and a pot of the most chips a pot shows (30).
BENCHMARK(BM_GetPot)->Arg(2600)->Arg(9999999)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_pInstall.reset();
    return 0;
}
