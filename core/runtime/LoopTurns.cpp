#include "LoopTurns.h"

#include <QFile>

#include <glib.h>

#include <cstdio>
#include <ctime>

namespace {
// The meter is a glib source that never fires: its prepare runs before the
// loop polls and its check right after, so the time from a check to the next
// prepare is one turn's work, measured with two clock reads and no timer.
FILE* g_pFile = nullptr;
double g_dWokeAt = -1.0;
double g_dWokeCpu = 0.0;
double g_dLongest = 0.0;
double g_dLongestCpu = 0.0;
double g_dWrittenAt = 0.0;

double Now(clockid_t clock = CLOCK_MONOTONIC)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

gboolean Prepare(GSource*, gint* timeout)
{
    *timeout = -1;
    const double now = Now();
    if (g_dWokeAt >= 0.0) {
        g_dLongest = qMax(g_dLongest, now - g_dWokeAt);
        // On a shared machine a turn's wall time holds the time others
        // had the core; its own CPU time tells the work apart.
        g_dLongestCpu = qMax(g_dLongestCpu, Now(CLOCK_THREAD_CPUTIME_ID) - g_dWokeCpu);
    }
    g_dWokeAt = -1.0;
    if (g_pFile && now - g_dWrittenAt >= 1.0) {
        fprintf(g_pFile, "%.3f %.2f %.2f\n", now, g_dLongest * 1000.0, g_dLongestCpu * 1000.0);
        fflush(g_pFile);
        g_dLongest = 0.0;
        g_dLongestCpu = 0.0;
        g_dWrittenAt = now;
    }
    return FALSE;
}

gboolean Check(GSource*)
{
    g_dWokeAt = Now();
    g_dWokeCpu = Now(CLOCK_THREAD_CPUTIME_ID);
    return FALSE;
}

gboolean Dispatch(GSource*, GSourceFunc, gpointer)
{
    return G_SOURCE_CONTINUE;
}

GSourceFuncs g_Funcs = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};
GSource* g_pSource = nullptr;
} // namespace

bool LoopTurns::StartIfAsked()
{
    const QString file = qEnvironmentVariable("KV_LOOP_TURNS");
    return !file.isEmpty() && Start(file);
}

bool LoopTurns::Start(const QString& file)
{
    if (g_pSource)
        return true;
    g_pFile = fopen(QFile::encodeName(file).constData(), "a");
    if (!g_pFile)
        return false;
    g_dWrittenAt = Now();
    // The GUI thread's loop runs on glib's default context (Qt's glib
    // dispatcher); another dispatcher never runs the source and no line comes.
    g_pSource = g_source_new(&g_Funcs, sizeof(GSource));
    g_source_attach(g_pSource, nullptr);
    return true;
}

double LoopTurns::LongestPendingMs()
{
    return g_dLongest * 1000.0;
}
