/*
 * Times the list model without a view: filling it, changing one cell per row, removing rows
 * singly, and removing a tenth of a sorted list. MakeModel and MakeRow build the data, and the
 * benchmarks hand the rows over through AddData. Teardown deletes the model and then calls Flush,
 * since no event loop runs here to carry out deferred deletions. Where a benchmark pauses its
 * timer, setup or teardown stays off the clock.
 */
#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"
#include "CSortListModel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// The lobby refills and updates its lists row by row from server data; these
// measure that path on the model alone.
namespace {

class BenchOwner : public CListItemInterface
{
public:
    void Attach(CListAbstractItem* item) { m_pModelItem = item; }
};

CListAbstractItem* MakeRow(quint32 id)
{
    auto* owner = new BenchOwner;
    auto* item = new CListAbstractItem(nullptr, id, QStringLiteral("row"), owner);
    // The item's destructor clears this back pointer before it deletes the owner, so the owner
    // cannot schedule a dying item again.
    owner->Attach(item);
    // One cell per header of MakeModel, each with its own number: row 2, column 3 holds 2 * 8 + 3
    // = 19.
    for (int c = 0; c < 8; ++c)
        item->AddColumn(new CListVariantItemColumn(QVariant(int(id) * 8 + c), nullptr, owner, 0));
    item->SetVisible(true);
    return item;
}

CListModel* MakeModel()
{
    auto* model = new CListModel(nullptr, QStringLiteral("bench"));
    QList<CHeaderSection> headers;
    for (int c = 0; c < 8; ++c)
        headers << CHeaderSection(QString::number(c), Qt::AlignLeft);
    model->CreateList(headers);
    return model;
}

void Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_InsertRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        // Building the model, the rows and their cells is timed here; only the teardown is left
        // out.
        CListModel* model = MakeModel();
        for (int i = 0; i < rows; ++i)
            model->AddData(i, QVariant::fromValue(MakeRow(i)));
        state.PauseTiming();
        delete model;
        Flush();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_UpdateRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    CListModel* model = MakeModel();
    QList<CListAbstractItem*> items;
    for (int i = 0; i < rows; ++i) {
        items << MakeRow(i);
        model->AddData(i, QVariant::fromValue(items.last()));
    }
    int value = 0;
    for (auto _ : state) {
        // The rising value makes each write differ from the last, and SetColumnVariant reports
        // each one to the models listing the row.
        for (CListAbstractItem* item : items)
            item->SetColumnVariant(3, ++value);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    delete model;
    Flush();
}

void BM_RemoveRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        // Removal empties the model, so each iteration refills it off the clock and times only the
        // RemoveData calls.
        state.PauseTiming();
        CListModel* model = MakeModel();
        for (int i = 0; i < rows; ++i)
            model->AddData(i, QVariant::fromValue(MakeRow(i)));
        state.ResumeTiming();
        // From the back, as a refill that drops vanished tables does.
        for (int i = rows - 1; i >= 0; --i)
            model->RemoveData(i);
        state.PauseTiming();
        delete model;
        Flush();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// A wave of closing tables: every tenth of 10,000 rows leaves while a proxy
// keeps the list sorted, one row at a time (range 0) or in one batch (1).
void BM_CloseWave(benchmark::State& state)
{
    const bool batch = state.range(0) != 0;
    constexpr int Rows = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        CListModel* model = MakeModel();
        for (int i = 0; i < Rows; ++i)
            model->AddData(i, QVariant::fromValue(MakeRow(i)));
        auto* proxy = new CSortListModel(model, nullptr);
        proxy->sort(2, Qt::DescendingOrder);
        QList<quint32> closing;
        // Ids 0, 10, 20 up to 9990: 1,000 rows spread evenly over the list.
        for (int i = 0; i < Rows; i += 10)
            closing << quint32(i);
        state.ResumeTiming();
        if (batch) {
            model->RemoveDataBatch(closing);
        } else {
            for (quint32 id : closing)
                model->RemoveData(id);
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(proxy->rowCount());
        delete proxy;
        delete model;
        Flush();
        state.ResumeTiming();
    }
}

} // namespace

// The fixed count keeps the library from repeating the untimed 10,000-row setup until enough timed
// work has built up.
BENCHMARK(BM_CloseWave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertRows)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK(BM_UpdateRows)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK(BM_RemoveRows)->Arg(100)->Arg(1000);

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
