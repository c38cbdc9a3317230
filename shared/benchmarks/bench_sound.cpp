// A sound file played for the first time: the GUI thread makes its player,
// sets its media and starts it, as a channel does. Run without
// QT_GSTREAMER_PLAYBIN_AUDIOSINK, on a machine without a sound server, the
// unprepared case tries every audio sink for each sound; the prepared one
// goes straight to a sink that opens.
#include "CSoundBackEnd.h"
#include "SoundBackEnd.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
QString WriteWav(const QString& folder)
{
    const QString path = folder + QStringLiteral("/beep.wav");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const quint32 samples = 1600;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16((i % 18) * 800 - 7200);
    return out.status() == QDataStream::Ok ? path : QString();
}

void FirstPlay(benchmark::State& state, bool prepared)
{
    QTemporaryDir folder;
    const QString file = WriteWav(folder.path());
    if (file.isEmpty())
        return state.SkipWithError("no sound file");
    if (prepared) {
        // Once per process, and only before any player.
        if (SoundBackEnd::IsMedia())
            return state.SkipWithError("run alone: --benchmark_filter=Prepared");
        SoundBackEnd::Prepare();
    }
    CSoundBackEnd* pBackEnd = SoundBackEnd::Get();
    if (!SoundBackEnd::IsMedia())
        return state.SkipWithError("no media back end");
    QObject owner;
    // The media plug-ins' loading is not a sound's.
    pBackEnd->SetMedia(pBackEnd->MakePlayer(&owner), file);
    for (auto _ : state) {
        QObject* pPlayer = pBackEnd->MakePlayer(&owner);
        pBackEnd->SetMedia(pPlayer, file);
        pBackEnd->Play(pPlayer);
        state.PauseTiming();
        pBackEnd->Stop(pPlayer);
        delete pPlayer;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Each in a process of its own (--benchmark_filter): preparing is once per
// process, before any player.
void BM_FirstPlayUnprepared(benchmark::State& state)
{
    FirstPlay(state, false);
}

void BM_FirstPlayPrepared(benchmark::State& state)
{
    FirstPlay(state, true);
}
} // namespace

BENCHMARK(BM_FirstPlayUnprepared)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstPlayPrepared)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
