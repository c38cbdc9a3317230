#pragma once

// The start's phases on the monotonic clock, for scripts/bench-startup: each
// mark is a line "kestrova.startup.phases: <phase> <ms>" on the terminal,
// written only while that category's debug lines are on
// (QT_LOGGING_RULES="kestrova.startup.phases.debug=true"). Off, as it is by
// default, a mark costs one check of the category.
namespace StartupPhases {
void Mark(const char* phase);
} // namespace StartupPhases
