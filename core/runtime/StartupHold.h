#pragma once

#include <functional>

class QObject;
class QWidget;

// The web engine and the media back end take longer to start than all the
// rest of the client. They are held until the player sees what he waits for:
// the login window painted, a login without it, a failure box, or at the
// latest LatestReleaseMs after the plug-ins started. Web views made and
// sounds asked for meanwhile are not lost: they load and play at the end;
// windows held from painting meanwhile (WindowPaintHold) paint then.
// Widgets' windows made meanwhile are raster-only (Qt::AA_ForceRasterWidgets):
// they cannot hold GL children, which no window of the start has.
namespace StartupHold {
constexpr int LatestReleaseMs = 10000;

void Begin();
// Makes the held web views' pages and the five sound channels; the sounds
// that waited play. Nothing happens when nothing is held.
void End();
// Ends the holds once `window` has painted for the first time and that
// paint has gone to the screen.
void EndAfterFirstPaint(QWidget* window);
// Ends the holds without making anything (shutdown); what waits for the
// end is dropped.
void Drop();
// Runs `run` at the end of the hold, or at once when nothing is held; not
// when `context` is gone by then.
void WhenEnded(QObject* context, std::function<void()> run);
bool IsHolding();
} // namespace StartupHold
