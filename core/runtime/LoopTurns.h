#pragma once

#include <QString>

// How long the GUI thread stays away from its event loop. Asked for by the
// table benchmark through KV_LOOP_TURNS=<file>: once a second (when the loop
// turns at all) a line "<monotonic seconds> <longest turn ms> <longest turn's
// CPU ms>" is appended, the longest since the line before (wall time, and
// the GUI thread's own CPU time). Off, it costs nothing.
namespace LoopTurns {
// Starts measuring when the environment asks for it; true when it does.
bool StartIfAsked();
// Measures into `file` from now on (a second call changes nothing).
bool Start(const QString& file);
// The longest turn seen since the last line written, in milliseconds.
double LongestPendingMs();
} // namespace LoopTurns
