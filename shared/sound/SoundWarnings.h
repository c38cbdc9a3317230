#pragma once

#include "orvelle_global.h"

#include <QString>

// Qt's media back-end logs each warning of the sound output once per sound
// played: without a sound server that is a line per sound, naming nothing.
// The channels say each such warning once, as the sound output's, and then
// go on quietly; every other log line passes unchanged. Once the sound
// output has said that none opens, they are not said at all.
namespace SoundWarnings {
// Puts the filter in front of the current message handler, once per process.
ORVELLE_EXPORT void Install();
// What the filter logs for `message`: the line itself when it is not the
// media back-end's, the named line the first time, a null string for a repeat.
ORVELLE_EXPORT QString Filtered(const QString& message);
// Forgets the warnings said so far.
ORVELLE_EXPORT void Forget();
} // namespace SoundWarnings
