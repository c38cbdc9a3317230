#include "TurnBudget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <ctime>
#include <glib.h>

namespace {
// A glib source that never fires: its check runs right after the loop's
// poll, before the turn's sources are dispatched, so it marks where each
// turn begins. The turns of a nested loop are turns of their own.
double g_dTurnStart = -1.0;
quint64 g_ulTurn = 0;
bool g_bTaken = false;
bool g_bFull = false;
GSource* g_pSource = nullptr;

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

gboolean Prepare(GSource*, gint* timeout)
{
    *timeout = -1;
    return FALSE;
}

gboolean Check(GSource*)
{
    g_dTurnStart = Now();
    ++g_ulTurn;
    g_bTaken = false;
    g_bFull = false;
    return FALSE;
}

gboolean Dispatch(GSource*, GSourceFunc, gpointer)
{
    return G_SOURCE_CONTINUE;
}

GSourceFuncs g_Funcs = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};

void Attach()
{
    if (g_pSource)
        return;
    // The GUI thread's loop runs on glib's default context.
    g_pSource = g_source_new(&g_Funcs, sizeof(GSource));
    g_source_attach(g_pSource, nullptr);
    // The turn that asked first is measured from now.
    g_dTurnStart = Now();
}

// A window's repaint comes as one posted request; one taken here is posted
// again, and the loop delivers requests posted while it delivers others
// only in its next turn.
class CRepaintPacer final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || TurnBudget::Take())
            return false;
        QCoreApplication::postEvent(watched, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        return true;
    }
};

QPointer<CRepaintPacer> g_pPacer;

bool Paced()
{
    // Other threads never wait: the budget is the GUI thread's.
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!pApp || QThread::currentThread() != pApp->thread() || QThread::currentThread()->loopLevel() == 0)
        return false;
    Attach();
    return true;
}
} // namespace

bool TurnBudget::Take()
{
    if (!Paced())
        return true;
    if (g_bTaken && (g_bFull || Now() - g_dTurnStart > BudgetMs))
        return false;
    g_bTaken = true;
    return true;
}

bool TurnBudget::TakeWhole()
{
    if (!Paced())
        return true;
    if (g_bTaken)
        return false;
    g_bTaken = true;
    g_bFull = true;
    return true;
}

quint64 TurnBudget::Turn()
{
    Attach();
    return g_ulTurn;
}

void TurnBudget::PaceRepaints(QWidget* window)
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!window || !pApp)
        return;
    if (!g_pPacer)
        g_pPacer = new CRepaintPacer(pApp);
    // Installed again it is still there once.
    window->installEventFilter(g_pPacer);
}
