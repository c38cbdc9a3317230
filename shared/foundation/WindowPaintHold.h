#pragma once

#include "orvelle_global.h"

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
// Lets every held window that still exists paint, and ends the hold.
ORVELLE_EXPORT void End();
ORVELLE_EXPORT bool IsHolding();
} // namespace WindowPaintHold
