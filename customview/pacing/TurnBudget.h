#pragma once

#include "sarnet_global.h"

#include <QtGlobal>

class QWidget;

// Spreads the tables' work over the turns of the GUI thread's event loop.
// Twenty-four tables dealing in step send their packets and repaint their
// windows in the same moment; done in one turn, the loop stayed away for
// hundreds of milliseconds and every window froze meanwhile. Work that can
// wait (a window's repaint, a queued game packet) asks Take() first: the
// first piece in a turn always runs, further ones while the turn is young;
// the rest goes to the next turn. A piece that fills a turn by itself (a
// table's new hand, whose scene is rebuilt) takes a turn of its own.
// Outside a running event loop (start-up, a test driving the code) there
// may be no next turn to wait for: everything runs at once.
namespace TurnBudget {
// The time a turn may spend on such work.
constexpr double BudgetMs = 8.0;
// A paced window repaints at most once in this time (the scene animations'
// step, about 30 a second); what changed meanwhile is painted at its end.
constexpr int FrameMs = 33;
// True when the caller may do its piece now; false when it waits for the
// next turn. Without the glib loop (another dispatcher) always true.
SARNET_EXPORT bool Take();
// True when nothing else ran in this turn's budget yet; then nothing more
// does in this turn.
SARNET_EXPORT bool TakeWhole();
// The number of turns seen since the first Take() (tests follow turns by it).
SARNET_EXPORT quint64 Turn();
// The window's repaints wait for a later turn when this one is spent, and
// for the end of the frame when the window was painted less than FrameMs
// ago; what they would paint is painted then, with whatever changed
// meanwhile. Exposure (a window shown or uncovered) is painted at once.
SARNET_EXPORT void PaceRepaints(QWidget* window);
} // namespace TurnBudget
