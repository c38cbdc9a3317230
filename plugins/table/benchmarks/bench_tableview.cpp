// The exact layout that follows the end of a resize, on a ten-seat table of
// the shipped table theme with an item bound to every picture and text the
// layouts name: each iteration resizes the view within its size class and
// lays everything out again.

#include "CCustomScene.h"
#include "CCustomViewData.h"
#include "CPixmapData.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CTextData.h"
#include "TableBenchmark.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_Relayout(benchmark::State& state)
{
    const QSize first(int(state.range(0)), int(state.range(1)));
    const QSize second(first.width() - 40, first.height() - 26);
    CTableDialogViewController controller;
    CTableCustomView view(&controller);
    view.SetCustomViewDataVariableElements({QStringLiteral("10x0")});
    view.resize(first);
    view.slot_ViewGotResizedTimer();
    CCustomViewData* pData = view.GetCurrentCustomViewData();
    if (!pData) {
        state.SkipWithError("no layout");
        return;
    }
    std::vector<std::unique_ptr<CSceneElement>> items;
    for (auto it = pData->GetAliasMap().cbegin(); it != pData->GetAliasMap().cend(); ++it) {
        CSceneElement* pItem = nullptr;
        if (dynamic_cast<CPixmapData*>(it.value()))
            pItem = new CScenePixmapItem();
        else if (dynamic_cast<CTextData*>(it.value())) {
            auto* pText = new CSceneTextItem();
            pText->SetText(QStringLiteral("1,250"));
            pItem = pText;
        }
        if (!pItem)
            continue;
        pItem->Init(&view, it.key());
        items.emplace_back(pItem);
    }
    bool flip = false;
    for (auto _ : state) {
        view.resize(flip ? first : second);
        flip = !flip;
        view.slot_ViewGotResizedTimer();
    }
    state.counters["items"] = double(items.size());
    state.counters["width"] = double(pData->GetSize().width());
}
BENCHMARK(BM_Relayout)->Args({1280, 840})->Args({800, 525})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunTableBenchmarks(argc, argv);
}
