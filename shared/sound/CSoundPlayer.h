#pragma once

#include "orvelle_global.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class QMediaPlayer;
class QMediaPlaylist;

// One named sound channel: a media player with its own play list. Sounds of
// one channel replace or follow each other; channels never cut each other off.
class ORVELLE_EXPORT CSoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit CSoundPlayer(QString name);
    ~CSoundPlayer() override;

    static CSoundPlayer* GetInstance(QString name);
    static void DestroyInstance(QString name);
    static void DestroyInstance(CSoundPlayer* player);
    static void DestroyInstances();
    static bool IsExisting(QString name);
    static bool IsExisting(CSoundPlayer* player);

    void SetVolume(unsigned char volume);
    static void SetVolumeForAllChannels(unsigned char volume);

    // Appends to a playing channel; starts an idle one.
    void PlaySoundQueued(const QString& file);
    // Stops the channel and starts the file from an empty list.
    void PlaySoundInstant(const QString& file);
    void StopPlaying();

    QString GetName() const { return m_strName; }
    QMediaPlayer* GetMediaPlayer() const { return m_pMediaPlayer; }
    QMediaPlaylist* GetPlaylist() const { return m_pPlaylist; }

private:
    QMediaPlayer* m_pMediaPlayer;
    QMediaPlaylist* m_pPlaylist;
    QString m_strName;

    static QHash<QString, QSharedPointer<CSoundPlayer>> m_Instances;
};

// Deleter of the channels: deletion waits for the event loop.
ORVELLE_EXPORT void InstancesDelete(CSoundPlayer* pPlayer);
