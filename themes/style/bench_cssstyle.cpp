// The list models ask a style for the font and brush of every painted row,
// and every dynamic widget asks for its classes' sheet: these are the queries
// on hot paths. Parsing runs once per theme and size.
#include "CCssStyle.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Each round adds two rules. Both %1 places in the button rule take i % 20, so class and id always
// agree and repeat every 20 rounds: i = 27 gives QPushButton.c7:hover#PB_7 with colour #ff0027.
// The list rows use i itself, so their ids are all distinct.
QString MakeSheet(int iRules)
{
    QString strSheet;
    for (int i = 0; i < iRules; ++i) {
        strSheet += QStringLiteral("QPushButton.c%1:hover#PB_%1 { color: #ff%2; border: none; min-height: 20px }\n")
                        .arg(i % 20)
                        .arg(i % 10000, 4, 10, QLatin1Char('0'));
        strSheet += QStringLiteral("listrow#List%1 { color: #c0c0c0; font-weight: bold; font-size: 11px }\n").arg(i);
    }
    return strSheet;
}

// The sheet is parsed on the first call and the style stays alive until the process ends. The
// query benchmarks call this before their timed loop, so parsing is not measured there.
const CCssStyle& Style()
{
    static CCssStyle* pStyle = [] {
        auto* p = new CCssStyle();
        p->Append(MakeSheet(500));
        return p;
    }();
    return *pStyle;
}

void BM_GetFont(benchmark::State& state)
{
    const CCssStyle& style = Style();
    // Must lie below the count given to MakeSheet in Style(): 500 rounds make List0 to List499.
    const QString strId = QStringLiteral("List250");
    for (auto _ : state)
        benchmark::DoNotOptimize(style.GetFont(strId));
}
BENCHMARK(BM_GetFont);

void BM_GetForeground(benchmark::State& state)
{
    const CCssStyle& style = Style();
    const QString strId = QStringLiteral("List250");
    for (auto _ : state)
        benchmark::DoNotOptimize(style.GetForeground(strId));
}
BENCHMARK(BM_GetForeground);

void BM_GetProperty(benchmark::State& state)
{
    const CCssStyle& style = Style();
    // The state key keeps its colon. c7 and PB_7 belong together because the sheet derives both
    // from the same remainder.
    for (auto _ : state)
        benchmark::DoNotOptimize(style.GetProperty(QStringLiteral("QPushButton"), QStringLiteral(":hover"),
                                                   QStringLiteral("PB_7"), QStringLiteral("color"),
                                                   QStringLiteral("c7")));
}
BENCHMARK(BM_GetProperty);

void BM_GetPropertiesByClass(benchmark::State& state)
{
    const CCssStyle& style = Style();
    const QList<QString> lstClasses{QStringLiteral("c3"), QStringLiteral("c11")};
    for (auto _ : state)
        benchmark::DoNotOptimize(style.GetPropertiesByClass(lstClasses));
}
BENCHMARK(BM_GetPropertiesByClass);

void BM_Append(benchmark::State& state)
{
    const QString strSheet = MakeSheet(int(state.range(0)));
    for (auto _ : state) {
        // A fresh style per round, because Append adds to the sheet text and a reused one would
        // grow with each pass.
        CCssStyle style;
        benchmark::DoNotOptimize(style.Append(strSheet));
    }
}
BENCHMARK(BM_Append)->Arg(50)->Arg(500);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need the GUI side of Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
