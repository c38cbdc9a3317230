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

void WindowPaintHold::End()
{
    s_bPaintHolding = false;
    // Taken first: a window may end the hold again from its paint.
    const QList<QPointer<QWidget>> held = std::exchange(PaintHeld(), {});
    for (const QPointer<QWidget>& window : held) {
        if (window)
            window->setUpdatesEnabled(true);
    }
}

bool WindowPaintHold::IsHolding()
{
    return s_bPaintHolding;
}
