#include "WindowPaintHold.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {
bool s_bPaintHolding = false;

QList<QPointer<QWidget>>& PaintHeld()
{
    static QList<QPointer<QWidget>> s_lstPaintHeld;
    return s_lstPaintHeld;
}

struct SWaitingWork
{
    QPointer<QObject> context;
    std::function<void()> work;
};

QList<SWaitingWork>& WaitingWork()
{
    static QList<SWaitingWork> s_lstWaiting;
    return s_lstWaiting;
}
} // namespace

void WindowPaintHold::Begin()
{
    s_bPaintHolding = true;
}

void WindowPaintHold::Hold(QWidget* window)
{
    if (!s_bPaintHolding || !window || !window->isWindow() || window->isVisible())
        return;
    // Updates switched off by their owner stay theirs to switch on.
    if (!window->updatesEnabled() || PaintHeld().contains(window))
        return;
    window->setUpdatesEnabled(false);
    PaintHeld().append(window);
}

void WindowPaintHold::AfterHold(QObject* context, std::function<void()> work)
{
    if (!context || !work)
        return;
    if (!s_bPaintHolding) {
        work();
        return;
    }
    WaitingWork().append({context, std::move(work)});
}

void WindowPaintHold::RunWaitingWork()
{
    // Taken first: a work may ask for more, or end the hold.
    const QList<SWaitingWork> waiting = std::exchange(WaitingWork(), {});
    for (const SWaitingWork& entry : waiting) {
        if (entry.context)
            entry.work();
    }
}

void WindowPaintHold::End()
{
    s_bPaintHolding = false;
    // Before the windows paint, so that their first paint shows what the
    // work made.
    RunWaitingWork();
    // Taken first: a window may end the hold again from its paint.
    const QList<QPointer<QWidget>> held = std::exchange(PaintHeld(), {});
    for (const QPointer<QWidget>& window : held) {
        if (window)
            window->setUpdatesEnabled(true);
    }
}

void WindowPaintHold::Drop()
{
    WaitingWork().clear();
    End();
}

bool WindowPaintHold::IsHolding()
{
    return s_bPaintHolding;
}
