#pragma once

class QCoreApplication;

namespace Startup {
// The product's application name and version as the server and the stores know them.
constexpr const char* ApplicationName = "DevoZer";
constexpr const char* ApplicationVersion = "11245";

// Process-wide set-up before the runtime starts: names, working directory
// (the executable's folder, from which every installation path is worked out),
// the library path and the writable Tmp folder. False when Tmp cannot be made.
// QuietDebugLines() comes before it, first thing in main.
bool PrepareProcess(QCoreApplication& app);

// Seeds the generator behind Qt's former qrand() (the C library's) with the
// current time in seconds, so no two starts draw the same numbers. Part of
// PrepareProcess.
void SeedRandom();

// Turns the debug and info lines of every logging category off: the terminal
// of a player's run shows warnings and what goes wrong, not every sound,
// seat box and hand. QT_LOGGING_RULES (e.g. "kestrova.table.*.info=true")
// still turns them on. Called before the application object exists.
void QuietDebugLines();

// Builds the application object, runs the event loop and, when the loop ended
// with a restart request, starts the program again. Returns the loop's code.
int RunClient();
} // namespace Startup
