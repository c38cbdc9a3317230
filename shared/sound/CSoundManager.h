#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// The entry point for every sound of the client: one operation per kind of
// sound, each on its own channel and gated by the player's sound settings,
// which are read at every call.
class ORVELLE_EXPORT CSoundManager : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CSoundManager)

public:
    static const char* const ChannelSample;
    static const char* const ChannelWarning;
    static const char* const ChannelSpeech;
    static const char* const ChannelEffect;
    static const char* const ChannelWinning;

    void PlaySpeech(QString file, bool queued);
    void PlayWarning(QString file, bool queued);
    // Effects always replace each other; the flag is ignored.
    void PlayEffect(QString file, bool queued);
    void PlayWinning(QString file, bool queued);
    // Plays without looking at the switches, at `volume` (at most 100).
    void PlaySample(unsigned char volume, const QString& file);
    void LoadSettings();

    // Loading the media back end is the slowest step of the client's start.
    // While it is held, the manager makes no channel: a sound that passes its
    // gate waits and plays, in order, when the hold ends. A sample (the
    // player trying the volume) ends the hold at once.
    static void HoldBackEnd();
    // Ends the hold; an existing manager makes its five channels and plays
    // what waited. While the back end is being prepared (PrepareBackEnd) the
    // hold ends when that is over.
    static void ReleaseBackEnd();
    // Ends the hold without making anything (shutdown).
    static void DropHold();
    static bool IsBackEndHeld();
    // Starts the back end's slowest steps on a worker thread: GStreamer reads
    // its plug-in registry, and builds it first in a fresh installation
    // (seconds, with a helper process); the media plug-ins load; the audio
    // sinks that do not open are found once rather than at every sound.
    // Made later on the GUI thread, the channels find that done instead of
    // blocking the window for it. Once. With LoadWhenReleased only the first
    // step (GStreamer's registry) starts now; the back end's library and its
    // plug-ins wait for the hold to end (a release, a sample or a drop, which
    // skips them): loaded meanwhile, they hold the dynamic loader's lock
    // while the GUI thread loads what the login window needs.
    enum EPreparation { LoadNow, LoadWhenReleased };
    static void PrepareBackEnd(EPreparation when = LoadNow);
    // That step is over, whatever came of it.
    static bool IsBackEndPrepared();

private slots:
    void slot_VolumeChanged();

private:
    CSoundManager();
    static void ReleaseNow();
    static void ReleaseWhenPrepared();
    void MakeChannels();
    void Hand(const char* channel, const QString& file, bool queued);

    // Per channel, the sounds that wait for the back end: an instant sound
    // empties its channel's list, as it would empty the play list.
    QHash<QString, QStringList> m_hashWaiting;
};
