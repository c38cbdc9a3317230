#include "StartupPhases.h"

#include <QLoggingCategory>

#include <ctime>

namespace {
Q_LOGGING_CATEGORY(lcPhases, "kestrova.startup.phases")
}

void StartupPhases::Mark(const char* phase)
{
    if (!lcPhases().isDebugEnabled())
        return;
    // The clock a script's time.monotonic() reads, so that the script can
    // measure from the moment it started the process.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    qCDebug(lcPhases, "%s %.3f", phase, double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6);
}
