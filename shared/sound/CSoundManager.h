#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QObject>
#include <QString>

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

private slots:
    void slot_VolumeChanged();

private:
    CSoundManager();
};
