#pragma once

#include <QString>

#include <functional>

class QObject;

// What the sound channels ask of the media back end. The back end lives in a
// library of its own, liborvellesound.so beside liborvelle.so, loaded when
// the first channel is made: the media library and the sound server's client
// libraries it pulls in are a tenth of the client's loading, and no sound
// plays before the login. Both libraries compile this header; the back end's
// library exports OrvelleSoundMake(), which gives the one back end of the
// process. A player is a QObject child of `parent`, deleted with it or by
// deleteLater(); its calls are made in the thread it lives in.
// How the back end's warning that no sound output opens begins: once it
// is said, the channels' filter (SoundWarnings.h) drops the media back-end's
// own warnings, which would only say the same again.
constexpr const char* SoundNoOutputWarning = "no sound output opens";

class CSoundBackEnd
{
public:
    virtual ~CSoundBackEnd() = default;

    // Loads, from any thread, what the first player would load: the media
    // service plug-ins and their formats. Once is enough.
    virtual void Prepare() {}
    virtual QObject* MakePlayer(QObject* parent) = 0;
    virtual void SetMedia(QObject* player, const QString& file) = 0;
    virtual bool HasMedia(const QObject* player) const = 0;
    // The file whose sound the player holds; empty for none.
    virtual QString MediaFile(const QObject* player) const = 0;
    virtual void SetVolume(QObject* player, int volume) = 0;
    virtual bool IsPlaying(const QObject* player) const = 0;
    virtual bool IsStopped(const QObject* player) const = 0;
    virtual void Play(QObject* player) = 0;
    virtual void Stop(QObject* player) = 0;
    // `ended` runs, in `context`'s thread while `context` lives, whenever
    // the player's sound reaches its end or cannot be played.
    virtual void OnEnded(QObject* player, QObject* context, std::function<void()> ended) = 0;
};

extern "C" {
using SoundBackEndMakeFunction = CSoundBackEnd* (*)();
}
