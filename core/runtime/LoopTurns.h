#pragma once

#include <QString>

// How long the GUI thread stays away from its event loop. Asked for by the
// table benchmark through KV_LOOP_TURNS=<file>: once a second (when the loop
// turns at all) a line "<monotonic seconds> <longest turn ms>" is appended,
// the longest turn since the line before. Off, it costs nothing.
namespace LoopTurns {
// Starts measuring when the environment asks for it; true when it does.
bool StartIfAsked();
// Measures into `file` from now on (a second call changes nothing).
bool Start(const QString& file);
// The longest turn seen since the last line written, in milliseconds.
double LongestPendingMs();
} // namespace LoopTurns
