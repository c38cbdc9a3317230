#include "Singleton.h"

#include "CShutdownNotice.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSet>

namespace {
Q_LOGGING_CATEGORY(lcShutdown, "kestrova.shutdown")

// Singletons are asked for from any thread (the socket thread reads the
// configuration), so the phase is guarded.
struct SShutdownState
{
    QMutex mutex;
    int iPhase = 0;
    bool bShuttingDown = false;
    QSet<QByteArray> reported;
};

SShutdownState& State()
{
    static SShutdownState s_state;
    return s_state;
}
} // namespace

void InstanceDelete(QObject* pObject)
{
    if (pObject)
        pObject->deleteLater();
}

namespace Singletons {

void BeginShutdown()
{
    {
        SShutdownState& state = State();
        QMutexLocker lock(&state.mutex);
        ++state.iPhase;
        state.bShuttingDown = true;
        state.reported.clear();
    }
    // Outside the lock: the listeners ask for singletons.
    emit CShutdownNotice::GetInstance()->signal_ShutdownBegins();
}

void EndShutdown()
{
    SShutdownState& state = State();
    QMutexLocker lock(&state.mutex);
    state.bShuttingDown = false;
}

bool IsShuttingDown()
{
    SShutdownState& state = State();
    QMutexLocker lock(&state.mutex);
    return state.bShuttingDown;
}

int ReleaseMark()
{
    SShutdownState& state = State();
    QMutexLocker lock(&state.mutex);
    return state.bShuttingDown ? state.iPhase : 0;
}

bool StaysReleased(int mark, const char* className)
{
    SShutdownState& state = State();
    const QByteArray name(className);
    bool first = false;
    {
        QMutexLocker lock(&state.mutex);
        if (mark == 0 || !state.bShuttingDown || mark != state.iPhase)
            return false;
        first = !state.reported.contains(name);
        state.reported.insert(name);
    }
    // Outside the lock: a message handler may ask for a singleton itself.
    if (first)
        qCWarning(lcShutdown).noquote() << name << "was asked for after the shutdown released it; it stays released";
    return true;
}

} // namespace Singletons
