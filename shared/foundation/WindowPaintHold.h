#pragma once

#include "orvelle_global.h"

#include <functional>

class QObject;
class QWidget;

// While the start-up waits for the window the player asked for (the login
// window), a window shown just before it is not painted: its first paint
// would come first and keep that window waiting. The held windows paint when
// the hold ends. GUI thread only.
namespace WindowPaintHold {
ORVELLE_EXPORT void Begin();
// Keeps a top-level window that is not shown yet from painting until End();
// nothing when no hold is on or the window shows already (a shown window
// whose updates are switched off misses its pending paint for good).
ORVELLE_EXPORT void Hold(QWidget* window);
// Runs `work` when the hold ends, before the held windows paint, or at once
// when no hold is on: a part of a held window that the player cannot see
// before then is made after the window he waits for. Dropped when `context`
// is gone by then.
ORVELLE_EXPORT void AfterHold(QObject* context, std::function<void()> work);
// Runs the waiting work now and keeps the hold (a window shown unheld while
// the hold lasts).
ORVELLE_EXPORT void RunWaitingWork();
// Runs the waiting work, lets every held window that still exists paint, and
// ends the hold.
ORVELLE_EXPORT void End();
// Ends the hold as End() does, the waiting work dropped (shutdown).
ORVELLE_EXPORT void Drop();
ORVELLE_EXPORT bool IsHolding();
} // namespace WindowPaintHold
