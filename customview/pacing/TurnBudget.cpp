#include "TurnBudget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>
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
// only in its next turn. A window painted less than a frame ago waits for
// the frame's end: each repaint of a table costs a pass over its scene and
// a round trip to the X server, and a burst of game packets repainted it
// once per packet, faster than any screen shows.
class CRepaintPacer final : public QObject
{
public:
    using QObject::QObject;

    void Watch(QWidget* window)
    {
        // Installed again it is still there once.
        window->installEventFilter(this);
        if (m_hshWindows.contains(window))
            return;
        m_hshWindows.insert(window, SWindow());
        connect(window, &QObject::destroyed, this, [this, window] { m_hshWindows.remove(window); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        auto it = m_hshWindows.find(watched);
        const double now = Now();
        if (it != m_hshWindows.end()) {
            const double since = now - it->dPaintedAt;
            // A clock that went back counts as a frame gone.
            if (since >= 0.0 && since < TurnBudget::FrameMs) {
                if (!it->bDue) {
                    it->bDue = true;
                    const int wait = qMax(1, int(TurnBudget::FrameMs - since + 0.999));
                    const QPointer<CRepaintPacer> self(this);
                    QTimer::singleShot(wait, watched, [self, watched] {
                        if (self) {
                            auto due = self->m_hshWindows.find(watched);
                            if (due != self->m_hshWindows.end())
                                due->bDue = false;
                        }
                        QCoreApplication::postEvent(watched, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
                    });
                }
                return true;
            }
        }
        if (!TurnBudget::Take()) {
            QCoreApplication::postEvent(watched, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
            return true;
        }
        if (it != m_hshWindows.end())
            it->dPaintedAt = now;
        return false;
    }

private:
    struct SWindow
    {
        double dPaintedAt = -1e9;
        bool bDue = false;
    };
    QHash<const QObject*, SWindow> m_hshWindows;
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
    g_pPacer->Watch(window);
}
