#include "CSoundPlayer.h"

#include "CSettings.h"
#include "SoundWarnings.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QUrl>

QHash<QString, QSharedPointer<CSoundPlayer>> CSoundPlayer::m_Instances;

namespace {
// The volume setting is an int; the players take 0 to 100.
unsigned char VolumeFromSetting()
{
    return static_cast<unsigned char>(qBound(0, CSettings::GetInstance()->GetVolume(), 100));
}
} // namespace

void InstancesDelete(CSoundPlayer* pPlayer)
{
    if (pPlayer)
        pPlayer->deleteLater();
}

CSoundPlayer::CSoundPlayer(QString name)
    : QObject(nullptr), m_pMediaPlayer(new QMediaPlayer(this)), m_pPlaylist(new QMediaPlaylist()),
      m_strName(std::move(name))
{
    SoundWarnings::Install();
    m_pMediaPlayer->setVolume(VolumeFromSetting());
    m_pMediaPlayer->setPlaylist(m_pPlaylist);
}

CSoundPlayer::~CSoundPlayer()
{
    m_pMediaPlayer->stop();
    m_pPlaylist->deleteLater();
}

CSoundPlayer* CSoundPlayer::GetInstance(QString name)
{
    QSharedPointer<CSoundPlayer>& rpPlayer = m_Instances[name];
    if (rpPlayer.isNull())
        rpPlayer = QSharedPointer<CSoundPlayer>(new CSoundPlayer(name), InstancesDelete);
    return rpPlayer.data();
}

void CSoundPlayer::DestroyInstance(QString name)
{
    // Take the pointer out first, so the hash is consistent while it goes.
    QSharedPointer<CSoundPlayer> pPlayer = m_Instances.take(name);
    pPlayer.reset();
}

void CSoundPlayer::DestroyInstance(CSoundPlayer* player)
{
    if (!player)
        return;
    for (auto it = m_Instances.constBegin(); it != m_Instances.constEnd(); ++it) {
        if (it.value().data() == player) {
            DestroyInstance(it.key());
            return;
        }
    }
}

void CSoundPlayer::DestroyInstances()
{
    QHash<QString, QSharedPointer<CSoundPlayer>> instances;
    instances.swap(m_Instances);
    instances.clear();
}

bool CSoundPlayer::IsExisting(QString name)
{
    auto it = m_Instances.constFind(name);
    return it != m_Instances.constEnd() && !it.value().isNull();
}

bool CSoundPlayer::IsExisting(CSoundPlayer* player)
{
    if (!player)
        return false;
    for (const QSharedPointer<CSoundPlayer>& pPlayer : qAsConst(m_Instances)) {
        if (pPlayer.data() == player)
            return true;
    }
    return false;
}

void CSoundPlayer::SetVolume(unsigned char volume)
{
    m_pMediaPlayer->setVolume(qMin<int>(volume, 100));
}

void CSoundPlayer::SetVolumeForAllChannels(unsigned char volume)
{
    for (const QSharedPointer<CSoundPlayer>& pPlayer : qAsConst(m_Instances)) {
        if (pPlayer)
            pPlayer->SetVolume(volume);
    }
}

void CSoundPlayer::PlaySoundQueued(const QString& file)
{
    // A finished or interrupted list must not play again with the new sound.
    if (m_pMediaPlayer->state() != QMediaPlayer::PlayingState)
        StopPlaying();
    if (file.isEmpty())
        return;
    // Compiled-in sounds are not played: the media back-ends cannot open them.
    if (file.startsWith(QLatin1Char(':')))
        return;
    const QFileInfo info(file);
    if (!info.exists())
        return;
    m_pPlaylist->addMedia(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (m_pMediaPlayer->state() != QMediaPlayer::PlayingState)
        m_pMediaPlayer->play();
}

void CSoundPlayer::PlaySoundInstant(const QString& file)
{
    StopPlaying();
    PlaySoundQueued(file);
}

void CSoundPlayer::StopPlaying()
{
    m_pMediaPlayer->stop();
    m_pPlaylist->clear();
}
