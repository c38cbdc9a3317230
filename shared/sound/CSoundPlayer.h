#pragma once

#include "orvelle_global.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class CSoundBackEnd;
class QMediaPlayer;

// One named sound channel: sounds of one channel replace or follow each
// other; channels never cut each other off. Each sound file keeps its own
// media player once played: setting a player's media builds the back end's
// whole pipeline (and probes every sound server), which a played card must
// not pay again. The last KeptPlayers files stay ready.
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
    // Stops the channel and starts the file from an empty list; the file
    // that started it less than SameSoundMs ago goes on as it is (a burst of
    // chat lines is heard as one, and the back end is not stopped and
    // started again for each).
    void PlaySoundInstant(const QString& file);
    void StopPlaying();

    QString GetName() const { return m_strName; }
    // The player of the sound playing, or of the last one.
    QObject* GetPlayer() const { return m_pMediaPlayer; }
    // The file of the sound playing, or of the last one.
    QString GetFile() const;
    // The same as the media library's class, for callers that link that
    // library themselves; null where the back end is the silent one.
    template <typename Player = QMediaPlayer>
    Player* GetMediaPlayer() const
    {
        return qobject_cast<Player*>(m_pMediaPlayer);
    }
    // The channel's list, as a play list: the sounds played since the list
    // began, the one playing and those that follow it. It empties when a
    // sound starts the channel afresh.
    QStringList GetQueue() const { return m_lstQueue; }
    int KeptPlayerCount() const { return m_hPlayers.size(); }

    static constexpr int KeptPlayers = 16;
    static constexpr int SameSoundMs = 200;

private:
    QObject* PlayerFor(const QString& file);
    void Start(const QString& file);
    void slot_Ended(QObject* player);

    CSoundBackEnd* m_pBackEnd;
    QObject* m_pMediaPlayer;
    QString m_strName;
    int m_iVolume = 0;
    QHash<QString, QObject*> m_hPlayers;
    // Files of m_hPlayers, least recently played first.
    QStringList m_lstRecent;
    QStringList m_lstQueue;
    int m_iCurrent = 0;
    // The file the last instant play asked for, and since when.
    QString m_strInstantFile;
    QElapsedTimer m_InstantStarted;

    static QHash<QString, QSharedPointer<CSoundPlayer>> m_Instances;
};

// Deleter of the channels: deletion waits for the event loop.
ORVELLE_EXPORT void InstancesDelete(CSoundPlayer* pPlayer);
