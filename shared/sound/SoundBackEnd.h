#pragma once

#include "orvelle_global.h"

class CSoundBackEnd;

// The media back end of the sound channels, loaded when first asked for from
// liborvellesound.so in this library's own folder. Where it cannot be loaded
// the channels get a silent back end (and the log says why): the client
// plays on without sound.
namespace SoundBackEnd {
ORVELLE_EXPORT CSoundBackEnd* Get();
// Whether Get() gave the media back end; false before the first Get().
ORVELLE_EXPORT bool IsMedia();
// For a worker thread, before any channel: loads the back end and what its
// first player would load. A Get() meanwhile waits for it to end. Once the
// back end was loaded elsewhere it does nothing: players may be in use.
ORVELLE_EXPORT void Prepare();
} // namespace SoundBackEnd
