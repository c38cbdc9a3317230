#include "CFormTree.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

// The lobby's main form has a main window at its top, which the form tree
// leaves to the loader. Refusing it used to cost the whole document: the
// second case is that cost, the first what a refusal costs now.
namespace {
QByteArray MainForm()
{
    QFile file(QStringLiteral(KV_STAGE_THEMES "/general/theme1/Qt/forms/lobbymain.ui"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_RefuseMainWindowForm(benchmark::State& state)
{
    const QByteArray bytes = MainForm();
    if (bytes.isEmpty()) {
        state.SkipWithError("no lobbymain.ui in the staged themes");
        return;
    }
    for (auto _ : state) {
        auto pTree = CFormTree::Read(bytes);
        if (pTree) {
            state.SkipWithError("the tree took a main window form");
            return;
        }
        benchmark::DoNotOptimize(pTree);
    }
}
BENCHMARK(BM_RefuseMainWindowForm)->Unit(benchmark::kMicrosecond);

void BM_FormDocument(benchmark::State& state)
{
    const QByteArray bytes = MainForm();
    if (bytes.isEmpty()) {
        state.SkipWithError("no lobbymain.ui in the staged themes");
        return;
    }
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        QDomDocument doc;
        benchmark::DoNotOptimize(doc.setContent(&reader, false));
    }
}
BENCHMARK(BM_FormDocument)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
