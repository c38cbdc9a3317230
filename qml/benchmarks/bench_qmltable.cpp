// The themed QML table's first rows: a lobby list's first reply reaching an
// empty table, until the window has drawn them. The view makes every row it
// shows at once, so this is the longest wait of a list's transfer. And a
// load's end: the last batch of a streamed list of N rows, the sort of them
// all by name and the selection, until the window has drawn them; and a
// streamed batch's turn before it.
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTable.h"
#include "CModelAbstractTableHeader.h"
#include "CModelAbstractTableRow.h"
#include "CustomQml.h"
#include "QmlComponentFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

namespace {
constexpr int kFirstRole = 257;

// Twelve cells as a ring-game row has, the icons among them; the first and
// the last hidden.
class CBenchRow : public CModelAbstractTableRow
{
public:
    explicit CBenchRow(int id) : m_iId(id)
    {
        SetRoleValue(kFirstRole, id);
        SetRoleValue(kFirstRole + 1, QStringLiteral("Table %1").arg(id));
        SetRoleValue(kFirstRole + 2, QVariantList{id % 5, 6});
        SetRoleValue(kFirstRole + 3, QStringLiteral("Hold'em"));
        SetRoleValue(kFirstRole + 4, QStringLiteral("NL"));
        SetRoleValue(kFirstRole + 5, QStringLiteral("$0.%1/$0.%2").arg(id % 9 + 1).arg(id % 9 + 2));
        for (int role = kFirstRole + 6; role < kFirstRole + 12; ++role)
            SetRoleValue(role, (id * role) % 10);
    }
    quint32 id() const override { return quint32(m_iId); }
    // By name, a key read once per row as the lobby's name column does.
    QHash<int, TableModel::SortFunction> sortFunctions() const override
    {
        return {{1, [](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                     return l->GetRoleValue(kFirstRole + 1).toString() < r->GetRoleValue(kFirstRole + 1).toString();
                 }}};
    }
    QHash<int, TableModel::SortKeyFunction> sortKeyFunctions() const override
    {
        return {{1, [](CModelAbstractTableRow* row) { return row->GetRoleValue(kFirstRole + 1).toString(); }}};
    }
    QHash<int, QByteArray> GetRoleNames() const override
    {
        return {{kFirstRole, "id"},          {kFirstRole + 1, "name"},    {kFirstRole + 2, "icons"},
                {kFirstRole + 3, "game"},    {kFirstRole + 4, "limit"},   {kFirstRole + 5, "blinds"},
                {kFirstRole + 6, "players"}, {kFirstRole + 7, "waiting"}, {kFirstRole + 8, "avgpot"},
                {kFirstRole + 9, "ppf"},     {kFirstRole + 10, "hph"},    {kFirstRole + 11, "waitinglist"}};
    }

private:
    int m_iId;
};

CQmlComponentFixture* g_pFixture = nullptr;

// The themed table over a model, with the lobby's column widths.
QQuickWindow* ShowTable(CModelAbstractTable& table)
{
    const QList<int> widths = {-1, 18, 5, 14, 6, 12, 8, 9, 9, 10, 9, -1};
    for (int i = 0; i < widths.size(); ++i)
        table.GetHeaders().at(i)->SetDefaultWidth(widths.at(i));
    QQuickItem* root = g_pFixture->Show("import QtQuick 2.3\nimport \"qrc:///res/qml2/components\"\n"
                                        "CWindow { CAbstractTable { anchors.fill: parent; mydatamodel: games } }\n",
                                        {{QStringLiteral("games"), &table}}, 1000, 560);
    return root ? root->window() : nullptr;
}

void BM_FirstRowsDrawn(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CModelAbstractTable table(new CBenchRow(0), QStringLiteral("benchfirstrows"), true, true, false);
        QQuickWindow* window = ShowTable(table);
        if (!window) {
            state.SkipWithError("the page did not load");
            return;
        }
        window->grabWindow();
        QList<CModelAbstractTableRow*> batch;
        for (int i = 1; i <= rows; ++i)
            batch << new CBenchRow(i);
        state.ResumeTiming();
        table.AppendRows(batch);
        window->grabWindow();
        state.PauseTiming();
        g_pFixture->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRowsDrawn)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// A table streamed as the lobby streams a load: sorted by name, unplaced,
// the choice held.
QQuickWindow* StartStreamedLoad(CModelAbstractTable& table)
{
    QQuickWindow* window = ShowTable(table);
    if (!window)
        return nullptr;
    CModelAbstractSortFilterTable* sorted = table.GetSortedTable();
    sorted->SetSortOrder(0);
    sorted->SetSortColumn(1);
    table.HoldChoice(true);
    sorted->SetPlacing(false);
    return window;
}

// Rows first .. first + count - 1, their ids scattered over `spread` so that
// the names come out of order.
QList<CModelAbstractTableRow*> StreamedBatch(int first, int count, int spread)
{
    QList<CModelAbstractTableRow*> made;
    for (int i = first; i < first + count; ++i)
        made << new CBenchRow(int((qint64(i) * 7919) % spread) + 1);
    return made;
}

void BM_LoadEndDrawn(benchmark::State& state)
{
    const int rows = int(state.range(0));
    constexpr int LastBatch = 2000;
    for (auto _ : state) {
        state.PauseTiming();
        CModelAbstractTable table(new CBenchRow(0), QStringLiteral("benchloadend"), true, true, false);
        QQuickWindow* window = StartStreamedLoad(table);
        if (!window) {
            state.SkipWithError("the page did not load");
            return;
        }
        CModelAbstractSortFilterTable* sorted = table.GetSortedTable();
        for (int first = 0; first < rows - LastBatch; first += LastBatch)
            table.AppendRows(StreamedBatch(first, qMin(LastBatch, rows - LastBatch - first), rows));
        window->grabWindow();
        const QList<CModelAbstractTableRow*> last = StreamedBatch(rows - LastBatch, LastBatch, rows);
        state.ResumeTiming();
        table.AppendRows(last);
        sorted->SetPlacing(true);
        table.HoldChoice(false);
        if (sorted->Sort())
            table.SelectChosenOrFirst();
        window->grabWindow();
        state.PauseTiming();
        g_pFixture->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadEndDrawn)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// A streamed batch of 2,000 rows into a load of N rows so far, until drawn:
// the turn that merges the batch into the order kept for the load's end.
void BM_StreamedBatchDrawn(benchmark::State& state)
{
    const int rows = int(state.range(0));
    constexpr int Batch = 2000;
    for (auto _ : state) {
        state.PauseTiming();
        CModelAbstractTable table(new CBenchRow(0), QStringLiteral("benchbatch"), true, true, false);
        QQuickWindow* window = StartStreamedLoad(table);
        if (!window) {
            state.SkipWithError("the page did not load");
            return;
        }
        for (int first = 0; first < rows; first += Batch)
            table.AppendRows(StreamedBatch(first, qMin(Batch, rows - first), rows + Batch));
        window->grabWindow();
        const QList<CModelAbstractTableRow*> next = StreamedBatch(rows, Batch, rows + Batch);
        state.ResumeTiming();
        table.AppendRows(next);
        window->grabWindow();
        state.PauseTiming();
        g_pFixture->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StreamedBatchDrawn)->Arg(10000)->Arg(48000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // As under the tests: an offscreen platform has no OpenGL.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", QByteArrayLiteral("software"));
    QApplication app(argc, argv);
    CustomQml::RegisterTypes();
    CQmlComponentFixture fixture;
    if (!fixture.Prepare())
        return 1;
    g_pFixture = &fixture;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_pFixture = nullptr;
    fixture.Finish();
    return 0;
}
