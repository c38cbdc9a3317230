// Frames of the beam sequences over the ten seats of the shipped table theme's
// large layout: each iteration draws the next frame of a sequence on every
// seat, as the timeline does, and (in the drawn variant) paints the whole
// table into an image as the view would. Every frame after the first pass
// must come from the view's picture cache: the benchmark stops with an error
// when a seat shows a picture that was made anew.

#include "CBeam.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CScenePixmapItem.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "TableBenchmark.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

struct STable
{
    CGameModel model{1001}; // not a beam table: no break sequence takes the timeline
    CTableDialogViewController controller;
    CTableCustomView view{&controller};
    CBeam beam{nullptr, &view};

    STable()
    {
        model.SetSeatCount(10);
        model.SetGameType(GlobalDefines::GT_HOLDEM);
        controller.SetGameModel(&model);
        view.SetCustomViewDataVariableElements({QStringLiteral("10x0")});
        view.resize(1280, 840);
        view.slot_ViewGotResizedTimer();
        beam.UpdateItem();
    }
};

// Draws one frame of the running sequence on every seat, as the timeline's
// frame signal does.
void DrawFrame(CBeam& beam, int frame)
{
    QMetaObject::invokeMethod(&beam, "slot_TimeLineFrameChanged", Qt::DirectConnection, Q_ARG(int, frame));
}

void Run(benchmark::State& state, const CTableCustomView::SBeamSettings CTableCustomView::SSettings::*which,
         bool away, bool paint)
{
    STable table;
    const CTableCustomView::SBeamSettings& sequence = table.view.m_Settings.*which;
    if (!sequence.bValid) {
        state.SkipWithError("the layout has no such beam sequence");
        return;
    }
    if (away)
        table.beam.StartBeamAway(255);
    else
        table.beam.StartBeamBack(255);
    const int first = qMin(sequence.iStartFrame, sequence.iEndFrame);
    const int count = qAbs(sequence.iEndFrame - sequence.iStartFrame) + 1;

    // One pass fills the cache; afterwards every seat must show the very
    // picture the cache gave it then.
    QHash<int, qint64> made;
    for (int i = 0; i < count; ++i) {
        DrawFrame(table.beam, first + i);
        made.insert(first + i, table.beam.SeatItem(0).GetShownPixmap().cacheKey());
        if (table.beam.SeatItem(0).GetShownPixmap().isNull()) {
            state.SkipWithError("a frame has no picture");
            return;
        }
    }
    QImage canvas(table.view.size(), QImage::Format_ARGB32_Premultiplied);
    CCustomScene* scene = qobject_cast<CCustomScene*>(table.view.scene());
    int i = 0;
    qint64 misses = 0;
    for (auto _ : state) {
        const int frame = first + i % count;
        ++i;
        DrawFrame(table.beam, frame);
        if (paint) {
            QPainter painter(&canvas);
            scene->render(&painter, QRectF(canvas.rect()), table.view.sceneRect());
        }
        state.PauseTiming();
        for (int seat = 0; seat < 10; ++seat) {
            if (table.beam.SeatItem(seat).GetShownPixmap().cacheKey() != made.value(frame))
                ++misses;
        }
        state.ResumeTiming();
    }
    if (misses != 0)
        state.SkipWithError("a frame missed the picture cache");
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["seats"] = 10;
    state.counters["frames"] = count;
}

void BM_BeamAwayFrame(benchmark::State& state)
{
    Run(state, &CTableCustomView::SSettings::BeamAnimAway, true, false);
}

void BM_BeamBackFrame(benchmark::State& state)
{
    Run(state, &CTableCustomView::SSettings::BeamAnimBack, false, false);
}

void BM_BeamAwayFramePainted(benchmark::State& state)
{
    Run(state, &CTableCustomView::SSettings::BeamAnimAway, true, true);
}

BENCHMARK(BM_BeamAwayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeamBackFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeamAwayFramePainted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunTableBenchmarks(argc, argv, [] { CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false); });
}
