#include "SessionBus.h"

#include <QDBusConnection>
#include <QThreadPool>

#include <atomic>

namespace {
std::atomic<bool> g_bStarted{false};
std::atomic<bool> g_bTried{false};
} // namespace

void SessionBus::ConnectEarly()
{
    if (g_bStarted.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        // Made here, the connection lives in Qt's own bus thread like one
        // made in the GUI thread; a failed one is kept as well, so nobody
        // runs the launcher twice.
        QDBusConnection::sessionBus();
        g_bTried = true;
    });
}

bool SessionBus::IsTried()
{
    return g_bTried;
}
