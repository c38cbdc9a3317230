// Reading outside JSON through JsonNames::Parse against Qt's reader alone
// (BM_FromJson, the baseline) on the same text, for texts shaped to make the
// look-over for repeated names work hardest, each at two sizes ten times
// apart: the time must grow ten times too, as a quadratic look-over on large
// input is a hang.
#include "JsonNames.h"

#include <QByteArrayList>
#include <QJsonDocument>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {
enum EKind {
    Rows,    // a settings-sync answer: many small objects with the same names
    Names,   // one object with many distinct names
    Escaped, // the same, every name written with escapes
    Deep,    // arrays as deep as the reader goes, many times over
    Text     // one long text value
};

QByteArray Make(int kind, int count)
{
    QByteArrayList parts;
    switch (kind) {
    case Rows:
        for (int i = 0; i < count; ++i)
            parts << R"({"area": "sounds", "key": "k)" + QByteArray::number(i) +
                         R"(", "value": "30", "time": 400, "user": "Fuzzer"})";
        return R"({"usersettingstime": 700, "usersettings": [)" + parts.join(',') + "]}";
    case Names:
        for (int i = 0; i < count; ++i)
            parts << "\"k" + QByteArray::number(i) + "\": [" + QByteArray::number(i) + "]";
        return "{" + parts.join(',') + "}";
    case Escaped:
        for (int i = 0; i < count; ++i)
            parts << "\"\\u006b" + QByteArray::number(i) + "\": [" + QByteArray::number(i) + "]";
        return "{" + parts.join(',') + "}";
    case Deep:
        for (int i = 0; i < count / 100; ++i)
            parts << QByteArray(1022, '[') + QByteArray(1022, ']');
        return "[" + parts.join(',') + "]";
    case Text:
    default: return "{\"text\": \"" + QByteArray(count * 10, 'x') + "\"}";
    }
}

enum EReader {
    QtAlone, // QJsonDocument::fromJson: the baseline
    Through, // JsonNames::Parse
    LookOnly // Parse on the text with a name repeated at its very end: the
             // look-over alone, as the refusal comes before Qt's reader
};

template <EReader Reader> void Read(benchmark::State& state)
{
    QByteArray json = Make(int(state.range(0)), int(state.range(1)));
    if (Reader == LookOnly)
        json = "{\"doc\": " + json + ", \"doc\": 0}";
    for (auto _ : state) {
        const QJsonDocument document = Reader == QtAlone ? QJsonDocument::fromJson(json) : JsonNames::Parse(json);
        if (document.isNull() != (Reader == LookOnly))
            state.SkipWithError("the text was not read as it should be");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * json.size());
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int kind : {Rows, Names, Escaped, Deep, Text})
        benchmark->Args({kind, 10000})->Args({kind, 100000});
}

void BM_FromJson(benchmark::State& state)
{
    Read<QtAlone>(state);
}
void BM_Parse(benchmark::State& state)
{
    Read<Through>(state);
}
void BM_LookOver(benchmark::State& state)
{
    Read<LookOnly>(state);
}
} // namespace

BENCHMARK(BM_FromJson)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookOver)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// bench_jsonnames --peak-memory fromjson|parse|lookover: in a process of its
// own, how much the peak resident memory grows while one object of a million
// names is read ("lookover": with a name repeated at its end, so Parse
// refuses it before Qt's reader runs). The text is made first, in one piece,
// so it sets no peak itself.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0) {
        const QByteArray mode = argv[2];
        QByteArray json;
        json.reserve(20 << 20);
        json += '{';
        for (int i = 0; i < 1000000; ++i)
            json += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\": " + QByteArray::number(i);
        json += mode == "lookover" ? ", \"k0\": 0}" : "}";
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long before = usage.ru_maxrss;
        const QJsonDocument document = mode == "fromjson" ? QJsonDocument::fromJson(json) : JsonNames::Parse(json);
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%s: %d MB of text, peak resident memory %ld MB higher%s\n", mode.constData(), json.size() >> 20,
                    (usage.ru_maxrss - before) >> 10, document.isNull() ? ", refused" : "");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
